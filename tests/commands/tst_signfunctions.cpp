// The special-command window through Send > Special Command: the run-file,
// temperature-adjust and cancel frames at a local TCP server, "Cancel"
// keeping the window open for the next command, the values of each opening,
// and boxes that take digits only (no Backspace, no pasted letters).
#include "CommandFixture.h"
#include "commands/SignFunctionsWindow.h"

#include <QClipboard>
#include <QGuiApplication>

class TstSignFunctions : public QObject {
    Q_OBJECT
    CommandFixture fx;

private slots:
    void init() { fx.init(); }
    void cleanup() { fx.cleanup(); }

    // Each row gives the texts typed into the two boxes, whether Decrease is chosen, and the exact
    // frame the chosen button must send: a two-letter command, eight payload bytes, then "\r\r"
    // and a NUL, 13 bytes in all.
    void frames_data()
    {
        QTest::addColumn<QString>("button");   // "run", "adjust", "cancel"
        QTest::addColumn<QString>("runFileText");
        QTest::addColumn<bool>("decrease");
        QTest::addColumn<QString>("temperatureText");
        QTest::addColumn<QByteArray>("frame");
        // Six NULs pad the two run-file digits out to the eight payload bytes, so "XR" + "07" +
        // six NULs + "\r\r" + NUL gives 13 bytes.
        const QByteArray six(6, '\0');
        // A one-digit run file is sent zero-padded, so "7" and "07" give the same frame, and an
        // empty box is sent as "00".
        QTest::newRow("run 7") << "run" << "7" << false << "1" << "XR07" + six + "\r\r" + '\0';
        QTest::newRow("run 07") << "run" << "07" << false << "1" << "XR07" + six + "\r\r" + '\0';
        QTest::newRow("run empty") << "run" << "" << false << "1" << "XR00" + six + "\r\r" + '\0';
        QTest::newRow("run 99") << "run" << "99" << false << "1" << "XR99" + six + "\r\r" + '\0';
        // The explicit length 4 is needed because the literal holds a NUL, where the constructor
        // would otherwise stop after "XT"; the third byte is the direction, NUL for Increase and
        // 0xFF for Decrease, and the fourth is the temperature digit.
        QTest::newRow("increase 5") << "adjust" << "01" << false << "5"
                                    << QByteArray("XT\0" "5", 4) + six + "\r\r" + '\0';
        // An empty temperature box is sent as the digit '0'.
        QTest::newRow("decrease empty") << "adjust" << "01" << true << ""
                                        << QByteArray("XT\xFF" "0", 4) + six + "\r\r" + '\0';
        // Cancel ignores both boxes and the direction: all eight of its payload bytes are NUL.
        QTest::newRow("cancel") << "cancel" << "12" << true << "3" << "XC" + QByteArray(8, '\0') + "\r\r" + '\0';
    }
    void frames()
    {
        QFETCH(QString, button);
        QFETCH(QString, runFileText);
        QFETCH(bool, decrease);
        QFETCH(QString, temperatureText);
        QFETCH(QByteArray, frame);
        // Checks the table row itself, so a mistyped frame fails here rather than at the server
        // comparison.
        QCOMPARE(frame.size(), 13);
        LocalServer srv;
        QVERIFY(srv.listen());
        fx.sendOverTcp(srv);
        bool openAfter = false;
        fx.onShown["SignFunctionsWindow"] = [&](QWidget *) {
            SignFunctionsWindow &w = signFunctionsWindow();
            CommandFixture::retype(w.runFileBox, runFileText);
            CommandFixture::retype(w.temperatureBox, temperatureText);
            if (decrease)
                w.decreaseOption->click();
            QPushButton *b = button == QLatin1String("run") ? w.runFileButton
                             : button == QLatin1String("adjust") ? w.temperatureButton : w.temperatureCancelButton;
            b->click();
            // Read right after the click and before OK, so it shows that sending did not unload
            // the window.
            openAfter = w.Loaded;
            QCOMPARE(w.runFileBox->text(), runFileText);
            w.okButton->click();
        };
        CommandFixture::choose("mnuSpeCommand");
        // The send shows a SendWindow after the command window, and exactly one frame reaches the
        // server, behind the "~128~" header.
        QCOMPARE(fx.seam().shownWindows, (QStringList{"SignFunctionsWindow", "SendWindow"}));
        QCOMPARE(fx.sends, 1);
        QTRY_COMPARE(srv.received, "~128~" + frame);
        QVERIFY(openAfter);
        // None of the three request flags is set once the frame has gone out.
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
        fx.onShown["SignFunctionsWindow"] = [&](QWidget *) {
            SignFunctionsWindow &w = signFunctionsWindow();
            w.decreaseOption->click();
            CommandFixture::retype(w.temperatureBox, QStringLiteral("4"));
            CommandFixture::retype(w.runFileBox, QStringLiteral("42"));
            w.temperatureCancelButton->click();
            QVERIFY(w.Loaded);
            w.temperatureButton->click();
            w.close();
        };
        CommandFixture::choose("mnuSpeCommand");
        // Cancel is sent first, then an adjust frame built from Decrease and "4"; the "42" in the
        // run-file box goes into neither frame.
        QCOMPARE(fx.sends, 2);
        const QByteArray cancel = "XC" + QByteArray(8, '\0') + "\r\r" + '\0';
        const QByteArray adjust = QByteArray("XT\xFF" "4", 4) + QByteArray(6, '\0') + "\r\r" + '\0';
        QTRY_COMPARE(srv.received, "~128~" + cancel + "~128~" + adjust);

        QStringList fresh;
        fx.onShown["SignFunctionsWindow"] = [&](QWidget *) {
            SignFunctionsWindow &w = signFunctionsWindow();
            fresh << w.runFileBox->text() << w.temperatureBox->text() << (w.increaseOption->isChecked() ? "Increase" : "Decrease");
            fresh << QString::number(mainWindow().caretTimer.interval());
            w.okButton->click();
        };
        // The window leaves the caret blink alone.
        mainWindow().caretTimer.setInterval(600);
        CommandFixture::choose("mnuSpeCommand");
        // Nothing typed in the previous opening carries over, and the caret interval set before
        // the opening is still 600.
        QCOMPARE(fresh, (QStringList{"01", "1", "Increase", "600"}));
    }

