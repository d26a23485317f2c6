#pragma once
// A picture surface with a persistent drawing buffer, the way the editor's
// picture boxes behave: a back colour that erases and fills when set, a fore
// colour and font for printed text, a print position that a printed line
// advances, and a size that keeps the top-left pixels when it changes.
// Pixels are RGB32; the surface counts 96 dots per inch, so a point size
// converts to pixels as 4/3 (18 pt = 24 px).

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

// Windows colour integer (0x00BBGGRR) <-> QRgb.
constexpr unsigned vbRGB(int r, int g, int b) { return unsigned(r) | (unsigned(g) << 8) | (unsigned(b) << 16); }
inline QRgb fromVbColor(unsigned c) { return qRgb(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff)); }
inline unsigned toVbColor(QRgb c) { return vbRGB(qRed(c), qGreen(c), qBlue(c)); }

// Pixel size of a font of the given point size at 96 DPI.
int pointsToPixels(double points);

class PictureBox {
public:
    explicit PictureBox(int width = 16, int height = 28, QRgb back = qRgb(0, 0, 0));

    // Size. A change keeps the pixels at the top left; new area gets BackColor.
    int Width() const { return m_img.width(); }
    int Height() const { return m_img.height(); }
    void setWidth(int w) { setSize(w, Height()); }
    void setHeight(int h) { setSize(Width(), h); }
    void setSize(int w, int h);

    // Position in its container (only used by the visible canvas and strips).
    int Left = 0;
    int Top = 0;
    bool Visible = true;

    QRgb BackColor() const { return m_back; }
    // Setting the back colour erases everything and fills with it.
    void setBackColor(QRgb c);
    QRgb ForeColor = qRgb(0, 0, 0);

    // Font used by Print.
    QString FontName = QStringLiteral("AR PL UMing CN");
    double FontSize = 9.0;     // points; fractional sizes (5.5) allowed
    bool FontBold = false;
    bool FontSmoothing = false; // glyphs are printed without smoothing by default
    QFont font() const;
    int TextHeight() const;    // line height of the current font in pixels
    int TextWidth(const QString &text) const;

    // Print position.
    double CurrentX = 0;
    double CurrentY = 0;

    // Fills with the back colour and sets the print position to (0, 0).
    void Cls();
    // Prints text at the print position in the fore colour without painting
    // the background. With endLine the position goes back to x 0 and one
    // line of the current size down; otherwise x advances past the text.
    void Print(const QString &text, bool endLine = true);

    QRgb Point(int x, int y) const;   // -1 outside the picture
    void PSet(int x, int y, QRgb c);
    void Line(int x1, int y1, int x2, int y2, QRgb c);   // end point excluded
    void FillRect(int x, int y, int w, int h, QRgb c);

    // Draws the whole of src into this picture at (x, y) scaled to w x h,
    // nearest column and row: a whole-number stretch repeats every source
    // column that many times.
    void PaintPicture(const PictureBox &src, int x, int y, int w, int h);

    QImage &image() { return m_img; }
    const QImage &image() const { return m_img; }
    void setImage(const QImage &img);   // replaces the picture (converted to RGB32)

    // The stored picture: shown from the top-left corner beneath what is
    // drawn and clipped to the box. Cls, a new back colour and a wider or
    // taller size show it again where it reaches. A null image removes it.
    void setPicture(const QImage &img);
    const QImage &Picture() const { return m_picture; }

    // Asks the widget that shows this picture to repaint.
    void Refresh();
    std::function<void()> onRefresh;

private:
    QImage m_img;
    QRgb m_back;
    std::shared_ptr<void> m_rows;   // row block with room to grow (see setSize)
    QImage m_picture;

    void fillBack();   // back colour, then the stored picture
};

// Raster operation codes.
enum RasterOp : unsigned {
    SRCCOPY = 0x00CC0020,
    SRCPAINT = 0x00EE0086,
    SRCAND = 0x008800C6,
    SRCINVERT = 0x00660046,
    SRCERASE = 0x00440328,
    NOTSRCCOPY = 0x00330008,
    NOTSRCERASE = 0x001100A6,
    MERGEPAINT = 0x00BB0226,
    DSTINVERT = 0x00550009,
    BLACKNESS = 0x00000042,
    WHITENESS = 0x00FF0062,
};

// Copies a w x h block of src at (sx, sy) to dst at (dx, dy) combined by rop.
// Parts of the source or destination rectangle outside their picture are
// skipped: only what exists is copied. src may be dst (overlap is handled).
void BitBlt(PictureBox &dst, int dx, int dy, int w, int h, const PictureBox &src, int sx, int sy,
            unsigned rop = SRCCOPY);
// Scaled copy (nearest pixel) of src's sw x sh block into dst's dw x dh block.
void StretchBlt(PictureBox &dst, int dx, int dy, int dw, int dh, const PictureBox &src, int sx,
                int sy, int sw, int sh, unsigned rop = SRCCOPY);
// Copy that leaves dst alone wherever the source pixel equals key.
void TransparentBlt(PictureBox &dst, int dx, int dy, int dw, int dh, const PictureBox &src,
                    int sx, int sy, int sw, int sh, QRgb key);
// The GDI rectangle: outline in pen from (left, top) to (right - 1, bottom - 1);
// the inside is filled with fill unless fill is hollow (std::nullopt-like: -1).
void GdiRectangle(PictureBox &dst, int left, int top, int right, int bottom, QRgb pen,
                  long long fill = -1);

} // namespace platform
