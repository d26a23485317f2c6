/*
 * Holds the six working-time lists for the send. Each load fills them from the Info keys and
 * raises ReqWorkTimeOn while lowering ReqWorkTimeOff; unloading lowers both. Closing unloads only
 * a loaded window.
 */
#include "commands/frmworktime.h"

#include "model/AppContext.h"
#include "model/AppContext.h"
#include "model/RWINI.h"

#include <QCloseEvent>

namespace {
platform::ListBox *timeList(QWidget *parent, int count)
{
    auto *b = new platform::ListBox(parent);
    for (int i = 0; i < count; ++i)
        b->AddItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return b;
}

void selectStored(platform::ListBox *b, const char *key)
{
    // A stored text that does not convert reads as 0. A value outside the list also selects item
    // 0, so "75" on the 24-item hour list shows "00".
    const int v = RWINI::ReadString(QStringLiteral("Info"), QLatin1String(key), QStringLiteral("00")).toInt();
    b->setListIndex(v >= 0 && v < b->ListCount() ? v : 0);
}
} // namespace

Frmworktime::Frmworktime()
{
    cmbOnH = timeList(this, 24);
    cmbOnM = timeList(this, 60);
    cmbOnS = timeList(this, 60);
    cmbCloseH = timeList(this, 24);
    cmbCloseM = timeList(this, 60);
    cmbCloseS = timeList(this, 60);
    Form_Load();
}

void Frmworktime::Form_Load()
{
    if (model::MainWindowLink *main = model::app().MainWindow)
        main->setCaretBlink(10);
    selectStored(cmbOnH, "OpenHour");
    selectStored(cmbOnM, "OpenMinute");
    selectStored(cmbOnS, "OpenSecond");
    selectStored(cmbCloseH, "CloseHour");
    selectStored(cmbCloseM, "CloseMinute");
    selectStored(cmbCloseS, "closeSecond");
    model::app().Requests.ReqWorkTimeOn = true;
    model::app().Requests.ReqWorkTimeOff = false;
    Loaded = true;
}

void Frmworktime::Form_Unload()
{
    model::app().Requests.ReqWorkTimeOn = false;
    model::app().Requests.ReqWorkTimeOff = false;
    Loaded = false;
}

void Frmworktime::closeEvent(QCloseEvent *e)
{
    // The Loaded check keeps a close of an unloaded window from lowering the requests again.
    if (Loaded)
        Form_Unload();
    QWidget::closeEvent(e);
}

Frmworktime &frmworktime()
{
    static Frmworktime *w = new Frmworktime();
    return *w;
}
