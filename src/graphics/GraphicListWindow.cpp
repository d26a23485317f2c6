/*
 * Builds the window that assembles a list of stored graphics to send. The upper view shows picSrc,
 * one row per stored graphic, all read once in Form_Load and scrolled by VScroll1. The lower view
 * shows picChoose, the chosen rows in order; ListIsns holds their graphic numbers and ListText
 * their text form. Adding, deleting, clearing and browsing keep ListIsns, picChoose, ListCount and
 * ListText in step, and SavedListText records the text last saved or loaded, so that closing can
 * ask about unsaved changes. While ShowSendingEntry marks a send as running, every editing handler
 * returns at once.
 */
#include "graphics/GraphicListWindow.h"

#include "comm/LatticeFrame.h"
#include "graphics/GraphicWindowsRouting.h"
#include "model/AppContext.h"
#include "model/GraphicList.h"
#include "model/UserGraphics.h"
#include "platform/Controls.h"
#include "platform/ProgramDir.h"
#include "platform/Seam.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

namespace {

// Title of this window and of its message boxes.
const QString kTitle = QStringLiteral("Graphic List");
const QString kListFilter = QStringLiteral("List file(*.Lst)|*.Lst");

// A QPointer becomes null on its own if the window is destroyed; Form_Unload clears it as well.
QPointer<GraphicListWindow> g_loaded;

int32_t signWidth() { return std::max<int32_t>(model::app().Sign.SignWidth, 0); }
// The padded width sets how wide the source highlight is drawn: paddedWidth * 4 pixels.
int32_t paddedWidth() { return std::max<int32_t>(model::app().Sign.SignWidthPadded, 0); }

// A 32 x 32 hand pointing left.
QPixmap handPicture()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.moveTo(2, 13);                    // finger tip
    hand.quadTo(1, 10.5, 4, 10.5);
    hand.lineTo(15, 10.5);                 // top of the pointing finger
    hand.lineTo(17, 7);                    // thumb
    hand.quadTo(19, 5, 21, 7);
    hand.lineTo(21, 10);
    hand.lineTo(27, 10);                   // back of the hand
    hand.quadTo(30, 10, 30, 14);
    hand.lineTo(30, 23);
    hand.quadTo(30, 27, 26, 27);
    hand.lineTo(17, 27);                   // folded fingers
    hand.quadTo(14.5, 27, 14.5, 25);
    hand.quadTo(14.5, 23, 16, 23);
    hand.quadTo(13.5, 23, 13.5, 21);
    hand.quadTo(13.5, 19, 15, 19);
    hand.quadTo(13, 19, 13, 17);
    hand.lineTo(13, 15.5);
    hand.lineTo(4, 15.5);
    hand.quadTo(1, 15.5, 2, 13);
    hand.closeSubpath();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(255, 236, 200));
    p.drawPath(hand);
    p.drawLine(QPointF(16, 19), QPointF(21, 19));
    p.drawLine(QPointF(16.5, 23), QPointF(21, 23));
    p.drawLine(QPointF(26, 10), QPointF(26, 27));   // the cuff
    return pm;
}

// A list row: black, signWidth * 4 by 28, with the picture at its top left
// pixel for pixel (cut to the row).
QImage listRow(const QImage &blank, const QImage &picture)
{
    QImage row = blank.copy();
    if (row.isNull() || picture.isNull())
        return row;
    QPainter p(&row);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, picture);
    return row;
}

