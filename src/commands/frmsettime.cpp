/*
 * Holds the 12/24-hour option that the send reads. The option is set once, when the accessor first
 * constructs the window.
 */
#include "commands/frmsettime.h"

#include "model/AppContext.h"
#include "model/RWINI.h"

Frmsettime::Frmsettime()
{
    opt24Hour = new QRadioButton(QStringLiteral("24-hr"), this);
    Opt12Hour = new QRadioButton(QStringLiteral("12-hr"), this);
    if (model::MainWindowLink *main = model::app().MainWindow)
        main->setCaretBlink(10);
    // Any stored value other than 1 selects "12-hr".
    if (RWINI::ReadInt(QStringLiteral("Info"), QStringLiteral("Hour24"), 1) == 1)
        opt24Hour->setChecked(true);
    else
        Opt12Hour->setChecked(true);
}

Frmsettime &frmsettime()
{
    static Frmsettime *w = new Frmsettime();   // stays loaded until the program ends
    return *w;
}
