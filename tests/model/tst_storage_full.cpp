// A full disk under the three stores the program rewrites whole: the
// settings file, a graphic list file and the user-graphic store. Whatever
// step of the write runs out of room (the data, the sync, the close, the
// rename), the old file keeps every byte, nothing is left beside it and the
// failure names its cause. The fault hook covers every step on any machine;
// a real tmpfs too small for the write shows the same with the kernel's own
// ENOSPC when the test may mount one (it runs as root). A spell of failed
// graphic stores is told once.
#include "FakeSeam.h"
#include "StoreFolder.h"
#include "model/GraphicList.h"
#include "model/SettingsFile.h"
#include "model/UserGraphics.h"
#include "platform/FileReplace.h"
#include "platform/ProgramDir.h"

#include <QColor>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

enum class Store { Settings, List, Graphic };
// How the disk runs out: at one step of the hook, or a real small file system.
enum class Full { AtWrite, AtSync, AtClose, AtRename, RealTmpfs };

const QByteArray kOldIni = "; kept as it is\r\n[Option]\r\nWidth=96\r\nHeigth=7\r\nCountry=Greek\r\n\r\n"
                           "[Lattic]\r\nTotalLM= 1\r\nCurrentLM1=dzd1.tmp\r\n";
const QByteArray kOldList = "\"1;1;\"\r\n";
const QByteArray kOldGraphic = "the old bitmap of graphic 1";
constexpr int32_t kSignWidth = 80;   // a stored graphic of 26,934 bytes: 7 pages

QString noSpace() { return QString::fromLocal8Bit(std::strerror(ENOSPC)); }

// A tmpfs of a few pages mounted on a fresh folder, unmounted at the end.
class SmallDisk {
public:
    static constexpr qint64 kPage = 4096;

    // False (with why) when this process may not mount one.
    bool mount(qint64 bytes, QString *why)
    {
        if (::geteuid() != 0) {
            *why = QStringLiteral("mounting a tmpfs needs root");
            return false;
        }
        m_path = m_parent.filePath(QStringLiteral("small"));
        if (!QDir().mkpath(m_path)) {
            *why = QStringLiteral("cannot make the mount point");
            return false;
        }
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, options.constData()) != 0) {
            *why = QStringLiteral("mount: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        m_mounted = true;
        return true;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    QString path() const { return m_path; }

    // Fills the disk with a filler file, then frees pagesLeft pages of it.
    bool fill(qint64 pagesLeft)
    {
        const QByteArray name = QFile::encodeName(m_path + QStringLiteral("/filler"));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray page(kPage, 'f');
        qint64 size = 0;
        for (;;) {
            const ssize_t w = ::pwrite(fd, page.constData(), size_t(kPage), off_t(size));
            if (w < 0)
                break;
            size += w;
        }
        const bool ok = errno == ENOSPC && size % kPage == 0 && size >= pagesLeft * kPage &&
                        ::ftruncate(fd, off_t(size - pagesLeft * kPage)) == 0;
        ::close(fd);
        return ok && freeBytes() == pagesLeft * kPage;
    }
    qint64 freeBytes() const
    {
        struct statvfs st {};
        if (::statvfs(QFile::encodeName(m_path).constData(), &st) != 0)
            return -1;
        return qint64(st.f_bavail) * qint64(st.f_frsize);
    }

private:
    QTemporaryDir m_parent;
    QString m_path;
    bool m_mounted = false;
};

// Every entry of a folder but the filler, sorted.
QStringList entries(const QString &dir)
{
    QStringList l = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                        QDir::Name);
    l.removeAll(QStringLiteral("filler"));
    return l;
}

// The folder a test's files stand in, holding the old settings file, list
// file and bitmap of graphic 1: a temporary folder, or a small tmpfs for a
// real full disk (then dir is empty, with why, when none can be mounted).
struct OldFolder {
    QTemporaryDir tmp;
    SmallDisk disk;
    QString why;
    QString dir, ini, list, graphic;
    explicit OldFolder(Full full)
        : dir(full != Full::RealTmpfs ? tmp.path() : disk.mount(256 * 1024, &why) ? disk.path() : QString())
    {
        if (dir.isEmpty())
            return;
        ini = dir + QStringLiteral("/Vantrel.ini");
        list = dir + QStringLiteral("/shop.Lst");
        graphic = dir + QStringLiteral("/dzd1.tmp");
        StoreFolder::write(ini, kOldIni);
        StoreFolder::write(list, kOldList);
        StoreFolder::write(graphic, kOldGraphic);
    }
};

