// The extended-character sets: each window's table (captions, sizes, which
// indexes have a cell and where it stands, the letter and the look-alike of
// every index), the country that chooses a set, the stretch and advance per
// font, the byte each glyph cell sends, and the cell pictures pixel by pixel.
// With VORRANT_DUMP_PNG set, each set's panel is written as a PNG (1:1 and
// four times enlarged) into that folder, or the temporary folder.

#include "comm/MessageStream.h"
#include "model/ExtendedChars.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSet>
#include <QtTest>

#include <map>
#include <set>

using namespace model;

// Checks the extended-character model against tables written out here by hand, and the message
// encoder's byte mapping against the same rule. Each `_data` slot adds one row per set from kSets,
// or literal rows, and its matching slot fetches the set, reads extCharSetInfo and compares field
// by field with a local golden helper: rowsOf, lettersOf, lookAlikesOf or byteByTable. The picture
// checks share Ink, isDarkerRed and touchesPureRed. These treat black as background and accept
// only two kinds of ink: pure red, and darker reds with no green or blue. Registering ExtCharSet
// as a metatype lets it travel through QTest data columns.
Q_DECLARE_METATYPE(model::ExtCharSet)

namespace {

// Both colours carry full alpha, so every pixel read below is ORed with 0xFF000000 before
// comparing, which makes the stored alpha byte irrelevant.
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kPureRed = qRgb(255, 0, 0);

// Gives the order of the rows each set-driven `_data` slot adds; the switches below handle exactly
// these four values.
const ExtCharSet kSets[] = {ExtCharSet::Greek, ExtCharSet::WestEuropean, ExtCharSet::Bulgarian,
                            ExtCharSet::Turkish};

// Used as row tag and in failure messages; "?" is returned only for a value outside the four
// cases, so every path returns.
const char *setName(ExtCharSet s)
{
    switch (s) {
    case ExtCharSet::Greek: return "Greek";
    case ExtCharSet::WestEuropean: return "West European";
    case ExtCharSet::Bulgarian: return "Bulgarian";
    case ExtCharSet::Turkish: return "Turkish";
    }
    return "?";
}

// The shown cells, row by row, as the windows list them (index list per row).
using Rows = QList<QList<int>>;

// Inclusive at both ends: span(44, 47) gives 44, 45, 46, 47, and from greater than to gives an
// empty list.
QList<int> span(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}

// Each inner list is one panel row. The row count must equal panelRows and the union of entries
// must equal cellCount, so Greek has 4 × 11 + 4 = 48 cells. Bulgarian lists its indexes one by one
// because some, such as 6 and 28, have no cell.
Rows rowsOf(ExtCharSet s)
{
    switch (s) {
    case ExtCharSet::Greek:
        return {span(0, 10), span(11, 21), span(22, 32), span(33, 43), span(44, 47)};
    case ExtCharSet::WestEuropean:
        return {span(0, 10), span(11, 21), span(22, 32), span(33, 43), span(44, 54), span(55, 65)};
    case ExtCharSet::Bulgarian:
        return {
            {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11},
            {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22},
            {23, 24, 25, 26, 27, 29, 31, 32, 33, 34, 35},
            {36, 37, 38, 40, 41, 42, 43, 44, 45, 46, 47},
            {48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58},
            {59, 60, 62, 64, 65},
        };
    case ExtCharSet::Turkish:
        // Turkish has three rows, 11 + 11 + 7 = 29 cells, matching its cellCount and its shorter
        // 97-pixel panel.
        return {span(0, 10), span(11, 21), span(22, 28)};
    }
    return {};
}

// The letter of every index, transcribed from the sets' lists.
QString lettersOf(ExtCharSet s)
{
    // Character i of each string is the letter of index i, so a string's length is how many
    // indexes carry a letter; letters() expects indexes past the end to have an empty letter and
    // no cell.
    switch (s) {
    case ExtCharSet::Greek:
        return QStringLiteral("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩαβγδεζηθικλμνξοπρστυφχψω");
    case ExtCharSet::WestEuropean:
        // letters() does not compare index 51 with this string's character: it expects the
        // two-unit string "a" followed by U+0327 there.
        return QStringLiteral("ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿ŻŹńłŚĆęą€Ę?αßΓπΣσµτΦΘΩδ∞φ");
    case ExtCharSet::Bulgarian:
        return QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    case ExtCharSet::Turkish:
        return QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
    }
    return {};
}

// Look-alike tables: index -> character code typed.
std::map<int, int> lookAlikesOf(ExtCharSet s)
{
    // An index missing from a map has no look-alike, which the model reports as 0. For example,
    // Greek index 0 maps to 65. The West European map is empty, which matches its hovering flag
    // being false.
    switch (s) {
    case ExtCharSet::Greek:
        return {{0, 65},  {1, 66},  {4, 69},  {5, 90},  {6, 72},  {8, 73},  {9, 75},
                {11, 77}, {12, 78}, {14, 79}, {16, 80}, {18, 84}, {19, 89}, {21, 88}};
    case ExtCharSet::WestEuropean:
        return {};
    case ExtCharSet::Bulgarian:
        return {{0, 65},  {2, 66},  {5, 69},  {11, 75}, {14, 72}, {15, 79}, {17, 80}, {18, 67}, {19, 84},
                {22, 88}, {29, 98}, {33, 97}, {38, 101}, {44, 107}, {48, 111}, {50, 112}, {51, 99}, {55, 120}};
    case ExtCharSet::Turkish:
        return {{0, 65},  {1, 66},  {2, 67},  {4, 68},  {5, 69},  {6, 70},  {7, 71},  {9, 72},
                {10, 73}, {12, 74}, {13, 75}, {14, 76}, {15, 77}, {16, 78}, {17, 79}, {19, 80},
                {20, 82}, {21, 83}, {23, 84}, {24, 85}, {26, 86}, {27, 89}, {28, 90}};
    }
    return {};
}

// The byte rule as the sets describe it, written out as a table.
int byteByTable(int n)
{
    // Built once, on first use. Indexes 0 to 49 run from 0x80 to 0xB1, 50 and 51 go to 0xB3 and
    // 0xB4, so 0xB2 is never produced, and 52 to 65 run from 0xE0 to 0xED; for example, 60 gives
    // 0xE0 + 8 = 0xE8.
    static const std::map<int, int> golden = [] {
        std::map<int, int> m;
        for (int n = 0; n <= 49; ++n)
            m[n] = 0x80 + n;
        m[50] = 0xB3;
        m[51] = 0xB4;
        for (int n = 52; n <= 65; ++n)
            m[n] = 0xE0 + (n - 52);
        return m;
    }();
    const auto it = golden.find(n);
    // Any index outside 0 to 65, negatives included, yields -1.
    return it == golden.end() ? -1 : it->second;
}

// True only for a colour with some red below 255 and zero green and blue; the alpha byte is not
// inspected.
bool isDarkerRed(QRgb c) { return qRed(c) > 0 && qRed(c) < 255 && qGreen(c) == 0 && qBlue(c) == 0; }

// Bounding box and pixel counts of a cell's ink. The start values 1000 and -1 lie outside any
// cell, so a blank image leaves left greater than right and top greater than bottom.
struct Ink {
    int left = 1000, right = -1, top = 1000, bottom = -1;
    // pure counts exact red pixels; darker counts every other non-black pixel, whatever its
    // colour.
    int pure = 0, darker = 0;
};

// Scans every pixel. Left and right take in any non-black pixel, but top and bottom take in only
// pure red, so smoothing at a letter's edge can widen the box without moving its top or bottom.
Ink inkOf(const QImage &img)
{
    Ink k;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y) | 0xFF000000;
            if (c == kBlack)
                continue;
            if (c == kPureRed) {
                ++k.pure;
                k.top = std::min(k.top, y);
                k.bottom = std::max(k.bottom, y);
            } else {
                ++k.darker;
            }
            k.left = std::min(k.left, x);
            k.right = std::max(k.right, x);
        }
    return k;
}

