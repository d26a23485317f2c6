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

namespace {

// Reads each value where its window shows it.
class CommandWindowValues : public comm::SendValueSource {
public:
    bool clockIs24Hour() override { return frmsettime().opt24Hour->isChecked(); }

    comm::AlarmValues alarm() override
    {
        Frmalarm &w = frmalarm();
        return {w.txtTimes->text(), w.txtInterval->text()};
    }

    comm::WorkTimeValues workTime() override
    {
        Frmworktime &w = frmworktime();
        return {w.cmbOnH->Text(), w.cmbOnM->Text(), w.cmbOnS->Text(),
                w.cmbCloseH->Text(), w.cmbCloseM->Text(), w.cmbCloseS->Text()};
    }

    comm::ScheduleValues schedule() override
    {
        Frmschedule &w = frmschedule();
        comm::ScheduleValues v;
        v.entry.entry = w.cmbFile->ListIndex();
        v.entry.startHour = w.cmbStartH->ListIndex();
        v.entry.startMinute = w.cmbStartM->ListIndex();
        v.entry.endHour = w.cmbEndH->ListIndex();
        v.entry.endMinute = w.cmbEndM->ListIndex();
        for (int d = 0; d < comm::kScheduleWeekdays; ++d) {
            v.days << w.dateTicked(d);
            v.entry.weekdays[size_t(d)] = v.days.back();
        }
        for (int i = 0; i < comm::kScheduleFiles; ++i) {
            v.files << w.fileTicked(i);
            v.entry.files[size_t(i)] = v.files.back();
        }
        v.entryText = w.cmbFile->Text();
        v.startH = w.cmbStartH->Text();
        v.startM = w.cmbStartM->Text();
        v.endH = w.cmbEndH->Text();
        v.endM = w.cmbEndM->Text();
        return v;
    }

    QString runFile() override { return frmSpeFunction().Text1->text(); }

    comm::TempAdjustValues tempAdjust() override
    {
        FrmSpeFunction &w = frmSpeFunction();
        return {w.Option1->isChecked(), w.Text2->text()};
    }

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
