#include "model/ExtendedChars.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace model {

namespace {

// ---- the sets --------------------------------------------------------------

struct LookAlike {
    int32_t index;
    int32_t code;
};

// Bulgarian: the 33 Russian capitals, then the 33 small letters.
const char16_t *const kBulgarianLetters[66] = {
    u"А", u"Б", u"В", u"Г", u"Д", u"Е", u"Ё", u"Ж", u"З", u"И", u"Й", u"К", u"Л", u"М", u"Н", u"О", u"П",
    u"Р", u"С", u"Т", u"У", u"Ф", u"Х", u"Ц", u"Ч", u"Ш", u"Щ", u"Ъ", u"Ы", u"Ь", u"Э", u"Ю", u"Я",
    u"а", u"б", u"в", u"г", u"д", u"е", u"ё", u"ж", u"з", u"и", u"й", u"к", u"л", u"м", u"н", u"о", u"п",
    u"р", u"с", u"т", u"у", u"ф", u"х", u"ц", u"ч", u"ш", u"щ", u"ъ", u"ы", u"ь", u"э", u"ю", u"я",
};
// The letters Bulgarian does not use: Ё Ы Э ё ы э.
constexpr int32_t kBulgarianGaps[] = {6, 28, 30, 39, 61, 63};
constexpr LookAlike kBulgarianLookAlikes[] = {
    {0, 'A'},  {2, 'B'},  {5, 'E'},  {11, 'K'}, {14, 'H'}, {15, 'O'}, {17, 'P'}, {18, 'C'}, {19, 'T'},
    {22, 'X'}, {29, 'b'}, {33, 'a'}, {38, 'e'}, {44, 'k'}, {48, 'o'}, {50, 'p'}, {51, 'c'}, {55, 'x'},
};

// Greek: capitals and small letters, without the final sigma.
const char16_t *const kGreekLetters[48] = {
    u"Α", u"Β", u"Γ", u"Δ", u"Ε", u"Ζ", u"Η", u"Θ", u"Ι", u"Κ", u"Λ", u"Μ", u"Ν", u"Ξ", u"Ο", u"Π",
    u"Ρ", u"Σ", u"Τ", u"Υ", u"Φ", u"Χ", u"Ψ", u"Ω", u"α", u"β", u"γ", u"δ", u"ε", u"ζ", u"η", u"θ",
    u"ι", u"κ", u"λ", u"μ", u"ν", u"ξ", u"ο", u"π", u"ρ", u"σ", u"τ", u"υ", u"φ", u"χ", u"ψ", u"ω",
};
constexpr LookAlike kGreekLookAlikes[] = {
    {0, 'A'},  {1, 'B'},  {4, 'E'},  {5, 'Z'},  {6, 'H'},  {8, 'I'},  {9, 'K'},
    {11, 'M'}, {12, 'N'}, {14, 'O'}, {16, 'P'}, {18, 'T'}, {19, 'Y'}, {21, 'X'},
};

// West European: code page 437 at 0x80..0xA8, eleven further letters, code
// page 437 at 0xE0..0xED.
const char16_t *const kEuropeLetters[66] = {
    u"Ç", u"ü", u"é", u"â", u"ä", u"à", u"å", u"ç", u"ê", u"ë", u"è", u"ï", u"î", u"ì", u"Ä", u"Å", u"É",
    u"æ", u"Æ", u"ô", u"ö", u"ò", u"û", u"ù", u"ÿ", u"Ö", u"Ü", u"¢", u"£", u"¥", u"₧", u"ƒ", u"á", u"í",
    u"ó", u"ú", u"ñ", u"Ñ", u"ª", u"º", u"¿",
    u"Ż", u"Ź", u"ń", u"ł", u"Ś", u"Ć", u"ę", u"ą", u"€", u"Ę", u"a\u0327",
    u"α", u"ß", u"Γ", u"π", u"Σ", u"σ", u"µ", u"τ", u"Φ", u"Θ", u"Ω", u"δ", u"∞", u"φ",
};
// Cells that draw another letter than the one they stand for.
struct Drawn {
    int32_t index;
    const char16_t *drawn;
};
constexpr Drawn kEuropeDrawn[] = {
    {11, u"Ï"}, {12, u"Î"}, {13, u"Ì"}, {24, u"Ÿ"}, {33, u"Í"}, {34, u"Ó"}, {53, u"β"},
};
constexpr int32_t kEuropeHookedA = 51;   // authored: an a with a hook below its middle

// Turkish: the capitals of the alphabet.
const char16_t *const kTurkishLetters[29] = {
    u"A", u"B", u"C", u"Ç", u"D", u"E", u"F", u"G", u"Ğ", u"H", u"I", u"İ", u"J", u"K", u"L",
    u"M", u"N", u"O", u"Ö", u"P", u"R", u"S", u"Ş", u"T", u"U", u"Ü", u"V", u"Y", u"Z",
};

void finish(ExtCharSetInfo &info)
{
    int32_t place = 0;
    for (int32_t i = 0; i <= kExtCharLastIndex; ++i) {
        ExtCharCell &c = info.cells[size_t(i)];
        c.index = i;
        if (c.drawn.isEmpty())
            c.drawn = c.letter;
        if (c.hasCell)
            c.place = place++;
    }
    info.cellCount = place;
}

template <size_t N>
void setLetters(ExtCharSetInfo &info, const char16_t *const (&letters)[N])
{
    for (size_t i = 0; i < N; ++i) {
        info.cells[i].letter = QString::fromUtf16(letters[i]);
        info.cells[i].hasCell = true;
    }
}

template <size_t N>
void setLookAlikes(ExtCharSetInfo &info, const LookAlike (&table)[N])
{
    for (const LookAlike &l : table)
        info.cells[size_t(l.index)].lookAlike = l.code;
}

// What the four windows differ in, besides their letters.
struct WindowRow {
    ExtCharSet set;
    const char *windowName;
    const char *caption;
    bool fixedDialog;
    int32_t panelHeight;   // all 345 wide
    int32_t panelRows;
    int32_t cellWidth;     // cells 26 high, the work pictures 28
    int32_t lastRepainted;
    bool hovering;
};
constexpr WindowRow kWindows[kExtCharSetCount] = {
    {ExtCharSet::Greek, "GreekCharPicker", "Extended Character", true, 194, 5, 24, 47, true},
    {ExtCharSet::WestEuropean, "WestEuropeanCharPicker", "International Fonts", false, 194, 6, 16, 65, false},
    {ExtCharSet::Bulgarian, "BulgarianCharPicker", "Extended Character", true, 194, 6, 24, 65, true},
    {ExtCharSet::Turkish, "TurkishCharPicker", "Form1", false, 97, 3, 24, 28, true},
};

ExtCharSetInfo makeSet(const WindowRow &row)
{
    ExtCharSetInfo s;
    s.set = row.set;
    s.windowName = QString::fromLatin1(row.windowName);
    s.caption = QString::fromLatin1(row.caption);
    s.fixedDialog = row.fixedDialog;
    s.panel = QSize(345, row.panelHeight);
    s.panelRows = row.panelRows;
    s.cellSize = QSize(row.cellWidth, 26);
    s.pictureSize = QSize(row.cellWidth, 28);
    s.lastRepainted = row.lastRepainted;
    s.hovering = row.hovering;
    switch (row.set) {
    case ExtCharSet::Greek:
        setLetters(s, kGreekLetters);
        setLookAlikes(s, kGreekLookAlikes);
        break;
    case ExtCharSet::WestEuropean:
        setLetters(s, kEuropeLetters);
        for (const Drawn &d : kEuropeDrawn)
            s.cells[size_t(d.index)].drawn = QString::fromUtf16(d.drawn);
        break;
    case ExtCharSet::Bulgarian:
        setLetters(s, kBulgarianLetters);
        for (int32_t gap : kBulgarianGaps)
            s.cells[size_t(gap)].hasCell = false;
        setLookAlikes(s, kBulgarianLookAlikes);
        break;
    case ExtCharSet::Turkish:
        setLetters(s, kTurkishLetters);
        // Every capital but the six Turkish letters types itself.
        for (size_t i = 0; i < std::size(kTurkishLetters); ++i) {
            const char16_t c = s.cells[i].letter.at(0).unicode();
            if (c >= u'A' && c <= u'Z')
                s.cells[i].lookAlike = c;
        }
        break;
    }
    finish(s);
    return s;
}

const std::array<ExtCharSetInfo, kExtCharSetCount> &allSets()
{
    static const std::array<ExtCharSetInfo, kExtCharSetCount> sets{
        makeSet(kWindows[0]), makeSet(kWindows[1]), makeSet(kWindows[2]), makeSet(kWindows[3])};
    return sets;
}

int32_t setSlot(ExtCharSet set)
{
    const int32_t s = int32_t(set);
    return (s >= 0 && s < kExtCharSetCount) ? s : 0;
}

// ---- the cell pictures --------------------------------------------------------

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kPureRed = qRgb(255, 0, 0);

// How one family of cells is laid out. Coordinates are continuous pixels:
// pixel column c covers [c, c + 1).
struct CellStyle {
    QSize cell;
    const char *family;
    double capHeight;    // pixels from the top of a capital to the base line
    double baseline;     // y of the base line: the letters stand on the row above
    double widthRatio;   // horizontal scale against the vertical one
    double inkLeft, inkRight, inkTop, inkBottom;   // where ink may go
    bool smooth;         // darker-red edges around the letter
    bool thin;           // strokes thinned to one pixel
};

// Greek, Bulgarian, Turkish: capitals ~15 pixels from row 5 to row 20,
// descenders to row 25.
constexpr CellStyle kSerifStyle{QSize(24, 26), kExtCharSerifFace, 15.6, 21.0, 1.0,
                                1.5, 22.5, 0.0, 26.0, true, false};
// West European: capitals from about row 8, accents from row 2, columns 1..14;
// the base line lies half a pixel into row 25 so that the middle lines of
// the strokes, which are what remains after thinning, end on row 24.
constexpr CellStyle kSansStyle{QSize(16, 26), kExtCharSansFace, 17.0, 25.5, 0.85,
                               1.0, 15.0, 2.0, 26.0, false, true};

constexpr int kDesignPixels = 256;   // outlines are taken at this size and scaled down

QString codePoints(const QString &s)
{
    QStringList out;
    for (const char32_t c : s.toUcs4())
        out << QStringLiteral("U+%1").arg(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    return out.join(QLatin1Char(' '));
}

// The face of `family` exactly, or an invalid raw font when it is not installed.
QRawFont loadFace(const QString &family)
{
    if (!QFontDatabase::hasFamily(family))
        return {};
    QFont f(family);
    f.setPixelSize(kDesignPixels);
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setWeight(QFont::Normal);
    f.setStyle(QFont::StyleNormal);
    f.setStretch(QFont::Unstretched);
    QRawFont raw = QRawFont::fromFont(f);
    if (!raw.isValid() || raw.familyName() != family)
        return {};
    return raw;
}

// The outline of one character of the face (origin on the base line, y down);
// false when the face lacks it.
bool outline(const QRawFont &face, char32_t ch, QPainterPath *path)
{
    if (!face.supportsCharacter(ch))
        return false;
    const QList<quint32> glyphs = face.glyphIndexesForString(QString::fromUcs4(&ch, 1));
    if (glyphs.size() != 1 || glyphs.at(0) == 0)
        return false;
    *path = face.pathForGlyph(glyphs.at(0));
    return true;
}

// The outline of a cell's drawing; false with the missing character named.
bool cellOutline(const QRawFont &face, ExtCharSet set, const ExtCharCell &cell, QPainterPath *path,
                 QString *missing)
{
    if (set == ExtCharSet::WestEuropean && cell.index == kEuropeHookedA) {
        // An 'a' with the face's cedilla hung below the middle of its bowl.
        QPainterPath a, hook;
        if (!outline(face, U'a', &a)) {
            *missing = QStringLiteral("U+0061");
            return false;
        }
        if (!outline(face, U'\u00B8', &hook)) {
            *missing = QStringLiteral("U+00B8");
            return false;
        }
        const QRectF ab = a.boundingRect();
        const QRectF hb = hook.boundingRect();
        hook.translate(ab.center().x() - hb.center().x(), ab.bottom() - 0.02 * kDesignPixels - hb.top());
        *path = a.united(hook);
        return true;
    }
    const QList<uint> ucs = cell.drawn.toUcs4();
    if (ucs.size() != 1) {
        *missing = codePoints(cell.drawn);
        return false;
    }
    if (!outline(face, char32_t(ucs.at(0)), path)) {
        *missing = codePoints(cell.drawn);
        return false;
    }
    return true;
}

// The transform from design outline to cell pixels: capitals capHeight tall
// standing on the base line, compressed across to fit the ink columns,
// centred between them, raised (or, as a last resort, squeezed) so that
// nothing leaves the ink rows.
QTransform placeOutline(const CellStyle &style, double designCapHeight, const QRectF &box)
{
    const double sy0 = style.capHeight / designCapHeight;
    double sy = sy0;
    double sx = sy0 * style.widthRatio;
    const double inkW = style.inkRight - style.inkLeft;
    const double inkH = style.inkBottom - style.inkTop;
    if (box.width() * sx > inkW)
        sx = inkW / box.width();
    double ty = style.baseline;
    if (box.height() * sy > inkH) {
        sy = inkH / box.height();
        ty = style.inkTop - box.top() * sy;
    } else {
        if (ty + box.bottom() * sy > style.inkBottom)
            ty = style.inkBottom - box.bottom() * sy;
        if (ty + box.top() * sy < style.inkTop)
            ty = style.inkTop - box.top() * sy;
    }
    // Whole-pixel placement across keeps vertical stems crisp.
    const double tx = std::round((style.inkLeft + style.inkRight) / 2.0 - box.center().x() * sx);
    return QTransform(sx, 0, 0, sy, tx, ty);
}

// Coverage (0..255) of the outline in each pixel of the cell.
std::vector<int> coverage(const QSize &size, const QPainterPath &path)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.fillPath(path, Qt::white);
    }
    std::vector<int> cov(size_t(size.width() * size.height()));
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            cov[size_t(y * size.width() + x)] = qAlpha(img.pixel(x, y));
    return cov;
}

