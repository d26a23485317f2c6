// The plan of a send as a pure function of plain values: for every request
// the bytes written in order and what the send window is told to record,
// with no window, setting or request touched while the plan is built.
#include "DocBuilder.h"
#include "AppState.h"
#include "comm/GprsPacket.h"
#include "comm/LatticeFrame.h"
#include "comm/SendPlan.h"
#include "comm/SignFrames.h"
#include "model/Document.h"

#include <QtTest>

using comm::SendReport;
using comm::SendStep;
using model::Request;

namespace {

// The header handed to every plan built in these tests; the expected write lists start with it,
// and the graphics frames are built from it.
const QByteArray kHeader("~7~");

// Keeps only the bytes of Write steps, in plan order, and drops pauses and reports, so a test can
// compare exactly what reaches the wire.
QList<QByteArray> writes(const comm::SendPlan &p)
{
    QList<QByteArray> out;
    for (const SendStep &s : p.steps)
        if (s.kind == SendStep::Write)
            out << s.bytes;
    return out;
}

// The steps as a short text: W write, P<ms> pause, R<kind> report.
QString shape(const comm::SendPlan &p)
{
    QStringList out;
    for (const SendStep &s : p.steps) {
        // Any step that is neither a Write nor a Pause is printed as a report with its kind's
        // integer value, so a header write, a frame write and a clear-request report read as "W W
        // R" followed by that kind's number.
        if (s.kind == SendStep::Write)
            out << QStringLiteral("W");
        else if (s.kind == SendStep::Pause)
            out << QStringLiteral("P%1").arg(s.ms);
        else
            out << QStringLiteral("R%1").arg(int(s.report.kind));
    }
    // Joined by single spaces, the same way the expected strings in the tests are written.
    return out.join(QLatin1Char(' '));
}

// A TCP input carrying only the request and kHeader; each test sets just the fields that its
// request reads.
comm::SendPlanInput input(Request r)
{
    comm::SendPlanInput in;
    in.transport = comm::Transport::Tcp;
    in.request = r;
    in.header = kHeader;
    return in;
}

} // namespace

