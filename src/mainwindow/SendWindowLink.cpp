#include "mainwindow/SendWindowLink.h"

#include "comm/SendValues.h"
#include "comm/frmSend.h"
#include "commands/frmSpeFunction.h"
#include "commands/frmalarm.h"
#include "commands/frmschedule.h"
#include "commands/frmsettime.h"
#include "commands/frmworktime.h"
#include "graphics/frmBMPList.h"
#include "mainwindow/frmMain.h"

#include <QRadioButton>

namespace {

// Reads each value where its window shows it.
class CommandWindowValues : public comm::SendValueSource {
public:
    bool clockIs24Hour() override { return frmsettime().opt24Hour->isChecked(); }

    comm::AlarmValues alarm() override { return frmalarm().values(); }

    comm::WorkTimeValues workTime() override { return frmworktime().values(); }

    comm::ScheduleValues schedule() override { return frmschedule().values(); }

    int runFile() override { return frmSpeFunction().runFile(); }

    comm::TempAdjustValues tempAdjust() override { return frmSpeFunction().tempAdjust(); }

    QList<QImage> graphicList() override
    {
        FrmBMPList &list = frmBMPList();
        QList<QImage> pictures;
        for (int k = 1; k <= list.EntryCount(); ++k)
            pictures << list.picChoose[size_t(k)].image();
        return pictures;
    }

    void showSendingEntry(int k) override
    {
        FrmBMPList &l = frmBMPList();
        if (k > 0) {
            l.cmdSend->setEnabled(false);
            l.Image1->move(l.Picture2->x() + l.Picture2->width() + 2, l.Picture2->y() + (k - 1) * 28);
            l.Image1->show();
        } else {
            l.Image1->hide();
            l.cmdSend->setEnabled(true);
        }
    }
};

} // namespace

comm::SendValueSource &windowValues()
{
    static CommandWindowValues values;
    return values;
}

void OpenSendWindow()
{
    frmSend().Values = &windowValues();
    ShowSendWindow(&frmMain());
}
