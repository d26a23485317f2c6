#pragma once
// model::Document: the message canvas as one object. It owns the item list
// (Items), the code string (one byte per item), the counters (RowCount,
// ParaCount, FileCount), the caret (CurX, CurY and the saved SavedCurX,
// SavedCurY), the selection, the document flags (IsUntouched, IsFresh,
// IsSaved, FileLoaded) and the canvas picture picPrint that shows the items.
//
// Developer guide
// ---------------
// Where it lives: the program has one model::AppContext (model/AppContext.h,
// reached through model::app()), the composition root that owns the
// document (Doc), the sign settings, the send requests and the insert
// choices. Windows are handed it (MainWindow::app, SignSetupWindow::Sign) or read it
// through model::app(); code in model, editor and comm is handed the parts
// it works on and never calls model::app() (the send window, a window that
// lives in comm, is the one exception there).
//
// Reading: every field is public and keeps the name the program's routines
// use (Items[k].X, LastItem, CodeString, CurX ...). Items is indexed like a
// vector; item 0 is always the row start of row 1, and Items.size() is
// LastItem + 1 after every operation. CaretItem(), ParagraphLast() and
// FirstItemOf() find items.
//
// Changing the list's structure (its length, the order of its items) is
// done only through the operations below; they keep Items, LastItem,
// CodeString and every later item's Index in step and return a Change that
// says what moved, so that the window can update its labels, scroll range
// and view from it. Fields of an item (ParaNo, FileNo, ...) and the counters
// may be set directly by the editing routines that own that bookkeeping.
//
//   AppendItem      the one place for the append steps: code-string byte,
//                   LastItem + 1, the new element, RecordItem; a soft row
//                   break first when asked (NewRow), the item's picture drawn
//                   at the caret and the caret advanced.
//   NewParagraphRow the row start after a paragraph end at the end (Enter,
//                   Ctrl+Enter).
//   Splice          replaces a run of items by others (the re-laid items of a
//                   paragraph, an inserted empty row ...) and shifts the rows,
//                   paragraphs and messages of every later item.
//   RemoveMessage   takes a whole message out, its rows with it.
//   Truncate        drops the items after a given one.
//   Reset, LoadItems, LoadCanvas   an empty canvas; an opened document.
//
// Inserting an item from a window (a picker, a box): call the canvas
// editor, mainWindow().Editor.InsertItem(spec) with a Reflow::InsertSpec row
// (editor/CanvasEditor.h). It appends the item when the caret is at the end
// of the text and lays it into its paragraph inside the text, and keeps the
// view in step; windows do not call these operations themselves.
//
// The send window reads the document (Items, LastItem, CodeString) to
// encode it, and gets the values of a sign command (alarm times, schedule,
// clock option, graphic list ...) from the window that owns the command
// through comm::SendValueSource (comm/SendValues.h); comm::BuildSendPlan
// turns them into the bytes to send.

#include "model/CanvasItems.h"
#include "platform/PictureBox.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <vector>

namespace model {

class Document;

// The item list: read and write access to the items, but no change of its
// length or order except through the Document's operations.
class ItemList {
public:
    using const_iterator = std::vector<CanvasItem>::const_iterator;
    using iterator = std::vector<CanvasItem>::iterator;

    CanvasItem &operator[](size_t k) { return m_items[k]; }
    const CanvasItem &operator[](size_t k) const { return m_items[k]; }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    CanvasItem &back() { return m_items.back(); }
    const CanvasItem &back() const { return m_items.back(); }
    CanvasItem &front() { return m_items.front(); }
    const CanvasItem &front() const { return m_items.front(); }
    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    // The whole list, for readers that take a vector (the encoder, the file
    // format).
    const std::vector<CanvasItem> &vector() const { return m_items; }
    operator const std::vector<CanvasItem> &() const { return m_items; }
    bool operator==(const ItemList &o) const { return m_items == o.m_items; }
    bool operator==(const std::vector<CanvasItem> &o) const { return m_items == o; }

private:
    friend class Document;
    std::vector<CanvasItem> m_items;
};

// The selection on the canvas: the anchor item of a drag, the item under the
// pointer, and the run of items framed in yellow while it is shown.
struct Selection {
    int32_t SelStart = 0;
    int32_t SelEnd = 0;
    bool SelDragging = false;
    bool SelActive = false;
    int32_t FrameFirst = 0;
    int32_t FrameLast = -1;

    // Forgets the selection. True when one was shown (the frames must go).
    bool Clear();
};

// What an operation changed.
struct Change {
    bool changed = false;              // the operation did something
    int32_t firstItem = -1;            // first list index that changed
    int32_t itemsAdded = 0;            // list length after - before
    int32_t rowsAdded = 0;             // rows of the items after the change moved by this
    int32_t firstRowMoved = 0;         // first row whose items moved (0: none)
    int32_t messagesAdded = 0;         // messages after - before
    int32_t firstMessageRenumbered = 0;// messages from this number on changed number (0: none)
    int32_t top = 0;                   // y of the first row the operation touched
    bool canvasGrown = false;          // the canvas grew by a row for a soft row break
};

// An item to append at the end of the text.
struct NewItem {
    int code = 0;        // item code / code-string character (CanvasItems::CodeFor, ParamFor)
    int n = 0;           // picker index written into Param
    QByteArray param;    // the Param text instead of ParamFor(code, n) when not null
    int fontIndex = 0;   // font and colour box entries the item takes
    int colorIndex = 0;
    int width = 0;         // how far the caret advances (the item's X is the caret after it)
    bool rowBreak = false; // open a new row first (NewRow)
    // Drawn at the caret before it advances: paintWidth x 28 pixels from the
    // picture's top-left corner (paintWidth -1: width).
    const platform::PictureBox *picture = nullptr;
    int paintWidth = -1;
};

// What changes for the items after a spliced run.
struct Shift {
    int32_t rows = 0;    // Row + rows, Y + 28 * rows
    int32_t paras = 0;   // ParaNo + paras
    int32_t files = 0;   // FileNo + files
};

class Document {
public:
    Document();

