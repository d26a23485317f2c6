// Mouse on the canvas: a click puts the caret at the nearest item end and
// starts a drag; the drag frames the items between the click and the pointer
// in yellow (drawn over the canvas picture, never into it).
#include "editor/SelfFuction.h"
#include "mainwindow/CanvasView.h"
#include "mainwindow/frmMain.h"
#include "model/Module1.h"

#include <cmath>
#include <cstdlib>

using namespace Module1;

namespace {
const CanvasItem &item(int k) { return g_Items[size_t(k)]; }
} // namespace

void FrmMain::picPrint_MouseDown(int button, int, double x, double y)
{
    SelfFuction::ClearSelection();
    canvasView->setFocus();
    if (button == 2)
        return;

    const int r = int(std::nearbyint(y)) / kRowHeight;   // clicked row, from 0
    const int ys = kRowHeight * r;
    const CanvasItem &last = item(g_LastItem);

    // Below the last row: the caret goes to the end of the text, no drag.
    if (last.Row < r + 1) {
        g_CurX = last.X;
        g_CurY = last.Y;
        boxesFollow(g_LastItem);
        PlaceCaret();
        return;
    }

    // The end of the clicked row.
    for (int k = g_LastItem; k >= 1; --k) {
        if (item(k).Row == r + 1) {
            g_CurX = item(k).X;
            g_CurY = ys;
            boxesFollow(k);
            break;
        }
    }

    // The nearest item end within the clicked row. A point exactly on an
    // item's end counts as inside the pair, so the caret goes there.
    for (int i = 0; i <= g_LastItem; ++i) {
        int a, b;
        bool firstKind;
        bool counts;
        if (i + 1 < g_LastItem) {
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
        g_CurX = item(taken).X;
        g_CurY = ys;
        boxesFollow(taken);
        break;
    }

    PlaceCaret();

    int m = 0;
    for (int k = g_LastItem; k >= 0; --k) {
        if (item(k).X == g_CurX && item(k).Y == g_CurY) {
            m = item(k).FileNo;
            break;
        }
    }
    for (int k = 1; k <= g_FileCount; ++k)
        setLabelSelected(k - 1, k == m);

    g_SelDragging = true;
    const int anchor = caretItem();
    g_SelStart = anchor < 0 ? 0 : anchor;
}

void FrmMain::picPrint_MouseMove(int, int, double x, double y)
{
    if (!g_SelDragging)
        return;
    g_SelEnd = SelfFuction::ItemAtPoint(x, y);
    g_CurX = item(g_SelEnd).X;
    g_CurY = item(g_SelEnd).Y;
    PlaceCaret();
    // Back on the anchor: the frames drawn last stay as they are.
    if (g_SelEnd == g_SelStart)
        return;
    SelFrameFirst = std::min(g_SelStart, g_SelEnd) + 1;
    SelFrameLast = std::max(g_SelStart, g_SelEnd);
    g_SelActive = true;
    refreshCanvas();
}

void FrmMain::picPrint_MouseUp()
{
    g_SelDragging = false;
}
