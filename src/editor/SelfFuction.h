#pragma once
// Shared editing helpers of the canvas: the selection highlight.

namespace SelfFuction {
// Removes a shown selection highlight (restoring the canvas from PicBuff), or,
// with none shown, refreshes PicBuff from the canvas.
void ClearSelection();
// Gives items first..last the colour box's colour and redraws them in place.
void RecolorItems(int first, int last);
} // namespace SelfFuction
