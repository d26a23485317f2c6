/*
 * Translates the toolkit's key events into what the canvas handlers take, and maps characters
 * back. virtualKeyCode tests value ranges first and then a switch of single keys. shiftMask builds
 * the 1/2/4 bit mask. ansiByte and charOfAnsi use the same table for bytes 0x80..0x9F; every other
 * byte maps to the character with the same value, in both directions.
 */
#include "editor/CanvasKeyMap.h"

namespace editor {

namespace {
// Characters of the bytes 0x80..0x9F of Windows-1252 (0 where the byte is unused).
const char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
} // namespace

int virtualKeyCode(int qtKey, Qt::KeyboardModifiers mods)
{
    const bool keypad = mods.testFlag(Qt::KeypadModifier);
    // Keypad digits are tested before the plain digit range so that they get 96..105 rather than
    // 48..57; for example, keypad 5 gives 96 + 5 = 101.
    if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 96 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 65 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 48 + (qtKey - Qt::Key_0);
    // F1..F24 map in order to 112..135; F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // Shifted digits of the US layout give their digit key.
    case Qt::Key_ParenRight: return 48;
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    // With the keypad flag set, these keys get the keypad operator codes 106..111; otherwise they
    // get the US-layout code of the main-keyboard key that carries them.
    case Qt::Key_Asterisk: return keypad ? 106 : 56;
    case Qt::Key_ParenLeft: return 57;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Greater: return 190;
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    default: break;
    }
    // Any key not listed above has no code and gives 0.
    return 0;
}

int shiftMask(Qt::KeyboardModifiers mods)
{
    // The keypad flag is ignored, so it never adds a bit to the mask.
    int s = 0;
    if (mods.testFlag(Qt::ShiftModifier))
        s |= 1;
    if (mods.testFlag(Qt::ControlModifier))
        s |= 2;
    if (mods.testFlag(Qt::AltModifier))
        s |= 4;
    return s;
}

int ansiByte(const QString &text)
{
    if (text.size() != 1)
        return -1;
    const char16_t c = text.at(0).unicode();
    // A character below 0x80 or in 0xA0..0xFF has the same value as its byte; for example, U+00E9
    // gives 233.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    // A character found at table index i gives byte 0x80 + i.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == c)
            return 0x80 + i;
    // Characters U+0080..U+009F match no table entry, so they give -1.
    return -1;
}

QChar charOfAnsi(int byte)
{
    // Only the low byte counts, so 321 (256 + 65) gives 'A'.
    byte &= 0xff;
    if (byte >= 0x80 && byte < 0xA0)
        return kHigh[byte - 0x80] ? QChar(kHigh[byte - 0x80]) : QChar(char16_t(byte));
    return QChar(char16_t(byte));
}

} // namespace editor
