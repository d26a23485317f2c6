#include "commands/frmworktime.h"

#include "model/RWINI.h"

namespace {
platform::ListBox *timeList(QWidget *parent, int count, const char *key)
{
    auto *b = new platform::ListBox(parent);
    for (int i = 0; i < count; ++i)
        b->AddItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    const int v = RWINI::ReadString(QStringLiteral("Info"), QLatin1String(key), QStringLiteral("00")).toInt();
    b->setListIndex(v >= 0 && v < count ? v : 0);
    return b;
}
} // namespace

Frmworktime::Frmworktime()
{
    cmbOnH = timeList(this, 24, "OpenHour");
    cmbOnM = timeList(this, 60, "OpenMinute");
    cmbOnS = timeList(this, 60, "OpenSecond");
    cmbCloseH = timeList(this, 24, "CloseHour");
    cmbCloseM = timeList(this, 60, "CloseMinute");
    cmbCloseS = timeList(this, 60, "closeSecond");
}

Frmworktime &frmworktime()
{
    static Frmworktime *w = new Frmworktime();
    return *w;
}