class TstSendPlan : public QObject {
    Q_OBJECT
private slots:
    // Each row's frame is built from the same values that requests() puts into the input, so a
    // plan that read any other value would not match the expected frame.
    void requests_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("shape");
        // Every request writes the header, then its frame, then clears itself; requests that also
        // store a value get one more report after that.
        const QString done = QStringLiteral("W W R%1").arg(int(SendReport::ClearRequest));
        QTest::newRow("test") << int(Request::Test) << comm::BuildTestCmd() << done;
        QTest::newRow("hourly alarm") << int(Request::HourlyAlarm) << comm::BuildHourlyAlarmCmd(true)
                                      << done + QStringLiteral(" R%1").arg(int(SendReport::StoreHourlyAlarm));
        QTest::newRow("clock") << int(Request::SetTime)
                               << comm::BuildSetClockCmd(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)), false)
                               << done + QStringLiteral(" R%1").arg(int(SendReport::StoreHour24));
        QTest::newRow("alarm") << int(Request::Alarm) << comm::BuildAlarmCmd("12", "999") << done;
        QTest::newRow("schedule") << int(Request::Schedule)
                                  << comm::ReadSpecialFile("3", {true}, "08", "30", "17", "05", {false, true})
                                  << done + QStringLiteral(" R%1").arg(int(SendReport::SaveSchedule));
        QTest::newRow("run file") << int(Request::RunFile) << comm::BuildRunFileCmd("7") << done;
        QTest::newRow("temperature adjust") << int(Request::TempAdjust) << comm::BuildTempAdjustCmd(false, "4") << done;
        QTest::newRow("temperature cancel") << int(Request::TempCancel) << comm::BuildTempCancelCmd() << done;
    }
    void requests()
    {
        QFETCH(int, request);
        QFETCH(QByteArray, frame);
        QFETCH(QString, shape);
        // One input holds the values for every request at once, so each row also checks that the
        // plan picks only the values its own request needs.
        comm::SendPlanInput in = input(Request(request));
        in.hourlyAlarmOn = true;
        in.now = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58));
        in.clockIs24Hour = false;
        in.alarm = {12, 999};
        in.schedule.entry.entry = 3;
        in.schedule.entryText = QStringLiteral("3");
        in.schedule.startH = QStringLiteral("08");
        in.schedule.startM = QStringLiteral("30");
        in.schedule.endH = QStringLiteral("17");
        in.schedule.endM = QStringLiteral("05");
        in.schedule.days = {true};
        in.schedule.files = {false, true};
        in.runFile = 7;
        in.tempAdjust = {false, 4};
        const comm::SendPlan plan = comm::BuildSendPlan(in);
        // On failure, plan.error is printed as the reason.
        QVERIFY2(plan.ok, qPrintable(plan.error));
        // Exactly two writes: the header first, then the request's frame.
        QCOMPARE(writes(plan), (QList<QByteArray>{kHeader, frame}));
        QCOMPARE(::shape(plan), shape);
        // What is recorded names the request and carries the values.
        const SendReport &cleared = plan.steps[2].report;
        // In every shape the first report follows the two writes, at steps[2].
        QCOMPARE(int(cleared.request), request);
        // The second report carries the stored value taken from the input: on for the hourly alarm
        // (hourlyAlarmOn true), off for the clock (clockIs24Hour false), and entry 3 for the
        // schedule.
        if (Request(request) == Request::HourlyAlarm)
            QVERIFY(plan.steps[3].report.on);
        if (Request(request) == Request::SetTime)
            QVERIFY(!plan.steps[3].report.on);
        if (Request(request) == Request::Schedule)
            QCOMPARE(plan.steps[3].report.entry.entry, 3);
    }

    void workTimes()
    {
        // Work times send two header-and-frame pairs, the on frame and then the off frame, with a
        // 500 ms pause between them and a single clear report at the end.
        comm::SendPlanInput in = input(Request::WorkTimeOn);
        in.workTime = {"08", "00", "01", "20", "00", "00"};
        comm::SendPlan plan = comm::BuildSendPlan(in);
        QVERIFY(plan.ok);
        const comm::WorkTimeFrames f = comm::BuildWorkTimeCmds("08", "00", "01", "20", "00", "00");
        QCOMPARE(writes(plan), (QList<QByteArray>{kHeader, f.onTime, kHeader, f.offTime}));
        QCOMPARE(shape(plan), QStringLiteral("W W P500 W W R%1").arg(int(SendReport::ClearRequest)));
        // The plan also hands back the on frame in plan.frames, apart from its steps.
        QCOMPARE(plan.frames.OnTimeCmd, f.onTime);

        // A list text too short for two digits: refused, nothing to send.
        in.workTime.onH = QStringLiteral("8");
        plan = comm::BuildSendPlan(in);
        QVERIFY(!plan.ok);
        QVERIFY(!plan.error.isEmpty());

        // WorkTimeOff reads no work-time values; its second write is the on frame of the fixed off
        // commands.
        plan = comm::BuildSendPlan(input(Request::WorkTimeOff));
        QVERIFY(plan.ok);
        QCOMPARE(writes(plan)[1], comm::BuildWorkTimeOffCmds().onTime);
    }

    // Graphics: no header of their own (each frame carries it), the window
    // hides, the list follows the entry being sent, 1650 ms between frames.
    void graphics()
    {
        comm::SendPlanInput in = input(Request::Graphics);
        // Two 32x28 images in different colours, so their frames differ and the order of the
        // writes can be checked.
        QImage a(32, 28, QImage::Format_RGB32), b(32, 28, QImage::Format_RGB32);
        a.fill(qRgb(255, 0, 0));
        b.fill(qRgb(0, 255, 0));
        in.graphics = {a, b};
        in.signWidth = in.signWidthPadded = 8;
        const comm::SendPlan plan = comm::BuildSendPlan(in);
        QVERIFY2(plan.ok, qPrintable(plan.error));
        // The expected frames are built on their own from the same header, images and the two
        // widths of 8.
        const comm::LatticeFrames frames = comm::BuildLatticeFrames(kHeader, in.graphics, 8, 8);
        QCOMPARE(writes(plan), frames.frames);
        const int hide = int(SendReport::HideWindow), entry = int(SendReport::SendingEntry),
                  cleared = int(SendReport::ClearRequest);
        // A hide report first, then for each image a SendingEntry report, its write and a 1650 ms
        // pause, then a last SendingEntry report and the clear.
        QCOMPARE(shape(plan), QStringLiteral("R%1 R%2 W P1650 R%2 W P1650 R%2 R%3").arg(hide).arg(entry).arg(cleared));
        // The k of the entry report counts the images from 1 (1, then 2), and the last entry
        // report has k 0.
        QCOMPARE(plan.steps[1].report.k, 1);
        // The entry report also carries the frame about to be written.
        QCOMPARE(plan.steps[1].report.frame, frames.frames[0]);
        QCOMPARE(plan.steps[4].report.k, 2);
        QCOMPARE(plan.steps[7].report.k, 0);

        in.signWidthPadded = 0;   // no bytes per row: refused as a lattice error
        const comm::SendPlan refused = comm::BuildSendPlan(in);
        QVERIFY(!refused.ok);
        // latticeError marks this refusal apart from the other plan errors.
        QVERIFY(refused.latticeError);
    }

    // The document per transport: serial writes cut at message boundaries
    // with their pauses, one TCP write, GPRS packets with header inside.
    void documentPerTransport()
    {
        model::Document doc;
        doc.Reset(2, 1);
        docbuild::letters(doc, 450);
        // The plan keeps only a pointer to enc.stream, so enc has to outlive every plan built from
        // this input.
        const comm::EncodeResult enc = comm::encodeMessageStream(doc.Items, doc.LastItem, doc.CodeString);
        QVERIFY(enc.ok);
        comm::SendPlanInput in = input(Request::None);
        in.message = &enc.stream;
        // Sixteen characters; only the GPRS packing reads this name.
        in.gprsName = QStringLiteral("0123456789ABCDEF");

        in.transport = comm::Transport::Tcp;
        comm::SendPlan plan = comm::BuildSendPlan(in);
        QVERIFY(plan.ok);
        // Over TCP, the DocumentSent report comes right after the header write, and the whole
        // stream goes out as one write.
        QCOMPARE(plan.steps[1].kind, SendStep::Report);
        QCOMPARE(plan.steps[1].report.kind, SendReport::DocumentSent);
        QCOMPARE(writes(plan), (QList<QByteArray>{kHeader, enc.stream.bytes}));

        in.transport = comm::Transport::Serial;
        plan = comm::BuildSendPlan(in);
        QVERIFY(plan.ok);
        QByteArray sent;
        // Over serial, the writes after the header, joined together, give back the stream; here it
        // is cut into two writes, each followed by a 50 ms pause.
        for (const QByteArray &w : writes(plan).mid(1))
            sent += w;
        QCOMPARE(sent, enc.stream.bytes);
        QCOMPARE(shape(plan), QStringLiteral("W R%1 W P50 W P50").arg(int(SendReport::DocumentSent)));

        in.transport = comm::Transport::Gprs;
        plan = comm::BuildSendPlan(in);
        QVERIFY(plan.ok);
        // Over GPRS there is no separate header write: header and stream are packed together into
        // packets.
        const comm::GprsPackets packets = comm::PackData(in.gprsName, kHeader + enc.stream.bytes);
        QCOMPARE(writes(plan), packets.packets);

        in.message = nullptr;   // nothing encoded: nothing sent
        QVERIFY(!comm::BuildSendPlan(in).ok);
    }
};

QTEST_MAIN(TstSendPlan)
#include "tst_sendplan.moc"
