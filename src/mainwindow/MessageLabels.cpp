// The "FILE 01" .. "FILE 99" message labels: selecting a message, the label
// pop-up menu, Combine file and Delete file.
#include "mainwindow/frmMain.h"
#include "model/AppContext.h"
#include "mainwindow/CanvasView.h"
#include "editor/SelfFuction.h"
#include "model/Module1.h"
#include "platform/Seam.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

using model::doc;

using namespace Module1;

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kUnselectedText = qRgb(0, 128, 255);
const char *const kTitle = "Vorrant Software";

void lookSelected(platform::FileLabel &l)
{
    l.Opaque = true;
    l.ForeColor = kWhite;
}

void lookUnselected(platform::FileLabel &l)
{
    l.Opaque = false;
    l.ForeColor = kUnselectedText;
}

// Hidden, with the look every label has after the reset.
void takeAway(platform::FileLabel &l)
{
    l.Visible = false;
    l.Opaque = true;
    l.ForeColor = kWhite;
}

// First item of message m (1-based), or -1.
int firstItemOf(int m)
{
    for (int k = 0; k <= doc().LastItem; ++k)
        if (doc().Items[size_t(k)].FileNo == m)
            return k;
    return -1;
}

} // namespace

void FrmMain::SelectLabel(int index)
{
    if (index >= 0 && index < int(lblFile.size()))
        SelectedLabel = index;
    for (int i = 0; i < int(lblFile.size()); ++i) {
        auto &l = lblFile[size_t(i)];
        if (!l.Visible)
            takeAway(l);
        else if (i == SelectedLabel)
            lookSelected(l);
        else
            lookUnselected(l);
    }
    if (labelStrip)
        labelStrip->update();
}

void FrmMain::InstallLabelHandlers()
{
    // "FILE 01" stands beside the first row.
    lblFile[0].Top = 6;
    if (labelStrip) {
        labelStrip->onLabelMouseDown = [this](int index, int button, QPoint at) {
            lblFile_MouseDown(index, button, at);
        };
        labelStrip->onLabelClick = [this](int index) { lblFile_Click(index); };
    }
    // The pop-up menu's items are connected with the other menus (wireMenus).
}

void FrmMain::lblFile_Click(int index)
{
    // Only the label of an existing message can be chosen.
    if (index < 0 || index >= doc().FileCount || index >= int(lblFile.size()))
        return;
    SelectLabel(index);
    doc().CurX = 0;
    doc().CurY = 0;
    if (index > 0) {
        const int s = firstItemOf(index + 1);
        if (s >= 0)
            doc().CurY = doc().Items[size_t(s)].Y;
    }
    PlaceCaret();
    if (canvasView)
        canvasView->setFocus();
}

void FrmMain::lblFile_MouseDown(int index, int button, QPoint at)
{
    lblFile_Click(index);
    PlaceCaret();
    if (button == 2 && mnuFilePop)
        mnuFilePop->popup(at == QPoint(-1, -1) ? QCursor::pos() : at);
}

int FrmMain::index_lab() const
{
    auto shown = [this](int i) { return i >= 0 && i < int(lblFile.size()) && lblFile[size_t(i)].Visible; };
    auto looksSelected = [this](int i) {
        return lblFile[size_t(i)].ForeColor == kWhite && lblFile[size_t(i)].Opaque;
    };
    if (shown(SelectedLabel) && looksSelected(SelectedLabel))
        return SelectedLabel;
    // A look set without SelectLabel: the label the user sees selected.
    for (int i = 0; i < int(lblFile.size()); ++i)
        if (shown(i) && looksSelected(i))
            return i;
    if (shown(SelectedLabel))
        return SelectedLabel;
    return 0;
}

void FrmMain::mnuFilePopCombine_Click()
{
    SelfFuction::ClearSelection();
    const int k = index_lab();
    if (k + 1 >= doc().FileCount || doc().FileCount <= 1)
        return;
    const int answer = platform::seam().msgBox(
        QStringLiteral("Unit the %1th file with the next file?").arg(k + 1), platform::YesNo,
        platform::NoIcon, QString::fromLatin1(kTitle));
    if (answer == platform::Yes) {
        for (int j = 0; j <= doc().LastItem; ++j) {
            CanvasItem &it = doc().Items[size_t(j)];
            if (it.FileNo >= k + 2)
                it.FileNo -= 1;
        }
        takeAway(lblFile[size_t(doc().FileCount - 1)]);
        for (int i = k + 1; i <= doc().FileCount - 2; ++i)
            lblFile[size_t(i)].Top = lblFile[size_t(i + 1)].Top;
        doc().FileCount -= 1;
        SelectLabel(k);
        PlaceCaret();
    }
    picPrint.Refresh();
    refreshCanvas();
    if (canvasView)
        canvasView->setFocus();
}

