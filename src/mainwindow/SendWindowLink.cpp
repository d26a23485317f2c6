// Stand-in until the send window is built: a plain window shown modally that
// hides the caret as the send window does.
#include "mainwindow/SendWindowLink.h"
#include "mainwindow/frmMain.h"
#include "platform/Seam.h"

#include <QDialog>

void OpenSendWindow()
{
    FrmMain &m = frmMain();
    m.Timer1.setInterval(10);
    QDialog w(&m);
    w.setObjectName(QStringLiteral("frmSend"));
    w.setWindowTitle(QStringLiteral("Send"));
    platform::seam().showModal(&w, &m);
}
