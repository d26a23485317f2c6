#pragma once
// Where a window opens. Every window has one of three places, given where
// the window is made, and takes it each time it is shown:
// - OnScreen: its frame centred on the available area (without panels) of
//   the screen the program is on: its owner's, else the main window's, else
//   its own, else the primary screen;
// - OnOwner: its frame centred on its owner's frame, the owner being its
//   parent window at show time (platform::seam().showModal() makes the
//   owner the parent); without a shown owner it is centred on the screen;
// - BySystem: the program sets no position, and a dialog's own default
//   (Qt centring it on its parent) stays out too: the window system places
//   it.
// A centred frame that would reach beyond the available area (an owner near
// the screen's edge) is moved inside it; a frame larger than the area keeps
// its top-left corner at the area's top-left, so its title bar stays on the
// screen.
//
// The show hook (prepareWhenShown, placeWhenShown) runs when the window is
// shown, before its own showEvent and before it reaches the screen: first
// the text fit (platform::fitTexts), which may widen the window, then the
// placement, which sees the final size. One hook per window; a second call
// changes what it does.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

enum class Placement { OnScreen, OnOwner, BySystem };

// The top-left corner of a frame of size `frame` centred on `target`, moved
// so that the frame lies inside `available` (its top-left corner at least,
// when it is larger).
QPoint centredFramePos(const QSize &frame, const QRect &target, const QRect &available);

// Places window now by kind, computing with the frame margins it reports
// (BySystem: does nothing).
void placeWindow(QWidget *window, Placement kind);

// Each time window is shown: its texts fitted (fitTexts), then placed by kind.
void prepareWhenShown(QWidget *window, Placement kind);
// Each time window is shown: placed by kind, with no text fit (a window
// whose layout sizes it).
void placeWhenShown(QWidget *window, Placement kind);

} // namespace platform
