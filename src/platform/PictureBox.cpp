#include "platform/PictureBox.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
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
    // Bresenham, last point excluded as GDI draws lines.
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    while (!(x == x2 && y == y2)) {
        PSet(x, y, c);
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

void PictureBox::FillRect(int x, int y, int w, int h, QRgb c)
{
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, m_img.width()), y1 = std::min(y + h, m_img.height());
    for (int yy = y0; yy < y1; ++yy) {
        QRgb *line = reinterpret_cast<QRgb *>(m_img.scanLine(yy));
        std::fill(line + x0, line + std::max(x0, x1), c | 0xff000000u);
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
    // Clip against the source, then against the destination.
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    w = std::min(w, src.Width() - sx);
    h = std::min(h, src.Height() - sy);
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    w = std::min(w, dst.Width() - dx);
    h = std::min(h, dst.Height() - dy);
    if (w <= 0 || h <= 0)
        return;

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
    for (int y = 0; y < dh; ++y) {
        const int ty = dy + y;
        const int fy = sy + int((long long)y * sh / dh);
        if (ty < 0 || ty >= dimg.height() || fy < 0 || fy >= simg.height())
            continue;
        const QRgb *s = reinterpret_cast<const QRgb *>(simg.constScanLine(fy));
        QRgb *d = reinterpret_cast<QRgb *>(dimg.scanLine(ty));
        for (int x = 0; x < dw; ++x) {
            const int tx = dx + x;
            const int fx = sx + int((long long)x * sw / dw);
            if (tx < 0 || tx >= dimg.width() || fx < 0 || fx >= simg.width())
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
    if (fill >= 0)
        dst.FillRect(left, top, right - left, bottom - top, QRgb(fill));
    dst.FillRect(left, top, right - left, 1, pen);
    dst.FillRect(left, bottom - 1, right - left, 1, pen);
    dst.FillRect(left, top, 1, bottom - top, pen);
    dst.FillRect(right - 1, top, 1, bottom - top, pen);
}

} // namespace platform
