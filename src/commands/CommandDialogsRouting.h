#pragma once
// The sign command dialogs that the Send menu opens, until they are built:
// alarm, schedule, special command, working time (hidden item) and the
// all-in-one settings window (hidden item). Their load and unload effects on
// the caret timer and the working-time request are those of the real windows.

#include "mainwindow/StandInDialog.h"

class Frmalarm : public StandInDialog {
public:
    Frmalarm();
};

class Frmschedule : public StandInDialog {
public:
    Frmschedule();
};

class FrmSpeFunction : public StandInDialog {
public:
    FrmSpeFunction();
};

// Keeps Module1::g_ReqWorkTimeOn set while it is loaded; unloading clears it.
class Frmworktime : public StandInDialog {
public:
    Frmworktime();
protected:
    void Form_Unload() override;
};

class FrmSpecial : public StandInDialog {
public:
    FrmSpecial();
protected:
    void Form_Unload() override;
};

Frmalarm &frmalarm();
Frmschedule &frmschedule();
FrmSpeFunction &frmSpeFunction();
Frmworktime &frmworktime();
FrmSpecial &frmSpecial();
