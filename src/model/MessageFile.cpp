#include "model/MessageFile.h"

#include "platform/FileReplace.h"
#include "platform/RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace MessageFile {

namespace {

void putInt(char *p, int32_t v) { qToLittleEndian<qint32>(v, p); }
int32_t getInt(const char *p) { return qFromLittleEndian<qint32>(p); }

void putText(char *p, const QByteArray &text, int width)
{
    const QByteArray t = CanvasItem::fixed(text, width);
    std::memcpy(p, t.constData(), size_t(width));
}

// True for the two-digit item codes that the program records (10, 12 .. 28, 30).
bool isItemCode(int v) { return v == 10 || (v >= 12 && v <= 28) || v == 30; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The kinds whose Param carries a picker index after a prefix, with the
// indexes that the boxes and pickers offer (and the message encoder sends).
struct IndexedKind {
    int code;
    const char *prefix;
    int first, last;
};
constexpr IndexedKind kIndexedKinds[] = {
    {12, "1", 0, 23},    // mode: the 24 modes
    {16, "5", 0, 29},    // symbol: 30 cells
    {17, "6", 0, 7},     // built-in graphic
    {18, "8", 0, 7},     // cartoon
    {19, "9", 0, 2},     // beep
    {20, "10", 0, 7},    // speed "1" .. "8"
    {21, "11", 0, 7},    // stay time "1s" .. "8s"
    {22, "12", 1, 8},    // user graphic 1 .. 8
    {23, "5", 0, 65},    // extended character: the pickers' cells
};

// True when Param is what recording an item of this code writes (the code of
// a typed character is the character's own): the kind is told by Code alone,
// and Param must agree, so that nothing that classifies items by Param sees
// another kind than Code says.
bool paramAgrees(const CanvasItem &it, int code)
{
    for (const IndexedKind &k : kIndexedKinds) {
        if (k.code != code)
            continue;
        const QByteArray prefix(k.prefix);
        if (!it.Param.startsWith(prefix))
            return false;
        const QByteArray digits = it.Param.mid(prefix.size()).trimmed();
        if (digits.isEmpty() || digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), isDigit))
            return false;
        const int n = digits.toInt();
        return n >= k.first && n <= k.last && CanvasItems::ParamFor(code, n) == it.Param;
    }
    return CanvasItems::ParamFor(code, 0) == it.Param;
}

bool isParagraphEndCode(const CanvasItem &it) { return it.Code == QByteArray("13"); }

