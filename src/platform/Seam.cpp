#include "platform/Seam.h"
#include "platform/ProgramDir.h"
#include "platform/RegularFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QLockFile>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstdlib>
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

QtSeam::~QtSeam() { delete m_lock; }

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

// True when the process that wrote the lock still runs (on this machine; a
// lock written on another machine counts as held).
bool lockHolderRuns(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host, app;
    if (!lock.getLockInfo(&pid, &host, &app))
        return true;   // being written by a copy that is starting right now
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Why no file can be made in the folder: the system's reason, found by
// making one.
QString whyNotWritable(const QString &dir)
{
    QByteArray name = QFile::encodeName(QDir(dir).filePath(QStringLiteral(".Vorrant-XXXXXX")));
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return systemErrorText(errno);
    ::close(fd);
    ::unlink(name.constData());
    return QStringLiteral("the lock file \"Vorrant.lock\" cannot be made or locked");
}

} // namespace

void QtSeam::tryLock()
{
    if (m_lockTried)
        return;
    m_lockTried = true;
    m_lock = new QLockFile(programFile(QStringLiteral("Vorrant.lock")));
    // A lock is never stale by its age, only when the copy that made it has
    // ended (QLockFile then takes it over).
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return;
    // Only a lock that a running copy holds means "another copy runs"; a
    // lock that cannot be made, or the lock of an ended copy that cannot be
    // taken over, means the folder cannot be written.
    if (m_lock->error() == QLockFile::LockFailedError && lockHolderRuns(*m_lock)) {
        m_second = true;
        return;
    }
    const QString dir = QDir::toNativeSeparators(programDir());
    m_dirProblem = QStringLiteral("The program cannot write to its folder %1: %2. It keeps its settings "
                                  "there and ends now.")
                       .arg(dir, whyNotWritable(programDir()));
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

void QtSeam::quit()
{
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

} // namespace platform
