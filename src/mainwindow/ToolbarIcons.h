#pragma once
// The pictures of the main window's toolbar buttons, drawn in code.

#include <QIcon>

// The picture of toolbar button index (1 New, 3 Open, 5 Save, 7 Execute
// lattice, 9 Send, 11 Exit); a null icon for any other index.
QIcon toolbarIcon(int index);