// The eight neighbours of a pixel, clockwise from north, how many are ink
// and how many times the ring turns from background to ink.
struct Ring {
    int n[8];
    int count = 0;
    int turns = 0;
};

Ring ringAround(const std::vector<uint8_t> &m, int w, int h, int x, int y)
{
    auto at = [&](int px, int py) -> int {
        return (px >= 0 && py >= 0 && px < w && py < h) ? m[size_t(py * w + px)] : 0;
    };
    Ring r{{at(x, y - 1), at(x + 1, y - 1), at(x + 1, y), at(x + 1, y + 1), at(x, y + 1), at(x - 1, y + 1),
            at(x - 1, y), at(x - 1, y - 1)}};
    for (int k = 0; k < 8; ++k) {
        r.count += r.n[k];
        r.turns += (r.n[k] == 0 && r.n[(k + 1) % 8] == 1);
    }
    return r;
}

// One pass of a two-step thinning (Zhang-Suen); returns whether it removed any.
bool thinStep(std::vector<uint8_t> &m, int w, int h, bool first)
{
    std::vector<size_t> remove;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!m[size_t(y * w + x)])
                continue;
            const Ring r = ringAround(m, w, h, x, y);
            const int *n = r.n;
            if (r.count < 2 || r.count > 6 || r.turns != 1)
                continue;
            const bool a = first ? !(n[0] && n[2] && n[4]) : !(n[0] && n[2] && n[6]);
            const bool b = first ? !(n[2] && n[4] && n[6]) : !(n[0] && n[4] && n[6]);
            if (a && b)
                remove.push_back(size_t(y * w + x));
        }
    for (size_t i : remove)
        m[i] = 0;
    return !remove.empty();
}

