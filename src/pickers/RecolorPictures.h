#pragma once
// The pickers' side of the recolouring of a selection: the symbol picker
// and the extended-character picker of the country set up in "Sign Setup"
// select the item's picture and recolour it (loading the window hidden when
// it is not loaded; it stays loaded, its selection the last picture asked
// for, "Insert" enabled). The main window installs it in its canvas editor.

#include "editor/PickerPictures.h"

namespace pickers {

class RecolorPictures : public editor::PickerPictures {
public:
    const platform::PictureBox *recoloredSymbol(int n, int colorIndex) override;
    const platform::PictureBox *recoloredExtChar(int n, int colorIndex, model::ExtCharSet &set) override;
};

// The program's one instance.
RecolorPictures &recolorPictures();

} // namespace pickers
