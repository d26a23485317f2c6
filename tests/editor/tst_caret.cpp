// Caret moves (arrows, End), the labels, boxes and scroll position that
// follow them, and the caret blink.
#include "EditorDriver.h"
#include "AppState.h"
#include "EditorFixture.h"
#include "FakeSeam.h"
#include "ModelCheck.h"
#include "mainwindow/CanvasView.h"
#include "mainwindow/MainWindow.h"
#include "model/CanvasItems.h"
#include "platform/ProgramDir.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace CanvasItems;

namespace {
std::vector<int> sixteens(int n) { return std::vector<int>(size_t(n), 16); }
bool selected(int label) { return mainWindow().lblFile[size_t(label)].ForeColor == qRgb(255, 255, 255); }
} // namespace

class TstCaret : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    FakeSeamScope *fake = nullptr;

private slots:
    void initTestCase() { platform::setProgramDir(dir.path()); }
    void init()
    {
        delete fake;
        fake = new FakeSeamScope;
        freshMainWindow();
    }
    void cleanupTestCase()
    {
        delete fake;
        destroyMainWindow();
    }

    // Up and Down land on the smallest item end of the target row that is
    // not left of the caret; past the row's end, on its last item.
    void verticalSnap_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("fromX");
        QTest::addColumn<int>("toX");
        QTest::addColumn<bool>("boxesFollowRowLeft");
        QTest::newRow("up 200 -> 224") << true << 200 << 224 << true;
        QTest::newRow("up 48 stays") << true << 48 << 48 << true;
        QTest::newRow("up 0 stays") << true << 0 << 0 << true;
        QTest::newRow("up 400 -> row end 304") << true << 400 << 304 << false;
        QTest::newRow("down 200 -> 224") << false << 200 << 224 << true;
        QTest::newRow("down 48 stays") << false << 48 << 48 << true;
        QTest::newRow("down 400 -> row end 304") << false << 400 << 304 << false;
    }
    void verticalSnap()
    {
        QFETCH(bool, up);
        QFETCH(int, fromX);
        QFETCH(int, toX);
        QFETCH(bool, boxesFollowRowLeft);
        MainWindow &m = mainWindow();
        // The target row ends its items at 16, 32, 48, 224, 304; the other row
        // is a full row of 16-pixel items in font 0, colour 5.
        const RowPlan target = row({16, 16, 16, 176, 80}, true, false, 3, 4);
        const RowPlan full = row(sixteens(25), true, false, 0, 5);
        if (up)
            buildDocument({target, full});
        else
            buildDocument({full, target});
        doc().CurY = up ? 28 : 0;
        doc().CurX = fromX;
        m.cmbFont->setListIndex(6);
        m.cmbColor->setListIndex(7);
        pressKey(up ? vk::Up : vk::Down);
        QCOMPARE(doc().CurX, toX);
        QCOMPARE(doc().CurY, up ? 0 : 28);
        QCOMPARE(m.Cur.Left, toX);
        QCOMPARE(m.Cur.Top, doc().CurY);
        // The boxes take the row start of the row the caret left, not the
        // item it reaches; after a jump to a shorter row's end they stay.
        QCOMPARE(m.cmbFont->ListIndex(), boxesFollowRowLeft ? 0 : 6);
        QCOMPARE(m.cmbColor->ListIndex(), boxesFollowRowLeft ? 5 : 7);
        VERIFY_MODEL();
    }

    void upOnFirstRowAndDownOnLastRowDoNothing()
    {
        buildDocument({row({16, 16}, true), row({16, 16, 16})});
        caretTo(1);
        pressKey(vk::Up);
        QCOMPARE(doc().CurX, 16);
        QCOMPARE(doc().CurY, 0);
        caretTo(doc().LastItem);
        pressKey(vk::Down);
        QCOMPARE(doc().CurX, 48);
        QCOMPARE(doc().CurY, 28);
        // Down from the row before the last snaps on the last row.
        caretTo(1);
        pressKey(vk::Down);
        QCOMPARE(doc().CurX, 16);
        QCOMPARE(doc().CurY, 28);
    }

    void leftAndRightAcrossRowsAndParagraphEnds()
    {
        MainWindow &m = mainWindow();
        // Row 1: A B, paragraph end; row 2: C D (soft-wrapped into row 3); row 3: E.
        buildDocument({row({16, 16}, true), row({16, 32}, false, false, 3, 6), row({16})});
        // items: 0 rs, 1 A(16), 2 B(32), 3 pe(32), 4 rs, 5 C(16), 6 D(48), 7 rs, 8 E(16)
        caretTo(2);
        pressKey(vk::Right);   // skips the paragraph end
        QCOMPARE(doc().CurX, 0);
        QCOMPARE(doc().CurY, 28);
        QCOMPARE(m.cmbFont->ListIndex(), 3);   // boxes follow the row start reached
        QCOMPARE(m.cmbColor->ListIndex(), 6);
        pressKey(vk::Left);    // back to the end of row 1 (its paragraph end's X)
        QCOMPARE(doc().CurX, 32);
        QCOMPARE(doc().CurY, 0);
        caretTo(6);
        pressKey(vk::Right);   // soft row break: the next row's start
        QCOMPARE(doc().CurX, 0);
        QCOMPARE(doc().CurY, 56);
        pressKey(vk::Right);
        QCOMPARE(doc().CurX, 16);
        pressKey(vk::Right);   // at the last item: nothing
        QCOMPARE(doc().CurX, 16);
        QCOMPARE(doc().CurY, 56);
        caretTo(1);
        pressKey(vk::Left);    // at the first item: to (0, 0)
        QCOMPARE(doc().CurX, 0);
        QCOMPARE(doc().CurY, 0);
        pressKey(vk::Left);
        QCOMPARE(doc().CurX, 0);
        QCOMPARE(doc().CurY, 0);
        VERIFY_MODEL();
    }

    void endGoesToTheRowEnd()
    {
        buildDocument({row({16, 16, 16}, true), row({32, 16})});
        caretTo(1);
        pressKey(vk::End);
        QCOMPARE(doc().CurX, 48);   // the paragraph end shares the last item's X
        QCOMPARE(doc().CurY, 0);
        caretTo(5);
        pressKey(vk::End);
        QCOMPARE(doc().CurX, 48);
        QCOMPARE(doc().CurY, 28);
    }

    void labelsFollowTheCaretAcrossMessages()
    {
        MainWindow &m = mainWindow();
        buildDocument({row({16}, true), row({16}, true, true), row({16, 16}, false, true)});
        // items: 0 rs,1,2 pe | 3 rs,4,5 pe | 6 rs,7,8
        for (int k = 0; k < 3; ++k)
            m.setLabelSelected(k, k == 2);
        caretTo(6);   // x 0 of message 3's first row
        pressKey(vk::Left);
        QVERIFY(selected(1));
        QVERIFY(!selected(2));
        QCOMPARE(m.lblFile[2].ForeColor, qRgb(0, 128, 255));
        QVERIFY(!m.lblFile[2].Opaque);
        QCOMPARE(doc().CurX, 16);
        QCOMPARE(doc().CurY, 28);
        pressKey(vk::Right);   // over the paragraph end to message 3's start
        QVERIFY(selected(2));
        QVERIFY(!selected(1));
        pressKey(vk::Up);      // to message 2
        QVERIFY(selected(1));
        QVERIFY(!selected(2));
        pressKey(vk::Up);      // to message 1
        QVERIFY(selected(0));
        pressKey(vk::Down);
        pressKey(vk::Down);    // every label set by the row reached
        QVERIFY(selected(2) && !selected(1) && !selected(0));
    }

    void upScrollsOneRowWhereverTheCaretIs()
    {
        MainWindow &m = mainWindow();
        std::vector<RowPlan> rows;
        for (int r = 0; r < 15; ++r)
            rows.push_back(row({16, 16, 16}, true));
        buildDocument(rows);
        m.VScroll1->setValue(3);
        QCOMPARE(m.picPrint.Top, 10 - 84);
        caretTo(4 * 7 + 1);   // row 8, well inside the view
        pressKey(vk::Up);
        QCOMPARE(m.VScroll1->Value(), 2);
        QCOMPARE(m.picPrint.Top, 10 - 56);
        QCOMPARE(m.picLine.Top, m.picPrint.Top);
        // Down from row 9 (y 224) scrolls one row down.
        caretTo(5 * 8 + 1);
        pressKey(vk::Down);
        QCOMPARE(m.VScroll1->Value(), 3);
        // Left at a row start of row 12 scrolls to row 12 - 10.
        caretTo(5 * 11);
        pressKey(vk::Left);
        QCOMPARE(m.VScroll1->Value(), 2);
        // Right to a row below y 224 puts the caret row tenth in view.
        caretTo(5 * 13 + 2);
        pressKey(vk::Right);
        QCOMPARE(doc().CurY, 13 * 28);
        QCOMPARE(m.VScroll1->Value(), 4);
        VERIFY_MODEL();
    }

    void intervalTenHidesTheCaretAndStopsTheBlink()
    {
        MainWindow &m = mainWindow();
        m.picPrint_GotFocus();
        QVERIFY(m.Cur.Visible);
        QVERIFY(m.caretTimer.isActive());
        QCOMPARE(m.caretTimer.interval(), 600);
        m.caretTimer.setInterval(10);   // another window asks
        m.caretTimer_Timer();
        QVERIFY(!m.Cur.Visible);
        QVERIFY(!m.caretTimer.isActive());
        QCOMPARE(m.caretTimer.interval(), 0);
        // Focus on the canvas again restarts the blink at 600.
        m.picPrint_GotFocus();
        QVERIFY(m.Cur.Visible);
        QVERIFY(m.caretTimer.isActive());
        QCOMPARE(m.caretTimer.interval(), 600);
        m.picPrint_LostFocus();
        QVERIFY(!m.Cur.Visible);
        QVERIFY(!m.caretTimer.isActive());
    }

    void blinkShowsOnlyWhileTheWindowIsInFront()
    {
        MainWindow &m = mainWindow();
        m.Cur.Visible = true;
        m.caretTimer_Timer();
        QVERIFY(!m.Cur.Visible);
        // Not the active window: stays hidden.
        QVERIFY(!m.isInFront());
        m.caretTimer_Timer();
        QVERIFY(!m.Cur.Visible);
        m.show();
        m.activateWindow();
        if (!QTest::qWaitForWindowActive(&m))
            QSKIP("the platform does not activate windows");
        m.Cur.Visible = false;
        m.caretTimer_Timer();
        QVERIFY(m.Cur.Visible);
        m.caretTimer_Timer();
        QVERIFY(!m.Cur.Visible);
        m.hide();
    }

    void blinkShowsFile01OnceThereIsText()
    {
        MainWindow &m = mainWindow();
        m.Cur.Visible = false;
        m.caretTimer_Timer();
        QVERIFY(!m.lblFile[0].Visible);   // empty canvas
        buildDocument({row({16})});
        m.showLabel(0, false);
        m.Cur.Visible = false;
        m.caretTimer_Timer();
        QVERIFY(m.lblFile[0].Visible);
    }

    void realTimerTicks()
    {
        MainWindow &m = mainWindow();
        m.picPrint_GotFocus();
        m.caretTimer.setInterval(10);
        QTRY_VERIFY_WITH_TIMEOUT(!m.caretTimer.isActive(), 2000);
        QVERIFY(!m.Cur.Visible);
    }
};

QTEST_MAIN(TstCaret)
#include "tst_caret.moc"
