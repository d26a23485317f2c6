#include "platform/Seam.h"
#include "platform/ProgramDir.h"
#include "platform/RegularFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {
QtSeam &productionSeam()
{
    static QtSeam s;
    return s;
}
Seam *g_seam = nullptr;
} // namespace

Seam &seam() { return g_seam ? *g_seam : productionSeam(); }
void setSeam(Seam *s) { g_seam = s; }

void nameApplication() { QCoreApplication::setApplicationName(QString::fromLatin1(kAppTitle)); }

int QtSeam::msgBox(const QString &text, int buttons, int icon, const QString &title)
{
    QMessageBox box;
    box.setWindowTitle(title.isEmpty() ? QString::fromLatin1(kAppTitle) : title);
    box.setText(text);
    switch (icon) {
    case Critical: box.setIcon(QMessageBox::Critical); break;
    case Question: box.setIcon(QMessageBox::Question); break;
    case Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Information: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    QMessageBox::StandardButtons b;
    switch (buttons) {
    case OKCancel: b = QMessageBox::Ok | QMessageBox::Cancel; break;
    case AbortRetryIgnore: b = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; break;
    case YesNoCancel: b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case YesNo: b = QMessageBox::Yes | QMessageBox::No; break;
    case RetryCancel: b = QMessageBox::Retry | QMessageBox::Cancel; break;
    default: b = QMessageBox::Ok; break;
    }
    box.setStandardButtons(b);
    switch (box.exec()) {
    case QMessageBox::Ok: return OK;
    case QMessageBox::Cancel: return Cancel;
    case QMessageBox::Abort: return Abort;
    case QMessageBox::Retry: return Retry;
    case QMessageBox::Ignore: return Ignore;
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    default:
        // Closing the box with its close button: Cancel where there is one.
        return (buttons == YesNo) ? No : (buttons == OKOnly ? OK : Cancel);
    }
}

QString qtFilter(const QString &pipeFilter)
{
    // "Custom file(*.MSG)|*.MSG" -> "Custom file(*.MSG)"; extra pairs joined by ";;".
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        if (!label.contains(QLatin1Char('(')))
            label += QLatin1String(" (") + parts[i + 1] + QLatin1Char(')');
        // Qt matches case-sensitively on Linux; offer both cases of the pattern.
        QString pattern = parts[i + 1];
        label = label.left(label.indexOf(QLatin1Char('('))) + QLatin1Char('(') + pattern +
                QLatin1Char(' ') + pattern.toLower() + QLatin1Char(')');
        out << label;
    }
    if (out.isEmpty())
        return pipeFilter;
    return out.join(QLatin1String(";;"));
}

QString QtSeam::openFileName(QWidget *parent, const QString &title, const QString &dir,
                             const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, dir, qtFilter(filter));
}

QString QtSeam::saveFileName(QWidget *parent, const QString &title, const QString &dir,
                             const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, dir, qtFilter(filter));
}

void QtSeam::showModal(QWidget *window, QWidget *owner)
{
    if (!window)
        return;
    if (owner && window->parentWidget() != owner) {
        const Qt::WindowFlags f = window->windowFlags();
        window->setParent(owner, f | Qt::Dialog);
    }
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    QEventLoop loop;
    // Returns when the window is hidden or destroyed.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!window->isVisible())
            loop.quit();
    });
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    poll.start(20);
    loop.exec();
}

void QtSeam::beep() { QApplication::beep(); }

QDateTime QtSeam::now() { return QDateTime::currentDateTime(); }

