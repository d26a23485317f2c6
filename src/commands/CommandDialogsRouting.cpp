#include "commands/CommandDialogsRouting.h"
#include "mainwindow/frmMain.h"
#include "model/Module1.h"

Frmalarm::Frmalarm() : StandInDialog(QStringLiteral("frmalarm"), QStringLiteral("Alarm"))
{
    frmMain().Timer1.setInterval(10);
}

Frmschedule::Frmschedule() : StandInDialog(QStringLiteral("frmschedule"), QStringLiteral("Schedule"))
{
    frmMain().Timer1.setInterval(10);
}

FrmSpeFunction::FrmSpeFunction()
    : StandInDialog(QStringLiteral("frmSpeFunction"), QStringLiteral("Special Command"))
{
}

Frmworktime::Frmworktime() : StandInDialog(QStringLiteral("frmworktime"), QStringLiteral("Working Time"))
{
    Module1::g_ReqWorkTimeOn = true;
    frmMain().Timer1.setInterval(10);
}

void Frmworktime::Form_Unload()
{
    Module1::g_ReqWorkTimeOn = false;
}

FrmSpecial::FrmSpecial() : StandInDialog(QStringLiteral("frmSpecial"), QStringLiteral("Special Function"))
{
    frmMain().Timer1.setInterval(10);
}

void FrmSpecial::Form_Unload()
{
    frmMain().Timer1.setInterval(600);
}

Frmalarm &frmalarm()
{
    static QPointer<Frmalarm> slot;
    return loadedWindow(slot);
}

Frmschedule &frmschedule()
{
    static QPointer<Frmschedule> slot;
    return loadedWindow(slot);
}

FrmSpeFunction &frmSpeFunction()
{
    static QPointer<FrmSpeFunction> slot;
    return loadedWindow(slot);
}

Frmworktime &frmworktime()
{
    static QPointer<Frmworktime> slot;
    return loadedWindow(slot);
}

FrmSpecial &frmSpecial()
{
    static QPointer<FrmSpecial> slot;
    return loadedWindow(slot);
}
