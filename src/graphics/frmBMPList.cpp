/*
 * Builds the minimal send-list widgets and serves one instance, created on first use.
 */
#include "graphics/frmBMPList.h"

FrmBMPList::FrmBMPList()
{
    picChoose.emplace_back(4, 28);
    Picture2 = new QWidget(this);
    Picture2->setGeometry(8, 8, 484, 8 * 28);
    Image1 = new QLabel(QStringLiteral("=>"), this);
    Image1->resize(32, 32);
    Image1->hide();
    cmdSend = new QPushButton(QStringLiteral("Send..."), this);
}

FrmBMPList &frmBMPList()
{
    // The instance is never deleted.
    static FrmBMPList *w = new FrmBMPList();
    return *w;
}
