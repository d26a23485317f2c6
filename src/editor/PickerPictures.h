#pragma once
// What the recolouring of a selection (CanvasSelection::RecolorItems) asks of the
// pickers: a symbol item and an extended-character item are redrawn from the
// picker's own stored picture, selected in the picker and recoloured there
// (the picker's picSymbol_Click / picExtendChar_Click, then its LoadColor).
// The editor knows no picker window: the window layer implements this
// interface with SymbolPicker and the picker of the country set up in "Sign
// Setup" (pickers/RecolorPictures.h), and the main window installs it in its
// canvas editor (CanvasEditor::setPickerPictures). Without one, symbols and
// extended characters only take their new colour index.

#include "model/ExtendedChars.h"

namespace platform {
class PictureBox;
}

namespace editor {

class PickerPictures {
public:
    virtual ~PickerPictures() = default;

    // Symbol n (0..29) recoloured for colour entry colorIndex: the symbol
    // picker's picInsert, 48 x 28, which stays selected in the picker. Null,
    // and the picker unchanged, for any other n.
    virtual const platform::PictureBox *recoloredSymbol(int n, int colorIndex) = 0;

    // Extended character n of the current country's set recoloured for
    // colorIndex: that picker's picInsert (24 x 28, 16 x 28 for the West
    // European set), unstretched, with set telling whose it is. Null when
    // the country has no set or the set no cell n.
    virtual const platform::PictureBox *recoloredExtChar(int n, int colorIndex, model::ExtCharSet &set) = 0;
};

} // namespace editor
