#pragma once
// Test documents for the Enter, Ctrl+Enter and label tests: items appended
// the way typing at the end appends them, each typed item painted with a
// pattern of its own (keyed by its character, unique per document), a return
// mark with a pattern of its own, and oracles that compare the canvas picture
// and the message labels with what the item list says they must be.

#include "DocBuilder.h"
#include "FakeSeam.h"
#include "AppState.h"
#include "ModelCheck.h"
#include "mainwindow/MainWindow.h"
#include "model/CanvasItems.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace enterdoc {

using namespace CanvasItems;

// Pixel (x, y) of the cell of character ch: varies along both axes so that a
// block copied from the wrong place or cut short shows.
inline QRgb cellPixel(uchar ch, int x, int y) { return qRgb(ch, 40 + (x * 5) % 200, 30 + y * 7); }

inline QRgb markPixel(int x, int y) { return ((x + y) % 2) ? qRgb(255, 255, 0) : qRgb(0, 255, 255); }

// Gives picReturn the test pattern of a return mark.
inline void installReturnMark()
{
    platform::PictureBox &mk = mainWindow().Editor.picReturn;
    mk.setSize(16, 28);
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 16; ++x)
            mk.PSet(x, y, markPixel(x, y));
}

// The next character not used yet in this document.
inline uchar &nextChar()
{
    static uchar c = 33;
    return c;
}
inline void resetChars() { nextChar() = 33; }
inline uchar takeChar()
{
    uchar c = nextChar();
    nextChar() = (c == 126) ? 161 : uchar(c + 1);
    return c;
}

// Appends one typed item of width w at the end, as typing at the end does:
// a new row when it would pass 560, its cell painted at the caret.
inline void typeOne(int w = 16, bool wrap = true)
{
    const uchar ch = takeChar();
    MainWindow &m = mainWindow();
    const model::Change c = docbuild::append(
        doc(), ch, 0, w, wrap ? docbuild::Wrap::Fits : docbuild::Wrap::None, m.cmbFont->ListIndex(),
        m.cmbColor->ListIndex(), [ch](platform::PictureBox &canvas, const CanvasItem &, int x0, int y0, int width) {
            for (int y = 0; y < 28; ++y)
                for (int x = 0; x < width; ++x)
                    canvas.PSet(x0 + x, y0 + y, cellPixel(ch, x, y));
        });
    m.Editor.followRowBreak(c);
    mainWindow().Editor.PlaceCaret();
}

inline void type(int n, int w = 16)
{
    for (int i = 0; i < n; ++i)
        typeOne(w);
}

// Enter as the canvas key handler chooses the routine.
inline void enter()
{
    MainWindow &m = mainWindow();
    const CanvasItem &last = doc().Items.back();
    if (!last.isParagraphEnd() && doc().CurX == last.X && doc().CurY == last.Y)
        m.Editor.BottomReturn();
    else if (doc().CurX == 0)
        m.Editor.TopReturn();
    else if (doc().CurX == kRowWidth)
        m.Editor.RightReturn();
    else
        m.Editor.MiddleReturn();
}

// The caret item (first item at the caret).
inline int caretItem()
{
    for (int k = 0; k <= doc().LastItem; ++k)
        if (doc().Items[size_t(k)].X == doc().CurX && doc().Items[size_t(k)].Y == doc().CurY)
            return k;
    return -1;
}

// Ctrl+Enter as the key handler chooses the routine (below both limits).
inline void ctrlEnter()
{
    MainWindow &m = mainWindow();
    const int i = caretItem();
    if (doc().Items[size_t(i)].FileNo == doc().Items.back().FileNo)
        m.Editor.CtrlBottomReturn();
    else
        m.Editor.CtrlMidReturn(i);
}

inline void caretTo(int k)
{
    doc().CurX = doc().Items[size_t(k)].X;
    doc().CurY = doc().Items[size_t(k)].Y;
    mainWindow().Editor.PlaceCaret();
}

