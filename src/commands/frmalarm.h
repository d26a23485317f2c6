#pragma once
// Stand-in for the alarm window until the sign command dialogs exist: only the
// two number boxes that the send reads (loaded from Info/AlamTimes and
// Info/IntervalTimes).

#include <QLineEdit>
#include <QWidget>

class Frmalarm : public QWidget {
public:
    Frmalarm();
    QLineEdit *txtTimes = nullptr;
    QLineEdit *txtInterval = nullptr;
};

Frmalarm &frmalarm();
