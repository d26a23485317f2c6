#pragma once
// A small document builder for the editing tests. It appends items by the
// append protocol (list one longer, RecordItem, soft row break through
// NewRow) and paints every item's cell on the canvas with a pattern of its
// own, derived from its Code and Param, so that checkCanvas() can compare the
// whole canvas with what the item list says should be there.
//
// Script characters:
//   letters, digits, punctuation   a typed 16-pixel character
//   '*'                            an 80-pixel mode picture (code 12)
//   '%'                            a 48-pixel character (font 5)
//   '&'                            a 40-pixel picture (code 16, not a multiple of 16)
//   '@'                            a 400-pixel user graphic (code 22)
//   '\n'                           Enter at the end: paragraph end + row start
//   '\f'                           Ctrl+Enter at the end: a new message
//   '$'                            a paragraph end alone (the end after Backspace took
//                                  the row start of an Enter)
//   '^'                            a soft row break alone (an empty soft-wrapped row)

#include "DocBuilder.h"
#include "mainwindow/MainWindow.h"
#include "AppState.h"
#include "model/CanvasItems.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace docfix {

using namespace CanvasItems;

inline QRgb fillOf(const CanvasItem &it)
{
    const uint h = qHash(it.Code + it.Param, 7u);
    return qRgb(60 + int(h % 190), 60 + int((h / 190) % 190), 60 + int((h / 36100) % 190));
}
inline QRgb edgeOf(const CanvasItem &it)
{
    const QRgb c = fillOf(it);
    return qRgb(255 - qRed(c) / 2, qGreen(c) / 3, 255 - qBlue(c) / 4);
}

// Cells captured from the canvas for items drawn by the program itself
// (typed glyphs), by item kind; checkCanvas() expects every such item to show
// its captured cell wherever it moves.
inline QByteArray cellKey(const CanvasItem &it)
{
    return it.Code + it.Param + QByteArray::number(it.FontIndex) + '/' +
           QByteArray::number(it.ColorIndex) + '/' + QByteArray::number(it.X);
}
inline QHash<QByteArray, QImage> &cellCache()
{
    static QHash<QByteArray, QImage> cache;
    return cache;
}
// Width-independent part of the key (the X above is replaced by the width).
inline QByteArray cellKeyOf(int k)
{
    const CanvasItem &it = doc().Items[size_t(k)];
    CanvasItem probe = it;
    probe.X = it.X - doc().Items[size_t(k - 1)].X;
    return cellKey(probe);
}
// Records the cell of item k as it is on the canvas now (first time only).
inline void captureCell(int k)
{
    const QByteArray key = cellKeyOf(k);
    if (cellCache().contains(key))
        return;
    const CanvasItem &it = doc().Items[size_t(k)];
    const int left = doc().Items[size_t(k - 1)].X;
    cellCache().insert(key, mainWindow().picPrint.image().copy(left, it.Y, it.X - left, 28));
}

// A recognisable return mark: magenta with a white column.
inline void paintReturnMark()
{
    MainWindow &m = mainWindow();
    m.Editor.picReturn.setSize(16, 28);
    m.Editor.picReturn.FillRect(0, 0, 16, 28, qRgb(255, 0, 255));
    m.Editor.picReturn.FillRect(5, 0, 1, 28, qRgb(255, 255, 255));
}

inline void paintCell(const CanvasItem &it, int left)
{
    MainWindow &m = mainWindow();
    const int w = it.X - left;
    m.picPrint.FillRect(left, it.Y, w, 28, fillOf(it));
    m.picPrint.FillRect(left, it.Y, 1, 28, edgeOf(it));
}

inline void growRowIfNeeded()
{
    MainWindow &m = mainWindow();
    if (m.picPrint.Height() < doc().RowCount * 28 + 2)
        m.picPrint.setHeight(doc().RowCount * 28 + 2);
    if (m.picLine.Height() < m.picPrint.Height())
        m.picLine.setHeight(m.picPrint.Height());
}

// Appends one content item of width w at the caret (the caret is at the end).
inline void appendItem(int code, int n, int w, int fontIndex = 2)
{
    MainWindow &m = mainWindow();
    m.cmbFont->setListIndex(fontIndex);
    // Typed characters wrap by their font's limit, pictures when they would
    // pass 560.
    const auto wrap = code >= 32 ? docbuild::Wrap::Typed : docbuild::Wrap::Fits;
    const model::Change ch = docbuild::append(doc(), code, n, w, wrap, m.cmbFont->ListIndex(), m.cmbColor->ListIndex(),
                                              [](platform::PictureBox &, const CanvasItem &it, int x, int, int) {
                                                  paintCell(it, x);
                                              });
    m.Editor.followRowBreak(ch);
    growRowIfNeeded();
    mainWindow().Editor.PlaceCaret();
}

inline void appendParaEnd()
{
    paintReturnMark();
    MainWindow &m = mainWindow();
    docbuild::paragraphEnd(doc(), m.cmbFont->ListIndex(), m.cmbColor->ListIndex(), {}, &m.Editor.picReturn);
}

inline void appendRowStart()
{
    MainWindow &m = mainWindow();
    docbuild::nextParagraph(doc(), false, m.cmbFont->ListIndex(), m.cmbColor->ListIndex());
    growRowIfNeeded();
    mainWindow().ResetVscroll();
}

inline void enter()
{
    appendParaEnd();
    appendRowStart();
    mainWindow().Editor.PlaceCaret();
}