// Labels the 8-connected parts of the mask (0 = background); returns the count.
int labelParts(const std::vector<uint8_t> &m, int w, int h, std::vector<int> &label)
{
    label.assign(m.size(), 0);
    int parts = 0;
    std::vector<int> stack;
    for (int i = 0; i < w * h; ++i) {
        if (!m[size_t(i)] || label[size_t(i)])
            continue;
        ++parts;
        stack.push_back(i);
        label[size_t(i)] = parts;
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            const int px = p % w, py = p / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int qx = px + dx, qy = py + dy;
                    if (qx < 0 || qy < 0 || qx >= w || qy >= h)
                        continue;
                    const size_t q = size_t(qy * w + qx);
                    if (m[q] && !label[q]) {
                        label[q] = parts;
                        stack.push_back(int(q));
                    }
                }
        }
    }
    return parts;
}

// Whether the part has a hole (a ring): a pixel of its box, not its own,
// that the background around the box cannot reach.
bool hasHole(const std::vector<int> &label, int part, int w, const QRect &box)
{
    // A local grid one pixel larger than the box on each side.
    const int gw = box.width() + 2, gh = box.height() + 2;
    auto own = [&](int gx, int gy) {
        const int x = box.left() + gx - 1, y = box.top() + gy - 1;
        return box.contains(x, y) && label[size_t(y * w + x)] == part;
    };
    std::vector<uint8_t> reached(size_t(gw * gh), 0);
    std::vector<QPoint> stack{QPoint(0, 0)};
    reached[0] = 1;
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + d;
            if (q.x() < 0 || q.y() < 0 || q.x() >= gw || q.y() >= gh)
                continue;
            const size_t k = size_t(q.y() * gw + q.x());
            if (reached[k] || own(q.x(), q.y()))
                continue;
            reached[k] = 1;
            stack.push_back(q);
        }
    }
    for (int gy = 1; gy < gh - 1; ++gy)
        for (int gx = 1; gx < gw - 1; ++gx)
            if (!own(gx, gy) && !reached[size_t(gy * gw + gx)])
                return true;
    return false;
}

