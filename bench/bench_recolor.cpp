// Cost of recolouring a whole document of 7,270 typed characters (selected
// by a drag from its start to below its last row, then a colour chosen),
// against rendering the same 7,270 glyphs with the glyph renderer alone,
// measured in the same run, for a plain colour, a pattern mix and a
// two-colour pair.
//   recolour ratio: the worst of the three recolourings / its rendering
#include "DocBuilder.h"
#include "AppState.h"
#include "mainwindow/MainWindow.h"
#include "model/GlyphRenderer.h"
#include "model/CanvasItems.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace CanvasItems;
using namespace GlyphCells;

namespace {

// The fastest of several timings: on a busy machine the slower repetitions
// measure the other programs as much as this one.
struct Samples {
    std::vector<double> ms;
    void add(const QElapsedTimer &t) { ms.push_back(t.nsecsElapsed() / 1e6); }
    double min() const { return *std::min_element(ms.begin(), ms.end()); }
};

// Every typed item's glyph rendered into a cell of its own, in one colour.
void timeRender(Samples &s, int colour)
{
    GlyphRenderer glyphs;
    platform::PictureBox cell(16, 28);
    const model::Document &d = doc();
    QElapsedTimer timer;
    timer.start();
    int advance = 0;
    for (int k = 1; k <= d.LastItem; ++k) {
        const CanvasItem &it = d.Items[size_t(k)];
        if (it.Param.trimmed() == "0")
            advance += RenderGlyphCell(glyphs, cell, uchar(it.Code.at(0)), it.FontIndex, colour);
    }
    s.add(timer);
    if (advance != 16 * 7270)
        std::printf("rendered %d pixels of glyphs, expected %d\n", advance, 16 * 7270);
}

// The whole document selected with the mouse and recoloured.
void timeRecolour(Samples &s, int colour)
{
    MainWindow &m = mainWindow();
    m.picPrint_MouseDown(1, 0, 0, 5);
    m.picPrint_MouseMove(1, 0, 10, m.picPrint.Height() - 1);
    m.picPrint_MouseUp();
    QElapsedTimer timer;
    timer.start();
    m.cmbColor->setListIndex(colour);
    s.add(timer);
    const model::Document &d = doc();
    for (int k = 1; k <= d.LastItem; ++k)
        if (d.Items[size_t(k)].ColorIndex != colour) {
            std::printf("item %d kept colour %d\n", k, d.Items[size_t(k)].ColorIndex);
            return;
        }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    sign().IsSingleColor = false;
    mainWindow().Form_LoadFill();
    docbuild::buildRows(doc(), docbuild::typedRows(7270));
    mainWindow().Editor.FitCanvasHeight();
    std::printf("document: %d items, %d rows, canvas %d x %d\n", doc().LastItem, doc().RowCount,
                mainWindow().picPrint.Width(), mainWindow().picPrint.Height());

    const int reps = 7;
    const struct {
        const char *name;
        int colour;
    } colours[] = {{"Green", 6}, {"Saw Tooth Mix", 11}, {"Red on Green", 13}};
    double worst = 0;
    for (const auto &c : colours) {
        Samples render, recolour;
        for (int r = 0; r < reps; ++r) {
            timeRender(render, c.colour);
            // Another colour between the timed ones, so that every timed
            // choice changes the colour of every item.
            timeRecolour(recolour, 1);
            recolour.ms.pop_back();
            timeRecolour(recolour, c.colour);
        }
        const double ratio = recolour.min() / render.min();
        worst = std::max(worst, ratio);
        std::printf("%s: recolour %.1f ms, render %.1f ms, ratio %.3f\n", c.name, recolour.min(), render.min(), ratio);
    }
    std::printf("recolour ratio: %.3f\n", worst);
    destroyMainWindow();
    return 0;
}
