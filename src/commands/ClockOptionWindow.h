#pragma once
// The clock window "Set Time /Date": the 12/24-hour option of the sign's
// clock ("12-hr", "24-hr"). It is never shown: the send window's first
// set-clock frame loads it hidden, its load selects "24-hr" when Info/Hour24
// reads exactly 1 or is missing and "12-hr" otherwise, and it stays loaded
// for the rest of the run, so the key is read once per run (the send window
// writes the option back after every set-clock frame). Loading it stops the
// main window's caret blink.

#include "commands/CommandWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class ClockOptionWindow : public CommandWindow {
    Q_OBJECT
public:
    ClockOptionWindow();
    QLineEdit *updateNote = nullptr;     // "Update time, date"
    QRadioButton *Opt12Hour = nullptr;   // "12-hr"
    QRadioButton *opt24Hour = nullptr;   // "24-hr"
    QPushButton *cmdSet5 = nullptr;      // "Set..."
    QPushButton *cmdOk = nullptr;        // "OK"

protected:
    void Form_Load() override;
};

// The program's clock window, loaded (hidden) when it is not.
ClockOptionWindow &clockOptionWindow();
