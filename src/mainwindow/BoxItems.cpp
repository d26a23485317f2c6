// The Mode, Speed and Stay Time boxes and the date, time and temperature
// items of Insert Special: at the end of the text they append their item,
// inside the text they hand over to the insertion routines.
#include "editor/ReflowParagraph.h"
#include "model/AppContext.h"
#include "editor/SelfFuction.h"
#include "mainwindow/CanvasView.h"
#include "mainwindow/ItemPictures.h"
#include "mainwindow/frmMain.h"
#include "model/Module1.h"
#include "platform/Seam.h"

using model::doc;
using model::inserts;

using namespace Module1;

namespace {

void focusCanvas(FrmMain &m)
{
    if (m.canvasView)
        m.canvasView->setFocus();
}

// Appends a picture item of the given width at the caret (the caret is at
// the end of the text), with a soft row break first when the caret X is
// above wrapAfter.
void appendPicture(FrmMain &m, int code, int n, const platform::PictureBox &pic, int width,
                   bool rowBreak)
{
    model::NewItem item;
    item.code = code;
    item.n = n;
    item.fontIndex = m.cmbFont->ListIndex();
    item.colorIndex = m.cmbColor->ListIndex();
    item.width = width;
    item.rowBreak = rowBreak;
    item.picture = &pic;
    m.followRowBreak(doc().AppendItem(item));
    m.picPrint.Refresh();
    const CanvasItem &it = doc().Items.back();
    const int font = it.FontIndex, colour = it.ColorIndex;
    m.cmbFont->setListIndex(font);
    m.cmbColor->setListIndex(colour);
}

void boxClick(FrmMain &m, int code, platform::ListBox *box, std::vector<platform::PictureBox> &pics,
              void (FrmMain::*middle)())
{
    SelfFuction::ClearSelection();
    if (m.ComboInsertOn) {
        if (doc().IsUntouched) {
            m.FirstEditBlock(true, true);
            if (code == 21)
                m.refreshCanvas();
        }
        if (!m.itemPicturesReady)
            m.InitItemPictures();
        const int n = box->ListIndex();
        if (n >= 0 && n < int(pics.size())) {
            if (Reflow::CaretAtEndForAppend())
                appendPicture(m, code, n, pics[size_t(n)], 80, doc().CurX > Reflow::kRowWidth - 80);
            else
                (m.*middle)();
        }
    }
    PlaceCaret();
    m.ComboInsertOn = true;
    focusCanvas(m);
}

// The date (isDate) or time insertion with the format code already stored.
void dateTimeInsert(FrmMain &m, bool isDate)
{
    SelfFuction::ClearSelection();
    if (doc().IsUntouched)
        m.FirstEditBlock(true, true);
    if (!m.itemPicturesReady)
        m.InitItemPictures();
    const int code = isDate ? inserts().DateFormatCode : inserts().TimeFormatCode;
    const QDateTime now = platform::seam().now();
    const QByteArray text = isDate ? ItemPictures::DateText(code, now, ItemPictures::SystemDateSeparator())
                                   : ItemPictures::TimeText(code, now, ItemPictures::SystemTimeSeparator());
    platform::PictureBox &box = isDate ? m.picDate : m.picTime;
    // Full size again before every draw (a recolouring may have narrowed it),
    // so no text is cut.
    box.setSize(isDate ? 592 : 633, 28);
    box.Cls();
    doc().SavedCurX = doc().CurX;
    doc().SavedCurY = doc().CurY;
    const bool atEnd = Reflow::CaretAtEndForAppend();
    const int w = ItemPictures::DrawTextGlyphs(box, text);
    doc().CurX = doc().SavedCurX;
    doc().CurY = doc().SavedCurY;
    if (atEnd) {
        const bool rowBreak = isDate ? doc().CurX + w > Reflow::kRowWidth : doc().CurX + w >= Reflow::kRowWidth;
        appendPicture(m, code, 0, box, w, rowBreak);
        // The boxes' font and colour are set back to what the item took; the
        // date and time keep them as they are (they are the same values).
    } else if (isDate) {
        m.MiddleAddDate(w);
    } else {
        m.MiddleAddTime(w);
    }
    PlaceCaret();
}

} // namespace

void FrmMain::lstMethod_Click() { boxClick(*this, 12, lstMethod, picMethod, &FrmMain::MiddleAddMethod); }
void FrmMain::lstSpeed_Click() { boxClick(*this, 20, lstSpeed, picSpeed, &FrmMain::MiddleAddSpeed); }
void FrmMain::lstDelay_Click() { boxClick(*this, 21, lstDelay, picPause, &FrmMain::MiddleAddDelay); }

// The Time menu items pass their format code (14, 24, 25); any other value
// keeps the format last chosen.
void FrmMain::mnuPopTime_Click(int formatCode)
{
    if (formatCode == 14 || formatCode == 24 || formatCode == 25)
        inserts().TimeFormatCode = formatCode;
    dateTimeInsert(*this, false);
}

// The Date menu items pass their format code (15, 26, 27, 28).
void FrmMain::mnuPopDate_Click(int formatCode)
{
    if (formatCode == 15 || formatCode == 26 || formatCode == 27 || formatCode == 28)
        inserts().DateFormatCode = formatCode;
    dateTimeInsert(*this, true);
}

void FrmMain::mnuTemperature_Click()
{
    SelfFuction::ClearSelection();
    if (doc().IsUntouched)
        FirstEditBlock(true, false);
    if (!itemPicturesReady)
        InitItemPictures();
    if (Reflow::CaretAtEndForAppend()) {
        appendPicture(*this, 30, 0, picTemperature, 48, doc().CurX > 512);
    } else {
        Reflow::InsertSpec spec;
        spec.code = "30";
        spec.param = "30";
        spec.picture = &picTemperature;
        spec.width = 48;
        spec.endWrapLimit = 512;
        spec.caretCodes = {"30"};
        spec.scroll = Reflow::ScrollStep::ScrollToCaret;
        Reflow::ReflowParagraph(spec);
    }
    PlaceCaret();
}
