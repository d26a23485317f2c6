#pragma once
// The sign commands waiting for the send window. A menu item or command
// window raises one and opens the send window; the send window sends the
// first raised one (in the order of Request) instead of the document, and
// clears it once sent. Closing the send window clears those not sent.

namespace model {

// The requests in the order the send window serves them.
enum class Request {
    None,          // nothing raised: the send carries the document
    Test,
    HourlyAlarm,
    SetTime,
    Alarm,
    WorkTimeOff,
    WorkTimeOn,
    Schedule,
    Graphics,
    RunFile,
    TempAdjust,
    TempCancel,
};

struct SendRequests {
    bool ReqTest = false;
    bool ReqHourlyAlarm = false;
    bool ReqSetTime = false;
    bool ReqAlarm = false;
    bool ReqWorkTimeOff = false;
    bool ReqWorkTimeOn = false;
    bool ReqSchedule = false;
    bool ReqGraphics = false;
    bool ReqRunFile = false;
    bool ReqTempAdjust = false;
    bool ReqTempCancel = false;
    // What the hourly-alarm request switches to.
    bool HourlyAlarmOn = false;

    // The first raised request, or Request::None.
    Request Pending() const
    {
        if (ReqTest) return Request::Test;
        if (ReqHourlyAlarm) return Request::HourlyAlarm;
        if (ReqSetTime) return Request::SetTime;
        if (ReqAlarm) return Request::Alarm;
        if (ReqWorkTimeOff) return Request::WorkTimeOff;
        if (ReqWorkTimeOn) return Request::WorkTimeOn;
        if (ReqSchedule) return Request::Schedule;
        if (ReqGraphics) return Request::Graphics;
        if (ReqRunFile) return Request::RunFile;
        if (ReqTempAdjust) return Request::TempAdjust;
        if (ReqTempCancel) return Request::TempCancel;
        return Request::None;
    }

    // Lowers one request.
    void Clear(Request r)
    {
        switch (r) {
        case Request::None: break;
        case Request::Test: ReqTest = false; break;
        case Request::HourlyAlarm: ReqHourlyAlarm = false; break;
        case Request::SetTime: ReqSetTime = false; break;
        case Request::Alarm: ReqAlarm = false; break;
        case Request::WorkTimeOff: ReqWorkTimeOff = false; break;
        case Request::WorkTimeOn: ReqWorkTimeOn = false; break;
        case Request::Schedule: ReqSchedule = false; break;
        case Request::Graphics: ReqGraphics = false; break;
        case Request::RunFile: ReqRunFile = false; break;
        case Request::TempAdjust: ReqTempAdjust = false; break;
        case Request::TempCancel: ReqTempCancel = false; break;
        }
    }

    // Lowers every request (HourlyAlarmOn stays).
    void ClearAll()
    {
        ReqTest = ReqHourlyAlarm = ReqSetTime = ReqAlarm = ReqWorkTimeOff = ReqWorkTimeOn = ReqSchedule =
            ReqGraphics = ReqRunFile = ReqTempAdjust = ReqTempCancel = false;
    }
};

} // namespace model
