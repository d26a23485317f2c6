#pragma once
// Drives the message canvas the way a user does: typed text and keys go
// through the canvas's key handlers (key down first, then the typed
// character as one Windows-1252 byte), clicks and drags through its mouse
// handlers. Every editing test runs VERIFY_MODEL() (ModelCheck.h) after each
// edit.

#include <QString>
#include <Qt>

namespace vk {
// Key codes that the canvas's key-down handler takes.
enum : int {
    Backspace = 8, Enter = 13, Shift = 16, Ctrl = 17, Space = 32, PageUp = 33, PageDown = 34,
    End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46,
};
// Shift masks.
enum : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };
} // namespace vk

// Types each character of text as a key press on the canvas (key event with
// that text, through the same translation as a real key).
void typeText(const QString &text);
// Presses one key: picPrint_KeyDown(keyCode, shift) alone (Enter, arrows,
// Backspace, Delete ... type no character the canvas keeps).
void pressKey(int keyCode, int shift = 0);
// Sends a toolkit key event to the canvas (key down, then its character).
void sendKeyEvent(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier,
                  const QString &text = QString());
// One typed byte through picPrint_KeyPress alone (as the pickers call it).
void typeByte(int ascii);
// Mouse on the canvas, in canvas pixels: press and release at one point.
void clickCanvas(double x, double y, int button = 1);
// Press at (x0, y0), move to (x1, y1), release.
void dragCanvas(double x0, double y0, double x1, double y1);
