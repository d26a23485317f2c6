#pragma once
// Translation of the toolkit's key events into what the canvas handlers take:
// the Windows virtual key code and shift mask of the key, and the typed
// character as one Windows-1252 byte.

#include <QString>
#include <Qt>

namespace editor {

// Virtual key code of a key (13 Enter and keypad Enter, 8 Backspace, 46
// Delete, 33..40 page keys, End, Home and arrows, 65..90 letters, 48..57
// digits, 96..105 keypad digits, 112.. function keys, 16/17/18 Shift, Ctrl,
// Alt, the US-layout codes of punctuation keys ...); 0 for a key without one.
int virtualKeyCode(int qtKey, Qt::KeyboardModifiers mods);
// Shift mask of the modifiers: 1 Shift, 2 Ctrl, 4 Alt (the keypad flag is
// not part of it).
int shiftMask(Qt::KeyboardModifiers mods);
// The Windows-1252 byte of a one-character text (control characters
// included), or -1 when the text is not one character or the character has
// no byte in that code page.
int ansiByte(const QString &text);
// The character of a Windows-1252 byte.
QChar charOfAnsi(int byte);

} // namespace editor
