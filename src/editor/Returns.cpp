// Enter and Ctrl+Enter on the canvas: paragraph ends, row starts and new
// messages. Nothing is drawn again from the item list: the return mark is
// copied from picReturn and rows that move are moved as pixel blocks.
#include "editor/ReflowParagraph.h"
#include "mainwindow/frmMain.h"
#include "model/Module1.h"
#include "platform/Seam.h"

#include <algorithm>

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
    const CanvasItem pe = makeParagraphEnd(rs);
    g_Items.insert(g_Items.begin() + at, {rs, pe});
    g_LastItem += 2;
    for (int k = at; k <= g_LastItem; ++k) {
        CanvasItem &it = g_Items[size_t(k)];
        it.Index = k;
        if (k >= at + 2) {
            it.Row += 1;
            it.Y += kRowHeight;
            it.ParaNo += 1;
            if (newMessage)
                it.FileNo += 1;
        }
    }
}

void drawReturnMark(FrmMain &m, int x, int y)
{
    platform::BitBlt(m.picPrint, x, y, m.picReturn.Width(), m.picReturn.Height(), m.picReturn, 0, 0);
}

// Appends the row start of a new row (and paragraph) at the end of the text:
// the second half of Enter at the end.
void appendRowStart(FrmMain &m)
{
    g_ParaCount += 1;
    g_RowCount += 1;
    g_CodeString.append(char(10));
    g_LastItem += 1;
    g_CurX = 0;
    g_CurY = (g_RowCount - 1) * kRowHeight;
    g_Items.resize(size_t(g_LastItem) + 1);
    RecordItem(10, 0);
    m.FitCanvasHeight();
    if (g_RowCount >= 10) {
        // The view goes to the end.
        m.VScroll1->setMax(std::max(0, g_RowCount - 10));
        m.VScroll1->setValue(m.VScroll1->Max());
        m.ResetVscroll();
    }
}

} // namespace

void FrmMain::FitCanvasHeight()
{
    const int h = 282 + kRowHeight * std::max(0, g_RowCount - kVisibleRows);
    if (picPrint.Height() != h)
        picPrint.setHeight(h);
    if (picLine.Height() != h)
        picLine.setHeight(h);
}

void FrmMain::BottomReturn()
{
    drawReturnMark(*this, g_CurX, g_CurY);
    picPrint.Refresh();
    g_CodeString.append(char(13));
    g_LastItem += 1;
    g_Items.resize(size_t(g_LastItem) + 1);
    RecordItem(13, 0);
    appendRowStart(*this);
    platform::seam().beep();
    PlaceCaret();
}

void FrmMain::TopReturn()
{
    if (g_CurX == 0 && g_CurY == 0)
        return;
    const int r = caretItem();
    if (r < 1)
        return;
    const CanvasItem old = g_Items[size_t(r)];       // the caret row's row start
    const CanvasItem &above = g_Items[size_t(r - 1)];
    const int caretRow = old.Row;
    const int oldRows = g_RowCount;

    // The new pair takes the caret row. It keeps the paragraph number of the
    // caret row, so at the start of a soft-wrapped row it ends the paragraph
    // of the rows above; the rest moves down as the next paragraph.
    CanvasItem rs = makeRowStart(old);
    rs.FontIndex = above.FontIndex;
    rs.ColorIndex = above.ColorIndex;
    rs.Y = g_CurY;
    insertEmptyRow(r, rs, false);
    g_CodeString.insert(r, QByteArray("\x0a\x0d", 2));
    g_RowCount += 1;
    g_ParaCount += 1;

    FitCanvasHeight();
    if (g_RowCount >= 10) {
        VScroll1->setMax(g_RowCount - 10);
        if (g_CurY > 224)
            VScroll1->setValue(std::min(g_CurY / kRowHeight - 8, VScroll1->Max()));
        ResetVscroll();
    }
    for (int m = old.FileNo + 1; m <= g_FileCount && m <= int(lblFile.size()); ++m)
        lblFile[size_t(m - 1)].Top += kRowHeight;

    // The caret row and everything below move one row down, full width.
    const int W = picPrint.Width();
    const int block = (oldRows - caretRow + 1) * kRowHeight;
    platform::BitBlt(picPrint, 0, g_CurY + kRowHeight, W, block, picPrint, 0, g_CurY);
    picPrint.FillRect(0, g_CurY, W, kRowHeight, qRgb(0, 0, 0));
    drawReturnMark(*this, 0, g_CurY);
    g_CurY += kRowHeight;
    picPrint.Refresh();
    PlaceCaret();
}

void FrmMain::RightReturn()
{
    const int i = caretItem();
    if (i < 0)
        return;
    if (i >= g_LastItem) {
        // Nothing follows the caret item: this is the end of the text.
        BottomReturn();
        return;
    }
    if (g_Items[size_t(i + 1)].Code != QByteArray("13")) {
        // The soft row break after the full row becomes a paragraph end.
        CanvasItem pe = makeParagraphEnd(g_Items[size_t(i)]);
        pe.X = g_CurX;
        pe.Y = g_CurY;
        g_Items.insert(g_Items.begin() + i + 1, pe);
        g_LastItem += 1;
        for (int k = i + 1; k <= g_LastItem; ++k) {
            CanvasItem &it = g_Items[size_t(k)];
            it.Index = k;
            if (k >= i + 2)
                it.ParaNo += 1;
        }
        g_CodeString.insert(i + 1, char(13));
        g_ParaCount += 1;
        drawReturnMark(*this, g_CurX, g_CurY);
        picPrint.Refresh();
    }
    if (i + 2 > g_LastItem) {
        // The text ends with this paragraph end (a Backspace removed the row
        // start after it): open the next row again.
        appendRowStart(*this);
        PlaceCaret();
        return;
    }
    g_CurX = 0;
    g_CurY = g_Items[size_t(i + 2)].Y;
    PlaceCaret();
}

