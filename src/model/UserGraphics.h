#pragma once
// The user-graphic store: each graphic the user draws is a bitmap file beside
// "Vantrel.ini" in the program folder, and the section [Lattic] indexes them:
//
//   [Lattic]
//   TotalLM= 3          Total, the number of stored graphics (written " n")
//   CurrentLM1=dzd1.tmp the file of graphic 1 (a bare name, no folder)
//   ...
//   ff= 2               the graphic last removed from the middle (never read)
//
// A graphic is named by its ISN, 1 .. Total. Keys above Total may exist (empty,
// or the file of a graphic removed as the last one), and files of graphics
// removed from the middle stay until RemoveAllGraphics.
//
// Nothing here knows a window: callers pass the program folder, the sign
// width and the picture. Outside input is checked: a stored name is used only
// when it is a bare file name, a file is deleted only when it also has the
// store's own form, and every bitmap goes through LoadGraphic.

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace UserGraphics {

inline constexpr int kDotPixels = 4;            // a dot is 4 x 4 pixels
inline constexpr int kGraphicHeight = 28;       // 7 rows of dots
inline constexpr int kMaxGraphicWidth = 480;    // 120 columns, the widest sign
inline constexpr int32_t kMaxTotal = 32767;     // Total is read into 0 .. this
inline constexpr uint32_t kMaxFileNumber = 0xFFFF;
inline constexpr qint64 kMaxBitmapBytes = 128 * 1024;

// The settings section and its keys, spelled as the settings file has them.
inline constexpr const char *kSection = "Lattic";
inline constexpr const char *kTotalKey = "TotalLM";
inline constexpr const char *kRemovedKey = "ff";
// "CurrentLM" followed by isn in plain decimal (CurrentLM12).
QString CurrentKey(int32_t isn);

// "Vantrel.ini" in the given program folder.
QString IniPathIn(const QString &programDir);

// The name of a stored graphic's file: "dzd", the number in upper-case
// hexadecimal without leading zeros, ".tmp" (10 -> "dzdA.tmp").
QString UserGraphicFile(uint32_t number);

// A settings value names a file in the program folder only when it is a bare
// name: not empty, no "/" or "\", not "." or "..", not absolute (no drive
// prefix either), no NUL.
bool IsBareName(const QString &name);
// A named file may be deleted only when its name also has the store's form:
// "dzd", 1 to 4 hexadecimal digits, ".tmp" (letters in either case).
bool IsStoreFileName(const QString &name);
// The pattern RemoveAllGraphics deletes: "dzd*.tmp" (either case).
bool MatchesStorePattern(const QString &name);

// ---- bitmaps ------------------------------------------------------------------

enum class LoadError {
    None,
    EmptyName,     // the key holds no name
    RefusedName,   // not a bare name (a path, "..", an absolute name)
    Missing,       // no such file
    NotAFile,      // a folder, a device, a pipe ...
    TooLarge,      // bigger than kMaxBitmapBytes, or declared larger than 480 x 28
    Damaged,       // not a bitmap, or one that does not decode
};

struct Loaded {
    LoadError error = LoadError::None;
    QString message;   // for the user; empty when ok
    QImage image;      // signWidth * 4 by 28, RGB32; black where the file has no pixels
    bool ok() const { return error == LoadError::None; }
};

// The black signWidth * 4 by 28 picture of a graphic with no dots (null
// for a sign width below 1).
QImage BlankGraphic(int32_t signWidth);

// The one loader for every reader of a stored graphic. The file is read whole
// (bounded) and recognised as a bitmap by its content; its declared size must
// be at most 480 x 28, checked from the header before decoding. The pixels
// keep their exact RGB; the picture is placed at the top left of a black
// signWidth * 4 by 28 image and cut to it. With signWidth below 1 the image
// is null (but the file is still checked). On any failure the image is the
// black signWidth * 4 by 28 picture.
Loaded LoadGraphic(const QString &programDir, const QString &name, int32_t signWidth);
// The same checks on bytes already read (name only for messages).
Loaded DecodeGraphic(const QByteArray &bytes, int32_t signWidth, const QString &name = QString());

// A graphic as its file is written: a 24-bit bitmap, signWidth * 4 by 28
// pixels, from the top left of the picture (black where it has none).
// Empty for a sign width outside 1 .. 120.
QByteArray EncodeGraphic(const QImage &picture, int32_t signWidth);

// ---- reading [Lattic] ---------------------------------------------------------

// Total: [Lattic] TotalLM as an integer (def when the key is missing), read
// into 0 .. kMaxTotal (below 0 reads 0). Writes nothing.
int32_t ReadTotal(const QString &programDir, int32_t def = 0);

// The name of graphic isn, as a settings read gives it (at most 143
// characters). A missing or empty key writes the empty value back, as every
// settings read does.
QString ReadName(const QString &programDir, int32_t isn);

struct Listing {
    int32_t total = 0;
    std::vector<QString> names;   // names[i] is the name of graphic i + 1, for 1 .. total
};
// Total and the names of graphics 1 .. Total: the section is read once, and
// the keys that were missing are written back empty in one rewrite.
Listing ReadListing(const QString &programDir);

// ReadName and LoadGraphic for graphic isn.
Loaded LoadStoredGraphic(const QString &programDir, int32_t isn, int32_t signWidth);

// ---- writing ------------------------------------------------------------------

struct StoreResult {
    bool ok = false;
    QString error;      // for the user, when !ok
    QString fileName;   // the new file (bare name)
    int32_t total = 0;  // Total afterwards (the caller's Total when !ok)
};

// Stores picture as graphic isn (1 .. kMaxTotal) of a store holding total
// graphics; a graphic above Total raises Total to isn. In this order: a new
// number is claimed by creating its empty file exclusively; the whole bitmap
// is written (a temporary file renamed over it); "CurrentLM" & isn and
// TotalLM are written in one rewrite; then the previous file of graphic isn
// is deleted, but only when it is a store file, a regular file, and not the
// new one. On any failure: the error, the new file removed, keys and the
// previous file untouched.
StoreResult StoreGraphic(const QString &programDir, int32_t isn, int32_t total, const QImage &picture,
                         int32_t signWidth);

// The copy of Save As: the picture stored under a new graphic number, the
// file named "dzd" + four random digits + ".tmp" when such a name is free
// (a few draws), otherwise a number the store claims. The copy's ISN is isn
// itself when isn is Total + 1 (a new graphic), and Total + 1 otherwise, so
// no stored graphic is replaced. Keys, files and failures as StoreGraphic.
StoreResult SaveGraphicCopy(const QString &programDir, int32_t isn, int32_t total, const QImage &picture,
                            int32_t signWidth);

// Tells the user of a spell of failed stores once, as the settings file
// tells of its failed writes: the first store that fails gives its error to
// show, the failures after it give nothing until a store succeeds again, and
// the next failure after that is shown again. Every store of a spell still
// changes nothing on disk; only the repeated message is spared. An editor
// keeps one for the stores of its strokes while it is open, so an editor
// opened again tells of a failure that goes on.
class FailureSpell {
public:
    // What to show the user for a store's result: its error when it is the
    // first failure of a spell, else empty (a success ends the spell).
    QString messageFor(const StoreResult &r);

private:
    bool m_reported = false;
};

// Removes graphic n of total (1 <= n <= total; else nothing changes and it
// returns false). n = total: TotalLM := total - 1 and nothing else. n < total:
// TotalLM, ff := n, CurrentLM n .. total-1 take the names of the graphics
// above, CurrentLM total := empty; all in one rewrite. No file is deleted.
// False when the settings file could not be written (nothing changed then).
bool RemoveGraphic(const QString &programDir, int32_t n, int32_t total);

struct RemoveAllResult {
    bool ok = false;               // the section was reset
    QStringList notDeleted;        // store files that could not be deleted
};
// Resets [Lattic] to TotalLM " 0" alone in one rewrite, then deletes every
// regular file of the program folder whose name matches "dzd*.tmp" (a failed
// deletion is skipped). When the section cannot be written nothing is deleted.
RemoveAllResult RemoveAllGraphics(const QString &programDir);

// ---- random digits -----------------------------------------------------------

// Four decimal digits for the name of a Save As copy: the generator is seeded
// anew from the clock (platform seam) at every call, so two calls within one
// clock tick repeat; each digit is the nearest whole number to r * 9 (halves
// to even) for a random fraction 0 <= r < 1.
QString RandomDigits();
// The same from a given seed, and the digit rule itself.
QString RandomDigits(uint64_t seed);
int DigitOf(double r);

// Failure injection for tests.
namespace testing {
enum class Fault { None, BitmapWrite, KeyWrite };
// The next store operation fails at that step (then the fault is cleared).
void injectFault(Fault f);
// Numbers a claim tries: 1 .. last (kMaxFileNumber when 0).
void setClaimLimit(uint32_t last);
} // namespace testing

} // namespace UserGraphics
