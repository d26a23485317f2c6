// The canvas's keyboard: the key dispatcher, typing at the end of the text
// with the soft row break, the item limit, and the canvas's focus, resize
// and mouse hooks.
#include "editor/CanvasKeyMap.h"
#include "model/AppContext.h"
#include "editor/SelfFuction.h"
#include "mainwindow/CanvasView.h"
#include "mainwindow/frmMain.h"
#include "model/GlyphRenderer.h"
#include "model/Module1.h"
#include "platform/Seam.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using model::doc;

using namespace Module1;

namespace {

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
        if (!doc().Sel.SelActive)
            return;
        // Yellow 1-pixel frames around the selected cells; a cell that begins
        // a new row is skipped, a paragraph end gets the 16 pixels of its mark.
        const QColor yellow(255, 255, 0);
        const int last = std::min(doc().Sel.FrameLast, doc().LastItem);
        for (int i = std::max(doc().Sel.FrameFirst, 1); i <= last; ++i) {
            const CanvasItem &cur = doc().Items[size_t(i)];
            const CanvasItem &prev = doc().Items[size_t(i - 1)];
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
    const CanvasItem &last = doc().Items[size_t(doc().LastItem)];
    // A text ending in a paragraph end at the X of the item before it: the
    // caret there stands before the paragraph end, so typing inserts.
    if (doc().LastItem >= 1 && last.isParagraphEnd() && last.X == doc().Items[size_t(doc().LastItem - 1)].X)
        return false;
    return doc().CurX == last.X && doc().CurY == last.Y;
}

int FrmMain::caretItem() const
{
    for (int i = 0; i <= doc().LastItem && i < int(doc().Items.size()); ++i) {
        const CanvasItem &it = doc().Items[size_t(i)];
        if (it.X == doc().CurX && it.Y == doc().CurY)
            return i;
    }
    return -1;
}

void FrmMain::picPrint_KeyDown(int keyCode, int shift)
{
    canvasView->setFocus();
    SelfFuction::ClearSelection();

    if (doc().LastItem > kMaxTypedItem && shift != 2) {
        const bool passes = keyCode == 8 || (keyCode >= 33 && keyCode <= 40) || keyCode == 46 ||
                            keyCode >= 200;
        if (!passes) {
            tooMany();
            return;
        }
    }

    const CanvasItem &last = doc().Items[size_t(doc().LastItem)];
    const bool atLast = doc().CurX == last.X && doc().CurY == last.Y;
    switch (keyCode) {
    case 13: {
        if (doc().IsFresh)
            return;
        FirstEditBlock(false, true);
        if (shift != 2) {
            if (last.isParagraphEnd() || !atLast) {
                if (doc().CurX == 0)
                    TopReturn();
                else if (doc().CurX == 560)
                    RightReturn();
                else
                    MiddleReturn();
            } else {
                BottomReturn();
            }
            return;
        }
        if (doc().FileCount >= kMaxMessages) {
            PlaceCaret();
            return;
        }
        const int i = caretItem();
        if (i < 0)
            return;   // the caret stands on no item: nothing to split at
        if (doc().Items[size_t(i)].FileNo == last.FileNo) {
            if (doc().LastItem <= kMaxTypedItem)
                CtrlBottomReturn();
            else
                tooMany();
        } else {
            if (doc().LastItem <= kMaxTypedItem)
                CtrlMidReturn();
            else
                tooMany();
        }
        return;
    }
    case 8:
        if (last.X == 0 && last.Y == 0) {
            showLabel(0, false);
            // With "FILE 01" hidden the empty canvas waits for its first edit
            // again, as after a reset: the next typed character or item shows
            // the label, and Enter does nothing before it (an empty message
            // left by Delete file, or an empty document opened, was marked
            // edited and would otherwise grow paragraphs without a label).
            doc().IsUntouched = true;
            doc().IsFresh = true;
            PlaceCaret();
            return;
        }
        if (doc().CurX == 0 && doc().CurY == 0)
            return;
        FirstEditBlock(false, true);
        if (atLast) {
            BottomBack();
            if (doc().CurX == 0 && doc().CurY == 0) {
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
        doc().RebuildCodeString();
        return;
    case 35: PutCurEnd(); return;
    case 36:
        doc().CurX = 0;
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
    if (keyAscii == 127 || keyAscii < 31 || doc().LastItem > kMaxTypedItem)
        return;
    const int code = keyAscii & 0xff;

    if (doc().IsUntouched)
        FirstEditBlock(true, true);

    if (!CaretAtEnd()) {
        int copy = code;
        MiddleAdd(copy);
        PlaceCaret();
        return;
    }

    // Soft row break: the glyph goes to a new row when it would end past 560.
    const int font = cmbFont->ListIndex(), color = cmbColor->ListIndex();
    const bool rowBreak = doc().CurX + glyphWidth(font) > kRowWidth;

    PicEdit.Cls();
    PicEdit.CurrentX = 0;
    PicEdit.CurrentY = 0;
    SetGlyphFont(PicEdit, font);
    SetGlyphColor(PicEdit, color);
    const int advance = Glyphs.RenderGlyph(PicEdit, code, font, color);
    model::NewItem item;
    item.code = code;
    item.fontIndex = font;
    item.colorIndex = color;
    item.width = advance;
    item.rowBreak = rowBreak;
    item.picture = &PicEdit;
    item.paintWidth = PicEdit.Width();
    const model::Change ch = doc().AppendItem(item);
    picPrint.CurrentX = doc().CurX - advance;
    picPrint.CurrentY = doc().CurY;
    followRowBreak(ch);
    picPrint.Refresh();
    PicEdit.setWidth(16);
    PlaceCaret();
}
