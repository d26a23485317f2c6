#include "commands/frmalarm.h"

#include "model/RWINI.h"

Frmalarm::Frmalarm()
{
    txtTimes = new QLineEdit(this);
    txtTimes->setMaxLength(3);
    txtInterval = new QLineEdit(this);
    txtInterval->setMaxLength(3);
    txtTimes->setText(RWINI::ReadString(QStringLiteral("Info"), QStringLiteral("AlamTimes"), QStringLiteral("0")));
    txtInterval->setText(RWINI::ReadString(QStringLiteral("Info"), QStringLiteral("IntervalTimes"), QStringLiteral("0")));
}

Frmalarm &frmalarm()
{
    static Frmalarm *w = new Frmalarm();
    return *w;
}
