#pragma once
// Stand-in for the schedule window until the sign command dialogs exist: only
// the entry list, the four time lists and the two tick lists that the send
// reads. Entry "0" and "00" times selected, nothing ticked. Loading it stops
// the main window's caret blink (its timer at 10 ms); closing it unloads it,
// and the next opening loads it again.

#include "platform/Controls.h"

#include <QListWidget>
#include <QWidget>

class Frmschedule : public QWidget {
public:
    Frmschedule();
    platform::ListBox *cmbFile = nullptr;                          // "0" .. "9"
    platform::ListBox *cmbStartH = nullptr, *cmbStartM = nullptr;  // "00" .. "23" / "59"
    platform::ListBox *cmbEndH = nullptr, *cmbEndM = nullptr;
    QListWidget *lstDate = nullptr;   // "Sunday" .. "Saturday", tick boxes
    QListWidget *lstFile = nullptr;   // "File01" .. "File99", tick boxes

    bool dateTicked(int d) const;
    bool fileTicked(int i) const;

    bool Loaded = false;
    void Form_Load();

protected:
    void closeEvent(QCloseEvent *e) override;
};

Frmschedule &frmschedule();
