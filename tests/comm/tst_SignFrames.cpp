// Golden bytes of the sign command frames.

#include "comm/ScheduleStore.h"
#include "comm/SignFrames.h"

#include <QtTest>

using namespace comm;

namespace {

// Golden bytes are written as spaced hex; the blanks are dropped before decoding.
QByteArray hex(const char *h)
{
    return QByteArray::fromHex(QByteArray(h).replace(' ', ""));
}

// A list of `count` ticks, true only at the given indexes.
QList<bool> ticks(int count, std::initializer_list<int> on)
{
    QList<bool> l(count, false);
    for (int i : on)
        l[i] = true;
    return l;
}

} // namespace

class tst_SignFrames : public QObject {
    Q_OBJECT
private slots:
    void fixedFrames_data();
    void fixedFrames();
    void setClock_data();
    void setClock();
    void alarm_data();
    void alarm();
    void workTime();
    void schedule_data();
    void schedule();
    void scheduleFromEntry();
    void scheduleRefusesShortTexts();
    void special_data();
    void special();
};

void tst_SignFrames::fixedFrames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("expected");
    // The test frame ends in three CRs and the hourly alarm frames in two; switching the hourly
    // alarm on or off changes only the first byte.
    QTest::newRow("test") << BuildTestCmd() << hex("74 0d 0d 0d");
    QTest::newRow("hourly on") << BuildHourlyAlarmCmd(true) << hex("42 0d 0d");
    QTest::newRow("hourly off") << BuildHourlyAlarmCmd(false) << hex("62 0d 0d");
}

void tst_SignFrames::fixedFrames()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, expected);
    // Comparing hex text shows which byte positions differ when a frame is wrong.
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
}

void tst_SignFrames::setClock_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("is24");
    QTest::addColumn<QByteArray>("expected");

    // One second before midnight on a leap day: every time field is 10 or more, so no 0x00 padding
    // appears.
    const QDateTime leap(QDate(2024, 2, 29), QTime(23, 59, 58));   // a Thursday
    // "E" "4" "0" "24" "02" "29" "23" "59" "58" CR CR
    QTest::newRow("thursday 24h") << leap << true
                                  << hex("45 34 30 3234 3032 3239 3233 3539 3538 0d 0d");
    // 12-hour: only byte 2 changes; the hour stays 23.
    QTest::newRow("thursday 12h") << leap << false
                                  << hex("45 34 31 3234 3032 3239 3233 3539 3538 0d 0d");
    // Sunday, every time field below 10: 0x00 then the digit.
    QTest::newRow("sunday small fields")
        << QDateTime(QDate(2024, 3, 3), QTime(9, 5, 7)) << true
        << hex("45 30 30 3234 3033 3033 0039 0035 0037 0d 0d");
    // Saturday in 2009 (year "09"), minute and second 0.
    QTest::newRow("saturday 2009")
        << QDateTime(QDate(2009, 1, 3), QTime(10, 0, 0)) << false
        << hex("45 36 31 3039 3031 3033 3130 0030 0030 0d 0d");
    // Year 2000 gives "00", and hour, minute and second 0 each go out as 0x00 followed by the
    // digit.
    QTest::newRow("midnight new year")
        << QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0)) << true   // a Saturday
        << hex("45 36 30 3030 3031 3031 0030 0030 0030 0d 0d");
}

void tst_SignFrames::setClock()
{
    QFETCH(QDateTime, now);
    QFETCH(bool, is24);
    QFETCH(QByteArray, expected);
    const QByteArray f = BuildSetClockCmd(now, is24);
    // 17 bytes = command, weekday digit, 12/24 flag, six two-byte fields and two CRs.
    QCOMPARE(f.size(), 17);
    QCOMPARE(f.toHex(' '), expected.toHex(' '));
}

