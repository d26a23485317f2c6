// Texts typed into the send window that the settings file cannot hold (a
// line separator, CJK, an emoji): closing the window stores every other key
// and leaves the refused ones as they were, with no crash and no message.
#include "SendFixture.h"
#include "comm/CommSettings.h"
#include "model/SettingsFile.h"

#include <QFile>
#include <QLineEdit>
#include <QtTest>

class TestSendSettingsStorable : public QObject {
    Q_OBJECT
    SendFixture fx;

private slots:
    void init() { fx.init(); }
    void cleanup() { fx.cleanup(); }

    void unstorableTextLosesNoOtherKey_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("line separator") << QString("10.0") + QChar(0x2028) + "0.9";
        QTest::newRow("CJK") << QString::fromUtf8("\xe4\xb8\xad" "1");
        QTest::newRow("emoji") << QString::fromUtf8("\xf0\x9f\x98\x80");
    }
    void unstorableTextLosesNoOtherKey()
    {
        QFETCH(QString, typed);
        {
            QFile f(SettingsFile::IniPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[COM]\r\nFileName=5\r\n[TCP]\r\nIP=10.1.2.3\r\n[GPRS]\r\nIp=10.4.5.6\r\nGprsName=0815\r\n");
        }
        SendWindow &w = sendWindow();
        w.Form_Load();
        w.TcpIp->setText(typed);
        w.GprsName->setText(typed);
        w.ComFileName->setText("12");
        w.GprsIp->setText(QString::fromUtf8("192.0.2.\xc3\xa9"));   // Latin-1: stored as typed
        w.Unload();
        comm::SendSettings s;
        comm::LoadCommSettings(s);
        QCOMPARE(s.TcpIp, QString("10.1.2.3"));
        QCOMPARE(s.GprsName, QString("0815"));
        QCOMPARE(s.ComAddress, QString("12"));
        QCOMPARE(s.GprsIp, QString::fromUtf8("192.0.2.\xc3\xa9"));
        QVERIFY2(fx.fake().messages.isEmpty(), qPrintable(fx.fake().messageTexts().join(" | ")));
    }
};

QTEST_MAIN(TestSendSettingsStorable)
#include "tst_sendsettings_storable.moc"
