#pragma once
// The message file (".MSG") and the path of its canvas picture (".DAT").
//
// A message file is a plain run of 41-byte records, one per item of the
// canvas list from item 1 on (item 0, the start of row 1, is not stored); no
// header, no trailer. Numbers are 32-bit signed little-endian; the texts are
// raw bytes, blank-padded:
//
//   offset size field        offset size field
//        0    2 Code             22    4 ColorIndex
//        2    4 Row              26    3 Param
//        6    4 Index            29    4 FileNo
//       10    4 X                33    4 ParaNo
//       14    4 Y                37    4 PicTag
//       18    4 FontIndex
//
// This module knows nothing of windows: it turns items into bytes and back,
// checks that what was read can be edited safely, and names the picture file.

#include "model/CanvasItems.h"
#include "platform/FileReplace.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace MessageFile {

inline constexpr int kRecordSize = 41;
using CanvasItems::kCanvasWidth;   // width of the canvas picture
using CanvasItems::kMaxMessages;   // messages on one canvas
// Right edge of an item at most: the 560-pixel row plus the overhang of a
// 16-pixel character typed just before the row's end (x 559 .. 575).
inline constexpr int kMaxItemX = CanvasItems::kRowWidth + 15;
// Longest list Open reads. Typing and Enter stop once the list passes item
// 7,271; only special items, inserted one at a time, go further. 65,535
// records (2,686,935 bytes) is nine times that: no document that anybody
// edited comes near it, and a file is read and checked in a few milliseconds.
inline constexpr int kMaxRecords = 65535;
inline constexpr qint64 kMaxMessageFileBytes = qint64(kMaxRecords) * kRecordSize;

// One record (exactly 41 bytes).
QByteArray encodeRecord(const CanvasItem &item);
// Reads a record from 41 bytes at p.
CanvasItem decodeRecord(const char *p);

// The records of items 1 .. last (41 * last bytes), each with the given
// PicTag (cut or padded to 4 bytes).
QByteArray encode(const std::vector<CanvasItem> &items, int32_t last, const QByteArray &picTag);

// Result of reading a message file.
struct Decoded {
    bool ok = false;
    QString error;                  // why the file was refused (when !ok)
    std::vector<CanvasItem> items;  // items 1 .. N, at positions 0 .. N-1
};

// Decodes and checks a whole message file. It is refused when its length is
// not a whole number of records or more than kMaxRecords of them, or when its
// list is one the editor could not have made (the first record that breaks a
// rule is named):
// - Code is a typeable character (31 .. 255 but 127) followed by a blank, or
//   one of the two-digit item codes; Param is the one recorded for that code
//   (with a picker index that the boxes and pickers offer);
// - the first record is on row 1; a row start opens every further row, at
//   x 0 on the row after the item before it; every other item stays on the
//   row of the item before it; Y is 28 * (Row - 1);
// - a paragraph end stands at the x of the item before it and is followed by
//   the row start of the next paragraph, or ends the list; paragraphs and
//   messages begin only there (message number the same or one more);
// - every other item is right of the item before it, starts inside the
//   560-pixel row and ends at most at kMaxItemX;
// - fonts 0 .. 6, colours 0 .. 15, message numbers 1 .. 99.
// Index is set to the item's position. An empty file decodes to an empty
// list (an empty document).
Decoded decode(const QByteArray &bytes);

// The picture file of a message file: the path with its last four characters
// replaced by ".DAT" when its file name ends in "." and three characters
// (shop.MSG -> shop.DAT); otherwise ".DAT" is appended (shop -> shop.DAT).
QString picturePath(const QString &messagePath);

// The PicTag written on save: the first four bytes of the picture path.
QByteArray picTagFor(const QString &picturePath);

// ---- the canvas picture (".DAT") and writing the pair -------------------------

// The canvas picture as a Windows bitmap file.
QByteArray encodePicture(const QImage &canvas);

struct PictureRead {
    bool ok = false;
    QString error;
    QImage image;
};
// Reads the canvas picture of a document of `records` records whose last
// item is on row lastRow. Only a regular file holding an uncompressed Windows
// bitmap (the format every saved picture has) is read, and its header is
// checked before any pixel is decoded: 633 pixels wide, and from 28 * lastRow
// (what the rows need) up to 282 + 28 * records pixels high (the most that
// this many records ever grew a canvas to; a taller canvas saved by an older
// version stays within it). Anything else is refused with what was wrong.
PictureRead readPicture(const QString &path, int32_t lastRow, int32_t records);
// Tallest canvas picture a document of that many records can have.
qint64 maxPictureHeight(int32_t records);

// Writes the pair so that, whatever single step fails, the folder holds
// either the old pair or the new one: both new files are written completely
// beside their targets first, then the old files are renamed aside, the new
// ones renamed into place, and only then are the old ones deleted; a failed
// step puts the old files back. Returns an empty string, or what went wrong
// (with the system's reason, such as "No space left on device"); when an old
// file cannot be put back either, it stays beside under its aside name
// ("doc.MSG.old-<random>") and the text gives that file's full path.
QString writePair(const QString &messagePath, const QByteArray &records, const QByteArray &picture);

// The file steps of writePair (and of every other file the program writes):
// tests install a hook that may make any step fail with an errno value.
using platform::FileFaultHook;
using platform::FileStep;
using platform::setFileFaultHook;

} // namespace MessageFile
