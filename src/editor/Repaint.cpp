// Showing an opened document: the document has laid the stored picture in
// as its canvas (Document::LoadCanvas: the items' cells, never drawn again
// from the items); the message labels, scroll range and caret follow the
// list.
#include "editor/CanvasEditor.h"
#include "model/CanvasItems.h"
#include "platform/PictureBox.h"

namespace editor {

using namespace CanvasItems;

void CanvasEditor::picPrintSave()
{
    m_view.showLabel(0, true);
    m_doc.IsFresh = false;
    // The canvas has the height of the document's rows, by the one rule
    // every edit keeps (ten rows in 282 pixels, 28 more for each row after
    // the tenth), so that an opened document is as tall as it was when it
    // was saved; the label strip follows it.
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
    }
    m_doc.picPrint.Refresh();
    m_doc.CurX = m_doc.Items[size_t(m_doc.LastItem)].X;
    m_doc.CurY = m_doc.Items[size_t(m_doc.LastItem)].Y;
    PlaceCaret();
    m_view.refreshCanvas();
}

} // namespace editor
