// Settings store: reads, write-backs, integer format, case folding, the
// bytes of lines a write does not touch, and settings files that are not
// read (no regular file, too large).
#include "FakeSeam.h"
#include "Fifo.h"
#include "mainwindow/SignSetupWindow.h"
#include "model/SettingsFile.h"
#include "platform/ProgramDir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <optional>

// Tests the settings store through SettingsFile's read and write calls, each test against a fresh
// settings file in its own temporary program folder. The two helpers read and replace that file's
// raw bytes, so a test can set exact bytes before a call and compare exact bytes after it.
// Malformed input (characters outside Latin-1, line breaks) and settings paths that are not a
// readable regular file are fed through every write entry point. The checks cover return values,
// file bytes, LastWriteError and the messages the fake seam records.
class TstSettings : public QObject {
    Q_OBJECT
    QTemporaryDir *dir = nullptr;

    QByteArray fileBytes() const
    {
        // An unopenable file gives an empty array, so a missing file and an empty one compare
        // alike here.
        QFile f(SettingsFile::IniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QByteArray &b) const
    {
        // WriteOnly truncates, so the bytes given replace whatever the file held.
        QFile f(SettingsFile::IniPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(b);
    }

private slots:
    // Qt runs init before every test function: the previous folder is deleted and a new program
    // folder is set, so no test sees another's settings file.
    void init()
    {
        delete dir;
        dir = new QTemporaryDir;
        platform::setProgramDir(dir->path());
    }
    void cleanupTestCase()
    {
        // Clears the program folder before deleting the temporary one, so it is not left pointing
        // at a removed path.
        platform::setProgramDir(QString());
        delete dir;
    }

    void readString_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("writesDefault");
        QTest::newRow("missing file") << QByteArray() << "Width" << "dflt" << true;
        QTest::newRow("missing section") << QByteArray("[Other]\r\nWidth=96\r\n") << "Width" << "dflt" << true;
        QTest::newRow("missing key") << QByteArray("[Option]\r\nHeigth=7\r\n") << "Width" << "dflt" << true;
        QTest::newRow("empty value") << QByteArray("[Option]\r\nWidth=\r\n") << "Width" << "dflt" << true;
        QTest::newRow("present") << QByteArray("[Option]\r\nWidth=96\r\n") << "Width" << "96" << false;
        // Section and key names match regardless of case: "[OPTION]" and "width" are found by
        // "Option" and "WIDTH".
        QTest::newRow("other case of key") << QByteArray("[OPTION]\r\nwidth=96\r\n") << "WIDTH" << "96" << false;
        // A 150-character value is read back cut to 143 characters, and reading it leaves the file
        // unchanged.
        QTest::newRow("150 characters") << QByteArray("[Option]\r\nWidth=" + QByteArray(150, 'x') + "\r\n")
                                        << "Width" << QString(143, QLatin1Char('x')) << false;
    }
    void readString()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QFETCH(bool, writesDefault);
        // An empty "before" writes no file, so the "missing file" row starts with no settings file
        // at all.
        if (!before.isEmpty())
            writeFile(before);
        QCOMPARE(SettingsFile::ReadString("Option", key, "dflt"), expected);
        QString stored;
        // profileString reads the file directly, showing what ReadString stored rather than what
        // it returned.
        QVERIFY(SettingsFile::profileString(SettingsFile::IniPath(), "Option", key, &stored));
        if (writesDefault)
            QCOMPARE(stored, QString("dflt"));
        else
            QCOMPARE(fileBytes(), before);
    }

    void readIntWritesNothing()
    {
        // Unlike ReadString, ReadInt does not store its default: no file is created, and with a
        // file present its bytes stay the same.
        QCOMPARE(SettingsFile::ReadInt("Option", "IsSingleColor", 1), 1);
        QVERIFY(!QFile::exists(SettingsFile::IniPath()));
        writeFile("[Option]\r\nWidth=80\r\n");
        QCOMPARE(SettingsFile::ReadInt("Option", "Missing", -5), -5);
        QCOMPARE(fileBytes(), QByteArray("[Option]\r\nWidth=80\r\n"));
    }

