/*
 * Builds the schedule dialog, an entry list, four time lists and two tick lists, with the time
 * lists described once in kTimeLists so that building, refilling, loading and signal wiring share
 * one table. Choosing an entry loads its section; from then on each change of a time list writes
 * that time at once to the chosen entry's section, unless m_quiet is set. values() reads the
 * current selections for the send window, and scheduleWindow() keeps one loaded instance.
 */
#include "commands/ScheduleWindow.h"

#include "comm/ScheduleStore.h"
#include "model/AppContext.h"
#include "model/SettingsFile.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using namespace commandcontrols;
using namespace model::SignInfo;

namespace {

// Ties a time list to its key and item count, 24 for hours and 60 for minutes.
struct TimeList {
    QComboBox *ScheduleWindow::*list;
    const char *key;
    int count;
};
// Order follows kScheduleTimeKeys: start hour, start minute, end hour, end minute.
const TimeList kTimeLists[4] = {
    {&ScheduleWindow::cmbStartH, comm::kScheduleTimeKeys[0], 24},
    {&ScheduleWindow::cmbStartM, comm::kScheduleTimeKeys[1], 60},
    {&ScheduleWindow::cmbEndH, comm::kScheduleTimeKeys[2], 24},
    {&ScheduleWindow::cmbEndM, comm::kScheduleTimeKeys[3], 60},
};

} // namespace

ScheduleWindow::ScheduleWindow()
    : CommandWindow(QStringLiteral("ScheduleWindow"), QStringLiteral("Schedule"), Placement::OnScreen)
{
    QFont f = font();
    f.setPointSizeF(10.5);
    setFont(f);

    auto *frame = new QGroupBox(this);
    auto *left = new QGridLayout;
    // Built with 10 items; Form_Load refills it with kScheduleEntries.
    cmbFile = numberList(frame, 10, 1);
    for (const TimeList &t : kTimeLists)
        this->*t.list = numberList(frame, t.count, 2);
    auto label = [frame](const char *text) { return new QLabel(QString::fromLatin1(text), frame); };
    left->addWidget(label("File:"), 0, 0);
    left->addWidget(cmbFile, 0, 1);
    left->addWidget(label("Start time:"), 1, 0, 1, 4);
    left->addWidget(cmbStartH, 2, 0);
    left->addWidget(label("hour"), 2, 1);
    left->addWidget(cmbStartM, 2, 2);
    left->addWidget(label("minute"), 2, 3);
    left->addWidget(label("End time:"), 3, 0, 1, 4);
    left->addWidget(cmbEndH, 4, 0);
    left->addWidget(label("hour"), 4, 1);
    left->addWidget(cmbEndM, 4, 2);
    left->addWidget(label("minute"), 4, 3);
    left->setRowStretch(5, 1);

    lstDate = tickList(frame, weekdayNames());
    lstFile = tickList(frame, messageFileNames());
    lstDate->setFixedSize(130, 190);
    lstFile->setFixedSize(110, 190);
    auto *lists = new QGridLayout;
    lists->addWidget(label("Run On:"), 0, 0);
    lists->addWidget(label("With Seg#"), 0, 1);
    lists->addWidget(lstDate, 1, 0);
    lists->addWidget(lstFile, 1, 1);

    auto *inFrame = new QHBoxLayout(frame);
    inFrame->addLayout(left);
    inFrame->addSpacing(12);
    inFrame->addLayout(lists);

    cmdSet1 = new QPushButton(QStringLiteral("Set..."), this);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    layOut(frame, cmdSet1, cmdOk);

    // Only a real change of the shown item runs a handler.
    connect(cmbFile, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The range check skips -1, the index a list has when nothing is selected.
        if (i >= 0 && i < comm::kScheduleEntries)
            LoadScheduleEntry();
    });
    for (const TimeList &t : kTimeLists) {
        QComboBox *list = this->*t.list;
        const char *key = t.key;
        // Each handler captures its own list and key, so a change writes only that time.
        connect(list, &QComboBox::currentIndexChanged, this, [this, list, key] { timeChanged(list, key); });
    }
    connect(cmdSet1, &QPushButton::clicked, this, &ScheduleWindow::cmdSet1_Click);
    connect(cmdOk, &QPushButton::clicked, this, &ScheduleWindow::Unload);
}

void ScheduleWindow::Form_Load()
{
    setCaretBlink(10);
    // Fresh lists: no entry chosen yet, so the times selected now write nothing.
    fillNumbers(cmbFile, comm::kScheduleEntries, 1);
    for (const TimeList &t : kTimeLists) {
        fillNumbers(this->*t.list, t.count, 2);
        (this->*t.list)->setCurrentIndex(0);
    }
    untickAll(lstDate);
    untickAll(lstFile);
    // Choosing entry 0 loads it, as a user's choice would.
    cmbFile->setCurrentIndex(0);
}

