#pragma once
// The colours of the colour box's entries as the canvas shows them: the
// glyph renderer paints typed text with them and the recolouring of picked
// pictures paints symbols and extended characters with them, so both must
// read the one table.
//
//   0..7    plain colours
//   8..11   pattern mixes (GlyphCells::PatternImage gives their pictures)
//   12..15  the item's colour on the cell's colour

#include <QRgb>

#include <array>

namespace model {

// Entries 0..15 of the colour box.
inline constexpr int kColorCount = 16;

// Entries 0..7: the plain colours.
inline constexpr std::array<QRgb, 8> kPlainColors{
    qRgb(128, 0, 0),    // 0 "Red"
    qRgb(255, 0, 0),    // 1 "Bright Red"
    qRgb(102, 51, 0),   // 2 "Orange"
    qRgb(232, 144, 56), // 3 "Bright Orange"
    qRgb(128, 128, 0),  // 4 "Yellow"
    qRgb(255, 255, 0),  // 5 "Bright Yellow"
    qRgb(0, 128, 0),    // 6 "Green"
    qRgb(0, 255, 0),    // 7 "Bright Green"
};

// Entries 12..15: the item's colour on the cell's colour.
struct TwoColors {
    QRgb item;
    QRgb cell;
};
inline constexpr std::array<TwoColors, 4> kTwoColorSchemes{{
    {qRgb(0, 255, 0), qRgb(255, 0, 0)},     // 12 "Green on Red"
    {qRgb(255, 0, 0), qRgb(0, 255, 0)},     // 13 "Red on Green"
    {qRgb(102, 51, 0), qRgb(255, 0, 0)},    // 14 "Orange on Red"
    {qRgb(255, 255, 0), qRgb(0, 255, 0)},   // 15 "Yellow on Green"
}};

} // namespace model
