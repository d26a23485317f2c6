#pragma once
// ReflowParagraph: the re-layout of the rest of a paragraph after an edit
// inside the text.
//
// Canvas pixels are never redrawn from the item list: every item's pixels are
// moved as a block, whole canvas rows wide (a paragraph end's mark at
// 560..576 travels with its row); neighbouring blocks go as one run. When
// every block moves towards the canvas end (insertion, split) or every one
// towards its start (deletion, join) the runs are moved in place on the
// canvas, from the last one or from the first one; otherwise the re-laid rows
// are composed in a work strip first. The rows below the paragraph move with
// one image move when the paragraph gains or loses rows, and the laid items
// replace the old ones with Document::Splice (a walked item's own texts are
// kept). Afterwards Index = position for every item, later items have Row/Y
// shifted by the rows gained (or lost), RowCount is the Row of the last item,
// LastItem and CodeString follow the list, the labels of later messages move
// with their rows and the canvas grows when needed.
//
// Two levels:
//
// 1. Reflow::Relayout, the core every mode shares. Build one with the row
//    and x where laying starts (the caret row; the caret X for insertion and
//    split, the removed item's left edge for deletion), lay what the mode
//    puts there (lay() / newRow()), walk the old items of the paragraph
//    (walk(): row starts dropped, greedy packing at 560, a paragraph end
//    stays on its row unless WalkRules says otherwise), then commit() the
//    list range the laid items replace. The caller then does its own caret,
//    scroll and ParaNo/ParaCount bookkeeping; a view step that must see the
//    new rows before the labels move and the canvas is repainted goes to
//    commit() as its ViewStep.
//
//      insertion  Relayout r(ed, Row(i), CurX); [r.newRow(pe) on end wrap];
//                 r.lay(newItem, width, picture); r.walk(i + 1, pe);
//                 r.commit(i + 1, pe);
//      split      Relayout r(ed, Row(i), CurX); r.lay(paraEnd, 16, picReturn,
//                 true); r.newRow(item i, +1); r.walk(i + 1, pe,
//                 {wrapParagraphEnd, breakAtFullRow, paraDelta 1});
//                 r.commit(i + 1, pe); then later items ParaNo + 1,
//                 ParaCount + 1.
//      deletion   Relayout r(ed, Row(i), X(i - 1)); r.walk(i + 1, pe);
//                 r.commit(i, pe).
//      join       renumber ParaNo first; Relayout r(ed, Row(i), X(i));
//                 r.walk(i + 2, pe); r.commit(i + 1, pe).
//
// 2. Reflow::ReflowParagraph(ed, InsertSpec), the insertion mode: the boxes'
//    items, typed characters, date, time, temperature and the pickers' items
//    are all this one routine with different data (a new kind of item is a
//    new InsertSpec row; CanvasEditor::InsertItem takes it at the end too).

#include "model/CanvasItems.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <vector>

namespace platform {
class PictureBox;
}
namespace model {
class Document;
}
namespace editor {
class CanvasEditor;
}

namespace Reflow {

using CanvasItems::kMarkWidth;
using CanvasItems::kRowWidth;

// Where the pixels of a laid item come from.
struct PixelSource {
    enum Kind { None, Canvas, Picture };
    Kind kind = None;
    int sx = 0, sy = 0;                              // Canvas: old top-left on picPrint
    const platform::PictureBox *picture = nullptr;   // Picture: copied from its (0, 0)
};

struct LaidPixels {
    int left = 0;     // x of the block in its row
    int row = 0;      // canvas row of the block
    int width = 0;
    PixelSource src;
};

// Rules of the walk over old items.
struct WalkRules {
    bool wrapParagraphEnd = false;   // a paragraph end wraps like any item (split)
    bool breakAtFullRow = false;     // a row ending exactly at 560 breaks before the next item (split)
    int paraDelta = 0;               // added to ParaNo of every walked item and new row start
};

// What commit() did.
struct CommitResult {
    int rowsAdded = 0;      // new last row of the paragraph - old last row (may be < 0)
    int oldLastRow = 0;     // row of the paragraph's last item before
    int newLastRow = 0;     // and after
    int firstLaid = 0;      // list index of the first laid item
    int laidCount = 0;
};

class Relayout {
public:
    // Laying starts on canvas row startRow at x startX; the pixels of that
    // row left of startX are kept. The editor's document is re-laid; its
    // view follows (labels, canvas height).
    Relayout(editor::CanvasEditor &ed, int startRow, int startX);

    int rx() const { return m_rx; }
    int row() const { return m_row; }
    int startRow() const { return m_startRow; }
    int startX() const { return m_startX; }

    // Opens a new row: a row start (Code "10", Param "7") with FontIndex,
    // ColorIndex, FileNo of donor and its ParaNo + paraDelta.
    void newRow(const CanvasItem &donor, int paraDelta = 0);

    // Lays one item at the running x without a wrap test. Row, Y and X are
    // set here (X = rx + width; a paragraph end keeps X = rx and its mark is
    // width wide); the other fields are taken as given.
    void lay(CanvasItem item, int width, PixelSource src, bool paragraphEnd = false);

