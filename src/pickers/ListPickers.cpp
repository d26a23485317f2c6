/*
 * Builds the five list pickers from one Design row each: the constructor lays out a list over two
 * buttons, fills it with entry texts and keeps one picture per entry. Ok, a double click on an
 * entry, or MiddleAdd turns the selected row into an InsertSpec whose picture points into
 * m_pictures. That spec goes to pickers::InsertPicked or straight to Reflow::ReflowParagraph. Both
 * paths do nothing while no editor is installed or while the selected row has no stored picture.
 * Each accessor keeps one loaded window and builds it again after an unload.
 */
#include "pickers/ListPickers.h"

#include "editor/CanvasEditor.h"
#include "model/CanvasItems.h"
#include "model/ItemArt.h"

#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int kEntryWidth = 80;   // every list picker's item is 80 pixels wide

// Draws entry n's picture with art(n) into a fresh 80-wide, row-high box for each n from 0 to
// count - 1; a count of 0 or less gives an empty vector.
std::vector<platform::PictureBox> picturesOf(QImage (*art)(int), int count)
{
    std::vector<platform::PictureBox> pics;
    pics.reserve(size_t(count));
    for (int n = 0; n < count; ++n) {
        platform::PictureBox box(kEntryWidth, CanvasItems::kRowHeight);
        box.setImage(art(n));
        pics.push_back(box);
    }
    return pics;
}

// The canvas editor's own pictures of the boxes' items (drawn once there).
std::vector<platform::PictureBox> editorPictures(std::vector<platform::PictureBox> editor::CanvasEditor::*which,
                                                 int count)
{
    // With an editor, its vector is copied whole and count is ignored; the editor draws these
    // pictures once, on first need, through InitItemPictures. Without an editor the picker gets
    // count fresh 80-wide boxes instead.
    if (editor::CanvasEditor *ed = pickers::editor()) {
        if (!ed->itemPicturesReady)
            ed->InitItemPictures();
        return ed->*which;
    }
    return std::vector<platform::PictureBox>(size_t(count), platform::PictureBox(kEntryWidth, CanvasItems::kRowHeight));
}

// Each text is read as Latin-1, and the list shows them in this order, so list row i pairs with
// picture i.
QStringList entriesOf(const char *const *texts, int count)
{
    QStringList l;
    for (int i = 0; i < count; ++i)
        l << QString::fromLatin1(texts[i]);
    return l;
}

const char *const kDelays[] = {"Pause one second",  "Pause two seconds", "Pause three seconds",
                               "Pause four seconds", "Pause five seconds", "Pause six seconds",
                               "Pause seven seconds", "Pause eight seconds"};
const char *const kSpeeds[] = {"Speed 1[Fastest]", "Speed 2", "Speed 3[Default]", "Speed 4",
                               "Speed 5",          "Speed 6", "Speed 7",          "Speed 8[Slowest]"};

QFont listFace(bool bold)
{
    QFont f(QStringLiteral("AR PL UMing CN"));
    f.setPointSizeF(10.5);
    f.setBold(bold);
    return f;
}

} // namespace

ListPicker::ListPicker(const Design &d, const QStringList &entries, std::vector<platform::PictureBox> pictures)
    : PickerWindow(QString::fromLatin1(d.name), QString::fromLatin1(d.caption), d.width, d.height), m_design(d),
      m_pictures(std::move(pictures))
{
    // Example for ModePicker (176 x 204): the list sits at (8, 8), 160 x 155, and the 76-wide
    // buttons sit at y 171, Ok at x 8 and Cancel at x 92.
    const int buttonH = 25, gap = 8;
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("lst"));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setGeometry(gap, gap, d.width - 2 * gap, d.height - 3 * gap - buttonH);
    list->addItems(entries);
    const int buttonW = (d.width - 3 * gap) / 2;
    cmdOk = new QPushButton(QString::fromLatin1(d.okCaption), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(gap, d.height - gap - buttonH, buttonW, buttonH);
    cmdCancel = new QPushButton(QString::fromLatin1(d.cancelCaption), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(2 * gap + buttonW, d.height - gap - buttonH, buttonW, buttonH);
    // Without auto-default, neither button becomes the dialog's default when focused, so Enter
    // does not press it.
    cmdOk->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // The double click has selected the entry under the pointer already.
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { cmdOk_Click(); });
    // Runs after addItems so that the row exists; a default outside the list leaves no row
    // selected.
    setListIndex(d.defaultEntry);
}

