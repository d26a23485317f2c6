#pragma once
// The graphic windows as the rest of the program reaches them: the two
// editors, loaded on first use and anew after they unload (the main window's
// Execute Lattice shows the one of the current colour mode), the editor
// reopened after a Clear, and the way the graphic list opens the send window.

#include "graphics/GraphicEditorWindow.h"

#include <functional>

class QWidget;

// The loaded single-colour editor "SingleColorEditor" and double-colour editor "TwoColorEditor".
GraphicEditorWindow &singleColorEditor();
GraphicEditorWindow &twoColorEditor();
// The editor of the current colour mode: SingleColorEditor on a single-colour sign.
GraphicEditorWindow &currentDotEditor();

namespace graphics {
// Shows the editor of the current colour mode again, modally and without an
// owner, loaded afresh; returns when it closes. An editor's Clear runs it
// after unloading itself, so the editor opens again on the shortened store.
void ReopenDotEditor();

// Opens the send window modally, owned by `owner` (the graphic list's Send,
// after it raised the graphics request). The main window installs the way
// that hands the send window the values of the windows it reads; without it
// the send window is shown as it is.
extern std::function<void(QWidget *owner)> openSendWindow;
} // namespace graphics
