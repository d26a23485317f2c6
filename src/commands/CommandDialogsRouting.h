#pragma once
// The all-in-one settings window that the hidden Send > Special Function item
// opens, until it is built. Like the real window it stops the caret blink
// while it is loaded (the main window's timer at 10 ms) and starts it again
// when it unloads.

#include "platform/StandInDialog.h"

class FrmSpecial : public StandInDialog {
public:
    FrmSpecial();
protected:
    void Form_Unload() override;
};

FrmSpecial &frmSpecial();
