// The document's item list without any window: item recording, the code
// string rules, the reset, the soft row break and the structural operations
// (append, splice, truncate, remove a message, load).
#include "DocBuilder.h"
#include "ModelCheck.h"
#include "model/Document.h"
#include "model/CanvasItems.h"

#include <QtTest>
#include <memory>

using namespace CanvasItems;

namespace {

// A recognisable cell of item k: its row band [left, left + w) in a colour
// of its own.
QRgb cellColour(int k) { return qRgb(40 + (k * 37) % 200, 40 + (k * 91) % 200, 40 + (k * 53) % 200); }

void paintCell(platform::PictureBox &canvas, const CanvasItem &it, int x, int y, int w)
{
    canvas.FillRect(x, y, w, kRowHeight, cellColour(it.Index));
}

} // namespace

class TstItemList : public QObject {
    Q_OBJECT
    std::unique_ptr<model::Document> m_doc;
    model::Document &d() { return *m_doc; }

    // Appends an item of width w at the end, as the append protocol does,
    // breaking the row when it does not fit.
    model::Change append(int code, int n, int w, int font = 2, int colour = 1)
    {
        model::NewItem item;
        item.code = code;
        item.n = n;
        item.fontIndex = font;
        item.colorIndex = colour;
        item.width = w;
        item.rowBreak = d().CurX + w > kRowWidth;
        return d().AppendItem(item);
    }

private slots:
    void init()
    {
        m_doc = std::make_unique<model::Document>();
        d().Reset(2, 1);
    }

