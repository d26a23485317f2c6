// The message labels: selecting a message, the pop-up menu, Combine file and
// Delete file, with the list, canvas and label oracles after every change.
#include "../editor/EnterDoc.h"
#include "AppState.h"
#include "mainwindow/CanvasView.h"
#include "platform/ProgramDir.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

using namespace CanvasItems;
using namespace enterdoc;

// Each slot builds a document from a script with build, where t followed by a number types that
// many letters, E is Enter and C is Ctrl+Enter, which starts a new message. It then drives
// MainWindow's label routines and checks the result, and VERIFY_ALL runs the list, canvas and
// label oracles. Questions go to the fake seam: seam.answers holds the replies handed out in
// order, and seam.messages records each question asked.
class TstMessageLabels : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Owned here and replaced in init before every test, so questions recorded by one test never
    // count in the next.
    FakeSeamScope *fake = nullptr;

    // Returns the index of the first item whose FileNo is m, or -1 when no item has it. Messages
    // are numbered from 1 in FileNo while labels count from 0, so label 1 shows the message that
    // firstOf(2) finds.
    static int firstOf(int m)
    {
        // LastItem is the index of the last item, not a count, hence the inclusive bound.
        for (int k = 0; k <= doc().LastItem; ++k)
            if (doc().Items[size_t(k)].FileNo == m)
                return k;
        return -1;
    }

