#pragma once
// The values a sign command is built from, as plain numbers and texts, and
// the interface through which the send window asks the window that owns a
// command for them. The send window knows no other window: the main window
// installs the one implementation (SendWindow::Values), which reads the command
// windows (loading them hidden where they must be) and the graphic list.
//
// The windows hand over plain values (numbers, two-digit texts of list
// items, ticks), never a box's text as typed. A new command adds its values
// here and its row to comm::BuildSendPlan.

#include "comm/ScheduleStore.h"

#include <QImage>
#include <QList>
#include <QString>

namespace comm {

// The alarm window's boxes: their numbers (an empty box is 0).
struct AlarmValues {
    int times = 0;
    int interval = 0;
};

// The working-time window's six lists: their items as two-digit texts
// ("00" .. "59").
struct WorkTimeValues {
    QString onH, onM, onS;
    QString closeH, closeM, closeS;
};

// The schedule window: the entry as stored (list indexes and ticks) and the
// texts the frame is built from (the entry digit and the times as two-digit
// texts of the list items).
struct ScheduleValues {
    ScheduleEntry entry;
    QString entryText;                           // "0" .. "9"
    QString startH, startM, endH, endM;          // "00" .. "59"
    QList<bool> days;                            // Sunday first
    QList<bool> files;                           // message 1 first
};

// The special-command window's temperature adjust.
struct TempAdjustValues {
    bool increase = true;   // "Increase" chosen (else "Decrease")
    int amount = 0;         // the amount box's digit (an empty box is 0)
};

class SendValueSource {
public:
    virtual ~SendValueSource() = default;
    // The clock window's 24-hour option (the window is loaded hidden the
    // first time).
    virtual bool clockIs24Hour() = 0;
    virtual AlarmValues alarm() = 0;
    virtual WorkTimeValues workTime() = 0;
    virtual ScheduleValues schedule() = 0;
    // The special-command window's run-file number (an empty box is 0).
    virtual int runFile() = 0;
    virtual TempAdjustValues tempAdjust() = 0;
    // The graphic list's pictures, entry 1 first.
    virtual QList<QImage> graphicList() = 0;
    // The graphic list while its entry k (1-based) is sent: its arrow beside
    // the entry and its Send button disabled; k 0: the arrow hidden and the
    // button enabled again.
    virtual void showSendingEntry(int k) = 0;
};

} // namespace comm