// A pixel whose removal keeps its neighbours joined and shortens no stroke.
bool removable(const std::vector<uint8_t> &m, int w, int h, int x, int y)
{
    const Ring r = ringAround(m, w, h, x, y);
    return r.count >= 2 && r.turns == 1;
}

// The one-pixel middle lines of the letter. The outline is thinned at four
// times the cell's resolution, where even the thinnest stroke is several
// pixels wide, so that short stubs (the stem ends of a phi, the bar of an l
// with stroke) survive; the lines are then brought down to the cell, cleaned
// to one pixel, and each stroke end is grown back along its direction as far
// as the letter covers the pixels well. A small mark beside the letter (an
// accent without a hole) becomes the line of its most covered pixels, one
// per row when it is taller than wide and one per column otherwise, which
// keeps the slant of an accent; a dot becomes the one pixel under its middle.
std::vector<uint8_t> strokeLines(const QSize &size, const QPainterPath &path, const std::vector<int> &cov)
{
    constexpr int k = 4;
    const int w = size.width(), h = size.height();
    const int fw = w * k, fh = h * k;
    std::vector<int> fine = coverage(QSize(fw, fh), QTransform::fromScale(k, k).map(path));
    std::vector<uint8_t> mask(fine.size());
    for (size_t i = 0; i < fine.size(); ++i)
        mask[i] = fine[i] >= 128;

    std::vector<int> label;
    const int parts = labelParts(mask, fw, fh, label);
    std::vector<int> area(size_t(parts + 1), 0);
    std::vector<QRect> box(size_t(parts + 1));   // in cell pixels
    for (int i = 0; i < fw * fh; ++i)
        if (const int part = label[size_t(i)]) {
            ++area[size_t(part)];
            box[size_t(part)] |= QRect((i % fw) / k, (i / fw) / k, 1, 1);
        }
    const int largest = int(std::max_element(area.begin(), area.end()) - area.begin());
    std::vector<uint8_t> isMark(size_t(parts + 1), 0);
    for (int part = 1; part <= parts; ++part) {
        const QRect b = box[size_t(part)];
        if (part != largest && b.width() <= 8 && b.height() <= 6) {
            QRect fineBox;
            for (int i = 0; i < fw * fh; ++i)
                if (label[size_t(i)] == part)
                    fineBox |= QRect(i % fw, i / fw, 1, 1);
            isMark[size_t(part)] = !hasHole(label, part, fw, fineBox);
        }
    }

    // Bodies: thinned at the fine resolution.
    std::vector<uint8_t> lines(mask.size(), 0);
    for (size_t i = 0; i < mask.size(); ++i)
        lines[i] = mask[i] && !isMark[size_t(label[i])];
    while (thinStep(lines, fw, fh, true) | thinStep(lines, fw, fh, false)) {
    }
    // A body part the thinning wiped out keeps one pixel.
    std::vector<uint8_t> kept(size_t(parts + 1), 0);
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i])
            kept[size_t(label[i])] = 1;
    for (size_t i = 0; i < mask.size(); ++i)
        if (label[i] && !isMark[size_t(label[i])] && !kept[size_t(label[i])]) {
            lines[i] = 1;
            kept[size_t(label[i])] = 1;
        }

    std::vector<uint8_t> m(size_t(w * h), 0);
    for (int i = 0; i < fw * fh; ++i)
        if (lines[size_t(i)])
            m[size_t((i / fw) / k * w + (i % fw) / k)] = 1;
    while (thinStep(m, w, h, true) | thinStep(m, w, h, false)) {
    }

    // Grow each stroke end back into well covered pixels, at most 3 steps.
    auto on = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && m[size_t(y * w + x)]; };
    auto solid = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && cov[size_t(y * w + x)] >= 160; };
    std::vector<QPoint> ends;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!on(x, y))
                continue;
            int count = 0;
            QPoint other;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx || dy) && on(x + dx, y + dy)) {
                        ++count;
                        other = QPoint(x + dx, y + dy);
                    }
            if (count == 1)
                ends.push_back(QPoint(x, y)), ends.push_back(QPoint(x, y) - other);
        }
    for (size_t e = 0; e + 1 < ends.size(); e += 2) {
        QPoint p = ends[e];
        const QPoint d = ends[e + 1];
        for (int step = 0; step < 3; ++step) {
            const QPoint q = p + d;
            if (!solid(q.x(), q.y()) || on(q.x(), q.y()))
                break;
            // Stop before touching another stroke.
            bool crowded = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint r = q + QPoint(dx, dy);
                    if (on(r.x(), r.y()) && std::max(std::abs(r.x() - p.x()), std::abs(r.y() - p.y())) > 1)
                        crowded = true;
                }
            if (crowded)
                break;
            m[size_t(q.y() * w + q.x())] = 1;
            p = q;
        }
    }
    // Marks: the most covered pixel of each row or column of the mark.
    for (int part = 1; part <= parts; ++part) {
        if (!isMark[size_t(part)])
            continue;
        const QRect b = box[size_t(part)];
        std::vector<int> own(size_t(b.width() * b.height()), 0);   // fine pixels per cell pixel
        for (int i = 0; i < fw * fh; ++i)
            if (label[size_t(i)] == part)
                ++own[size_t(((i / fw) / k - b.top()) * b.width() + (i % fw) / k - b.left())];
        // A dot (a quarter em or less across at the fine resolution): the one
        // pixel under its middle, so that the two dots of a diaeresis match.
        double cx = 0, cy = 0;
        int n = 0;
        QRect fineBox;
        for (int i = 0; i < fw * fh; ++i)
            if (label[size_t(i)] == part) {
                cx += i % fw;
                cy += i / fw;
                ++n;
                fineBox |= QRect(i % fw, i / fw, 1, 1);
            }
        if (fineBox.width() <= 10 && fineBox.height() <= 12) {
            m[size_t(int(cy / n) / k * w + int(cx / n) / k)] = 1;
            continue;
        }
        const int most = *std::max_element(own.begin(), own.end());
        const bool byRow = b.height() > b.width();
        for (int line = 0; line < (byRow ? b.height() : b.width()); ++line) {
            int best = -1, bestOwn = 0;
            for (int j = 0; j < (byRow ? b.width() : b.height()); ++j) {
                const int lx = byRow ? j : line, ly = byRow ? line : j;
                const int o = own[size_t(ly * b.width() + lx)];
                if (o > bestOwn) {
                    bestOwn = o;
                    best = (b.top() + ly) * w + b.left() + lx;
                }
            }
            if (best >= 0 && bestOwn * 10 >= most * 4)
                m[size_t(best)] = 1;
        }
    }

    // No two-by-two blocks of ink: drop a pixel the strokes can spare.
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 0; y + 1 < h; ++y)
            for (int x = 0; x + 1 < w; ++x) {
                const QPoint block[4] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
                if (!std::all_of(std::begin(block), std::end(block), [&](QPoint p) { return on(p.x(), p.y()); }))
                    continue;
                for (const QPoint p : block)
                    if (removable(m, w, h, p.x(), p.y())) {
                        m[size_t(p.y() * w + p.x())] = 0;
                        changed = true;
                        break;
                    }
            }
    }
    return m;
}