void ScheduleWindow::timeChanged(QComboBox *list, const char *key)
{
    const int n = cmbFile->currentIndex();
    if (m_quiet || n < 0 || n >= comm::kScheduleEntries || list->currentIndex() < 0)
        return;
    // The write happens at once: entry 2 with start hour 7 stores "07" under kScheduleTimeKeys[0]
    // in ScheduleSection(2).
    SettingsFile::WriteString(comm::ScheduleSection(n), QString::fromLatin1(key), TwoDigits(list->currentIndex()));
}

void ScheduleWindow::LoadScheduleEntry()
{
    const int n = cmbFile->currentIndex();
    if (n < 0 || n >= comm::kScheduleEntries)
        return;
    const QString section = comm::ScheduleSection(n);
    // The entry's own number; another one (a hand edit) is named, never followed.
    const QString ownDigit = QString::number(n);
    // The entry's own number is the default, so a missing key is neither noted nor written.
    const QString stored = SettingsFile::ReadString(section, QStringLiteral("ScheduleFile"), ownDigit);
    const ListChoice own = ListItemOf(stored, comm::kScheduleEntries);
    // For example entry 3 reading "5" is noted, and the list stays on 3.
    if (!own.shown || own.index != n)
        Notes.append({section, QStringLiteral("ScheduleFile"), stored, ownDigit});

    for (const TimeList &t : kTimeLists) {
        QComboBox *list = this->*t.list;
        const ListChoice c = ReadListKey(section, QString::fromLatin1(t.key), QString::fromLatin1(kTimeDefault),
                                         t.count, &Notes);
        // A value the list shows is written back in two digits when the
        // list changes; one it cannot show stays in the file as it is.
        m_quiet = !c.shown;
        // If the index does not change, no signal fires and nothing is written.
        list->setCurrentIndex(c.index);
        m_quiet = false;
    }
    for (int d = 0; d < comm::kScheduleWeekdays; ++d)
        setTicked(lstDate, d, ReadFlag(section, comm::ScheduleWeekdayKey(d), 0));
    for (int i = 0; i < comm::kScheduleFiles; ++i)
        setTicked(lstFile, i, ReadFlag(section, comm::ScheduleFileKey(i), 0));
    // Reports per entry choice; during Form_Load this runs inside the load, so the report in
    // LoadIfNeeded then finds Notes empty.
    reportUnshown();
}

void ScheduleWindow::cmdSet1_Click()
{
    model::app().Requests.ReqSchedule = true;
    openSendWindow();
}

bool ScheduleWindow::dateTicked(int d) const { return ticked(lstDate, d); }

bool ScheduleWindow::fileTicked(int i) const { return ticked(lstFile, i); }

comm::ScheduleValues ScheduleWindow::values() const
{
    comm::ScheduleValues v;
    auto text = [](const QComboBox *list) {
        // A list with nothing selected gives empty text, not "-1".
        return list->currentIndex() >= 0 ? TwoDigits(list->currentIndex()) : QString();
    };
    v.entry.entry = cmbFile->currentIndex();
    v.entry.startHour = cmbStartH->currentIndex();
    v.entry.startMinute = cmbStartM->currentIndex();
    v.entry.endHour = cmbEndH->currentIndex();
    v.entry.endMinute = cmbEndM->currentIndex();
    for (int d = 0; d < comm::kScheduleWeekdays; ++d) {
        v.days << dateTicked(d);
        // Each tick goes both into the list and into the entry's fixed array at the same index.
        v.entry.weekdays[size_t(d)] = v.days.back();
    }
    for (int i = 0; i < comm::kScheduleFiles; ++i) {
        v.files << fileTicked(i);
        v.entry.files[size_t(i)] = v.files.back();
    }
    // The entry number is one digit, with no padding.
    v.entryText = cmbFile->currentIndex() >= 0 ? QString::number(cmbFile->currentIndex()) : QString();
    v.startH = text(cmbStartH);
    v.startM = text(cmbStartM);
    v.endH = text(cmbEndH);
    v.endM = text(cmbEndM);
    return v;
}

ScheduleWindow &scheduleWindow()
{
    // QPointer drops a destroyed window, so the next call builds a new one.
    static QPointer<ScheduleWindow> w;
    if (!w)
        w = new ScheduleWindow();
    w->LoadIfNeeded();
    return *w;
}
