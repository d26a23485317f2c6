#pragma once
// Reading files that come from outside the program (message files, their
// pictures, the settings file). Only a regular file is read: a folder, a FIFO,
// a device or a socket (or a link to one of them) is refused before it is
// opened, so nothing blocks on a FIFO and nothing reads /dev/zero without
// end. The caller bounds the size; a longer file is refused unread.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace platform {

class RegularFile {
public:
    enum Problem {
        NoProblem,
        Missing,      // nothing at the path (or its folder is no folder)
        Folder,       // a folder
        NotRegular,   // a FIFO, device or socket
        TooLarge,     // longer than the caller's bound
        Unreadable,   // the system refused to open or read it (errorString says why)
    };

    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    // Opens path for reading when it is a regular file of at most maxBytes
    // bytes. On false, problem() and errorString() say why.
    bool open(const QString &path, qint64 maxBytes);
    void close();

    Problem problem() const { return m_problem; }
    // The system's text for Unreadable ("Permission denied" ...), else a
    // short description of the problem.
    QString errorString() const { return m_error; }
    qint64 size() const { return m_size; }
    int handle() const { return m_fd; }

    // Reads up to n bytes from the current position: fewer only at the end
    // of the file. False (errorString set) on a read error.
    bool read(qint64 n, QByteArray *out);

private:
    int m_fd = -1;
    qint64 m_size = 0;
    Problem m_problem = NoProblem;
    QString m_error;

    bool fail(Problem p, const QString &error);
};

// Reads a whole regular file of at most maxBytes bytes. On false, problem
// and error (see RegularFile) say why; nothing was read.
bool readRegularFile(const QString &path, qint64 maxBytes, QByteArray *bytes,
                     RegularFile::Problem *problem = nullptr, QString *error = nullptr);

// The system's text for an errno value ("No space left on device" ...).
QString systemErrorText(int errnum);

} // namespace platform