inline void ctrlEnter()
{
    MainWindow &m = mainWindow();
    appendParaEnd();
    platform::FileLabel &closed = m.lblFile[size_t(doc().FileCount - 1)];
    closed.Visible = true;
    closed.Opaque = false;
    closed.ForeColor = qRgb(0, 128, 255);
    platform::FileLabel &next = m.lblFile[size_t(doc().FileCount)];
    next.Visible = true;
    next.Opaque = true;
    next.ForeColor = qRgb(255, 255, 255);
    next.Top = doc().RowCount * 28 + 6;
    docbuild::nextParagraph(doc(), true, m.cmbFont->ListIndex(), m.cmbColor->ListIndex());
    growRowIfNeeded();
    m.ResetVscroll();
    mainWindow().Editor.PlaceCaret();
}

inline void build(const QByteArray &script)
{
    MainWindow &m = mainWindow();
    paintReturnMark();
    if (!script.isEmpty())
        m.FirstEditBlock(true, true);
    for (char ch : script) {
        switch (ch) {
        case '*': appendItem(12, 3, 80); break;
        case '%': appendItem('W', 0, 48, 5); break;
        case '&': appendItem(16, 4, 40); break;
        case '@': appendItem(22, 1, 400); break;
        case '\n': enter(); break;
        case '\f': ctrlEnter(); break;
        case '$': appendParaEnd(); break;
        case '^': {
            MainWindow &m = mainWindow();
            docbuild::rowBreak(doc(), m.cmbFont->ListIndex(), m.cmbColor->ListIndex());
            growRowIfNeeded();
            m.ResetVscroll();
            mainWindow().Editor.PlaceCaret();
            break;
        }
        default: appendItem(uchar(ch), 0, 16); break;
        }
    }
    m.cmbFont->setListIndex(2);
}

// The code string a script builds: a row start, then per script character.
inline QByteArray codes(const QByteArray &script)
{
    QByteArray s(1, char(10));
    for (char c : script) {
        switch (c) {
        case '*': s += char(12); break;
        case '%': s += 'W'; break;
        case '&': s += char(16); break;
        case '@': s += char(22); break;
        case '\n': case '\f': s += "\r\n"; break;
        case '$': s += '\r'; break;
        case '^': s += '\n'; break;
        default: s += c; break;
        }
    }
    return s;
}

// Puts the caret after item k.
inline void caretAfter(int k)
{
    doc().CurX = doc().Items[size_t(k)].X;
    doc().CurY = doc().Items[size_t(k)].Y;
    mainWindow().Editor.PlaceCaret();
}

// Compares the canvas with the list: every content item's cell shows its
// pattern, every paragraph end its mark, everything else in the first 600
// columns is black. Returns what differs, or an empty string.
inline QString checkCanvas()
{
    MainWindow &m = mainWindow();
    const QImage &img = m.picPrint.image();
    const int W = std::min(600, int(img.width()));
    if (img.height() < doc().RowCount * 28)
        return QStringLiteral("canvas %1 high for %2 rows").arg(img.height()).arg(doc().RowCount);
    QImage exp(W, img.height(), QImage::Format_RGB32);
    exp.fill(qRgb(0, 0, 0));
    auto fill = [&exp, W](int x0, int x1, int y0, QRgb c) {
        x0 = std::max(0, x0);
        x1 = std::min(W, x1);
        for (int y = y0; y < y0 + 28 && y < exp.height(); ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(exp.scanLine(y));
            for (int x = x0; x < x1; ++x)
                line[x] = c;
        }
    };
    const QImage &mark = m.Editor.picReturn.image();
    for (int k = 1; k <= doc().LastItem; ++k) {
        const CanvasItem &it = doc().Items[size_t(k)];
        if (it.isRowStart())
            continue;
        if (it.Code == "13") {
            for (int y = 0; y < 28 && it.Y + y < exp.height(); ++y) {
                QRgb *line = reinterpret_cast<QRgb *>(exp.scanLine(it.Y + y));
                const QRgb *src = reinterpret_cast<const QRgb *>(mark.constScanLine(y));
                for (int x = 0; x < 16 && it.X + x < W; ++x)
                    line[it.X + x] = src[x];
            }
            continue;
        }
        const int left = doc().Items[size_t(k - 1)].X;
        const auto cached = cellCache().constFind(cellKeyOf(k));
        if (cached != cellCache().constEnd()) {
            for (int y = 0; y < 28 && it.Y + y < exp.height(); ++y) {
                QRgb *line = reinterpret_cast<QRgb *>(exp.scanLine(it.Y + y));
                const QRgb *src = reinterpret_cast<const QRgb *>(cached->constScanLine(y));
                for (int x = 0; x < cached->width() && left + x < W; ++x)
                    line[left + x] = src[x];
            }
            continue;
        }
        fill(left, it.X, it.Y, fillOf(it));
        fill(left, left + 1, it.Y, edgeOf(it));
    }
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *have = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        const QRgb *want = reinterpret_cast<const QRgb *>(exp.constScanLine(y));
        for (int x = 0; x < W; ++x)
            if ((have[x] & 0xffffff) != (want[x] & 0xffffff))
                return QStringLiteral("pixel (%1, %2) on row %3 is %4, expected %5")
                    .arg(x).arg(y).arg(y / 28 + 1)
                    .arg(have[x] & 0xffffff, 6, 16, QLatin1Char('0'))
                    .arg(want[x] & 0xffffff, 6, 16, QLatin1Char('0'));
    }
    return QString();
}

} // namespace docfix

#define VERIFY_CANVAS()                                                                            \
    do {                                                                                           \
        const QString problem__ = docfix::checkCanvas();                                           \
        QVERIFY2(problem__.isEmpty(), qPrintable(problem__));                                      \
    } while (0)
