// The glyph cell renderer: cell widths and advances per font and colour
// family, bold only for "7*9 ", exact colours, pattern textures, two-colour
// cells, the horizontal stretch of the wide fonts and the filler line.

#include "model/CanvasItems.h"
#include "model/GlyphRenderer.h"
#include "platform/PictureBox.h"

#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QPainter>
#include <QtTest>
#include <memory>

using namespace CanvasItems;
using namespace GlyphCells;

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kYellow = qRgb(255, 255, 0);

// What the colour box promises for 0..7.
const QRgb kSingle[8] = {qRgb(128, 0, 0),   qRgb(255, 0, 0),    qRgb(102, 51, 0),
                         qRgb(232, 144, 56), qRgb(128, 128, 0), qRgb(255, 255, 0),
                         qRgb(0, 128, 0),    qRgb(0, 255, 0)};
// Glyph and cell colours of 12..15.
const QRgb kTwoGlyph[4] = {kGreen, kRed, qRgb(102, 51, 0), kYellow};
const QRgb kTwoCell[4] = {kRed, kGreen, kRed, kGreen};

// The saw-tooth dots as listed for "Saw Tooth Mix".
const char *const kSaw[29] = {
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG", "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR",
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG", "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG", "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR",
    "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR", "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG",
    "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR", "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG",
    "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR", "RRRRRRRRRRRRRRRRRGGGRGGGGRRGGGRRRRRRRRRRRRRRRRRGG",
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG", "GGGRRGGGRRGGGGRRGRRRRRRRRRRRRGGGGRRGGGRRGGGGRRGRR",
    "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR", "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR",
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG", "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG", "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG",
    "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR", "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR",
    "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR", "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG",
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGRGGGGRRGGGRRGGGGRRGGG", "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG", "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR",
    "RGRRRRRRRRRGRRRRRGRRRRRGRRRRRRRGRRRRRRRRRGRRRRRGR",
};

// The colour a texture mix must show at cell pixel (x, y).
QRgb expectedTexture(int colour, int x, int y)
{
    switch (colour) {
    case 8: return (const QRgb[]){kRed, kGreen, kYellow}[y % 3];
    case 9: return y % 7 < 2 ? kRed : y % 7 < 4 ? kYellow : kGreen;
    case 10: return x % 8 < 2 ? kRed : x % 8 < 4 ? kGreen : kYellow;
    default: return kSaw[y][x] == 'G' ? kGreen : kRed;
    }
}

int expectedWidth(int font)
{
    switch (font) {
    case 1: case 3: return 32;
    case 5: return 48;
    default: return 16;
    }
}
int stretchOf(int font) { return expectedWidth(font) / 16; }

struct Cell {
    QImage img;
    int advance = 0;
};

// The renderer and the glyph cell of a test (made afresh by init()): no
// window is needed.
std::unique_ptr<GlyphRenderer> g_glyphs;
std::unique_ptr<platform::PictureBox> g_cell;

void freshRenderer()
{
    g_glyphs = std::make_unique<GlyphRenderer>();
    g_cell = std::make_unique<platform::PictureBox>(16, 28);
    g_cell->FontSize = 27;   // the glyph cell's size before any font is chosen
}

// One character through the calling contract.
Cell render(int font, int colour, int code)
{
    platform::PictureBox &cell = *g_cell;
    cell.Cls();
    SetGlyphFont(cell, font);
    SetGlyphColor(cell, colour);
    const int advance = g_glyphs->RenderGlyph(cell, code, font, colour);
    return {cell.image().copy(), advance};
}
Cell render(int font, int colour, char ch) { return render(font, colour, int(uchar(ch))); }

QRgb px(const QImage &img, int x, int y) { return img.pixel(x, y) | 0xff000000u; }

