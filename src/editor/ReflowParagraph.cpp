#include "editor/ReflowParagraph.h"
#include "model/AppContext.h"

#include "editor/CanvasEditor.h"
#include "platform/PictureBox.h"

#include <algorithm>
#include <cstring>


namespace Reflow {

using namespace CanvasItems;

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


// The work strip: one buffer of the canvas width, kept between edits so
// that a re-layout neither allocates nor clears a whole strip.
QImage &stripBuffer(int w, int h)
{
    static QImage buf;
    if (buf.width() != w || buf.height() < h)
        buf = QImage(w, std::max(h, buf.width() == w ? buf.height() * 3 / 2 : h), QImage::Format_RGB32);
    return buf;
}

// Neighbouring blocks that sit side by side both on the old canvas and in
// the new layout are handled as one run (a whole row piece at a time).
// Blocks of no width are dropped. The result lives in a buffer kept between
// edits.
const std::vector<LaidPixels> &mergeRuns(const std::vector<LaidPixels> &pix)
{
    static std::vector<LaidPixels> runs;
    runs.clear();
    for (const LaidPixels &p : pix) {
        if (p.width <= 0)
            continue;
        if (!runs.empty()) {
            LaidPixels &r = runs.back();
            if (p.src.kind == PixelSource::Canvas && r.src.kind == PixelSource::Canvas && p.row == r.row &&
                p.left == r.left + r.width && p.src.sy == r.src.sy && p.src.sx == r.src.sx + r.width) {
                r.width += p.width;
                continue;
            }
        }
        runs.push_back(p);
    }
    return runs;
}

// A 32-bit picture seen as raw rows: scanLine() on a non-const QImage checks
// for a detach on every call, so the base is fetched once.
struct Raster {
    uchar *base = nullptr;
    qsizetype bpl = 0;
    int width = 0;
    int height = 0;
    QRgb *line(int y) const { return reinterpret_cast<QRgb *>(base + y * bpl); }
};

Raster rasterOf(QImage &img)
{
    return Raster{img.bits(), img.bytesPerLine(), img.width(), img.height()};
}

// A black scanline to copy from: a block copy is much faster than a store
// per pixel.
const QRgb *blackLine(int w)
{
    static std::vector<QRgb> line;
    if (int(line.size()) < w)
        line.assign(size_t(w), kBlack);
    return line.data();
}

void blankRect(const Raster &r, int x, int y, int w, int h)
{
    x = std::max(x, 0);
    w = std::min(w, r.width - x);
    if (w <= 0)
        return;
    const QRgb *black = blackLine(w);
    for (int k = 0; k < h; ++k)
        std::memcpy(r.line(y + k) + x, black, size_t(w) * 4);
}

// The right edge of the laid pixels in every laid row (row 0 of the laid
// range starts at startX).
void laidRowEnds(std::vector<int> &rowEnd, const std::vector<LaidPixels> &runs, int W, int startRow, int startX,
                 int laidRows)
{
    rowEnd.assign(size_t(laidRows), 0);
    rowEnd[0] = startX;
    for (const LaidPixels &p : runs) {
        const int sr = p.row - startRow;
        if (sr < 0 || sr >= laidRows)
            continue;
        const int w = std::min(p.width, W - p.left);
        if (w <= 0 || p.left < 0)
            continue;
        rowEnd[size_t(sr)] = std::max(rowEnd[size_t(sr)], p.left + w);
    }
}

// Writes one run at (x, y) of dst: its pixels (from the canvas as it was
// before this re-layout, or from its picture), black where its source has
// none. Overlapping canvas ranges are allowed when the caller orders the runs
// so that no source is overwritten before it is read.
void placeRun(const Raster &dst, int x, int y, int w, const LaidPixels &p, const Raster &canvas)
{
    if (p.src.kind == PixelSource::Canvas) {
        const int sx = p.src.sx, sy = p.src.sy;
        const int cw = std::min(w, canvas.width - sx);
        if (sx < 0 || sy < 0 || cw <= 0) {
            blankRect(dst, x, y, w, kH);
            return;
        }
        const int rows = std::min(kH, canvas.height - sy);
        if (sx == x && sy == y && dst.base == canvas.base && rows == kH) {
            // Already in place.
        } else {
            for (int r = 0; r < rows; ++r)
                std::memmove(dst.line(y + r) + x, canvas.line(sy + r) + sx, size_t(cw) * 4);
        }
        if (rows < kH)
            blankRect(dst, x, y + std::max(rows, 0), w, kH - std::max(rows, 0));
        if (cw < w)
            blankRect(dst, x + cw, y, w - cw, kH);
    } else if (p.src.kind == PixelSource::Picture && p.src.picture) {
        const QImage &pi = p.src.picture->image();
        const int pw = std::min(w, pi.width());
        const int ph = std::min(kH, pi.height());
        for (int r = 0; r < ph; ++r)
            std::memcpy(dst.line(y + r) + x, pi.constScanLine(r), size_t(pw) * 4);
        if (ph < kH)
            blankRect(dst, x, y + ph, w, kH - ph);
        if (pw < w)
            blankRect(dst, x + pw, y, w - pw, kH);
    } else {
        blankRect(dst, x, y, w, kH);
    }
}

// Lays the runs into the strip (row 0 of the strip is canvas row startRow)
// and blackens everything of the laid rows that no run covers.
void composeStrip(QImage &stripImg, QImage &canvasImg, const std::vector<LaidPixels> &runs, int startRow,
                  int startX, int stripRows)
{
    const Raster strip = rasterOf(stripImg);
    const Raster canvas = rasterOf(canvasImg);
    const int W = strip.width;
    static std::vector<int> rowEnd;
    laidRowEnds(rowEnd, runs, W, startRow, startX, stripRows);
    for (const LaidPixels &p : runs) {
        const int sr = p.row - startRow;
        if (sr < 0 || sr >= stripRows)
            continue;
        const int w = std::min(p.width, W - p.left);
        if (w <= 0 || p.left < 0)
            continue;
        placeRun(strip, p.left, sr * kH, w, p, canvas);
    }
    for (int sr = 0; sr < stripRows; ++sr)
        blankRect(strip, rowEnd[size_t(sr)], sr * kH, W - rowEnd[size_t(sr)], kH);
}

// How the runs move on the canvas.
enum class Motion {
    Forward,    // no run moves towards the canvas start: runs placed last to first
    Backward,   // no run moves towards the canvas end: runs placed first to last
    Mixed,      // composed in the strip
};

// Runs can be placed straight on the canvas when the laid blocks follow one
// another, the canvas sources follow one another within the old rows
// startRow..oldLastRow (whole rows of the canvas), nothing is laid left of
// startX on the first row, and every canvas run moves the same way (or stays).
// Then, placing in the order given by Motion, no run overwrites a source
// that is still to be read: a later run's place starts after its own source,
// which starts after every earlier source (and the other way round).
Motion motionOf(const std::vector<LaidPixels> &runs, const QImage &canvas, int startRow, int startX, int lastRow,
                int oldLastRow)
{
    const int W = canvas.width();
    const int canvasHeight = canvas.height();
    bool forward = true, backward = true;
    long long prevDstEnd = -1, prevSrcEnd = -1;
    // Positions in reading order: row * stride + x (every x below 2 W).
    const long long stride = 2LL * W + 1;
    for (const LaidPixels &p : runs) {
        if (p.row < startRow || p.row > lastRow || p.left < 0 || (p.row == startRow && p.left < startX))
            return Motion::Mixed;
        const int w = std::min(p.width, W - p.left);   // what is written
        if (w <= 0)
            continue;
        const long long dst = p.row * stride + p.left;
        if (dst < prevDstEnd)
            return Motion::Mixed;
        prevDstEnd = dst + w;
        if (p.src.kind == PixelSource::Picture && p.src.picture && &p.src.picture->image() == &canvas)
            return Motion::Mixed;   // a picture taken from the canvas itself
        if (p.src.kind != PixelSource::Canvas)
            continue;
        const int sx = p.src.sx, sy = p.src.sy;
        if (sx < 0 || sy < 0 || sx >= W || sy % kH != 0 || sy + kH > canvasHeight)
            return Motion::Mixed;
        const int srcRow = sy / kH + 1;
        if (srcRow < startRow || srcRow > oldLastRow)
            return Motion::Mixed;
        const long long src = srcRow * stride + sx;
        if (src < prevSrcEnd)
            return Motion::Mixed;
        prevSrcEnd = src + std::min(w, W - sx);   // what is read
        if (dst < src)
            forward = false;
        if (dst > src)
            backward = false;
        if (!forward && !backward)
            return Motion::Mixed;
    }
    return forward ? Motion::Forward : Motion::Backward;
}

// Places the runs straight on the canvas (see motionOf) and blackens the
// rest of the laid rows. The rest of a row is blackened while the row is at
// hand: moving forward, just before its runs are placed (every source still
// to be read ends before the rest of this row); moving backward, once they
// are (every source still to be read starts on a later row).
void placeInPlace(QImage &canvasImg, const std::vector<LaidPixels> &runs, Motion motion, int startRow, int startX,
                  int laidRows)
{
    const Raster canvas = rasterOf(canvasImg);
    const int W = canvas.width;
    static std::vector<int> rowEnd;
    laidRowEnds(rowEnd, runs, W, startRow, startX, laidRows);
    auto blankRest = [&](int sr) {
        blankRect(canvas, rowEnd[size_t(sr)], (startRow - 1 + sr) * kH, W - rowEnd[size_t(sr)], kH);
    };
    auto place = [&](const LaidPixels &p) {
        const int w = std::min(p.width, W - p.left);
        if (w > 0)
            placeRun(canvas, p.left, (p.row - 1) * kH, w, p, canvas);
    };
    if (motion == Motion::Forward) {
        int blankedFrom = laidRows;   // rows from here on are done
        for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
            const int sr = it->row - startRow;
            while (blankedFrom > sr)
                blankRest(--blankedFrom);
            place(*it);
        }
        while (blankedFrom > 0)
            blankRest(--blankedFrom);
    } else {
        int blankedTo = 0;   // rows before this are done
        for (const LaidPixels &p : runs) {
            const int sr = p.row - startRow;
            while (blankedTo < sr)
                blankRest(blankedTo++);
            place(p);
        }
        while (blankedTo < laidRows)
            blankRest(blankedTo++);
    }
}

} // namespace

