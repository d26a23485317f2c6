#include "pickers/PickerStandIns.h"

#define LOADED_WINDOW(Type, accessor)          \
    Type &accessor()                           \
    {                                          \
        static QPointer<Type> slot;            \
        return loadedWindow(slot);             \
    }

LOADED_WINDOW(FrmBeep, frmBeep)
LOADED_WINDOW(FrmSymbol, frmSymbol)
LOADED_WINDOW(FrmBitMap, frmBitMap)
LOADED_WINDOW(FrmCartoon, frmCartoon)
LOADED_WINDOW(FrmUserBitMap, frmUserBitMap)