// The stroke pixels of a cell: not black for single colours and texture
// mixes, the glyph colour for two-colour cells.
QImage strokes(const QImage &img, int colour)
{
    QImage mask(img.size(), QImage::Format_Grayscale8);
    const bool two = colour >= 12 && colour <= 15;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = px(img, x, y);
            const bool on = two ? p == kTwoGlyph[colour - 12] : p != kBlack;
            mask.setPixel(x, y, on ? 255 : 0);
        }
    return mask;
}
bool on(const QImage &mask, int x, int y) { return qGray(mask.pixel(x, y)) != 0; }
int countOn(const QImage &mask)
{
    int n = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            n += on(mask, x, y);
    return n;
}
// The first pixel where two masks differ, as text ("" when equal).
QString firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (on(a, x, y) != on(b, x, y))
                return QStringLiteral("differ at (%1, %2)").arg(x).arg(y);
    return QString();
}
// A narrow mask stretched k times across.
QImage stretched(const QImage &mask, int k)
{
    QImage out(mask.width() * k, mask.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, mask.pixel(x / k, y));
    return out;
}

const int kFamilies[] = {1, 8, 12};   // single colour, texture mix, two colours

} // namespace

class TstGlyphRenderer : public QObject {
    Q_OBJECT
private slots:
    void init() { freshRenderer(); }

    void glyphFaceIsInstalled()
    {
        const QFontInfo info(g_cell->font());
        QCOMPARE(info.family(), QString::fromLatin1(kGlyphFace));
        QVERIFY(!g_cell->FontSmoothing);
    }

    // Cell width, advance, boxes back at 16 afterwards, and a following
    // narrow render that starts from a 16-wide cell.
    void fontTable_data()
    {
        QTest::addColumn<int>("font");
        QTest::addColumn<int>("colour");
        for (int colour : {1, 8, 9, 10, 11, 12, 15})
            for (int font = -1; font <= 6; ++font)
                QTest::addRow("font %d colour %d", font, colour) << font << colour;
    }
    void fontTable()
    {
        QFETCH(int, font);
        QFETCH(int, colour);
        GlyphRenderer &m = *g_glyphs;
        const Cell c = render(font, colour, 'W');
        QCOMPARE(c.advance, expectedWidth(font));
        QCOMPARE(c.img.width(), expectedWidth(font));
        QCOMPARE(c.img.height(), 28);
        QVERIFY(countOn(strokes(c.img, colour)) > 20);
        for (auto *b : {&m.Pic1, &m.Pic2, &m.pic3, &m.pic4, &m.pic5, &m.pic6, &m.pic7, &m.pic8,
                        &m.picBigTemp, &m.picBigTemp1, &m.picTemp, &m.picTemp1}) {
            QCOMPARE(b->Width(), 16);
            QCOMPARE(b->Height(), 28);
        }
        QCOMPARE(m.picTemp.BackColor(), kBlack | 0xff000000u);
        QCOMPARE(m.picTemp.ForeColor, kBlack);

        // The next render, narrow, gives exactly what it gives on its own.
        const Cell after = render(2, colour, 'I');
        init();
        const Cell alone = render(2, colour, 'I');
        QCOMPARE(after.img.width(), 16);
        QCOMPARE(after.advance, 16);
        QVERIFY(after.img == alone.img);
    }

    // "7*9 " is bold; every other font prints regular, also right after a
    // bold glyph of the same or another colour family.
    void boldOnlyFont4_data()
    {
        QTest::addColumn<int>("boldColour");
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("font");
        for (int boldColour : kFamilies)
            for (int colour : kFamilies)
                for (int font : {-1, 0, 1, 2, 3, 5, 6})
                    QTest::addRow("after bold %d: colour %d font %d", boldColour, colour, font)
                        << boldColour << colour << font;
    }
    void boldOnlyFont4()
    {
        QFETCH(int, boldColour);
        QFETCH(int, colour);
        QFETCH(int, font);
        const int code = 'H';
        // Reference: after a regular glyph of font 2 (same size as font 4).
        render(2, boldColour, code);
        const QImage plain = render(font, colour, code).img;
        init();
        const QImage bold4 = render(4, boldColour, code).img;
        const QImage after = render(font, colour, code).img;
        QVERIFY(after == plain);

        init();
        const QImage regular2 = render(2, boldColour, code).img;
        QVERIFY2(countOn(strokes(bold4, boldColour)) > countOn(strokes(regular2, boldColour)),
                 "font 4 is not heavier than font 2");
    }

