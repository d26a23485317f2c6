// Caret movement on the canvas (arrows, End), and the message labels, font
// and colour boxes and scroll position that follow it.
#include "editor/CanvasEditor.h"
#include "model/CanvasItems.h"

#include <cmath>

namespace editor {

using namespace CanvasItems;

namespace {

// The last item (highest index) of message j, or -1.
int lastItemOfMessage(const model::Document &d, int j)
{
    // Scanning down from LastItem makes the first match the message's highest index, so the loop
    // stops there; a message with no items gives -1.
    for (int k = d.LastItem; k >= 0; --k)
        if (d.Items[size_t(k)].FileNo == j)
            return k;
    return -1;
}

// Items of one row share a Y, so this is the lowest index on the row whose top is y, or -1 when no
// item sits there.
int firstItemAtY(const model::Document &d, int y)
{
    for (int k = 0; k <= d.LastItem; ++k)
        if (d.Items[size_t(k)].Y == y)
            return k;
    return -1;
}

// The highest index on row y, whose X is where that row's text ends; -1 when the row holds no
// item.
int lastItemAtY(const model::Document &d, int y)
{
    for (int k = d.LastItem; k >= 0; --k)
        if (d.Items[size_t(k)].Y == y)
            return k;
    return -1;
}

// Puts the caret on row y, at the smallest item end of that row that is not
// left of the caret's x (the caller has handled an x beyond the row's end).
void snapToRow(model::Document &d, int y)
{
    d.CurY = y;
    // The scan starts at 1 because each item's span runs from the previous item's X to its own.
    // For example, with item ends 16, 32 and 48 on row y and CurX 40, the item ending at 48
    // matches and CurX becomes 48. A CurX equal to an item end matches nothing and stays.
    for (int m = 1; m <= d.LastItem; ++m) {
        const CanvasItem &it = d.Items[size_t(m)];
        if (it.Y == y && d.Items[size_t(m - 1)].X < d.CurX && d.CurX < it.X) {
            d.CurX = it.X;
            return;
        }
    }
}

} // namespace

void CanvasEditor::MoveLeft()
{
    const int i = caretItem();
    if (i < 0)
        return;
    for (int j = 1; j <= m_doc.FileCount; ++j) {
        const int k = lastItemOfMessage(m_doc, j);
        // The caret stands at x 0 on the row just below message j's last item, so moving left
        // takes it back into message j. Label j - 1 (0-based) gets the selected look and label j
        // loses it.
        if (k >= 0 && m_doc.CurY == item(k).Y + kRowHeight && m_doc.CurX == 0) {
            setLabelSelected(j - 1, true);
            setLabelSelected(j, false);
            break;
        }
    }
    // At a row's left edge the view is set to show the caret's row, with up to ten rows above it,
    // or the top when the row is below 10.
    if (item(i).X == 0) {
        const int row = item(i).Row;
        if (row >= 10) {
            m_view.setScrollValue(row - 10);
            m_view.ResetVscroll();
        } else {
            m_view.setScrollValue(0);
        }
    }
    // Item 0 and the first item both send the caret to the canvas origin, and the boxes are left
    // as they are.
    if (i - 1 <= 0) {
        m_doc.CurX = 0;
        m_doc.CurY = 0;
    } else {
        m_doc.CurX = item(i - 1).X;
        m_doc.CurY = item(i - 1).Y;
        boxesFollow(i - 1);
    }
    PlaceCaret();
}

void CanvasEditor::MoveRight()
{
    int i = caretItem();
    if (i < 0 || i >= m_doc.LastItem)
        return;
    // A paragraph end is stepped over, so the caret lands on the item after it rather than on the
    // return mark.
    if (item(i + 1).isParagraphEnd()) {
        i += 1;
        if (i >= m_doc.LastItem)
            return;
    }
    const int t = i + 1;
    m_doc.CurX = item(t).X;
    m_doc.CurY = item(t).Y;
    for (int k = 1; k <= m_doc.FileCount; ++k) {
        const int m = lastItemOfMessage(m_doc, k);
        if (m >= 0 && m_doc.CurY == item(m).Y + kRowHeight && m_doc.CurX == 0) {
            setLabelSelected(k, true);
            setLabelSelected(k - 1, false);
            break;
        }
    }
    boxesFollow(t);
    // Below 224 pixels (eight rows of 28), the scroll value becomes the caret's row less 9. For
    // example, CurY 280 gives 280 / 28 - 9 = 1.
    if (m_view.scrollValue() < m_view.scrollMax() && m_doc.CurY > 224) {
        m_view.setScrollValue(int(std::nearbyint(m_doc.CurY / 28.0 - 9)));
        m_view.ResetVscroll();
    }
    PlaceCaret();
}

void CanvasEditor::MoveUp()
{
    if (m_doc.CurY == 0)
        return;
    const int s = firstItemAtY(m_doc, m_doc.CurY);
    const int a = lastItemAtY(m_doc, m_doc.CurY - kRowHeight);
    if (s < 0 || a < 0)
        return;
    // The label of the row-above's last item becomes the selected one, and the next label loses
    // the selected look.
    const int fa = item(a).FileNo;
    if (fa >= 1 && fa <= m_doc.FileCount) {
        setLabelSelected(fa - 1, true);
        setLabelSelected(fa, false);
    }
    if (m_view.scrollValue() > 0) {
        m_view.setScrollValue(m_view.scrollValue() - 1);
        m_view.ResetVscroll();
    }
    // A caret right of the row above's end goes to that end. This return skips the box update.
    if (m_doc.CurX > item(a).X) {
        m_doc.CurX = item(a).X;
        m_doc.CurY = item(a).Y;
        PlaceCaret();
        return;
    }
    snapToRow(m_doc, m_doc.CurY - kRowHeight);
    // The boxes follow s, the first item of the row the caret has just left.
    boxesFollow(s);
    PlaceCaret();
}

void CanvasEditor::MoveDown()
{
    // The caret is already on the last item's row, so there is no row below to move to.
    if (m_doc.CurY == item(m_doc.LastItem).Y)
        return;
    const int s = firstItemAtY(m_doc, m_doc.CurY);
    const int b = lastItemAtY(m_doc, m_doc.CurY + kRowHeight);
    if (s < 0 || b < 0)
        return;
    const int fb = item(b).FileNo;
    // Only the label of the lower row's last item keeps the selected look; every other label up to
    // FileCount - 1 loses it.
    for (int j = 1; j <= m_doc.FileCount; ++j)
        setLabelSelected(j - 1, j == fb);
    if (m_view.scrollValue() < m_view.scrollMax() && m_doc.CurY >= 224) {
        m_view.setScrollValue(m_view.scrollValue() + 1);
        m_view.ResetVscroll();
    }
    if (m_doc.CurX > item(b).X) {
        m_doc.CurX = item(b).X;
        m_doc.CurY = item(b).Y;
        PlaceCaret();
        return;
    }
    snapToRow(m_doc, m_doc.CurY + kRowHeight);
    boxesFollow(s);
    PlaceCaret();
}

// CurY stays. CurX becomes the X of the highest-indexed item on the caret item's row, which is
// that row's end.
void CanvasEditor::PutCurEnd()
{
    const int i = caretItem();
    if (i < 0)
        return;
    const int r = item(i).Row;
    for (int k = m_doc.LastItem; k >= 0; --k) {
        if (item(k).Row == r) {
            m_doc.CurX = item(k).X;
            break;
        }
    }
    PlaceCaret();
}

} // namespace editor
