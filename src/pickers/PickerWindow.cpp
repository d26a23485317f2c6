#include "pickers/PickerWindow.h"

#include "editor/CanvasEditor.h"
#include "model/Document.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace pickers {

namespace {
QPointer<QObject> g_owner;
editor::CanvasEditor *g_editor = nullptr;
} // namespace

void setEditor(QObject *owner, editor::CanvasEditor *ed)
{
    g_owner = ed ? owner : nullptr;
    g_editor = ed;
}

editor::CanvasEditor *editor()
{
    // The editor lives as long as the window that installed it.
    return g_owner ? g_editor : nullptr;
}

bool InsertPicked(editor::CanvasEditor &ed, const Reflow::InsertSpec &spec)
{
    if (ed.doc().IsUntouched)
        ed.view().FirstEditBlock(true, false);
    const bool inserted = ed.InsertItem(spec);
    ed.PlaceCaret();
    return inserted;
}

} // namespace pickers

// ---- the window ---------------------------------------------------------------

PickerWindow::PickerWindow(const QString &name, const QString &caption, int clientWidth, int clientHeight)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(clientWidth, clientHeight);
}

void PickerWindow::Hide() { hide(); }

void PickerWindow::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    hide();
    deleteLater();
}

void PickerWindow::reject() { cancelClicked(); }

void PickerWindow::closeEvent(QCloseEvent *e)
{
    e->accept();
    Unload();
}

void PickerWindow::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

// ---- the picture cell -----------------------------------------------------------

PictureCell::PictureCell(QWidget *parent, int width, int height) : QWidget(parent), Picture(width, height)
{
    setFixedSize(width, height);
    Picture.onRefresh = [this] { update(); };
}

void PictureCell::setCellSize(int width, int height)
{
    Picture.setSize(width, height);
    setFixedSize(width, height);
    update();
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
    // The stored picture inverted, on screen only.
    QImage shown = Picture.image().copy();
    shown.invertPixels(QImage::InvertRgb);
    p.drawImage(0, 0, shown);
}

void PictureCell::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && Click)
        Click();
}

void PictureCell::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && DblClick)
        DblClick();
}
