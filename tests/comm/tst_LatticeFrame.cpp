// User-graphic frames: shrinking, bit planes, thresholds and the frame.

#include "FakeSeam.h"
#include "comm/LatticeFrame.h"

#include <QtTest>

using namespace comm;

namespace {

// Address header used for every frame below; each frame starts with these five bytes, then a
// command byte and a slot byte, so its plane bytes begin at offset 7.
const QByteArray kAllSigns("~128~");

// A graphic-list picture: signWidth * 4 x 28, black, each lit dot a 4 x 4 block.
QImage entryPicture(int signWidth)
{
    // Dots are 4 x 4 pixel blocks, so the 28 pixel rows hold 7 dot rows and a sign W dots wide
    // needs W * 4 pixels; every pixel starts black, which is an unlit dot.
    QImage img(signWidth * 4, 28, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 0));
    return img;
}

// Paints the whole 4 x 4 block of dot (col, row) so that shrinking sees one uniform colour; col
// and row count dots, not pixels.
void litDot(QImage &img, int col, int row, QRgb c)
{
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            img.setPixel(col * 4 + x, row * 4 + y, c);
}

} // namespace

class tst_LatticeFrame : public QObject {
    Q_OBJECT
private slots:
    void oneDot_data();
    void oneDot();
    void thresholds_data();
    void thresholds();
    void bitOrderAtFullWidth();
    void paddingColumnsAreDark();
    void shrinkKeepsExactColours();
    void listOfEightUsesSlotsAToH();
    void refusals();
    void reportShowsConversionMessage();
};

// Dot (2, 3) at width 8 has one byte per row, so its bit is 0x80 >> 2 = 0x20, and in plane q it
// sits at byte 7 * q + 3: 3, 10, 17 and 24 for the two red planes and then the two green planes.
// Red 128 lights only byte 3 because the second red plane needs more than 128.
void tst_LatticeFrame::oneDot_data()
{
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<QList<int>>("litBytes");   // plane bytes that hold 0x20
    QTest::newRow("red 255") << qRgb(255, 0, 0) << QList<int>{3, 10};
    QTest::newRow("red 128") << qRgb(128, 0, 0) << QList<int>{3};
    QTest::newRow("orange 255,128") << qRgb(255, 128, 0) << QList<int>{3, 10, 17};
    QTest::newRow("green 255") << qRgb(0, 255, 0) << QList<int>{17, 24};
    QTest::newRow("yellow") << qRgb(255, 255, 0) << QList<int>{3, 10, 17, 24};
    // 187 passes both red levels and 106 only the lower green level, so planes 0, 1 and 2 hold the
    // dot.
    QTest::newRow("187,106,0") << qRgb(187, 106, 0) << QList<int>{3, 10, 17};
    QTest::newRow("black") << qRgb(0, 0, 0) << QList<int>{};
}

void tst_LatticeFrame::oneDot()
{
    QFETCH(QRgb, colour);
    QFETCH(QList<int>, litBytes);
    QImage img = entryPicture(8);
    litDot(img, 2, 3, colour);

    // Preset to a non-empty text so the next check proves that a successful build clears the
    // error.
    QString error = "unset";
    const QByteArray frame = BuildLatticeFrame(kAllSigns, 1, img, 8, 8, &error);
    QVERIFY(error.isEmpty());
    // 37 = 5 header bytes + 2 command bytes + 4 planes * 7 rows * 1 byte + 2 CRs.
    QCOMPARE(frame.size(), 37);

    QByteArray planes(28, '\0');
    for (int b : litBytes)
        planes[b] = char(0x20);
    const QByteArray expected = QByteArray::fromHex("7e3132387e4741") + planes
                                + QByteArray::fromHex("0d0d");
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
}

void tst_LatticeFrame::thresholds_data()
{
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<int>("bits");   // red1 | red2 << 1 | green1 << 2 | green2 << 3
    // Each channel is compared with strictly greater than: 64 sets nothing, 65 to 128 set the
    // first plane of that colour, 129 and up set both; blue never counts.
    QTest::newRow("red 64") << qRgb(64, 0, 0) << 0;
    QTest::newRow("red 65") << qRgb(65, 0, 0) << 1;
    QTest::newRow("red 128") << qRgb(128, 0, 0) << 1;
    QTest::newRow("red 129") << qRgb(129, 0, 0) << 3;
    QTest::newRow("green 64") << qRgb(0, 64, 0) << 0;
    QTest::newRow("green 65") << qRgb(0, 65, 0) << 4;
    QTest::newRow("green 128") << qRgb(0, 128, 0) << 4;
    QTest::newRow("green 129") << qRgb(0, 129, 0) << 12;
    QTest::newRow("blue alone") << qRgb(0, 0, 255) << 0;
    QTest::newRow("white") << qRgb(255, 255, 255) << 15;
    QTest::newRow("128,128 + blue") << qRgb(128, 128, 255) << 5;
}

