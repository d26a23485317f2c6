// The user-graphic store in a temporary program folder: the exact text of
// [Lattic] and the files after every operation, the bitmap bytes and pixels,
// the names a hand-edited settings file may hold, damaged and oversized
// bitmaps, failed writes, and the four random digits.
#include "FakeSeam.h"
#include "StoreFolder.h"
#include "model/SettingsFile.h"
#include "model/UserGraphics.h"

#include <memory>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QtEndian>
#include <QtTest>
#include <cmath>
#include <sys/stat.h>

using namespace UserGraphics;

namespace {

// Encodes with Qt's own BMP writer rather than EncodeGraphic, so the loader tests read bitmaps the
// store did not produce, including one built from an 8-bit indexed image.
QByteArray bmpBytes(const QImage &img)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "BMP");
    w.write(img);
    return b;
}

// A bitmap header alone (no pixels) declaring w x h at 24 bits.
QByteArray headerOnly(int32_t w, int32_t h)
{
    // The 54 bytes are the 14-byte file header plus the 40-byte info header. Fields left at zero
    // read as no compression. The size field at offset 2 declares 3000 pixel bytes that are never
    // appended, so only the declared width and height decide how the loader reacts.
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(54 + 3 * 1000, b.data() + 2);
    qToLittleEndian<quint32>(54, b.data() + 10);
    qToLittleEndian<quint32>(40, b.data() + 14);
    // Width and height are signed. In the BMP format a negative height marks a top-down bitmap,
    // and the "huge" refusal case relies on that.
    qToLittleEndian<qint32>(w, b.data() + 18);
    qToLittleEndian<qint32>(h, b.data() + 22);
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(24, b.data() + 28);
    return b;
}

// Builds a solid picture. It serves as an input, and also as the all-black 320 x 28 result every
// refused load must return.
QImage filled(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// A picture whose every pixel differs from its neighbours.
QImage gradient(int w, int h)
{
    // Red follows x, green 7y and blue 3x + y, each mod 256. So (1,0) is (1,0,3) and (0,1) is
    // (0,7,1), and a shift of one row or column, or a flipped row order, changes the compared
    // colours.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x % 256, (7 * y) % 256, (x * 3 + y) % 256));
    return img;
}

// A double r for which r * 9 is exactly v in double arithmetic.
double fractionTimesNineIs(double v)
{
    // Starts at v / 9 and steps r one unit in the last place at a time, towards 1.0 when r * 9 is
    // too small and towards 0.0 when it is too big. It gives up after 8 steps and returns the last
    // r even if the product is still not exact.
    double r = v / 9.0;
    for (int i = 0; i < 8 && r * 9.0 != v; ++i)
        r = std::nextafter(r, r * 9.0 < v ? 1.0 : 0.0);
    return r;
}

} // namespace

// Each test gets a fresh temporary StoreFolder from init. StoreGraphic, LoadGraphic and the other
// model calls all receive f->dir() as the program folder, and StoreFolder reads back the exact
// settings bytes and file list for comparison.
class TstUserGraphics : public QObject {
    Q_OBJECT

    StoreFolder *f = nullptr;
    std::unique_ptr<FakeSeamScope> seamScope;
    // An 80-column picture with one dot at column 0, row 0 in kPalette[0]. It is the default
    // payload whenever a test cares about the settings and files rather than the pixels.
    const QImage red00 = dotPicture(80, {{0, 0, kPalette[0]}});

    // Always stores into the temporary folder for an 80-column sign. total is the caller's current
    // TotalLM, and the result's total is the value after the stroke: storing graphic 3 with total
    // 2 reports 3.
    StoreResult store(int isn, int total, const QImage &pic) { return StoreGraphic(f->dir(), isn, total, pic, 80); }

private slots:
    void init()
    {
        // On the first test f is null and delete does nothing. Later calls destroy the previous
        // test's StoreFolder, so no test sees another test's files.
        delete f;
        f = new StoreFolder;
        // The injected fault and the claim limit are model-side state that outlives a test.
        // Resetting them stops a fault set for one failedStoreChangesNothing row from breaking the
        // next test.
        testing::injectFault(testing::Fault::None);
        testing::setClaimLimit(0);
        // A settings file the store refuses is reported in a message box.
        seamScope.reset();
        // Resetting first destroys the old scope before the new one is built. Assigning
        // make_unique directly would construct the new scope while the old one still existed.
        seamScope = std::make_unique<FakeSeamScope>();
    }
    // init deletes the previous folder each time, so only the last test's folder is left to delete
    // here.
    void cleanupTestCase() { delete f; }

    // ---- names ---------------------------------------------------------------

    void names()
    {
        // Numbers are written in upper-case hex with no zero padding: 10 becomes A and 4660
        // becomes 1234. The key number is plain decimal.
        QCOMPARE(UserGraphicFile(10), QString("dzdA.tmp"));
        QCOMPARE(UserGraphicFile(4660), QString("dzd1234.tmp"));
        QCOMPARE(UserGraphicFile(0xFFFF), QString("dzdFFFF.tmp"));
        QCOMPARE(CurrentKey(12), QString("CurrentLM12"));
    }

