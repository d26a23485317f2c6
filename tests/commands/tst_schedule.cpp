// The schedule window through Send > Schedule...: its first load on a file
// without the entry, the two-digit rewrite of a time only when its list
// really changes, an entry whose ScheduleFile names another entry, values no
// list can show, and an entry sent to a local TCP server and stored whole.
#include "CommandFixture.h"
#include "comm/ScheduleStore.h"
#include "commands/ScheduleWindow.h"

#include <algorithm>

namespace {

QStringList texts(const ScheduleWindow &w)
{
    return {w.cmbFile->currentText(), w.cmbStartH->currentText(), w.cmbStartM->currentText(),
            w.cmbEndH->currentText(), w.cmbEndM->currentText()};
}

QList<int> tickedDays(const ScheduleWindow &w)
{
    QList<int> out;
    for (int d = 0; d < 7; ++d)
        if (w.dateTicked(d))
            out << d;
    return out;
}

QList<int> tickedFiles(const ScheduleWindow &w)
{
    QList<int> out;
    for (int i = 0; i < 99; ++i)
        if (w.fileTicked(i))
            out << i;
    return out;
}

} // namespace

class TstSchedule : public QObject {
    Q_OBJECT
    CommandFixture fx;

private slots:
    void init() { fx.init(); }
    void cleanup() { fx.cleanup(); }

    // No section File0: entry 0 at 00:00 without ticks; the load leaves the
    // entry's number and four times, no flag keys and no message. "OK" stores
    // nothing and leaves the caret blink stopped.
    void firstLoadWithoutEntry()
    {
        CommandFixture::setIni("[Option]\r\nWidth=80\r\n");
        mainWindow().caretTimer.setInterval(600);
        QStringList shown;
        std::vector<std::pair<QString, QString>> whileOpen;
        int caret = 0;
        fx.onShown["ScheduleWindow"] = [&](QWidget *) {
            ScheduleWindow &w = scheduleWindow();
            shown = texts(w);
            QVERIFY(tickedDays(w).isEmpty());
            QVERIFY(tickedFiles(w).isEmpty());
            QCOMPARE(w.lstDate->count(), 7);
            QCOMPARE(w.lstDate->item(5)->text(), QString("Friday"));
            QCOMPARE(w.lstFile->count(), 99);
            QCOMPARE(w.lstFile->item(98)->text(), QString("File99"));
            QCOMPARE(w.cmbStartH->count(), 24);
            QCOMPARE(w.cmbEndM->count(), 60);
            whileOpen = CommandFixture::section("File0");
            caret = mainWindow().caretTimer.interval();
            w.cmdOk->click();
        };
        CommandFixture::choose("mnuSchedule");
        QCOMPARE(fx.seam().shownWindows, QStringList{"ScheduleWindow"});
        QCOMPARE(shown, (QStringList{"0", "00", "00", "00", "00"}));
        const std::vector<std::pair<QString, QString>> expected{
            {"ScheduleFile", "0"}, {"TeShuOpenHour", "00"}, {"TeShuOpenMinute", "00"},
            {"TeShuCloseHour", "00"}, {"TeShuCloseMinute", "00"}};
        QCOMPARE(whileOpen, expected);
        QCOMPARE(CommandFixture::section("File0"), expected);
        QCOMPARE(caret, 10);
        QCOMPARE(mainWindow().caretTimer.interval(), 10);
        QVERIFY(fx.seam().messages.isEmpty());
    }

    // "7" becomes "07" when loading changes its list; a list already showing
    // the stored item writes nothing, and neither does choosing the item a
    // list shows. A user's change is written at once.
    void twoDigitsOnlyOnChange()
    {
        const QByteArray before = "[File0]\r\nTeShuOpenHour=7\r\n[File3]\r\nScheduleFile=3\r\nTeShuOpenHour=7\r\n"
                                  "TeShuOpenMinute=00\r\nTeShuCloseHour=00\r\nTeShuCloseMinute=00\r\n";
        CommandFixture::setIni(before);
        ScheduleWindow &w = scheduleWindow();
        QCOMPARE(w.cmbStartH->currentText(), QString("07"));
        QCOMPARE(CommandFixture::key("File0", "TeShuOpenHour"), QString("07"));

        // Entry 3 while the start-hour list shows 07 already.
        QByteArray file = CommandFixture::ini();
        w.cmbFile->setCurrentIndex(3);
        QCOMPARE(texts(w), (QStringList{"3", "07", "00", "00", "00"}));
        QCOMPARE(CommandFixture::ini(), file);
        QVERIFY(CommandFixture::ini().contains("[File3]\r\nScheduleFile=3\r\nTeShuOpenHour=7\r\n"));

        // Choosing the shown items again writes nothing and reloads nothing.
        w.lstDate->item(2)->setCheckState(Qt::Checked);
        w.cmbFile->setCurrentIndex(3);
        w.cmbStartH->setCurrentIndex(7);
        QCOMPARE(CommandFixture::ini(), file);
        QVERIFY(w.dateTicked(2));

        // A user's choice is written at once, into the shown entry.
        w.cmbEndM->setCurrentIndex(45);
        QCOMPARE(CommandFixture::key("File3", "TeShuCloseMinute"), QString("45"));
        QCOMPARE(CommandFixture::key("File0", "TeShuCloseMinute"), QString("00"));
        w.cmbStartH->setCurrentIndex(8);
        QCOMPARE(CommandFixture::key("File3", "TeShuOpenHour"), QString("08"));

        // Ticks are not written: choosing another entry and back loses them.
        w.cmbFile->setCurrentIndex(4);
        QVERIFY(tickedDays(w).isEmpty());
        w.cmbFile->setCurrentIndex(3);
        QVERIFY(tickedDays(w).isEmpty());
        QCOMPARE(texts(w), (QStringList{"3", "08", "00", "00", "45"}));
        QVERIFY(!CommandFixture::ini().contains("XingQi"));
        QVERIFY(fx.seam().messages.isEmpty());
    }

