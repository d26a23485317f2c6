// Send > Set Time/Date and the clock window: the 12/24-hour byte of the
// set-clock frame at a local TCP server for the stored Hour24, the key after
// sending, the window loaded hidden at the first frame and never shown, and
// the key read once per run.
#include "CommandFixture.h"
#include "commands/ClockOptionWindow.h"

namespace {
// Thursday 29 February 2024, 23:59:58 (the scripted clock), with byte 2.
QByteArray clockFrame(char hourByte)
{
    return QByteArray("E4") + hourByte + "240229235958\r\r";
}
} // namespace

class TstClock : public QObject {
    Q_OBJECT
    CommandFixture fx;

private slots:
    void init() { fx.init(); }
    void cleanup() { fx.cleanup(); }

    void hour24_data()
    {
        QTest::addColumn<QByteArray>("info");   // the Info section's lines
        QTest::addColumn<char>("hourByte");
        QTest::addColumn<QString>("after");
        QTest::newRow("no section") << QByteArray() << '0' << " 1";
        QTest::newRow("missing key") << QByteArray("[Info]\r\nAlamTimes=3\r\n") << '0' << " 1";
        QTest::newRow("1") << QByteArray("[Info]\r\nHour24= 1\r\n") << '0' << " 1";
        QTest::newRow("0") << QByteArray("[Info]\r\nHour24= 0\r\n") << '1' << " 0";
        QTest::newRow("2") << QByteArray("[Info]\r\nHour24=2\r\n") << '1' << " 0";
        QTest::newRow("-1") << QByteArray("[Info]\r\nHour24=-1\r\n") << '1' << " 0";
        QTest::newRow("99999999999") << QByteArray("[Info]\r\nHour24=99999999999\r\n") << '1' << " 0";
        QTest::newRow("not a number") << QByteArray("[Info]\r\nHour24=abc\r\n") << '1' << " 0";
        QTest::newRow("1 and text") << QByteArray("[Info]\r\nhour24=1abc\r\n") << '0' << " 1";
    }
    void hour24()
    {
        QFETCH(QByteArray, info);
        QFETCH(char, hourByte);
        QFETCH(QString, after);
        if (!info.isEmpty())
            CommandFixture::setIni(info);
        LocalServer srv;
        QVERIFY(srv.listen());
        fx.sendOverTcp(srv);
        CommandFixture::choose("mnuSTD");
        QCOMPARE(fx.seam().shownWindows, QStringList{"SendWindow"});
        QCOMPARE(fx.sends, 1);
        QTRY_COMPARE(srv.received, "~128~" + clockFrame(hourByte));
        QCOMPARE(CommandFixture::rawValue("Hour24"), after);
        QVERIFY(!requests().ReqSetTime);
        // Loaded hidden by the send, and still loaded.
        QVERIFY(clockOptionWindow().Loaded);
        QVERIFY(!clockOptionWindow().isVisible());
        QCOMPARE(clockOptionWindow().opt24Hour->isChecked(), hourByte == '0');
        QCOMPARE(clockOptionWindow().windowTitle(), QString("Set Time /Date"));
        QVERIFY(fx.seam().messages.isEmpty());
    }

    // The key is read once per run: a later change in the file does not
    // reach the sign, and every frame writes the option read at first back.
    void readOncePerRun()
    {
        CommandFixture::setIni("[Info]\r\nHour24= 0\r\n");
        LocalServer srv;
        QVERIFY(srv.listen());
        fx.sendOverTcp(srv);
        CommandFixture::choose("mnuSTD");
        QTRY_COMPARE(srv.received, "~128~" + clockFrame('1'));
        QVERIFY(SettingsFile::WriteInt("Info", "Hour24", 1));
        srv.received.clear();
        CommandFixture::choose("mnuSTD");
        QCOMPARE(fx.sends, 2);
        QTRY_COMPARE(srv.received, "~128~" + clockFrame('1'));
        QCOMPARE(CommandFixture::rawValue("Hour24"), QString(" 0"));
    }
};

QTEST_MAIN(TstClock)
#include "tst_clock.moc"
