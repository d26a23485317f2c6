/*
 * Paints picture surfaces, outline rectangles and the graphic list's stacked rows. Row clicks are
 * turned into 1-based row numbers for the handlers the window installs.
 */
#include "graphics/PictureView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace graphics {

PictureView::PictureView(platform::PictureBox &picture, QWidget *parent) : platform::EventWidget(parent), m_picture(picture)
{
    // paintEvent covers the whole widget, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_picture.onRefresh = [this] { update(); };
}

// Clearing the hook keeps the picture from calling update on a destroyed view.
PictureView::~PictureView() { m_picture.onRefresh = nullptr; }

void PictureView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Black fills any part of the widget that the picture does not reach.
    p.fillRect(rect(), Qt::black);
    p.drawImage(0, 0, m_picture.image());
}

// The second press of a double click is a press like the first.
void PictureView::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (onMousePress)
        onMousePress(e);
}

ShapeRect::ShapeRect(QRgb color, QWidget *parent) : QWidget(parent), BorderColor(color)
{
    // Clicks pass through the outline to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeRect::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QColor::fromRgb(BorderColor));
    // A one-pixel pen spans width plus one pixels, so the minus one keeps the outline inside the
    // widget.
    p.drawRect(0, 0, width() - 1, height() - 1);
}

GraphicRows::GraphicRows(QWidget *parent) : QWidget(parent) {}

void GraphicRows::setRows(std::vector<Row> rows)
{
    m_rows = std::move(rows);
    // A highlight past the new row count is dropped; for example, highlight 5 with 3 new rows
    // becomes 0.
    if (m_highlight > int(m_rows.size()))
        m_highlight = 0;
    update();
}

void GraphicRows::setHighlight(int i, int w)
{
    m_highlight = i >= 1 && i <= int(m_rows.size()) ? i : 0;
    m_highlightWidth = w;
    update();
}

int GraphicRows::rowAt(const QPoint &p) const
{
    // Searching from the last row down finds the row that lies on top where rows overlap.
    for (int i = int(m_rows.size()); i >= 1; --i) {
        const Row &r = m_rows[size_t(i - 1)];
        if (QRect(0, r.top, r.image.width(), r.image.height()).contains(p))
            return i;
    }
    return 0;
}

void GraphicRows::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    p.fillRect(e->rect(), palette().color(QPalette::Window));
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row &r = m_rows[i];
        const QRect area(0, r.top, r.image.width(), r.image.height());
        if (!area.intersects(e->rect()))
            continue;
        p.drawImage(area.topLeft(), r.image);
        if (int(i) + 1 == m_highlight) {
            // The highlight width is capped at the row's width, so 300 on a 217-wide image inverts
            // 217 pixels. The inversion is done on a copy, which leaves the row's own image
            // untouched.
            QImage inverted = r.image.copy(0, 0, std::min(m_highlightWidth, r.image.width()), r.image.height());
            inverted.invertPixels();
            p.drawImage(area.topLeft(), inverted);
        }
    }
}

void GraphicRows::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // A press outside every row, or with no handler installed, does nothing.
    if (const int i = rowAt(e->position().toPoint()); i > 0 && onClick)
        onClick(i);
}

void GraphicRows::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const int i = rowAt(e->position().toPoint());
    if (i > 0 && onDoubleClick)
        onDoubleClick(i);
}

} // namespace graphics
