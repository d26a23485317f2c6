// Enter and Ctrl+Enter: paragraph ends, row starts, new messages, with the
// list, the canvas picture and the labels checked after every edit.
#include "EnterDoc.h"
#include "AppState.h"
#include "platform/ProgramDir.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace CanvasItems;
using namespace enterdoc;

class TstReturns : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    FakeSeamScope *fake = nullptr;

    static QByteArray kinds()
    {
        // One letter per item: r row start, p paragraph end, c anything else.
        QByteArray s;
        for (const CanvasItem &it : doc().Items)
            s.append(it.isRowStart() ? 'r' : it.Code == QByteArray("13") ? 'p' : 'c');
        return s;
    }

private slots:
    void initTestCase() { platform::setProgramDir(dir.path()); }
    void init()
    {
        delete fake;
        fake = new FakeSeamScope;
        fresh();
    }
    void cleanupTestCase()
    {
        delete fake;
        fake = nullptr;
        destroyMainWindow();
    }

    // Enter at the caret positions the routines are chosen by.
    void enterPositions_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("caret");       // item the caret stands after; -1 = the end
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("paras");
        QTest::addColumn<int>("caretX");
        QTest::addColumn<int>("caretY");
        QTest::addColumn<QString>("shape");   // kinds of the items afterwards (c runs shortened)
        QTest::addColumn<int>("beeps");

        QTest::newRow("end of a row of three") << "t3" << -1 << 2 << 2 << 0 << 28 << "rc3pr" << 1;
        QTest::newRow("empty document after New") << "" << -1 << 2 << 2 << 0 << 28 << "rpr" << 1;
        QTest::newRow("end after an empty paragraph") << "t2 E" << -1 << 3 << 3 << 0 << 56 << "rc2prpr" << 2;
        QTest::newRow("start of row 1: nothing") << "t3" << 0 << 1 << 1 << 0 << 0 << "rc3" << 0;
        QTest::newRow("start of a paragraph") << "t3 E t4" << 5 << 3 << 3 << 0 << 56 << "rc3prprc4" << 1;
        QTest::newRow("start of a paragraph before an empty last row") << "t3 E t2 E" << 5 << 4 << 4 << 0 << 56 << "rc3prprc2pr" << 2;
        QTest::newRow("start of a soft-wrapped row") << "t40" << 36 << 3 << 2 << 0 << 56 << "rc35rprc5" << 0;
        QTest::newRow("full row, soft break") << "t37" << 35 << 2 << 2 << 0 << 28 << "rc35prc2" << 0;
        QTest::newRow("full row, paragraph end") << "t35 E t2" << 35 << 2 << 2 << 0 << 28 << "rc35prc2" << 1;
        QTest::newRow("inside a row, later paragraphs") << "t6 E t3" << 3 << 3 << 3 << 0 << 28 << "rc3prc3prc3" << 1;
        QTest::newRow("inside a row, later messages") << "t6 C t3 C t1" << 3 << 4 << 4 << 0 << 28 << "rc3prc3prc3prc" << 2;
        QTest::newRow("before the final paragraph end") << "t3 E b" << -1 << 2 << 2 << 0 << 28 << "rc3prp" << 1;
        QTest::newRow("first of two rows, rest fits one") << "t40 E t1" << 30 << 3 << 3 << 0 << 28 << "rc30prc10prc" << 1;
        QTest::newRow("rest ends at 560 exactly") << "t40 E t1" << 5 << 4 << 3 << 0 << 28 << "rc5prc35rprc" << 1;
        QTest::newRow("three-row split") << "t34 n24 E t3 C t2" << 1 << 5 << 4 << 0 << 28 << "rcprc34rprc3prc2" << 2;
    }
    void enterPositions()
    {
        QFETCH(QString, script);
        QFETCH(int, caret);
        QFETCH(int, rows);
        QFETCH(int, paras);
        QFETCH(int, caretX);
        QFETCH(int, caretY);
        QFETCH(QString, shape);
        QFETCH(int, beeps);
        build(script);
        VERIFY_ALL();
        if (caret >= 0)
            caretTo(caret);
        enter();
        VERIFY_ALL();
        QCOMPARE(doc().RowCount, rows);
        QCOMPARE(doc().ParaCount, paras);
        QCOMPARE(doc().CurX, caretX);
        QCOMPARE(doc().CurY, caretY);
        QCOMPARE(mainWindow().Cur.Left, caretX);
        QCOMPARE(mainWindow().Cur.Top, caretY);
        QCOMPARE(fake->seam.beeps, beeps);
        // Runs of typed items are written as c and their count.
        QString got;
        const QByteArray k = kinds();
        for (int j = 0; j < k.size();) {
            int n = 1;
            while (k.at(j) == 'c' && j + n < k.size() && k.at(j + n) == 'c')
                ++n;
            got += QLatin1Char(k.at(j));
            if (k.at(j) == 'c' && n > 1)
                got += QString::number(n);
            j += n;
        }
        QCOMPARE(got, shape);
        // Paragraph numbers run without gaps and each paragraph has exactly
        // one paragraph end, as its last item.
        for (int j = 1; j <= doc().LastItem; ++j) {
            const int a = doc().Items[size_t(j - 1)].ParaNo, b = doc().Items[size_t(j)].ParaNo;
            QVERIFY2(b == a || b == a + 1, qPrintable(QString("ParaNo jumps at %1").arg(j)));
            if (b == a + 1)
                QVERIFY2(doc().Items[size_t(j - 1)].Code == "13" && doc().Items[size_t(j)].isRowStart(),
                         qPrintable(QString("paragraph %1 does not end with a paragraph end").arg(a)));
            else
                QVERIFY2(doc().Items[size_t(j - 1)].Code != "13",
                         qPrintable(QString("paragraph end inside paragraph %1").arg(a)));
        }
    }

    void endOfAFullRowKeepsTheMarkAt560()
    {
        build("t35");
        enter();
        VERIFY_ALL();
        const CanvasItem &pe = doc().Items[36];
        QCOMPARE(pe.Code, QByteArray("13"));
        QCOMPARE(pe.X, 560);
        QCOMPARE(pe.Row, 1);
        QCOMPARE(mainWindow().picPrint.Point(570, 10), markPixel(10, 10));
    }

    // Enter, a Backspace that removes the row start after a full row, Enter
    // again: the text is as it was before the Backspace.
    void enterAt560BeforeTheFinalParagraphEnd()
    {
        build("t35");
        enter();
        const std::vector<CanvasItem> before = doc().Items;
        const QByteArray codes = doc().CodeString;
        const QImage picture = mainWindow().picPrint.image().copy();
        // Backspace at the end of the text removes the row start of row 2.
        doc().Truncate(doc().LastItem - 1);
        doc().RowCount = 1;
        doc().ParaCount = 1;
        doc().CurX = 560;
        doc().CurY = 0;
        VERIFY_MODEL();
        enter();
        VERIFY_ALL();
        QCOMPARE(doc().Items.size(), before.size());
        for (size_t k = 0; k < before.size(); ++k)
            QCOMPARE(doc().Items[k], before[k]);
        QCOMPARE(doc().CodeString, codes);
        QCOMPARE(mainWindow().picPrint.image(), picture);
        QCOMPARE(doc().CurX, 0);
        QCOMPARE(doc().CurY, 28);
    }

    void topReturnMovesLaterMessagesAndTheirLabels()
    {
        build("t3 E t4 C t35 E t5 C t2");   // a mark at 560..576 moves too
        QCOMPARE(doc().FileCount, 3);
        const int top2 = mainWindow().lblFile[1].Top, top3 = mainWindow().lblFile[2].Top;
        caretTo(5);   // start of the second paragraph of message 1
        enter();
        VERIFY_ALL();
        QCOMPARE(mainWindow().lblFile[0].Top, 6);
        QCOMPARE(mainWindow().lblFile[1].Top, top2 + 28);
        QCOMPARE(mainWindow().lblFile[2].Top, top3 + 28);
        QCOMPARE(doc().Items[5].FileNo, 1);
        QCOMPARE(doc().Items[6].Code, QByteArray("13"));
    }

    void topReturnAtTheStartOfAMessageStaysInIt()
    {
        build("t3 C t4 C t2");
        const int s = 5;   // row start of message 2
        QCOMPARE(doc().Items[s].FileNo, 2);
        QVERIFY(doc().Items[s].isRowStart());
        caretTo(s);
        enter();
        VERIFY_ALL();
        QCOMPARE(doc().Items[s].FileNo, 2);
        QCOMPARE(doc().Items[s + 1].FileNo, 2);
        QCOMPARE(mainWindow().lblFile[1].Top, 28 + 6);   // message 2 still begins on row 2
        QCOMPARE(mainWindow().lblFile[2].Top, 3 * 28 + 6);
    }

    // Past ten rows: the canvas grows row by row and the view follows.
    void rowsPastTheVisibleTen()
    {
        build("t2");
        for (int r = 1; r < 9; ++r)
            enter();
        QCOMPARE(doc().RowCount, 9);
        VERIFY_ALL();
        enter();
        QCOMPARE(doc().RowCount, 10);
        QCOMPARE(mainWindow().VScroll1->Max(), 0);
        VERIFY_ALL();
        enter();
        enter();
        QCOMPARE(doc().RowCount, 12);
        QCOMPARE(mainWindow().VScroll1->Max(), 2);
        QCOMPARE(mainWindow().VScroll1->Value(), 2);
        QCOMPARE(mainWindow().picPrint.Top, 10 - 2 * 28);
        VERIFY_ALL();
        // Enter at the start of row 11 scrolls it into view as the ninth row.
        mainWindow().VScroll1->setValue(0);
        caretTo(int(doc().Items.size()) - 3);   // row start of row 11
        QCOMPARE(doc().CurY, 10 * 28);
        enter();
        VERIFY_ALL();
        QCOMPARE(doc().RowCount, 13);
        QCOMPARE(mainWindow().VScroll1->Value(), 2);
    }

    void splitPastTheVisibleTenGrowsAndScrolls()
    {
        build("t2");
        for (int r = 1; r < 11; ++r)
            enter();
        type(20);
        QCOMPARE(doc().RowCount, 11);
        enter();
        type(3);
        QCOMPARE(doc().RowCount, 12);
        VERIFY_ALL();
        const int rs11 = int(doc().Items.size()) - 26;   // row start of row 11
        QVERIFY(doc().Items[size_t(rs11)].isRowStart());
        QCOMPARE(doc().Items[size_t(rs11)].Row, 11);
        mainWindow().VScroll1->setValue(0);
        caretTo(rs11 + 10);
        enter();
        VERIFY_ALL();
        QCOMPARE(doc().RowCount, 13);
        QCOMPARE(doc().CurY, 11 * 28);
        QCOMPARE(mainWindow().VScroll1->Max(), 3);
        QCOMPARE(mainWindow().VScroll1->Value(), 2);   // the split row is the ninth visible row
        QCOMPARE(mainWindow().picPrint.Top, 10 - 2 * 28);
    }

    // Typing at the end, Enter and Ctrl+Enter anywhere, in a random order:
    // the list, the canvas and the labels agree after every step.
    void randomEntersKeepEverythingInStep()
    {
        QRandomGenerator rng(8);
        build("t5");
        int typed = 5;
        for (int step = 0; step < 250; ++step) {
            const int what = int(rng.bounded(10));
            const int k = int(rng.bounded(doc().LastItem + 1));
            if (what < 4 && typed < 180) {
                caretTo(doc().LastItem);
                if (doc().Items.back().Code == QByteArray("13"))
                    continue;   // typing would go before the final paragraph end
                const int n = 1 + int(rng.bounded(12));
                type(std::min(n, 180 - typed));
                typed += n;
            } else if (what < 8) {
                caretTo(k);
                enter();
            } else if (doc().FileCount < 99) {
                caretTo(k);
                ctrlEnter();
            }
            const QString why = QString("step %1, action %2 at item %3").arg(step).arg(what).arg(k);
            QVERIFY2(checkModel().isEmpty(), qPrintable(why + ": " + checkModel()));
            QVERIFY2(checkCanvas().isEmpty(), qPrintable(why + ": " + checkCanvas()));
            QVERIFY2(checkLabels().isEmpty(), qPrintable(why + ": " + checkLabels()));
            QVERIFY2(checkView().isEmpty(), qPrintable(why + ": " + checkView()));
        }
    }

    void ctrlEnterAtTheEnd_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("dropRowStart");   // simulate a Backspace of the last row start
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("markX");
        QTest::addColumn<int>("newRow");
        QTest::newRow("caret inside the only message") << "t3" << 2 << false << "rcccpr" << 48 << 2;
        QTest::newRow("text ends with a row start") << "t3 E" << -1 << false << "rcccprpr" << 0 << 3;
        QTest::newRow("text ends with a paragraph end") << "t3 E" << -1 << true << "rcccpr" << 48 << 2;
    }
    void ctrlEnterAtTheEnd()
    {
        QFETCH(QString, script);
        QFETCH(int, caret);
        QFETCH(bool, dropRowStart);
        QFETCH(QString, shape);
        QFETCH(int, markX);
        QFETCH(int, newRow);
        build(script);
        if (dropRowStart) {
            doc().Truncate(doc().LastItem - 1);
            doc().RowCount -= 1;
            doc().ParaCount -= 1;
            doc().CurX = doc().Items.back().X;
            doc().CurY = doc().Items.back().Y;
        }
        if (caret >= 0)
            caretTo(caret);
        const int beeps = fake->seam.beeps;
        ctrlEnter();
        VERIFY_ALL();
        QCOMPARE(QString::fromLatin1(kinds()), shape);
        QCOMPARE(doc().FileCount, 2);
        QCOMPARE(doc().Items.back().FileNo, 2);
        QCOMPARE(doc().Items.back().Row, newRow);
        QCOMPARE(doc().Items[size_t(doc().LastItem - 1)].X, markX);
        QCOMPARE(fake->seam.beeps, beeps + 1);
        QCOMPARE(doc().CurX, 0);
        QCOMPARE(doc().CurY, (newRow - 1) * 28);
        const auto &l1 = mainWindow().lblFile[0], &l2 = mainWindow().lblFile[1];
        QVERIFY(l2.Visible);
        QVERIFY(l2.Opaque);
        QCOMPARE(l2.ForeColor, qRgb(255, 255, 255));
        QCOMPARE(l2.Top, (newRow - 1) * 28 + 6);
        QVERIFY(!l1.Opaque);
        QCOMPARE(l1.ForeColor, qRgb(0, 128, 255));
        QCOMPARE(mainWindow().index_lab(), 1);
    }

    void ctrlEnterWithNothingTyped()
    {
        build("");
        const QImage picture = mainWindow().picPrint.image().copy();
        ctrlEnter();
        QCOMPARE(doc().LastItem, 0);
        QCOMPARE(doc().FileCount, 1);
        QCOMPARE(fake->seam.beeps, 0);
        QCOMPARE(mainWindow().picPrint.image(), picture);
    }

    void ctrlEnterInMessageTwoOfFour()
    {
        build("t3 C t4 E t2 C t35 E t2 C t5");
        QCOMPARE(doc().FileCount, 4);
        const int rowsBefore = doc().RowCount;
        // Message 3 begins at item s; remember its first row.
        int s = 0;
        while (doc().Items[size_t(s)].FileNo < 3)
            ++s;
        const int row3 = doc().Items[size_t(s)].Row;
        const std::vector<CanvasItem> before = doc().Items;
        caretTo(8);   // inside message 2
        QCOMPARE(doc().Items[8].FileNo, 2);
        ctrlEnter();
        VERIFY_ALL();
        QCOMPARE(doc().FileCount, 5);
        QCOMPARE(doc().RowCount, rowsBefore + 1);
        // The new message 3: a row start and a paragraph end on message 3's old row.
        QVERIFY(doc().Items[size_t(s)].isRowStart());
        QCOMPARE(doc().Items[size_t(s + 1)].Code, QByteArray("13"));
        QCOMPARE(doc().Items[size_t(s + 1)].X, 0);
        QCOMPARE(doc().Items[size_t(s)].Row, row3);
        QCOMPARE(doc().Items[size_t(s)].FileNo, 3);
        // The old messages 3 and 4 are now 4 and 5, one row lower.
        for (size_t k = size_t(s); k < before.size(); ++k) {
            const CanvasItem &now = doc().Items[k + 2];
            QCOMPARE(now.Code, before[k].Code);
            QCOMPARE(now.Row, before[k].Row + 1);
            QCOMPARE(now.FileNo, before[k].FileNo + 1);
            QCOMPARE(now.ParaNo, before[k].ParaNo + 1);
        }
        QVERIFY(mainWindow().lblFile[4].Visible);
        QCOMPARE(mainWindow().index_lab(), 2);
        QCOMPARE(doc().CurX, 0);
        QCOMPARE(doc().CurY, (row3 - 1) * 28);
        QCOMPARE(fake->seam.beeps, 5);   // the script's Enter and Ctrl+Enters; this one is silent
    }

    void ctrlEnterAtNinetyNineMessages()
    {
        QString script = "t1";
        for (int m = 2; m <= 99; ++m)
            script += " C t1";
        build(script);
        QCOMPARE(doc().FileCount, 99);
        VERIFY_ALL();
        const std::vector<CanvasItem> before = doc().Items;
        mainWindow().Editor.CtrlBottomReturn();
        caretTo(1);
        mainWindow().Editor.CtrlMidReturn(1);
        QCOMPARE(doc().FileCount, 99);
        QCOMPARE(doc().Items.size(), before.size());
        VERIFY_ALL();
    }

    // ---- through the canvas key handler ---------------------------------------------------

    // Type a full row, Enter, Backspace, Enter: the text is as after the first
    // Enter (the second Enter stands at X 560 before the final paragraph end).
    void keysFullRowEnterBackspaceEnter()
    {
        MainWindow &m = mainWindow();
        for (int n = 0; n < 35; ++n) {
            int key = 'A' + n % 26;
            m.picPrint_KeyPress(key);
        }
        QCOMPARE(doc().CurX, 560);
        m.picPrint_KeyDown(13, 0);
        VERIFY_MODEL();
        const std::vector<CanvasItem> before = doc().Items;
        const QImage picture = m.picPrint.image().copy();
        m.picPrint_KeyDown(8, 0);
        VERIFY_MODEL();
        QCOMPARE(doc().LastItem, int(before.size()) - 2);
        QCOMPARE(doc().CurX, 560);
        m.picPrint_KeyDown(13, 0);
        VERIFY_MODEL();
        QCOMPARE(doc().Items.size(), before.size());
        for (size_t k = 0; k < before.size(); ++k)
            QCOMPARE(doc().Items[k], before[k]);
        QCOMPARE(m.picPrint.image(), picture);
        QCOMPARE(doc().CurX, 0);
        QCOMPARE(doc().CurY, 28);
    }

    // At the item limit Enter and Ctrl+Enter are refused with a message;
    // with 99 messages Ctrl+Enter does nothing, silently.
    void keysAtTheLimits()
    {
        MainWindow &m = mainWindow();
        build("t3 C t2");
        while (doc().LastItem < 7271) {
            if (nextChar() >= 250)
                resetChars();
            typeOne();
        }
        const size_t items = doc().Items.size();
        caretTo(2);   // inside message 1 of 2
        m.picPrint_KeyDown(13, 2);
        caretTo(int(items) - 1);
        m.picPrint_KeyDown(13, 2);
        m.picPrint_KeyDown(13, 0);
        QCOMPARE(fake->seam.messageTexts(),
                 QStringList({"Too many character!", "Too many character!", "Too many character!"}));
        QCOMPARE(doc().Items.size(), items);
        QCOMPARE(doc().FileCount, 2);
        VERIFY_MODEL();
    }

    void keysCtrlEnterAtNinetyNineMessages()
    {
        MainWindow &m = mainWindow();
        QString script = "t1";
        for (int f = 2; f <= 99; ++f)
            script += " C t1";
        build(script);
        const size_t items = doc().Items.size();
        caretTo(1);
        m.picPrint_KeyDown(13, 2);
        QVERIFY(fake->seam.messages.isEmpty());
        QCOMPARE(doc().Items.size(), items);
        QCOMPARE(doc().FileCount, 99);
        QCOMPARE(m.Cur.Left, doc().CurX);
        VERIFY_ALL();
    }

    // Ctrl+Enter through the key handler inside message 1 of 3 makes message 2.
    void keysCtrlEnterInsideTheText()
    {
        MainWindow &m = mainWindow();
        build("t3 C t2 C t4");
        caretTo(2);
        m.picPrint_KeyDown(13, 2);
        VERIFY_ALL();
        QCOMPARE(doc().FileCount, 4);
        QCOMPARE(m.index_lab(), 1);
        QCOMPARE(doc().CurY, 28);
    }
};

QTEST_MAIN(TstReturns)
#include "tst_returns.moc"
