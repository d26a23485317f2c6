#pragma once
// The single-colour and double-colour graphic editors, until they are built.
// Like the real editors they stop the caret blink while they are loaded
// (the main window's timer at 10 ms) and start it again when they unload.

#include "platform/StandInDialog.h"

class FrmDot : public StandInDialog {
public:
    FrmDot();
protected:
    void Form_Unload() override;
};

class FrmDotDou : public StandInDialog {
public:
    FrmDotDou();
protected:
    void Form_Unload() override;
};

FrmDot &frmDot();
FrmDotDou &frmDotDou();
