// The stored sign settings as the command dialogs show them: one table of
// stored texts (time text -> list item, integer text -> tick / 24-hour option,
// alarm text -> box) with the settings file and the message after each load;
// a settings file of nonsense opened in every dialog; and every "Set..." whose
// send window is left unsent, after which Send > Window sends the document.
#include "CommandFixture.h"
#include "commands/AlarmWindow.h"
#include "commands/ClockOptionWindow.h"
#include "commands/ScheduleWindow.h"
#include "commands/SignFunctionsWindow.h"
#include "EditorDriver.h"

namespace {
// Marks a row whose key line is left out of the file; it is also the text key() returns for a
// missing key, so it serves as an expected value.
const QByteArray kMissing = "<missing>";
}

// Each test starts with a fresh program folder and main window from the fixture; the dialogs read
// the settings file the test writes.
class TstCommandSettings : public QObject {
    Q_OBJECT
    CommandFixture fx;

private slots:
    void init() { fx.init(); }
    void cleanup() { fx.cleanup(); }

    void conversions_data()
    {
        QTest::addColumn<QString>("what");       // time, tick, clock, times, interval
        QTest::addColumn<QByteArray>("stored");  // kMissing: no such key
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("fileAfter");  // the key's text after the load
        QTest::addColumn<QString>("message");    // the line naming it, or empty: no message
        // An empty message means no message box at all is expected after the load.
        auto row = [](const char *what, const QByteArray &stored, const char *shown, const char *after,
                      const char *message = "") {
            // The row name carries the stored text, so a missing key appears as "<missing>".
            QTest::addRow("%s %s", what, stored.constData()) << what << stored << shown << after << message;
        };
        // Time text -> list item (File0/TeShuOpenHour in the schedule window,
        // whose list shows "00" before the entry loads).
        row("time", "07", "07", "07");
        // Short values are shown zero-padded, and the load writes the padded text back, so "7"
        // becomes "07" in the file.
        row("time", "7", "07", "07");
        row("time", " 7", "07", "07");
        // Leading digits are used and trailing text is ignored, so "7abc" shows "07".
        row("time", "7abc", "07", "07");
        // Halves go to the even neighbour: 7.5 gives 08 but 6.5 gives 06.
        row("time", "7.5", "08", "08");
        row("time", "6.5", "06", "06");
        row("time", "00", "00", "00");
        row("time", "23", "23", "23");
        // Empty and missing both show "00", and the load writes "00".
        row("time", "", "00", "00");
        row("time", kMissing, "00", "00");
        // A value outside 00 to 23 shows "00", stays unchanged in the file and is named in the
        // message.
        row("time", "24", "00", "24", "[File0] TeShuOpenHour=24 is shown as 00");
        // 23.5 rounds to 24, which is out of range, so it is reported just like 24.
        row("time", "23.5", "00", "23.5", "[File0] TeShuOpenHour=23.5 is shown as 00");
        row("time", "-1", "00", "-1", "[File0] TeShuOpenHour=-1 is shown as 00");
        row("time", "abc", "00", "abc", "[File0] TeShuOpenHour=abc is shown as 00");
        row("time", "99999999999", "00", "99999999999", "[File0] TeShuOpenHour=99999999999 is shown as 00");
        // Integer text -> tick (File0/XingQi03): exactly 1 ticks.
        row("tick", "1", "ticked", "1");
        row("tick", " 1", "ticked", "1");
        row("tick", "01", "ticked", "01");
        row("tick", "1abc", "ticked", "1abc");
        row("tick", "0", "unticked", "0");
        row("tick", "2", "unticked", "2");
        row("tick", "-1", "unticked", "-1");
        row("tick", "abc", "unticked", "abc");
        row("tick", "99999999999", "unticked", "99999999999");
        // A missing day key stays missing: the load writes no tick keys.
        row("tick", kMissing, "unticked", "<missing>");
        // Integer text -> 24-hour option (Info/Hour24, the clock window).
        row("clock", "1", "24-hr", "1");
        // Unlike a day tick, a missing Hour24 selects 24-hour.
        row("clock", kMissing, "24-hr", "<missing>");
        row("clock", "0", "12-hr", "0");
        row("clock", "2", "12-hr", "2");
        row("clock", "abc", "12-hr", "abc");
        // Alarm text -> box (Info/AlamTimes and IntervalTimes, the alarm window).
        row("times", "7", "7", "7");
        // The alarm box shows the stored text as it is, so "007" keeps its zeros.
        row("times", "007", "007", "007");
        row("times", "255", "255", "255");
        row("times", "", "0", "0");
        row("times", kMissing, "0", "0");
        // 256 and 999 are capped at 255 and reported, while 1234, four characters long, shows 0.
        row("times", "256", "255", "256", "[Info] AlamTimes=256 is shown as 255");
        row("times", "999", "255", "999", "[Info] AlamTimes=999 is shown as 255");
        row("times", "abc", "0", "abc", "[Info] AlamTimes=abc is shown as 0");
        row("times", "-5", "0", "-5", "[Info] AlamTimes=-5 is shown as 0");
        row("times", "1234", "0", "1234", "[Info] AlamTimes=1234 is shown as 0");
        // The interval box has no 255 cap, so 999 shows as stored.
        row("interval", "999", "999", "999");
        row("interval", "12a", "0", "12a", "[Info] IntervalTimes=12a is shown as 0");
        row("interval", "1.5", "0", "1.5", "[Info] IntervalTimes=1.5 is shown as 0");
    }
    void conversions()
    {
        QFETCH(QString, what);
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        QFETCH(QString, fileAfter);
        QFETCH(QString, message);
        // Maps each kind of row to the section and key it writes.
        const QHash<QString, QPair<QByteArray, QString>> keys{
            {"time", {"File0", "TeShuOpenHour"}}, {"tick", {"File0", "XingQi03"}},
            {"clock", {"Info", "Hour24"}},        {"times", {"Info", "AlamTimes"}},
            {"interval", {"Info", "IntervalTimes"}}};
        const auto [section, key] = keys.value(what);
        // The file holds only that section, with the key line or without it.
        QByteArray ini = "[" + section + "]\r\n";
        if (stored != kMissing)
            ini += key.toLatin1() + "=" + stored + "\r\n";
        CommandFixture::setIni(ini);

        QString seen;
        // No menu item is chosen here: the shown value and any message come from the dialog's load
        // alone.
        if (what == QLatin1String("time"))
            seen = scheduleWindow().cmbStartH->currentText();
        else if (what == QLatin1String("tick"))
            seen = scheduleWindow().dateTicked(3) ? "ticked" : "unticked";
        else if (what == QLatin1String("clock"))
            seen = clockOptionWindow().opt24Hour->isChecked() ? "24-hr" : "12-hr";
        else if (what == QLatin1String("times"))
            seen = alarmWindow().txtTimes->text();
        else
            seen = alarmWindow().txtInterval->text();
        QCOMPARE(seen, shown);
        // The key is read after the load, so this checks what the load wrote back.
        QString after = CommandFixture::key(QString::fromLatin1(section), key);
        QCOMPARE(after, fileAfter);
        // With no message expected, the whole list of message texts must be empty, not just one
        // entry missing.
        if (message.isEmpty()) {
            QCOMPARE(fx.seam().messageTexts(), QStringList());
        } else {
            QCOMPARE(fx.seam().messages.size(), 1);
            // Every load message has the title "Prompt" and names the section, key and value it
            // could not show.
            QCOMPARE(fx.seam().messages[0].title, QString("Prompt"));
            QVERIFY2(fx.seam().messages[0].text.contains(message), qPrintable(fx.seam().messages[0].text));
        }
    }

