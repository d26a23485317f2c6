#pragma once
// The picture pickers: a panel of picture cells; a click selects a cell (its
// picture copied into picInsert, the cell shown inverted, Insert enabled), and
// Insert (or a double click on a cell) puts picInsert into the message as one
// item, at the end of the text or inside it (pickers::InsertPicked).
//
//   window                caption                cells                       code  new row past  Close
//   BuiltInGraphicPicker  "Pre_Define BitMap:"   8 built-in 224 x 28         17    336           hides
//   SymbolPicker          "Pre_Define Symbols:"  30 symbols 48 x 28          16    512           hides
//   UserGraphicPicker     "BitMap by user:"      the current graphic set,    22    min(240,      unloads
//                                                sign width x 4 by 28              560 - width)
//
// The selection lives in SelIndex and picInsert and outlasts a hide; the
// highlight is painted over the selected cell on screen only and is gone
// when the window hides or shows again. SymbolPicker recolours the plain symbol
// for the colour box's entry before every insertion (LoadColor).
//
// SymbolPicker for the recolouring of a canvas selection: symbolPicker() loads the
// window hidden when needed (it stays loaded); picSymbol_Click(n) puts the
// plain symbol n into picInsert (false and no change for n outside 0..29);
// LoadColor() or LoadColor(colorIndex) recolours picInsert in place; the
// caller then copies picInsert (48 x 28) onto the canvas. None of it needs
// the window shown.

#include "pickers/PickerWindow.h"

#include <vector>

class QLabel;
class QPushButton;

class PicturePicker : public PickerWindow {
    Q_OBJECT
public:
    // The index of the selected cell: the inserted item's n (0 until a cell
    // is selected).
    int SelIndex = 0;
    // The picture inserted: a copy of the selected cell (SymbolPicker's
    // recoloured before each insertion).
    platform::PictureBox picInsert;

    QLabel *promptLabel = nullptr;
    QWidget *panel = nullptr;
    QPushButton *cmdInsert = nullptr;
    QPushButton *cmdClose = nullptr;

    // The item of the selected cell as a row of the re-layout.
    virtual Reflow::InsertSpec insertSpec() const = 0;

    void cmdInsert_Click();
    void cmdClose_Click();

    // The cell of this index, or null.
    PictureCell *cell(int index) const;
    // The highlighted cell's index, -1 when none is shown.
    int highlightedCell() const;

protected:
    PicturePicker(const QString &name, const QString &caption, int clientWidth, int clientHeight,
                  int insertWidth);
    // Cells by index; null where an index has no selectable cell.
    std::vector<PictureCell *> m_cells;
    PictureCell *addCell(int index, int x, int y, const QImage &picture);
    // Close unloads the window (else it hides it).
    bool m_closeUnloads = false;
    // The selection of a cell (see the header comment); false for an index
    // without a cell.
    bool selectCell(int index);
    // The selected item at the caret inside the text: laid into its paragraph.
    void middleAdd();
    // Before and after the insertion (SymbolPicker recolours, BuiltInGraphicPicker selects
    // again).
    virtual void beforeInsert() {}
    virtual void afterInsert() {}
    void cancelClicked() override { cmdClose_Click(); }
    void hideEvent(QHideEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void clearHighlight();
    void placeButtons(int y, int left);
};

class BuiltInGraphicPicker : public PicturePicker {
    Q_OBJECT
public:
    BuiltInGraphicPicker();
    bool picBitmap_Click(int index) { return selectCell(index); }
    void MiddleAddBitMap() { middleAdd(); }
    Reflow::InsertSpec insertSpec() const override;

protected:
    void afterInsert() override;
};

class SymbolPicker : public PicturePicker {
    Q_OBJECT
public:
    SymbolPicker();
    // Selects symbol index (0..29): SelIndex, the plain symbol in picInsert,
    // Insert enabled, the cell highlighted while the window is shown. False,
    // and nothing changes, for any other index.
    bool picSymbol_Click(int index) { return selectCell(index); }
    void MiddleAddSymbol() { middleAdd(); }
    // Recolours picInsert in place for the colour box's entry (the main
    // window's, through the canvas editor; nothing when there is none), or
    // for the entry given. picInsert must hold a plain symbol.
    void LoadColor();
    void LoadColor(int colorIndex);
    Reflow::InsertSpec insertSpec() const override;

    platform::PictureBox picSprite{48, 28};   // the plain symbol before a recolouring
    platform::PictureBox Pic2{48, 28};        // scratch of the pattern schemes

protected:
    void beforeInsert() override;
};

class UserGraphicPicker : public PicturePicker {
    Q_OBJECT
public:
    // Loads the current graphic set: one row per entry (at most 8), each the
    // sign's padded width x 4 pixels wide, 32 pixels apart; a row whose
    // graphic cannot be shown is black.
    UserGraphicPicker();
    bool picUserBMP_Click(int index) { return selectCell(index); }
    void MiddleAddBitMap() { middleAdd(); }
    Reflow::InsertSpec insertSpec() const override;
    // The rows 1..n (n = RowCount()); cell(0) is the template above the panel.
    int RowCount() const { return int(m_cells.size()) - 1; }
    QWidget *graphicPanel = nullptr;
};

// The loaded window of each picture picker (loaded on first use and after
// an unload; symbolPicker() also when the recolouring needs it, hidden).
BuiltInGraphicPicker &builtInGraphicPicker();
SymbolPicker &symbolPicker();
UserGraphicPicker &userGraphicPicker();
