/*
 * Turns the typed sign address list into 130 marks and the marks into the "~…~" header.
 * parseTypedNumber accepts only blanks, an optional sign, ASCII digits and an optional fraction,
 * then hands the digits to std::from_chars. parseAddressList splits the text at commas, reads each
 * part with it and marks slot value + 1. buildAddressHeader walks slots 1..128 in ascending order.
 * ParseAddressList copies a parse into the caller's marks and error.
 */
#include "comm/AddressHeader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace comm {

namespace {

const char *kBadAddressText =
    "Please input the address of Moving-Sign correctly: numbers 0..127 separated by ','"
    " ('128' for all signs).";

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

} // namespace

bool parseTypedNumber(const QString &text, double *value)
{
    // Only spaces and tabs are trimmed, at both ends.
    int b = 0, e = int(text.size());
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    int i = b;
    if (i < e && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    // QChar::isDigit is also true for digits of other scripts; the ASCII test keeps from_chars to
    // '0'..'9'.
    while (i < e && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < e && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < e && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    // Refuses "", "+" or "." (no digit) and "12a" or "1.2.3" (text left over).
    if (digits == 0 || i != e)
        return false;
    // from_chars takes no '+' and no locale: the text is checked above.
    QByteArray num = text.mid(b, e - b).toLatin1();
    const bool negative = num.startsWith('-');
    if (num.startsWith('+') || negative)
        num.remove(0, 1);
    // ".5" becomes "0.5"; "5." stays as it is.
    if (num.startsWith('.'))
        num.prepend('0');
    double v = 0;
    const auto res = std::from_chars(num.constData(), num.constData() + num.size(), v);
    // There is no exponent, so only a very long run of digits lands here: a nonzero whole part
    // gives infinity, and "0.000…01" gives 0.
    if (res.ec == std::errc::result_out_of_range) {
        // Too large for any integer, or a fraction too small to matter.
        const int dot = num.indexOf('.');
        const QByteArray whole = dot < 0 ? num : num.left(dot);
        const bool zeroWhole = whole.count('0') == whole.size();
        v = zeroWhole ? 0.0 : std::numeric_limits<double>::infinity();
    }
    else if (res.ec != std::errc() || res.ptr != num.constData() + num.size())
        return false;
    *value = negative ? -v : v;
    return true;
}

AddressParse parseAddressList(const QString &text)
{
    AddressParse r;
    r.selection.fill(0);

    // Split at the commas, after dropping the trailing blanks of the text.
    int n = int(text.size());
    // Only trailing spaces are dropped here; tabs stay part of the last part.
    while (n > 0 && text[n - 1] == QLatin1Char(' '))
        --n;
    std::vector<QString> parts(1);
    int k = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        // k counts the commas; "1,2," ends with k = 2 and an empty third part, which is skipped
        // later.
        if (c == QLatin1Char(',')) {
            ++k;
            continue;
        }
        // A character after the 130th comma refuses the whole text.
        if (k >= kAddrSlots) {
            r.error = QString::fromLatin1(kBadAddressText);
            return r;
        }
        if (int(parts.size()) <= k)
            parts.resize(k + 1);
        parts[k].append(c);
    }
    parts.resize(std::min(k + 1, kAddrSlots));

    double first = 0;
    if (!parseTypedNumber(parts[0], &first)) {
        r.error = QString::fromLatin1(kBadAddressText);
        return r;
    }
    // "128" as the first part marks all signs and ignores the other parts.
    if (first == 128.0) {
        r.selection[0] = 1;
        r.ok = true;
        return r;
    }

    constexpr double kIntMin = double(std::numeric_limits<int32_t>::min());
    constexpr double kIntMax = double(std::numeric_limits<int32_t>::max());
    for (const QString &part : parts) {
        double v = 0;
        if (!parseTypedNumber(part, &v))
            continue;   // empty or not a number: skipped
        // "4.5" gives nearbyint(5.5) = 6, so slot 6 (address 5) is marked, while "3.5" gives 4.5,
        // which rounds to 4 (address 3).
        const double index = std::nearbyint(v + 1.0);   // ties to even
        // Infinity from a very long number fails here, and the marks are cleared.
        if (!(index >= kIntMin && index <= kIntMax)) {
            r.selection.fill(0);
            r.error = QString::fromLatin1(kBadAddressText);
            return r;
        }
        // Indices outside 0..129 are skipped: "200" marks nothing, and a later "128" marks slot
        // 129.
        if (index >= 0 && index < kAddrSlots)
            r.selection[size_t(index)] = 1;
    }
    r.ok = true;
    return r;
}

QByteArray buildAddressHeader(const AddrSelection &selection)
{
    // Marks 1 and 3 give "~0,2," and then "~0,2~"; no marks gives "~" plus a blank, and then "~~".
    QByteArray h("~");
    if (selection[0] == 1)
        return h + "128~";
    for (int k = 1; k <= 128; ++k) {
        if (selection[size_t(k)] == 1) {
            h += QByteArray::number(k - 1);
            h += ',';
        }
    }
    if (!h.endsWith(','))
        h += ' ';
    // The trailing comma or blank becomes the closing '~'.
    h[h.size() - 1] = '~';
    return h;
}

} // namespace comm

namespace comm {

bool ParseAddressList(comm::AddrSelection &marks, const QString &text, QString *error)
{
    const comm::AddressParse r = comm::parseAddressList(text);
    marks = r.selection;
    if (!r.ok && error)
        *error = r.error;
    return r.ok;
}

} // namespace comm
