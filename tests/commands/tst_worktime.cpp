// The working-time window through the hidden Send > Working Time: equal on
// and off times refused, the working-time pair at a local TCP server with the
// times stored, "Disable" sending the all-zero pair, two sends in one
// opening, and no request left once the window is closed.
#include "CommandFixture.h"
#include "commands/WorkingTimeWindow.h"

namespace {

void setTimes(WorkingTimeWindow &w, std::array<int, 6> t)
{
    const std::array<QComboBox *, 6> boxes{w.cmbOnH, w.cmbOnM, w.cmbOnS, w.cmbCloseH, w.cmbCloseM, w.cmbCloseS};
    for (size_t k = 0; k < 6; ++k)
        boxes[k]->setCurrentIndex(t[k]);
}

QStringList shownTimes(const WorkingTimeWindow &w)
{
    return {w.cmbOnH->currentText(), w.cmbOnM->currentText(), w.cmbOnS->currentText(),
            w.cmbCloseH->currentText(), w.cmbCloseM->currentText(), w.cmbCloseS->currentText()};
}

QStringList storedTimes()
{
    QStringList out;
    for (const char *k : {"OpenHour", "OpenMinute", "OpenSecond", "CloseHour", "CloseMinute", "CloseSecond"})
        out << CommandFixture::key("Info", k);
    return out;
}

const QString kEqual = QStringLiteral("AutoOn time is equal AutoOff time,please change one of them!");

} // namespace

class TstWorkTime : public QObject {
    Q_OBJECT
    CommandFixture fx;

private slots:
    void init() { fx.init(); }
    void cleanup() { fx.cleanup(); }

    // No keys: every list reads "00", and "Set..." is refused until a time
    // differs; 08:00:00 twice is refused too. Nothing is stored or sent.
    void equalTimesRefused()
    {
        QStringList atLoad;
        int caret = 0;
        fx.onShown["WorkingTimeWindow"] = [&](QWidget *) {
            WorkingTimeWindow &w = workingTimeWindow();
            caret = mainWindow().caretTimer.interval();
            atLoad = shownTimes(w);
            QVERIFY(w.fAOn->isChecked());
            QVERIFY(requests().ReqWorkTimeOn && !requests().ReqWorkTimeOff);
            w.cmdSet3->click();
            setTimes(w, {8, 0, 0, 8, 0, 0});
            w.cmdSet3->click();
            w.cmdOk->click();
        };
        mainWindow().caretTimer.setInterval(600);
        CommandFixture::triggerHidden("mnuWT");
        QCOMPARE(atLoad, QStringList(6, "00"));
        QCOMPARE(caret, 10);
        QCOMPARE(fx.seam().shownWindows, QStringList{"WorkingTimeWindow"});
        QCOMPARE(fx.seam().messages.size(), 2);
        for (const RecordedMsg &m : fx.seam().messages) {
            QCOMPARE(m.text, kEqual);
            QCOMPARE(m.title, QString("Error"));
            QCOMPARE(m.icon, int(platform::Critical));
            QCOMPARE(m.buttons, int(platform::OKOnly));
        }
        // The load wrote the missing keys (the last one as it reads it).
        QCOMPARE(storedTimes(), QStringList(6, "00"));
        QVERIFY(CommandFixture::ini().contains("closeSecond=00"));
        QCOMPARE(requests().Pending(), model::Request::None);
    }

    // Different times are stored and sent: the on frame, 500 ms, the header
    // again, the off frame.
    void storedAndSent_data()
    {
        QTest::addColumn<int>("closeH");
        QTest::addColumn<int>("closeS");
        QTest::addColumn<QByteArray>("off");
        QTest::newRow("08:00:01") << 8 << 1 << QByteArray("c080001\r\r");
        QTest::newRow("20:00:00") << 20 << 0 << QByteArray("c200000\r\r");
    }
    void storedAndSent()
    {
        QFETCH(int, closeH);
        QFETCH(int, closeS);
        QFETCH(QByteArray, off);
        LocalServer srv;
        QVERIFY(srv.listen());
        fx.sendOverTcp(srv);
        fx.onShown["WorkingTimeWindow"] = [&](QWidget *) {
            WorkingTimeWindow &w = workingTimeWindow();
            setTimes(w, {8, 0, 0, closeH, 0, closeS});
            w.cmdSet3->click();
            QCOMPARE(requests().Pending(), model::Request::None);
            w.close();
        };
        CommandFixture::triggerHidden("mnuWT");
        QCOMPARE(fx.sends, 1);
        QVERIFY(fx.sentOk);
        QTRY_COMPARE(srv.received, "~128~C080000\r\r~128~" + off);
        QCOMPARE(fx.pacer.pauses, QList<int>{500});
        QCOMPARE(storedTimes(), (QStringList{"08", "00", "00", QStringLiteral("%1").arg(closeH, 2, 10, QLatin1Char('0')),
                                             "00", QStringLiteral("%1").arg(closeS, 2, 10, QLatin1Char('0'))}));
        QVERIFY(fx.seam().messages.isEmpty());
        QCOMPARE(requests().Pending(), model::Request::None);
    }

