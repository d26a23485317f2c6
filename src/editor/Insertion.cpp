// Insertion inside the text: the typed character, the Mode, Speed and Stay
// Time items and the date and time items. Each is the one ReflowParagraph in
// insertion mode with its own item, width, end wrap limit and caret codes.
#include "editor/ReflowParagraph.h"
#include "model/AppContext.h"
#include "mainwindow/ItemPictures.h"
#include "mainwindow/frmMain.h"
#include "model/Module1.h"

using model::doc;
using model::inserts;

using namespace Module1;

namespace {

void insertBoxItem(FrmMain &m, const char *code, const char *prefix, platform::ListBox *box,
                   std::vector<platform::PictureBox> &pictures)
{
    if (!m.itemPicturesReady)
        m.InitItemPictures();
    const int n = box->ListIndex();
    if (n < 0 || n >= int(pictures.size()))
        return;
    Reflow::InsertSpec spec;
    spec.code = code;
    spec.param = QByteArray(prefix) + QByteArray::number(n);
    spec.picture = &pictures[size_t(n)];
    spec.width = 80;
    spec.endWrapLimit = Reflow::kRowWidth - 80;
    spec.caretCodes = {QByteArray(code)};
    spec.scroll = Reflow::ScrollStep::ResetVscroll;
    Reflow::ReflowParagraph(spec);
}

void insertPictureText(const platform::PictureBox &box, int code, const char *param, int width,
                       QList<QByteArray> caretCodes)
{
    Reflow::InsertSpec spec;
    spec.code = QByteArray::number(code);
    spec.param = param;
    spec.picture = &box;
    spec.width = width;
    spec.endWrapLimit = Reflow::kRowWidth - width;
    spec.caretCodes = std::move(caretCodes);
    spec.scroll = Reflow::ScrollStep::ResetVscroll;
    Reflow::ReflowParagraph(spec);
}

} // namespace

void FrmMain::MiddleAddMethod() { insertBoxItem(*this, "12", "1", lstMethod, picMethod); }
void FrmMain::MiddleAddSpeed() { insertBoxItem(*this, "20", "10", lstSpeed, picSpeed); }
void FrmMain::MiddleAddDelay() { insertBoxItem(*this, "21", "11", lstDelay, picPause); }

void FrmMain::MiddleAddDate(int dateWidth)
{
    insertPictureText(picDate, inserts().DateFormatCode, "4", dateWidth, {"15", "26", "27", "28"});
}

void FrmMain::MiddleAddTime(int timeWidth)
{
    insertPictureText(picTime, inserts().TimeFormatCode, "3", timeWidth, {"14", "24", "25"});
}

void FrmMain::MiddleAdd(int keyAscii)
{
    // The glyph first, then the re-layout from the caret.
    Module1::RenderGlyphCell(Glyphs, PicEdit, keyAscii, cmbFont->ListIndex(), cmbColor->ListIndex());
    Reflow::InsertSpec spec;
    spec.code = QByteArray(1, char(keyAscii & 0xff)) + ' ';
    spec.param = "0";
    spec.picture = &PicEdit;
    spec.width = PicEdit.Width();
    spec.endWrapLimit = Reflow::GlyphEndWrapLimit(cmbFont->ListIndex());
    spec.scroll = Reflow::ScrollStep::FollowTyping;
    Reflow::ReflowParagraph(spec);
    PicEdit.setSize(16, 28);
    picPrint.Refresh();
}
