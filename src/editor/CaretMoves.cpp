// Caret movement on the canvas (arrows, End), the message labels, font and
// colour boxes and scroll position that follow it, and the caret blink.
#include "mainwindow/CanvasView.h"
#include "model/AppContext.h"
#include "mainwindow/frmMain.h"
#include "model/Module1.h"

#include <QApplication>
#include <cmath>

using model::doc;

using namespace Module1;

namespace {

const CanvasItem &item(int k) { return doc().Items[size_t(k)]; }

// The last item (highest index) of message j, or -1.
int lastItemOfMessage(int j)
{
    for (int k = doc().LastItem; k >= 0; --k)
        if (item(k).FileNo == j)
            return k;
    return -1;
}

int firstItemAtY(int y)
{
    for (int k = 0; k <= doc().LastItem; ++k)
        if (item(k).Y == y)
            return k;
    return -1;
}

int lastItemAtY(int y)
{
    for (int k = doc().LastItem; k >= 0; --k)
        if (item(k).Y == y)
            return k;
    return -1;
}

// Puts the caret on row y, at the smallest item end of that row that is not
// left of the caret's x (the caller has handled an x beyond the row's end).
void snapToRow(int y)
{
    doc().CurY = y;
    for (int m = 1; m <= doc().LastItem; ++m) {
        if (item(m).Y == y && item(m - 1).X < doc().CurX && doc().CurX < item(m).X) {
            doc().CurX = item(m).X;
            return;
        }
    }
}

} // namespace

void FrmMain::boxesFollow(int k)
{
    if (k < 0 || k > doc().LastItem)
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
    for (int j = 1; j <= doc().FileCount; ++j) {
        const int k = lastItemOfMessage(j);
        if (k >= 0 && doc().CurY == item(k).Y + kRowHeight && doc().CurX == 0) {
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
        doc().CurX = 0;
        doc().CurY = 0;
    } else {
        doc().CurX = item(i - 1).X;
        doc().CurY = item(i - 1).Y;
        boxesFollow(i - 1);
    }
    PlaceCaret();
}

void FrmMain::MoveRight()
{
    int i = caretItem();
    if (i < 0 || i >= doc().LastItem)
        return;
    if (item(i + 1).isParagraphEnd()) {
        i += 1;
        if (i >= doc().LastItem)
            return;
    }
    const int t = i + 1;
    doc().CurX = item(t).X;
    doc().CurY = item(t).Y;
    for (int k = 1; k <= doc().FileCount; ++k) {
        const int m = lastItemOfMessage(k);
        if (m >= 0 && doc().CurY == item(m).Y + kRowHeight && doc().CurX == 0) {
            setLabelSelected(k, true);
            setLabelSelected(k - 1, false);
            break;
        }
    }
    boxesFollow(t);
    if (VScroll1->Value() < VScroll1->Max() && doc().CurY > 224) {
        VScroll1->setValue(int(std::nearbyint(doc().CurY / 28.0 - 9)));
        ResetVscroll();
    }
    PlaceCaret();
}

void FrmMain::MoveUp()
{
    if (doc().CurY == 0)
        return;
    const int s = firstItemAtY(doc().CurY);
    const int a = lastItemAtY(doc().CurY - kRowHeight);
    if (s < 0 || a < 0)
        return;
    const int fa = item(a).FileNo;
    if (fa >= 1 && fa <= doc().FileCount) {
        setLabelSelected(fa - 1, true);
        setLabelSelected(fa, false);
    }
    if (VScroll1->Value() > 0) {
        VScroll1->setValue(VScroll1->Value() - 1);
        ResetVscroll();
    }
    if (doc().CurX > item(a).X) {
        doc().CurX = item(a).X;
        doc().CurY = item(a).Y;
        PlaceCaret();
        return;
    }
    snapToRow(doc().CurY - kRowHeight);
    boxesFollow(s);
    PlaceCaret();
}

void FrmMain::MoveDown()
{
    if (doc().CurY == item(doc().LastItem).Y)
        return;
    const int s = firstItemAtY(doc().CurY);
    const int b = lastItemAtY(doc().CurY + kRowHeight);
    if (s < 0 || b < 0)
        return;
    const int fb = item(b).FileNo;
    for (int j = 1; j <= doc().FileCount; ++j)
        setLabelSelected(j - 1, j == fb);
    if (VScroll1->Value() < VScroll1->Max() && doc().CurY >= 224) {
        VScroll1->setValue(VScroll1->Value() + 1);
        ResetVscroll();
    }
    if (doc().CurX > item(b).X) {
        doc().CurX = item(b).X;
        doc().CurY = item(b).Y;
        PlaceCaret();
        return;
    }
    snapToRow(doc().CurY + kRowHeight);
    boxesFollow(s);
    PlaceCaret();
}

void FrmMain::PutCurEnd()
{
    const int i = caretItem();
    if (i < 0)
        return;
    const int r = item(i).Row;
    for (int k = doc().LastItem; k >= 0; --k) {
        if (item(k).Row == r) {
            doc().CurX = item(k).X;
            break;
        }
    }
    PlaceCaret();
}

void FrmMain::Timer1_Timer()
{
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
    if (!lblFile[0].Visible && doc().LastItem > 0)
        showLabel(0, true);
    refreshCanvas();
}
