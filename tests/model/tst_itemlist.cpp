// Item recording, the code string rules and the soft row break.
#include "FakeSeam.h"
#include "model/AppContext.h"
#include "ModelCheck.h"
#include "mainwindow/frmMain.h"
#include "model/Module1.h"
#include "platform/ProgramDir.h"

#include <QTemporaryDir>
#include <QtTest>

using model::doc;

using namespace Module1;

class TstItemList : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    FakeSeamScope fake;

    // Appends an item of width w at the end, as the append protocol does,
    // breaking the row when it does not fit.
    void append(int code, int n, int w)
    {
        FrmMain &m = frmMain();
        model::NewItem item;
        item.code = code;
        item.n = n;
        item.fontIndex = m.cmbFont->ListIndex();
        item.colorIndex = m.cmbColor->ListIndex();
        item.width = w;
        item.rowBreak = doc().CurX + w > kRowWidth;
        m.Editor.followRowBreak(doc().AppendItem(item));
        frmMain().Editor.PlaceCaret();
    }

private slots:
    void initTestCase() { platform::setProgramDir(dir.path()); }
    void init() { freshMainWindow(); }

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
        doc().ParaCount = 3;
        doc().FileCount = 2;
        doc().CurX = 64;
        model::NewItem slot;   // the list one longer
        slot.code = code;
        doc().AppendItem(slot);
        doc().Items[1].PicTag = "ABCD";
        doc().RecordItem(code, n, 5, 9);
        const CanvasItem &it = doc().Items[1];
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
        QCOMPARE(doc().CurX, 64);
        QCOMPARE(doc().CodeString.size(), 2);
    }

    void resetState()
    {
        QCOMPARE(doc().Items.size(), size_t(1));
        QCOMPARE(doc().CodeString, QByteArray(1, char(10)));
        const CanvasItem &it = doc().Items[0];
        QCOMPARE(it.Code, QByteArray("10"));
        QCOMPARE(it.Param, QByteArray("7  "));
        QCOMPARE(it.FontIndex, 2);
        QCOMPARE(it.ColorIndex, 1);
        QCOMPARE(it.FileNo, 1);
        QCOMPARE(it.ParaNo, 1);
        VERIFY_MODEL();
    }

    void softBreakOfATypedLetter()
    {
        // 35 letters of 16 fill the row exactly; the 36th breaks it.
        for (int i = 0; i < 35; ++i)
            append('A', 0, 16);
        QCOMPARE(doc().RowCount, 1);
        QCOMPARE(doc().CurX, 560);
        const int L = doc().LastItem + 1;   // items 0..L-1 on the canvas
        append('B', 0, 16);
        QCOMPARE(doc().LastItem, L + 1);
        QCOMPARE(doc().CodeString.size(), L + 2);
        QCOMPARE(doc().CodeString.at(L), char(10));
        QCOMPARE(doc().CodeString.at(L + 1), 'B');
        QCOMPARE(doc().Items[size_t(L)].Code, QByteArray("10"));
        QCOMPARE(doc().Items[size_t(L)].Index, L);
        QCOMPARE(doc().Items[size_t(L)].X, 0);
        QCOMPARE(doc().Items[size_t(L)].Row, 2);
        QCOMPARE(doc().Items[size_t(L + 1)].X, 16);
        QCOMPARE(doc().Items[size_t(L + 1)].Y, 28);
        QCOMPARE(frmMain().Cur.Left, 16);
        QCOMPARE(frmMain().Cur.Top, 28);
        VERIFY_MODEL();
    }

    void scrollStateAtRowBreaks()
    {
        FrmMain &m = frmMain();
        auto breakRow = [&] {
            append('W', 0, 560);   // a full-width item always starts a new row
        };
        append('W', 0, 560);        // fills row 1
        for (int r = 2; r <= 9; ++r)
            breakRow();
        QCOMPARE(doc().RowCount, 9);
        const int h = m.picPrint.Height();
        breakRow();                 // row 10: no growth
        QCOMPARE(doc().RowCount, 10);
        QCOMPARE(m.picPrint.Height(), h);
        QCOMPARE(m.VScroll1->Max(), 0);
        breakRow();                 // row 11
        QCOMPARE(m.picPrint.Height(), h + 28);
        QCOMPARE(m.Editor.ScrollMaxPx, 28);
        QCOMPARE(m.VScroll1->Max(), 1);
        QCOMPARE(m.VScroll1->Value(), 1);
        QCOMPARE(m.picPrint.Top, -18);
        QCOMPARE(m.picLine.Top, -18);
        breakRow();                 // row 12
        QCOMPARE(m.Editor.ScrollMaxPx, 56);
        QCOMPARE(m.VScroll1->Max(), 2);
        QCOMPARE(m.VScroll1->Value(), 2);
        QCOMPARE(m.picPrint.Top, -46);
        VERIFY_MODEL();
    }

    void rowsFarPastTheOld16BitLimit()
    {
        FrmMain &m = frmMain();
        append('W', 0, 560);
        for (int r = 2; r <= 1300; ++r)
            append('W', 0, 560);
        QCOMPARE(doc().RowCount, 1300);
        QCOMPARE(m.VScroll1->Max(), 1290);
        QCOMPARE(m.VScroll1->Value(), 1290);
        QCOMPARE(m.picPrint.Top, 10 - 28 * 1290);
        QCOMPARE(m.picPrint.Height(), 282 + 28 * 1290);
        QCOMPARE(m.Editor.ScrollMaxPx, 28 * 1290);
        VERIFY_MODEL();
    }

    void placeCaretKeepsVisibility()
    {
        FrmMain &m = frmMain();
        m.Cur.Visible = false;
        doc().CurX = 48;
        doc().CurY = 56;
        frmMain().Editor.PlaceCaret();
        QCOMPARE(m.Cur.Left, 48);
        QCOMPARE(m.Cur.Top, 56);
        QCOMPARE(m.Cur.Width, 2);
        QCOMPARE(m.Cur.Height, 30);
        QVERIFY(!m.Cur.Visible);
    }
};

QTEST_MAIN(TstItemList)
#include "tst_itemlist.moc"
