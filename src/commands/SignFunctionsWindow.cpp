/*
 * Builds the "Special" window, resets its boxes and option at each load, and gives the send window
 * the run-file number and the temperature direction and amount. Each of the three command buttons
 * raises its own flag in the application's Requests and then opens the send window. The send
 * window picks the frame from that flag and reads the values through runFile() and tempAdjust().
 * The accessor keeps one instance behind a guarded pointer and loads it on demand.
 */
#include "commands/SignFunctionsWindow.h"

#include "comm/SignFrames.h"
#include "model/AppContext.h"
#include "platform/NumberBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

SignFunctionsWindow::SignFunctionsWindow()
    : CommandWindow(QStringLiteral("SignFunctionsWindow"), QStringLiteral("Special"), Placement::OnOwner,
                    Border::Sizable)
{
    auto *outerFrame = new QGroupBox(this);

    auto *runFrame = new QGroupBox(QStringLiteral("Run File"), outerFrame);
    runFileBox = new QLineEdit(runFrame);
    runFileBox->setFixedWidth(48);
    // The platform number-box helper restricts what the box accepts, so runFile() reads the digits
    // typed there.
    platform::makeNumberBox(runFileBox, {2, -1, false});
    runFileButton = new QPushButton(QStringLiteral("Set"), runFrame);
    auto *run = new QHBoxLayout(runFrame);
    run->addWidget(new QLabel(QStringLiteral("File Number:"), runFrame));
    run->addWidget(runFileBox);
    run->addStretch();
    run->addWidget(runFileButton);

    auto *tempFrame = new QGroupBox(QStringLiteral("Adjust Temperature"), outerFrame);
    increaseOption = new QRadioButton(QStringLiteral("Increase"), tempFrame);
    decreaseOption = new QRadioButton(QStringLiteral("Decrease"), tempFrame);
    temperatureBox = new QLineEdit(tempFrame);
    temperatureBox->setFixedWidth(48);
    platform::makeNumberBox(temperatureBox, {1, -1, false});
    temperatureButton = new QPushButton(QStringLiteral("Set"), tempFrame);
    temperatureCancelButton = new QPushButton(QStringLiteral("Cancel"), tempFrame);
    auto *temp = new QGridLayout(tempFrame);
    temp->addWidget(increaseOption, 0, 0);
    temp->addWidget(decreaseOption, 1, 0);
    // The amount box spans both option rows in column 1, and the stretch in column 2 pushes the
    // Set and Cancel buttons to the right edge.
    temp->addWidget(temperatureBox, 0, 1, 2, 1);
    temp->setColumnStretch(2, 1);
    temp->addWidget(temperatureButton, 0, 3);
    temp->addWidget(temperatureCancelButton, 1, 3);

    auto *frames = new QVBoxLayout(outerFrame);
    frames->addWidget(runFrame);
    frames->addWidget(tempFrame);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    layOut(outerFrame, nullptr, okButton);

    // Turns a pointer to one bool member of SendRequests into a click handler, so one factory
    // serves all three buttons: Cancel, for example, sets Requests.ReqTempCancel to true and then
    // opens the send window.
    auto request = [this](bool model::SendRequests::*flag) {
        return [this, flag] {
            model::app().Requests.*flag = true;
            openSendWindow();
        };
    };
    connect(runFileButton, &QPushButton::clicked, this, request(&model::SendRequests::ReqRunFile));
    connect(temperatureButton, &QPushButton::clicked, this, request(&model::SendRequests::ReqTempAdjust));
    connect(temperatureCancelButton, &QPushButton::clicked, this, request(&model::SendRequests::ReqTempCancel));
    connect(okButton, &QPushButton::clicked, this, &SignFunctionsWindow::Unload);
}

void SignFunctionsWindow::Form_Load()
{
    // Every opening starts from the design's values.
    runFileBox->setText(QStringLiteral("01"));
    temperatureBox->setText(QStringLiteral("1"));
    increaseOption->setChecked(true);
}

int SignFunctionsWindow::runFile() const { return comm::BoxValue(runFileBox->text()); }

comm::TempAdjustValues SignFunctionsWindow::tempAdjust() const
{
    // Decrease needs no field of its own: when Increase is not checked the first value is false.
    return {increaseOption->isChecked(), comm::BoxValue(temperatureBox->text())};
}

SignFunctionsWindow &signFunctionsWindow()
{
    // The QPointer becomes null once the window object is destroyed, so the next call builds a new
    // one instead of returning a dangling reference; LoadIfNeeded then loads it when it is not
    // loaded.
    static QPointer<SignFunctionsWindow> w;
    if (!w)
        w = new SignFunctionsWindow();
    w->LoadIfNeeded();
    return *w;
}
