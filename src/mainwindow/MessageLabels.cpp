// The "FILE 01" .. "FILE 99" message labels: selecting a message, the label
// pop-up menu, Combine file and Delete file.
#include "mainwindow/MainWindow.h"
#include "model/AppContext.h"
#include "mainwindow/CanvasView.h"
#include "editor/CanvasSelection.h"
#include "model/CanvasItems.h"
#include "platform/Seam.h"

#include <QAction>
#include <QCursor>
#include <QMenu>


using namespace CanvasItems;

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

} // namespace

void MainWindow::SelectLabel(int index)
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

void MainWindow::InstallLabelHandlers()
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

void MainWindow::lblFile_Click(int index)
{
    // Only the label of an existing message can be chosen.
    if (index < 0 || index >= app.Doc.FileCount || index >= int(lblFile.size()))
        return;
    SelectLabel(index);
    app.Doc.CurX = 0;
    app.Doc.CurY = 0;
    if (index > 0) {
        const int s = app.Doc.FirstItemOf(index + 1);
        if (s >= 0)
            app.Doc.CurY = app.Doc.Items[size_t(s)].Y;
    }
    Editor.PlaceCaret();
    if (canvasView)
        canvasView->setFocus();
}

void MainWindow::lblFile_MouseDown(int index, int button, QPoint at)
{
    lblFile_Click(index);
    Editor.PlaceCaret();
    if (button == 2 && mnuFilePop)
        mnuFilePop->popup(at == QPoint(-1, -1) ? QCursor::pos() : at);
}

int MainWindow::index_lab() const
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

void MainWindow::mnuFilePopCombine_Click()
{
    ClearSelection();
    const int k = index_lab();
    if (k + 1 >= app.Doc.FileCount || app.Doc.FileCount <= 1)
        return;
    const int answer = platform::seam().msgBox(
        QStringLiteral("Unit the %1th file with the next file?").arg(k + 1), platform::YesNo,
        platform::NoIcon, QString::fromLatin1(kTitle));
    if (answer == platform::Yes) {
        for (int j = 0; j <= app.Doc.LastItem; ++j) {
            CanvasItem &it = app.Doc.Items[size_t(j)];
            if (it.FileNo >= k + 2)
                it.FileNo -= 1;
        }
        takeAway(lblFile[size_t(app.Doc.FileCount - 1)]);
        for (int i = k + 1; i <= app.Doc.FileCount - 2; ++i)
            lblFile[size_t(i)].Top = lblFile[size_t(i + 1)].Top;
        app.Doc.FileCount -= 1;
        SelectLabel(k);
        Editor.PlaceCaret();
    }
    picPrint.Refresh();
    refreshCanvas();
    if (canvasView)
        canvasView->setFocus();
}

void MainWindow::mnuFilePopDelete_Click()
{
    // Whatever happens below, the next Delete file asks again.
    struct ClearNoAsk {
        bool &flag;
        ~ClearNoAsk() { flag = false; }
    } clearNoAsk{DeleteNoAsk};

    const int k = index_lab();
    lblFile_Click(k);
    ClearSelection();
    if (!lblFile[0].Visible)
        return;
    if (k + 1 > app.Doc.FileCount)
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

    if (app.Doc.FileCount == 1) {
        Begin();
        return;
    }

    const int oldFiles = app.Doc.FileCount;
    const model::Change ch = app.Doc.RemoveMessage(k);
    if (!ch.changed)
        return;
    // The removed message's label goes; the later ones follow their rows.
    takeAway(lblFile[size_t(oldFiles - 1)]);
    if (k + 1 == oldFiles) {
        SelectLabel(k - 1);
        Editor.FitCanvasHeight();
        ResetVscroll();
        const CanvasItem &last = app.Doc.Items.back();
        app.Doc.CurX = last.X;
        app.Doc.CurY = last.Y;
        cmbFont->setListIndex(last.FontIndex);
        cmbColor->setListIndex(last.ColorIndex);
        Editor.PlaceCaret();
        refreshCanvas();
        return;
    }
    for (int m = k + 1; m <= oldFiles - 1; ++m) {
        const int f = app.Doc.FirstItemOf(m);
        if (f >= 0)
            lblFile[size_t(m - 1)].Top = app.Doc.Items[size_t(f)].Y + 6;
    }
    SelectLabel(k);
    Editor.FitCanvasHeight();
    ResetVscroll();
    app.Doc.CurX = 0;
    app.Doc.CurY = ch.top;
    Editor.PlaceCaret();
    refreshCanvas();
}
