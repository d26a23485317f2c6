#include "platform/PictureBox.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {

namespace {
constexpr int kDotsPerMeter96 = 3780;   // 96 DPI

QImage blankImage(int w, int h, QRgb fill)
{
    QImage img(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
    img.setDotsPerMeterX(kDotsPerMeter96);
    img.setDotsPerMeterY(kDotsPerMeter96);
    img.fill(fill);
    return img;
}

// Applies a ternary raster operation (no brush: the pattern counts as black)
// to a source and a destination pixel.
inline QRgb applyRop(unsigned rop, QRgb s, QRgb d)
{
    switch (rop) {
    case SRCCOPY: return s;
    case SRCPAINT: return (s | d) | 0xff000000u;
    case SRCAND: return (s & d) | 0xff000000u;
    case SRCINVERT: return (s ^ d) | 0xff000000u;
    default: break;
    }
    const unsigned code = (rop >> 16) & 0xff;
    unsigned r = 0;
    for (unsigned idx = 0; idx < 8; ++idx) {
        if (!(code & (1u << idx)))
            continue;
        const bool P = idx & 4, S = idx & 2, D = idx & 1;
        if (P)
            continue;   // the pattern is all zero bits
        r |= (S ? s : ~s) & (D ? d : ~d);
    }
    return r | 0xff000000u;
}
} // namespace

int pointsToPixels(double points) { return std::max(1, int(std::lround(points * 96.0 / 72.0))); }

PictureBox::PictureBox(int width, int height, QRgb back)
    : m_img(blankImage(width, height, back)), m_back(back)
{
}

namespace {
// Pixel rows kept in one block with room to grow downwards, so that a canvas
// that grows by one row at a time does not copy itself at every step. Each
// QImage wrapping the block holds a reference to it.
struct RowBuffer {
    std::vector<uchar> bytes;
    int width = 0;
    int capacityRows = 0;
};

void releaseRowBuffer(void *info) { delete static_cast<std::shared_ptr<RowBuffer> *>(info); }

QImage wrapRowBuffer(const std::shared_ptr<RowBuffer> &buf, int h)
{
    QImage img(buf->bytes.data(), buf->width, h, buf->width * 4, QImage::Format_RGB32,
               &releaseRowBuffer, new std::shared_ptr<RowBuffer>(buf));
    img.setDotsPerMeterX(kDotsPerMeter96);
    img.setDotsPerMeterY(kDotsPerMeter96);
    return img;
}
} // namespace

void PictureBox::setSize(int w, int h)
{
    w = std::max(w, 0);
    h = std::max(h, 0);
    const int oldW = m_img.width(), oldH = m_img.height();
    if (w == oldW && h == oldH)
        return;
    if (w == oldW && h > oldH && w > 0 && m_picture.isNull()) {
        // Growing downwards: reuse the row block when it has room and this
        // picture still owns it alone (nobody detached it by writing to a
        // copy, and no copy of the image shares it: a copy taken by image()
        // must keep its pixels when the picture is drawn on afterwards).
        auto *buf = static_cast<RowBuffer *>(m_rows.get());
        const bool owned = buf && !m_img.isNull() && m_img.constBits() == buf->bytes.data() &&
                           buf->width == w && m_img.isDetached();
        if (!owned || h > buf->capacityRows) {
            auto next = std::make_shared<RowBuffer>();
            next->width = w;
            next->capacityRows = std::max(h, oldH + oldH / 2 + 28);
            next->bytes.resize(size_t(next->capacityRows) * size_t(w) * 4);
            for (int y = 0; y < oldH; ++y)
                std::memcpy(next->bytes.data() + size_t(y) * size_t(w) * 4, m_img.constScanLine(y),
                            size_t(w) * 4);
            m_rows = next;
            buf = next.get();
        }
        m_img = wrapRowBuffer(std::static_pointer_cast<RowBuffer>(m_rows), h);
        for (int y = oldH; y < h; ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(m_img.scanLine(y));
            std::fill(line, line + w, m_back);
        }
        return;
    }
    QImage next = blankImage(w, h, m_back);
    if (!m_picture.isNull()) {
        // Area that the new size uncovers shows the stored picture again.
        const int pw = std::min(w, m_picture.width());
        for (int y = 0; y < std::min(h, m_picture.height()); ++y)
            std::memcpy(next.scanLine(y), m_picture.constScanLine(y), size_t(pw) * 4);
    }
    const int cw = std::min(w, oldW);
    const int ch = std::min(h, oldH);
    for (int y = 0; y < ch; ++y)
        std::memcpy(next.scanLine(y), m_img.constScanLine(y), size_t(cw) * 4);
    m_img = std::move(next);
    m_rows.reset();
}

void PictureBox::setBackColor(QRgb c)
{
    m_back = c | 0xff000000u;
    fillBack();
}

void PictureBox::fillBack()
{
    m_img.fill(m_back);
    if (m_picture.isNull())
        return;
    const int pw = std::min(m_img.width(), m_picture.width());
    for (int y = 0; y < std::min(m_img.height(), m_picture.height()); ++y)
        std::memcpy(m_img.scanLine(y), m_picture.constScanLine(y), size_t(pw) * 4);
}

void PictureBox::setPicture(const QImage &img)
{
    m_picture = img.isNull() ? QImage() : img.convertToFormat(QImage::Format_RGB32);
    fillBack();
}

QFont PictureBox::font() const
{
    QFont f(FontName);
    f.setPixelSize(pointsToPixels(FontSize));
    f.setBold(FontBold);
    f.setStyleStrategy(FontSmoothing ? QFont::PreferDefault
                                     : QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

int PictureBox::TextHeight() const { return QFontMetrics(font()).height(); }

int PictureBox::TextWidth(const QString &text) const
{
    return QFontMetrics(font()).horizontalAdvance(text);
}

void PictureBox::Cls()
{
    fillBack();
    CurrentX = 0;
    CurrentY = 0;
}

void PictureBox::Print(const QString &text, bool endLine)
{
    const QFont f = font();
    const QFontMetrics fm(f);
    if (!text.isEmpty() && !m_img.isNull()) {
        QPainter p(&m_img);
        p.setRenderHint(QPainter::TextAntialiasing, FontSmoothing);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setFont(f);
        p.setPen(QColor::fromRgb(ForeColor));
        // Only the strokes are painted; the background stays as it is.
        p.drawText(QPointF(CurrentX, CurrentY + fm.ascent()), text);
    }
    if (endLine) {
        CurrentX = 0;
        CurrentY += fm.height();
    } else {
        CurrentX += fm.horizontalAdvance(text);
    }
}

QRgb PictureBox::Point(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_img.width() || y >= m_img.height())
        return QRgb(-1);
    return m_img.pixel(x, y) | 0xff000000u;
}

void PictureBox::PSet(int x, int y, QRgb c)
{
    if (x < 0 || y < 0 || x >= m_img.width() || y >= m_img.height())
        return;
    m_img.setPixel(x, y, c | 0xff000000u);
}

void PictureBox::Line(int x1, int y1, int x2, int y2, QRgb c)
{
    // Bresenham in 64 bits, last point excluded as GDI draws lines. A line
    // of more than a million steps (and far longer than the picture) is
    // first cut to the picture's neighbourhood, so that no coordinate makes
    // it run for billions of steps; its pixels may then be one off the exact
    // ones.
    long long ax = x1, ay = y1, bx = x2, by = y2;
    const long long W = m_img.width(), H = m_img.height();
    if (std::max(ax, bx) < 0 || std::min(ax, bx) >= W || std::max(ay, by) < 0 || std::min(ay, by) >= H)
        return;
    const long long margin = std::max<long long>(1 << 20, 2 * (W + H) + 16);
    if (std::llabs(bx - ax) > margin || std::llabs(by - ay) > margin) {
        // Liang-Barsky against the picture widened by one pixel: the cut ends
        // lie outside the picture, so where the line starts and whether its
        // end is drawn changes nothing inside it.
        double t0 = 0, t1 = 1;
        const double dx = double(bx - ax), dy = double(by - ay);
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {double(ax) + 1, double(W) - double(ax), double(ay) + 1, double(H) - double(ay)};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0)
                    return;
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
        if (t0 > t1)
            return;
        const long long nx = std::llround(double(ax) + t0 * dx), ny = std::llround(double(ay) + t0 * dy);
        bx = std::llround(double(ax) + t1 * dx);
        by = std::llround(double(ay) + t1 * dy);
        ax = nx;
        ay = ny;
    }
    const long long dx = std::llabs(bx - ax), sx = ax < bx ? 1 : -1;
    const long long dy = -std::llabs(by - ay), sy = ay < by ? 1 : -1;
    long long err = dx + dy;
    long long x = ax, y = ay;
    while (!(x == bx && y == by)) {
        if (x >= 0 && y >= 0 && x < W && y < H)
            m_img.setPixel(int(x), int(y), c | 0xff000000u);
        const long long e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

void PictureBox::FillRect(int x, int y, int w, int h, QRgb c)
{
    // 64-bit bounds: x + w cannot overflow.
    const long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
    const long long x1 = std::min<long long>((long long)x + w, m_img.width());
    const long long y1 = std::min<long long>((long long)y + h, m_img.height());
    if (x1 <= x0 || y1 <= y0)
        return;
    for (long long yy = y0; yy < y1; ++yy) {
        QRgb *line = reinterpret_cast<QRgb *>(m_img.scanLine(int(yy)));
        std::fill(line + x0, line + x1, c | 0xff000000u);
    }
}

void PictureBox::PaintPicture(const PictureBox &src, int x, int y, int w, int h)
{
    StretchBlt(*this, x, y, w, h, src, 0, 0, src.Width(), src.Height(), SRCCOPY);
}

void PictureBox::setImage(const QImage &img)
{
    m_rows.reset();
    m_img = img.convertToFormat(QImage::Format_RGB32);
    m_img.setDotsPerMeterX(kDotsPerMeter96);
    m_img.setDotsPerMeterY(kDotsPerMeter96);
}

void PictureBox::Refresh()
{
    if (onRefresh)
        onRefresh();
}

void BitBlt(PictureBox &dst, int dx, int dy, int w, int h, const PictureBox &src, int sx, int sy,
            unsigned rop)
{
    // Clip against the source, then against the destination, in 64 bits so
    // that no coordinate, however far off, overflows.
    long long DX = dx, DY = dy, W = w, H = h, SX = sx, SY = sy;
    if (SX < 0) { DX -= SX; W += SX; SX = 0; }
    if (SY < 0) { DY -= SY; H += SY; SY = 0; }
    W = std::min<long long>(W, src.Width() - SX);
    H = std::min<long long>(H, src.Height() - SY);
    if (DX < 0) { SX -= DX; W += DX; DX = 0; }
    if (DY < 0) { SY -= DY; H += DY; DY = 0; }
    W = std::min<long long>(W, dst.Width() - DX);
    H = std::min<long long>(H, dst.Height() - DY);
    if (W <= 0 || H <= 0)
        return;
    // Every value is now inside both pictures.
    sx = int(SX);
    sy = int(SY);
    dx = int(DX);
    dy = int(DY);
    w = int(W);
    h = int(H);

    const bool same = (&dst == &src);
    QImage copy;
    const QImage *simg = &src.image();
    if (same) {
        copy = src.image().copy(sx, sy, w, h);
        simg = &copy;
        sx = 0;
        sy = 0;
    }
    QImage &dimg = dst.image();
    for (int row = 0; row < h; ++row) {
        const QRgb *s = reinterpret_cast<const QRgb *>(simg->constScanLine(sy + row)) + sx;
        QRgb *d = reinterpret_cast<QRgb *>(dimg.scanLine(dy + row)) + dx;
        if (rop == SRCCOPY) {
            std::memcpy(d, s, size_t(w) * 4);
        } else {
            for (int i = 0; i < w; ++i)
                d[i] = applyRop(rop, s[i], d[i]);
        }
    }
}

namespace {
// Scaled copy, nearest pixel: combine(source pixel, destination pixel) gives
// the new destination pixel. Parts outside either picture are skipped.
template <typename Combine>
void scaledCopy(PictureBox &dst, int dx, int dy, int dw, int dh, const PictureBox &src, int sx,
                int sy, int sw, int sh, Combine combine)
{
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    const QImage simg = src.image();   // a copy: src may be dst
    QImage &dimg = dst.image();
    // Only the destination pixels inside the picture are visited (64-bit
    // bounds), each reading its nearest source pixel when that one exists.
    const long long tx0 = std::max<long long>(dx, 0), tx1 = std::min<long long>((long long)dx + dw, dimg.width());
    const long long ty0 = std::max<long long>(dy, 0), ty1 = std::min<long long>((long long)dy + dh, dimg.height());
    for (long long ty = ty0; ty < ty1; ++ty) {
        const long long fy = sy + (ty - dy) * sh / dh;
        if (fy < 0 || fy >= simg.height())
            continue;
        const QRgb *s = reinterpret_cast<const QRgb *>(simg.constScanLine(int(fy)));
        QRgb *d = reinterpret_cast<QRgb *>(dimg.scanLine(int(ty)));
        for (long long tx = tx0; tx < tx1; ++tx) {
            const long long fx = sx + (tx - dx) * sw / dw;
            if (fx < 0 || fx >= simg.width())
                continue;
            d[tx] = combine(s[fx] | 0xff000000u, d[tx]);
        }
    }
}
} // namespace

void StretchBlt(PictureBox &dst, int dx, int dy, int dw, int dh, const PictureBox &src, int sx,
                int sy, int sw, int sh, unsigned rop)
{
    scaledCopy(dst, dx, dy, dw, dh, src, sx, sy, sw, sh,
               [rop](QRgb s, QRgb d) { return applyRop(rop, s, d); });
}

void TransparentBlt(PictureBox &dst, int dx, int dy, int dw, int dh, const PictureBox &src,
                    int sx, int sy, int sw, int sh, QRgb key)
{
    key |= 0xff000000u;
    scaledCopy(dst, dx, dy, dw, dh, src, sx, sy, sw, sh,
               [key](QRgb s, QRgb d) { return s == key ? d : s; });
}

void GdiRectangle(PictureBox &dst, int left, int top, int right, int bottom, QRgb pen,
                  long long fill)
{
    if (right <= left || bottom <= top)
        return;
    // Edges beyond the picture are moved to just outside it (where they draw
    // nothing), so that every width below fits an int.
    const int l = int(std::max<long long>(left, -1)), t = int(std::max<long long>(top, -1));
    const int r = int(std::min<long long>(right, (long long)dst.Width() + 1));
    const int b = int(std::min<long long>(bottom, (long long)dst.Height() + 1));
    if (r <= l || b <= t)
        return;
    if (fill >= 0)
        dst.FillRect(l, t, r - l, b - t, QRgb(fill));
    if (top == t)
        dst.FillRect(l, t, r - l, 1, pen);
    if (bottom == b)
        dst.FillRect(l, b - 1, r - l, 1, pen);
    if (left == l)
        dst.FillRect(l, t, 1, b - t, pen);
    if (right == r)
        dst.FillRect(r - 1, t, 1, b - t, pen);
}

} // namespace platform
