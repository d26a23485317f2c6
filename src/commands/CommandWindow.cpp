/*
 * Implements the base that the command dialogs share: the load and unload cycle guarded by Loaded,
 * handling of Enter, Esc and the close box, the caret-blink and send-window hooks, reporting of
 * Notes, and the common layout. LoadIfNeeded clears Notes, runs Form_Load and then reports what it
 * gathered, so a subclass load only adds to Notes. The commandcontrols helpers build and refill
 * the number lists and tick lists that the dialogs use.
 */
#include "commands/CommandWindow.h"

#include "comm/SendWindow.h"
#include "model/AppContext.h"
#include "platform/Seam.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

CommandWindow::CommandWindow(const QString &name, const QString &caption, Placement placement, Border border)
{
    setObjectName(name);
    setWindowTitle(caption);
    // A fixed window gets only a title and a close box; a sizable one also gets the system menu
    // and minimise and maximise buttons.
    if (border == Border::Fixed)
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    else
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // Its layout sizes it; it takes its place each time it is shown.
    platform::placeWhenShown(this, placement);
}

void CommandWindow::LoadIfNeeded()
{
    // Loaded is set before Form_Load runs, so a second call made during the load returns at once.
    if (Loaded)
        return;
    Loaded = true;
    Notes.clear();
    Form_Load();
    reportUnshown();
}

void CommandWindow::Unload()
{
    // On a window that is not loaded, only hide() runs, so Form_Unload runs once per load.
    if (Loaded) {
        Loaded = false;
        Form_Unload();
    }
    hide();
}

void CommandWindow::closeEvent(QCloseEvent *e)
{
    // The close box takes the same path as "OK".
    Unload();
    e->accept();
}

// Esc ends up here, so it unloads the window like "OK" does.
void CommandWindow::reject() { Unload(); }

void CommandWindow::keyPressEvent(QKeyEvent *e)
{
    // Enter clicks only a focused, enabled push button and is accepted either way, so the QDialog
    // handling never sees it.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (auto *b = qobject_cast<QPushButton *>(focusWidget()); b && b->isEnabled())
            b->click();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void CommandWindow::setCaretBlink(int intervalMs)
{
    // With no main window link, nothing happens.
    if (model::MainWindowLink *main = model::app().MainWindow)
        main->setCaretBlink(intervalMs);
}

// By default this calls ShowSendWindow; the main window can replace it.
std::function<void(QWidget *owner)> commands::openSendWindow = [](QWidget *owner) { ShowSendWindow(owner); };

void CommandWindow::openSendWindow()
{
    // An empty function skips the send window altogether.
    if (commands::openSendWindow)
        commands::openSendWindow(this);
}

void CommandWindow::reportUnshown()
{
    if (Notes.isEmpty())
        return;
    const QString text = model::SignInfo::UnshownMessage(Notes);
    // Cleared before the message box, so the same notes are never reported twice.
    Notes.clear();
    platform::seam().msgBox(text, platform::OKOnly, platform::Exclamation,
                            QString::fromLatin1(model::SignInfo::kUnshownTitle));
}

void CommandWindow::selectStoredTime(QComboBox *list, const QString &section, const char *key)
{
    using namespace model::SignInfo;
    // ReadListKey falls back to kTimeDefault and adds any value the list cannot show to Notes.
    list->setCurrentIndex(
        ReadListKey(section, QString::fromLatin1(key), QString::fromLatin1(kTimeDefault), list->count(), &Notes).index);
}

void CommandWindow::noDefaultButtons()
{
    for (QPushButton *b : findChildren<QPushButton *>()) {
        // Both flags are cleared: in a QDialog an auto-default button becomes the default when it
        // takes focus, and Enter would then click it.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void CommandWindow::layOut(QWidget *frame, QPushButton *left, QPushButton *right)
{
    auto *buttons = new QHBoxLayout;
    if (left)
        buttons->addWidget(left);
    buttons->addStretch();
    if (right)
        buttons->addWidget(right);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(frame, 1);
    outer->addLayout(buttons);
    // Only fixed windows are held to their layout's size.
    if (windowFlags() & Qt::MSWindowsFixedSizeDialogHint)
        outer->setSizeConstraint(QLayout::SetFixedSize);
    // Runs once the buttons exist, so each one it finds is covered.
    noDefaultButtons();
}

namespace commandcontrols {

void fillNumbers(QComboBox *box, int count, int width)
{
    // Signals are blocked, so clearing and refilling start no currentIndexChanged handler, such as
    // the schedule window's writes.
    const QSignalBlocker quiet(box);
    box->clear();
    for (int i = 0; i < count; ++i)
        box->addItem(QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0')));
    box->setCurrentIndex(-1);
}

QComboBox *numberList(QWidget *parent, int count, int width)
{
    auto *box = new QComboBox(parent);
    box->setEditable(false);
    box->setMaxVisibleItems(12);
    fillNumbers(box, count, width);
    return box;
}

QListWidget *tickList(QWidget *parent, const QStringList &items)
{
    auto *list = new QListWidget(parent);
    QPalette p = list->palette();
    p.setColor(QPalette::Base, QColor(0, 128, 128));
    p.setColor(QPalette::Text, Qt::white);
    list->setPalette(p);
    for (const QString &t : items) {
        auto *it = new QListWidgetItem(t, list);
        // Checkable but not editable, so a click toggles the box and never opens an editor.
        it->setFlags((it->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        it->setCheckState(Qt::Unchecked);
    }
    return list;
}

void untickAll(QListWidget *list)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(Qt::Unchecked);
}

bool ticked(const QListWidget *list, int i)
{
    const QListWidgetItem *it = list->item(i);
    // An index out of range gives no item and so reads as not ticked.
    return it && it->checkState() == Qt::Checked;
}

void setTicked(QListWidget *list, int i, bool on)
{
    if (QListWidgetItem *it = list->item(i))
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QStringList weekdayNames()
{
    return {QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
            QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday")};
}

QStringList messageFileNames()
{
    QStringList files;
    // Item i - 1 reads File{i}: index 0 is "File01".
    for (int i = 1; i <= 99; ++i)
        files << QStringLiteral("File%1").arg(i, 2, 10, QLatin1Char('0'));
    return files;
}

} // namespace commandcontrols
