// Backspace and Delete inside the text: Delete's case table, Backspace's
// deletion mode and row-start moves, the joins of paragraphs and the
// messages they must keep apart.
#include "DocFixture.h"
#include "AppState.h"
#include "FakeSeam.h"
#include "ModelCheck.h"
#include "editor/ReflowParagraph.h"
#include "platform/ProgramDir.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace CanvasItems;
using docfix::codes;

namespace {
// Rows built on kRow depend on the next 16-pixel item no longer fitting, so kRow + "bc" gets a
// soft row start after item 35 (written ^ in codes()) and puts 'b' and 'c' on row 2.
const QByteArray kRow(35, 'a');   // 35 x 16 = 560: one full row
}

// Each slot starts from a fresh main window inside a temporary program directory. The two
// table-driven slots share addColumns and runCase; the other slots send keys by hand and check the
// model and canvas oracles after the edit.
class TstDeletionMiddle : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Message boxes are recorded in fake.seam.messages. Every test that looks at it expects it
    // empty, so none of these edits may ask or warn.
    FakeSeamScope fake;

    // Both data tables must give their values in exactly this column order, because QTest matches
    // a row's values to the columns by position.
    void addColumns()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("caretAfter");   // the caret stands after this item
        QTest::addColumn<QByteArray>("after");  // code string afterwards
        QTest::addColumn<int>("caretX");
        QTest::addColumn<int>("caretY");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("paras");
        QTest::addColumn<int>("files");
    }
    // Checks both oracles before the key, so a failure afterwards belongs to the key. Then places
    // the caret and sends key 8 (Backspace) or 46 (Delete) with no shift. Afterwards it compares
    // the code string, the caret in the document and in the caret widget, the three counters, the
    // oracles again and the numbering.
    void runCase(bool backspace)
    {
        QFETCH(QByteArray, script);
        QFETCH(int, caretAfter);
        QFETCH(QByteArray, after);
        QFETCH(int, caretX);
        QFETCH(int, caretY);
        QFETCH(int, rows);
        QFETCH(int, paras);
        QFETCH(int, files);
        docfix::build(script);
        VERIFY_MODEL();
        VERIFY_CANVAS();
        // Item 0 is the row start of row 1, so caretAfter(0) puts the caret at the very start of
        // the text.
        docfix::caretAfter(caretAfter);
        MainWindow &m = mainWindow();
        if (backspace)
            m.picPrint_KeyDown(8, 0);
        else
            m.picPrint_KeyDown(46, 0);
        QCOMPARE(doc().CodeString, after);
        QCOMPARE(doc().CurX, caretX);
        QCOMPARE(doc().CurY, caretY);
        // The caret widget must be moved along with the model's caret, so its Left and Top equal
        // CurX and CurY.
        QCOMPARE(m.Cur.Left, caretX);
        QCOMPARE(m.Cur.Top, caretY);
        QCOMPARE(doc().RowCount, rows);
        QCOMPARE(doc().ParaCount, paras);
        QCOMPARE(doc().FileCount, files);
        VERIFY_MODEL();
        VERIFY_CANVAS();
        // The two helper pictures stay one row (28 pixels) high, whatever the edit did to the row
        // count.
        QCOMPARE(m.Editor.picBlack.Height(), 28);
        QCOMPARE(m.Editor.picCopy.Height(), 28);
        // Paragraph numbers run 1, 2, 3 ... without gaps, message numbers too.
        for (int k = 1; k <= doc().LastItem; ++k) {
            // Starts at k = 1 because each item is compared with the one before it, and item 0 has
            // none before it.
            const int dp = doc().Items[size_t(k)].ParaNo - doc().Items[size_t(k - 1)].ParaNo;
            const int df = doc().Items[size_t(k)].FileNo - doc().Items[size_t(k - 1)].FileNo;
            QVERIFY2(dp == 0 || dp == 1, qPrintable(QStringLiteral("ParaNo gap at %1").arg(k)));
            QVERIFY2(df == 0 || df == 1, qPrintable(QStringLiteral("FileNo gap at %1").arg(k)));
        }
    }

