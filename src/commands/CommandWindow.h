#pragma once
// What the sign command dialogs share. Each dialog exists once in the program
// and is reached through its accessor (alarmWindow(), scheduleWindow() ...), which
// loads it, hidden, when it is not loaded: its Form_Load runs (reading the
// settings file) and it stays loaded until it is unloaded ("OK", the close
// box, Esc). The send window reads a dialog through the same accessor, so a
// dialog it needs is loaded hidden and stays loaded; the next showing then
// shows it as it is, without a new load.
//
// A "Set..." button raises its request and shows the send window modally,
// owned by the dialog (openSendWindow). Values read at load that a control
// cannot show are named in one message at the end of the load (Notes).
//
// Enter clicks the button that has the focus and nothing else: no button is
// the default, so Enter in a box never starts a send.

#include "model/SignInfo.h"
#include "platform/WindowPlacement.h"

#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

class CommandWindow : public QDialog {
    Q_OBJECT
public:
    // Where the window opens, each time it is shown (platform::Placement).
    using Placement = platform::Placement;
    enum class Border { Fixed, Sizable };

    CommandWindow(const QString &name, const QString &caption, Placement placement, Border border = Border::Fixed);

    bool Loaded = false;
    // Loads the window (hidden) when it is not loaded.
    void LoadIfNeeded();
    // Unloads it: Form_Unload, then hidden; the next use loads it again.
    void Unload();

protected:
    virtual void Form_Load() = 0;
    virtual void Form_Unload() {}

    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    void keyPressEvent(QKeyEvent *e) override;

    // The main window's caret blink: 10 stops it (the command dialogs do so
    // when they load), 600 starts it again.
    static void setCaretBlink(int intervalMs);
    // Shows the send window modally, owned by this window; returns when it
    // is closed or hidden.
    void openSendWindow();

    // Values read at load that their controls cannot show.
    QList<model::SignInfo::Unshown> Notes;
    // Names them in one message, if there are any, and forgets them.
    void reportUnshown();
    // Selects in a time list the item that a stored time names (a text key,
    // "00" when missing); one it cannot show selects "00" and is noted.
    void selectStoredTime(QComboBox *list, const QString &section, const char *key);

    // Every push button: no default button (see above).
    void noDefaultButtons();
    // Lays the window out: `frame` above, `left` and `right` (when given)
    // along the bottom at the two sides, the window no larger than that
    // unless it is sizable; then noDefaultButtons().
    void layOut(QWidget *frame, QPushButton *left, QPushButton *right);
};

namespace commands {
// Opens the send window modally, owned by `owner` (a dialog's "Set...",
// after it raised its request). The main window installs the way that hands
// the send window the values of the windows it reads; without it the send
// window is shown as it is.
extern std::function<void(QWidget *owner)> openSendWindow;
} // namespace commands

namespace commandcontrols {

// Fills a drop-down list with the numbers 0 .. count - 1 in `width` digits
// ("00" .. "59"), item k reading k; nothing selected.
void fillNumbers(QComboBox *box, int count, int width);
// A drop-down list of numbers that takes no typing.
QComboBox *numberList(QWidget *parent, int count, int width);
// A list with a tick box per item, white text on teal.
QListWidget *tickList(QWidget *parent, const QStringList &items);
// Unticks every item.
void untickAll(QListWidget *list);
bool ticked(const QListWidget *list, int i);
void setTicked(QListWidget *list, int i, bool on);

// The weekdays of the schedule lists, Sunday first.
QStringList weekdayNames();
// "File01" .. "File99".
QStringList messageFileNames();

} // namespace commandcontrols
