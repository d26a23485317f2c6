/*
 * Holds the alarm count and interval boxes, each limited to three characters and filled from the
 * Info section at each load. Closing clears Loaded so the next use loads again.
 */
#include "commands/frmalarm.h"

#include "model/AppContext.h"
#include "model/RWINI.h"

#include <QCloseEvent>

Frmalarm::Frmalarm()
{
    txtTimes = new QLineEdit(this);
    txtTimes->setMaxLength(3);
    txtInterval = new QLineEdit(this);
    txtInterval->setMaxLength(3);
    // The constructor performs the first load itself.
    Form_Load();
}

void Frmalarm::Form_Load()
{
    if (model::MainWindowLink *main = model::app().MainWindow)
        main->setCaretBlink(10);
    // A missing key shows "0".
    txtTimes->setText(RWINI::ReadString(QStringLiteral("Info"), QStringLiteral("AlamTimes"), QStringLiteral("0")));
    txtInterval->setText(RWINI::ReadString(QStringLiteral("Info"), QStringLiteral("IntervalTimes"), QStringLiteral("0")));
    Loaded = true;
}

void Frmalarm::closeEvent(QCloseEvent *e)
{
    Loaded = false;
    QWidget::closeEvent(e);
}

Frmalarm &frmalarm()
{
    static Frmalarm *w = new Frmalarm();
    return *w;
}
