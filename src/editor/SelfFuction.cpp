#include "editor/SelfFuction.h"

#include "editor/CanvasEditor.h"
#include "model/Document.h"
#include "model/Module1.h"

#include <cmath>

namespace SelfFuction {

void ClearSelection(editor::CanvasEditor &ed)
{
    // The frames are drawn over the canvas, not into it: wiping them needs no
    // copy of the canvas, only a repaint.
    if (ed.doc().Sel.Clear())
        ed.view().refreshCanvas();
}

int ItemAtPoint(const model::Document &d, double x, double y)
{
    using namespace Module1;
    const auto X = [&d](int k) { return d.Items[size_t(k)].X; };
    const auto Y = [&d](int k) { return d.Items[size_t(k)].Y; };
    // Halves round to even, as the rounding of the coordinates does.
    const double xs = 16.0 * std::nearbyint(x / 16.0);
    const int ys = kRowHeight * (int(std::nearbyint(y)) / kRowHeight);
    const CanvasItem &last = d.Items[size_t(d.LastItem)];
    if (last.Y < ys)
        return d.LastItem;
    if (last.Y == ys && last.X <= xs)
        return d.LastItem;
    if (xs <= 0 && ys <= 0)
        return 0;
    for (int i = 1; i <= d.LastItem; ++i) {
        if (X(i) == xs && Y(i) == ys)
            return i;
        if (X(i - 1) < xs && xs < X(i) && Y(i) == ys)
            return i;
        if (X(i - 1) < xs && Y(i - 1) == ys && Y(i) > ys)
            return i - 1;
    }
    return 0;
}

void RecolorItems(editor::CanvasEditor &ed, int first, int last)
{
    (void)ed;
    // Recolouring of a selection is not built yet: the items keep their colour.
    (void)first;
    (void)last;
}

} // namespace SelfFuction