    // Single colours against a plain print of the face: size and weight of
    // the font, the filler line above it, the lift of "7*17 Extra Wide" and
    // the stretch. Font -1 follows a "Small Font" glyph and keeps its size.
    void fontSizes_data()
    {
        QTest::addColumn<int>("font");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("printY");
        QTest::addColumn<double>("filler");
        QTest::newRow("5*6 Short") << 0 << 16.0 << false << 0 << 2.0;
        QTest::newRow("5*11 Short & Wide") << 1 << 16.0 << false << 0 << 2.0;
        QTest::newRow("7*6 [Default]") << 2 << 18.0 << false << 0 << 0.0;
        QTest::newRow("7*11 Wide") << 3 << 18.0 << false << 0 << 0.0;
        QTest::newRow("7*9 ") << 4 << 18.0 << true << 0 << 0.0;
        QTest::newRow("7*17 Extra Wide") << 5 << 21.0 << false << -3 << 0.0;
        QTest::newRow("Small Font") << 6 << 12.0 << false << 0 << 5.5;
        QTest::newRow("none after Small Font") << -1 << 12.0 << false << 0 << 0.0;
    }
    void fontSizes()
    {
        QFETCH(int, font);
        QFETCH(double, size);
        QFETCH(bool, bold);
        QFETCH(int, printY);
        QFETCH(double, filler);
        const int k = stretchOf(font);
        for (char ch : {'E', 'W', 'g'}) {
            init();
            render(6, 1, 'x');
            const QImage got = render(font, 1, ch).img;
            platform::PictureBox ref(16, 28);
            ref.ForeColor = kRed;
            int line = 0;
            if (filler > 0) {
                ref.FontSize = filler;
                line = ref.TextHeight();
            }
            ref.FontSize = size;
            ref.FontBold = bold;
            ref.CurrentY = printY + line;
            ref.Print(QString(QLatin1Char(ch)));
            const QString diff = firstDifference(strokes(got, 1), stretched(strokes(ref.image(), 1), k));
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("'%1': %2").arg(ch).arg(diff)));
        }
    }

    // Every lit pixel of a single colour is exactly the table's colour; -1
    // keeps the colour the cell had.
    void singleColours_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("font");
        for (int colour = 0; colour <= 7; ++colour)
            for (int font : {0, 1, 4, 5, 6})
                QTest::addRow("colour %d font %d", colour, font) << colour << font;
    }
    void singleColours()
    {
        QFETCH(int, colour);
        QFETCH(int, font);
        const QImage img = render(font, colour, 'M').img;
        int lit = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = px(img, x, y);
                if (p == kBlack)
                    continue;
                ++lit;
                QCOMPARE(p, kSingle[colour] | 0xff000000u);
            }
        QVERIFY(lit > 20);

        // No colour chosen: the cell's last fore colour.
        const QImage none = render(font, -1, 'M').img;
        QVERIFY(none == img);
    }

    // Texture mixes: every lit pixel shows the pattern's dot at the same
    // place of the cell; the pattern is not stretched in wide cells.
    void textureColours_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("font");
        for (int colour = 8; colour <= 11; ++colour)
            for (int font = -1; font <= 6; ++font)
                QTest::addRow("colour %d font %d", colour, font) << colour << font;
    }
    void textureColours()
    {
        QFETCH(int, colour);
        QFETCH(int, font);
        const QImage img = render(font, colour, 'W').img;
        int lit = 0, litRight = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = px(img, x, y);
                if (p == kBlack)
                    continue;
                ++lit;
                litRight += x >= 16;
                if (p != (expectedTexture(colour, x, y) | 0xff000000u))
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3").arg(x).arg(y).arg(p, 8, 16)));
            }
        QVERIFY(lit > 20);
        if (stretchOf(font) > 1)
            QVERIFY2(litRight > 0, "the wide cell shows nothing beyond column 15");
    }

    // Two colours: every pixel is the cell colour but the strokes.
    void twoColours_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("font");
        for (int colour = 12; colour <= 15; ++colour)
            for (int font : {-1, 0, 1, 4, 5, 6})
                QTest::addRow("colour %d font %d", colour, font) << colour << font;
    }
    void twoColours()
    {
        QFETCH(int, colour);
        QFETCH(int, font);
        const QImage img = render(font, colour, 'A').img;
        int glyph = 0, cell = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = px(img, x, y);
                if (p == (kTwoGlyph[colour - 12] | 0xff000000u))
                    ++glyph;
                else if (p == (kTwoCell[colour - 12] | 0xff000000u))
                    ++cell;
                else
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3").arg(x).arg(y).arg(p, 8, 16)));
            }
        QVERIFY(glyph > 20);
        QVERIFY(cell > glyph);
    }

    // The same character in the same font has the same strokes in every
    // colour family (texture mixes print "7*17 Extra Wide" on their own terms).
    void shapeAcrossColours_data()
    {
        QTest::addColumn<int>("font");
        for (int font = -1; font <= 6; ++font)
            QTest::addRow("font %d", font) << font;
    }
    void shapeAcrossColours()
    {
        QFETCH(int, font);
        const QImage ref = strokes(render(font, 1, 'R').img, 1);
        for (int colour = 0; colour <= 15; ++colour) {
            if (font == 5 && colour >= 8 && colour <= 11)
                continue;
            init();
            const QImage mask = strokes(render(font, colour, 'R').img, colour);
            const QString diff = firstDifference(ref, mask);
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("colour %1: %2").arg(colour).arg(diff)));
        }
    }

    // Wide fonts repeat every source column k times and are the narrow print
    // of the same size stretched; "7*17 Extra Wide" in single and two colours
    // is lifted by 3 pixels.
    void stretch_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("wide");
        QTest::addColumn<int>("narrow");
        for (int colour : {1, 3, 9, 10, 11, 13, 14}) {
            QTest::addRow("colour %d: font 1 = font 0 x2", colour) << colour << 1 << 0;
            QTest::addRow("colour %d: font 3 = font 2 x2", colour) << colour << 3 << 2;
        }
        for (int colour : {8, 10, 11})
            QTest::addRow("colour %d: font 5 = font 2 x3", colour) << colour << 5 << 2;
    }
    void stretch()
    {
        QFETCH(int, colour);
        QFETCH(int, wide);
        QFETCH(int, narrow);
        for (char ch : {'W', 'M', 'g', '@'}) {
            init();
            const QImage w = strokes(render(wide, colour, ch).img, colour);
            const QImage n = strokes(render(narrow, colour, ch).img, colour);
            const QString diff = firstDifference(w, stretched(n, stretchOf(wide)));
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("'%1': %2").arg(ch).arg(diff)));
        }
    }
    void extraWideLifted_data()
    {
        QTest::addColumn<int>("colour");
        QTest::newRow("single") << 5;
        QTest::newRow("two colours") << 12;
    }
    void extraWideLifted()
    {
        QFETCH(int, colour);
        for (char ch : {'W', 'g', 'E'}) {
            init();
            const QImage w = strokes(render(5, colour, ch).img, colour);
            // The same face at 21 points from the top of a narrow cell.
            platform::PictureBox &cell = *g_cell;
            cell.Cls();
            SetGlyphFont(cell, -1);
            SetGlyphColor(cell, colour);
            cell.FontSize = 21;
            g_glyphs->RenderGlyph(cell, ch, -1, colour);
            const QImage n = stretched(strokes(cell.image(), colour), 3);
            QVERIFY(countOn(w) > 20);
            for (int y = 0; y + 3 < 28; ++y)
                for (int x = 0; x < 48; ++x)
                    if (on(w, x, y) != on(n, x, y + 3))
                        QFAIL(qPrintable(QStringLiteral("'%1' differs at (%2, %3)").arg(ch).arg(x).arg(y)));
        }
    }

    // A blank advances like a "W": black in single colours and texture
    // mixes, a full cell of the cell colour in two colours.
    void blank_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("font");
        for (int colour : {1, 6, 8, 11, 12, 13, 14, 15})
            for (int font = -1; font <= 6; ++font)
                QTest::addRow("colour %d font %d", colour, font) << colour << font;
    }
    void blank()
    {
        QFETCH(int, colour);
        QFETCH(int, font);
        const Cell w = render(font, colour, 'W');
        const Cell b = render(font, colour, ' ');
        QCOMPARE(b.advance, w.advance);
        QCOMPARE(b.img.width(), expectedWidth(font));
        const QRgb fill = colour >= 12 ? kTwoCell[colour - 12] : kBlack;
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < b.img.width(); ++x)
                QCOMPARE(px(b.img, x, y), fill | 0xff000000u);
    }

    // The filler line: font 0 and "Small Font" print one line of the filler
    // size lower than the same size without filler (font -1 keeps the size
    // the cell last had).
    void fillerLine_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("font");
        QTest::addColumn<double>("fillerSize");
        for (int colour : kFamilies) {
            QTest::addRow("colour %d font 0", colour) << colour << 0 << 2.0;
            QTest::addRow("colour %d font 6", colour) << colour << 6 << 5.5;
        }
    }
    void fillerLine()
    {
        QFETCH(int, colour);
        QFETCH(int, font);
        QFETCH(double, fillerSize);
        platform::PictureBox probe;
        probe.FontSize = fillerSize;
        const int d = probe.TextHeight();
        QVERIFY(d >= 1);
        for (char ch : {'E', 'T', 'k'}) {
            init();
            const QImage withFiller = strokes(render(font, colour, ch).img, colour);
            const QImage without = strokes(render(-1, colour, ch).img, colour);
            QVERIFY(countOn(without) > 10);
            for (int y = 0; y < 28; ++y)
                for (int x = 0; x < 16; ++x) {
                    const bool expected = y >= d && on(without, x, y - d);
                    if (on(withFiller, x, y) != expected)
                        QFAIL(qPrintable(QStringLiteral("'%1' differs at (%2, %3), line %4").arg(ch).arg(x).arg(y).arg(d)));
                }
        }
    }

    // The stored dots of the pattern pictures, and a widened pattern box
    // showing the further columns of its bitmap.
    void patternPictures()
    {
        for (int colour = 8; colour <= 11; ++colour) {
            const QImage img = PatternImage(colour);
            QCOMPARE(img.size(), colour == 11 ? QSize(49, 29) : QSize(128, 30));
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    QCOMPARE(px(img, x, y), expectedTexture(colour, x, y) | 0xff000000u);
        }
        platform::PictureBox &p = g_glyphs->pic5;
        QCOMPARE(p.Width(), 16);
        p.setWidth(48);
        for (int x = 0; x < 48; ++x)
            QCOMPARE(p.Point(x, 27), expectedTexture(10, x, 27) | 0xff000000u);
        p.setWidth(16);
        p.Cls();
        QCOMPARE(p.Point(5, 5), expectedTexture(10, 5, 5) | 0xff000000u);
    }

    void codePage_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("A") << 65 << QStringLiteral("A");
        QTest::newRow("blank") << 32 << QStringLiteral(" ");
        QTest::newRow("euro") << 0x80 << QString(QChar(0x20AC));
        QTest::newRow("S caron") << 0x8A << QString(QChar(0x0160));
        QTest::newRow("e acute") << 0xE9 << QString(QChar(0xE9));
        QTest::newRow("y diaeresis") << 0xFF << QString(QChar(0xFF));
    }
    void codePage()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(GlyphText(code), text);
    }

    // One character per (font, colour) pair: every cell has strokes and the
    // advance of its font. With VORRANT_DUMP_PNG set, the sheet is written as
    // a PNG (into that folder, or the temporary folder).
    void allPairsSheet()
    {
        const int cellW = 48 + 4, cellH = 28 + 4;
        QImage sheet(7 * cellW, 16 * cellH, QImage::Format_RGB32);
        sheet.fill(qRgb(40, 40, 40));
        QPainter painter(&sheet);
        for (int colour = 0; colour <= 15; ++colour)
            for (int font = 0; font <= 6; ++font) {
                const Cell c = render(font, colour, 'A' + font);
                QCOMPARE(c.advance, expectedWidth(font));
                QVERIFY2(countOn(strokes(c.img, colour)) > 10,
                         qPrintable(QStringLiteral("font %1 colour %2 is empty").arg(font).arg(colour)));
                painter.drawImage(font * cellW + 2, colour * cellH + 2, c.img);
            }
        painter.end();
        const QByteArray where = qgetenv("VORRANT_DUMP_PNG");
        if (!where.isEmpty()) {
            const QString dir = QFileInfo(QString::fromLocal8Bit(where)).isDir()
                                    ? QString::fromLocal8Bit(where)
                                    : QDir::tempPath();
            const QString file = QDir(dir).filePath(QStringLiteral("vorrant-glyphs.png"));
            QVERIFY(sheet.save(file, "PNG"));
            qInfo("glyph sheet written to %s", qPrintable(file));
        }
    }
};

QTEST_MAIN(TstGlyphRenderer)
#include "tst_GlyphRenderer.moc"