int ListPicker::ListIndex() const { return list->currentRow(); }

// Out-of-range rows, -1 included, are ignored and the current row is kept.
void ListPicker::setListIndex(int n)
{
    if (n >= 0 && n < list->count())
        list->setCurrentRow(n);
}

int ListPicker::ListCount() const { return list->count(); }

Reflow::InsertSpec ListPicker::insertSpec() const
{
    const int n = ListIndex();
    // Precondition: n must index m_pictures, and every caller checks it. The spec holds a pointer
    // into m_pictures, valid while this window and its vector live.
    return Reflow::InsertSpec::ForPicker(m_design.code, n, &m_pictures[size_t(n)], kEntryWidth,
                                         m_design.viewFromCaretRow);
}

void ListPicker::MiddleAdd()
{
    editor::CanvasEditor *ed = pickers::editor();
    const int n = ListIndex();
    // A picture vector shorter than the list makes its extra rows insert nothing.
    if (!ed || n < 0 || n >= int(m_pictures.size()))
        return;
    Reflow::ReflowParagraph(*ed, insertSpec());
}

void ListPicker::cmdOk_Click()
{
    editor::CanvasEditor *ed = pickers::editor();
    const int n = ListIndex();
    if (!ed || n < 0 || n >= int(m_pictures.size()))
        return;
    // The result is not checked, so the window unloads even when nothing was inserted.
    pickers::InsertPicked(*ed, insertSpec());
    if (m_design.unloadsAfterOk)
        Unload();
}

void ListPicker::cmdCancel_Click()
{
    // Code 12 is ModePicker's, so its Cancel also returns the list to entry 2, its default.
    if (m_design.code == 12)
        setListIndex(2);
    Hide();
}

// ---- the five windows ----------------------------------------------------------

ModePicker::ModePicker()
    : ListPicker({"ModePicker", "Moving method:", "Ok", "Cancel", 12, 2, true, 176, 204},
                 entriesOf(CanvasItems::kModeNames, 24), editorPictures(&editor::CanvasEditor::picMethod, 25))
{
    // The base constructor named the list lst; each picker renames it here.
    list->setObjectName(QStringLiteral("lstMethod"));
    list->setFont(listFace(true));
}

StayTimePicker::StayTimePicker()
    : ListPicker({"StayTimePicker", "Delay times:", "Ok", "Cancel", 21, 0, true, 214, 171}, entriesOf(kDelays, 8),
                 editorPictures(&editor::CanvasEditor::picPause, 8))
{
    list->setObjectName(QStringLiteral("lstDelay"));
    list->setFont(listFace(true));
}

SpeedPicker::SpeedPicker()
    : ListPicker({"SpeedPicker", "Moving Speed:", "Ok", "Cancel", 20, 2, true, 173, 164}, entriesOf(kSpeeds, 8),
                 editorPictures(&editor::CanvasEditor::picSpeed, 8))
{
    list->setObjectName(QStringLiteral("lstSpeed"));
    list->setFont(listFace(true));
}

CartoonPicker::CartoonPicker()
    : ListPicker({"CartoonPicker", "Cartoon:", "Insert", "Close", 18, 7, false, 200, 177},
                 entriesOf(model::ItemArt::kCartoonEntries, model::ItemArt::kCartoonCount),
                 picturesOf(&model::ItemArt::Cartoon, model::ItemArt::kCartoonCount))
{
    list->setObjectName(QStringLiteral("lstCartoon"));
    list->setFont(listFace(false));
}

BeepPicker::BeepPicker()
    : ListPicker({"BeepPicker", "Beep:", "Insert", "Cancel", 19, 0, true, 151, 122, 10},
                 entriesOf(model::ItemArt::kBeepEntries, model::ItemArt::kBeepCount),
                 picturesOf(&model::ItemArt::Beep, model::ItemArt::kBeepCount))
{
    list->setObjectName(QStringLiteral("lstBeep"));
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSize(12);
    list->setFont(f);
}

PICKER_ACCESSOR(ModePicker, modePicker)
PICKER_ACCESSOR(StayTimePicker, stayTimePicker)
PICKER_ACCESSOR(SpeedPicker, speedPicker)
PICKER_ACCESSOR(CartoonPicker, cartoonPicker)
PICKER_ACCESSOR(BeepPicker, beepPicker)
