/*
 * Builds model::Document states for tests, either one item at a time, with optional painting of
 * each item on picPrint, or all at once from a list of row plans. The whole-document builders
 * begin from restart's state: one row, one paragraph, one file and a code-10 item at the origin.
 * The helpers that can add a row call growCanvas afterwards, so picPrint is always at least tall
 * enough for RowCount rows.
 */
#include "DocBuilder.h"

#include <algorithm>

namespace docbuild {

using namespace CanvasItems;

void restart(model::Document &d, int font, int color)
{
    d.Truncate(0);
    d.RowCount = 1;
    d.ParaCount = 1;
    d.FileCount = 1;
    d.CurX = 0;
    d.CurY = 0;
    d.CodeString = QByteArray(1, char(10));
    d.RecordItem(10, 0, font, color);
}

namespace {
// The decision uses CurX from before the item is appended. Under Typed, a 48-wide item breaks only
// past 512 (at 512 it stays, at 528 it breaks), a 32-wide item only past 528, and any other width
// once CurX reaches kRowWidth.
bool breaksRow(const model::Document &d, int width, Wrap wrap)
{
    switch (wrap) {
    case Wrap::None: return false;
    case Wrap::Fits: return d.CurX + width > kRowWidth;
    case Wrap::Typed:
        if (width == 48)
            return d.CurX > 512;
        if (width == 32)
            return d.CurX > 528;
        return d.CurX >= kRowWidth;
    }
    return false;
}
} // namespace

model::Change append(model::Document &d, int code, int n, int width, Wrap wrap, int font, int color,
                     const Painter &paint)
{
    model::NewItem item;
    item.code = code;
    item.n = n;
    item.fontIndex = font;
    item.colorIndex = color;
    item.width = width;
    // rowBreak must be computed before AppendItem, because appending moves CurX.
    item.rowBreak = breaksRow(d, width, wrap);
    const model::Change ch = d.AppendItem(item);
    growCanvas(d);
    // The painter is called after AppendItem, so CurX - width is the x at which the item began.
    if (paint)
        paint(d.picPrint, d.Items.back(), d.CurX - width, d.CurY, width);
    return ch;
}

// Paragraph ends take no width, so the mark is painted at CurX with kMarkWidth; no row is added,
// so the canvas is not grown.
model::Change paragraphEnd(model::Document &d, int font, int color, const Painter &paintMark,
                           const platform::PictureBox *mark)
{
    model::NewItem pe;
    pe.code = 13;
    pe.fontIndex = font;
    pe.colorIndex = color;
    pe.width = 0;
    pe.picture = mark;
    pe.paintWidth = kMarkWidth;
    const model::Change ch = d.AppendItem(pe);
    if (paintMark)
        paintMark(d.picPrint, d.Items.back(), d.CurX, d.CurY, kMarkWidth);
    return ch;
}

model::Change nextParagraph(model::Document &d, bool newMessage, int font, int color)
{
    const model::Change ch = d.NewParagraphRow(font, color, newMessage);
    growCanvas(d);
    return ch;
}

void enter(model::Document &d, bool newMessage, int font, int color, const Painter &paintMark,
           const platform::PictureBox *mark)
{
    paragraphEnd(d, font, color, paintMark, mark);
    nextParagraph(d, newMessage, font, color);
}

model::Change rowBreak(model::Document &d, int font, int color)
{
    const model::Change ch = d.NewRow(font, color);
    growCanvas(d);
    return ch;
}

// Grows only: a canvas that is already taller is left as it is.
void growCanvas(model::Document &d)
{
    const int need = d.RowCount * kRowHeight + 2;
    if (d.picPrint.Height() < need)
        d.picPrint.setHeight(need);
}

void buildRows(model::Document &d, const std::vector<RowPlan> &rows)
{
    // An empty plan list still restarts, with font 2 and colour 1.
    restart(d, rows.empty() ? 2 : rows[0].font, rows.empty() ? 1 : rows[0].color);
    for (size_t r = 0; r < rows.size(); ++r) {
        const RowPlan &plan = rows[r];
        if (r > 0) {
            if (rows[r - 1].paragraphEnd)
                d.NewParagraphRow(plan.font, plan.color, plan.newMessage);
            else
                d.NewRow(plan.font, plan.color);
        }
        for (int w : plan.widths) {
            model::NewItem item;
            // Codes cycle through 'A' to 'Z' by the item count, which includes the item placed by
            // restart.
            item.code = 'A' + int(d.Items.size() % 26);
            item.fontIndex = plan.font;
            item.colorIndex = plan.color;
            item.width = w;
            d.AppendItem(item);
        }
        if (plan.paragraphEnd) {
            model::NewItem pe;
            pe.code = 13;
            pe.fontIndex = plan.font;
            pe.colorIndex = plan.color;
            d.AppendItem(pe);
        }
    }
    // Unlike growCanvas, this sets the height outright: it stays at kCanvasBaseHeight until
    // RowCount exceeds kVisibleRows, then adds kRowHeight for each further row.
    d.picPrint.setHeight(std::max(kCanvasBaseHeight, kCanvasBaseHeight + kRowHeight * (d.RowCount - kVisibleRows)));
}

void letters(model::Document &d, int chars)
{
    restart(d);
    for (int i = 0; i < chars; ++i)
        append(d, 'A' + i % 26, 0, 16, Wrap::None);
}

std::vector<RowPlan> typedRows(int n)
{
    std::vector<RowPlan> rows;
    // Rows hold at most 35 items of width 16; for example, n = 80 gives rows of 35, 35 and 10, and
    // n = 0 still gives one empty row.
    while (n > 0 || rows.empty()) {
        RowPlan r;
        const int k = std::min(n, 35);
        r.widths.assign(size_t(k), 16);
        rows.push_back(r);
        n -= k;
    }
    return rows;
}

} // namespace docbuild
