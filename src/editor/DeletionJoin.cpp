// Re-layouts of Backspace and Delete inside the text, on the shared paragraph
// re-layout: the removal of one item with the rest of its paragraph closing
// up, and the joins of the next paragraph onto the caret's one.
#include "editor/CanvasEditor.h"
#include "model/CanvasItems.h"

#include <algorithm>

namespace editor {

using namespace CanvasItems;

void CanvasEditor::deleteJoin(int i, DeleteJoin mode)
{
    if (i < 0 || i > m_doc.LastItem)
        return;

    if (mode == DeleteJoin::Backspace) {
        // Item i, ending at the caret, goes; the rest of its paragraph is
        // laid again from its left edge.
        if (i < 1)
            return;
        const int pe = m_doc.ParagraphLast(i);
        const int oldLastRowTop = m_doc.Items[size_t(pe)].Y;
        Reflow::Relayout r(*this, m_doc.Items[size_t(i)].Row, m_doc.Items[size_t(i - 1)].X);
        r.walk(i + 1, pe);
        const Reflow::CommitResult res = r.commit(i, pe);
        const int rowsGone = -std::min(0, res.rowsAdded);
        if (rowsGone > 0) {
            FitCanvasHeight();
            if (m_view.scrollValue() > 0 && oldLastRowTop > 224)
                m_view.setScrollValue(m_view.scrollValue() - 1);
            else
                m_view.setScrollValue(0);
        }
        // The view goes back to the top for an edit in the first rows; further
        // down it steps up a row when the removed item opened its row.
        if (i <= m_doc.LastItem && m_doc.Items[size_t(i)].Y > 280) {
            if (i >= 2 && m_doc.Items[size_t(i - 2)].Y < m_doc.Items[size_t(i)].Y && m_view.scrollValue() > 0)
                m_view.setScrollValue(m_view.scrollValue() - 1);
        } else {
            m_view.setScrollValue(0);
        }
        m_view.ResetVscroll();
        m_doc.CurX = m_doc.Items[size_t(i - 1)].X;
        m_doc.CurY = m_doc.Items[size_t(i - 1)].Y;
        m_doc.picPrint.Refresh();
        PlaceCaret();
        return;
    }

    if (i + 1 > m_doc.LastItem)
        return;
    const bool join = mode != DeleteJoin::InRow;
    if (join) {
        // The paragraph end after the caret goes: the next paragraph takes the
        // caret paragraph's number and the later ones close the gap.
        const int para = m_doc.Items[size_t(i)].ParaNo;
        for (int k = 0; k <= m_doc.LastItem; ++k)
            if (m_doc.Items[size_t(k)].ParaNo > para)
                m_doc.Items[size_t(k)].ParaNo -= 1;
        m_doc.ParaCount -= 1;
    }
    const int pe = m_doc.ParagraphLast(i);
    Reflow::Relayout r(*this, m_doc.Items[size_t(i)].Row, m_doc.Items[size_t(i)].X);
    r.walk(i + 2, pe);
    const Reflow::CommitResult res = r.commit(i + 1, pe);
    m_doc.ParaCount = m_doc.Items.back().ParaNo;
    if (res.rowsAdded < 0) {
        FitCanvasHeight();
        m_view.ResetVscroll();
    }
    m_doc.CurX = m_doc.Items[size_t(i)].X;
    m_doc.CurY = m_doc.Items[size_t(i)].Y;
    PlaceCaret();
    m_doc.picPrint.Refresh();
}

} // namespace editor
