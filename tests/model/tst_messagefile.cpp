// The message file format: record layout, what is refused, and the picture path.
#include "Fifo.h"
#include "model/CanvasItems.h"
#include "model/MessageFile.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <sys/resource.h>

namespace {

// Builds one item by hand, with Y taken from the row so that it matches the editor's layout: row 1
// gives Y 0 and row 3 gives 56. PicTag is left at its default, so each test sets the tag it needs.
CanvasItem item(const QByteArray &code, int row, int index, int x, int font, int color,
                const QByteArray &param, int file, int para)
{
    CanvasItem it;
    it.setCode(code);
    it.Row = row;
    it.Index = index;
    it.X = x;
    it.Y = (row - 1) * 28;
    it.FontIndex = font;
    it.ColorIndex = color;
    it.setParam(param);
    it.FileNo = file;
    it.ParaNo = para;
    return it;
}

// Items 0..3 of a small document: "A", mode 5, paragraph end.
std::vector<CanvasItem> threeItems()
{
    // In these items X is where the caret stands after the item, so "A" of width 16 ends at 16.
    // The paragraph end sits at 96, the same X as the mode item it follows, because it does not
    // advance the caret. The mode item and the paragraph end both carry font 5 and colour 9.
    return {item("10", 1, 0, 0, 2, 1, "7", 1, 1), item("A", 1, 1, 16, 2, 1, "0", 1, 1),
            item("12", 1, 2, 96, 5, 9, "15", 1, 1), item("13", 1, 3, 96, 5, 9, "2", 1, 1)};
}

// Writes v as four little-endian bytes, so le(0x11121314) gives 14 13 12 11. These are the bytes
// the record format expects for each integer field.
QByteArray le(quint32 v)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xff);
    return b;
}

// Lists built the way the editor builds them: items appended at the end,
// soft row breaks, paragraph ends with the next row start, new messages.
struct ListBuilder {
    // x is the caret after the last item, and row, para and file are 1-based counters. make stamps
    // all four onto every item it creates.
    std::vector<CanvasItem> items;
    int x = 0, row = 1, para = 1, file = 1;

    // Every list starts with a row start at index 0, as it does after a document reset. The file
    // format never stores this item.
    ListBuilder() { items.push_back(make(10, 0)); }
    // Index is the current size, so the item gets the position it will hold once it is pushed.
    CanvasItem make(int code, int n) const
    {
        CanvasItem it;
        it.Code = CanvasItems::CodeFor(code);
        it.Param = CanvasItems::ParamFor(code, n);
        it.Row = row;
        it.Index = int(items.size());
        it.X = x;
        it.Y = (row - 1) * 28;
        it.FontIndex = 2;
        it.ColorIndex = 1;
        it.FileNo = file;
        it.ParaNo = para;
        return it;
    }
    // The caret moves before the item is made, so X records the item's right edge. add never
    // checks the row width; legal-list rows use that to place overhanging items on purpose.
    ListBuilder &add(int code, int n, int width, int font = 2)
    {
        x += width;
        items.push_back(make(code, n));
        items.back().FontIndex = font;
        return *this;
    }
    // Each byte of t becomes a typed item 16 wide, and the whole string is repeated n times. The
    // uchar cast keeps bytes above 127, such as 0xff, as codes 128 to 255 rather than negative
    // numbers.
    ListBuilder &text(const char *t, int n = 1)
    {
        for (int k = 0; k < n; ++k)
            for (const char *c = t; *c; ++c)
                item(uchar(*c), 0, 16);
        return *this;
    }
    // Opens the next row with a row start at X 0. The paragraph and message numbers stay the same.
    ListBuilder &softBreak()
    {
        ++row;
        x = 0;
        items.push_back(make(10, 0));
        return *this;
    }
    // The paragraph end takes the current row and caret. Only after it are the counters moved on,
    // so the row start that follows already belongs to the new paragraph and, when newMessage is
    // set, to the new message.
    ListBuilder &enter(bool newMessage = false)
    {
        items.push_back(make(13, 0));
        ++para;
        if (newMessage)
            ++file;
        ++row;
        x = 0;
        items.push_back(make(10, 0));
        return *this;
    }
    // An item at the end, on a new row when it does not fit (every kind
    // has its own limit; none lets an item pass 560 but a typed character).
    ListBuilder &item(int code, int n, int width)
    {
        // After 35 letters of 16 the caret is at 560, and one more letter gives 576 > 560, so that
        // letter goes to a fresh row.
        if (x + width > 560)
            softBreak();
        return add(code, n, width);
    }
    ListBuilder &paragraphEndOnly()
    {
        // A paragraph end with no row start after it, so the list can end right after it. No
        // counter changes.
        items.push_back(make(13, 0));
        return *this;
    }
    // The index of the last item, which is the count encode takes; item 0 is not written.
    int last() const { return int(items.size()) - 1; }
};

