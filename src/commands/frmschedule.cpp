/*
 * Builds the schedule controls that the send reads: an entry list, four time lists and two lists
 * of tick boxes. Everything starts at the first item with nothing ticked. Loading slows the caret
 * blink and sets Loaded; closing clears it. dateTicked and fileTicked turn a tick into a bool.
 */
#include "commands/frmschedule.h"

#include "model/AppContext.h"

#include <QCloseEvent>

namespace {
platform::ListBox *numberList(QWidget *parent, int count, int width)
{
    auto *b = new platform::ListBox(parent);
    for (int i = 0; i < count; ++i)
        b->AddItem(QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0')));
    b->setListIndex(0);
    return b;
}
void addTicks(QListWidget *l, const QStringList &texts)
{
    for (const QString &t : texts) {
        auto *it = new QListWidgetItem(t, l);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // Items are made checkable and start unticked, so a fresh window has no day or file
        // chosen.
        it->setCheckState(Qt::Unchecked);
    }
}
} // namespace

Frmschedule::Frmschedule()
{
    cmbFile = numberList(this, 10, 1);
    cmbStartH = numberList(this, 24, 2);
    cmbStartM = numberList(this, 60, 2);
    cmbEndH = numberList(this, 24, 2);
    cmbEndM = numberList(this, 60, 2);
    lstDate = new QListWidget(this);
    addTicks(lstDate, {QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                       QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                       QStringLiteral("Saturday")});
    lstFile = new QListWidget(this);
    QStringList files;
    // Numbering starts at 1, so index 0 of lstFile is "File01" and index 98 is "File99".
    for (int i = 1; i <= 99; ++i)
        files << QStringLiteral("File%1").arg(i, 2, 10, QLatin1Char('0'));
    addTicks(lstFile, files);
    Form_Load();
}

void Frmschedule::Form_Load()
{
    if (model::MainWindowLink *main = model::app().MainWindow)
        main->setCaretBlink(10);
    Loaded = true;
}

void Frmschedule::closeEvent(QCloseEvent *e)
{
    Loaded = false;
    QWidget::closeEvent(e);
}

bool Frmschedule::dateTicked(int d) const
{
    const QListWidgetItem *it = lstDate->item(d);
    // item() gives null for an index outside the list, and that index counts as not ticked.
    return it && it->checkState() == Qt::Checked;
}

bool Frmschedule::fileTicked(int i) const
{
    const QListWidgetItem *it = lstFile->item(i);
    return it && it->checkState() == Qt::Checked;
}

Frmschedule &frmschedule()
{
    static Frmschedule *w = new Frmschedule();
    return *w;
}
