/*
 * Feeds test input to the main window's canvas as a user would. Toolkit key events go through the
 * canvas view's onKey hook, while keys, typed bytes and mouse steps call the picPrint_ handlers
 * directly. Each helper fetches mainWindow() afresh, so it acts on whichever window exists when it
 * is called.
 */
#include "EditorDriver.h"

#include "mainwindow/CanvasView.h"
#include "mainwindow/MainWindow.h"

#include <QKeyEvent>

void sendKeyEvent(int qtKey, Qt::KeyboardModifiers mods, const QString &text)
{
    QKeyEvent ev(QEvent::KeyPress, qtKey, mods, text);
    MainWindow &m = mainWindow();
    // With no canvas view or no onKey hook, the event is dropped and nothing happens.
    if (m.canvasView && m.canvasView->onKey)
        m.canvasView->onKey(&ev);
}

void typeText(const QString &text)
{
    for (const QChar c : text) {
        const QChar up = c.toUpper();
        // The key code is the upper-case character when it fits in one byte, else Qt::Key_unknown;
        // the text keeps the character. For example, 'a' sends key 65 unshifted, and 'A' sends key
        // 65 with Shift.
        int key = up.unicode() < 0x100 ? int(up.unicode()) : int(Qt::Key_unknown);
        Qt::KeyboardModifiers mods = Qt::NoModifier;
        if (c.isUpper())
            mods |= Qt::ShiftModifier;
        sendKeyEvent(key, mods, QString(c));
    }
}

void pressKey(int keyCode, int shift) { mainWindow().picPrint_KeyDown(keyCode, shift); }

void typeByte(int ascii)
{
    int a = ascii;
    mainWindow().picPrint_KeyPress(a);
}

void clickCanvas(double x, double y, int button)
{
    MainWindow &m = mainWindow();
    // A click passes 0 as the shift state and releases at the point it pressed.
    m.picPrint_MouseDown(button, 0, x, y);
    m.picPrint_MouseUp();
}

void dragCanvas(double x0, double y0, double x1, double y1)
{
    MainWindow &m = mainWindow();
    m.picPrint_MouseDown(1, 0, x0, y0);
    m.picPrint_MouseMove(1, 0, x1, y1);
    m.picPrint_MouseUp();
}