// Backspace at the end on an empty last row: its row start goes, the text
// ends with the paragraph end above.
inline void backspaceRowStart()
{
    doc().Truncate(doc().LastItem - 1);
    doc().RowCount = doc().Items.back().Row;
    doc().ParaCount = doc().Items.back().ParaNo;
    doc().FileCount = doc().Items.back().FileNo;
    doc().CurX = doc().Items.back().X;
    doc().CurY = doc().Items.back().Y;
    mainWindow().Editor.PlaceCaret();
}

// A script of steps: "t5" types five 16-pixel items, "w2" two 80-pixel
// items, "n24" one 24-pixel item without the wrap test (a row can so end
// past 560, as items of widths that are no multiple of 16 allow), "E" Enter
// at the end, "C" Ctrl+Enter at the end, "b" Backspace of a last row start.
inline void build(const QString &script)
{
    mainWindow().FirstEditBlock(true, true);
    for (const QString &tok : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (tok == QLatin1String("E"))
            enter();
        else if (tok == QLatin1String("C"))
            ctrlEnter();
        else if (tok.startsWith(QLatin1Char('t')))
            type(tok.mid(1).toInt());
        else if (tok.startsWith(QLatin1Char('w')))
            type(tok.mid(1).toInt(), 80);
        else if (tok.startsWith(QLatin1Char('n')))
            typeOne(tok.mid(1).toInt(), false);
        else if (tok == QLatin1String("b"))
            backspaceRowStart();
    }
}

// Fresh window, model, return mark and characters.
inline void fresh()
{
    freshMainWindow();
    resetChars();
    installReturnMark();
    mainWindow().InstallLabelHandlers();
}

// The canvas the list says we must see: every typed item's cell
// [X(k-1), X(k)) on its row in its own pattern, every paragraph end's mark at
// its X, everything else black.
inline QImage expectedCanvas()
{
    const platform::PictureBox &pic = mainWindow().picPrint;
    QImage img(pic.Width(), pic.Height(), QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 0));
    auto put = [&img](int x, int y, QRgb c) {
        if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
            reinterpret_cast<QRgb *>(img.scanLine(y))[x] = c;
    };
    for (int k = 1; k <= doc().LastItem; ++k) {
        const CanvasItem &it = doc().Items[size_t(k)];
        if (it.isRowStart())
            continue;
        if (it.Code == QByteArray("13")) {
            for (int y = 0; y < 28; ++y)
                for (int x = 0; x < 16; ++x)
                    put(it.X + x, it.Y + y, markPixel(x, y));
            continue;
        }
        const int x0 = doc().Items[size_t(k - 1)].X;
        const uchar ch = uchar(it.Code.at(0));
        for (int y = 0; y < 28; ++y)
            for (int x = x0; x < it.X; ++x)
                put(x, it.Y + y, cellPixel(ch, x - x0, y));
    }
    return img;
}

// Empty when the canvas shows exactly what the list says.
inline QString checkCanvas()
{
    const QImage want = expectedCanvas();
    const QImage &got = mainWindow().picPrint.image();
    if (got.size() != want.size())
        return QStringLiteral("canvas is %1x%2, expected %3x%4")
            .arg(got.width()).arg(got.height()).arg(want.width()).arg(want.height());
    for (int y = 0; y < want.height(); ++y) {
        const QRgb *g = reinterpret_cast<const QRgb *>(got.constScanLine(y));
        const QRgb *w = reinterpret_cast<const QRgb *>(want.constScanLine(y));
        for (int x = 0; x < want.width(); ++x)
            if ((g[x] & 0xffffff) != (w[x] & 0xffffff))
                return QStringLiteral("canvas pixel (%1, %2) is %3, expected %4")
                    .arg(x).arg(y).arg(g[x] & 0xffffff, 6, 16, QLatin1Char('0'))
                    .arg(w[x] & 0xffffff, 6, 16, QLatin1Char('0'));
    }
    return QString();
}