namespace {
std::vector<CanvasItem> &laidBuffer()
{
    static std::vector<CanvasItem> buffer;
    return buffer;
}
} // namespace

Relayout::Relayout(editor::CanvasEditor &ed, int startRow, int startX)
    : m_ed(ed), m_doc(ed.doc()), m_laid(laidBuffer()), m_startRow(startRow), m_startX(startX), m_row(startRow),
      m_rx(startX)
{
    m_laid.clear();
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
    m_laid.push_back(std::move(rs));
    m_pix.push_back(LaidPixels{0, m_row, 0, PixelSource{}});
}

namespace {
// The place of a laid item; its picture tag is cleared.
void placeItem(CanvasItem &item, int row, int rx, int width, bool paragraphEnd)
{
    item.Row = row;
    item.Y = (row - 1) * kH;
    item.X = paragraphEnd ? rx : rx + width;
    static const QByteArray kBlankTag(4, ' ');
    if (!item.PicTag.isSharedWith(kBlankTag))
        item.PicTag = kBlankTag;
}
} // namespace

void Relayout::lay(CanvasItem item, int width, PixelSource src, bool paragraphEnd)
{
    placeItem(item, m_row, m_rx, width, paragraphEnd);
    m_laid.push_back(std::move(item));
    m_pix.push_back(LaidPixels{m_rx, m_row, width, src});
    m_rx += width;
}