    // Each row checks three predicates on one name. IsBareName asks whether it is a single entry
    // inside the folder. IsStoreFileName asks for dzd, one to four hex digits and .tmp in any
    // case. MatchesStorePattern is the looser dzd*.tmp wildcard, which also accepts "dzd.tmp" and
    // "dzdG.tmp".
    void nameRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bare");
        QTest::addColumn<bool>("storeFile");
        QTest::addColumn<bool>("pattern");
        QTest::newRow("store file") << "dzd1A2F.tmp" << true << true << true;
        QTest::newRow("lower-case hex") << "dzdff.tmp" << true << true << true;
        QTest::newRow("Save As copy") << "dzd0472.tmp" << true << true << true;
        QTest::newRow("upper-case") << "DZD9.TMP" << true << true << true;
        QTest::newRow("five digits") << "dzd12345.tmp" << true << false << true;
        QTest::newRow("no digits") << "dzd.tmp" << true << false << true;
        QTest::newRow("not hex") << "dzdG.tmp" << true << false << true;
        QTest::newRow("settings file") << "Vantrel.ini" << true << false << false;
        QTest::newRow("parent path") << "../v" << false << false << false;
        QTest::newRow("parent store name") << "../dzd1.tmp" << false << false << false;
        QTest::newRow("absolute") << "/etc/passwd" << false << false << false;
        QTest::newRow("backslash") << "sub\\dzd1.tmp" << false << false << false;
        // For a name that is not bare, the storeFile and pattern columns are never consulted. The
        // true values in this row therefore do not affect the result.
        QTest::newRow("drive") << "C:dzd1.tmp" << false << true << true;
        QTest::newRow("dot") << "." << false << false << false;
        QTest::newRow("dot dot") << ".." << false << false << false;
        QTest::newRow("empty") << "" << false << false << false;
    }
    void nameRules()
    {
        QFETCH(QString, name);
        QFETCH(bool, bare);
        QFETCH(bool, storeFile);
        QFETCH(bool, pattern);
        // IsStoreFileName is checked only for bare names. The pattern result is compared only in
        // combination with bare, so a non-bare name always expects false.
        QCOMPARE(IsBareName(name), bare);
        if (bare)
            QCOMPARE(IsStoreFileName(name), storeFile);
        QCOMPARE(MatchesStorePattern(name) && IsBareName(name), pattern && bare);
    }

    // ---- bitmap writer and loader ------------------------------------------

    void writerBytes()
    {
        // One column: 4 x 28 pixels, rows of 12 bytes, stored bottom-up, BGR.
        const QByteArray b = EncodeGraphic(dotPicture(1, {{0, 0, qRgb(187, 106, 0)}}), 1);
        // One column is 4 pixels, so a row is 4 × 3 = 12 bytes. That is already a multiple of 4,
        // so rows carry no padding: 54 + 12 × 28 = 390 bytes.
        QCOMPARE(b.size(), 54 + 12 * 28);
        QCOMPARE(b.left(2), QByteArray("BM"));
        // Offset 2 holds the whole file size, 10 the pixel offset, 14 the info header size, and 18
        // and 22 the width and height. The height is positive, which means the rows are stored
        // bottom-up.
        QCOMPARE(qFromLittleEndian<quint32>(b.constData() + 2), quint32(b.size()));
        QCOMPARE(qFromLittleEndian<quint32>(b.constData() + 10), 54u);
        QCOMPARE(qFromLittleEndian<quint32>(b.constData() + 14), 40u);
        QCOMPARE(qFromLittleEndian<qint32>(b.constData() + 18), 4);
        QCOMPARE(qFromLittleEndian<qint32>(b.constData() + 22), 28);
        QCOMPARE(qFromLittleEndian<quint16>(b.constData() + 26), quint16(1));
        QCOMPARE(qFromLittleEndian<quint16>(b.constData() + 28), quint16(24));
        QCOMPARE(qFromLittleEndian<quint32>(b.constData() + 30), 0u);   // no compression
        // Each 3-byte group is the dot colour in blue, green, red order, repeated once for each of
        // the column's 4 pixels.
        const QByteArray lit = QByteArray::fromHex("006abb006abb006abb006abb");
        for (int row = 0; row < 28; ++row) {   // file row 27 is picture row 0
            const QByteArray bytes = b.mid(54 + 12 * row, 12);
            // A dot covers 4 x 4 pixels. The dot at picture row 0 fills picture rows 0 to 3, which
            // bottom-up storage puts in file rows 24 to 27. All other rows are zero bytes.
            QCOMPARE(bytes, row >= 24 ? lit : QByteArray(12, '\0'));
        }
        // A 3-column sign: 12 pixels = 36 bytes, no padding; 5 columns: 60.
        QCOMPARE(EncodeGraphic(QImage(), 3).size(), 54 + 36 * 28);
        // 120 columns make 480 pixels × 3 = 1440 bytes per row. A null image still produces a
        // full-size bitmap.
        QCOMPARE(EncodeGraphic(QImage(), 120).size(), 54 + 1440 * 28);
        // A width outside 1 to 120 columns produces no bytes at all.
        QVERIFY(EncodeGraphic(QImage(), 0).isEmpty());
        QVERIFY(EncodeGraphic(QImage(), 121).isEmpty());
    }

    void writerTakesTheTopLeft()
    {
        // A larger picture is cut; a smaller one is padded with black.
        const QImage big = gradient(400, 40);
        // The 400 x 40 input is larger than 320 x 28 in both directions. Only its top-left 320 x
        // 28 must survive encoding and decoding.
        const Loaded l = DecodeGraphic(EncodeGraphic(big, 80), 80);
        QVERIFY2(l.ok(), qPrintable(l.message));
        COMPARE_PIXELS(l.image, big.copy(0, 0, 320, 28));
        // A 10 x 5 input fills only the top-left corner, and the remaining pixels of the 320 x 28
        // result must be black.
        const Loaded s = DecodeGraphic(EncodeGraphic(filled(10, 5, qRgb(1, 2, 3)), 80), 80);
        QImage want = filled(320, 28, qRgb(0, 0, 0));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 10; ++x)
                want.setPixel(x, y, qRgb(1, 2, 3));
        COMPARE_PIXELS(s.image, want);
    }

    void storedBitmapIs24BitWithExactPixels()
    {
        // Every palette colour, dots in the first, last and middle columns.
        std::vector<Dot> dots;
        // Dots land in columns 0, 11, 22 and so on up to 66, then 79 for the eighth colour. Rows
        // run 0 to 6 and back to 0, so all eight palette entries and both edge columns are
        // exercised.
        for (int i = 0; i < 8; ++i)
            dots.push_back({i == 7 ? 79 : i * 11, i % 7, kPalette[i]});
        const QImage pic = dotPicture(80, dots);
        const StoreResult r = store(1, 0, pic);
        QVERIFY2(r.ok, qPrintable(r.error));
        const QByteArray file = StoreFolder::read(f->path(r.fileName));
        // The stored file equals the encoder's output byte for byte, so StoreGraphic writes
        // EncodeGraphic's result unchanged.
        QCOMPARE(file, EncodeGraphic(pic, 80));
        QCOMPARE(qFromLittleEndian<quint16>(file.constData() + 28), quint16(24));
        const Loaded l = LoadGraphic(f->dir(), r.fileName, 80);
        QVERIFY2(l.ok(), qPrintable(l.message));
        COMPARE_PIXELS(l.image, pic);
        // Qt's own reader sees the same pixels.
        COMPARE_PIXELS(QImage(f->path(r.fileName), "BMP"), pic);
    }

    void loaderPlacesTopLeftAndFillsBlack_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("signWidth");
        QTest::addColumn<QImage>("expected");
        // 480 pixels is the full width of a 120-column sign. narrow keeps the first 160 pixels (40
        // columns) and low keeps the top 10 rows, with black elsewhere.
        const QImage g = gradient(480, 28);
        QImage narrow = filled(320, 28, qRgb(0, 0, 0));
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 160; ++x)
                narrow.setPixel(x, y, g.pixel(x, y));
        QImage low = filled(320, 28, qRgb(0, 0, 0));
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 320; ++x)
                low.setPixel(x, y, g.pixel(x, y));
        // Three palette entries cycle diagonally over an 8 x 28 image, which is a 2-column sign.
        // The expected result is the same image converted to RGB32, so every palette colour must
        // come back exact.
        QImage indexed(8, 28, QImage::Format_Indexed8);
        indexed.setColorTable({kPalette[3], kPalette[6], qRgb(0, 0, 0)});
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 8; ++x)
                indexed.setPixel(x, y, (x + y) % 3);
        QTest::newRow("same width") << bmpBytes(g.copy(0, 0, 320, 28)) << 80 << g.copy(0, 0, 320, 28);
        QTest::newRow("narrow: stored on a 40-dot sign") << bmpBytes(g.copy(0, 0, 160, 28)) << 80 << narrow;
        // A 480-wide bitmap loaded for an 80-column sign is cut to its left 320 pixels.
        QTest::newRow("wide: stored on a 120-dot sign") << bmpBytes(g) << 80 << g.copy(0, 0, 320, 28);
        QTest::newRow("low") << bmpBytes(g.copy(0, 0, 320, 10)) << 80 << low;
        QTest::newRow("widest sign") << bmpBytes(g) << 120 << g;
        QTest::newRow("8-bit palette keeps exact colours")
            << bmpBytes(indexed) << 2 << indexed.convertToFormat(QImage::Format_RGB32);
    }
    void loaderPlacesTopLeftAndFillsBlack()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, signWidth);
        QFETCH(QImage, expected);
        // Every row uses the same name. That works only because init gives each row a fresh
        // folder.
        f->put("dzd5.tmp", bytes);
        const Loaded l = LoadGraphic(f->dir(), "dzd5.tmp", signWidth);
        QVERIFY2(l.ok(), qPrintable(l.message));
        COMPARE_PIXELS(l.image, expected);
    }

    void loaderRefuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");   // written under name when not empty
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("inMessage");
        // A valid 80-column bitmap. "pixels cut off" keeps only its first 200 bytes, and "large
        // file" pads it past kMaxBitmapBytes.
        const QByteArray good = EncodeGraphic(red00, 80);
        QTest::newRow("empty name") << "" << QByteArray() << int(LoadError::EmptyName) << "No bitmap file";
        // A refused name is reported with the name itself in the message.
        QTest::newRow("../v") << "../v" << QByteArray() << int(LoadError::RefusedName) << "../v";
        QTest::newRow("absolute") << "/etc/hostname" << QByteArray() << int(LoadError::RefusedName) << "/etc/hostname";
        QTest::newRow("missing") << "dzd7.tmp" << QByteArray() << int(LoadError::Missing) << "is missing";
        // Vantrel.ini is a bare name, so it passes the name check and is refused only for its
        // content.
        QTest::newRow("settings file") << "Vantrel.ini" << QByteArray("[Lattic]\r\nTotalLM= 1\r\n")
                                       << int(LoadError::Damaged) << "no bitmap";
        QTest::newRow("not a bitmap") << "dzd7.tmp" << QByteArray("GIF89a") + QByteArray(100, 'x')
                                      << int(LoadError::Damaged) << "no bitmap";
        QTest::newRow("too short") << "dzd7.tmp" << QByteArray("BM12") << int(LoadError::Damaged) << "no bitmap";
        QByteArray broken = headerOnly(4, 28);
        // 20 is not a known info header size, so the header cannot be parsed.
        qToLittleEndian<quint32>(20, broken.data() + 14);   // no such info header
        QTest::newRow("broken header") << "dzd7.tmp" << broken << int(LoadError::Damaged) << "header";
        // A declared width of 0 gives no pixels to decode.
        QTest::newRow("no pixels declared") << "dzd7.tmp" << headerOnly(0, 28) << int(LoadError::Damaged)
                                            << "no pixels";
        QTest::newRow("pixels cut off") << "dzd7.tmp" << good.left(200) << int(LoadError::Damaged) << "damaged";
        // 481 exceeds the 480-pixel width of the widest, 120-column sign. The next row exceeds the
        // 28-pixel height.
        QTest::newRow("481 wide") << "dzd7.tmp" << headerOnly(481, 28) << int(LoadError::TooLarge) << "481 x 28";
        QTest::newRow("29 high") << "dzd7.tmp" << headerOnly(480, 29) << int(LoadError::TooLarge) << "480 x 29";
        // The negative height marks a top-down bitmap, and the message reports its magnitude.
        QTest::newRow("huge, checked before decoding")
            << "dzd7.tmp" << headerOnly(60000, -60000) << int(LoadError::TooLarge) << "60000 x 60000";
        QTest::newRow("large file") << "dzd7.tmp" << good + QByteArray(kMaxBitmapBytes, '\0')
                                    << int(LoadError::TooLarge) << "too large";
    }
    void loaderRefuses()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        QFETCH(QString, inMessage);
        // Rows with no bytes write nothing, so the name is either absent from the folder or
        // refused before any access.
        if (!bytes.isEmpty())
            f->put(name, bytes);
        const Loaded l = LoadGraphic(f->dir(), name, 80);
        QCOMPARE(int(l.error), error);
        QVERIFY2(l.message.contains(inMessage), qPrintable(l.message));
        // Every refusal still returns a full-size black 320 x 28 picture.
        COMPARE_PIXELS(l.image, filled(320, 28, qRgb(0, 0, 0)));
    }

    void loaderReadsRegularFilesOnly()
    {
        // A folder with a store name must be refused as not a file rather than reported as missing
        // or damaged.
        QVERIFY(QDir(f->dir()).mkdir("dzd1.tmp"));
        QCOMPARE(LoadGraphic(f->dir(), "dzd1.tmp", 80).error, LoadError::NotAFile);
        // Opening a FIFO for reading waits for a writer, so the file type must be checked before
        // the file is opened.
        QCOMPARE(::mkfifo(qPrintable(f->path("dzd2.tmp")), 0600), 0);
        QCOMPARE(LoadGraphic(f->dir(), "dzd2.tmp", 80).error, LoadError::NotAFile);   // and did not block
        // A link to /dev/zero would yield endless zero bytes when read. It is refused as not a
        // regular file.
        QVERIFY(QFile::link("/dev/zero", f->path("dzd3.tmp")));
        QCOMPARE(LoadGraphic(f->dir(), "dzd3.tmp", 80).error, LoadError::NotAFile);
    }

    // ---- StoreGraphic ------------------------------------------------------------

    void firstStrokesOnAnEmptyStore()
    {
        // With no settings file and no files, number 1 is free. The new section gets CurrentLM1
        // ahead of TotalLM, the value has a leading space, and lines end in CRLF.
        StoreResult r = store(1, 0, red00);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.fileName, QString("dzd1.tmp"));
        QCOMPARE(r.total, 1);
        QCOMPARE(f->ini(), QByteArray("[Lattic]\r\nCurrentLM1=dzd1.tmp\r\nTotalLM= 1\r\n"));
        QCOMPARE(f->files(), QStringList({"dzd1.tmp"}));

        // A second stroke: a new file, the first one deleted, Total stays.
        r = store(1, 1, dotPicture(80, {{1, 1, kPalette[4]}}));
        // dzd1.tmp still exists when the number is chosen, so 2 is taken. dzd1.tmp is then
        // deleted.
        QCOMPARE(r.fileName, QString("dzd2.tmp"));
        QCOMPARE(f->ini(), QByteArray("[Lattic]\r\nCurrentLM1=dzd2.tmp\r\nTotalLM= 1\r\n"));
        QCOMPARE(f->files(), QStringList({"dzd2.tmp"}));
        COMPARE_PIXELS(LoadGraphic(f->dir(), "dzd2.tmp", 80).image, dotPicture(80, {{1, 1, kPalette[4]}}));

        // A stroke that painted nothing still stores, under the freed number.
        r = store(1, 1, dotPicture(80, {}));
        // After dzd1.tmp was deleted, 1 is the lowest free number again and is reused.
        QCOMPARE(r.fileName, QString("dzd1.tmp"));
        QCOMPARE(f->files(), QStringList({"dzd1.tmp"}));
        QCOMPARE(f->ini(), QByteArray("[Lattic]\r\nCurrentLM1=dzd1.tmp\r\nTotalLM= 1\r\n"));
    }

    void strokeOnThreeOfFive()
    {
        // A comment, other sections, blank lines and a lower-case key all surround the one value
        // the stroke may change, and every other byte must survive.
        const QByteArray before = "; mine\r\n[Option]\r\nWidth=80\r\n\r\n[Lattic]\r\nTotalLM= 5\r\n"
                                  "CurrentLM1=dzd1.tmp\r\nCurrentLM2=dzd2.tmp\r\ncurrentlm3=dzd3.tmp\r\n"
                                  "CurrentLM4=dzd4.tmp\r\nCurrentLM5=dzd5.tmp\r\n\r\n[COM]\r\nPort=2\r\n";
        f->setIni(before);
        for (int i = 1; i <= 5; ++i)
            f->put(QString("dzd%1.tmp").arg(i));
        // Numbers 1 to 5 are all in use, so graphic 3 gets dzd6.tmp and its old dzd3.tmp is
        // deleted.
        const StoreResult r = store(3, 5, red00);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.fileName, QString("dzd6.tmp"));
        QCOMPARE(r.total, 5);
        QByteArray after = before;
        after.replace("currentlm3=dzd3.tmp", "currentlm3=dzd6.tmp");   // the key keeps its spelling
        QCOMPARE(f->ini(), after);
        QCOMPARE(f->files(), QStringList({"dzd1.tmp", "dzd2.tmp", "dzd4.tmp", "dzd5.tmp", "dzd6.tmp"}));
    }

    void newGraphicRaisesTotalAndReplacesAKeptKey()
    {
        // Graphic 3 was removed as the last one: its key and file stay until
        // a stroke on the new graphic 3.
        f->setIni(StoreFolder::lattic({{"TotalLM", " 2"}, {"CurrentLM1", "dzd1.tmp"},
                                       {"CurrentLM2", "dzd2.tmp"}, {"CurrentLM3", "dzd3.tmp"}}));
        for (int i = 1; i <= 3; ++i)
            f->put(QString("dzd%1.tmp").arg(i));
        // The caller's total is 2, so storing graphic 3 adds a graphic and Total becomes 3. The
        // kept CurrentLM3 value dzd3.tmp is treated as the old file, and its file is deleted after
        // dzd4.tmp is written.
        const StoreResult r = store(3, 2, red00);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.total, 3);
        QCOMPARE(f->ini(), StoreFolder::lattic({{"TotalLM", " 3"}, {"CurrentLM1", "dzd1.tmp"},
                                                {"CurrentLM2", "dzd2.tmp"}, {"CurrentLM3", "dzd4.tmp"}}));
        QCOMPARE(f->files(), QStringList({"dzd1.tmp", "dzd2.tmp", "dzd4.tmp"}));
    }

    void missingOldFileGivesItsNumberBack()
    {
        // The old file went missing, so its number is free again: the new
        // file takes it, and is not deleted as "the old file".
        f->setIni(StoreFolder::lattic({{"TotalLM", " 1"}, {"CurrentLM1", "dzd1.tmp"}}));
        // CurrentLM1 names dzd1.tmp, but no such file exists.
        const StoreResult r = store(1, 1, red00);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.fileName, QString("dzd1.tmp"));
        QCOMPARE(f->files(), QStringList({"dzd1.tmp"}));
        QVERIFY(LoadGraphic(f->dir(), "dzd1.tmp", 80).ok());
    }

    void numberNamedByAnotherGraphicIsNotTaken()
    {
        // Graphic 2's file is missing; its name must not be given to graphic
        // 1, or the next stroke on 2 would delete graphic 1's file.
        f->setIni(StoreFolder::lattic({{"TotalLM", " 2"}, {"CurrentLM1", ""}, {"CurrentLM2", "DZD1.tmp"}}));
        // CurrentLM2 holds DZD1.tmp, which counts case-insensitively and reserves number 1. A
        // folder occupies number 2, so the first usable number is 3.
        QVERIFY(QDir(f->dir()).mkdir("dzd2.tmp"));   // taken by a folder
        const StoreResult r = store(1, 2, red00);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.fileName, QString("dzd3.tmp"));
    }

    // Each row puts a hand-written value into CurrentLM1. victim is the path that value would
    // reach, and it must still exist after the stroke replaces the key.
    void handEditedNamesAreNeverDeleted_data()
    {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("victim");   // the file the name reaches, relative to the folder
        QTest::newRow("../v") << "../v" << "../v";
        QTest::newRow("settings file") << "Vantrel.ini" << "Vantrel.ini";
        // The absolute path depends on the temporary folder, so the test builds it at run time.
        QTest::newRow("absolute path") << "<abs>" << "sub/dzd9.tmp";
        QTest::newRow("store name in a sub-folder") << "sub/dzd9.tmp" << "sub/dzd9.tmp";
        QTest::newRow("not a store name") << "keep.bmp" << "keep.bmp";
        // dzdF.tmp is a valid store name, but it is a folder holding x, which deleting it would
        // take along.
        QTest::newRow("store name on a folder") << "dzdF.tmp" << "dzdF.tmp/x";
    }
    void handEditedNamesAreNeverDeleted()
    {
        QFETCH(QString, oldName);
        QFETCH(QString, victim);
        // The program folder is inside the temporary folder, so "../v" stays in it.
        const QString prog = f->path("prog");
        QVERIFY(QDir().mkpath(prog + "/sub"));
        QVERIFY(QDir().mkpath(prog + "/dzdF.tmp"));
        StoreFolder::write(f->path("v"), "outside");
        StoreFolder::write(prog + "/sub/dzd9.tmp", "deep");
        StoreFolder::write(prog + "/keep.bmp", "keep");
        StoreFolder::write(prog + "/dzdF.tmp/x", "x");
        if (oldName == "<abs>")
            oldName = prog + "/sub/dzd9.tmp";
        // The settings file is written straight into prog because f->setIni would target the
        // temporary folder, not the one the store is given here.
        StoreFolder::write(prog + "/Vantrel.ini", "[Lattic]\r\nTotalLM= 1\r\nCurrentLM1=" + oldName.toLatin1() + "\r\n");
        const StoreResult r = StoreGraphic(prog, 1, 1, red00, 80);
        QVERIFY2(r.ok, qPrintable(r.error));
        // The victim survives, and CurrentLM1 now holds the newly stored name instead of the
        // hand-edited one.
        QVERIFY2(QFileInfo::exists(QDir(prog).filePath(victim)), qPrintable(victim));
        QString name;
        QVERIFY(SettingsFile::profileString(prog + "/Vantrel.ini", "Lattic", "CurrentLM1", &name));
        QCOMPARE(name, r.fileName);
    }

    // Each row makes one step of a stroke fail. Afterwards the file list, the old graphic's bytes
    // and the settings must all match the state before the stroke.
    void failedStoreChangesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("inError");
        QTest::newRow("bitmap write fails") << "fault" << "Cannot write the graphic file";
        QTest::newRow("settings file cannot be written") << "key fault" << "Cannot write the settings file";
        QTest::newRow("settings file is a folder") << "ini is a folder" << "Cannot write the settings file";
        QTest::newRow("no free number") << "full" << "No free name";
        QTest::newRow("no columns") << "width 0" << "0 dots";
    }
    void failedStoreChangesNothing()
    {
        QFETCH(QString, how);
        QFETCH(QString, inError);
        const QByteArray before = StoreFolder::lattic({{"TotalLM", " 1"}, {"CurrentLM1", "dzd1.tmp"}});
        // A folder named Vantrel.ini cannot be written as a file. This row therefore skips the
        // settings comparison at the end.
        if (how == "ini is a folder")
            QVERIFY(QDir(f->dir()).mkdir("Vantrel.ini"));
        else
            f->setIni(before);
        f->put("dzd1.tmp", "old graphic");
        if (how == "fault")
            testing::injectFault(testing::Fault::BitmapWrite);
        if (how == "key fault")
            testing::injectFault(testing::Fault::KeyWrite);
        if (how == "full") {
            // With a claim limit of 3 and dzd1 to dzd3 present, no number is left to claim.
            testing::setClaimLimit(3);
            f->put("dzd2.tmp");
            f->put("dzd3.tmp");
        }
        // The snapshot is taken after setup, so any file the failed store leaves behind would show
        // up in the comparison.
        const QStringList files = f->files();
        const StoreResult r = StoreGraphic(f->dir(), 1, 1, red00, how == "width 0" ? 0 : 80);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(inError), qPrintable(r.error));
        // Even on failure, the result reports the unchanged total.
        QCOMPARE(r.total, 1);
        QCOMPARE(f->files(), files);   // the new file is gone again, the old one is there
        QCOMPARE(StoreFolder::read(f->path("dzd1.tmp")), QByteArray("old graphic"));
        if (how != "ini is a folder")
            QCOMPARE(f->ini(), before);
    }

    void folderThatTakesNoFile()
    {
        // A program folder below a regular file: nothing can be created.
        f->put("plain", "file");
        // plain is a regular file, so plain/prog can never be a folder and no graphic file can be
        // created in it.
        const QString prog = f->path("plain/prog");
        const StoreResult r = StoreGraphic(prog, 1, 0, red00, 80);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains("Cannot create the graphic file"), qPrintable(r.error));
        QCOMPARE(f->files(), QStringList({"plain"}));
    }

    // ---- Save As copy ------------------------------------------------------------

    void saveAsCopyNumber_data()
    {
        // Whatever isn is, the copy is appended as graphic Total + 1, or 1 on an empty store. Its
        // name is dzd plus four random digits drawn from the fake clock.
        QTest::addColumn<int>("isn");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("copy");
        QTest::newRow("the last graphic") << 3 << 3 << 4;
        QTest::newRow("a new graphic") << 4 << 3 << 4;
        QTest::newRow("below Total: appended, nothing replaced") << 2 << 3 << 4;
        QTest::newRow("empty store") << 1 << 0 << 1;
    }
    void saveAsCopyNumber()
    {
        QFETCH(int, isn);
        QFETCH(int, total);
        QFETCH(int, copy);
        FakeSeamScope scope;
        // The digits come from the same clock value SaveGraphicCopy reads, so the expected name is
        // known in advance.
        const QString digits = RandomDigits(uint64_t(scope.seam.clock.toMSecsSinceEpoch()));
        // The rows use only totals of 3 and 0, so only those two values are needed here.
        std::vector<std::pair<const char *, const char *>> keys = {{"TotalLM", total == 3 ? " 3" : " 0"}};
        const QByteArray names[3] = {"dzd1.tmp", "dzd2.tmp", "dzd3.tmp"};
        for (int i = 0; i < total; ++i)
            f->put(QString::fromLatin1(names[i]));
        QByteArray before = StoreFolder::lattic(keys);
        for (int i = 0; i < total; ++i)
            before += "CurrentLM" + QByteArray::number(i + 1) + "=" + names[i] + "\r\n";
        f->setIni(before);
        const StoreResult r = SaveGraphicCopy(f->dir(), isn, total, red00, 80);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.fileName, "dzd" + digits + ".tmp");
        QCOMPARE(r.total, copy);
        QByteArray after = before;
        // Total moves to the copy's number and the copy's key is appended after the existing ones.
        // No earlier key changes, even when isn is below Total.
        after.replace("TotalLM= " + QByteArray::number(total), "TotalLM= " + QByteArray::number(copy));
        after += "CurrentLM" + QByteArray::number(copy) + "=" + r.fileName.toLatin1() + "\r\n";
        QCOMPARE(f->ini(), after);
        for (int i = 0; i < total; ++i)
            QVERIFY(f->has(QString::fromLatin1(names[i])));
        // LoadStoredGraphic looks the graphic up by its number through the settings, which proves
        // the new key points at the copy.
        COMPARE_PIXELS(LoadStoredGraphic(f->dir(), copy, 80).image, red00);
    }

    void saveAsNameInUseTakesAFreeOne()
    {
        // Within one clock tick every draw repeats, so a taken name falls
        // back to a number of the store; a name a key holds is taken too.
        FakeSeamScope scope;
        // taken is exactly the name the random draw produces at this tick. Holding it in a key
        // forces the fallback path.
        const QString taken = "dzd" + RandomDigits(uint64_t(scope.seam.clock.toMSecsSinceEpoch())) + ".tmp";
        f->setIni(StoreFolder::lattic({{"TotalLM", " 1"}, {"CurrentLM1", qPrintable(taken)}}));
        const StoreResult r = SaveGraphicCopy(f->dir(), 1, 1, red00, 80);
        QVERIFY2(r.ok, qPrintable(r.error));
        // The fallback is the lowest free store number. Key 1 holds the taken name but no dzd1.tmp
        // exists yet, so 1 is chosen.
        QCOMPARE(r.fileName, QString("dzd1.tmp"));
        QCOMPARE(f->ini(), StoreFolder::lattic({{"TotalLM", " 2"}, {"CurrentLM1", qPrintable(taken)},
                                                {"CurrentLM2", "dzd1.tmp"}}));
        // The same with the file present and no key.
        f->setIni(QByteArray());
        // The drawn name now exists as a file but no key holds it. dzd1.tmp was created by the
        // first call, so the fallback is 2.
        f->put(taken, "someone's");
        const StoreResult s = SaveGraphicCopy(f->dir(), 1, 0, red00, 80);
        QCOMPARE(s.fileName, QString("dzd2.tmp"));
        // The existing file with the drawn name is not overwritten.
        QCOMPARE(StoreFolder::read(f->path(taken)), QByteArray("someone's"));
    }

    // ---- RemoveGraphic and RemoveAllGraphics --------------------------------

    void removeGraphic_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("total");
        QTest::addColumn<QByteArray>("after");   // the keys after TotalLM
        // Builds CurrentLM1 onwards from file numbers, in the same upper-case hex as
        // UserGraphicFile. The entry at position emptyAt is written with an empty value, and 0
        // means no key is emptied.
        auto names = [](std::vector<int> files, int emptyAt) {
            QByteArray s;
            for (size_t i = 0; i < files.size(); ++i)
                s += "CurrentLM" + QByteArray::number(int(i) + 1) + "=" +
                     (int(i) + 1 == emptyAt ? QByteArray() : "dzd" + QByteArray::number(files[i], 16).toUpper() + ".tmp") +
                     "\r\n";
            return s;
        };
        // Removing 5 of 12 shifts keys 6 to 12 down by one, empties CurrentLM12, lowers Total to
        // 11 and appends ff= 5.
        QTest::newRow("5 of 12") << 5 << 12
                                 << "TotalLM= 11\r\n" + names({1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 0}, 12) + "ff= 5\r\n";
        // Only keys up to Total shift: name 10 moves to key 9 and CurrentLM10 is emptied. Keys 11
        // and 12 lie beyond Total and stay as they were.
        QTest::newRow("9 of 10") << 9 << 10
                                 << "TotalLM= 9\r\n" + names({1, 2, 3, 4, 5, 6, 7, 8, 10, 0, 11, 12}, 10) + "ff= 9\r\n";
        // Removing the last graphic only lowers Total. No key moves and no ff line is written.
        QTest::newRow("12 of 12: Total only") << 12 << 12
                                              << "TotalLM= 11\r\n" + names({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0);
        QTest::newRow("1 of 1") << 1 << 1 << "TotalLM= 0\r\n" + names({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0);
    }
    void removeGraphic()
    {
        QFETCH(int, n);
        QFETCH(int, total);
        QFETCH(QByteArray, after);
        QByteArray keys;
        for (int i = 1; i <= 12; ++i) {
            keys += "CurrentLM" + QByteArray::number(i) + "=" + UserGraphicFile(i).toLatin1() + "\r\n";
            f->put(UserGraphicFile(i));
        }
        f->setIni("[Option]\r\nWidth=80\r\n[Lattic]\r\nTotalLM= " + QByteArray::number(total) + "\r\n" + keys +
                  "[COM]\r\nPort=1\r\n");
        const QStringList files = f->files();
        // RemoveGraphic rewrites only the settings, and every file stays on disk.
        QVERIFY(RemoveGraphic(f->dir(), n, total));
        QCOMPARE(f->ini(), "[Option]\r\nWidth=80\r\n[Lattic]\r\n" + after + "[COM]\r\nPort=1\r\n");
        QCOMPARE(f->files(), files);   // no file is deleted
    }

    void removeGraphicOutsideTheStoreChangesNothing()
    {
        const QByteArray before = StoreFolder::lattic({{"TotalLM", " 2"}, {"CurrentLM1", "dzd1.tmp"}});
        f->setIni(before);
        // Numbers above Total and 0 are refused without writing anything.
        QVERIFY(!RemoveGraphic(f->dir(), 3, 2));
        QVERIFY(!RemoveGraphic(f->dir(), 0, 2));
        QCOMPARE(f->ini(), before);
    }

    void removedLastGraphicIsReplacedByTheNextStroke()
    {
        // Each call passes a total one below its number, so each adds a graphic and Total rises to
        // 3.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(store(i, i - 1, red00).ok);
        QCOMPARE(f->files(), QStringList({"dzd1.tmp", "dzd2.tmp", "dzd3.tmp"}));
        QVERIFY(RemoveGraphic(f->dir(), 3, 3));
        QCOMPARE(ReadTotal(f->dir()), 2);
        QCOMPARE(f->files(), QStringList({"dzd1.tmp", "dzd2.tmp", "dzd3.tmp"}));
        const StoreResult r = store(3, 2, red00);
        // dzd3.tmp was kept by the removal, so the new graphic 3 gets dzd4.tmp. The old dzd3.tmp
        // is then deleted as the key's previous file.
        QCOMPARE(r.fileName, QString("dzd4.tmp"));
        QCOMPARE(f->files(), QStringList({"dzd1.tmp", "dzd2.tmp", "dzd4.tmp"}));
        // CurrentLM1 comes before TotalLM because the first stroke wrote the section in that
        // order.
        QCOMPARE(f->ini(), StoreFolder::lattic({{"CurrentLM1", "dzd1.tmp"}, {"TotalLM", " 3"},
                                                {"CurrentLM2", "dzd2.tmp"}, {"CurrentLM3", "dzd4.tmp"}}));
    }

    void removeAll()
    {
        // The section holds a comment, an ff key and a blank line, and a second, lower-case
        // [lattic] section follows. Afterwards only TotalLM= 0 remains in the first section and
        // the duplicate section is gone.
        f->setIni("[Option]\r\nWidth=80\r\n[Lattic]\r\nTotalLM= 2\r\nCurrentLM1=dzd1.tmp\r\n; note\r\n"
                  "CurrentLM2=dzdA.tmp\r\nff= 1\r\n\r\n[COM]\r\nPort=1\r\n[lattic]\r\nTotalLM= 9\r\n");
        for (const char *n : {"dzd1.tmp", "dzdA.tmp", "dzd1234.tmp", "DZD9.TMP", "dzd.tmp", "dzdx y.tmp",
                              "other.tmp", "dzd1.bmp", "xdzd1.tmp"})
            f->put(n);
        QVERIFY(QDir(f->dir()).mkdir("dzdDir.tmp"));
        StoreFolder::write(f->path("dzdDir.tmp/inside"), "x");
        f->put("target");
        QVERIFY(QFile::link(f->path("target"), f->path("dzdL.tmp")));
        const RemoveAllResult r = RemoveAllGraphics(f->dir());
        QVERIFY(r.ok);
        QVERIFY(r.notDeleted.isEmpty());
        QCOMPARE(f->ini(), QByteArray("[Option]\r\nWidth=80\r\n[Lattic]\r\nTotalLM= 0\r\n[COM]\r\nPort=1\r\n"));
        // Every regular file matching dzd*.tmp in any case is deleted, including non-store names
        // such as dzd.tmp and "dzdx y.tmp". The folder and the symbolic link with matching names
        // stay without counting as not deleted.
        QCOMPARE(f->files(),
                 QStringList({"dzd1.bmp", "dzdDir.tmp", "dzdL.tmp", "other.tmp", "target", "xdzd1.tmp"}));
        QCOMPARE(ReadTotal(f->dir()), 0);

        // With nothing to delete it ends the same way.
        const RemoveAllResult again = RemoveAllGraphics(f->dir());
        QVERIFY(again.ok);
        QCOMPARE(f->ini(), QByteArray("[Option]\r\nWidth=80\r\n[Lattic]\r\nTotalLM= 0\r\n[COM]\r\nPort=1\r\n"));
    }

    void removeAllWithoutSettingsDeletesNothing()
    {
        // The settings cannot be written, so the call fails and dzd1.tmp is left in place.
        QVERIFY(QDir(f->dir()).mkdir("Vantrel.ini"));
        f->put("dzd1.tmp");
        QVERIFY(!RemoveAllGraphics(f->dir()).ok);
        QVERIFY(f->has("dzd1.tmp"));
    }

    // ---- reading ---------------------------------------------------------------

    void readTotal_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("def");
        QTest::addColumn<int>("total");
        QTest::newRow("no file") << QByteArray() << 0 << 0;
        // With a section but no key, the caller's default comes back.
        QTest::newRow("no key, the prompt's default") << QByteArray("[Lattic]\r\n") << 1 << 1;
        QTest::newRow("written") << StoreFolder::lattic({{"TotalLM", " 5"}}) << 0 << 5;
        QTest::newRow("other case") << QByteArray("[LATTIC]\r\ntotallm=7\r\n") << 0 << 7;
        QTest::newRow("below 0") << StoreFolder::lattic({{"TotalLM", "-3"}}) << 0 << 0;
        // A present but non-numeric value reads as 0, not as the default.
        QTest::newRow("no number") << StoreFolder::lattic({{"TotalLM", "abc"}}) << 1 << 0;
        // Values are clamped into 0 to kMaxTotal.
        QTest::newRow("above the range") << StoreFolder::lattic({{"TotalLM", "99999999999"}}) << 0 << kMaxTotal;
    }
    void readTotal()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, def);
        QFETCH(int, total);
        // The no-file row creates no settings file, and the comparison below shows nothing was
        // written for any row.
        if (!ini.isEmpty())
            f->setIni(ini);
        QCOMPARE(ReadTotal(f->dir(), def), total);
        QCOMPARE(f->ini(), ini);   // writes nothing
    }

    void readName()
    {
        const QByteArray before = StoreFolder::lattic({{"TotalLM", " 2"}, {"currentlm1", "dzd1.tmp"},
                                                       {"CurrentLM2", QByteArray(150, 'n').constData()}});
        f->setIni(before);
        QCOMPARE(ReadName(f->dir(), 1), QString("dzd1.tmp"));
        // Values are cut to their first 143 characters. The file keeps all 150.
        QCOMPARE(ReadName(f->dir(), 2), QString(143, QLatin1Char('n')));
        QCOMPARE(f->ini(), before);
        // A missing key is written back empty, as every settings read does.
        QCOMPARE(ReadName(f->dir(), 7), QString());
        QCOMPARE(f->ini(), before + "CurrentLM7=\r\n");
    }

    void listingReadsOnceAndWritesBackOnce()
    {
        f->setIni(StoreFolder::lattic({{"TotalLM", " 4"}, {"CurrentLM1", "dzd1.tmp"}, {"CurrentLM3", ""},
                                       {"CurrentLM4", "../x"}}));
        // The listing returns one name per number up to Total. A missing key gives an empty name,
        // and "../x" comes back unfiltered.
        const Listing l = ReadListing(f->dir());
        QCOMPARE(l.total, 4);
        QCOMPARE(l.names, std::vector<QString>({"dzd1.tmp", "", "", "../x"}));
        // The missing CurrentLM2 is written back once, after the existing keys, in the same pass
        // that read them.
        QCOMPARE(f->ini(), StoreFolder::lattic({{"TotalLM", " 4"}, {"CurrentLM1", "dzd1.tmp"}, {"CurrentLM3", ""},
                                                {"CurrentLM4", "../x"}, {"CurrentLM2", ""}}));
        const QByteArray once = f->ini();
        // A second listing finds every key present and writes nothing.
        ReadListing(f->dir());
        QCOMPARE(f->ini(), once);
    }

    void handEditedHugeTotalDoesNotHang()
    {
        // A hand-edited Total of 30000 holds a single key, for number 29999.
        f->setIni(StoreFolder::lattic({{"TotalLM", "30000"}, {"CurrentLM29999", "dzd1.tmp"}}));
        QElapsedTimer t;
        t.start();
        const Listing l = ReadListing(f->dir());
        QCOMPARE(l.total, 30000);
        QCOMPARE(int(l.names.size()), 30000);
        QCOMPARE(l.names[29998], QString("dzd1.tmp"));
        // Each key is preceded by a CRLF, so the count shows that all 30000 keys now exist.
        QCOMPARE(f->ini().count("\r\nCurrentLM"), 30000);
        // Removing the first of them moves 29999 names in one rewrite.
        QVERIFY(RemoveGraphic(f->dir(), 1, 30000));
        QCOMPARE(ReadName(f->dir(), 29998), QString("dzd1.tmp"));
        QCOMPARE(ReadTotal(f->dir()), 29999);
        // The 20-second bound catches an implementation that reads or rewrites the file once per
        // key.
        QVERIFY2(t.elapsed() < 20000, qPrintable(QString::number(t.elapsed())));
    }

    // ---- random digits -----------------------------------------------------------

    void digitRule_data()
    {
        // DigitOf maps r in [0, 1) to a digit by rounding r × 9 half to even. So 1.5 gives 2, 2.5
        // gives 2 and 8.999 gives 9.
        QTest::addColumn<double>("r9");   // r * 9
        QTest::addColumn<int>("digit");
        QTest::newRow("0") << 0.0 << 0;
        QTest::newRow("0.49") << 0.49 << 0;
        QTest::newRow("0.5 to even") << 0.5 << 0;
        QTest::newRow("1.5 to even") << 1.5 << 2;
        QTest::newRow("2.5 to even") << 2.5 << 2;
        QTest::newRow("2.51") << 2.51 << 3;
        QTest::newRow("8.5 to even") << 8.5 << 8;
        QTest::newRow("8.51") << 8.51 << 9;
        QTest::newRow("just below 9") << 8.999 << 9;
    }
    void digitRule()
    {
        QFETCH(double, r9);
        QFETCH(int, digit);
        // Halves must be exact products to test the tie rule.
        const double r = fractionTimesNineIs(r9);
        // Only halves need an exact product. A product one unit off would test ordinary rounding
        // instead of the tie rule.
        if (r9 == std::floor(r9) + 0.5)
            QCOMPARE(r * 9.0, r9);
        QCOMPARE(DigitOf(r), digit);
    }

    void randomDigits()
    {
        FakeSeamScope scope;
        // Without an argument, RandomDigits seeds from the fake clock, so repeated calls within
        // one tick return the same text.
        const QString a = RandomDigits();
        QCOMPARE(a.size(), 4);
        for (QChar c : a)
            QVERIFY(c >= '0' && c <= '9');
        QCOMPARE(RandomDigits(), a);   // same clock tick, same digits
        scope.seam.clock = scope.seam.clock.addMSecs(1);
        // Over many seeds: 1 .. 8 come out about twice as often as 0 and 9.
        int count[10] = {};
        QSet<QString> distinct;
        for (uint64_t seed = 0; seed < 9000; ++seed) {
            // Explicit seeds make this loop independent of the clock.
            const QString d = RandomDigits(seed);
            QCOMPARE(d.size(), 4);
            distinct.insert(d);
            for (QChar c : d)
                ++count[c.digitValue()];
        }
        // 9000 seeds × 4 digits = 36000. Rounding r × 9 gives 0 and 9 half-width intervals of 1/18
        // each and 1 to 8 intervals of 1/9, so about 2000 and 4000 are expected, within 10 %.
        const double n = 36000.0;
        for (int d = 0; d <= 9; ++d) {
            const double want = (d == 0 || d == 9) ? n / 18 : n / 9;
            QVERIFY2(std::abs(count[d] - want) < 0.1 * want, qPrintable(QString("%1: %2").arg(d).arg(count[d])));
        }
        // More than 3000 distinct strings from 9000 seeds, out of 10000 possible.
        QVERIFY(distinct.size() > 3000);
        // A leading zero stays in the text.
        QVERIFY(std::any_of(distinct.begin(), distinct.end(), [](const QString &d) { return d.startsWith('0'); }));
    }
};

// QTEST_MAIN creates the application and runs every private slot, with each _data slot feeding its
// test. The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstUserGraphics)
#include "tst_usergraphics.moc"
