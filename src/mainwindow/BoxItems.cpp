// The Mode, Speed and Stay Time boxes and the date, time and temperature
// items of Insert Special: at the end of the text they append their item,
// inside the text they hand over to the insertion routines.
#include "editor/ReflowParagraph.h"
#include "editor/SelfFuction.h"
#include "mainwindow/CanvasView.h"
#include "mainwindow/ItemPictures.h"
#include "mainwindow/frmMain.h"
#include "model/Module1.h"
#include "platform/Seam.h"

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
    g_LastItem += 1;
    g_Items.resize(size_t(g_LastItem) + 1);
    g_CodeString.append(char(code));
    if (rowBreak)
        NewRow(code);
    platform::BitBlt(m.picPrint, g_CurX, g_CurY, width, 28, pic, 0, 0);
    m.picPrint.Refresh();
    g_CurX += width;
    RecordItem(code, n);
    const CanvasItem &it = g_Items.back();
    const int font = it.FontIndex, colour = it.ColorIndex;
    m.cmbFont->setListIndex(font);
    m.cmbColor->setListIndex(colour);
}

void boxClick(FrmMain &m, int code, platform::ListBox *box, std::vector<platform::PictureBox> &pics,
              void (FrmMain::*middle)())
{
    SelfFuction::ClearSelection();
    if (m.ComboInsertOn) {
        if (g_IsUntouched) {
            m.FirstEditBlock(true, true);
            if (code == 21)
                m.refreshCanvas();
        }
        if (!m.itemPicturesReady)
            m.InitItemPictures();
        const int n = box->ListIndex();
        if (n >= 0 && n < int(pics.size())) {
            if (Reflow::CaretAtEndForAppend())
                appendPicture(m, code, n, pics[size_t(n)], 80, g_CurX > Reflow::kRowWidth - 80);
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
    if (g_IsUntouched)
        m.FirstEditBlock(true, true);
    if (!m.itemPicturesReady)
        m.InitItemPictures();
    const int code = isDate ? g_DateFormatCode : g_TimeFormatCode;
    const QDateTime now = platform::seam().now();
    const QByteArray text = isDate ? ItemPictures::DateText(code, now, ItemPictures::SystemDateSeparator())
                                   : ItemPictures::TimeText(code, now, ItemPictures::SystemTimeSeparator());
    platform::PictureBox &box = isDate ? m.picDate : m.picTime;
    // Full size again before every draw (a recolouring may have narrowed it),
    // so no text is cut.
    box.setSize(isDate ? 592 : 633, 28);
    box.Cls();
    g_SavedCurX = g_CurX;
    g_SavedCurY = g_CurY;
    const bool atEnd = Reflow::CaretAtEndForAppend();
    const int w = ItemPictures::DrawTextGlyphs(box, text);
    g_CurX = g_SavedCurX;
    g_CurY = g_SavedCurY;
    if (atEnd) {
        const bool rowBreak = isDate ? g_CurX + w > Reflow::kRowWidth : g_CurX + w >= Reflow::kRowWidth;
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
        g_TimeFormatCode = formatCode;
    dateTimeInsert(*this, false);
}

// The Date menu items pass their format code (15, 26, 27, 28).
void FrmMain::mnuPopDate_Click(int formatCode)
{
    if (formatCode == 15 || formatCode == 26 || formatCode == 27 || formatCode == 28)
        g_DateFormatCode = formatCode;
    dateTimeInsert(*this, true);
}

void FrmMain::mnuTemperature_Click()
{
    SelfFuction::ClearSelection();
    if (g_IsUntouched)
        FirstEditBlock(true, false);
    if (!itemPicturesReady)
        InitItemPictures();
    if (Reflow::CaretAtEndForAppend()) {
        appendPicture(*this, 30, 0, picTemperature, 48, g_CurX > 512);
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