QImage drawCell(const CellStyle &style, const QPainterPath &designPath, double designCapHeight)
{
    const int w = style.cell.width(), h = style.cell.height();
    const QTransform t = placeOutline(style, designCapHeight, designPath.boundingRect());
    const QPainterPath path = t.map(designPath);
    const std::vector<int> cov = coverage(style.cell, path);

    // The unsmoothed letter: every pixel the outline covers for the most part
    // (a little under half, so that hairlines do not break up).
    std::vector<uint8_t> core(cov.size());
    for (size_t i = 0; i < cov.size(); ++i)
        core[i] = cov[i] >= 110;
    if (style.thin)
        core = strokeLines(style.cell, path, cov);

    QImage img(style.cell, QImage::Format_RGB32);
    img.fill(kBlack);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (core[size_t(y * w + x)])
                img.setPixel(x, y, kPureRed);
    if (!style.smooth)
        return img;

    // Smoothing: partly covered pixels next to the letter in darker reds.
    auto nextToCore = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int qx = x + dx, qy = y + dy;
                if (qx >= 0 && qy >= 0 && qx < w && qy < h && core[size_t(qy * w + qx)])
                    return true;
            }
        return false;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y * w + x);
            if (core[i] || cov[i] < 24 || !nextToCore(x, y))
                continue;
            const int r = 60 + cov[i] * 160 / 255;   // 65 .. 220: always darker than the letter
            img.setPixel(x, y, qRgb(r, 0, 0));
        }
    return img;
}

} // namespace

