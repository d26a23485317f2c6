#pragma once
// The schedule entries kept in the settings file: entry n (0 .. 9) is the
// section "File" + n, written whole after the entry has been sent to the sign.

#include <QString>
#include <array>
#include <utility>
#include <vector>

namespace comm {

inline constexpr int kScheduleEntries = 10;
inline constexpr int kScheduleWeekdays = 7;
inline constexpr int kScheduleFiles = 99;

// One schedule as the schedule window shows it: the list indexes of its
// entry and time lists, and its ticks.
struct ScheduleEntry {
    int entry = 0;          // 0 .. 9 (list index of the entry list)
    int startHour = 0;      // 0 .. 23
    int startMinute = 0;    // 0 .. 59
    int endHour = 0;        // 0 .. 23
    int endMinute = 0;      // 0 .. 59
    std::array<bool, kScheduleWeekdays> weekdays{};   // 0 Sunday .. 6 Saturday
    std::array<bool, kScheduleFiles> files{};         // i = message i + 1
};

// The keys of the start hour, start minute, end hour and end minute (two-digit
// texts).
inline constexpr const char *kScheduleTimeKeys[4] = {"TeShuOpenHour", "TeShuOpenMinute", "TeShuCloseHour",
                                                     "TeShuCloseMinute"};

// The section of entry n: "File0" .. "File9".
QString ScheduleSection(int n);

// The key of weekday d: "XingQi00" .. "XingQi06".
QString ScheduleWeekdayKey(int d);

// The key of message i (zero-based): "File00" .. "File09", "File10" .. "File98".
QString ScheduleFileKey(int i);

// The 111 keys and values of an entry in the order they are stored:
// ScheduleFile, TeShuOpenHour, TeShuOpenMinute, TeShuCloseHour,
// TeShuCloseMinute (two-digit texts), XingQi00 .. XingQi06, File00 .. File98
// ("1" ticked, "0" not).
std::vector<std::pair<QString, QString>> ScheduleEntryPairs(const ScheduleEntry &e);

// Stores the whole entry in its section with one rewrite of the settings file
// (the same result as writing the 111 keys one by one); other sections are
// left as they are. An entry number outside 0 .. 9 writes nothing. Returns
// whether the file was written; the send reports no failure of it.
bool SaveScheduleEntry(const ScheduleEntry &e);

} // namespace comm
