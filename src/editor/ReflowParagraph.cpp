#include "editor/ReflowParagraph.h"

#include "mainwindow/frmMain.h"
#include "platform/PictureBox.h"

#include <algorithm>
#include <cstring>

namespace Reflow {

using namespace Module1;

namespace {

constexpr int kH = kRowHeight;
const QRgb kBlack = qRgb(0, 0, 0);

bool codeIs(const CanvasItem &it, char a, char b)
{
    return it.Code.size() == 2 && it.Code.at(0) == a && it.Code.at(1) == b;
}
bool isRowStartCode(const CanvasItem &it) { return codeIs(it, '1', '0'); }
bool isParaEndCode(const CanvasItem &it) { return codeIs(it, '1', '3'); }

// Copies h scanlines between two pictures of the same width (or within one
// picture; the ranges may overlap).
void moveRows(QImage &dst, int dstY, const QImage &src, int srcY, int h)
{
    if (h <= 0)
        return;
    if (srcY < 0) { dstY -= srcY; h += srcY; srcY = 0; }
    if (dstY < 0) { srcY -= dstY; h += dstY; dstY = 0; }
    h = std::min({h, src.height() - srcY, dst.height() - dstY});
    if (h <= 0)
        return;
    const int bytes = std::min(src.width(), dst.width()) * 4;
    const bool contiguous = src.bytesPerLine() == dst.bytesPerLine() && src.bytesPerLine() == bytes;
    uchar *d = dst.scanLine(dstY);
    const uchar *s = src.constScanLine(srcY);
    if (contiguous) {
        std::memmove(d, s, size_t(h) * size_t(bytes));
        return;
    }
    if (dstY > srcY && &dst == &src) {
        for (int r = h - 1; r >= 0; --r)
            std::memmove(dst.scanLine(dstY + r), src.constScanLine(srcY + r), size_t(bytes));
    } else {
        for (int r = 0; r < h; ++r)
            std::memmove(dst.scanLine(dstY + r), src.constScanLine(srcY + r), size_t(bytes));
    }
}

void fillRows(QImage &img, int y, int h, QRgb c)
{
    y = std::max(y, 0);
    h = std::min(h, img.height() - y);
    for (int r = 0; r < h; ++r) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y + r));
        std::fill(line, line + img.width(), c);
    }
}


// The code-string character of an item (the rebuild rule) without
// allocating for the common two-character codes.
char fastCodeChar(const CanvasItem &it)
{
    if (it.Code.size() == 2) {
        const char c0 = it.Code.at(0), c1 = it.Code.at(1);
        auto ws = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        if (ws(c0) || ws(c1))
            return c0;
        if (c0 >= '0' && c0 <= '9' && c1 >= '0' && c1 <= '9')
            return char((c0 - '0') * 10 + (c1 - '0'));
    }
    return CodeCharOf(it);
}

// The work strip: one buffer of the canvas width, kept between edits so
// that a re-layout neither allocates nor clears a whole strip.
QImage &stripBuffer(int w, int h)
{
    static QImage buf;
    if (buf.width() != w || buf.height() < h)
        buf = QImage(w, std::max(h, buf.width() == w ? buf.height() * 3 / 2 : h), QImage::Format_RGB32);
    return buf;
}

