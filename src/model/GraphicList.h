#pragma once
// Graphic list files (".Lst"): the stored graphics to send into the sign's
// eight graphic slots, by ISN. One line, in double quotes, each ISN in plain
// decimal followed by ";", then CR LF:
//
//   rows 3, 1, 3  ->  22 33 3B 31 3B 33 3B 22 0D 0A   ("3;1;3;")
//   no rows       ->  22 22 0D 0A
//
// Reading takes the file's first field: leading blanks skipped; a field in
// double quotes runs to the closing quote (on the first line); a field without
// quotes runs to the first comma or the line end. The field is the list text;
// its entries are the elements before its last ";" (whatever follows the last
// ";" is ignored). Only the first line is read, at most 4 KiB of it.
//
// The reader is pure and reports every entry with what is wrong with it, so
// the graphic list window (Browse: all or nothing) and the user-graphic picker
// (bad entries are black rows) apply their own rules without reading a
// settings key for an entry that is no ISN.

#include "model/UserGraphics.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

namespace GraphicList {

inline constexpr int kMaxEntries = 8;          // the sign's graphic slots
inline constexpr qint64 kMaxLineBytes = 4096;  // the first line is read up to this
inline constexpr int kMaxIsnDigits = 5;

enum class EntryProblem {
    None,
    Empty,        // ";;" or a text that starts with ";"
    NotDigits,    // blanks, signs, letters, "1=2" ...
    LeadingZero,  // "03", and "0"
    TooLong,      // more than 5 digits
    AboveTotal,   // a plain ISN above Total (only when a Total was given)
};

struct Entry {
    QByteArray text;   // the entry verbatim
    int32_t isn = 0;   // its value when it is a plain ISN (1 .. 5 digits, no leading zero), else 0
    EntryProblem problem = EntryProblem::None;
    // The entry may become the suffix of a "CurrentLM" key (it is a plain ISN,
    // above Total or not).
    bool namesKey() const { return isn > 0; }
    bool ok() const { return problem == EntryProblem::None; }
};

enum class ReadError {
    None,
    Missing,
    NotAFile,
    Unreadable,
    TooLarge,        // the first line is longer than 4 KiB
    Empty,           // no field: an empty file
    NoClosingQuote,  // a quoted field that does not end on the first line
};

struct ReadResult {
    ReadError error = ReadError::None;
    QString message;              // for the user, when !ok()
    QByteArray listText;          // the field verbatim
    std::vector<Entry> entries;   // every entry of the text, in order
    bool ok() const { return error == ReadError::None; }
    // Entries with a problem (1-based positions).
    std::vector<int> badEntries() const;
};

// The check of one entry text; with total >= 0 a plain ISN above it is
// AboveTotal. *isn gets the value of a plain ISN, else 0.
EntryProblem CheckEntry(const QByteArray &text, int32_t total, int32_t *isn);

// Parses the bytes of a list file (the first line of them; TooLarge when no
// line end comes within 4 KiB and there is more). total < 0: no Total check.
ReadResult ParseList(const QByteArray &bytes, int32_t total = -1);
// Reads a list file (a regular file; at most 4 KiB + 1 bytes are read) and
// parses it.
ReadResult ReadListFile(const QString &path, int32_t total = -1);

// The list text of rows with these ISNs: each in decimal followed by ";".
QString ListTextOf(const std::vector<int32_t> &isns);
// The bytes of a list file; empty when a row is no ISN (1 .. 99999) or there
// are more than 8 rows.
QByteArray EncodeList(const std::vector<int32_t> &isns);
// Writes a list file through a temporary file that replaces the old one only
// when complete on disk. Returns an empty string, or what went wrong with the
// system's reason ("No space left on device"); the old file is then whole.
QString WriteListFile(const QString &path, const std::vector<int32_t> &isns);

// ---- the two readers ----------------------------------------------------------

// Browse of the graphic list window: the file is read (bounded) and checked
// whole before anything is taken. Accepted only when it holds at most 8
// entries, each a plain ISN within 1 .. Total ([Lattic] TotalLM) whose bitmap
// loads; then the keys of those ISNs are read and their graphics loaded.
// A refused file reads no key.
struct BrowseResult {
    bool ok = false;
    QString error;                  // for the user, when !ok
    std::vector<int32_t> isns;      // the rows
    std::vector<QImage> images;     // their graphics, signWidth * 4 by 28
    QString listText;               // ListTextOf(isns): the text the rows now stand for
};
BrowseResult LoadForBrowse(const QString &programDir, const QString &path, int32_t signWidth);

// The rows of the user-graphic picker for the current graphic set. Total 0
// (or missing): no rows, the file is not opened. A file that cannot be read:
// no rows. Otherwise one row per entry, at most min(Total, 8) of them; an
// entry that is a plain ISN reads its "CurrentLM" key and goes through the
// loader; any other entry, a missing key, an empty or refused name and a file
// that does not load give a black row (graphic.ok() false) and, for an entry
// that is no ISN, no settings access at all.
struct SetRow {
    Entry entry;
    UserGraphics::Loaded graphic;
};
std::vector<SetRow> LoadGraphicSet(const QString &programDir, const QString &path, int32_t signWidth);

} // namespace GraphicList