    // Lays old items from..to of the list: row starts dropped, width 16 for a
    // paragraph end else X(k) - X(k - 1), a new row (donor: the item) when
    // rx + width passes 560 (not for a paragraph end unless the rules say so).
    void walk(int from, int to, const WalkRules &rules = {});

    // Replaces Items[replaceFirst..replaceLast] by the laid items (empty
    // range allowed: replaceLast = replaceFirst - 1) and brings the list, the
    // code string, the counters, the labels and the canvas in step.
    // replaceLast must be the paragraph's last item or the last item of the
    // old rows that are re-laid (its Row is the old last row). viewStep, when
    // given, runs once the list, the code string and the row count are new
    // and the canvas has grown for the new rows, before the labels of later
    // messages move and the canvas is repainted.
    using ViewStep = std::function<void(const CommitResult &)>;
    CommitResult commit(int replaceFirst, int replaceLast, const ViewStep &viewStep = {});

    // The laid items and their pixel blocks.
    const std::vector<CanvasItem> &laid() const { return m_laid; }
    const std::vector<LaidPixels> &pixels() const { return m_pix; }

private:
    editor::CanvasEditor &m_ed;
    model::Document &m_doc;
    // The laid items: a buffer kept between re-layouts (its room is reused).
    std::vector<CanvasItem> &m_laid;
    int m_startRow;
    int m_startX;
    int m_row;
    int m_rx;
    std::vector<LaidPixels> m_pix;
};

// The caret item: the first item whose X and Y equal the caret; -1 if none.
int CaretItem(const model::Document &doc);
// The last item of the paragraph holding item i (its paragraph end).
int ParagraphLast(const model::Document &doc, int i);

// The inline placement that shows the canvas row at y as the ninth visible
// row, or row 1 at the top when y is 224 or less: scroll maximum = rows - 10,
// value = y / 28 - 8 (at most the maximum), the canvas at -28 x value (no
// 10-pixel margin).
void ScrollToY(editor::CanvasEditor &ed, int y);
// ScrollToY at the caret row.
void ScrollToCaret(editor::CanvasEditor &ed);

// ---------------------------------------------------------------------------
// Insertion mode.
enum class ScrollStep {
    ResetVscroll,    // the view's ResetVscroll() when a row was added and rows >= 10
    ScrollToCaret,   // ScrollToCaret() under the same condition
    ShowParagraphEnd,   // the pickers' view step, under the same condition:
                        // ScrollToY() at the paragraph's last row as it was
                        // before the insertion, run when the re-laid rows are
                        // in the list, before the labels move and the canvas
                        // is repainted; when the caret's item lies above row
                        // InsertSpec::viewFromCaretRow only the scroll range
                        // follows the rows (value and canvas stay)
    FollowTyping,    // scroll maximum = rows - 10; one row down when the paragraph
                     // used to end below row 8 (the typing member)
};

// One item to insert at the caret: a data row of the one re-layout. The
// editor's InsertItem appends it instead when the caret is at the end of the
// text (the fields marked "at the end").
struct InsertSpec {
    QByteArray code;            // Code of the new item ("12", "A " ...)
    QByteArray param;           // Param (cut to 3)
    const platform::PictureBox *picture = nullptr;   // its picture (first `width` columns used)
    int width = 80;             // advance in pixels
    int endWrapLimit = 480;     // the item opens a new row when the caret X is greater
    QList<QByteArray> caretCodes;   // codes searched at i + 1, i + 2; empty: the new item
    ScrollStep scroll = ScrollStep::ResetVscroll;
    // ShowParagraphEnd: the first caret-item row on which the view moves.
    int viewFromCaretRow = 1;
    // At the end: the row limit when it differs from endWrapLimit (-1: the same).
    int appendWrapLimit = -1;
    // At the end: the font and colour boxes take the item's (their handlers run).
    bool boxesFollow = true;

    // The row of the item of this code and picker index: Code and Param as
    // the item records them (CanvasItems::CodeFor, ParamFor), the caret after the
    // new item (caretCodes its own code), a new row when the caret X is past
    // 560 - width, the scroll range reset.
    static InsertSpec ForItem(int code, int n, const platform::PictureBox *picture, int width);
    // The row of a picker's item (the list and picture pickers, the
    // extended characters): ForItem with the pickers' view step
    // (ShowParagraphEnd from caret-item row viewFromCaretRow on).
    static InsertSpec ForPicker(int code, int n, const platform::PictureBox *picture, int width,
                                int viewFromCaretRow = 1);
};

// Inserts the item at the caret and re-lays the rest of its paragraph; the
// caret ends at the new item's right edge. The caller has checked that the
// caret is inside the text; it places the caret shape afterwards. Returns
// false (and changes nothing) when no item stands at the caret.
bool ReflowParagraph(editor::CanvasEditor &ed, const InsertSpec &spec);

// The end wrap limit of a typed character by font index (512 for 5, 528 for
// 1 and 3, 559 otherwise: a new row at 560 or more).
int GlyphEndWrapLimit(int fontIndex);

} // namespace Reflow
