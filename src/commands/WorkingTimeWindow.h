#pragma once
// The working-time window "Working Time": the times at which the sign
// switches itself on ("Auto On:") and off ("Auto off:") every day, or
// "Disable" for none. Only the hidden Send > Working Time opens it; the send
// window loads it hidden when it serves a working-time request raised
// elsewhere. It holds the request of its option raised: "Set" the times from
// its lists (Requests.ReqWorkTimeOn), "Disable" the all-zero pair
// (ReqWorkTimeOff); its load raises the first and lowers the second.
//
// Its load and "Set" read Info/OpenHour .. closeSecond ("00" when missing).
// "Set..." raises the chosen option's request again, refuses equal on and off
// times while "Set" is chosen ("Error"), else stores the six times and shows
// the send window owned by this window. "OK" and closing lower both requests.
// Loading it stops the main window's caret blink.

#include "comm/SendValues.h"
#include "commands/CommandWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

class WorkingTimeWindow : public CommandWindow {
    Q_OBJECT
public:
    WorkingTimeWindow();
    QRadioButton *fAOn = nullptr;    // "Set"
    QRadioButton *fAOff = nullptr;   // "Disable"
    QComboBox *cmbOnH = nullptr, *cmbOnM = nullptr, *cmbOnS = nullptr;            // "00" .. "23" / "59"
    QComboBox *cmbCloseH = nullptr, *cmbCloseM = nullptr, *cmbCloseS = nullptr;
    std::array<QLabel *, 2> hourLabels{};     // "Hour" (0: on row, 1: off row)
    std::array<QLabel *, 2> minuteLabels{};   // "Minute"
    std::array<QLabel *, 2> secondLabels{};   // "Second"
    QPushButton *cmdSet3 = nullptr;           // "Set..."
    QPushButton *cmdOk = nullptr;             // "OK"

    void fAOn_Click();
    void fAOff_Click();
    void cmdSet3_Click();
    // The six lists' items as two-digit texts, on time first.
    comm::WorkTimeValues values() const;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    std::array<QComboBox *, 6> lists() const;
    // The six lists from the stored times.
    void readTimes();
    void enableTimes(bool on);
};

// The program's working-time window, loaded (hidden) when it is not.
WorkingTimeWindow &workingTimeWindow();
