#pragma once
// The sign commands waiting for the send window. A menu item or command
// window raises one and opens the send window; the send window sends the
// first raised one (in the order below) instead of the document, and clears
// it once sent. Closing the send window clears those not sent.

namespace model {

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

    // Lowers every request (HourlyAlarmOn stays).
    void ClearAll()
    {
        ReqTest = ReqHourlyAlarm = ReqSetTime = ReqAlarm = ReqWorkTimeOff = ReqWorkTimeOn = ReqSchedule =
            ReqGraphics = ReqRunFile = ReqTempAdjust = ReqTempCancel = false;
    }
};

} // namespace model
