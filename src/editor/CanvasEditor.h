#pragma once
// editor::CanvasEditor: the editing of the message canvas. It works on a
// model::Document (the items, counters, caret and canvas picture) and keeps
// the window in step through an EditorView (boxes, scroll bar, caret shape,
// labels, repaints); it knows no widget. The main window owns one, hands it
// the canvas's keys and mouse, and implements the view.
//
// Developer guide
// ---------------
// Inserting an item at the caret (a box item, a date, a picker's symbol ...):
// describe it as a Reflow::InsertSpec row and call InsertItem. The editor
// appends it when the caret stands at the end of the text (CaretAtEnd: the
// append steps of Document::AppendItem, a soft row break when the caret X
// is past the row's limit, the boxes take the item's font and colour) and
// otherwise lays it into its paragraph with the one re-layout
// Reflow::ReflowParagraph. For example a picker's symbol n drawn in pic:
//
//     Reflow::InsertSpec spec = Reflow::InsertSpec::ForPicker(16, n, &pic, 48);
//     mainWindow().Editor.InsertItem(spec);
//
// (ForItem gives the item's Code and Param texts, the caret after it and the
// wrap limit 560 - width, ForPicker adds the pickers' view step; change the
// fields that differ.) The caller places
// nothing itself; the caret, rows, labels, scroll range and repaint follow.
// Only when the two paths must differ (the typed characters' wrap rules, the
// boxes' Mode, Speed and Stay entries) call Document::AppendItem or
// Reflow::ReflowParagraph directly, as InsertItem does.
//
// Reading the document: doc() is the Document (Items, LastItem, CodeString,
// CurX, CurY ...); CaretItem()/ParagraphLast() find items. Change the list's
// structure only through the Document's operations.

#include "editor/EditorView.h"
#include "editor/ReflowParagraph.h"
#include "model/Document.h"
#include "model/GlyphRenderer.h"
#include "platform/PictureBox.h"

#include <vector>

namespace model {
struct InsertChoices;
}

namespace editor {

class PickerPictures;

class CanvasEditor {
public:
    CanvasEditor(model::Document &doc, model::InsertChoices &inserts, EditorView &view);

    model::Document &doc() const { return m_doc; }
    EditorView &view() const { return m_view; }
    model::InsertChoices &inserts() const { return m_inserts; }

    // ---- pictures ----------------------------------------------------------
    GlyphCells::GlyphRenderer Glyphs;              // the glyph renderer and its work pictures
    platform::PictureBox PicEdit{16, 28};          // glyph cell
    platform::PictureBox picCopy{600, 28};         // re-flow strip (at rest: the re-layout has its own)
    platform::PictureBox picBlack{16, 28};         // blanker
    platform::PictureBox picDate{16, 28};          // the drawn date of a date item
    platform::PictureBox picTime{16, 28};          // the drawn time of a time item
    std::vector<platform::PictureBox> picMethod;   // 24 (+1) mode pictures 80 x 28
    std::vector<platform::PictureBox> picSpeed;    // 8 speed pictures 80 x 28
    std::vector<platform::PictureBox> picPause;    // 8 stay-time pictures 80 x 28
    platform::PictureBox picReturn{16, 28};        // paragraph-end mark
    platform::PictureBox picTemperature{16, 28};   // temperature item picture
    // Draws the stored item pictures: picMethod/picSpeed/picPause (80 x 28),
    // picTemperature (48 x 28), picReturn (16 x 28); sizes picDate (592 x 28)
    // and picTime (633 x 28). Safe to call more than once.
    void InitItemPictures();
    bool itemPicturesReady = false;

    // ---- the canvas's keys and mouse --------------------------------------
    // Key down: key code (13 Enter, 8 Backspace, 46 Delete, 37..40 arrows, 36
    // Home, 35 End) and shift state (1 Shift, 2 Ctrl, 4 Alt).
    void picPrint_KeyDown(int keyCode, int shift);
    // A typed character (single byte); set keyAscii to 0 to drop it.
    void picPrint_KeyPress(int &keyAscii);
    // Mouse: button 1 left, 2 right, 4 middle; x, y in canvas pixels.
    void picPrint_MouseDown(int button, int shift, double x, double y);
    void picPrint_MouseMove(int button, int shift, double x, double y);
    void picPrint_MouseUp();