namespace detail {

ExtCharDrawing drawExtCharSet(ExtCharSet set, const QString &familyOverride)
{
    const ExtCharSetInfo &info = extCharSetInfo(set);
    const CellStyle &style = set == ExtCharSet::WestEuropean ? kSansStyle : kSerifStyle;
    ExtCharDrawing out;
    for (const ExtCharCell &c : info.cells)
        if (c.hasCell) {
            out.cells[size_t(c.index)] = QImage(style.cell, QImage::Format_RGB32);
            out.cells[size_t(c.index)].fill(kBlack);
        }

    const QString family = familyOverride.isEmpty() ? QString::fromLatin1(style.family) : familyOverride;
    const QRawFont face = loadFace(family);
    QPainterPath capital;
    if (!face.isValid() || !outline(face, U'H', &capital)) {
        out.problems << QStringLiteral("the face \"%1\" is not installed").arg(family);
        return out;
    }
    const double designCapHeight = -capital.boundingRect().top();

    for (const ExtCharCell &c : info.cells) {
        if (!c.hasCell)
            continue;
        QPainterPath path;
        QString missing;
        if (!cellOutline(face, set, c, &path, &missing)) {
            out.problems << QStringLiteral("\"%1\" has no %2 (cell %3)").arg(family, missing).arg(c.index);
            continue;
        }
        out.cells[size_t(c.index)] = drawCell(style, path, designCapHeight);
    }
    return out;
}

} // namespace detail

