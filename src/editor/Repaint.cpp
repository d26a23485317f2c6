// Repaint of an opened document: the canvas comes back from the stored
// picture, cell by cell, never drawn again from the items; the code string,
// counters, canvas height, message labels and caret are rebuilt from the list.
#include "mainwindow/frmMain.h"
#include "model/Module1.h"
#include "platform/PictureBox.h"

using namespace Module1;

void FrmMain::picPrintSave()
{
    showLabel(0, true);
    g_IsFresh = false;
    g_CodeString.reserve(g_LastItem + 1);
    // The canvas takes the height of the document's rows at once, by the one
    // rule every edit keeps (ten rows in 282 pixels, 28 more for each row
    // after the tenth), so that an opened document is as tall as it was when
    // it was saved.
    g_RowCount = g_Items[size_t(g_LastItem)].Row;
    FitCanvasHeight();
    ResetVscroll();
    for (int32_t i = 1; i <= g_LastItem; ++i) {
        const CanvasItem &it = g_Items[size_t(i)];
        const CanvasItem &prev = g_Items[size_t(i - 1)];
        g_CodeString.append(CodeCharOf(it));
        g_RowCount = it.Row;
        g_ParaCount = it.ParaNo;
        g_FileCount = it.FileNo;
        if (g_FileCount > prev.FileNo) {
            // Message g_FileCount starts here: the label before it loses the
            // selected look, its own label shows beside its first row.
            if (g_FileCount >= 2) {
                platform::FileLabel &before = lblFile[size_t(g_FileCount - 2)];
                before.Opaque = false;
                before.ForeColor = qRgb(0, 128, 255);
            }
            if (g_FileCount <= int(lblFile.size())) {
                platform::FileLabel &own = lblFile[size_t(g_FileCount - 1)];
                own.Left = lblFile[0].Left;
                own.Top = it.Y + 6;
                showLabel(g_FileCount - 1, true);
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
    g_CurX = g_Items[size_t(g_LastItem)].X;
    g_CurY = g_Items[size_t(g_LastItem)].Y;
    PlaceCaret();
    refreshCanvas();
}