void QtSeam::pause(int ms, bool processEvents)
{
    if (ms <= 0)
        return;
    if (!processEvents) {
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

namespace {

// The message for a program folder in which nothing can be written.
QString folderProblemText(const QString &why)
{
    return QStringLiteral("The program cannot write to its folder %1: %2. It keeps its settings "
                          "there and ends now.")
        .arg(QDir::toNativeSeparators(programDir()), why);
}

// The errno of making a file in the folder (0: a file could be made).
int folderWriteError(const QString &dir)
{
    QByteArray name = QFile::encodeName(QDir(dir).filePath(QStringLiteral(".Vorrant-XXXXXX")));
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    ::unlink(name.constData());
    return 0;
}

// The message for a lock path that holds something other than a regular file.
QString oddLockText(const QString &path, mode_t mode)
{
    const char *kind = S_ISDIR(mode)    ? "a folder"
                       : S_ISLNK(mode)  ? "a link"
                       : S_ISFIFO(mode) ? "a FIFO"
                       : S_ISSOCK(mode) ? "a socket"
                       : (S_ISCHR(mode) || S_ISBLK(mode)) ? "a device"
                                                          : "something else";
    return QStringLiteral("The lock file %1 is %2, not a regular file, so the program cannot tell whether "
                          "another copy runs. Remove it and start the program again; the program ends now.")
        .arg(QDir::toNativeSeparators(path), QLatin1String(kind));
}

int openNoFollow(const char *name, int flags)
{
    int fd = -1;
    do {
        fd = ::open(name, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Replaces the contents of the held lock file with who holds it (process id,
// program, machine), for a person who looks; the program never reads them
// back. A file that has other names as well is left as it is.
void writeHolder(int fd, const struct stat &st)
{
    if (st.st_nlink != 1 || (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY)
        return;
    const QByteArray info = QByteArray::number(qint64(::getpid())) + '\n' +
                            QCoreApplication::applicationName().toUtf8() + '\n' +
                            QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t n = ::pwrite(fd, info.constData(), size_t(info.size()), 0);
        (void)n;   // what it holds decides nothing
    }
}

} // namespace

QtSeam::~QtSeam()
{
    if (m_lockFd < 0)
        return;
    // Removed while still locked, and only when the path still names the
    // file this copy locked (a copy that opened it meanwhile sees it gone
    // once it gets the lock, and makes a new one).
    struct stat held {}, now {};
    if (::fstat(m_lockFd, &held) == 0 && ::lstat(m_lockName.constData(), &now) == 0 &&
        held.st_dev == now.st_dev && held.st_ino == now.st_ino)
        ::unlink(m_lockName.constData());
    ::close(m_lockFd);
}

void QtSeam::tryLock()
{
    if (m_lockTried)
        return;
    m_lockTried = true;
    // A copy runs while it holds the kernel's lock (flock) on "Vorrant.lock";
    // the lock goes when that copy ends, however it ends. The file's contents
    // are never read: an empty or garbled file left by a crash, or the
    // process id of a copy that has ended, is simply taken over. Only a
    // regular file is opened, never followed through a link, and never in a
    // way that can block, so a FIFO, a device or a link to one cannot hold
    // the start-up up; such a path is named in a message instead.
    const QString path = programFile(QStringLiteral("Vorrant.lock"));
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
            m_dirProblem = oddLockText(path, st.st_mode);
            return;
        }
        int fd = openNoFollow(name.constData(), O_RDWR | O_CREAT);
        if (fd < 0 && (errno == EACCES || errno == EROFS)) {
            // A lock file this user may only read can still be locked.
            const int first = errno;
            fd = openNoFollow(name.constData(), O_RDONLY);
            if (fd < 0)
                errno = first;
        }
        if (fd < 0) {
            const int e = errno;
            // Swapped for a link, a folder or a socket since the look above:
            // look again.
            if (e == ELOOP || e == EISDIR || e == ENXIO)
                continue;
            // The folder takes files, so it is this file that is refused.
            m_dirProblem = folderProblemText(
                folderWriteError(programDir()) == 0
                    ? QStringLiteral("the lock file \"Vorrant.lock\" cannot be opened (%1)").arg(systemErrorText(e))
                    : systemErrorText(e));
            return;
        }
        if (::fstat(fd, &st) != 0) {
            m_dirProblem = folderProblemText(systemErrorText(errno));
            ::close(fd);
            return;
        }
        if (!S_ISREG(st.st_mode)) {
            ::close(fd);
            m_dirProblem = oddLockText(path, st.st_mode);
            return;
        }
        int r = -1;
        do {
            r = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (r != 0 && errno == EINTR);
        if (r != 0) {
            const int e = errno;
            ::close(fd);
            if (e == EWOULDBLOCK) {
                m_second = true;   // a running copy holds it
                return;
            }
            m_dirProblem = folderProblemText(systemErrorText(e));
            return;
        }
        // The lock is ours, but a copy that was ending may have removed the
        // file after it was opened here: the lock then guards nothing.
        struct stat now {};
        if (::lstat(name.constData(), &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino) {
            ::close(fd);
            continue;
        }
        m_lockFd = fd;
        m_lockName = name;
        writeHolder(fd, st);
        return;
    }
    m_dirProblem = folderProblemText(QStringLiteral("the lock file \"Vorrant.lock\" cannot be made or locked"));
}

bool QtSeam::isSecondInstance()
{
    tryLock();
    return m_second;
}

QString QtSeam::programDirProblem()
{
    tryLock();
    return m_dirProblem;
}

QString QtSeam::programDirWriteProblem()
{
    const int e = folderWriteError(programDir());
    return e == 0 ? QString() : folderProblemText(systemErrorText(e));
}

void QtSeam::quit()
{
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

} // namespace platform
