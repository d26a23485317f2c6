#pragma once
// The alarm window "Alarm": how many times the sign's alarm sounds ("Alarm
// times:", held to 0 .. 255 while it is typed) and the minutes between the
// alarms ("The interval of Alarm:", up to three digits). Its load shows
// Info/AlamTimes and Info/IntervalTimes (stored "0" when missing); "Set..."
// stores both as whole numbers ("007" as "7", an empty box empty), asks for
// the alarm frame (the context's Requests.ReqAlarm) and shows the send window
// owned by this window, which builds the frame from these boxes. Loading it
// stops the main window's caret blink.

#include "comm/SendValues.h"
#include "commands/CommandWindow.h"

#include <QLineEdit>
#include <QPushButton>

class AlarmWindow : public CommandWindow {
    Q_OBJECT
public:
    AlarmWindow();
    QLineEdit *txtTimes = nullptr;      // "Alarm times:" .. "(0-255)"
    QLineEdit *txtInterval = nullptr;   // "The interval of Alarm:" .. "minute(s)"
    QPushButton *setButton = nullptr;   // "Set..."
    QPushButton *cmdOk = nullptr;       // "OK"

    void setButton_Click();
    // What the alarm frame is built from: the two boxes' numbers (0 when empty).
    comm::AlarmValues values() const;

protected:
    void Form_Load() override;
};

// The program's alarm window, loaded (hidden) when it is not.
AlarmWindow &alarmWindow();
