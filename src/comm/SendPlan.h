#pragma once
// The plan of a send: everything a send of one transport writes, with its
// pauses, built before the first byte by one pure function of plain values
// (the request, the values of the window that owns it, the address header
// and the encoded document). The send window runs the plan; the steps write
// no setting and move no control themselves: a Report step says what the
// window records once the bytes before it have left.

#include "comm/MessageStream.h"
#include "comm/SendValues.h"
#include "model/SendRequests.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <vector>

namespace comm {

enum class Transport { Serial, Tcp, Gprs };

// What the send window records at a Report step.
struct SendReport {
    enum Kind {
        ClearRequest,       // `request` has been sent: it is lowered
        StoreHourlyAlarm,   // Info/ZhenDianBaoShiSwith becomes `on`
        StoreHour24,        // Info/Hour24 becomes `on`
        SaveSchedule,       // `entry` is stored (comm::SaveScheduleEntry)
        HideWindow,         // the send window hides (a graphics send runs behind the list)
        SendingEntry,       // the graphic list shows entry k as sent now (0: done); `frame` is its frame
        DocumentSent,       // the document went out: it counts as untouched
    };
    Kind kind = ClearRequest;
    model::Request request = model::Request::None;
    bool on = false;
    ScheduleEntry entry;
    int k = 0;
    QByteArray frame;
};

// One step of a send: a write of a whole array, a pause, or a report.
struct SendStep {
    enum Kind { Write, Pause, Report };
    Kind kind = Write;
    QByteArray bytes;
    int ms = 0;
    bool processEvents = false;   // queued events may run after this pause
    SendReport report;
};

// The command frames a plan carries (the send window keeps them in its
// buffers of the same names).
struct SendFrames {
    QByteArray TestCmd, HourlyCmd, ClockCmd, AlarmCmd, OnTimeCmd, OffTimeCmd, ScheduleBytes, SpecialCmd;
};

struct SendPlan {
    bool ok = false;
    std::vector<SendStep> steps;
    QString error;        // why nothing is sent
    bool latticeError = false;
    SendFrames frames;
};

// Everything a plan is built from.
struct SendPlanInput {
    Transport transport = Transport::Serial;
    model::Request request = model::Request::None;   // None: the document
    QByteArray header;                               // the address header
    // The values of the request (only its own are read).
    bool hourlyAlarmOn = false;
    QDateTime now;
    bool clockIs24Hour = true;
    AlarmValues alarm;
    WorkTimeValues workTime;
    ScheduleValues schedule;
    int runFile = 0;
    TempAdjustValues tempAdjust;
    QList<QImage> graphics;
    int signWidth = 0;
    int signWidthPadded = 0;
    // The document: its encoded stream (Request::None), and the GPRS gateway's
    // device number.
    const MessageStream *message = nullptr;
    QString gprsName;
};

// The plan, or plan.error (and no steps to run) when nothing can be sent.
SendPlan BuildSendPlan(const SendPlanInput &in);

} // namespace comm
