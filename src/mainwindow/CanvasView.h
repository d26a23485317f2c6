#pragma once
// Widgets that show the canvas picture and the label strip of the main
// window. They paint the pictures at their Top offsets (the canvas can be
// thousands of pixels tall; only the visible part is painted) and hand the
// canvas's keyboard, mouse and focus events to the main window's handlers.

#include "platform/EventWidget.h"

#include <QWidget>
#include <functional>

class MainWindow;

class CanvasView : public platform::EventWidget {
    Q_OBJECT
public:
    explicit CanvasView(MainWindow *owner, QWidget *parent);

    // Handlers the editor installs besides the key and mouse ones (a press
    // first takes the focus).
    std::function<void()> onFocusIn;
    std::function<void()> onFocusOut;
    // Extra drawing over the canvas (selection frames), in canvas pixels.
    std::function<void(class QPainter &)> paintOverlay;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    bool focusNextPrevChild(bool) override { return false; }   // Tab reaches the canvas

private:
    MainWindow *m_owner;
};

class LabelStrip : public QWidget {
    Q_OBJECT
public:
    explicit LabelStrip(MainWindow *owner, QWidget *parent);

    // Label index under a point of the strip (widget coordinates), or -1.
    int labelAt(const QPoint &p) const;
    std::function<void(int index, int button, QPoint globalPos)> onLabelMouseDown;
    std::function<void(int index)> onLabelClick;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    MainWindow *m_owner;
    int m_pressed = -1;
};