namespace {

const detail::ExtCharDrawing &drawnSet(ExtCharSet set)
{
    static std::array<detail::ExtCharDrawing, kExtCharSetCount> sets;
    static std::array<std::once_flag, kExtCharSetCount> once;
    const int32_t slot = setSlot(set);
    std::call_once(once[size_t(slot)], [&] { sets[size_t(slot)] = detail::drawExtCharSet(ExtCharSet(slot)); });
    return sets[size_t(slot)];
}

} // namespace

// ---- ExtCharSetInfo --------------------------------------------------------------

const ExtCharCell *ExtCharSetInfo::cell(int32_t index) const
{
    return (index >= 0 && index <= kExtCharLastIndex) ? &cells[size_t(index)] : nullptr;
}

bool ExtCharSetInfo::hasCell(int32_t index) const
{
    const ExtCharCell *c = cell(index);
    return c && c->hasCell;
}

int32_t ExtCharSetInfo::lookAlike(int32_t index) const
{
    return hasCell(index) ? cells[size_t(index)].lookAlike : 0;
}

std::optional<QPoint> ExtCharSetInfo::cellOrigin(int32_t index) const
{
    if (!hasCell(index))
        return std::nullopt;
    const int32_t place = cells[size_t(index)].place;
    return QPoint(place % kExtCharColumns * kExtCharPitch, place / kExtCharColumns * kExtCharPitch);
}