void Relayout::walk(int from, int to, const WalkRules &rules)
{
    if (to >= from) {
        // Room for every walked item and a new row per 16 of them.
        const size_t more = size_t(to - from + 1) + size_t(to - from + 1) / 16 + 2;
        m_laid.reserve(m_laid.size() + more);
        m_pix.reserve(m_pix.size() + more);
    }
    for (int k = from; k <= to; ++k) {
        const CanvasItem &it = m_doc.Items[size_t(k)];
        if (isRowStartCode(it))
            continue;
        const bool pend = isParaEndCode(it);
        const int w = pend ? kMarkWidth : it.X - (k > 0 ? m_doc.Items[size_t(k - 1)].X : 0);
        if (m_rx + w > kRowWidth && m_rx > 0 && (!pend || rules.wrapParagraphEnd))
            newRow(it, rules.paraDelta);
        PixelSource src;
        src.kind = PixelSource::Canvas;
        src.sx = pend ? it.X : it.X - w;
        src.sy = it.Y;
        // lay() on a copy made in place.
        CanvasItem &copy = m_laid.emplace_back(it);
        copy.ParaNo += rules.paraDelta;
        placeItem(copy, m_row, m_rx, w, pend);
        m_pix.push_back(LaidPixels{m_rx, m_row, w, src});
        m_rx += w;
        if (rules.breakAtFullRow && m_rx == kRowWidth && k < to)
            newRow(it, rules.paraDelta);
    }
}

