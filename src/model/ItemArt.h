#pragma once
// The stored pictures of the items that the special-item pickers offer: the
// cartoons and beeps of the list pickers, the built-in graphics and the
// symbols of the picture pickers. Each picture is a dot grid of 7 rows, every
// dot 4 x 4 pixels, lit dots pure red (255, 0, 0) on black, the way the sign
// shows it. The grids live in ItemArt.cpp as rows of text ('#' lit, '.' dark).
//
// The mode, speed and stay-time pictures are the main window's own
// (MainWindow::InitItemPictures) and are not repeated here.

#include <QImage>
#include <QRgb>
#include <QString>

namespace model::ItemArt {

inline constexpr int kDotSize = 4;                      // pixels per dot, both ways
inline constexpr int kDotRows = 7;
inline constexpr int kPictureHeight = kDotRows * kDotSize;   // 28

inline constexpr QRgb kLit = qRgb(255, 0, 0);
inline constexpr QRgb kDark = qRgb(0, 0, 0);

// Counts, in picker order.
inline constexpr int kCartoonCount = 8;
inline constexpr int kBeepCount = 3;
inline constexpr int kBuiltInCount = 8;
inline constexpr int kSymbolCount = 30;

// Picture widths in pixels.
inline constexpr int kCartoonWidth = 80;
inline constexpr int kBeepWidth = 80;
inline constexpr int kBuiltInWidth = 224;
inline constexpr int kSymbolWidth = 48;
// A symbol's dots cover only the left 44 pixels of its 48-pixel cell: the
// stored symbol is narrower than the cell, so its right-most column (and the
// three before it) stays black, and symbols set side by side keep a gap.
inline constexpr int kSymbolDrawnWidth = 44;

// The entries of the cartoon and beep lists, in list order (entry n shows
// picture n). The beep texts have two blanks after "Beep".
inline constexpr const char *kCartoonEntries[kCartoonCount] = {
    "MERRY X'MAS",     "HAPPY NEW YEAR",      "4TH JULY",   "HAPPY EASTER",
    "HAPPY HALLOWEEN", "DON'T DRINK & DRIVE", "NO SMOKING", "WELCOME",
};
inline constexpr const char *kBeepEntries[kBeepCount] = {"Beep  One", "Beep  Two", "Beep  Three"};

// The pictures, Format_RGB32, by index; a null QImage for an index outside
// the range. Every call returns a fresh image.
QImage Cartoon(int n);          // 80 x 28, n = 0..7
QImage Beep(int n);             // 80 x 28, n = 0..2
QImage BuiltInGraphic(int n);   // 224 x 28, n = 0..7
QImage Symbol(int n);           // 48 x 28, n = 0..29; only pure red and black

// What a picture shows, in a few words ("heart", "a steam train" ...);
// empty for an index outside the range. For tooltips and review sheets.
QString CartoonSubject(int n);
QString BeepSubject(int n);
QString BuiltInGraphicSubject(int n);
QString SymbolSubject(int n);

} // namespace model::ItemArt