    // An entry whose ScheduleFile names another entry (a hand edit) shows its
    // own values under its own number; nothing goes into the other entry, and
    // the message names the key.
    void scheduleFileNamingAnotherEntry_data()
    {
        QTest::addColumn<QByteArray>("scheduleFile");
        QTest::newRow("another entry") << QByteArray("5");
        QTest::newRow("no entry") << QByteArray("12");
        QTest::newRow("no number") << QByteArray("x");
    }
    void scheduleFileNamingAnotherEntry()
    {
        QFETCH(QByteArray, scheduleFile);
        CommandFixture::setIni("[File3]\r\nScheduleFile=" + scheduleFile +
                               "\r\nTeShuOpenHour=08\r\nTeShuOpenMinute=30\r\nTeShuCloseHour=17\r\n"
                               "TeShuCloseMinute=45\r\nXingQi01=1\r\n"
                               "[File5]\r\nScheduleFile=5\r\nTeShuOpenHour=01\r\nTeShuOpenMinute=02\r\n"
                               "TeShuCloseHour=03\r\nTeShuCloseMinute=04\r\nXingQi06=1\r\n");
        ScheduleWindow &w = scheduleWindow();
        const auto file5 = CommandFixture::section("File5");
        w.cmbFile->setCurrentIndex(3);
        QCOMPARE(texts(w), (QStringList{"3", "08", "30", "17", "45"}));
        QCOMPARE(tickedDays(w), QList<int>{1});
        QCOMPARE(CommandFixture::section("File5"), file5);
        QCOMPARE(CommandFixture::key("File3", "ScheduleFile"), QString::fromLatin1(scheduleFile));
        QCOMPARE(fx.seam().messages.size(), 1);
        QCOMPARE(fx.seam().messages[0].title, QString("Prompt"));
        QVERIFY2(fx.seam().messages[0].text.contains("[File3] ScheduleFile=" + scheduleFile + " is shown as 3"),
                 qPrintable(fx.seam().messages[0].text));
    }

    // Values no list can show select the first item, are named in one message
    // at the one load of entry 0, and stay in the file; only exactly 1 ticks.
    void valuesNoListCanShow()
    {
        const QByteArray before =
            "[File0]\r\nScheduleFile=0\r\nTeShuOpenHour=24\r\nTeShuOpenMinute=abc\r\nTeShuCloseHour=-1\r\n"
            "TeShuCloseMinute=99999999999\r\nXingQi00=2\r\nXingQi01=-1\r\nXingQi02=1\r\nXingQi03= 1\r\n"
            "XingQi04=1abc\r\nXingQi05=abc\r\nFile00=1\r\nFile09=0\r\nFile10=1\r\nFile98=01\r\n";
        CommandFixture::setIni(before);
        fx.onShown["ScheduleWindow"] = [&](QWidget *) {
            ScheduleWindow &w = scheduleWindow();
            QCOMPARE(texts(w), (QStringList{"0", "00", "00", "00", "00"}));
            QCOMPARE(tickedDays(w), (QList<int>{2, 3, 4}));
            QCOMPARE(tickedFiles(w), (QList<int>{0, 10, 98}));
            w.close();
        };
        CommandFixture::choose("mnuSchedule");
        QCOMPARE(CommandFixture::ini(), before);
        QCOMPARE(fx.seam().messages.size(), 1);
        const QString text = fx.seam().messages[0].text;
        for (const char *line : {"[File0] TeShuOpenHour=24 is shown as 00", "[File0] TeShuOpenMinute=abc is shown as 00",
                                 "[File0] TeShuCloseHour=-1 is shown as 00",
                                 "[File0] TeShuCloseMinute=99999999999 is shown as 00"})
            QVERIFY2(text.contains(QLatin1String(line)), line);
        QCOMPARE(text.count(QStringLiteral("is shown as")), 4);
    }

