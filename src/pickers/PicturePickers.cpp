/*
 * Implements three picture pickers on one base: a panel of PictureCells, a hidden picInsert
 * holding the selected picture, and Insert and Close buttons. A click on a cell runs selectCell,
 * which copies that cell's picture into picInsert, highlights that cell alone and enables Insert.
 * Insert runs beforeInsert, hands insertSpec() to pickers::InsertPicked, then runs afterInsert.
 * Each insertSpec names its item code and points at picInsert, so the hooks decide which picture
 * is inserted. SymbolPicker recolours for the colour box first, and UserGraphicPicker fills its
 * cells from the current graphic set file.
 */
#include "pickers/PicturePickers.h"

#include "editor/CanvasEditor.h"
#include "model/AppContext.h"
#include "model/GraphicList.h"
#include "model/ItemArt.h"
#include "model/Recolor.h"
#include "platform/ProgramDir.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int kH = CanvasItems::kRowHeight;

QFont labelFace(bool chineseFace)
{
    if (chineseFace) {
        QFont f(QStringLiteral("AR PL UMing CN"));
        f.setPointSizeF(10.5);
        return f;
    }
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSize(12);
    return f;
}

} // namespace

// ---- the shared part --------------------------------------------------------------

PicturePicker::PicturePicker(const QString &name, const QString &caption, int clientWidth, int clientHeight,
                             int insertWidth)
    : PickerWindow(name, caption, clientWidth, clientHeight), picInsert(std::max(1, insertWidth), kH)
{
    // picInsert is at least 1 wide, because the user picker's width is 0 without a sign width.
    // Insert starts disabled until a cell is selected.
    promptLabel = new QLabel(this);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("cellPanel"));
    cmdInsert = new QPushButton(QStringLiteral("Insert"), this);
    cmdInsert->setObjectName(QStringLiteral("cmdInsert"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdInsert->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    cmdInsert->setEnabled(false);
    connect(cmdInsert, &QPushButton::clicked, this, [this] { cmdInsert_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void PicturePicker::placeButtons(int y, int left)
{
    // Close sits 112 right of Insert, leaving a 16-pixel gap between the two 96-wide buttons.
    cmdInsert->setGeometry(left, y, 96, 27);
    cmdClose->setGeometry(left + 112, y, 96, 27);
}

PictureCell *PicturePicker::addCell(int index, int x, int y, const QImage &picture)
{
    auto *c = new PictureCell(index, picture, panel);
    c->move(x, y);
    c->Click = [this](int i) { selectCell(i); };
    // The click of the double click's first press has selected the cell.
    c->DblClick = [this](int) { cmdInsert_Click(); };
    // m_cells is indexed by cell index and padded with nulls, so an index without a cell answers
    // null from cell().
    if (int(m_cells.size()) <= index)
        m_cells.resize(size_t(index) + 1, nullptr);
    m_cells[size_t(index)] = c;
    return c;
}

PictureCell *PicturePicker::cell(int index) const
{
    return index >= 0 && index < int(m_cells.size()) ? m_cells[size_t(index)] : nullptr;
}

int PicturePicker::highlightedCell() const
{
    // Answers the first highlighted cell by index; selectCell leaves at most one highlighted.
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i] && m_cells[i]->highlighted())
            return int(i);
    return -1;
}

bool PicturePicker::selectCell(int index)
{
    PictureCell *c = cell(index);
    if (!c)
        return false;
    SelIndex = index;
    // Copies the whole cell picture to picInsert's origin; the cell's own Picture is left as it
    // was.
    platform::BitBlt(picInsert, 0, 0, c->Picture.Width(), c->Picture.Height(), c->Picture, 0, 0);
    picInsert.Refresh();
    cmdInsert->setEnabled(true);
    // The highlight is drawn over this cell only.
    for (PictureCell *other : m_cells)
        if (other)
            other->setHighlighted(other == c);
    return true;
}

void PicturePicker::clearHighlight()
{
    for (PictureCell *c : m_cells)
        if (c)
            c->setHighlighted(false);
}

void PicturePicker::hideEvent(QHideEvent *e)
{
    PickerWindow::hideEvent(e);
    // Hiding or showing clears only the on-screen highlight. SelIndex, picInsert and the enabled
    // Insert remain, so Insert still inserts the last selection.
    clearHighlight();
}

void PicturePicker::showEvent(QShowEvent *e)
{
    PickerWindow::showEvent(e);
    clearHighlight();
}

void PicturePicker::middleAdd()
{
    if (editor::CanvasEditor *ed = pickers::editor())
        Reflow::ReflowParagraph(*ed, insertSpec());
}

void PicturePicker::cmdInsert_Click()
{
    editor::CanvasEditor *ed = pickers::editor();
    // A disabled Insert means no cell has been selected since the window loaded. A SelIndex
    // without a cell, such as the user picker's template 0, inserts nothing.
    if (!ed || !cmdInsert->isEnabled() || !cell(SelIndex))
        return;
    // beforeInsert must run first, because insertSpec reads picInsert as it stands at that moment.
    beforeInsert();
    pickers::InsertPicked(*ed, insertSpec());
    afterInsert();
}

void PicturePicker::cmdClose_Click()
{
    // UserGraphicPicker sets m_closeUnloads, so its next use loads it afresh and reads the graphic
    // set again. The other pickers hide and keep their state.
    if (m_closeUnloads)
        Unload();
    else
        Hide();
}

// ---- BuiltInGraphicPicker ----------------------------------------------------------------------

BuiltInGraphicPicker::BuiltInGraphicPicker()
    : PicturePicker(QStringLiteral("BuiltInGraphicPicker"), QStringLiteral("Pre_Define BitMap:"), 379, 410,
                    model::ItemArt::kBuiltInWidth)
{
    promptLabel->setText(QStringLiteral("Please Select the bitmap to be inserted:"));
    promptLabel->setFont(labelFace(true));
    promptLabel->setGeometry(72, 10, 300, 24);
    panel->setGeometry(72, 40, 225, 321);
    for (int n = 0; n < model::ItemArt::kBuiltInCount; ++n) {
        // Cells stack in one column, 40 pixels apart, and each tooltip names the graphic's
        // subject.
        PictureCell *c = addCell(n, 0, 40 * n, model::ItemArt::BuiltInGraphic(n));
        c->setToolTip(model::ItemArt::BuiltInGraphicSubject(n));
        c->setObjectName(QStringLiteral("picBitmap%1").arg(n));
    }
    placeButtons(372, 80);
}

Reflow::InsertSpec BuiltInGraphicPicker::insertSpec() const
{
    return Reflow::InsertSpec::ForPicker(17, SelIndex, &picInsert, model::ItemArt::kBuiltInWidth);
}

// Selecting again puts the cell's plain picture back into picInsert and redraws its highlight.
void BuiltInGraphicPicker::afterInsert() { selectCell(SelIndex); }

// ---- SymbolPicker ------------------------------------------------------------------------

SymbolPicker::SymbolPicker()
    : PicturePicker(QStringLiteral("SymbolPicker"), QStringLiteral("Pre_Define Symbols:"), 368, 278,
                    model::ItemArt::kSymbolWidth)
{
    promptLabel->setText(QStringLiteral("Please select the Symbol to be inserted:"));
    promptLabel->setFont(labelFace(false));
    promptLabel->setGeometry(16, 4, 340, 24);
    panel->setGeometry(16, 32, 337, 209);
    for (int n = 0; n < model::ItemArt::kSymbolCount; ++n) {
        // Six cells per row: n = 7 gives row 1, column 1, placed at (60, 48) in the panel.
        const int row = n / 6, col = n % 6;
        PictureCell *c = addCell(n, 4 + 56 * col, 8 + 40 * row, model::ItemArt::Symbol(n));
        c->setToolTip(model::ItemArt::SymbolSubject(n));
        c->setObjectName(QStringLiteral("picSymbol%1").arg(n));
    }
    placeButtons(246, 76);
}

void SymbolPicker::LoadColor(int colorIndex)
{
    // beforeInsert copies the plain symbol into picSprite before this runs, and Recolor works on
    // all three boxes together.
    model::Recolor::LoadColor({picInsert, picSprite, Pic2}, colorIndex);
    picInsert.Refresh();
}

void SymbolPicker::LoadColor()
{
    editor::CanvasEditor *ed = pickers::editor();
    // Without an editor, -1 is passed as the colour entry.
    LoadColor(ed ? ed->view().colorIndex() : -1);
}

void SymbolPicker::beforeInsert()
{
    // From the plain symbol again: a recolouring of a recoloured picture
    // would not give the same colours.
    selectCell(SelIndex);
    platform::BitBlt(picSprite, 0, 0, picInsert.Width(), picInsert.Height(), picInsert, 0, 0);
    picSprite.Refresh();
    LoadColor();
}

Reflow::InsertSpec SymbolPicker::insertSpec() const
{
    return Reflow::InsertSpec::ForPicker(16, SelIndex, &picInsert, model::ItemArt::kSymbolWidth);
}

// ---- UserGraphicPicker ---------------------------------------------------------------------

UserGraphicPicker::UserGraphicPicker()
    : PicturePicker(QStringLiteral("UserGraphicPicker"), QStringLiteral("BitMap by user:"), 553, 341,
                    model::app().Sign.SignWidthPadded * 4)
{
    const model::AppContext &app = model::app();
    const int signWidth = app.Sign.SignWidthPadded;
    const int w = signWidth * 4;
    m_closeUnloads = true;
    promptLabel->setText(QStringLiteral("Please select the bitmap to be inserted:"));
    promptLabel->setFont(labelFace(false));
    promptLabel->setGeometry(24, 12, 500, 24);
    graphicPanel = panel;
    graphicPanel->setObjectName(QStringLiteral("graphicPanel"));
    graphicPanel->setGeometry(24, 48, std::max(1, w) + 1, 257);
    // The template row, above the panel's visible area; never selected.
    QImage black(380, kH, QImage::Format_RGB32);
    black.fill(qRgb(0, 0, 0));
    auto *templ = new PictureCell(0, black, graphicPanel);
    templ->move(0, -32);
    templ->hide();
    templ->setObjectName(QStringLiteral("picUserBMP0"));
    // m_cells[0] stays null, so cell(0) is null and the template can never be selected or
    // inserted. The graphic rows take indices from 1.
    m_cells.push_back(nullptr);
    // With a zero sign width no graphic set is read, and the template is the only cell.
    if (w > 0) {
        const std::vector<GraphicList::SetRow> rows =
            GraphicList::LoadGraphicSet(platform::programDir(), app.Inserts.GraphicSetFile, signWidth);
        for (size_t i = 0; i < rows.size(); ++i) {
            const int row = int(i) + 1;
            // A row whose graphic cannot be shown is black.
            QImage picture = rows[i].graphic.image;
            if (picture.size() != QSize(w, kH)) {
                picture = QImage(w, kH, QImage::Format_RGB32);
                picture.fill(qRgb(0, 0, 0));
            }
            // Graphic row i gets index i + 1 at y = 32 * i; for example, the third graphic (i = 2)
            // is cell 3 at y 64.
            PictureCell *c = addCell(row, 0, 32 * int(i), picture);
            c->setObjectName(QStringLiteral("picUserBMP%1").arg(row));
        }
    }
    placeButtons(312, 24);
}

Reflow::InsertSpec UserGraphicPicker::insertSpec() const
{
    // This is the width picInsert got at construction: four times the padded sign width, at least
    // 1.
    const int w = picInsert.Width();
    Reflow::InsertSpec spec = Reflow::InsertSpec::ForPicker(22, SelIndex, &picInsert, w);
    // 240 up to an 80-dot sign; a wider graphic opens a new row sooner, so
    // that it never ends past the row.
    spec.endWrapLimit = std::min(240, CanvasItems::kRowWidth - w);
    return spec;
}

// ---- accessors ---------------------------------------------------------------------------

PICKER_ACCESSOR(BuiltInGraphicPicker, builtInGraphicPicker)
PICKER_ACCESSOR(SymbolPicker, symbolPicker)
PICKER_ACCESSOR(UserGraphicPicker, userGraphicPicker)
