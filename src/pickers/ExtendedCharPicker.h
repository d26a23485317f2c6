#pragma once
// The extended-character pickers: one window class for the four country
// windows GreekCharPicker, WestEuropeanCharPicker, BulgarianCharPicker and
// TurkishCharPicker, each driven by its row of the set table
// (model/ExtendedChars.h: caption, frame, panel, cells, look-alikes,
// hovering, stretch and advance by font).
//
// Developer guide
// ---------------
// Opening: the main window's "Extended Characters" calls
// extCharPickerFor(country), ScaleFromFont() and shows the window modally.
// Each window is loaded on first use (its Form_Load takes the stretch and
// advance of the font chosen then) and unloaded by "Close" or its close box;
// the next use loads it afresh. The fields SelIndex, ScaleX, ScaleY,
// CharAdvance, UseAscii and AsciiCode belong to the set, not to one loaded
// window: they keep their values across unloading (extCharFields(set)).
//
// Inserting: a click (or the pointer moving over a cell, in the windows
// with hovering) selects the cell (picExtendChar_Click): its red picture goes
// into picInsert, the cell shows highlighted on screen, "Insert" is enabled.
// "Insert" (cmdAdd_Click) types the cell's Latin look-alike through the
// canvas editor's typing entry when it has one; otherwise it selects the cell
// again, recolours picInsert for the colour box (LoadColor) and puts the
// glyph in at the caret as an extended-character item (Code "23", Param "5"
// and the index): appended at the end of the text, laid into its paragraph
// inside it (MiddleAddExtendChar), both through the one InsertSpec row of
// glyphItem(). The glyph is picInsert stretched to w x ScaleX (rounded,
// nearest pixel) and cut to its CharAdvance-wide cell.
//
// The recolouring of a selection uses the picker of the country, loaded
// hidden: extCharPickerFor(country) (null for a country without a set),
// then picExtendChar_Click(index) (false, and nothing changed, for an index
// without a cell in this set), LoadColor(), and the picture picInsert.
//
// The pickers reach the canvas through the editor that the main window
// installs for every picker (pickers::setEditor, pickers/PickerWindow.h);
// without one they insert nothing. They leave
// the caret timer alone.

#include "editor/ReflowParagraph.h"
#include "model/ExtendedChars.h"
#include "pickers/PickerWindow.h"
#include "platform/LoadedDialog.h"
#include "platform/PictureBox.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;
namespace editor {
class CanvasEditor;
}

// The fields of one picker window, kept for the whole run. All start at 0
// (false); every load sets ScaleX, ScaleY and CharAdvance, every selection
// SelIndex, UseAscii and AsciiCode.
struct ExtCharFields {
    int32_t SelIndex = 0;      // the selected cell; the n of the item's Param "5" & n
    double ScaleX = 0.0;       // horizontal stretch of the inserted glyph
    double ScaleY = 0.0;       // vertical stretch (1.0)
    int32_t CharAdvance = 0;   // width of an inserted glyph item
    bool UseAscii = false;     // the selected cell has a Latin look-alike ...
    int32_t AsciiCode = 0;     // ... typed as this character code
};

// One cell of the panel, picExtendChar(Index): the pickers' picture cell.
using ExtCharCellBox = PictureCell;

class ExtendedCharPicker : public LoadedDialog {
public:
    // Loads the window of the set (its Form_Load runs) with the set's fields.
    ExtendedCharPicker(model::ExtCharSet set, ExtCharFields &fields, QWidget *parent = nullptr);
    ~ExtendedCharPicker() override;

    // The set's row of the table.
    const model::ExtCharSetInfo &Set;

    // ---- fields (outlive the window) ----------------------------------------
    int32_t &SelIndex;
    double &ScaleX;
    double &ScaleY;
    int32_t &CharAdvance;
    bool &UseAscii;
    int32_t &AsciiCode;

    // ---- controls ---------------------------------------------------------------
    QLabel *promptLabel = nullptr;
    QWidget *cellPanel = nullptr;   // the black panel holding the cells
    // The cells by index; null for an index without a cell in this set.
    std::array<ExtCharCellBox *, model::kExtCharLastIndex + 1> picExtendChar{};
    QPushButton *cmdAdd = nullptr;     // "Insert"
    QPushButton *cmdClose = nullptr;   // "Close"
    // Hidden work pictures, the set's picture size (24 x 28, 16 x 28):
    platform::PictureBox picInsert;   // the selected glyph (recoloured by LoadColor)
    platform::PictureBox pic;         // stays black
    platform::PictureBox picSprite;   // picInsert before LoadColor; LoadColor's scratch
    platform::PictureBox Pic2;        // the pattern fills' scratch
    // The glyph as the canvas takes it: picInsert stretched, cut to CharAdvance.
    platform::PictureBox picGlyph;

    // ---- handlers and operations ---------------------------------------------------
    // ScaleY, ScaleX and CharAdvance from the font box's font now.
    void Form_Load();
    // The same for a window shown again from the menu (the font may have
    // changed since it was loaded).
    void ScaleFromFont();
    // Selects cell Index: SelIndex, UseAscii and AsciiCode, its red picture
    // in picInsert, the highlight, "Insert" enabled. An index without a cell
    // in this set changes nothing and answers false.
    bool picExtendChar_Click(int Index);
    // The pointer over cell Index: selects it in the windows with hovering.
    void picExtendChar_MouseMove(int Index);
    // A double click on a cell (after its click): the Insert.
    void picExtendChar_DblClick(int Index);
    // "Insert": the look-alike typed, or the glyph inserted at the caret.
    void cmdAdd_Click();
    // "Close": unloads the window.
    void cmdClose_Click();
    // Inserts the glyph inside the text (the caret is not at the end). False
    // when nothing was inserted (no editor, no item at the caret).
    bool MiddleAddExtendChar();
    // Recolours picInsert for the colour box's entry (nothing without one),
    // or for the entry given.
    void LoadColor();
    void LoadColor(int colorIndex);
    // The InsertSpec row of the selected glyph: Code "23", Param "5" &
    // SelIndex, width CharAdvance, a new row when the caret X is past 560 -
    // CharAdvance, the caret after the item, the picture picGlyph (drawn here
    // from picInsert).
    Reflow::InsertSpec glyphItem();

    // The cell shown highlighted, -1 when none.
    int highlightedCell() const;

protected:
    void hideEvent(QHideEvent *e) override;

private:
    void buildControls();
    void highlight(int index);
};

// The loaded window of each set (loaded, hidden, on first use).
ExtendedCharPicker &greekCharPicker();
ExtendedCharPicker &westEuropeanCharPicker();
ExtendedCharPicker &bulgarianCharPicker();
ExtendedCharPicker &turkishCharPicker();
ExtendedCharPicker &extendedCharPicker(model::ExtCharSet set);
// The window of the country's set ("West Europe", "American", "Greek",
// "Bulgaria", "Turkey", compared exactly), loaded; null for any other text.
ExtendedCharPicker *extCharPickerFor(const QString &country);
// True while the set's window is loaded.
bool extCharPickerLoaded(model::ExtCharSet set);
// The set's fields.
ExtCharFields &extCharFields(model::ExtCharSet set);
// Unloads every picker and sets every field back to 0 (tests).
void resetExtCharPickers();

