/*
 * Runs one picker window per extended character set, built from that set's description and kept in
 * a per-set slot. A window is created anew when its slot is empty or unloaded, with its selection
 * and scale fields set from a per-set record that lives for the whole program. Clicking a cell
 * selects it, copies its picture into picInsert and enables Insert. Insert either types the cell's
 * look-alike letter through the editor's key handler, or recolours the picture, scales it into
 * picGlyph and inserts it at the caret or reflows the paragraph around it. resetExtCharPickers
 * deletes every window and clears every record.
 */
#include "pickers/ExtendedCharPicker.h"

#include "editor/CanvasEditor.h"
#include "pickers/PickerWindow.h"
#include "model/Recolor.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <cmath>

namespace {

using model::ExtCharSet;

// Layout in pixels: the prompt sits in the top margin, the cell panel starts at kPanelTop, and
// both buttons are 81 by 25.
constexpr int kMargin = 8;
constexpr int kPanelTop = 36;
constexpr int kButtonWidth = 81;
constexpr int kButtonHeight = 25;

// One field record per character set, kept for the life of the program, so a set's selection and
// scale are found again when its window is built anew; only resetExtCharPickers clears them.
std::array<ExtCharFields, model::kExtCharSetCount> &allFields()
{
    static std::array<ExtCharFields, model::kExtCharSetCount> fields{};
    return fields;
}

// QPointer slots turn null when their window is destroyed, and extendedCharPicker then builds a
// fresh window.
std::array<QPointer<ExtendedCharPicker>, model::kExtCharSetCount> &loadedWindows()
{
    static std::array<QPointer<ExtendedCharPicker>, model::kExtCharSetCount> s;
    return s;
}

// A set value outside 0 .. kExtCharSetCount - 1 falls back to slot 0, so neither array is ever
// indexed out of range.
size_t slotOf(ExtCharSet set)
{
    const int s = int(set);
    return size_t(s >= 0 && s < model::kExtCharSetCount ? s : 0);
}

} // namespace

// ---- the window ------------------------------------------------------------------------

// The fixed dialogs are centred on their owner, the main window; the sizable
// windows are placed by the system.
ExtendedCharPicker::ExtendedCharPicker(ExtCharSet set, ExtCharFields &fields, QWidget *parent)
    : LoadedDialog(model::extCharSetInfo(set).fixedDialog ? platform::Placement::OnOwner
                                                          : platform::Placement::BySystem,
                   parent),
      Set(model::extCharSetInfo(set)), SelIndex(fields.SelIndex), ScaleX(fields.ScaleX),
      ScaleY(fields.ScaleY), CharAdvance(fields.CharAdvance), UseAscii(fields.UseAscii),
      AsciiCode(fields.AsciiCode)
{
    const QSize size = Set.pictureSize;
    // All five picture boxes share the set's picture size, so the BitBlt calls between them copy
    // whole pictures.
    for (platform::PictureBox *p : {&picInsert, &pic, &picSprite, &Pic2, &picGlyph})
        p->setSize(size.width(), size.height());
    buildControls();
    Form_Load();
}

ExtendedCharPicker::~ExtendedCharPicker() = default;

