/*
 * Keeps the canvas model in step as items are appended. RecordItem fills the spare last element of
 * g_Items, and CodeFor and ParamFor supply its fixed-width texts. NewRow records a row start,
 * extends g_CodeString, grows g_Items by one spare slot and scrolls once more than ten rows exist.
 * CodeCharOf and CodeStringOf rebuild the code string from the items, one byte per item, and
 * ResetState clears the shared variables.
 */
#include "model/Module1.h"
#include "mainwindow/frmMain.h"

// Example: fixed("15", 3) gives "15 ", and fixed("abcd", 2) gives "ab".
QByteArray CanvasItem::fixed(const QByteArray &text, int width)
{
    QByteArray out = text.left(width);
    while (out.size() < width)
        out.append(' ');
    return out;
}

namespace Module1 {

char CodeCharOf(const CanvasItem &item)
{
    const QByteArray trimmed = item.Code.trimmed();
    // A typed character is stored as the character plus a blank, so trimmed it is shorter than 2;
    // an all-blank Code gives a blank byte.
    if (trimmed.size() < 2)
        return item.Code.isEmpty() ? char(32) : item.Code.at(0);
    bool ok = false;
    const int v = trimmed.toInt(&ok);
    // A numeric Code such as "10" yields byte 10; a Code that is not a number yields byte 0.
    return char(ok ? v : 0);
}

QByteArray CodeStringOf(const std::vector<CanvasItem> &items, int32_t last)
{
    QByteArray s;
    s.reserve(last + 1);
    // Stops at last or at the list's end, whichever comes first.
    for (int32_t k = 0; k <= last && k < int32_t(items.size()); ++k)
        s.append(CodeCharOf(items[size_t(k)]));
    return s;
}

void RebuildCodeString() { g_CodeString = CodeStringOf(g_Items, g_LastItem); }

QByteArray CodeFor(int code)
{
    // Example: 15 gives "15", while 65 gives "A ".
    if (code == 10 || (code >= 12 && code <= 28) || code == 30)
        return QByteArray::number(code);
    QByteArray c(1, char(code & 0xff));
    c.append(' ');
    return c;
}

QByteArray ParamFor(int code, int n)
{
    QByteArray p;
    const QByteArray num = QByteArray::number(n);
    switch (code) {
    case 10: p = "7"; break;
    case 12: p = "1" + num; break;
    case 13: p = "2"; break;
    case 14: case 24: case 25: p = "3"; break;
    case 15: case 26: case 27: case 28: p = "4"; break;
    case 16: p = "5" + num; break;
    case 17: p = "6" + num; break;
    case 18: p = "8" + num; break;
    case 19: p = "9" + num; break;
    case 20: p = "10" + num; break;
    case 21: p = "11" + num; break;
    case 22: p = "12" + num; break;
    case 23: p = "5" + num; break;
    case 30: p = "30"; break;
    default: p = "0"; break;
    }
    // The prefix plus the index can pass 3 bytes: code 20 with n 15 gives "1015", cut to "101".
    return CanvasItem::fixed(p, 3);
}

void RecordItem(int code, int n)
{
    // The item is written into the spare last element, so an empty list has nothing to fill.
    if (g_Items.empty())
        return;
    CanvasItem &it = g_Items.back();
    it.Row = g_RowCount;
    it.Index = g_LastItem;
    it.X = g_CurX;
    it.Y = g_CurY;
    it.Code = CodeFor(code);
    FrmMain &m = frmMain();
    it.FontIndex = m.cmbFont->ListIndex();
    it.ColorIndex = m.cmbColor->ListIndex();
    it.Param = ParamFor(code, n);
    it.FileNo = g_FileCount;
    it.ParaNo = g_ParaCount;
}

void PlaceCaret()
{
    FrmMain &m = frmMain();
    m.Cur.Width = 2;
    m.Cur.Height = 30;
    m.Cur.Left = g_CurX;
    m.Cur.Top = g_CurY;
    m.refreshCanvas();
}

void NewRow(int code)
{
    FrmMain &m = frmMain();
    g_RowCount += 1;
    g_CurX = 0;
    // Example: row 3 starts at Y = 2 * 28 = 56.
    g_CurY = (g_RowCount - 1) * kRowHeight;
    RecordItem(10, 0);
    // Drops bytes from g_LastItem on, then appends the row start byte 10 and the byte of the item
    // that follows it.
    g_CodeString = g_CodeString.left(g_LastItem);
    g_CodeString.append(char(10));
    g_CodeString.append(char(code & 0xff));
    g_LastItem += 1;
    // Keeps one spare element past g_LastItem for the next RecordItem.
    g_Items.resize(size_t(g_LastItem) + 1);
    if (g_RowCount < 11)
        return;
    // The canvas grows by one row and scrolls to its end. The scroll bar counts
    // rows; the end state is computed directly in 32-bit arithmetic, so rows
    // far past a 16-bit limit keep working.
    m.picPrint.setHeight(m.picPrint.Height() + kRowHeight);
    g_ScrollMaxPx = (g_RowCount - 10) * kRowHeight;
    m.picPrint.Top = -(g_RowCount - 10) * kRowHeight;
    const int rows = g_RowCount - 10;
    // Signals stay blocked while the maximum and value change, so the change handler runs once, by
    // the explicit call below.
    m.VScroll1->blockSignals(true);
    m.VScroll1->setMax(rows);
    m.VScroll1->setValue(rows);
    m.VScroll1->blockSignals(false);
    m.VScroll1_Change();
}

void ResetState()
{
    g_Items.clear();
    g_ScratchItems.clear();
    g_LastItem = 0;
    g_CodeString.clear();
    g_RowCount = g_ParaCount = g_FileCount = 0;
    g_CurX = g_CurY = g_SavedCurX = g_SavedCurY = 0;
    g_ScrollMaxPx = 0;
    g_IsUntouched = g_IsFresh = g_IsSaved = false;
    g_FileLoaded = false;
    g_SignWidth = g_SignWidthPadded = 0;
    g_IsSingleColor = false;
    g_IniSingleColor = 0;
    g_Country.clear();
    g_TimeFormatCode = 14;
    g_DateFormatCode = 15;
    g_GraphicSetFile.clear();
    g_DeleteNoAsk = false;
    g_ReqTest = g_ReqHourlyAlarm = g_ReqSetTime = g_ReqAlarm = false;
    g_ReqWorkTimeOff = g_ReqWorkTimeOn = g_ReqSchedule = g_ReqGraphics = false;
    g_ReqRunFile = g_ReqTempAdjust = g_ReqTempCancel = g_HourlyAlarmOn = false;
    g_SelStart = g_SelEnd = 0;
    g_SelDragging = g_SelActive = false;
}

} // namespace Module1
