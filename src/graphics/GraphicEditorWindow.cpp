/*
 * Builds the graphic editor dialog and runs its commands. buildUi lays out the menus, the dot
 * grid, the captions and number labels, the preview and eight palette swatches from one of two
 * fixed layouts, chosen by SingleColor. Form_Load then fits the grid and the preview to the sign's
 * width and reads Total from the store. The grid reaches this window through its Host (the two
 * number labels, picPrive, and a callback to enableEditItems), so strokes on the grid change what
 * the preview and labels show. The menu handlers work on the store in the program directory and
 * read lblISN and lblTotal back as numbers.
 */
#include "graphics/GraphicEditorWindow.h"

#include "graphics/GraphicListWindow.h"
#include "graphics/GraphicNumberPrompt.h"
#include "graphics/GraphicWindowsRouting.h"
#include "model/AppContext.h"
#include "model/SettingsFile.h"
#include "model/UserGraphics.h"
#include "platform/ProgramDir.h"
#include "platform/Seam.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPointer>

namespace {

// Title of the Yes/No confirmation boxes for Clear and Clear All Graphic.
const QString kPrompt = QStringLiteral("Prompt:");

// The palette, swatch 0 .. 7.
constexpr QRgb kSwatches[8] = {0xffff0000, 0xff00ff00, 0xffffff00, 0xffbb6a00,
                               0xff800000, 0xff008000, 0xff808000, 0xffff8000};
// The swatches a single-colour sign shows.
constexpr bool kSingleSwatch[8] = {true, false, false, false, true, false, false, false};

// Where the controls stand in the client area of each editor. The swatches of
// the third and fourth rows stand one pixel lower than the 20-pixel rows
// above them would leave them otherwise (they would cover the second row's
// last line).
struct Layout {
    // Client-area size without the menu bar; resize in buildUi adds the bar's height on top of it.
    QSize client;
    QPoint grid;
    QPoint colorLabel;
    QPoint swatch[8];
    QRect swatchFrame;
    QPoint previewLabel;
    QPoint preview;
    QPoint previewFrame;
    QPoint isnLabel, isn;
    QPoint totalLabel, total, latticeLabel;
    QRgb swatchFrameColor;
    // Column count the grid is built with; Form_Load replaces it with the sign's width.
    int32_t designCol;
};

// Single-colour layout: only swatches 0 and 4 are visible, side by side at (65, 98) and (85, 98),
// inside a 42 x 23 frame at (64, 96) that spans x 64..105.
const Layout kSingleLayout{
    {782, 238}, {8, 24}, {8, 104},
    {{65, 98}, {77, 128}, {57, 149}, {77, 149}, {85, 98}, {77, 169}, {57, 189}, {77, 189}},
    {64, 96, 42, 23}, {8, 144}, {105, 138}, {104, 137}, {8, 176}, {56, 175}, {8, 208}, {56, 208}, {96, 208},
    0xff00ff00, 95};
// Double-colour layout: all eight swatches in two columns (x 57 and 77) of four rows, inside a 42
// x 81 frame at (56, 128).
const Layout kDoubleLayout{
    {770, 324}, {8, 16}, {8, 152},
    {{57, 129}, {77, 128}, {57, 149}, {77, 149}, {57, 169}, {77, 169}, {57, 189}, {77, 189}},
    {56, 128, 42, 81}, {120, 128}, {217, 122}, {216, 121}, {120, 160}, {168, 159}, {120, 192}, {168, 192}, {208, 192},
    0xffc0c0ff, 80};

QFont labelFont()
{
    QFont f(QStringLiteral("AR PL UMing CN"));
    f.setPointSizeF(9);
    f.setBold(true);
    return f;
}

// Yellow captions and green numbers are made here; adjustSize fits the moved label to its text in
// the bold 9-point font.
QLabel *label(const QString &text, QRgb color, QPoint at, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(labelFont());
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgb(color));
    l->setPalette(pal);
    l->move(at);
    l->adjustSize();
    return l;
}

