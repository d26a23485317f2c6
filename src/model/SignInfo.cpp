/*
 * Converts between the texts kept in the settings file and what the sign windows' lists, alarm
 * boxes and ticks show, and reads keys through SettingsFile. LeadingNumber is the shared parser
 * that ListItemOf and AlarmKeyOf build on, while AlarmBoxOf checks the digits itself. Each Read*
 * function pairs one settings read with one conversion and, when the stored text cannot be shown
 * as it is, appends an Unshown note for UnshownMessage.
 */
#include "model/SignInfo.h"

#include "model/SettingsFile.h"

#include <QStringList>
#include <limits>

namespace model::SignInfo {

namespace {

// Only the ASCII digits 0 to 9 count, so digits of other scripts end the number.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

std::optional<int64_t> LeadingNumber(const QString &text)
{
    // Digits saturate at kMax + 1 so a long run cannot overflow; after rounding the magnitude is
    // cut to kMax, so "99999999999" gives 2147483647 and "-99999999999" gives -2147483647.
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int64_t whole = 0;
    bool any = false;
    for (; i < n && isDigit(text[i]); ++i) {
        any = true;
        whole = std::min<int64_t>(whole * 10 + (text[i].unicode() - '0'), kMax + 1);
    }
    // The fraction decides the rounding only: above a half up, a half to the
    // even neighbour, below a half down.
    int firstFraction = -1;
    bool restNonZero = false;
    if (i < n && text[i] == QLatin1Char('.')) {
        for (++i; i < n && isDigit(text[i]); ++i) {
            any = true;
            const int d = text[i].unicode() - '0';
            if (firstFraction < 0)
                firstFraction = d;
            else if (d != 0)
                restNonZero = true;
        }
    }
    // A sign or a dot alone is no number ("-" and "." give nothing); digits after the dot are
    // enough on their own (".7" gives 1).
    if (!any)
        return std::nullopt;
    // Traced: "2.5" stays 2 (even), "3.5" becomes 4 (odd), "2.51" becomes 3 (a later non-zero
    // digit), " 7.4" gives 7, ".5" gives 0.
    if (firstFraction > 5 || (firstFraction == 5 && (restNonZero || whole % 2 == 1)))
        ++whole;
    whole = std::min(whole, kMax);
    return negative ? -whole : whole;
}

ListChoice ListItemOf(const QString &stored, int count)
{
    const std::optional<int64_t> v = LeadingNumber(stored);
    // With count 24, "07" and "7" select item 7, while "24", "-1" and "x" select item 0 with shown
    // false.
    if (!v || *v < 0 || *v >= count)
        return {0, false};
    return {int(*v), true};
}

QString TwoDigits(int index)
{
    // Width 2 is only a minimum: 7 gives "07", and 100 would give "100".
    return QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0'));
}

QString AlarmKeyOf(const QString &boxText)
{
    if (boxText.isEmpty())
        return QString();
    const std::optional<int64_t> v = LeadingNumber(boxText);
    // A box text that begins with no number is stored as "0"; a fraction rounds as in
    // LeadingNumber.
    return QString::number(v ? *v : 0);
}

BoxChoice AlarmBoxOf(const QString &stored, int cap)
{
    // One to three characters, each an ASCII digit; leading zeros pass and are shown as stored
    // ("007" stays "007").
    bool digits = !stored.isEmpty() && stored.size() <= 3;
    for (QChar c : stored)
        digits = digits && isDigit(c);
    if (!digits)
        return {QStringLiteral("0"), false};
    // Three digits are at most 999, so toInt cannot overflow; "300" with cap 255 shows "255".
    if (stored.toInt() > cap)
        return {QString::number(cap), false};
    return {stored, true};
}

QString UnshownMessage(const QList<Unshown> &notes)
{
    QStringList lines;
    lines << QStringLiteral("The settings file \"Vantrel.ini\" holds values that this window cannot show:");
    for (const Unshown &u : notes)
        lines << QStringLiteral("[%1] %2=%3 is shown as %4").arg(u.section, u.key, u.stored, u.shown);
    lines << QStringLiteral("The file keeps these values until the window stores what it shows.");
    return lines.join(QStringLiteral("\r\n"));
}

ListChoice ReadListKey(const QString &section, const QString &key, const QString &def, int count,
                       QList<Unshown> *notes)
{
    const QString stored = SettingsFile::ReadString(section, key, def);
    const ListChoice c = ListItemOf(stored, count);
    // With notes null the item is still chosen but nothing is recorded; a refused value is always
    // noted as shown "00".
    if (!c.shown && notes)
        notes->append({section, key, stored, TwoDigits(c.index)});
    return c;
}

QString ReadAlarmKey(const QString &key, int cap, QList<Unshown> *notes)
{
    const QString section = QString::fromLatin1(kSection);
    const QString stored = SettingsFile::ReadString(section, key, QStringLiteral("0"));
    const BoxChoice c = AlarmBoxOf(stored, cap);
    if (!c.shown && notes)
        notes->append({section, key, stored, c.text});
    return c.text;
}

bool ReadFlag(const QString &section, const QString &key, int32_t def)
{
    // Only a stored 1 is on: 2, 0 or -1 all read as off.
    return FlagOn(SettingsFile::ReadInt(section, key, def));
}

} // namespace model::SignInfo
