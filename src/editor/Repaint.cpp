// Repaint of an opened document: the canvas comes back from the stored
// picture, cell by cell, never drawn again from the items; the code string,
// counters, canvas height, message labels and caret are rebuilt from the list.
#include "mainwindow/frmMain.h"
#include "model/AppContext.h"
#include "model/Module1.h"
#include "platform/PictureBox.h"

using model::doc;

using namespace Module1;

void FrmMain::picPrintSave()
{
    showLabel(0, true);
    doc().IsFresh = false;
    // The canvas takes the height of the document's rows at once, by the one
    // rule every edit keeps (ten rows in 282 pixels, 28 more for each row
    // after the tenth), so that an opened document is as tall as it was when
    // it was saved.
    FitCanvasHeight();
    ResetVscroll();
    for (int32_t i = 1; i <= doc().LastItem; ++i) {
        const CanvasItem &it = doc().Items[size_t(i)];
        const CanvasItem &prev = doc().Items[size_t(i - 1)];
        const int file = it.FileNo;
        if (file > prev.FileNo) {
            // Message file starts here: the label before it loses the
            // selected look, its own label shows beside its first row.
            if (file >= 2) {
                platform::FileLabel &before = lblFile[size_t(file - 2)];
                before.Opaque = false;
                before.ForeColor = qRgb(0, 128, 255);
            }
            if (file <= int(lblFile.size())) {
                platform::FileLabel &own = lblFile[size_t(file - 1)];
                own.Left = lblFile[0].Left;
                own.Top = it.Y + 6;
                showLabel(file - 1, true);
            }
        }
        const bool rowStart = it.Code == QByteArray("10");
        if (rowStart)
            continue;
        const bool paragraphEnd = it.Code == QByteArray("13");
        const int w = paragraphEnd ? 16 : it.X - prev.X;
        if (w > 0)
            platform::BitBlt(picPrint, prev.X, prev.Y, w, kRowHeight, picSave, prev.X, prev.Y);
    }
    picPrint.Refresh();
    doc().CurX = doc().Items[size_t(doc().LastItem)].X;
    doc().CurY = doc().Items[size_t(doc().LastItem)].Y;
    PlaceCaret();
    refreshCanvas();
}