// Checks one record against the item before it; returns what is wrong, or
// an empty string. The rules are those every editing operation keeps:
// - Code is a typeable character (31 .. 255 but 127) followed by a blank or
//   one of the two-digit item codes, and Param is the one recorded for it;
// - a row start opens every row: it stands at x 0 on the row after the item
//   before it, and every other item stays on the row of the item before it;
// - a paragraph end stands at the x of the item before it and is followed by
//   the row start of the next paragraph (or ends the list); a paragraph ends
//   only there, and a message too;
// - every other item is right of the item before it, starts inside the
//   560-pixel row and ends at most 15 pixels past it (a 16-pixel character
//   typed just before the row's end);
// - fonts 0 .. 6, colours 0 .. 15, messages 1 .. 99, Y = 28 * (Row - 1).
QString checkRecord(const CanvasItem &it, const CanvasItem &prev)
{
    const char c0 = it.Code.at(0), c1 = it.Code.at(1);
    int code = 0;
    if (c1 != ' ') {
        if (!isDigit(c0) || !isDigit(c1) || !isItemCode((c0 - '0') * 10 + (c1 - '0')))
            return QStringLiteral("unknown item code");
        code = (c0 - '0') * 10 + (c1 - '0');
    } else {
        // A typed character is one the typing handler admits (31 .. 255 but
        // 127); a control code would pose as an item code in the code string.
        code = uchar(c0);
        if (code < 31 || code == 127)
            return QStringLiteral("character code %1 cannot be typed").arg(code);
    }
    if (!paramAgrees(it, code))
        return QStringLiteral("parameter \"%1\" does not belong to item code \"%2\"")
            .arg(QString::fromLatin1(it.Param.trimmed()), QString::fromLatin1(it.Code.trimmed()));
    if (it.Row < 1)
        return QStringLiteral("impossible row %1").arg(it.Row);
    if (qint64(it.Y) != qint64(it.Row - 1) * CanvasItems::kRowHeight)
        return QStringLiteral("row %1 at height %2").arg(it.Row).arg(it.Y);
    if (it.FontIndex < 0 || it.FontIndex > 6)
        return QStringLiteral("unknown font %1").arg(it.FontIndex);
    if (it.ColorIndex < 0 || it.ColorIndex > 15)
        return QStringLiteral("unknown colour %1").arg(it.ColorIndex);
    if (it.FileNo < 1 || it.FileNo > kMaxMessages)
        return QStringLiteral("impossible message number %1").arg(it.FileNo);

    const bool rowStart = code == 10, paragraphEnd = code == 13;
    if (rowStart) {
        if (qint64(it.Row) != qint64(prev.Row) + 1)
            return QStringLiteral("a row start on row %1 after an item on row %2").arg(it.Row).arg(prev.Row);
        if (it.X != 0)
            return QStringLiteral("a row start at position %1").arg(it.X);
    } else if (it.Row != prev.Row) {
        return QStringLiteral("row %1 begins without a row start").arg(it.Row);
    }
    if (isParagraphEndCode(prev)) {
        if (!rowStart)
            return QStringLiteral("a paragraph end is not followed by a row start");
        if (qint64(it.ParaNo) != qint64(prev.ParaNo) + 1)
            return QStringLiteral("paragraph %1 follows the end of paragraph %2").arg(it.ParaNo).arg(prev.ParaNo);
        if (it.FileNo != prev.FileNo && qint64(it.FileNo) != qint64(prev.FileNo) + 1)
            return QStringLiteral("impossible message number %1").arg(it.FileNo);
    } else {
        if (it.ParaNo != prev.ParaNo)
            return QStringLiteral("paragraph %1 starts inside paragraph %2").arg(it.ParaNo).arg(prev.ParaNo);
        if (it.FileNo != prev.FileNo)
            return QStringLiteral("message %1 starts inside a paragraph").arg(it.FileNo);
    }
    if (paragraphEnd) {
        if (it.X != prev.X)
            return QStringLiteral("a paragraph end at position %1, not at the end of the item before it (%2)")
                .arg(it.X)
                .arg(prev.X);
    } else if (!rowStart) {
        if (it.X <= prev.X)
            return QStringLiteral("position %1 is not right of the item before it (%2)").arg(it.X).arg(prev.X);
        if (prev.X >= CanvasItems::kRowWidth || it.X > kMaxItemX)
            return QStringLiteral("position %1 is past the end of the row").arg(it.X);
    }
    return QString();
}

} // namespace

QByteArray encodeRecord(const CanvasItem &item)
{
    QByteArray r(kRecordSize, ' ');
    char *p = r.data();
    putText(p + 0, item.Code, 2);
    putInt(p + 2, item.Row);
    putInt(p + 6, item.Index);
    putInt(p + 10, item.X);
    putInt(p + 14, item.Y);
    putInt(p + 18, item.FontIndex);
    putInt(p + 22, item.ColorIndex);
    putText(p + 26, item.Param, 3);
    putInt(p + 29, item.FileNo);
    putInt(p + 33, item.ParaNo);
    putText(p + 37, item.PicTag, 4);
    return r;
}

CanvasItem decodeRecord(const char *p)
{
    CanvasItem it;
    it.Code = QByteArray(p + 0, 2);
    it.Row = getInt(p + 2);
    it.Index = getInt(p + 6);
    it.X = getInt(p + 10);
    it.Y = getInt(p + 14);
    it.FontIndex = getInt(p + 18);
    it.ColorIndex = getInt(p + 22);
    it.Param = QByteArray(p + 26, 3);
    it.FileNo = getInt(p + 29);
    it.ParaNo = getInt(p + 33);
    it.PicTag = QByteArray(p + 37, 4);
    return it;
}

