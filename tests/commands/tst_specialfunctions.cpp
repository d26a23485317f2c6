// The special-command window through Send > Special Command: the run-file,
// temperature-adjust and cancel frames at a local TCP server, "Cancel"
// keeping the window open for the next command, the values of each opening,
// and boxes that take digits only (no Backspace, no pasted letters).
#include "CommandFixture.h"
#include "commands/SpecialFunctionsWindow.h"

#include <QClipboard>
#include <QGuiApplication>

class TstSpecial : public QObject {
    Q_OBJECT
    CommandFixture fx;

private slots:
    void init() { fx.init(); }
    void cleanup() { fx.cleanup(); }

    // Rows name the button, the texts for Text1 and Text2, whether Option2 is clicked and the
    // 13-byte frame expected at the server.
    void frames_data()
    {
        QTest::addColumn<QString>("button");   // "run", "adjust", "cancel"
        QTest::addColumn<QString>("text1");
        QTest::addColumn<bool>("decrease");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<QByteArray>("frame");
        // Six NULs fill the payload after "XR" and its two digits, making "XR07" + six NULs +
        // "\r\r" + NUL 13 bytes.
        const QByteArray six(6, '\0');
        // "7" is padded to "07" and an empty Text1 is sent as "00"; "99", the largest two-digit
        // value, passes unchanged.
        QTest::newRow("run 7") << "run" << "7" << false << "1" << "XR07" + six + "\r\r" + '\0';
        QTest::newRow("run 07") << "run" << "07" << false << "1" << "XR07" + six + "\r\r" + '\0';
        QTest::newRow("run empty") << "run" << "" << false << "1" << "XR00" + six + "\r\r" + '\0';
        QTest::newRow("run 99") << "run" << "99" << false << "1" << "XR99" + six + "\r\r" + '\0';
        // The explicit length keeps the embedded NUL, which marks Increase here; with Option2
        // clicked the byte becomes 0xFF, and an empty Text2 is sent as '0'.
        QTest::newRow("increase 5") << "adjust" << "01" << false << "5"
                                    << QByteArray("XT\0" "5", 4) + six + "\r\r" + '\0';
        QTest::newRow("decrease empty") << "adjust" << "01" << true << ""
                                        << QByteArray("XT\xFF" "0", 4) + six + "\r\r" + '\0';
        // Command3 sends its letter and eight NULs, whatever the boxes and options hold.
        QTest::newRow("cancel") << "cancel" << "12" << true << "3" << "XC" + QByteArray(8, '\0') + "\r\r" + '\0';
    }
    void frames()
    {
        QFETCH(QString, button);
        QFETCH(QString, text1);
        QFETCH(bool, decrease);
        QFETCH(QString, text2);
        QFETCH(QByteArray, frame);
        // Each row's frame must be 13 bytes before anything is sent.
        QCOMPARE(frame.size(), 13);
        LocalServer srv;
        QVERIFY(srv.listen());
        fx.sendOverTcp(srv);
        bool openAfter = false;
        fx.onShown["SpecialFunctionsWindow"] = [&](QWidget *) {
            SpecialFunctionsWindow &w = specialFunctionsWindow();
            CommandFixture::retype(w.Text1, text1);
            CommandFixture::retype(w.Text2, text2);
            if (decrease)
                w.Option2->click();
            // The row's button name picks Command1 for run, Command2 for adjust and Command3
            // otherwise.
            QPushButton *b = button == QLatin1String("run") ? w.Command1
                             : button == QLatin1String("adjust") ? w.Command2 : w.Command3;
            b->click();
            // Loaded is still true after the click, so sending keeps the window open, and Text1
            // still shows what was typed.
            openAfter = w.Loaded;
            QCOMPARE(w.Text1->text(), text1);
            w.Command4->click();
        };
        CommandFixture::choose("mnuSpeCommand");
        // One frame arrives, behind the "~128~" header, and a SendWindow is shown once the command
        // goes out.
        QCOMPARE(fx.seam().shownWindows, (QStringList{"SpecialFunctionsWindow", "SendWindow"}));
        QCOMPARE(fx.sends, 1);
        QTRY_COMPARE(srv.received, "~128~" + frame);
        QVERIFY(openAfter);
        // No run-file, adjust or cancel request flag is left set after the send.
        QVERIFY(!requests().ReqRunFile && !requests().ReqTempAdjust && !requests().ReqTempCancel);
        QVERIFY(fx.seam().messages.isEmpty());
    }