// This can be negative; Form_Load clamps it at 0 before using it.
int32_t signWidth() { return model::app().Sign.SignWidth; }

// Does nothing when no main window is linked in the application context.
void setCaretBlink(int ms)
{
    if (model::MainWindowLink *main = model::app().MainWindow)
        main->setCaretBlink(ms);
}

// Shows a window modally over owner and unloads it when the showing has
// ended without doing so.
template <class W>
void showOwnedWindow(W *w, QWidget *owner)
{
    // The QPointer becomes null if the window is deleted while it is shown, so Unload runs only on
    // a window that still exists and is not yet unloaded.
    QPointer<W> guard(w);
    platform::seam().showModal(w, owner);
    if (guard && !guard->isUnloaded())
        guard->Unload();
}

} // namespace

// Any index outside 0..7 gives black.
QRgb GraphicEditorWindow::SwatchColor(int i) { return i >= 0 && i < 8 ? kSwatches[i] : qRgb(0, 0, 0); }

GraphicEditorWindow::GraphicEditorWindow(bool singleColor, QWidget *parent)
    : LoadedDialog(platform::Placement::OnScreen, parent), SingleColor(singleColor)
{
    // buildUi must run first, because Form_Load resizes and paints the widgets it creates.
    buildUi();
    Form_Load();
}