void tst_LatticeFrame::thresholds()
{
    QFETCH(QRgb, colour);
    QFETCH(int, bits);
    // Work picture of one pixel per dot; dot at column 0, row 6 (bit 7 of the
    // row's only byte).
    QImage work(8, 8, QImage::Format_RGB32);
    work.fill(qRgb(0, 0, 0));
    work.setPixel(0, 6, colour);
    // The work picture has one pixel per dot; with one byte per row, row r of plane q is byte 7 *
    // q + r.
    const QByteArray planes = ChangeToBMP(work, 8, 8);
    QCOMPARE(planes.size(), 28);
    for (int q = 0; q < 4; ++q) {
        for (int r = 0; r < 7; ++r) {
            // Bit q of `bits` tells whether plane q holds the dot; every other row byte must stay
            // zero.
            const bool lit = r == 6 && (bits & (1 << q));
            QCOMPARE(quint8(planes.at(7 * q + r)), quint8(lit ? 0x80 : 0x00));
        }
    }
}

void tst_LatticeFrame::bitOrderAtFullWidth()
{
    // W = 120: 15 bytes per row, 420 plane bytes, frame 5 + 2 + 420 + 2.
    QImage img = entryPicture(120);
    litDot(img, 0, 0, qRgb(255, 0, 0));     // bit 7 of byte 0
    litDot(img, 8, 1, qRgb(255, 0, 0));     // bit 7 of row 1's second byte
    litDot(img, 119, 6, qRgb(0, 255, 0));   // bit 0 of row 6's last byte
    const QByteArray frame = BuildLatticeFrame(kAllSigns, 2, img, 120, 120);
    QCOMPARE(frame.size(), 5 + 2 + 420 + 2);
    // Slot 2 goes out as the seventh byte.
    QCOMPARE(frame.at(6), 'B');
    const QByteArray planes = frame.mid(7, 420);
    QByteArray expected(420, '\0');
    // Plane bytes run plane by plane, row by row, byte by byte, so plane q, row r, byte b sits at
    // (7 * q + r) * 15 + b.
    const int B = 15;
    // A full red dot sets both red planes (0 and 1) and a full green dot both green planes (2 and
    // 3), hence the two levels.
    for (int level = 0; level < 2; ++level) {
        expected[(7 * level + 0) * B + 0] = char(0x80);
        expected[(7 * level + 1) * B + 1] = char(0x80);
        expected[(7 * (2 + level) + 6) * B + 14] = char(0x01);
    }
    QCOMPARE(planes.toHex(' '), expected.toHex(' '));
    QCOMPARE(frame.right(2), QByteArray("\r\r"));
}

void tst_LatticeFrame::paddingColumnsAreDark()
{
    // Typed width 75, padded 80: every dot lit, even in a picture wider than
    // the typed width; columns 75..79 stay dark in every plane.
    QImage img = entryPicture(80);
    // Fill white after entryPicture so the picture is lit beyond the typed width as well.
    img.fill(qRgb(255, 255, 255));
    // Padded width 80 gives 10 bytes per row and 4 * 7 * 10 = 280 plane bytes.
    const QByteArray frame = BuildLatticeFrame(kAllSigns, 1, img, 75, 80);
    QCOMPARE(frame.size(), 5 + 2 + 280 + 2);
    const QByteArray planes = frame.mid(7, 280);
    for (int row = 0; row < 28; ++row) {
        // Bytes 0 to 8 cover columns 0 to 71, all inside the typed width.
        for (int b = 0; b < 9; ++b)
            QCOMPARE(quint8(planes.at(row * 10 + b)), quint8(0xFF));
        QCOMPARE(quint8(planes.at(row * 10 + 9)), quint8(0xE0));   // 72, 73, 74 lit
    }

    // The conversion itself darkens them too, whatever the work picture holds.
    QImage work(80, 8, QImage::Format_RGB32);
    work.fill(qRgb(255, 255, 255));
    // Given the same widths, the conversion alone must give the plane bytes the frame carries.
    const QByteArray direct = ChangeToBMP(work, 75, 80);
    QCOMPARE(direct, planes);
}