    void recordItem_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("n");
        QTest::addColumn<QByteArray>("expCode");
        QTest::addColumn<QByteArray>("expParam");
        QTest::addColumn<char>("rebuilt");
        QTest::newRow("letter A") << int('A') << 0 << QByteArray("A ") << QByteArray("0  ") << 'A';
        QTest::newRow("blank") << 32 << 0 << QByteArray("  ") << QByteArray("0  ") << ' ';
        QTest::newRow("digit 7") << int('7') << 0 << QByteArray("7 ") << QByteArray("0  ") << '7';
        QTest::newRow("mode 5") << 12 << 5 << QByteArray("12") << QByteArray("15 ") << char(12);
        QTest::newRow("stay 0") << 21 << 0 << QByteArray("21") << QByteArray("110") << char(21);
        QTest::newRow("mode 10") << 12 << 10 << QByteArray("12") << QByteArray("110") << char(12);
        QTest::newRow("speed 12 cut") << 20 << 12 << QByteArray("20") << QByteArray("101") << char(20);
        QTest::newRow("temperature") << 30 << 7 << QByteArray("30") << QByteArray("30 ") << char(30);
        QTest::newRow("paragraph end") << 13 << 4 << QByteArray("13") << QByteArray("2  ") << char(13);
        QTest::newRow("row start") << 10 << 0 << QByteArray("10") << QByteArray("7  ") << char(10);
        QTest::newRow("time 25") << 25 << 0 << QByteArray("25") << QByteArray("3  ") << char(25);
        QTest::newRow("date 28") << 28 << 0 << QByteArray("28") << QByteArray("4  ") << char(28);
        QTest::newRow("symbol 29") << 16 << 29 << QByteArray("16") << QByteArray("529") << char(16);
        QTest::newRow("user graphic 1") << 22 << 1 << QByteArray("22") << QByteArray("121") << char(22);
        QTest::newRow("extended 3") << 23 << 3 << QByteArray("23") << QByteArray("53 ") << char(23);
        QTest::newRow("code 11") << 11 << 0 << QByteArray("\x0b ") << QByteArray("0  ") << char(11);
        QTest::newRow("code 29") << 29 << 0 << QByteArray("\x1d ") << QByteArray("0  ") << char(29);
        QTest::newRow("byte 0xE9") << 0xE9 << 0 << QByteArray("\xe9 ") << QByteArray("0  ") << char(0xE9);
    }
    void recordItem()
    {
        QFETCH(int, code);
        QFETCH(int, n);
        QFETCH(QByteArray, expCode);
        QFETCH(QByteArray, expParam);
        QFETCH(char, rebuilt);
        d().ParaCount = 3;
        d().FileCount = 2;
        d().CurX = 64;
        model::NewItem slot;   // the list one longer
        slot.code = code;
        d().AppendItem(slot);
        d().Items[1].PicTag = "ABCD";
        d().RecordItem(code, n, 5, 9);
        const CanvasItem &it = d().Items[1];
        QCOMPARE(it.Code, expCode);
        QCOMPARE(it.Param, expParam);
        QCOMPARE(it.Row, 1);
        QCOMPARE(it.Index, 1);
        QCOMPARE(it.X, 64);
        QCOMPARE(it.Y, 0);
        QCOMPARE(it.FontIndex, 5);
        QCOMPARE(it.ColorIndex, 9);
        QCOMPARE(it.FileNo, 2);
        QCOMPARE(it.ParaNo, 3);
        QCOMPARE(it.PicTag, QByteArray("ABCD"));
        QCOMPARE(CodeCharOf(it), rebuilt);
        // Counters, caret and code string are not RecordItem's business.
        QCOMPARE(d().CurX, 64);
        QCOMPARE(d().CodeString.size(), 2);
    }

    void resetState()
    {
        // Whatever was there, Reset leaves one empty row on a black canvas.
        append('A', 0, 16);
        d().picPrint.setHeight(900);
        d().picPrint.FillRect(0, 0, 100, 28, qRgb(255, 0, 0));
        d().Reset(2, 1);
        QCOMPARE(d().Items.size(), size_t(1));
        QCOMPARE(d().CodeString, QByteArray(1, char(10)));
        const CanvasItem &it = d().Items[0];
        QCOMPARE(it.Code, QByteArray("10"));
        QCOMPARE(it.Param, QByteArray("7  "));
        QCOMPARE(it.FontIndex, 2);
        QCOMPARE(it.ColorIndex, 1);
        QCOMPARE(it.FileNo, 1);
        QCOMPARE(it.ParaNo, 1);
        QVERIFY(d().IsUntouched && d().IsFresh && d().IsSaved);
        QCOMPARE(d().CurX, 0);
        QCOMPARE(d().CurY, 0);
        QCOMPARE(d().picPrint.Width(), kCanvasWidth);
        QCOMPARE(d().picPrint.Height(), kCanvasBaseHeight);
        QCOMPARE(d().picPrint.Point(5, 5), qRgb(0, 0, 0));
        VERIFY_DOCUMENT(d());
    }

    void softBreakOfATypedLetter()
    {
        // 35 letters of 16 fill the row exactly; the 36th breaks it.
        for (int i = 0; i < 35; ++i)
            append('A', 0, 16);
        QCOMPARE(d().RowCount, 1);
        QCOMPARE(d().CurX, 560);
        const int L = d().LastItem + 1;   // items 0..L-1 on the canvas
        const model::Change ch = append('B', 0, 16);
        QCOMPARE(ch.itemsAdded, 2);
        QVERIFY(!ch.canvasGrown);
        QCOMPARE(d().LastItem, L + 1);
        QCOMPARE(d().CodeString.size(), L + 2);
        QCOMPARE(d().CodeString.at(L), char(10));
        QCOMPARE(d().CodeString.at(L + 1), 'B');
        QCOMPARE(d().Items[size_t(L)].Code, QByteArray("10"));
        QCOMPARE(d().Items[size_t(L)].Index, L);
        QCOMPARE(d().Items[size_t(L)].X, 0);
        QCOMPARE(d().Items[size_t(L)].Row, 2);
        QCOMPARE(d().Items[size_t(L + 1)].X, 16);
        QCOMPARE(d().Items[size_t(L + 1)].Y, 28);
        QCOMPARE(d().CurX, 16);
        QCOMPARE(d().CurY, 28);
        VERIFY_DOCUMENT(d());
    }

    // The canvas grows by a row with every soft row break from row 11 on,
    // and says so.
    void canvasGrowsFromRow11()
    {
        append('W', 0, 560);   // fills row 1
        for (int r = 2; r <= 10; ++r)
            QVERIFY(!append('W', 0, 560).canvasGrown);
        QCOMPARE(d().RowCount, 10);
        QCOMPARE(d().picPrint.Height(), kCanvasBaseHeight);
        model::Change ch = append('W', 0, 560);   // row 11
        QVERIFY(ch.canvasGrown);
        QCOMPARE(d().picPrint.Height(), kCanvasBaseHeight + 28);
        ch = append('W', 0, 560);                 // row 12
        QVERIFY(ch.canvasGrown);
        QCOMPARE(d().picPrint.Height(), kCanvasBaseHeight + 56);
        VERIFY_DOCUMENT(d());
    }

    // The appended item's picture is drawn at the caret, its cell wide; the
    // caret advances by the width, not by the picture's.
    void appendDrawsItsPicture()
    {
        append('A', 0, 32);
        platform::PictureBox pic(80, 28, qRgb(0, 200, 0));
        model::NewItem item;
        item.code = 12;
        item.n = 4;
        item.width = 80;
        item.picture = &pic;
        item.fontIndex = 3;
        item.colorIndex = 7;
        d().AppendItem(item);
        QCOMPARE(d().CurX, 112);
        QCOMPARE(d().Items.back().Param, QByteArray("14 "));
        QCOMPARE(d().Items.back().FontIndex, 3);
        QCOMPARE(d().picPrint.Point(31, 10), qRgb(0, 0, 0));
        QCOMPARE(d().picPrint.Point(32, 0), qRgb(0, 200, 0));
        QCOMPARE(d().picPrint.Point(111, 27), qRgb(0, 200, 0));
        QCOMPARE(d().picPrint.Point(112, 10), qRgb(0, 0, 0));
        // A paragraph end: its 16-pixel mark drawn, the caret where it was.
        platform::PictureBox mark(16, 28, qRgb(255, 0, 255));
        docbuild::paragraphEnd(d(), 2, 1, {}, &mark);
        QCOMPARE(d().CurX, 112);
        QCOMPARE(d().Items.back().X, 112);
        QCOMPARE(d().picPrint.Point(127, 5), qRgb(255, 0, 255));
        VERIFY_DOCUMENT(d());
    }

    // Splice: the run is replaced, later items shift by rows, paragraphs and
    // messages; Index, LastItem and the code string follow.
    void spliceShiftsTheLaterItems()
    {
        docbuild::buildRows(d(), {docbuild::RowPlan{{16, 16}, true}, docbuild::RowPlan{{16}, true, true},
                                  docbuild::RowPlan{{16, 16, 16}}});
        VERIFY_DOCUMENT(d());
        const std::vector<CanvasItem> before = d().Items;
        // An empty row before the second message's row start (item 4).
        CanvasItem rs = before[4];
        CanvasItem pe = rs;
        pe.setCode("13");
        pe.setParam("2");
        std::vector<CanvasItem> pair{rs, pe};
        const model::Change ch = d().Splice(4, 3, pair, model::Shift{1, 1, 1});
        QCOMPARE(ch.itemsAdded, 2);
        QCOMPARE(ch.rowsAdded, 1);
        QCOMPARE(ch.firstRowMoved, 2);
        QCOMPARE(ch.firstMessageRenumbered, 2);
        QCOMPARE(d().LastItem, int(before.size()) + 1);
        for (size_t k = 4; k < before.size(); ++k) {
            const CanvasItem &now = d().Items[k + 2];
            QCOMPARE(now.Index, int(k) + 2);
            QCOMPARE(now.Row, before[k].Row + 1);
            QCOMPARE(now.Y, before[k].Y + 28);
            QCOMPARE(now.ParaNo, before[k].ParaNo + 1);
            QCOMPARE(now.FileNo, before[k].FileNo + 1);
            QCOMPARE(now.Code, before[k].Code);
        }
        QCOMPARE(d().CodeString, d().RebuiltCodeString());
        // Taking the pair out again gives the list back.
        std::vector<CanvasItem> none;
        d().Splice(4, 5, none, model::Shift{-1, -1, -1});
        QVERIFY(d().Items == before);
        VERIFY_DOCUMENT(d());
    }

    void truncateKeepsTheListInStep()
    {
        docbuild::letters(d(), 10);
        const model::Change ch = d().Truncate(4);
        QVERIFY(ch.changed);
        QCOMPARE(ch.itemsAdded, -6);
        QCOMPARE(d().LastItem, 4);
        QCOMPARE(d().Items.size(), size_t(5));
        QCOMPARE(d().CodeString, QByteArray("\nABCD"));
        QVERIFY(!d().Truncate(4).changed);
    }

    // Removing a message in the middle: its items and rows go, the rows of
    // the later messages move up as one block, the counters follow.
    void removeMessageInTheMiddle()
    {
        auto paint = [](platform::PictureBox &c, const CanvasItem &it, int x, int y, int w) { paintCell(c, it, x, y, w); };
        for (int i = 0; i < 3; ++i)
            docbuild::append(d(), 'A', 0, 16, docbuild::Wrap::Fits, 2, 1, paint);
        docbuild::enter(d(), true);
        for (int i = 0; i < 40; ++i)   // message 2: two rows
            docbuild::append(d(), 'B', 0, 16, docbuild::Wrap::Fits, 2, 1, paint);
        docbuild::enter(d(), true);
        for (int i = 0; i < 2; ++i)
            docbuild::append(d(), 'C', 0, 16, docbuild::Wrap::Fits, 2, 1, paint);
        VERIFY_DOCUMENT(d());
        QCOMPARE(d().FileCount, 3);
        QCOMPARE(d().RowCount, 4);
        const int s = d().FirstItemOf(3);
        const QImage lastRow = d().picPrint.image().copy(0, 3 * 28, kCanvasWidth, 28);
        const int lastFirstCell = d().Items[size_t(s + 1)].Index;

        const model::Change ch = d().RemoveMessage(1);
        QVERIFY(ch.changed);
        QCOMPARE(ch.top, 28);
        QCOMPARE(ch.messagesAdded, -1);
        QCOMPARE(ch.rowsAdded, -2);
        QCOMPARE(d().FileCount, 2);
        QCOMPARE(d().RowCount, 2);
        QCOMPARE(d().ParaCount, 2);
        const int t = d().FirstItemOf(2);
        QCOMPARE(d().Items[size_t(t)].Row, 2);
        QCOMPARE(d().Items.back().Code, QByteArray("C "));
        // The third message's row is now the second row, pixel for pixel;
        // the rows it left are black.
        QVERIFY(d().picPrint.image().copy(0, 28, kCanvasWidth, 28) == lastRow);
        QCOMPARE(d().picPrint.Point(5, 2 * 28 + 5), qRgb(0, 0, 0));
        QCOMPARE(d().picPrint.Point(5, 3 * 28 + 5), qRgb(0, 0, 0));
        QCOMPARE(d().picPrint.Point(5, 28 + 5), cellColour(lastFirstCell));
        VERIFY_DOCUMENT(d());
    }

    // Removing the last message takes the paragraph end that closed the one
    // before it, and its mark.
    void removeTheLastMessage()
    {
        docbuild::append(d(), 'A', 0, 16, docbuild::Wrap::Fits);
        platform::PictureBox mark(16, 28, qRgb(255, 255, 0));
        docbuild::enter(d(), true, 2, 1, {}, &mark);
        docbuild::append(d(), 'B', 0, 16, docbuild::Wrap::Fits);
        QCOMPARE(d().picPrint.Point(20, 5), qRgb(255, 255, 0));
        const model::Change ch = d().RemoveMessage(1);
        QVERIFY(ch.changed);
        QCOMPARE(d().LastItem, 1);
        QCOMPARE(d().CodeString, QByteArray("\nA"));
        QCOMPARE(d().FileCount, 1);
        QCOMPARE(d().RowCount, 1);
        QCOMPARE(d().picPrint.Point(20, 5), qRgb(0, 0, 0));
        VERIFY_DOCUMENT(d());
        // The only message is not removed.
        QVERIFY(!d().RemoveMessage(0).changed);
    }

    // An opened document's canvas: the stored picture shows only in the
    // items' cells, as if every cell had been copied onto a black canvas of
    // the rows' height, whatever the stored picture has elsewhere and
    // however tall it is.
    void loadCanvasShowsOnlyTheCells_data()
    {
        QTest::addColumn<int>("extraRows");   // stored picture height - fit height
        QTest::newRow("as saved") << 0;
        QTest::newRow("taller") << 57;
        QTest::newRow("two rows short") << -2;
    }
    void loadCanvasShowsOnlyTheCells()
    {
        QFETCH(int, extraRows);
        model::Document source;
        source.Reset(2, 1);
        for (int p = 0; p < 14; ++p) {
            for (int i = 0; i < 5 + p * 3; ++i)
                docbuild::append(source, 'A' + i % 26, 0, i % 3 ? 16 : 48, docbuild::Wrap::Typed);
            docbuild::enter(source, p % 4 == 3);
        }
        // A paragraph end whose mark runs past the canvas edge.
        docbuild::append(source, 12, 1, 80, docbuild::Wrap::Fits);
        source.CurX = 620;
        docbuild::paragraphEnd(source);
        std::vector<CanvasItem> items(source.Items.begin() + 1, source.Items.end());
        d().LoadItems(std::move(items));
        const int fit = d().FitHeight();
        QCOMPARE(fit, 282 + 28 * (d().RowCount - 10));
        QImage stored(kCanvasWidth, fit + extraRows, QImage::Format_RGB32);
        for (int y = 0; y < stored.height(); ++y)
            for (int x = 0; x < stored.width(); ++x)
                stored.setPixel(x, y, qRgb((x * 7 + y) & 0xff, (y * 3) & 0xff, (x ^ y) & 0xff));
        // The oracle: each cell copied from the stored picture onto black.
        platform::PictureBox expected(kCanvasWidth, fit);
        platform::PictureBox from(1, 1);
        from.setImage(stored);
        for (int i = 1; i <= d().LastItem; ++i) {
            const CanvasItem &it = d().Items[size_t(i)];
            const CanvasItem &prev = d().Items[size_t(i - 1)];
            if (it.Code == "10")
                continue;
            const int w = it.Code == "13" ? 16 : it.X - prev.X;
            if (w > 0)
                platform::BitBlt(expected, prev.X, prev.Y, w, 28, from, prev.X, prev.Y);
        }
        d().LoadCanvas(stored);
        QCOMPARE(d().picPrint.Width(), kCanvasWidth);
        QCOMPARE(d().picPrint.Height(), fit);
        QVERIFY(d().picPrint.image() == expected.image());
        // The canvas is the document's own: drawing on it leaves the
        // stored picture as it was.
        const QRgb before = stored.pixel(3, 3);
        d().picPrint.PSet(3, 3, qRgb(1, 2, 3));
        QCOMPARE(stored.pixel(3, 3), before);
        VERIFY_DOCUMENT(d());
    }

    void loadItemsSetsCodeStringAndCounters()
    {
        model::Document source;
        source.Reset(2, 1);
        docbuild::append(source, 'A', 0, 16, docbuild::Wrap::Fits);
        docbuild::enter(source, true);
        docbuild::append(source, 12, 3, 80, docbuild::Wrap::Fits);
        std::vector<CanvasItem> items(source.Items.begin() + 1, source.Items.end());
        d().LoadItems(std::move(items));
        QVERIFY(d().Items == source.Items);
        QCOMPARE(d().CodeString, source.CodeString);
        QCOMPARE(d().RowCount, 2);
        QCOMPARE(d().ParaCount, 2);
        QCOMPARE(d().FileCount, 2);
        VERIFY_DOCUMENT(d());
    }
};

QTEST_MAIN(TstItemList)
#include "tst_itemlist.moc"
