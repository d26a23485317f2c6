/*
 * Builds the alarm dialog's two number boxes and its buttons, fills the boxes from the Info
 * section at each load, and on "Set..." writes both keys in one call before raising the alarm
 * request and opening the send window. The send window reads the boxes back through values(), so a
 * frame carries the boxes' current texts. alarmWindow() keeps the one instance in a QPointer and
 * loads it on any access while it is unloaded.
 */
#include "commands/AlarmWindow.h"

#include "comm/SignFrames.h"
#include "model/AppContext.h"
#include "model/SettingsFile.h"
#include "platform/NumberBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace model::SignInfo;

AlarmWindow::AlarmWindow() : CommandWindow(QStringLiteral("AlarmWindow"), QStringLiteral("Alarm"), Placement::OnOwner)
{
    auto *frame = new QGroupBox(this);
    auto *grid = new QGridLayout(frame);
    // Both boxes share this setup and start at "0"; only the cap handed to makeNumberBox differs,
    // kAlarmTimesCap for the times box and -1 for the interval box.
    auto box = [frame](int cap) {
        auto *e = new QLineEdit(QStringLiteral("0"), frame);
        e->setAlignment(Qt::AlignCenter);
        e->setFixedWidth(56);
        platform::makeNumberBox(e, {3, cap, true});
        return e;
    };
    txtTimes = box(kAlarmTimesCap);
    txtInterval = box(-1);
    grid->addWidget(new QLabel(QStringLiteral("Alarm times:"), frame), 0, 0);
    grid->addWidget(txtTimes, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("(0-255)"), frame), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("The interval of Alarm:"), frame), 1, 0);
    grid->addWidget(txtInterval, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("minute(s)"), frame), 1, 2);

    setButton = new QPushButton(QStringLiteral("Set..."), this);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    layOut(frame, setButton, cmdOk);

    connect(setButton, &QPushButton::clicked, this, &AlarmWindow::setButton_Click);
    connect(cmdOk, &QPushButton::clicked, this, &AlarmWindow::Unload);
}

void AlarmWindow::Form_Load()
{
    setCaretBlink(10);
    // ReadAlarmKey appends to Notes any stored value the box cannot show; LoadIfNeeded reports
    // them once Form_Load returns.
    txtTimes->setText(ReadAlarmKey(QString::fromLatin1(kAlarmTimes), kAlarmTimesCap, &Notes));
    txtInterval->setText(ReadAlarmKey(QString::fromLatin1(kAlarmInterval), kAlarmIntervalCap, &Notes));
}

void AlarmWindow::setButton_Click()
{
    // The boxes keep their texts as typed; the keys get the whole numbers.
    SettingsFile::WriteMany(QString::fromLatin1(kSection),
                     {{QString::fromLatin1(kAlarmTimes), AlarmKeyOf(txtTimes->text())},
                      {QString::fromLatin1(kAlarmInterval), AlarmKeyOf(txtInterval->text())}});
    // Raised before the send window opens, because openSendWindow shows it modally and returns
    // only once it is closed or hidden.
    model::app().Requests.ReqAlarm = true;
    openSendWindow();
}

comm::AlarmValues AlarmWindow::values() const
{
    // The texts are read as they stand now, so typed changes reach the frame whether or not
    // "Set..." stored them.
    return {comm::BoxValue(txtTimes->text()), comm::BoxValue(txtInterval->text())};
}

AlarmWindow &alarmWindow()
{
    // The QPointer clears itself when the window is destroyed, so the next call builds a new
    // window instead of using a dangling pointer.
    static QPointer<AlarmWindow> w;
    if (!w)
        w = new AlarmWindow();
    w->LoadIfNeeded();
    return *w;
}