void tst_LatticeFrame::shrinkKeepsExactColours()
{
    // Neighbouring dots of different colours must not blend across a block
    // edge, and the eighth picture row (below the 7 dot rows) stays black.
    QImage img = entryPicture(10);
    litDot(img, 3, 2, qRgb(255, 128, 0));
    litDot(img, 4, 2, qRgb(0, 0, 0));
    // A colour just above both thresholds: any averaging with the black neighbour would change the
    // pixel.
    litDot(img, 5, 2, qRgb(65, 129, 0));
    // One pixel per 4 x 4 block gives a work picture signWidth wide and 8 high, here 10 x 8.
    const QImage work = ShrinkLatticePicture(img, 10);
    QCOMPARE(work.size(), QSize(10, 8));
    QCOMPARE(work.pixel(3, 2), qRgb(255, 128, 0));
    QCOMPARE(work.pixel(4, 2), qRgb(0, 0, 0));
    QCOMPARE(work.pixel(5, 2), qRgb(65, 129, 0));
    for (int x = 0; x < 10; ++x)
        QCOMPARE(work.pixel(x, 7), qRgb(0, 0, 0));
}

// Picture k lights dot k of row 0; at width 16 (two bytes per row) each frame is 5 + 2 + 56 + 2
// bytes, and its first plane byte 0x80 >> k shows that each frame got its own picture in list
// order.
void tst_LatticeFrame::listOfEightUsesSlotsAToH()
{
    QList<QImage> list;
    for (int k = 0; k < 8; ++k) {
        QImage img = entryPicture(16);
        litDot(img, k, 0, qRgb(255, 0, 0));
        list << img;
    }
    const LatticeFrames built = BuildLatticeFrames(kAllSigns, list, 16, 16);
    QVERIFY(built.ok());
    QCOMPARE(built.frames.size(), 8);
    for (int k = 1; k <= 8; ++k) {
        const QByteArray &f = built.frames.at(k - 1);
        QCOMPARE(f.size(), 5 + 2 + 56 + 2);
        QVERIFY(f.startsWith(kAllSigns + 'G'));
        QCOMPARE(f.at(6), char('A' + k - 1));
        QCOMPARE(quint8(f.at(7)), quint8(0x80 >> (k - 1)));   // its own dot
    }

    // An empty list is no error: ok() holds and no frames are built.
    QVERIFY(BuildLatticeFrames(kAllSigns, {}, 16, 16).ok());
    QVERIFY(BuildLatticeFrames(kAllSigns, {}, 16, 16).frames.isEmpty());
}

void tst_LatticeFrame::refusals()
{
    QList<QImage> nine;
    for (int k = 0; k < 9; ++k)
        nine << entryPicture(16);
    // Nine pictures are refused as a whole: no frames at all, and the error names the count.
    const LatticeFrames tooMany = BuildLatticeFrames(kAllSigns, nine, 16, 16);
    QVERIFY(!tooMany.ok());
    QVERIFY(tooMany.frames.isEmpty());
    QVERIFY(tooMany.error.contains("9"));

    const LatticeFrames noWidth = BuildLatticeFrames(kAllSigns, {entryPicture(0)}, 0, 0);
    QVERIFY(!noWidth.ok());
    QVERIFY(noWidth.frames.isEmpty());

    // Slot 9, slot 0 and a padded width of 0 each give an empty frame and a non-empty error.
    QString error;
    QVERIFY(BuildLatticeFrame(kAllSigns, 9, entryPicture(8), 8, 8, &error).isEmpty());
    QVERIFY(!error.isEmpty());
    QVERIFY(BuildLatticeFrame(kAllSigns, 0, entryPicture(8), 8, 8, &error).isEmpty());
    QVERIFY(!error.isEmpty());
    QVERIFY(BuildLatticeFrame(kAllSigns, 1, entryPicture(8), 8, 0, &error).isEmpty());
    QVERIFY(!error.isEmpty());
}

void tst_LatticeFrame::reportShowsConversionMessage()
{
    // Messages go to the scope's fake seam, where their text, title, icon and buttons can be read
    // back.
    FakeSeamScope scope;
    // The reason for 9 pictures at width 80; the report puts the fixed conversion text in front of
    // it.
    const QString reason = LatticeRefusal(9, 80);
    ReportLatticeError(reason);
    const auto &msgs = scope.seam.messages;
    QCOMPARE(msgs.size(), 1);
    QCOMPARE(msgs.first().text, QStringLiteral("Conversion Lattic to BMP,Error!") + reason);
    QCOMPARE(msgs.first().title, QStringLiteral("Prompt"));
    QCOMPARE(msgs.first().icon, int(platform::Critical));
    QCOMPARE(msgs.first().buttons, int(platform::OKOnly));
}

QTEST_GUILESS_MAIN(tst_LatticeFrame)
#include "tst_LatticeFrame.moc"