CommitResult Relayout::commit(int replaceFirst, int replaceLast, const ViewStep &viewStep)
{
    CommitResult res;
    const int oldLastItem = int(m_doc.Items.size()) - 1;
    const int oldTotalRows = m_doc.Items.back().Row;
    const int refItem = replaceLast >= replaceFirst ? replaceLast : replaceFirst - 1;
    const int oldLastRow = std::max(m_startRow, m_doc.Items[size_t(refItem)].Row);
    const int paraFile = m_doc.Items[size_t(refItem)].FileNo;
    const int newLastRow = m_row;
    const int delta = newLastRow - oldLastRow;
    const bool rowsBelow = replaceLast < oldLastItem;
    res.oldLastRow = oldLastRow;
    res.newLastRow = newLastRow;
    res.rowsAdded = delta;
    res.firstLaid = replaceFirst;
    res.laidCount = int(m_laid.size());

    // --- pixels, part 1: when the runs can be placed straight on the canvas
    // nothing is done yet; otherwise the re-laid rows are composed in the
    // strip now, while the sources are still at their old places. The strip
    // is the whole canvas width; every pixel of it that goes back is written
    // once here.
    platform::PictureBox &canvas = m_doc.picPrint;
    const int W = canvas.Width();
    const int laidRows = newLastRow - m_startRow + 1;
    const std::vector<LaidPixels> &runs = mergeRuns(m_pix);
    const Motion motion = motionOf(runs, canvas.image(), m_startRow, m_startX, newLastRow, oldLastRow);
    QImage *strip = nullptr;
    if (motion == Motion::Mixed) {
        strip = &stripBuffer(W, laidRows * kH);
        composeStrip(*strip, canvas.image(), runs, m_startRow, m_startX, laidRows);
    }

    // --- the list: the laid items replace the old run, the later items
    // shift by the rows gained or lost.
    m_doc.Splice(replaceFirst, replaceLast, m_laid, model::Shift{delta, 0, 0});
    m_doc.RowCount = m_doc.Items.back().Row;
    const int newTotalRows = m_doc.RowCount;

    // --- the canvas height follows the last row (ten rows fit the first 282
    // pixels); it grows here, before the view step sees the new rows, and
    // shrinks after the pixels moved.
    const int fitHeight = kCanvasBaseHeight + kH * std::max(0, newTotalRows - kVisibleRows);
    if (canvas.Height() < fitHeight)
        canvas.setHeight(fitHeight);
    if (viewStep)
        viewStep(res);

    // --- labels of the later messages move with their rows.
    if (delta != 0) {
        for (int msg = paraFile + 1; msg <= m_doc.FileCount && msg <= kMaxMessages; ++msg)
            m_ed.view().label(msg - 1).Top += delta * kH;
    }

    // --- pixels, part 2 (the canvas has grown): the rows below move as one block
    // (down before the re-laid rows are placed, up after), vacated rows turn
    // black, the runs are placed or the strip goes back.
    QImage &img = canvas.image();
    if (delta > 0 && rowsBelow)
        moveRows(img, newLastRow * kH, img, oldLastRow * kH, (oldTotalRows - oldLastRow) * kH);
    if (motion != Motion::Mixed)
        placeInPlace(img, runs, motion, m_startRow, m_startX, laidRows);
    if (delta < 0 && rowsBelow)
        moveRows(img, newLastRow * kH, img, oldLastRow * kH, (oldTotalRows - oldLastRow) * kH);
    if (delta < 0)
        fillRows(img, newTotalRows * kH, (oldTotalRows - newTotalRows) * kH, kBlack);
    if (strip) {
        // Strip row 0 from the start x, the other rows whole.
        const int y0 = (m_startRow - 1) * kH;
        if (m_startX < W) {
            for (int y = 0; y < kH && y0 + y < img.height(); ++y)
                std::memcpy(reinterpret_cast<QRgb *>(img.scanLine(y0 + y)) + m_startX,
                            reinterpret_cast<const QRgb *>(strip->constScanLine(y)) + m_startX,
                            size_t(W - m_startX) * 4);
        }
        if (laidRows > 1)
            moveRows(img, y0 + kH, *strip, kH, (laidRows - 1) * kH);
    }
    m_ed.FitCanvasHeight();
    canvas.Refresh();
    return res;
}

