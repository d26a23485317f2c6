/*
 * Pure frame builders. Small helpers format single fields: two clamped digits, clock fields with a
 * 0x00 lead byte below 10, three-digit alarm values, and a 13-byte zeroed template for the 'X'
 * frames. Public builders append those fields between a command letter and the trailing CRs. Text
 * overloads turn box texts into numbers through BoxValue and delegate to the int overloads.
 */
#include "comm/SignFrames.h"

#include "comm/ScheduleStore.h"

#include <algorithm>

namespace comm {
namespace {

constexpr char CR = 0x0D;

// Two ASCII digits of 0 .. 99, leading "0".
QByteArray twoDigits(int v)
{
    // Values are clamped: 7 gives "07", 123 gives "99", and -3 gives "00".
    v = std::clamp(v, 0, 99);
    QByteArray out(2, '0');
    out[0] = char('0' + v / 10);
    out[1] = char('0' + v % 10);
    return out;
}

// The first two characters of a combo text, or nothing when it has fewer.
bool comboField(const QString &text, QByteArray *out)
{
    if (text.size() < 2)
        return false;
    // Only the low byte of each character is kept, which is enough for the ASCII digits the combos
    // hold.
    out->append(char(text.at(0).unicode() & 0xFF));
    out->append(char(text.at(1).unicode() & 0xFF));
    return true;
}

// A clock field: two ASCII digits from 10 on; below 10 a 0x00 byte and the
// digit.
QByteArray clockField(int v)
{
    QByteArray out(2, '\0');
    // The modulo keeps two digits for large inputs (123 gives "23"); 7 gives 0x00 followed by '7'.
    if (v >= 10) {
        out[0] = char('0' + (v / 10) % 10);
        out[1] = char('0' + v % 10);
    } else {
        out[1] = char('0' + v);
    }
    return out;
}

// Three-digit field of the alarm frame, capped at 255.
QByteArray alarmField(int v)
{
    // Callers pass values already raised to 0, so 300 gives "255" and 42 gives "042".
    v = std::min(v, 255);
    QByteArray out(3, '0');
    out[0] = char('0' + v / 100);
    out[1] = char('0' + (v / 10) % 10);
    out[2] = char('0' + v % 10);
    return out;
}

QByteArray specialFrame(char command)
{
    // The buffer is zero-filled, so bytes 2..9 stay 0x00 unless a builder overwrites 2 and 3, and
    // byte 12 is never written.
    QByteArray f(kSpecialCmdLength, '\0');
    f[0] = 'X';
    f[1] = command;
    f[10] = CR;
    f[11] = CR;
    return f;
}

} // namespace

int BoxValue(const QString &text)
{
    int v = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Digits stop being added once v reaches 100000000, so further digits are dropped and v
        // stays within int. Reading stops at the first non-digit: "12a3" gives 12.
        if (v < 100000000)   // far beyond any box; keeps the sum in range
            v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

QByteArray BuildTestCmd()
{
    return QByteArray("t\r\r\r");
}

QByteArray BuildHourlyAlarmCmd(bool hourlyAlarmOn)
{
    return hourlyAlarmOn ? QByteArray("B\r\r") : QByteArray("b\r\r");
}

QByteArray BuildSetClockCmd(const QDateTime &now, bool is24Hour)
{
    const QDate d = now.date();
    const QTime t = now.time();
    QByteArray f;
    f.reserve(17);
    f.append('E');
    // Qt's Sunday 7 becomes 0, while Monday 1 .. Saturday 6 stay as they are.
    f.append(char('0' + d.dayOfWeek() % 7));   // Qt: Monday 1 .. Sunday 7
    f.append(is24Hour ? '0' : '1');
    f.append(twoDigits(d.year() % 100));
    f.append(twoDigits(d.month()));
    f.append(twoDigits(d.day()));
    // The hour is always QTime's 0..23, whichever option is passed; only the third byte tells the
    // sign which format to use.
    f.append(clockField(t.hour()));
    f.append(clockField(t.minute()));
    f.append(clockField(t.second()));
    f.append(CR);
    f.append(CR);
    return f;
}

QByteArray BuildAlarmCmd(const QString &timesText, const QString &intervalText)
{
    return BuildAlarmCmd(BoxValue(timesText), BoxValue(intervalText));
}

QByteArray BuildAlarmCmd(int times, int interval)
{
    QByteArray f;
    f.append('a');
    f.append(alarmField(std::max(times, 0)));
    f.append(alarmField(std::max(interval, 0)));
    f.append(CR);
    f.append(CR);
    return f;
}

WorkTimeFrames BuildWorkTimeOffCmds()
{
    return {QByteArray("C000000\r\r"), QByteArray("c000000\r\r")};
}

WorkTimeFrames BuildWorkTimeCmds(const QString &onH, const QString &onM, const QString &onS,
                                 const QString &closeH, const QString &closeM,
                                 const QString &closeS)
{
    QByteArray on("C"), off("c");
    // Short-circuiting stops at the first text shorter than two characters, and both frames come
    // back empty, so a half-built pair is never returned.
    if (!comboField(onH, &on) || !comboField(onM, &on) || !comboField(onS, &on)
        || !comboField(closeH, &off) || !comboField(closeM, &off) || !comboField(closeS, &off))
        return {};
    on.append(CR).append(CR);
    off.append(CR).append(CR);
    return {on, off};
}

QByteArray ReadSpecialFile(const QString &entryText, const QList<bool> &weekdays,
                           const QString &startH, const QString &startM,
                           const QString &endH, const QString &endM,
                           const QList<bool> &files)
{
    // Only the first character is used, so an entry text "12" sends '1'.
    if (entryText.isEmpty())
        return {};
    QByteArray f;
    f.append('S');
    f.append(char(entryText.at(0).unicode() & 0xFF));
    for (int d = 0; d < kScheduleWeekdays; ++d)
        f.append(d < weekdays.size() && weekdays.at(d) ? '1' : '0');
    if (!comboField(startH, &f) || !comboField(startM, &f) || !comboField(endH, &f)
        || !comboField(endM, &f))
        return {};
    // Ticks at indexes 0 and 4 append "0105"; elements past kScheduleFiles are ignored.
    const int n = std::min<int>(int(files.size()), kScheduleFiles);
    for (int i = 0; i < n; ++i)
        if (files.at(i))
            f.append(twoDigits(i + 1));
    f.append(CR);
    f.append(CR);
    return f;
}

QByteArray ReadSpecialFile(const ScheduleEntry &e)
{
    // Formatting through twoDigits ensures each time text has two characters, so the time checks
    // in the text overload always pass for a stored entry.
    auto text = [](int v) { return QString::fromLatin1(twoDigits(v)); };
    return ReadSpecialFile(QString::number(e.entry),
                           QList<bool>(e.weekdays.begin(), e.weekdays.end()),
                           text(e.startHour), text(e.startMinute), text(e.endHour),
                           text(e.endMinute), QList<bool>(e.files.begin(), e.files.end()));
}

QByteArray BuildRunFileCmd(const QString &fileText)
{
    return BuildRunFileCmd(BoxValue(fileText));
}

QByteArray BuildRunFileCmd(int fileNumber)
{
    QByteArray f = specialFrame('R');
    // Values above 99 are capped here and negative ones become "00" in twoDigits; 7 writes '0' and
    // '7' into bytes 2 and 3.
    const QByteArray n = twoDigits(std::min(fileNumber, 99));
    f[2] = n[0];
    f[3] = n[1];
    return f;
}

QByteArray BuildTempAdjustCmd(bool increase, const QString &amountText)
{
    return BuildTempAdjustCmd(increase, BoxValue(amountText));
}

QByteArray BuildTempAdjustCmd(bool increase, int amount)
{
    QByteArray f = specialFrame('T');
    // The amount is clamped to one digit: 12 sends '9' and -1 sends '0'.
    f[2] = increase ? char(0x00) : char(0xFF);
    f[3] = char('0' + std::clamp(amount, 0, 9));
    return f;
}

QByteArray BuildTempCancelCmd()
{
    // Bytes 2..9 stay 0x00.
    return specialFrame('C');
}

} // namespace comm