// Empty when the labels match the messages: one shown label per message at
// its first row + 6, the rest hidden, exactly one shown label selected.
inline QString checkLabels()
{
    const MainWindow &m = mainWindow();
    int selected = -1;
    for (int i = 0; i < 99; ++i) {
        const auto &l = m.lblFile[size_t(i)];
        if (i >= doc().FileCount) {
            if (l.Visible)
                return QStringLiteral("label %1 is shown but there are %2 messages").arg(i).arg(doc().FileCount);
            continue;
        }
        if (!l.Visible) {
            // "FILE 01" is hidden on an untouched document and may be on a
            // canvas whose last item stands at its very start (Backspace
            // there hides it; the caret timer shows it again).
            const CanvasItem &last = doc().Items[size_t(doc().LastItem)];
            if (i == 0 && (doc().IsUntouched || (last.X == 0 && last.Y == 0)))
                continue;
            return QStringLiteral("label %1 is hidden").arg(i);
        }
        int first = -1;
        for (int k = 0; k <= doc().LastItem; ++k)
            if (doc().Items[size_t(k)].FileNo == i + 1) {
                first = k;
                break;
            }
        if (first < 0)
            return QStringLiteral("message %1 has no items").arg(i + 1);
        if (l.Top != doc().Items[size_t(first)].Y + 6)
            return QStringLiteral("label %1 at top %2, its message starts at %3")
                .arg(i).arg(l.Top).arg(doc().Items[size_t(first)].Y);
        if (l.Left != m.lblFile[0].Left)
            return QStringLiteral("label %1 at left %2").arg(i).arg(l.Left);
        const bool sel = l.Opaque && l.ForeColor == qRgb(255, 255, 255);
        const bool unsel = !l.Opaque && l.ForeColor == qRgb(0, 128, 255);
        if (!sel && !unsel)
            return QStringLiteral("label %1 has neither look").arg(i);
        if (sel) {
            if (selected >= 0)
                return QStringLiteral("labels %1 and %2 are both selected").arg(selected).arg(i);
            selected = i;
        }
    }
    if (m.lblFile[0].Visible && selected < 0)
        return QStringLiteral("no label is selected");
    if (selected >= 0 && m.index_lab() != selected)
        return QStringLiteral("index_lab is %1, label %2 is shown selected").arg(m.index_lab()).arg(selected);
    return QString();
}

// Canvas height and scroll range follow the row count.
inline QString checkView()
{
    const MainWindow &m = mainWindow();
    const int h = 282 + 28 * std::max(0, doc().RowCount - 10);
    if (m.picPrint.Height() != h)
        return QStringLiteral("canvas height %1 for %2 rows, expected %3").arg(m.picPrint.Height()).arg(doc().RowCount).arg(h);
    if (m.VScroll1->Max() != std::max(0, doc().RowCount - 10))
        return QStringLiteral("scroll maximum %1 for %2 rows").arg(m.VScroll1->Max()).arg(doc().RowCount);
    if (m.Editor.picCopy.Width() != 600 || m.Editor.picCopy.Height() != 28 || m.Editor.Glyphs.picTemp.Width() != 16 ||
        m.Editor.Glyphs.picTemp.Height() != 28 || m.Editor.picBlack.Width() != 16 || m.Editor.picBlack.Height() != 28)
        return QStringLiteral("a work picture is not at rest");
    return QString();
}

} // namespace enterdoc

// All oracles: the list invariants, the canvas, the labels.
#define VERIFY_ALL()                                                                               \
    do {                                                                                           \
        VERIFY_MODEL();                                                                            \
        const QString c__ = enterdoc::checkCanvas();                                               \
        QVERIFY2(c__.isEmpty(), qPrintable(c__));                                                  \
        const QString l__ = enterdoc::checkLabels();                                               \
        QVERIFY2(l__.isEmpty(), qPrintable(l__));                                                  \
        const QString v__ = enterdoc::checkView();                                                 \
        QVERIFY2(v__.isEmpty(), qPrintable(v__));                                                  \
    } while (0)
