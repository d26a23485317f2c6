/*
 * Forwards each key and mouse event to the matching installed handler; an unset key handler falls
 * back to QWidget, which ignores the key so it reaches the parent.
 */
#include "platform/EventWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {

void EventWidget::keyPressEvent(QKeyEvent *e)
{
    if (onKey)
        onKey(e);
    else
        QWidget::keyPressEvent(e);
}

void EventWidget::mousePressEvent(QMouseEvent *e)
{
    if (onMousePress)
        onMousePress(e);
}

void EventWidget::mouseMoveEvent(QMouseEvent *e)
{
    if (onMouseMove)
        onMouseMove(e);
}

void EventWidget::mouseReleaseEvent(QMouseEvent *e)
{
    if (onMouseRelease)
        onMouseRelease(e);
}

void EventWidget::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (onMouseDoubleClick)
        onMouseDoubleClick(e);
}

} // namespace platform
