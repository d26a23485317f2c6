// Mode/Speed/Stay Time boxes and the date, time and temperature items
// (stand-in until insertion is built).
#include "mainwindow/frmMain.h"

void FrmMain::lstMethod_Click() { ComboInsertOn = true; }
void FrmMain::lstSpeed_Click() { ComboInsertOn = true; }
void FrmMain::lstDelay_Click() { ComboInsertOn = true; }
void FrmMain::mnuPopTime_Click(int) {}
void FrmMain::mnuPopDate_Click(int) {}
void FrmMain::mnuTemperature_Click() {}
