#include "graphics/GraphicWindowsRouting.h"
#include "mainwindow/frmMain.h"

FrmDot::FrmDot() : StandInDialog(QStringLiteral("frmDot"), QStringLiteral("Single Color Graphic"))
{
    frmMain().Timer1.setInterval(10);
}

void FrmDot::Form_Unload()
{
    frmMain().Timer1.setInterval(600);
}

FrmDotDou::FrmDotDou() : StandInDialog(QStringLiteral("frmDotDou"), QStringLiteral("Double Color Graphic"))
{
    frmMain().Timer1.setInterval(10);
}

void FrmDotDou::Form_Unload()
{
    frmMain().Timer1.setInterval(600);
}

FrmDot &frmDot()
{
    static QPointer<FrmDot> slot;
    return loadedWindow(slot);
}

FrmDotDou &frmDotDou()
{
    static QPointer<FrmDotDou> slot;
    return loadedWindow(slot);
}
