#pragma once
// The one document builder of the tests and benchmarks. It appends items to a
// model::Document through the document's own operations (the append steps of
// the program: AppendItem with its soft row break, the paragraph end and the
// next row), so that every built document is one the program could have
// made. A painter may draw each item's cell on the canvas, so that pixel
// oracles can follow the cells through an edit. Nothing here needs a window:
// a fixture that shows the document in the main window passes the changes on
// to it (MainWindow::followRowBreak, the caret shape, the labels).

#include "model/Document.h"

#include <functional>
#include <vector>

namespace docbuild {

// Draws the cell of an item just appended: the canvas, the item, and the
// cell's left edge, top and width.
using Painter = std::function<void(platform::PictureBox &canvas, const CanvasItem &item, int x, int y, int w)>;

// When an appended item opens a new row.
enum class Wrap {
    None,    // never
    Fits,    // when it would end past 560 (the pictures' rule)
    Typed,   // a typed character's rule by its width: 16 at 560 or more,
             // 32 past 528, 48 past 512
};

// The list back to one row start of row 1 in message 1 (font and colour as
// given); canvas, flags and caret shape are left as they are.
void restart(model::Document &d, int font = 2, int color = 1);

// Appends an item of this code, picker index and width at the end (the
// caret must be there), painting its cell. Returns what changed (a soft row
// break that grew the canvas says so).
model::Change append(model::Document &d, int code, int n, int width, Wrap wrap, int font = 2, int color = 1,
                     const Painter &paint = {});

// A paragraph end at the caret (its 16-pixel mark drawn by paintMark, or
// copied from mark), without the row after it.
model::Change paragraphEnd(model::Document &d, int font = 2, int color = 1, const Painter &paintMark = {},
                           const platform::PictureBox *mark = nullptr);

// The row start after a paragraph end: the next paragraph (in the next
// message when newMessage) on a new row. The canvas grows to hold it.
model::Change nextParagraph(model::Document &d, bool newMessage = false, int font = 2, int color = 1);

// Enter at the end: paragraphEnd + nextParagraph.
void enter(model::Document &d, bool newMessage = false, int font = 2, int color = 1,
           const Painter &paintMark = {}, const platform::PictureBox *mark = nullptr);

// A soft row break alone (an empty soft-wrapped row).
model::Change rowBreak(model::Document &d, int font = 2, int color = 1);

// The canvas at least as tall as the rows need (28 per row and 2).
void growCanvas(model::Document &d);

// A document of explicit rows, for layout tests.
struct RowPlan {
    std::vector<int> widths;   // widths of the typed items of the row
    bool paragraphEnd = false; // the row ends its paragraph
    bool newMessage = false;   // the row starts a new message (needs the
                               // previous row to end a paragraph)
    int font = 2;              // font and colour of every item of the row
    int color = 1;
};

// Replaces the list by the rows (the first row's newMessage is ignored) and
// puts the caret at the end; the items are typed letters "A".."Z" by list
// position. The canvas height fits the rows (ten rows in 282 pixels).
void buildRows(model::Document &d, const std::vector<RowPlan> &rows);

// A one-message document of chars typed letters "A".."Z" over and over
// (font 2, colour 1, 16 pixels each, all on row 1, however long): its
// stream is "f01A", "\\b\\s", the letters, CR CR CR.
void letters(model::Document &d, int chars);

// n typed items of 16 pixels each, 35 to a row, as typing them would leave it.
std::vector<RowPlan> typedRows(int n);

} // namespace docbuild
