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
        const FrmBMPList *list = loadedGraphicList();
        return list ? list->SendPictures() : QList<QImage>();
    }

    void showSendingEntry(int k) override
    {
        if (FrmBMPList *list = loadedGraphicList())
            list->ShowSendingEntry(k);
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
