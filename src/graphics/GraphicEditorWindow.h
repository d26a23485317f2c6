#pragma once
// The graphic editors "Graphic Maker": SingleColorEditor on a single-colour sign and
// TwoColorEditor on a double-colour sign, one class. The user draws a user graphic
// dot by dot on the grid dotGrid (which stores it after every
// stroke), sees it in the preview picPrive, picks the colour from the palette
// swatches, and from the menus starts a new graphic, deletes one or all of
// the stored graphics, opens a stored one by number (the prompt GraphicNumberPrompt)
// and builds the list of graphics to send (GraphicListWindow).
//
// Loaded anew at every opening (modal); while it is loaded the main window's
// caret blink stops (its timer at 10 ms), and it starts again (600 ms) when
// the editor unloads. Esc does nothing; Exit (Ctrl+X) and the close box close.
// The loaded instances are reached through singleColorEditor() and twoColorEditor()
// (graphics/GraphicWindowsRouting.h).

#include "graphics/DotGrid.h"
#include "graphics/PictureView.h"
#include "platform/LoadedDialog.h"
#include "platform/PictureBox.h"

#include <array>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;

class GraphicEditorWindow : public LoadedDialog {
    Q_OBJECT
public:
    // singleColor: SingleColorEditor (swatches 0 and 4 only); else TwoColorEditor.
    explicit GraphicEditorWindow(bool singleColor, QWidget *parent = nullptr);

    const bool SingleColor;

    // ---- controls -----------------------------------------------------------------------
    QMenuBar *menuBar = nullptr;
    QWidget *client = nullptr;   // the client area below the menu bar
    DotGrid *dotGrid = nullptr;
    platform::PictureBox picPrive{0, 28};
    graphics::PictureView *picPriveView = nullptr;
    graphics::ShapeRect *previewBorder = nullptr;   // white frame around the preview
    std::array<platform::PictureBox, 8> picPickColor;
    std::array<graphics::PictureView *, 8> picPickColorView{};
    graphics::ShapeRect *swatchBorder = nullptr;   // frame around the visible swatches
    QLabel *lblISN = nullptr;                      // the ISN of the graphic being edited
    QLabel *lblTotal = nullptr;                    // Total, the number of stored graphics
    std::array<QLabel *, 5> captionLabels{};

    QMenu *mnuFile = nullptr;
    QAction *mnuLatticeNew = nullptr;
    QAction *mnuFileSaveAs = nullptr;   // hidden; nothing shows it
    QAction *mnuFileSendList = nullptr;
    QAction *mnuFileExit = nullptr;
    QMenu *mnuLattice = nullptr;
    QAction *mnuLatticeClear = nullptr;
    QAction *mnuLatticeEdit = nullptr;
    QAction *Fresh = nullptr;           // "Clear All Graphic"

    // The palette (swatch i's colour).
    static QRgb SwatchColor(int i);

    // ---- handlers -----------------------------------------------------------------------
    void Form_Load();
    void picPickColor_Click(int index);
    void mnuLatticeNew_Click();
    void mnuFileSaveAs_Click();
    void mnuFileSendList_Click();
    void mnuFileExit_Click();
    void mnuLatticeClear_Click();
    void mnuLatticeEdit_Click();
    void Fresh_Click();

    // "Clear", "Edit old Lattice..." and "Clear All Graphic" (the grid enables
    // them at every press on it).
    void enableEditItems(bool on = true);

protected:
    void Form_Unload() override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void buildUi();
    void placeClient();
    void crossSwatch(int index);
    // lblISN and lblTotal in plain decimal.
    void showNumbers(int32_t isn, int32_t total);
    // Total from the store (the grid's TotalLM too) and a new graphic's
    // number, Total + 1; returns Total.
    int32_t showNewGraphicNumber();
    void clearPreview();
};
