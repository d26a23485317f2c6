#pragma once
// Room for the texts of a window placed by numbers. The windows set their
// controls' geometry from fixed pixel positions; with a larger system font a
// box, label or button of that size cuts its text. fitTexts widens each such
// control to the width its text needs and keeps the order and spacing of the
// row: whatever stood to its right in the same row moves right by as much, a
// frame grows around what it holds, a frame that reached the right edge of
// its row grows with it, and the window grows as needed. A text that the
// fixed places let run into the text beside it (a label into its box) moves
// that neighbour clear of it, and the rest of the row with it. Nothing is
// ever narrowed, moved left or up; a control whose text fits and that runs
// into nothing stays where it is.
// Controls placed by a layout are left to it, and picture areas (any widget
// of the program's own kinds) keep their size.

class QWidget;

namespace platform {

// The width control w needs to show its text whole: a label's text (a
// word-wrapped label: within its height), a button's, option or check box's
// caption, a list box's widest entry with its arrow, a text box's text, a
// frame's caption. 0 for a control without text.
int textWidthNeeded(const QWidget *w);

// Widens what must be widened in window now (see above). A window runs it
// each time it is shown, before it is drawn and placed (its list boxes then
// hold the entries they are shown with): platform::prepareWhenShown.
void fitTexts(QWidget *window);

} // namespace platform