private slots:
    void initTestCase() { platform::setProgramDir(dir.path()); }
    void init() { freshMainWindow(); }

    void deleteCases_data()
    {
        addColumns();
        // Delete on the last paragraph's end removes nothing; the caret only steps on to the row
        // start of row 2 at (0, 28).
        QTest::newRow("before final paragraph end") << QByteArray("ab\n") << 2 << codes("ab\n") << 0 << 28 << 2 << 2 << 1;
        QTest::newRow("A0 only item") << QByteArray("a") << 0 << codes("") << 0 << 0 << 1 << 1 << 1;
        QTest::newRow("A1 join on message's first row") << QByteArray("\nab") << 0 << codes("ab") << 0 << 0 << 1 << 1 << 1;
        QTest::newRow("A2 empty paragraph row") << QByteArray("ab\n\ncd") << 4 << codes("ab\ncd") << 0 << 28 << 2 << 2 << 1;
        QTest::newRow("A2 before a final empty row: caret moves") << QByteArray("ab\n\n") << 4 << codes("ab\n\n") << 0 << 56 << 3 << 3 << 1;
        QTest::newRow("A2 joins a last paragraph's empty row") << QByteArray("ab\n\n$") << 4 << codes("ab\n$") << 0 << 28 << 2 << 2 << 1;
        // Items 1-2 are "ab", 3 the paragraph end and 4 the empty row's start. Delete there would
        // pull message 2's text into message 1, so the list stays as it was.
        QTest::newRow("A2 across messages: nothing") << QByteArray("ab\n\fcd") << 4 << codes("ab\n\fcd") << 0 << 28 << 3 << 3 << 2;
        QTest::newRow("A3 first item of row") << QByteArray("abc\nd") << 0 << codes("bc\nd") << 0 << 0 << 2 << 2 << 1;
        QTest::newRow("A4 only item after row start") << QByteArray("\na") << 2 << codes("\n") << 0 << 28 << 2 << 2 << 1;
        QTest::newRow("A4 wide last item") << QByteArray("\n@") << 2 << codes("\n") << 0 << 28 << 2 << 2 << 1;
        QTest::newRow("B1 row-end join") << QByteArray("ab\ncd") << 2 << codes("abcd") << 32 << 0 << 1 << 1 << 1;
        // The 30 letters reach X 480, which leaves room for five c's (480 + 5 x 16 = 560). The
        // other five wrap to a soft row 2 and "z" falls to row 3: three rows for two paragraphs.
        QTest::newRow("B1 join wraps") << QByteArray(QByteArray(30, 'a') + "\n" + QByteArray(10, 'c') + "\nz")
                                       << 30 << QByteArray(codes(QByteArray(30, 'a') + "ccccc^ccccc\nz"))
                                       << 480 << 0 << 3 << 2 << 1;
        QTest::newRow("B1 across messages: nothing") << QByteArray("ab\fcd") << 2 << codes("ab\fcd") << 32 << 0 << 2 << 2 << 2;
        // Delete at the end of a full row only moves the caret across the soft row start to (0,
        // 28).
        QTest::newRow("B2 soft row end") << QByteArray(kRow + "bc") << 35 << codes(kRow + "^bc") << 0 << 28 << 2 << 1 << 1;
        QTest::newRow("C1 last item") << QByteArray("abc") << 2 << codes("ab") << 32 << 0 << 1 << 1 << 1;
        QTest::newRow("C2 middle item") << QByteArray("abc") << 1 << codes("ac") << 16 << 0 << 1 << 1 << 1;
        QTest::newRow("C2 before paragraph end") << QByteArray("abc\nd") << 2 << codes("ab\nd") << 32 << 0 << 2 << 2 << 1;
        // Removing one 'a' leaves 34 x 16 = 544, so 'b' fits back on row 1 ending at 560. Row 2
        // goes, and the rows drop from 3 to 2.
        QTest::newRow("C2 row disappears") << QByteArray(kRow + "b\nz") << 1 << codes(QByteArray(34, 'a') + "b\nz") << 16 << 0 << 2 << 2 << 1;
        // Before, 36 letters need 576 pixels and 'c' sits on row 2. After 'b' goes, the 35 letters
        // end at 560 and the paragraph end follows them on row 1.
        QTest::newRow("C2 mark moves to 560") << QByteArray(QByteArray(34, 'a') + "bc\nz") << 34
                                              << codes(QByteArray(34, 'a') + "c\nz") << 544 << 0 << 2 << 2 << 1;
        QTest::newRow("C2 later messages move up") << QByteArray(kRow + "b\fx\fy") << 1
                                                   << codes(QByteArray(34, 'a') + "b\fx\fy") << 16 << 0 << 3 << 3 << 3;
        QTest::newRow("C2 picture") << QByteArray("a**b") << 1 << codes("a*b") << 16 << 0 << 1 << 1 << 1;
        QTest::newRow("C1 wide last item") << QByteArray("a@") << 1 << codes("a") << 16 << 0 << 1 << 1 << 1;
    }
    void deleteCases() { runCase(false); }

    void backspaceCases_data()
    {
        addColumns();
        QTest::newRow("removes the item before the caret") << QByteArray("abc") << 2 << codes("ac") << 16 << 0 << 1 << 1 << 1;
        // Items 1-35 are the a's, 36 the soft row start and 37 'b'. Backspace removes 'b', and the
        // caret lands on the row start at (0, 28).
        QTest::newRow("first of a soft row") << QByteArray(kRow + "bc") << 37 << codes(kRow + "^c") << 0 << 28 << 2 << 1 << 1;
        QTest::newRow("before a paragraph end") << QByteArray("abc\nd") << 3 << codes("ab\nd") << 32 << 0 << 2 << 2 << 1;
        QTest::newRow("row disappears") << QByteArray(kRow + "b\nz") << 2 << codes(QByteArray(34, 'a') + "b\nz") << 16 << 0 << 2 << 2 << 1;
        QTest::newRow("paragraph start joins") << QByteArray("ab\ncd") << 4 << codes("abcd") << 32 << 0 << 1 << 1 << 1;
        QTest::newRow("start of row after empty paragraph") << QByteArray("ab\n\ncd") << 6 << codes("ab\ncd") << 0 << 28 << 2 << 2 << 1;
        // With the caret after the soft row start (item 36), Backspace removes nothing and moves
        // the caret back to the end of row 1 at X 560.
        QTest::newRow("soft row start moves caret") << QByteArray(kRow + "bc") << 36 << codes(kRow + "^bc") << 560 << 0 << 2 << 1 << 1;
        QTest::newRow("soft row of a paragraph end") << QByteArray(kRow + "^\nz") << 36 << codes(kRow + "^\nz") << 560 << 0 << 3 << 2 << 1;
        // Items 1 'a', 2 paragraph end, 3 row start of message 2. Backspace at a message's first
        // row start removes nothing.
        QTest::newRow("message start: nothing") << QByteArray("a\fbc") << 3 << codes("a\fbc") << 0 << 28 << 2 << 2 << 2;
        QTest::newRow("paragraph start after other message: nothing") << QByteArray("ab\fcd") << 4 << codes("ab\fcd") << 0 << 28 << 2 << 2 << 2;
    }
    void backspaceCases() { runCase(true); }

    // Type past 560, Backspace, Left, Backspace: nothing is left to lay after
    // the removed item; the end of the text is simply shorter.
    void nothingLeftToLay()
    {
        MainWindow &m = mainWindow();
        docfix::build(kRow + "b");
        m.picPrint_KeyDown(8, 0);                 // 'b' goes, the soft row's start stays
        QCOMPARE(doc().CodeString, codes(kRow + "^"));
        docfix::caretAfter(35);           // Left: the end of row 1
        // Once the last 'a' goes, row 1 no longer reaches 560, and the empty soft row at the end
        // goes with it. One row is left, with the caret at 34 x 16 = 544.
        m.picPrint_KeyDown(8, 0);
        QCOMPARE(doc().CodeString, codes(QByteArray(34, 'a')));
        QCOMPARE(doc().CurX, 544);
        QCOMPARE(doc().CurY, 0);
        QCOMPARE(doc().RowCount, 1);
        VERIFY_MODEL();
        VERIFY_CANVAS();
        // Typing goes on at the end.
        docfix::build("z");
        // The list and picture must still accept an item appended after the shortened end.
        VERIFY_MODEL();
        VERIFY_CANVAS();
    }

    // Rows fuller than 560 (a 16-pixel character after odd widths) must not
    // overwrite anything when the paragraph closes up.
    void fullerRows()
    {
        MainWindow &m = mainWindow();
        // 13 x 40 = 520, then 16-pixel letters up to 568.
        docfix::build(QByteArray(13, '&') + "bbb" + "cc\nz\nyy");
        // Items 1-13 are the '&' (13 x 40 = 520) and items 14-16 the b's, ending at 536, 552 and
        // 568. X is an item's right edge, so item 16 ends past 560.
        QVERIFY(doc().Items[16].X > 560);
        for (int k = 1; k <= 3; ++k) {
            // The passes remove the original second, fourth and sixth '&', because each Delete
            // shifts the later items one place left. Each removal shortens row 1 by 40, so the
            // overfull row's items must move back left.
            docfix::caretAfter(k);
            m.picPrint_KeyDown(46, 0);
            VERIFY_MODEL();
            VERIFY_CANVAS();
        }
        // Backspace then removes item 6 of the shortened list.
        docfix::caretAfter(6);
        m.picPrint_KeyDown(8, 0);
        VERIFY_MODEL();
        VERIFY_CANVAS();
    }

    void laterLabelsMoveUp()
    {
        MainWindow &m = mainWindow();
        docfix::build(kRow + "b\fx\fy");
        // A label's Top is 6 plus 28 for each row above its message's first row. 'b' wraps, so
        // message 2 starts on row 3 and message 3 on row 4.
        QCOMPARE(m.lblFile[1].Top, 2 * 28 + 6);
        QCOMPARE(m.lblFile[2].Top, 3 * 28 + 6);
        docfix::caretAfter(1);
        m.picPrint_KeyDown(46, 0);
        // With one 'a' gone, 'b' moves back onto row 1, so both later messages start one row
        // higher.
        QCOMPARE(m.lblFile[1].Top, 1 * 28 + 6);
        QCOMPARE(m.lblFile[2].Top, 2 * 28 + 6);
        VERIFY_MODEL();
    }

    void canvasShrinksWithRows()
    {
        MainWindow &m = mainWindow();
        // 12 rows; joining an empty paragraph row takes one away.
        docfix::build("a\nb\nc\nd\ne\n\nf\ng\nh\ni\nj\nk");
        QCOMPARE(doc().RowCount, 12);
        const int h = m.picPrint.Height();
        QVERIFY(h >= 12 * 28);
        docfix::caretAfter(15);   // the row start of the empty row 6
        // Rows 1-5 take three items each (row start, letter, paragraph end), so row 6 begins at
        // item 15.
        QCOMPARE(doc().Items[15].Row, 6);
        m.picPrint_KeyDown(46, 0);
        QCOMPARE(doc().RowCount, 11);
        // The canvas height is 11 x 28 + 2 = 310 for the 11 rows left.
        QCOMPARE(m.picPrint.Height(), 11 * 28 + 2);
        QCOMPARE(m.VScroll1->Max(), 1);
        VERIFY_MODEL();
        VERIFY_CANVAS();
    }

    // The view after Backspace inside the text: back to the top for an edit
    // in the first eleven rows; further down one row up when the removed item
    // opened its row.
    void viewAfterBackspace()
    {
        MainWindow &m = mainWindow();
        QByteArray script;
        for (int r = 0; r < 13; ++r)
            script += "a\n";
        script += "bc";
        docfix::build(script);
        QCOMPARE(doc().RowCount, 14);
        // The canvas top moves 28 pixels per scroll step from its resting top at 10.
        m.VScroll1->setValue(4);
        QCOMPARE(m.picPrint.Top, 10 - 4 * 28);
        docfix::caretAfter(4);   // after the 'a' of row 2, which is not the end
        m.picPrint_KeyDown(8, 0);
        // An edit in the first eleven rows resets the scroll value to 0, even though the view
        // stood at 4.
        QCOMPARE(m.VScroll1->Value(), 0);
        QCOMPARE(m.picPrint.Top, 10);
        m.VScroll1->setValue(4);
        // LastItem is 'c', so LastItem - 1 is the 'b' that opens row 14.
        docfix::caretAfter(doc().LastItem - 1);   // after the 'b' of row 14
        m.picPrint_KeyDown(8, 0);
        // The code string writes each paragraph end as "\r\n", and only 'c' follows the last one
        // now.
        QCOMPARE(doc().CodeString.right(3), QByteArray("\r\nc"));
        // Removing the item that opened its row moves the view up by one row, from 4 to 3, not
        // back to the top.
        QCOMPARE(m.VScroll1->Value(), 3);
        QCOMPARE(m.picPrint.Top, 10 - 3 * 28);
        VERIFY_MODEL();
        VERIFY_CANVAS();
    }

    // Backspace at the start of the second message after the first one was
    // emptied to a bare paragraph: only the empty message may go.
    void emptiedFirstMessage()
    {
        MainWindow &m = mainWindow();
        docfix::build("\fxyz");
        m.lblFile[1].Opaque = true;
        m.lblFile[1].ForeColor = qRgb(255, 255, 255);   // FILE 02 selected
        // Label 0 gets the unselected look, so only FILE 02 shows as selected before the key.
        m.lblFile[0].Opaque = false;
        m.lblFile[0].ForeColor = qRgb(0, 128, 255);
        // Item 1 is message 1's paragraph end and item 2 the row start of message 2, so the caret
        // stands at the start of message 2.
        docfix::caretAfter(2);
        m.picPrint_KeyDown(8, 0);
        // No question is shown and DeleteNoAsk is not left set, so the empty message goes without
        // a confirmation.
        QVERIFY(fake.seam.messages.isEmpty());
        QVERIFY(!mainWindow().DeleteNoAsk);
        // The empty first message went; message 2's text is message 1 now.
        QCOMPARE(doc().CodeString, codes("xyz"));
        QCOMPARE(doc().FileCount, 1);
        QCOMPARE(doc().RowCount, 1);
        QCOMPARE(doc().ParaCount, 1);
        // Label 1 hides, and the selection moves to label 0 with only one message left.
        QVERIFY(!m.lblFile[1].Visible);
        QCOMPARE(m.index_lab(), 0);
        VERIFY_MODEL();
        VERIFY_CANVAS();
    }

    // Delete on the empty first row of a message holding nothing else, with a
    // stale label selected: never another message's text.
    void emptyMessageWithStaleLabel()
    {
        MainWindow &m = mainWindow();
        // Items are 0 row start, 1-2 "ab", 3 paragraph end, 4 row start of empty message 2, 5 its
        // paragraph end, 6 row start of message 3 and 7-8 "cd".
        docfix::build("ab\f\fcd");
        // FILE 01 selected (stale), caret on message 2's empty row.
        for (int k = 0; k < 3; ++k) {
            // Only label 0 looks selected, although the caret will stand in message 2.
            m.lblFile[size_t(k)].Opaque = k == 0;
            m.lblFile[size_t(k)].ForeColor = k == 0 ? qRgb(255, 255, 255) : qRgb(0, 128, 255);
        }
        docfix::caretAfter(4);
        QCOMPARE(doc().Items[4].FileNo, 2);
        m.picPrint_KeyDown(46, 0);
        QVERIFY(fake.seam.messages.isEmpty());
        QVERIFY(!mainWindow().DeleteNoAsk);
        // Message 2, the caret's, went; "cd" is message 2 now, one row up.
        QCOMPARE(doc().CodeString, codes("ab\fcd"));
        QCOMPARE(doc().FileCount, 2);
        QCOMPARE(doc().RowCount, 2);
        QCOMPARE(doc().ParaCount, 2);
        // Item 4 is now the row start of "cd", renumbered as message 2 on row 2.
        QCOMPARE(doc().Items[4].FileNo, 2);
        QCOMPARE(doc().Items[4].Row, 2);
        QVERIFY(!m.lblFile[2].Visible);
        QCOMPARE(m.index_lab(), 1);
        QCOMPARE(m.lblFile[1].Top, 28 + 6);
        VERIFY_MODEL();
        VERIFY_CANVAS();
    }

    // Typing, Enter and Ctrl+Enter at the end mixed with Backspace and
    // Delete anywhere; both oracles after every step.
    void randomEdits_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 s : {1u, 2u, 3u, 4u, 5u, 6u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s))) << s;
    }
    void randomEdits()
    {
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        MainWindow &m = mainWindow();
        const QByteArray alphabet("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOP*%&");
        for (int step = 0; step < 700; ++step) {
            // Ops under 45 type, 45-51 press Enter, 52-54 press Ctrl+Enter, and the rest press
            // Backspace (under 78) or Delete. A failed guard falls through, so with a paragraph
            // end at the end or 18 rows, every op under 78 becomes a Backspace.
            const int op = int(rng.bounded(100));
            const bool endIsParaEnd = doc().Items.back().Code == "13";
            QByteArray what;
            // The 18-row cap stops every append, leaving only deletions until the document shrinks
            // again.
            if (op < 45 && !endIsParaEnd && doc().RowCount < 18) {
                docfix::caretAfter(doc().LastItem);
                const int n = 1 + int(rng.bounded(6));
                for (int k = 0; k < n; ++k)
                    what += alphabet.at(int(rng.bounded(alphabet.size())));
                docfix::build(what);
            } else if (op < 52 && !endIsParaEnd && doc().RowCount < 18) {
                docfix::caretAfter(doc().LastItem);
                what = "\n";
                docfix::build(what);
            } else if (op < 55 && !endIsParaEnd && doc().RowCount < 18 && doc().LastItem > 0 && doc().FileCount < 99) {
                docfix::caretAfter(doc().LastItem);
                what = "\f";
                docfix::build(what);
            } else {
                // k ranges over 0..LastItem, so every caret position is tried, including the
                // text's start and end.
                const int k = int(rng.bounded(quint32(doc().LastItem + 1)));
                docfix::caretAfter(k);
                if (op < 78) {
                    // what names the step in a failure report, for example "BS@12" for a Backspace
                    // after item 12.
                    what = "BS@" + QByteArray::number(k);
                    m.picPrint_KeyDown(8, 0);
                } else {
                    what = "DEL@" + QByteArray::number(k);
                    m.picPrint_KeyDown(46, 0);
                }
            }
            const QString model = checkModel();
            QVERIFY2(model.isEmpty(), qPrintable(QStringLiteral("step %1 (%2): %3")
                                                     .arg(step).arg(QString::fromLatin1(what)).arg(model)));
            const QString canvas = docfix::checkCanvas();
            QVERIFY2(canvas.isEmpty(), qPrintable(QStringLiteral("step %1 (%2): %3")
                                                      .arg(step).arg(QString::fromLatin1(what)).arg(canvas)));
            // The caret must equal some item's (X, Y), the right edge of the item it stands after.
            bool onItem = false;
            for (const CanvasItem &it : doc().Items)
                onItem = onItem || (it.X == doc().CurX && it.Y == doc().CurY);
            QVERIFY2(onItem, qPrintable(QStringLiteral("step %1: caret off the items").arg(step)));
            for (int k = 1; k <= doc().LastItem; ++k) {
                const int dp = doc().Items[size_t(k)].ParaNo - doc().Items[size_t(k - 1)].ParaNo;
                QVERIFY2(dp == 0 || dp == 1, qPrintable(QStringLiteral("step %1: ParaNo gap at %2").arg(step).arg(k)));
                // Every paragraph end (code "13") must be followed by a row start.
                if (doc().Items[size_t(k - 1)].Code == "13")
                    QVERIFY2(doc().Items[size_t(k)].isRowStart(),
                             qPrintable(QStringLiteral("step %1: no row start after paragraph end %2").arg(step).arg(k - 1)));
            }
        }
    }

    // The same through the program's own keys: typed glyphs (their cells
    // captured when typed), Enter, Ctrl+Enter, Backspace and Delete, all at
    // random caret positions.
    void randomKeys_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 s : {11u, 12u, 13u, 14u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s))) << s;
    }
    void randomKeys()
    {
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        MainWindow &m = mainWindow();
        // Clearing the captured cells makes the canvas oracle learn each glyph's look from this
        // run's own typing.
        docfix::cellCache().clear();
        const QByteArray alphabet("abcdefghijklmnopqrstuvwxyz0123456789");
        for (int step = 0; step < 1000; ++step) {
            const int op = int(rng.bounded(100));
            // The caret is placed at random before every step, so typing, Enter and Ctrl+Enter
            // also happen inside the text.
            const int k = int(rng.bounded(quint32(doc().LastItem + 1)));
            docfix::caretAfter(k);
            QByteArray what;
            const bool roomy = doc().RowCount < 20;
            if (op < 45 && roomy) {
                // One typing step in eight uses font index 5, the others index 2.
                m.cmbFont->setListIndex(rng.bounded(8) == 0 ? 5 : 2);
                what = "type@" + QByteArray::number(k) + " ";
                for (int n = 1 + int(rng.bounded(12)); n > 0; --n) {
                    int c = uchar(alphabet.at(int(rng.bounded(alphabet.size()))));
                    what += char(c);
                    m.picPrint_KeyPress(c);
                    // After each keypress the caret stands after the typed glyph. Its cell is
                    // captured unless the caret is at item 0, a row start or a paragraph end.
                    const int t = Reflow::CaretItem(doc());
                    if (t >= 1 && !doc().Items[size_t(t)].isRowStart() && doc().Items[size_t(t)].Code != "13")
                        docfix::captureCell(t);
                }
            } else if (op < 52 && roomy) {
                what = "enter@" + QByteArray::number(k);
                m.picPrint_KeyDown(13, 0);
            } else if (op < 54 && roomy) {
                what = "ctrl+enter@" + QByteArray::number(k);
                // Shift state 2 makes this key Ctrl+Enter.
                m.picPrint_KeyDown(13, 2);
            } else if (op < 80) {
                what = "backspace@" + QByteArray::number(k);
                m.picPrint_KeyDown(8, 0);
            } else {
                what = "delete@" + QByteArray::number(k);
                m.picPrint_KeyDown(46, 0);
            }
            const QString where = QStringLiteral("step %1 (%2)").arg(step).arg(QString::fromLatin1(what));
            const QString model = checkModel();
            QVERIFY2(model.isEmpty(), qPrintable(where + QStringLiteral(": ") + model));
            const QString canvas = docfix::checkCanvas();
            QVERIFY2(canvas.isEmpty(), qPrintable(where + QStringLiteral(": ") + canvas));
            bool onItem = false;
            for (const CanvasItem &it : doc().Items)
                onItem = onItem || (it.X == doc().CurX && it.Y == doc().CurY);
            QVERIFY2(onItem, qPrintable(where + QStringLiteral(": caret off the items")));
            for (int j = 1; j <= doc().LastItem; ++j) {
                const int dp = doc().Items[size_t(j)].ParaNo - doc().Items[size_t(j - 1)].ParaNo;
                QVERIFY2(dp == 0 || dp == 1, qPrintable(where + QStringLiteral(": ParaNo gap at %1").arg(j)));
                if (doc().Items[size_t(j - 1)].Code == "13")
                    QVERIFY2(doc().Items[size_t(j)].isRowStart(),
                             qPrintable(where + QStringLiteral(": no row start after paragraph end %1").arg(j - 1)));
            }
            // No step, wherever the caret stood, may show a message box.
            QVERIFY2(fake.seam.messages.isEmpty(), qPrintable(where + QStringLiteral(": a message box")));
        }
    }
};

QTEST_MAIN(TstDeletionMiddle)
#include "tst_deletion_middle.moc"