// Lays the pixel blocks into the strip and blackens everything of the laid
// rows that no block covers.
void composeStrip(QImage &strip, const QImage &canvas, const std::vector<LaidPixels> &pix, int startRow,
                  int startX, int stripRows)
{
    const int W = strip.width();
    const qsizetype sbpl = strip.bytesPerLine();
    const qsizetype cbpl = canvas.bytesPerLine();
    uchar *sbase = strip.bits();
    const uchar *cbase = canvas.constBits();
    const int ch = canvas.height();
    std::vector<int> rowEnd(size_t(stripRows), 0);
    rowEnd[0] = startX;
    auto blank = [&](int x, int y, int w, int h) {
        x = std::max(x, 0);
        w = std::min(w, W - x);
        if (w <= 0)
            return;
        for (int r = 0; r < h; ++r) {
            QRgb *line = reinterpret_cast<QRgb *>(sbase + (y + r) * sbpl) + x;
            std::fill(line, line + w, kBlack);
        }
    };
    // Neighbouring blocks that sit side by side both on the old canvas and in
    // the strip are copied as one run (a whole row piece at a time).
    std::vector<LaidPixels> runs;
    runs.reserve(pix.size() / 8 + 4);
    for (const LaidPixels &p : pix) {
        if (!runs.empty()) {
            LaidPixels &r = runs.back();
            if (p.src.kind == PixelSource::Canvas && r.src.kind == PixelSource::Canvas && p.row == r.row &&
                p.left == r.left + r.width && p.src.sy == r.src.sy && p.src.sx == r.src.sx + r.width &&
                p.width > 0) {
                r.width += p.width;
                continue;
            }
        }
        if (p.width > 0)
            runs.push_back(p);
    }
    for (const LaidPixels &p : runs) {
        const int sr = p.row - startRow;
        if (p.width <= 0 || sr < 0 || sr >= stripRows)
            continue;
        const int dy = sr * kH;
        int w = std::min(p.width, W - p.left);
        if (w <= 0 || p.left < 0)
            continue;
        rowEnd[size_t(sr)] = std::max(rowEnd[size_t(sr)], p.left + w);
        if (p.src.kind == PixelSource::Canvas) {
            const int sx = p.src.sx, sy = p.src.sy;
            const int cw = std::min(w, W - sx);
            if (sx < 0 || sy < 0 || cw <= 0) {
                blank(p.left, dy, w, kH);
                continue;
            }
            const int rows = std::min(kH, ch - sy);
            for (int r = 0; r < rows; ++r)
                std::memcpy(sbase + (dy + r) * sbpl + p.left * 4, cbase + (sy + r) * cbpl + sx * 4,
                            size_t(cw) * 4);
            if (rows < kH)
                blank(p.left, dy + std::max(rows, 0), w, kH - std::max(rows, 0));
            if (cw < w)
                blank(p.left + cw, dy, w - cw, kH);
        } else if (p.src.kind == PixelSource::Picture && p.src.picture) {
            const QImage &pi = p.src.picture->image();
            const int pw = std::min(w, pi.width());
            const int ph = std::min(kH, pi.height());
            for (int r = 0; r < ph; ++r)
                std::memcpy(sbase + (dy + r) * sbpl + p.left * 4, pi.constScanLine(r), size_t(pw) * 4);
            if (ph < kH)
                blank(p.left, dy + ph, w, kH - ph);
            if (pw < w)
                blank(p.left + pw, dy, w - pw, kH);
        } else {
            blank(p.left, dy, w, kH);
        }
    }
    for (int sr = 0; sr < stripRows; ++sr)
        blank(rowEnd[size_t(sr)], sr * kH, W - rowEnd[size_t(sr)], kH);
}

} // namespace

Relayout::Relayout(int startRow, int startX)
    : m_startRow(startRow), m_startX(startX), m_row(startRow), m_rx(startX)
{
    g_ScratchItems.clear();
}

void Relayout::newRow(const CanvasItem &donor, int paraDelta)
{
    m_row += 1;
    m_rx = 0;
    CanvasItem rs;
    rs.setCode("10");
    rs.setParam("7");
    rs.Row = m_row;
    rs.X = 0;
    rs.Y = (m_row - 1) * kH;
    rs.FontIndex = donor.FontIndex;
    rs.ColorIndex = donor.ColorIndex;
    rs.FileNo = donor.FileNo;
    rs.ParaNo = donor.ParaNo + paraDelta;
    g_ScratchItems.push_back(std::move(rs));
    m_pix.push_back(LaidPixels{0, m_row, 0, PixelSource{}});
}

void Relayout::lay(CanvasItem item, int width, PixelSource src, bool paragraphEnd)
{
    item.Row = m_row;
    item.Y = (m_row - 1) * kH;
    item.X = paragraphEnd ? m_rx : m_rx + width;
    static const QByteArray kBlankTag(4, ' ');
    item.PicTag = kBlankTag;
    g_ScratchItems.push_back(std::move(item));
    m_pix.push_back(LaidPixels{m_rx, m_row, width, src});
    m_rx += width;
}

void Relayout::walk(int from, int to, const WalkRules &rules)
{
    for (int k = from; k <= to; ++k) {
        const CanvasItem &it = g_Items[size_t(k)];
        if (isRowStartCode(it))
            continue;
        const bool pend = isParaEndCode(it);
        const int w = pend ? kMarkWidth : it.X - (k > 0 ? g_Items[size_t(k - 1)].X : 0);
        if (m_rx + w > kRowWidth && m_rx > 0 && (!pend || rules.wrapParagraphEnd))
            newRow(it, rules.paraDelta);
        PixelSource src;
        src.kind = PixelSource::Canvas;
        src.sx = pend ? it.X : it.X - w;
        src.sy = it.Y;
        CanvasItem copy = it;
        copy.ParaNo += rules.paraDelta;
        lay(std::move(copy), w, src, pend);
        if (rules.breakAtFullRow && m_rx == kRowWidth && k < to)
            newRow(it, rules.paraDelta);
    }
}

