// The graphic-number prompt over a real editor: the numbers it accepts and
// refuses (12, 13, 0, empty, "0012", no TotalLM), what the box keeps of typed
// and pasted text, Enter, Esc and Cancel.
#include "GraphicsFixture.h"
#include "graphics/GraphicWindowsRouting.h"
#include "graphics/GraphicNumberPrompt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TstEditDot : public QObject {
    Q_OBJECT
    GraphicsFixture fx;

private slots:
    void init() { fx.init(10); }
    void cleanup()
    {
        twoColorEditor().Unload();
        fx.cleanup();
    }

    void numbers_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("isn");   // the editor's lblISN afterwards
        QTest::newRow("12 of 12") << 12 << "12" << true << "12";
        // A refused number leaves the editor on a new graphic, so its label shows stored + 1 = 13.
        QTest::newRow("13 of 12") << 12 << "13" << false << "13";
        QTest::newRow("0") << 12 << "0" << false << "13";
        QTest::newRow("empty") << 12 << "" << false << "13";
        QTest::newRow("0012") << 12 << "0012" << true << "12";
        QTest::newRow("0000") << 12 << "0000" << false << "13";
        QTest::newRow("3 of 12") << 12 << "3" << true << "3";
        // A stored value of -1 means no TotalLM key is written. The prompt then offers 1 as its
        // upper bound and still accepts 1.
        QTest::newRow("no TotalLM: 1") << -1 << "1" << true << "1";
        QTest::newRow("no TotalLM: 2") << -1 << "2" << false << "1";
        // With TotalLM 0 and nothing stored, 1 is above the range and is refused.
        QTest::newRow("TotalLM 0: 1") << 0 << "1" << false << "1";
    }
    void numbers()
    {
        QFETCH(int, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, isn);
        // When TotalLM is wanted, it is written as 0 before storing, so the key always exists in
        // these cases.
        if (stored >= 0)
            fx.f().setIni("[Lattic]\r\nTotalLM= 0\r\n");
        fx.storeNumbered(std::max(stored, 0), 10);
        GraphicEditorWindow &editor = twoColorEditor();
        GraphicNumberPrompt p(editor);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(p.txtISN->hasFocus());
        QCOMPARE(p.promptLabel->text(),
                 QStringLiteral("Please input the ISN(1---%1 )that you want to edit:").arg(stored < 0 ? 1 : stored));
        QTest::keyClicks(p.txtISN, typed);
        QCOMPARE(p.txtISN->text(), typed);
        QTest::mouseClick(p.CmdOK, Qt::LeftButton);
        QCOMPARE(p.isUnloaded(), accepted);
        QCOMPARE(editor.lblISN->text(), isn);
        QCOMPARE(editor.lblTotal->text(), QString::number(std::max(stored, 0)));
        if (accepted) {
            const int v = typed.toInt();
            // For "no TotalLM: 1", v is 1 and stored is -1, so there is no stored picture to
            // compare and only the label is checked.
            if (v <= stored)
                COMPARE_PIXELS(editor.picPrive.image(), GraphicsFixture::numbered(v, 10));
            return;
        }
        // Refused: the text selected for retyping, no message.
        QCOMPARE(p.txtISN->selectedText(), typed);
        QVERIFY(p.txtISN->hasFocus());
        QVERIFY(fx.seam().messages.isEmpty());
    }

    // Whatever comes in, the box keeps at most four digits and nothing else.
    void whatTheBoxKeeps_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("how");   // "type" or "paste"
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("after");
        QTest::newRow("letters") << "" << 0 << "type" << "a1b2" << "12";
        QTest::newRow("blanks and signs") << "" << 0 << "type" << " -1+2." << "12";
        QTest::newRow("a fifth digit") << "" << 0 << "type" << "12345" << "1234";
        // A full box of four digits refuses a fifth even when it is typed in the middle.
        QTest::newRow("a fifth digit in the middle") << "1234" << 2 << "type" << "9" << "1234";
        QTest::newRow("paste with letters") << "" << 0 << "paste" << "x12y" << "12";
        QTest::newRow("paste with a line break") << "" << 0 << "paste" << "1\n2" << "12";
        // A paste whose digits would go past four is dropped completely: "1" plus "2345" leaves
        // "1" and not "1234".
        QTest::newRow("paste of too many digits") << "1" << 1 << "paste" << "2345" << "1";
        // Letters in the paste are dropped and the kept digits go in at the cursor: "a2" at
        // position 1 of "13" gives "123".
        QTest::newRow("paste in the middle") << "13" << 1 << "paste" << "a2" << "123";
        QTest::newRow("paste of nothing usable") << "7" << 1 << "paste" << "abc" << "7";
    }
    void whatTheBoxKeeps()
    {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QString, after);
        GraphicNumberPrompt p(twoColorEditor());
        p.txtISN->setText(before);
        p.txtISN->setCursorPosition(cursor);
        if (how == "type") {
            QTest::keyClicks(p.txtISN, input);
        } else {
            QGuiApplication::clipboard()->setText(input);
            p.txtISN->paste();
        }
        QCOMPARE(p.txtISN->text(), after);
    }

    void enterEscapeAndCancel()
    {
        fx.storeNumbered(3, 10);
        GraphicEditorWindow &editor = twoColorEditor();
        {
            GraphicNumberPrompt p(editor);
            p.show();
            QTest::keyClicks(p.txtISN, "2");
            // Esc does not close the prompt.
            QTest::keyClick(&p, Qt::Key_Escape);
            QVERIFY(!p.isUnloaded());
            QVERIFY(!p.CmdOK->isDefault() && !p.CmdOK->autoDefault());
            QVERIFY(!p.cmdCancel->isDefault() && !p.cmdCancel->autoDefault());
            // Neither button is a default button, so Return is handled by the prompt itself; it
            // accepts 2 and shows that graphic in the editor.
            QTest::keyClick(p.txtISN, Qt::Key_Return);
            QVERIFY(p.isUnloaded());
            QCOMPARE(editor.lblISN->text(), QString("2"));
            COMPARE_PIXELS(editor.picPrive.image(), GraphicsFixture::numbered(2, 10));
        }
        {
            GraphicNumberPrompt p(editor);
            p.show();
            QTest::keyClicks(p.txtISN, "3");
            QTest::mouseClick(p.cmdCancel, Qt::LeftButton);
            QVERIFY(p.isUnloaded());
            // Cancel closes the prompt and leaves the editor on graphic 2.
            QCOMPARE(editor.lblISN->text(), QString("2"));
        }
        // This processes any pending deferred deletions before the test returns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TstEditDot)
#include "tst_graphicnumberprompt.moc"