    // "Cancel" leaves the window open: the next button of the same opening
    // sends its own frame; a new opening starts from "01", "1", Increase.
    void cancelThenAdjustInOneOpening()
    {
        LocalServer srv;
        QVERIFY(srv.listen());
        fx.sendOverTcp(srv);
        fx.onShown["SpecialFunctionsWindow"] = [&](QWidget *) {
            SpecialFunctionsWindow &w = specialFunctionsWindow();
            w.Option2->click();
            CommandFixture::retype(w.Text2, QStringLiteral("4"));
            CommandFixture::retype(w.Text1, QStringLiteral("42"));
            w.Command3->click();
            QVERIFY(w.Loaded);
            w.Command2->click();
            w.close();
        };
        CommandFixture::choose("mnuSpeCommand");
        // Command3 then Command2 in one opening: both frames arrive in click order, the adjust one
        // carrying Option2's 0xFF and the "4".
        QCOMPARE(fx.sends, 2);
        const QByteArray cancel = "XC" + QByteArray(8, '\0') + "\r\r" + '\0';
        const QByteArray adjust = QByteArray("XT\xFF" "4", 4) + QByteArray(6, '\0') + "\r\r" + '\0';
        QTRY_COMPARE(srv.received, "~128~" + cancel + "~128~" + adjust);

        QStringList fresh;
        fx.onShown["SpecialFunctionsWindow"] = [&](QWidget *) {
            SpecialFunctionsWindow &w = specialFunctionsWindow();
            fresh << w.Text1->text() << w.Text2->text() << (w.Option1->isChecked() ? "Increase" : "Decrease");
            fresh << QString::number(mainWindow().Timer1.interval());
            w.Command4->click();
        };
        // The window leaves the caret blink alone.
        mainWindow().Timer1.setInterval(600);
        CommandFixture::choose("mnuSpeCommand");
        // The new opening starts again from "01", "1" and Option1, and Timer1 keeps the 600 set
        // before it.
        QCOMPARE(fresh, (QStringList{"01", "1", "Increase", "600"}));
    }

    // Digits only: Backspace, letters and pasted text with anything else are
    // refused; a full box takes no further digit; Delete and typing over a
    // selection work.
    void digitsOnly()
    {
        SpecialFunctionsWindow &w = specialFunctionsWindow();
        QCOMPARE(w.Text1->text(), QString("01"));
        // With Text1 full at "01", Backspace, a further digit, a letter and a space are all
        // refused.
        w.Text1->end(false);
        QTest::keyClick(w.Text1, Qt::Key_Backspace);
        QCOMPARE(w.Text1->text(), QString("01"));
        QTest::keyClicks(w.Text1, QStringLiteral("7a "));
        QCOMPARE(w.Text1->text(), QString("01"));
        w.Text1->home(false);
        // Deleting the leading '0' frees one place, so "3" typed at the start is taken and gives
        // "31".
        QTest::keyClick(w.Text1, Qt::Key_Delete);
        QCOMPARE(w.Text1->text(), QString("1"));
        QTest::keyClicks(w.Text1, QStringLiteral("3"));
        QCOMPARE(w.Text1->text(), QString("31"));

        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        w.Text2->selectAll();
        // A paste goes through only if every character is a digit: "x" and "-5" leave "1", and "8"
        // replaces the selection.
        QTest::keyClick(w.Text2, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.Text2->text(), QString("1"));
        QGuiApplication::clipboard()->setText(QStringLiteral("-5"));
        w.Text2->selectAll();
        w.Text2->paste();
        QCOMPARE(w.Text2->text(), QString("1"));
        QGuiApplication::clipboard()->setText(QStringLiteral("8"));
        w.Text2->selectAll();
        w.Text2->paste();
        QCOMPARE(w.Text2->text(), QString("8"));
        // Text2 holds one character, so only the first digit of "95" is kept.
        CommandFixture::retype(w.Text2, QStringLiteral("95"));
        QCOMPARE(w.Text2->text(), QString("9"));
    }
};

QTEST_MAIN(TstSpecial)
#include "tst_specialfunctions.moc"
