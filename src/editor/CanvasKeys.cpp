// The canvas's keyboard: the key dispatcher, typing at the end of the text
// with the soft row break, the item limit, and the canvas's focus, resize
// and mouse hooks.
#include "editor/CanvasKeyMap.h"
#include "editor/SelfFuction.h"
#include "mainwindow/CanvasView.h"
#include "mainwindow/frmMain.h"
#include "model/GlyphRenderer.h"
#include "model/Module1.h"
#include "platform/Seam.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace Module1;

namespace {

// The last item index up to which typing and Enter are allowed.
constexpr int kItemLimit = 7271;

const char *const kTooMany = "Too many character!";

int mouseButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// Width of a typed glyph's cell by the chosen font.
int glyphWidth(int fontIndex)
{
    if (fontIndex == 5)
        return 48;
    if (fontIndex == 1 || fontIndex == 3)
        return 32;
    return 16;
}

void tooMany()
{
    platform::seam().msgBox(QString::fromLatin1(kTooMany), platform::OKOnly);
}

} // namespace

void FrmMain::installCanvasHandlers()
{
    canvasView->onKey = [this](QKeyEvent *e) {
        const int keyCode = editor::virtualKeyCode(e->key(), e->modifiers());
        const int shift = editor::shiftMask(e->modifiers());
        picPrint_KeyDown(keyCode, shift);
        // The character the key types, as one byte; a character outside the
        // code page is not typed.
        int ascii = editor::ansiByte(e->text());
        if (ascii > 0)
            picPrint_KeyPress(ascii);
    };
    canvasView->onMousePress = [this](QMouseEvent *e) {
        const QPointF p = e->position();
        picPrint_MouseDown(mouseButton(e->button()), editor::shiftMask(e->modifiers()), p.x(),
                           p.y() - picPrint.Top);
    };
    canvasView->onMouseMove = [this](QMouseEvent *e) {
        const QPointF p = e->position();
        int button = 0;
        if (e->buttons() & Qt::LeftButton)
            button |= 1;
        if (e->buttons() & Qt::RightButton)
            button |= 2;
        if (e->buttons() & Qt::MiddleButton)
            button |= 4;
        picPrint_MouseMove(button, editor::shiftMask(e->modifiers()), p.x(), p.y() - picPrint.Top);
    };
    canvasView->onMouseRelease = [this](QMouseEvent *) { picPrint_MouseUp(); };
    // The second press of a double click arrives here alone: it does nothing.
    canvasView->onMouseDoubleClick = [this](QMouseEvent *) { picPrint_DblClick(); };
    canvasView->onFocusIn = [this] { picPrint_GotFocus(); };
    canvasView->onFocusOut = [this] { picPrint_LostFocus(); };
    canvasView->paintOverlay = [this](QPainter &p) {
        if (!g_SelActive)
            return;
        // Yellow 1-pixel frames around the selected cells; a cell that begins
        // a new row is skipped, a paragraph end gets the 16 pixels of its mark.
        const QColor yellow(255, 255, 0);
        const int last = std::min(SelFrameLast, g_LastItem);
        for (int i = std::max(SelFrameFirst, 1); i <= last; ++i) {
            const CanvasItem &cur = g_Items[size_t(i)];
            const CanvasItem &prev = g_Items[size_t(i - 1)];
            if (cur.X < prev.X)
                continue;
            const int w = cur.Code == QByteArray("13") ? 16 : cur.X - prev.X;
            if (w <= 0)
                continue;
            const int l = prev.X, t = prev.Y;
            p.fillRect(l, t, w, 1, yellow);
            p.fillRect(l, t + 27, w, 1, yellow);
            p.fillRect(l, t, 1, 28, yellow);
            p.fillRect(l + w - 1, t, 1, 28, yellow);
        }
    };
    // A change of the canvas's height is its resize event.
    auto shown = picPrint.onRefresh;
    picPrint.onRefresh = [this, shown] {
        if (picLine.Height() != picPrint.Height() || picLine.Top != picPrint.Top)
            picPrint_Resize();
        if (shown)
            shown();
    };
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void FrmMain::picPrint_GotFocus()
{
    Timer1.setInterval(600);
    Timer1.start();
    Cur.Visible = true;
    refreshCanvas();
}

void FrmMain::picPrint_LostFocus()
{
    Cur.Visible = false;
    Timer1.stop();
    refreshCanvas();
}

void FrmMain::picPrint_DblClick() {}

void FrmMain::picPrint_Resize()
{
    picLine.Top = picPrint.Top;
    picLine.setHeight(picPrint.Height());
}

bool FrmMain::CaretAtEnd() const
{
    const CanvasItem &last = g_Items[size_t(g_LastItem)];
    // A text ending in a paragraph end at the X of the item before it: the
    // caret there stands before the paragraph end, so typing inserts.
    if (g_LastItem >= 1 && last.isParagraphEnd() && last.X == g_Items[size_t(g_LastItem - 1)].X)
        return false;
    return g_CurX == last.X && g_CurY == last.Y;
}

int FrmMain::caretItem() const
{
    for (int i = 0; i <= g_LastItem && i < int(g_Items.size()); ++i) {
        const CanvasItem &it = g_Items[size_t(i)];
        if (it.X == g_CurX && it.Y == g_CurY)
            return i;
    }
    return -1;
}

void FrmMain::picPrint_KeyDown(int keyCode, int shift)
{
    canvasView->setFocus();
    SelfFuction::ClearSelection();

    if (g_LastItem >= kItemLimit && shift != 2) {
        const bool passes = keyCode == 8 || (keyCode >= 33 && keyCode <= 40) || keyCode == 46 ||
                            keyCode >= 200;
        if (!passes) {
            tooMany();
            return;
        }
    }

    const CanvasItem &last = g_Items[size_t(g_LastItem)];
    const bool atLast = g_CurX == last.X && g_CurY == last.Y;
    switch (keyCode) {
    case 13: {
        if (g_IsFresh)
            return;
        FirstEditBlock(false, true);
        if (shift != 2) {
            if (last.isParagraphEnd() || !atLast) {
                if (g_CurX == 0)
                    TopReturn();
                else if (g_CurX == 560)
                    RightReturn();
                else
                    MiddleReturn();
            } else {
                BottomReturn();
            }
            return;
        }
        if (g_FileCount >= kMaxMessages) {
            PlaceCaret();
            return;
        }
        const int i = caretItem();
        if (i < 0)
            return;   // the caret stands on no item: nothing to split at
        if (g_Items[size_t(i)].FileNo == last.FileNo) {
            if (g_LastItem < kItemLimit)
                CtrlBottomReturn();
            else
                tooMany();
        } else {
            if (g_LastItem < kItemLimit)
                CtrlMidReturn();
            else
                tooMany();
        }
        return;
    }
    case 8:
        if (last.X == 0 && last.Y == 0) {
            // An empty canvas: "FILE 01" goes, nothing else changes (the
            // document flags stay as they are). Should items come back while
            // the label is hidden, the caret timer shows it again.
            showLabel(0, false);
            PlaceCaret();
            return;
        }
        if (g_CurX == 0 && g_CurY == 0)
            return;
        FirstEditBlock(false, true);
        if (atLast) {
            BottomBack();
            if (g_CurX == 0 && g_CurY == 0) {
                lstMethod->Clear();
                lstSpeed->Clear();
                lstDelay->Clear();
                Form_LoadFill();
            }
        } else {
            MiddleBack();
        }
        return;
    case 37: MoveLeft(); return;
    case 39: MoveRight(); return;
    case 38: MoveUp(); return;
    case 40: MoveDown(); return;
    case 46:
        if (atLast)
            return;
        FirstEditBlock(false, true);
        MiddleDelete();
        RebuildCodeString();
        return;
    case 35: PutCurEnd(); return;
    case 36:
        g_CurX = 0;
        PlaceCaret();
        return;
    default:
        return;
    }
}

void FrmMain::picPrint_KeyPress(int &keyAscii)
{
    canvasView->setFocus();
    SelfFuction::ClearSelection();
    if (keyAscii == 127 || keyAscii < 31 || g_LastItem >= kItemLimit)
        return;
    const int code = keyAscii & 0xff;

    if (g_IsUntouched)
        FirstEditBlock(true, true);

    if (!CaretAtEnd()) {
        int copy = code;
        MiddleAdd(copy);
        PlaceCaret();
        return;
    }

    g_CodeString.append(char(code));
    g_LastItem += 1;
    g_Items.resize(size_t(g_LastItem) + 1);

    // Soft row break: the glyph goes to a new row when it would end past 560.
    if (g_CurX + glyphWidth(cmbFont->ListIndex()) > kRowWidth)
        NewRow(code);

    PicEdit.Cls();
    PicEdit.CurrentX = 0;
    PicEdit.CurrentY = 0;
    picPrint.CurrentX = g_CurX;
    picPrint.CurrentY = g_CurY;
    const int x = g_CurX, y = g_CurY;
    SetGlyphFont();
    SetGlyphColor();
    RenderGlyph(PicEdit, code);
    platform::BitBlt(picPrint, x, y, PicEdit.Width(), PicEdit.Height(), PicEdit, 0, 0);
    picPrint.Refresh();
    PicEdit.setWidth(16);
    RecordItem(code, 0);
    PlaceCaret();
}
