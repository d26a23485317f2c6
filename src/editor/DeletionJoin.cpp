// Re-layouts of Backspace and Delete inside the text, on the shared paragraph
// re-layout: the removal of one item with the rest of its paragraph closing
// up, and the joins of the next paragraph onto the caret's one.
#include "editor/ReflowParagraph.h"
#include "mainwindow/frmMain.h"
#include "model/Module1.h"

#include <algorithm>

using namespace Module1;

void FrmMain::deleteJoin(int i, DeleteJoin mode)
{
    if (i < 0 || i > g_LastItem)
        return;

    if (mode == DeleteJoin::Backspace) {
        // Item i, ending at the caret, goes; the rest of its paragraph is
        // laid again from its left edge.
        if (i < 1)
            return;
        const int pe = Reflow::ParagraphLast(i);
        const int oldLastRowTop = g_Items[size_t(pe)].Y;
        Reflow::Relayout r(g_Items[size_t(i)].Row, g_Items[size_t(i - 1)].X);
        r.walk(i + 1, pe);
        const Reflow::CommitResult res = r.commit(i, pe);
        const int rowsGone = -std::min(0, res.rowsAdded);
        if (rowsGone > 0) {
            FitCanvasHeight();
            if (VScroll1->Value() > 0 && oldLastRowTop > 224)
                VScroll1->setValue(VScroll1->Value() - 1);
            else
                VScroll1->setValue(0);
        }
        // The view goes back to the top for an edit in the first rows; further
        // down it steps up a row when the removed item opened its row.
        if (i <= g_LastItem && g_Items[size_t(i)].Y > 280) {
            if (i >= 2 && g_Items[size_t(i - 2)].Y < g_Items[size_t(i)].Y && VScroll1->Value() > 0)
                VScroll1->setValue(VScroll1->Value() - 1);
        } else {
            VScroll1->setValue(0);
        }
        ResetVscroll();
        g_CurX = g_Items[size_t(i - 1)].X;
        g_CurY = g_Items[size_t(i - 1)].Y;
        picPrint.Refresh();
        PlaceCaret();
        return;
    }

    if (i + 1 > g_LastItem)
        return;
    const bool join = mode != DeleteJoin::InRow;
    if (join) {
        // The paragraph end after the caret goes: the next paragraph takes the
        // caret paragraph's number and the later ones close the gap.
        const int para = g_Items[size_t(i)].ParaNo;
        for (int k = 0; k <= g_LastItem; ++k)
            if (g_Items[size_t(k)].ParaNo > para)
                g_Items[size_t(k)].ParaNo -= 1;
        g_ParaCount -= 1;
    }
    const int pe = Reflow::ParagraphLast(i);
    Reflow::Relayout r(g_Items[size_t(i)].Row, g_Items[size_t(i)].X);
    r.walk(i + 2, pe);
    const Reflow::CommitResult res = r.commit(i + 1, pe);
    g_ParaCount = g_Items.back().ParaNo;
    if (res.rowsAdded < 0) {
        FitCanvasHeight();
        ResetVscroll();
    }
    g_CurX = g_Items[size_t(i)].X;
    g_CurY = g_Items[size_t(i)].Y;
    PlaceCaret();
    picPrint.Refresh();
}