void FrmMain::CtrlBottomReturn()
{
    if (g_LastItem < 1)
        return;
    if (g_FileCount >= kMaxMessages) {
        // No label is left for another message.
        PlaceCaret();
        return;
    }
    auto dropLast = [] {
        g_LastItem -= 1;
        g_Items.pop_back();
        g_CodeString.chop(1);
    };
    if (g_Items.back().isParagraphEnd())
        dropLast();
    if (g_LastItem >= 1 && g_Items[size_t(g_LastItem)].isParagraphEnd() &&
        g_Items[size_t(g_LastItem - 1)].isParagraphEnd())
        dropLast();
    g_CurX = g_Items.back().X;
    g_CurY = g_Items.back().Y;
    drawReturnMark(*this, g_CurX, g_CurY);
    picPrint.Refresh();

    g_CodeString.append(char(13));
    g_LastItem += 1;
    g_Items.resize(size_t(g_LastItem) + 1);
    RecordItem(13, 0);
    g_ParaCount += 1;
    g_RowCount += 1;
    g_CurX = 0;
    g_CurY = (g_RowCount - 1) * kRowHeight;

    platform::FileLabel &next = lblFile[size_t(g_FileCount)];
    next.Left = lblFile[0].Left;
    next.Top = g_CurY + 6;
    next.Visible = true;
    g_FileCount += 1;
    SelectLabel(g_FileCount - 1);

    g_CodeString.append(char(10));
    g_LastItem += 1;
    g_Items.resize(size_t(g_LastItem) + 1);
    RecordItem(10, 0);

    FitCanvasHeight();
    if (g_RowCount >= 10) {
        VScroll1->setMax(std::max(0, g_RowCount - 10));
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
    if (i < 0 || i > g_LastItem)
        return;
    if (g_FileCount >= kMaxMessages) {
        PlaceCaret();
        return;
    }
    const int f = g_Items[size_t(i)].FileNo;
    int s = -1;
    for (int k = 0; k <= g_LastItem; ++k)
        if (g_Items[size_t(k)].FileNo > f) {
            s = k;
            break;
        }
    if (s < 1)
        return;   // no later message: Ctrl+Enter at the end handles that
    const int oldRows = g_RowCount;
    const CanvasItem next = g_Items[size_t(s)];   // the row start of message f + 1
    const int top = next.Y;

    CanvasItem rs = makeRowStart(next);
    rs.FileNo = f + 1;
    insertEmptyRow(s, rs, true);
    g_FileCount += 1;
    g_ParaCount += 1;
    g_RowCount += 1;

    // The later messages move one row down, full width; the new message's
    // row shows only its return mark.
    FitCanvasHeight();
    const int W = picPrint.Width();
    const int block = (oldRows - next.Row + 1) * kRowHeight;
    platform::BitBlt(picPrint, 0, top + kRowHeight, W, block, picPrint, 0, top);
    picPrint.FillRect(0, top, W, kRowHeight, qRgb(0, 0, 0));
    drawReturnMark(*this, 0, top);
    picPrint.Refresh();

    lblFile[size_t(g_FileCount - 1)].Visible = true;
    lblFile[size_t(g_FileCount - 1)].Left = lblFile[0].Left;
    for (int k = g_FileCount - 1; k >= f + 1; --k)
        lblFile[size_t(k)].Top = lblFile[size_t(k - 1)].Top + kRowHeight;
    lblFile_Click(f);

    RebuildCodeString();
    ResetVscroll();
    if (g_CurY > 224) {
        VScroll1->setValue(std::min(g_CurY / kRowHeight - 8, VScroll1->Max()));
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
    g_SavedCurX = g_CurX;
    g_SavedCurY = g_CurY;
    const CanvasItem caret = g_Items[size_t(i)];
    const int pe = Reflow::ParagraphLast(i);
    const int oldLastY = g_Items[size_t(pe)].Y;

    Reflow::Relayout r(caret.Row, g_CurX);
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
    for (int k = res.firstLaid + res.laidCount; k <= g_LastItem; ++k)
        g_Items[size_t(k)].ParaNo += 1;
    g_ParaCount += 1;

    FitCanvasHeight();
    if (res.rowsAdded > 0 && g_RowCount >= 10) {
        VScroll1->setMax(g_RowCount - 10);
        if (oldLastY >= 224)
            VScroll1->setValue(std::min(oldLastY / kRowHeight - 8, VScroll1->Max()));
    }
    ResetVscroll();

    g_CurX = 0;
    g_CurY = g_SavedCurY + kRowHeight;
    picPrint.Refresh();
    PlaceCaret();
}
