// The recolouring of a picked picture for the sixteen colour entries: exact
// colours pixel by pixel against the colour table, on symbol-sized (48 x 28)
// and extended-character-sized (24 x 28, 16 x 28) pictures, on a fixture lit
// in every row and column and on a smoothed one with darker red edges (only
// pure red is lit for the pattern schemes, every non-black pixel for the
// others), on every stored symbol, and with one set of scratch pictures
// serving pictures of different sizes.

#include "model/ItemArt.h"
#include "model/Recolor.h"
#include "platform/PictureBox.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QtTest>

#include <climits>

using platform::PictureBox;
namespace Recolor = model::Recolor;

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kYellow = qRgb(255, 255, 0);

// The colour table of the colour box.
const QRgb kPlain[8] = {qRgb(128, 0, 0),   qRgb(255, 0, 0),   qRgb(102, 51, 0), qRgb(232, 144, 56),
                        qRgb(128, 128, 0), qRgb(255, 255, 0), qRgb(0, 128, 0),  qRgb(0, 255, 0)};
const QRgb kTwoItem[4] = {kGreen, kRed, qRgb(102, 51, 0), kYellow};
const QRgb kTwoCell[4] = {kRed, kGreen, kRed, kGreen};

// "Saw Tooth Mix": the six kinds of row and the order of rows 0..27.
const char *const kSawKinds[6] = {
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGGGGGGRRGGGRRGGGGRRGG",   // A
    "RGRRRRGRRRRGRRRRRGRRRRRGRRRRRRRGRRRRGRRRRGRRRRRG",   // B
    "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",   // C
    "RRRRRRRRRRRRRRRRRGGGRGGGGRRGGGRRRRRRRRRRRRRRRRRG",   // D
    "GGGRRGGGRRGGGGRRGRRRRRRRRRRRRGGGGRRGGGRRGGGGRRGR",   // E
    "GGGRRGGGRRGGGGRRGGGGRGGGGRRGRGGGGRRGGGRRGGGGRRGG",   // F
};
const char kSawRows[] = "ABACABBACABDAEBBACAABBBAFCAB";

// The pattern's own colour at (x, y) is red (true) or green/yellow (false).
bool patternRed(int k, int x, int y)
{
    switch (k) {
    case 8: return y % 3 == 0;
    case 9: return y % 7 < 2;
    case 10: return x % 8 < 2;
    default: return kSawKinds[kSawRows[y] - 'A'][x] == 'R';
    }
}

// What colour entry k makes of a source pixel at (x, y).
QRgb expected(int k, int x, int y, QRgb src)
{
    if (k < 0 || k > 15)
        return src;
    if (k <= 7)
        return src == kBlack ? kBlack : kPlain[k];
    if (k >= 12)
        return src == kBlack ? kTwoCell[k - 12] : kTwoItem[k - 12];
    if (src != kRed)
        return kBlack;
    return patternRed(k, x, y) ? kRed : kYellow;
}

// Lit pure red where (x + 2y) mod 3 != 0: lit and dark in every row and column.
QImage lattice(int w)
{
    QImage img(w, 28, QImage::Format_RGB32);
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, (x + 2 * y) % 3 ? kRed : kBlack);
    return img;
}

// The lattice with smoothed edges: some lit pixels darker or almost red.
QImage smoothed(int w)
{
    QImage img = lattice(w);
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < w; ++x) {
            if (img.pixel(x, y) == kBlack)
                continue;
            if ((x + y) % 5 == 0)
                img.setPixel(x, y, qRgb(160, 0, 0));
            else if ((x * y) % 7 == 3)
                img.setPixel(x, y, qRgb(254, 0, 0));
            else if ((x + 3 * y) % 11 == 0)
                img.setPixel(x, y, qRgb(96, 0, 0));
        }
    return img;
}

QImage fullyLit(int w)
{
    QImage img(w, 28, QImage::Format_RGB32);
    img.fill(kRed);
    return img;
}

