#pragma once
// The glyph cell renderer: draws one character in the chosen sign font
// (frmMain().cmbFont) and colour (frmMain().cmbColor) into the hidden glyph
// cell frmMain().PicEdit and advances the caret doc().CurX by the cell width.
//
// Calling contract (every caller):
//   1. frmMain().PicEdit.Cls()            (black, print position 0, 0)
//   2. remember where the cell goes (caret, or running x of a date/time item)
//   3. Module1::SetGlyphFont(); Module1::SetGlyphColor();
//   4. Module1::RenderGlyph(frmMain().PicEdit, code);
//   5. BitBlt the cell, at its current Width() x 28, SRCCOPY, to that place.
// A wide font leaves the cell 32 or 48 pixels wide; RenderGlyph sets it back
// to 16 at the start of every call.
//
// Colour families: 0..7 and every index outside 8..15 single colour; 8..11
// texture mixes (the glyph shows the dots of a pattern picture); 12..15 two
// colours (glyph colour on a filled cell).

#include <QImage>
#include <QRgb>
#include <QString>

namespace platform {
class PictureBox;
}

namespace Module1 {

// The face every glyph picture prints in (fonts-arphic-uming, Song/Ming style).
inline constexpr const char *kGlyphFace = "AR PL UMing CN";

// Sets the glyph cell's weight (regular, bold for font 4) and its size
// (16, 18, 18, 12 points for fonts 0, 2, 4, 6; fonts 1, 3, 5 and -1 keep it).
void SetGlyphFont();
// Sets the glyph cell's fore colour for colours 0..7; others leave it.
void SetGlyphColor();
// Draws the character with the 8-bit code `code` into the glyph cell and
// advances doc().CurX by the cell width (16, 32 or 48). `target` is accepted for
// the callers' sake and not used: the cell is always frmMain().PicEdit.
void RenderGlyph(platform::PictureBox &target, int code);

// Draws the stored dot patterns of the mixed colours into the pattern
// pictures Pic1, pic3, pic5, pic7 and sets them and their work boxes Pic2,
// pic4, pic6, pic8 to 16 x 28 on black. The main window's load calls it.
void InitPatternPictures();

// The generated pattern bitmaps (Layer Mix 128 x 30, Bright Layer Mix
// 128 x 30, Vertical Mix 128 x 30, Saw Tooth Mix 49 x 29) by colour index
// 8..11; a null image for any other index.
QImage PatternImage(int colorIndex);

// The one-character text of an 8-bit code in the Windows-1252 code page.
QString GlyphText(int code);

} // namespace Module1
