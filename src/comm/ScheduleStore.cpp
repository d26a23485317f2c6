/*
 * Builds the settings-file keys and values of one schedule entry and stores them as a single batch
 * in that entry's section.
 */
#include "comm/ScheduleStore.h"

#include "model/SettingsFile.h"

namespace comm {
namespace {

QString twoDigitText(int v)
{
    // Two digits with a leading zero: 5 gives 05 and 23 gives 23.
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString flag(bool ticked)
{
    return ticked ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString ScheduleSection(int n)
{
    return QStringLiteral("File") + QString::number(n);
}

QString ScheduleWeekdayKey(int d)
{
    return QStringLiteral("XingQi0") + QString::number(d);
}

QString ScheduleFileKey(int i)
{
    // Only numbers below 10 get the extra zero: 9 gives File09 and 10 gives File10.
    return (i < 10 ? QStringLiteral("File0") : QStringLiteral("File")) + QString::number(i);
}

std::vector<std::pair<QString, QString>> ScheduleEntryPairs(const ScheduleEntry &e)
{
    std::vector<std::pair<QString, QString>> pairs;
    // 5 fixed keys plus 7 weekdays plus 99 messages make 111 pairs.
    pairs.reserve(5 + kScheduleWeekdays + kScheduleFiles);
    pairs.emplace_back(QStringLiteral("ScheduleFile"), QString::number(e.entry));
    const int times[4] = {e.startHour, e.startMinute, e.endHour, e.endMinute};
    for (int t = 0; t < 4; ++t)
        pairs.emplace_back(QString::fromLatin1(kScheduleTimeKeys[t]), twoDigitText(times[t]));
    for (int d = 0; d < kScheduleWeekdays; ++d)
        pairs.emplace_back(ScheduleWeekdayKey(d), flag(e.weekdays[d]));
    for (int i = 0; i < kScheduleFiles; ++i)
        pairs.emplace_back(ScheduleFileKey(i), flag(e.files[i]));
    return pairs;
}

bool SaveScheduleEntry(const ScheduleEntry &e)
{
    // An entry outside 0..9 returns false before the settings file is touched.
    if (e.entry < 0 || e.entry >= kScheduleEntries)
        return false;
    return SettingsFile::WriteMany(ScheduleSection(e.entry), ScheduleEntryPairs(e));
}

} // namespace comm