QByteArray encode(const std::vector<CanvasItem> &items, int32_t last, const QByteArray &picTag)
{
    QByteArray out;
    if (last < 1)
        return out;
    out.resize(qsizetype(last) * kRecordSize);
    const QByteArray tag = CanvasItem::fixed(picTag, 4);
    char *p = out.data();
    for (int32_t n = 1; n <= last; ++n, p += kRecordSize) {
        CanvasItem it = items[size_t(n)];
        it.PicTag = tag;
        std::memcpy(p, encodeRecord(it).constData(), kRecordSize);
    }
    return out;
}

Decoded decode(const QByteArray &bytes)
{
    Decoded d;
    if (bytes.size() % kRecordSize != 0) {
        d.error = QStringLiteral("The file is %1 bytes long, which is not a whole number of %2-byte "
                                 "records.")
                      .arg(bytes.size())
                      .arg(kRecordSize);
        return d;
    }
    const qsizetype n = bytes.size() / kRecordSize;
    if (n > kMaxRecords) {
        d.error = QStringLiteral("The file holds %1 records; a message file holds at most %2.").arg(n).arg(kMaxRecords);
        return d;
    }
    d.items.reserve(size_t(n));
    // Item 0 (not stored) is the start of row 1 in paragraph 1 of message 1.
    CanvasItem prev;
    prev.Code = "10";
    prev.Row = 1;
    prev.FileNo = 1;
    prev.ParaNo = 1;
    for (qsizetype i = 0; i < n; ++i) {
        CanvasItem it = decodeRecord(bytes.constData() + i * kRecordSize);
        if (i == 0 && it.Row != 1) {
            d.error = QStringLiteral("Record 1 is not on the first row.");
            d.items.clear();
            return d;
        }
        const QString problem = checkRecord(it, prev);
        if (!problem.isEmpty()) {
            d.error = QStringLiteral("Record %1: %2.").arg(i + 1).arg(problem);
            d.items.clear();
            return d;
        }
        it.Index = int32_t(i + 1);
        d.items.push_back(it);
        prev = it;
    }
    d.ok = true;
    return d;
}

QString picturePath(const QString &messagePath)
{
    const QString name = QFileInfo(messagePath).fileName();
    if (name.size() >= 4 && name.at(name.size() - 4) == QLatin1Char('.'))
        return messagePath.left(messagePath.size() - 4) + QStringLiteral(".DAT");
    return messagePath + QStringLiteral(".DAT");
}

QByteArray picTagFor(const QString &picturePath)
{
    return CanvasItem::fixed(QFile::encodeName(picturePath).left(4), 4);
}

QByteArray encodePicture(const QImage &canvas)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "BMP");
    if (!w.write(canvas.convertToFormat(QImage::Format_RGB32)))
        return QByteArray();
    return bytes;
}

qint64 maxPictureHeight(int32_t records)
{
    return 282 + qint64(CanvasItems::kRowHeight) * std::max<int32_t>(0, records);
}

namespace {

// What a canvas picture may be: an uncompressed Windows bitmap (with or
// without colour masks) of a bit depth that a screen or this program writes.
bool isCanvasBitmapKind(quint32 compression, quint16 bitsPerPixel)
{
    const int b = bitsPerPixel;
    if (compression == 0)   // BI_RGB
        return b == 1 || b == 4 || b == 8 || b == 16 || b == 24 || b == 32;
    if (compression == 3)   // BI_BITFIELDS
        return b == 16 || b == 32;
    return false;
}

constexpr int kBitmapHeadBytes = 54;    // file header and the info header up to its colour count

// The fields of a bitmap's headers that decide whether it is read.
struct BitmapHead {
    char bytes[kBitmapHeadBytes];
    quint32 u32(int at) const { return qFromLittleEndian<quint32>(bytes + at); }
    quint16 u16(int at) const { return qFromLittleEndian<quint16>(bytes + at); }
};
constexpr int kLargestInfoHeader = 124; // BITMAPV5HEADER
constexpr int kLargestPalette = 256 * 4;

} // namespace

