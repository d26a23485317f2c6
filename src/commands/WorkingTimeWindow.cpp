/*
 * Builds the working-time window and keeps the two work-time requests in step with its option. It
 * reads and stores six two-digit times under the Info section. Load and the "Set" option fill the
 * six lists from the stored keys and raise ReqWorkTimeOn. "Disable" zeroes and greys out the lists
 * and raises ReqWorkTimeOff instead. "Set..." raises the request again and checks the times, then
 * stores them and opens the send window. The send window reads values(). List k always pairs with
 * kWorkTimeKeys[k], so the order from lists() is what ties the controls to the keys.
 */
#include "commands/WorkingTimeWindow.h"

#include "model/AppContext.h"
#include "model/SettingsFile.h"
#include "platform/Seam.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>

using namespace commandcontrols;
using namespace model::SignInfo;

WorkingTimeWindow::WorkingTimeWindow()
    : CommandWindow(QStringLiteral("WorkingTimeWindow"), QStringLiteral("Working Time"), Placement::OnScreen)
{
    auto *frame = new QGroupBox(this);
    auto *grid = new QGridLayout(frame);
    fAOn = new QRadioButton(QStringLiteral("Set"), frame);
    fAOff = new QRadioButton(QStringLiteral("Disable"), frame);
    fAOn->setChecked(true);
    grid->addWidget(fAOn, 0, 1, 1, 2);
    grid->addWidget(fAOff, 0, 3, 1, 2);
    // These pointers to the six member pointers let one loop create the lists and store each in
    // its member: row 0 fills the on lists, row 1 the off lists.
    QComboBox **on[3] = {&cmbOnH, &cmbOnM, &cmbOnS};
    QComboBox **off[3] = {&cmbCloseH, &cmbCloseM, &cmbCloseS};
    for (int row = 0; row < 2; ++row) {
        grid->addWidget(new QLabel(row == 0 ? QStringLiteral("Auto On:") : QStringLiteral("Auto off:"), frame),
                        row + 1, 0);
        QComboBox **const *boxes = row == 0 ? on : off;
        hourLabels[size_t(row)] = new QLabel(QStringLiteral("Hour"), frame);
        minuteLabels[size_t(row)] = new QLabel(QStringLiteral("Minute"), frame);
        secondLabels[size_t(row)] = new QLabel(QStringLiteral("Second"), frame);
        QLabel *units[3] = {hourLabels[size_t(row)], minuteLabels[size_t(row)], secondLabels[size_t(row)]};
        for (int k = 0; k < 3; ++k) {
            *boxes[k] = numberList(frame, k == 0 ? 24 : 60, 2);
            grid->addWidget(*boxes[k], row + 1, 1 + 2 * k);
            grid->addWidget(units[k], row + 1, 2 + 2 * k);
        }
    }
    cmdSet3 = new QPushButton(QStringLiteral("Set..."), this);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    layOut(frame, cmdSet3, cmdOk);

    connect(fAOn, &QRadioButton::clicked, this, &WorkingTimeWindow::fAOn_Click);
    connect(fAOff, &QRadioButton::clicked, this, &WorkingTimeWindow::fAOff_Click);
    connect(cmdSet3, &QPushButton::clicked, this, &WorkingTimeWindow::cmdSet3_Click);
    connect(cmdOk, &QPushButton::clicked, this, &WorkingTimeWindow::Unload);
}

std::array<QComboBox *, 6> WorkingTimeWindow::lists() const
{
    // This order, on hour to off second, must match kWorkTimeKeys, because readTimes and
    // cmdSet3_Click pair list k with key k.
    return {cmbOnH, cmbOnM, cmbOnS, cmbCloseH, cmbCloseM, cmbCloseS};
}

