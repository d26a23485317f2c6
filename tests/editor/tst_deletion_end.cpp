// Backspace at the end of the text: the five removal cases, the reset to an
// empty document and the boxes that follow the new last item.
#include "DocFixture.h"
#include "AppState.h"
#include "EditorDriver.h"
#include "FakeSeam.h"
#include "ModelCheck.h"
#include "platform/ProgramDir.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace CanvasItems;

using docfix::codes;

class TstDeletionEnd : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    FakeSeamScope fake;

private slots:
    void initTestCase() { platform::setProgramDir(dir.path()); }
    void init()
    {
        freshMainWindow();
        fake.seam.messages.clear();
        fake.seam.quitCalls = 0;
        fake.seam.secondInstance = false;
    }

    void cases_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QByteArray>("after");   // code string after one Backspace
        QTest::addColumn<int>("caretX");
        QTest::addColumn<int>("caretY");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("paras");
        QTest::addColumn<int>("files");

        const QByteArray row(35, 'a');   // 35 x 16 = 560: one full row
        QTest::newRow("A1 after Enter") << QByteArray("ab\n") << codes("ab$") << 32 << 0 << 1 << 1 << 1;
        QTest::newRow("A1 soft row") << QByteArray(row + "^") << codes(row) << 560 << 0 << 1 << 1 << 1;
        QTest::newRow("A1 message") << QByteArray("ab\f") << codes("ab$") << 32 << 0 << 1 << 1 << 1;
        QTest::newRow("A1 third message") << QByteArray("a\fb\f") << codes("a\fb$") << 16 << 28 << 2 << 2 << 2;
        QTest::newRow("A2 letter") << QByteArray("abc") << codes("ab") << 32 << 0 << 1 << 1 << 1;
        QTest::newRow("A2 picture") << QByteArray("a*") << codes("a") << 16 << 0 << 1 << 1 << 1;
        QTest::newRow("A2 wide char") << QByteArray("a%") << codes("a") << 16 << 0 << 1 << 1 << 1;
        QTest::newRow("A2 first of soft row") << QByteArray(row + "b") << codes(row + "^") << 0 << 28 << 2 << 1 << 1;
        QTest::newRow("A2 after paragraph") << QByteArray("a\nbc") << codes("a\nb") << 16 << 28 << 2 << 2 << 1;
        QTest::newRow("B1 empty paragraph row") << QByteArray("a\n$") << codes("a$") << 16 << 0 << 1 << 1 << 1;
        QTest::newRow("B1 message of one empty row") << QByteArray("a\f$") << codes("a$") << 16 << 0 << 1 << 1 << 1;
        QTest::newRow("B2 mark alone on soft row") << QByteArray(row + "^$") << codes(row + "$") << 560 << 0 << 1 << 1 << 1;
        QTest::newRow("B2 after picture row") << QByteArray("ab******^$") << codes("ab******$") << 512 << 0 << 1 << 1 << 1;
        QTest::newRow("B3 letter") << QByteArray("ab$") << codes("a$") << 16 << 0 << 1 << 1 << 1;
        QTest::newRow("B3 picture") << QByteArray("a*$") << codes("a$") << 16 << 0 << 1 << 1 << 1;
        QTest::newRow("B3 only item of soft row") << QByteArray(row + "b$") << codes(row + "^$") << 0 << 28 << 2 << 1 << 1;
        QTest::newRow("B3 second paragraph") << QByteArray("a\nbc$") << codes("a\nb$") << 16 << 28 << 2 << 2 << 1;
        QTest::newRow("B3 first of paragraph") << QByteArray("a\nb$") << codes("a\n$") << 0 << 28 << 2 << 2 << 1;
    }
    void cases()
    {
        QFETCH(QByteArray, script);
        QFETCH(QByteArray, after);
        QFETCH(int, caretX);
        QFETCH(int, caretY);
        QFETCH(int, rows);
        QFETCH(int, paras);
        QFETCH(int, files);
        docfix::build(script);
        VERIFY_MODEL();
        VERIFY_CANVAS();
        MainWindow &m = mainWindow();
        m.picPrint_KeyDown(8, 0);
        QCOMPARE(doc().CodeString, after);
        QCOMPARE(doc().CurX, caretX);
        QCOMPARE(doc().CurY, caretY);
        QCOMPARE(m.Cur.Left, caretX);
        QCOMPARE(m.Cur.Top, caretY);
        QCOMPARE(doc().RowCount, rows);
        QCOMPARE(doc().ParaCount, paras);
        QCOMPARE(doc().FileCount, files);
        VERIFY_MODEL();
        VERIFY_CANVAS();
        QCOMPARE(m.Editor.picBlack.Width(), 16);
        QCOMPARE(m.Editor.picBlack.Height(), 28);
        // Labels: exactly the messages' labels are shown, the last one selected.
        for (int k = 0; k < 99; ++k)
            QCOMPARE(m.lblFile[size_t(k)].Visible, k < files && (files > 1 || k == 0));
        QCOMPARE(m.index_lab(), files - 1);
        // The document is marked edited.
        QVERIFY(!doc().IsUntouched && !doc().IsSaved && !doc().IsFresh);
        QVERIFY(m.mnuFileSave->isEnabled());
    }

    // A paragraph end that moves keeps the fields of the item now before it.
    void movedParagraphEndFields()
    {
        docfix::build("ab$");
        doc().Items[1].FontIndex = 4;
        doc().Items[1].ColorIndex = 7;
        mainWindow().picPrint_KeyDown(8, 0);
        const CanvasItem &pe = doc().Items[2];
        QCOMPARE(pe.Code, QByteArray("13"));
        QCOMPARE(pe.Param, QByteArray("2  "));
        QCOMPARE(pe.X, 16);
        QCOMPARE(pe.FontIndex, 4);
        QCOMPARE(pe.ColorIndex, 7);
        QCOMPARE(mainWindow().cmbFont->ListIndex(), 4);
        QCOMPARE(mainWindow().cmbColor->ListIndex(), 7);
        VERIFY_MODEL();
    }

    // Several Backspaces in a row take a document of several messages and
    // paragraphs down to nothing; both oracles hold after every key.
    void downToNothing_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::newRow("paragraphs") << QByteArray("abc\n\nde\n*f");
        QTest::newRow("messages") << QByteArray("ab\fc\n\fd*\f");
        QTest::newRow("soft rows") << QByteArray(QByteArray(40, 'x') + "\n" + QByteArray(8, '*') + "%%");
        QTest::newRow("many rows") << QByteArray("a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm");
        QTest::newRow("odd widths") << QByteArray(QByteArray(14, '&') + "aaaa\n&&");
    }
    void downToNothing()
    {
        QFETCH(QByteArray, script);
        docfix::build(script);
        MainWindow &m = mainWindow();
        int guard = 0;
        while (doc().LastItem > 0 && guard++ < 2000) {
            const int before = doc().LastItem;
            m.picPrint_KeyDown(8, 0);
            VERIFY_MODEL();
            VERIFY_CANVAS();
            QVERIFY(doc().LastItem < before);
            QCOMPARE(doc().CurX, doc().Items.back().X);
            QCOMPARE(doc().CurY, doc().Items.back().Y);
            if (doc().RowCount <= 10)
                QCOMPARE(m.VScroll1->Max(), 0);
            else
                QCOMPARE(m.VScroll1->Max(), doc().RowCount - 10);
        }
        QCOMPARE(doc().LastItem, 0);
        QCOMPARE(m.ComboInsertOn, true);
        QVERIFY(fake.seam.messages.isEmpty());
        QCOMPARE(fake.seam.quitCalls, 0);
    }

    // The two ways to an empty document: the program keeps running, the
    // boxes are at their start-up defaults, the canvas is clear.
    void resetToEmpty_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::newRow("one character (A2)") << QByteArray("q");
        QTest::newRow("character and paragraph end (B3)") << QByteArray("q$");
    }
    void resetToEmpty()
    {
        QFETCH(QByteArray, script);
        MainWindow &m = mainWindow();
        docfix::build(script);
        m.cmbColor->setListIndex(9);
        m.cmbFont->setListIndex(5);
        m.ComboInsertOn = false;   // choose a mode without inserting it
        m.lstMethod->setListIndex(7);
        QCOMPARE(doc().CodeString, codes(script));
        // Another copy "running" (our own lock) must not end this one.
        fake.seam.secondInstance = true;
        m.picPrint_KeyDown(8, 0);
        QCOMPARE(fake.seam.quitCalls, 0);
        QVERIFY(fake.seam.messages.isEmpty());
        QCOMPARE(doc().LastItem, 0);
        QCOMPARE(doc().CodeString, QByteArray(1, char(10)));
        QCOMPARE(doc().CurX, 0);
        QCOMPARE(doc().CurY, 0);
        QCOMPARE(m.cmbFont->ListIndex(), 2);
        QCOMPARE(m.cmbColor->ListIndex(), 1);
        QCOMPARE(m.cmbColor->ListCount(), 16);
        QCOMPARE(m.lstMethod->ListCount(), 24);
        QCOMPARE(m.lstMethod->ListIndex(), 0);
        QCOMPARE(m.lstSpeed->ListCount(), 8);
        QCOMPARE(m.lstSpeed->ListIndex(), 4);
        QCOMPARE(m.lstDelay->ListCount(), 8);
        QCOMPARE(m.lstDelay->ListIndex(), 3);
        QCOMPARE(m.ComboInsertOn, true);
        QVERIFY(!m.lblFile[0].Visible);
        QVERIFY(doc().IsUntouched && doc().IsFresh && doc().IsSaved);
        QVERIFY(!m.mnuFileSave->isEnabled());
        VERIFY_MODEL();
        VERIFY_CANVAS();
        // The document can be rebuilt.
        docfix::build("xy\nz");
        VERIFY_MODEL();
        VERIFY_CANVAS();
    }

    void emptyCanvasAndTopCorner()
    {
        MainWindow &m = mainWindow();
        // Empty canvas: "FILE 01" hidden, nothing else, flags untouched.
        m.lblFile[0].Visible = true;
        m.picPrint_KeyDown(8, 0);
        QVERIFY(!m.lblFile[0].Visible);
        QVERIFY(doc().IsUntouched && doc().IsSaved && doc().IsFresh);
        QCOMPARE(doc().LastItem, 0);
        // Text present, caret at the top-left corner: nothing at all.
        docfix::build("abc");
        doc().IsUntouched = true;
        const auto items = doc().Items;
        doc().CurX = 0;
        doc().CurY = 0;
        m.picPrint_KeyDown(8, 0);
        QVERIFY(doc().Items == items);
        QVERIFY(doc().IsUntouched);
        VERIFY_CANVAS();
    }

    // Typing, New (not saving), Backspace on the emptied canvas, Enter:
    // Backspace only hides "FILE 01" (the flags stay as New left them), so
    // Enter then ends the empty paragraph and opens the next row, and the
    // caret timer's next tick shows "FILE 01" again, also its last tick
    // before another window stops it.
    void backspaceOnTheEmptyCanvasThenEnter_data()
    {
        QTest::addColumn<int>("interval");
        QTest::newRow("blink tick") << 600;
        QTest::newRow("last tick") << 10;
    }
    void backspaceOnTheEmptyCanvasThenEnter()
    {
        QFETCH(int, interval);
        MainWindow &m = mainWindow();
        typeText(QStringLiteral("ab"));
        VERIFY_MODEL();
        fake.seam.answers = {platform::No};
        m.mnuFileNew_Click();
        QCOMPARE(fake.seam.messageTexts(), QStringList{"Current file has been changed, save it or not?"});
        QCOMPARE(doc().LastItem, 0);
        QVERIFY(m.lblFile[0].Visible);
        QVERIFY(!doc().IsUntouched && !doc().IsFresh && doc().IsSaved);

        pressKey(vk::Backspace);
        QVERIFY(!m.lblFile[0].Visible);
        QCOMPARE(doc().LastItem, 0);
        QCOMPARE(doc().CodeString, QByteArray(1, char(10)));
        QVERIFY(!doc().IsUntouched && !doc().IsFresh && doc().IsSaved);
        QVERIFY(m.mnuFileSave->isEnabled());
        VERIFY_MODEL();

        pressKey(vk::Enter);
        QCOMPARE(doc().CodeString, QByteArray("\n\r\n"));
        QCOMPARE(doc().LastItem, 2);
        const CanvasItem &end = doc().Items[1], &row = doc().Items[2];
        QCOMPARE(end.Code, QByteArray("13"));
        QVERIFY(end.isParagraphEnd());
        QCOMPARE(end.X, 0);
        QCOMPARE(end.Y, 0);
        QCOMPARE(end.ParaNo, 1);
        QVERIFY(row.isRowStart());
        QCOMPARE(row.Row, 2);
        QCOMPARE(row.Y, 28);
        QCOMPARE(row.ParaNo, 2);
        QCOMPARE(doc().RowCount, 2);
        QCOMPARE(doc().ParaCount, 2);
        QCOMPARE(doc().FileCount, 1);
        QCOMPARE(doc().CurX, 0);
        QCOMPARE(doc().CurY, 28);
        QVERIFY(!doc().IsUntouched && !doc().IsFresh && !doc().IsSaved);
        VERIFY_MODEL();
        VERIFY_CANVAS();

        QVERIFY(!m.lblFile[0].Visible);
        m.caretTimer.setInterval(interval);
        m.caretTimer_Timer();
        QVERIFY(m.lblFile[0].Visible);
        QCOMPARE(m.lblFile[0].Top, 6);
        QCOMPARE(m.index_lab(), 0);
        QVERIFY(!m.lblFile[1].Visible);
    }

    // A document made for a double-colour sign edited on a single-colour one:
    // the colour box keeps a valid entry and the next item a valid colour.
    void boxesFollowOnlyExistingEntries()
    {
        freshMainWindow(true);
        MainWindow &m = mainWindow();
        QCOMPARE(m.cmbColor->ListCount(), 2);
        docfix::build("abc$");
        doc().Items[1].ColorIndex = 9;
        doc().Items[2].ColorIndex = 12;
        m.cmbColor->setListIndex(0);
        m.picPrint_KeyDown(8, 0);   // B3: follows item 1
        QCOMPARE(m.cmbColor->ListIndex(), 0);
        m.picPrint_KeyDown(8, 0);   // B3 again
        QVERIFY(m.cmbColor->ListIndex() >= 0);
        VERIFY_MODEL();
        docfix::build("d");
        doc().Items.back().ColorIndex = 14;
        docfix::build("e");
        m.picPrint_KeyDown(8, 0);   // A2: follows the 'd' of colour 14
        QVERIFY(m.cmbColor->ListIndex() >= 0 && m.cmbColor->ListIndex() < 2);
        docfix::build("f");
        QVERIFY(doc().Items.back().ColorIndex >= 0 && doc().Items.back().ColorIndex < 2);
        VERIFY_MODEL();
    }

    void canvasHeightFollowsRows()
    {
        MainWindow &m = mainWindow();
        // 11 rows: the row start of row 11 goes and the canvas is a row lower.
        docfix::build("a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n");
        QCOMPARE(doc().RowCount, 11);
        const int h = m.picPrint.Height();
        m.picPrint_KeyDown(8, 0);
        QCOMPARE(doc().RowCount, 10);
        QCOMPARE(m.picPrint.Height(), h - 28);
        QCOMPARE(m.VScroll1->Max(), 0);
        QCOMPARE(m.picPrint.Top, 10);
        // Removing row 10 of 10 rows leaves the height.
        m.picPrint_KeyDown(8, 0);   // B3: 'j' goes, the paragraph end stands at 0 on row 10
        QCOMPARE(doc().RowCount, 10);
        m.picPrint_KeyDown(8, 0);   // B1: the empty paragraph row 10 goes
        QCOMPARE(doc().RowCount, 9);
        QCOMPARE(m.picPrint.Height(), h - 28);
        QCOMPARE(doc().CurX, 16);
        QCOMPARE(doc().CurY, 8 * 28);
        VERIFY_MODEL();
        VERIFY_CANVAS();
    }
};

QTEST_MAIN(TstDeletionEnd)
#include "tst_deletion_end.moc"