// Every legal list is written with the tag "/tmp". legalLists re-encodes with the same tag, so the
// bytes can be compared exactly.
QByteArray fileOf(const ListBuilder &b) { return MessageFile::encode(b.items, b.last(), "/tmp"); }

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only if the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A missing file reads as "<missing>", so comparing it with expected contents fails instead of
    // matching an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A Windows bitmap file header and info header with the given fields.
QByteArray bitmapHeader(qint32 width, qint32 height, quint16 bits, quint32 compression, quint32 paletteEntries,
                        quint32 pixelBytes)
{
    // Pixel data starts after the 14-byte file header, the 40-byte info header and 4 bytes per
    // palette entry. With 256 entries that is 14 + 40 + 1024 = 1078.
    const quint32 pixelsAt = 14 + 40 + paletteEntries * 4;
    QByteArray h("BM");
    h += le(pixelsAt + pixelBytes) + le(0) + le(pixelsAt);
    // A negative height is cast to unsigned, which keeps its bit pattern; that is how top-down
    // rows are signalled.
    h += le(40) + le(quint32(width)) + le(quint32(height));
    // The plane count and the bit depth are two-byte little-endian fields, so each is written one
    // byte at a time.
    h += char(1);
    h += char(0);
    h += char(bits & 0xff);
    h += char(bits >> 8);
    // Both resolution fields get 3780. The palette-entry count is repeated, and the palette itself
    // is zero-filled.
    h += le(compression) + le(pixelBytes) + le(3780) + le(3780) + le(paletteEntries) + le(0);
    h += QByteArray(int(paletteEntries * 4), '\0');
    return h;
}

QImage canvasPicture(int height)
{
    // The picture is the canvas width, and every pixel is derived from its coordinates. Any crop,
    // shift or row flip therefore changes the image and fails a comparison.
    QImage img(633, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 633; ++x)
            img.setPixel(x, y, qRgb(x & 0xff, y & 0xff, (x ^ y) & 0xff));
    return img;
}

} // namespace

// Covers the message file: the 41-byte record layout, which record lists are refused, how the
// canvas picture is read, how the file pair is replaced, and how the picture path is named.
class TstMessageFile : public QObject {
    Q_OBJECT
private slots:
    // Each field gets different bytes, so a field written at the wrong offset shows up in the hex
    // comparison.
    void recordFieldOffsets()
    {
        CanvasItem it;
        it.Code = "\xe9 ";
        it.Row = 0x11121314;
        it.Index = 0x21222324;
        it.X = 0x31323334;
        it.Y = -2;
        it.FontIndex = 0x51525354;
        it.ColorIndex = 0x61626364;
        it.Param = "PQR";
        it.FileNo = 0x71727374;
        it.ParaNo = int32_t(0x81828384u);
        it.PicTag = "WXYZ";
        // The offsets are Code 0, Row 2, Index 6, X 10, Y 14, FontIndex 18, ColorIndex 22, Param
        // 26, FileNo 29, ParaNo 33 and PicTag 37, which adds up to 41 bytes. Y of -2 is written in
        // two's complement as fe ff ff ff.
        const QByteArray expected = QByteArray("\xe9 ") + le(0x11121314) + le(0x21222324) + le(0x31323334) +
                                    le(0xfffffffe) + le(0x51525354) + le(0x61626364) + "PQR" + le(0x71727374) +
                                    le(0x81828384) + "WXYZ";
        const QByteArray rec = MessageFile::encodeRecord(it);
        QCOMPARE(rec.size(), 41);
        QCOMPARE(rec.toHex(' '), expected.toHex(' '));
        // Decoding the record gives back an item equal to the one written.
        QCOMPARE(MessageFile::decodeRecord(rec.constData()), it);
    }

    void threeItemDocument()
    {
        const auto items = threeItems();
        // With last 3, items 1 to 3 are written as three records of 41 bytes each, 123 in all. The
        // tag "/tm" is padded to four bytes.
        const QByteArray bytes = MessageFile::encode(items, 3, "/tm");
        // 123 bytes, item 0 not stored; Code and Param blank-padded, PicTag
        // padded to four bytes and written on every record.
        const QByteArray expected =
            QByteArray("A ") + le(1) + le(1) + le(16) + le(0) + le(2) + le(1) + "0  " + le(1) + le(1) + "/tm " +
            QByteArray("12") + le(1) + le(2) + le(96) + le(0) + le(5) + le(9) + "15 " + le(1) + le(1) + "/tm " +
            QByteArray("13") + le(1) + le(3) + le(96) + le(0) + le(5) + le(9) + "2  " + le(1) + le(1) + "/tm ";
        QCOMPARE(bytes.size(), 123);
        QCOMPARE(bytes.toHex(' '), expected.toHex(' '));

        const MessageFile::Decoded d = MessageFile::decode(bytes);
        QVERIFY2(d.ok, qPrintable(d.error));
        QCOMPARE(int(d.items.size()), 3);
        for (int k = 0; k < 3; ++k) {
            // Decoding does not give back the tags the items had; each item carries the tag that
            // was written, "/tm ".
            CanvasItem want = items[size_t(k + 1)];
            want.PicTag = "/tm ";
            QCOMPARE(d.items[size_t(k)], want);
        }
        // A list holding only its row start encodes to no bytes at all.
        QVERIFY(MessageFile::encode(items, 0, "x").isEmpty());
    }