// ---- the rest of the API ------------------------------------------------------------

const ExtCharSetInfo &extCharSetInfo(ExtCharSet set) { return allSets()[size_t(setSlot(set))]; }

std::optional<ExtCharSet> extCharSetForCountry(const QString &country)
{
    if (country == QLatin1String("West Europe") || country == QLatin1String("American"))
        return ExtCharSet::WestEuropean;
    if (country == QLatin1String("Greek"))
        return ExtCharSet::Greek;
    if (country == QLatin1String("Bulgaria"))
        return ExtCharSet::Bulgarian;
    if (country == QLatin1String("Turkey"))
        return ExtCharSet::Turkish;
    return std::nullopt;
}

ExtCharScale extCharScale(ExtCharSet set, int32_t fontIndex)
{
    // Columns: Greek, West European, Bulgarian and Turkish.
    struct Row {
        double greek, europe, others;
        int32_t advance;
    };
    Row row{1.0, 1.0, 1.0, 24};
    switch (fontIndex) {
    case 1: row = {1.4, 1.9, 1.4, 30}; break;   // "5*11 Short & Wide"
    case 3: row = {1.4, 2.1, 1.4, 34}; break;   // "7*11 Wide"
    case 4: row = {1.0, 1.5, 1.2, 24}; break;   // "7*9 "
    case 5: row = {2.0, 3.0, 2.0, 48}; break;   // "7*17 Extra Wide"
    default: break;
    }
    ExtCharScale s;
    s.scaleY = 1.0;
    s.charAdvance = row.advance;
    switch (set) {
    case ExtCharSet::Greek: s.scaleX = row.greek; break;
    case ExtCharSet::WestEuropean:
        s.scaleX = row.europe;
        if (fontIndex != 1 && fontIndex != 3 && fontIndex != 4 && fontIndex != 5)
            s.charAdvance = 16;   // the plain fonts advance by the narrower cell
        break;
    default: s.scaleX = row.others; break;
    }
    return s;
}

int32_t extCharByte(int32_t index)
{
    if (index >= 0 && index <= 49)
        return 128 + index;
    if (index == 50)
        return 0xB3;
    if (index == 51)
        return 0xB4;
    if (index >= 52 && index <= kExtCharLastByteIndex)
        return 172 + index;
    return -1;
}

QImage extCharCellImage(ExtCharSet set, int32_t index)
{
    if (!extCharSetInfo(set).hasCell(index))
        return {};
    return drawnSet(set).cells[size_t(index)];
}

QStringList extCharDrawProblems(ExtCharSet set) { return drawnSet(set).problems; }

} // namespace model
