// Backspace and Delete on the message canvas: removal at the end of the text,
// removal and joins inside it, and the emptied message and document.
#include "mainwindow/frmMain.h"
#include "model/AppContext.h"
#include "model/Module1.h"

#include <algorithm>

using model::doc;

using namespace Module1;

namespace {

bool isParaEndParam(const CanvasItem &it) { return it.Param.trimmed() == "2"; }
bool isRowStartParam(const CanvasItem &it) { return it.Param.trimmed() == "7"; }

CanvasItem &item(int k) { return doc().Items[size_t(k)]; }

// The row-height change of the canvas when a removed row leaves 10 or more.
void canvasOneRowLower()
{
    FrmMain &m = frmMain();
    m.picPrint.setHeight(std::max(282, m.picPrint.Height() - kRowHeight));
    m.picLine.setHeight(m.picPrint.Height());
}

void drawReturnMark(int x, int y)
{
    FrmMain &m = frmMain();
    platform::BitBlt(m.picPrint, x, y, m.picReturn.Width(), m.picReturn.Height(), m.picReturn, 0, 0);
}

// Message check of the end removals: the row being removed opened the last
// message, so that message goes with its label.
void lastMessageCheck()
{
    FrmMain &m = frmMain();
    if (doc().FileCount == 1)
        return;
    for (int k = 0; k <= doc().LastItem; ++k) {
        if (item(k).FileNo != doc().FileCount)
            continue;
        if (item(k).Y == doc().CurY) {
            platform::FileLabel &gone = m.lblFile[size_t(doc().FileCount - 1)];
            gone.Visible = false;
            gone.Opaque = true;
            gone.ForeColor = qRgb(255, 255, 255);
            m.SelectLabel(doc().FileCount - 2);   // the previous message is the selected one
            doc().FileCount -= 1;
            m.picLine.Refresh();
        }
        return;
    }
}

// The paragraph end that closes the text after item before (the one that
// was end, at index end.Index - 1, on before's row and X).
CanvasItem paragraphEndAfter(const CanvasItem &before, const CanvasItem &end)
{
    CanvasItem pe = before;
    pe.Code = end.Code;
    pe.Index = end.Index - 1;
    pe.setParam("2");
    pe.PicTag = QByteArray(4, ' ');
    return pe;
}

bool lastMessageHasItems()
{
    for (int k = 0; k <= doc().LastItem; ++k)
        if (item(k).FileNo == doc().FileCount)
            return true;
    return false;
}

} // namespace

void FrmMain::followBoxes(int fontIndex, int colorIndex)
{
    if (fontIndex >= 0 && fontIndex < cmbFont->ListCount())
        cmbFont->setListIndex(fontIndex);
    if (colorIndex >= 0 && colorIndex < cmbColor->ListCount())
        cmbColor->setListIndex(colorIndex);
}

void FrmMain::selectLabelLook(int k)
{
    for (int i = 0; i < doc().FileCount && i < int(lblFile.size()); ++i) {
        platform::FileLabel &l = lblFile[size_t(i)];
        l.Opaque = i == k;
        l.ForeColor = i == k ? qRgb(255, 255, 255) : qRgb(0, 128, 255);
    }
    picLine.Refresh();
}

// ---------------------------------------------------------------------------
// Backspace at the end of the text

void FrmMain::DelectLetter()
{
    const int w = doc().SavedCurX - doc().CurX;
    if (w > 0)
        picBlack.setWidth(w);
    platform::BitBlt(picPrint, doc().CurX, doc().CurY, picBlack.Width(), picBlack.Height(), picBlack, 0, 0);
    picPrint.Refresh();
    picBlack.setWidth(16);
}

void FrmMain::Delete10Char()
{
    doc().Truncate(doc().LastItem - 1);
    doc().RowCount -= 1;
    picPrint.Refresh();
}

