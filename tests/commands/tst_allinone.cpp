// The all-in-one settings window through the hidden Send > Special Function:
// what its load creates and shows on a file without the keys, what closing
// writes (in one rewrite, in its order), stored values it cannot show, entry
// 0 only, and each "Set..." sending the values of the dedicated dialog,
// loaded hidden, to a local TCP server.
#include "CommandFixture.h"
#include "commands/AlarmWindow.h"
#include "commands/AllInOneWindow.h"
#include "commands/ClockOptionWindow.h"
#include "commands/ScheduleWindow.h"
#include "commands/WorkingTimeWindow.h"

// Each test function and data row starts from a fresh program folder and main window through the
// fixture, so the settings file holds only what the test writes with setIni before it opens the
// window.
class TstAllInOne : public QObject {
    Q_OBJECT
    CommandFixture fx;

private slots:
    // Qt Test calls init before and cleanup after every test function and every data row, so each
    // row of setButtons gets its own settings file, pacer log and send-window script.
    void init() { fx.init(); }
    void cleanup() { fx.cleanup(); }

    // No keys: the lists at "00", hourly alarm ticked, 24-hour, nothing
    // ticked, on the last tab. The load writes the text keys only; closing
    // writes everything, in the window's order, and starts the caret blink.
    void fileWithoutKeys()
    {
        // Only an unrelated section exists, so every key the window reads is missing; the Option
        // section checks that both rewrites keep what the window does not own, in first place.
        CommandFixture::setIni("[Option]\r\nWidth=80\r\n");
        QByteArray whileOpen;
        // Filled inside the modal callback; the test sets the interval to 600 before opening,
        // expects 10 while the window is shown and 600 again after it closes.
        int caret = 0;
        fx.onShown["AllInOneWindow"] = [&](QWidget *) {
            AllInOneWindow &w = allInOneWindow();
            caret = mainWindow().caretTimer.interval();
            QCOMPARE(w.windowTitle(), QString("Vorrant Software"));
            QCOMPARE(w.SSTab1->count(), 6);
            // Index 5 is the sixth and last of the six tabs.
            QCOMPARE(w.SSTab1->currentIndex(), 5);
            QCOMPARE(w.SSTab1->tabText(5), QString("Hourly Alarm"));
            QVERIFY(w.chkHourly->isChecked());
            QVERIFY(w.opt24Hour->isChecked());
            // All ten hour, minute and second lists fall back to "00" when their key is missing,
            // the two hidden second lists included.
            for (QComboBox *b : {w.cmbStartH, w.cmbStartM, w.cmbEndH, w.cmbEndM, w.cmbOnH, w.cmbOnM, w.cmbOnS,
                                 w.cmbOffH, w.cmbOffM, w.cmbOffS})
                QCOMPARE(b->currentText(), QString("00"));
            QCOMPARE(w.cmbFile->currentText(), QString("0"));
            QVERIFY(!w.cmbFile->isEnabled());
            QVERIFY(w.cmbOnS->isHidden() && w.cmbOffS->isHidden());
            QCOMPARE(w.lstDate->item(5)->text(), QString("Firday"));
            QCOMPARE(w.txtTimes->text(), QString("0"));
            // The file list holds 99 entries, which closing writes as File00 to File98.
            for (int i = 0; i < 99; ++i)
                QVERIFY(w.lstFile->item(i)->checkState() == Qt::Unchecked);
            // Taken before OK, so it holds what the load alone wrote.
            whileOpen = CommandFixture::ini();
            w.cmdOk->click();
        };
        mainWindow().caretTimer.setInterval(600);
        // triggerHidden first checks that the Special Function action exists and is not visible,
        // then fires it.
        CommandFixture::triggerHidden("mnuMSSpecialFunction");
        // Neither the load nor OK shows a send window or a message box.
        QCOMPARE(fx.seam().shownWindows, QStringList{"AllInOneWindow"});
        QCOMPARE(caret, 10);
        QCOMPARE(mainWindow().caretTimer.interval(), 600);
        // The comparison is byte-exact: section order, CRLF line ends and the spelling of every
        // key, including closeSecond, must match.
        const QByteArray loaded = "[Option]\r\nWidth=80\r\n"
                                  "[Info]\r\nOpenHour=00\r\nOpenMinute=00\r\nOpenSecond=00\r\nCloseHour=00\r\n"
                                  "CloseMinute=00\r\ncloseSecond=00\r\n"
                                  "[File0]\r\nTeShuOpenHour=00\r\nTeShuOpenMinute=00\r\nTeShuCloseHour=00\r\n"
                                  "TeShuCloseMinute=00\r\n";
        QCOMPARE(whileOpen, loaded);
        // Closing adds the two option keys, each written with a blank before its digit, then in
        // File0 the seven XingQi keys and the 99 File keys, all 0 because nothing is ticked.
        QByteArray closed = "[Option]\r\nWidth=80\r\n"
                            "[Info]\r\nOpenHour=00\r\nOpenMinute=00\r\nOpenSecond=00\r\nCloseHour=00\r\n"
                            "CloseMinute=00\r\ncloseSecond=00\r\nZhenDianBaoShiSwith= 1\r\nHour24= 1\r\n"
                            "[File0]\r\nTeShuOpenHour=00\r\nTeShuOpenMinute=00\r\nTeShuCloseHour=00\r\n"
                            "TeShuCloseMinute=00\r\n";
        for (int d = 0; d < 7; ++d)
            closed += "XingQi0" + QByteArray::number(d) + "=0\r\n";
        // The field width 2 with '0' fill turns i = 7 into "File07" and i = 98 into "File98".
        for (int i = 0; i < 99; ++i)
            closed += QStringLiteral("File%1=0\r\n").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        QCOMPARE(CommandFixture::ini(), closed);
        QVERIFY(fx.seam().messages.isEmpty());
        // OK only stores; nothing is queued for sending.
        QCOMPARE(requests().Pending(), model::Request::None);
    }