void FrmMain::mnuFilePopDelete_Click()
{
    // Whatever happens below, the next Delete file asks again.
    struct ClearNoAsk {
        bool &flag;
        ~ClearNoAsk() { flag = false; }
    } clearNoAsk{DeleteNoAsk};

    const int k = index_lab();
    lblFile_Click(k);
    SelfFuction::ClearSelection();
    if (!lblFile[0].Visible)
        return;
    if (k + 1 > doc().FileCount)
        return;
    if (!DeleteNoAsk) {
        const int answer = platform::seam().msgBox(
            QStringLiteral("Are you sure you want to delete MSG #%1").arg(k + 1), platform::YesNo,
            platform::NoIcon, QString::fromLatin1(kTitle));
        if (answer != platform::Yes) {
            refreshCanvas();
            return;
        }
    }

    if (doc().FileCount == 1) {
        Begin();
        return;
    }

    const int W = picPrint.Width();
    const int y0 = doc().CurY;

    if (k + 1 == doc().FileCount) {
        // The last of several messages.
        const int s = firstItemOf(doc().FileCount);
        if (s < 1)
            return;
        const int r = doc().RowCount - doc().Items[size_t(s)].Row + 1;
        doc().LastItem = s - 1;
        doc().CodeString = doc().CodeString.left(s);
        doc().ParaCount = doc().Items[size_t(s - 1)].ParaNo;
        doc().RowCount = doc().Items[size_t(s - 1)].Row;
        doc().Items.resize(size_t(s));
        doc().FileCount -= 1;
        picPrint.FillRect(0, y0, W, r * kRowHeight, qRgb(0, 0, 0));
        takeAway(lblFile[size_t(k)]);
        SelectLabel(k - 1);
        // The paragraph end that closed the previous message goes too, with
        // its mark: the text ends as it did before that message was begun.
        if (doc().LastItem >= 1 && doc().Items.back().Code == QByteArray("13")) {
            const CanvasItem &pe = doc().Items.back();
            picPrint.FillRect(pe.X, pe.Y, 16, kRowHeight, qRgb(0, 0, 0));
            doc().LastItem -= 1;
            doc().Items.pop_back();
            doc().CodeString.chop(1);
        }
        FitCanvasHeight();
        ResetVscroll();
        const CanvasItem &last = doc().Items.back();
        doc().CurX = last.X;
        doc().CurY = last.Y;
        cmbFont->setListIndex(last.FontIndex);
        cmbColor->setListIndex(last.ColorIndex);
        PlaceCaret();
        refreshCanvas();
        return;
    }

    // A message followed by others: they move up into its place.
    const int s = firstItemOf(k + 1);
    const int t = firstItemOf(k + 2);
    if (s < 0 || t <= s)
        return;
    const int r = doc().Items[size_t(t)].Row - doc().Items[size_t(s)].Row;
    const int p = doc().Items[size_t(t)].ParaNo - doc().Items[size_t(s)].ParaNo;
    const int d = t - s;
    const int h = doc().Items[size_t(t)].Row;
    const int oldRows = doc().RowCount;
    const int oldFiles = doc().FileCount;

    doc().CodeString.remove(s, d);
    doc().Items.erase(doc().Items.begin() + s, doc().Items.begin() + t);
    doc().LastItem -= d;
    for (int j = s; j <= doc().LastItem; ++j) {
        CanvasItem &it = doc().Items[size_t(j)];
        it.Row -= r;
        it.Index -= d;
        it.Y -= r * kRowHeight;
        it.FileNo -= 1;
        it.ParaNo -= p;
    }

    // The rows from the next message down move up as one block; the rows
    // they leave are blanked. Full canvas width, so return marks past 560
    // move with their rows.
    const int moved = (oldRows - h + 1) * kRowHeight;
    platform::BitBlt(picPrint, 0, y0, W, moved, picPrint, 0, (h - 1) * kRowHeight);
    picPrint.FillRect(0, y0 + moved, W, r * kRowHeight, qRgb(0, 0, 0));

    for (int m = k + 1; m <= oldFiles - 1; ++m) {
        const int f = firstItemOf(m);
        if (f >= 0)
            lblFile[size_t(m - 1)].Top = doc().Items[size_t(f)].Y + 6;
    }
    takeAway(lblFile[size_t(oldFiles - 1)]);
    doc().FileCount -= 1;
    doc().ParaCount -= p;
    doc().RowCount -= r;
    SelectLabel(k);
    FitCanvasHeight();
    ResetVscroll();
    doc().CurX = 0;
    doc().CurY = y0;
    PlaceCaret();
    refreshCanvas();
}
