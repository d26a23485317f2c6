// The production seam's own logic: second-copy detection through the lock in
// the program folder, and the conversion of the file dialogs' filter text.
#include "Fifo.h"
#include "platform/ProgramDir.h"
#include "platform/Seam.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs f on a thread of its own. A call that has not returned within the
// given seconds ends the test program with a failure: a lock that blocks or
// reads without end must fail the suite, not hang it.
template <class F>
void finishWithin(int seconds, const char *what, F f)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([f, done]() mutable {
        f();
        done->set_value();
    }).detach();
    if (finished.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready) {
        std::fprintf(stderr, "FAIL! %s did not finish within %d s\n", what, seconds);
        std::fflush(stderr);
        std::_Exit(1);
    }
}

// A child process that holds the kernel's lock on a file, the way a running
// copy does, until release() (or the test's end).
class LockHolder {
public:
    explicit LockHolder(const QString &path)
    {
        int ready[2], hold[2];
        if (::pipe(ready) != 0 || ::pipe(hold) != 0)
            return;
        const QByteArray name = QFile::encodeName(path);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            const char ok = (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ? 'y' : 'n';
            if (::write(ready[1], &ok, 1) != 1)
                ::_exit(2);
            char c;
            while (::read(hold[0], &c, 1) > 0) {
            }
            ::_exit(0);   // ends without removing the file, as a crash would
        }
        ::close(ready[1]);
        ::close(hold[0]);
        m_release = hold[1];
        pollfd p{ready[0], POLLIN, 0};
        char ok = 'n';
        if (m_pid > 0 && ::poll(&p, 1, 5000) == 1 && ::read(ready[0], &ok, 1) == 1)
            m_holding = ok == 'y';
        ::close(ready[0]);
    }
    ~LockHolder() { release(); }
    bool holding() const { return m_holding; }
    void release()
    {
        if (m_release >= 0)
            ::close(m_release);
        m_release = -1;
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_holding = false;
};

// The process id of a process that has ended.
qint64 endedPid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

struct LockOutcome {
    bool second = false;
    QString problem;
};

} // namespace

