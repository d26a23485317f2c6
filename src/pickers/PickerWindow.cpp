/*
 * Holds the pickers' shared editor source, the common insertion step, the fixed picker dialog and
 * the picture cell. setEditor stores a callable that editor() calls on each request, so no picker
 * keeps an editor pointer of its own. PictureCell turns raw mouse events into Click, DblClick and
 * MouseMove callbacks carrying its index, and paints its stored picture.
 */
#include "pickers/PickerWindow.h"

#include "editor/CanvasEditor.h"
#include "model/Document.h"

#include <QMouseEvent>
#include <QPainter>

namespace pickers {

namespace {
// A function-local static, so the source exists whenever it is first reached, whatever the order
// of static set-up.
std::function<editor::CanvasEditor *()> &editorSource()
{
    static std::function<editor::CanvasEditor *()> source;
    return source;
}
} // namespace

void setEditor(std::function<editor::CanvasEditor *()> source) { editorSource() = std::move(source); }

editor::CanvasEditor *editor()
{
    const std::function<editor::CanvasEditor *()> &source = editorSource();
    return source ? source() : nullptr;
}

bool InsertPicked(editor::CanvasEditor &ed, const Reflow::InsertSpec &spec)
{
    // The first-edit step runs only while the document is untouched.
    if (ed.doc().IsUntouched)
        ed.view().FirstEditBlock(true, false);
    const bool inserted = ed.InsertItem(spec);
    // The caret is placed even when InsertItem inserted nothing.
    ed.PlaceCaret();
    return inserted;
}

} // namespace pickers

// ---- the window ---------------------------------------------------------------

PickerWindow::PickerWindow(const QString &name, const QString &caption, int clientWidth, int clientHeight)
    : LoadedDialog(platform::Placement::OnScreen)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(clientWidth, clientHeight);
}

void PickerWindow::Hide() { hide(); }

// Escape and any other reject go to the subclass's Cancel or Close action instead of QDialog's own
// reject.
void PickerWindow::reject() { cancelClicked(); }

// ---- the picture cell -----------------------------------------------------------

PictureCell::PictureCell(int index, const QImage &picture, QWidget *parent)
    : QWidget(parent), Index(index), Picture(picture.width(), picture.height())
{
    Picture.setImage(picture);
    // Drawing into Picture followed by Refresh repaints the cell.
    Picture.onRefresh = [this] { update(); };
    setFixedSize(Picture.Width(), Picture.Height());
    // Tracking lets moves without a pressed button reach mouseMoveEvent.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureCell::setHighlighted(bool on)
{
    if (m_highlighted == on)
        return;
    m_highlighted = on;
    update();
}

void PictureCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_highlighted) {
        p.drawImage(0, 0, Picture.image());
        return;
    }
    // Inverted as NOTSRCERASE from a black source leaves it: every colour
    // complemented (red on black shows cyan on white).
    QImage shown = Picture.image();
    shown.invertPixels();
    p.drawImage(0, 0, shown);
}

void PictureCell::mousePressEvent(QMouseEvent *e)
{
    // A press of any other button clears the flag, so a left press followed by a right press and a
    // release makes no click.
    m_pressed = e->button() == Qt::LeftButton;
}

void PictureCell::mouseReleaseEvent(QMouseEvent *e)
{
    // The release that ends a double click is no further click.
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    if (click && Click)
        Click(Index);
}

void PictureCell::mouseDoubleClickEvent(QMouseEvent *e)
{
    m_pressed = false;
    if (e->button() == Qt::LeftButton && DblClick)
        DblClick(Index);
}

void PictureCell::mouseMoveEvent(QMouseEvent *)
{
    if (MouseMove)
        MouseMove(Index);
}
