/*
 * Turns one send request into an ordered list of steps (writes, pauses and reports to the caller),
 * plus the command frames built along the way. BuildSendPlan picks the frames by request kind,
 * using the small step builders above it. Its two lambdas share the plan, so a failed frame only
 * sets plan.error. A plan with an error comes back with ok false, and steps already added, such as
 * the leading header, stay in it.
 */
#include "comm/SendPlan.h"

#include "comm/GprsPacket.h"
#include "comm/LatticeFrame.h"
#include "comm/SignFrames.h"

namespace comm {

namespace {

using model::Request;

SendStep write(const QByteArray &b)
{
    SendStep s;
    s.kind = SendStep::Write;
    s.bytes = b;
    return s;
}

SendStep pause(int ms, bool events)
{
    SendStep s;
    s.kind = SendStep::Pause;
    s.ms = ms;
    s.processEvents = events;
    return s;
}

SendStep report(const SendReport &r)
{
    SendStep s;
    s.kind = SendStep::Report;
    s.report = r;
    return s;
}

SendStep cleared(Request r)
{
    SendReport rep;
    rep.kind = SendReport::ClearRequest;
    rep.request = r;
    return report(rep);
}

} // namespace

SendPlan BuildSendPlan(const SendPlanInput &in)
{
    SendPlan plan;
    std::vector<SendStep> &s = plan.steps;
    SendFrames &f = plan.frames;
    const Request req = in.request;
    const bool gprs = in.transport == Transport::Gprs;
    // Graphics frames each carry the header, and the GPRS message case packs the header with the
    // message. Other GPRS requests get no leading header write.
    if (req != Request::Graphics && !gprs)
        s.push_back(write(in.header));

    // A command frame, then what its sending changes.
    auto request = [&](const QByteArray &frame, std::vector<SendStep> after) {
        // An empty frame means the builder refused its values; nothing is written for it and the
        // after-steps are dropped.
        if (frame.isEmpty()) {
            plan.error = QStringLiteral("The command cannot be built from the values of its window.");
            return;
        }
        s.push_back(write(frame));
        for (SendStep &st : after)
            s.push_back(std::move(st));
    };
    auto workTime = [&](const WorkTimeFrames &w, Request r) {
        if (!w.isValid()) {
            plan.error = QStringLiteral("The working times cannot be built from the values of their window.");
            return;
        }
        // Working times take two frames: the on-time frame, a 500 ms pause that processes events,
        // the header again, then the off-time frame and the clear report.
        f.OnTimeCmd = w.onTime;
        f.OffTimeCmd = w.offTime;
        s.push_back(write(f.OnTimeCmd));
        s.push_back(pause(500, true));
        s.push_back(write(in.header));
        s.push_back(write(f.OffTimeCmd));
        s.push_back(cleared(r));
    };

    switch (req) {
    case Request::Test:
        f.TestCmd = BuildTestCmd();
        request(f.TestCmd, {cleared(req)});
        break;
    case Request::HourlyAlarm: {
        f.HourlyCmd = BuildHourlyAlarmCmd(in.hourlyAlarmOn);
        SendReport store;
        store.kind = SendReport::StoreHourlyAlarm;
        store.on = in.hourlyAlarmOn;
        request(f.HourlyCmd, {cleared(req), report(store)});
        break;
    }
    case Request::SetTime: {
        f.ClockCmd = BuildSetClockCmd(in.now, in.clockIs24Hour);
        SendReport store;
        store.kind = SendReport::StoreHour24;
        store.on = in.clockIs24Hour;
        request(f.ClockCmd, {cleared(req), report(store)});
        break;
    }
    case Request::Alarm:
        f.AlarmCmd = BuildAlarmCmd(in.alarm.times, in.alarm.interval);
        request(f.AlarmCmd, {cleared(req)});
        break;
    case Request::WorkTimeOff:
        workTime(BuildWorkTimeOffCmds(), req);
        break;
    case Request::WorkTimeOn: {
        const WorkTimeValues &w = in.workTime;
        workTime(BuildWorkTimeCmds(w.onH, w.onM, w.onS, w.closeH, w.closeM, w.closeS), req);
        break;
    }
    case Request::Schedule: {
        const ScheduleValues &v = in.schedule;
        f.ScheduleBytes = ReadSpecialFile(v.entryText, v.days, v.startH, v.startM, v.endH, v.endM, v.files);
        SendReport store;
        store.kind = SendReport::SaveSchedule;
        store.entry = v.entry;
        request(f.ScheduleBytes, {cleared(req), report(store)});
        break;
    }
    case Request::Graphics: {
        const int n = int(in.graphics.size());
        LatticeFrames frames;
        // With no graphics, frames stays default and counts as ok, so the plan only hides the
        // window, reports k = 0 and clears the request.
        if (n > 0)
            frames = BuildLatticeFrames(in.header, in.graphics, in.signWidth, in.signWidthPadded);
        if (!frames.ok()) {
            plan.error = frames.error;
            // latticeError sets a graphics-list refusal apart from the other errors of the plan.
            plan.latticeError = true;
            return plan;
        }
        SendReport hide;
        hide.kind = SendReport::HideWindow;
        s.push_back(report(hide));
        // Each entry is reported with its frame before the write, then followed by a 1650 ms pause
        // with events processed; entry k uses frames[k - 1].
        for (int k = 1; k <= n; ++k) {
            SendReport entry;
            entry.kind = SendReport::SendingEntry;
            entry.k = k;
            entry.frame = frames.frames[k - 1];
            s.push_back(report(entry));
            s.push_back(write(entry.frame));
            s.push_back(pause(1650, true));
        }
        SendReport done;
        done.kind = SendReport::SendingEntry;
        done.k = 0;
        s.push_back(report(done));
        s.push_back(cleared(req));
        break;
    }
    case Request::RunFile:
        f.SpecialCmd = BuildRunFileCmd(in.runFile);
        request(f.SpecialCmd, {cleared(req)});
        break;
    case Request::TempAdjust:
        f.SpecialCmd = BuildTempAdjustCmd(in.tempAdjust.increase, in.tempAdjust.amount);
        request(f.SpecialCmd, {cleared(req)});
        break;
    case Request::TempCancel:
        f.SpecialCmd = BuildTempCancelCmd();
        request(f.SpecialCmd, {cleared(req)});
        break;
    case Request::None: {
        // The message.
        if (!in.message) {
            plan.error = QStringLiteral("There is no document to send.");
            return plan;
        }
        const MessageStream &message = *in.message;
        SendReport sent;
        sent.kind = SendReport::DocumentSent;
        // DocumentSent is reported before any byte of the message is written.
        s.push_back(report(sent));
        if (in.transport == Transport::Serial) {
            // Serial writes follow the message boundaries of the write plan, and their 50 ms
            // pauses do not process events.
            for (const SerialWrite &w : serialWritePlan(message)) {
                s.push_back(write(message.bytes.mid(w.offset, w.length)));
                if (w.pauseAfter)
                    s.push_back(pause(50, false));
            }
        } else if (in.transport == Transport::Tcp) {
            s.push_back(write(message.bytes));
        } else {
            // Any other transport packs header plus message with gprsName, and each packet is
            // followed by a 20 ms pause. A packing error leaves no message bytes in the steps.
            const GprsPackets packets = PackData(in.gprsName, in.header + message.bytes);
            if (!packets.ok()) {
                plan.error = packets.error;
                return plan;
            }
            for (const QByteArray &p : packets.packets) {
                s.push_back(write(p));
                s.push_back(pause(20, true));
            }
        }
        break;
    }
    }
    // ok is set only when neither a lambda nor a case recorded an error.
    if (!plan.error.isEmpty())
        return plan;
    plan.ok = true;
    return plan;
}

} // namespace comm