// Looks at the pixel itself and its eight neighbours, skipping those off the image, so a pixel on
// the border checks only the neighbours that exist.
bool touchesPureRed(const QImage &img, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int qx = x + dx, qy = y + dy;
            if (qx >= 0 && qy >= 0 && qx < img.width() && qy < img.height() &&
                (img.pixel(qx, qy) | 0xFF000000) == kPureRed)
                return true;
        }
    return false;
}

// Letters that reach below the base line (or hang something below it).
bool descends(ExtCharSet s, int index)
{
    // QString::contains does a substring search, so each single-character letter in these lists
    // counts on its own.
    static const QString serif = QStringLiteral("ДЦЩдцщруфβγζημξρφχψÇŞJ");
    static const QString sans = QStringLiteral("Çç¢ƒµęąĘ");
    const QString letter = extCharSetInfo(s).cells[size_t(index)].drawn;
    // West European uses the sans list plus the two drawn Greek letters; index 51's drawn text is
    // two units long and cannot match the list, so it is named by index.
    if (s == ExtCharSet::WestEuropean)
        return index == 51 || sans.contains(letter) || letter == QStringLiteral("β") ||
               letter == QStringLiteral("φ");
    return serif.contains(letter);
}

} // namespace

// QTEST_MAIN runs the private slots in the order written, and each `_data` slot feeds the slot of
// the same name once per row.
class TstExtendedChars : public QObject {
    Q_OBJECT

private slots:
    void windowTable_data()
    {
        QTest::addColumn<ExtCharSet>("set");
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("fixedDialog");
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<int>("panelRows");
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("lastRepainted");
        QTest::addColumn<bool>("hovering");
        QTest::addColumn<int>("cellCount");
        // The three QSize columns are panel, cell and picture. West European cells are 16 pixels
        // wide where the others are 24, and Turkish's panel is half as tall because it has three
        // rows.
        QTest::newRow("Greek") << ExtCharSet::Greek << "GreekCharPicker" << "Extended Character" << true
                               << QSize(345, 194) << 5 << QSize(24, 26) << QSize(24, 28) << 47 << true << 48;
        QTest::newRow("West European") << ExtCharSet::WestEuropean << "WestEuropeanCharPicker"
                                       << "International Fonts" << false << QSize(345, 194) << 6
                                       << QSize(16, 26) << QSize(16, 28) << 65 << false << 66;
        QTest::newRow("Bulgarian") << ExtCharSet::Bulgarian << "BulgarianCharPicker" << "Extended Character" << true
                                   << QSize(345, 194) << 6 << QSize(24, 26) << QSize(24, 28) << 65 << true << 60;
        QTest::newRow("Turkish") << ExtCharSet::Turkish << "TurkishCharPicker" << "Form1" << false
                                 << QSize(345, 97) << 3 << QSize(24, 26) << QSize(24, 28) << 28 << true << 29;
    }
    // QTEST compares each field with the named column of the current row; counts are cast to int
    // so both sides have the column's type.
    void windowTable()
    {
        QFETCH(ExtCharSet, set);
        const ExtCharSetInfo &info = extCharSetInfo(set);
        QCOMPARE(info.set, set);
        QTEST(info.windowName, "windowName");
        QTEST(info.caption, "caption");
        QTEST(info.fixedDialog, "fixedDialog");
        QTEST(info.panel, "panel");
        QTEST(int(info.panelRows), "panelRows");
        QTEST(info.cellSize, "cell");
        QTEST(info.pictureSize, "picture");
        QTEST(int(info.lastRepainted), "lastRepainted");
        QTEST(info.hovering, "hovering");
        QTEST(int(info.cellCount), "cellCount");
    }

