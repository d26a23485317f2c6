#pragma once
// The dot grid on which the user draws a user graphic, one dot per cell
// (hosted by the graphic editors as dotGrid). Besides its own cells
// it paints every dot into the editor's preview picPrive (the preview is what
// the store keeps as the graphic), stores the graphic at the end of every
// stroke, steps through the stored graphics with the arrow keys after a click,
// and offers the editors NewDot, EditOldDot and ClearDot.
//
// Geometry, with p = DotWidth * c and q = DotWidth * r for cell (c, r):
//   grid lines   x = DotWidth * k (k = 0 .. Col), y = DotWidth * k (k = 0 .. Row),
//                colour (99, 165, 254), across the whole grid picture
//   cell inside  (p + 1, q + 1) .. (p + DotWidth - 1, q + DotWidth - 1)
//   preview dot  (p / 2, q / 2), DotWidth / 2 pixels square
// With DotWidth 8 (the editors) a cell is 8 pixels in the grid and its dot
// 4 x 4 pixels in the preview.
//
// A stroke: a press (any button) starts it and paints the cell under the
// pointer; moves with exactly the left button held paint DotFillColor, with
// any other buttons black; the release ends it and stores the preview as
// graphic ISN (the editor's lblISN) of Total (its lblTotal). Every release
// stores: with two buttons held, each one let go stores. A store that fails
// is told once a spell (UserGraphics::FailureSpell): a full disk does not
// give a message at every stroke. A move with no button held paints
// nothing; if a stroke was still open (its release was lost) it ends it as
// the release would have. The grid grabs the mouse while a button is held,
// so moves beyond its edges arrive and paint nothing.

#include "graphics/PictureView.h"
#include "model/UserGraphics.h"
#include "platform/PictureBox.h"

#include <QWidget>
#include <cstdint>
#include <functional>

class QLabel;

namespace graphics {

// What the grid reaches of the editor that hosts it (the editor fills it in
// when it builds the grid; a test hosts the grid in a fake editor).
struct DotGridHost {
    // The ISN of the graphic being edited and Total, shown in plain decimal.
    QLabel *lblISN = nullptr;
    QLabel *lblTotal = nullptr;
    // The preview: 4 x 4 pixels per dot; its image is what the store keeps.
    platform::PictureBox *picPrive = nullptr;
    // Enables "Clear", "Edit old Lattice..." and "Clear All Graphic".
    std::function<void()> enableEditItems;
};

} // namespace graphics

class DotGrid : public QWidget {
    Q_OBJECT
public:
    // The properties a host window's design keeps (defaults: a grid of 16 x
    // 16 cells of 8 pixels, both line directions, red fill, no stroke).
    struct Design {
        int32_t Col = 16;
        int32_t Row = 16;
        int32_t DotWidth = 8;
        int32_t DotLine = 2;
        uint32_t DotFillColor = 255;   // red + 256 * green + 65536 * blue
        int32_t FillDot = 1;
        int32_t CurrentLM = 1;
        int32_t TotalLM = 0;
    };

    // A grid created without a stored design (the defaults, drawn).
    explicit DotGrid(QWidget *parent = nullptr);
    // The editor's controls the grid works on.
    graphics::DotGridHost Host;
    // Takes the properties of a stored design and draws the grid.
    void ReadProperties(const Design &design);

    // Mouse buttons, as the handlers take them (several may be held).
    enum Button { NoButton = 0, Left = 1, Right = 2, Middle = 4 };

    // ---- properties ---------------------------------------------------------------
    // Setting one of the first six redraws the grid. A setting that would
    // make no sense (DotWidth below 1, Col or Row below 0, a grid picture
    // over kMaxGridPixels on a side) is refused: false, nothing changes.
    int32_t Col() const { return m_col; }
    bool setCol(int32_t v);
    int32_t Row() const { return m_row; }
    bool setRow(int32_t v);
    int32_t DotWidth() const { return m_dotWidth; }
    bool setDotWidth(int32_t v);
    // 0 vertical lines only, 1 horizontal only, 2 both, anything else none.
    int32_t DotLine() const { return m_dotLine; }
    void setDotLine(int32_t v);
    uint32_t DotFillColor() const { return m_fillColor; }
    void setDotFillColor(uint32_t vbColor);
    // 0 while a stroke is open.
    int32_t FillDot() const { return m_fillDot; }
    void setFillDot(int32_t v);
    // Bookkeeping: NewDot sets CurrentLM to TotalLM + 1; every release sets
    // TotalLM to CurrentLM.
    int32_t CurrentLM() const { return m_currentLM; }
    void setCurrentLM(int32_t v) { m_currentLM = v; }
    int32_t TotalLM() const { return m_totalLM; }
    void setTotalLM(int32_t v) { m_totalLM = v; }

    static constexpr int kMaxGridPixels = 32767;
    static constexpr QRgb kLineColor = 0xff63a5fe;   // (99, 165, 254)

    // ---- operations ----------------------------------------------------------------
    void Refresh();
    // Sizes the grid picture to Col * DotWidth + 1 by Row * DotWidth + 1 and
    // draws the lines over what it shows (dots stay).
    void PaintDraw();
    // Empties the preview's drawing and the grid for graphic TotalLM + 1.
    void NewDot();
    // Shows stored graphic LMNumber ("03" and "3" are graphic 3).
    void EditOldDot(const QString &LMNumber);
    // Erases the grid's dots and draws its lines again.
    void ClearDot();
    // Loads stored graphic k into the preview (picture and drawing) and shows
    // it in the grid, one stored pixel per dot. A graphic that cannot be read
    // (no name, a refused name, a missing or damaged file) shows empty, with
    // a message.
    void ShowStoredGraphic(int32_t k);

    // ---- events of the grid picture ---------------------------------------------------
    void picContainer_MouseDown(int button, int x, int y);
    void picContainer_MouseMove(int buttons, int x, int y);
    void picContainer_MouseUp(int button, int x, int y);
    // Qt key codes: the four arrows step through the stored graphics.
    void picContainer_KeyDown(int key);

    // The cell whose inside holds (x, y) in grid pixels; false on a line or
    // outside the grid.
    bool cellAt(int x, int y, int *c, int *r) const;

    // The grid picture (persistent) and the widget that shows it.
    platform::PictureBox picContainer{1, 1};
    graphics::PictureView *picContainerView = nullptr;

private:
    int32_t m_col = 16, m_row = 16, m_dotWidth = 8, m_dotLine = 2;
    uint32_t m_fillColor = 255;
    int32_t m_fillDot = 1, m_currentLM = 1, m_totalLM = 0;

    platform::PictureBox &hostPreview();
    bool fits(int32_t col, int32_t row, int32_t dotWidth) const;
    // Col, Row and DotWidth together, when they fit (then the grid is redrawn).
    bool setGridSize(int32_t col, int32_t row, int32_t dotWidth);
    void paintCell(int c, int r, QRgb color);
    void endStroke();
    void StoreGraphic();
    // The strokes' failed stores, told once a spell (a new grid, a new spell).
    UserGraphics::FailureSpell m_storeFailures;
};