CommitResult Relayout::commit(int replaceFirst, int replaceLast)
{
    FrmMain &m = frmMain();
    CommitResult res;
    const int oldLastItem = int(g_Items.size()) - 1;
    const int oldTotalRows = g_Items.back().Row;
    const int refItem = replaceLast >= replaceFirst ? replaceLast : replaceFirst - 1;
    const int oldLastRow = std::max(m_startRow, g_Items[size_t(refItem)].Row);
    const int paraFile = g_Items[size_t(refItem)].FileNo;
    const int newLastRow = m_row;
    const int delta = newLastRow - oldLastRow;
    const bool rowsBelow = replaceLast < oldLastItem;
    res.oldLastRow = oldLastRow;
    res.newLastRow = newLastRow;
    res.rowsAdded = delta;
    res.firstLaid = replaceFirst;
    res.laidCount = int(g_ScratchItems.size());

    // --- pixels, part 1: compose the re-laid rows in the strip (sources are
    // still at their old places on the canvas). The strip is the whole canvas
    // width; every pixel of it that goes back is written once here.
    platform::PictureBox &canvas = m.picPrint;
    const int W = canvas.Width();
    const int stripRows = newLastRow - m_startRow + 1;
    QImage &strip = stripBuffer(W, stripRows * kH);
    composeStrip(strip, canvas.image(), m_pix, m_startRow, m_startX, stripRows);

    // --- the list: splice the laid items in, shift the later ones.
    const int removed = std::max(0, replaceLast - replaceFirst + 1);
    const int laid = int(g_ScratchItems.size());
    {
        auto first = g_Items.begin() + replaceFirst;
        const int common = std::min(removed, laid);
        std::copy(g_ScratchItems.begin(), g_ScratchItems.begin() + common, first);
        if (laid > removed)
            g_Items.insert(g_Items.begin() + replaceFirst + common, g_ScratchItems.begin() + common,
                           g_ScratchItems.end());
        else if (removed > laid)
            g_Items.erase(g_Items.begin() + replaceFirst + common,
                          g_Items.begin() + replaceFirst + removed);
    }
    for (int k = replaceFirst; k < replaceFirst + laid; ++k)
        g_Items[size_t(k)].Index = k;
    for (int k = replaceFirst + laid; k < int(g_Items.size()); ++k) {
        CanvasItem &it = g_Items[size_t(k)];
        it.Index = k;
        if (delta != 0) {
            it.Row += delta;
            it.Y += delta * kH;
        }
    }
    g_LastItem = int(g_Items.size()) - 1;
    if (g_CodeString.size() == oldLastItem + 1) {
        QByteArray s;
        s.reserve(g_LastItem + 1);
        s.append(g_CodeString.constData(), replaceFirst);
        for (const CanvasItem &it : g_ScratchItems)
            s.append(fastCodeChar(it));
        s.append(g_CodeString.constData() + replaceFirst + removed,
                 g_CodeString.size() - replaceFirst - removed);
        g_CodeString = s;
    } else {
        RebuildCodeString();
    }
    g_RowCount = g_Items.back().Row;
    const int newTotalRows = g_RowCount;

    // --- labels of the later messages move with their rows.
    if (delta != 0) {
        for (int msg = paraFile + 1; msg <= g_FileCount && msg <= int(m.lblFile.size()); ++msg)
            m.lblFile[size_t(msg - 1)].Top += delta * kH;
    }

    // --- pixels, part 2: the canvas grows, the rows below move as one block,
    // vacated rows turn black, the strip goes back.
    if (delta > 0 && g_RowCount >= kVisibleRows)
        canvas.setHeight(canvas.Height() + delta * kH);
    if (canvas.Height() < newTotalRows * kH + 2)
        canvas.setHeight(newTotalRows * kH + 2);
    QImage &img = canvas.image();
    if (delta != 0 && rowsBelow)
        moveRows(img, newLastRow * kH, img, oldLastRow * kH, (oldTotalRows - oldLastRow) * kH);
    if (delta < 0)
        fillRows(img, newTotalRows * kH, (oldTotalRows - newTotalRows) * kH, kBlack);
    // Strip row 0 from the start x, the other rows whole.
    const int y0 = (m_startRow - 1) * kH;
    if (m_startX < W) {
        for (int y = 0; y < kH && y0 + y < img.height(); ++y)
            std::memcpy(reinterpret_cast<QRgb *>(img.scanLine(y0 + y)) + m_startX,
                        reinterpret_cast<const QRgb *>(strip.constScanLine(y)) + m_startX,
                        size_t(W - m_startX) * 4);
    }
    if (stripRows > 1)
        moveRows(img, y0 + kH, strip, kH, (stripRows - 1) * kH);
    m.picCopy.setSize(600, kH);
    canvas.Refresh();
    return res;
}

