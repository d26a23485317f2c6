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
// A centred frame whose top-left corner would leave the available area
// (a window larger than the screen, or an owner near the screen's edge) is
// moved so that its top-left corner lies inside it.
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
// into `available` where it would lie outside it.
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
