// Open and save of the largest document (7,270 items, 99 messages, many
// rows), each timed against reading the same bytes and decoding the same
// bitmap in the same run. Prints "open ratio: N" and "save ratio: N".
#include "DocBuilder.h"
#include "model/MessageFile.h"
#include "AppState.h"
#include "mainwindow/MessageFiles.h"
#include "mainwindow/MainWindow.h"
#include "model/CanvasItems.h"
#include "platform/ProgramDir.h"
#include "platform/Seam.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace CanvasItems;

namespace {

// Stands in for the platform dialogs so that the benchmark needs no user: every message box is
// printed to stderr and answered No, both file dialogs return nextFile, and modals, beeps, pauses
// and quit do nothing.
class BenchSeam : public platform::Seam {
public:
    QString nextFile;
    int msgBox(const QString &text, int, int, const QString &) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return platform::No;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return nextFile; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return nextFile; }
    void showModal(QWidget *, QWidget *) override {}
    void beep() override {}
    QDateTime now() override { return QDateTime::currentDateTime(); }
    void pause(int, bool) override {}
    bool isSecondInstance() override { return false; }
    void quit() override {}
};

// Tears down the main window and resets the app state, then sets a multicolour sign 80 wide
// (padded width too) before Form_LoadFill, so that the build and every timed open start from the
// same settings.
void freshWindow()
{
    destroyMainWindow();
    model::app().Reset();
    sign().IsSingleColor = false;
    sign().SignWidth = sign().SignWidthPadded = 80;
    sign().Country = QStringLiteral("American");
    mainWindow().Form_LoadFill();
}

// Appends one item of width w in the font and colour the combo boxes hold; followRowBreak lets the
// editor follow any row break the change reports.
void appendItem(int code, int w)
{
    MainWindow &m = mainWindow();
    const model::Change ch = docbuild::append(
        doc(), code, 0, w, docbuild::Wrap::Fits, m.cmbFont->ListIndex(), m.cmbColor->ListIndex(),
        [](platform::PictureBox &canvas, const CanvasItem &, int x, int y, int width) {
            // The 28-pixel bar gets its colour from LastItem: at 10 it is red 114, green 110, blue
            // 200.
            canvas.FillRect(x, y, width, 28, qRgb((doc().LastItem * 37) & 0xff, (doc().LastItem * 11) & 0xff, 200));
        });
    m.Editor.followRowBreak(ch);
}

// Ends the paragraph, or starts a new message when newMessage is true, with the font and colour of
// the combo boxes; the area it draws is filled white.
void enter(bool newMessage)
{
    MainWindow &m = mainWindow();
    docbuild::enter(doc(), newMessage, m.cmbFont->ListIndex(), m.cmbColor->ListIndex(),
                    [](platform::PictureBox &canvas, const CanvasItem &, int x, int y, int width) {
                        canvas.FillRect(x, y, width, 28, qRgb(255, 255, 255));
                    });
}

// 7,270 items: 99 messages of paragraphs of 50 characters (two rows each).
void buildLargest()
{
    // Integer division gives 73: with FileCount 1 the message counts as full once LastItem reaches
    // 73, and no message is started after the 99th.
    const int perMessage = 7270 / 99;
    int inPara = 0;
    while (doc().LastItem < 7270) {
        const bool messageFull = doc().LastItem >= doc().FileCount * perMessage && doc().FileCount < 99;
        // A break is made only while LastItem + 2 < 7270, so only letters are appended near the
        // end; the continue rechecks fullness before the next letter.
        if ((inPara >= 50 || messageFull) && doc().LastItem + 2 < 7270) {
            enter(messageFull);
            inPara = 0;
            continue;
        }
        appendItem('A' + doc().LastItem % 26, 16);
        ++inPara;
    }
}

// Takes a copy and sorts it; with the 7 runs it returns element 3, the middle one, and it needs at
// least one element.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    // An offscreen platform by default, so that the benchmark runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The program directory is the temporary directory, which is removed with its files when dir
    // goes out of scope.
    platform::setProgramDir(dir.path());
    BenchSeam seam;
    platform::setSeam(&seam);
    const QString msg = dir.filePath(QStringLiteral("largest.MSG"));
    const QString pic = MessageFile::picturePath(msg);

    freshWindow();
    buildLargest();
    std::printf("document: %d items, %d rows, %d messages, canvas %d x %d\n", doc().LastItem, doc().RowCount,
                doc().FileCount, mainWindow().picPrint.Width(), mainWindow().picPrint.Height());

    const int runs = 7;
    std::vector<double> save, open, base;
    for (int r = 0; r < runs; ++r) {
        mainWindow().DocPath = msg;
        // The path and the unsaved mark are set again before each run, so that every timed save
        // starts from the same state.
        doc().IsSaved = false;
        QElapsedTimer t;
        t.start();
        const auto result = mainWindow().SaveDocument(false);
        save.push_back(double(t.nsecsElapsed()));
        // Any result other than Saved ends the benchmark with exit code 1.
        if (result != MainWindow::Saved)
            return 1;
    }
    const int32_t items = doc().LastItem;
    for (int r = 0; r < runs; ++r) {
        // The baseline: read both files and decode the bitmap.
        QElapsedTimer t;
        t.start();
        // The timed baseline opens, reads and decodes, just as an open must.
        QFile a(msg), b(pic);
        a.open(QIODevice::ReadOnly);
        b.open(QIODevice::ReadOnly);
        const QByteArray records = a.readAll();
        const QByteArray bitmap = b.readAll();
        const QImage img = QImage::fromData(bitmap, "BMP");
        base.push_back(double(t.nsecsElapsed()));
        // The records file must hold exactly 41 bytes per item: 298,070 bytes for 7,270 items.
        if (img.isNull() || records.size() != 41 * items)
            return 1;
    }
    for (int r = 0; r < runs; ++r) {
        // Each open starts from a fresh window, and nextFile makes the open dialog answer with the
        // saved file.
        freshWindow();
        seam.nextFile = msg;
        QElapsedTimer t;
        t.start();
        const bool ok = mainWindow().OpenDocument();
        open.push_back(double(t.nsecsElapsed()));
        if (!ok || doc().LastItem != items)
            return 1;
    }
    // Each ratio is a median over the baseline's median: an open of 30 ms against a baseline of 10
    // ms prints "open ratio: 3.00".
    const double b = median(base);
    std::printf("baseline (read + decode): %.2f ms\n", b / 1e6);
    std::printf("open: %.2f ms, save: %.2f ms\n", median(open) / 1e6, median(save) / 1e6);
    std::printf("open ratio: %.2f\n", median(open) / b);
    std::printf("save ratio: %.2f\n", median(save) / b);
    // The seam is unset before the window is destroyed.
    platform::setSeam(nullptr);
    destroyMainWindow();
    return 0;
}