// Recolours a copy of src with fresh scratch pictures of the wrong size and
// content (scratch is sized to the picture, never read before written).
struct Run {
    PictureBox insert, sprite{48, 28}, pic2{16, 28};
    int refreshes = 0;
    explicit Run(const QImage &src)
    {
        insert.setImage(src);
        sprite.FillRect(0, 0, 48, 28, kWhite);
        pic2.FillRect(0, 0, 16, 28, kGreen);
        insert.onRefresh = [this] { ++refreshes; };
    }
    void load(int k) { Recolor::LoadColor({insert, sprite, pic2}, k); }
};

// First pixel that differs from the table's outcome, or an empty text.
QString mismatch(const QImage &src, const PictureBox &out, int k)
{
    if (out.Width() != src.width() || out.Height() != src.height())
        return QStringLiteral("size %1 x %2").arg(out.Width()).arg(out.Height());
    for (int x = 0; x < src.width(); ++x)
        for (int y = 0; y < src.height(); ++y) {
            const QRgb want = expected(k, x, y, src.pixel(x, y));
            if (out.Point(x, y) != want)
                return QStringLiteral("(%1, %2): %3, expected %4")
                    .arg(x).arg(y).arg(out.Point(x, y), 8, 16).arg(want, 8, 16);
        }
    return QString();
}

} // namespace

