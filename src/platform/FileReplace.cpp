/*
 * Replaces files by writing the new bytes into a fresh sibling file, syncing and closing it, then
 * renaming it over the target, so the target holds either its old or its new bytes. replaceFile
 * drives writeBeside and renameFile; rewriteInPlace is its fallback for a folder that refuses new
 * files. Every step first asks the fault hook, whose nonzero errno takes the place of the system
 * call's result.
 */
#include "platform/FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

FileFaultHook &faultHook()
{
    // One hook for the process, kept in a function-local static so it exists before first use.
    static FileFaultHook hook;
    return hook;
}

// The errno a test injects for this step, or 0.
int injected(FileStep step, const QString &path) { return faultHook() ? faultHook()(step, path) : 0; }

// A random 64-bit number written in base 36, at most 13 characters.
QString uniqueSuffix() { return QString::number(QRandomGenerator::global()->generate64(), 36); }

// Writes all of bytes at offset 0 of fd; 0 or the errno.
int writeAll(int fd, const QByteArray &bytes, const QString &path)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        if (const int e = injected(FileStep::Write, path))
            return e;
        // pwrite at offset done lets a short write resume where it stopped; an EINTR leaves w
        // negative and the loop retries.
        const ssize_t w = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (w < 0 && errno != EINTR)
            return errno;
        if (w == 0)
            return EIO;   // no progress and no error: give up rather than loop
        if (w > 0)
            done += w;
    }
    return 0;
}

int syncStep(int fd, const QString &path)
{
    if (const int e = injected(FileStep::Sync, path))
        return e;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Closing can report a late write error (a full disk on a network file
// system, for one); the descriptor is closed in any case.
int closeStep(int fd, const QString &path)
{
    const int e = injected(FileStep::Close, path);
    // An injected error takes precedence over a real close failure.
    if (::close(fd) != 0 && e == 0)
        return errno;
    return e;
}

// Rewrites an existing regular file in place. The new size is reserved
// before any byte is written, so a full disk leaves the file as it was.
int rewriteInPlace(const QString &path, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(path);
    int e = injected(FileStep::Create, path);
    int fd = -1;
    if (e == 0) {
        do {
            // O_NOFOLLOW refuses a symbolic link; without O_TRUNC the old bytes stay until they
            // are overwritten.
            fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0)
            e = errno;
    }
    if (e != 0)
        return e;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        e = errno ? errno : EINVAL;
        ::close(fd);
        return e;
    }
    const off_t oldSize = st.st_size;
    if (off_t(bytes.size()) > oldSize) {
        e = injected(FileStep::Write, path);
        if (e == 0)
            e = ::posix_fallocate(fd, 0, off_t(bytes.size()));
        if (e != 0) {
            // Whatever was reserved goes again; the bytes were not touched.
            [[maybe_unused]] const int undone = ::ftruncate(fd, oldSize);
            ::close(fd);
            return e;
        }
    }
    e = writeAll(fd, bytes, path);
    // Shrinks a longer old file: with 1000 old bytes and 600 new ones, the last 400 old bytes go.
    if (e == 0 && ::ftruncate(fd, off_t(bytes.size())) != 0)
        e = errno;
    if (e == 0)
        e = syncStep(fd, path);
    const int closeError = closeStep(fd, path);
    return e != 0 ? e : closeError;
}

} // namespace

void setFileFaultHook(FileFaultHook hook) { faultHook() = std::move(hook); }

QString writeBeside(const QString &target, const QByteArray &bytes, int *errnum)
{
    *errnum = 0;
    // A suffix collision gives EEXIST and a new suffix; after 100 collisions EEXIST is returned.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString fresh = target + QStringLiteral(".new-") + uniqueSuffix();
        const QByteArray name = QFile::encodeName(fresh);
        int e = injected(FileStep::Create, fresh);
        int fd = -1;
        if (e == 0) {
            do {
                // O_EXCL never opens an existing file, so nothing already on disk is written over;
                // 0666 is then narrowed by the umask.
                fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            } while (fd < 0 && errno == EINTR);
            if (fd < 0)
                e = errno;
        }
        if (e == EEXIST)
            continue;
        if (e != 0) {
            *errnum = e;
            return QString();
        }
        struct stat old {};
        if (::stat(QFile::encodeName(target).constData(), &old) == 0 && S_ISREG(old.st_mode))
            ::fchmod(fd, old.st_mode & 07777);
        e = writeAll(fd, bytes, fresh);
        if (e == 0)
            e = syncStep(fd, fresh);
        const int closeError = closeStep(fd, fresh);
        if (e == 0)
            e = closeError;
        // The half-written sibling is removed so a failure leaves nothing behind.
        if (e != 0) {
            ::unlink(name.constData());
            *errnum = e;
            return QString();
        }
        return fresh;
    }
    *errnum = EEXIST;
    return QString();
}

int renameFile(const QString &from, const QString &to)
{
    if (const int e = injected(FileStep::Rename, to))
        return e;
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0 : errno;
}

int removeFile(const QString &path)
{
    if (const int e = injected(FileStep::Remove, path))
        return e;
    return ::unlink(QFile::encodeName(path).constData()) == 0 ? 0 : errno;
}

QString fileBehind(const QString &path)
{
    const QFileInfo fi(path);
    if (fi.isSymLink()) {
        const QString target = fi.canonicalFilePath();
        // canonicalFilePath is empty for a dangling link, which is then replaced itself.
        if (!target.isEmpty())
            return target;
    }
    return path;
}

int replaceFile(const QString &path, const QByteArray &bytes, InPlace inPlace)
{
    const QString target = fileBehind(path);
    int e = 0;
    const QString fresh = writeBeside(target, bytes, &e);
    if (fresh.isEmpty()) {
        // EACCES and EPERM stand for a folder that takes no new file.
        const bool folderClosed = e == EACCES || e == EPERM;
        if (folderClosed && inPlace == InPlace::WhenFolderIsClosed && QFileInfo(target).isFile())
            return rewriteInPlace(target, bytes);
        return e;
    }
    // When the rename fails, the synced sibling is removed so only the untouched target remains.
    if ((e = renameFile(fresh, target)) != 0) {
        ::unlink(QFile::encodeName(fresh).constData());
        return e;
    }
    return 0;
}

} // namespace platform
