#pragma once
// What the canvas editor needs from the window that shows the canvas: the
// font and colour boxes, the scroll bar and the canvas offset, the caret
// shape, repaints, the message labels and the window's own reaction to the
// first edit and to an emptied canvas. The main window implements it; the
// editor never sees a widget. Message boxes and beeps go through the
// platform seam (platform::seam()).

#include "platform/Controls.h"

namespace editor {

class EditorView {
public:
    virtual ~EditorView() = default;

    // --- the font and colour boxes ---------------------------------------
    // The chosen entries (-1: none) and how many entries each box holds.
    virtual int fontIndex() const = 0;
    virtual int colorIndex() const = 0;
    virtual int fontCount() const = 0;
    virtual int colorCount() const = 0;
    // Chooses an entry and runs the box's choice handler (an entry the box
    // does not hold leaves it as it is).
    virtual void setFontIndex(int index) = 0;
    virtual void setColorIndex(int index) = 0;
    // Shows a font entry without running the box's choice handler (an entry
    // the box does not hold leaves it as it is).
    virtual void showFontIndex(int index) = 0;
    // The boxes filled again as at start-up, with an empty canvas (a
    // Backspace emptied it).
    virtual void refillBoxes() = 0;

    // --- the scroll bar (rows past the tenth) and the canvas offset -------
    virtual int scrollValue() const = 0;
    virtual int scrollMax() const = 0;
    virtual void setScrollMax(int rows) = 0;
    // Runs the scroll bar's change handler when the value changes.
    virtual void setScrollValue(int value) = 0;
    // Maximum and value at rows without the change handler, then the
    // handler once (the view at the end of a grown canvas).
    virtual void scrollToEnd(int rows) = 0;
    // The canvas offset from the scroll value (10 pixels margin).
    virtual void ResetVscroll() = 0;
    // The canvas and the label strip at this offset.
    virtual void setCanvasTop(int top) = 0;
    // The label strip as tall as the canvas.
    virtual void setStripHeight(int height) = 0;

    // --- caret, repaint, focus --------------------------------------------
    // The caret shape (2 x 30) at (x, y) of the canvas; its blink state stays.
    virtual void showCaret(int x, int y) = 0;
    // The caret shape shown now (the blink starts from it).
    virtual void caretOn() = 0;
    virtual void refreshCanvas() = 0;
    // Repaints the canvas rows first..last (1-based).
    virtual void repaintRows(int firstRow, int lastRow) = 0;
    virtual void focusCanvas() = 0;

    // --- the message labels ("FILE 01" .. "FILE 99") -----------------------
    virtual platform::FileLabel &label(int index) = 0;
    // Makes label index the selected one (shown labels get the selected or
    // unselected look, hidden ones the reset look).
    virtual void SelectLabel(int index) = 0;
    // The selected look on one label (taken from all others) or the
    // unselected look on this one.
    virtual void setLabelSelected(int index, bool selected) = 0;
    virtual void showLabel(int index, bool visible) = 0;
    virtual void refreshLabels() = 0;
    // The label's click: selects message index and puts the caret at its start.
    virtual void lblFile_Click(int index) = 0;

    // --- the window's part of an edit ---------------------------------------
    // The first edit of a document (label "FILE 01", flags, Save enabled).
    virtual void FirstEditBlock(bool showFile01, bool enableSaveAs) = 0;
    // Everything back to an empty canvas.
    virtual void Begin() = 0;
    // Delete file on the selected message, without asking.
    virtual void deleteMessageUnasked() = 0;
};

} // namespace editor
