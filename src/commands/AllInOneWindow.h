#pragma once
// The all-in-one settings window "Vorrant Software" (only the hidden
// Send > Special Function opens it): six tabs, "Scheduling" (schedule entry
// 0), "Auto On", "Auto Off", "Alarm", "Set Time" and "Hourly Alarm", each with
// its "Set...", and "OK". It opens on its last tab.
//
// Its load reads Info/ZhenDianBaoShiSwith and Hour24, the six working times
// and the times, weekdays and messages of schedule entry 0 (File0); its
// unload ("OK" or the close box) writes them all back in one rewrite of the
// settings file and starts the main window's caret blink again. The
// "Schedule:" list stays at "0" and disabled: the window shows and stores
// entry 0 only. Its alarm boxes start at "0" and are kept nowhere.
//
// A "Set..." raises its request (schedule, working time on, working time
// off, alarm, set clock, hourly alarm) and shows the send window owned by
// this window. The send window builds the frame from the dedicated dialog
// of that command (loaded hidden when it is not loaded), not from these
// tabs: what this window changes reaches those dialogs through the settings
// file once it has closed.

#include "commands/CommandWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <array>

class AllInOneWindow : public CommandWindow {
    Q_OBJECT
public:
    AllInOneWindow();
    QTabWidget *SSTab1 = nullptr;
    QPushButton *cmdOk = nullptr;   // "OK"
    // "Scheduling"
    QComboBox *cmbFile = nullptr;   // "0" .. "9", stays "0" and disabled
    QComboBox *cmbStartH = nullptr, *cmbStartM = nullptr, *cmbEndH = nullptr, *cmbEndM = nullptr;
    QListWidget *lstDate = nullptr;   // "Sunday" .. "Saturday", Friday spelled "Firday"
    QListWidget *lstFile = nullptr;   // "File01" .. "File99"
    // "Auto On" and "Auto Off" (the seconds lists are hidden)
    QComboBox *cmbOnH = nullptr, *cmbOnM = nullptr, *cmbOnS = nullptr;
    QComboBox *cmbOffH = nullptr, *cmbOffM = nullptr, *cmbOffS = nullptr;
    // "Alarm"
    QLineEdit *txtTimes = nullptr;
    QLineEdit *txtInterval = nullptr;
    // "Set Time"
    QRadioButton *Opt12Hour = nullptr;   // "12_Hour"
    QRadioButton *opt24Hour = nullptr;   // "24_Hour"
    // "Hourly Alarm"
    QCheckBox *chkHourly = nullptr;      // "Set the hourly alarm On"
    // cmdSet1 .. cmdSet6, one per tab.
    std::array<QPushButton *, 6> cmdSet{};

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    std::array<QComboBox *, 6> workTimeLists() const;
    std::array<QComboBox *, 4> scheduleLists() const;
};

// The program's all-in-one settings window, loaded (hidden) when it is not.
AllInOneWindow &allInOneWindow();