    // Stored values: only exactly 1 ticks or selects 24-hour; a time no list
    // shows is named and shows "00"; closing stores what the window shows,
    // into entry 0 only.
    void storedValues()
    {
        // A second entry that the window never edits; it must come through the rewrite unchanged
        // at the end of the file.
        const QByteArray file5 = "[File5]\r\nScheduleFile=5\r\nTeShuOpenHour=05\r\nXingQi05=1\r\n";
        // Hour24=2 is not exactly 1, so 12-hour is selected; OpenHour=99 fits no list and is the
        // only value reported.
        CommandFixture::setIni("[Info]\r\nZhenDianBaoShiSwith=0\r\nHour24=2\r\nOpenHour=99\r\nOpenMinute=7\r\n"
                               "CloseSecond=05\r\n[File0]\r\nTeShuOpenHour= 8\r\nXingQi00=-1\r\nXingQi01=2\r\n"
                               "XingQi02=1\r\nFile00=1\r\nFile98=2\r\n" + file5);
        fx.onShown["AllInOneWindow"] = [&](QWidget *) {
            AllInOneWindow &w = allInOneWindow();
            QVERIFY(!w.chkHourly->isChecked());
            QVERIFY(w.Opt12Hour->isChecked());
            // OpenHour=99 falls outside the hour list and shows "00", while OpenMinute=7 is shown
            // padded as "07".
            QCOMPARE(w.cmbOnH->currentText(), QString("00"));
            QCOMPARE(w.cmbOnM->currentText(), QString("07"));
            QCOMPARE(w.cmbOffS->currentText(), QString("05"));
            // The blank before 8 in TeShuOpenHour does not stop it selecting "08".
            QCOMPARE(w.cmbStartH->currentText(), QString("08"));
            // XingQi00=-1 and XingQi01=2 stay unticked; only XingQi02=1 ticks, and likewise
            // File00=1 ticks while File98=2 does not.
            QVERIFY(w.lstDate->item(0)->checkState() == Qt::Unchecked);
            QVERIFY(w.lstDate->item(1)->checkState() == Qt::Unchecked);
            QVERIFY(w.lstDate->item(2)->checkState() == Qt::Checked);
            QVERIFY(w.lstFile->item(0)->checkState() == Qt::Checked);
            QVERIFY(w.lstFile->item(98)->checkState() == Qt::Unchecked);
            // The user's changes.
            w.cmbOffH->setCurrentIndex(23);
            w.lstDate->item(6)->setCheckState(Qt::Checked);
            w.txtTimes->setText(QStringLiteral("42"));
            // Closing through close() stores the values just as OK does in fileWithoutKeys.
            w.close();
        };
        CommandFixture::triggerHidden("mnuMSSpecialFunction");
        // One message for the one time no list can show; the integer keys that are not 1 are read
        // as unticked without a message.
        QCOMPARE(fx.seam().messages.size(), 1);
        QVERIFY(fx.seam().messages[0].text.contains("[Info] OpenHour=99 is shown as 00"));
        // The option keys are rewritten from the window with a leading blank, " 0", replacing 0
        // and 2.
        QCOMPARE(CommandFixture::rawValue("ZhenDianBaoShiSwith"), QString(" 0"));
        QCOMPARE(CommandFixture::rawValue("Hour24"), QString(" 0"));
        QCOMPARE(CommandFixture::key("Info", "OpenHour"), QString("00"));
        QCOMPARE(CommandFixture::key("Info", "OpenMinute"), QString("07"));
        QCOMPARE(CommandFixture::key("Info", "CloseHour"), QString("23"));
        QCOMPARE(CommandFixture::key("Info", "CloseSecond"), QString("05"));
        QCOMPARE(CommandFixture::key("File0", "TeShuOpenHour"), QString("08"));
        // Days 0 and 1 are written as shown (0), and day 6 gets the user's tick.
        QCOMPARE(CommandFixture::key("File0", "XingQi00"), QString("0"));
        QCOMPARE(CommandFixture::key("File0", "XingQi01"), QString("0"));
        QCOMPARE(CommandFixture::key("File0", "XingQi02"), QString("1"));
        QCOMPARE(CommandFixture::key("File0", "XingQi06"), QString("1"));
        QCOMPARE(CommandFixture::key("File0", "File98"), QString("0"));
        // Entry 5 keeps its own XingQi05=1 and times, proving only entry 0 was written.
        QVERIFY(CommandFixture::ini().endsWith(file5));
        // The window writes no AlamTimes key although its box showed 42.
        QCOMPARE(CommandFixture::key("Info", "AlamTimes"), QString("<missing>"));
    }

