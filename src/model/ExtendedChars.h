#pragma once
// The extended-character sets: what the four country pickers show, where,
// what each index stands for, which letters are typed as their Latin
// look-alike instead of inserted, the byte the sign receives, the stretch and
// advance of an inserted glyph per font, and the cell pictures themselves.
// Window-free: the picker windows, the recolouring of a selection and the
// message encoder read it. Nothing here reads program state; everything comes
// in by parameter.
//
// Indexes: every set numbers its cells 0 .. kExtCharLastIndex; an index is
// what an extended-character item records ("5" followed by the index) and the
// only thing that decides the byte sent. An index outside a set's cells (a
// document made under another country, a hand-made file) is no error: the set
// answers "no cell" and draws nothing.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace model {

enum class ExtCharSet : int32_t { Greek = 0, WestEuropean = 1, Bulgarian = 2, Turkish = 3 };

inline constexpr int32_t kExtCharSetCount = 4;
inline constexpr int32_t kExtCharLastIndex = 65;      // highest cell index of any set
inline constexpr int32_t kExtCharColumns = 11;        // cells per panel row
inline constexpr int32_t kExtCharPitch = 32;          // pixels between cells, across and down
// The byte rule reaches up to this index (byte 255); no set has a cell above 65.
inline constexpr int32_t kExtCharLastByteIndex = 83;

// Faces of the cell pictures (fonts-dejavu-core), by family, never a fallback.
inline constexpr const char *kExtCharSerifFace = "DejaVu Serif";   // Greek, Bulgarian, Turkish; promptLabel
inline constexpr const char *kExtCharSansFace = "DejaVu Sans";     // West European (has the peseta sign)

// The text above the panel, the same in every picker.
inline constexpr const char *kExtCharPrompt = "Please select the Extended Character to be inserted:";

struct ExtCharCell {
    int32_t index = -1;
    bool hasCell = false;     // shown, clickable and hoverable
    int32_t place = -1;       // grid place (row place / 11, column place % 11); -1 without a cell
    QString letter;           // what the index stands for; empty when it stands for nothing in this set
    QString drawn;            // what the cell draws (differs from `letter` for a few West European cells)
    int32_t lookAlike = 0;    // character code typed instead of inserting a glyph; 0 none
};

struct ExtCharSetInfo {
    ExtCharSet set = ExtCharSet::Greek;
    QString windowName;       // "GreekCharPicker", ...
    QString caption;          // the window caption
    bool fixedDialog = true;  // fixed dialog centred on the main window, not in the taskbar;
                              // otherwise a sizable window placed by the system
    QSize panel;              // cellPanel
    int32_t panelRows = 0;    // rows of cells the panel shows
    QSize cellSize;           // every cell picture
    QSize pictureSize;        // picInsert, pic, picSprite, Pic2
    int32_t lastRepainted = 0;   // a selection repaints cells 0 .. this
    bool hovering = false;    // the pointer over a cell selects it (and sets the look-alike)
    int32_t cellCount = 0;    // indexes with a cell
    std::array<ExtCharCell, kExtCharLastIndex + 1> cells{};

    // The index's entry; nullptr outside 0 .. kExtCharLastIndex.
    const ExtCharCell *cell(int32_t index) const;
    bool hasCell(int32_t index) const;
    // The look-alike code of the index, 0 when it has none (or no cell).
    int32_t lookAlike(int32_t index) const;
    // Top left of the index's cell in the panel; nullopt without a cell.
    std::optional<QPoint> cellOrigin(int32_t index) const;
};

const ExtCharSetInfo &extCharSetInfo(ExtCharSet set);

// The set the program offers for a country text of "Sign Setup", compared
// exactly (with case): "West Europe" and "American" West European, "Greek",
// "Bulgaria", "Turkey". Any other text (also empty, before the setup's OK, or
// typed freely into its box) has no set: "Extended Characters" opens nothing
// and the recolouring of a selection keeps an extended character's pixels.
std::optional<ExtCharSet> extCharSetForCountry(const QString &country);

// Stretch and advance of an inserted glyph for the list index of the font
// box; indexes other than 1, 3, 4, 5 take the row of the plain fonts.
struct ExtCharScale {
    double scaleX = 1.0;
    double scaleY = 1.0;
    int32_t charAdvance = 24;
};
ExtCharScale extCharScale(ExtCharSet set, int32_t fontIndex);

// The byte the sign receives for an extended character of index n, in every
// set alike: 128 + n below 50, 179 for 50, 180 for 51, 172 + n from 52 to
// kExtCharLastByteIndex; -1 for any other n. 0xB2 is never produced.
int32_t extCharByte(int32_t index);

// The cell picture of an index: cellSize, red glyph on black (RGB32). Drawn
// once per run and per set on first use (needs a QGuiApplication, GUI thread);
// a null image for an index without a cell. Greek, Bulgarian and Turkish
// cells are DejaVu Serif with pure red (255, 0, 0) letters and darker reds
// (r, 0, 0) only around them; West European cells are thin DejaVu Sans
// strokes in pure red alone.
QImage extCharCellImage(ExtCharSet set, int32_t index);

// What could not be drawn for the set (a face not installed, a letter its
// face lacks); empty when every cell shows its letter. A cell that could not
// be drawn stays black.
QStringList extCharDrawProblems(ExtCharSet set);

namespace detail {
// One set's cells drawn afresh, uncached; `family` replaces the set's face
// when not empty (tests: a face that is not installed draws nothing).
struct ExtCharDrawing {
    std::array<QImage, kExtCharLastIndex + 1> cells{};
    QStringList problems;
};
ExtCharDrawing drawExtCharSet(ExtCharSet set, const QString &family = QString());
} // namespace detail

} // namespace model
