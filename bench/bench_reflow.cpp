// Cost of an insertion inside the text on the largest document (7,270 items),
// against one full copy of the canvas image, measured in the same run.
//   keystroke ratio: a character inserted at the very start of one long
//                    paragraph (the whole canvas is re-laid) / full copy
//   local ratio:     a character that keeps its paragraph's row count, in a
//                    document of ~3,600 short paragraphs / full copy
#include "editor/ReflowParagraph.h"
#include "mainwindow/frmMain.h"
#include "model/Module1.h"
#include "platform/PictureBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Module1;

namespace {

void resetDoc()
{
    frmMain().Begin();
    frmMain().InitItemPictures();
}

void appendItem(int w, int code = 'A')
{
    FrmMain &m = frmMain();
    g_LastItem += 1;
    g_Items.resize(size_t(g_LastItem) + 1);
    g_CodeString.append(char(code));
    if (g_CurX + w > 560)
        NewRow(code);
    m.picPrint.FillRect(g_CurX, g_CurY, w, 28, qRgb(200, (g_LastItem * 7) & 0xff, 40));
    g_CurX += w;
    RecordItem(code, 0);
}

void appendParaEnd()
{
    FrmMain &m = frmMain();
    platform::BitBlt(m.picPrint, g_CurX, g_CurY, 16, 28, m.picReturn, 0, 0);
    g_CodeString.append(char(13));
    g_LastItem += 1;
    g_Items.resize(size_t(g_LastItem) + 1);
    RecordItem(13, 0);
    g_ParaCount += 1;
    g_RowCount += 1;
    g_CodeString.append(char(10));
    g_LastItem += 1;
    g_CurX = 0;
    g_CurY = (g_RowCount - 1) * 28;
    g_Items.resize(size_t(g_LastItem) + 1);
    RecordItem(10, 0);
    if (m.picPrint.Height() < g_RowCount * 28 + 2)
        m.picPrint.setHeight(g_RowCount * 28 + 2);
}

platform::PictureBox g_glyph(16, 28);

Reflow::InsertSpec charSpec()
{
    Reflow::InsertSpec s;
    s.code = "B ";
    s.param = "0";
    s.picture = &g_glyph;
    s.width = 16;
    s.endWrapLimit = Reflow::GlyphEndWrapLimit(2);
    s.scroll = Reflow::ScrollStep::FollowTyping;
    return s;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One full copy of the canvas image, in ms.
double fullCopyMs(int reps)
{
    std::vector<double> t;
    for (int r = 0; r < reps; ++r) {
        QElapsedTimer timer;
        timer.start();
        QImage copy = frmMain().picPrint.image().copy();
        copy.bits()[0] ^= 1;   // make sure it is a real copy
        t.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(t);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_glyph.FillRect(2, 2, 12, 24, qRgb(255, 0, 0));
    g_IsSingleColor = false;
    frmMain().Form_LoadFill();
    const int reps = 15;

    // --- one long paragraph of 7,270 typed characters.
    resetDoc();
    while (g_LastItem < 7270 - 1)
        appendItem(16);
    appendParaEnd();
    std::printf("long paragraph: %d items, %d rows, canvas %d x %d\n", g_LastItem, g_RowCount,
                frmMain().picPrint.Width(), frmMain().picPrint.Height());
    const double copyLong = fullCopyMs(reps);
    std::vector<double> atStart;
    for (int r = 0; r < reps; ++r) {
        g_CurX = 0;
        g_CurY = 0;
        QElapsedTimer timer;
        timer.start();
        Reflow::ReflowParagraph(charSpec());
        atStart.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double a = median(atStart);
    // A character on the paragraph's last row (its row count kept).
    std::vector<double> lastRow;
    for (int r = 0; r < reps; ++r) {
        const int k = g_LastItem - 3;
        g_CurX = g_Items[size_t(k)].X;
        g_CurY = g_Items[size_t(k)].Y;
        QElapsedTimer timer;
        timer.start();
        Reflow::ReflowParagraph(charSpec());
        lastRow.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double bLong = median(lastRow);

    // --- about 3,600 short paragraphs (one character each).
    resetDoc();
    while (g_LastItem < 7270 - 3) {
        appendItem(16);
        appendParaEnd();
    }
    std::printf("short paragraphs: %d items, %d paragraphs, %d rows, canvas %d x %d\n", g_LastItem,
                g_ParaCount, g_RowCount, frmMain().picPrint.Width(), frmMain().picPrint.Height());
    const double copyShort = fullCopyMs(reps);
    std::vector<double> local;
    for (int r = 0; r < reps; ++r) {
        const int k = 3 * (100 + r * 37) + 1;   // a character in a middle paragraph
        g_CurX = g_Items[size_t(k)].X;
        g_CurY = g_Items[size_t(k)].Y;
        QElapsedTimer timer;
        timer.start();
        Reflow::ReflowParagraph(charSpec());
        local.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double b = median(local);
    std::vector<double> atStartShort;
    for (int r = 0; r < reps; ++r) {
        g_CurX = 0;
        g_CurY = 0;
        QElapsedTimer timer;
        timer.start();
        Reflow::ReflowParagraph(charSpec());
        atStartShort.push_back(timer.nsecsElapsed() / 1e6);
    }

    std::printf("full canvas copy: %.3f ms (long), %.3f ms (short paragraphs)\n", copyLong, copyShort);
    std::printf("insert at start of the long paragraph: %.3f ms\n", a);
    std::printf("insert on the long paragraph's last row: %.3f ms (ratio %.3f)\n", bLong, bLong / copyLong);
    std::printf("insert in a short paragraph: %.3f ms\n", b);
    std::printf("insert at start of the short-paragraph document: %.3f ms (ratio %.3f)\n",
                median(atStartShort), median(atStartShort) / copyShort);
    std::printf("keystroke ratio: %.3f\n", a / copyLong);
    std::printf("local ratio: %.4f\n", b / copyShort);
    frmMainDestroy();
    return 0;
}