    // "Disable" greys the lists at "00" and sends the all-zero pair, storing
    // "00"; "Set" brings back the stored times, enabled.
    void disableThenSet()
    {
        CommandFixture::setIni("[Info]\r\nOpenHour=06\r\nOpenMinute=30\r\nOpenSecond=00\r\nCloseHour=22\r\n"
                               "CloseMinute=15\r\nCloseSecond=05\r\n");
        LocalServer srv;
        QVERIFY(srv.listen());
        fx.sendOverTcp(srv);
        QStringList afterSet;
        fx.onShown["WorkingTimeWindow"] = [&](QWidget *) {
            WorkingTimeWindow &w = workingTimeWindow();
            QCOMPARE(shownTimes(w), (QStringList{"06", "30", "00", "22", "15", "05"}));
            w.fAOff->click();
            QVERIFY(requests().ReqWorkTimeOff && !requests().ReqWorkTimeOn);
            QCOMPARE(shownTimes(w), QStringList(6, "00"));
            QVERIFY(!w.cmbOnH->isEnabled() && !w.cmbCloseS->isEnabled());
            QVERIFY(!w.hourLabels[0]->isEnabled() && !w.secondLabels[1]->isEnabled());
            // "Set" shows the stored times again, not the zeros.
            w.fAOn->click();
            QCOMPARE(shownTimes(w), (QStringList{"06", "30", "00", "22", "15", "05"}));
            QVERIFY(w.cmbOnH->isEnabled() && w.minuteLabels[1]->isEnabled());
            QVERIFY(requests().ReqWorkTimeOn && !requests().ReqWorkTimeOff);
            w.fAOff->click();
            w.cmdSet3->click();
            w.fAOn->click();
            afterSet = shownTimes(w);
            w.cmdOk->click();
        };
        CommandFixture::triggerHidden("mnuWT");
        QVERIFY(fx.seam().messages.isEmpty());
        QTRY_COMPARE(srv.received, QByteArray("~128~C000000\r\r~128~c000000\r\r"));
        QCOMPARE(storedTimes(), QStringList(6, "00"));
        QCOMPARE(afterSet, QStringList(6, "00"));
        QCOMPARE(requests().Pending(), model::Request::None);
    }

    // Two "Set..." in one opening: each sends the pair, though the first
    // send (and the send window's closing) lowered the request.
    void twoSendsInOneOpening()
    {
        LocalServer srv;
        QVERIFY(srv.listen());
        fx.sendOverTcp(srv);
        fx.onShown["WorkingTimeWindow"] = [&](QWidget *) {
            WorkingTimeWindow &w = workingTimeWindow();
            setTimes(w, {7, 0, 0, 19, 30, 0});
            w.cmdSet3->click();
            QVERIFY(!requests().ReqWorkTimeOn);
            w.cmbCloseM->setCurrentIndex(45);
            w.cmdSet3->click();
            w.cmdOk->click();
        };
        CommandFixture::triggerHidden("mnuWT");
        QCOMPARE(fx.sends, 2);
        QTRY_COMPARE(srv.received, QByteArray("~128~C070000\r\r~128~c193000\r\r~128~C070000\r\r~128~c194500\r\r"));
        QCOMPARE(CommandFixture::key("Info", "CloseMinute"), QString("45"));
    }

    // Closing with the close box after "Disable", or with "OK", leaves no
    // working-time request; the next opening loads the window again.
    void closingLeavesNoRequest()
    {
        fx.onShown["WorkingTimeWindow"] = [&](QWidget *) {
            workingTimeWindow().fAOff->click();
            QVERIFY(requests().ReqWorkTimeOff);
            workingTimeWindow().close();
        };
        CommandFixture::triggerHidden("mnuWT");
        QVERIFY(!requests().ReqWorkTimeOn && !requests().ReqWorkTimeOff);
        bool setChosen = false;
        fx.onShown["WorkingTimeWindow"] = [&](QWidget *) {
            setChosen = workingTimeWindow().fAOn->isChecked() && workingTimeWindow().cmbOnH->isEnabled();
            workingTimeWindow().cmdOk->click();
        };
        CommandFixture::triggerHidden("mnuWT");
        QVERIFY(setChosen);
        QVERIFY(!requests().ReqWorkTimeOn && !requests().ReqWorkTimeOff);
    }
};

QTEST_MAIN(TstWorkTime)
#include "tst_worktime.moc"
