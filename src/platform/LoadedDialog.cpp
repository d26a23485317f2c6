/*
 * Ties every way a dialog can close to one Unload, which the m_unloaded flag keeps to a single run
 * even when done and closeEvent both reach it.
 */
#include "platform/LoadedDialog.h"

#include "platform/WindowPlacement.h"

#include <QCloseEvent>

LoadedDialog::LoadedDialog(platform::Placement placement, QWidget *parent) : QDialog(parent)
{
    platform::prepareWhenShown(this, placement);
}

void LoadedDialog::done(int r)
{
    QDialog::done(r);
    Unload();
}

void LoadedDialog::closeEvent(QCloseEvent *e)
{
    QDialog::closeEvent(e);
    if (e->isAccepted())
        Unload();
}

void LoadedDialog::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    Form_Unload();
    hide();
    deleteLater();
}
