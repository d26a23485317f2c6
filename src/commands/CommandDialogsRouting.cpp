#include "commands/CommandDialogsRouting.h"
#include "mainwindow/frmMain.h"

FrmSpecial::FrmSpecial() : StandInDialog(QStringLiteral("frmSpecial"), QStringLiteral("Special Function"))
{
    frmMain().Timer1.setInterval(10);
}

void FrmSpecial::Form_Unload()
{
    frmMain().Timer1.setInterval(600);
}

FrmSpecial &frmSpecial()
{
    static QPointer<FrmSpecial> slot;
    return loadedWindow(slot);
}