int CaretItem()
{
    for (int k = 0; k <= g_LastItem && k < int(g_Items.size()); ++k) {
        const CanvasItem &it = g_Items[size_t(k)];
        if (it.X == g_CurX && it.Y == g_CurY)
            return k;
    }
    return -1;
}

int ParagraphLast(int i)
{
    const int last = int(g_Items.size()) - 1;
    const int para = g_Items[size_t(i)].ParaNo;
    int k = i;
    while (k < last && g_Items[size_t(k + 1)].ParaNo == para)
        ++k;
    return k;
}

bool CaretAtEndForAppend()
{
    // The typing test, shared by every appender.
    return frmMain().CaretAtEnd();
}

void ScrollToCaret()
{
    FrmMain &m = frmMain();
    const int max = std::max(0, g_RowCount - kVisibleRows);
    m.VScroll1->setMax(max);
    int value = g_CurY <= 224 ? 0 : g_CurY / kRowHeight - 8;
    value = std::clamp(value, 0, max);
    if (m.VScroll1->Value() != value)
        m.VScroll1->setValue(value);
    m.picPrint.Top = -kRowHeight * m.VScroll1->Value();
    m.picLine.Top = m.picPrint.Top;
    m.refreshCanvas();
}

int GlyphEndWrapLimit(int fontIndex)
{
    if (fontIndex == 5)
        return 512;
    if (fontIndex == 1 || fontIndex == 3)
        return 528;
    return 559;
}

bool ReflowParagraph(const InsertSpec &spec)
{
    FrmMain &m = frmMain();
    const int i = CaretItem();
    if (i < 0)
        return false;
    g_SavedCurX = g_CurX;
    g_SavedCurY = g_CurY;
    const CanvasItem caretItem = g_Items[size_t(i)];
    const int pe = ParagraphLast(i);
    const int oldLastY = g_Items[size_t(pe)].Y;

    Relayout r(caretItem.Row, g_CurX);
    const bool endWrap = g_CurX > spec.endWrapLimit;
    if (endWrap)
        r.newRow(g_Items[size_t(pe)]);
    CanvasItem item;
    item.setCode(spec.code);
    item.setParam(spec.param);
    item.FontIndex = m.cmbFont->ListIndex();
    item.ColorIndex = m.cmbColor->ListIndex();
    item.FileNo = caretItem.FileNo;
    item.ParaNo = caretItem.ParaNo;
    PixelSource src;
    src.kind = spec.picture ? PixelSource::Picture : PixelSource::None;
    src.picture = spec.picture;
    r.lay(item, spec.width, src);
    r.walk(i + 1, pe);
    const CommitResult res = r.commit(i + 1, pe);

    // Rows and scroll.
    if (res.rowsAdded > 0 && g_RowCount >= kVisibleRows) {
        switch (spec.scroll) {
        case ScrollStep::ResetVscroll:
            m.ResetVscroll();
            break;
        case ScrollStep::ScrollToCaret:
            break;   // after the caret is placed below
        case ScrollStep::FollowTyping:
            m.VScroll1->setMax(g_RowCount - kVisibleRows);
            if (oldLastY > 224 && m.VScroll1->Value() < m.VScroll1->Max())
                m.VScroll1->setValue(m.VScroll1->Value() + 1);
            break;
        }
    }

    // Caret: the new item's right edge.
    const int newIndex = i + 1 + (endWrap ? 1 : 0);
    int caretAt = newIndex;
    if (!spec.caretCodes.isEmpty()) {
        caretAt = -1;
        for (int j = i + 1; j <= i + 2 && j <= g_LastItem && caretAt < 0; ++j) {
            for (const QByteArray &c : spec.caretCodes) {
                if (g_Items[size_t(j)].Code == CanvasItem::fixed(c, 2)) {
                    caretAt = j;
                    break;
                }
            }
        }
        if (caretAt < 0)
            caretAt = newIndex;
    }
    g_CurX = g_Items[size_t(caretAt)].X;
    g_CurY = g_Items[size_t(caretAt)].Y;
    if (spec.scroll == ScrollStep::ScrollToCaret && res.rowsAdded > 0 && g_RowCount >= kVisibleRows)
        ScrollToCaret();
    m.refreshCanvas();
    return true;
}

} // namespace Reflow
