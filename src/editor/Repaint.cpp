// Repaint of an opened document: the canvas comes back from the stored
// picture, cell by cell, never drawn again from the items; the code string,
// counters, canvas height, message labels and caret are rebuilt from the list.
#include "editor/CanvasEditor.h"
#include "model/Module1.h"
#include "platform/PictureBox.h"

namespace editor {

using namespace Module1;

void CanvasEditor::picPrintSave(const platform::PictureBox &stored)
{
    m_view.showLabel(0, true);
    m_doc.IsFresh = false;
    // The canvas takes the height of the document's rows at once, by the one
    // rule every edit keeps (ten rows in 282 pixels, 28 more for each row
    // after the tenth), so that an opened document is as tall as it was when
    // it was saved.
    FitCanvasHeight();
    m_view.ResetVscroll();
    for (int32_t i = 1; i <= m_doc.LastItem; ++i) {
        const CanvasItem &it = m_doc.Items[size_t(i)];
        const CanvasItem &prev = m_doc.Items[size_t(i - 1)];
        const int file = it.FileNo;
        if (file > prev.FileNo) {
            // Message file starts here: the label before it loses the
            // selected look, its own label shows beside its first row.
            if (file >= 2) {
                platform::FileLabel &before = m_view.label(file - 2);
                before.Opaque = false;
                before.ForeColor = qRgb(0, 128, 255);
            }
            if (file <= kMaxMessages) {
                platform::FileLabel &own = m_view.label(file - 1);
                own.Left = m_view.label(0).Left;
                own.Top = it.Y + 6;
                m_view.showLabel(file - 1, true);
            }
        }
        const bool rowStart = it.Code == QByteArray("10");
        if (rowStart)
            continue;
        const bool paragraphEnd = it.Code == QByteArray("13");
        const int w = paragraphEnd ? 16 : it.X - prev.X;
        if (w > 0)
            platform::BitBlt(m_doc.picPrint, prev.X, prev.Y, w, kRowHeight, stored, prev.X, prev.Y);
    }
    m_doc.picPrint.Refresh();
    m_doc.CurX = m_doc.Items[size_t(m_doc.LastItem)].X;
    m_doc.CurY = m_doc.Items[size_t(m_doc.LastItem)].Y;
    PlaceCaret();
    m_view.refreshCanvas();
}

} // namespace editor
