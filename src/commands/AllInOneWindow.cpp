/*
 * Builds a six-tab settings window from helpers that make each tab page with its grid and "Set..."
 * button, then wires every button through a table of member pointers to one request flag.
 * Form_Load resets each control and then fills it from the Info section and from schedule entry 0;
 * Form_Unload gathers the same values into four batches and writes them in one WriteSections call.
 * workTimeLists and scheduleLists fix the order in which the lists pair with kWorkTimeKeys and
 * kScheduleTimeKeys, and both load and unload index the lists and the key tables by the same k.
 */
#include "commands/AllInOneWindow.h"

#include "comm/ScheduleStore.h"
#include "model/AppContext.h"
#include "model/SettingsFile.h"
#include "platform/NumberBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>

using namespace commandcontrols;
using namespace model::SignInfo;

namespace {

QLabel *label(QWidget *parent, const char *text)
{
    // Word wrap lets the long prompts break within a tab's width.
    auto *l = new QLabel(QString::fromLatin1(text), parent);
    l->setWordWrap(true);
    return l;
}

// A tab page with its "Set..." at the bottom right.
QWidget *page(QTabWidget *tabs, const char *caption, QPushButton **set, QGridLayout **grid)
{
    // The page has no parent until addTab takes it into the tab widget; the grid and the button go
    // back through the out-parameters so the caller fills the grid, and the stretch keeps the
    // button at the bottom.
    auto *p = new QWidget;
    auto *outer = new QVBoxLayout(p);
    *grid = new QGridLayout;
    outer->addLayout(*grid);
    outer->addStretch();
    *set = new QPushButton(QStringLiteral("Set..."), p);
    outer->addWidget(*set, 0, Qt::AlignRight);
    tabs->addTab(p, QString::fromLatin1(caption));
    return p;
}

// One row of time lists with their unit labels; the seconds may be hidden.
void timeRow(QGridLayout *grid, int row, QWidget *parent, const std::array<QComboBox **, 3> &boxes,
             const char *const units[3], bool secondsShown)
{
    // List k sits in column 2k and its unit in 2k + 1, so hours, minutes and seconds take columns
    // 0 to 5; k == 0 gets 24 items, the others 60. A hidden seconds list is still filled, loaded
    // and written with the rest.
    for (int k = 0; k < 3; ++k) {
        *boxes[size_t(k)] = numberList(parent, k == 0 ? 24 : 60, 2);
        QLabel *unit = label(parent, units[k]);
        grid->addWidget(*boxes[size_t(k)], row, 2 * k);
        grid->addWidget(unit, row, 2 * k + 1);
        if (k == 2 && !secondsShown) {
            (*boxes[size_t(k)])->hide();
            unit->hide();
        }
    }
}

// Unit captions in the order timeRow places the lists.
const char *const kTimeUnits[3] = {"Hour", "Minute", "Second"};

} // namespace

