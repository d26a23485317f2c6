// The canvas editor's own routines: the caret shape, the selection, the
// view's part of a row break and of the canvas height, and the insertion of
// an item at the caret (appended at the end, laid into its paragraph inside
// the text).
#include "editor/CanvasEditor.h"

#include "editor/CanvasSelection.h"
#include "editor/ItemPictures.h"
#include "model/InsertChoices.h"
#include "platform/Seam.h"

#include <algorithm>

namespace editor {

using namespace CanvasItems;

CanvasEditor::CanvasEditor(model::Document &doc, model::InsertChoices &inserts, EditorView &view)
    : m_doc(doc), m_inserts(inserts), m_view(view)
{
    PicEdit.FontSize = 27;
    picMethod.assign(25, platform::PictureBox(80, 28));
    picSpeed.assign(8, platform::PictureBox(80, 28));
    picPause.assign(8, platform::PictureBox(80, 28));
}

void CanvasEditor::PlaceCaret() { m_view.showCaret(m_doc.CurX, m_doc.CurY); }

void CanvasEditor::ClearSelection() { CanvasSelection::ClearSelection(*this); }

void CanvasEditor::followRowBreak(const model::Change &ch)
{
    if (!ch.canvasGrown)
        return;
    // The scroll bar counts rows; the end state is computed directly in
    // 32-bit arithmetic, so rows far past a 16-bit limit keep
    // working.
    const int rows = m_doc.RowCount - kVisibleRows;
    ScrollMaxPx = rows * kRowHeight;
    m_view.setCanvasTop(-rows * kRowHeight);
    m_view.scrollToEnd(rows);
}

void CanvasEditor::FitCanvasHeight()
{
    const int h = kCanvasBaseHeight + kRowHeight * std::max(0, m_doc.RowCount - kVisibleRows);
    if (m_doc.picPrint.Height() != h)
        m_doc.picPrint.setHeight(h);
    m_view.setStripHeight(h);
}

void CanvasEditor::boxesFollow(int k)
{
    if (k < 0 || k > m_doc.LastItem)
        return;
    const int font = m_doc.Items[size_t(k)].FontIndex;
    const int color = m_doc.Items[size_t(k)].ColorIndex;
    // Entries out of range leave the box as it is.
    m_view.setFontIndex(font);
    m_view.setColorIndex(color);
}

void CanvasEditor::followBoxes(int fontIndex, int colorIndex)
{
    if (fontIndex >= 0 && fontIndex < m_view.fontCount())
        m_view.setFontIndex(fontIndex);
    if (colorIndex >= 0 && colorIndex < m_view.colorCount())
        m_view.setColorIndex(colorIndex);
}

// ---- insertion at the caret --------------------------------------------------

bool CanvasEditor::InsertItem(const Reflow::InsertSpec &spec)
{
    if (!CaretAtEnd())
        return Reflow::ReflowParagraph(*this, spec);
    CanvasItem probe;
    probe.setCode(spec.code);
    model::NewItem item;
    item.code = uchar(CodeCharOf(probe));
    item.param = CanvasItem::fixed(spec.param, 3);
    item.fontIndex = m_view.fontIndex();
    item.colorIndex = m_view.colorIndex();
    item.width = spec.width;
    item.rowBreak = m_doc.CurX > (spec.appendWrapLimit < 0 ? spec.endWrapLimit : spec.appendWrapLimit);
    item.picture = spec.picture;
    followRowBreak(m_doc.AppendItem(item));
    const CanvasItem &it = m_doc.Items.back();
    m_view.repaintRows(it.Row, it.Row);
    if (spec.boxesFollow) {
        const int font = it.FontIndex, colour = it.ColorIndex;
        m_view.setFontIndex(font);
        m_view.setColorIndex(colour);
    }
    return true;
}

void CanvasEditor::InsertBoxItem(int code, int n)
{
    if (!itemPicturesReady)
        InitItemPictures();
    std::vector<platform::PictureBox> &pics = code == 12 ? picMethod : code == 20 ? picSpeed : picPause;
    if (n < 0 || n >= int(pics.size()))
        return;
    if (!CaretAtEnd()) {
        if (code == 12)
            MiddleAddMethod(n);
        else if (code == 20)
            MiddleAddSpeed(n);
        else
            MiddleAddDelay(n);
        return;
    }
    InsertItem(Reflow::InsertSpec::ForItem(code, n, &pics[size_t(n)], 80));
}

void CanvasEditor::InsertDateTime(bool isDate)
{
    if (!itemPicturesReady)
        InitItemPictures();
    const int code = isDate ? m_inserts.DateFormatCode : m_inserts.TimeFormatCode;
    const QDateTime now = platform::seam().now();
    const QByteArray text = isDate ? ItemPictures::DateText(code, now, ItemPictures::SystemDateSeparator())
                                   : ItemPictures::TimeText(code, now, ItemPictures::SystemTimeSeparator());
    platform::PictureBox &box = isDate ? picDate : picTime;
    // Full size again before every draw (a recolouring may have narrowed it),
    // so no text is cut.
    box.setSize(isDate ? 592 : kCanvasWidth, 28);
    box.Cls();
    m_doc.SavedCurX = m_doc.CurX;
    m_doc.SavedCurY = m_doc.CurY;
    const int w = ItemPictures::DrawTextGlyphs(Glyphs, PicEdit, box, text, m_view.fontIndex(), m_view.colorIndex());
    if (!CaretAtEnd()) {
        if (isDate)
            MiddleAddDate(w);
        else
            MiddleAddTime(w);
    } else {
        Reflow::InsertSpec spec = Reflow::InsertSpec::ForItem(code, 0, &box, w);
        // A time that would end at 560 already opens a new row.
        if (!isDate)
            spec.appendWrapLimit = kRowWidth - 1 - w;
        InsertItem(spec);
    }
    PlaceCaret();
}

void CanvasEditor::InsertTemperature()
{
    if (!itemPicturesReady)
        InitItemPictures();
    Reflow::InsertSpec spec = Reflow::InsertSpec::ForItem(30, 0, &picTemperature, 48);
    spec.endWrapLimit = 512;
    spec.scroll = Reflow::ScrollStep::ScrollToCaret;
    InsertItem(spec);
    PlaceCaret();
}

} // namespace editor