    void writeIntFormat_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("readBack");
        // WriteInt writes a space between "=" and the digits; -1 is stored as 1, so "true" and 1
        // read back alike.
        QTest::newRow("true") << -1 << QByteArray("Flag= 1") << 1;
        QTest::newRow("one") << 1 << QByteArray("Flag= 1") << 1;
        QTest::newRow("zero") << 0 << QByteArray("Flag= 0") << 0;
        QTest::newRow("port") << 3000 << QByteArray("Flag= 3000") << 3000;
        QTest::newRow("wide port") << 45000 << QByteArray("Flag= 45000") << 45000;
    }
    void writeIntFormat()
    {
        QFETCH(int, value);
        QFETCH(QByteArray, line);
        QFETCH(int, readBack);
        SettingsFile::WriteInt("Info", "Flag", value);
        QVERIFY(fileBytes().contains(line + "\r\n"));
        // The read uses other cases for section and key ("info", "FLAG") than the write, showing
        // that lookup ignores case.
        QCOMPARE(SettingsFile::ReadInt("info", "FLAG", 99), readBack);
    }

    void keyWrittenAsIpReadAsIp()
    {
        SettingsFile::WriteString("TCP", "IP", "192.0.2.7");
        QCOMPARE(SettingsFile::ReadString("TCP", "Ip", "127.0.0.1"), QString("192.0.2.7"));
        SettingsFile::WriteString("tcp", "ip", "198.51.100.1");
        // The count is of "IP=" after a write with key "ip": a single match means the existing
        // line kept its spelling and only its value changed.
        QCOMPARE(fileBytes().count("IP="), 1);   // one entry, replaced in place
        QCOMPARE(SettingsFile::ReadString("TCP", "IP", ""), QString("198.51.100.1"));
    }

    void untouchedLinesKeepTheirBytes()
    {
        // A comment line, spaces around "=", a trailing space and a blank line must all survive
        // rewrites of other keys.
        const QByteArray before = "; my comment\r\n[Option]\r\nWidth = 96 \r\nCountry=Greek\r\n\r\n"
                                  "[COM]\r\nPort=2\r\n";
        writeFile(before);
        SettingsFile::WriteString("Option", "Country", "Turkey");
        SettingsFile::WriteString("COM", "Baud", "9600,n,8,1");
        SettingsFile::WriteString("New", "Key", "v");
        // A new key goes at the end of its own section (Baud after Port), and a new section goes
        // at the end of the file.
        QCOMPARE(fileBytes(), QByteArray("; my comment\r\n[Option]\r\nWidth = 96 \r\nCountry=Turkey\r\n\r\n"
                                         "[COM]\r\nPort=2\r\nBaud=9600,n,8,1\r\n[New]\r\nKey=v\r\n"));
        // "Width = 96 " reads as "96": the spaces around the name and value are ignored on read.
        QCOMPARE(SettingsFile::ReadString("Option", "Width", "x"), QString("96"));
    }

    void turkishLocaleDoesNotBreakNames()
    {
        const QLocale old;
        // Under a Turkish locale, a case mapping that follows the locale turns "i" and "I" into
        // dotted or dotless forms; names with i (Lattic, INFO, HOUR24) must still match.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        SettingsFile::WriteString("Lattic", "TotalLM", " 3");
        QCOMPARE(SettingsFile::ReadInt("LATTIC", "TOTALLM", 0), 3);
        SettingsFile::WriteString("Info", "Hour24", " 1");
        QCOMPARE(SettingsFile::ReadInt("INFO", "HOUR24", 0), 1);
        QLocale::setDefault(old);
    }

    void failedWriteIsReportedOnce()
    {
        // A folder that does not exist: the write fails, nothing crashes, the
        // read returns its default every time, and the user is told once why.
        FakeSeamScope seam;
        // The path is two levels under a folder that does not exist, so opening the settings file
        // fails with ENOENT.
        platform::setProgramDir(dir->path() + "/missing/deeper");
        QVERIFY(!SettingsFile::WriteString("Option", "Width", "90"));
        QCOMPARE(SettingsFile::ReadString("Option", "Width", "80"), QString("80"));
        QCOMPARE(SettingsFile::ReadInt("Option", "Width", 80), 80);
        // Three failing calls give a single message, and it carries the system's text for ENOENT
        // in the local encoding.
        QCOMPARE(seam.seam.messages.size(), 1);
        QVERIFY2(seam.seam.messages[0].text.contains(QString::fromLocal8Bit(std::strerror(ENOENT))),
                 qPrintable(seam.seam.messages[0].text));
        platform::setProgramDir(dir->path());
    }

    // The settings file is Latin-1: a character outside it would be stored
    // as "?", another value. Such a write is refused whole, as a line break
    // is, and says why; every Latin-1 character is stored and read back.
    void onlyLatin1IsStored_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("stored");
        // named is the code point the error text must give, as "U+" with hex digits; the emoji row
        // expects the full U+1F600, not two UTF-16 halves.
        QTest::addColumn<QString>("named");
        QTest::newRow("line separator") << QString("4711") + QChar(0x2028) + "1" << false << "U+2028";
        QTest::newRow("CJK") << QString::fromUtf8("\xe4\xb8\xad") << false << "U+4E2D";
        QTest::newRow("emoji") << QString::fromUtf8("ab\xf0\x9f\x98\x80") << false << "U+1F600";
        QTest::newRow("euro sign (not Latin-1)") << QString::fromUtf8("5\xe2\x82\xac") << false << "U+20AC";
        QTest::newRow("e acute") << QString::fromUtf8("caf\xc3\xa9") << true << "";
        // ß, ÿ (U+00FF, the top of Latin-1) and a no-break space are all inside Latin-1, so this
        // value is stored.
        QTest::newRow("sharp s, y diaeresis, nbsp") << QString::fromUtf8("Stra\xc3\x9f" "e \xc3\xbf\xc2\xa0x") << true
                                                   << "";
    }
    void onlyLatin1IsStored()
    {
        QFETCH(QString, value);
        QFETCH(bool, stored);
        QFETCH(QString, named);
        FakeSeamScope seam;
        // A second section holding a key "IP" shows that a refused or accepted write to [GPRS]
        // leaves [TCP] alone.
        const QByteArray before("[GPRS]\r\nGprsName=0815\r\nIp=10.0.0.1\r\n[TCP]\r\nIP=192.0.2.7\r\n");
        writeFile(before);
        QCOMPARE(SettingsFile::WriteString("GPRS", "GprsName", value), stored);
        if (!stored) {
            QCOMPARE(fileBytes(), before);
            // The reason for the refusal is kept in LastWriteError, not shown through the seam.
            QVERIFY2(SettingsFile::LastWriteError().contains(named), qPrintable(SettingsFile::LastWriteError()));
            // Nothing of a write that holds one is stored, in any position.
            QVERIFY(!SettingsFile::WriteMany("GPRS", {{"Ip", "10.0.0.2"}, {"GprsName", value}}));
            // The bad value is in the second section, so a refusal here shows that the earlier
            // [TCP] change is not written either.
            QVERIFY(!SettingsFile::WriteSections({{"TCP", {{"IP", "192.0.2.8"}}}, {"GPRS", {{"Ip", value}}}}));
            QVERIFY(!SettingsFile::ReplaceSection("GPRS", {{"Ip", "10.0.0.2"}, {"GprsName", value}}));
            // The bad text used as a key, then as a section name, is refused the same way as a bad
            // value.
            QVERIFY(!SettingsFile::WriteString("GPRS", value, "1"));
            QVERIFY(!SettingsFile::WriteString(value, "GprsName", "1"));
            QVERIFY(!SettingsFile::writeProfileKeys(SettingsFile::IniPath(), "GPRS", {{"GprsName", value}}));
            QVERIFY(seam.seam.messages.isEmpty());   // the caller decides what to show
            QCOMPARE(fileBytes(), before);
            QCOMPARE(SettingsFile::ReadString("GPRS", "GprsName", ""), QString("0815"));
        } else {
            QVERIFY(SettingsFile::LastWriteError().isEmpty());
            QCOMPARE(SettingsFile::ReadString("GPRS", "GprsName", ""), value);
            // The value lies in the file as Latin-1 bytes: é is the single byte 0xE9, not two
            // bytes of UTF-8.
            QVERIFY(fileBytes().contains("GprsName=" + value.toLatin1() + "\r\n"));
            QCOMPARE(SettingsFile::ReadString("TCP", "IP", ""), QString("192.0.2.7"));
        }
    }

    // A line break in a section, key or value would write lines of its own
    // (a pasted "4711\n[TAB]\nTabNum=2" left a key under [TAB]): the write
    // is refused whole, nothing is written and the caller is told.
    void lineBreaksAreRefused_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("LF in the value") << "GPRS" << "GprsName" << "4711\n[TAB]\nTabNum=2";
        QTest::newRow("CR in the value") << "GPRS" << "GprsName" << "4711\r[TAB]\rTabNum=2";
        QTest::newRow("CR LF at the end") << "GPRS" << "GprsName" << "4711\r\n";
        QTest::newRow("LF in the key") << "GPRS" << "Gprs\nTabNum" << "2";
        QTest::newRow("LF in the section") << "GPRS]\n[TAB" << "TabNum" << "2";
    }
    void lineBreaksAreRefused()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // With no settings file yet, a refused write does not create one.
        QVERIFY(!SettingsFile::WriteString(section, key, value));
        QVERIFY(!QFile::exists(SettingsFile::IniPath()));
        const QByteArray before("[GPRS]\r\nGprsName=0815\r\n[TAB]\r\nTabNum= 1\r\n");
        writeFile(before);
        QVERIFY(!SettingsFile::WriteString(section, key, value));
        QCOMPARE(fileBytes(), before);
        // The clean Ip pair comes first, so the whole batch is refused before any part of it is
        // written.
        QVERIFY(!SettingsFile::WriteMany(section, {{"Ip", "10.0.0.1"}, {key, value}}));
        QCOMPARE(fileBytes(), before);
        QVERIFY(!SettingsFile::ReplaceSection(section, {{"Ip", "10.0.0.1"}, {key, value}}));
        QCOMPARE(fileBytes(), before);
        QVERIFY(!SettingsFile::writeProfileKeys(SettingsFile::IniPath(), section, {{key, value}}));
        QCOMPARE(fileBytes(), before);
        QCOMPARE(SettingsFile::ReadInt("TAB", "TabNum", 0), 1);
        QCOMPARE(SettingsFile::ReadString("GPRS", "GprsName", ""), QString("0815"));
        // A clean value is written, and says so.
        QVERIFY(SettingsFile::WriteString("GPRS", "GprsName", "4711"));
        QCOMPARE(SettingsFile::ReadString("GPRS", "GprsName", ""), QString("4711"));
        // WriteInt returns true on success; the new value replaces the old one in place and keeps
        // the "= " form.
        QVERIFY(SettingsFile::WriteInt("TAB", "TabNum", 2));
        QCOMPARE(fileBytes(), QByteArray("[GPRS]\r\nGprsName=4711\r\n[TAB]\r\nTabNum= 2\r\n"));
    }

    // Only a regular file of at most 1 MiB is read: a FIFO (which would
    // block), a link to /dev/zero (which never ends), a folder or a huge
    // file is reported once, reads as missing keys and is not written over.
    void onlyARegularSettingsFileIsRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a FIFO") << "fifo" << "not a regular file";
        QTest::newRow("a link to /dev/zero") << "zero" << "not a regular file";
        QTest::newRow("a folder") << "folder" << "is a folder";
        QTest::newRow("larger than 1 MiB") << "huge" << "larger than 1048576 bytes";
    }
    void onlyARegularSettingsFileIsRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        FakeSeamScope fake;
        const QString ini = SettingsFile::IniPath();
        // The header's 20 bytes plus 1048576 bytes of ';' give a file 20 bytes over the limit,
        // with Width in its first line.
        const QByteArray huge = "[Option]\r\nWidth=96\r\n" + QByteArray(1024 * 1024, ';');
        // An optional, so the FIFO exists only in the "fifo" row and is removed when the test
        // ends.
        std::optional<FifoWithRescue> fifo;
        if (kind == "fifo")
            QVERIFY(fifo.emplace(ini).made());
        if (kind == "zero")
            QVERIFY(QFile::link("/dev/zero", ini));
        if (kind == "folder")
            QVERIFY(QDir().mkdir(ini));
        if (kind == "huge")
            writeFile(huge);
        // The time limit shows that no read or write blocks on the FIFO or keeps reading
        // /dev/zero.
        QElapsedTimer t;
        t.start();
        QCOMPARE(SettingsFile::ReadString("Option", "Width", "80"), QString("80"));
        QCOMPARE(SettingsFile::ReadInt("Option", "IsSingleColor", 1), 1);
        // The write is not stored: the next read still returns the default "American".
        SettingsFile::WriteString("Option", "Country", "Greek");
        QCOMPARE(SettingsFile::ReadString("Option", "Country", "American"), QString("American"));
        const qint64 ms = t.elapsed();
        QVERIFY2(ms < 1000, qPrintable(QStringLiteral("%1 ms").arg(ms)));
        // Four calls on a bad path give one message, which names the path and the reason.
        QCOMPARE(fake.seam.messages.size(), 1);
        const QString text = fake.seam.messages[0].text;
        QVERIFY2(text.contains(ini) && text.contains(reason), qPrintable(text));
        // Left as it was.
        const QFileInfo fi(ini);
        if (kind == "fifo")
            QVERIFY(fi.exists() && !fi.isFile() && !fi.isDir() && !fi.isSymLink());
        if (kind == "zero")
            QCOMPARE(fi.symLinkTarget(), QString("/dev/zero"));
        if (kind == "folder")
            QVERIFY(fi.isDir());
        if (kind == "huge")
            QCOMPARE(fileBytes(), huge);

        // Mended, it reads again; a new fault is reported again.
        if (kind == "folder")
            QVERIFY(QDir().rmdir(ini));
        else
            QVERIFY(QFile::remove(ini));
        // A valid file reads normally again; the bad file that follows gives a second message, so
        // one is shown per new fault.
        writeFile("[Option]\r\nWidth=96\r\n");
        QCOMPARE(SettingsFile::ReadString("Option", "Width", "80"), QString("96"));
        QVERIFY(QFile::remove(ini));
        QVERIFY(QFile::link("/dev/zero", ini));
        QCOMPARE(SettingsFile::ReadString("Option", "Width", "80"), QString("80"));
        QCOMPARE(fake.seam.messages.size(), 2);
    }

    // At start-up "Sign Setup" reads the settings first: a FIFO in place of
    // the settings file gives one message and the default entries.
    void signSetupWithASettingsFifo()
    {
        FakeSeamScope fake;
        const QString ini = SettingsFile::IniPath();
        FifoWithRescue fifo(ini);
        QVERIFY(fifo.made());
        QElapsedTimer t;
        t.start();
        {
            // The window is built and destroyed inside this block, so the timing covers both.
            SignSetupWindow setup;
            // "80" is the default Width, since nothing could be read from the FIFO.
            QCOMPARE(setup.widthBox->text(), QString("80"));
        }
        const qint64 ms = t.elapsed();
        QVERIFY2(ms < 1000, qPrintable(QStringLiteral("%1 ms").arg(ms)));
        QCOMPARE(fake.seam.messages.size(), 1);
        QVERIFY(fake.seam.messages[0].text.contains(ini));
        // The FIFO is still there, not replaced by a regular file holding the defaults.
        QVERIFY(!QFileInfo(ini).isFile());
    }

    void manyKeysInOneRewrite()
    {
        writeFile("[File3]\r\nScheduleFile=3\r\n[Other]\r\nA=1\r\n");
        // ScheduleFile keeps its line; the two new keys are added after it, before [Other], and
        // the leading space in " 1" is kept.
        QVERIFY(SettingsFile::WriteMany("File3", {{"ScheduleFile", "3"}, {"TeShuOpenHour", "08"}, {"XingQi01", " 1"}}));
        QCOMPARE(fileBytes(), QByteArray("[File3]\r\nScheduleFile=3\r\nTeShuOpenHour=08\r\nXingQi01= 1\r\n"
                                         "[Other]\r\nA=1\r\n"));
    }
};

QTEST_MAIN(TstSettings)
#include "tst_settings.moc"
