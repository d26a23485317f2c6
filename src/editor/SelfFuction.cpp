#include "editor/SelfFuction.h"
#include "model/AppContext.h"
#include "mainwindow/frmMain.h"
#include "model/Module1.h"

#include <cmath>

using model::doc;

namespace SelfFuction {

void ClearSelection()
{
    using namespace Module1;
    // The frames are drawn over the canvas, not into it: wiping them needs no
    // copy of the canvas, only a repaint.
    if (doc().Sel.Clear())
        frmMain().refreshCanvas();
}

int ItemAtPoint(double x, double y)
{
    using namespace Module1;
    const auto X = [](int k) { return doc().Items[size_t(k)].X; };
    const auto Y = [](int k) { return doc().Items[size_t(k)].Y; };
    // Halves round to even, as the rounding of the coordinates does.
    const double xs = 16.0 * std::nearbyint(x / 16.0);
    const int ys = kRowHeight * (int(std::nearbyint(y)) / kRowHeight);
    const CanvasItem &last = doc().Items[size_t(doc().LastItem)];
    if (last.Y < ys)
        return doc().LastItem;
    if (last.Y == ys && last.X <= xs)
        return doc().LastItem;
    if (xs <= 0 && ys <= 0)
        return 0;
    for (int i = 1; i <= doc().LastItem; ++i) {
        if (X(i) == xs && Y(i) == ys)
            return i;
        if (X(i - 1) < xs && xs < X(i) && Y(i) == ys)
            return i;
        if (X(i - 1) < xs && Y(i - 1) == ys && Y(i) > ys)
            return i - 1;
    }
    return 0;
}

void RecolorItems(int first, int last)
{
    // Recolouring of a selection is not built yet: the items keep their colour.
    (void)first;
    (void)last;
}

} // namespace SelfFuction