    // Which indexes have a cell, and where each stands: the listed order in
    // rows of 11, 32 pixels apart, inside the panel. Indexes out of every
    // set's range have no entry at all.
    void cellPlaces_data()
    {
        QTest::addColumn<ExtCharSet>("set");
        for (ExtCharSet s : kSets)
            QTest::newRow(setName(s)) << s;
    }
    void cellPlaces()
    {
        QFETCH(ExtCharSet, set);
        const ExtCharSetInfo &info = extCharSetInfo(set);
        const Rows rows = rowsOf(set);
        QCOMPARE(rows.size(), info.panelRows);
        QSet<int> listed;
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) {
                const int index = rows[r][c];
                listed.insert(index);
                QVERIFY2(info.hasCell(index), qPrintable(QString::number(index)));
                // Column c and row r give the origin (32c, 32r): Bulgarian index 29 is the sixth
                // entry of row 2, so it stands at (160, 64).
                QCOMPARE(info.cellOrigin(index), std::optional<QPoint>(QPoint(32 * c, 32 * r)));
                const QRect cellRect(*info.cellOrigin(index), info.cellSize);
                // With 11 columns the last cell starts at x = 320 and ends before 344, inside the
                // 345-pixel width; Bulgarian's sixth row ends at 160 + 26 = 186, within 194.
                QVERIFY(QRect(QPoint(0, 0), info.panel).contains(cellRect));
            }
        QCOMPARE(int(listed.size()), info.cellCount);
        // Scanning -3 to 70 covers negative indexes, those past every set's table, and the gaps
        // inside a set such as Bulgarian 6; every such index has no origin, no look-alike and a
        // null image.
        for (int i = -3; i <= 70; ++i) {
            if (listed.contains(i))
                continue;
            QVERIFY2(!info.hasCell(i), qPrintable(QString::number(i)));
            QVERIFY(!info.cellOrigin(i));
            QCOMPARE(info.lookAlike(i), 0);
            QVERIFY(extCharCellImage(set, i).isNull());
        }
        // cell() is bounded by the table, not by hasCell: index 65 returns an entry even for
        // Greek, which shows only 48 cells, while -1, 66 and a huge value give null.
        QVERIFY(info.cell(-1) == nullptr);
        QVERIFY(info.cell(66) == nullptr);
        QVERIFY(info.cell(1 << 30) == nullptr);
        QCOMPARE(info.cell(0)->index, 0);
        QCOMPARE(info.cell(65)->index, 65);
    }

    // The letter each index stands for and what its cell draws.
    void letters_data()
    {
        QTest::addColumn<ExtCharSet>("set");
        for (ExtCharSet s : kSets)
            QTest::newRow(setName(s)) << s;
    }
    void letters()
    {
        QFETCH(ExtCharSet, set);
        const ExtCharSetInfo &info = extCharSetInfo(set);
        const QString golden = lettersOf(set);
        // Every table entry must carry its own index before its letter is checked.
        for (int i = 0; i <= kExtCharLastIndex; ++i) {
            const ExtCharCell &c = info.cells[size_t(i)];
            QCOMPARE(c.index, i);
            // The golden string's length marks where letters end; for Greek, entries 48 onward
            // must be empty and cell-less.
            if (i >= golden.size()) {
                QVERIFY(c.letter.isEmpty());
                QVERIFY(!c.hasCell);
                continue;
            }
            const QString expected = (set == ExtCharSet::WestEuropean && i == 51)
                                         ? QStringLiteral("a\u0327")
                                         : QString(golden.at(i));
            QCOMPARE(c.letter, expected);
        }
        // Code-point ranges of the two alphabets, as a second reading.
        if (set == ExtCharSet::Bulgarian) {
            for (int i = 0; i <= 32; ++i) {
                // Capitals follow code-point order, but with Ё (U+0401) placed at index 6: i = 5
                // gives U+0415 and i = 7 gives U+0416. The small letter 33 places later is 0x20
                // higher, except Ё's, which is U+0451.
                const int cap = i < 6 ? 0x410 + i : i == 6 ? 0x401 : 0x410 + i - 1;
                QCOMPARE(int(info.cells[size_t(i)].letter.at(0).unicode()), cap);
                QCOMPARE(int(info.cells[size_t(i + 33)].letter.at(0).unicode()), i == 6 ? 0x451 : cap + 0x20);
            }
        }
        if (set == ExtCharSet::Greek) {
            int k = 0;
            // Capitals U+0391 to U+03A9 and small letters U+03B1 to U+03C9, each range skipping
            // one code point, give 24 + 24 = 48 letters, the Greek cell count.
            for (int u = 0x391; u <= 0x3A9; ++u)
                if (u != 0x3A2)
                    QCOMPARE(int(info.cells[size_t(k++)].letter.at(0).unicode()), u);
            for (int u = 0x3B1; u <= 0x3C9; ++u)
                if (u != 0x3C2)
                    QCOMPARE(int(info.cells[size_t(k++)].letter.at(0).unicode()), u);
            QCOMPARE(k, 48);
        }
        // Drawn differently: the West European capitals and ß as β.
        const std::map<int, QString> drawnOtherwise =
            set == ExtCharSet::WestEuropean
                ? std::map<int, QString>{{11, "Ï"}, {12, "Î"}, {13, "Ì"}, {24, "Ÿ"}, {33, "Í"}, {34, "Ó"}, {53, "β"}}
                : std::map<int, QString>{};
        // drawn equals letter everywhere except the West European indexes listed above, where
        // small ï, î, ì, ÿ, í and ó are drawn as capitals and ß as β.
        for (int i = 0; i <= kExtCharLastIndex; ++i) {
            const ExtCharCell &c = info.cells[size_t(i)];
            const auto it = drawnOtherwise.find(i);
            QCOMPARE(c.drawn, it == drawnOtherwise.end() ? c.letter : it->second);
        }
    }

    void lookAlikes_data()
    {
        QTest::addColumn<ExtCharSet>("set");
        for (ExtCharSet s : kSets)
            QTest::newRow(setName(s)) << s;
    }
    void lookAlikes()
    {
        QFETCH(ExtCharSet, set);
        const ExtCharSetInfo &info = extCharSetInfo(set);
        const std::map<int, int> golden = lookAlikesOf(set);
        for (int i = 0; i <= kExtCharLastIndex; ++i) {
            const auto it = golden.find(i);
            const int expected = it == golden.end() ? 0 : it->second;
            // Both the stored field and the lookAlike() accessor are checked; the accessor also
            // answers for indexes outside the table, as cellPlaces shows.
            QCOMPARE(info.cells[size_t(i)].lookAlike, expected);
            QCOMPARE(info.lookAlike(i), expected);
            // A nonzero look-alike requires a shown cell.
            if (expected)
                QVERIFY(info.hasCell(i));
        }
        // No look-alike table without hovering.
        QCOMPARE(info.hovering, !golden.empty());
    }

    void countries_data()
    {
        QTest::addColumn<QString>("country");
        // An int column holds the set so that -1 can mark "no set", which the enum cannot express.
        QTest::addColumn<int>("set");   // -1: none
        QTest::newRow("American") << "American" << int(ExtCharSet::WestEuropean);
        QTest::newRow("West Europe") << "West Europe" << int(ExtCharSet::WestEuropean);
        QTest::newRow("Greek") << "Greek" << int(ExtCharSet::Greek);
        QTest::newRow("Bulgaria") << "Bulgaria" << int(ExtCharSet::Bulgarian);
        QTest::newRow("Turkey") << "Turkey" << int(ExtCharSet::Turkish);
        // Matching is exact: a different case, a trailing blank or another spelling gives no set,
        // as does an empty country.
        QTest::newRow("empty (before the setup's OK)") << "" << -1;
        QTest::newRow("other case") << "greek" << -1;
        QTest::newRow("trailing blank") << "Turkey " << -1;
        QTest::newRow("typed freely") << "Greece" << -1;
    }
    void countries()
    {
        QFETCH(QString, country);
        QFETCH(int, set);
        const std::optional<ExtCharSet> got = extCharSetForCountry(country);
        // An empty optional maps to -1 so it can be compared with the column.
        QCOMPARE(got ? int(*got) : -1, set);
    }

    // ScaleX, ScaleY and CharAdvance per set and font index.
    void scales_data()
    {
        QTest::addColumn<int>("font");
        QTest::addColumn<double>("greekX");
        QTest::addColumn<double>("europeX");
        QTest::addColumn<double>("othersX");
        QTest::addColumn<int>("advance");
        QTest::addColumn<int>("europeAdvance");
        // Each row gives one font's scale for Greek, West European and the other two sets, then
        // the shared advance and West European's own. For example, font 1 widens Greek by 1.4 and
        // West European by 1.9, both to an advance of 30.
        QTest::newRow("0 5*6 Short") << 0 << 1.0 << 1.0 << 1.0 << 24 << 16;
        QTest::newRow("1 5*11 Short & Wide") << 1 << 1.4 << 1.9 << 1.4 << 30 << 30;
        QTest::newRow("2 7*6 [Default]") << 2 << 1.0 << 1.0 << 1.0 << 24 << 16;
        QTest::newRow("3 7*11 Wide") << 3 << 1.4 << 2.1 << 1.4 << 34 << 34;
        QTest::newRow("4 7*9") << 4 << 1.0 << 1.5 << 1.2 << 24 << 24;
        QTest::newRow("5 7*17 Extra Wide") << 5 << 2.0 << 3.0 << 2.0 << 48 << 48;
        QTest::newRow("6 Small Font") << 6 << 1.0 << 1.0 << 1.0 << 24 << 16;
        // A font index outside 0 to 6, here -1 and 7, falls back to font 0's values for every set.
        QTest::newRow("-1 no choice") << -1 << 1.0 << 1.0 << 1.0 << 24 << 16;
        QTest::newRow("7 out of the list") << 7 << 1.0 << 1.0 << 1.0 << 24 << 16;
    }
    void scales()
    {
        QFETCH(int, font);
        QFETCH(double, greekX);
        QFETCH(double, europeX);
        QFETCH(double, othersX);
        QFETCH(int, advance);
        QFETCH(int, europeAdvance);
        // Spreads the fetched columns over the four sets: Bulgarian and Turkish share the others
        // column, and only West European has its own advance.
        const struct {
            ExtCharSet set;
            double x;
            int advance;
        } expected[] = {{ExtCharSet::Greek, greekX, advance},
                        {ExtCharSet::WestEuropean, europeX, europeAdvance},
                        {ExtCharSet::Bulgarian, othersX, advance},
                        {ExtCharSet::Turkish, othersX, advance}};
        for (const auto &e : expected) {
            const ExtCharScale s = extCharScale(e.set, font);
            // QCOMPARE compares doubles with Qt's fuzzy comparison, so a computed 1.4 still
            // matches the literal.
            QCOMPARE(s.scaleX, e.x);
            // The vertical scale is 1.0 for every font and set in the data.
            QCOMPARE(s.scaleY, 1.0);
            QCOMPARE(int(s.charAdvance), e.advance);
        }
    }

    // The byte of an index, in every set alike, and the message encoder's
    // mapper giving the same byte for the item's Param.
    void bytes()
    {
        // The range -5 to 100 covers negatives, the table, the band past the table up to
        // kExtCharLastByteIndex, and indexes beyond it, which must give -1.
        for (int n = -5; n <= 100; ++n) {
            const int b = extCharByte(n);
            // No index may produce 0xB2.
            QVERIFY(b != 0xB2);
            // Negative n takes this first branch and must give -1, as byteByTable does. Past the
            // table, 172 + n continues the 0xE0 run, because 0xE0 − 52 = 172.
            if (n <= kExtCharLastIndex)
                QCOMPARE(b, byteByTable(n));
            else if (n <= kExtCharLastByteIndex)
                QCOMPARE(b, 172 + n);
            else
                QCOMPARE(b, -1);
            // The Param text is "5" followed by the decimal index, so index 12 becomes "512".
            // Negatives are skipped because their text would contain a minus sign.
            if (n >= 0)
                QCOMPARE(comm::ReadExChar("5" + QByteArray::number(n)), b);
        }
        // Spot values worth reading twice.
        QCOMPARE(extCharByte(40), 0xA8);   // Greek rho
        QCOMPARE(extCharByte(41), 0xA9);   // Greek sigma, West European Z with dot
        QCOMPARE(extCharByte(47), 0xAF);   // Greek omega
        QCOMPARE(extCharByte(50), 0xB3);
        QCOMPARE(extCharByte(51), 0xB4);
        QCOMPARE(extCharByte(52), 0xE0);
        QCOMPARE(extCharByte(65), 0xED);   // Bulgarian ya, West European phi
    }

    // Every glyph cell (a cell without look-alike) of every set: its byte
    // from the Param an insertion records ("5" & index).
    void glyphBytes_data()
    {
        QTest::addColumn<ExtCharSet>("set");
        QTest::addColumn<QList<int>>("glyphs");   // index, byte, index, byte ...
        // Pairs of index and byte: Turkish index 3 sends 0x83. Only the six Turkish cells without
        // a look-alike appear.
        QTest::newRow("Turkish") << ExtCharSet::Turkish
                                 << QList<int>{3, 0x83, 8, 0x88, 11, 0x8B, 18, 0x92, 22, 0x96, 25, 0x99};
        QList<int> greek;
        // Greek capitals without a Latin look-alike, then every small letter from 24 to 47, each
        // sending 0x80 plus its index.
        for (int i : {2, 3, 7, 10, 13, 15, 17, 20, 22, 23})
            greek << i << 0x80 + i;
        for (int i = 24; i <= 47; ++i)
            greek << i << 0x80 + i;   // alpha 0x98 .. omega 0xAF
        QTest::newRow("Greek") << ExtCharSet::Greek << greek;
        // Bulgarian glyph cells follow the same byte rule, so index 49 sends 0xB1 and index 52
        // jumps to 0xE0.
        QList<int> bulgarian{1, 0x81, 3, 0x83, 4, 0x84, 7, 0x87, 8, 0x88, 9, 0x89, 10, 0x8A, 12, 0x8C, 13, 0x8D,
                             16, 0x90, 20, 0x94, 21, 0x95, 23, 0x97, 24, 0x98, 25, 0x99, 26, 0x9A, 27, 0x9B,
                             31, 0x9F, 32, 0xA0, 34, 0xA2, 35, 0xA3, 36, 0xA4, 37, 0xA5, 40, 0xA8, 41, 0xA9,
                             42, 0xAA, 43, 0xAB, 45, 0xAD, 46, 0xAE, 47, 0xAF, 49, 0xB1, 52, 0xE0, 53, 0xE1,
                             54, 0xE2, 56, 0xE4, 57, 0xE5, 58, 0xE6, 59, 0xE7, 60, 0xE8, 62, 0xEA, 64, 0xEC,
                             65, 0xED};
        QTest::newRow("Bulgarian") << ExtCharSet::Bulgarian << bulgarian;
        QList<int> europe;
        // West European has no look-alikes, so every index from 0 to 65 is a glyph cell and the
        // list is byteByTable written out.
        for (int i = 0; i <= 49; ++i)
            europe << i << 0x80 + i;
        europe << 50 << 0xB3 << 51 << 0xB4;
        for (int i = 52; i <= 65; ++i)
            europe << i << 0xE0 + (i - 52);
        QTest::newRow("West European") << ExtCharSet::WestEuropean << europe;
    }
    void glyphBytes()
    {
        QFETCH(ExtCharSet, set);
        QFETCH(QList<int>, glyphs);
        const ExtCharSetInfo &info = extCharSetInfo(set);
        QSet<int> listed;
        // Reads the list two entries at a time; the k + 1 bound drops a trailing unpaired entry.
        // The loop after this one checks the reverse, so each row must name every glyph cell of
        // its set.
        for (int k = 0; k + 1 < glyphs.size(); k += 2) {
            const int index = glyphs[k];
            listed.insert(index);
            // A glyph cell is a shown cell with look-alike 0.
            QVERIFY2(info.hasCell(index) && info.lookAlike(index) == 0, qPrintable(QString::number(index)));
            QCOMPARE(extCharByte(index), glyphs[k + 1]);
            QCOMPARE(comm::ReadExChar("5" + QByteArray::number(index)), glyphs[k + 1]);
        }
        // The golden list names every glyph cell of the set.
        for (int i = 0; i <= kExtCharLastIndex; ++i)
            if (info.hasCell(i) && info.lookAlike(i) == 0)
                QVERIFY2(listed.contains(i), qPrintable(QString::number(i)));
    }

    // Each shown cell: its size, only black and reds, a pure-red letter with
    // darker reds only around it (none in West European), ink where the set
    // puts it, and no two cells of a set alike.
    void cellPictures_data()
    {
        QTest::addColumn<ExtCharSet>("set");
        for (ExtCharSet s : kSets)
            QTest::newRow(setName(s)) << s;
    }
    void cellPictures()
    {
        QFETCH(ExtCharSet, set);
        const ExtCharSetInfo &info = extCharSetInfo(set);
        // Drawing problems are checked first, so a missing face fails with its own message instead
        // of with a run of pixel failures.
        QVERIFY2(extCharDrawProblems(set).isEmpty(), qPrintable(extCharDrawProblems(set).join("; ")));
        const bool europe = set == ExtCharSet::WestEuropean;
        std::set<QByteArray> seen;
        for (int i = 0; i <= kExtCharLastIndex; ++i) {
            if (!info.hasCell(i))
                continue;
            const QString what = QStringLiteral("%1 cell %2 (%3)").arg(setName(set)).arg(i).arg(info.cells[size_t(i)].drawn);
            const QImage img = extCharCellImage(set, i);
            QCOMPARE(img.size(), info.cellSize);
            // A second request must return an equal image.
            QCOMPARE(extCharCellImage(set, i), img);   // drawn once, the same each time
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QRgb c = img.pixel(x, y) | 0xFF000000;
                    // Black and pure red are always accepted. Any other pixel fails in West
                    // European; elsewhere it must be a darker red touching pure red.
                    if (c == kBlack || c == kPureRed)
                        continue;
                    QVERIFY2(!europe, qPrintable(what + QStringLiteral(": not pure red")));
                    QVERIFY2(isDarkerRed(c), qPrintable(what + QStringLiteral(": not a red")));
                    QVERIFY2(touchesPureRed(img, x, y), qPrintable(what + QStringLiteral(": stray edge pixel")));
                }
            const Ink k = inkOf(img);
            // At least 12 pure-red pixels must be present, so a cell left nearly blank fails.
            QVERIFY2(k.pure >= 12, qPrintable(what + QStringLiteral(": too little letter")));
            // West European cells are pure red only: margins, then baseline, then no 2 × 2 block
            // of four equal pure-red pixels anywhere in the cell.
            if (europe) {
                // In the 16 × 26 cell, ink keeps off column 0 and columns past 14, and pure red
                // stays in rows 2 to 25.
                QVERIFY2(k.left >= 1 && k.right <= 14, qPrintable(what));
                QVERIFY2(k.top >= 2 && k.bottom <= 25, qPrintable(what));
                // The ordinal indicators stand raised, infinity on the middle line.
                const bool raised = i == 38 || i == 39 || i == 64;
                // Letters without a descender end their pure red exactly on row 24; the raised
                // ordinal indicators (38, 39) and infinity (64) are exempt.
                if (!descends(set, i) && !raised)
                    QVERIFY2(k.bottom == 24, qPrintable(what + QStringLiteral(": not on row 24")));
                // Thin strokes: no 2 x 2 block of ink.
                for (int y = 0; y + 1 < img.height(); ++y)
                    for (int x = 0; x + 1 < img.width(); ++x)
                        QVERIFY2(!(img.pixel(x, y) == img.pixel(x + 1, y) && img.pixel(x, y) == img.pixel(x, y + 1) &&
                                   img.pixel(x, y) == img.pixel(x + 1, y + 1) && (img.pixel(x, y) | 0xFF000000) == kPureRed),
                                 qPrintable(what + QStringLiteral(": thick at %1,%2").arg(x).arg(y)));
            } else {
                // The other sets must be smoothed, showing at least one darker pixel.
                QVERIFY2(k.darker > 0, qPrintable(what + QStringLiteral(": not smoothed")));
                // In the 24-pixel-wide cell, ink stays in columns 1 to 22, and pure red stays
                // within rows 0 to 25.
                QVERIFY2(k.left >= 1 && k.right <= 22, qPrintable(what));
                QVERIFY2(k.top >= 0 && k.bottom <= 25, qPrintable(what));
                // Plain letters end on row 20; descenders must reach row 23 or lower.
                if (!descends(set, i))
                    QVERIFY2(k.bottom == 20, qPrintable(what + QStringLiteral(": not on row 20")));
                else
                    QVERIFY2(k.bottom >= 23, qPrintable(what + QStringLiteral(": no descender")));
            }
            // The image's raw bytes identify it; the insertion fails when an earlier cell of this
            // set had identical bytes.
            const QByteArray bytes(reinterpret_cast<const char *>(img.constBits()), int(img.sizeInBytes()));
            QVERIFY2(seen.insert(bytes).second, qPrintable(what + QStringLiteral(": same as another cell")));
        }
    }

    // Capitals of the serif sets: about 15 pixels tall from about row 5;
    // small letters from about row 10.
    void serifProportions()
    {
        // Only the three serif sets; West European's sans cells follow their own rules above.
        for (ExtCharSet set : {ExtCharSet::Greek, ExtCharSet::Bulgarian, ExtCharSet::Turkish}) {
            const ExtCharSetInfo &info = extCharSetInfo(set);
            for (int i = 0; i <= kExtCharLastIndex; ++i) {
                if (!info.hasCell(i))
                    continue;
                const QString letter = info.cells[size_t(i)].drawn;
                const QString what = QStringLiteral("%1 cell %2 (%3)").arg(setName(set)).arg(i).arg(letter);
                const Ink k = inkOf(extCharCellImage(set, i));
                const QChar ch = letter.at(0);
                // Capitals with a mark above may start higher, so they are exempt from the
                // capital's top-row range.
                const bool accented = QStringLiteral("ЙйĞİÖÜ").contains(ch);
                // top counts pure red only, so a capital's highest pure-red row must lie between 4
                // and 6.
                if (ch.isUpper() && !accented)
                    QVERIFY2(k.top >= 4 && k.top <= 6, qPrintable(what));
                // Small letters that rise above the others, such as б, δ and β, plus й, are exempt
                // from the 8-to-11 top row.
                if (ch.isLower() && !QStringLiteral("бδζθλξфйβ").contains(ch))
                    QVERIFY2(k.top >= 8 && k.top <= 11, qPrintable(what));
                if (ch.isUpper() && !QStringLiteral("IİΙJ").contains(ch))
                    QVERIFY2(k.right - k.left + 1 >= 8, qPrintable(what + QStringLiteral(": too narrow")));
            }
        }
    }

    // A face that is not installed is not replaced by another: the cells
    // stay black and the problem is told.
    void missingFaceDrawsNothing()
    {
        for (ExtCharSet set : {ExtCharSet::Greek, ExtCharSet::WestEuropean}) {
            const ExtCharSetInfo &info = extCharSetInfo(set);
            // Draws with an explicitly named face instead of the set's own.
            const detail::ExtCharDrawing d = detail::drawExtCharSet(set, QStringLiteral("No Such Face Vorrant"));
            // Exactly one problem is reported, and its text names the face.
            QCOMPARE(d.problems.size(), 1);
            QVERIFY(d.problems.first().contains(QStringLiteral("No Such Face Vorrant")));
            for (int i = 0; i <= kExtCharLastIndex; ++i) {
                if (!info.hasCell(i)) {
                    // Indexes without a cell give null images.
                    QVERIFY(d.cells[size_t(i)].isNull());
                    continue;
                }
                QCOMPARE(d.cells[size_t(i)].size(), info.cellSize);
                const Ink k = inkOf(d.cells[size_t(i)]);
                // Shown cells keep their size but contain no non-black pixel.
                QCOMPARE(k.pure + k.darker, 0);
            }
        }
        // The real faces draw the same cells again, uncached.
        const detail::ExtCharDrawing again = detail::drawExtCharSet(ExtCharSet::Turkish);
        // A fresh drawing with the default faces reports no problem, and its index 8 equals the
        // image extCharCellImage returns.
        QVERIFY(again.problems.isEmpty());
        QCOMPARE(again.cells[8], extCharCellImage(ExtCharSet::Turkish, 8));
    }

    void dumpPanels()
    {
        // qgetenv returns an empty array both when the variable is unset and when it is set to
        // nothing; either way the slot is skipped.
        const QByteArray where = qgetenv("VORRANT_DUMP_PNG");
        if (where.isEmpty())
            QSKIP("set VORRANT_DUMP_PNG to write the panels");
        // A value that is not an existing directory falls back to the system temporary folder.
        const QString dir = QFileInfo(QString::fromLocal8Bit(where)).isDir() ? QString::fromLocal8Bit(where)
                                                                             : QDir::tempPath();
        for (ExtCharSet set : kSets) {
            const ExtCharSetInfo &info = extCharSetInfo(set);
            // The panel starts black and each shown cell is drawn at its origin, so the gaps
            // between cells stay black.
            QImage panel(info.panel, QImage::Format_RGB32);
            panel.fill(kBlack);
            {
                // The painter lives only in this block, so painting has ended before the panel is
                // scaled and saved.
                QPainter p(&panel);
                for (int i = 0; i <= kExtCharLastIndex; ++i)
                    if (info.hasCell(i))
                        p.drawImage(*info.cellOrigin(i), extCharCellImage(set, i));
            }
            // FastTransformation copies each pixel into a 4 × 4 block without blending, so the
            // enlarged cells keep the exact colours.
            QImage big = panel.scaled(panel.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            {
                // Cell outlines in the enlarged panel, to judge margins.
                QPainter p(&big);
                // A dim blue that differs from both black and red, so outlines cannot be mistaken
                // for ink.
                p.setPen(QColor(40, 40, 90));
                // Origin and size are both multiplied by 4. The rectangle is shrunk by one because
                // a one-pixel outline covers size plus one, and the shrink keeps it inside the
                // cell's enlarged block.
                for (int i = 0; i <= kExtCharLastIndex; ++i)
                    if (info.hasCell(i))
                        p.drawRect(QRect(*info.cellOrigin(i) * 4, info.cellSize * 4).adjusted(0, 0, -1, -1));
            }
            // Files are named by the set's integer value, with a separate "-x4" file for the
            // enlarged copy.
            const QString base = QStringLiteral("vorrant-extchars-%1").arg(int(set));
            // Either save fails the test when the folder cannot be written.
            QVERIFY(panel.save(QDir(dir).filePath(base + ".png"), "PNG"));
            QVERIFY(big.save(QDir(dir).filePath(base + "-x4.png"), "PNG"));
            qInfo("%s panel written to %s", setName(set), qPrintable(QDir(dir).filePath(base + "-x4.png")));
        }
    }
};

// Supplies main, which creates the application object and runs every private slot of the class.
QTEST_MAIN(TstExtendedChars)
#include "tst_extendedchars.moc"
