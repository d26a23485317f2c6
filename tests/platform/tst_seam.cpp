// The production seam's own logic: second-copy detection through the lock in
// the program folder, and the conversion of the file dialogs' filter text.
#include "platform/ProgramDir.h"
#include "platform/Seam.h"

#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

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
