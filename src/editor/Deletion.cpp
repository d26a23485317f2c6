// Backspace and Delete on the message canvas: removal at the end of the text,
// removal and joins inside it, and the emptied message and document.
#include "editor/CanvasEditor.h"
#include "model/CanvasItems.h"

#include <algorithm>

namespace editor {

using namespace CanvasItems;

namespace {

bool isParaEndParam(const CanvasItem &it) { return it.Param.trimmed() == "2"; }
bool isRowStartParam(const CanvasItem &it) { return it.Param.trimmed() == "7"; }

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

bool lastMessageHasItems(const model::Document &d)
{
    for (int k = 0; k <= d.LastItem; ++k)
        if (d.Items[size_t(k)].FileNo == d.FileCount)
            return true;
    return false;
}

} // namespace

// The row-height change of the canvas when a removed row leaves 10 or more.
void CanvasEditor::canvasOneRowLower()
{
    m_doc.picPrint.setHeight(std::max(kCanvasBaseHeight, m_doc.picPrint.Height() - kRowHeight));
    m_view.setStripHeight(m_doc.picPrint.Height());
}

void CanvasEditor::drawReturnMark(int x, int y)
{
    platform::BitBlt(m_doc.picPrint, x, y, picReturn.Width(), picReturn.Height(), picReturn, 0, 0);
}

// Message check of the end removals: the row being removed opened the last
// message, so that message goes with its label.
void CanvasEditor::lastMessageCheck()
{
    if (m_doc.FileCount == 1)
        return;
    for (int k = 0; k <= m_doc.LastItem; ++k) {
        if (item(k).FileNo != m_doc.FileCount)
            continue;
        if (item(k).Y == m_doc.CurY) {
            platform::FileLabel &gone = m_view.label(m_doc.FileCount - 1);
            gone.Visible = false;
            gone.Opaque = true;
            gone.ForeColor = qRgb(255, 255, 255);
            m_view.SelectLabel(m_doc.FileCount - 2);   // the previous message is the selected one
            m_doc.FileCount -= 1;
            m_view.refreshLabels();
        }
        return;
    }
}

void CanvasEditor::selectLabelLook(int k)
{
    for (int i = 0; i < m_doc.FileCount && i < kMaxMessages; ++i) {
        platform::FileLabel &l = m_view.label(i);
        l.Opaque = i == k;
        l.ForeColor = i == k ? qRgb(255, 255, 255) : qRgb(0, 128, 255);
    }
    m_view.refreshLabels();
}

// ---------------------------------------------------------------------------
// Backspace at the end of the text

void CanvasEditor::DelectLetter()
{
    const int w = m_doc.SavedCurX - m_doc.CurX;
    if (w > 0)
        picBlack.setWidth(w);
    platform::BitBlt(m_doc.picPrint, m_doc.CurX, m_doc.CurY, picBlack.Width(), picBlack.Height(), picBlack, 0, 0);
    m_doc.picPrint.Refresh();
    picBlack.setWidth(16);
}

void CanvasEditor::Delete10Char()
{
    m_doc.Truncate(m_doc.LastItem - 1);
    m_doc.RowCount -= 1;
    m_doc.picPrint.Refresh();
}

void CanvasEditor::BottomBack()
{
    const int L = m_doc.LastItem;
    if (L < 1)
        return;
    const CanvasItem &P = item(L);

    if (isRowStartParam(P)) {   // A1: an empty last row
        if (m_doc.FileCount != 1 && !lastMessageHasItems(m_doc))
            return;
        lastMessageCheck();
        Delete10Char();
        if (m_doc.Items.back().Code == "13")
            m_doc.ParaCount -= 1;
        m_doc.CurX = m_doc.Items.back().X;
        m_doc.CurY = m_doc.Items.back().Y;
        if (m_doc.RowCount >= 10)
            canvasOneRowLower();
        m_view.ResetVscroll();
        PlaceCaret();
        return;
    }

    if (!isParaEndParam(P)) {   // A2: the text ends with a content item
        m_doc.SavedCurX = m_doc.CurX;
        m_doc.Truncate(L - 1);
        if (m_doc.CodeString == QByteArray(1, char(10))) {
            m_view.Begin();
            return;
        }
        m_doc.CurX = m_doc.Items.back().X;
        DelectLetter();
        m_doc.CurX = m_doc.Items.back().X;
        m_doc.CurY = m_doc.Items.back().Y;
        PlaceCaret();
        followBoxes(m_doc.Items.back().FontIndex, m_doc.Items.back().ColorIndex);
        return;
    }

    const bool prevRowStart = L >= 1 && isRowStartParam(item(L - 1));
    if (prevRowStart && L >= 2 && isParaEndParam(item(L - 2))) {   // B1: an empty paragraph row
        m_doc.SavedCurX = m_doc.CurX + 16;
        m_doc.CurX = 0;
        m_doc.CurY = item(L - 1).Y;
        m_doc.Truncate(L - 1);
        DelectLetter();
        lastMessageCheck();
        Delete10Char();
        if (m_doc.Items.back().Code == "13")
            m_doc.ParaCount -= 1;
        if (m_doc.RowCount >= 10)
            canvasOneRowLower();
        m_view.ResetVscroll();
        m_doc.CurX = m_doc.Items.back().X;
        m_doc.CurY = m_doc.Items.back().Y;
        PlaceCaret();
        m_doc.picPrint.Refresh();
        return;
    }

    if (prevRowStart) {   // B2: a paragraph end alone on a soft-wrapped row
        m_doc.SavedCurX = m_doc.CurX + 16;
        m_doc.CurX = 0;
        m_doc.CurY = item(L).Y;
        DelectLetter();
        // The row start and the paragraph end become one paragraph end after
        // the last content item, on its row.
        std::vector<CanvasItem> pe{paragraphEndAfter(item(L - 2), item(L))};
        m_doc.Splice(L - 1, L, pe);
        m_doc.RowCount -= 1;
        m_doc.picPrint.Refresh();
        const CanvasItem &nl = m_doc.Items.back();
        followBoxes(nl.FontIndex, nl.ColorIndex > 15 ? 1 : nl.ColorIndex);
        m_doc.CurX = m_doc.Items.back().X;
        m_doc.CurY = m_doc.Items.back().Y;
        drawReturnMark(m_doc.CurX, m_doc.CurY);
        if (m_doc.RowCount >= 10) {
            canvasOneRowLower();
            m_view.ResetVscroll();
        }
        PlaceCaret();
        m_doc.picPrint.Refresh();
        return;
    }

    // B3: a paragraph end right after a content item, which goes.
    m_doc.SavedCurX = m_doc.CurX + 16;
    if (L - 1 == 1 && m_doc.CodeString.at(0) == char(10)) {
        // Nothing but the paragraph end would be left.
        m_view.Begin();
        return;
    }
    const CanvasItem before = item(L - 2);
    std::vector<CanvasItem> pe{paragraphEndAfter(before, item(L))};
    followBoxes(before.FontIndex, before.ColorIndex);
    m_doc.Splice(L - 1, L, pe);
    m_doc.CurX = m_doc.Items.back().X;
    m_doc.CurY = m_doc.Items.back().Y;
    DelectLetter();
    drawReturnMark(m_doc.CurX, m_doc.CurY);
    PlaceCaret();
    m_doc.picPrint.Refresh();
}

// ---------------------------------------------------------------------------
// Delete inside the text

namespace {

int rowEndOf(const model::Document &d, int row)
{
    for (int k = d.LastItem; k >= 0; --k)
        if (d.Items[size_t(k)].Row == row)
            return d.Items[size_t(k)].X;
    return 0;
}

} // namespace

// The item after the caret is dropped without a re-layout: it is the last
// of the list. Its place is blanked over its whole width (at least the
// 320 pixels of the fixed blank). When it is the row start of an empty last
// row (left by a soft row break), that row goes with it.
void CanvasEditor::removeLastItemAfterCaret(int i, bool caretFromLast)
{
    const CanvasItem removed = item(i + 1);
    const int width = removed.Code == "13" ? 16 : removed.X - item(i).X;
    m_doc.Truncate(m_doc.LastItem - 1);
    const int w = std::max(320, width + 16);
    picBlack.setSize(w, kRowHeight);
    platform::BitBlt(m_doc.picPrint, m_doc.CurX, m_doc.CurY, w, kRowHeight, picBlack, 0, 0);
    picBlack.setSize(16, kRowHeight);
    if (removed.isRowStart()) {
        m_doc.RowCount = m_doc.Items.back().Row;
        FitCanvasHeight();
        m_view.ResetVscroll();
    }
    if (caretFromLast) {
        m_doc.CurX = m_doc.Items.back().X;
        m_doc.CurY = m_doc.Items.back().Y;
    }
    m_doc.RebuildCodeString();
    m_doc.picPrint.Refresh();
    PlaceCaret();
}

void CanvasEditor::MiddleDelete()
{

    // Before the final paragraph end with only the empty last row after it:
    // the caret goes to that row.
    if (m_doc.LastItem >= 1) {
        const CanvasItem &last = item(m_doc.LastItem);
        const CanvasItem &prev = item(m_doc.LastItem - 1);
        if (last.Code == "10" && prev.Code == "13" && last.FileNo == prev.FileNo &&
            m_doc.CurX == prev.X && m_doc.CurY == prev.Y) {
            m_doc.CurX = last.X;
            m_doc.CurY = last.Y;
            PlaceCaret();
            m_doc.picPrint.Refresh();
            return;
        }
    }

    const int i = caretItem();
    if (i < 0 || i == m_doc.LastItem) {
        m_doc.picPrint.Refresh();
        return;
    }
    m_view.caretOn();

    const bool nextIsParaEnd = item(i + 1).Code == "13";
    if (i != 0 && nextIsParaEnd && i + 2 <= m_doc.LastItem && item(i - 1).Code != "13") {
        if (item(i + 2).FileNo != item(i).FileNo)
            return;   // paragraphs of different messages are never joined
        if (i + 2 == m_doc.LastItem) {
            m_doc.picPrint.Refresh();
            return;
        }
    }

    m_doc.SavedCurX = m_doc.CurX;
    m_doc.SavedCurY = m_doc.CurY;
    const int rowEnd = rowEndOf(m_doc, item(i).Row);
    const int following = m_doc.LastItem - i;   // items after the caret item

    if (m_doc.CurX == 0) {
        const bool atMessageStart = m_doc.FirstItemOf(item(i).FileNo) == i;
        if (atMessageStart && m_doc.LastItem == 1) {   // A0
            m_view.Begin();
            return;
        }
        if (atMessageStart && nextIsParaEnd) {   // A1: the message-start check
            if (i + 2 <= m_doc.LastItem && item(i + 2).FileNo > item(i).FileNo) {
                // The caret's message holds nothing but this empty row: it
                // goes, whatever label was selected before.
                selectLabelLook(item(i).FileNo - 1);
                m_view.deleteMessageUnasked();
                m_doc.picPrint.Refresh();
                return;
            }
            if (i + 2 > m_doc.LastItem || item(i + 2).FileNo != item(i).FileNo)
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
        removeLastItemAfterCaret(i, false);   // A4
        return;
    }
    if (m_doc.CurX == rowEnd) {
        if (nextIsParaEnd) {   // B1
            deleteJoin(i, DeleteJoin::RowEnd);
            return;
        }
        // B2: the end of a soft-wrapped row; the caret goes to the next row.
        m_doc.CurX = 0;
        m_doc.CurY += kRowHeight;
        PlaceCaret();
        m_doc.picPrint.Refresh();
        return;
    }
    if (following == 1) {   // C1
        removeLastItemAfterCaret(i, true);
        return;
    }
    deleteJoin(i, DeleteJoin::InRow);   // C2
}

// ---------------------------------------------------------------------------
// Backspace inside the text

void CanvasEditor::MiddleBack()
{
    const int i = caretItem();
    if (i < 0)
        return;
    m_doc.SavedCurX = m_doc.CurX;
    m_doc.SavedCurY = m_doc.CurY;
    const int caretRow = item(i).Row;
    if (m_doc.CurX == 0 && i > 2 && item(i - 1).FileNo < item(i).FileNo)
        return;   // the start of a message other than the first
    m_view.caretOn();

    if (m_doc.CurX != 0) {
        deleteJoin(i, DeleteJoin::Backspace);
        return;
    }
    if (i >= 1 && item(i - 1).Code == "13") {
        // A paragraph's first row: the caret goes onto the paragraph end above,
        // which the Delete routine removes, joining the two paragraphs.
        const CanvasItem &pe = item(i - 1);
        m_doc.CurX = pe.X;
        m_doc.CurY = pe.Y;
        if (pe.X < 16 && i > 2 && pe.FileNo == item(i).FileNo) {
            if (m_view.scrollValue() > 0 && m_doc.CurY > 224)
                m_view.setScrollValue(m_view.scrollValue() - 1);
            else
                m_view.setScrollValue(0);
        } else {
            m_doc.picPrint.Refresh();
            m_view.refreshLabels();
        }
        PlaceCaret();
        MiddleDelete();
        return;
    }
    if (i + 1 <= m_doc.LastItem && item(i + 1).Code != "13") {
        // A row opened by a soft row break: the caret goes to the row above.
        for (int k = m_doc.LastItem; k >= 0; --k) {
            if (item(k).Row == caretRow - 1) {
                m_doc.CurX = item(k).X;
                m_doc.CurY = item(k).Y;
                break;
            }
        }
        m_doc.picPrint.Refresh();
        PlaceCaret();
        return;
    }
    m_doc.CurX = item(i - 1).X;
    m_doc.CurY = item(i - 1).Y;
    m_doc.picPrint.Refresh();
    PlaceCaret();
}

} // namespace editor
