// Every pixel operation of the picture surfaces clips to both pictures, as
// the system's raster functions do: whatever the coordinates (negative,
// huge, negative sizes, sums that overflow 32 bits), only pixels inside the
// pictures are read or written, and each result equals a per-pixel model
// computed in 64 bits. Run under the sanitizer build, an access outside an
// image or an overflow is reported as well.
#include "platform/PictureBox.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

#include <climits>

using namespace platform;

namespace {

// The two pictures differ in both width and height, so a bound checked against the wrong picture
// shows up.
constexpr int kDstW = 16, kDstH = 12, kSrcW = 10, kSrcH = 7;

// Pictures whose every pixel differs, so that a pixel taken from the wrong
// place shows.
PictureBox pattern(int w, int h, int salt)
{
    PictureBox p(w, h);
    // Each channel mixes x, y and the salt, so neighbouring pixels and the two pictures (salts 1
    // and 99) differ; & 0xff keeps each channel within a byte.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.image().setPixel(x, y, qRgb((x * 13 + salt) & 0xff, (y * 29 + salt * 3) & 0xff, (x * y + salt * 7) & 0xff));
    return p;
}

QRgb at(const QImage &img, long long x, long long y)
{
    // Reads the raw scanline and forces alpha opaque so comparisons ignore alpha; every caller
    // passes only coordinates inside the image.
    return reinterpret_cast<const QRgb *>(img.constScanLine(int(y)))[x] | 0xff000000u;
}

// Takes 64-bit values, so the sums the models compute, such as sx + (x - dx), are tested without
// wrapping.
bool inside(long long x, long long y, long long w, long long h) { return x >= 0 && y >= 0 && x < w && y < h; }

QRgb ropModel(unsigned rop, QRgb s, QRgb d)
{
    switch (rop) {
    case SRCCOPY: return s | 0xff000000u;
    case SRCPAINT: return (s | d) | 0xff000000u;
    case SRCAND: return (s & d) | 0xff000000u;
    case SRCINVERT: return (s ^ d) | 0xff000000u;
    default: return 0;
    }
}

// The model: each destination pixel, in 64 bits.
QImage modelBitBlt(const QImage &dst, long long dx, long long dy, long long w, long long h, const QImage &src,
                   long long sx, long long sy, unsigned rop)
{
    QImage out = dst.copy();
    // The model walks only destination pixels, so its work is 16 × 12 however large w and h are,
    // and the 64-bit dx + w cannot wrap, not even for INT_MAX + INT_MAX.
    for (long long y = 0; y < dst.height(); ++y)
        for (long long x = 0; x < dst.width(); ++x) {
            // A zero or negative w or h leaves no x that passes: dx 2 with w -5 asks for 2 <= x <
            // -3.
            if (!(x >= dx && x < dx + w && y >= dy && y < dy + h))
                continue;
            // The source pixel sits at the same offset from sx; a position outside the source
            // leaves the destination pixel as it was.
            const long long fx = sx + (x - dx), fy = sy + (y - dy);
            if (inside(fx, fy, src.width(), src.height()))
                out.setPixel(int(x), int(y), ropModel(rop, at(src, fx, fy), at(dst, x, y)));
        }
    return out;
}

QImage modelStretch(const QImage &dst, long long dx, long long dy, long long dw, long long dh, const QImage &src,
                    long long sx, long long sy, long long sw, long long sh, long long key)
{
    QImage out = dst.copy();
    // A non-positive size on either side draws nothing, which is what the StretchBlt rows with
    // negative sizes expect.
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return out;
    for (long long y = 0; y < dst.height(); ++y)
        for (long long x = 0; x < dst.width(); ++x) {
            if (!(x >= dx && x < dx + dw && y >= dy && y < dy + dh))
                continue;
            // Nearest neighbour by truncating division: stretching 10 columns over 16, destination
            // column 15 reads source column 15 × 10 / 16 = 9. The product stays below about 2^62,
            // so it fits in 64 bits.
            const long long fx = sx + (x - dx) * sw / dw, fy = sy + (y - dy) * sh / dh;
            if (!inside(fx, fy, src.width(), src.height()))
                continue;
            const QRgb s = at(src, fx, fy);
            // A key of -1 turns transparency off; otherwise a source pixel equal to the key, with
            // alpha forced, leaves the destination pixel unchanged.
            if (key >= 0 && s == (QRgb(key) | 0xff000000u))
                continue;
            out.setPixel(int(x), int(y), s);
        }
    return out;
}

QImage modelRectangle(const QImage &dst, long long l, long long t, long long r, long long b, QRgb pen, long long fill)
{
    QImage out = dst.copy();
    if (r <= l || b <= t)
        return out;
    for (long long y = 0; y < dst.height(); ++y)
        for (long long x = 0; x < dst.width(); ++x) {
            if (!(x >= l && x < r && y >= t && y < b))
                continue;
            // The first and last column and row take the pen; inner pixels take the fill, or keep
            // their colour when fill is -1.
            if (x == l || x == r - 1 || y == t || y == b - 1)
                out.setPixel(int(x), int(y), pen | 0xff000000u);
            else if (fill >= 0)
                out.setPixel(int(x), int(y), QRgb(fill) | 0xff000000u);
        }
    return out;
}

// Bresenham over the whole line (short lines only), end point excluded.
QImage modelLine(const QImage &dst, long long x1, long long y1, long long x2, long long y2, QRgb c)
{
    QImage out = dst.copy();
    // Integer Bresenham with one combined error term: each step moves x, y or both toward the end
    // point.
    const long long dx = std::llabs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const long long dy = -std::llabs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    long long err = dx + dy, x = x1, y = y1;
    // The loop stops on reaching (x2, y2) without painting it, and it visits every point of the
    // line inside or outside the picture, which is why runCase uses it only for lines of at most
    // 200000 steps.
    while (!(x == x2 && y == y2)) {
        if (inside(x, y, dst.width(), dst.height()))
            out.setPixel(int(x), int(y), c | 0xff000000u);
        const long long e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
    return out;
}

bool same(const QImage &a, const QImage &b)
{
    // Only a's size drives the loop; runCase checks the picture size before comparing, so both
    // images are 16 × 12 here.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (at(a, x, y) != at(b, x, y))
                return false;
    return true;
}

// Coordinates that break naive clipping: far off, at the limits of 32 bits,
// and around the pictures' edges.
const int kValues[] = {INT_MIN, INT_MIN + 1, -1000000007, -65536, -17, -16, -10, -3, -1, 0, 1, 2, 6, 9, 10,
                       11, 15, 16, 17, 40, 65536, 1000000007, INT_MAX - 16, INT_MAX - 1, INT_MAX};

enum Op { OpBitBlt, OpBitBltSelf, OpStretch, OpStretchSelf, OpTransparent, OpPaint, OpFill, OpRectangle, OpLine,
          OpPoint };

// Runs one operation with the given coordinates; returns an empty string or
// what differs from the model.
QString runCase(Op op, const QList<int> &v)
{
    PictureBox dst = pattern(kDstW, kDstH, 1);
    const PictureBox src = pattern(kSrcW, kSrcH, 99);
    // A deep copy taken before the operation, so in the onto-itself cases the model reads the
    // source as it was before any write.
    const QImage before = dst.image().copy();
    QImage expected;
    switch (op) {
    case OpBitBlt:
        BitBlt(dst, v[0], v[1], v[2], v[3], src, v[4], v[5], SRCINVERT);
        expected = modelBitBlt(before, v[0], v[1], v[2], v[3], src.image(), v[4], v[5], SRCINVERT);
        break;
    case OpBitBltSelf:
        BitBlt(dst, v[0], v[1], v[2], v[3], dst, v[4], v[5], SRCCOPY);
        expected = modelBitBlt(before, v[0], v[1], v[2], v[3], before, v[4], v[5], SRCCOPY);
        break;
    case OpStretch:
        StretchBlt(dst, v[0], v[1], v[2], v[3], src, v[4], v[5], v[6], v[7], SRCCOPY);
        expected = modelStretch(before, v[0], v[1], v[2], v[3], src.image(), v[4], v[5], v[6], v[7], -1);
        break;
    case OpStretchSelf:
        StretchBlt(dst, v[0], v[1], v[2], v[3], dst, v[4], v[5], v[6], v[7], SRCCOPY);
        expected = modelStretch(before, v[0], v[1], v[2], v[3], before, v[4], v[5], v[6], v[7], -1);
        break;
    case OpTransparent: {
        // The key is a real source pixel, so the keyed skip is exercised whenever the copied
        // region covers a pixel of that colour.
        const QRgb key = src.Point(3, 2);
        TransparentBlt(dst, v[0], v[1], v[2], v[3], src, v[4], v[5], v[6], v[7], key);
        expected = modelStretch(before, v[0], v[1], v[2], v[3], src.image(), v[4], v[5], v[6], v[7], key);
        break;
    }
    case OpPaint:
        dst.PaintPicture(src, v[0], v[1], v[2], v[3]);
        // PaintPicture is modelled as a stretch of the whole 10 × 7 source into the given
        // rectangle.
        expected = modelStretch(before, v[0], v[1], v[2], v[3], src.image(), 0, 0, kSrcW, kSrcH, -1);
        break;
    case OpFill:
        dst.FillRect(v[0], v[1], v[2], v[3], qRgb(1, 2, 3));
        // The fill is modelled as a rectangle whose pen and fill are both the colour; x + w and y
        // + h are summed in 64 bits, so 5 + INT_MAX does not wrap negative.
        expected = modelRectangle(before, v[0], v[1], (long long)v[0] + v[2], (long long)v[1] + v[3], qRgb(1, 2, 3),
                                  qRgb(1, 2, 3));
        break;
    case OpRectangle:
        // An odd v[4], negative ones included since -1 % 2 is -1, asks for a blue fill; an even
        // one passes -1 for a hollow rectangle.
        GdiRectangle(dst, v[0], v[1], v[2], v[3], qRgb(200, 0, 0), v[4] % 2 ? qRgb(0, 0, 200) : -1);
        expected = modelRectangle(before, v[0], v[1], v[2], v[3], qRgb(200, 0, 0), v[4] % 2 ? qRgb(0, 0, 200) : -1);
        break;
    case OpLine: {
        dst.Line(v[0], v[1], v[2], v[3], qRgb(0, 250, 0));
        const long long len = std::max(std::llabs((long long)v[2] - v[0]), std::llabs((long long)v[3] - v[1]));
        // Beyond 200000 steps the per-point model would take too long, so only a weaker rule is
        // checked: each changed pixel must hold the line's colour.
        if (len <= 200000) {
            expected = modelLine(before, v[0], v[1], v[2], v[3], qRgb(0, 250, 0));
        } else {
            // A line of billions of pixels: what lands in the picture is the
            // line's colour; every other pixel is unchanged.
            for (int y = 0; y < kDstH; ++y)
                for (int x = 0; x < kDstW; ++x)
                    if (dst.Point(x, y) != before.pixel(x, y) && dst.Point(x, y) != qRgb(0, 250, 0))
                        return QStringLiteral("a long line wrote a foreign colour at (%1, %2)").arg(x).arg(y);
            return QString();
        }
        break;
    }
    case OpPoint: {
        dst.PSet(v[0], v[1], qRgb(7, 7, 7));
        expected = before.copy();
        if (inside(v[0], v[1], kDstW, kDstH))
            expected.setPixel(v[0], v[1], qRgb(7, 7, 7));
        const QRgb got = dst.Point(v[2], v[3]);
        // An outside read must return QRgb(-1), all bits set; an inside read must return the
        // stored pixel with alpha forced.
        const QRgb want = inside(v[2], v[3], kDstW, kDstH) ? at(dst.image(), v[2], v[3]) : QRgb(-1);
        if (got != want)
            return QStringLiteral("Point read %1, expected %2").arg(got, 0, 16).arg(want, 0, 16);
        break;
    }
    }
    if (dst.Width() != kDstW || dst.Height() != kDstH)
        return QStringLiteral("the picture changed its size");
    return same(dst.image(), expected) ? QString() : QStringLiteral("pixels differ from the model");
}

const char *const kOpNames[] = {"BitBlt", "BitBlt onto itself", "StretchBlt", "StretchBlt onto itself",
                                "TransparentBlt", "PaintPicture", "FillRect", "GdiRectangle", "Line", "PSet/Point"};

} // namespace

// clipped runs named edge cases one at a time and sweep runs random combinations from kValues;
// both go through runCase and its models.
class TstPictureClip : public QObject {
    Q_OBJECT
private slots:
    // Named cases: the classic ways clipping goes wrong.
    void clipped_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QList<int>>("v");
        const int MAX = INT_MAX, MIN = INT_MIN;
        auto row = [](Op op, const char *name, QList<int> v) {
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(kOpNames[op]), QLatin1String(name))))
                << int(op) << v;
        };
        for (Op op : {OpBitBlt, OpBitBltSelf}) {
            row(op, "plain copy", {2, 3, 5, 4, 1, 1});
            row(op, "source partly left and above", {2, 3, 8, 8, -4, -2});
            row(op, "destination partly off every side", {-3, -2, 30, 30, 0, 0});
            row(op, "width INT_MAX", {0, 0, MAX, 3, 0, 0});
            // Here dx + w is 2 × INT_MAX, which wraps negative in 32 bits; the destination starts
            // far to the right, so nothing may change.
            row(op, "width and height INT_MAX from far right", {MAX, MAX, MAX, MAX, 0, 0});
            row(op, "source x INT_MIN", {0, 0, 5, 5, MIN, 0});
            row(op, "destination x INT_MIN, width INT_MAX", {MIN, 0, MAX, 5, 0, 0});
            // The distance from destination origin INT_MIN to source origin INT_MAX is 2^32 - 1,
            // beyond 32 bits; no destination pixel lies in range, so nothing may change.
            row(op, "source x INT_MAX, destination x INT_MIN", {MIN, MIN, 5, 5, MAX, MAX});
            row(op, "negative width", {2, 2, -5, 3, 0, 0});
            row(op, "width INT_MIN", {2, 2, MIN, MIN, 0, 0});
        }
        for (Op op : {OpStretch, OpStretchSelf, OpTransparent}) {
            row(op, "plain stretch", {1, 1, 12, 9, 0, 0, 10, 7});
            row(op, "shrink from a source partly outside", {0, 0, 5, 5, -5, -5, 20, 20});
            row(op, "destination INT_MAX wide", {0, 0, MAX, 4, 0, 0, 10, 7});
            row(op, "destination from INT_MIN, INT_MAX wide", {MIN, MIN, MAX, MAX, 0, 0, 3, 3});
            // With a source INT_MAX wide the step is huge: destination column 1 already reads
            // source column INT_MAX / 16, far outside, so only pixel (0, 0) can be drawn.
            row(op, "source INT_MAX wide", {0, 0, 16, 12, 0, 0, MAX, MAX});
            row(op, "source from INT_MIN, INT_MAX wide", {0, 0, 16, 12, MIN, MIN, MAX, MAX});
            row(op, "negative sizes", {0, 0, -16, 12, 0, 0, 10, -7});
        }
        row(OpPaint, "whole picture far off", {MAX, MAX, MAX, MAX});
        row(OpPaint, "from INT_MIN, INT_MAX big", {MIN, MIN, MAX, MAX});
        row(OpFill, "INT_MAX sizes at INT_MAX", {MAX, MAX, MAX, MAX});
        row(OpFill, "from INT_MIN to past the picture", {MIN, MIN, MAX, MAX});
        row(OpFill, "x + w overflows", {5, 5, MAX, MAX});
        row(OpFill, "negative sizes", {5, 5, -3, -3});
        row(OpRectangle, "from INT_MIN to INT_MAX", {MIN, MIN, MAX, MAX, 1});
        row(OpRectangle, "edges just outside", {-1, -1, 17, 13, 1});
        row(OpRectangle, "hollow, inside", {2, 2, 9, 9, 0});
        row(OpLine, "across the whole 32-bit range", {MIN, MIN, MAX, MAX});
        row(OpLine, "horizontal through the picture", {MIN, 5, MAX, 5});
        row(OpLine, "steep through the picture", {3, MIN, 4, MAX});
        row(OpLine, "ends inside", {-20, -7, 8, 6});
        row(OpPoint, "far off", {MIN, MAX, MAX, MIN});
        row(OpPoint, "edges", {15, 11, 16, 12});
    }
    void clipped()
    {
        QFETCH(int, op);
        QFETCH(QList<int>, v);
        // Pads every row to eight values, so runCase can index up to v[7] whatever the row gave.
        while (v.size() < 8)
            v.append(0);
        QElapsedTimer t;
        t.start();
        const QString problem = runCase(Op(op), v);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // An operation that loops over the requested coordinates instead of the clipped ones would
        // need far more than 2 seconds on ranges near 2^32.
        QVERIFY2(t.elapsed() < 2000, "the operation ran through coordinates outside the pictures");
    }

    // Every operation with coordinates drawn from the table of awkward
    // values, many times over (seeded, so a failure replays).
    void sweep()
    {
        QRandomGenerator rng(16);
        const int n = int(sizeof kValues / sizeof kValues[0]);
        QElapsedTimer t;
        t.start();
        // 10 operations × 1500 cases make 15000 runs; all eight values are drawn even when an
        // operation uses fewer.
        for (int op = OpBitBlt; op <= OpPoint; ++op) {
            for (int i = 0; i < 1500; ++i) {
                QList<int> v;
                for (int k = 0; k < 8; ++k)
                    v.append(kValues[rng.bounded(n)]);
                const QString problem = runCase(Op(op), v);
                if (!problem.isEmpty()) {
                    QStringList vs;
                    for (int x : v)
                        vs << QString::number(x);
                    // The message names the operation and all eight values, which runCase with the
                    // same operation and list reproduces directly.
                    QFAIL(qPrintable(QStringLiteral("%1 (%2): %3").arg(QLatin1String(kOpNames[op]), vs.join(", "), problem)));
                }
            }
        }
        QVERIFY2(t.elapsed() < 60000, "the sweep took too long");
    }
};

QTEST_MAIN(TstPictureClip)
#include "tst_pictureclip.moc"