    // --- item list and companions ---------------------------------------
    ItemList Items;
    int32_t LastItem = 0;
    QByteArray CodeString;      // one byte per item (item k is byte k)
    int32_t RowCount = 0;
    int32_t ParaCount = 0;
    int32_t FileCount = 0;
    int32_t CurX = 0;
    int32_t CurY = 0;
    int32_t SavedCurX = 0;
    int32_t SavedCurY = 0;

    // --- document flags -------------------------------------------------
    bool IsUntouched = false;   // no edit since the last reset, open or save
    bool IsFresh = false;       // the canvas waits for its first edit (Enter does nothing)
    bool IsSaved = false;       // nothing to save
    // The last Open read its records; cleared at the start of every Open and
    // by Send > File once it has used it.
    bool FileLoaded = false;

    Selection Sel;

    // The canvas: CanvasItems::kCanvasWidth wide, ten rows in the first
    // kCanvasBaseHeight pixels and 28 more for every further row. Its Top is
    // the view's scroll offset.
    platform::PictureBox picPrint{CanvasItems::kCanvasWidth, CanvasItems::kCanvasBaseHeight};

    // --- reading ----------------------------------------------------------
    // The first item whose X and Y equal the caret, or -1.
    int32_t CaretItem() const;
    // The last item of the paragraph holding item i (its paragraph end).
    int32_t ParagraphLast(int32_t i) const;
    // The first item of message m (1-based), or -1.
    int32_t FirstItemOf(int32_t m) const;
    // The code string rebuilt from the list equals CodeString.
    QByteArray RebuiltCodeString() const;

    // The canvas height the rows need (ten rows in kCanvasBaseHeight pixels,
    // 28 more for every further row).
    int32_t FitHeight() const;

    // --- operations ------------------------------------------------------
    // An empty canvas: one row start (font and colour as given), counters 1,
    // caret at 0, 0, the flags set, the canvas ten rows high and black.
    void Reset(int fontIndex, int colorIndex);
    // Fills the last element of the list for an item of this code and picker
    // index at the caret: Row, Index, X = CurX, Y = CurY, Code, Param, font,
    // colour, FileNo and ParaNo from the counters.
    void RecordItem(int code, int n, int fontIndex, int colorIndex);
    // Appends an item at the end (see NewItem).
    Change AppendItem(const NewItem &item);
    // Soft row break on the append path: the next row opens with its row
    // start and the caret goes to its start. From row 11 on the canvas grows
    // by a row (canvasGrown): the window scrolls to the end.
    Change NewRow(int fontIndex, int colorIndex);
    // After a paragraph end at the end: the next paragraph (and with
    // newMessage the next message) opens on a new row with its row start.
    // The canvas keeps its height (the editor fits it).
    Change NewParagraphRow(int fontIndex, int colorIndex, bool newMessage);
    // Replaces Items[first..last] (last = first - 1: nothing) by items and
    // shifts every later item; Index, LastItem and CodeString follow. The
    // counters are the caller's.
    Change Splice(int32_t first, int32_t last, std::vector<CanvasItem> &items, Shift shift = {});
    // Keeps items 0..last.
    Change Truncate(int32_t last);
    // Removes message k (0-based) of several, its rows and their pixels; the
    // rows of later messages move up. Removing the last message also removes
    // the paragraph end that closed the one before it (and its mark).
    // Removing the first message also removes the empty soft rows the next
    // message opens with, so that its first row holding something is row 1.
    // The caret is the caller's.
    Change RemoveMessage(int32_t k);
    // Puts the items of an opened document after the row start of an empty
    // canvas (Reset first); the code string and the counters follow them.
    void LoadItems(std::vector<CanvasItem> &&items);
    // The canvas of an opened document (after LoadItems): the stored picture
    // (kCanvasWidth wide) laid in once, as tall as the rows need (ten rows in
    // kCanvasBaseHeight pixels, 28 more per further row; a shorter picture is
    // black below), showing only the cells of the items: every pixel outside
    // them is black, as if each cell had been copied onto a black canvas.
    void LoadCanvas(QImage picture);
    // Rebuilds CodeString from Items[0..LastItem].
    void RebuildCodeString();

private:
    // The append steps: code-string byte, LastItem + 1, a new element that
    // RecordItem fills.
    void appendSlot(int code, int n, int fontIndex, int colorIndex);
    // The next row opened with its row start, the caret at its start.
    Change openRow(int fontIndex, int colorIndex);
};

} // namespace model
