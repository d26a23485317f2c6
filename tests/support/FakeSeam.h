#pragma once
// A scripted stand-in for the platform seam: records every message box,
// dialog and modal window, and returns queued answers. Install it with
// FakeSeamScope so that it is removed again at the end of a test.

#include "platform/Seam.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct RecordedMsg {
    QString text;
    QString title;
    int buttons = 0;
    int icon = 0;
};

class FakeSeam : public platform::Seam {
public:
    // Answers to message boxes, in order; when empty: OK for OK-only boxes,
    // else the value of defaultAnswer.
    QList<int> answers;
    int defaultAnswer = platform::Cancel;
    QList<RecordedMsg> messages;

    QStringList openAnswers;   // file names returned by the open dialog ("" = cancel)
    QStringList saveAnswers;   // file names returned by the save dialog
    QStringList openTitles, saveTitles, openFilters, saveFilters;

    // Modal windows shown (object names, or class names when unnamed).
    QStringList shownWindows;
    // What happens while a modal window is "shown" (default: nothing; it is
    // then hidden again as if the user closed it).
    std::function<void(QWidget *)> onShowModal;

    int beeps = 0;
    QDateTime clock = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58));
    QList<QPair<int, bool>> pauses;
    bool secondInstance = false;
    int quitCalls = 0;

    int msgBox(const QString &text, int buttons, int icon, const QString &title) override;
    QString openFileName(QWidget *, const QString &title, const QString &, const QString &filter) override;
    QString saveFileName(QWidget *, const QString &title, const QString &, const QString &filter) override;
    void showModal(QWidget *window, QWidget *owner) override;
    void beep() override { ++beeps; }
    QDateTime now() override { return clock; }
    void pause(int ms, bool processEvents) override { pauses.append({ms, processEvents}); }
    bool isSecondInstance() override { return secondInstance; }
    QString dirProblem;   // what programDirProblem() answers
    QString programDirProblem() override { return dirProblem; }
    QString dirWriteProblem;   // what programDirWriteProblem() answers
    QString programDirWriteProblem() override { return dirWriteProblem; }
    void quit() override { ++quitCalls; }

    QStringList messageTexts() const;
};

// Installs a FakeSeam for the lifetime of the scope.
class FakeSeamScope {
public:
    FakeSeamScope() : m_previous(&platform::seam()) { platform::setSeam(&seam); }
    ~FakeSeamScope() { platform::setSeam(m_previous); }
    FakeSeam seam;

private:
    platform::Seam *m_previous;   // restored when the scope ends (scopes nest)
};
