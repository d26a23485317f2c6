#pragma once
// Shared editing helpers of the canvas: the selection highlight.

namespace editor {
class CanvasEditor;
}
namespace model {
class Document;
}

namespace SelfFuction {
// Removes a shown selection highlight (the yellow frames drawn over the
// canvas) and forgets the selection.
void ClearSelection(editor::CanvasEditor &ed);
// The item under a point of the canvas during a drag (never negative).
int ItemAtPoint(const model::Document &doc, double x, double y);
// Gives items first..last the colour box's colour and redraws them in place.
void RecolorItems(editor::CanvasEditor &ed, int first, int last);
} // namespace SelfFuction
