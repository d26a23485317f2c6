#pragma once
// Test fixture for the re-layout: builds documents item by item the way the
// appenders do, gives every item a unique pixel pattern (its id is kept in
// FontIndex, which every re-layout carries), and checks the canvas against
// the list: each item's cell [X(k-1), X(k)) x 28 shows its own pattern, each
// paragraph end shows the return mark at its X, everything else is black.

#include "DocBuilder.h"
#include "editor/ReflowParagraph.h"
#include "AppState.h"
#include "mainwindow/MainWindow.h"
#include "model/CanvasItems.h"
#include "platform/PictureBox.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace fixture {

inline QRgb patternPixel(int id, int xoff, int yoff)
{
    return qRgb(id & 0xff, 0x80 | ((id >> 8) & 0x7f), (xoff * 5 + yoff * 3) & 0xff);
}

inline void paintPattern(platform::PictureBox &pic, int x, int y, int w, int id)
{
    for (int yy = 0; yy < 28; ++yy)
        for (int xx = 0; xx < w; ++xx)
            pic.PSet(x + xx, y + yy, patternPixel(id, xx, yy));
}

inline platform::PictureBox patternPicture(int w, int id)
{
    platform::PictureBox p(w, 28);
    paintPattern(p, 0, 0, w, id);
    return p;
}

inline int g_nextId = 1;

inline void ensureCanvas()
{
    MainWindow &m = mainWindow();
    const int need = doc().RowCount * 28 + 2;
    if (m.picPrint.Height() < need)
        m.picPrint.setHeight(need);
}

// Appends an item of width w with code char 'A' (or the code given) at the
// end; wraps like the 80-pixel appenders (new row when it would pass 560).
inline int add(int w, int code = 'A')
{
    using namespace CanvasItems;
    MainWindow &m = mainWindow();
    const int id = g_nextId++;
    const model::Change ch = docbuild::append(
        doc(), code, 0, w, docbuild::Wrap::Fits, m.cmbFont->ListIndex(), m.cmbColor->ListIndex(),
        [id](platform::PictureBox &canvas, const CanvasItem &, int x, int y, int width) {
            paintPattern(canvas, x, y, width, id);
        });
    m.Editor.followRowBreak(ch);
    ensureCanvas();
    doc().Items.back().FontIndex = id;
    return id;
}

inline void paraEnd()
{
    using namespace CanvasItems;
    MainWindow &m = mainWindow();
    docbuild::paragraphEnd(doc(), m.cmbFont->ListIndex(), m.cmbColor->ListIndex(), {}, &m.Editor.picReturn);
    docbuild::nextParagraph(doc(), false, m.cmbFont->ListIndex(), m.cmbColor->ListIndex());
    ensureCanvas();
}

// Ends the paragraph and starts the next message on the next row.
inline void newMessage()
{
    using namespace CanvasItems;
    MainWindow &m = mainWindow();
    docbuild::paragraphEnd(doc(), m.cmbFont->ListIndex(), m.cmbColor->ListIndex(), {}, &m.Editor.picReturn);
    docbuild::nextParagraph(doc(), true, m.cmbFont->ListIndex(), m.cmbColor->ListIndex());
    ensureCanvas();
    m.lblFile[size_t(doc().FileCount - 1)].Visible = true;
    m.lblFile[size_t(doc().FileCount - 1)].Top = doc().CurY + 6;
}

inline void startDoc()
{
    MainWindow &m = mainWindow();
    m.Editor.InitItemPictures();
    m.lblFile[0].Visible = true;
    m.lblFile[0].Top = 6;
    g_nextId = 1;
}

// What the cell of an item that is not a fixture pattern shows (a picker's
// item): fills cell (the item's width x 28, black) and answers true; false
// for a fixture pattern cell.
using CellLook = std::function<bool(const CanvasItem &item, QImage &cell)>;

// The pixel oracle; empty when the canvas matches the list.
inline QString checkPixels(const CellLook &look = {})
{
    using namespace CanvasItems;
    MainWindow &m = mainWindow();
    const QImage &img = m.picPrint.image();
    QImage expected(img.size(), QImage::Format_RGB32);
    expected.fill(qRgb(0, 0, 0));
    for (int k = 1; k <= doc().LastItem; ++k) {
        const CanvasItem &it = doc().Items[size_t(k)];
        if (it.Code == QByteArray("10"))
            continue;
        if (it.Code == QByteArray("13")) {
            for (int y = 0; y < 28; ++y)
                for (int x = 0; x < 16; ++x)
                    if (it.X + x < expected.width() && it.Y + y < expected.height())
                        expected.setPixel(it.X + x, it.Y + y, m.Editor.picReturn.Point(x, y));
            continue;
        }
        const int left = doc().Items[size_t(k - 1)].X;
        QImage cell(std::max(0, it.X - left), 28, QImage::Format_RGB32);
        cell.fill(qRgb(0, 0, 0));
        const bool looked = look && look(it, cell);
        for (int y = 0; y < 28; ++y)
            for (int x = left; x < it.X; ++x)
                if (x < expected.width() && it.Y + y < expected.height())
                    expected.setPixel(x, it.Y + y,
                                      looked ? cell.pixel(x - left, y) : patternPixel(it.FontIndex, x - left, y));
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xffffff) != (expected.pixel(x, y) & 0xffffff))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(img.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))
                    .arg(expected.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'));
    return QString();
}

// Layout invariants beyond the model check: every paragraph ends with a
// paragraph end followed by a row start on the next row; labels stand at
// their message's first row.
inline QString checkLayout()
{
    using namespace CanvasItems;
    MainWindow &m = mainWindow();
    for (int k = 1; k <= doc().LastItem; ++k) {
        const CanvasItem &a = doc().Items[size_t(k - 1)], &b = doc().Items[size_t(k)];
        if (b.ParaNo != a.ParaNo && !(a.Code == QByteArray("13") && b.Code == QByteArray("10") && b.Row == a.Row + 1))
            return QStringLiteral("paragraph boundary broken at item %1").arg(k);
        if (b.Row != a.Row && b.Code != QByteArray("10"))
            return QStringLiteral("row %1 starts without a row start (item %2)").arg(b.Row).arg(k);
        if (b.Code == QByteArray("10") && b.Row != a.Row + 1)
            return QStringLiteral("row start %1 not on the next row").arg(k);
        if (b.FileNo != a.FileNo && b.Code == QByteArray("10")) {
            const int top = m.lblFile[size_t(b.FileNo - 1)].Top;
            if (top != b.Y + 6)
                return QStringLiteral("label of message %1 at %2, row top %3").arg(b.FileNo).arg(top).arg(b.Y);
        }
    }
    return QString();
}

} // namespace fixture

#define VERIFY_PIXELS(...)                                                                         \
    do {                                                                                           \
        const QString p__ = fixture::checkPixels(__VA_ARGS__);                                     \
        QVERIFY2(p__.isEmpty(), qPrintable(p__));                                                  \
        const QString l__ = fixture::checkLayout();                                                \
        QVERIFY2(l__.isEmpty(), qPrintable(l__));                                                  \
    } while (0)
