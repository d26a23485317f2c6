#pragma once
// Stand-in for the working-time window until the sign command dialogs exist:
// only the six time lists that the send reads, loaded from Info. Loading it
// asks for the working times to be set (the context's Requests.ReqWorkTimeOn, not ...Off) and stops
// the main window's caret blink (its timer at 10 ms); closing it unloads it,
// which withdraws both requests, and the next opening loads it again.

#include "platform/Controls.h"

#include <QWidget>

class Frmworktime : public QWidget {
public:
    Frmworktime();
    platform::ListBox *cmbOnH = nullptr, *cmbOnM = nullptr, *cmbOnS = nullptr;
    platform::ListBox *cmbCloseH = nullptr, *cmbCloseM = nullptr, *cmbCloseS = nullptr;

    bool Loaded = false;
    void Form_Load();
    void Form_Unload();

protected:
    void closeEvent(QCloseEvent *e) override;
};

Frmworktime &frmworktime();
