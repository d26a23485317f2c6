/*
 * Builds and reads canvas item fields: CodeFor and ParamFor turn a numeric code into an item's
 * code and padded three-character parameter, and CodeCharOf, CodeStringOf and ParamNumber read
 * them back.
 */
#include "model/CanvasItems.h"

#include <algorithm>

// Cuts to width or pads with spaces, so "ab" at width 3 gives "ab ".
QByteArray CanvasItem::fixed(const QByteArray &text, int width)
{
    QByteArray out = text.left(width);
    while (out.size() < width)
        out.append(' ');
    return out;
}

namespace CanvasItems {

char CodeCharOf(const CanvasItem &item)
{
    const QByteArray trimmed = item.Code.trimmed();
    // A code of one character stands for itself, and an empty code reads as a space.
    if (trimmed.size() < 2)
        return item.Code.isEmpty() ? char(32) : item.Code.at(0);
    bool ok = false;
    const int v = trimmed.toInt(&ok);
    // Longer codes are decimal numbers, so "12" gives char 12; a non-number gives 0.
    return char(ok ? v : 0);
}

QByteArray CodeStringOf(const std::vector<CanvasItem> &items, int32_t last)
{
    QByteArray s;
    s.reserve(last + 1);
    for (int32_t k = 0; k <= last && k < int32_t(items.size()); ++k)
        s.append(CodeCharOf(items[size_t(k)]));
    return s;
}

QByteArray CodeFor(int code)
{
    // Codes 10, 12..28 and 30 are stored as their decimal digits; any other code becomes its low
    // byte plus a space.
    if (code == 10 || (code >= 12 && code <= 28) || code == 30)
        return QByteArray::number(code);
    QByteArray c(1, char(code & 0xff));
    c.append(' ');
    return c;
}

QByteArray ParamFor(int code, int n)
{
    QByteArray p;
    const QByteArray num = QByteArray::number(n);
    switch (code) {
    case 10: p = "7"; break;
    case 12: p = "1" + num; break;
    case 13: p = "2"; break;
    case 14: case 24: case 25: p = "3"; break;
    case 15: case 26: case 27: case 28: p = "4"; break;
    case 16: p = "5" + num; break;
    case 17: p = "6" + num; break;
    case 18: p = "8" + num; break;
    case 19: p = "9" + num; break;
    case 20: p = "10" + num; break;
    case 21: p = "11" + num; break;
    case 22: p = "12" + num; break;
    case 23: p = "5" + num; break;
    case 30: p = "30"; break;
    default: p = "0"; break;
    }
    return CanvasItem::fixed(p, 3);
}

int32_t ParamNumber(const QByteArray &param, int from)
{
    int64_t v = 0;
    for (int i = std::max(0, from - 1); i < param.size(); ++i) {
        const char c = param[i];
        if (c == ' ' || c == '\t')
            continue;
        if (c < '0' || c > '9')
            break;
        v = v * 10 + (c - '0');
        // The value stops growing past 1000000, so the int32_t cast cannot overflow.
        if (v > 1000000)
            break;   // far outside every table
    }
    return int32_t(v);
}

} // namespace CanvasItems