int CaretItem(const model::Document &doc) { return doc.CaretItem(); }

int ParagraphLast(const model::Document &doc, int i) { return doc.ParagraphLast(i); }

void ScrollToY(editor::CanvasEditor &ed, int y)
{
    model::Document &doc = ed.doc();
    editor::EditorView &view = ed.view();
    const int max = std::max(0, doc.RowCount - kVisibleRows);
    view.setScrollMax(max);
    int value = y <= 224 ? 0 : y / kRowHeight - 8;
    value = std::clamp(value, 0, max);
    if (view.scrollValue() != value)
        view.setScrollValue(value);
    view.setCanvasTop(-kRowHeight * view.scrollValue());
    view.refreshCanvas();
}

void ScrollToCaret(editor::CanvasEditor &ed) { ScrollToY(ed, ed.doc().CurY); }

InsertSpec InsertSpec::ForItem(int code, int n, const platform::PictureBox *picture, int width)
{
    InsertSpec spec;
    spec.code = CodeFor(code);
    spec.param = ParamFor(code, n);
    spec.picture = picture;
    spec.width = width;
    spec.endWrapLimit = kRowWidth - width;
    spec.caretCodes = {spec.code};
    spec.scroll = ScrollStep::ResetVscroll;
    return spec;
}

InsertSpec InsertSpec::ForPicker(int code, int n, const platform::PictureBox *picture, int width,
                                 int viewFromCaretRow)
{
    InsertSpec spec = ForItem(code, n, picture, width);
    spec.scroll = ScrollStep::ShowParagraphEnd;
    spec.viewFromCaretRow = viewFromCaretRow;
    return spec;
}

