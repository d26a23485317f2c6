/*
 * Implements the Document's reads and its list operations, which keep Items, LastItem, CodeString
 * and later items' Index in step. Appending goes AppendItem or openRow, then appendSlot, then
 * RecordItem, which fills the element appendSlot just made from the counters and the caret. Splice
 * and Truncate rebuild or cut the list and patch CodeString, and RemoveMessage uses both while
 * moving and blanking the rows of picPrint. The loading order is Reset, then LoadItems, then
 * LoadCanvas, because LoadCanvas sizes the canvas from RowCount and cuts its cells from the loaded
 * items.
 */
#include "model/Document.h"

#include <algorithm>
#include <cstring>

namespace model {

using namespace CanvasItems;

namespace {

// Fill colour for every blank part of the canvas: reset, removed rows, erased marks and pixels
// outside item cells.
constexpr QRgb kBlack = qRgb(0, 0, 0);

// The code-string character of an item (the rebuild rule) without
// allocating for the common two-character codes.
char fastCodeChar(const CanvasItem &it)
{
    // Two-byte codes are handled here. A blank on either side gives the first byte ("A " gives
    // 'A'), and two digits give their value ("13" gives 13). Any other code goes to CodeCharOf.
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

// dst = src, leaving alone the texts that already share src's data.
void assignItem(CanvasItem &dst, const CanvasItem &src)
{
    // Eight int32 fields and three texts. Adding a field to CanvasItem changes the size and stops
    // the build until it is copied here.
    static_assert(sizeof(CanvasItem) == 3 * sizeof(QByteArray) + 8 * sizeof(int32_t),
                  "assignItem must copy every field of CanvasItem");
    // Assigns a text only when dst does not already share src's data, which spares the
    // reference-count work for items moved in by Splice.
    auto text = [](QByteArray &d, const QByteArray &s) {
        if (!d.isSharedWith(s))
            d = s;
    };
    text(dst.Code, src.Code);
    dst.Row = src.Row;
    dst.Index = src.Index;
    dst.X = src.X;
    dst.Y = src.Y;
    dst.FontIndex = src.FontIndex;
    dst.ColorIndex = src.ColorIndex;
    text(dst.Param, src.Param);
    dst.FileNo = src.FileNo;
    dst.ParaNo = src.ParaNo;
    text(dst.PicTag, src.PicTag);
}

} // namespace

bool Selection::Clear()
{
    // Returns false when no selection is shown, so the caller knows it has no frames to erase.
    // FrameLast -1 with FrameFirst 0 is the empty frame run.
    if (!SelActive)
        return false;
    SelStart = 0;
    SelEnd = 0;
    SelDragging = false;
    SelActive = false;
    FrameFirst = 0;
    FrameLast = -1;
    return true;
}

Document::Document() = default;

// ---- reading ------------------------------------------------------------------

int32_t Document::CaretItem() const
{
    // Bounded by both LastItem and the list size, and returns the first match. At X 0 on a row,
    // the row start matches.
    for (int32_t i = 0; i <= LastItem && i < int32_t(Items.size()); ++i) {
        const CanvasItem &it = Items[size_t(i)];
        if (it.X == CurX && it.Y == CurY)
            return i;
    }
    return -1;
}

int32_t Document::ParagraphLast(int32_t i) const
{
    // Precondition: i is a valid index. Walks forward while ParaNo stays the same, stopping at the
    // list's last item if the paragraph runs to the end.
    const int32_t last = int32_t(Items.size()) - 1;
    const int32_t para = Items[size_t(i)].ParaNo;
    int32_t k = i;
    while (k < last && Items[size_t(k + 1)].ParaNo == para)
        ++k;
    return k;
}

int32_t Document::FirstItemOf(int32_t m) const
{
    // Indexes up to LastItem with no size check, relying on Items.size() being LastItem + 1.
    for (int32_t k = 0; k <= LastItem; ++k)
        if (Items[size_t(k)].FileNo == m)
            return k;
    return -1;
}

int32_t Document::FitHeight() const
{
    // Example: 12 rows give 282 + 28 * 2 = 338, and 10 rows or fewer give 282.
    return kCanvasBaseHeight + kRowHeight * std::max<int32_t>(0, RowCount - kVisibleRows);
}

QByteArray Document::RebuiltCodeString() const { return CodeStringOf(Items.vector(), LastItem); }

void Document::RebuildCodeString() { CodeString = RebuiltCodeString(); }

// ---- operations -------------------------------------------------------------

void Document::Reset(int fontIndex, int colorIndex)
{
    picPrint.setHeight(kCanvasBaseHeight);
    picPrint.CurrentX = 0;
    picPrint.CurrentY = 0;
    picPrint.setBackColor(kBlack);
    IsUntouched = true;
    IsFresh = true;
    IsSaved = true;
    // The list is cut to one element first, because RecordItem fills the last element, which here
    // becomes item 0, the row start of row 1.
    Items.m_items.clear();
    Items.m_items.resize(1);
    CurX = 0;
    CurY = 0;
    RowCount = 1;
    LastItem = 0;
    ParaCount = 1;
    FileCount = 1;
    // The code-string byte of that row start, which matches CodeFor(10) in item 0.
    CodeString = QByteArray(1, char(10));
    RecordItem(10, 0, fontIndex, colorIndex);
}

void Document::RecordItem(int code, int n, int fontIndex, int colorIndex)
{
    // Writes into the last element, never adding one, so appendSlot must resize the list before
    // calling this. Does nothing on an empty list.
    if (Items.empty())
        return;
    CanvasItem &it = Items.back();
    it.Row = RowCount;
    it.Index = LastItem;
    it.X = CurX;
    it.Y = CurY;
    it.Code = CodeFor(code);
    it.FontIndex = fontIndex;
    it.ColorIndex = colorIndex;
    it.Param = ParamFor(code, n);
    it.FileNo = FileCount;
    it.ParaNo = ParaCount;
}

void Document::appendSlot(int code, int n, int fontIndex, int colorIndex)
{
    // Only the low byte of the code is kept. LastItem rises before the resize so that back() is
    // the new slot and size stays LastItem + 1.
    CodeString.append(char(code & 0xff));
    LastItem += 1;
    Items.m_items.resize(size_t(LastItem) + 1);
    RecordItem(code, n, fontIndex, colorIndex);
}

Change Document::AppendItem(const NewItem &item)
{
    Change ch;
    // With a row break the Change from NewRow is kept, so firstItem is the new row start. Example:
    // LastItem 5 gives a row start at 6, the item at 7, and itemsAdded 2.
    if (item.rowBreak)
        ch = NewRow(item.fontIndex, item.colorIndex);
    ch.changed = true;
    if (ch.firstItem < 0)
        ch.firstItem = LastItem + 1;
    if (item.picture) {
        const int w = item.paintWidth < 0 ? item.width : item.paintWidth;
        platform::BitBlt(picPrint, CurX, CurY, w, kRowHeight, *item.picture, 0, 0);
    }
    // The caret advances before recording, so the item's X is its right edge.
    CurX += item.width;
    appendSlot(item.code, item.n, item.fontIndex, item.colorIndex);
    // The override is applied after RecordItem has written ParamFor, and is cut or padded to 3
    // bytes.
    if (!item.param.isNull())
        Items.back().setParam(item.param);
    ch.itemsAdded += 1;
    return ch;
}

Change Document::openRow(int fontIndex, int colorIndex)
{
    Change ch;
    ch.changed = true;
    ch.firstItem = LastItem + 1;
    ch.itemsAdded = 1;
    RowCount += 1;
    CurX = 0;
    // Example: RowCount going from 3 to 4 puts CurY at 84.
    CurY = (RowCount - 1) * kRowHeight;
    ch.top = CurY;
    appendSlot(10, 0, fontIndex, colorIndex);
    return ch;
}

Change Document::NewRow(int fontIndex, int colorIndex)
{
    Change ch = openRow(fontIndex, colorIndex);
    // The canvas grows only once the 11th row opens, adding 28 pixels each time. NewParagraphRow
    // leaves the height alone.
    if (RowCount >= kVisibleRows + 1) {
        picPrint.setHeight(picPrint.Height() + kRowHeight);
        ch.canvasGrown = true;
    }
    return ch;
}

Change Document::NewParagraphRow(int fontIndex, int colorIndex, bool newMessage)
{
    // The counters rise before openRow so the new row start records the new ParaNo and FileNo.
    ParaCount += 1;
    if (newMessage)
        FileCount += 1;
    Change ch = openRow(fontIndex, colorIndex);
    ch.messagesAdded = newMessage ? 1 : 0;
    return ch;
}

Change Document::Splice(int32_t first, int32_t last, std::vector<CanvasItem> &laidItems, Shift shift)
{
    Change ch;
    ch.changed = true;
    ch.firstItem = first;
    std::vector<CanvasItem> &items = Items.m_items;
    const int32_t oldLastItem = int32_t(items.size()) - 1;
    // When last is first - 1, removed is 0 and the call is a pure insertion.
    const int32_t removed = std::max(0, last - first + 1);
    const int32_t laid = int32_t(laidItems.size());
    ch.itemsAdded = laid - removed;
    ch.rowsAdded = shift.rows;
    // The row and message of the first item after the run are read before the shift changes them.
    // They are read only when such an item exists.
    if (first + removed <= oldLastItem) {
        const CanvasItem &next = items[size_t(first + removed)];
        if (shift.rows != 0)
            ch.firstRowMoved = next.Row;
        if (shift.files != 0)
            ch.firstMessageRenumbered = next.FileNo;
    }

    // A laid item may be a copy of an old one sharing its texts: the old
    // item itself is moved to its new place and only its numbers change,
    // which spares the reference counting of three texts per item.
    {
        // Kept between calls so its capacity is reused. It is emptied before and after each use.
        static std::vector<CanvasItem> old;
        old.clear();
        old.reserve(size_t(removed));
        for (int32_t k = first; k < first + removed; ++k)
            old.push_back(std::move(items[size_t(k)]));
        // Resizes the run in place. Surplus laid items are inserted as copies and surplus old
        // slots are erased, leaving items[first, first + laid) as the run's slots.
        if (laid > removed)
            items.insert(items.begin() + first + removed, laidItems.begin() + removed, laidItems.end());
        else if (removed > laid)
            items.erase(items.begin() + first + laid, items.begin() + first + removed);
        size_t next = 0;   // the old items come in list order; row starts among them are dropped
        for (int32_t j = 0; j < laid; ++j) {
            const CanvasItem &src = laidItems[size_t(j)];
            CanvasItem &dst = items[size_t(first + j)];
            // Looks at only the next two unused old items. One that shares both Code and Param
            // data with the laid item is moved into the slot, and later searches start after it.
            for (size_t c = next; c < old.size() && c < next + 2; ++c) {
                if (old[c].Code.isSharedWith(src.Code) && old[c].Param.isSharedWith(src.Param)) {
                    dst = std::move(old[c]);
                    next = c + 1;
                    break;
                }
            }
            // Matched or not, this makes the slot equal to the laid item, updating its numbers.
            assignItem(dst, src);
        }
        old.clear();
    }
    for (int32_t k = first; k < first + laid; ++k)
        items[size_t(k)].Index = k;
    for (int32_t k = first + laid; k < int32_t(items.size()); ++k) {
        CanvasItem &it = items[size_t(k)];
        it.Index = k;
        if (shift.rows != 0) {
            it.Row += shift.rows;
            it.Y += shift.rows * kRowHeight;
        }
        it.ParaNo += shift.paras;
        it.FileNo += shift.files;
    }
    LastItem = int32_t(items.size()) - 1;
    // Patching in place needs CodeString to have matched the old list; otherwise it is rebuilt.
    // Example: 10 bytes, first 4, removed 2, laid 3 keep bytes 0..3, add 3 and keep bytes 6..9,
    // giving 11 = LastItem + 1.
    if (CodeString.size() == oldLastItem + 1) {
        QByteArray s;
        s.reserve(LastItem + 1);
        s.append(CodeString.constData(), first);
        for (const CanvasItem &it : laidItems)
            s.append(fastCodeChar(it));
        s.append(CodeString.constData() + first + removed, CodeString.size() - first - removed);
        CodeString = s;
    } else {
        RebuildCodeString();
    }
    return ch;
}

Change Document::Truncate(int32_t last)
{
    Change ch;
    // A negative last is raised to 0, so the row start of row 1 always stays.
    last = std::max<int32_t>(last, 0);
    // Returns an unchanged Change when nothing is beyond last and CodeString is already in step.
    if (last >= int32_t(Items.size()) - 1 && last == LastItem && CodeString.size() == last + 1)
        return ch;
    ch.changed = true;
    ch.firstItem = last + 1;
    // Negative when items go. Example: 10 items kept to last 6 gives -3.
    ch.itemsAdded = (last + 1) - int32_t(Items.size());
    LastItem = last;
    CodeString.truncate(last + 1);
    Items.m_items.resize(size_t(last) + 1);
    return ch;
}

Change Document::RemoveMessage(int32_t k)
{
    Change ch;
    const int32_t W = picPrint.Width();
    // Refuses when only one message exists or k is outside 0..FileCount-1.
    if (FileCount <= 1 || k + 1 > FileCount || k < 0)
        return ch;

    if (k + 1 == FileCount) {
        // The last of several messages.
        const int32_t s = FirstItemOf(FileCount);
        if (s < 1)
            return ch;
        const int32_t y0 = Items[size_t(s)].Y;
        // The rows from the message's first row to the end. Example: RowCount 8 and s on row 6
        // give r = 3, 84 pixels blanked from y0.
        const int32_t r = RowCount - Items[size_t(s)].Row + 1;
        ch = Truncate(s - 1);
        ch.top = y0;
        ch.rowsAdded = -r;
        ch.messagesAdded = -1;
        // After Truncate, item s - 1 is the last item, and the counters are taken from it.
        ParaCount = Items[size_t(s - 1)].ParaNo;
        RowCount = Items[size_t(s - 1)].Row;
        FileCount -= 1;
        picPrint.FillRect(0, y0, W, r * kRowHeight, kBlack);
        // The paragraph end that closed the previous message goes too, with
        // its mark: the text ends as it did before that message was begun.
        if (LastItem >= 1 && Items.back().Code == QByteArray("13")) {
            const CanvasItem &pe = Items.back();
            picPrint.FillRect(pe.X, pe.Y, kMarkWidth, kRowHeight, kBlack);
            const Change more = Truncate(LastItem - 1);
            ch.itemsAdded += more.itemsAdded;
        }
        return ch;
    }

    // A message followed by others: they move up into its place.
    const int32_t s = FirstItemOf(k + 1);
    int32_t t = FirstItemOf(k + 2);
    if (s < 0 || t <= s)
        return ch;
    // The first row of the text is never an empty soft-wrapped row: when the
    // first message goes and the next one opens with such rows, they go with
    // it and its first row that holds something becomes row 1.
    if (k == 0) {
        // Only for the first message: t is moved past the row starts that follow it, so those rows
        // are removed with the message.
        while (t < LastItem && Items[size_t(t + 1)].Code == QByteArray("10"))
            ++t;
    }
    const int32_t y0 = Items[size_t(s)].Y;
    // Row, paragraph and Y values are read before Splice, which moves and renumbers these items.
    const int32_t r = Items[size_t(t)].Row - Items[size_t(s)].Row;
    const int32_t p = Items[size_t(t)].ParaNo - Items[size_t(s)].ParaNo;
    const int32_t h = Items[size_t(t)].Row;
    const int32_t oldRows = RowCount;
    std::vector<CanvasItem> none;
    ch = Splice(s, t - 1, none, Shift{-r, -p, -1});
    ch.top = y0;
    ch.messagesAdded = -1;
    ch.firstMessageRenumbered = k + 1;

    // The rows from the next message down move up as one block; the rows
    // they leave are blanked. Full canvas width, so return marks past 560
    // move with their rows.
    const int32_t moved = (oldRows - h + 1) * kRowHeight;
    platform::BitBlt(picPrint, 0, y0, W, moved, picPrint, 0, (h - 1) * kRowHeight);
    picPrint.FillRect(0, y0 + moved, W, r * kRowHeight, kBlack);
    FileCount -= 1;
    ParaCount -= p;
    RowCount -= r;
    return ch;
}

void Document::LoadItems(std::vector<CanvasItem> &&items)
{
    // Appends after the items already present, normally the row start left by Reset. The
    // argument's elements are moved from.
    Items.m_items.reserve(Items.size() + items.size());
    CodeString.reserve(qsizetype(Items.size() + items.size()));
    for (CanvasItem &it : items) {
        CodeString.append(CodeCharOf(it));
        Items.m_items.push_back(std::move(it));
    }
    LastItem = int32_t(Items.size()) - 1;
    const CanvasItem &last = Items.back();
    // The counters come from the last loaded item.
    RowCount = last.Row;
    ParaCount = last.ParaNo;
    FileCount = last.FileNo;
}

namespace {
// Deleter handed to QImage: it deletes the owning picture once the view no longer uses its pixels.
void releaseImage(void *info) { delete static_cast<QImage *>(info); }
} // namespace

void Document::LoadCanvas(QImage picture)
{
    const int W = kCanvasWidth;
    const int H = FitHeight();
    // RGB32 rows of 4-byte pixels are what the memcpy and the QRgb blackening loop below assume.
    if (picture.format() != QImage::Format_RGB32)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    QImage canvas;
    // A view in place needs the exact width and enough height, and it uses the owner's
    // bytesPerLine.
    if (picture.width() == W && picture.height() >= H) {
        // The first H rows of the decoded picture become the canvas in place:
        // a view of its pixels that keeps the picture alive.
        auto *owner = new QImage(std::move(picture));
        canvas = QImage(owner->bits(), W, H, owner->bytesPerLine(), QImage::Format_RGB32, &releaseImage, owner);
    } else {
        // A narrower or shorter picture: what it has, black elsewhere.
        canvas = QImage(W, H, QImage::Format_RGB32);
        canvas.fill(kBlack);
        const int w = std::min(W, picture.width()), h = std::min(H, picture.height());
        for (int y = 0; y < h; ++y)
            std::memcpy(canvas.scanLine(y), picture.constScanLine(y), size_t(w) * 4);
    }
    canvas.setDotsPerMeterX(3780);
    canvas.setDotsPerMeterY(3780);

    // The cells: for each item but a row start, [X(i-1), X(i-1) + w) on the
    // row band of item i - 1, w its width (16 for a paragraph end's mark).
    const int bands = (H + kRowHeight - 1) / kRowHeight;
    std::vector<std::vector<std::pair<int, int>>> cells(static_cast<size_t>(bands));
    for (int32_t i = 1; i <= LastItem; ++i) {
        const CanvasItem &it = Items[size_t(i)];
        const CanvasItem &prev = Items[size_t(i - 1)];
        if (it.Code == QByteArray("10"))
            continue;
        // The cell starts at the previous item's X on its row band. It is skipped when empty,
        // clipped away, or when the previous Y is not on a band boundary.
        const int w = it.Code == QByteArray("13") ? kMarkWidth : it.X - prev.X;
        const int left = std::max(prev.X, 0), right = std::min(prev.X + w, W);
        if (w <= 0 || right <= left || prev.Y < 0 || prev.Y % kRowHeight != 0)
            continue;
        const int band = prev.Y / kRowHeight;
        if (band < bands)
            cells[size_t(band)].emplace_back(left, right);
    }
    // Everything outside the cells turns black.
    uchar *bits = canvas.bits();
    const qsizetype bpl = canvas.bytesPerLine();
    for (int b = 0; b < bands; ++b) {
        std::vector<std::pair<int, int>> &runs = cells[size_t(b)];
        // Runs are sorted by left edge. x follows the right end covered so far, so overlapping
        // runs merge and only the gaps turn black.
        std::sort(runs.begin(), runs.end());
        const int y0 = b * kRowHeight, y1 = std::min(H, y0 + kRowHeight);
        for (int y = y0; y < y1; ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(bits + y * bpl);
            int x = 0;
            for (const auto &[left, right] : runs) {
                if (left > x)
                    std::fill(line + x, line + left, kBlack);
                x = std::max(x, right);
            }
            if (x < W)
                std::fill(line + x, line + W, kBlack);
        }
    }
    picPrint.setImage(canvas);
}

} // namespace model