    void refused_data()
    {
        // Records count the stored items from 1: record 1 is "A", record 4 is the row start of row
        // 2 and record 5 is "C". The offsets follow the layout checked in recordFieldOffsets.
        QTest::addColumn<int>("record");   // 1-based record to change, 0: none
        QTest::addColumn<int>("offset");   // field offset inside the record
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("extraBytes");   // appended to the file
        QTest::addColumn<bool>("ok");
        QTest::newRow("as written") << 0 << 0 << QByteArray() << 0 << true;
        // Neither 20 nor 25 is a multiple of 41, so the file no longer splits into whole records.
        QTest::newRow("20 trailing bytes") << 0 << 0 << QByteArray() << 20 << false;
        QTest::newRow("25 trailing bytes") << 0 << 0 << QByteArray() << 25 << false;
        // Rows must start at 1 and go up by one, and only at a row start. Record 4 jumping to row
        // 4 and record 5 falling back to row 1 are both refused.
        QTest::newRow("row 0") << 2 << 2 << le(0) << 0 << false;
        QTest::newRow("first record on row 2") << 1 << 2 << le(2) << 0 << false;
        QTest::newRow("row jumps by 2") << 4 << 2 << le(4) << 0 << false;
        QTest::newRow("row goes back") << 5 << 2 << le(1) << 0 << false;
        // Record 2 is on row 1, so its Y must be 0; 28 belongs to row 2.
        QTest::newRow("Y not of its row") << 2 << 14 << le(28) << 0 << false;
        QTest::newRow("X negative") << 2 << 10 << le(0xffffffff) << 0 << false;
        QTest::newRow("X past the canvas") << 2 << 10 << le(634) << 0 << false;
        // An item at the canvas edge is past the row, and the item after it
        // would stand left of it: no list the editor makes.
        QTest::newRow("X at the canvas edge") << 2 << 10 << le(633) << 0 << false;
        // Record 5 is the typed "C" on row 2. 575 passes and 576 is refused, one pixel apart.
        QTest::newRow("X at the end of the row's overhang") << 5 << 10 << le(575) << 0 << true;
        QTest::newRow("X past the row's overhang") << 5 << 10 << le(576) << 0 << false;
        QTest::newRow("font 7") << 2 << 18 << le(7) << 0 << false;
        QTest::newRow("colour 16") << 2 << 22 << le(16) << 0 << false;
        // For colours the boundary is 15, which passes, while 16 is refused.
        QTest::newRow("colour 15") << 2 << 22 << le(15) << 0 << true;
        // FileNo 0 and 100 are refused, and 99 passes in legalLists. Message 2's row start may not
        // jump to 3.
        QTest::newRow("FileNo 0") << 1 << 29 << le(0) << 0 << false;
        QTest::newRow("FileNo 100") << 5 << 29 << le(100) << 0 << false;
        QTest::newRow("FileNo skips") << 4 << 29 << le(3) << 0 << false;
        QTest::newRow("FileNo falls") << 2 << 29 << le(0) << 0 << false;
        QTest::newRow("ParaNo skips") << 5 << 33 << le(4) << 0 << false;
        // Two-digit codes must name a known kind; code 11 is refused here even though a typed byte
        // 11 is recorded as that byte plus a blank. For typed byte codes, 31, the blank and 0xFF
        // pass, while 13, NUL and DEL are refused.
        QTest::newRow("code 11") << 2 << 0 << QByteArray("11") << 0 << false;
        QTest::newRow("code two letters") << 2 << 0 << QByteArray("ab") << 0 << false;
        QTest::newRow("code digit and blank") << 2 << 0 << QByteArray("7 ") << 0 << true;
        QTest::newRow("code typed blank") << 2 << 0 << QByteArray("  ") << 0 << true;
        QTest::newRow("code typed 31") << 2 << 0 << QByteArray("\x1f ") << 0 << true;
        QTest::newRow("code typed 0xFF") << 2 << 0 << QByteArray("\xff ") << 0 << true;
        QTest::newRow("code typed control 13") << 2 << 0 << QByteArray("\x0d ") << 0 << false;
        QTest::newRow("code typed NUL") << 2 << 0 << QByteArray("\x00 ", 2) << 0 << false;
        QTest::newRow("code typed DEL") << 2 << 0 << QByteArray("\x7f ") << 0 << false;
        // Temperature with the parameter of a typed character: Code and
        // Param must name the same kind.
        QTest::newRow("code 30") << 2 << 0 << QByteArray("30") << 0 << false;
        // Only a stale Index is accepted. refused() then checks that the decoded items are
        // numbered by position, 1 to 5, whatever the file held.
        QTest::newRow("Index stale") << 2 << 6 << le(77) << 0 << true;
    }
    void refused()
    {
        QFETCH(int, record);
        QFETCH(int, offset);
        QFETCH(QByteArray, value);
        QFETCH(int, extraBytes);
        QFETCH(bool, ok);
        // Two messages: "A" "B" paragraph end | row start "C" of message 2.
        std::vector<CanvasItem> items{item("10", 1, 0, 0, 2, 1, "7", 1, 1), item("A", 1, 1, 16, 2, 1, "0", 1, 1),
                                      item("B", 1, 2, 32, 2, 1, "0", 1, 1), item("13", 1, 3, 32, 2, 1, "2", 1, 1),
                                      item("10", 2, 4, 0, 2, 1, "7", 2, 2), item("C", 2, 5, 16, 2, 1, "0", 2, 2)};
        // last is 5, so all five items after the row start are written, 205 bytes.
        QByteArray bytes = MessageFile::encode(items, 5, "/tmp");
        // The bytes are patched in place: (record - 1) * 41 finds the record, and offset finds the
        // field inside it.
        if (record > 0)
            bytes.replace((record - 1) * 41 + offset, value.size(), value);
        bytes.append(QByteArray(extraBytes, 'x'));
        const MessageFile::Decoded d = MessageFile::decode(bytes);
        QCOMPARE(d.ok, ok);
        if (ok) {
            QCOMPARE(int(d.items.size()), 5);
            for (int k = 0; k < 5; ++k)
                QCOMPARE(d.items[size_t(k)].Index, k + 1);
        } else {
            QVERIFY(!d.error.isEmpty());
            QVERIFY(d.items.empty());
        }
    }

