// The alarm window: what its boxes hold after keys and pastes (Ctrl+V and
// the context menu alike), what "Set..." stores, and the alarm frame that
// reaches a local TCP server when it is sent, all through Send > Alarm.
#include "CommandFixture.h"
#include "commands/AlarmWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace {

// Pastes `text` into the box the way `how` says, over its whole text.
void paste(QLineEdit *e, const QString &text, const QString &how)
{
    QGuiApplication::clipboard()->setText(text);
    e->selectAll();
    if (how == QLatin1String("ctrl+v")) {
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    // The box's own context menu.
    std::unique_ptr<QMenu> menu(e->createStandardContextMenu());
    for (QAction *a : menu->actions())
        if (a->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Paste"))) {
            QCOMPARE(a->isEnabled(), !text.isEmpty());
            a->trigger();
            return;
        }
    QFAIL("no Paste in the context menu");
}

} // namespace

class TstAlarm : public QObject {
    Q_OBJECT
    CommandFixture fx;

private slots:
    void init() { fx.init(); }
    void cleanup() { fx.cleanup(); }

    void boxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("how");   // "keys", "ctrl+v", "menu"
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        for (const char *how : {"keys", "ctrl+v", "menu"}) {
            auto row = [how](const char *box, const char *input, const char *shown, const char *stored) {
                QTest::addRow("%s %s \"%s\"", box, how, input) << box << how << input << shown << stored;
            };
            row("times", "300", "255", "255");
            row("times", "256", "255", "255");
            row("times", "255", "255", "255");
            row("times", "25", "25", "25");
            row("times", "999", "255", "255");
            row("times", "007", "007", "7");
            row("times", "abc", "0", "0");
            row("interval", "999", "999", "999");
            row("interval", "300", "300", "300");
            row("interval", "007", "007", "7");
            row("interval", "x-.", "0", "0");
        }
        // Typed, a letter is dropped and the digits stay; pasted, a text
        // with anything but digits changes nothing.
        QTest::newRow("times keys \"12a\"") << "times" << "keys" << "12a" << "12" << "12";
        QTest::newRow("times ctrl+v \"12a\"") << "times" << "ctrl+v" << "12a" << "0" << "0";
        QTest::newRow("interval menu \"12a\"") << "interval" << "menu" << "12a" << "0" << "0";
        QTest::newRow("times menu \"1 2\"") << "times" << "menu" << "1 2" << "0" << "0";
        // An empty paste over the whole text empties the box; it is stored
        // empty. The context menu offers no Paste then.
        QTest::newRow("times ctrl+v \"\"") << "times" << "ctrl+v" << "" << "" << "";
        QTest::newRow("interval menu \"\"") << "interval" << "menu" << "" << "0" << "0";
        // A longer paste is cut to the box's three characters first.
        QTest::newRow("interval ctrl+v \"12345\"") << "interval" << "ctrl+v" << "12345" << "123" << "123";
        QTest::newRow("times menu \"2999\"") << "times" << "menu" << "2999" << "255" << "255";
    }
    void boxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        fx.exitUnsent();
        QString seen;
        fx.onShown["AlarmWindow"] = [&](QWidget *) {
            AlarmWindow &w = alarmWindow();
            QLineEdit *e = box == QLatin1String("times") ? w.txtTimes : w.txtInterval;
            QCOMPARE(e->text(), QString("0"));
            if (how == QLatin1String("keys"))
                CommandFixture::retype(e, input);
            else
                paste(e, input, how);
            seen = e->text();
            w.setButton->click();
            // The box keeps its text as typed.
            QCOMPARE(e->text(), seen);
            w.cmdOk->click();
        };
        CommandFixture::choose("mnuAlarm");
        QCOMPARE(fx.seam().shownWindows, (QStringList{"AlarmWindow", "SendWindow"}));
        QCOMPARE(seen, shown);
        const char *key = box == QLatin1String("times") ? "AlamTimes" : "IntervalTimes";
        QCOMPARE(CommandFixture::key("Info", key), stored);
        QVERIFY(!alarmWindow().isVisible());
        QVERIFY(fx.seam().messages.isEmpty());
    }

    // Backspace works in both boxes; the control characters that shortcuts
    // type change nothing.
    void backspaceAndShortcuts()
    {
        AlarmWindow &w = alarmWindow();
        CommandFixture::retype(w.txtTimes, QStringLiteral("123"));
        QTest::keyClick(w.txtTimes, Qt::Key_Backspace);
        QCOMPARE(w.txtTimes->text(), QString("12"));
        QTest::keyClicks(w.txtTimes, QStringLiteral(" .a-"));
        for (const QChar c : {QChar(0x16), QChar(0x01), QChar(0x09)}) {
            QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w.txtTimes, &typed);
        }
        QCOMPARE(w.txtTimes->text(), QString("12"));
        // A fourth digit does not fit.
        CommandFixture::retype(w.txtInterval, QStringLiteral("9999"));
        QCOMPARE(w.txtInterval->text(), QString("999"));
    }

    // "Set..." over TCP: the keys hold the whole numbers, the frame carries
    // the count as typed and the interval "999" as "255"; the next opening
    // shows what was stored.
    void alarmFrameOverTcp()
    {
        LocalServer srv;
        QVERIFY(srv.listen());
        fx.sendOverTcp(srv);
        QList<int> caretWhileShown;
        fx.onShown["AlarmWindow"] = [&](QWidget *) {
            caretWhileShown << mainWindow().caretTimer.interval();
            AlarmWindow &w = alarmWindow();
            CommandFixture::retype(w.txtTimes, QStringLiteral("007"));
            CommandFixture::retype(w.txtInterval, QStringLiteral("999"));
            w.setButton->click();
            QVERIFY(!requests().ReqAlarm);
            w.cmdOk->click();
        };
        mainWindow().caretTimer.setInterval(600);
        CommandFixture::choose("mnuAlarm");
        QCOMPARE(fx.sends, 1);
        QVERIFY(fx.sentOk);
        QTRY_COMPARE(srv.received, QByteArray("~128~a007255\r\r"));
        QCOMPARE(CommandFixture::key("Info", "AlamTimes"), QString("7"));
        QCOMPARE(CommandFixture::key("Info", "IntervalTimes"), QString("999"));
        QCOMPARE(caretWhileShown, QList<int>{10});
        QVERIFY(!alarmWindow().isVisible());

        QStringList again;
        fx.onShown["AlarmWindow"] = [&](QWidget *) {
            again << alarmWindow().txtTimes->text() << alarmWindow().txtInterval->text();
            alarmWindow().close();
        };
        CommandFixture::choose("mnuAlarm");
        QCOMPARE(again, (QStringList{"7", "999"}));
        QVERIFY(fx.seam().messages.isEmpty());
    }

    // An empty count is stored empty and sent as 0; the next load shows "0"
    // and writes it back.
    void emptyBox()
    {
        LocalServer srv;
        QVERIFY(srv.listen());
        fx.sendOverTcp(srv);
        fx.onShown["AlarmWindow"] = [&](QWidget *) {
            alarmWindow().txtTimes->clear();
            alarmWindow().setButton->click();
            alarmWindow().cmdOk->click();
        };
        CommandFixture::choose("mnuAlarm");
        QTRY_COMPARE(srv.received, QByteArray("~128~a000000\r\r"));
        QCOMPARE(CommandFixture::key("Info", "AlamTimes"), QString(""));
        QCOMPARE(alarmWindow().txtTimes->text(), QString("0"));
        QCOMPARE(CommandFixture::key("Info", "AlamTimes"), QString("0"));
    }
};

QTEST_MAIN(TstAlarm)
#include "tst_alarm.moc"
