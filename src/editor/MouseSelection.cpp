// Mouse on the canvas: a click puts the caret at the nearest item end and
// starts a drag; the drag frames the items between the click and the pointer
// in yellow (drawn over the canvas picture, never into it).
#include "editor/CanvasEditor.h"
#include "editor/CanvasSelection.h"
#include "model/CanvasItems.h"

#include <cmath>
#include <cstdlib>

namespace editor {

using namespace CanvasItems;

void CanvasEditor::picPrint_MouseDown(int button, int, double x, double y)
{
    ClearSelection();
    m_view.focusCanvas();
    if (button == 2)
        return;

    const int r = int(std::nearbyint(y)) / kRowHeight;   // clicked row, from 0
    const int ys = kRowHeight * r;
    const CanvasItem &last = item(m_doc.LastItem);

    // Below the last row: the caret goes to the end of the text, no drag.
    if (last.Row < r + 1) {
        m_doc.CurX = last.X;
        m_doc.CurY = last.Y;
        boxesFollow(m_doc.LastItem);
        PlaceCaret();
        return;
    }

    // The end of the clicked row.
    for (int k = m_doc.LastItem; k >= 1; --k) {
        if (item(k).Row == r + 1) {
            m_doc.CurX = item(k).X;
            m_doc.CurY = ys;
            boxesFollow(k);
            break;
        }
    }

    // The nearest item end within the clicked row. A point exactly on an
    // item's end counts as inside the pair, so the caret goes there.
    for (int i = 0; i <= m_doc.LastItem; ++i) {
        int a, b;
        bool firstKind;
        bool counts;
        if (i + 1 < m_doc.LastItem) {
            a = i;
            b = i + 1;
            firstKind = true;
            counts = item(a).Y == ys;
        } else if (i - 1 > 0) {
            a = i - 1;
            b = i;
            firstKind = false;
            counts = item(b).Y == ys;
        } else {
            continue;
        }
        if (!counts || !(item(a).X <= x && x <= item(b).X))
            continue;
        const double da = std::abs(item(a).X - x);
        const double db = std::abs(item(b).X - x);
        int taken;
        if (db < da)
            taken = b;
        else if (da < db)
            taken = a;
        else
            taken = firstKind ? a : b;
        m_doc.CurX = item(taken).X;
        m_doc.CurY = ys;
        boxesFollow(taken);
        break;
    }

    PlaceCaret();

    int m = 0;
    for (int k = m_doc.LastItem; k >= 0; --k) {
        if (item(k).X == m_doc.CurX && item(k).Y == m_doc.CurY) {
            m = item(k).FileNo;
            break;
        }
    }
    for (int k = 1; k <= m_doc.FileCount; ++k)
        setLabelSelected(k - 1, k == m);

    m_doc.Sel.SelDragging = true;
    const int anchor = caretItem();
    m_doc.Sel.SelStart = anchor < 0 ? 0 : anchor;
}

void CanvasEditor::picPrint_MouseMove(int, int, double x, double y)
{
    if (!m_doc.Sel.SelDragging)
        return;
    m_doc.Sel.SelEnd = CanvasSelection::ItemAtPoint(m_doc, x, y);
    m_doc.CurX = item(m_doc.Sel.SelEnd).X;
    m_doc.CurY = item(m_doc.Sel.SelEnd).Y;
    PlaceCaret();
    // Back on the anchor: the frames drawn last stay as they are.
    if (m_doc.Sel.SelEnd == m_doc.Sel.SelStart)
        return;
    m_doc.Sel.FrameFirst = std::min(m_doc.Sel.SelStart, m_doc.Sel.SelEnd) + 1;
    m_doc.Sel.FrameLast = std::max(m_doc.Sel.SelStart, m_doc.Sel.SelEnd);
    m_doc.Sel.SelActive = true;
    m_view.refreshCanvas();
}

void CanvasEditor::picPrint_MouseUp()
{
    m_doc.Sel.SelDragging = false;
}

} // namespace editor
