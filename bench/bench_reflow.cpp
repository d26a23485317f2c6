// Cost of an insertion inside the text on the largest document (7,270 items),
// against one full copy of the canvas image, measured in the same run.
//   keystroke ratio: a character inserted at the very start of one long
//                    paragraph (the whole canvas is re-laid) / full copy
//   local ratio:     a character that keeps its paragraph's row count, in a
//                    document of ~3,600 short paragraphs / full copy
#include "DocBuilder.h"
#include "editor/ReflowParagraph.h"
#include "AppState.h"
#include "mainwindow/MainWindow.h"
#include "model/CanvasItems.h"
#include "platform/PictureBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace CanvasItems;

namespace {

void resetDoc()
{
    mainWindow().Begin();
    mainWindow().Editor.InitItemPictures();
}

void appendItem(int w, int code = 'A')
{
    MainWindow &m = mainWindow();
    const model::Change ch = docbuild::append(
        doc(), code, 0, w, docbuild::Wrap::Fits, m.cmbFont->ListIndex(), m.cmbColor->ListIndex(),
        [](platform::PictureBox &canvas, const CanvasItem &, int x, int y, int width) {
            canvas.FillRect(x, y, width, 28, qRgb(200, (doc().LastItem * 7) & 0xff, 40));
        });
    m.Editor.followRowBreak(ch);
}

void appendParaEnd()
{
    MainWindow &m = mainWindow();
    docbuild::enter(doc(), false, m.cmbFont->ListIndex(), m.cmbColor->ListIndex(), {}, &m.Editor.picReturn);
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

// Timings of one kind of step, taken several times in the run. The ratios use
// the fastest of each: on a busy machine the slower repetitions measure the
// other programs as much as this one.
struct Samples {
    std::vector<double> ms;
    void add(const QElapsedTimer &t) { ms.push_back(t.nsecsElapsed() / 1e6); }
    double min() const { return *std::min_element(ms.begin(), ms.end()); }
    double median() const
    {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

// One full copy of the canvas image.
void timeFullCopy(Samples &s)
{
    QElapsedTimer timer;
    timer.start();
    QImage copy = mainWindow().picPrint.image().copy();
    copy.bits()[0] ^= 1;   // make sure it is a real copy
    s.add(timer);
}

// A typed character inserted at the caret (x, y).
void timeInsertAt(Samples &s, int x, int y)
{
    doc().CurX = x;
    doc().CurY = y;
    QElapsedTimer timer;
    timer.start();
    Reflow::ReflowParagraph(mainWindow().Editor, charSpec());
    s.add(timer);
}

void printTimes(const char *what, const Samples &s)
{
    std::printf("%s: %.3f ms (median %.3f ms of %d)\n", what, s.min(), s.median(), int(s.ms.size()));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_glyph.FillRect(2, 2, 12, 24, qRgb(255, 0, 0));
    sign().IsSingleColor = false;
    mainWindow().Form_LoadFill();
    // Every measured step is repeated; the canvas copies are taken between
    // the edits so that both see the same state of the machine.
    const int reps = 21;

    // --- one long paragraph of 7,270 typed characters.
    resetDoc();
    while (doc().LastItem < 7270 - 1)
        appendItem(16);
    appendParaEnd();
    std::printf("long paragraph: %d items, %d rows, canvas %d x %d\n", doc().LastItem, doc().RowCount,
                mainWindow().picPrint.Width(), mainWindow().picPrint.Height());
    Samples copyLong, atStart, lastRow;
    for (int r = 0; r < reps; ++r) {
        timeFullCopy(copyLong);
        timeInsertAt(atStart, 0, 0);
    }
    // A character on the paragraph's last row (its row count kept).
    for (int r = 0; r < reps; ++r) {
        const CanvasItem &k = doc().Items[size_t(doc().LastItem - 3)];
        timeInsertAt(lastRow, k.X, k.Y);
    }

    // --- about 3,600 short paragraphs (one character each).
    resetDoc();
    while (doc().LastItem < 7270 - 3) {
        appendItem(16);
        appendParaEnd();
    }
    std::printf("short paragraphs: %d items, %d paragraphs, %d rows, canvas %d x %d\n", doc().LastItem,
                doc().ParaCount, doc().RowCount, mainWindow().picPrint.Width(), mainWindow().picPrint.Height());
    Samples copyShort, local, atStartShort;
    for (int r = 0; r < reps; ++r) {
        timeFullCopy(copyShort);
        const CanvasItem &k = doc().Items[size_t(3 * (100 + r * 37) + 1)];   // a character in a middle paragraph
        timeInsertAt(local, k.X, k.Y);
    }
    for (int r = 0; r < reps; ++r)
        timeInsertAt(atStartShort, 0, 0);

    printTimes("full canvas copy (long paragraph)", copyLong);
    printTimes("full canvas copy (short paragraphs)", copyShort);
    printTimes("insert at start of the long paragraph", atStart);
    printTimes("insert on the long paragraph's last row", lastRow);
    printTimes("insert in a short paragraph", local);
    printTimes("insert at start of the short-paragraph document", atStartShort);
    std::printf("keystroke ratio: %.3f\n", atStart.min() / copyLong.min());
    std::printf("local ratio: %.4f\n", local.min() / copyShort.min());
    destroyMainWindow();
    return 0;
}
