#pragma once
// Builds canvas documents directly in the item list (for tests that need a
// given layout without going through every routine that makes it): rows of
// typed items with chosen widths, paragraph ends and message starts.

#include "mainwindow/frmMain.h"
#include "model/AppContext.h"
#include "model/Module1.h"

#include <vector>

using model::doc;

struct RowPlan {
    std::vector<int> widths;   // widths of the typed items of the row
    bool paragraphEnd = false; // the row ends its paragraph
    bool newMessage = false;   // the row starts a new message (needs the
                               // previous row to end a paragraph)
    int font = 2;              // font and colour of every item of the row
    int color = 1;
};

// A row plan in one expression.
inline RowPlan row(std::vector<int> widths, bool paraEnd = false, bool newMessage = false,
                   int font = 2, int color = 1)
{
    RowPlan r;
    r.widths = std::move(widths);
    r.paragraphEnd = paraEnd;
    r.newMessage = newMessage;
    r.font = font;
    r.color = color;
    return r;
}

// Replaces the document by rows (the first row's newMessage is ignored) and
// puts the caret at the end. The canvas grows and the scroll bar is placed
// for the row count.
inline void buildDocument(const std::vector<RowPlan> &rows)
{
    using namespace Module1;
    doc().Items.clear();
    int para = 1, file = 1;
    for (size_t r = 0; r < rows.size(); ++r) {
        const RowPlan &plan = rows[r];
        if (r > 0) {
            if (rows[r - 1].paragraphEnd)
                ++para;
            if (plan.newMessage)
                ++file;
        }
        const int y = int(r) * kRowHeight;
        auto add = [&](const QByteArray &code, const QByteArray &param, int x) {
            CanvasItem it;
            it.setCode(code);
            it.setParam(param);
            it.Row = int(r) + 1;
            it.Index = int(doc().Items.size());
            it.X = x;
            it.Y = y;
            it.FontIndex = plan.font;
            it.ColorIndex = plan.color;
            it.FileNo = file;
            it.ParaNo = para;
            doc().Items.push_back(it);
        };
        add("10", "7", 0);
        int x = 0;
        for (int w : plan.widths) {
            x += w;
            add(QByteArray(1, char('A' + (doc().Items.size() % 26))) + ' ', "0", x);
        }
        if (plan.paragraphEnd)
            add("13", "2", x);
    }
    doc().LastItem = int(doc().Items.size()) - 1;
    doc().RebuildCodeString();
    const CanvasItem &last = doc().Items.back();
    doc().RowCount = last.Row;
    doc().ParaCount = last.ParaNo;
    doc().FileCount = last.FileNo;
    doc().CurX = last.X;
    doc().CurY = last.Y;
    FrmMain &m = frmMain();
    m.picPrint.setHeight(std::max(282, 282 + 28 * (doc().RowCount - 10)));
    for (int f = 1; f <= doc().FileCount; ++f)
        m.lblFile[size_t(f - 1)].Visible = true;
    m.ResetVscroll();
    PlaceCaret();
}

// n typed items of 16 pixels each, 35 to a row, as typing them would leave it.
inline std::vector<RowPlan> typedRows(int n)
{
    std::vector<RowPlan> rows;
    while (n > 0 || rows.empty()) {
        RowPlan r;
        const int k = std::min(n, 35);
        r.widths.assign(size_t(k), 16);
        rows.push_back(r);
        n -= k;
    }
    return rows;
}

// Moves the caret to the end of item k.
inline void caretTo(int k)
{
    doc().CurX = doc().Items[size_t(k)].X;
    doc().CurY = doc().Items[size_t(k)].Y;
    Module1::PlaceCaret();
}
