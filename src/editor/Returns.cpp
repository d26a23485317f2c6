// Enter and Ctrl+Enter on the canvas: paragraph ends, row starts and new
// messages. Nothing is drawn again from the item list: the return mark is
// copied from picReturn and rows that move are moved as pixel blocks.
#include "editor/ReflowParagraph.h"
#include "model/AppContext.h"
#include "mainwindow/frmMain.h"
#include "model/Module1.h"
#include "platform/Seam.h"

#include <algorithm>

using model::doc;

using namespace Module1;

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
void insertEmptyRow(int at, const CanvasItem &rs, bool newMessage)
{
    std::vector<CanvasItem> pair{rs, makeParagraphEnd(rs)};
    doc().Splice(at, at - 1, pair, model::Shift{1, 1, newMessage ? 1 : 0});
}

void drawReturnMark(FrmMain &m, int x, int y)
{
    platform::BitBlt(m.picPrint, x, y, m.picReturn.Width(), m.picReturn.Height(), m.picReturn, 0, 0);
}

// Appends the row start of a new row (and paragraph) at the end of the text:
// the second half of Enter at the end.
void appendRowStart(FrmMain &m)
{
    doc().NewParagraphRow(m.cmbFont->ListIndex(), m.cmbColor->ListIndex(), false);
    m.FitCanvasHeight();
    if (doc().RowCount >= 10) {
        // The view goes to the end.
        m.VScroll1->setMax(std::max(0, doc().RowCount - 10));
        m.VScroll1->setValue(m.VScroll1->Max());
        m.ResetVscroll();
    }
}

// Appends a paragraph end at the caret, its return mark drawn there.
void appendParagraphEnd(FrmMain &m)
{
    model::NewItem pe;
    pe.code = 13;
    pe.fontIndex = m.cmbFont->ListIndex();
    pe.colorIndex = m.cmbColor->ListIndex();
    pe.width = 0;
    pe.picture = &m.picReturn;
    pe.paintWidth = m.picReturn.Width();
    doc().AppendItem(pe);
    m.picPrint.Refresh();
}

} // namespace

void FrmMain::FitCanvasHeight()
{
    const int h = 282 + kRowHeight * std::max(0, doc().RowCount - kVisibleRows);
    if (picPrint.Height() != h)
        picPrint.setHeight(h);
    if (picLine.Height() != h)
        picLine.setHeight(h);
}

void FrmMain::BottomReturn()
{
    appendParagraphEnd(*this);
    appendRowStart(*this);
    platform::seam().beep();
    PlaceCaret();
}

void FrmMain::TopReturn()
{
    if (doc().CurX == 0 && doc().CurY == 0)
        return;
    const int r = caretItem();
    if (r < 1)
        return;
    const CanvasItem old = doc().Items[size_t(r)];       // the caret row's row start
    const CanvasItem &above = doc().Items[size_t(r - 1)];
    const int caretRow = old.Row;
    const int oldRows = doc().RowCount;

    // The new pair takes the caret row. It keeps the paragraph number of the
    // caret row, so at the start of a soft-wrapped row it ends the paragraph
    // of the rows above; the rest moves down as the next paragraph.
    CanvasItem rs = makeRowStart(old);
    rs.FontIndex = above.FontIndex;
    rs.ColorIndex = above.ColorIndex;
    rs.Y = doc().CurY;
    insertEmptyRow(r, rs, false);
    doc().RowCount += 1;
    doc().ParaCount += 1;

    FitCanvasHeight();
    if (doc().RowCount >= 10) {
        VScroll1->setMax(doc().RowCount - 10);
        if (doc().CurY > 224)
            VScroll1->setValue(std::min(doc().CurY / kRowHeight - 8, VScroll1->Max()));
        ResetVscroll();
    }
    for (int m = old.FileNo + 1; m <= doc().FileCount && m <= int(lblFile.size()); ++m)
        lblFile[size_t(m - 1)].Top += kRowHeight;

    // The caret row and everything below move one row down, full width.
    const int W = picPrint.Width();
    const int block = (oldRows - caretRow + 1) * kRowHeight;
    platform::BitBlt(picPrint, 0, doc().CurY + kRowHeight, W, block, picPrint, 0, doc().CurY);
    picPrint.FillRect(0, doc().CurY, W, kRowHeight, qRgb(0, 0, 0));
    drawReturnMark(*this, 0, doc().CurY);
    doc().CurY += kRowHeight;
    picPrint.Refresh();
    PlaceCaret();
}

void FrmMain::RightReturn()
{
    const int i = caretItem();
    if (i < 0)
        return;
    if (i >= doc().LastItem) {
        // Nothing follows the caret item: this is the end of the text.
        BottomReturn();
        return;
    }
    if (doc().Items[size_t(i + 1)].Code != QByteArray("13")) {
        // The soft row break after the full row becomes a paragraph end.
        CanvasItem pe = makeParagraphEnd(doc().Items[size_t(i)]);
        pe.X = doc().CurX;
        pe.Y = doc().CurY;
        std::vector<CanvasItem> one{pe};
        doc().Splice(i + 1, i, one, model::Shift{0, 1, 0});
        doc().ParaCount += 1;
        drawReturnMark(*this, doc().CurX, doc().CurY);
        picPrint.Refresh();
    }
    if (i + 2 > doc().LastItem) {
        // The text ends with this paragraph end (a Backspace removed the row
        // start after it): open the next row again.
        appendRowStart(*this);
        PlaceCaret();
        return;
    }
    doc().CurX = 0;
    doc().CurY = doc().Items[size_t(i + 2)].Y;
    PlaceCaret();
}

