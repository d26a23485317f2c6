#include "pickers/PickerStandIns.h"

#define LOADED_WINDOW(Type, accessor)          \
    Type &accessor()                           \
    {                                          \
        static QPointer<Type> slot;            \
        return loadedWindow(slot);             \
    }

LOADED_WINDOW(FrmEuropeExtendchar, frmEuropeExtendchar)
LOADED_WINDOW(FrmGreekExtendChar, frmGreekExtendChar)
LOADED_WINDOW(FrmBulExtendChar, frmBulExtendChar)
LOADED_WINDOW(FrmTEQExtendchar, frmTEQExtendchar)