void WorkingTimeWindow::Form_Load()
{
    setCaretBlink(10);
    // Fresh lists at "00", the design's option, everything enabled.
    for (QComboBox *b : lists()) {
        // Each list is refilled with its own item count and set to "00" before the stored times
        // are read. A list whose key gives nothing usable therefore shows "00".
        fillNumbers(b, b->count(), 2);
        b->setCurrentIndex(0);
    }
    fAOn->setChecked(true);
    enableTimes(true);
    readTimes();
    model::SendRequests &r = model::app().Requests;
    // The load leaves Set's request raised and Disable's lowered, matching the option it has just
    // checked.
    r.ReqWorkTimeOn = true;
    r.ReqWorkTimeOff = false;
}

void WorkingTimeWindow::Form_Unload()
{
    model::SendRequests &r = model::app().Requests;
    r.ReqWorkTimeOn = false;
    r.ReqWorkTimeOff = false;
}

void WorkingTimeWindow::readTimes()
{
    const std::array<QComboBox *, 6> boxes = lists();
    for (size_t k = 0; k < boxes.size(); ++k)
        selectStoredTime(boxes[k], QString::fromLatin1(kSection), kWorkTimeKeys[k].read);
}

void WorkingTimeWindow::enableTimes(bool on)
{
    for (QComboBox *b : lists())
        b->setEnabled(on);
    // The braced list copies the three label arrays. Only the pointers they hold are used, so each
    // label is still reached.
    for (const auto &units : {hourLabels, minuteLabels, secondLabels})
        for (QLabel *l : units)
            l->setEnabled(on);
}

void WorkingTimeWindow::fAOn_Click()
{
    model::app().Requests.ReqWorkTimeOn = true;
    readTimes();
    reportUnshown();
    enableTimes(true);
    model::app().Requests.ReqWorkTimeOff = false;
}

void WorkingTimeWindow::fAOff_Click()
{
    // Raising Off before zeroing the lists and lowering On last keeps one of the two requests up
    // at every point.
    model::app().Requests.ReqWorkTimeOff = true;
    for (QComboBox *b : lists())
        b->setCurrentIndex(0);
    enableTimes(false);
    model::app().Requests.ReqWorkTimeOn = false;
}

void WorkingTimeWindow::cmdSet3_Click()
{
    // The chosen option's request, each time: a send or the send window's
    // closing may have lowered it since the option was clicked.
    model::SendRequests &r = model::app().Requests;
    const bool set = fAOn->isChecked();
    r.ReqWorkTimeOn = set;
    r.ReqWorkTimeOff = !set;
    // Times are compared by list index, so on 08:30:00 and off 08:30:00 are refused with the
    // error, and nothing is stored or sent. With Disable chosen the check is skipped.
    if (set && cmbOnH->currentIndex() == cmbCloseH->currentIndex() &&
        cmbOnM->currentIndex() == cmbCloseM->currentIndex() && cmbOnS->currentIndex() == cmbCloseS->currentIndex()) {
        platform::seam().msgBox(QStringLiteral("AutoOn time is equal AutoOff time,please change one of them!"),
                                platform::OKOnly, platform::Critical, QStringLiteral("Error"));
        return;
    }
    std::vector<std::pair<QString, QString>> times;
    const std::array<QComboBox *, 6> boxes = lists();
    for (size_t k = 0; k < boxes.size(); ++k)
        times.emplace_back(QString::fromLatin1(kWorkTimeKeys[k].written), TwoDigits(boxes[k]->currentIndex()));
    SettingsFile::WriteMany(QString::fromLatin1(kSection), times);
    openSendWindow();
}

comm::WorkTimeValues WorkingTimeWindow::values() const
{
    // A list with no current item (index -1) gives an empty text instead of a number.
    auto text = [](const QComboBox *b) { return b->currentIndex() >= 0 ? TwoDigits(b->currentIndex()) : QString(); };
    return {text(cmbOnH), text(cmbOnM), text(cmbOnS), text(cmbCloseH), text(cmbCloseM), text(cmbCloseS)};
}

WorkingTimeWindow &workingTimeWindow()
{
    // Once the window object is destroyed the guarded pointer reads null, so a new window is
    // constructed; LoadIfNeeded loads it only when it is not loaded.
    static QPointer<WorkingTimeWindow> w;
    if (!w)
        w = new WorkingTimeWindow();
    w->LoadIfNeeded();
    return *w;
}
