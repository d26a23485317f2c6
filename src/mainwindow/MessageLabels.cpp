// Message labels, Combine file and Delete file (stand-in until built).
#include "mainwindow/frmMain.h"

void FrmMain::lblFile_Click(int) {}
void FrmMain::lblFile_MouseDown(int, int) {}
int FrmMain::index_lab() const
{
    for (int i = 0; i < int(lblFile.size()); ++i)
        if (lblFile[size_t(i)].ForeColor == qRgb(255, 255, 255))
            return i;
    return 0;
}
void FrmMain::mnuFilePopCombine_Click() {}
void FrmMain::mnuFilePopDelete_Click() {}
