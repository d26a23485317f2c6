/*
 * Lays out the "Special" window with a run-file number, a temperature direction and amount, and
 * buttons that each request one sign frame. Each load resets the boxes to "01" and "1" with
 * Increase chosen. A click raises the matching Requests flag and opens the send window, which
 * reads runFile() and tempAdjust(). "OK" unloads the window.
 */
#include "commands/SpecialFunctionsWindow.h"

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

SpecialFunctionsWindow::SpecialFunctionsWindow()
    : CommandWindow(QStringLiteral("SpecialFunctionsWindow"), QStringLiteral("Special"), Placement::OnOwner, Border::Sizable)
{
    auto *outerFrame = new QGroupBox(this);

    auto *runFrame = new QGroupBox(QStringLiteral("Run File"), outerFrame);
    Text1 = new QLineEdit(runFrame);
    Text1->setFixedWidth(48);
    platform::makeNumberBox(Text1, {2, -1, false});
    Command1 = new QPushButton(QStringLiteral("Set"), runFrame);
    auto *run = new QHBoxLayout(runFrame);
    run->addWidget(new QLabel(QStringLiteral("File Number:"), runFrame));
    run->addWidget(Text1);
    run->addStretch();
    run->addWidget(Command1);

    auto *tempFrame = new QGroupBox(QStringLiteral("Adjust Temperature"), outerFrame);
    Option1 = new QRadioButton(QStringLiteral("Increase"), tempFrame);
    Option2 = new QRadioButton(QStringLiteral("Decrease"), tempFrame);
    Text2 = new QLineEdit(tempFrame);
    Text2->setFixedWidth(48);
    platform::makeNumberBox(Text2, {1, -1, false});
    Command2 = new QPushButton(QStringLiteral("Set"), tempFrame);
    Command3 = new QPushButton(QStringLiteral("Cancel"), tempFrame);
    auto *temp = new QGridLayout(tempFrame);
    temp->addWidget(Option1, 0, 0);
    temp->addWidget(Option2, 1, 0);
    // The amount box covers rows 0 and 1 beside both options, and column 2 stretches so the
    // buttons sit at the far right.
    temp->addWidget(Text2, 0, 1, 2, 1);
    temp->setColumnStretch(2, 1);
    temp->addWidget(Command2, 0, 3);
    temp->addWidget(Command3, 1, 3);

    auto *frames = new QVBoxLayout(outerFrame);
    frames->addWidget(runFrame);
    frames->addWidget(tempFrame);

    Command4 = new QPushButton(QStringLiteral("OK"), this);
    layOut(outerFrame, nullptr, Command4);

    // The pointer-to-member argument picks which SendRequests flag a button raises. The Set button
    // of Adjust Temperature, for example, sets ReqTempAdjust to true and then calls
    // openSendWindow(), in that order, so the flag is already up when the send window starts.
    auto request = [this](bool model::SendRequests::*flag) {
        return [this, flag] {
            model::app().Requests.*flag = true;
            openSendWindow();
        };
    };
    connect(Command1, &QPushButton::clicked, this, request(&model::SendRequests::ReqRunFile));
    connect(Command2, &QPushButton::clicked, this, request(&model::SendRequests::ReqTempAdjust));
    connect(Command3, &QPushButton::clicked, this, request(&model::SendRequests::ReqTempCancel));
    connect(Command4, &QPushButton::clicked, this, &SpecialFunctionsWindow::Unload);
}

void SpecialFunctionsWindow::Form_Load()
{
    // Every opening starts from the design's values.
    Text1->setText(QStringLiteral("01"));
    Text2->setText(QStringLiteral("1"));
    Option1->setChecked(true);
}

int SpecialFunctionsWindow::runFile() const { return comm::BoxValue(Text1->text()); }

comm::TempAdjustValues SpecialFunctionsWindow::tempAdjust() const
{
    // The bool is true for Increase and false otherwise. The amount is the box's numeric value.
    return {Option1->isChecked(), comm::BoxValue(Text2->text())};
}

SpecialFunctionsWindow &specialFunctionsWindow()
{
    // A destroyed window leaves the guarded pointer null, which makes this call construct a fresh
    // window before LoadIfNeeded loads it.
    static QPointer<SpecialFunctionsWindow> w;
    if (!w)
        w = new SpecialFunctionsWindow();
    w->LoadIfNeeded();
    return *w;
}
