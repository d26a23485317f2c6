#pragma once
// Writing files so that a failure never leaves a half-written or empty one:
// the settings file, graphic list files, stored graphics and the message
// file pair all go through here. A new file is written beside its target and
// checked to the end (every write, fsync and close), and only then renamed
// over the target; when any step fails the target keeps its old bytes and
// the caller gets the system's errno ("No space left on device" ...).

#include <QByteArray>
#include <QString>
#include <functional>

namespace platform {

// The file steps of the functions below. Tests install a hook that may make
// any step fail with an errno value (0: the step runs as usual).
enum class FileStep { Create, Write, Sync, Close, Rename, Remove };
using FileFaultHook = std::function<int(FileStep step, const QString &path)>;
void setFileFaultHook(FileFaultHook hook);   // an empty hook removes it

// Writes bytes into a new file beside target (target + ".new-" + a random
// suffix), complete on disk, with the permissions of the file it will
// replace. Returns its path, or an empty string with *errnum set (nothing
// left behind).
QString writeBeside(const QString &target, const QByteArray &bytes, int *errnum);

// rename() and unlink() through the fault hook; 0 or the errno.
int renameFile(const QString &from, const QString &to);
int removeFile(const QString &path);

// The file a path names: a link to a file is followed, so that the link
// stays and the file it points to is replaced.
QString fileBehind(const QString &path);

// How replaceFile may fall back.
enum class InPlace {
    Never,
    // When the folder takes no new file (no permission) but the target is a
    // writable regular file, the target is rewritten in place: its size is
    // reserved first, so a full disk fails before any byte changes.
    WhenFolderIsClosed,
};

// Replaces the whole file at path (a link: the file behind it) with bytes.
// Returns 0, or the errno of the step that failed; the file then keeps its
// old bytes (or is still missing).
int replaceFile(const QString &path, const QByteArray &bytes, InPlace inPlace = InPlace::Never);

} // namespace platform
