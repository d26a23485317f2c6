#pragma once
// The sign settings that the command dialogs keep in "Vantrel.ini": section
// "Info" (hourly alarm, 12/24-hour clock, working times, alarm) and the time
// keys of the schedule entries. Every stored value reaches a control through
// one of the conversions here, and every control value goes back through one
// of them, so that all windows read and write a key alike:
//
//   stored text "07", "7", " 7.4" -> list item 7     ListItemOf (time lists, entry numbers)
//   list item 7                   -> "07"            TwoDigits
//   alarm box "007", ""           -> "7", ""         AlarmKeyOf
//   stored alarm text             -> box text        AlarmBoxOf
//   stored integer                -> ticked / 24-hour / hourly alarm on: exactly 1   FlagOn
//   tick / option                 -> 1 or 0 (stored " 1" / " 0")                     FlagValue
//
// A stored value that its control cannot show (only a hand edit makes one)
// is shown as the first item, "0" or "255", and noted as an Unshown; the
// window then names all of them in one message (UnshownMessage) and stores
// nothing because of them: the file changes only when the window stores what
// it shows.
//
// The Read* functions read through SettingsFile (a text read writes its default
// back when the key is missing or empty; an integer read writes nothing).

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace model::SignInfo {

// ---- keys ------------------------------------------------------------------------
inline const char *const kSection = "Info";
inline const char *const kHourlyAlarm = "ZhenDianBaoShiSwith";   // integer, default 1
inline const char *const kHour24 = "Hour24";                     // integer, default 1
inline const char *const kAlarmTimes = "AlamTimes";              // text, default "0"
inline const char *const kAlarmInterval = "IntervalTimes";       // text, default "0"

// The six working-time keys in the order they are read and written; the
// last is read as "closeSecond" and written as "CloseSecond" (one key: the
// store matches names without regard to case).
struct TimeKey {
    const char *read;
    const char *written;
};
inline constexpr TimeKey kWorkTimeKeys[6] = {
    {"OpenHour", "OpenHour"},   {"OpenMinute", "OpenMinute"},   {"OpenSecond", "OpenSecond"},
    {"CloseHour", "CloseHour"}, {"CloseMinute", "CloseMinute"}, {"closeSecond", "CloseSecond"},
};
inline const char *const kTimeDefault = "00";

// What the alarm boxes hold at most: the count is held to 255 while it is
// typed, the interval only by its three digits.
inline constexpr int kAlarmTimesCap = 255;
inline constexpr int kAlarmIntervalCap = 999;

// ---- conversions -----------------------------------------------------------------

// The number a stored text begins with: blanks and tabs skipped, an optional
// sign, decimal digits with an optional fraction, the fraction rounded to the
// nearest whole number (halves to the even one). Nothing when the text begins
// with no number; a number beyond 32-bit range comes back as the nearest end
// of that range.
std::optional<int64_t> LeadingNumber(const QString &text);

// The list item that a stored text selects in a list of `count` items whose
// item k reads k ("07" and "7" select item 7). shown is false when the text
// names no item (no number, negative, `count` or more): item 0 is selected.
struct ListChoice {
    int index = 0;
    bool shown = true;
};
ListChoice ListItemOf(const QString &stored, int count);

// A list position as it is stored: two digits, "00" .. "99".
QString TwoDigits(int index);

// An alarm box's text as it is stored: its digits as a whole number without
// leading zeros ("007" -> "7", "000" -> "0"), an empty box as an empty value.
QString AlarmKeyOf(const QString &boxText);

// The text an alarm box shows for a stored value: the value itself when it is
// one to three digits of at most `cap`; above `cap` the cap, and anything
// else ("abc", "-5", "1234", "1.5") "0", both with shown false.
struct BoxChoice {
    QString text;
    bool shown = true;
};
BoxChoice AlarmBoxOf(const QString &stored, int cap);

// An integer key as a tick, the 24-hour option or the hourly alarm: exactly 1.
inline bool FlagOn(int32_t stored) { return stored == 1; }
// A tick or option as the integer stored for it.
inline int32_t FlagValue(bool on) { return on ? 1 : 0; }

// ---- values a window cannot show ---------------------------------------------------

struct Unshown {
    QString section;
    QString key;
    QString stored;   // the value in the file
    QString shown;    // what the window shows instead
};
inline const char *const kUnshownTitle = "Prompt";
// The one message that names them all.
QString UnshownMessage(const QList<Unshown> &notes);

// ---- reads -------------------------------------------------------------------------

// A text key (default `def`, written back when missing or empty) as a list
// item; a value the list cannot show is added to *notes.
ListChoice ReadListKey(const QString &section, const QString &key, const QString &def, int count,
                       QList<Unshown> *notes);
// A text alarm key (default "0") as its box's text; noted when not shown as stored.
QString ReadAlarmKey(const QString &key, int cap, QList<Unshown> *notes);
// An integer key as a tick / option (a missing key gives `def`).
bool ReadFlag(const QString &section, const QString &key, int32_t def);

} // namespace model::SignInfo
