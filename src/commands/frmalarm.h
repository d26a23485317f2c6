#pragma once
// Stand-in for the alarm window until the sign command dialogs exist: only the
// two number boxes that the send reads (loaded from Info/AlamTimes and
// Info/IntervalTimes). Loading it stops the main window's caret blink (its
// timer at 10 ms); closing it unloads it, and the next opening loads it again.

#include <QLineEdit>
#include <QWidget>

class Frmalarm : public QWidget {
public:
    Frmalarm();
    QLineEdit *txtTimes = nullptr;
    QLineEdit *txtInterval = nullptr;

    bool Loaded = false;
    void Form_Load();

protected:
    void closeEvent(QCloseEvent *e) override;
};

Frmalarm &frmalarm();
