#pragma once
// Builders of the sign command frames. Each is a pure function of the values
// the send window gathers at send time (the clock, the 12/24-hour option, the
// texts and ticks of the dialog that asked) and returns the frame's bytes,
// whole: the send window writes the result in one write.
//
// Number boxes are passed as their texts; their value is the number their
// leading digits form, and an empty box counts as 0. Combo boxes are passed as
// their current texts ("00" .. "59").
//
// A builder that cannot form its frame from what it was given (a time text
// shorter than two characters, an empty schedule number) returns an empty
// array; the caller must not send anything then and reports it like any other
// failed send.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace comm {

struct ScheduleEntry;   // ScheduleStore.h

// Length of the run-file / temperature frames' shared buffer (SpecialCmd):
// 13 bytes, the last of which no builder writes and which goes out as 0x00.
inline constexpr int kSpecialCmdLength = 13;

// The value of a number box: the number its leading decimal digits form
// (an empty box, or one that starts with no digit, is 0).
int BoxValue(const QString &text);

// TestFrame: "t" CR CR CR (4 bytes).
QByteArray BuildTestCmd();

// HourlyAlarmFrame: "B" CR CR when the hourly alarm is switched on, "b" CR CR
// when it is switched off (3 bytes).
QByteArray BuildHourlyAlarmCmd(bool hourlyAlarmOn);

// SetClockFrame (17 bytes) for the local date and time `now`: "E", weekday
// digit (Sunday "0" .. Saturday "6"), "0" for the 24-hour option / "1" for
// 12-hour, yy mm dd, then hour (always 0..23), minute and second, CR CR.
// A time field below 10 goes out as 0x00 followed by its ASCII digit; the
// sign expects that byte there.
QByteArray BuildSetClockCmd(const QDateTime &now, bool is24Hour);

// AlarmFrame (9 bytes): "a", the alarm times and the interval (minutes) as
// three ASCII digits each, every value of 256 or more sent as "255", CR CR.
QByteArray BuildAlarmCmd(const QString &timesText, const QString &intervalText);
// The same from the boxes' numbers.
QByteArray BuildAlarmCmd(int times, int interval);

// The working-time pair, always built together and sent on first, off second.
struct WorkTimeFrames {
    QByteArray onTime;    // PowerOnTimeFrame:  "C" hh mm ss CR CR (9 bytes)
    QByteArray offTime;   // PowerOffTimeFrame: "c" hh mm ss CR CR (9 bytes)
    bool isValid() const { return !onTime.isEmpty() && !offTime.isEmpty(); }
};

// Working time switched off: "C" "000000" CR CR and "c" "000000" CR CR.
WorkTimeFrames BuildWorkTimeOffCmds();

// Working time switched on: the first two characters of each combo text
// (auto-on hour, minute, second; auto-off hour, minute, second). Both frames
// are empty when a text is shorter than two characters.
WorkTimeFrames BuildWorkTimeCmds(const QString &onH, const QString &onM, const QString &onS,
                                 const QString &closeH, const QString &closeM,
                                 const QString &closeS);

// ScheduleFrame (19 + 2 per ticked message, 19 .. 217 bytes): "S", the first
// character of the entry text ("0" .. "9"), seven weekday flags Sunday first
// ("1" ticked, "0" not), start hour, start minute, end hour, end minute (two
// characters of each combo text), the one-based number "01" .. "99" of every
// ticked message in list order, CR CR. weekdays[d] is d = 0 Sunday .. 6
// Saturday; files[i] is message i + 1 (i = 0 .. 98); missing elements count as
// not ticked, elements beyond 99 are ignored. Empty when the entry text is
// empty or a time text is shorter than two characters.
QByteArray ReadSpecialFile(const QString &entryText, const QList<bool> &weekdays,
                           const QString &startH, const QString &startM,
                           const QString &endH, const QString &endM,
                           const QList<bool> &files);
// The same frame from a stored entry (the schedule window's times are the
// two-digit texts of their list indexes, its entry list "0" .. "9").
QByteArray ReadSpecialFile(const ScheduleEntry &entry);

// RunFileFrame (13 bytes): "X" "R", the file number of the box as two digits
// ("7" and "07" both give "07", empty "00"), six 0x00, CR CR, 0x00. The box
// holds at most two digits; a larger value is sent as "99".
QByteArray BuildRunFileCmd(const QString &fileText);
// The same from the box's number.
QByteArray BuildRunFileCmd(int fileNumber);

// TempAdjustFrame (13 bytes): "X" "T", 0x00 for increase / 0xFF for decrease,
// the amount as one ASCII digit ("0" for an empty box; the box holds one
// digit, a larger value is sent as "9"), six 0x00, CR CR, 0x00.
QByteArray BuildTempAdjustCmd(bool increase, const QString &amountText);
// The same from the box's digit.
QByteArray BuildTempAdjustCmd(bool increase, int amount);

// TempCancelFrame (13 bytes): "X" "C", eight 0x00, CR CR, 0x00.
QByteArray BuildTempCancelCmd();

} // namespace comm
