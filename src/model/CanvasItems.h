#pragma once
// The items of the message canvas: the record of one item, the geometry of
// the canvas, the code-string rules and the Code and Param texts of an item
// code. The list itself, its counters and caret are model::Document's.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// One item of the canvas: a typed character, a picture item, a row start or a
// paragraph end. The three texts hold single-byte characters and are always
// exactly 2, 3 and 4 bytes long (left-aligned, padded with blanks).
struct CanvasItem {
    QByteArray Code = QByteArray(2, ' ');   // "A " for a typed A, "10" for a row start ...
    int32_t Row = 0;                        // canvas row, from 1
    int32_t Index = 0;                      // position in the list when recorded
    int32_t X = 0;                          // right edge in pixels (caret stop after it)
    int32_t Y = 0;                          // top of the row: (Row - 1) * 28
    int32_t FontIndex = 0;                  // cmbFont index when recorded
    int32_t ColorIndex = 0;                 // cmbColor index when recorded
    QByteArray Param = QByteArray(3, ' ');  // kind prefix + picker index ("7", "2", "15" ...)
    int32_t FileNo = 0;                     // message number 1..99
    int32_t ParaNo = 0;                     // paragraph number over the whole canvas
    QByteArray PicTag = QByteArray(4, ' '); // only written on save

    bool operator==(const CanvasItem &o) const = default;

    // Assigns a text to a fixed-width field: cut or blank-padded on the right.
    static QByteArray fixed(const QByteArray &text, int width);
    void setCode(const QByteArray &c) { Code = fixed(c, 2); }
    void setParam(const QByteArray &p) { Param = fixed(p, 3); }
    void setPicTag(const QByteArray &t) { PicTag = fixed(t, 4); }

    bool isParagraphEnd() const { return Param == QByteArray("2  "); }
    bool isRowStart() const { return Code == QByteArray("10"); }
};

namespace CanvasItems {

// Geometry of the canvas.
inline constexpr int kRowHeight = 28;
inline constexpr int kRowWidth = 560;          // items wrap to the next row past this
inline constexpr int kVisibleRows = 10;
inline constexpr int kCanvasWidth = 633;       // width of the canvas picture
inline constexpr int kCanvasBaseHeight = 282;  // height of the first ten rows
inline constexpr int kMarkWidth = 16;          // a paragraph end's return mark
inline constexpr int kMaxTypedItem = 7270;   // typing and Enter refused once LastItem exceeds this
inline constexpr int kMaxMessages = 99;

// The 24 modes by index (a mode item's n): the entries of the Mode box and
// of the mode picker.
inline constexpr const char *kModeNames[24] = {
    "Cyclic", "Immediate", "Open from Right", "Open from Left", "Open from Center",
    "Open to Center", "Cover from Center", "Cover from Right", "Cover from Left",
    "Cover to Center", "Scroll Up", "Scroll Down", "Interlace to Center", "Interlace Cover",
    "Cover Up", "Cover Down", "Scan Line", "Explode", "Pac Man", "Fall & Stack", "Shoot",
    "Flash", "Random", "Slide In"};

// The code-string character of an item, by the rebuild rule: a typed
// character (Code trimmed shorter than 2) gives its own byte, every other
// item the byte whose value is the number in Code.
char CodeCharOf(const CanvasItem &item);
// Builds the code string of any list (used by the rebuild and by checks).
QByteArray CodeStringOf(const std::vector<CanvasItem> &items, int32_t last);

// The Param text of an item code with picker index n (already cut to 3).
QByteArray ParamFor(int code, int n);
// The number in a Param text from its 1-based character `from` on: blanks
// skipped, digits up to the first other character, no digit 0. A picker's
// index is the number from character 2 of its "5" & n (symbols, extended
// characters ...), as the message encoder and the recolouring read it.
int32_t ParamNumber(const QByteArray &param, int from);
// The Code text of an item code: two digits for 10, 12..28, 30; else the
// character followed by a blank.
QByteArray CodeFor(int code);

} // namespace CanvasItems
