// A picture box's stored picture: shown beneath the drawing, uncovered
// again by a larger size, by Cls and by a new back colour.
#include "platform/PictureBox.h"

#include <QtTest>

using namespace platform;

namespace {
// Red equals x and green equals y, so a compared pixel shows which picture point landed there;
// blue alternates between 0 and 255 with the parity of x + y.
QImage checker(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x, y, (x + y) % 2 ? 255 : 0));
    return img;
}
// Forces the alpha byte to 0xff, the same form in which every expected value is compared with
// Point.
QRgb at(const QImage &img, int x, int y) { return img.pixel(x, y) | 0xff000000u; }
} // namespace

class TstStoredPicture : public QObject {
    Q_OBJECT
private slots:
    void resizeUncoversThePicture_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::newRow("wider") << 48 << 28;
        QTest::newRow("taller") << 16 << 40;
        QTest::newRow("both, beyond the picture") << 80 << 40;
    }
    void resizeUncoversThePicture()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        // The 60 by 30 picture is larger than the 16 by 28 box, so growing the box uncovers more
        // of it. In the 80 by 40 row, points with x at or above 60 or y at or above 30 lie beyond
        // the picture and must be black.
        const QImage pic = checker(60, 30);
        PictureBox box(16, 28);
        box.setPicture(pic);
        box.PSet(3, 3, qRgb(9, 9, 9));   // a drawing on top survives the resize
        box.setSize(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                QRgb want = (x < pic.width() && y < pic.height()) ? at(pic, x, y) : qRgb(0, 0, 0);
                if (x == 3 && y == 3)
                    want = qRgb(9, 9, 9);
                QCOMPARE(box.Point(x, y), want | 0xff000000u);
            }
        box.setSize(16, 28);
        QCOMPARE(box.Point(15, 27), at(pic, 15, 27));
    }

    void clearingShowsThePictureAgain()
    {
        const QImage pic = checker(8, 8);
        PictureBox box(16, 28);
        box.setPicture(pic);
        box.FillRect(0, 0, 16, 28, qRgb(1, 2, 3));
        // Cls drops the filled rectangle: inside the 8 by 8 picture its pixels show again, and
        // outside it is black.
        box.Cls();
        QCOMPARE(box.Point(7, 7), at(pic, 7, 7));
        QCOMPARE(box.Point(8, 8), qRgb(0, 0, 0) | 0xff000000u);
        box.setBackColor(qRgb(255, 255, 255));
        QCOMPARE(box.Point(2, 5), at(pic, 2, 5));
        QCOMPARE(box.Point(12, 20), qRgb(255, 255, 255) | 0xff000000u);
        // Once the picture is removed, points it covered show the back colour.
        box.setPicture(QImage());
        QCOMPARE(box.Point(2, 5), qRgb(255, 255, 255) | 0xff000000u);
    }
};

QTEST_MAIN(TstStoredPicture)
#include "tst_storedpicture.moc"
