// Menu and toolbar routing (stand-in until built).
#include "mainwindow/frmMain.h"

void FrmMain::wireMenus() {}