    // Digits only: Backspace, letters and pasted text with anything else are
    // refused; a full box takes no further digit; Delete and typing over a
    // selection work.
    void digitsOnly()
    {
        SignFunctionsWindow &w = signFunctionsWindow();
        QCOMPARE(w.runFileBox->text(), QString("01"));
        // The box starts full at two characters, so the "7" typed at its end is refused along with
        // the letter and the space.
        w.runFileBox->end(false);
        QTest::keyClick(w.runFileBox, Qt::Key_Backspace);
        QCOMPARE(w.runFileBox->text(), QString("01"));
        QTest::keyClicks(w.runFileBox, QStringLiteral("7a "));
        QCOMPARE(w.runFileBox->text(), QString("01"));
        w.runFileBox->home(false);
        // Delete at the start removes the '0' and frees one place, so "3" typed at the start gives
        // "31".
        QTest::keyClick(w.runFileBox, Qt::Key_Delete);
        QCOMPARE(w.runFileBox->text(), QString("1"));
        QTest::keyClicks(w.runFileBox, QStringLiteral("3"));
        QCOMPARE(w.runFileBox->text(), QString("31"));

        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        w.temperatureBox->selectAll();
        // Ctrl+V and paste() go through the same check: "x" and "-5" are refused whole and leave
        // "1", while "8" replaces the selection.
        QTest::keyClick(w.temperatureBox, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.temperatureBox->text(), QString("1"));
        QGuiApplication::clipboard()->setText(QStringLiteral("-5"));
        w.temperatureBox->selectAll();
        w.temperatureBox->paste();
        QCOMPARE(w.temperatureBox->text(), QString("1"));
        QGuiApplication::clipboard()->setText(QStringLiteral("8"));
        w.temperatureBox->selectAll();
        w.temperatureBox->paste();
        QCOMPARE(w.temperatureBox->text(), QString("8"));
        // The temperature box holds one digit, so retyping "95" keeps only the "9".
        CommandFixture::retype(w.temperatureBox, QStringLiteral("95"));
        QCOMPARE(w.temperatureBox->text(), QString("9"));
    }
};

QTEST_MAIN(TstSignFunctions)
#include "tst_signfunctions.moc"