    // A hand-edited file of nonsense: every dialog opens, names what it
    // cannot show in one message, and sends what it shows.
    void nonsenseFile()
    {
        // Lines with no section, no key or no "=", a broken header, non-Latin bytes, a 300-digit
        // value and a second [File0]; TeShuOpenHour is read from the first [File0], so 1e9 gives
        // 01 and the later 05 is never used.
        QByteArray junk = "garbage without a section\r\n=\r\n[Info\r\n]]]\r\n"
                          "[Info]\r\nZhenDianBaoShiSwith=yes\r\nHour24=twenty-four\r\nOpenHour=\xff\xfe\r\n"
                          "AlamTimes=-999999999999999999999\r\nIntervalTimes=9 9\r\n=no key\r\nno value\r\n"
                          "[File0]\r\nScheduleFile=zero\r\nTeShuOpenHour=1e9\r\nTeShuOpenMinute=....\r\n"
                          "TeShuCloseHour=+\r\nTeShuCloseMinute=" + QByteArray(300, '9') + "\r\n"
                          "XingQi00=\x01\x02\r\nFile00=1;x\r\n[File0]\r\nTeShuOpenHour=05\r\n[\r\n";
        CommandFixture::setIni(junk);
        LocalServer srv;
        QVERIFY(srv.listen());
        fx.sendOverTcp(srv);
        fx.onShown["AlarmWindow"] = [](QWidget *) {
            QCOMPARE(alarmWindow().txtTimes->text(), QString("0"));
            QCOMPARE(alarmWindow().txtInterval->text(), QString("0"));
            alarmWindow().setButton->click();
            alarmWindow().cmdOk->click();
        };
        fx.onShown["ScheduleWindow"] = [](QWidget *) {
            ScheduleWindow &w = scheduleWindow();
            QCOMPARE(w.cmbFile->currentText(), QString("0"));
            QCOMPARE(w.cmbStartH->currentText(), QString("01"));   // the number "1e9" begins with
            QCOMPARE(w.cmbEndM->currentText(), QString("00"));
            // File00=1;x still ticks file 0 because its leading number is 1.
            QVERIFY(w.fileTicked(0));
            w.cmdSet1->click();
            w.close();
        };
        fx.onShown["SignFunctionsWindow"] = [](QWidget *) {
            signFunctionsWindow().runFileButton->click();
            signFunctionsWindow().close();
        };
        // Opening the alarm window gives one message naming both alarm values it cannot show.
        CommandFixture::choose("mnuAlarm");
        QCOMPARE(fx.seam().messages.size(), 1);
        QVERIFY(fx.seam().messages[0].text.contains("[Info] AlamTimes=-999999999999999999999 is shown as 0"));
        QVERIFY(fx.seam().messages[0].text.contains("[Info] IntervalTimes=9 9 is shown as 0"));
        // The schedule load adds exactly one more message; the 300-digit minute is matched by its
        // prefix only.
        CommandFixture::choose("mnuSchedule");
        QCOMPARE(fx.seam().messages.size(), 2);
        const QString text = fx.seam().messages[1].text;
        for (const char *line : {"[File0] ScheduleFile=zero is shown as 0", "[File0] TeShuOpenMinute=.... is shown as 00",
                                 "[File0] TeShuCloseHour=+ is shown as 00", "[File0] TeShuCloseMinute=9"})
            QVERIFY2(text.contains(QLatin1String(line)), line);
        // The functions window and the clock send add no message, so the count stays at 2.
        CommandFixture::choose("mnuSpeCommand");
        CommandFixture::choose("mnuSTD");
        QCOMPARE(fx.seam().messages.size(), 2);
        // Four sends: the alarm, the schedule, the run-file command and the set-time frame.
        QCOMPARE(fx.sends, 4);
        // Counts frames by their common prefix, since their order in the received bytes is not
        // checked.
        QTRY_COMPARE(srv.received.count("~128~"), 4);
        QVERIFY(srv.received.contains("~128~a000000\r\r"));
        QVERIFY(srv.received.contains("~128~S0" "0000000" "01" "00" "00" "00" "01" "\r\r"));
        // Hour24=twenty-four is not 1, so the set-time frame carries hour byte 1.
        QVERIFY(srv.received.contains("~128~E41240229235958\r\r"));
        // What was sent is what the windows showed, and it is stored so.
        QCOMPARE(CommandFixture::key("Info", "AlamTimes"), QString("0"));
        QCOMPARE(CommandFixture::key("File0", "TeShuCloseMinute"), QString("00"));
        QCOMPARE(CommandFixture::rawValue("Hour24"), QString(" 0"));
    }

