#include "model/GlyphRenderer.h"

#include "model/Palette.h"
#include "platform/PictureBox.h"

#include <array>
#include <cmath>

namespace GlyphCells {

namespace {

using platform::PictureBox;

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kYellow = qRgb(255, 255, 0);

// ---- the font table -------------------------------------------------------
//
// One row per font index 0..6, and a last row for any other index (-1 when
// the font box has no choice). Narrow rows (stretch 1) print at the glyph
// cell's size and weight; wide rows print at their own size in regular
// weight into a 16-wide print box that is then stretched k times across.
struct FontLeaf {
    int stretch;        // k: 1, 2 or 3; the cell is 16 * k wide and the caret advances as much
    double size;        // points of a wide print (narrow rows use the cell's size)
    int printY;         // print position y (x is always 0)
    int fillerBlanks;   // blanks of the filler line before the character; 0 none
    double fillerSize;  // points of the filler line
};
using FontTable = std::array<FontLeaf, 8>;

// Single colours: printed straight into the cell, wide fonts through picTemp.
constexpr FontTable kSingleFonts{{
    {1, 0, 0, 3, 2},     // 0 "5*6 Short"
    {2, 16, 0, 3, 2},    // 1 "5*11 Short & Wide"
    {1, 0, 0, 0, 0},     // 2 "7*6 [Default]"
    {2, 18, 0, 0, 0},    // 3 "7*11 Wide"
    {1, 0, 0, 0, 0},     // 4 "7*9 " (bold through the cell's weight)
    {3, 21, -3, 0, 0},   // 5 "7*17 Extra Wide"
    {1, 0, 0, 3, 5.5},   // 6 "Small Font"
    {1, 0, 0, 0, 0},     // any other index
}};

// Texture mixes: four-blank filler; "7*17 Extra Wide" at 18 points from the top.
constexpr FontTable kTextureFonts{{
    {1, 0, 0, 4, 2},
    {2, 16, 0, 4, 2},
    {1, 0, 0, 0, 0},
    {2, 18, 0, 0, 0},
    {1, 0, 0, 0, 0},
    {3, 18, 0, 0, 0},
    {1, 0, 0, 4, 5.5},
    {1, 0, 0, 0, 0},
}};

// Two-colour schemes: the single-colour rows with a four-blank filler.
constexpr FontTable kTwoColorFonts{{
    {1, 0, 0, 4, 2},
    {2, 16, 0, 4, 2},
    {1, 0, 0, 0, 0},
    {2, 18, 0, 0, 0},
    {1, 0, 0, 0, 0},
    {3, 21, -3, 0, 0},
    {1, 0, 0, 4, 5.5},
    {1, 0, 0, 0, 0},
}};

const FontLeaf &leafFor(const FontTable &table, int fontIndex)
{
    return (fontIndex >= 0 && fontIndex <= 6) ? table[size_t(fontIndex)] : table[7];
}

// ---- colour tables ------------------------------------------------------------

// The plain and two-colour entries are model/Palette.h's.

// "Saw Tooth Mix": the stored dots, row by row from the top (R red, G green).
constexpr std::array<const char *, 29> kSawTooth{
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG",
    "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR",
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG",
    "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG",
    "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR",
    "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR",
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG",
    "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG",
    "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR",
    "RRRRRRRRRRRRRRRRRGGGRGGGGRRGGGRRRRRRRRRRRRRRRRRGG",
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG",
    "GGGRRGGGRRGGGGRRGRRRRRRRRRRRRGGGGRRGGGRRGGGGRRGRR",
    "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR",
    "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR",
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG",
    "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG",
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG",
    "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR",
    "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR",
    "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR",
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG",
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGRGGGGRRGGGRRGGGGRRGGG",
    "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGGG",
    "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRGR",
    "RGRRRRRRRRRGRRRRRGRRRRRGRRRRRRRGRRRRRRRRRGRRRRRGR",
};

QImage patternImage(int w, int h, QRgb (*dot)(int x, int y))
{
    QImage img(w, h, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, dot(x, y));
    return img;
}

// The pattern picture and work box of a texture mix 8..11.
struct TextureBoxes {
    PictureBox &pattern;
    PictureBox &work;
};
TextureBoxes textureBoxes(GlyphRenderer &m, int colorIndex)
{
    switch (colorIndex) {
    case 8: return {m.Pic1, m.Pic2};
    case 9: return {m.pic3, m.pic4};
    case 10: return {m.pic5, m.pic6};
    default: return {m.pic7, m.pic8};
    }
}

// ---- printing -------------------------------------------------------------------
//
// Every print below goes through PictureBox::Print with the box's
// FontSmoothing left off: glyphs are printed without smoothing, so a stroke
// pixel is exactly the fore colour and every other pixel keeps what was
// there. The texture mixes depend on it (they keep every pixel that is not
// pure white) and the colours of a cell are exact.

// The filler line: the blanks at the tiny filler size as a line of their own,
// so the character that follows is printed one filler line lower. The size
// is kept as whole points (rounded to the nearest, halves to even) and set
// again afterwards.
void fillerPrint(PictureBox &box, const FontLeaf &leaf)
{
    if (leaf.fillerBlanks <= 0)
        return;
    const double kept = std::nearbyint(box.FontSize);
    box.FontSize = leaf.fillerSize;
    box.Print(QString(leaf.fillerBlanks, QLatin1Char(' ')));
    box.FontSize = kept;
}

// Prints the character as a line of its own (the position after it is unused).
void printGlyph(PictureBox &box, int code)
{
    Q_ASSERT(!box.FontSmoothing);
    box.Print(GlyphText(code));
}

void setPrintPosition(PictureBox &box, const FontLeaf &leaf)
{
    box.CurrentX = 0;
    box.CurrentY = leaf.printY;
}

// Widens (k > 1) or narrows (k < 0: divide) a box by a whole factor.
void widen(PictureBox &box, int k) { box.setWidth(box.Width() * k); }
void narrow(PictureBox &box, int k) { box.setWidth(box.Width() / k); }

// ---- the three colour families --------------------------------------------------

// Colours 0..7 and any index outside 8..15: narrow fonts print straight into
// the cell in its fore colour; wide fonts print into picTemp and are
// stretched into the cell.
int renderSingleColor(GlyphRenderer &m, PictureBox &cell, const FontLeaf &leaf, int code)
{
    const int k = leaf.stretch;
    if (k == 1) {
        fillerPrint(cell, leaf);
        printGlyph(cell, code);
        return kCellWidth;
    }
    PictureBox &box = m.picTemp;
    widen(cell, k);
    box.setBackColor(kBlack);   // clears to black
    setPrintPosition(box, leaf);
    box.ForeColor = cell.ForeColor;
    fillerPrint(box, leaf);
    box.FontSize = leaf.size;
    box.FontBold = false;
    printGlyph(box, code);
    box.Refresh();
    // Every column of the print box becomes k columns of the cell; whatever
    // the print reached beyond the box's 16 columns is already cut.
    cell.PaintPicture(box, 0, 0, box.Width() * k, box.Height());
    cell.Refresh();
    box.ForeColor = kBlack;
    return kCellWidth * k;
}

// Colours 8..11: the character is printed black on white in picTemp, ORed
// onto a copy of the pattern in the work box (strokes keep the pattern's
// dots, the rest turns white) and copied onto the black cell with white
// transparent. The pattern itself is never stretched: a wide cell shows
// 32 or 48 of its columns.
int renderTexture(GlyphRenderer &m, PictureBox &cell, const FontLeaf &leaf, int colorIndex, int code)
{
    PictureBox &box = m.picTemp;
    PictureBox &stretch = m.picBigTemp;
    TextureBoxes tb = textureBoxes(m, colorIndex);
    const int k = leaf.stretch;
    if (k > 1) {
        widen(cell, k);
        widen(tb.work, k);
        widen(tb.pattern, k);
        widen(stretch, k);
    }
    platform::BitBlt(tb.work, 0, 0, tb.pattern.Width(), tb.pattern.Height(), tb.pattern, 0, 0,
                     platform::SRCCOPY);
    if (k > 1)
        box.Cls();
    box.setBackColor(kWhite);
    if (k == 1) {
        box.FontSize = cell.FontSize;
        box.FontBold = cell.FontBold;
    } else {
        box.FontSize = leaf.size;
        box.FontBold = false;
    }
    box.ForeColor = kBlack;   // the strokes must be black to let the pattern through
    setPrintPosition(box, leaf);
    fillerPrint(box, leaf);
    printGlyph(box, code);
    if (k == 1) {
        platform::BitBlt(tb.work, 0, 0, box.Width(), box.Height(), box, 0, 0, platform::SRCPAINT);
    } else {
        box.Refresh();
        stretch.PaintPicture(box, 0, 0, box.Width() * k, box.Height());
        platform::BitBlt(tb.work, 0, 0, stretch.Width(), stretch.Height(), stretch, 0, 0,
                         platform::SRCPAINT);
    }
    tb.work.Refresh();
    platform::TransparentBlt(cell, 0, 0, tb.work.Width(), tb.work.Height(), tb.work, 0, 0,
                             tb.work.Width(), tb.work.Height(), kWhite);
    cell.Refresh();
    box.setBackColor(kBlack);
    if (k > 1) {
        narrow(tb.work, k);
        narrow(tb.pattern, k);
        narrow(stretch, k);
    }
    return kCellWidth * k;
}

// Colours 12..15: the character in the glyph colour on picTemp1 filled with
// the cell colour, copied (wide fonts: stretched through picBigTemp1) onto
// the cell.
int renderTwoColor(GlyphRenderer &m, PictureBox &cell, const FontLeaf &leaf, int colorIndex, int code)
{
    PictureBox &box = m.picTemp1;
    PictureBox &stretch = m.picBigTemp1;
    const model::TwoColors colors = model::kTwoColorSchemes[size_t(colorIndex - 12)];
    const int k = leaf.stretch;
    if (k == 1) {
        box.setBackColor(colors.cell);
        box.ForeColor = colors.item;
        box.FontSize = cell.FontSize;
        box.FontBold = cell.FontBold;
        setPrintPosition(box, leaf);
        fillerPrint(box, leaf);
        printGlyph(box, code);
        platform::BitBlt(cell, 0, 0, box.Width(), box.Height(), box, 0, 0, platform::SRCCOPY);
        cell.Refresh();
        return kCellWidth;
    }
    widen(cell, k);
    widen(stretch, k);
    setPrintPosition(box, leaf);
    box.setBackColor(colors.cell);   // fills; the print position stays
    box.ForeColor = colors.item;
    box.FontSize = leaf.size;
    box.FontBold = false;
    fillerPrint(box, leaf);
    printGlyph(box, code);
    box.Refresh();
    stretch.PaintPicture(box, 0, 0, box.Width() * k, box.Height());
    platform::BitBlt(cell, 0, 0, stretch.Width(), stretch.Height(), stretch, 0, 0,
                     platform::SRCCOPY);
    cell.Refresh();
    narrow(stretch, k);
    return kCellWidth * k;
}

} // namespace

void SetGlyphColor(PictureBox &cell, int colorIndex)
{
    if (colorIndex >= 0 && colorIndex <= 7)
        cell.ForeColor = model::kPlainColors[size_t(colorIndex)];
}

void SetGlyphFont(PictureBox &cell, int fontIndex)
{
    cell.FontBold = false;
    switch (fontIndex) {
    case 0: cell.FontSize = 16; break;
    case 2: cell.FontSize = 18; break;
    case 4: cell.FontSize = 18; cell.FontBold = true; break;
    case 6: cell.FontSize = 12; break;
    default: break;   // 1, 3, 5 and no choice keep the size
    }
}

GlyphRenderer::GlyphRenderer()
{
    picTemp.ForeColor = kBlack;
    picTemp.FontSize = 24;
    picTemp1.FontSize = 8.25;
    InitPatternPictures();
}

int GlyphRenderer::RenderGlyph(PictureBox &cell, int code, int fontIndex, int colorIndex)
{
    cell.setWidth(kCellWidth);
    if (colorIndex >= 8 && colorIndex <= 11)
        return renderTexture(*this, cell, leafFor(kTextureFonts, fontIndex), colorIndex, code);
    if (colorIndex >= 12 && colorIndex <= 15)
        return renderTwoColor(*this, cell, leafFor(kTwoColorFonts, fontIndex), colorIndex, code);
    return renderSingleColor(*this, cell, leafFor(kSingleFonts, fontIndex), code);
}

int RenderGlyphCell(GlyphRenderer &glyphs, PictureBox &cell, int code, int fontIndex, int colorIndex)
{
    cell.Cls();
    SetGlyphFont(cell, fontIndex);
    SetGlyphColor(cell, colorIndex);
    return glyphs.RenderGlyph(cell, code, fontIndex, colorIndex);
}

QImage PatternImage(int colorIndex)
{
    switch (colorIndex) {
    case 8:   // "Layer Mix(Rainbow)": one-dot rows red, green, yellow
        return patternImage(128, 30, [](int, int y) {
            constexpr QRgb rows[3] = {kRed, kGreen, kYellow};
            return rows[y % 3];
        });
    case 9:   // "Bright Layer Mix(Rainbow)": rows of period 7
        return patternImage(128, 30, [](int, int y) {
            const int r = y % 7;
            return r < 2 ? kRed : r < 4 ? kYellow : kGreen;
        });
    case 10:   // "Vertical Mix": columns of period 8
        return patternImage(128, 30, [](int x, int) {
            const int c = x % 8;
            return c < 2 ? kRed : c < 4 ? kGreen : kYellow;
        });
    case 11:   // "Saw Tooth Mix"
        return patternImage(49, 29, [](int x, int y) {
            return kSawTooth[size_t(y)][x] == 'G' ? kGreen : kRed;
        });
    default:
        return QImage();
    }
}

void GlyphRenderer::InitPatternPictures()
{
    GlyphRenderer &m = *this;
    for (int c = 8; c <= 11; ++c) {
        TextureBoxes tb = textureBoxes(m, c);
        for (PictureBox *b : {&tb.pattern, &tb.work}) {
            b->setSize(kCellWidth, 28);
            b->setBackColor(kBlack);
        }
        tb.pattern.setPicture(PatternImage(c));
        tb.work.setPicture(QImage());
    }
    for (PictureBox *b : {&m.picBigTemp, &m.picBigTemp1}) {
        b->setSize(kCellWidth, 28);
        b->setBackColor(kBlack);
    }
}

QString GlyphText(int code)
{
    // Windows-1252 in 0x80..0x9F; the holes map to the same control codes.
    static constexpr char16_t k80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    const int c = code & 0xFFFF;
    if (c >= 0x80 && c <= 0x9F)
        return QString(QChar(k80[c - 0x80]));
    return QString(QChar(char16_t(c)));
}

} // namespace GlyphCells