class TstRecolor : public QObject {
    Q_OBJECT

private slots:
    void everyEntry_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("smooth");
        QTest::addColumn<int>("k");
        for (int w : {48, 24, 16})
            for (bool s : {false, true})
                for (int k = -1; k <= 16; ++k)
                    QTest::addRow("%dx28 %s %d", w, s ? "smoothed" : "lattice", k) << w << s << k;
    }
    // Every pixel as the colour table says; patterns only red and yellow on
    // black; an index outside 0..15 changes no picture at all.
    void everyEntry()
    {
        QFETCH(int, width);
        QFETCH(bool, smooth);
        QFETCH(int, k);
        const QImage src = smooth ? smoothed(width) : lattice(width);
        Run r(src);
        const QImage spriteBefore = r.sprite.image().copy(), pic2Before = r.pic2.image().copy();
        r.load(k);
        const QString bad = mismatch(src, r.insert, k);
        QVERIFY2(bad.isEmpty(), qPrintable(bad));
        if (k < 0 || k > 15) {
            QCOMPARE(r.sprite.image(), spriteBefore);
            QCOMPARE(r.pic2.image(), pic2Before);
            QCOMPARE(r.refreshes, 0);
            return;
        }
        QCOMPARE(r.sprite.image().size(), src.size());
        QCOMPARE(r.pic2.image().size(), src.size());
        if (k >= 8 && k <= 11) {
            int red = 0, yellow = 0;
            for (int y = 0; y < 28; ++y)
                for (int x = 0; x < width; ++x) {
                    const QRgb c = r.insert.Point(x, y);
                    QVERIFY(c == kRed || c == kYellow || c == kBlack);
                    red += c == kRed;
                    yellow += c == kYellow;
                }
            QVERIFY(red > 0 && yellow > 0);
            QVERIFY(r.refreshes > 0);
        }
    }

    // Every stored symbol in every entry. "Bright Red" leaves it as stored;
    // the two-colour schemes fill the cell's right-most column, which the
    // stored symbol leaves black. With VORRANT_DUMP_PNG set, the symbols in
    // entries 0..15 (one row each) are written as a PNG sheet (into that
    // folder, or the temporary folder).
    void storedSymbols()
    {
        QImage sheet(4 + 30 * 52, 4 + 16 * 32, QImage::Format_RGB32);
        sheet.fill(qRgb(48, 48, 48));
        for (int n = 0; n < model::ItemArt::kSymbolCount; ++n) {
            const QImage src = model::ItemArt::Symbol(n);
            for (int k = -1; k <= 16; ++k) {
                Run r(src);
                r.load(k);
                const QString bad = mismatch(src, r.insert, k);
                QVERIFY2(bad.isEmpty(), qPrintable(QStringLiteral("symbol %1, entry %2: %3").arg(n).arg(k).arg(bad)));
                if (k == 1)
                    QCOMPARE(r.insert.image(), src);
                if (k >= 0 && k <= 15)
                    QPainter(&sheet).drawImage(4 + n * 52, 4 + k * 32, r.insert.image());
                if (k >= 12 && k <= 15)
                    for (int y = 0; y < 28; ++y)
                        QCOMPARE(r.insert.Point(47, y), kTwoCell[k - 12]);
            }
        }
        const QByteArray where = qgetenv("VORRANT_DUMP_PNG");
        if (!where.isEmpty()) {
            const QString dir = QFileInfo(QString::fromLocal8Bit(where)).isDir() ? QString::fromLocal8Bit(where)
                                                                                : QDir::tempPath();
            const QString file = QDir(dir).filePath(QStringLiteral("vorrant-symbol-colours.png"));
            QVERIFY(sheet.save(file, "PNG"));
            qInfo("symbol colour sheet written to %s", qPrintable(file));
        }
    }

    void sawToothRows_data()
    {
        QTest::addColumn<int>("width");
        for (int w : {48, 24, 16})
            QTest::addRow("%dx28", w) << w;
    }
    // "Saw Tooth Mix" on a fully lit picture shows pic7's rows: red where the
    // pattern is red, yellow where it is green.
    void sawToothRows()
    {
        QFETCH(int, width);
        Run r(fullyLit(width));
        r.load(11);
        for (int y = 0; y < 28; ++y) {
            QByteArray row;
            for (int x = 0; x < width; ++x)
                row += r.insert.Point(x, y) == kRed ? 'R' : r.insert.Point(x, y) == kYellow ? 'G' : '?';
            QCOMPARE(row, QByteArray(kSawKinds[kSawRows[y] - 'A'], width));
        }
    }

    // One set of scratch pictures serves pictures of every size in turn, the
    // way one picker recolours symbols of one size and another cells of another.
    void scratchFollowsEachPicture()
    {
        PictureBox sprite(48, 28), pic2(48, 28);
        int step = 0;
        for (int w : {48, 16, 24, 48, 16})
            for (int k : {10, 14, 3, 8, 11}) {
                const QImage src = step++ % 2 ? smoothed(w) : lattice(w);
                PictureBox insert;
                insert.setImage(src);
                Recolor::LoadColor({insert, sprite, pic2}, k);
                const QString bad = mismatch(src, insert, k);
                QVERIFY2(bad.isEmpty(), qPrintable(QStringLiteral("%1 wide, entry %2: %3").arg(w).arg(k).arg(bad)));
            }
    }

    // RecolorExcept covers picSprite's width and height of picInsert, no more.
    void recolorExceptCoversTheSpriteOnly()
    {
        PictureBox insert(48, 30), sprite(16, 28);
        insert.image().fill(kRed);
        insert.PSet(3, 4, kBlack);
        Recolor::RecolorExcept(insert, sprite, qRgb(1, 2, 3), kBlack);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 48; ++x) {
                const QRgb want = (x == 3 && y == 4) ? kBlack : (x < 16 && y < 28) ? qRgb(1, 2, 3) : kRed;
                QCOMPARE(insert.Point(x, y), want);
            }
    }

    void outOfRangeIndexes()
    {
        for (int k : {INT_MIN, -2, 16, 17, 255, INT_MAX}) {
            const QImage src = smoothed(24);
            Run r(src);
            r.load(k);
            QCOMPARE(r.insert.image(), src);
            QCOMPARE(r.sprite.Width(), 48);
            QCOMPARE(r.pic2.Width(), 16);
        }
    }
};

QTEST_MAIN(TstRecolor)
#include "tst_recolor.moc"
