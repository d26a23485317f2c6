// Mouse on the canvas: a click puts the caret at the nearest item end and
// starts a drag; the drag frames the items between the click and the pointer
// in yellow (drawn over the canvas picture, never into it).
#include "editor/SelfFuction.h"
#include "model/AppContext.h"
#include "mainwindow/CanvasView.h"
#include "mainwindow/frmMain.h"
#include "model/Module1.h"

#include <cmath>
#include <cstdlib>

using model::doc;

using namespace Module1;

namespace {
const CanvasItem &item(int k) { return doc().Items[size_t(k)]; }
} // namespace

void FrmMain::picPrint_MouseDown(int button, int, double x, double y)
{
    SelfFuction::ClearSelection();
    canvasView->setFocus();
    if (button == 2)
        return;

    const int r = int(std::nearbyint(y)) / kRowHeight;   // clicked row, from 0
    const int ys = kRowHeight * r;
    const CanvasItem &last = item(doc().LastItem);

    // Below the last row: the caret goes to the end of the text, no drag.
    if (last.Row < r + 1) {
        doc().CurX = last.X;
        doc().CurY = last.Y;
        boxesFollow(doc().LastItem);
        PlaceCaret();
        return;
    }

    // The end of the clicked row.
    for (int k = doc().LastItem; k >= 1; --k) {
        if (item(k).Row == r + 1) {
            doc().CurX = item(k).X;
            doc().CurY = ys;
            boxesFollow(k);
            break;
        }
    }

    // The nearest item end within the clicked row. A point exactly on an
    // item's end counts as inside the pair, so the caret goes there.
    for (int i = 0; i <= doc().LastItem; ++i) {
        int a, b;
        bool firstKind;
        bool counts;
        if (i + 1 < doc().LastItem) {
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
        doc().CurX = item(taken).X;
        doc().CurY = ys;
        boxesFollow(taken);
        break;
    }

    PlaceCaret();

    int m = 0;
    for (int k = doc().LastItem; k >= 0; --k) {
        if (item(k).X == doc().CurX && item(k).Y == doc().CurY) {
            m = item(k).FileNo;
            break;
        }
    }
    for (int k = 1; k <= doc().FileCount; ++k)
        setLabelSelected(k - 1, k == m);

    doc().Sel.SelDragging = true;
    const int anchor = caretItem();
    doc().Sel.SelStart = anchor < 0 ? 0 : anchor;
}

void FrmMain::picPrint_MouseMove(int, int, double x, double y)
{
    if (!doc().Sel.SelDragging)
        return;
    doc().Sel.SelEnd = SelfFuction::ItemAtPoint(x, y);
    doc().CurX = item(doc().Sel.SelEnd).X;
    doc().CurY = item(doc().Sel.SelEnd).Y;
    PlaceCaret();
    // Back on the anchor: the frames drawn last stay as they are.
    if (doc().Sel.SelEnd == doc().Sel.SelStart)
        return;
    doc().Sel.FrameFirst = std::min(doc().Sel.SelStart, doc().Sel.SelEnd) + 1;
    doc().Sel.FrameLast = std::max(doc().Sel.SelStart, doc().Sel.SelEnd);
    doc().Sel.SelActive = true;
    refreshCanvas();
}

void FrmMain::picPrint_MouseUp()
{
    doc().Sel.SelDragging = false;
}
