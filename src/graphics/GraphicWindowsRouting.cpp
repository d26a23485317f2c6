/*
 * Loads each colour mode's editor lazily, keeping one per mode and making a new one after unload.
 * It also supplies the default way to open the send window.
 */
#include "graphics/GraphicWindowsRouting.h"

#include "comm/SendWindow.h"
#include "model/AppContext.h"
#include "platform/Seam.h"

#include <QPointer>

namespace {
template <bool Single>
GraphicEditorWindow &editor()
{
    // Each template argument gets its own static slot. The QPointer goes null once the editor is
    // deleted.
    static QPointer<GraphicEditorWindow> slot;
    if (!slot || slot->isUnloaded())
        slot = new GraphicEditorWindow(Single);
    return *slot;
}
} // namespace

GraphicEditorWindow &singleColorEditor() { return editor<true>(); }
GraphicEditorWindow &twoColorEditor() { return editor<false>(); }
GraphicEditorWindow &currentDotEditor() { return model::app().Sign.IsSingleColor ? singleColorEditor() : twoColorEditor(); }

void graphics::ReopenDotEditor() { platform::seam().showModal(&currentDotEditor(), nullptr); }

// This default shows the send window directly. The main window may replace it.
std::function<void(QWidget *owner)> graphics::openSendWindow = [](QWidget *owner) { ShowSendWindow(owner); };
