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

#include "model/Module1.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace MessageFile {

inline constexpr int kRecordSize = 41;
using Module1::kCanvasWidth;   // width of the canvas picture
using Module1::kMaxMessages;   // messages on one canvas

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

// Decodes and checks a whole message file. A file is refused when its length
// is not a whole number of records, or when a record could not have been
// written by this program: Row below 1, not the row of the item before or
// the next one, or the first record not on row 1; Y not 28 * (Row - 1);
// X outside 0 .. 633; FontIndex outside 0 .. 6; ColorIndex outside 0 .. 15;
// FileNo outside 1 .. 99, falling, or skipping a message; ParaNo falling or
// skipping a paragraph; Code neither a typeable character (31 .. 255 but
// 127) followed by a blank nor one of the two-digit item codes. Index is set to the item's position.
// An empty file decodes to an empty list (an empty document).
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
// Reads the canvas picture of a document whose last item is on row lastRow.
// Refused: a missing or unreadable file, a picture that is not 633 pixels
// wide, or one too short to hold rows 1 .. lastRow.
PictureRead readPicture(const QString &path, int32_t lastRow);

// Writes the picture and then the records through temporary files that are
// renamed into place only when both are written completely, so a failed
// write leaves the files that were there before. Returns an empty string,
// or what went wrong.
QString writePair(const QString &messagePath, const QByteArray &records, const QByteArray &picture);

} // namespace MessageFile