// Declares the test's OldFolder, or skips the test when it needs a real full
// disk that cannot be had here.
#define OLD_FOLDER_OR_SKIP(name, full)                                                                 \
    OldFolder name(full);                                                                              \
    if (name.dir.isEmpty())                                                                            \
        QSKIP(qPrintable(QStringLiteral("no small file system to fill: %1").arg(name.why)))

// The step of the fault hook at which the disk is full.
platform::FileStep stepOf(Full full)
{
    switch (full) {
    case Full::AtWrite: return platform::FileStep::Write;
    case Full::AtSync: return platform::FileStep::Sync;
    case Full::AtClose: return platform::FileStep::Close;
    default: return platform::FileStep::Rename;
    }
}

QImage redGraphic()
{
    QImage img(kSignWidth * 4, 28, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 0));
    return img;
}

} // namespace

Q_DECLARE_METATYPE(Store)
Q_DECLARE_METATYPE(Full)

class TstStorageFull : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { platform::setFileFaultHook({}); platform::setProgramDir(QString()); }

    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<Store>("store");
        QTest::addColumn<Full>("full");
        const std::pair<Store, const char *> stores[] = {
            {Store::Settings, "settings file"}, {Store::List, "list file"}, {Store::Graphic, "graphic store"}};
        const std::pair<Full, const char *> fulls[] = {{Full::AtWrite, "write"},
                                                       {Full::AtSync, "sync"},
                                                       {Full::AtClose, "close"},
                                                       {Full::AtRename, "rename"},
                                                       {Full::RealTmpfs, "real tmpfs"}};
        for (const auto &[store, storeName] : stores)
            for (const auto &[full, fullName] : fulls)
                QTest::addRow("%s, %s", storeName, fullName) << store << full;
    }
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(Store, store);
        QFETCH(Full, full);
        FakeSeamScope seam;
        OLD_FOLDER_OR_SKIP(folder, full);
        const QString &dir = folder.dir, &ini = folder.ini, &list = folder.list, &graphic = folder.graphic;
        const QStringList before = entries(dir);

        // The file that runs out of room: for the graphic store the settings
        // file, after the new bitmap has fitted.
        const QString victim = store == Store::List ? list : ini;
        if (full == Full::RealTmpfs) {
            // Room for the bitmap's 7 pages alone (none for the others).
            QVERIFY(folder.disk.fill(store == Store::Graphic ? 7 : 0));
        } else {
            const platform::FileStep step = stepOf(full);
            platform::setFileFaultHook([victim, step](platform::FileStep s, const QString &path) {
                return s == step && path.startsWith(victim) ? ENOSPC : 0;
            });
        }

        QString error;
        switch (store) {
        case Store::Settings:
            platform::setProgramDir(dir);
            QVERIFY(!SettingsFile::WriteString("Option", "Width", "80"));
            error = SettingsFile::LastWriteError();
            // The user is told, with the cause, once.
            QCOMPARE(seam.seam.messages.size(), 1);
            QVERIFY2(seam.seam.messages[0].text.contains(noSpace()) && seam.seam.messages[0].text.contains(ini),
                     qPrintable(seam.seam.messages[0].text));
            QVERIFY(!SettingsFile::WriteMany("Option", {{"Width", "80"}, {"Heigth", "14"}}));
            QCOMPARE(seam.seam.messages.size(), 1);
            break;
        case Store::List:
            error = GraphicList::WriteListFile(list, {2, 1});
            QVERIFY(seam.seam.messages.isEmpty());   // the window shows what it returns
            break;
        case Store::Graphic: {
            const UserGraphics::StoreResult r = UserGraphics::StoreGraphic(dir, 1, 1, redGraphic(), kSignWidth);
            QVERIFY(!r.ok);
            QCOMPARE(r.total, 1);
            error = r.error;
            QVERIFY(seam.seam.messages.isEmpty());   // the editor shows what it returns
            break;
        }
        }
        platform::setFileFaultHook({});
        QVERIFY2(error.contains(noSpace()) && error.contains(victim), qPrintable(error));
        QCOMPARE(StoreFolder::read(ini), kOldIni);
        QCOMPARE(StoreFolder::read(list), kOldList);
        QCOMPARE(StoreFolder::read(graphic), kOldGraphic);
        QCOMPARE(entries(dir), before);   // no temporary file, no new bitmap left behind

        if (full == Full::RealTmpfs)
            QVERIFY(::unlink(QFile::encodeName(dir + QStringLiteral("/filler")).constData()) == 0);
        // With room again the same write goes through.
        switch (store) {
        case Store::Settings:
            QVERIFY(SettingsFile::WriteString("Option", "Width", "80"));
            QVERIFY(SettingsFile::LastWriteError().isEmpty());
            QVERIFY(StoreFolder::read(ini).contains("\r\nWidth=80\r\n"));
            QCOMPARE(seam.seam.messages.size(), 1);
            break;
        case Store::List:
            QCOMPARE(GraphicList::WriteListFile(list, {2, 1}), QString());
            QCOMPARE(StoreFolder::read(list), QByteArray("\"2;1;\"\r\n"));
            break;
        case Store::Graphic: {
            const UserGraphics::StoreResult r = UserGraphics::StoreGraphic(dir, 1, 1, redGraphic(), kSignWidth);
            QVERIFY2(r.ok, qPrintable(r.error));
            QVERIFY(UserGraphics::LoadStoredGraphic(dir, 1, kSignWidth).ok());
            QVERIFY(!QFileInfo::exists(graphic));   // the old bitmap went once the keys named the new one
            break;
        }
        }
    }

    // A spell of failed graphic stores is told once (UserGraphics::
    // FailureSpell, as the editors use it at every stroke): fail, fail,
    // store, fail gives two messages, each with the cause. Every failed
    // store leaves the folder and the settings file byte for byte as they
    // were, and the settings file shows no message of its own beside it.
    void graphicStoreFailuresAreToldOncePerSpell_data()
    {
        QTest::addColumn<Full>("full");
        QTest::addColumn<bool>("atSettings");   // the settings file runs out of room, not the bitmap
        QTest::newRow("bitmap, write") << Full::AtWrite << false;
        QTest::newRow("bitmap, rename") << Full::AtRename << false;
        QTest::newRow("settings file, sync") << Full::AtSync << true;
        QTest::newRow("settings file, close") << Full::AtClose << true;
        QTest::newRow("bitmap, real tmpfs") << Full::RealTmpfs << false;
        QTest::newRow("settings file, real tmpfs") << Full::RealTmpfs << true;
    }
    void graphicStoreFailuresAreToldOncePerSpell()
    {
        QFETCH(Full, full);
        QFETCH(bool, atSettings);
        FakeSeamScope seam;
        OLD_FOLDER_OR_SKIP(folder, full);
        const QString &dir = folder.dir;
        platform::setProgramDir(dir);
        const QString victim = atSettings ? QStringLiteral("Vantrel.ini") : QStringLiteral("dzd");
        bool diskFull = false;
        if (full != Full::RealTmpfs) {
            const platform::FileStep step = stepOf(full);
            platform::setFileFaultHook([&diskFull, victim, step](platform::FileStep s, const QString &path) {
                return diskFull && s == step && QFileInfo(path).fileName().startsWith(victim) ? ENOSPC : 0;
            });
        }
        auto setFull = [&](bool on) {
            diskFull = on;
            if (full != Full::RealTmpfs)
                return true;
            // Full: room for the bitmap's 7 pages alone, or for nothing.
            return on ? folder.disk.fill(atSettings ? 7 : 0)
                      : ::unlink(QFile::encodeName(dir + QStringLiteral("/filler")).constData()) == 0;
        };
        auto onDisk = [&dir] {
            QMap<QString, QByteArray> bytes;
            for (const QString &name : entries(dir))
                bytes.insert(name, StoreFolder::read(dir + QLatin1Char('/') + name));
            return bytes;
        };

        UserGraphics::FailureSpell spell;
        QStringList told;
        QColor colour = Qt::red;
        for (const QChar stroke : QStringLiteral("FFSF")) {
            QVERIFY(setFull(stroke == u'F'));
            const QMap<QString, QByteArray> before = onDisk();
            QImage picture = redGraphic();
            picture.fill(colour = colour.darker(110));   // each store has news
            const UserGraphics::StoreResult r = UserGraphics::StoreGraphic(dir, 1, 1, picture, kSignWidth);
            QCOMPARE(r.ok, !diskFull);
            if (const QString message = spell.messageFor(r); !message.isEmpty())
                told << message;
            if (diskFull) {
                QCOMPARE(onDisk(), before);
            } else {
                COMPARE_PIXELS(UserGraphics::LoadStoredGraphic(dir, 1, kSignWidth).image, picture);
                QVERIFY(onDisk() != before);
            }
        }
        QCOMPARE(told.size(), 2);
        for (const QString &message : told)
            QVERIFY2(message.contains(noSpace()) && message.contains(victim), qPrintable(message));
        QVERIFY(seam.seam.messages.isEmpty());   // the editor shows what the spell gives
    }

    // A failed write of the program's settings is shown once a spell: again
    // after a write has succeeded in between, not at every failed write.
    void settingsFailureIsShownOncePerSpell()
    {
        FakeSeamScope seam;
        QTemporaryDir tmp;
        platform::setProgramDir(tmp.path());
        const QString ini = tmp.filePath("Vantrel.ini");
        bool diskFull = true;
        platform::setFileFaultHook([&diskFull](platform::FileStep s, const QString &) {
            return diskFull && s == platform::FileStep::Write ? ENOSPC : 0;
        });
        QVERIFY(!SettingsFile::WriteInt("Option", "IsSingleColor", 1));
        QCOMPARE(SettingsFile::ReadString("Option", "Country", "Greek"), QString("Greek"));   // its write-back fails too
        QVERIFY(!SettingsFile::WriteSections({{"Info", {{"Hour24", " 1"}}}}));
        QVERIFY(!SettingsFile::ReplaceSection("Lattic", {{"TotalLM", " 0"}}));
        QCOMPARE(seam.seam.messages.size(), 1);
        QVERIFY(!QFileInfo::exists(ini));
        diskFull = false;
        QVERIFY(SettingsFile::WriteInt("Option", "IsSingleColor", 1));
        QVERIFY(SettingsFile::WriteInt("Info", "Hour24", 1));
        diskFull = true;
        const QByteArray kept = StoreFolder::read(ini);
        QVERIFY(!SettingsFile::RemoveSection("Option"));
        QCOMPARE(seam.seam.messages.size(), 2);
        QVERIFY(seam.seam.messages[1].text.contains(noSpace()));
        QCOMPARE(StoreFolder::read(ini), kept);
        // A refused value is the caller's to show: no box.
        diskFull = false;
        QVERIFY(!SettingsFile::WriteString("GPRS", "GprsName", QString(QChar(0x2028))));
        QCOMPARE(seam.seam.messages.size(), 2);
        QCOMPARE(StoreFolder::read(ini), kept);
    }

    // A settings file in a folder that takes no new file (here: every new
    // file is refused with EACCES) is rewritten in place; a full disk there
    // fails before any byte changes: at a write, and on a real tmpfs when the
    // new text needs more room than the old one had.
    void closedFolderIsWrittenInPlace()
    {
        FakeSeamScope seam;
        QTemporaryDir tmp;
        SmallDisk disk;
        QString why;
        const bool real = disk.mount(64 * 1024, &why);
        const QString dir = real ? disk.path() : tmp.path();
        platform::setProgramDir(dir);
        const QString ini = dir + QStringLiteral("/Vantrel.ini");
        StoreFolder::write(ini, kOldIni);
        bool diskFull = false;
        platform::setFileFaultHook([&diskFull](platform::FileStep s, const QString &path) {
            if (s == platform::FileStep::Create && path.contains(QLatin1String(".new-")))
                return EACCES;
            return diskFull && s == platform::FileStep::Write ? ENOSPC : 0;
        });
        QVERIFY(SettingsFile::WriteString("Option", "Country", "West Europe"));
        QByteArray expected = kOldIni;
        expected.replace("Country=Greek", "Country=West Europe");
        QCOMPARE(StoreFolder::read(ini), expected);
        QVERIFY(SettingsFile::WriteString("Option", "Country", "Turkey"));   // shorter: the file is cut to its text
        expected.replace("Country=West Europe", "Country=Turkey");
        QCOMPARE(StoreFolder::read(ini), expected);
        QCOMPARE(entries(dir), QStringList{"Vantrel.ini"});

        diskFull = true;
        QVERIFY(!SettingsFile::WriteString("Option", "Country", "American"));
        QCOMPARE(StoreFolder::read(ini), expected);
        QCOMPARE(seam.seam.messages.size(), 1);
        QVERIFY(seam.seam.messages[0].text.contains(noSpace()));
        if (!real)
            QSKIP(qPrintable(QStringLiteral("the real full disk needs a small file system: %1").arg(why)));
        diskFull = false;
        QVERIFY(disk.fill(0));
        // The old text fills its page; 5,000 more bytes need pages there are none of.
        QVERIFY(!SettingsFile::WriteString("Option", "Country", QString(5000, QLatin1Char('x'))));
        QVERIFY2(SettingsFile::LastWriteError().contains(noSpace()), qPrintable(SettingsFile::LastWriteError()));
        QCOMPARE(StoreFolder::read(ini), expected);
        QCOMPARE(QFileInfo(ini).size(), expected.size());
    }
};

QTEST_MAIN(TstStorageFull)
#include "tst_storage_full.moc"
