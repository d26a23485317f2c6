// The canvas's widget side: its key, mouse, focus, resize and paint hooks
// (keys and mouse go to the canvas editor), the caret blink and the label
// looks that caret moves ask for.
#include "editor/CanvasKeyMap.h"
#include "mainwindow/CanvasView.h"
#include "mainwindow/MainWindow.h"
#include "model/AppContext.h"
#include "model/CanvasItems.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace CanvasItems;

namespace {

int mouseButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

} // namespace

void MainWindow::installCanvasHandlers()
{
    canvasView->onKey = [this](QKeyEvent *e) {
        const int keyCode = editor::virtualKeyCode(e->key(), e->modifiers());
        const int shift = editor::shiftMask(e->modifiers());
        picPrint_KeyDown(keyCode, shift);
        // The character the key types, as one byte; a character outside the
        // code page is not typed.
        int ascii = editor::ansiByte(e->text());
        if (ascii > 0)
            picPrint_KeyPress(ascii);
    };
    canvasView->onMousePress = [this](QMouseEvent *e) {
        const QPointF p = e->position();
        picPrint_MouseDown(mouseButton(e->button()), editor::shiftMask(e->modifiers()), p.x(),
                           p.y() - picPrint.Top);
    };
    canvasView->onMouseMove = [this](QMouseEvent *e) {
        const QPointF p = e->position();
        int button = 0;
        if (e->buttons() & Qt::LeftButton)
            button |= 1;
        if (e->buttons() & Qt::RightButton)
            button |= 2;
        if (e->buttons() & Qt::MiddleButton)
            button |= 4;
        picPrint_MouseMove(button, editor::shiftMask(e->modifiers()), p.x(), p.y() - picPrint.Top);
    };
    canvasView->onMouseRelease = [this](QMouseEvent *) { picPrint_MouseUp(); };
    // The second press of a double click arrives here alone: it does nothing.
    canvasView->onMouseDoubleClick = [this](QMouseEvent *) { picPrint_DblClick(); };
    canvasView->onFocusIn = [this] { picPrint_GotFocus(); };
    canvasView->onFocusOut = [this] { picPrint_LostFocus(); };
    canvasView->paintOverlay = [this](QPainter &p) {
        if (!app.Doc.Sel.SelActive)
            return;
        // Yellow 1-pixel frames around the selected cells; a cell that begins
        // a new row is skipped, a paragraph end gets the 16 pixels of its mark.
        const QColor yellow(255, 255, 0);
        const int last = std::min(app.Doc.Sel.FrameLast, app.Doc.LastItem);
        for (int i = std::max(app.Doc.Sel.FrameFirst, 1); i <= last; ++i) {
            const CanvasItem &cur = app.Doc.Items[size_t(i)];
            const CanvasItem &prev = app.Doc.Items[size_t(i - 1)];
            if (cur.X < prev.X)
                continue;
            const int w = cur.Code == QByteArray("13") ? 16 : cur.X - prev.X;
            if (w <= 0)
                continue;
            const int l = prev.X, t = prev.Y;
            p.fillRect(l, t, w, 1, yellow);
            p.fillRect(l, t + 27, w, 1, yellow);
            p.fillRect(l, t, 1, 28, yellow);
            p.fillRect(l + w - 1, t, 1, 28, yellow);
        }
    };
    // A change of the canvas's height is its resize event.
    auto shown = picPrint.onRefresh;
    picPrint.onRefresh = [this, shown] {
        if (picLine.Height() != picPrint.Height() || picLine.Top != picPrint.Top)
            picPrint_Resize();
        if (shown)
            shown();
    };
    connect(&caretTimer, &QTimer::timeout, this, [this] { caretTimer_Timer(); });
}

void MainWindow::picPrint_GotFocus()
{
    caretTimer.setInterval(600);
    caretTimer.start();
    Cur.Visible = true;
    refreshCanvas();
}

void MainWindow::picPrint_LostFocus()
{
    Cur.Visible = false;
    caretTimer.stop();
    refreshCanvas();
}

void MainWindow::picPrint_DblClick() {}

void MainWindow::picPrint_Resize()
{
    picLine.Top = picPrint.Top;
    picLine.setHeight(picPrint.Height());
}

void MainWindow::setLabelSelected(int index, bool selected)
{
    if (index < 0 || index >= int(lblFile.size()))
        return;
    // One label at a time carries the selected look: selecting a label
    // takes the look from every other one (a drag may have left the caret in
    // another message than the selected label's, so the label the caret
    // leaves is not always the one a move unselects).
    if (selected) {
        SelectLabel(index);
        return;
    }
    platform::FileLabel &l = lblFile[size_t(index)];
    if (!l.Visible)
        return;   // a hidden label keeps the reset look
    l.Opaque = false;
    l.ForeColor = qRgb(0, 128, 255);
    if (labelStrip)
        labelStrip->update();
}

bool MainWindow::isInFront() const
{
    return QApplication::activeWindow() == this;
}

void MainWindow::caretTimer_Timer()
{
    // "FILE 01" hidden (a Backspace on the empty canvas) while the canvas
    // holds items again: shown at the next tick, whatever the tick does with
    // the caret, also the last one before another window stops the timer.
    if (!lblFile[0].Visible && app.Doc.LastItem > 0)
        showLabel(0, true);
    if (caretTimer.interval() == 10) {
        // Another window asked for the caret to hide: one last tick.
        Cur.Visible = false;
        caretTimer.setInterval(0);
        caretTimer.stop();
        refreshCanvas();
        return;
    }
    if (Cur.Visible) {
        Cur.Visible = false;
        refreshCanvas();
        return;
    }
    Cur.Visible = isInFront();
    refreshCanvas();
}