    // The example entry 3: Monday and Friday, 08:30 to 17:45, messages 1, 12
    // and 99. The frame reaches the server behind the header; the entry's
    // section then holds its 111 keys in order, and no other entry or setting
    // has changed.
    void entryThreeSentAndStored()
    {
        QByteArray before = "[Option]\r\nWidth=80\r\nCountry=Greek\r\n[Info]\r\nHour24= 0\r\nAlamTimes=7\r\n";
        for (int n = 0; n < 10; ++n)
            before += QStringLiteral("[File%1]\r\nScheduleFile=%1\r\nTeShuOpenHour=0%1\r\nXingQi0%2=1\r\nFile%3=1\r\n")
                          .arg(n)
                          .arg(n % 7)
                          .arg(10 + n)
                          .toLatin1();
        CommandFixture::setIni(before);
        QStringList others{"Option", "Info"};
        for (int n = 0; n < 10; ++n)
            if (n != 3)
                others << comm::ScheduleSection(n);
        std::vector<std::vector<std::pair<QString, QString>>> othersBefore;

        LocalServer srv;
        QVERIFY(srv.listen());
        fx.sendOverTcp(srv);
        fx.onShown["ScheduleWindow"] = [&](QWidget *) {
            ScheduleWindow &w = scheduleWindow();
            for (const QString &s : others)
                othersBefore.push_back(CommandFixture::section(s));
            w.cmbFile->setCurrentIndex(3);
            QCOMPARE(tickedDays(w), QList<int>{3});
            QCOMPARE(tickedFiles(w), QList<int>{13});
            w.lstDate->item(3)->setCheckState(Qt::Unchecked);
            w.lstFile->item(13)->setCheckState(Qt::Unchecked);
            w.cmbStartH->setCurrentIndex(8);
            w.cmbStartM->setCurrentIndex(30);
            w.cmbEndH->setCurrentIndex(17);
            w.cmbEndM->setCurrentIndex(45);
            for (int d : {1, 5})
                w.lstDate->item(d)->setCheckState(Qt::Checked);
            for (int i : {0, 11, 98})
                w.lstFile->item(i)->setCheckState(Qt::Checked);
            w.cmdSet1->click();
            QVERIFY(!requests().ReqSchedule);
            w.cmdOk->click();
        };
        CommandFixture::choose("mnuSchedule");
        QCOMPARE(fx.sends, 1);
        QVERIFY(fx.sentOk);
        const QByteArray frame("S3" "0100010" "08301745" "011299" "\r\r");
        QCOMPARE(frame.size(), 25);
        QTRY_COMPARE(srv.received, "~128~" + frame);

        const auto stored = CommandFixture::section("File3");
        QCOMPARE(stored.size(), size_t(111));
        comm::ScheduleEntry e;
        e.entry = 3;
        e.startHour = 8;
        e.startMinute = 30;
        e.endHour = 17;
        e.endMinute = 45;
        e.weekdays[1] = e.weekdays[5] = true;
        e.files[0] = e.files[11] = e.files[98] = true;
        // Keys that were there keep their places; the others follow.
        auto sorted = [](std::vector<std::pair<QString, QString>> v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        QCOMPARE(sorted(stored), sorted(comm::ScheduleEntryPairs(e)));
        QCOMPARE(stored[1], (std::pair<QString, QString>{"TeShuOpenHour", "08"}));
        QCOMPARE(stored[2], (std::pair<QString, QString>{"XingQi03", "0"}));
        QCOMPARE(stored[3], (std::pair<QString, QString>{"File13", "0"}));
        QCOMPARE(stored[8], (std::pair<QString, QString>{"XingQi01", "1"}));
        QCOMPARE(CommandFixture::key("File3", "File11"), QString("1"));
        QCOMPARE(CommandFixture::key("File3", "File98"), QString("1"));
        for (int s = 0; s < others.size(); ++s)
            QCOMPARE(CommandFixture::section(others[s]), othersBefore[size_t(s)]);
        QVERIFY(fx.seam().messages.isEmpty());

        // The ticks sent are the ones the entry shows at its next load.
        fx.onShown["ScheduleWindow"] = [&](QWidget *) {
            ScheduleWindow &w = scheduleWindow();
            w.cmbFile->setCurrentIndex(3);
            QCOMPARE(tickedDays(w), (QList<int>{1, 5}));
            QCOMPARE(tickedFiles(w), (QList<int>{0, 11, 98}));
            w.close();
        };
        CommandFixture::choose("mnuSchedule");
    }
};

QTEST_MAIN(TstSchedule)
#include "tst_schedule.moc"