// Buttons are 25 pixels tall. Turning off auto-default keeps Enter from pressing whichever button
// has focus.
QPushButton *button(const QString &text, int x, int y, int w, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(x, y, w, 25);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Gives null once the window is unloaded, even if the object still exists.
GraphicListWindow *loadedGraphicList() { return g_loaded && !g_loaded->isUnloaded() ? g_loaded.data() : nullptr; }

// A grey 217 x 33 picture reading "No graphic". It is built once and shared by entry 0 and by
// every graphic that could not be loaded.
QImage GraphicListWindow::Placeholder()
{
    static const QImage img = [] {
        QImage i(217, 33, QImage::Format_RGB32);
        i.fill(qRgb(64, 64, 64));
        QPainter p(&i);
        p.setPen(QColor(160, 160, 160));
        p.drawRect(0, 0, 216, 32);
        p.drawText(QRect(0, 0, 217, 33), Qt::AlignCenter, QStringLiteral("No graphic"));
        return i;
    }();
    return img;
}

GraphicListWindow::GraphicListWindow(QWidget *parent) : LoadedDialog(platform::Placement::OnScreen, parent)
{
    // Set before Form_Load, so loadedGraphicList already finds this window while it loads.
    g_loaded = this;
    buildUi();
    Form_Load();
}

GraphicListWindow::~GraphicListWindow() = default;

void GraphicListWindow::buildUi()
{
    setObjectName(QStringLiteral("GraphicListWindow"));
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(673, 553);

    controls = new QWidget(this);
    controls->setGeometry(0, 0, 673, 553);
    availableLabel = new QLabel(QStringLiteral("Available Graphics:"), controls);
    availableLabel->move(112, 8);
    availableLabel->adjustSize();
    availablePanel = new QWidget(controls);
    availablePanel->setObjectName(QStringLiteral("availablePanel"));
    // Wide enough for the rows and the scroll bar beside them.
    availablePanel->setGeometry(32, 40, 485 + 17, 8 * kRowHeight);
    picSrcView = new graphics::GraphicRows(availablePanel);
    picSrcView->setObjectName(QStringLiteral("picSrc"));
    picSrcView->setGeometry(0, 0, 485, 8 * kRowHeight);
    picSrcView->onClick = [this](int i) { picSrc_Click(i); };
    // A double click selects the row first, so SourceIndex is set before the graphic is added.
    picSrcView->onDoubleClick = [this](int i) {
        picSrc_Click(i);
        picSrc_DblClick(i);
    };
    VScroll1 = new platform::ScrollBar(availablePanel);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setOrientation(Qt::Vertical);
    VScroll1->setGeometry(485, 0, 17, 8 * kRowHeight);   // the panel's height: its bottom arrow whole
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    toSignLabel = new QLabel(QStringLiteral("Graphics to Sign:"), controls);
    toSignLabel->move(152, 280);
    toSignLabel->adjustSize();
    addButton = button(QStringLiteral(">>>"), 72, 272, 41, controls);
    toSignPanel = new QWidget(controls);
    toSignPanel->setObjectName(QStringLiteral("toSignPanel"));
    toSignPanel->setGeometry(32, 304, 484, 8 * kRowHeight);
    picChooseView = new graphics::GraphicRows(toSignPanel);
    picChooseView->setObjectName(QStringLiteral("picChoose"));
    picChooseView->setGeometry(0, 0, 484, 8 * kRowHeight);
    picChooseView->onClick = [this](int k) { picChoose_Click(k); };
    // A double click on a chosen row only selects it, the same as a single click.
    picChooseView->onDoubleClick = [this](int k) { picChoose_Click(k); };

    cmdDelete = button(QStringLiteral("Delete"), 570, 40, 65, controls);
    cmdSave = button(QStringLiteral("Save"), 570, 88, 65, controls);
    cmdBrowse = button(QStringLiteral("Browse..."), 570, 136, 65, controls);
    cmdClear = button(QStringLiteral("Clear"), 570, 184, 65, controls);
    cmdSend = button(QStringLiteral("Send..."), 570, 232, 65, controls);
    cmdClose = button(QStringLiteral("Close"), 570, 280, 65, controls);
    connect(addButton, &QPushButton::clicked, this, [this] { addButton_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // These stay disabled until a source row is picked, a list row is picked, or the list changes.
    addButton->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdSave->setEnabled(false);

    sendingHand = new QLabel(this);
    sendingHand->setObjectName(QStringLiteral("sendingHand"));
    sendingHand->setPixmap(handPicture());
    sendingHand->setGeometry(536, 56, 32, 32);
    sendingHand->hide();
}

void GraphicListWindow::Form_Load()
{
    const QString dir = platform::programDir();
    const int32_t w = signWidth();
    // One read of the section for every stored graphic.
    const UserGraphics::Listing listing = UserGraphics::ReadListing(dir);
    StoredCount = listing.total;
    // Entry 0 is a placeholder that showSourceRows never shows, so picSrc[i] is graphic i. Its top
    // of -32 and height of 33 put row 1's top at 1, and each later row sits below the previous
    // image's height.
    picSrc.assign(1, SourceRow{Placeholder(), false, QString(), -32});
    picSrc.reserve(size_t(StoredCount) + 1);
    for (int32_t i = 1; i <= StoredCount; ++i) {
        const SourceRow &above = picSrc.back();
        SourceRow row;
        row.top = above.top + above.image.height();
        const UserGraphics::Loaded g = UserGraphics::LoadGraphic(dir, listing.names[size_t(i - 1)], w);
        // A row can be added only if it loaded and has an image. A load that succeeded with a null
        // image is put down to a sign with no columns.
        row.ok = g.ok() && !g.image.isNull();
        row.image = row.ok ? g.image : Placeholder();
        row.problem = g.ok() ? QStringLiteral("The sign has no columns.") : g.message;
        picSrc.push_back(std::move(row));
    }
    ChosenIndex = 0;
    ListCount = 0;
    SourceIndex = 0;
    ListText.clear();
    SavedListText.clear();
    ListIsns.clear();
    // With more graphics than kVisibleRows, the scroll range is 0..StoredCount - kVisibleRows, one
    // row per step. Otherwise it is 0..0 and VScroll1_Change does nothing.
    if (StoredCount > kVisibleRows) {
        VScroll1->setMin(0);
        VScroll1->setMax(StoredCount - kVisibleRows);
        VScroll1->setSmallChange(1);
        VScroll1->setLargeChange(1);
    } else {
        VScroll1->setMin(0);
        VScroll1->setMax(0);
    }
    {
        const QSignalBlocker quiet(VScroll1);   // setting it here is no scroll
        VScroll1->setValue(0);
    }
    // picBmp holds one pixel per dot for the row being sent; pic sets the width of the list
    // highlight.
    picBmp.setSize(w, 8);
    pic.setSize(w * 4, kRowHeight);
    QImage blank(w * 4, kRowHeight, QImage::Format_RGB32);
    blank.fill(qRgb(0, 0, 0));
    // picChoose[0] is the blank template every list row is copied from, so list entry k is
    // picChoose[k].
    picChoose.assign(1, blank);
    showSourceRows();
    showListRows();
}

void GraphicListWindow::Form_Unload()
{
    if (g_loaded == this)
        g_loaded = nullptr;
}

// ---- the two lists on screen -----------------------------------------------------------------

void GraphicListWindow::showSourceRows()
{
    std::vector<graphics::GraphicRows::Row> rows;
    rows.reserve(picSrc.size());
    for (size_t i = 1; i < picSrc.size(); ++i)
        rows.push_back({picSrc[i].image, picSrc[i].top});
    picSrcView->setRows(std::move(rows));
    picSrcView->setHighlight(SourceIndex, paddedWidth() * 4);
}

// Chosen row k is drawn kRowHeight * (k - 1) from the top, ignoring the image's own height.
void GraphicListWindow::showListRows()
{
    std::vector<graphics::GraphicRows::Row> rows;
    for (int k = 1; k <= ListCount; ++k)
        rows.push_back({picChoose[size_t(k)], kRowHeight * (k - 1)});
    picChooseView->setRows(std::move(rows));
    picChooseView->setHighlight(ChosenIndex, pic.Width());
}

void GraphicListWindow::VScroll1_Change()
{
    if (VScroll1->Max() <= 0)
        return;
    // Rows value + 1 .. value + 8 fill the visible area.
    const int top = -kRowHeight * VScroll1->Value();
    for (size_t i = 1; i < picSrc.size(); ++i)
        picSrc[i].top = top + kRowHeight * int(i - 1);
    showSourceRows();
    // Selecting again puts the highlight back on the moved rows and keeps the add button enabled.
    if (SourceIndex > 0)
        picSrc_Click(SourceIndex);
}

void GraphicListWindow::picSrc_Click(int i)
{
    // Out-of-range indices, 0 included, change nothing.
    if (i < 1 || i > StoredCount)
        return;
    SourceIndex = i;
    picSrcView->setHighlight(i, paddedWidth() * 4);
    if (StoredCount > 0)
        addButton->setEnabled(true);
}

void GraphicListWindow::picChoose_Click(int k)
{
    if (k < 1 || k > ListCount)
        return;
    ChosenIndex = k;
    picChooseView->setHighlight(k, pic.Width());
    cmdDelete->setEnabled(true);
}

// ---- adding and deleting ---------------------------------------------------------------------

void GraphicListWindow::picSrc_DblClick(int i) { addGraphic(i); }

// Selecting again after adding keeps the same source row highlighted.
void GraphicListWindow::addButton_Click()
{
    addGraphic(SourceIndex);
    picSrc_Click(SourceIndex);
}

// The checks run in this order: a send in progress, the index range, the list's maximum, a row
// that failed to load, and a duplicate the user turns down. Only when all pass are the row, the
// number, the count and the text updated together.
void GraphicListWindow::addGraphic(int32_t i)
{
    if (m_sending)
        return;   // the send reads the rows as they are
    if (i < 1 || i > StoredCount)
        return;
    if (ListCount >= GraphicList::kMaxEntries) {
        platform::seam().msgBox(QStringLiteral("The maximum of graphics has been reached!"), platform::OKOnly,
                                platform::NoIcon, kTitle);
        return;
    }
    const SourceRow &src = picSrc[size_t(i)];
    if (!src.ok) {
        platform::seam().msgBox(QStringLiteral("Graphic %1 cannot be added to the list: %2").arg(i).arg(src.problem),
                                platform::OKOnly, platform::Exclamation, kTitle);
        return;
    }
    // The question is asked only when the number is already in the list; if the user answers No,
    // nothing changes.
    if (std::find(ListIsns.begin(), ListIsns.end(), i) != ListIsns.end() &&
        platform::seam().msgBox(
            QStringLiteral("The selected graphic already exists in the list. Do you want a duplicate in the list?"),
            platform::YesNo, platform::NoIcon, kTitle) != platform::Yes)
        return;
    picChoose.push_back(listRow(picChoose[0], src.image));
    ListIsns.push_back(i);
    ListCount = int32_t(ListIsns.size());
    ListText = GraphicList::ListTextOf(ListIsns);
    cmdSave->setEnabled(true);
    showListRows();
}

void GraphicListWindow::cmdDelete_Click()
{
    if (m_sending)
        return;   // the send reads the rows as they are
    const int c = ChosenIndex;
    if (c < 1 || c > ListCount)
        return;
    // ListIsns is 0-based while picChoose is shifted by the template, so entry c is ListIsns[c -
    // 1] and picChoose[c].
    ListIsns.erase(ListIsns.begin() + (c - 1));
    picChoose.erase(picChoose.begin() + c);
    ListCount = int32_t(ListIsns.size());
    ListText = GraphicList::ListTextOf(ListIsns);
    cmdSave->setEnabled(true);
    if (ListCount == 0) {
        ChosenIndex = 0;
        cmdDelete->setEnabled(false);
        cmdSave->setEnabled(false);
        showListRows();
        return;
    }
    showListRows();
    // Selects the same position, or the new last entry. Deleting entry 3 of 3 selects entry 2.
    picChoose_Click(std::min(c, int(ListCount)));
}

// ListCount and ListText follow isns, while the rows come from images, one per image in order. The
// template picChoose[0] is kept.
void GraphicListWindow::setListIsns(std::vector<int32_t> isns, std::vector<QImage> images)
{
    ListIsns = std::move(isns);
    picChoose.resize(1);
    for (const QImage &img : images)
        picChoose.push_back(listRow(picChoose[0], img));
    ListCount = int32_t(ListIsns.size());
    ListText = GraphicList::ListTextOf(ListIsns);
}

void GraphicListWindow::cmdClear_Click()
{
    if (m_sending)
        return;   // the send reads the rows as they are
    setListIsns({}, {});
    ChosenIndex = 0;
    // Both texts are emptied, so an empty list counts as saved and closing does not ask.
    ListText.clear();
    SavedListText.clear();
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
    showListRows();
}

// ---- list files ------------------------------------------------------------------------------

GraphicListWindow::SaveOutcome GraphicListWindow::cmdSave_Click()
{
    if (m_sending)
        return SaveOutcome::Cancelled;
    const QString path = platform::seam().saveFileName(this, QStringLiteral("Save As"), QString(), kListFilter);
    if (path.isEmpty())
        return SaveOutcome::Cancelled;
    const QString error = GraphicList::WriteListFile(path, ListIsns);
    if (!error.isEmpty()) {
        platform::seam().msgBox(QStringLiteral("The list was not saved.\n%1").arg(error), platform::OKOnly,
                                platform::Critical, QStringLiteral("Error"));
        return SaveOutcome::Failed;
    }
    SavedListText = ListText;
    return SaveOutcome::Saved;
}

// Cancelling the file dialog or a failed load keeps the list shown but clears SavedListText, so
// closing will ask whether to save a non-empty list.
void GraphicListWindow::cmdBrowse_Click()
{
    if (m_sending)
        return;   // the send reads the rows as they are
    const QString path = platform::seam().openFileName(this, QStringLiteral("Open"), QString(), kListFilter);
    if (path.isEmpty()) {
        // The list stays; it no longer counts as the one last saved or loaded.
        SavedListText.clear();
        return;
    }
    GraphicList::BrowseResult b = GraphicList::LoadForBrowse(platform::programDir(), path, signWidth());
    if (!b.ok) {
        platform::seam().msgBox(QStringLiteral("The list was not loaded; the list shown stays.\n%1").arg(b.error),
                                platform::OKOnly, platform::Exclamation, kTitle);
        SavedListText.clear();
        return;
    }
    // Clears the old list first, then installs the loaded one and marks it saved.
    cmdClear_Click();
    setListIsns(std::move(b.isns), std::move(b.images));
    SavedListText = ListText;
    showListRows();
}

// ---- send and close ---------------------------------------------------------------------------

void GraphicListWindow::cmdSend_Click()
{
    if (m_sending)
        return;
    // An empty list opens the browse dialog instead of sending.
    if (ListText.isEmpty()) {
        cmdBrowse_Click();
        return;
    }
    if (platform::seam().msgBox(QStringLiteral("Replace the user defined graphics in sign with the current graphic list?"),
                                platform::YesNo, platform::NoIcon, QStringLiteral("Vorrant Software")) != platform::Yes)
        return;
    // The graphics request flag is raised before the send window opens. If no opener is set, only
    // the flag changes.
    model::app().Requests.ReqGraphics = true;
    if (graphics::openSendWindow)
        graphics::openSendWindow(this);
    if (SourceIndex > 0)
        picSrc_Click(SourceIndex);
}

// Entries 1..ListCount, bounded by picChoose's size; the template is left out.
QList<QImage> GraphicListWindow::SendPictures() const
{
    QList<QImage> out;
    for (int k = 1; k <= ListCount && k < int(picChoose.size()); ++k)
        out << picChoose[size_t(k)];
    return out;
}

// A k in range marks entry k as being sent: editing stops, the hand points at its row, and picBmp
// shows the shrunk picture pixel by pixel, clipped to both sizes. Any other k, such as 0, ends the
// send and enables the controls again.
void GraphicListWindow::ShowSendingEntry(int k)
{
    if (k >= 1 && k <= ListCount) {
        m_sending = true;
        controls->setEnabled(false);
        sendingHand->move(toSignPanel->x() + toSignPanel->width() + 2, toSignPanel->y() + kRowHeight * (k - 1));
        sendingHand->show();
        picBmp.Cls();
        const QImage work = comm::ShrinkLatticePicture(picChoose[size_t(k)], signWidth());
        for (int y = 0; y < std::min(work.height(), picBmp.Height()); ++y)
            for (int x = 0; x < std::min(work.width(), picBmp.Width()); ++x)
                picBmp.PSet(x, y, work.pixel(x, y));
        picBmp.Refresh();
        return;
    }
    m_sending = false;
    sendingHand->hide();
    controls->setEnabled(true);
}

bool GraphicListWindow::queryClose()
{
    // An unchanged list closes without asking.
    if (ListText == SavedListText)
        return true;
    const int answer = platform::seam().msgBox(QStringLiteral("The list file has changed,Save it or not?"),
                                               platform::YesNoCancel, platform::NoIcon, QStringLiteral("Prompt"));
    // Cancel keeps the window open; No closes without saving.
    if (answer == platform::Cancel)
        return false;
    // A save that failed (and said so) keeps the window and its list; a
    // cancelled save dialog closes it.
    if (answer == platform::Yes && cmdSave_Click() == SaveOutcome::Failed)
        return false;
    return true;
}

void GraphicListWindow::cmdClose_Click()
{
    if (m_sending || isUnloaded())
        return;
    if (queryClose())
        Unload();
}

// Esc and any other reject go through the same checks as the Close button.
void GraphicListWindow::reject() { cmdClose_Click(); }

// An unloaded window closes at once. While a send runs, or when the user keeps the list, the close
// is ignored.
void GraphicListWindow::closeEvent(QCloseEvent *e)
{
    if (isUnloaded()) {
        e->accept();
        return;
    }
    if (m_sending || !queryClose()) {
        e->ignore();
        return;
    }
    Unload();
    e->accept();
}
