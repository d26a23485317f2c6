// Insertion inside the text: the typed character, the Mode, Speed and Stay
// Time items and the date and time items. Each is the one ReflowParagraph in
// insertion mode with its own InsertSpec row: item, width, end wrap limit
// and caret codes.
#include "editor/CanvasEditor.h"
#include "model/CanvasItems.h"
#include "model/InsertChoices.h"

namespace editor {

using namespace CanvasItems;
using namespace GlyphCells;

namespace {

// A box's entry n (80 pixels), the caret after it.
void insertBoxItem(CanvasEditor &ed, int code, std::vector<platform::PictureBox> &pictures, int n)
{
    if (!ed.itemPicturesReady)
        ed.InitItemPictures();
    if (n < 0 || n >= int(pictures.size()))
        return;
    Reflow::ReflowParagraph(ed, Reflow::InsertSpec::ForItem(code, n, &pictures[size_t(n)], 80));
}

// A date or time drawn in box, the caret after the first item of its kind.
void insertPictureText(CanvasEditor &ed, const platform::PictureBox &box, int code, int width,
                       QList<QByteArray> caretCodes)
{
    Reflow::InsertSpec spec = Reflow::InsertSpec::ForItem(code, 0, &box, width);
    spec.caretCodes = std::move(caretCodes);
    Reflow::ReflowParagraph(ed, spec);
}

} // namespace

void CanvasEditor::MiddleAddMethod(int n) { insertBoxItem(*this, 12, picMethod, n); }
void CanvasEditor::MiddleAddSpeed(int n) { insertBoxItem(*this, 20, picSpeed, n); }
void CanvasEditor::MiddleAddDelay(int n) { insertBoxItem(*this, 21, picPause, n); }

void CanvasEditor::MiddleAddDate(int dateWidth)
{
    insertPictureText(*this, picDate, m_inserts.DateFormatCode, dateWidth, {"15", "26", "27", "28"});
}

void CanvasEditor::MiddleAddTime(int timeWidth)
{
    insertPictureText(*this, picTime, m_inserts.TimeFormatCode, timeWidth, {"14", "24", "25"});
}

void CanvasEditor::MiddleAdd(int keyAscii)
{
    // The glyph first, then the re-layout from the caret.
    RenderGlyphCell(Glyphs, PicEdit, keyAscii, m_view.fontIndex(), m_view.colorIndex());
    Reflow::InsertSpec spec;
    spec.code = QByteArray(1, char(keyAscii & 0xff)) + ' ';
    spec.param = "0";
    spec.picture = &PicEdit;
    spec.width = PicEdit.Width();
    spec.endWrapLimit = Reflow::GlyphEndWrapLimit(m_view.fontIndex());
    spec.scroll = Reflow::ScrollStep::FollowTyping;
    Reflow::ReflowParagraph(*this, spec);
    PicEdit.setSize(16, 28);
    m_doc.picPrint.Refresh();
}

} // namespace editor
