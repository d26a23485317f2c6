// Stand-ins for the editing routines that Enter, Ctrl+Enter, Backspace and
// Delete dispatch to; they do nothing until those land.
#include "mainwindow/frmMain.h"

void FrmMain::BottomReturn() {}
void FrmMain::TopReturn() {}
void FrmMain::RightReturn() {}
void FrmMain::MiddleReturn() {}
void FrmMain::CtrlBottomReturn() {}
void FrmMain::CtrlMidReturn() {}
void FrmMain::BottomBack() {}
void FrmMain::MiddleBack() {}
void FrmMain::MiddleDelete() {}
