/*
 * The Special Function dialog stops the main window's caret blink when it is built and restarts it
 * when it unloads; frmSpecial() reuses one instance through a QPointer.
 */
#include "commands/CommandDialogsRouting.h"
#include "model/AppContext.h"

FrmSpecial::FrmSpecial() : StandInDialog(QStringLiteral("frmSpecial"), QStringLiteral("Special Function"))
{
    if (model::MainWindowLink *main = model::app().MainWindow)
        main->setCaretBlink(10);
}

void FrmSpecial::Form_Unload()
{
    if (model::MainWindowLink *main = model::app().MainWindow)
        main->setCaretBlink(600);
}

FrmSpecial &frmSpecial()
{
    static QPointer<FrmSpecial> slot;
    return loadedWindow(slot);
}
