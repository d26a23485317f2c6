#pragma once
// The one seam between the program and everything a test must not block on
// or must observe: message boxes, file dialogs, modal windows, beeps, the
// clock, pauses, second-copy detection and ending the program. Production
// code calls platform::seam(); tests install a scripted fake.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace platform {

// Message box answers (the numbers the program has always used for them).
enum MsgAnswer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// Button sets and icons of a message box.
enum MsgButtons { OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum MsgIcon { NoIcon = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };

// The application title used by a message box without a title of its own.
inline const char *kAppTitle = "Lumetra";

// Names the application kAppTitle. It gets no display name: Qt would add one
// to every window's caption (" — Lumetra"), and the captions are the windows'
// own texts.
void nameApplication();

class Seam {
public:
    virtual ~Seam() = default;

    // Shows a message box and returns the answer (MsgAnswer).
    virtual int msgBox(const QString &text, int buttons = OKOnly, int icon = NoIcon,
                       const QString &title = QString()) = 0;
    // Open/save file dialogs; an empty result means cancelled.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &dir,
                                 const QString &filter) = 0;
    // Shows a window modally (returns when it is closed).
    virtual void showModal(QWidget *window, QWidget *owner) = 0;
    virtual void beep() = 0;
    virtual QDateTime now() = 0;
    // Waits ms milliseconds; with processEvents queued events run meanwhile.
    virtual void pause(int ms, bool processEvents) = 0;
    // True when another copy of the program already runs (takes the lock).
    virtual bool isSecondInstance() = 0;
    // Empty when this copy holds the lock or another copy runs; otherwise the
    // lock could not be taken, and the text says why: the program's folder
    // cannot be written (the settings cannot be kept there either), or
    // "Vorrant.lock" is something other than a regular file. It names the
    // folder or the file.
    virtual QString programDirProblem() { return QString(); }
    // Empty when a file can be made in the program's folder (checked before
    // anything is asked of the user); otherwise the text names the folder and
    // the system's reason. Takes no lock.
    virtual QString programDirWriteProblem() { return QString(); }
    // Ends the program.
    virtual void quit() = 0;
};

// The seam in use (the production one unless a test installed another).
Seam &seam();
// Installs a seam (nullptr: back to production). The caller keeps ownership.
void setSeam(Seam *s);

// The production implementation on QMessageBox, QFileDialog, flock(2) ...
class QtSeam : public Seam {
public:
    ~QtSeam() override;
    int msgBox(const QString &text, int buttons, int icon, const QString &title) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &dir,
                         const QString &filter) override;
    void showModal(QWidget *window, QWidget *owner) override;
    void beep() override;
    QDateTime now() override;
    void pause(int ms, bool processEvents) override;
    bool isSecondInstance() override;
    QString programDirProblem() override;
    QString programDirWriteProblem() override;
    void quit() override;

private:
    int m_lockFd = -1;       // the open "Vorrant.lock", locked, while this copy holds it
    QByteArray m_lockName;   // its path, removed when this copy ends
    bool m_lockTried = false;
    bool m_second = false;
    QString m_dirProblem;
    void tryLock();
};

// Converts a filter text of the form "Custom file(*.MSG)|*.MSG" into Qt's form.
QString qtFilter(const QString &pipeFilter);

} // namespace platform
