#include "model/MessageFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>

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

// Checks one record against the one before it; returns what is wrong, or
// an empty string.
QString checkRecord(const CanvasItem &it, const CanvasItem &prev)
{
    const char c0 = it.Code.at(0), c1 = it.Code.at(1);
    if (c1 != ' ') {
        if (!isDigit(c0) || !isDigit(c1) || !isItemCode((c0 - '0') * 10 + (c1 - '0')))
            return QStringLiteral("unknown item code");
    } else {
        // A typed character is one the typing handler admits (31 .. 255 but
        // 127); a control code would pose as an item code in the code string.
        const int typed = uchar(c0);
        if (typed < 31 || typed == 127)
            return QStringLiteral("character code %1 cannot be typed").arg(typed);
    }
    if (it.Row < 1 || (it.Row != prev.Row && it.Row != prev.Row + 1))
        return QStringLiteral("impossible row %1").arg(it.Row);
    if (qint64(it.Y) != qint64(it.Row - 1) * Module1::kRowHeight)
        return QStringLiteral("row %1 at height %2").arg(it.Row).arg(it.Y);
    if (it.X < 0 || it.X > kCanvasWidth)
        return QStringLiteral("position %1 outside the canvas").arg(it.X);
    if (it.FontIndex < 0 || it.FontIndex > 6)
        return QStringLiteral("unknown font %1").arg(it.FontIndex);
    if (it.ColorIndex < 0 || it.ColorIndex > 15)
        return QStringLiteral("unknown colour %1").arg(it.ColorIndex);
    if (it.FileNo < 1 || it.FileNo > kMaxMessages || (it.FileNo != prev.FileNo && it.FileNo != prev.FileNo + 1))
        return QStringLiteral("impossible message number %1").arg(it.FileNo);
    if (it.ParaNo != prev.ParaNo && it.ParaNo != prev.ParaNo + 1)
        return QStringLiteral("impossible paragraph number %1").arg(it.ParaNo);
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

PictureRead readPicture(const QString &path, int32_t lastRow)
{
    PictureRead r;
    if (!QFileInfo(path).isFile()) {
        r.error = QStringLiteral("The picture file %1 is missing.").arg(path);
        return r;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!size.isValid()) {
        r.error = QStringLiteral("The picture file %1 cannot be read: %2.").arg(path, reader.errorString());
        return r;
    }
    const qint64 needed = qint64(lastRow) * Module1::kRowHeight;
    if (size.width() != kCanvasWidth || size.height() < needed) {
        r.error = QStringLiteral("The picture file %1 is %2 x %3 pixels; the document needs %4 x %5.")
                      .arg(path)
                      .arg(size.width())
                      .arg(size.height())
                      .arg(kCanvasWidth)
                      .arg(needed);
        return r;
    }
    // A long document has a tall picture: allow what this one needs, up to 2 GB.
    const qint64 mbytes = qint64(size.width()) * size.height() * 4 / (1024 * 1024) + 1;
    if (mbytes > 2048) {
        r.error = QStringLiteral("The picture file %1 is too large.").arg(path);
        return r;
    }
    const int oldLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(int(std::max<qint64>(oldLimit, mbytes + 1)));
    QImage img = reader.read();
    QImageReader::setAllocationLimit(oldLimit);
    if (img.isNull()) {
        r.error = QStringLiteral("The picture file %1 cannot be read: %2.").arg(path, reader.errorString());
        return r;
    }
    if (img.format() != QImage::Format_RGB32)
        img = img.convertToFormat(QImage::Format_RGB32);
    r.image = img;
    r.ok = true;
    return r;
}

QString writePair(const QString &messagePath, const QByteArray &records, const QByteArray &picture)
{
    const QString picPath = picturePath(messagePath);
    if (QFileInfo(picPath).absoluteFilePath() == QFileInfo(messagePath).absoluteFilePath())
        return QStringLiteral("%1 is the name of the document's picture file; choose another name.")
            .arg(messagePath);
    if (picture.isEmpty())
        return QStringLiteral("The canvas picture could not be encoded.");
    QSaveFile pic(picPath);
    QSaveFile msg(messagePath);
    auto failed = [](const QSaveFile &f) {
        return QStringLiteral("Cannot write %1: %2").arg(f.fileName(), f.errorString());
    };
    if (!pic.open(QIODevice::WriteOnly))
        return failed(pic);
    if (pic.write(picture) != picture.size())
        return failed(pic);
    if (!msg.open(QIODevice::WriteOnly))
        return failed(msg);
    if (msg.write(records) != records.size())
        return failed(msg);
    // Both temporaries complete on disk before either replaces a file.
    if (!pic.flush())
        return failed(pic);
    if (!msg.flush())
        return failed(msg);
    if (!pic.commit())
        return failed(pic);
    if (!msg.commit())
        return failed(msg);
    return QString();
}

} // namespace MessageFile
