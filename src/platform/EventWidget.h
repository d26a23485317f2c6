#pragma once
// A widget that hands its keyboard and mouse events to handlers its window
// installs, so that a window keeps its event code beside its other handlers
// instead of in a widget class of its own. A key with no handler goes on to
// QWidget (Tab, shortcuts); a mouse event with no handler is dropped.

#include <QWidget>
#include <functional>

namespace platform {

class EventWidget : public QWidget {
    Q_OBJECT
public:
    explicit EventWidget(QWidget *parent) : QWidget(parent) {}

    std::function<void(QKeyEvent *)> onKey;
    std::function<void(QMouseEvent *)> onMousePress;
    std::function<void(QMouseEvent *)> onMouseMove;
    std::function<void(QMouseEvent *)> onMouseRelease;
    std::function<void(QMouseEvent *)> onMouseDoubleClick;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
};

} // namespace platform
