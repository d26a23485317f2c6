// Re-layouts of Backspace and Delete inside the text, on the shared paragraph
// re-layout: the removal of one item with the rest of its paragraph closing
// up, and the joins of the next paragraph onto the caret's one.
#include "editor/ReflowParagraph.h"
#include "model/AppContext.h"
#include "mainwindow/frmMain.h"
#include "model/Module1.h"

#include <algorithm>

using model::doc;

using namespace Module1;

void FrmMain::deleteJoin(int i, DeleteJoin mode)
{
    if (i < 0 || i > doc().LastItem)
        return;

    if (mode == DeleteJoin::Backspace) {
        // Item i, ending at the caret, goes; the rest of its paragraph is
        // laid again from its left edge.
        if (i < 1)
            return;
        const int pe = Reflow::ParagraphLast(i);
        const int oldLastRowTop = doc().Items[size_t(pe)].Y;
        Reflow::Relayout r(doc().Items[size_t(i)].Row, doc().Items[size_t(i - 1)].X);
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
        if (i <= doc().LastItem && doc().Items[size_t(i)].Y > 280) {
            if (i >= 2 && doc().Items[size_t(i - 2)].Y < doc().Items[size_t(i)].Y && VScroll1->Value() > 0)
                VScroll1->setValue(VScroll1->Value() - 1);
        } else {
            VScroll1->setValue(0);
        }
        ResetVscroll();
        doc().CurX = doc().Items[size_t(i - 1)].X;
        doc().CurY = doc().Items[size_t(i - 1)].Y;
        picPrint.Refresh();
        PlaceCaret();
        return;
    }

    if (i + 1 > doc().LastItem)
        return;
    const bool join = mode != DeleteJoin::InRow;
    if (join) {
        // The paragraph end after the caret goes: the next paragraph takes the
        // caret paragraph's number and the later ones close the gap.
        const int para = doc().Items[size_t(i)].ParaNo;
        for (int k = 0; k <= doc().LastItem; ++k)
            if (doc().Items[size_t(k)].ParaNo > para)
                doc().Items[size_t(k)].ParaNo -= 1;
        doc().ParaCount -= 1;
    }
    const int pe = Reflow::ParagraphLast(i);
    Reflow::Relayout r(doc().Items[size_t(i)].Row, doc().Items[size_t(i)].X);
    r.walk(i + 2, pe);
    const Reflow::CommitResult res = r.commit(i + 1, pe);
    doc().ParaCount = doc().Items.back().ParaNo;
    if (res.rowsAdded < 0) {
        FitCanvasHeight();
        ResetVscroll();
    }
    doc().CurX = doc().Items[size_t(i)].X;
    doc().CurY = doc().Items[size_t(i)].Y;
    PlaceCaret();
    picPrint.Refresh();
}
