// Enter and Ctrl+Enter on the canvas: paragraph ends, row starts and new
// messages. Nothing is drawn again from the item list: the return mark is
// copied from picReturn and rows that move are moved as pixel blocks.
#include "editor/CanvasEditor.h"
#include "model/CanvasItems.h"
#include "platform/Seam.h"

#include <algorithm>

namespace editor {

using namespace CanvasItems;

namespace {

CanvasItem makeRowStart(const CanvasItem &like)
{
    CanvasItem it = like;
    it.setCode("10");
    it.setParam("7");
    it.X = 0;
    return it;
}

CanvasItem makeParagraphEnd(const CanvasItem &like)
{
    CanvasItem it = like;
    it.setCode("13");
    it.setParam("2");
    return it;
}

// Puts an empty row (the row start rs and its paragraph end) in front of
// item at, and moves every later item one row down into the next paragraph
// (and, for a new message, into the next message).
void insertEmptyRow(model::Document &d, int at, const CanvasItem &rs, bool newMessage)
{
    std::vector<CanvasItem> pair{rs, makeParagraphEnd(rs)};
    d.Splice(at, at - 1, pair, model::Shift{1, 1, newMessage ? 1 : 0});
}

} // namespace

// Appends the row start of a new row (and paragraph) at the end of the text:
// the second half of Enter at the end.
void CanvasEditor::appendRowStart()
{
    m_doc.NewParagraphRow(m_view.fontIndex(), m_view.colorIndex(), false);
    FitCanvasHeight();
    if (m_doc.RowCount >= 10) {
        // The view goes to the end.
        m_view.setScrollMax(std::max(0, m_doc.RowCount - 10));
        m_view.setScrollValue(m_view.scrollMax());
        m_view.ResetVscroll();
    }
}

// Appends a paragraph end at the caret, its return mark drawn there.
void CanvasEditor::appendParagraphEnd()
{
    model::NewItem pe;
    pe.code = 13;
    pe.fontIndex = m_view.fontIndex();
    pe.colorIndex = m_view.colorIndex();
    pe.width = 0;
    pe.picture = &picReturn;
    pe.paintWidth = picReturn.Width();
    m_doc.AppendItem(pe);
    m_doc.picPrint.Refresh();
}

void CanvasEditor::BottomReturn()
{
    appendParagraphEnd();
    appendRowStart();
    platform::seam().beep();
    PlaceCaret();
}

void CanvasEditor::TopReturn()
{
    if (m_doc.CurX == 0 && m_doc.CurY == 0)
        return;
    const int r = caretItem();
    if (r < 1)
        return;
    const CanvasItem old = m_doc.Items[size_t(r)];       // the caret row's row start
    const CanvasItem &above = m_doc.Items[size_t(r - 1)];
    const int caretRow = old.Row;
    const int oldRows = m_doc.RowCount;

    // The new pair takes the caret row. It keeps the paragraph number of the
    // caret row, so at the start of a soft-wrapped row it ends the paragraph
    // of the rows above; the rest moves down as the next paragraph.
    CanvasItem rs = makeRowStart(old);
    rs.FontIndex = above.FontIndex;
    rs.ColorIndex = above.ColorIndex;
    rs.Y = m_doc.CurY;
    insertEmptyRow(m_doc, r, rs, false);
    m_doc.RowCount += 1;
    m_doc.ParaCount += 1;

    FitCanvasHeight();
    if (m_doc.RowCount >= 10) {
        m_view.setScrollMax(m_doc.RowCount - 10);
        if (m_doc.CurY > 224)
            m_view.setScrollValue(std::min(m_doc.CurY / kRowHeight - 8, m_view.scrollMax()));
        m_view.ResetVscroll();
    }
    for (int m = old.FileNo + 1; m <= m_doc.FileCount && m <= kMaxMessages; ++m)
        m_view.label(m - 1).Top += kRowHeight;

    // The caret row and everything below move one row down, full width.
    const int W = m_doc.picPrint.Width();
    const int block = (oldRows - caretRow + 1) * kRowHeight;
    platform::BitBlt(m_doc.picPrint, 0, m_doc.CurY + kRowHeight, W, block, m_doc.picPrint, 0, m_doc.CurY);
    m_doc.picPrint.FillRect(0, m_doc.CurY, W, kRowHeight, qRgb(0, 0, 0));
    drawReturnMark(0, m_doc.CurY);
    m_doc.CurY += kRowHeight;
    m_doc.picPrint.Refresh();
    PlaceCaret();
}

void CanvasEditor::RightReturn()
{
    const int i = caretItem();
    if (i < 0)
        return;
    if (i >= m_doc.LastItem) {
        // Nothing follows the caret item: this is the end of the text.
        BottomReturn();
        return;
    }
    if (m_doc.Items[size_t(i + 1)].Code != QByteArray("13")) {
        // The soft row break after the full row becomes a paragraph end.
        CanvasItem pe = makeParagraphEnd(m_doc.Items[size_t(i)]);
        pe.X = m_doc.CurX;
        pe.Y = m_doc.CurY;
        std::vector<CanvasItem> one{pe};
        m_doc.Splice(i + 1, i, one, model::Shift{0, 1, 0});
        m_doc.ParaCount += 1;
        drawReturnMark(m_doc.CurX, m_doc.CurY);
        m_doc.picPrint.Refresh();
    }
    if (i + 2 > m_doc.LastItem) {
        // The text ends with this paragraph end (a Backspace removed the row
        // start after it): open the next row again.
        appendRowStart();
        PlaceCaret();
        return;
    }
    m_doc.CurX = 0;
    m_doc.CurY = m_doc.Items[size_t(i + 2)].Y;
    PlaceCaret();
}

void CanvasEditor::CtrlBottomReturn()
{
    if (m_doc.LastItem < 1)
        return;
    if (m_doc.FileCount >= kMaxMessages) {
        // No label is left for another message.
        PlaceCaret();
        return;
    }
    auto dropLast = [this] { m_doc.Truncate(m_doc.LastItem - 1); };
    if (m_doc.Items.back().isParagraphEnd())
        dropLast();
    if (m_doc.LastItem >= 1 && m_doc.Items[size_t(m_doc.LastItem)].isParagraphEnd() &&
        m_doc.Items[size_t(m_doc.LastItem - 1)].isParagraphEnd())
        dropLast();
    m_doc.CurX = m_doc.Items.back().X;
    m_doc.CurY = m_doc.Items.back().Y;
    appendParagraphEnd();
    m_doc.NewParagraphRow(m_view.fontIndex(), m_view.colorIndex(), true);

    platform::FileLabel &next = m_view.label(m_doc.FileCount - 1);
    next.Left = m_view.label(0).Left;
    next.Top = m_doc.CurY + 6;
    next.Visible = true;
    m_view.SelectLabel(m_doc.FileCount - 1);

    FitCanvasHeight();
    if (m_doc.RowCount >= 10) {
        m_view.setScrollMax(std::max(0, m_doc.RowCount - 10));
        m_view.setScrollValue(m_view.scrollMax());
        m_view.setCanvasTop(-kRowHeight * m_view.scrollValue());
        m_view.refreshCanvas();
    }
    platform::seam().beep();
    PlaceCaret();
}

void CanvasEditor::CtrlMidReturn()
{
    const int i = caretItem();
    if (i >= 0)
        CtrlMidReturn(i);
}

void CanvasEditor::CtrlMidReturn(int i)
{
    if (i < 0 || i > m_doc.LastItem)
        return;
    if (m_doc.FileCount >= kMaxMessages) {
        PlaceCaret();
        return;
    }
    const int f = m_doc.Items[size_t(i)].FileNo;
    int s = -1;
    for (int k = 0; k <= m_doc.LastItem; ++k)
        if (m_doc.Items[size_t(k)].FileNo > f) {
            s = k;
            break;
        }
    if (s < 1)
        return;   // no later message: Ctrl+Enter at the end handles that
    const int oldRows = m_doc.RowCount;
    const CanvasItem next = m_doc.Items[size_t(s)];   // the row start of message f + 1
    const int top = next.Y;

    CanvasItem rs = makeRowStart(next);
    rs.FileNo = f + 1;
    insertEmptyRow(m_doc, s, rs, true);
    m_doc.FileCount += 1;
    m_doc.ParaCount += 1;
    m_doc.RowCount += 1;

    // The later messages move one row down, full width; the new message's
    // row shows only its return mark.
    FitCanvasHeight();
    const int W = m_doc.picPrint.Width();
    const int block = (oldRows - next.Row + 1) * kRowHeight;
    platform::BitBlt(m_doc.picPrint, 0, top + kRowHeight, W, block, m_doc.picPrint, 0, top);
    m_doc.picPrint.FillRect(0, top, W, kRowHeight, qRgb(0, 0, 0));
    drawReturnMark(0, top);
    m_doc.picPrint.Refresh();

    m_view.label(m_doc.FileCount - 1).Visible = true;
    m_view.label(m_doc.FileCount - 1).Left = m_view.label(0).Left;
    for (int k = m_doc.FileCount - 1; k >= f + 1; --k)
        m_view.label(k).Top = m_view.label(k - 1).Top + kRowHeight;
    m_view.lblFile_Click(f);

    m_view.ResetVscroll();
    if (m_doc.CurY > 224) {
        m_view.setScrollValue(std::min(m_doc.CurY / kRowHeight - 8, m_view.scrollMax()));
        m_view.ResetVscroll();
    }
}

void CanvasEditor::MiddleReturn()
{
    // Split mode of the paragraph re-layout: the paragraph ends at the caret
    // and the rest of it is laid again as the next paragraph from the start
    // of the next row.
    const int i = m_doc.CaretItem();
    if (i < 0)
        return;
    m_doc.SavedCurX = m_doc.CurX;
    m_doc.SavedCurY = m_doc.CurY;
    const CanvasItem caret = m_doc.Items[size_t(i)];
    const int pe = m_doc.ParagraphLast(i);
    const int oldLastY = m_doc.Items[size_t(pe)].Y;

    Reflow::Relayout r(*this, caret.Row, m_doc.CurX);
    CanvasItem end = makeParagraphEnd(caret);
    Reflow::PixelSource mark;
    mark.kind = Reflow::PixelSource::Picture;
    mark.picture = &picReturn;
    r.lay(end, Reflow::kMarkWidth, mark, true);
    r.newRow(caret, 1);
    Reflow::WalkRules rules;
    rules.wrapParagraphEnd = true;
    rules.breakAtFullRow = true;
    rules.paraDelta = 1;
    r.walk(i + 1, pe, rules);
    const Reflow::CommitResult res = r.commit(i + 1, pe);

    // The paragraphs after the split one are numbered one higher.
    for (int k = res.firstLaid + res.laidCount; k <= m_doc.LastItem; ++k)
        m_doc.Items[size_t(k)].ParaNo += 1;
    m_doc.ParaCount += 1;

    FitCanvasHeight();
    if (res.rowsAdded > 0 && m_doc.RowCount >= 10) {
        m_view.setScrollMax(m_doc.RowCount - 10);
        if (oldLastY >= 224)
            m_view.setScrollValue(std::min(oldLastY / kRowHeight - 8, m_view.scrollMax()));
    }
    m_view.ResetVscroll();

    m_doc.CurX = 0;
    m_doc.CurY = m_doc.SavedCurY + kRowHeight;
    m_doc.picPrint.Refresh();
    PlaceCaret();
}

} // namespace editor