    void emptyFileIsEmptyDocument()
    {
        // No bytes is a legal file: a document with only its row start.
        const MessageFile::Decoded d = MessageFile::decode(QByteArray());
        QVERIFY(d.ok);
        QVERIFY(d.items.empty());
    }

    // ---- lists the editor makes ----------------------------------------------------

    void legalLists_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Each list below must decode and then re-encode to the same bytes.
        QTest::newRow("empty document") << fileOf(ListBuilder());
        // 35 letters of 16 end at 560, so the paragraph end stands at 560, the full row width.
        QTest::newRow("a full row, its paragraph end at 560") << fileOf(ListBuilder().text("a", 35).enter().text("b"));
        QTest::newRow("a full row, then a soft row break") << fileOf(ListBuilder().text("a", 35).softBreak().text("b"));
        {
            // Extended characters 30 pixels wide and a symbol end at 558; a
            // character typed there ends 14 pixels past the row.
            ListBuilder b;
            // 17 × 30 = 510, and the symbol of 48 brings the caret to 558. The letter added with
            // add, which skips the wrap check, then ends at 574, within the 575 limit that refused
            // checks.
            for (int k = 0; k < 17; ++k)
                b.add(23, k, 30);
            b.add(16, 29, 48).add('a', 0, 16).paragraphEndOnly();
            QCOMPARE(b.items.back().X, 574);
            QTest::newRow("a character overhanging the row") << fileOf(b);
        }
        {
            ListBuilder b;
            // 10 letters of 48 in font 5 give 480, and the item of 80 reaches exactly 560 before
            // the soft break.
            for (int k = 0; k < 10; ++k)
                b.add('W', 0, 48, 5);
            b.add(12, 23, 80).softBreak().add('W', 0, 48, 5);
            QTest::newRow("the widest font to the row's end") << fileOf(b);
        }
        QTest::newRow("a paragraph end alone on its row")
            << fileOf(ListBuilder().text("a", 35).softBreak().enter().text("b"));
        QTest::newRow("empty paragraphs") << fileOf(ListBuilder().enter().enter().enter());
        QTest::newRow("ending with a paragraph end") << fileOf(ListBuilder().text("ab").paragraphEndOnly());
        QTest::newRow("ending with a row start") << fileOf(ListBuilder().text("ab").enter());
        {
            ListBuilder b;
            // 98 messages each end with enter(true), and the last "m" opens message 99, the
            // highest FileNo that refused lets through.
            for (int k = 1; k < 99; ++k)
                b.text("m").enter(true);
            b.text("m");
            QTest::newRow("99 messages") << fileOf(b);
        }
        {
            ListBuilder first, last;
            const struct { int code, lo, hi, width; } kinds[] = {
                {12, 0, 23, 80}, {16, 0, 29, 48}, {17, 0, 7, 224}, {18, 0, 7, 80}, {19, 0, 2, 80},
                {20, 0, 7, 80},  {21, 0, 7, 80},  {22, 1, 8, 320}, {23, 0, 65, 24}, {30, 0, 0, 48},
                {14, 0, 0, 80},  {24, 0, 0, 128}, {25, 0, 0, 80},  {15, 0, 0, 160}, {26, 0, 0, 160},
                {27, 0, 0, 160}, {28, 0, 0, 160}};
            // item() wraps rows as needed, so even the 320-wide kind lands on its own row without
            // passing 560.
            for (const auto &k : kinds) {
                first.item(k.code, k.lo, k.width);
                last.item(k.code, k.hi, k.width);
            }
            QTest::newRow("every item kind at its first index") << fileOf(first);
            QTest::newRow("every item kind at its last index") << fileOf(last);
        }
        // The typed bytes 31, blank and 255 that refused accepts also pass as a built list.
        QTest::newRow("typed characters 31, blank and 255") << fileOf(ListBuilder().text("\x1f \xff"));
        // 280 letters wrap every 35, giving eight full rows before the new message.
        QTest::newRow("a long soft-wrapped paragraph") << fileOf(ListBuilder().text("abcdefg", 40).enter(true).text("x"));
    }
    void legalLists()
    {
        QFETCH(QByteArray, bytes);
        const MessageFile::Decoded d = MessageFile::decode(bytes);
        QVERIFY2(d.ok, qPrintable(d.error));
        // Every record is 41 bytes, so the item count times 41 must equal the file size.
        QCOMPARE(qsizetype(d.items.size()) * 41, bytes.size());
        // encode skips index 0, so the decoded items are put back behind a placeholder first item.
        // The tag "/tmp" matches fileOf, so any difference comes from the records.
        QCOMPARE(MessageFile::encode([&d] {
                     std::vector<CanvasItem> all{CanvasItem()};
                     all.insert(all.end(), d.items.begin(), d.items.end());
                     return all;
                 }(), int(d.items.size()), "/tmp"),
                 bytes);
    }

    // ---- the canvas picture --------------------------------------------------------

    void picture_data()
    {
        QTest::addColumn<QByteArray>("file");    // the picture file's bytes
        // records and lastRow go to readPicture; the tolerated height depends on them.
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("lastRow");
        QTest::addColumn<QString>("refusal");    // part of the message; empty: it opens
        // 282 is the fit height of a ten-row canvas, 282 + 28 × (rows - 10) in the item-list test.
        const QByteArray saved = MessageFile::encodePicture(canvasPicture(282));
        QTest::newRow("as Save writes it") << saved << 1 << 1 << QString();
        QTest::newRow("an empty document's") << saved << 0 << 1 << QString();
        // With one record, 310 rows (282 + 28) still open and 311 are refused.
        QTest::newRow("an older, taller canvas") << MessageFile::encodePicture(canvasPicture(310)) << 1 << 1 << QString();
        QTest::newRow("taller than this many records ever made")
            << MessageFile::encodePicture(canvasPicture(311)) << 1 << 1 << QStringLiteral("633 x 311");
        // Two rows of 28 need 56 pixels, and this picture is one short.
        QTest::newRow("shorter than its rows") << MessageFile::encodePicture(canvasPicture(55)) << 3 << 2
                                               << QStringLiteral("633 x 55");
        {
            QImage narrow(600, 282, QImage::Format_RGB32);
            narrow.fill(Qt::red);
            QTest::newRow("600 pixels wide") << MessageFile::encodePicture(narrow) << 1 << 1 << QStringLiteral("600 x 282");
        }
        {
            QByteArray bytes;
            QBuffer buf(&bytes);
            buf.open(QIODevice::WriteOnly);
            QVERIFY(canvasPicture(282).convertToFormat(QImage::Format_Indexed8).save(&buf, "BMP"));
            // Byte 28 is the bit-depth field: the 14-byte file header plus offset 14 inside the
            // info header. The check makes sure Qt really wrote 8 bits per pixel.
            QCOMPARE(quint8(bytes.at(28)), quint8(8));
            QTest::newRow("256 colours, as a screen of that depth saves it") << bytes << 1 << 1 << QString();
        }
        {
            // Rows stored top-down (a negative height).
            const QImage img = canvasPicture(282);
            // 24-bit rows of 633 pixels take 1899 bytes, padded to 1900 to reach a multiple of 4.
            // Pixels are written in blue, green, red order.
            QByteArray bytes = bitmapHeader(633, -282, 24, 0, 0, 1900 * 282);
            for (int y = 0; y < 282; ++y) {
                QByteArray line(1900, '\0');
                for (int x = 0; x < 633; ++x) {
                    const QRgb c = img.pixel(x, y);
                    line[3 * x] = char(qBlue(c));
                    line[3 * x + 1] = char(qGreen(c));
                    line[3 * x + 2] = char(qRed(c));
                }
                bytes += line;
            }
            QTest::newRow("top-down rows") << bytes << 1 << 1 << QString();
        }
        // Compression 1 is refused by number, before any pixel data is looked at.
        QTest::newRow("compressed (RLE8)") << bitmapHeader(633, 282, 8, 1, 256, 2) + QByteArray("\0\1", 2) << 1 << 1
                                           << QStringLiteral("compression 1");
        // An info header whose size field reads 12 is refused by its size.
        QTest::newRow("an OS/2 header") << QByteArray("BM") + le(0) + le(0) + le(26) + le(12) + QByteArray(40, '\0') << 1
                                        << 1 << QStringLiteral("header of 12 bytes");
        // Dropping the last 1000 bytes leaves the header promising more pixel data than the file
        // holds.
        QTest::newRow("cut short") << saved.left(saved.size() - 1000) << 1 << 1 << QStringLiteral("cut short");
        {
            QByteArray png;
            QBuffer buf(&png);
            buf.open(QIODevice::WriteOnly);
            QVERIFY(canvasPicture(282).save(&buf, "PNG"));
            QTest::newRow("a PNG named .DAT") << png << 1 << 1 << QStringLiteral("is not a bitmap");
        }
        QTest::newRow("an empty file") << QByteArray() << 1 << 1 << QStringLiteral("is not a bitmap");
    }
    // Each case writes the bytes as doc.DAT. On success the result must equal Qt's own BMP decode
    // converted to RGB32. On failure the error must name the path and the reason, and must never
    // fall back to "Unknown error".
    void picture()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, records);
        QFETCH(int, lastRow);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.DAT");
        QVERIFY(writeBytes(path, file));
        const MessageFile::PictureRead r = MessageFile::readPicture(path, lastRow, records);
        if (refusal.isEmpty()) {
            QVERIFY2(r.ok, qPrintable(r.error));
            const QImage want = QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB32);
            QCOMPARE(r.image.format(), QImage::Format_RGB32);
            QCOMPARE(r.image.size(), want.size());
            QVERIFY(r.image == want);
        } else {
            QVERIFY(!r.ok);
            QVERIFY2(r.error.contains(path) && r.error.contains(refusal), qPrintable(r.error));
            QVERIFY(!r.error.contains(QLatin1String("Unknown error")));
        }
    }

    // What is not a regular file is not read: not a folder, not a FIFO
    // (which would block), and a folder is not called missing.
    void pictureThatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("missing") << "missing" << "is missing";
        QTest::newRow("a folder") << "folder" << "is a folder";
        QTest::newRow("a FIFO") << "fifo" << "not a regular file";
        QTest::newRow("a link to /dev/zero") << "zero" << "not a regular file";
    }
    void pictureThatIsNoFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        // The path is made a folder, a FIFO, a link to /dev/zero, or left absent.
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.DAT");
        if (kind == "folder")
            QVERIFY(QDir().mkdir(path));
        std::optional<FifoWithRescue> fifo;
        if (kind == "fifo")
            QVERIFY(fifo.emplace(path).made());
        if (kind == "zero")
            QVERIFY(QFile::link("/dev/zero", path));
        QElapsedTimer t;
        t.start();
        const MessageFile::PictureRead r = MessageFile::readPicture(path, 1, 1);
        // The one-second limit shows that readPicture refused the FIFO and the device link without
        // blocking on them or reading them.
        QVERIFY(t.elapsed() < 1000);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(path) && r.error.contains(refusal), qPrintable(r.error));
    }

    // ---- replacing the pair ----------------------------------------------------------

    // Whichever single step of the replacement fails, the folder holds the
    // old pair (and the message gives the system's reason) or the new pair;
    // no half-written or temporary file is left.
    void pairReplacementSurvivesAnySingleFailure_data()
    {
        // The fault hook sees each file step. It returns an errno to fail that step, or 0 to let
        // it run.
        QTest::addColumn<bool>("oldPair");
        QTest::addColumn<int>("errnum");
        QTest::newRow("over an old pair, disk full") << true << ENOSPC;
        QTest::newRow("over an old pair, I/O error") << true << EIO;
        QTest::newRow("first save, disk full") << false << ENOSPC;
    }
    void pairReplacementSurvivesAnySingleFailure()
    {
        QFETCH(bool, oldPair);
        QFETCH(int, errnum);
        QTemporaryDir dir;
        const QString msg = dir.filePath("doc.MSG"), pic = dir.filePath("doc.DAT");
        // Old and new contents differ in both size and byte, so reading a file shows which pair it
        // came from.
        const QByteArray oldRecords(41 * 3, 'o'), oldPicture(5000, 'O');
        const QByteArray newRecords(41 * 5, 'n'), newPicture(7000, 'N');
        // Empties the folder and, when oldPair is set, writes the old pair, so every run starts
        // from the same state.
        auto prepare = [&] {
            for (const QString &f : QDir(dir.path()).entryList(QDir::Files))
                QVERIFY(QFile::remove(dir.filePath(f)));
            if (oldPair) {
                QVERIFY(writeBytes(msg, oldRecords));
                QVERIFY(writeBytes(pic, oldPicture));
            }
        };
        auto files = [&] { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); };
        const QStringList pairNames{"doc.DAT", "doc.MSG"};

        // A first save with no faults counts the steps, so the loop below can fail each one
        // exactly once.
        int steps = 0;
        prepare();
        MessageFile::setFileFaultHook([&steps](MessageFile::FileStep, const QString &) {
            ++steps;
            return 0;
        });
        QCOMPARE(MessageFile::writePair(msg, newRecords, newPicture), QString());
        MessageFile::setFileFaultHook({});
        QCOMPARE(files(), pairNames);
        QVERIFY(steps >= 6);

        const QString reason = QString::fromLocal8Bit(std::strerror(errnum));
        for (int k = 0; k < steps; ++k) {
            prepare();
            int seen = 0;
            // seen counts the hook calls, so only call k gets the error; every other step
            // succeeds.
            MessageFile::setFileFaultHook([&seen, k, errnum](MessageFile::FileStep, const QString &) {
                return seen++ == k ? errnum : 0;
            });
            const QString error = MessageFile::writePair(msg, newRecords, newPicture);
            MessageFile::setFileFaultHook({});
            const QStringList left = files();
            const QString where = QStringLiteral("failure at step %1: \"%2\", files %3").arg(k).arg(error, left.join(' '));
            // Success is allowed here only when the failed step was one whose loss does no harm.
            // The new pair must be complete, and at most one ".old-" leftover may sit beside it.
            if (error.isEmpty()) {
                // Only deleting the old copies can fail without harm: the new
                // pair is in place, an old copy may stay beside it.
                QCOMPARE(readBytes(msg), newRecords);
                QCOMPARE(readBytes(pic), newPicture);
                QVERIFY2(left.size() <= 3, qPrintable(where));
                for (const QString &f : left)
                    QVERIFY2(pairNames.contains(f) || f.contains(QLatin1String(".old-")), qPrintable(where));
            } else {
                // On failure the message must carry the system's reason and the folder. The folder
                // must hold exactly the old pair with its old contents, or nothing if there was
                // none.
                QVERIFY2(error.contains(reason) && error.contains(dir.path()), qPrintable(where));
                QCOMPARE(left, oldPair ? pairNames : QStringList());
                if (oldPair) {
                    QCOMPARE(readBytes(msg), oldRecords);
                    QCOMPARE(readBytes(pic), oldPicture);
                }
            }
        }
    }

    // Renames that keep failing from some step on (a file system gone
    // read-only, a disk pulled): the old files that cannot be put back stay
    // under their aside names, and the message gives their full paths, so
    // that nothing the user had is lost without saying where it is.
    void keptAsideOldFilesAreNamed()
    {
        QTemporaryDir dir;
        const QString msg = dir.filePath("doc.MSG"), pic = dir.filePath("doc.DAT");
        const QByteArray oldRecords(41 * 3, 'o'), oldPicture(5000, 'O');
        const QByteArray newRecords(41 * 5, 'n'), newPicture(7000, 'N');
        const QString reason = QString::fromLocal8Bit(std::strerror(EROFS));
        int renamesOfASave = 0;
        // A clean save over an existing pair renames four times. That count sets the loop below.
        MessageFile::setFileFaultHook([&renamesOfASave](MessageFile::FileStep step, const QString &) {
            renamesOfASave += step == MessageFile::FileStep::Rename;
            return 0;
        });
        QVERIFY(writeBytes(msg, oldRecords) && writeBytes(pic, oldPicture));
        QCOMPARE(MessageFile::writePair(msg, newRecords, newPicture), QString());
        MessageFile::setFileFaultHook({});
        QCOMPARE(renamesOfASave, 4);   // two aside, two into place

        int keptAside = 0;
        for (int from = 0; from < renamesOfASave; ++from) {
            for (const QString &f : QDir(dir.path()).entryList(QDir::Files))
                QVERIFY(QFile::remove(dir.filePath(f)));
            QVERIFY(writeBytes(msg, oldRecords) && writeBytes(pic, oldPicture));
            int renames = 0;
            MessageFile::setFileFaultHook([&renames, from](MessageFile::FileStep step, const QString &) {
                // From rename number from onward every rename fails with EROFS, so putting files
                // back fails too, unlike the single-fault test.
                return step == MessageFile::FileStep::Rename && renames++ >= from ? EROFS : 0;
            });
            const QString error = MessageFile::writePair(msg, newRecords, newPicture);
            MessageFile::setFileFaultHook({});
            const QStringList left = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
            const QString where = QStringLiteral("renames fail from %1 on: \"%2\", files %3").arg(from).arg(error, left.join(' '));
            QVERIFY2(error.startsWith("Cannot replace") && error.contains(reason), qPrintable(where));
            // Every old file is in place or named where it is; no new file is left over.
            for (const auto &[target, old] : {std::pair{msg, oldRecords}, std::pair{pic, oldPicture}}) {
                if (readBytes(target) == old)
                    continue;
                const QString name = QFileInfo(target).fileName();
                const QStringList aside = left.filter(name + ".old-");
                QVERIFY2(aside.size() == 1, qPrintable(where));
                const QString full = QDir(dir.path()).absoluteFilePath(aside.first());
                QVERIFY2(error.contains(full), qPrintable(where));
                QCOMPARE(readBytes(full), old);
                ++keptAside;
            }
            // No ".new-" file may be left, whatever step failed.
            QVERIFY2(left.filter(".new-").isEmpty(), qPrintable(where));
        }
        QVERIFY(keptAside >= 2);   // the rows did keep files aside
    }

    // A real write failure (here the file-size limit standing in for a full
    // disk) is reported with the system's reason, and the old pair stays.
    void writeFailureNamesItsCause()
    {
        QTemporaryDir dir;
        const QString msg = dir.filePath("doc.MSG");
        QVERIFY(writeBytes(msg, "old"));
        QVERIFY(writeBytes(dir.filePath("doc.DAT"), "OLD"));
        // The signal is ignored so that writing past the size limit fails with EFBIG and does not
        // end the process. The limit of 2000 bytes is below the picture's 100000.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit saved {};
        getrlimit(RLIMIT_FSIZE, &saved);
        struct rlimit small = saved;
        small.rlim_cur = 2000;
        setrlimit(RLIMIT_FSIZE, &small);
        const QString error = MessageFile::writePair(msg, QByteArray(41, 'r'), QByteArray(100000, 'p'));
        // The limit is restored at once, so the checks and later tests can write freely.
        setrlimit(RLIMIT_FSIZE, &saved);
        QVERIFY2(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(error));
        QVERIFY(!error.contains(QLatin1String("Unknown error")));
        QCOMPARE(readBytes(msg), QByteArray("old"));
        QCOMPARE(readBytes(dir.filePath("doc.DAT")), QByteArray("OLD"));
        // Only the two old files remain, and no temporary copy is left.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    void picturePath_data()
    {
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QString>("pic");
        // A three-letter ending after the last dot is replaced by ".DAT", in any case and whatever
        // the letters. Endings of two or four letters, or no ending at all, get ".DAT" appended.
        QTest::newRow("MSG") << "/d/signs/shop.MSG" << "/d/signs/shop.DAT";
        QTest::newRow("lower case") << "/d/signs/shop.msg" << "/d/signs/shop.DAT";
        QTest::newRow("other ending") << "/d/shop.txt" << "/d/shop.DAT";
        QTest::newRow("no ending") << "/d/signs/shop" << "/d/signs/shop.DAT";
        QTest::newRow("short ending") << "/d/shop.ms" << "/d/shop.ms.DAT";
        QTest::newRow("long ending") << "/d/shop.msgx" << "/d/shop.msgx.DAT";
        QTest::newRow("dot in the folder") << "/d/a.b/cd" << "/d/a.b/cd.DAT";
        // In "x.a/b" the four characters from the end are ".a/b". They start with a dot but cross
        // a folder separator, so they are not taken as an ending.
        QTest::newRow("dot in the folder 4 from end") << "/d/x.a/b" << "/d/x.a/b.DAT";
        QTest::newRow("two endings") << "/d/shop.MSG.MSG" << "/d/shop.MSG.DAT";
    }
    void picturePath()
    {
        QFETCH(QString, msg);
        QFETCH(QString, pic);
        QCOMPARE(MessageFile::picturePath(msg), pic);
        // The tag is the first four bytes of the picture path in local encoding.
        // "/d/signs/shop.DAT" gives "/d/s".
        QCOMPARE(MessageFile::picTagFor(pic), QFile::encodeName(pic).left(4));
    }
};

QTEST_MAIN(TstMessageFile)
#include "tst_messagefile.moc"