    // ---- caret ---------------------------------------------------------------
    // True when typing appends: the caret stands at the last item and the
    // text does not end with a paragraph end at the X of the item before it.
    bool CaretAtEnd() const;
    // The first item (from 0) whose X and Y equal the caret, or -1.
    int caretItem() const;
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    void PutCurEnd();
    // The caret shape at (CurX, CurY).
    void PlaceCaret();
    // The font and colour boxes take the font and colour of item k.
    void boxesFollow(int k);
    // The font and colour boxes take these entries when the boxes hold them.
    void followBoxes(int fontIndex, int colorIndex);
    // Forgets a shown selection (its frames go).
    void ClearSelection();
    // The pickers' pictures the recolouring of a selection redraws symbols
    // and extended characters from (installed by the main window; null: none).
    void setPickerPictures(PickerPictures *pictures) { m_pickerPictures = pictures; }
    PickerPictures *pickerPictures() const { return m_pickerPictures; }

    // ---- rows, canvas and view ---------------------------------------------
    // After a soft row break at the end: when the canvas grew, the view goes
    // to its end (the scroll bar counts rows past the tenth).
    void followRowBreak(const model::Change &ch);
    int32_t ScrollMaxPx = 0;   // scroll range in pixels set by the last row break
    // Canvas height from the row count: ten rows, then 28 pixels per row more.
    void FitCanvasHeight();

    // ---- Enter and Ctrl+Enter ---------------------------------------------------
    void BottomReturn();
    void TopReturn();
    void RightReturn();
    void MiddleReturn();
    void CtrlBottomReturn();
    void CtrlMidReturn();
    // Ctrl+Enter in an earlier message with caret item i.
    void CtrlMidReturn(int i);

    // ---- Backspace and Delete ----------------------------------------------------
    void BottomBack();
    void MiddleBack();
    void MiddleDelete();
    // Blanks the caret row from CurX to SavedCurX (at least 16 pixels).
    void DelectLetter();
    // Drops the last item, a row start, with its row.
    void Delete10Char();
    // The re-layouts of Backspace and Delete inside the text: the removal of
    // the item ending at the caret (Backspace), of the item after it (InRow),
    // and the joins of the next paragraph at an empty paragraph row
    // (RowStart; RowStartFirst on a message's first row) or at a row end.
    enum class DeleteJoin { Backspace, InRow, RowStart, RowStartFirst, RowEnd };
    void deleteJoin(int i, DeleteJoin mode);

    // ---- insertion ---------------------------------------------------------------
    // Inserts an item at the caret: appended at the end of the text, laid
    // into its paragraph inside it (see the guide above). False when nothing
    // was inserted (no item at the caret inside the text).
    bool InsertItem(const Reflow::InsertSpec &spec);
    // The Mode (12), Speed (20) and Stay Time (21) entry n at the caret.
    void InsertBoxItem(int code, int n);
    // The date or time item in the chosen format, drawn from the clock.
    void InsertDateTime(bool isDate);
    // The temperature item.
    void InsertTemperature();
    // Insertion inside the text: each is ReflowParagraph with its own row.
    void MiddleAdd(int keyAscii);      // a typed character, drawn by the glyph renderer
    void MiddleAddMethod(int n);       // the Mode entry n, 80 px
    void MiddleAddSpeed(int n);        // the Speed entry n, 80 px
    void MiddleAddDelay(int n);        // the Stay Time entry n, 80 px
    void MiddleAddDate(int dateWidth); // picDate holds the drawn date
    void MiddleAddTime(int timeWidth); // picTime holds the drawn time

    // ---- an opened document ------------------------------------------------------
    // Shows the document just opened into the Document (LoadItems,
    // LoadCanvas): labels, scroll range and caret from the list.
    void picPrintSave();

private:
    CanvasItem &item(int k) const { return m_doc.Items[size_t(k)]; }

    model::Document &m_doc;
    model::InsertChoices &m_inserts;
    EditorView &m_view;
    PickerPictures *m_pickerPictures = nullptr;

    void appendRowStart();
    void appendParagraphEnd();
    void drawReturnMark(int x, int y);
    void canvasOneRowLower();
    void lastMessageCheck();
    void selectLabelLook(int k);
    void removeLastItemAfterCaret(int i, bool caretFromLast);
    void setLabelSelected(int index, bool selected) { m_view.setLabelSelected(index, selected); }
};

} // namespace editor