void GraphicEditorWindow::buildUi()
{
    const Layout &L = SingleColor ? kSingleLayout : kDoubleLayout;
    setObjectName(SingleColor ? QStringLiteral("SingleColorEditor") : QStringLiteral("TwoColorEditor"));
    setWindowTitle(QStringLiteral("Graphic Maker"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    menuBar = new QMenuBar(this);
    // The client area is black.
    client = new QWidget(this);
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, Qt::black);
    client->setPalette(pal);

    // Menus.
    auto action = [this](QMenu *menu, const char *name, const QString &text, const QKeySequence &key,
                         void (GraphicEditorWindow::*run)()) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, run] { (this->*run)(); });
        return a;
    };
    mnuFile = menuBar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuLatticeNew = action(mnuFile, "mnuLatticeNew", QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N),
                           &GraphicEditorWindow::mnuLatticeNew_Click);
    mnuFileSaveAs = action(mnuFile, "mnuFileSaveAs", QStringLiteral("Save As..."), QKeySequence(),
                           &GraphicEditorWindow::mnuFileSaveAs_Click);
    // The action keeps its shortcut-less entry but is never shown.
    mnuFileSaveAs->setVisible(false);
    mnuFileSendList = action(mnuFile, "mnuFileSendList", QStringLiteral("Create Sending List"),
                             QKeySequence(Qt::CTRL | Qt::Key_S), &GraphicEditorWindow::mnuFileSendList_Click);
    mnuFileExit = action(mnuFile, "mnuFileExit", QStringLiteral("Exit(Esc)"), QKeySequence(Qt::CTRL | Qt::Key_X),
                         &GraphicEditorWindow::mnuFileExit_Click);
    mnuLattice = menuBar->addMenu(QStringLiteral("&Edit"));
    mnuLattice->setObjectName(QStringLiteral("mnuLattice"));
    mnuLatticeClear = action(mnuLattice, "mnuLatticeClear", QStringLiteral("Clear"), QKeySequence(),
                             &GraphicEditorWindow::mnuLatticeClear_Click);
    mnuLatticeEdit = action(mnuLattice, "mnuLatticeEdit", QStringLiteral("Edit old Lattice..."), QKeySequence(),
                            &GraphicEditorWindow::mnuLatticeEdit_Click);
    Fresh = action(mnuLattice, "Fresh", QStringLiteral("Clear All Graphic"), QKeySequence(),
                   &GraphicEditorWindow::Fresh_Click);

    // The grid, from the window's design (Row 7), drawing into the preview.
    dotGrid = new DotGrid(client);
    dotGrid->setObjectName(QStringLiteral("dotGrid"));
    // The labels are still null at this point; they are filled in further down, once they exist.
    // The callback enables the three edit items at every press on the grid.
    dotGrid->Host = {nullptr, nullptr, &picPrive, [this] { enableEditItems(true); }};
    DotGrid::Design design;
    design.Col = L.designCol;
    // Seven rows of 8-pixel cells give a grid picture 57 pixels tall and a preview 7 * 4 = 28
    // pixels tall, matching picPrive's height.
    design.Row = 7;
    dotGrid->ReadProperties(design);
    dotGrid->move(L.grid);
    // Matches the picture PaintDraw sizes, Col * 8 + 1 by Row * 8 + 1. With designCol 95 that is
    // 761 x 57; Form_Load resizes it again.
    dotGrid->resize(L.designCol * 8 + 1, 7 * 8 + 1);

    captionLabels[0] = label(QStringLiteral("Color\uFF1A"), 0xffffff00, L.colorLabel, client);
    captionLabels[1] = label(QStringLiteral("Preview\uFF1A"), 0xffffff00, L.previewLabel, client);
    captionLabels[2] = label(QStringLiteral("ISN\uFF1A"), 0xffffff00, L.isnLabel, client);
    captionLabels[3] = label(QStringLiteral("Total"), 0xffffff00, L.totalLabel, client);
    captionLabels[4] = label(QStringLiteral(" Lattice"), 0xffffff00, L.latticeLabel, client);
    // "0001" and "0000" only last until Form_Load, which writes the numbers in plain decimal
    // through showNumbers.
    lblISN = label(QStringLiteral("0001"), 0xff00ff00, L.isn, client);
    lblISN->setObjectName(QStringLiteral("lblISN"));
    lblTotal = label(QStringLiteral("0000"), 0xff00ff00, L.total, client);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    dotGrid->Host.lblISN = lblISN;
    dotGrid->Host.lblTotal = lblTotal;

    // The frame is 2 pixels wide and the preview 0 wide until Form_Load widens them to the sign: w
    // * 4 + 2 and w * 4.
    previewBorder = new graphics::ShapeRect(0xffffffff, client);
    previewBorder->setGeometry(QRect(L.previewFrame, QSize(2, 30)));
    picPriveView = new graphics::PictureView(picPrive, client);
    picPriveView->setObjectName(QStringLiteral("picPrive"));
    picPriveView->setGeometry(QRect(L.preview, QSize(0, 28)));

    swatchBorder = new graphics::ShapeRect(L.swatchFrameColor, client);
    swatchBorder->setGeometry(L.swatchFrame);
    // Each swatch is a 20 x 20 picture. A press on it calls picPickColor_Click with its index, so
    // hidden swatches 1..3 and 5..7 of the single-colour editor can never be picked.
    for (int i = 0; i < 8; ++i) {
        picPickColor[size_t(i)] = platform::PictureBox(20, 20);
        auto *v = new graphics::PictureView(picPickColor[size_t(i)], client);
        v->setObjectName(QStringLiteral("picPickColor%1").arg(i));
        v->setGeometry(QRect(L.swatch[i], QSize(20, 20)));
        v->setVisible(!SingleColor || kSingleSwatch[i]);
        v->onMousePress = [this, i](QMouseEvent *) { picPickColor_Click(i); };
        picPickColorView[size_t(i)] = v;
    }

    resize(L.client.width(), L.client.height() + menuBar->sizeHint().height());
    placeClient();
}

// The menu bar sits at the top and the client area fills the rest. Its height is clamped at 0 when
// the window is shorter than the bar.
void GraphicEditorWindow::placeClient()
{
    const int bar = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), bar);
    client->setGeometry(0, bar, width(), std::max(height() - bar, 0));
}

void GraphicEditorWindow::resizeEvent(QResizeEvent *e)
{
    LoadedDialog::resizeEvent(e);
    placeClient();
}

