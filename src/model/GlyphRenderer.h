#pragma once
// The glyph cell renderer: draws one character in a sign font (the font
// box's index 0..6, anything else the last row of the tables) and colour
// (the colour box's index) into a glyph cell picture and makes the cell as
// wide as the character advances (16, 32 or 48).
//
// Calling contract (every caller):
//   1. cell.Cls()                         (black, print position 0, 0)
//   2. remember where the cell goes (caret, or running x of a date/time item)
//   3. GlyphCells::SetGlyphFont(cell, font); GlyphCells::SetGlyphColor(cell, colour);
//   4. const int advance = glyphs.RenderGlyph(cell, code, font, colour);
//   5. BitBlt the cell, at its current Width() x 28, SRCCOPY, to that place,
//      and move on by advance.
// RenderGlyphCell does steps 1, 3 and 4. A wide font leaves the cell 32 or
// 48 pixels wide; RenderGlyph sets it back to 16 at the start of every call.
// The cell keeps the size and weight SetGlyphFont gave it (fonts 1, 3, 5 and
// no choice keep the last one), as the renderer's work pictures keep theirs.
//
// Colour families: 0..7 and every index outside 8..15 single colour; 8..11
// texture mixes (the glyph shows the dots of a pattern picture); 12..15 two
// colours (glyph colour on a filled cell).

#include "platform/PictureBox.h"

#include <QImage>
#include <QRgb>
#include <QString>

namespace GlyphCells {

// The face every glyph picture prints in (fonts-arphic-uming, Song/Ming style).
inline constexpr const char *kGlyphFace = "AR PL UMing CN";
// Width of a narrow glyph cell.
inline constexpr int kCellWidth = 16;

// Sets the cell's weight (regular, bold for font 4) and its size (16, 18,
// 18, 12 points for fonts 0, 2, 4, 6; fonts 1, 3, 5 and -1 keep it).
void SetGlyphFont(platform::PictureBox &cell, int fontIndex);
// Sets the cell's fore colour for colours 0..7; others leave it.
void SetGlyphColor(platform::PictureBox &cell, int colorIndex);

// The renderer with its work pictures: the print boxes, the stretch boxes
// and the pattern pictures of the texture mixes with their work boxes.
class GlyphRenderer {
public:
    // Draws the pattern pictures (InitPatternPictures).
    GlyphRenderer();

    // Draws the character with the 8-bit code `code` into the cell and
    // returns its advance (16, 32 or 48; the cell's width).
    int RenderGlyph(platform::PictureBox &cell, int code, int fontIndex, int colorIndex);

    // Draws the stored dot patterns of the mixed colours into the pattern
    // pictures Pic1, pic3, pic5, pic7 and sets them and their work boxes Pic2,
    // pic4, pic6, pic8 to 16 x 28 on black.
    void InitPatternPictures();

    platform::PictureBox picTemp{kCellWidth, 28};      // print box
    platform::PictureBox picTemp1{kCellWidth, 28};     // print box of two-colour schemes
    platform::PictureBox picBigTemp{kCellWidth, 28};   // stretch box of texture mixes
    platform::PictureBox picBigTemp1{kCellWidth, 28};  // stretch box of two-colour schemes
    platform::PictureBox Pic1{kCellWidth, 28}, pic3{kCellWidth, 28}, pic5{kCellWidth, 28},
        pic7{kCellWidth, 28};   // patterns
    platform::PictureBox Pic2{kCellWidth, 28}, pic4{kCellWidth, 28}, pic6{kCellWidth, 28},
        pic8{kCellWidth, 28};   // work boxes
};

// The calling contract's steps 1, 3 and 4 on a cell; returns the advance.
int RenderGlyphCell(GlyphRenderer &glyphs, platform::PictureBox &cell, int code, int fontIndex, int colorIndex);

// The generated pattern bitmaps (Layer Mix 128 x 30, Bright Layer Mix
// 128 x 30, Vertical Mix 128 x 30, Saw Tooth Mix 49 x 29) by colour index
// 8..11; a null image for any other index.
QImage PatternImage(int colorIndex);

// The one-character text of an 8-bit code in the Windows-1252 code page.
QString GlyphText(int code);

} // namespace GlyphCells
