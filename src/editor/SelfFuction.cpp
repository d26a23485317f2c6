#include "editor/SelfFuction.h"
#include "mainwindow/frmMain.h"
#include "model/Module1.h"

namespace SelfFuction {

void ClearSelection()
{
    using namespace Module1;
    FrmMain &m = frmMain();
    if (g_SelActive) {
        g_SelStart = 0;
        g_SelEnd = 0;
        g_SelDragging = false;
        g_SelActive = false;
        platform::BitBlt(m.picPrint, 0, 0, m.PicBuff.Width(), m.PicBuff.Height(), m.PicBuff, 0, 0);
        m.refreshCanvas();
    } else {
        m.PicBuff.setSize(m.picPrint.Width(), m.picPrint.Height());
        platform::BitBlt(m.PicBuff, 0, 0, m.picPrint.Width(), m.picPrint.Height(), m.picPrint, 0, 0);
    }
}

void RecolorItems(int first, int last)
{
    // Recolouring of a selection is not built yet: the items keep their colour.
    (void)first;
    (void)last;
}

} // namespace SelfFuction
