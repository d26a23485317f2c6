#include "platform/WindowPlacement.h"

#include "platform/TextFit.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace platform {

namespace {

// The window's owner: its parent window, while that is shown.
QWidget *shownOwner(const QWidget *window)
{
    QWidget *parent = window->parentWidget();
    QWidget *owner = parent ? parent->window() : nullptr;
    return owner && owner->isVisible() ? owner : nullptr;
}

// The program's main window, while it is shown.
QWidget *shownMainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w) && w->isVisible())
            return w;
    return nullptr;
}

// The screen the program is on, as seen from window: its owner's, the main
// window's, its own; the primary screen when none of them is known.
QScreen *screenFor(const QWidget *window)
{
    if (QWidget *parent = window->parentWidget())
        if (QScreen *s = parent->window()->screen())
            return s;
    if (QWidget *main = shownMainWindow(); main && main != window)
        if (QScreen *s = main->screen())
            return s;
    if (QScreen *s = window->screen())
        return s;
    return QGuiApplication::primaryScreen();
}

// The one show hook of a window: the text fit, then the placement.
class ShowHook : public QObject {
public:
    explicit ShowHook(QWidget *window) : QObject(window) { window->installEventFilter(this); }

    bool fit = false;
    Placement kind = Placement::OnScreen;

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Show || o != parent())
            return false;
        auto *window = static_cast<QWidget *>(o);
        if (fit)
            fitTexts(window);
        // A show of the window system's own (a minimised window restored)
        // keeps the window where it is.
        if (e->spontaneous())
            return false;
        if (kind != Placement::BySystem) {
            placeWindow(window, kind);
            return false;
        }
        if (window->testAttribute(Qt::WA_Moved))
            return false;   // the program placed it after all: it stays there
        // The window takes its show with its position marked as set, which
        // keeps a dialog from centring itself on its parent, and unmarked
        // again before it reaches the screen, so that the window system
        // chooses the place.
        window->setAttribute(Qt::WA_Moved);
        static_cast<QObject *>(window)->event(e);
        window->setAttribute(Qt::WA_Moved, false);
        return true;
    }
};

ShowHook &hookOf(QWidget *window)
{
    for (QObject *c : window->children())
        if (auto *hook = dynamic_cast<ShowHook *>(c))
            return *hook;
    return *new ShowHook(window);
}

} // namespace

QPoint centredFramePos(const QSize &frame, const QRect &target, const QRect &available)
{
    const int x = target.x() + (target.width() - frame.width()) / 2;
    const int y = target.y() + (target.height() - frame.height()) / 2;
    // Whole inside the area where it fits; else from the area's top-left.
    const int right = available.x() + available.width() - frame.width();
    const int bottom = available.y() + available.height() - frame.height();
    return {std::max(available.left(), std::min(x, right)), std::max(available.top(), std::min(y, bottom))};
}

void placeWindow(QWidget *window, Placement kind)
{
    if (!window || !window->isWindow() || kind == Placement::BySystem)
        return;
    if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    QScreen *screen = screenFor(window);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QWidget *owner = kind == Placement::OnOwner ? shownOwner(window) : nullptr;
    const QRect target = owner ? owner->frameGeometry() : available;
    // A window's position is that of its frame.
    window->move(centredFramePos(window->frameGeometry().size(), target, available));
}

void prepareWhenShown(QWidget *window, Placement kind)
{
    ShowHook &hook = hookOf(window);
    hook.fit = true;
    hook.kind = kind;
}

void placeWhenShown(QWidget *window, Placement kind)
{
    ShowHook &hook = hookOf(window);
    hook.fit = false;
    hook.kind = kind;
}

} // namespace platform