AllInOneWindow::AllInOneWindow()
    : CommandWindow(QStringLiteral("AllInOneWindow"), QStringLiteral("Vorrant Software"), Placement::OnScreen)
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The six tabs in one row, each caption whole: the window takes the
    // width of the row instead of scrolling it.
    SSTab1->setUsesScrollButtons(false);
    SSTab1->setElideMode(Qt::ElideNone);
    // Each page() call points g at the grid of the page it just made.
    QGridLayout *g = nullptr;

    // Scheduling
    QWidget *p = page(SSTab1, "Scheduling", &cmdSet[0], &g);
    cmbFile = numberList(p, comm::kScheduleEntries, 1);
    cmbStartH = numberList(p, 24, 2);
    cmbStartM = numberList(p, 60, 2);
    cmbEndH = numberList(p, 24, 2);
    cmbEndM = numberList(p, 60, 2);
    lstDate = tickList(p, {QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                           QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Firday"),
                           QStringLiteral("Saturday")});
    lstFile = tickList(p, messageFileNames());
    // Fixed sizes keep both tick lists the same height beside the time column.
    lstDate->setFixedSize(120, 150);
    lstFile->setFixedSize(100, 150);
    auto *times = new QGridLayout;
    times->addWidget(label(p, "Schedule:"), 0, 0, 1, 4);
    times->addWidget(cmbFile, 1, 0);
    times->addWidget(label(p, "Start time:"), 2, 0, 1, 4);
    times->addWidget(cmbStartH, 3, 0);
    times->addWidget(label(p, "hour"), 3, 1);
    times->addWidget(cmbStartM, 3, 2);
    times->addWidget(label(p, "minute"), 3, 3);
    times->addWidget(label(p, "End time:"), 4, 0, 1, 4);
    times->addWidget(cmbEndH, 5, 0);
    times->addWidget(label(p, "hour"), 5, 1);
    times->addWidget(cmbEndM, 5, 2);
    times->addWidget(label(p, "minute"), 5, 3);
    times->setRowStretch(6, 1);
    // The time column spans both grid rows so the two tick lists line up under their headers.
    g->addLayout(times, 0, 0, 2, 1);
    g->addWidget(label(p, "Run On:"), 0, 1);
    g->addWidget(lstDate, 1, 1);
    g->addWidget(label(p, "With Seg#"), 0, 2);
    g->addWidget(lstFile, 1, 2);

    // Auto On, Auto Off
    p = page(SSTab1, "Auto On", &cmdSet[1], &g);
    g->addWidget(label(p, "Please set the time that the Moving Sign power on automatically:"), 0, 0, 1, 6);
    timeRow(g, 1, p, {&cmbOnH, &cmbOnM, &cmbOnS}, kTimeUnits, false);
    p = page(SSTab1, "Auto Off", &cmdSet[2], &g);
    g->addWidget(label(p, "Please set the time that the Moving Sign turn off automatically:"), 0, 0, 1, 6);
    timeRow(g, 1, p, {&cmbOffH, &cmbOffM, &cmbOffS}, kTimeUnits, false);

    // Alarm
    p = page(SSTab1, "Alarm", &cmdSet[3], &g);
    txtTimes = new QLineEdit(p);
    txtInterval = new QLineEdit(p);
    // Both alarm boxes take the same three-digit setting, with the -1 cap that the alarm dialog
    // gives only its interval box.
    for (QLineEdit *e : {txtTimes, txtInterval}) {
        e->setFixedWidth(56);
        platform::makeNumberBox(e, {3, -1, true});
    }
    g->addWidget(label(p, "Alarm times:"), 0, 0);
    g->addWidget(txtTimes, 0, 1);
    g->addWidget(label(p, "The interval of Alarm:"), 1, 0);
    g->addWidget(txtInterval, 1, 1);
    g->addWidget(label(p, "minute"), 1, 2);
    g->setColumnStretch(3, 1);

    // Set Time
    p = page(SSTab1, "Set Time", &cmdSet[4], &g);
    Opt12Hour = new QRadioButton(QStringLiteral("12_Hour"), p);
    opt24Hour = new QRadioButton(QStringLiteral("24_Hour"), p);
    // Only the starting state; Form_Load then checks one option from Hour24.
    opt24Hour->setChecked(true);
    g->addWidget(label(p, "Adjust time,data and week of the Moving Sign:"), 0, 0, 1, 2);
    g->addWidget(Opt12Hour, 1, 0);
    g->addWidget(opt24Hour, 1, 1);

    // Hourly Alarm
    p = page(SSTab1, "Hourly Alarm", &cmdSet[5], &g);
    chkHourly = new QCheckBox(QStringLiteral("Set the hourly alarm On"), p);
    chkHourly->setChecked(true);
    g->addWidget(chkHourly, 0, 0);

    // Object names run cmdSet1 to cmdSet6 in tab order.
    for (int k = 0; k < 6; ++k)
        cmdSet[size_t(k)]->setObjectName(QStringLiteral("cmdSet%1").arg(k + 1));
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    // No bottom-left button here: each tab carries its own "Set...".
    layOut(SSTab1, nullptr, cmdOk);

    using model::SendRequests;
    // The order follows the tabs, so cmdSet[k] raises requests[k]; for example cmdSet[3], on the
    // "Alarm" tab, raises ReqAlarm.
    bool SendRequests::*const requests[6] = {&SendRequests::ReqSchedule,   &SendRequests::ReqWorkTimeOn,
                                             &SendRequests::ReqWorkTimeOff, &SendRequests::ReqAlarm,
                                             &SendRequests::ReqSetTime,     &SendRequests::ReqHourlyAlarm};
    for (int k = 0; k < 6; ++k) {
        // The member pointer is captured by value and applied to the app's Requests at click time.
        bool SendRequests::*flag = requests[k];
        connect(cmdSet[size_t(k)], &QPushButton::clicked, this, [this, flag] {
            model::app().Requests.*flag = true;
            openSendWindow();
        });
    }
    connect(cmdOk, &QPushButton::clicked, this, &AllInOneWindow::Unload);
}

std::array<QComboBox *, 6> AllInOneWindow::workTimeLists() const
{
    // Order pairs with kWorkTimeKeys: on hour, minute, second, then off hour, minute, second.
    return {cmbOnH, cmbOnM, cmbOnS, cmbOffH, cmbOffM, cmbOffS};
}

