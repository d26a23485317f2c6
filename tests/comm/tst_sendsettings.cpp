// The send window's settings: loading, the change handlers, and what the
// window writes when it unloads.
#include "SendFixture.h"
#include "AppState.h"
#include "comm/CommSettings.h"
#include "model/SettingsFile.h"
#include "platform/Controls.h"
#include "LocalPeers.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

using namespace comm;

// Each test runs between fx.init() and fx.cleanup(), so every test starts from the fixture's fresh
// state.
class TestSendSettings : public QObject {
    Q_OBJECT
    SendFixture fx;

    // The value as it stands in the file (blanks kept).
    static QString key(const QString &section, const QString &k)
    {
        // Reads the raw file instead of the settings reader, so the blanks after '=' stay visible;
        // returns "<missing>" when the file cannot be opened or the key is not found.
        QFile f(SettingsFile::IniPath());
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing>");
        QString current;
        for (QByteArray line : f.readAll().split('\n')) {
            line = line.trimmed();
            if (line.startsWith('[')) {
                // The section name is the text between '[' and the first ']'; key lines are
                // matched only under the current section.
                current = QString::fromLatin1(line.mid(1, line.indexOf(']') - 1));
                continue;
            }
            // eq > 0 skips lines that have no '=' or that start with one; section and key compare
            // without case, so "IP" and "Ip" match the same line, and the first match wins.
            const int eq = line.indexOf('=');
            if (eq > 0 && current.compare(section, Qt::CaseInsensitive) == 0 &&
                QString::fromLatin1(line.left(eq)).trimmed().compare(k, Qt::CaseInsensitive) == 0) {
                // The whole line was trimmed, so trailing blanks are gone, but leading ones stay:
                // "Port= 3000" gives " 3000".
                QByteArray v = line.mid(eq + 1);
                return QString::fromLatin1(v);
            }
        }
        return QStringLiteral("<missing>");
    }
    static void writeIni(const QByteArray &text)
    {
        // Replaces the whole file; the test texts use CRLF line ends.
        QFile f(SettingsFile::IniPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

private slots:
    void init() { fx.init(); }
    void cleanup() { fx.cleanup(); }

    void defaultsOnEmptyFile()
    {
        // No file was written, so Form_Load falls back to its defaults.
        SendWindow &w = sendWindow();
        w.Form_Load();
        QCOMPARE(w.SSTab1->currentIndex(), 0);
        QCOMPARE(w.ComComPort->Text(), QString("COM 1"));
        QCOMPARE(w.ComBaudRate->Text(), QString("9600"));
        QCOMPARE(w.ComFileName->text(), QString("128"));
        QCOMPARE(w.TcpIp->text(), QString("127.0.0.1"));
        QCOMPARE(w.TcpPort->text(), QString("3000"));
        QCOMPARE(w.GprsIp->text(), QString("127.0.0.1"));
        QCOMPARE(w.GprsPort->text(), QString("3000"));
        QCOMPARE(w.GprsName->text(), QString());
        // Baud list index 5 is 38400, which matches the stored BaudRate= 5 showing "38400" in
        // storedValuesRoundTrip.
        QCOMPARE(w.Settings.BaudSettings[5], QString("38400,n,8,1"));
        // The string keys were written by the reading itself.
        QCOMPARE(key("COM", "FileName"), QString("128"));
        QCOMPARE(key("GPRS", "GprsName"), QString(""));
        QCOMPARE(key("COM", "ComPort"), QString("<missing>"));

        // Unload writes every key: numbers with a leading blank (" 0"), strings as they are.
        w.Unload();
        QCOMPARE(key("COM", "ComPort"), QString(" 0"));
        QCOMPARE(key("COM", "BaudRate"), QString(" 3"));
        QCOMPARE(key("COM", "FileName"), QString("128"));
        QCOMPARE(key("TCP", "IP"), QString("127.0.0.1"));
        QCOMPARE(key("TCP", "Port"), QString(" 3000"));
        QCOMPARE(key("TCP", "FileName"), QString("128"));
        QCOMPARE(key("GPRS", "Ip"), QString("127.0.0.1"));
        QCOMPARE(key("GPRS", "Port"), QString(" 3000"));
        QCOMPARE(key("GPRS", "FileName"), QString("128"));
        QCOMPARE(key("GPRS", "GprsName"), QString(""));
        QCOMPARE(key("TAB", "TabNum"), QString(" 0"));
    }

    void storedValuesRoundTrip()
    {
        // A stored list index i shows as "COM i+1", so ComPort= 4 appears as "COM 5"; there is no
        // [TCP] FileName line, and the GPRS one has blanks around it.
        writeIni("[COM]\r\nComPort= 4\r\nBaudRate= 5\r\nFileName=5,12\r\n[TCP]\r\nIP=10.1.2.3\r\nPort= 45000\r\n"
                 "[GPRS]\r\nFileName= 7 \r\nGprsName=ABC\r\n[TAB]\r\nTabNum= 2\r\n");
        SendWindow &w = sendWindow();
        w.Form_Load();
        QCOMPARE(w.ComComPort->Text(), QString("COM 5"));
        QCOMPARE(w.ComBaudRate->Text(), QString("38400"));
        QCOMPARE(w.ComFileName->text(), QString("5,12"));   // longer than the typing limit, kept
        QCOMPARE(w.TcpIp->text(), QString("10.1.2.3"));     // "IP" and "Ip" are one key
        QCOMPARE(w.Settings.TcpPort, 45000);
        QCOMPARE(w.SSTab1->currentIndex(), 2);
        // Changes reach the variables at once and the file at unload.
        w.SSTab1->setCurrentIndex(1);
        w.GprsName->setText("  0123456789ABCDEF  ");
        QCOMPARE(w.Settings.GprsName, QString("0123456789ABCDEF"));
        w.TcpPort->setText("-5");
        QCOMPARE(w.Settings.TcpPort, -5);
        // The text is trimmed to "7", and at unload it is written to both the COM and GPRS
        // FileName keys.
        w.ComFileName->setText("7 ");
        QCOMPARE(w.Settings.ComAddress, QString("7"));
        w.Unload();
        QCOMPARE(key("COM", "FileName"), QString("7"));
        QCOMPARE(key("TCP", "Port"), QString(" 5"));
        QCOMPARE(key("TCP", "IP"), QString("10.1.2.3"));
        QCOMPARE(key("TAB", "TabNum"), QString(" 1"));
        QCOMPARE(key("GPRS", "FileName"), QString("7"));
        QCOMPARE(key("GPRS", "GprsName"), QString("0123456789ABCDEF"));
        QCOMPARE(key("COM", "BaudRate"), QString(" 5"));
    }

    // A device number that Send refuses (characters outside ASCII, which the
    // settings file would keep as "?" bytes) is not stored when the window
    // closes: the key keeps the last good number, the next opening shows it
    // and the next Send puts it on the wire.
    void refusedDeviceNumberIsNotStored_data()
    {
        // stored is ASCII or empty; every typed value holds at least one character outside ASCII.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("typed");
        QTest::newRow("letter of the file's code page") << QByteArray("4711") << QString::fromUtf8("47\u00e911");
        QTest::newRow("beyond the file's code page") << QByteArray("4711") << QString::fromUtf8("\u4e00\u4e001");
        QTest::newRow("wide digits, blanks around") << QByteArray("4711") << QString::fromUtf8(" \uff14\uff17 ");
        QTest::newRow("no number stored yet") << QByteArray() << QString::fromUtf8("\u00fc1");
    }
    void refusedDeviceNumberIsNotStored()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, typed);
        writeIni("[GPRS]\r\nGprsName=" + stored + "\r\n[TAB]\r\nTabNum= 0\r\n");
        SendWindow &w = sendWindow();
        w.Form_Load();
        QCOMPARE(w.GprsName->text(), QString::fromLatin1(stored));
        w.SSTab1->setCurrentIndex(2);
        w.GprsName->setFocus();
        w.GprsName->selectAll();
        for (const QChar c : typed)   // typed key by key (keyClicks knows ASCII only)
            QTest::sendKeyEvent(QTest::Click, w.GprsName, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(w.GprsName->text(), typed);
        // Send refuses it ...
        w.gprsSendButton_Click();
        QCOMPARE(fx.fake().messages.size(), 1);
        QVERIFY(fx.fake().messages[0].text.startsWith("Please input the device number with ASCII"));
        // ... and closing does not store it; the other keys are written.
        w.gprsExitButton->click();
        QVERIFY(!w.Loaded);
        QCOMPARE(key("GPRS", "GprsName"), QString::fromLatin1(stored));
        QCOMPARE(key("TAB", "TabNum"), QString(" 2"));

        // Reopening shows the stored number, not the refused one.
        w.Form_Load();
        QCOMPARE(w.GprsName->text(), QString::fromLatin1(stored));
        // With no number stored, there is nothing to send.
        if (stored.isEmpty())
            return;
        Server srv;
        QVERIFY(srv.listen());
        w.GprsPort->setText(QString::number(srv.port()));
        QSignalSpy done(&w, &SendWindow::sendFinished);
        w.gprsSendButton_Click();
        QTRY_COMPARE(done.size(), 1);
        // One 257-byte packet; its bytes 3 to 18 hold the number padded with zero bytes to 16, so
        // "4711" is followed by 12 zeros.
        QTRY_COMPARE(srv.received.size(), 257);
        QCOMPARE(srv.received.mid(3, 16), stored + QByteArray(16 - stored.size(), '\0'));
        // Still only the one message from the refused send.
        QCOMPARE(fx.fake().messages.size(), 1);
    }

    void outOfRangeIndexesFallBack()
    {
        // Every index is out of range; ComPort, BaudRate and TabNum fall back to 0, 3 and 0, the
        // same values an empty file yields.
        writeIni("[COM]\r\nComPort= 12\r\nBaudRate= 9\r\n[TAB]\r\nTabNum= 7\r\n");
        SendWindow &w = sendWindow();
        w.Form_Load();
        QCOMPARE(w.ComComPort->ListIndex(), 0);
        QCOMPARE(w.ComBaudRate->ListIndex(), 3);
        QCOMPARE(w.SSTab1->currentIndex(), 0);
        // Unload writes the fallback values, not the stored ones.
        w.Unload();
        QCOMPARE(key("COM", "ComPort"), QString(" 0"));
        QCOMPARE(key("TAB", "TabNum"), QString(" 0"));
    }

    void typingLimitOnlyForTyping()
    {
        SendWindow &w = sendWindow();
        w.Form_Load();
        w.ComFileName->clear();
        // Typing stops at three characters, while a longer text set by the code is kept, as "5,12"
        // shows in storedValuesRoundTrip.
        QTest::keyClicks(w.ComFileName, "12345");
        QCOMPARE(w.ComFileName->text(), QString("123"));
        // Settings follow every key press, so they hold the truncated text.
        QCOMPARE(w.Settings.ComAddress, QString("123"));   // the last key counts
    }

    // Text boxes whose text goes into the settings file take no control
    // character from a paste: a pasted line break would reach the file.
    void pasteTakesNoControlCharacters_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("how");
        // Six boxes, each pasted into three ways, gives 18 rows.
        for (const char *box : {"ComFileName", "TcpIp", "TcpPort", "GprsIp", "GprsPort", "GprsName"})
            for (const char *how : {"Ctrl+V", "Shift+Insert", "menu"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(box, how))) << box << how;
    }
    void pasteTakesNoControlCharacters()
    {
        QFETCH(QString, box);
        QFETCH(QString, how);
        SendWindow &w = sendWindow();
        w.Form_Load();
        const QMap<QString, QLineEdit *> boxes{{"ComFileName", w.ComFileName}, {"TcpIp", w.TcpIp},
                                               {"TcpPort", w.TcpPort},         {"GprsIp", w.GprsIp},
                                               {"GprsPort", w.GprsPort},       {"GprsName", w.GprsName}};
        QLineEdit *edit = boxes.value(box);
        QVERIFY(edit);
        // A known text with the cursor at its end, so any paste that is taken appends to "81".
        edit->setText("81");
        edit->setFocus();
        edit->end(false);
        auto paste = [&] {
            if (how == "Ctrl+V")
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            else if (how == "Shift+Insert")
                QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            else
                edit->paste();
        };
        // Each clipboard text holds a line feed, a carriage return or a tab; the whole paste is
        // refused, not filtered, so the text stays "81".
        for (const QString &bad : {QStringLiteral("4711\n[TAB]\nTabNum=2"), QStringLiteral("47\r11"),
                                   QStringLiteral("47\t11"), QStringLiteral("4711\n")}) {
            QGuiApplication::clipboard()->setText(bad);
            paste();
            QCOMPARE(edit->text(), QString("81"));
        }
        // A paste without one is taken.
        QGuiApplication::clipboard()->setText("5");
        paste();
        QCOMPARE(edit->text(), QString("815"));
        w.Unload();
        QFile f(SettingsFile::IniPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray ini = f.readAll();
        // After unload, the file holds none of the pasted lines and only one [TAB] section.
        QVERIFY(!ini.contains("TabNum=2"));
        QVERIFY(!ini.contains("4711"));
        QCOMPARE(ini.count("[TAB]"), 1);
    }

    void portValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // Blanks are trimmed, a fraction is cut to its whole part ("80.9" gives 80), and empty or
        // non-numeric text gives 0.
        QTest::newRow("plain") << "3000" << 3000;
        QTest::newRow("blanks") << " 45000 " << 45000;
        QTest::newRow("fraction down") << "80.9" << 80;
        QTest::newRow("negative") << "-5" << -5;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "abc" << 0;
    }
    void portValues()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(PortValue(text), value);
    }

    void closingClearsPendingRequests()
    {
        SendWindow &w = sendWindow();
        w.Form_Load();
        // Closing the window clears every pending request flag.
        requests().ReqTest = true;
        requests().ReqSchedule = true;
        w.close();
        QVERIFY(!requests().ReqTest);
        QVERIFY(!requests().ReqSchedule);
        QVERIFY(!w.Loaded);
        // Closing also writes the settings file.
        QCOMPARE(key("TAB", "TabNum"), QString(" 0"));
    }

    void showGoesThroughTheSeam()
    {
        // The window is shown through the fake platform, which records its name, and showing it
        // also loads it.
        ShowSendWindow(nullptr);
        QCOMPARE(fx.fake().shownWindows, QStringList{"SendWindow"});
        QVERIFY(sendWindow().Loaded);
    }
};

QTEST_MAIN(TestSendSettings)
#include "tst_sendsettings.moc"
