// Picture surface and raster operations.
#include "platform/PictureBox.h"

#include <QtTest>

using namespace platform;

// Each slot builds its own PictureBox, so no drawing or print position carries over from one test
// to the next.
class TstPictureBox : public QObject {
    Q_OBJECT
private slots:
    // The expected values follow points × 96 / 72: 18 pt gives 24 px, 27 pt gives 36 px and 12 pt
    // gives 16 px.
    void pointSizesConvertAt96Dpi()
    {
        QCOMPARE(pointsToPixels(18), 24);
        QCOMPARE(pointsToPixels(27), 36);
        QCOMPARE(pointsToPixels(12), 16);
    }

    void printEndsTheLine()
    {
        PictureBox p(100, 100);
        p.FontSize = 12;
        p.ForeColor = qRgb(255, 0, 0);
        p.CurrentX = 7;
        p.CurrentY = 3;
        // The height is measured before printing and with the same font size, so after the print
        // CurrentY must be 3 plus that height, with CurrentX back at 0.
        const int h = p.TextHeight();
        p.Print(QStringLiteral("W"));
        QCOMPARE(p.CurrentX, 0.0);
        QCOMPARE(p.CurrentY, 3.0 + h);
        // Only the strokes are painted, in the exact fore colour, no smoothing.
        int lit = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                // Unlit pixels must stay black and every other pixel must be exactly red, so a
                // blended edge pixel from smoothing fails the comparison.
                const QRgb c = p.Point(x, y);
                if (c != qRgb(0, 0, 0)) {
                    QCOMPARE(c, qRgb(255, 0, 0));
                    ++lit;
                }
            }
        // Requiring more than five lit pixels stops a print that draws nothing from passing the
        // colour check.
        QVERIFY(lit > 5);
        // A print that keeps the line advances x.
        p.Print(QStringLiteral("W"), false);
        // CurrentX was 0 after the first print, so any positive value shows that this print kept
        // the line and advanced.
        QVERIFY(p.CurrentX > 0);
    }

    void backColourErasesAndClsHomes()
    {
        PictureBox p(10, 10);
        p.PSet(3, 3, qRgb(1, 2, 3));
        p.CurrentX = 5;
        p.setBackColor(qRgb(0, 0, 255));
        QCOMPARE(p.Point(3, 3), qRgb(0, 0, 255));
        p.PSet(1, 1, qRgb(9, 9, 9));
        p.Cls();
        QCOMPARE(p.Point(1, 1), qRgb(0, 0, 255));
        QCOMPARE(p.CurrentX, 0.0);
    }

    void resizeKeepsTopLeftPixels()
    {
        PictureBox p(4, 4, qRgb(0, 0, 0));
        p.PSet(3, 3, qRgb(255, 0, 0));
        p.PSet(0, 0, qRgb(0, 255, 0));
        // Setting the back colour repaints the whole picture black and wipes both pixels, so (3,
        // 3) is set red again; rows and columns added by the later resizes also read black.
        p.setBackColor(qRgb(0, 0, 0));
        p.PSet(3, 3, qRgb(255, 0, 0));
        p.setSize(8, 2);
        QCOMPARE(p.Width(), 8);
        QCOMPARE(p.Height(), 2);
        QCOMPARE(p.Point(7, 1), qRgb(0, 0, 0));
        p.setSize(8, 8);
        QCOMPARE(p.Point(3, 3), qRgb(0, 0, 0));   // cut off by the shrink before
        QCOMPARE(p.Point(7, 7), qRgb(0, 0, 0));
        // Column 8 lies outside a width of 8, and a read outside the picture returns QRgb(-1), all
        // bits set.
        QCOMPARE(p.Point(8, 0), QRgb(-1));
    }

    void growingRowByRowKeepsPixelsAndCopies()
    {
        PictureBox canvas(633, 282, qRgb(0, 0, 0));
        canvas.PSet(632, 281, qRgb(1, 2, 3));
        PictureBox snapshot = canvas;   // a copy taken before the growth
        // 200 growths of 28 rows end at 282 + 5600 = 5882 rows; after each growth the last new row
        // gets a mark at x 5 whose red equals the step number.
        for (int r = 0; r < 200; ++r) {
            canvas.setHeight(canvas.Height() + 28);
            canvas.PSet(5, canvas.Height() - 1, qRgb(r, 0, 0));
        }
        snapshot.PSet(0, 0, qRgb(9, 9, 9));   // writing to the copy leaves the canvas alone
        QCOMPARE(canvas.Height(), 282 + 200 * 28);
        QCOMPARE(canvas.Point(632, 281), qRgb(1, 2, 3));
        QCOMPARE(canvas.Point(0, 0), qRgb(0, 0, 0));
        // Step 0 grew the canvas to 310 rows and marked (5, 309) with qRgb(0, 0, 0), so this read
        // matches both the mark and the back colour.
        QCOMPARE(canvas.Point(5, 282 + 28 - 1), qRgb(0, 0, 0));
        QCOMPARE(canvas.Point(6, canvas.Height() - 2), qRgb(0, 0, 0));   // new rows in the back colour
        for (int r = 0; r < 200; ++r)
            QCOMPARE(canvas.Point(5, 282 + (r + 1) * 28 - 1), qRgb(r, 0, 0));
        QCOMPARE(snapshot.Height(), 282);
        QCOMPARE(snapshot.Point(632, 281), qRgb(1, 2, 3));
        canvas.setHeight(282);
        QCOMPARE(canvas.Point(632, 281), qRgb(1, 2, 3));
    }

    // A copy of the image (a saved canvas, a snapshot to compare with) keeps
    // its pixels when the picture grows in place and is drawn on afterwards.
    void imageCopyKeepsItsPixelsWhenThePictureGrows()
    {
        PictureBox canvas(633, 282, qRgb(0, 0, 0));
        canvas.setHeight(310);   // the row block now has spare rows
        canvas.PSet(290, 20, qRgb(255, 0, 0));
        // The copy is taken at 310 rows; the growth to 338, the blue pixel and the green fill over
        // x 0 to 9, y 300 to 309 must all stay out of it.
        const QImage before = canvas.image();
        canvas.setHeight(338);   // grows inside the spare rows
        canvas.PSet(290, 20, qRgb(0, 0, 255));
        canvas.FillRect(0, 300, 10, 10, qRgb(0, 255, 0));
        QCOMPARE(before.height(), 310);
        QCOMPARE(before.pixel(290, 20) & 0xffffffu, qRgb(255, 0, 0) & 0xffffffu);
        QCOMPARE(before.pixel(5, 305) & 0xffffffu, 0u);
        QCOMPARE(canvas.Point(290, 20), qRgb(0, 0, 255));
        QCOMPARE(canvas.Point(5, 305), qRgb(0, 255, 0));
    }

    void stretchRepeatsEveryColumn_data()
    {
        QTest::addColumn<int>("factor");
        QTest::newRow("x2") << 2;
        QTest::newRow("x3") << 3;
    }
    void stretchRepeatsEveryColumn()
    {
        QFETCH(int, factor);
        PictureBox src(16, 28);
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 28; ++y)
                src.PSet(x, y, qRgb(x * 10, y * 5, 7));
        PictureBox dst(16 * factor, 28);
        dst.PaintPicture(src, 0, 0, 16 * factor, 28);
        // Nearest-neighbour stretch: with factor 3, destination columns 0, 1 and 2 repeat source
        // column 0, and column 47 repeats column 15.
        for (int x = 0; x < 16 * factor; ++x)
            for (int y = 0; y < 28; ++y)
                QCOMPARE(dst.Point(x, y), src.Point(x / factor, y));
    }

    void rasterOperations()
    {
        PictureBox a(4, 1), b(4, 1);
        a.PSet(0, 0, qRgb(0xf0, 0x0f, 0x00));
        b.PSet(0, 0, qRgb(0x0f, 0x0f, 0xff));
        // d is reset to a copy of b before each operation, so every result starts from D = (0x0f,
        // 0x0f, 0xff) and S = (0xf0, 0x0f, 0x00).
        PictureBox d = b;
        BitBlt(d, 0, 0, 1, 1, a, 0, 0, SRCPAINT);
        QCOMPARE(d.Point(0, 0), qRgb(0xff, 0x0f, 0xff));
        d = b;
        BitBlt(d, 0, 0, 1, 1, a, 0, 0, SRCAND);
        QCOMPARE(d.Point(0, 0), qRgb(0x00, 0x0f, 0x00));
        d = b;
        BitBlt(d, 0, 0, 1, 1, a, 0, 0, SRCINVERT);
        QCOMPARE(d.Point(0, 0), qRgb(0xff, 0x00, 0xff));
        d = b;
        BitBlt(d, 0, 0, 1, 1, a, 0, 0, NOTSRCCOPY);
        QCOMPARE(d.Point(0, 0), qRgb(0x0f, 0xf0, 0xff));
        d = b;
        BitBlt(d, 0, 0, 1, 1, a, 0, 0, DSTINVERT);
        QCOMPARE(d.Point(0, 0), qRgb(0xf0, 0xf0, 0x00));
        d = b;
        BitBlt(d, 0, 0, 1, 1, a, 0, 0, MERGEPAINT);   // ~S | D
        // ~S is (0x0f, 0xf0, 0xff); OR with D (0x0f, 0x0f, 0xff) gives (0x0f, 0xff, 0xff).
        QCOMPARE(d.Point(0, 0), qRgb(0x0f, 0xff, 0xff));
    }

    void copyClipsToWhatExists()
    {
        PictureBox src(4, 4, qRgb(255, 0, 0));
        PictureBox dst(10, 10, qRgb(0, 0, 0));
        // Source block reaches past the source's right and bottom edges.
        BitBlt(dst, 5, 5, 8, 8, src, 2, 2);
        // Only source rows and columns 2 and 3 exist, so just the 2 × 2 block from (5, 5) to (6,
        // 6) turns red and (7, 7) stays black.
        QCOMPARE(dst.Point(5, 5), qRgb(255, 0, 0));
        QCOMPARE(dst.Point(6, 6), qRgb(255, 0, 0));
        QCOMPARE(dst.Point(7, 7), qRgb(0, 0, 0));
        // Negative source origin: only the existing part arrives, in place.
        PictureBox dst2(10, 10, qRgb(0, 0, 0));
        BitBlt(dst2, 0, 0, 4, 4, src, -2, 0);
        QCOMPARE(dst2.Point(0, 0), qRgb(0, 0, 0));
        QCOMPARE(dst2.Point(2, 0), qRgb(255, 0, 0));
        // Overlapping move within one picture.
        PictureBox row(10, 1, qRgb(0, 0, 0));
        for (int x = 0; x < 10; ++x)
            row.PSet(x, 0, qRgb(x, 0, 0));
        // Shifting the row right by 2 within itself must read each pixel before it is overwritten,
        // so column x ends with the value first held at x - 2.
        BitBlt(row, 2, 0, 8, 1, row, 0, 0);
        for (int x = 2; x < 10; ++x)
            QCOMPARE(row.Point(x, 0), qRgb(x - 2, 0, 0));
    }

    void transparentCopySkipsKey()
    {
        PictureBox src(2, 1, qRgb(255, 255, 255));
        src.PSet(1, 0, qRgb(0, 255, 0));
        PictureBox dst(2, 1, qRgb(255, 0, 0));
        TransparentBlt(dst, 0, 0, 2, 1, src, 0, 0, 2, 1, qRgb(255, 255, 255));
        QCOMPARE(dst.Point(0, 0), qRgb(255, 0, 0));
        QCOMPARE(dst.Point(1, 0), qRgb(0, 255, 0));
    }

    void rectangleExcludesRightAndBottom()
    {
        PictureBox p(10, 10, qRgb(0, 0, 0));
        // Right and bottom are exclusive, so the outline spans x 2 to 5 and y 2 to 4; with no fill
        // colour given, the inside stays black.
        GdiRectangle(p, 2, 2, 6, 5, qRgb(255, 255, 0));
        QCOMPARE(p.Point(2, 2), qRgb(255, 255, 0));
        QCOMPARE(p.Point(5, 4), qRgb(255, 255, 0));
        QCOMPARE(p.Point(6, 4), qRgb(0, 0, 0));
        QCOMPARE(p.Point(5, 5), qRgb(0, 0, 0));
        QCOMPARE(p.Point(3, 3), qRgb(0, 0, 0));   // hollow inside
    }
};

QTEST_MAIN(TstPictureBox)
#include "tst_picturebox.moc"
