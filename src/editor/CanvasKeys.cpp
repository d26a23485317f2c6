// Canvas keyboard, caret and mouse handlers (stand-in until typing is built).
#include "mainwindow/frmMain.h"

void FrmMain::installCanvasHandlers() {}
void FrmMain::picPrint_KeyDown(int, int) {}
void FrmMain::picPrint_KeyPress(int &) {}
