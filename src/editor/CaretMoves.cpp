// Caret movement on the canvas (arrows, End), the message labels, font and
// colour boxes and scroll position that follow it, and the caret blink.
#include "mainwindow/CanvasView.h"
#include "mainwindow/frmMain.h"
#include "model/Module1.h"

#include <QApplication>
#include <cmath>

using namespace Module1;

namespace {

const CanvasItem &item(int k) { return g_Items[size_t(k)]; }

// The last item (highest index) of message j, or -1.
int lastItemOfMessage(int j)
{
    for (int k = g_LastItem; k >= 0; --k)
        if (item(k).FileNo == j)
            return k;
    return -1;
}

int firstItemAtY(int y)
{
    for (int k = 0; k <= g_LastItem; ++k)
        if (item(k).Y == y)
            return k;
    return -1;
}

int lastItemAtY(int y)
{
    for (int k = g_LastItem; k >= 0; --k)
        if (item(k).Y == y)
            return k;
    return -1;
}

// Puts the caret on row y, at the smallest item end of that row that is not
// left of the caret's x (the caller has handled an x beyond the row's end).
void snapToRow(int y)
{
    g_CurY = y;
    for (int m = 1; m <= g_LastItem; ++m) {
        if (item(m).Y == y && item(m - 1).X < g_CurX && g_CurX < item(m).X) {
            g_CurX = item(m).X;
            return;
        }
    }
}

} // namespace

void FrmMain::boxesFollow(int k)
{
    if (k < 0 || k > g_LastItem)
        return;
    const int font = item(k).FontIndex;
    const int color = item(k).ColorIndex;
    // Entries out of range leave the box as it is.
    cmbFont->setListIndex(font);
    cmbColor->setListIndex(color);
}

void FrmMain::setLabelSelected(int index, bool selected)
{
    if (index < 0 || index >= int(lblFile.size()))
        return;
    // One label at a time carries the selected look: selecting a label
    // takes the look from every other one (a drag may have left the caret in
    // another message than the selected label's, so the label the caret
    // leaves is not always the one a move unselects).
    if (selected) {
        SelectLabel(index);
        return;
    }
    platform::FileLabel &l = lblFile[size_t(index)];
    if (!l.Visible)
        return;   // a hidden label keeps the reset look
    l.Opaque = false;
    l.ForeColor = qRgb(0, 128, 255);
    if (labelStrip)
        labelStrip->update();
}

bool FrmMain::isInFront() const
{
    return QApplication::activeWindow() == this;
}

void FrmMain::MoveLeft()
{
    const int i = caretItem();
    if (i < 0)
        return;
    for (int j = 1; j <= g_FileCount; ++j) {
        const int k = lastItemOfMessage(j);
        if (k >= 0 && g_CurY == item(k).Y + kRowHeight && g_CurX == 0) {
            setLabelSelected(j - 1, true);
            setLabelSelected(j, false);
            break;
        }
    }
    if (item(i).X == 0) {
        const int row = item(i).Row;
        if (row >= 10) {
            VScroll1->setValue(row - 10);
            ResetVscroll();
        } else {
            VScroll1->setValue(0);
        }
    }
    if (i - 1 <= 0) {
        g_CurX = 0;
        g_CurY = 0;
    } else {
        g_CurX = item(i - 1).X;
        g_CurY = item(i - 1).Y;
        boxesFollow(i - 1);
    }
    PlaceCaret();
}

void FrmMain::MoveRight()
{
    int i = caretItem();
    if (i < 0 || i >= g_LastItem)
        return;
    if (item(i + 1).isParagraphEnd()) {
        i += 1;
        if (i >= g_LastItem)
            return;
    }
    const int t = i + 1;
    g_CurX = item(t).X;
    g_CurY = item(t).Y;
    for (int k = 1; k <= g_FileCount; ++k) {
        const int m = lastItemOfMessage(k);
        if (m >= 0 && g_CurY == item(m).Y + kRowHeight && g_CurX == 0) {
            setLabelSelected(k, true);
            setLabelSelected(k - 1, false);
            break;
        }
    }
    boxesFollow(t);
    if (VScroll1->Value() < VScroll1->Max() && g_CurY > 224) {
        VScroll1->setValue(int(std::nearbyint(g_CurY / 28.0 - 9)));
        ResetVscroll();
    }
    PlaceCaret();
}

void FrmMain::MoveUp()
{
    if (g_CurY == 0)
        return;
    const int s = firstItemAtY(g_CurY);
    const int a = lastItemAtY(g_CurY - kRowHeight);
    if (s < 0 || a < 0)
        return;
    const int fa = item(a).FileNo;
    if (fa >= 1 && fa <= g_FileCount) {
        setLabelSelected(fa - 1, true);
        setLabelSelected(fa, false);
    }
    if (VScroll1->Value() > 0) {
        VScroll1->setValue(VScroll1->Value() - 1);
        ResetVscroll();
    }
    if (g_CurX > item(a).X) {
        g_CurX = item(a).X;
        g_CurY = item(a).Y;
        PlaceCaret();
        return;
    }
    snapToRow(g_CurY - kRowHeight);
    boxesFollow(s);
    PlaceCaret();
}

void FrmMain::MoveDown()
{
    if (g_CurY == item(g_LastItem).Y)
        return;
    const int s = firstItemAtY(g_CurY);
    const int b = lastItemAtY(g_CurY + kRowHeight);
    if (s < 0 || b < 0)
        return;
    const int fb = item(b).FileNo;
    for (int j = 1; j <= g_FileCount; ++j)
        setLabelSelected(j - 1, j == fb);
    if (VScroll1->Value() < VScroll1->Max() && g_CurY >= 224) {
        VScroll1->setValue(VScroll1->Value() + 1);
        ResetVscroll();
    }
    if (g_CurX > item(b).X) {
        g_CurX = item(b).X;
        g_CurY = item(b).Y;
        PlaceCaret();
        return;
    }
    snapToRow(g_CurY + kRowHeight);
    boxesFollow(s);
    PlaceCaret();
}

void FrmMain::PutCurEnd()
{
    const int i = caretItem();
    if (i < 0)
        return;
    const int r = item(i).Row;
    for (int k = g_LastItem; k >= 0; --k) {
        if (item(k).Row == r) {
            g_CurX = item(k).X;
            break;
        }
    }
    PlaceCaret();
}

void FrmMain::Timer1_Timer()
{
    // "FILE 01" hidden (a Backspace on the empty canvas) while the canvas
    // holds items again: shown at the next tick, whatever the tick does with
    // the caret, also the last one before another window stops the timer.
    if (!lblFile[0].Visible && g_LastItem > 0)
        showLabel(0, true);
    if (Timer1.interval() == 10) {
        // Another window asked for the caret to hide: one last tick.
        Cur.Visible = false;
        Timer1.setInterval(0);
        Timer1.stop();
        refreshCanvas();
        return;
    }
    if (Cur.Visible) {
        Cur.Visible = false;
        refreshCanvas();
        return;
    }
    Cur.Visible = isInFront();
    refreshCanvas();
}