void tst_SignFrames::alarm_data()
{
    QTest::addColumn<QString>("times");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QByteArray>("expected");
    // Count and interval are each clamped to 255 and written as three digits with leading zeros;
    // an empty text counts as 0, and a leading zero in the text changes nothing.
    QTest::newRow("300 / 999") << "300" << "999" << QByteArray("a255255\r\r");
    QTest::newRow("256 / 256") << "256" << "256" << QByteArray("a255255\r\r");
    QTest::newRow("255 / 100") << "255" << "100" << QByteArray("a255100\r\r");
    QTest::newRow("99 / 10") << "99" << "10" << QByteArray("a099010\r\r");
    QTest::newRow("7 / 9") << "7" << "9" << QByteArray("a007009\r\r");
    QTest::newRow("007 / 0") << "007" << "0" << QByteArray("a007000\r\r");
    QTest::newRow("empty / empty") << "" << "" << QByteArray("a000000\r\r");
}

void tst_SignFrames::alarm()
{
    QFETCH(QString, times);
    QFETCH(QString, interval);
    QFETCH(QByteArray, expected);
    const QByteArray f = BuildAlarmCmd(times, interval);
    // 9 bytes = command letter, two three-digit fields and two CRs.
    QCOMPARE(f.size(), 9);
    QCOMPARE(f, expected);
}

void tst_SignFrames::workTime()
{
    const WorkTimeFrames off = BuildWorkTimeOffCmds();
    // Switching work time off sends both frames with six zero digits.
    QCOMPARE(off.onTime.toHex(' '), hex("43 303030303030 0d 0d").toHex(' '));
    QCOMPARE(off.offTime.toHex(' '), hex("63 303030303030 0d 0d").toHex(' '));

    const WorkTimeFrames on = BuildWorkTimeCmds("07", "30", "05", "22", "45", "59");
    QVERIFY(on.isValid());
    // The on time goes out under an upper-case command letter and the off time under a lower-case
    // one, each followed by hour, minute and second as two characters and by two CRs.
    QCOMPARE(on.onTime, QByteArray("C073005\r\r"));
    QCOMPARE(on.offTime, QByteArray("c224559\r\r"));

    // Only the first two characters of each text count.
    const WorkTimeFrames longer = BuildWorkTimeCmds("07x", "30", "05", "22", "45", "590");
    QCOMPARE(longer.onTime, QByteArray("C073005\r\r"));
    QCOMPARE(longer.offTime, QByteArray("c224559\r\r"));

    // A text that cannot fill its field gives no frames at all.
    const WorkTimeFrames bad = BuildWorkTimeCmds("07", "30", "05", "22", "4", "59");
    QVERIFY(!bad.isValid());
    QVERIFY(bad.onTime.isEmpty() && bad.offTime.isEmpty());
}

void tst_SignFrames::schedule_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QList<bool>>("weekdays");
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<QList<bool>>("files");
    QTest::addColumn<QByteArray>("expected");

    // Frame layout: 'S', the entry text, one flag per weekday in list order, the four
    // two-character times, then the 1-based two-digit number of each ticked file and two CRs; file
    // indexes 0, 11 and 98 go out as "01", "12" and "99".
    QTest::newRow("entry 3, Mon+Fri, files 1 12 99")
        << "3" << ticks(7, {1, 5}) << QStringList{"08", "30", "17", "45"}
        << ticks(99, {0, 11, 98}) << QByteArray("S" "3" "0100010" "08301745" "011299" "\r\r");
    QTest::newRow("no file ticked")
        << "0" << ticks(7, {}) << QStringList{"00", "00", "23", "59"} << ticks(99, {})
        << QByteArray("S" "0" "0000000" "00002359" "\r\r");
    QTest::newRow("every weekday, file 10")
        << "9" << ticks(7, {0, 1, 2, 3, 4, 5, 6}) << QStringList{"12", "00", "12", "01"}
        << ticks(99, {9}) << QByteArray("S" "9" "1111111" "12001201" "10" "\r\r");

    // All 99 files give 198 number bytes, so the frame is 19 + 198 = 217 bytes.
    QList<bool> all(99, true);
    QByteArray allFrame("S" "5" "0000000" "06000700");
    for (int i = 1; i <= 99; ++i)
        allFrame.append(QByteArray::number(i).rightJustified(2, '0'));
    allFrame.append("\r\r");
    QTest::newRow("all 99 files") << "5" << ticks(7, {}) << QStringList{"06", "00", "07", "00"}
                                  << all << allFrame;
}

