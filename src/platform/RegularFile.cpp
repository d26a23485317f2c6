/*
 * Opens and reads outside files only when they are regular and within a caller's byte bound. open
 * checks the path's kind with stat before opening, opens non-blocking, checks the descriptor's own
 * kind and size with fstat, then turns blocking back on. Each failure in open goes through fail,
 * which closes the descriptor and records a Problem with its text. readRegularFile chains open and
 * read on a temporary object.
 */
#include "platform/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString systemErrorText(int errnum) { return QString::fromLocal8Bit(std::strerror(errnum)); }

RegularFile::~RegularFile() { close(); }

void RegularFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

// Always false, so callers can write return fail(...); closing first leaves handle() at -1 after
// any failed open.
bool RegularFile::fail(Problem p, const QString &error)
{
    close();
    m_problem = p;
    m_error = error;
    return false;
}

namespace {
RegularFile::Problem kindProblem(mode_t mode)
{
    if (S_ISDIR(mode))
        return RegularFile::Folder;
    return S_ISREG(mode) ? RegularFile::NoProblem : RegularFile::NotRegular;
}

QString kindText(RegularFile::Problem p)
{
    return p == RegularFile::Folder ? QStringLiteral("it is a folder")
                                    : QStringLiteral("it is not a regular file");
}
} // namespace

bool RegularFile::open(const QString &path, qint64 maxBytes)
{
    close();
    // Reset so that a reused object keeps no problem or size from an earlier open.
    m_problem = NoProblem;
    m_error.clear();
    m_size = 0;
    const QByteArray name = QFile::encodeName(path);
    // The kind is checked before opening: opening a device or a FIFO can
    // block or have effects of its own.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        const int e = errno;
        return fail(e == ENOENT || e == ENOTDIR ? Missing : Unreadable, systemErrorText(e));
    }
    if (const Problem p = kindProblem(st.st_mode); p != NoProblem)
        return fail(p, kindText(p));
    // Non-blocking, in case the path was swapped for a FIFO in between; the
    // descriptor's own kind is what counts.
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int e = errno;
        return fail(e == ENOENT ? Missing : Unreadable, systemErrorText(e));
    }
    m_fd = fd;
    if (::fstat(fd, &st) != 0)
        return fail(Unreadable, systemErrorText(errno));
    if (const Problem p = kindProblem(st.st_mode); p != NoProblem)
        return fail(p, kindText(p));
    // Set before the bound check, so size() gives the length of a refused file too.
    m_size = qint64(st.st_size);
    if (st.st_size > maxBytes)
        return fail(TooLarge, QStringLiteral("it is %1 bytes long, more than %2").arg(qint64(st.st_size)).arg(maxBytes));
    // Blocking again for reads; if F_GETFL fails, the descriptor simply stays non-blocking.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return true;
}

bool RegularFile::read(qint64 n, QByteArray *out)
{
    out->clear();
    if (m_fd < 0)
        return false;
    // Clamped to the size seen at open: asking for 1000 bytes of a 300-byte file reads at most
    // 300, and a negative n reads nothing.
    n = std::max<qint64>(0, std::min(n, m_size));
    out->resize(qsizetype(n));
    qint64 got = 0;
    while (got < n) {
        const ssize_t r = ::read(m_fd, out->data() + got, size_t(n - got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            m_problem = Unreadable;
            m_error = systemErrorText(errno);
            out->clear();
            return false;
        }
        if (r == 0)
            break;   // the file became shorter meanwhile
        got += r;
    }
    // Shrinks to what was actually read when the file ended early.
    out->resize(qsizetype(got));
    return true;
}

bool readRegularFile(const QString &path, qint64 maxBytes, QByteArray *bytes, RegularFile::Problem *problem,
                     QString *error)
{
    RegularFile f;
    // read runs only after a successful open; the destructor of f closes the file.
    const bool ok = f.open(path, maxBytes) && f.read(f.size(), bytes);
    if (problem)
        *problem = f.problem();
    if (error)
        *error = f.errorString();
    if (!ok)
        bytes->clear();
    return ok;
}

} // namespace platform