void ExtendedCharPicker::buildControls()
{
    setObjectName(Set.windowName);
    setWindowTitle(Set.caption);
    if (Set.fixedDialog)
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    else
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    promptLabel = new QLabel(QString::fromLatin1(model::kExtCharPrompt), this);
    QFont f(QString::fromLatin1(model::kExtCharSerifFace));
    f.setPointSize(12);
    promptLabel->setFont(f);
    promptLabel->setAttribute(Qt::WA_TranslucentBackground);
    // The window is as wide as the wider of the panel and the prompt, plus a margin on each side:
    // a 400 panel and a 300 prompt give 416.
    const int width = std::max(Set.panel.width(), promptLabel->sizeHint().width()) + 2 * kMargin;
    promptLabel->setGeometry(kMargin, kMargin, width - 2 * kMargin, kPanelTop - kMargin - 4);

    cellPanel = new QWidget(this);
    cellPanel->setObjectName(QStringLiteral("cellPanel"));
    cellPanel->setGeometry(kMargin, kPanelTop, Set.panel.width(), Set.panel.height());
    cellPanel->setAutoFillBackground(true);
    QPalette pal = cellPanel->palette();
    pal.setColor(QPalette::Window, Qt::black);
    cellPanel->setPalette(pal);

    for (int i = 0; i <= model::kExtCharLastIndex; ++i) {
        const std::optional<QPoint> at = Set.cellOrigin(i);
        // Indexes the set has no cell for are skipped, so picExtendChar holds null there and every
        // loop over it checks for null.
        if (!at)
            continue;
        auto *cell = new ExtCharCellBox(i, model::extCharCellImage(Set.set, i), cellPanel);
        cell->setObjectName(QStringLiteral("picExtendChar_%1").arg(i));
        cell->move(*at);
        cell->Click = [this](int index) { picExtendChar_Click(index); };
        cell->DblClick = [this](int index) { picExtendChar_DblClick(index); };
        cell->MouseMove = [this](int index) { picExtendChar_MouseMove(index); };
        picExtendChar[size_t(i)] = cell;
    }

    const int buttonTop = kPanelTop + Set.panel.height() + 10;
    cmdAdd = new QPushButton(QStringLiteral("Insert"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setGeometry(kMargin + 40, buttonTop, kButtonWidth, kButtonHeight);
    cmdAdd->setAutoDefault(false);
    // Insert stays disabled until a cell is selected.
    cmdAdd->setEnabled(false);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(kMargin + Set.panel.width() - 40 - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);
    cmdClose->setAutoDefault(false);
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    // The height runs to 12 pixels below the buttons: a 200-high panel gives buttonTop 246 and a
    // height of 283.
    const QSize whole(width, buttonTop + kButtonHeight + 12);
    if (Set.fixedDialog)
        setFixedSize(whole);
    else
        resize(whole);
}

void ExtendedCharPicker::Form_Load()
{
    ScaleFromFont();
}

void ExtendedCharPicker::ScaleFromFont()
{
    editor::CanvasEditor *ed = pickers::editor();
    // With no editor open, the font index passed is -1.
    const model::ExtCharScale s = model::extCharScale(Set.set, ed ? ed->view().fontIndex() : -1);
    ScaleY = s.scaleY;
    ScaleX = s.scaleX;
    CharAdvance = s.charAdvance;
}

bool ExtendedCharPicker::picExtendChar_Click(int Index)
{
    // An index without a cell leaves the selection and the Insert button unchanged.
    if (!Set.hasCell(Index))
        return false;
    SelIndex = Index;
    // Each selection says whether its cell types a look-alike.
    AsciiCode = Set.lookAlike(Index);
    UseAscii = AsciiCode != 0;
    picInsert.Cls();
    const ExtCharCellBox *cell = picExtendChar[size_t(Index)];
    // When the cell box is missing, the set's own cell image is used instead.
    const QImage stored = cell ? cell->Picture.image() : model::extCharCellImage(Set.set, Index);
    platform::PictureBox source(stored.width(), stored.height());
    source.setImage(stored);
    platform::BitBlt(picInsert, 0, 0, source.Width(), source.Height(), source, 0, 0);
    highlight(Index);
    cmdAdd->setEnabled(true);
    return true;
}

void ExtendedCharPicker::picExtendChar_MouseMove(int Index)
{
    // Only sets marked for hovering select a cell as the mouse passes over it.
    if (!Set.hovering)
        return;
    picExtendChar_Click(Index);
}

void ExtendedCharPicker::picExtendChar_DblClick(int)
{
    cmdAdd_Click();
}

void ExtendedCharPicker::cmdAdd_Click()
{
    editor::CanvasEditor *ed = pickers::editor();
    if (!ed)
        return;
    // A look-alike is typed as that letter, exactly as a key on the canvas.
    if (Set.set != ExtCharSet::WestEuropean && UseAscii) {
        int key = AsciiCode;
        ed->picPrint_KeyPress(key);
        return;
    }
    // Every Insert starts again from the cell's red picture.
    if (!picExtendChar_Click(SelIndex))
        return;
    platform::BitBlt(picSprite, 0, 0, picInsert.Width(), picInsert.Height(), picInsert, 0, 0);
    LoadColor();
    // An untouched document gets its first edit block before anything is inserted.
    if (ed->doc().IsUntouched)
        ed->view().FirstEditBlock(true, true);
    // At the end of the text the glyph is simply appended; in the middle the paragraph is reflowed
    // around it.
    if (ed->CaretAtEnd())
        ed->InsertItem(glyphItem());
    else
        MiddleAddExtendChar();
    ed->PlaceCaret();
}

void ExtendedCharPicker::cmdClose_Click()
{
    Unload();
}

bool ExtendedCharPicker::MiddleAddExtendChar()
{
    editor::CanvasEditor *ed = pickers::editor();
    if (!ed)
        return false;
    return Reflow::ReflowParagraph(*ed, glyphItem());
}

void ExtendedCharPicker::LoadColor()
{
    editor::CanvasEditor *ed = pickers::editor();
    LoadColor(ed ? ed->view().colorIndex() : -1);
}

void ExtendedCharPicker::LoadColor(int colorIndex)
{
    model::Recolor::LoadColor({picInsert, picSprite, Pic2}, colorIndex);
}

Reflow::InsertSpec ExtendedCharPicker::glyphItem()
{
    const int w = picInsert.Width(), h = picInsert.Height();
    // The advance is at least 1 pixel wide. A 40-wide picture with ScaleX 0.5 is stretched to 20
    // pixels, and any part beyond the advance is lost.
    const int advance = std::max(1, int(CharAdvance));
    picGlyph.setSize(advance, h);
    picGlyph.Cls();
    // Whole pixels, nearest source pixel; what passes the advance is cut off.
    const int sw = int(std::lround(w * ScaleX)), sh = int(std::lround(h * ScaleY));
    platform::StretchBlt(picGlyph, 0, 0, sw, sh, picInsert, 0, 0, w, h);
    return Reflow::InsertSpec::ForPicker(23, SelIndex, &picGlyph, advance);
}

int ExtendedCharPicker::highlightedCell() const
{
    // Returns the Index of the first highlighted cell, or -1 when none is highlighted.
    for (const ExtCharCellBox *c : picExtendChar)
        if (c && c->highlighted())
            return c->Index;
    return -1;
}

void ExtendedCharPicker::highlight(int index)
{
    // Only cells up to the set's lastRepainted index have their highlight changed.
    for (ExtCharCellBox *c : picExtendChar)
        if (c && c->Index <= Set.lastRepainted)
            c->setHighlighted(c->Index == index);
}

void ExtendedCharPicker::hideEvent(QHideEvent *e)
{
    // Hiding the window clears the highlight, so the window shows none when it appears again.
    highlight(-1);
    QDialog::hideEvent(e);
}


// ---- the four windows ----------------------------------------------------------------------

ExtendedCharPicker &extendedCharPicker(ExtCharSet set)
{
    QPointer<ExtendedCharPicker> &slot = loadedWindows()[slotOf(set)];
    // A window that was unloaded is replaced by a new one, which is built from the set's kept
    // record.
    if (!slot || slot->isUnloaded())
        slot = new ExtendedCharPicker(set, allFields()[slotOf(set)]);
    return *slot;
}

ExtendedCharPicker &greekCharPicker() { return extendedCharPicker(ExtCharSet::Greek); }
ExtendedCharPicker &westEuropeanCharPicker() { return extendedCharPicker(ExtCharSet::WestEuropean); }
ExtendedCharPicker &bulgarianCharPicker() { return extendedCharPicker(ExtCharSet::Bulgarian); }
ExtendedCharPicker &turkishCharPicker() { return extendedCharPicker(ExtCharSet::Turkish); }

ExtendedCharPicker *extCharPickerFor(const QString &country)
{
    // A country with no extended set gives nullptr, and no window is created.
    const std::optional<ExtCharSet> set = model::extCharSetForCountry(country);
    return set ? &extendedCharPicker(*set) : nullptr;
}

bool extCharPickerLoaded(ExtCharSet set)
{
    const QPointer<ExtendedCharPicker> &slot = loadedWindows()[slotOf(set)];
    return slot && !slot->isUnloaded();
}

ExtCharFields &extCharFields(ExtCharSet set) { return allFields()[slotOf(set)]; }

void resetExtCharPickers()
{
    for (QPointer<ExtendedCharPicker> &slot : loadedWindows()) {
        // Each window is deleted and its slot emptied, then every record returns to its defaults.
        delete slot.data();
        slot = nullptr;
    }
    allFields().fill(ExtCharFields{});
}

