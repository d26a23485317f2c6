#include "graphics/GraphicWindowsRouting.h"
#include "model/AppContext.h"

FrmDot::FrmDot() : StandInDialog(QStringLiteral("frmDot"), QStringLiteral("Single Color Graphic"))
{
    if (model::MainWindowLink *main = model::app().MainWindow)
        main->setCaretBlink(10);
}

void FrmDot::Form_Unload()
{
    if (model::MainWindowLink *main = model::app().MainWindow)
        main->setCaretBlink(600);
}

FrmDotDou::FrmDotDou() : StandInDialog(QStringLiteral("frmDotDou"), QStringLiteral("Double Color Graphic"))
{
    if (model::MainWindowLink *main = model::app().MainWindow)
        main->setCaretBlink(10);
}

void FrmDotDou::Form_Unload()
{
    if (model::MainWindowLink *main = model::app().MainWindow)
        main->setCaretBlink(600);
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
