// The canvas's keyboard: the key dispatcher, typing at the end of the text
// with the soft row break, and the item limit.
#include "editor/CanvasEditor.h"
#include "model/CanvasItems.h"
#include "model/GlyphRenderer.h"
#include "platform/Seam.h"

namespace editor {

using namespace CanvasItems;
using namespace GlyphCells;

namespace {

const char *const kTooMany = "Too many character!";

// Width of a typed glyph's cell by the chosen font.
int glyphWidth(int fontIndex)
{
    if (fontIndex == 5)
        return 48;
    if (fontIndex == 1 || fontIndex == 3)
        return 32;
    return 16;
}

void tooMany()
{
    platform::seam().msgBox(QString::fromLatin1(kTooMany), platform::OKOnly);
}

} // namespace

bool CanvasEditor::CaretAtEnd() const
{
    const CanvasItem &last = m_doc.Items[size_t(m_doc.LastItem)];
    // A text ending in a paragraph end at the X of the item before it: the
    // caret there stands before the paragraph end, so typing inserts.
    if (m_doc.LastItem >= 1 && last.isParagraphEnd() && last.X == m_doc.Items[size_t(m_doc.LastItem - 1)].X)
        return false;
    return m_doc.CurX == last.X && m_doc.CurY == last.Y;
}

int CanvasEditor::caretItem() const
{
    for (int i = 0; i <= m_doc.LastItem && i < int(m_doc.Items.size()); ++i) {
        const CanvasItem &it = m_doc.Items[size_t(i)];
        if (it.X == m_doc.CurX && it.Y == m_doc.CurY)
            return i;
    }
    return -1;
}

void CanvasEditor::picPrint_KeyDown(int keyCode, int shift)
{
    m_view.focusCanvas();
    ClearSelection();

    if (m_doc.LastItem > kMaxTypedItem && shift != 2) {
        const bool passes = keyCode == 8 || (keyCode >= 33 && keyCode <= 40) || keyCode == 46 ||
                            keyCode >= 200;
        if (!passes) {
            tooMany();
            return;
        }
    }

    const CanvasItem &last = m_doc.Items[size_t(m_doc.LastItem)];
    const bool atLast = m_doc.CurX == last.X && m_doc.CurY == last.Y;
    switch (keyCode) {
    case 13: {
        if (m_doc.IsFresh)
            return;
        m_view.FirstEditBlock(false, true);
        if (shift != 2) {
            if (last.isParagraphEnd() || !atLast) {
                if (m_doc.CurX == 0)
                    TopReturn();
                else if (m_doc.CurX == kRowWidth)
                    RightReturn();
                else
                    MiddleReturn();
            } else {
                BottomReturn();
            }
            return;
        }
        if (m_doc.FileCount >= kMaxMessages) {
            PlaceCaret();
            return;
        }
        const int i = caretItem();
        if (i < 0)
            return;   // the caret stands on no item: nothing to split at
        if (m_doc.Items[size_t(i)].FileNo == last.FileNo) {
            if (m_doc.LastItem <= kMaxTypedItem)
                CtrlBottomReturn();
            else
                tooMany();
        } else {
            if (m_doc.LastItem <= kMaxTypedItem)
                CtrlMidReturn();
            else
                tooMany();
        }
        return;
    }
    case 8:
        if (last.X == 0 && last.Y == 0) {
            // An empty canvas: "FILE 01" goes, nothing else changes (the
            // document flags stay as they are). Should items come back while
            // the label is hidden, the caret timer shows it again.
            m_view.showLabel(0, false);
            PlaceCaret();
            return;
        }
        if (m_doc.CurX == 0 && m_doc.CurY == 0)
            return;
        m_view.FirstEditBlock(false, true);
        if (atLast) {
            BottomBack();
            if (m_doc.CurX == 0 && m_doc.CurY == 0)
                m_view.refillBoxes();
        } else {
            MiddleBack();
        }
        return;
    case 37: MoveLeft(); return;
    case 39: MoveRight(); return;
    case 38: MoveUp(); return;
    case 40: MoveDown(); return;
    case 46:
        if (atLast)
            return;
        m_view.FirstEditBlock(false, true);
        MiddleDelete();
        m_doc.RebuildCodeString();
        return;
    case 35: PutCurEnd(); return;
    case 36:
        m_doc.CurX = 0;
        PlaceCaret();
        return;
    default:
        return;
    }
}

void CanvasEditor::picPrint_KeyPress(int &keyAscii)
{
    m_view.focusCanvas();
    ClearSelection();
    if (keyAscii == 127 || keyAscii < 31 || m_doc.LastItem > kMaxTypedItem)
        return;
    const int code = keyAscii & 0xff;

    if (m_doc.IsUntouched)
        m_view.FirstEditBlock(true, true);

    if (!CaretAtEnd()) {
        int copy = code;
        MiddleAdd(copy);
        PlaceCaret();
        return;
    }

    // Soft row break: the glyph goes to a new row when it would end past 560.
    const int font = m_view.fontIndex(), color = m_view.colorIndex();
    const bool rowBreak = m_doc.CurX + glyphWidth(font) > kRowWidth;

    PicEdit.Cls();
    PicEdit.CurrentX = 0;
    PicEdit.CurrentY = 0;
    SetGlyphFont(PicEdit, font);
    SetGlyphColor(PicEdit, color);
    const int advance = Glyphs.RenderGlyph(PicEdit, code, font, color);
    model::NewItem item;
    item.code = code;
    item.fontIndex = font;
    item.colorIndex = color;
    item.width = advance;
    item.rowBreak = rowBreak;
    item.picture = &PicEdit;
    item.paintWidth = PicEdit.Width();
    const model::Change ch = m_doc.AppendItem(item);
    m_doc.picPrint.CurrentX = m_doc.CurX - advance;
    m_doc.picPrint.CurrentY = m_doc.CurY;
    followRowBreak(ch);
    m_view.repaintRows(m_doc.Items.back().Row, m_doc.Items.back().Row);
    PicEdit.setWidth(16);
    PlaceCaret();
}

} // namespace editor
