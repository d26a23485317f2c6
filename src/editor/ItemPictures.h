#pragma once
// Helpers of the item pictures and of the date/time items: the texts of the
// date and time formats, and the glyph-by-glyph drawing of a text into a box.
// The stored item pictures themselves are the canvas editor's
// (CanvasEditor::InitItemPictures).

#include <QByteArray>
#include <QChar>
#include <QDateTime>

namespace platform {
class PictureBox;
}
namespace GlyphCells {
class GlyphRenderer;
}

namespace ItemPictures {

// The system's date separator (from the short date format; "/" if none).
QChar SystemDateSeparator();
// The system's time separator (from the short time format; ":" if none).
QChar SystemTimeSeparator();

// The date text of a date format code (15, 26, 27, 28), 10 characters, as
// drawn (code 15: the separator given, with "-" shown as "/").
QByteArray DateText(int code, const QDateTime &when, QChar dateSep);
// The time text of a time format code (14, 24, 25): "MON " .. "SUN " and the
// time, 9 or 11 characters.
QByteArray TimeText(int code, const QDateTime &when, QChar timeSep);

// Draws text glyph by glyph (the glyph renderer through the glyph cell, in
// the font and colour given) into box from x 0 and returns the width
// reached; the cell is 16 x 28 again afterwards.
int DrawTextGlyphs(GlyphCells::GlyphRenderer &glyphs, platform::PictureBox &cell, platform::PictureBox &box,
                   const QByteArray &text, int fontIndex, int colorIndex);

} // namespace ItemPictures
