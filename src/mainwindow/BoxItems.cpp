// The Mode, Speed and Stay Time boxes and the date, time and temperature
// items of Insert Special: the window's part (selection, first edit, focus);
// the editor inserts the item at the caret, at the end or inside the text.
#include "mainwindow/CanvasView.h"
#include "mainwindow/MainWindow.h"
#include "model/AppContext.h"

namespace {

void boxClick(MainWindow &m, int code, platform::ListBox *box)
{
    m.ClearSelection();
    if (m.ComboInsertOn) {
        if (m.app.Doc.IsUntouched) {
            m.FirstEditBlock(true, true);
            if (code == 21)
                m.refreshCanvas();
        }
        m.Editor.InsertBoxItem(code, box->ListIndex());
    }
    m.Editor.PlaceCaret();
    m.ComboInsertOn = true;
    m.focusCanvas();
}

// The date (isDate) or time insertion with the format code already stored.
void dateTimeInsert(MainWindow &m, bool isDate)
{
    m.ClearSelection();
    if (m.app.Doc.IsUntouched)
        m.FirstEditBlock(true, true);
    m.Editor.InsertDateTime(isDate);
}

} // namespace

void MainWindow::lstMethod_Click() { boxClick(*this, 12, lstMethod); }
void MainWindow::lstSpeed_Click() { boxClick(*this, 20, lstSpeed); }
void MainWindow::lstDelay_Click() { boxClick(*this, 21, lstDelay); }

// The Time menu items pass their format code (14, 24, 25); any other value
// keeps the format last chosen.
void MainWindow::mnuPopTime_Click(int formatCode)
{
    if (formatCode == 14 || formatCode == 24 || formatCode == 25)
        app.Inserts.TimeFormatCode = formatCode;
    dateTimeInsert(*this, false);
}

// The Date menu items pass their format code (15, 26, 27, 28).
void MainWindow::mnuPopDate_Click(int formatCode)
{
    if (formatCode == 15 || formatCode == 26 || formatCode == 27 || formatCode == 28)
        app.Inserts.DateFormatCode = formatCode;
    dateTimeInsert(*this, true);
}

void MainWindow::mnuTemperature_Click()
{
    ClearSelection();
    if (app.Doc.IsUntouched)
        FirstEditBlock(true, false);
    Editor.InsertTemperature();
}
