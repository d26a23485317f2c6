// The "FILE 01" .. "FILE 99" message labels: selecting a message, the label
// pop-up menu, Combine file and Delete file.
#include "mainwindow/frmMain.h"
#include "mainwindow/CanvasView.h"
#include "editor/SelfFuction.h"
#include "model/Module1.h"
#include "platform/Seam.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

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
    for (int k = 0; k <= g_LastItem; ++k)
        if (g_Items[size_t(k)].FileNo == m)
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
    if (index < 0 || index >= g_FileCount || index >= int(lblFile.size()))
        return;
    SelectLabel(index);
    g_CurX = 0;
    g_CurY = 0;
    if (index > 0) {
        const int s = firstItemOf(index + 1);
        if (s >= 0)
            g_CurY = g_Items[size_t(s)].Y;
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
    if (k + 1 >= g_FileCount || g_FileCount <= 1)
        return;
    const int answer = platform::seam().msgBox(
        QStringLiteral("Unit the %1th file with the next file?").arg(k + 1), platform::YesNo,
        platform::NoIcon, QString::fromLatin1(kTitle));
    if (answer == platform::Yes) {
        for (int j = 0; j <= g_LastItem; ++j) {
            CanvasItem &it = g_Items[size_t(j)];
            if (it.FileNo >= k + 2)
                it.FileNo -= 1;
        }
        takeAway(lblFile[size_t(g_FileCount - 1)]);
        for (int i = k + 1; i <= g_FileCount - 2; ++i)
            lblFile[size_t(i)].Top = lblFile[size_t(i + 1)].Top;
        g_FileCount -= 1;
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
        ~ClearNoAsk() { g_DeleteNoAsk = false; }
    } clearNoAsk;

    const int k = index_lab();
    lblFile_Click(k);
    SelfFuction::ClearSelection();
    if (!lblFile[0].Visible)
        return;
    if (k + 1 > g_FileCount)
        return;
    if (!g_DeleteNoAsk) {
        const int answer = platform::seam().msgBox(
            QStringLiteral("Are you sure you want to delete MSG #%1").arg(k + 1), platform::YesNo,
            platform::NoIcon, QString::fromLatin1(kTitle));
        if (answer != platform::Yes) {
            refreshCanvas();
            return;
        }
    }

    if (g_FileCount == 1) {
        Begin();
        return;
    }

    const int W = picPrint.Width();
    const int y0 = g_CurY;

    if (k + 1 == g_FileCount) {
        // The last of several messages.
        const int s = firstItemOf(g_FileCount);
        if (s < 1)
            return;
        const int r = g_RowCount - g_Items[size_t(s)].Row + 1;
        g_LastItem = s - 1;
        g_CodeString = g_CodeString.left(s);
        g_ParaCount = g_Items[size_t(s - 1)].ParaNo;
        g_RowCount = g_Items[size_t(s - 1)].Row;
        g_Items.resize(size_t(s));
        g_FileCount -= 1;
        picPrint.FillRect(0, y0, W, r * kRowHeight, qRgb(0, 0, 0));
        takeAway(lblFile[size_t(k)]);
        SelectLabel(k - 1);
        // The paragraph end that closed the previous message goes too, with
        // its mark: the text ends as it did before that message was begun.
        if (g_LastItem >= 1 && g_Items.back().Code == QByteArray("13")) {
            const CanvasItem &pe = g_Items.back();
            picPrint.FillRect(pe.X, pe.Y, 16, kRowHeight, qRgb(0, 0, 0));
            g_LastItem -= 1;
            g_Items.pop_back();
            g_CodeString.chop(1);
        }
        FitCanvasHeight();
        ResetVscroll();
        const CanvasItem &last = g_Items.back();
        g_CurX = last.X;
        g_CurY = last.Y;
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
    const int r = g_Items[size_t(t)].Row - g_Items[size_t(s)].Row;
    const int p = g_Items[size_t(t)].ParaNo - g_Items[size_t(s)].ParaNo;
    const int d = t - s;
    const int h = g_Items[size_t(t)].Row;
    const int oldRows = g_RowCount;
    const int oldFiles = g_FileCount;

    g_CodeString.remove(s, d);
    g_Items.erase(g_Items.begin() + s, g_Items.begin() + t);
    g_LastItem -= d;
    for (int j = s; j <= g_LastItem; ++j) {
        CanvasItem &it = g_Items[size_t(j)];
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
            lblFile[size_t(m - 1)].Top = g_Items[size_t(f)].Y + 6;
    }
    takeAway(lblFile[size_t(oldFiles - 1)]);
    g_FileCount -= 1;
    g_ParaCount -= p;
    g_RowCount -= r;
    SelectLabel(k);
    FitCanvasHeight();
    ResetVscroll();
    g_CurX = 0;
    g_CurY = y0;
    PlaceCaret();
    refreshCanvas();
}
