// Document commands (stand-in until message files are built).
#include "mainwindow/frmMain.h"
#include "platform/Seam.h"

void FrmMain::mnuFileNew_Click() {}
void FrmMain::mnuFileOpen_Click() {}
void FrmMain::mnuFileSave_Click() {}
void FrmMain::mnuFileSaveAs_Click() {}
void FrmMain::mnuFileClose_Click() {}
void FrmMain::mnuFileExit_Click() { platform::seam().quit(); }
void FrmMain::mnuMSSendText_Click() {}
void FrmMain::mnuMSSendDisk_Click() {}
void FrmMain::picPrintSave() {}