PictureRead readPicture(const QString &path, int32_t lastRow, int32_t records)
{
    PictureRead r;
    auto refuse = [&r, &path](const QString &why) {
        r.error = QStringLiteral("The picture file %1 %2.").arg(path, why);
        return r;
    };
    const qint64 minHeight = qint64(std::max<int32_t>(1, lastRow)) * CanvasItems::kRowHeight;
    const qint64 maxHeight = std::max(minHeight, maxPictureHeight(records));
    // The largest file such a picture can be: headers, a full palette and
    // 4 bytes a pixel. A longer file is refused unread.
    const qint64 rowBytes32 = qint64(kCanvasWidth) * 4;
    const qint64 maxBytes = 14 + kLargestInfoHeader + 12 /* colour masks */ + kLargestPalette + rowBytes32 * maxHeight;

    platform::RegularFile f;
    if (!f.open(path, maxBytes)) {
        switch (f.problem()) {
        case platform::RegularFile::Missing:
            return refuse(QStringLiteral("is missing"));
        case platform::RegularFile::Folder:
            return refuse(QStringLiteral("is a folder, not a picture"));
        case platform::RegularFile::NotRegular:
            return refuse(QStringLiteral("is not a regular file (a device, pipe or socket); nothing was read"));
        case platform::RegularFile::TooLarge:
            return refuse(QStringLiteral("is %1 bytes long, more than the picture of this document can be (%2 bytes)")
                              .arg(f.size())
                              .arg(maxBytes));
        default:
            return refuse(QStringLiteral("cannot be read: %1").arg(f.errorString()));
        }
    }
    // The header decides before any pixel is decoded.
    QByteArray head;
    if (!f.read(kBitmapHeadBytes, &head))
        return refuse(QStringLiteral("cannot be read: %1").arg(f.errorString()));
    if (head.size() < kBitmapHeadBytes || !head.startsWith("BM"))
        return refuse(QStringLiteral("is not a bitmap (canvas pictures are Windows bitmaps)"));
    BitmapHead h;
    std::memcpy(h.bytes, head.constData(), sizeof h.bytes);
    const quint32 pixelsAt = h.u32(10);
    const quint32 infoSize = h.u32(14);
    const qint64 width = qint32(h.u32(18));
    const qint64 declaredHeight = qint32(h.u32(22));
    const quint16 planes = h.u16(26);
    const quint16 bits = h.u16(28);
    const quint32 compression = h.u32(30);
    if (infoSize < 40 || infoSize > quint32(kLargestInfoHeader))
        return refuse(QStringLiteral("is a kind of bitmap that canvas pictures never are (a header of %1 bytes)")
                          .arg(infoSize));
    const qint64 height = declaredHeight < 0 ? -declaredHeight : declaredHeight;   // top-down when negative
    if (width != kCanvasWidth || height < minHeight || height > maxHeight)
        return refuse(QStringLiteral("is %1 x %2 pixels; the document needs %3 pixels across and %4 to %5 down")
                          .arg(width)
                          .arg(height)
                          .arg(kCanvasWidth)
                          .arg(minHeight)
                          .arg(maxHeight));
    if (planes != 1 || !isCanvasBitmapKind(compression, bits))
        return refuse(QStringLiteral("is a kind of bitmap that canvas pictures never are (%1 bits per pixel, "
                                     "compression %2); only uncompressed bitmaps are read")
                          .arg(bits)
                          .arg(compression));
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    const qint64 needed = qint64(pixelsAt) + rowBytes * height;
    if (pixelsAt < 14 + infoSize || needed > f.size())
        return refuse(QStringLiteral("is cut short: its pixels need %1 bytes, the file holds %2").arg(needed).arg(f.size()));

    QFile file;
    if (!file.open(f.handle(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle) || !file.seek(0))
        return refuse(QStringLiteral("cannot be read: %1").arg(file.errorString()));
    QImageReader reader(&file, "bmp");
    reader.setAutoDetectImageFormat(false);
    // The picture is decoded into an image of the checked size: for the
    // bit depths that decode to 32-bit pixels no other one is allocated.
    QImage img;
    if (bits >= 16 && compression == 0)
        img = QImage(int(width), int(height), QImage::Format_RGB32);
    if (!reader.read(&img) || img.size() != QSize(int(width), int(height)))
        return refuse(QStringLiteral("cannot be read: %1").arg(reader.errorString()));
    if (img.format() != QImage::Format_RGB32)
        img = img.convertToFormat(QImage::Format_RGB32);
    r.image = img;
    r.ok = true;
    return r;
}

namespace {

QString failText(const QString &what, const QString &path, int errnum)
{
    return QStringLiteral("Cannot %1 %2: %3").arg(what, path, platform::systemErrorText(errnum));
}

QString uniqueSuffix() { return QString::number(QRandomGenerator::global()->generate64(), 36); }

} // namespace

QString writePair(const QString &messagePath, const QByteArray &records, const QByteArray &picture)
{
    const QString picPath = picturePath(messagePath);
    if (QFileInfo(picPath).absoluteFilePath() == QFileInfo(messagePath).absoluteFilePath())
        return QStringLiteral("%1 is the name of the document's picture file; choose another name.")
            .arg(messagePath);
    if (picture.isEmpty())
        return QStringLiteral("The canvas picture could not be encoded.");

    struct Slot {
        QString target;   // the file replaced
        QString fresh;    // the new file beside it, until it is renamed into place
        QString aside;    // the old file renamed aside, until it is deleted
        bool placed = false;
    };
    Slot pair[2] = {{platform::fileBehind(picPath), {}, {}, false}, {platform::fileBehind(messagePath), {}, {}, false}};
    for (const Slot &s : pair) {
        const QFileInfo fi(s.target);
        if (fi.exists() && !fi.isFile())
            return QStringLiteral("%1 is %2; choose another name.")
                .arg(s.target, fi.isDir() ? QStringLiteral("a folder") : QStringLiteral("not a regular file"));
    }
    // Puts back what was there before: the old files in place, no new file.
    // An old file that cannot be put back stays under its aside name, and
    // the error names where it is.
    auto rollBack = [&pair](const QString &error) {
        QStringList keptAside;
        for (Slot &s : pair) {
            if (!s.aside.isEmpty()) {
                // Replaces a new file already placed.
                if (platform::renameFile(s.aside, s.target) != 0)
                    keptAside.append(QFileInfo(s.aside).absoluteFilePath());
            } else if (s.placed) {
                platform::removeFile(s.target);
            }
            if (!s.placed && !s.fresh.isEmpty())
                platform::removeFile(s.fresh);
        }
        if (keptAside.isEmpty())
            return error;
        return error + (keptAside.size() == 1
                            ? QStringLiteral(" The old file is kept as %1.").arg(keptAside.first())
                            : QStringLiteral(" The old files are kept as %1.").arg(keptAside.join(QStringLiteral(" and "))));
    };

    const QByteArray *contents[2] = {&picture, &records};
    for (int i = 0; i < 2; ++i) {
        int e = 0;
        pair[i].fresh = platform::writeBeside(pair[i].target, *contents[i], &e);
        if (pair[i].fresh.isEmpty())
            return rollBack(failText(QStringLiteral("write"), pair[i].target, e));
    }
    for (Slot &s : pair) {
        if (!QFileInfo::exists(s.target))
            continue;
        const QString aside = s.target + QStringLiteral(".old-") + uniqueSuffix();
        if (const int e = platform::renameFile(s.target, aside))
            return rollBack(failText(QStringLiteral("replace"), s.target, e));
        s.aside = aside;
    }
    for (Slot &s : pair) {
        if (const int e = platform::renameFile(s.fresh, s.target))
            return rollBack(failText(QStringLiteral("replace"), s.target, e));
        s.placed = true;
    }
    // The new pair is in place; an old copy that cannot be deleted stays
    // beside it under its aside name.
    for (const Slot &s : pair)
        if (!s.aside.isEmpty())
            platform::removeFile(s.aside);
    return QString();
}

} // namespace MessageFile
