// Re-layouts of Backspace and Delete inside the text (waiting for the shared
// paragraph re-layout).
#include "mainwindow/frmMain.h"

void FrmMain::deleteJoin(int, DeleteJoin) {}