// Also rerun by Fresh_Click after everything is deleted. Example: a sign 96 columns wide gives a
// grid of 96 columns, 769 pixels wide, a 384 x 28 preview and a 386-pixel frame.
void GraphicEditorWindow::Form_Load()
{
    const int32_t w = std::max<int32_t>(signWidth(), 0);
    dotGrid->setCol(w);
    dotGrid->resize(w * 8 + 1, dotGrid->height());
    previewBorder->resize(w * 4 + 2, previewBorder->height());
    picPrive.setSize(w * 4, 28);
    picPriveView->resize(w * 4, 28);
    // Blinks the main window's caret at 10 ms while this editor is loaded; Form_Unload sets 600 ms
    // again.
    setCaretBlink(10);
    setWindowTitle(QStringLiteral("The graphics of Vorrant Software "));
    for (int i = 0; i < 8; ++i) {
        picPickColor[size_t(i)].setBackColor(kSwatches[i]);
        picPickColor[size_t(i)].Refresh();
    }
    // Marks swatch 0 as current. Its red matches the grid's default fill, 255 in red + 256 * green
    // + 65536 * blue.
    crossSwatch(0);
    const int32_t total = showNewGraphicNumber();
    // The edit items are enabled only when the store already holds at least one graphic.
    enableEditItems(total > 0);
}

void GraphicEditorWindow::Form_Unload() { setCaretBlink(600); }

void GraphicEditorWindow::showNumbers(int32_t isn, int32_t total)
{
    // Plain decimal, so the "0001" set at build time becomes "1". Handlers read the numbers back
    // with toInt.
    lblISN->setText(QString::number(isn));
    lblISN->adjustSize();
    lblTotal->setText(QString::number(total));
    lblTotal->adjustSize();
}

int32_t GraphicEditorWindow::showNewGraphicNumber()
{
    const int32_t total = UserGraphics::ReadTotal(platform::programDir());
    // The grid's TotalLM is set too, so that NewDot numbers the next graphic TotalLM + 1.
    dotGrid->setTotalLM(total);
    showNumbers(total + 1, total);
    return total;
}

// Only an unmodified Esc is swallowed, so the base dialog never sees it; any other key, Esc with
// modifiers included, goes on to LoadedDialog.
void GraphicEditorWindow::keyPressEvent(QKeyEvent *e)
{
    // Esc is bound to nothing here; Exit has Ctrl+X.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    LoadedDialog::keyPressEvent(e);
}

void GraphicEditorWindow::enableEditItems(bool on)
{
    mnuLatticeClear->setEnabled(on);
    mnuLatticeEdit->setEnabled(on);
    Fresh->setEnabled(on);
}

// Draws both diagonals in the application palette's text colour over the swatch.
// picPickColor_Click and Form_Load repaint every swatch first, so at most one swatch shows a
// cross.
void GraphicEditorWindow::crossSwatch(int index)
{
    platform::PictureBox &s = picPickColor[size_t(index)];
    const QRgb fore = QApplication::palette().color(QPalette::WindowText).rgb();
    s.Line(0, 0, 20, 20, fore);
    s.Line(20, 0, 0, 20, fore);
    s.Refresh();
}

void GraphicEditorWindow::clearPreview()
{
    // Both the loaded picture and the drawing are dropped; the preview then shows only its
    // background.
    picPrive.setPicture(QImage());
    picPrive.Cls();
    picPrive.Refresh();
}

void GraphicEditorWindow::picPickColor_Click(int index)
{
    if (index < 0 || index >= 8)
        return;
    for (int i = 0; i < 8; ++i) {
        picPickColor[size_t(i)].setBackColor(kSwatches[i]);
        picPickColor[size_t(i)].Refresh();
    }
    crossSwatch(index);
    // The grid takes colours as red + 256 * green + 65536 * blue. For example, yellow swatch 2
    // (0xffffff00) becomes 65535.
    dotGrid->setDotFillColor(platform::toVbColor(kSwatches[index]));
}

