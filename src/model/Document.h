#pragma once
// The message canvas as one object: the item list, its code string, the
// counters, the caret, the selection, the document flags and the canvas
// picture (picPrint) that shows the items.

#include "model/Module1.h"
#include "platform/PictureBox.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace model {

// The selection on the canvas: the anchor item of a drag, the item under the
// pointer, and the run of items framed while it is shown.
struct Selection {
    int32_t SelStart = 0;
    int32_t SelEnd = 0;
    bool SelDragging = false;
    bool SelActive = false;
};

class Document {
public:
    Document();

    // --- item list and companions ---------------------------------------
    std::vector<CanvasItem> Items;
    std::vector<CanvasItem> ScratchItems;
    int32_t LastItem = 0;
    QByteArray CodeString;      // one byte per item (item k is byte k)
    int32_t RowCount = 0;
    int32_t ParaCount = 0;
    int32_t FileCount = 0;
    int32_t CurX = 0;
    int32_t CurY = 0;
    int32_t SavedCurX = 0;
    int32_t SavedCurY = 0;
    int32_t ScrollMaxPx = 0;

    // --- document flags -------------------------------------------------
    bool IsUntouched = false;
    bool IsFresh = false;
    bool IsSaved = false;
    // The last Open read its records; cleared at the start of every Open and
    // by Send > File once it has used it.
    bool FileLoaded = false;

    Selection Sel;

    // Rebuilds CodeString from Items[0..LastItem].
    void RebuildCodeString();
};

} // namespace model
