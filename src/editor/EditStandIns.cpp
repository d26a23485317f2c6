// Stand-ins for the editing routines that Backspace and Delete dispatch to;
// they do nothing until those land.
#include "mainwindow/frmMain.h"

void FrmMain::BottomBack() {}
void FrmMain::MiddleBack() {}
void FrmMain::MiddleDelete() {}
