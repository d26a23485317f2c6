#pragma once
// A widget that shows a picture surface (platform::PictureBox) from its
// top-left corner: the graphic windows' preview, swatches and grid. The
// picture's Refresh repaints it; mouse and key events go to the handlers
// the window installs (platform::EventWidget).

#include "platform/EventWidget.h"
#include "platform/PictureBox.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace graphics {

class PictureView : public platform::EventWidget {
    Q_OBJECT
public:
    // The second press of a double click is a press like the first.
    PictureView(platform::PictureBox &picture, QWidget *parent);
    ~PictureView() override;

    platform::PictureBox &picture() { return m_picture; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    platform::PictureBox &m_picture;
};

// A rectangle outline one pixel wide (the editors' frames).
class ShapeRect : public QWidget {
public:
    ShapeRect(QRgb color, QWidget *parent);
    QRgb BorderColor;

protected:
    void paintEvent(QPaintEvent *) override;
};

// Rows of pictures painted by one widget (the graphic list's two lists):
// row i (from 1) shows its image with its top at its y; a later row lies
// over an earlier one. The chosen row is shown with its colours inverted
// over highlightWidth pixels from its left; the highlight is painted over
// the row, never into its image.
class GraphicRows : public QWidget {
    Q_OBJECT
public:
    explicit GraphicRows(QWidget *parent);

    struct Row {
        QImage image;
        int top = 0;
    };
    void setRows(std::vector<Row> rows);
    const std::vector<Row> &rows() const { return m_rows; }
    // Row i (1-based) highlighted over w pixels; 0: none.
    void setHighlight(int i, int w);
    int highlighted() const { return m_highlight; }

    // The topmost row under a point of the widget (1-based), or 0.
    int rowAt(const QPoint &p) const;

    std::function<void(int)> onClick;
    std::function<void(int)> onDoubleClick;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    std::vector<Row> m_rows;
    int m_highlight = 0;
    int m_highlightWidth = 0;
};

} // namespace graphics
