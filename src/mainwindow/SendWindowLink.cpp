#include "mainwindow/SendWindowLink.h"

#include "comm/SendValues.h"
#include "comm/SendWindow.h"
#include "commands/AlarmWindow.h"
#include "commands/ClockOptionWindow.h"
#include "commands/ScheduleWindow.h"
#include "commands/SignFunctionsWindow.h"
#include "commands/WorkingTimeWindow.h"
#include "graphics/GraphicListWindow.h"
#include "mainwindow/MainWindow.h"

#include <QRadioButton>

namespace {

// Reads each value where its window shows it.
class CommandWindowValues : public comm::SendValueSource {
public:
    bool clockIs24Hour() override { return clockOptionWindow().opt24Hour->isChecked(); }

    comm::AlarmValues alarm() override { return alarmWindow().values(); }

    comm::WorkTimeValues workTime() override { return workingTimeWindow().values(); }

    comm::ScheduleValues schedule() override { return scheduleWindow().values(); }

    int runFile() override { return signFunctionsWindow().runFile(); }

    comm::TempAdjustValues tempAdjust() override { return signFunctionsWindow().tempAdjust(); }

    QList<QImage> graphicList() override
    {
        const GraphicListWindow *list = loadedGraphicList();
        return list ? list->SendPictures() : QList<QImage>();
    }

    void showSendingEntry(int k) override
    {
        if (GraphicListWindow *list = loadedGraphicList())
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
    sendWindow().Values = &windowValues();
    ShowSendWindow(&mainWindow());
}
