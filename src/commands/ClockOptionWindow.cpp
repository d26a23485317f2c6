/*
 * Builds the clock dialog, a read-only note above two 12/24-hour options; its load picks the
 * option from Info/Hour24 and "Set..." raises ReqSetTime and opens the send window.
 * clockOptionWindow() keeps one instance in a QPointer and loads it when it is unloaded.
 */
#include "commands/ClockOptionWindow.h"

#include "model/AppContext.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace model::SignInfo;

ClockOptionWindow::ClockOptionWindow()
    : CommandWindow(QStringLiteral("ClockOptionWindow"), QStringLiteral("Set Time /Date"), Placement::OnScreen)
{
    auto *frame = new QGroupBox(this);
    // A frameless read-only line edit painted in the window colour, so the note reads like a
    // label.
    updateNote = new QLineEdit(QStringLiteral("Update time, date"), frame);
    updateNote->setFrame(false);
    updateNote->setReadOnly(true);
    QPalette p = updateNote->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    updateNote->setPalette(p);
    Opt12Hour = new QRadioButton(QStringLiteral("12-hr"), frame);
    opt24Hour = new QRadioButton(QStringLiteral("24-hr"), frame);
    // Only the starting state; Form_Load checks one option explicitly.
    opt24Hour->setChecked(true);
    auto *options = new QHBoxLayout;
    options->addWidget(Opt12Hour);
    options->addWidget(opt24Hour);
    auto *inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(updateNote);
    inFrame->addLayout(options);

    cmdSet5 = new QPushButton(QStringLiteral("Set..."), this);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    layOut(frame, cmdSet5, cmdOk);

    connect(cmdSet5, &QPushButton::clicked, this, [this] {
        // Raised first, since openSendWindow returns only once the modal send window is closed or
        // hidden.
        model::app().Requests.ReqSetTime = true;
        openSendWindow();
    });
    connect(cmdOk, &QPushButton::clicked, this, &ClockOptionWindow::Unload);
}

void ClockOptionWindow::Form_Load()
{
    setCaretBlink(10);
    // A default of 1 makes a missing key select "24-hr".
    if (ReadFlag(QString::fromLatin1(kSection), QString::fromLatin1(kHour24), 1))
        opt24Hour->setChecked(true);
    else
        Opt12Hour->setChecked(true);
}

ClockOptionWindow &clockOptionWindow()
{
    static QPointer<ClockOptionWindow> w;
    if (!w)
        w = new ClockOptionWindow();
    w->LoadIfNeeded();
    return *w;
}