void tst_SignFrames::schedule()
{
    QFETCH(QString, entry);
    QFETCH(QList<bool>, weekdays);
    QFETCH(QStringList, times);
    QFETCH(QList<bool>, files);
    QFETCH(QByteArray, expected);
    const QByteArray f =
        ReadSpecialFile(entry, weekdays, times[0], times[1], times[2], times[3], files);
    QCOMPARE(f, expected);
    // 19 fixed bytes = 'S', one entry character, 7 flags, 8 time digits and 2 CRs; each ticked
    // file adds two.
    QCOMPARE(f.size(), 19 + 2 * int(files.count(true)));
}

void tst_SignFrames::scheduleFromEntry()
{
    ScheduleEntry e;
    e.entry = 3;
    e.startHour = 8;
    e.startMinute = 30;
    e.endHour = 17;
    e.endMinute = 45;
    e.weekdays[1] = e.weekdays[5] = true;
    e.files[0] = e.files[11] = e.files[98] = true;
    // The entry overload formats its numbers as two-digit times and gives the same bytes as the
    // text form: 19 + 3 * 2 = 25.
    const QByteArray f = ReadSpecialFile(e);
    QCOMPARE(f.size(), 25);
    QCOMPARE(f, QByteArray("S30100010" "08301745" "011299" "\r\r"));
}

void tst_SignFrames::scheduleRefusesShortTexts()
{
    const QList<bool> none(99, false);
    // An empty entry text, or a time text shorter than two characters, gives an empty frame.
    QVERIFY(ReadSpecialFile("", ticks(7, {}), "00", "00", "00", "00", none).isEmpty());
    QVERIFY(ReadSpecialFile("1", ticks(7, {}), "00", "0", "00", "00", none).isEmpty());
    // Short tick lists count as unticked.
    QCOMPARE(ReadSpecialFile("1", {true}, "00", "00", "00", "00", {false, true}),
             QByteArray("S11000000" "00000000" "02" "\r\r"));
}

void tst_SignFrames::special_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("expected");
    // "X" "R" file, six 0x00, CR CR, 0x00
    QTest::newRow("run 7") << BuildRunFileCmd("7") << hex("58 52 3037 000000000000 0d0d 00");
    // The file number is right-justified to two digits, so "7" and "07" give the same frame and an
    // empty text gives "00".
    QTest::newRow("run 07") << BuildRunFileCmd("07") << hex("58 52 3037 000000000000 0d0d 00");
    QTest::newRow("run empty") << BuildRunFileCmd("") << hex("58 52 3030 000000000000 0d0d 00");
    QTest::newRow("run 10") << BuildRunFileCmd("10") << hex("58 52 3130 000000000000 0d0d 00");
    QTest::newRow("run 12") << BuildRunFileCmd("12") << hex("58 52 3132 000000000000 0d0d 00");
    QTest::newRow("run 99") << BuildRunFileCmd("99") << hex("58 52 3939 000000000000 0d0d 00");
    // Temperature adjust: a direction byte, 0x00 to increase and 0xFF to decrease, then one digit,
    // an empty text giving '0', then the same tail as the run frame.
    QTest::newRow("temp increase 5")
        << BuildTempAdjustCmd(true, "5") << hex("58 54 00 35 000000000000 0d0d 00");
    QTest::newRow("temp decrease 3")
        << BuildTempAdjustCmd(false, "3") << hex("58 54 ff 33 000000000000 0d0d 00");
    QTest::newRow("temp decrease empty")
        << BuildTempAdjustCmd(false, "") << hex("58 54 ff 30 000000000000 0d0d 00");
    // Cancel carries eight zero bytes where the other frames carry their arguments and six zeros.
    QTest::newRow("temp cancel") << BuildTempCancelCmd() << hex("58 43 0000000000000000 0d0d 00");
}

void tst_SignFrames::special()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, expected);
    // Every special frame has the same length; the rows above are 13 bytes each, so
    // kSpecialCmdLength must be 13 for them to pass.
    QCOMPARE(frame.size(), kSpecialCmdLength);
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
}

QTEST_GUILESS_MAIN(tst_SignFrames)
#include "tst_SignFrames.moc"
