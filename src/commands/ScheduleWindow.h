#pragma once
// The schedule window "Schedule": one of the sign's ten schedule entries at a
// time ("File:" 0 .. 9), with its start and end time, its weekdays ("Run On:")
// and its messages ("With Seg#" File01 .. File99). Entry n is the settings
// section "File" + n (comm::ScheduleEntryPairs names its keys).
//
// Choosing another entry loads it (LoadScheduleEntry); changing a time writes
// its key at once, as two digits. The ticks are stored only when the entry has
// been sent (the send window saves the whole entry). "Set..." asks for the
// schedule frame (Requests.ReqSchedule) and shows the send window owned by
// this window, which builds the frame from these controls.
//
// A list's handler runs only when its item really changes: choosing the item
// it shows, or loading the value it already shows, writes nothing. A load
// never switches to another entry because of the entry's ScheduleFile key,
// and a stored value that a list cannot show (named in one message) selects
// the first item without being written over. Loading the window stops the
// main window's caret blink and loads entry 0 once.

#include "comm/SendValues.h"
#include "commands/CommandWindow.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

class ScheduleWindow : public CommandWindow {
    Q_OBJECT
public:
    ScheduleWindow();
    QComboBox *cmbFile = nullptr;                            // "0" .. "9"
    QComboBox *cmbStartH = nullptr, *cmbStartM = nullptr;    // "00" .. "23", "00" .. "59"
    QComboBox *cmbEndH = nullptr, *cmbEndM = nullptr;
    QListWidget *lstDate = nullptr;   // "Sunday" .. "Saturday", tick boxes
    QListWidget *lstFile = nullptr;   // "File01" .. "File99", tick boxes
    QPushButton *cmdSet1 = nullptr;   // "Set..."
    QPushButton *cmdOk = nullptr;     // "OK"

    // Loads the entry that cmbFile shows into the controls.
    void LoadScheduleEntry();
    void cmdSet1_Click();

    bool dateTicked(int d) const;
    bool fileTicked(int i) const;
    // The shown entry: what the schedule frame is built from and what the
    // send window stores after sending it.
    comm::ScheduleValues values() const;

protected:
    void Form_Load() override;

private:
    void timeChanged(QComboBox *list, const char *key);
    bool m_quiet = false;   // a list is being set to a value that is not stored
};

// The program's schedule window, loaded (hidden) when it is not.
ScheduleWindow &scheduleWindow();