void FrmMain::BottomBack()
{
    const int L = doc().LastItem;
    if (L < 1)
        return;
    const CanvasItem &P = item(L);

    if (isRowStartParam(P)) {   // A1: an empty last row
        if (doc().FileCount != 1 && !lastMessageHasItems())
            return;
        lastMessageCheck();
        Delete10Char();
        if (doc().Items.back().Code == "13")
            doc().ParaCount -= 1;
        doc().CurX = doc().Items.back().X;
        doc().CurY = doc().Items.back().Y;
        if (doc().RowCount >= 10)
            canvasOneRowLower();
        ResetVscroll();
        PlaceCaret();
        return;
    }

    if (!isParaEndParam(P)) {   // A2: the text ends with a content item
        doc().SavedCurX = doc().CurX;
        doc().Truncate(L - 1);
        if (doc().CodeString == QByteArray(1, char(10))) {
            Begin();
            return;
        }
        doc().CurX = doc().Items.back().X;
        DelectLetter();
        doc().CurX = doc().Items.back().X;
        doc().CurY = doc().Items.back().Y;
        PlaceCaret();
        followBoxes(doc().Items.back().FontIndex, doc().Items.back().ColorIndex);
        return;
    }

    const bool prevRowStart = L >= 1 && isRowStartParam(item(L - 1));
    if (prevRowStart && L >= 2 && isParaEndParam(item(L - 2))) {   // B1: an empty paragraph row
        doc().SavedCurX = doc().CurX + 16;
        doc().CurX = 0;
        doc().CurY = item(L - 1).Y;
        doc().Truncate(L - 1);
        DelectLetter();
        lastMessageCheck();
        Delete10Char();
        if (doc().Items.back().Code == "13")
            doc().ParaCount -= 1;
        if (doc().RowCount >= 10)
            canvasOneRowLower();
        ResetVscroll();
        doc().CurX = doc().Items.back().X;
        doc().CurY = doc().Items.back().Y;
        PlaceCaret();
        picPrint.Refresh();
        return;
    }

    if (prevRowStart) {   // B2: a paragraph end alone on a soft-wrapped row
        doc().SavedCurX = doc().CurX + 16;
        doc().CurX = 0;
        doc().CurY = item(L).Y;
        DelectLetter();
        // The row start and the paragraph end become one paragraph end after
        // the last content item, on its row.
        std::vector<CanvasItem> pe{paragraphEndAfter(item(L - 2), item(L))};
        doc().Splice(L - 1, L, pe);
        doc().RowCount -= 1;
        picPrint.Refresh();
        const CanvasItem &nl = doc().Items.back();
        followBoxes(nl.FontIndex, nl.ColorIndex > 15 ? 1 : nl.ColorIndex);
        doc().CurX = doc().Items.back().X;
        doc().CurY = doc().Items.back().Y;
        drawReturnMark(doc().CurX, doc().CurY);
        if (doc().RowCount >= 10) {
            canvasOneRowLower();
            ResetVscroll();
        }
        PlaceCaret();
        picPrint.Refresh();
        return;
    }

    // B3: a paragraph end right after a content item, which goes.
    doc().SavedCurX = doc().CurX + 16;
    if (L - 1 == 1 && doc().CodeString.at(0) == char(10)) {
        // Nothing but the paragraph end would be left.
        Begin();
        return;
    }
    const CanvasItem before = item(L - 2);
    std::vector<CanvasItem> pe{paragraphEndAfter(before, item(L))};
    followBoxes(before.FontIndex, before.ColorIndex);
    doc().Splice(L - 1, L, pe);
    doc().CurX = doc().Items.back().X;
    doc().CurY = doc().Items.back().Y;
    DelectLetter();
    drawReturnMark(doc().CurX, doc().CurY);
    PlaceCaret();
    picPrint.Refresh();
}

// ---------------------------------------------------------------------------
// Delete inside the text

namespace {

int messageStart(int fileNo)
{
    for (int k = 0; k <= doc().LastItem; ++k)
        if (item(k).FileNo == fileNo)
            return k;
    return -1;
}

int rowEndOf(int row)
{
    for (int k = doc().LastItem; k >= 0; --k)
        if (item(k).Row == row)
            return item(k).X;
    return 0;
}

} // namespace

// The item after the caret is dropped without a re-layout: it is the last
// of the list. Its place is blanked over its whole width (at least the
// 320 pixels of the fixed blank).
static void removeLastItemAfterCaret(FrmMain &m, int i, bool caretFromLast)
{
    const CanvasItem removed = item(i + 1);
    const int width = removed.Code == "13" ? 16 : removed.X - item(i).X;
    doc().Truncate(doc().LastItem - 1);
    const int w = std::max(320, width + 16);
    m.picBlack.setSize(w, kRowHeight);
    platform::BitBlt(m.picPrint, doc().CurX, doc().CurY, w, kRowHeight, m.picBlack, 0, 0);
    m.picBlack.setSize(16, kRowHeight);
    if (caretFromLast) {
        doc().CurX = doc().Items.back().X;
        doc().CurY = doc().Items.back().Y;
    }
    doc().RebuildCodeString();
    m.picPrint.Refresh();
    PlaceCaret();
}

