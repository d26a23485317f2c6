#pragma once
// The recolouring of a picked picture for an entry of the colour box: a
// symbol (48 x 28) or an extended-character cell (24 x 28, 16 x 28), stored
// lit in pure red on black, is repainted in place in the colour scheme of the
// entry, so that the canvas shows it in the colour its item records.
//
//   index 0..7    plain: every non-black pixel takes the entry's colour
//   index 8..11   pattern: pure red pixels take the pattern's colour at their
//                 place (red where the pattern is red, yellow where it is
//                 green or yellow); everything else becomes black
//   index 12..15  two colours: every non-black pixel takes the item colour,
//                 every other pixel of the whole picture the cell colour
//   other         nothing changes (-1: no entry chosen)
//
// Only the pattern schemes look at the exact red: a smoothed glyph's darker
// edge pixels count as lit for the plain and two-colour schemes and as dark
// for the patterns. A second recolouring of an already recoloured picture does
// not give the same result, so every recolouring starts from a fresh copy of
// the stored picture.
//
// Each picker keeps its own three pictures and passes them in; the pattern
// pictures are GlyphCells::PatternImage's. Nothing global is read or written.

#include "model/Palette.h"

#include <QRgb>

namespace platform {
class PictureBox;
}

namespace model::Recolor {

// The pictures one recolouring works on.
struct Pictures {
    platform::PictureBox &picInsert;   // the picture: input and output
    platform::PictureBox &picSprite;   // scratch; sized to picInsert, bounds the pixel loops
    platform::PictureBox &Pic2;        // scratch of the pattern fills; sized to picInsert
};

// The colour tables (kColorCount, kPlainColors, kTwoColorSchemes) are
// model/Palette.h's, shared with the glyph renderer.
// Entries 8..11 fill with the pattern of GlyphCells::PatternImage(index).

// Sets every pixel (x, y) of picInsert with 0 <= x < picSprite's width and
// 0 <= y < picSprite's height whose colour differs from keepColor to newColor,
// column by column, top to bottom in a column. No refresh.
void RecolorExcept(platform::PictureBox &picInsert, const platform::PictureBox &picSprite,
                   QRgb newColor, QRgb keepColor);

// Recolours pics.picInsert in place for colour entry colorIndex. picInsert
// must hold the picture as stored (lit pure red on black). For an index in
// 0..15, picSprite and Pic2 are first set to picInsert's size and are left
// holding scratch; for any other index nothing at all changes. The pattern
// schemes end with a refresh of picInsert.
void LoadColor(const Pictures &pics, int colorIndex);

} // namespace model::Recolor