std::array<QComboBox *, 4> AllInOneWindow::scheduleLists() const
{
    return {cmbStartH, cmbStartM, cmbEndH, cmbEndM};
}

void AllInOneWindow::Form_Load()
{
    setCaretBlink(10);
    // Entry 0 only: the entry list shows it and takes no other choice.
    fillNumbers(cmbFile, comm::kScheduleEntries, 1);
    // Refilling blocks signals and leaves nothing selected, so index 0 is set here by hand before
    // the list is disabled.
    cmbFile->setCurrentIndex(0);
    cmbFile->setEnabled(false);
    // Each list is refilled to its own count, so it keeps the 24 or 60 items it was built with;
    // cmbStartH, for example, again reads "00" to "23".
    for (QComboBox *b : scheduleLists())
        fillNumbers(b, b->count(), 2);
    untickAll(lstDate);
    untickAll(lstFile);
    for (QComboBox *b : workTimeLists())
        fillNumbers(b, b->count(), 2);
    txtTimes->setText(QStringLiteral("0"));
    txtInterval->setText(QStringLiteral("0"));

    const QString info = QString::fromLatin1(kSection);
    chkHourly->setChecked(ReadFlag(info, QString::fromLatin1(kHourlyAlarm), 1));
    (ReadFlag(info, QString::fromLatin1(kHour24), 1) ? opt24Hour : Opt12Hour)->setChecked(true);
    const std::array<QComboBox *, 6> work = workTimeLists();
    // selectStoredTime adds to Notes any time a list cannot show; LoadIfNeeded reports them after
    // this load.
    for (size_t k = 0; k < work.size(); ++k)
        selectStoredTime(work[k], info, kWorkTimeKeys[k].read);
    const QString entry = comm::ScheduleSection(0);
    const std::array<QComboBox *, 4> schedule = scheduleLists();
    for (size_t k = 0; k < schedule.size(); ++k)
        selectStoredTime(schedule[k], entry, comm::kScheduleTimeKeys[k]);
    // Item d of lstDate pairs with ScheduleWeekdayKey(d), item i of lstFile with
    // ScheduleFileKey(i).
    for (int d = 0; d < comm::kScheduleWeekdays; ++d)
        setTicked(lstDate, d, ReadFlag(entry, comm::ScheduleWeekdayKey(d), 0));
    for (int i = 0; i < comm::kScheduleFiles; ++i)
        setTicked(lstFile, i, ReadFlag(entry, comm::ScheduleFileKey(i), 0));
    // With six tabs this opens "Hourly Alarm", index 5.
    SSTab1->setCurrentIndex(SSTab1->count() - 1);
}

void AllInOneWindow::Form_Unload()
{
    // Restarts the caret blink that Form_Load stopped.
    setCaretBlink(600);
    const QString info = QString::fromLatin1(kSection);
    const QString entry = comm::ScheduleSection(0);
    // Two batches name the entry's section and two the Info section; all four reach the file in
    // the one WriteSections call.
    std::vector<SettingsFile::SectionKeys> writes(4);
    writes[0].section = entry;
    const std::array<QComboBox *, 4> schedule = scheduleLists();
    for (size_t k = 0; k < schedule.size(); ++k)
        writes[0].pairs.emplace_back(QString::fromLatin1(comm::kScheduleTimeKeys[k]),
                                     TwoDigits(schedule[k]->currentIndex()));
    writes[1].section = info;
    writes[1].pairs = {{QString::fromLatin1(kHourlyAlarm), SettingsFile::IntText(FlagValue(chkHourly->isChecked()))},
                       {QString::fromLatin1(kHour24), SettingsFile::IntText(FlagValue(opt24Hour->isChecked()))}};
    writes[2].section = info;
    const std::array<QComboBox *, 6> work = workTimeLists();
    for (size_t k = 0; k < work.size(); ++k)
        writes[2].pairs.emplace_back(QString::fromLatin1(kWorkTimeKeys[k].written), TwoDigits(work[k]->currentIndex()));
    writes[3].section = entry;
    for (int d = 0; d < comm::kScheduleWeekdays; ++d)
        writes[3].pairs.emplace_back(comm::ScheduleWeekdayKey(d), ticked(lstDate, d) ? "1" : "0");
    for (int i = 0; i < comm::kScheduleFiles; ++i)
        writes[3].pairs.emplace_back(comm::ScheduleFileKey(i), ticked(lstFile, i) ? "1" : "0");
    SettingsFile::WriteSections(writes);
}

AllInOneWindow &allInOneWindow()
{
    // Same single-instance pattern as the other command windows.
    static QPointer<AllInOneWindow> w;
    if (!w)
        w = new AllInOneWindow();
    w->LoadIfNeeded();
    return *w;
}