    // Each "Set..." sends what the dedicated dialog holds, loaded hidden
    // from the settings file, not what this window's tab shows.
    void setButtons_data()
    {
        // A button number n selects tab n-1 and the push button named cmdSetn.
        QTest::addColumn<int>("button");   // 1 .. 6
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QList<int>>("pauses");
        QTest::newRow("Scheduling") << 1 << QByteArray("~128~S00100000083017450112\r\r") << QList<int>{};
        // Auto On and Auto Off each send two frames, and the pacer logs one 500 pause between them
        // without waiting.
        QTest::newRow("Auto On") << 2 << QByteArray("~128~C063000\r\r~128~c221505\r\r") << QList<int>{500};
        QTest::newRow("Auto Off") << 3 << QByteArray("~128~C000000\r\r~128~c000000\r\r") << QList<int>{500};
        // AlamTimes=12 is sent as 012 and IntervalTimes=300 as 255.
        QTest::newRow("Alarm") << 4 << QByteArray("~128~a012255\r\r") << QList<int>{};
        // The hour byte is 1 because the stored Hour24 is 0, the same byte tst_clock expects for "
        // 0".
        QTest::newRow("Set Time") << 5 << QByteArray("~128~E41240229235958\r\r") << QList<int>{};
        QTest::newRow("Hourly Alarm") << 6 << QByteArray("~128~b\r\r") << QList<int>{};
    }
    void setButtons()
    {
        QFETCH(int, button);
        QFETCH(QByteArray, sent);
        QFETCH(QList<int>, pauses);
        // These are the values the dedicated dialogs load; the window's own edits below differ
        // from them, so any of those edits reaching a frame would break the comparison.
        CommandFixture::setIni("[Info]\r\nZhenDianBaoShiSwith= 1\r\nHour24= 0\r\nOpenHour=06\r\nOpenMinute=30\r\n"
                               "OpenSecond=00\r\nCloseHour=22\r\nCloseMinute=15\r\nCloseSecond=05\r\n"
                               "AlamTimes=12\r\nIntervalTimes=300\r\n"
                               "[File0]\r\nTeShuOpenHour=08\r\nTeShuOpenMinute=30\r\nTeShuCloseHour=17\r\n"
                               "TeShuCloseMinute=45\r\nXingQi01=1\r\nFile00=1\r\nFile11=1\r\n");
        LocalServer srv;
        QVERIFY(srv.listen());
        fx.sendOverTcp(srv);
        fx.onShown["AllInOneWindow"] = [&](QWidget *) {
            AllInOneWindow &w = allInOneWindow();
            // What this window shows plays no part in what is sent.
            w.cmbStartH->setCurrentIndex(9);
            w.cmbOnH->setCurrentIndex(1);
            w.txtTimes->setText(QStringLiteral("99"));
            w.Opt12Hour->setChecked(false);
            w.opt24Hour->setChecked(true);
            // Makes the button's own tab current before it is clicked.
            w.SSTab1->setCurrentIndex(button - 1);
            // cmdSet is zero-based, so button 1 is cmdSet[0].
            QPushButton *set = w.cmdSet[size_t(button - 1)];
            QCOMPARE(set->objectName(), QStringLiteral("cmdSet%1").arg(button));
            // Accepts a hidden button only when the whole window is not visible under the scripted
            // modal showing.
            QVERIFY(set->isVisible() || !w.isVisible());
            set->click();
            // The click runs the whole send through the scripted send window, so nothing is
            // pending once it returns.
            QCOMPARE(requests().Pending(), model::Request::None);
            w.cmdOk->click();
        };
        CommandFixture::triggerHidden("mnuMSSpecialFunction");
        // The send window is shown once, on top of this window.
        QCOMPARE(fx.seam().shownWindows, (QStringList{"AllInOneWindow", "SendWindow"}));
        QCOMPARE(fx.sends, 1);
        QVERIFY(fx.sentOk);
        QTRY_COMPARE(srv.received, sent);
        QCOMPARE(fx.pacer.pauses, pauses);
        QVERIFY(fx.seam().messages.isEmpty());
        // The dedicated dialog of the command stays loaded and hidden.
        auto hiddenLoaded = [](const char *name) {
            for (QWidget *w : QApplication::allWidgets())
                if (auto *c = qobject_cast<CommandWindow *>(w); c && c->objectName() == QLatin1String(name))
                    return c->Loaded && !c->isVisible();
            return false;
        };
        // Indexed by button number; index 0 is unused, and buttons 3 and 6 have no dedicated
        // dialog to check.
        const char *dialog[7] = {nullptr, "ScheduleWindow", "WorkingTimeWindow", nullptr, "AlarmWindow", "ClockOptionWindow", nullptr};
        if (dialog[button])
            QVERIFY2(hiddenLoaded(dialog[button]), dialog[button]);
        // Closing this window stored its own values over what the send stored.
        QCOMPARE(CommandFixture::key("File0", "TeShuOpenHour"), QString("09"));
        QCOMPARE(CommandFixture::key("Info", "OpenHour"), QString("01"));
        QCOMPARE(CommandFixture::rawValue("Hour24"), QString(" 1"));
        QCOMPARE(CommandFixture::rawValue("ZhenDianBaoShiSwith"), QString(" 1"));
        // The box's 99 is never written, so AlamTimes keeps the 12 from the file.
        QCOMPARE(CommandFixture::key("Info", "AlamTimes"), QString("12"));
        QCOMPARE(requests().Pending(), model::Request::None);
    }
};

QTEST_MAIN(TstAllInOne)
#include "tst_allinone.moc"
