// Typing on the canvas at the end of the text: the appended items, the soft
// row break, the paragraph-end exception, the item limit, the key dispatcher's
// own effects and the translation of toolkit key events.
#include "EditorDriver.h"
#include "AppState.h"
#include "EditorFixture.h"
#include "FakeSeam.h"
#include "ModelCheck.h"
#include "editor/CanvasKeyMap.h"
#include "mainwindow/MainWindow.h"
#include "model/CanvasItems.h"
#include "platform/ProgramDir.h"

#include <QAction>
#include <QTemporaryDir>
#include <QtTest>

using namespace CanvasItems;

// Each test runs on a fresh main window and a fresh scripted seam made in init(); messages() reads
// back what the seam was asked to show during the current test.
class TstTyping : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Owned here: init() deletes and replaces it before every test, and cleanupTestCase() deletes
    // the last one.
    FakeSeamScope *fake = nullptr;

    // Needs init() to have run first, since fake is null until then.
    QStringList messages() const { return fake->seam.messageTexts(); }

private slots:
    // Runs once, so every test shares the temporary program folder; dir lives as long as the test
    // object.
    void initTestCase() { platform::setProgramDir(dir.path()); }
    void init()
    {
        // Deleting the previous scope first keeps one test's recorded messages out of the next; on
        // the first run fake is null and the delete does nothing.
        delete fake;
        fake = new FakeSeamScope;
        freshMainWindow();
    }
    void cleanupTestCase()
    {
        delete fake;
        destroyMainWindow();
    }

    // With the window's starting font every glyph is 16 wide, so after k + 1 characters CurX is 16
    // * (k + 1); eleven characters put the caret at 176.
    void typingAppendsItemsAndMarksTheDocument()
    {
        MainWindow &m = mainWindow();
        const QString text = QStringLiteral("HELLO WORLD");
        for (int k = 0; k < text.size(); ++k) {
            typeText(text.mid(k, 1));
            VERIFY_MODEL();
            // Item 0 is the row start that gives CodeString its leading "\n", so the k-th typed
            // character is item k and LastItem equals the count typed.
            QCOMPARE(doc().LastItem, k + 1);
            QCOMPARE(doc().CurX, 16 * (k + 1));
        }
        QCOMPARE(doc().CodeString, QByteArray("\nHELLO WORLD"));
        for (int k = 1; k <= 11; ++k) {
            // Every typed item's Code is its character followed by a space, and Param holds "0  ".
            const CanvasItem &it = doc().Items[size_t(k)];
            QCOMPARE(it.Code, QByteArray(1, text.at(k - 1).toLatin1()) + ' ');
            QCOMPARE(it.Param, QByteArray("0  "));
            // An item's X is its right end: item k ends at 16 * k, which is the value CurX had
            // right after it was typed.
            QCOMPARE(it.X, 16 * k);
            QCOMPARE(it.Y, 0);
            QCOMPARE(it.Row, 1);
            QCOMPARE(it.FontIndex, 2);
            QCOMPARE(it.ColorIndex, 1);
            QCOMPARE(it.FileNo, 1);
            QCOMPARE(it.ParaNo, 1);
        }
        // The caret sits at the end of the eleventh glyph, 11 * 16 = 176, on the first row.
        QCOMPARE(m.Cur.Left, 176);
        QCOMPARE(m.Cur.Top, 0);
        // First edit: FILE 01 shown, flags cleared, Save and Save As enabled.
        QVERIFY(m.lblFile[0].Visible);
        QVERIFY(!doc().IsUntouched && !doc().IsSaved && !doc().IsFresh);
        QVERIFY(m.tlbSave->isEnabled() && m.mnuFileSave->isEnabled() && m.mnuFileSaveAs->isEnabled());
        // Each letter's cell shows its glyph; the space's cell stays black.
        auto lit = [&m](int x0) {
            for (int y = 0; y < 28; ++y)
                for (int x = x0; x < x0 + 16; ++x)
                    if (m.picPrint.Point(x, y) != qRgb(0, 0, 0))
                        return true;
            return false;
        };
        for (int k = 0; k < 11; ++k)
            QCOMPARE(lit(16 * k), k != 5);
        QVERIFY(messages().isEmpty());
    }

    // Bytes 1, 13, 30 and 127 each arrive as a typed character rather than as a key press.
    void controlCodesAndDelAreIgnored_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("1") << 1;
        QTest::newRow("13") << 13;
        QTest::newRow("30") << 30;
        QTest::newRow("127") << 127;
    }
    void controlCodesAndDelAreIgnored()
    {
        QFETCH(int, code);
        // typeByte delivers only the character, with no key down; the limit test further down
        // relies on the same split.
        typeByte(code);
        QCOMPARE(doc().LastItem, 0);
        QVERIFY(doc().IsUntouched);   // not even marked edited
        // FILE 01 appears only on a real edit, so an ignored byte leaves it hidden.
        QVERIFY(!mainWindow().lblFile[0].Visible);
        VERIFY_MODEL();
    }

    // A glyph goes to a new row exactly when it would end past 560.
    void appendWrap_data()
    {
        // The rule traced: a glyph wraps when x0 + width > 560. For example, font 5 at 512 gives
        // 512 + 48 = 560 and stays, while at 528 it gives 576 and wraps.
        QTest::addColumn<int>("font");
        QTest::addColumn<QList<int>>("before");   // widths of the items already there
        QTest::addColumn<bool>("wraps");
        QTest::addColumn<int>("width");
        // Each list holds items 16 wide: 32 of them end at 512, 33 at 528, 34 at 544 and 35 at
        // 560.
        const QList<int> x512(32, 16), x528(33, 16), x544(34, 16), x560(35, 16);
        QList<int> x552 = x512;
        // With this item the row ends at 512 + 40 = 552, so a 16-wide glyph would end at 568 and
        // must wrap.
        x552 << 40;   // an item of a width that is no multiple of 16
        QTest::newRow("font 5 at 512 stays") << 5 << x512 << false << 48;
        QTest::newRow("font 5 at 528 wraps") << 5 << x528 << true << 48;
        QTest::newRow("font 1 at 528 stays") << 1 << x528 << false << 32;
        QTest::newRow("font 1 at 544 wraps") << 1 << x544 << true << 32;
        QTest::newRow("font 3 at 544 wraps") << 3 << x544 << true << 32;
        QTest::newRow("font 2 at 544 stays") << 2 << x544 << false << 16;
        QTest::newRow("font 2 at 560 wraps") << 2 << x560 << true << 16;
        QTest::newRow("font 6 at 560 wraps") << 6 << x560 << true << 16;
        QTest::newRow("font 2 at 552 wraps") << 2 << x552 << true << 16;
        // On an empty row the first glyph starts at 0 and stays, whatever its width.
        QTest::newRow("font 0 at 0 stays") << 0 << QList<int>() << false << 16;
    }
    void appendWrap()
    {
        QFETCH(int, font);
        QFETCH(QList<int>, before);
        QFETCH(bool, wraps);
        QFETCH(int, width);
        RowPlan row;
        row.widths.assign(before.begin(), before.end());
        buildDocument({row});
        MainWindow &m = mainWindow();
        // The font index selected here is the one the typed glyph takes, which the check on
        // w.FontIndex below confirms.
        m.cmbFont->setListIndex(font);
        // These are snapshots taken before the keystroke; each branch compares against them.
        const int x0 = doc().CurX;
        const int last0 = doc().LastItem;
        const QByteArray code0 = doc().CodeString;
        typeText(QStringLiteral("W"));
        VERIFY_MODEL();
        if (wraps) {
            // A wrap adds two items, a row-start item and then the glyph.
            QCOMPARE(doc().LastItem, last0 + 2);
            const CanvasItem &rs = doc().Items[size_t(last0 + 1)];
            QVERIFY(rs.isRowStart());
            QCOMPARE(rs.X, 0);
            // The new row starts at X 0 and one row height (28) lower, as row 2.
            QCOMPARE(rs.Y, 28);
            QCOMPARE(rs.Row, 2);
            // The row start is written into CodeString as "\n" before the character.
            QCOMPARE(doc().CodeString, code0 + "\nW");
            QCOMPARE(doc().RowCount, 2);
            // After a wrap the glyph starts at 0, so the caret ends exactly at its width.
            QCOMPARE(doc().CurX, width);
            QCOMPARE(doc().CurY, 28);
        } else {
            QCOMPARE(doc().LastItem, last0 + 1);
            QCOMPARE(doc().CodeString, code0 + "W");
            QCOMPARE(doc().RowCount, 1);
            QCOMPARE(doc().CurX, x0 + width);
            QCOMPARE(doc().CurY, 0);
            // Without a wrap the glyph never reaches past 560.
            QVERIFY(doc().CurX <= 560);
        }
        const CanvasItem &w = doc().Items.back();
        QCOMPARE(w.Code, QByteArray("W "));
        QCOMPARE(w.FontIndex, font);
        // The glyph's X matches the caret, both being its right end.
        QCOMPARE(w.X, doc().CurX);
        QCOMPARE(mainWindow().Cur.Left, doc().CurX);
        QCOMPARE(mainWindow().Cur.Top, doc().CurY);
        QCOMPARE(m.Editor.PicEdit.Width(), 16);
    }

    // Typing past ten rows grows the canvas and shows its last ten rows.
    void typingManyRowsScrollsToTheEnd()
    {
        MainWindow &m = mainWindow();
        // 35 glyphs of 16 fill a row to exactly 560, so 35 * 11 + 3 = 388 glyphs fill eleven rows
        // and put 3 on a twelfth.
        const int n = 35 * 11 + 3;
        for (int k = 0; k < n; ++k)
            typeText(QStringLiteral("x"));
        VERIFY_MODEL();
        QCOMPARE(doc().RowCount, 12);
        // Rows 2 to 12 each add a row-start item, giving 388 + 11 = 399.
        QCOMPARE(doc().LastItem, n + 11);
        // Row 12 is 11 rows of 28 down, and its three glyphs end at 3 * 16 = 48.
        QCOMPARE(doc().CurY, 11 * 28);
        QCOMPARE(doc().CurX, 48);
        // The picture grows by one row height for each of the two rows past ten.
        QCOMPARE(m.picPrint.Height(), 282 + 2 * 28);
        QCOMPARE(m.VScroll1->Max(), 2);
        // The scroll bar is at its maximum of 2 extra rows, and the picture is moved up by those
        // two rows (56 pixels) so the last ten rows show.
        QCOMPARE(m.VScroll1->Value(), 2);
        QCOMPARE(m.picPrint.Top, 10 - 56);
        // The line picture follows the print picture's Top.
        QCOMPARE(m.picLine.Top, m.picPrint.Top);
    }

    // A text ending in a paragraph end at the X of the item before it: typing
    // with the caret there goes inside the text (before the paragraph end).
    void finalParagraphEndTakesTheInsidePath_data()
    {
        QTest::addColumn<QList<int>>("widths");
        // An empty list leaves only the row start and the paragraph end.
        QTest::newRow("row start and paragraph end") << QList<int>();
        QTest::newRow("two items and paragraph end") << QList<int>{16, 16};
    }
    void finalParagraphEndTakesTheInsidePath()
    {
        QFETCH(QList<int>, widths);
        RowPlan row;
        row.widths.assign(widths.begin(), widths.end());
        // Adds a paragraph-end item at the X of the item before it; it is written into CodeString
        // as "\r".
        row.paragraphEnd = true;
        buildDocument({row});
        MainWindow &m = mainWindow();
        // The caret sits at the end X, yet this is not counted as the end, because the final item
        // is a paragraph end at that same X.
        QVERIFY(!m.Editor.CaretAtEnd());
        const int before = doc().LastItem;
        typeText(QStringLiteral("Q"));
        VERIFY_MODEL();
        // The character lands before the paragraph end, which stays last.
        QCOMPARE(doc().LastItem, before + 1);
        QVERIFY(doc().Items.back().isParagraphEnd());
        // The new character takes the place before the paragraph end, which shares its X.
        QCOMPARE(doc().Items[size_t(doc().LastItem - 1)].Code, QByteArray("Q "));
        QCOMPARE(doc().Items.back().X, doc().Items[size_t(doc().LastItem - 1)].X);
        QVERIFY(doc().CodeString.endsWith("Q\r"));
        QCOMPARE(doc().CurX, doc().Items[size_t(doc().LastItem - 1)].X);
        QCOMPARE(mainWindow().Cur.Left, doc().CurX);
    }

    void caretAtEndIsThePlainTestOtherwise()
    {
        RowPlan row;
        row.widths = {16, 16, 16};
        buildDocument({row});
        MainWindow &m = mainWindow();
        // Without a final paragraph end, a freshly built text leaves the caret at the end.
        QVERIFY(m.Editor.CaretAtEnd());
        // Moving the caret onto an earlier item is enough to make CaretAtEnd() false.
        caretTo(2);
        QVERIFY(!m.Editor.CaretAtEnd());
    }

    // At doc().LastItem 7271 most keys are refused with the message.
    void itemLimit_data()
    {
        // The key codes follow keyTranslation's mapping (13 Enter, 16 Shift, 8 Backspace, 46
        // Delete, 33 to 40 navigation); a shift of 1 means Shift and 2 means Ctrl.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shift");
        QTest::addColumn<bool>("refused");
        QTest::newRow("Enter") << 13 << 0 << true;
        QTest::newRow("Shift+Enter") << 13 << 1 << true;
        QTest::newRow("Space") << 32 << 0 << true;
        QTest::newRow("letter") << 65 << 0 << true;
        QTest::newRow("Shift alone") << 16 << 1 << true;
        QTest::newRow("Escape") << 27 << 0 << true;
        QTest::newRow("Ctrl+Enter") << 13 << 2 << true;   // refused by its own test
        // Ctrl with a letter, deletion, navigation and key 219 (the bracket) pass at the limit;
        // key 199 is refused.
        QTest::newRow("Ctrl+A") << 65 << 2 << false;
        QTest::newRow("Backspace") << 8 << 0 << false;
        QTest::newRow("Delete") << 46 << 0 << false;
        QTest::newRow("PageUp") << 33 << 0 << false;
        QTest::newRow("PageDown") << 34 << 0 << false;
        QTest::newRow("End") << 35 << 0 << false;
        QTest::newRow("Home") << 36 << 0 << false;
        QTest::newRow("Left") << 37 << 0 << false;
        QTest::newRow("Up") << 38 << 0 << false;
        QTest::newRow("Right") << 39 << 0 << false;
        QTest::newRow("Down") << 40 << 0 << false;
        QTest::newRow("key 219") << 219 << 0 << false;
        QTest::newRow("key 199") << 199 << 0 << true;
    }
    void itemLimit()
    {
        QFETCH(int, key);
        QFETCH(int, shift);
        QFETCH(bool, refused);
        // The built document already stands at LastItem 7271, the limit checked below.
        buildDocument(typedRows(7070));
        QCOMPARE(doc().LastItem, 7271);
        // IsFresh is cleared so Enter is not swallowed by the fresh-document rule before the limit
        // test runs.
        doc().IsFresh = false;
        pressKey(key, shift);
        // A refused key shows exactly one message, and any other key shows none.
        QCOMPARE(messages(), refused ? QStringList{"Too many character!"} : QStringList());
        if (refused) {
            // The message has an empty title and only an OK button.
            QVERIFY(fake->seam.messages.first().title.isEmpty());
            QCOMPARE(fake->seam.messages.first().buttons, int(platform::OKOnly));
        }
        // Backspace at the end still removes the last item at the limit.
        QCOMPARE(doc().LastItem, key == 8 ? 7270 : 7271);
        VERIFY_MODEL();
    }

    void typedCharactersAtTheLimitAreDroppedSilently()
    {
        buildDocument(typedRows(7069));
        QCOMPARE(doc().LastItem, 7270);
        // At 7270 one more character still fits and brings LastItem to the limit.
        typeByte('A');   // 7270 may still type
        QCOMPARE(doc().LastItem, 7271);
        VERIFY_MODEL();
        const QByteArray code = doc().CodeString;
        // Past the limit a character sent without a key down is dropped and nothing is shown.
        typeByte('B');
        QCOMPARE(doc().LastItem, 7271);
        QCOMPARE(doc().CodeString, code);
        QVERIFY(messages().isEmpty());
        // A real key press shows the message once (key down) and types nothing.
        typeText(QStringLiteral("C"));
        // typeText sends the key down and the character: the key down shows the message, and the
        // character is then dropped.
        QCOMPARE(messages(), QStringList{"Too many character!"});
        QCOMPARE(doc().LastItem, 7271);
        VERIFY_MODEL();
    }

    void keypadCtrlEnterIsCtrlEnter()
    {
        buildDocument(typedRows(7070));
        // As in itemLimit, IsFresh is cleared so the Enter reaches the limit tests.
        doc().IsFresh = false;
        // Keypad Ctrl+Enter at the limit: Ctrl alone passes the general test
        // and is refused by Ctrl+Enter's own test.
        sendKeyEvent(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, QStringLiteral("\r"));
        QCOMPARE(messages(), QStringList{"Too many character!"});
        // Ctrl+Enter with 99 messages shows nothing.
        fake->seam.messages.clear();
        // At FileCount 99 Ctrl+Enter returns without the limit message, although LastItem is still
        // 7271.
        doc().FileCount = 99;
        sendKeyEvent(Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"));
        QVERIFY(messages().isEmpty());
    }

    void enterOnAFreshDocumentDoesNothing()
    {
        MainWindow &m = mainWindow();
        // On a fresh document neither Enter nor Ctrl+Enter clears a flag or enables Save.
        pressKey(vk::Enter);
        pressKey(vk::Enter, vk::CtrlMask);
        QVERIFY(doc().IsFresh && doc().IsUntouched && doc().IsSaved);
        QVERIFY(!m.tlbSave->isEnabled());
        QCOMPARE(doc().LastItem, 0);
        VERIFY_MODEL();
    }

    // Enter, Backspace and Delete mark the document edited without "FILE 01".
    void editingKeysMarkTheDocumentEdited_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("caretItem");
        QTest::addColumn<bool>("marks");
        // With three items, caretItem 3 is the end and 0 is the top left.
        QTest::newRow("Enter at the end") << 13 << 3 << true;
        QTest::newRow("Enter inside") << 13 << 1 << true;
        QTest::newRow("Backspace at the end") << 8 << 3 << true;
        QTest::newRow("Backspace inside") << 8 << 2 << true;
        // Keys that change nothing (Backspace at the top left, Delete at the end, Left) must leave
        // the saved state untouched.
        QTest::newRow("Backspace at the top left") << 8 << 0 << false;
        QTest::newRow("Delete inside") << 46 << 1 << true;
        QTest::newRow("Delete at the end") << 46 << 3 << false;
        QTest::newRow("Left") << 37 << 2 << false;
    }
    void editingKeysMarkTheDocumentEdited()
    {
        QFETCH(int, key);
        QFETCH(int, caretItem);
        QFETCH(bool, marks);
        MainWindow &m = mainWindow();
        RowPlan row;
        row.widths = {16, 16, 16};
        buildDocument({row});
        // As after a save: untouched, saved, Save disabled, FILE 01 shown.
        doc().IsFresh = false;
        doc().IsUntouched = true;
        doc().IsSaved = true;
        // Save and Save As are disabled as after a save, so that enabling them is visible.
        m.setSaveEnabled(false, false);
        caretTo(caretItem);
        // Hidden first, so the check below shows that none of these keys brings FILE 01 back,
        // unlike typing a character.
        m.showLabel(0, false);
        pressKey(key);
        QCOMPARE(!doc().IsSaved, marks);
        QCOMPARE(!doc().IsUntouched, marks);
        QCOMPARE(m.tlbSave->isEnabled(), marks);
        QCOMPARE(m.mnuFileSaveAs->isEnabled(), marks);
        QVERIFY(!m.lblFile[0].Visible);
        VERIFY_MODEL();
    }

    void backspaceOnAnEmptyCanvasHidesFile01()
    {
        MainWindow &m = mainWindow();
        // Backspace on an empty canvas hides the label yet leaves the document saved.
        m.showLabel(0, true);
        pressKey(vk::Backspace);
        QVERIFY(!m.lblFile[0].Visible);
        QVERIFY(doc().IsSaved);
        VERIFY_MODEL();
    }

    void homePutsTheCaretAtTheRowStartOnly()
    {
        MainWindow &m = mainWindow();
        RowPlan r1, r2;
        r1.widths = {16, 16};
        r1.paragraphEnd = true;
        r2.widths = {16, 32, 16};
        // Row 2 uses font 3 and colour 4, while the combos select 6 and 7; after Home the combos
        // still hold 6 and 7, so Home does not take on the row's font or colour.
        r2.font = 3;
        r2.color = 4;
        buildDocument({r1, r2});
        m.cmbFont->setListIndex(6);
        m.cmbColor->setListIndex(7);
        // The caret starts at the end of row 2, so Home takes it to X 0 of that row.
        pressKey(vk::Home);
        QCOMPARE(doc().CurX, 0);
        QCOMPARE(doc().CurY, 28);
        QCOMPARE(m.cmbFont->ListIndex(), 6);
        QCOMPARE(m.cmbColor->ListIndex(), 7);
        pressKey(vk::End);
        // End returns to the row's end, 16 + 32 + 16 = 64.
        QCOMPARE(doc().CurX, 64);
        QCOMPARE(doc().CurY, 28);
        QCOMPARE(m.Cur.Left, 64);
    }

    void keyTranslation_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("byte");
        const int kp = Qt::KeypadModifier, ctl = Qt::ControlModifier, sh = Qt::ShiftModifier;
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << "\r" << 13 << 0 << 13;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << kp << "\r" << 13 << 0 << 13;
        QTest::newRow("keypad Ctrl+Enter") << int(Qt::Key_Enter) << (kp | ctl) << "\r" << 13 << 2 << 13;
        QTest::newRow("Shift+A") << int(Qt::Key_A) << sh << "A" << 65 << 1 << 65;
        // The key code ignores case (65 for both A and a), while the byte follows the text (97).
        QTest::newRow("a") << int(Qt::Key_A) << 0 << "a" << 65 << 0 << 97;
        // A keypad digit gets its own key code, 103, but the byte of its character, 55.
        QTest::newRow("keypad 7") << int(Qt::Key_7) << kp << "7" << 103 << 0 << 55;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "\b" << 8 << 0 << 8;
        // A byte of -1 means the text has no single byte, as for Delete, Left, Shift and omega.
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << "" << 46 << 0 << -1;
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << "" << 37 << 0 << -1;
        QTest::newRow("euro") << int(Qt::Key_unknown) << 0 << QString(QChar(0x20AC)) << 0 << 0 << 0x80;
        QTest::newRow("e acute") << int(Qt::Key_Eacute) << 0 << QString(QChar(0xE9)) << 0 << 0 << 0xE9;
        QTest::newRow("S caron") << int(Qt::Key_unknown) << 0 << QString(QChar(0x160)) << 0 << 0 << 0x8A;
        QTest::newRow("omega has no byte") << int(Qt::Key_unknown) << 0 << QString(QChar(0x3A9)) << 0 << 0 << -1;
        QTest::newRow("bracket") << int(Qt::Key_BracketLeft) << 0 << "[" << 219 << 0 << 91;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << sh << "" << 16 << 1 << -1;
    }
    void keyTranslation()
    {
        QFETCH(int, qtKey);
        QFETCH(int, mods);
        QFETCH(QString, text);
        QFETCH(int, keyCode);
        QFETCH(int, shift);
        QFETCH(int, byte);
        const auto m = Qt::KeyboardModifiers(mods);
        QCOMPARE(editor::virtualKeyCode(qtKey, m), keyCode);
        QCOMPARE(editor::shiftMask(m), shift);
        QCOMPARE(editor::ansiByte(text), byte);
        // The round trip back to a character is checked only where a byte exists.
        if (byte >= 0)
            QCOMPARE(editor::charOfAnsi(byte), text.at(0));
    }

    void typedNonAsciiCharactersBecomeOneByte()
    {
        sendKeyEvent(Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x20AC)));
        sendKeyEvent(Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)));
        // Omega has no byte, so it adds no item, which leaves two items after the row start.
        sendKeyEvent(Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x3A9)));   // not typed
        VERIFY_MODEL();
        QCOMPARE(doc().LastItem, 2);
        QCOMPARE(doc().CodeString, QByteArray("\n\x80\xE9"));
        // A non-ASCII item stores its single byte followed by a space, like an ASCII one.
        QCOMPARE(doc().Items[1].Code, QByteArray("\x80 "));
    }
};

QTEST_MAIN(TstTyping)
#include "tst_typing.moc"