void FrmMain::CtrlBottomReturn()
{
    if (doc().LastItem < 1)
        return;
    if (doc().FileCount >= kMaxMessages) {
        // No label is left for another message.
        PlaceCaret();
        return;
    }
    auto dropLast = [] { doc().Truncate(doc().LastItem - 1); };
    if (doc().Items.back().isParagraphEnd())
        dropLast();
    if (doc().LastItem >= 1 && doc().Items[size_t(doc().LastItem)].isParagraphEnd() &&
        doc().Items[size_t(doc().LastItem - 1)].isParagraphEnd())
        dropLast();
    doc().CurX = doc().Items.back().X;
    doc().CurY = doc().Items.back().Y;
    appendParagraphEnd(*this);
    doc().NewParagraphRow(cmbFont->ListIndex(), cmbColor->ListIndex(), true);

    platform::FileLabel &next = lblFile[size_t(doc().FileCount - 1)];
    next.Left = lblFile[0].Left;
    next.Top = doc().CurY + 6;
    next.Visible = true;
    SelectLabel(doc().FileCount - 1);

    FitCanvasHeight();
    if (doc().RowCount >= 10) {
        VScroll1->setMax(std::max(0, doc().RowCount - 10));
        VScroll1->setValue(VScroll1->Max());
        picPrint.Top = -kRowHeight * VScroll1->Value();
        picLine.Top = picPrint.Top;
        refreshCanvas();
    }
    platform::seam().beep();
    PlaceCaret();
}

void FrmMain::CtrlMidReturn()
{
    const int i = caretItem();
    if (i >= 0)
        CtrlMidReturn(i);
}

void FrmMain::CtrlMidReturn(int i)
{
    if (i < 0 || i > doc().LastItem)
        return;
    if (doc().FileCount >= kMaxMessages) {
        PlaceCaret();
        return;
    }
    const int f = doc().Items[size_t(i)].FileNo;
    int s = -1;
    for (int k = 0; k <= doc().LastItem; ++k)
        if (doc().Items[size_t(k)].FileNo > f) {
            s = k;
            break;
        }
    if (s < 1)
        return;   // no later message: Ctrl+Enter at the end handles that
    const int oldRows = doc().RowCount;
    const CanvasItem next = doc().Items[size_t(s)];   // the row start of message f + 1
    const int top = next.Y;

    CanvasItem rs = makeRowStart(next);
    rs.FileNo = f + 1;
    insertEmptyRow(s, rs, true);
    doc().FileCount += 1;
    doc().ParaCount += 1;
    doc().RowCount += 1;

    // The later messages move one row down, full width; the new message's
    // row shows only its return mark.
    FitCanvasHeight();
    const int W = picPrint.Width();
    const int block = (oldRows - next.Row + 1) * kRowHeight;
    platform::BitBlt(picPrint, 0, top + kRowHeight, W, block, picPrint, 0, top);
    picPrint.FillRect(0, top, W, kRowHeight, qRgb(0, 0, 0));
    drawReturnMark(*this, 0, top);
    picPrint.Refresh();

    lblFile[size_t(doc().FileCount - 1)].Visible = true;
    lblFile[size_t(doc().FileCount - 1)].Left = lblFile[0].Left;
    for (int k = doc().FileCount - 1; k >= f + 1; --k)
        lblFile[size_t(k)].Top = lblFile[size_t(k - 1)].Top + kRowHeight;
    lblFile_Click(f);

    ResetVscroll();
    if (doc().CurY > 224) {
        VScroll1->setValue(std::min(doc().CurY / kRowHeight - 8, VScroll1->Max()));
        ResetVscroll();
    }
}

void FrmMain::MiddleReturn()
{
    // Split mode of the paragraph re-layout: the paragraph ends at the caret
    // and the rest of it is laid again as the next paragraph from the start
    // of the next row.
    const int i = Reflow::CaretItem();
    if (i < 0)
        return;
    doc().SavedCurX = doc().CurX;
    doc().SavedCurY = doc().CurY;
    const CanvasItem caret = doc().Items[size_t(i)];
    const int pe = Reflow::ParagraphLast(i);
    const int oldLastY = doc().Items[size_t(pe)].Y;

    Reflow::Relayout r(caret.Row, doc().CurX);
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
    for (int k = res.firstLaid + res.laidCount; k <= doc().LastItem; ++k)
        doc().Items[size_t(k)].ParaNo += 1;
    doc().ParaCount += 1;

    FitCanvasHeight();
    if (res.rowsAdded > 0 && doc().RowCount >= 10) {
        VScroll1->setMax(doc().RowCount - 10);
        if (oldLastY >= 224)
            VScroll1->setValue(std::min(oldLastY / kRowHeight - 8, VScroll1->Max()));
    }
    ResetVscroll();

    doc().CurX = 0;
    doc().CurY = doc().SavedCurY + kRowHeight;
    picPrint.Refresh();
    PlaceCaret();
}
