#include "editor/CanvasSelection.h"

#include "editor/CanvasEditor.h"
#include "editor/ItemPictures.h"
#include "editor/PickerPictures.h"
#include "model/CanvasItems.h"
#include "model/Document.h"
#include "model/GlyphRenderer.h"
#include "platform/Seam.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace CanvasSelection {

void ClearSelection(editor::CanvasEditor &ed)
{
    // The frames are drawn over the canvas, not into it: wiping them needs no
    // copy of the canvas, only a repaint.
    if (ed.doc().Sel.Clear())
        ed.view().refreshCanvas();
}

int ItemAtPoint(const model::Document &d, double x, double y)
{
    using namespace CanvasItems;
    using namespace GlyphCells;
    const auto X = [&d](int k) { return d.Items[size_t(k)].X; };
    const auto Y = [&d](int k) { return d.Items[size_t(k)].Y; };
    // Halves round to even, as the rounding of the coordinates does.
    const double xs = 16.0 * std::nearbyint(x / 16.0);
    const int ys = kRowHeight * (int(std::nearbyint(y)) / kRowHeight);
    const CanvasItem &last = d.Items[size_t(d.LastItem)];
    if (last.Y < ys)
        return d.LastItem;
    if (last.Y == ys && last.X <= xs)
        return d.LastItem;
    if (xs <= 0 && ys <= 0)
        return 0;
    for (int i = 1; i <= d.LastItem; ++i) {
        if (X(i) == xs && Y(i) == ys)
            return i;
        if (X(i - 1) < xs && xs < X(i) && Y(i) == ys)
            return i;
        if (X(i - 1) < xs && Y(i - 1) == ys && Y(i) > ys)
            return i - 1;
    }
    return 0;
}

namespace {

// What the recolouring redraws an item from, by its kind.
enum class RecolorKind { ColourOnly, Typed, Time, Date, Symbol, ExtChar };

RecolorKind recolorKindOf(const CanvasItem &it)
{
    const QByteArray param = it.Param.trimmed();
    if (param == "0")
        return RecolorKind::Typed;
    if (param == "3")
        return RecolorKind::Time;
    if (param == "4")
        return RecolorKind::Date;
    if (it.Code == "16")
        return RecolorKind::Symbol;
    if (it.Code == "23")
        return RecolorKind::ExtChar;
    return RecolorKind::ColourOnly;
}

// Copies the top-left of pic into the cell of item i, never past the cell:
// [X(i - 1), X(i)) on the row of item i - 1, 28 high.
void drawIntoCell(model::Document &d, int i, const platform::PictureBox &pic, int width)
{
    const CanvasItem &before = d.Items[size_t(i - 1)];
    const int w = std::min(width, d.Items[size_t(i)].X - before.X);
    if (w > 0)
        platform::BitBlt(d.picPrint, before.X, before.Y, w, CanvasItems::kRowHeight, pic, 0, 0);
}

// The text of a time or date item drawn now in its own font and colour into
// its box, the box as wide as the text; returns that width.
int drawItemText(editor::CanvasEditor &ed, const CanvasItem &it, bool isDate, const QDateTime &now, int colour)
{
    const int code = it.Code.trimmed().toInt();
    const QByteArray text = isDate ? ItemPictures::DateText(code, now, ItemPictures::SystemDateSeparator())
                                   : ItemPictures::TimeText(code, now, ItemPictures::SystemTimeSeparator());
    platform::PictureBox &box = isDate ? ed.picDate : ed.picTime;
    box.setSize(CanvasItems::kCanvasWidth, CanvasItems::kRowHeight);
    box.Cls();
    const int w = ItemPictures::DrawTextGlyphs(ed.Glyphs, ed.PicEdit, box, text, it.FontIndex, colour);
    box.setWidth(std::max(1, w));
    return w;
}

} // namespace

void RecolorItems(editor::CanvasEditor &ed, int first, int last)
{
    model::Document &d = ed.doc();
    editor::EditorView &view = ed.view();
    if (d.IsSaved)
        view.FirstEditBlock(false, true);
    const int32_t curX = d.CurX, curY = d.CurY;
    const int colour = view.colorIndex();
    first = std::max(first, 1);
    last = std::min(last, d.LastItem);
    if (colour < 0)
        last = first - 1;   // no entry chosen: nothing to give the items
    const QDateTime now = platform::seam().now();
    editor::PickerPictures *pickers = ed.pickerPictures();
    platform::PictureBox glyph(1, CanvasItems::kRowHeight);   // a stretched extended character
    for (int i = first; i <= last; ++i) {
        CanvasItem &it = d.Items[size_t(i)];
        it.ColorIndex = colour;
        // The font box shows the item's font while it is redrawn (a picker
        // loaded now takes its stretch from it); its choice handler runs once,
        // at the end.
        view.showFontIndex(it.FontIndex);
        const RecolorKind kind = recolorKindOf(it);
        switch (kind) {
        case RecolorKind::Typed: {
            const int w = GlyphCells::RenderGlyphCell(ed.Glyphs, ed.PicEdit, uchar(it.Code.at(0)), it.FontIndex, colour);
            drawIntoCell(d, i, ed.PicEdit, w);
            ed.PicEdit.setSize(GlyphCells::kCellWidth, CanvasItems::kRowHeight);
            break;
        }
        case RecolorKind::Time:
        case RecolorKind::Date: {
            const bool isDate = kind == RecolorKind::Date;
            const int w = drawItemText(ed, it, isDate, now, colour);
            drawIntoCell(d, i, isDate ? ed.picDate : ed.picTime, w);
            break;
        }
        case RecolorKind::Symbol:
            if (pickers) {
                const int32_t symbol = CanvasItems::ParamNumber(it.Param, 2);
                if (const platform::PictureBox *pic = pickers->recoloredSymbol(symbol, colour))
                    drawIntoCell(d, i, *pic, pic->Width());
            }
            break;
        case RecolorKind::ExtChar:
            if (pickers) {
                model::ExtCharSet set{};
                const platform::PictureBox *pic =
                    pickers->recoloredExtChar(CanvasItems::ParamNumber(it.Param, 2), colour, set);
                if (!pic)
                    break;
                // Stretched for the item's font as an insertion in that font
                // stretches it (whole pixels, nearest source pixel), black
                // beyond, cut to the cell.
                const model::ExtCharScale scale = model::extCharScale(set, it.FontIndex);
                const int cell = it.X - d.Items[size_t(i - 1)].X;
                if (cell <= 0)
                    break;
                glyph.setSize(cell, CanvasItems::kRowHeight);
                glyph.Cls();
                platform::StretchBlt(glyph, 0, 0, int(std::lround(pic->Width() * scale.scaleX)),
                                     int(std::lround(pic->Height() * scale.scaleY)), *pic, 0, 0, pic->Width(),
                                     pic->Height());
                drawIntoCell(d, i, glyph, cell);
            }
            break;
        case RecolorKind::ColourOnly:
            break;
        }
    }
    d.CurX = curX;
    d.CurY = curY;
    if (first <= last)
        view.setFontIndex(d.Items[size_t(last)].FontIndex);
    d.picPrint.Refresh();
    view.refreshCanvas();
}

} // namespace CanvasSelection