void GraphicEditorWindow::mnuLatticeNew_Click()
{
    clearPreview();
    showNewGraphicNumber();
    dotGrid->NewDot();
}

void GraphicEditorWindow::mnuLatticeClear_Click()
{
    if (platform::seam().msgBox(QStringLiteral("Are you sure you want to delete the graphic?"), platform::YesNo,
                                platform::NoIcon, kPrompt) != platform::Yes)
        return;
    // A new graphic shows Total + 1 as its ISN. With Total 5 and ISN 6, the range check below
    // returns without touching the store.
    const int32_t n = lblISN->text().toInt();
    const int32_t total = lblTotal->text().toInt();
    if (n < 1 || n > total)
        return;   // a new graphic: nothing is stored under its number yet
    const QString dir = platform::programDir();
    if (!UserGraphics::RemoveGraphic(dir, n, total)) {
        platform::seam().msgBox(QStringLiteral("The graphic was not deleted: the settings file %1 cannot be written.\n%2")
                                    .arg(UserGraphics::IniPathIn(dir), SettingsFile::LastWriteError()),
                                platform::OKOnly, platform::Critical, QStringLiteral("Error"));
        return;
    }
    // This editor goes; a fresh one opens on the shortened store and this
    // command ends when that one closes.
    Unload();
    graphics::ReopenDotEditor();
}

void GraphicEditorWindow::Fresh_Click()
{
    if (platform::seam().msgBox(QStringLiteral("You will lost all of Graphic!Are you sure you want to delete?"),
                                platform::YesNo, platform::NoIcon, kPrompt) != platform::Yes)
        return;
    const QString dir = platform::programDir();
    const UserGraphics::RemoveAllResult r = UserGraphics::RemoveAllGraphics(dir);
    if (!r.ok) {
        platform::seam().msgBox(QStringLiteral("No graphic was deleted: the settings file %1 cannot be written.\n%2")
                                    .arg(UserGraphics::IniPathIn(dir), SettingsFile::LastWriteError()),
                                platform::OKOnly, platform::Critical, QStringLiteral("Error"));
        return;
    }
    // Form_Load below enables the edit items again only if the store still reports graphics.
    Fresh->setEnabled(false);
    picPrive.Cls();
    dotGrid->ClearDot();
    Form_Load();
    // The preview is cleared after Form_Load too, so it ends empty after the numbers and swatches
    // are redrawn.
    clearPreview();
    // Resets the fill to swatch 0's red, the swatch Form_Load has just crossed.
    dotGrid->setDotFillColor(platform::toVbColor(kSwatches[0]));
}

void GraphicEditorWindow::mnuFileSaveAs_Click()
{
    if (platform::seam().msgBox(QStringLiteral("Save as another ISN?"), platform::OKCancel, platform::NoIcon,
                                QStringLiteral("Vorrant Software")) != platform::OK)
        return;
    // Copies the preview's image under a new number, taking the current ISN, Total and the grid's
    // column count.
    const UserGraphics::StoreResult r =
        UserGraphics::SaveGraphicCopy(platform::programDir(), lblISN->text().toInt(), lblTotal->text().toInt(),
                                      picPrive.image(), dotGrid->Col());
    if (!r.ok) {
        platform::seam().msgBox(r.error, platform::OKOnly, platform::Critical, QStringLiteral("Error"));
        return;
    }
    // The copy becomes the graphic being edited, so ISN and Total both show the new Total.
    showNumbers(r.total, r.total);
}

void GraphicEditorWindow::mnuFileSendList_Click() { showOwnedWindow(new GraphicListWindow(), this); }

// The prompt gets this editor, so that it can act on this editor's grid and labels.
void GraphicEditorWindow::mnuLatticeEdit_Click() { showOwnedWindow(new GraphicNumberPrompt(*this), this); }

// Exit goes through the same close path as the close box.
void GraphicEditorWindow::mnuFileExit_Click() { close(); }
