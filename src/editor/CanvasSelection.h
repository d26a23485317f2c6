#pragma once
// Shared editing helpers of the canvas: the selection highlight and the
// recolouring of a selection.

namespace editor {
class CanvasEditor;
}
namespace model {
class Document;
}

namespace CanvasSelection {
// Removes a shown selection highlight (the yellow frames drawn over the
// canvas) and forgets the selection.
void ClearSelection(editor::CanvasEditor &ed);
// The item under a point of the canvas during a drag (never negative).
int ItemAtPoint(const model::Document &doc, double x, double y);
// Gives items first..last (clamped to 1..LastItem) the colour box's colour
// and redraws in place, each cut to its own cell [X(i - 1), X(i)) and in its
// own font, the items whose picture shows the colour: typed characters, time
// and date items (the present time or date, the box as wide as the text),
// symbols and extended characters (from the pickers' pictures the editor was
// given; a symbol index outside 0..29, or an extended character the
// country's set has no cell for, keeps its pixels). Every other item only
// takes the colour index. Nothing moves; the caret stays. While the document
// counts as saved, the first edit step runs first (without "FILE 01"); with
// first > last that step and a repaint are all. The font box shows each
// item's font while it is redrawn and ends, its choice handler run once, on
// the last item's font. The colour box's choice handler calls it for the
// selection it has just cleared.
void RecolorItems(editor::CanvasEditor &ed, int first, int last);
} // namespace CanvasSelection
