/*
 * Paints the canvas picture and the file-label strip from the main window's state and hands their
 * input on. CanvasView draws only the visible slice of picPrint's image, then the selection
 * overlay and the caret, shifted by the picture's Top. LabelStrip draws each visible label shifted
 * by picLine's Top and reports a press at once, and a click only when a left release lands on the
 * label that was pressed.
 */
#include "mainwindow/CanvasView.h"
#include "mainwindow/MainWindow.h"

#include <QMouseEvent>
#include <QPainter>

CanvasView::CanvasView(MainWindow *owner, QWidget *parent) : platform::EventWidget(parent), m_owner(owner)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // With tracking off, Qt sends move events only while a button is held.
    setMouseTracking(false);
}

void CanvasView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const platform::PictureBox &pic = m_owner->picPrint;
    // The view's own top is at y 0 of the panel; the picture sits at its Top.
    const int top = pic.Top;
    // The view's rectangle in picture coordinates: with Top at -74 it starts at picture row 74,
    // and the slice is drawn back at 74 - 74 = 0 in the view.
    const QRect visible(0, -top, width(), height());
    const QRect src = visible.intersected(QRect(0, 0, pic.Width(), pic.Height()));
    if (!src.isEmpty())
        p.drawImage(QPoint(src.x(), src.y() + top), pic.image(), src);
    // The overlay and caret are in canvas pixels, so they get the same Top offset as the image.
    p.translate(0, top);
    if (paintOverlay)
        paintOverlay(p);
    const auto &c = m_owner->Cur;
    if (c.Visible)
        p.fillRect(QRect(c.Left, c.Top, c.Width, c.Height), Qt::white);
}

void CanvasView::mousePressEvent(QMouseEvent *e)
{
    // Clicking the canvas gives it keyboard focus before the press reaches the mouse handlers.
    setFocus(Qt::MouseFocusReason);
    platform::EventWidget::mousePressEvent(e);
}

void CanvasView::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    if (onFocusIn)
        onFocusIn();
}

void CanvasView::focusOutEvent(QFocusEvent *e)
{
    QWidget::focusOutEvent(e);
    if (onFocusOut)
        onFocusOut();
}

LabelStrip::LabelStrip(MainWindow *owner, QWidget *parent) : QWidget(parent), m_owner(owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int LabelStrip::labelAt(const QPoint &p) const
{
    const int top = m_owner->picLine.Top;
    for (int i = 0; i < int(m_owner->lblFile.size()); ++i) {
        const auto &l = m_owner->lblFile[size_t(i)];
        if (!l.Visible)
            continue;
        // The strip's own left edge is at -8 of the panel; the widget starts at 0.
        const QRect r(l.Left - 8, l.Top + top, l.Width, l.Height);
        if (r.contains(p))
            return i;
    }
    return -1;
}

void LabelStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const int top = m_owner->picLine.Top;
    QFont f = font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    for (const auto &l : m_owner->lblFile) {
        if (!l.Visible)
            continue;
        const QRect r(l.Left - 8, l.Top + top, l.Width, l.Height);
        // Labels lying wholly above or below the strip are not drawn.
        if (r.bottom() < 0 || r.top() > height())
            continue;
        if (l.Opaque)
            p.fillRect(r, QColor::fromRgb(l.BackColor));
        p.setPen(QColor::fromRgb(l.ForeColor));
        p.drawText(r, Qt::AlignCenter, l.Caption);
    }
}

void LabelStrip::mousePressEvent(QMouseEvent *e)
{
    const int i = labelAt(e->position().toPoint());
    // The pressed label is remembered so that a release over another label or over empty space
    // gives no click.
    m_pressed = i;
    if (i >= 0 && onLabelMouseDown) {
        // Right maps to 2 and left to 1; every other button, middle included, maps to 4.
        const int button = e->button() == Qt::RightButton ? 2 : (e->button() == Qt::LeftButton ? 1 : 4);
        onLabelMouseDown(i, button, e->globalPosition().toPoint());
    }
}

void LabelStrip::mouseReleaseEvent(QMouseEvent *e)
{
    const int i = labelAt(e->position().toPoint());
    // A click needs the left button and the same label under both press and release.
    if (i >= 0 && i == m_pressed && e->button() == Qt::LeftButton && onLabelClick)
        onLabelClick(i);
    m_pressed = -1;
}