void FrmMain::MiddleDelete()
{

    // Before the final paragraph end with only the empty last row after it:
    // the caret goes to that row.
    if (doc().LastItem >= 1) {
        const CanvasItem &last = item(doc().LastItem);
        const CanvasItem &prev = item(doc().LastItem - 1);
        if (last.Code == "10" && prev.Code == "13" && last.FileNo == prev.FileNo &&
            doc().CurX == prev.X && doc().CurY == prev.Y) {
            doc().CurX = last.X;
            doc().CurY = last.Y;
            PlaceCaret();
            picPrint.Refresh();
            return;
        }
    }

    const int i = caretItem();
    if (i < 0 || i == doc().LastItem) {
        picPrint.Refresh();
        return;
    }
    Cur.Visible = true;

    const bool nextIsParaEnd = item(i + 1).Code == "13";
    if (i != 0 && nextIsParaEnd && i + 2 <= doc().LastItem && item(i - 1).Code != "13") {
        if (item(i + 2).FileNo != item(i).FileNo)
            return;   // paragraphs of different messages are never joined
        if (i + 2 == doc().LastItem) {
            picPrint.Refresh();
            return;
        }
    }

    doc().SavedCurX = doc().CurX;
    doc().SavedCurY = doc().CurY;
    const int rowEnd = rowEndOf(item(i).Row);
    const int following = doc().LastItem - i;   // items after the caret item

    if (doc().CurX == 0) {
        const bool atMessageStart = messageStart(item(i).FileNo) == i;
        if (atMessageStart && doc().LastItem == 1) {   // A0
            Begin();
            return;
        }
        if (atMessageStart && nextIsParaEnd) {   // A1: the message-start check
            if (i + 2 <= doc().LastItem && item(i + 2).FileNo > item(i).FileNo) {
                // The caret's message holds nothing but this empty row: it
                // goes, whatever label was selected before.
                selectLabelLook(item(i).FileNo - 1);
                DeleteNoAsk = true;
                mnuFilePopDelete_Click();
                DeleteNoAsk = false;
                picPrint.Refresh();
                return;
            }
            if (i + 2 > doc().LastItem || item(i + 2).FileNo != item(i).FileNo)
                return;
            deleteJoin(i, DeleteJoin::RowStartFirst);
            return;
        }
        if (following >= 2 && nextIsParaEnd) {   // A2
            if (item(i + 2).FileNo != item(i).FileNo)
                return;
            deleteJoin(i, DeleteJoin::RowStart);
            return;
        }
        if (following >= 2) {   // A3
            deleteJoin(i, DeleteJoin::InRow);
            return;
        }
        removeLastItemAfterCaret(*this, i, false);   // A4
        return;
    }
    if (doc().CurX == rowEnd) {
        if (nextIsParaEnd) {   // B1
            deleteJoin(i, DeleteJoin::RowEnd);
            return;
        }
        // B2: the end of a soft-wrapped row; the caret goes to the next row.
        doc().CurX = 0;
        doc().CurY += kRowHeight;
        PlaceCaret();
        picPrint.Refresh();
        return;
    }
    if (following == 1) {   // C1
        removeLastItemAfterCaret(*this, i, true);
        return;
    }
    deleteJoin(i, DeleteJoin::InRow);   // C2
}

// ---------------------------------------------------------------------------
// Backspace inside the text

void FrmMain::MiddleBack()
{
    const int i = caretItem();
    if (i < 0)
        return;
    doc().SavedCurX = doc().CurX;
    doc().SavedCurY = doc().CurY;
    const int caretRow = item(i).Row;
    if (doc().CurX == 0 && i > 2 && item(i - 1).FileNo < item(i).FileNo)
        return;   // the start of a message other than the first
    Cur.Visible = true;

    if (doc().CurX != 0) {
        deleteJoin(i, DeleteJoin::Backspace);
        return;
    }
    if (i >= 1 && item(i - 1).Code == "13") {
        // A paragraph's first row: the caret goes onto the paragraph end above,
        // which the Delete routine removes, joining the two paragraphs.
        const CanvasItem &pe = item(i - 1);
        doc().CurX = pe.X;
        doc().CurY = pe.Y;
        if (pe.X < 16 && i > 2 && pe.FileNo == item(i).FileNo) {
            if (VScroll1->Value() > 0 && doc().CurY > 224)
                VScroll1->setValue(VScroll1->Value() - 1);
            else
                VScroll1->setValue(0);
        } else {
            picPrint.Refresh();
            picLine.Refresh();
        }
        PlaceCaret();
        MiddleDelete();
        return;
    }
    if (i + 1 <= doc().LastItem && item(i + 1).Code != "13") {
        // A row opened by a soft row break: the caret goes to the row above.
        for (int k = doc().LastItem; k >= 0; --k) {
            if (item(k).Row == caretRow - 1) {
                doc().CurX = item(k).X;
                doc().CurY = item(k).Y;
                break;
            }
        }
        picPrint.Refresh();
        PlaceCaret();
        return;
    }
    doc().CurX = item(i - 1).X;
    doc().CurY = item(i - 1).Y;
    picPrint.Refresh();
    PlaceCaret();
}