class TstSeam : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase() { platform::setProgramDir(dir.path()); }
    void cleanupTestCase() { platform::setProgramDir(QString()); }

    void secondCopyIsDetectedAndTheFirstIsNotDisturbed()
    {
        auto *first = new platform::QtSeam;
        QVERIFY(!first->isSecondInstance());
        {
            platform::QtSeam second;
            QVERIFY(second.isSecondInstance());
            // Asking again (the start-up fill re-run after a Backspace) does
            // not trip the first copy.
            QVERIFY(!first->isSecondInstance());
            QVERIFY(second.isSecondInstance());
        }
        QVERIFY(!first->isSecondInstance());
        delete first;
        // Once the first copy has ended, the next one is a first copy again.
        platform::QtSeam next;
        QVERIFY(!next.isSecondInstance());
    }

    // A lock that cannot be made is no second copy: the folder is named with
    // the system's reason.
    void unwritableFolderIsNoSecondCopy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("errnum");
        QTest::newRow("a path through a regular file") << "file" << ENOTDIR;
        QTest::newRow("a folder that is gone") << "gone" << ENOENT;
    }
    void unwritableFolderIsNoSecondCopy()
    {
        QFETCH(QString, kind);
        QFETCH(int, errnum);
        QTemporaryDir tmp;
        QFile plain(tmp.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString folder = kind == "file" ? tmp.filePath("plain/program") : tmp.filePath("gone");
        platform::setProgramDir(folder);
        platform::QtSeam s;
        const bool second = s.isSecondInstance();
        const QString problem = s.programDirProblem();
        platform::setProgramDir(dir.path());
        QVERIFY(!second);
        QVERIFY2(problem.contains(folder) && problem.contains(QString::fromLocal8Bit(std::strerror(errnum))),
                 qPrintable(problem));
    }

    // The lock left by a copy that ended without removing it (a crash) is
    // taken over: no second copy, no folder problem.
    void lockOfAnEndedCopyIsTakenOver()
    {
        QTemporaryDir tmp;
        const QString lockPath = tmp.filePath("Vorrant.lock");
        const pid_t child = ::fork();
        if (child == 0) {
            QLockFile lock(lockPath);
            ::_exit(lock.tryLock(0) ? 0 : 1);   // ends holding the lock
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY(QFile::exists(lockPath));
        platform::setProgramDir(tmp.path());
        platform::QtSeam s;
        const bool second = s.isSecondInstance();
        const QString problem = s.programDirProblem();
        platform::setProgramDir(dir.path());
        QVERIFY(!second);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // What is found at "Vorrant.lock" and what the start makes of it. Only
    // a lock that a running process holds means "another copy runs"; the
    // contents never decide; anything but a regular file is named and left
    // as it is, never opened (nothing blocks, nothing is read).
    void oddLockFiles_data()
    {
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("outcome");   // taken over / running / named
        QTest::newRow("FIFO") << "fifo" << "named";
        QTest::newRow("link to /dev/zero") << "zero link" << "named";
        QTest::newRow("link to a regular file") << "file link" << "named";
        QTest::newRow("folder") << "folder" << "named";
        QTest::newRow("empty file") << "empty" << "taken over";
        QTest::newRow("garbage") << "garbage" << "taken over";
        QTest::newRow("process id of an ended copy") << "ended pid" << "taken over";
        QTest::newRow("process id of a live process, no lock held") << "live pid" << "taken over";
        QTest::newRow("held by a live process") << "held" << "running";
    }
    void oddLockFiles()
    {
        QFETCH(QString, found);
        QFETCH(QString, outcome);
        QTemporaryDir tmp;
        const QString lockPath = tmp.filePath("Vorrant.lock");
        const QString target = tmp.filePath("target");
        std::optional<FifoWithRescue> fifo;
        std::optional<LockHolder> holder;
        auto write = [](const QString &path, const QByteArray &bytes) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        const QByteArray targetBytes("not to be touched\n");
        if (found == "fifo") {
            fifo.emplace(lockPath);
            QVERIFY(fifo->made());
        } else if (found == "zero link") {
            QVERIFY(QFile::link("/dev/zero", lockPath));
        } else if (found == "file link") {
            QVERIFY(write(target, targetBytes));
            QVERIFY(QFile::link(target, lockPath));
        } else if (found == "folder") {
            QVERIFY(QDir(tmp.path()).mkdir("Vorrant.lock"));
        } else if (found == "empty") {
            QVERIFY(write(lockPath, QByteArray()));
        } else if (found == "garbage") {
            QByteArray junk(5000, '\xff');
            junk[7] = '\0';
            QVERIFY(write(lockPath, junk));
        } else if (found == "ended pid") {
            QVERIFY(write(lockPath, QByteArray::number(endedPid()) + "\nLumetra\n" +
                                        QSysInfo::machineHostName().toUtf8() + "\n"));
        } else if (found == "live pid") {
            QVERIFY(write(lockPath, QByteArray::number(qint64(::getpid())) + "\nLumetra\n" +
                                        QSysInfo::machineHostName().toUtf8() + "\n"));
        } else if (found == "held") {
            holder.emplace(lockPath);
            QVERIFY(holder->holding());
        }
        struct stat before {};
        QCOMPARE(::lstat(QFile::encodeName(lockPath).constData(), &before), 0);

        platform::setProgramDir(tmp.path());
        auto *s = new platform::QtSeam;
        LockOutcome got;
        QElapsedTimer clock;
        clock.start();
        finishWithin(5, "the lock", [&] {
            got.second = s->isSecondInstance();
            got.problem = s->programDirProblem();
        });
        const qint64 ms = clock.elapsed();
        platform::setProgramDir(dir.path());
        QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));

        if (outcome == "named") {
            QVERIFY(!got.second);
            QVERIFY2(got.problem.contains(lockPath) && got.problem.contains("not a regular file"),
                     qPrintable(got.problem));
            QVERIFY(!got.problem.contains("The program is running"));
            // Left as it was; a link's target untouched.
            struct stat after {};
            QCOMPARE(::lstat(QFile::encodeName(lockPath).constData(), &after), 0);
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_mode, before.st_mode);
            if (found == "file link") {
                QFile t(target);
                QVERIFY(t.open(QIODevice::ReadOnly));
                QCOMPARE(t.readAll(), targetBytes);
            }
        } else if (outcome == "running") {
            QVERIFY(got.second);
            QVERIFY2(got.problem.isEmpty(), qPrintable(got.problem));
            // Once the holder has ended (without removing the file), the
            // next copy takes the lock over.
            holder->release();
            platform::setProgramDir(tmp.path());
            platform::QtSeam next;
            const bool second = next.isSecondInstance();
            const QString problem = next.programDirProblem();
            platform::setProgramDir(dir.path());
            QVERIFY(!second);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        } else {
            QVERIFY(!got.second);
            QVERIFY2(got.problem.isEmpty(), qPrintable(got.problem));
            // Really held now: another process is refused the lock.
            LockHolder other(lockPath);
            QVERIFY(!other.holding());
        }
        delete s;
        // A copy that ends removes the lock file it held; what was named is
        // still there.
        QCOMPARE(QFileInfo::exists(lockPath) || QFileInfo(lockPath).isSymLink(), outcome == "named");
    }

    void dialogFilter_data()
    {
        QTest::addColumn<QString>("vb");
        QTest::addColumn<QString>("qt");
        QTest::newRow("message files") << "Custom file(*.MSG)|*.MSG" << "Custom file(*.MSG *.msg)";
        QTest::newRow("two entries") << "Bitmap(*.BMP)|*.BMP|List|*.LST"
                                     << "Bitmap(*.BMP *.bmp);;List (*.LST *.lst)";
    }
    void dialogFilter()
    {
        QFETCH(QString, vb);
        QFETCH(QString, qt);
        QCOMPARE(platform::qtFilter(vb), qt);
    }
};

QTEST_MAIN(TstSeam)
#include "tst_seam.moc"
