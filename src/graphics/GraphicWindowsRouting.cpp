#include "graphics/GraphicWindowsRouting.h"

#include "comm/frmSend.h"
#include "model/AppContext.h"
#include "platform/Seam.h"

#include <QPointer>

namespace {
template <bool Single>
FrmDot &editor()
{
    static QPointer<FrmDot> slot;
    if (!slot || slot->isUnloaded())
        slot = new FrmDot(Single);
    return *slot;
}
} // namespace

FrmDot &frmDot() { return editor<true>(); }
FrmDot &frmDotDou() { return editor<false>(); }
FrmDot &currentDotEditor() { return model::app().Sign.IsSingleColor ? frmDot() : frmDotDou(); }

void graphics::ReopenDotEditor() { platform::seam().showModal(&currentDotEditor(), nullptr); }

std::function<void(QWidget *owner)> graphics::openSendWindow = [](QWidget *owner) { ShowSendWindow(owner); };