    // A modal showing makes the send window its owner's child; deleted with
    // that owner, it is made anew at the next "Set...", which still sends the
    // dialog's values.
    void sendWindowDeletedWithItsOwner()
    {
        {
            // The local dialog adopts the send window as a child, so leaving the block deletes it
            // along with the dialog.
            QDialog owner;
            sendWindow().setParent(&owner, Qt::Dialog);
        }
        QVERIFY(!sendWindowExists());
        LocalServer srv;
        QVERIFY(srv.listen());
        fx.sendOverTcp(srv);
        fx.onShown["AlarmWindow"] = [](QWidget *) {
            CommandFixture::retype(alarmWindow().txtTimes, QStringLiteral("3"));
            alarmWindow().setButton->click();
            alarmWindow().cmdOk->click();
        };
        CommandFixture::choose("mnuAlarm");
        QCOMPARE(fx.sends, 1);
        // The count 3 is sent as 003, and the interval, missing from the file, as 000.
        QTRY_COMPARE(srv.received, QByteArray("~128~a003000\r\r"));
    }

    // Each "Set..." with its send window closed unsent: the keys it wrote stay
    // written, no request is left, and Send > Window sends the document.
    void unsentSetThenDocument_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("alarm") << "mnuAlarm" << "AlarmWindow" << "setButton";
        QTest::newRow("schedule") << "mnuSchedule" << "ScheduleWindow" << "cmdSet1";
        QTest::newRow("run file") << "mnuSpeCommand" << "SignFunctionsWindow" << "runFileButton";
        QTest::newRow("temperature adjust") << "mnuSpeCommand" << "SignFunctionsWindow" << "temperatureButton";
        QTest::newRow("temperature cancel") << "mnuSpeCommand" << "SignFunctionsWindow" << "temperatureCancelButton";
        // An empty menu means the clock window is opened directly rather than through a menu item.
        QTest::newRow("clock window") << "" << "ClockOptionWindow" << "cmdSet5";
    }
    void unsentSetThenDocument()
    {
        QFETCH(QString, menu);
        QFETCH(QString, window);
        QFETCH(QString, button);
        // The document typed first is what Send > Window must send at the end.
        typeText(QStringLiteral("AB"));
        // Every send window that opens, from the Set... button or later, leaves with Exit unsent,
        // until sendOverTcp below replaces the script.
        fx.exitUnsent();
        QPushButton *target = nullptr;
        // Clicks the chosen button, which opens the send window that leaves unsent, then checks
        // the dialog is still loaded and closes it.
        auto find = [&](QWidget *w) {
            if (window == QLatin1String("AlarmWindow"))
                target = alarmWindow().setButton;
            else if (window == QLatin1String("ScheduleWindow"))
                target = scheduleWindow().cmdSet1;
            else if (window == QLatin1String("ClockOptionWindow"))
                target = clockOptionWindow().cmdSet5;
            else if (button == QLatin1String("runFileButton"))
                target = signFunctionsWindow().runFileButton;
            else if (button == QLatin1String("temperatureButton"))
                target = signFunctionsWindow().temperatureButton;
            else
                target = signFunctionsWindow().temperatureCancelButton;
            QVERIFY(target);
            target->click();
            QVERIFY(qobject_cast<CommandWindow *>(w)->Loaded);
            w->close();
        };
        // The clock window is driven outside a modal showing, so its shown-window list is not
        // checked.
        if (menu.isEmpty()) {
            find(&clockOptionWindow());
        } else {
            fx.onShown[window] = find;
            CommandFixture::choose(qPrintable(menu));
            QCOMPARE(fx.seam().shownWindows, (QStringList{window, "SendWindow"}));
        }
        QVERIFY(target);
        // Checked before the document send, so a request left over from the unsent Set... would
        // show up here.
        QCOMPARE(requests().Pending(), model::Request::None);
        // The alarm window wrote its count of 0 even though nothing was sent.
        if (window == QLatin1String("AlarmWindow"))
            QCOMPARE(CommandFixture::key("Info", "AlamTimes"), QString("0"));

        LocalServer srv;
        QVERIFY(srv.listen());
        fx.sendOverTcp(srv);
        CommandFixture::choose("mnuWindow");
        QCOMPARE(fx.sends, 1);
        // The whole frame is compared, so no part of the unsent command may appear alongside the
        // typed "AB".
        QTRY_COMPARE(srv.received, QByteArray("~128~f01A\\b\\sAB\r\r\r"));
    }
};

QTEST_MAIN(TstCommandSettings)
#include "tst_commandsettings.moc"
