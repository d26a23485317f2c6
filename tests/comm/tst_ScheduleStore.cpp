// The schedule entry written to the settings file after it has been sent.

#include "comm/ScheduleStore.h"
#include "model/SettingsFile.h"
#include "platform/ProgramDir.h"

#include <QtTest>

using namespace comm;

namespace {

// A missing or unreadable file reads as an empty array.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file's whole content; a failed open fails the test from inside this helper.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// An absent key gives "<missing>", so it cannot be mistaken for an empty value.
QString value(const QString &section, const QString &key)
{
    QString v;
    if (!SettingsFile::profileString(SettingsFile::IniPath(), section, key, &v))
        return QStringLiteral("<missing>");
    return v;
}

// Entry 3 is stored under section File3; weekday indexes 1 and 5 and file indexes 0 and 11 are
// ticked, file index i being stored under a two-digit key.
ScheduleEntry exampleEntry()
{
    ScheduleEntry e;
    e.entry = 3;
    e.startHour = 8;
    e.startMinute = 5;
    e.endHour = 17;
    e.endMinute = 30;
    e.weekdays[1] = e.weekdays[5] = true;   // Monday, Friday
    e.files[0] = e.files[11] = true;        // messages 1 and 12
    return e;
}

// Settings file with neighbours of the entry that must survive the save.
const QByteArray kBefore = "[Option]\r\nWidth=80\r\n"
                           "[File3]\r\nTeShuOpenHour=06\r\nFile00=0\r\nXingQi06=1\r\n"
                           "[File5]\r\nScheduleFile=5\r\nFile42=1\r\n"
                           "[Info]\r\nHour24= 1\r\n";

} // namespace

class tst_ScheduleStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keyNames();
    void exampleEntryStoredExactly();
    void otherSectionsUntouched();
    void sameAsSingleWrites();
    void laterSaveClearsTicks();
    void entryOutOfRangeWritesNothing();

private:
    // A fresh folder for each test: init points the program folder, and so IniPath, at it, and
    // cleanup resets the folder before deleting it.
    QTemporaryDir *m_dir = nullptr;
};

void tst_ScheduleStore::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    platform::setProgramDir(m_dir->path());
}

void tst_ScheduleStore::cleanup()
{
    platform::setProgramDir(QString());
    delete m_dir;
    m_dir = nullptr;
}

void tst_ScheduleStore::keyNames()
{
    // Section names carry the entry number as it is; weekday and file keys are padded to two
    // digits, so file index 98 is File98.
    QCOMPARE(ScheduleSection(0), QStringLiteral("File0"));
    QCOMPARE(ScheduleSection(9), QStringLiteral("File9"));
    QCOMPARE(ScheduleWeekdayKey(0), QStringLiteral("XingQi00"));
    QCOMPARE(ScheduleWeekdayKey(6), QStringLiteral("XingQi06"));
    QCOMPARE(ScheduleFileKey(0), QStringLiteral("File00"));
    QCOMPARE(ScheduleFileKey(9), QStringLiteral("File09"));
    QCOMPARE(ScheduleFileKey(10), QStringLiteral("File10"));
    QCOMPARE(ScheduleFileKey(98), QStringLiteral("File98"));

    const auto pairs = ScheduleEntryPairs(exampleEntry());
    // 111 pairs = ScheduleFile, four time keys, 7 weekdays and 99 files, in that order: the times
    // end at index 4, weekdays start at 5 and files run from 12 to the last pair.
    QCOMPARE(int(pairs.size()), 111);
    QCOMPARE(pairs.front().first, QStringLiteral("ScheduleFile"));
    QCOMPARE(pairs[4].first, QStringLiteral("TeShuCloseMinute"));
    QCOMPARE(pairs[5].first, QStringLiteral("XingQi00"));
    QCOMPARE(pairs[12].first, QStringLiteral("File00"));
    QCOMPARE(pairs.back().first, QStringLiteral("File98"));
}