private slots:
    // The program's folder becomes the temporary directory, so any file it writes there is removed
    // with this object.
    void initTestCase() { platform::setProgramDir(dir.path()); }
    void init()
    {
        delete fake;
        // A new scope for each test, with an empty answer queue and no recorded messages.
        fake = new FakeSeamScope;
        fresh();
    }
    void cleanupTestCase()
    {
        delete fake;
        fake = nullptr;
        destroyMainWindow();
    }

    void clickSelectsAndMovesTheCaret()
    {
        // Message 1 takes row 0; message 2 (t4 E t2) takes rows 1 and 2, so its start is at Y 1 ×
        // 28 = 28.
        build("t3 C t4 E t2 C t5");
        MainWindow &m = mainWindow();
        m.lblFile_Click(1);
        VERIFY_ALL();
        QCOMPARE(m.index_lab(), 1);
        QCOMPARE(doc().CurX, 0);
        // Rows are 28 pixels high, and the caret rectangle's Top follows CurY.
        QCOMPARE(doc().CurY, 28);
        QCOMPARE(m.Cur.Top, 28);
        m.lblFile_Click(0);
        QCOMPARE(m.index_lab(), 0);
        QCOMPARE(doc().CurY, 0);
        VERIFY_ALL();
        // A label of no message changes nothing.
        m.lblFile_Click(5);
        QCOMPARE(m.index_lab(), 0);
        QVERIFY(!m.lblFile[5].Visible);
        VERIFY_ALL();
    }

    void rightButtonSelectsThenPopsUp()
    {
        build("t3 C t4 C t2");
        MainWindow &m = mainWindow();
        // Button 2 is the right button here: it selects label 1, moves the caret like a click and
        // shows the pop-up menu. Button 1 in the call further down only selects.
        m.lblFile_MouseDown(1, 2, QPoint(50, 50));
        QCOMPARE(m.index_lab(), 1);
        QCOMPARE(doc().CurY, 28);
        QVERIFY(m.mnuFilePop->isVisible());
        m.mnuFilePop->hide();
        QCOMPARE(m.index_lab(), 1);   // choosing nothing keeps the selection
        m.lblFile_MouseDown(2, 1, QPoint(50, 50));
        QCOMPARE(m.index_lab(), 2);
        QVERIFY(!m.mnuFilePop->isVisible());
        VERIFY_ALL();
    }

    // The mouse on the label strip reaches the label routines.
    void mouseOnTheLabelStrip()
    {
        build("t3 C t4 C t2");
        MainWindow &m = mainWindow();
        // Maps label i into the strip's coordinates by taking 8 from its Left and adding
        // picLine.Top to its Top, then steps 5 pixels inside it.
        auto at = [&m](int i) {
            const auto &l = m.lblFile[size_t(i)];
            return QPoint(l.Left - 8 + 5, l.Top + m.picLine.Top + 5);
        };
        QTest::mouseClick(m.labelStrip, Qt::LeftButton, Qt::KeyboardModifiers(), at(1));
        QCOMPARE(m.index_lab(), 1);
        QCOMPARE(doc().CurY, 28);
        // The menu pops up on the press; it is hidden before the release so that the release
        // chooses no menu item.
        QTest::mousePress(m.labelStrip, Qt::RightButton, Qt::KeyboardModifiers(), at(0));
        QCOMPARE(m.index_lab(), 0);
        QCOMPARE(doc().CurY, 0);
        QVERIFY(m.mnuFilePop->isVisible());
        m.mnuFilePop->hide();
        QTest::mouseRelease(m.labelStrip, Qt::RightButton, Qt::KeyboardModifiers(), at(0));
        VERIFY_ALL();
    }

    void popupItemsRunCombineAndDelete()
    {
        build("t3 C t4 C t2");
        MainWindow &m = mainWindow();
        m.lblFile_Click(0);
        // Two answers are queued, one for the combine question and one for the delete question.
        // Both are No, so only the question texts are checked.
        fake->seam.answers = {platform::No, platform::No};
        m.menuItems.value("mnuFilePopCombine")->trigger();
        m.menuItems.value("mnuFilePopDelete")->trigger();
        QCOMPARE(fake->seam.messageTexts(),
                 QStringList({"Unit the 1th file with the next file?", "Are you sure you want to delete MSG #1"}));
        // Installing the handlers twice does not run the routines twice.
        m.InstallLabelHandlers();
        fake->seam.answers = {platform::No};
        m.menuItems.value("mnuFilePopDelete")->trigger();
        QCOMPARE(fake->seam.messages.size(), 3);
    }

    void combineTwoOfThree()
    {
        build("t3 C t4 E t2 C t5");
        MainWindow &m = mainWindow();
        m.lblFile_Click(1);
        // These are taken before the combine: joining messages only renumbers FileNo, so the
        // picture, codes and row and paragraph counts must come out equal.
        const QImage picture = m.picPrint.image().copy();
        const QByteArray codes = doc().CodeString;
        const int rows = doc().RowCount, paras = doc().ParaCount;
        // Found before the combine; afterwards every item from here to the end belongs to message
        // 2.
        const int s3 = firstOf(3);
        fake->seam.answers = {platform::Yes};
        m.mnuFilePopCombine_Click();
        QCOMPARE(fake->seam.messages.size(), 1);
        // The number in the question is the label index plus 1: label 1 gives 2.
        QCOMPARE(fake->seam.messages[0].text, QString("Unit the 2th file with the next file?"));
        QCOMPARE(fake->seam.messages[0].title, QString("Vorrant Software"));
        QCOMPARE(fake->seam.messages[0].buttons, int(platform::YesNo));
        QCOMPARE(doc().FileCount, 2);
        for (int k = s3; k <= doc().LastItem; ++k)
            QCOMPARE(doc().Items[size_t(k)].FileNo, 2);
        QVERIFY(!m.lblFile[2].Visible);
        QCOMPARE(m.index_lab(), 1);
        QCOMPARE(m.picPrint.image(), picture);
        QCOMPARE(doc().CodeString, codes);
        QCOMPARE(doc().RowCount, rows);
        QCOMPARE(doc().ParaCount, paras);
        VERIFY_ALL();
    }

    void combineMiddleMovesTheLaterLabels()
    {
        build("t3 C t4 C t2 C t5");
        MainWindow &m = mainWindow();
        m.lblFile_Click(1);
        fake->seam.answers = {platform::Yes};
        m.mnuFilePopCombine_Click();
        // With four messages, joining 2 and 3 leaves three; VERIFY_ALL then checks that the old
        // fourth message's label moved up to its start.
        QCOMPARE(doc().FileCount, 3);
        // The old message 4 is message 3 now; its label stands where it starts.
        VERIFY_ALL();
    }

    void combineDoesNothing_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("label");
        QTest::addColumn<int>("answer");
        // Here the combine stops before asking, because label 1 is the last message.
        QTest::newRow("last message") << "t3 C t4" << 1 << int(platform::Yes);
        QTest::newRow("only message") << "t3" << 0 << int(platform::Yes);
        // Only this row gets as far as asking the question, which is what the message count
        // checked below relies on.
        QTest::newRow("answer No") << "t3 C t4" << 0 << int(platform::No);
    }
    void combineDoesNothing()
    {
        QFETCH(QString, script);
        QFETCH(int, label);
        QFETCH(int, answer);
        build(script);
        MainWindow &m = mainWindow();
        m.lblFile_Click(label);
        // A copy of the items, compared element by element after the call to prove nothing moved.
        const std::vector<CanvasItem> before = doc().Items;
        const int files = doc().FileCount;
        fake->seam.answers = {answer};
        m.mnuFilePopCombine_Click();
        QCOMPARE(fake->seam.messages.size(), answer == platform::No ? 1 : 0);
        QCOMPARE(doc().FileCount, files);
        QCOMPARE(doc().Items.size(), before.size());
        for (size_t k = 0; k < before.size(); ++k)
            QCOMPARE(doc().Items[k], before[k]);
        VERIFY_ALL();
    }

    void deleteTheOnlyMessage()
    {
        // No label is clicked, so label 0 is the selection that Delete file acts on.
        build("t3 E t2");
        MainWindow &m = mainWindow();
        fake->seam.answers = {platform::Yes};
        m.mnuFilePopDelete_Click();
        QCOMPARE(fake->seam.messageTexts(), QStringList{"Are you sure you want to delete MSG #1"});
        QCOMPARE(fake->seam.messages[0].title, QString("Vorrant Software"));
        // Deleting the only message leaves item 0 alone, one empty message and a fresh document.
        QCOMPARE(doc().LastItem, 0);
        QCOMPARE(doc().FileCount, 1);
        QVERIFY(!m.lblFile[0].Visible);
        QVERIFY(doc().IsFresh);
        QVERIFY(!mainWindow().DeleteNoAsk);
        VERIFY_ALL();
    }

    void deleteTheLastOfTwo()
    {
        build("t3 C t4");
        MainWindow &m = mainWindow();
        // Items 0 to 3 stay, and item 4 is the paragraph end that Ctrl+Enter added. Deleting
        // message 2 drops that item too, so LastItem is 3 and CodeString holds one code for each
        // of the 4 items.
        const int lastOfFirst = 3;   // rs, three letters; then the paragraph end of Ctrl+Enter
        m.lblFile_Click(1);
        fake->seam.answers = {platform::Yes};
        m.mnuFilePopDelete_Click();
        QCOMPARE(fake->seam.messageTexts(), QStringList{"Are you sure you want to delete MSG #2"});
        QCOMPARE(doc().LastItem, lastOfFirst);
        QCOMPARE(doc().CodeString.size(), lastOfFirst + 1);
        QVERIFY(doc().Items.back().Code != QByteArray("13"));
        // The caret ends after the third letter of row 0, at X 48.
        QCOMPARE(doc().CurX, 48);
        QCOMPARE(doc().CurY, 0);
        QCOMPARE(doc().FileCount, 1);
        QCOMPARE(doc().RowCount, 1);
        QVERIFY(!m.lblFile[1].Visible);
        QCOMPARE(m.index_lab(), 0);
        QVERIFY(!mainWindow().DeleteNoAsk);
        VERIFY_ALL();   // the paragraph end's mark and message 2's row are blank
    }

    void deleteAMiddleMessageOfThreeRows()
    {
        // Message 2 (t40 E t2) takes three rows, as checked below, so deleting it lifts message 3
        // by three rows.
        build("t3 C t40 E t2 C t35 E t5");   // message 3 has a mark at 560..576
        MainWindow &m = mainWindow();
        QCOMPARE(doc().FileCount, 3);
        const int s3 = firstOf(3);
        const int rows3 = doc().Items[size_t(s3)].Row;
        const int rows = doc().RowCount;
        QCOMPARE(rows3 - doc().Items[size_t(firstOf(2))].Row, 3);
        // A copy of message 3's items, taken before the delete, to compare with the items that
        // become message 2.
        std::vector<CanvasItem> third(doc().Items.begin() + s3, doc().Items.end());
        m.lblFile_Click(1);
        fake->seam.answers = {platform::Yes};
        m.mnuFilePopDelete_Click();
        QCOMPARE(fake->seam.messageTexts(), QStringList{"Are you sure you want to delete MSG #2"});
        VERIFY_ALL();
        QCOMPARE(doc().FileCount, 2);
        QCOMPARE(doc().RowCount, rows - 3);
        const int s2 = firstOf(2);
        for (size_t j = 0; j < third.size(); ++j) {
            const CanvasItem &now = doc().Items[size_t(s2) + j];
            QCOMPARE(now.Code, third[j].Code);
            QCOMPARE(now.Row, third[j].Row - 3);
            QCOMPARE(now.FileNo, 2);
        }
        // The label of the new message 2 stands on its first row (Y 28), 6 pixels lower.
        QCOMPARE(m.lblFile[1].Top, 28 + 6);
        QCOMPARE(m.index_lab(), 1);
        QVERIFY(!m.lblFile[2].Visible);
        QCOMPARE(doc().CurX, 0);
        QCOMPARE(doc().CurY, 28);
    }

    void deleteTheFirstOfThree()
    {
        // Message 1 (t3 E t2) has two rows, so four rows become two.
        build("t3 E t2 C t4 C t5");
        MainWindow &m = mainWindow();
        m.lblFile_Click(0);
        fake->seam.answers = {platform::Yes};
        m.mnuFilePopDelete_Click();
        VERIFY_ALL();
        QCOMPARE(doc().FileCount, 2);
        QCOMPARE(doc().RowCount, 2);
        QCOMPARE(m.index_lab(), 0);
        QCOMPARE(doc().CurY, 0);
    }

    // The canvas follows the rows left, and the view is never left on blank rows.
    void canvasAfterDeletingRows_data()
    {
        // Rows either side of ten test the clamping of the scroll value once rows are removed.
        QTest::addColumn<int>("rows1");   // rows of message 1
        QTest::addColumn<int>("rows2");   // rows of message 2
        QTest::addColumn<int>("label");
        QTest::newRow("last message, 9 rows left") << 9 << 3 << 1;
        QTest::newRow("last message, 10 rows left") << 10 << 3 << 1;
        QTest::newRow("last message, 12 rows left") << 12 << 3 << 1;
        QTest::newRow("first message, 10 rows left") << 3 << 10 << 0;
        QTest::newRow("first message, 11 rows left") << 3 << 11 << 0;
        QTest::newRow("first message, 2 rows left of 14") << 12 << 2 << 0;
    }
    void canvasAfterDeletingRows()
    {
        QFETCH(int, rows1);
        QFETCH(int, rows2);
        QFETCH(int, label);
        // Builds rows1 rows of one letter each, then C starts message 2 with its first row,
        // followed by rows2 - 1 more. For example, rows1 = 3 and rows2 = 2 give "t1 E t1 E t1 C t1
        // E t1".
        QString script = "t1";
        for (int r = 1; r < rows1; ++r)
            script += " E t1";
        script += " C t1";
        for (int r = 1; r < rows2; ++r)
            script += " E t1";
        build(script);
        MainWindow &m = mainWindow();
        QCOMPARE(doc().RowCount, rows1 + rows2);
        VERIFY_ALL();
        m.lblFile_Click(label);
        fake->seam.answers = {platform::Yes};
        m.mnuFilePopDelete_Click();
        VERIFY_ALL();   // includes height and scroll range from the row count
        QCOMPARE(doc().RowCount, label == 0 ? rows2 : rows1);
        QVERIFY(m.VScroll1->Value() <= m.VScroll1->Max());
        // The canvas's top is 10 pixels less 28 for each scrolled row; a scroll value of 2 gives
        // -46.
        QCOMPARE(m.picPrint.Top, 10 - 28 * m.VScroll1->Value());
    }

    void deleteWithoutQuestion()
    {
        build("t3 C t4 C t2");
        MainWindow &m = mainWindow();
        m.lblFile_Click(2);
        // The flag skips the question for one delete only and is cleared after use, so the next
        // delete asks again.
        mainWindow().DeleteNoAsk = true;
        m.mnuFilePopDelete_Click();
        QVERIFY(fake->seam.messages.isEmpty());
        QVERIFY(!mainWindow().DeleteNoAsk);
        QCOMPARE(doc().FileCount, 2);
        VERIFY_ALL();
        // The next Delete file from the menu asks again.
        fake->seam.answers = {platform::No};
        m.mnuFilePopDelete_Click();
        QCOMPARE(fake->seam.messages.size(), 1);
        QCOMPARE(doc().FileCount, 2);
        VERIFY_ALL();
    }

    void deleteNoAskClearedOnEveryPath_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("label");
        QTest::newRow("only message") << "t3" << 0;
        QTest::newRow("last of two") << "t3 C t4" << 1;
        QTest::newRow("middle") << "t3 C t4 C t2" << 1;
        // The empty script takes resetChars instead of build, leaving a document that was never
        // typed into.
        QTest::newRow("untouched document") << "" << 0;
    }
    void deleteNoAskClearedOnEveryPath()
    {
        QFETCH(QString, script);
        QFETCH(int, label);
        // Each path, from the only message to an untouched document, must clear DeleteNoAsk and
        // ask nothing.
        if (script.isEmpty())
            resetChars();
        else
            build(script);
        mainWindow().lblFile_Click(label);
        mainWindow().DeleteNoAsk = true;
        mainWindow().mnuFilePopDelete_Click();
        QVERIFY(fake->seam.messages.isEmpty());
        QVERIFY(!mainWindow().DeleteNoAsk);
    }

    void deleteAnsweredNoChangesNothing()
    {
        build("t3 C t4 C t2");
        MainWindow &m = mainWindow();
        m.lblFile_Click(1);
        const std::vector<CanvasItem> before = doc().Items;
        const QImage picture = m.picPrint.image().copy();
        // Answering No must leave the items, the picture and the selected label as they were.
        fake->seam.answers = {platform::No};
        m.mnuFilePopDelete_Click();
        QCOMPARE(doc().Items.size(), before.size());
        QCOMPARE(m.picPrint.image(), picture);
        QCOMPARE(m.index_lab(), 1);
        VERIFY_ALL();
    }

    // Click FILE 01, click below the text (the caret goes to the end and the
    // labels stay), Ctrl+Enter: one label is selected, and Delete file removes
    // the message that label shows.
    void oneSelectedLabelAfterCtrlEnter()
    {
        build("t3 C t4");
        MainWindow &m = mainWindow();
        m.lblFile_Click(0);
        // The arguments are button 1, shift 0, x 100 and y 150, which lies below both rows, so the
        // caret goes to the last item.
        m.picPrint_MouseDown(1, 0, 100, 5 * 28 + 10);   // below the last row
        m.picPrint_MouseUp();
        QCOMPARE(doc().CurX, doc().Items.back().X);
        QCOMPARE(doc().CurY, doc().Items.back().Y);
        // Key 13 with shift 2 is the Ctrl+Enter named above; it starts message 3, and its label
        // becomes the selected one.
        m.picPrint_KeyDown(13, 2);
        VERIFY_ALL();
        QCOMPARE(m.index_lab(), 2);
        type(2);
        fake->seam.answers = {platform::Yes};
        m.mnuFilePopDelete_Click();
        // The question names message 3, the one the selected label shows, and the last item
        // afterwards belongs to message 2.
        QCOMPARE(fake->seam.messageTexts(), QStringList{"Are you sure you want to delete MSG #3"});
        QCOMPARE(doc().FileCount, 2);
        QCOMPARE(doc().Items.back().FileNo, 2);
        VERIFY_ALL();
    }

    // A click into the text of message 1 selects its label; Delete file then
    // removes message 1.
    void clickIntoTheTextThenDelete()
    {
        build("t3 C t4 C t2");
        MainWindow &m = mainWindow();
        m.lblFile_Click(2);
        // The point at (20, 10) lies in row 0, which belongs to message 1, so label 0 becomes
        // selected.
        m.picPrint_MouseDown(1, 0, 20, 10);
        m.picPrint_MouseUp();
        QCOMPARE(doc().CurY, 0);
        QCOMPARE(m.index_lab(), 0);
        fake->seam.answers = {platform::Yes};
        m.mnuFilePopDelete_Click();
        QCOMPARE(fake->seam.messageTexts(), QStringList{"Are you sure you want to delete MSG #1"});
        QCOMPARE(doc().FileCount, 2);
        VERIFY_ALL();
    }

    // A label made to look selected by code that writes the looks itself is
    // the one Delete file acts on (hidden labels never count).
    void indexLabFollowsTheShownLook()
    {
        build("t3 C t4 C t2");
        MainWindow &m = mainWindow();
        m.lblFile_Click(2);
        // Another routine selects FILE 02 by its look alone.
        m.lblFile[2].Opaque = false;
        m.lblFile[2].ForeColor = qRgb(0, 128, 255);
        m.lblFile[1].Opaque = true;
        m.lblFile[1].ForeColor = qRgb(255, 255, 255);
        QCOMPARE(m.index_lab(), 1);
        // A hidden label with the reset look is never the selected one.
        m.SelectLabel(2);
        m.lblFile[2].Visible = false;
        QCOMPARE(m.index_lab(), 0);
    }
};

QTEST_MAIN(TstMessageLabels)
#include "tst_messagelabels.moc"
