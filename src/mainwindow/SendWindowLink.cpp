#include "mainwindow/SendWindowLink.h"
#include "comm/frmSend.h"
#include "mainwindow/frmMain.h"

void OpenSendWindow() { ShowSendWindow(&frmMain()); }
