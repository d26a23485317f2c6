/*
 * Selects the item in its picker, recolours that picker's picInsert and returns a pointer into the
 * picker, so the next selection or recolouring overwrites what the caller got.
 */
#include "pickers/RecolorPictures.h"

#include "model/AppContext.h"
#include "pickers/ExtendedCharPicker.h"
#include "pickers/PicturePickers.h"

namespace pickers {

const platform::PictureBox *RecolorPictures::recoloredSymbol(int n, int colorIndex)
{
    SymbolPicker &picker = symbolPicker();
    // Selecting comes first because LoadColor recolours whatever plain picture picInsert holds.
    if (!picker.picSymbol_Click(n))
        return nullptr;
    picker.LoadColor(colorIndex);
    return &picker.picInsert;
}

const platform::PictureBox *RecolorPictures::recoloredExtChar(int n, int colorIndex, model::ExtCharSet &set)
{
    ExtendedCharPicker *picker = extCharPickerFor(model::app().Sign.Country);
    if (!picker || !picker->picExtendChar_Click(n))
        return nullptr;
    picker->LoadColor(colorIndex);
    set = picker->Set.set;
    return &picker->picInsert;
}

RecolorPictures &recolorPictures()
{
    static RecolorPictures pictures;
    return pictures;
}

} // namespace pickers
