#pragma once
// Stand-in for the clock window until the sign command dialogs exist: only the
// 12/24-hour option that the send reads. Never shown; its first use loads it
// hidden and selects "24-hr" when Info/Hour24 reads 1 (also when missing).

#include <QRadioButton>
#include <QWidget>

class Frmsettime : public QWidget {
public:
    Frmsettime();
    QRadioButton *opt24Hour = nullptr;   // "24-hr"
    QRadioButton *Opt12Hour = nullptr;   // "12-hr"
};

Frmsettime &frmsettime();