void tst_ScheduleStore::exampleEntryStoredExactly()
{
    writeFile(SettingsFile::IniPath(), kBefore);
    QVERIFY(SaveScheduleEntry(exampleEntry()));

    QCOMPARE(value("File3", "ScheduleFile"), QStringLiteral("3"));
    // Hours and minutes are written with two digits, so 8 becomes "08".
    QCOMPARE(value("File3", "TeShuOpenHour"), QStringLiteral("08"));
    QCOMPARE(value("File3", "TeShuOpenMinute"), QStringLiteral("05"));
    QCOMPARE(value("File3", "TeShuCloseHour"), QStringLiteral("17"));
    QCOMPARE(value("File3", "TeShuCloseMinute"), QStringLiteral("30"));
    for (int d = 0; d < 7; ++d)
        QCOMPARE(value("File3", ScheduleWeekdayKey(d)),
                 (d == 1 || d == 5) ? QStringLiteral("1") : QStringLiteral("0"));
    for (int i = 0; i < 99; ++i)
        QCOMPARE(value("File3", ScheduleFileKey(i)),
                 (i == 0 || i == 11) ? QStringLiteral("1") : QStringLiteral("0"));
    // The pre-existing keys of the entry are replaced, not duplicated.
    QCOMPARE(readFile(SettingsFile::IniPath()).count("TeShuOpenHour"), 1);
    QCOMPARE(readFile(SettingsFile::IniPath()).count("XingQi06"), 1);
}

void tst_ScheduleStore::otherSectionsUntouched()
{
    writeFile(SettingsFile::IniPath(), kBefore);
    ScheduleEntry e = exampleEntry();
    e.entry = 3;
    QVERIFY(SaveScheduleEntry(e));
    const QByteArray after = readFile(SettingsFile::IniPath());
    // Keys of other sections, File5's own File42 among them, keep their exact bytes and order;
    // only File3 is rewritten.
    QVERIFY(after.startsWith("[Option]\r\nWidth=80\r\n"));
    QVERIFY(after.contains("[File5]\r\nScheduleFile=5\r\nFile42=1\r\n"));
    QVERIFY(after.contains("[Info]\r\nHour24= 1\r\n"));
    QCOMPARE(value("File5", "File00"), QStringLiteral("<missing>"));
    QCOMPARE(value("File5", "File42"), QStringLiteral("1"));
}

void tst_ScheduleStore::sameAsSingleWrites()
{
    // One rewrite gives the same file as the 111 single writes, starting from
    // a file with neighbours and a partly filled entry.
    writeFile(SettingsFile::IniPath(), kBefore);
    QVERIFY(SaveScheduleEntry(exampleEntry()));
    const QByteArray many = readFile(SettingsFile::IniPath());

    // A second folder gives the single writes the same starting file; the program folder points
    // back at m_dir before `other` is removed when the test ends.
    QTemporaryDir other;
    platform::setProgramDir(other.path());
    writeFile(SettingsFile::IniPath(), kBefore);
    for (const auto &[key, val] : ScheduleEntryPairs(exampleEntry()))
        SettingsFile::WriteString(ScheduleSection(3), key, val);
    const QByteArray single = readFile(SettingsFile::IniPath());
    platform::setProgramDir(m_dir->path());

    // Byte equality: the one-pass save must keep key order, spacing and line ends exactly as the
    // 111 WriteString calls do.
    QCOMPARE(many, single);
}

void tst_ScheduleStore::laterSaveClearsTicks()
{
    // With no settings file yet, the first save creates it.
    QVERIFY(SaveScheduleEntry(exampleEntry()));   // no file yet: created
    ScheduleEntry e = exampleEntry();
    e.weekdays[1] = false;
    e.files[11] = false;
    e.files[98] = true;
    e.startHour = 23;
    // The second save writes every key again, so unticked days and files read "0" instead of
    // keeping their earlier "1".
    QVERIFY(SaveScheduleEntry(e));
    QCOMPARE(value("File3", "XingQi01"), QStringLiteral("0"));
    QCOMPARE(value("File3", "XingQi05"), QStringLiteral("1"));
    QCOMPARE(value("File3", "File11"), QStringLiteral("0"));
    QCOMPARE(value("File3", "File98"), QStringLiteral("1"));
    QCOMPARE(value("File3", "TeShuOpenHour"), QStringLiteral("23"));
}

void tst_ScheduleStore::entryOutOfRangeWritesNothing()
{
    writeFile(SettingsFile::IniPath(), kBefore);
    // Entries -1 and 10 lie outside the File0 to File9 sections and are refused before anything is
    // written, so the file still holds kBefore byte for byte.
    for (int n : {-1, 10}) {
        ScheduleEntry e = exampleEntry();
        e.entry = n;
        QVERIFY(!SaveScheduleEntry(e));
    }
    QCOMPARE(readFile(SettingsFile::IniPath()), kBefore);
}

QTEST_GUILESS_MAIN(tst_ScheduleStore)
#include "tst_ScheduleStore.moc"