int GlyphEndWrapLimit(int fontIndex)
{
    if (fontIndex == 5)
        return 512;
    if (fontIndex == 1 || fontIndex == 3)
        return 528;
    return 559;
}

bool ReflowParagraph(editor::CanvasEditor &ed, const InsertSpec &spec)
{
    model::Document &doc = ed.doc();
    editor::EditorView &view = ed.view();
    const int i = doc.CaretItem();
    if (i < 0)
        return false;
    doc.SavedCurX = doc.CurX;
    doc.SavedCurY = doc.CurY;
    const CanvasItem caretItem = doc.Items[size_t(i)];
    const int pe = doc.ParagraphLast(i);
    const int oldLastY = doc.Items[size_t(pe)].Y;

    Relayout r(ed, caretItem.Row, doc.CurX);
    const bool endWrap = doc.CurX > spec.endWrapLimit;
    if (endWrap)
        r.newRow(doc.Items[size_t(pe)]);
    CanvasItem item;
    item.setCode(spec.code);
    item.setParam(spec.param);
    item.FontIndex = view.fontIndex();
    item.ColorIndex = view.colorIndex();
    item.FileNo = caretItem.FileNo;
    item.ParaNo = caretItem.ParaNo;
    PixelSource src;
    src.kind = spec.picture ? PixelSource::Picture : PixelSource::None;
    src.picture = spec.picture;
    r.lay(item, spec.width, src);
    r.walk(i + 1, pe);
    // The pickers' view step: the paragraph's former last row becomes the
    // ninth visible row (or the view goes back to row 1).
    Relayout::ViewStep viewStep;
    if (spec.scroll == ScrollStep::ShowParagraphEnd) {
        viewStep = [&](const CommitResult &res) {
            if (res.rowsAdded <= 0 || doc.RowCount < kVisibleRows)
                return;
            if (caretItem.Row >= spec.viewFromCaretRow)
                ScrollToY(ed, oldLastY);
            else
                view.setScrollMax(doc.RowCount - kVisibleRows);
        };
    }
    const CommitResult res = r.commit(i + 1, pe, viewStep);

    // Rows and scroll. A re-layout that saves rows brings the scroll range
    // back to the rows there are.
    if (res.rowsAdded < 0)
        view.ResetVscroll();
    if (res.rowsAdded > 0 && doc.RowCount >= kVisibleRows) {
        switch (spec.scroll) {
        case ScrollStep::ResetVscroll:
            view.ResetVscroll();
            break;
        case ScrollStep::ScrollToCaret:
            break;   // after the caret is placed below
        case ScrollStep::ShowParagraphEnd:
            break;   // done in the commit
        case ScrollStep::FollowTyping:
            view.setScrollMax(doc.RowCount - kVisibleRows);
            if (oldLastY > 224 && view.scrollValue() < view.scrollMax())
                view.setScrollValue(view.scrollValue() + 1);
            break;
        }
    }

    // Caret: the new item's right edge.
    const int newIndex = i + 1 + (endWrap ? 1 : 0);
    int caretAt = newIndex;
    if (!spec.caretCodes.isEmpty()) {
        caretAt = -1;
        for (int j = i + 1; j <= i + 2 && j <= doc.LastItem && caretAt < 0; ++j) {
            for (const QByteArray &c : spec.caretCodes) {
                if (doc.Items[size_t(j)].Code == CanvasItem::fixed(c, 2)) {
                    caretAt = j;
                    break;
                }
            }
        }
        if (caretAt < 0)
            caretAt = newIndex;
    }
    doc.CurX = doc.Items[size_t(caretAt)].X;
    doc.CurY = doc.Items[size_t(caretAt)].Y;
    if (spec.scroll == ScrollStep::ScrollToCaret && res.rowsAdded > 0 && doc.RowCount >= kVisibleRows)
        ScrollToCaret(ed);
    view.refreshCanvas();
    return true;
}

} // namespace Reflow
