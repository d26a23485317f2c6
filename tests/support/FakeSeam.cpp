/*
 * Records what the program asks of the platform seam and answers from queues the test fills. Each
 * call appends its arguments to the matching list, then takes the front of its answer queue. When
 * that queue is empty, it falls back to a fixed answer.
 */
#include "FakeSeam.h"

#include <QWidget>

int FakeSeam::msgBox(const QString &text, int buttons, int icon, const QString &title)
{
    messages.append({text, title, buttons, icon});
    if (!answers.isEmpty())
        return answers.takeFirst();
    // With no queued answer, an OK-only box gets OK and any other set of buttons gets
    // defaultAnswer. For example, a Yes/No box with the default setting returns Cancel.
    if (buttons == platform::OKOnly)
        return platform::OK;
    return defaultAnswer;
}

QString FakeSeam::openFileName(QWidget *, const QString &title, const QString &, const QString &filter)
{
    openTitles << title;
    openFilters << filter;
    // An empty queue yields an empty name, which the header treats as a cancelled dialog.
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QString FakeSeam::saveFileName(QWidget *, const QString &title, const QString &, const QString &filter)
{
    saveTitles << title;
    saveFilters << filter;
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

void FakeSeam::showModal(QWidget *window, QWidget *)
{
    if (!window)
        return;
    // A window without an object name is recorded by its class name, so each modal still leaves an
    // entry.
    shownWindows << (window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                    : window->objectName());
    // The hook runs after the window is recorded, so it can already see the entry in shownWindows.
    if (onShowModal)
        onShowModal(window);
}

QStringList FakeSeam::messageTexts() const
{
    QStringList out;
    for (const auto &m : messages)
        out << m.text;
    return out;
}
