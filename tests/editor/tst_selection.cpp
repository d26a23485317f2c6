// Mouse on the canvas: the caret at the nearest item end, the drag and its
// yellow frames (drawn over the canvas, never into its picture), the item
// under the pointer, and the clearing of a selection.
#include "EditorDriver.h"
#include "AppState.h"
#include "EditorFixture.h"
#include "FakeSeam.h"
#include "ModelCheck.h"
#include "editor/CanvasSelection.h"
#include "mainwindow/CanvasView.h"
#include "mainwindow/MainWindow.h"
#include "model/CanvasItems.h"
#include "platform/ProgramDir.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace CanvasItems;

namespace {

// The canvas view as the user sees it, in canvas coordinates (the picture's
// own Top taken out).
QImage viewImage()
{
    // Takes picPrint.Top rows off the top of the rendered view, so a pixel at canvas y sits at
    // view y plus Top; with Top 10, view row 15 becomes row 5 here.
    MainWindow &m = mainWindow();
    // Rendering at this fixed size keeps the pixel checks from depending on the window's current
    // layout.
    m.canvasView->resize(600, 353);
    QImage img(m.canvasView->size(), QImage::Format_RGB32);
    m.canvasView->render(&img);
    return img.copy(0, m.picPrint.Top, img.width(), img.height() - m.picPrint.Top);
}

// Only an exact 255, 255, 0 pixel counts, so blended or partly covered pixels are not taken as
// frame.
bool yellow(const QImage &img, int x, int y) { return img.pixel(x, y) == qRgb(255, 255, 0); }

// Scans row by row and stops at the first yellow pixel; the tests use it to show that every frame
// is gone.
bool anyYellow(const QImage &img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (yellow(img, x, y))
                return true;
    return false;
}
} // namespace

class TstSelection : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Made again in each init, so message and beep counts never carry over from an earlier test.
    FakeSeamScope *fake = nullptr;

private slots:
    void initTestCase() { platform::setProgramDir(dir.path()); }
    // The new fake is in place before freshMainWindow runs, so the window it builds already sees
    // it.
    void init()
    {
        delete fake;
        fake = new FakeSeamScope;
        freshMainWindow();
    }
    void cleanupTestCase()
    {
        delete fake;
        destroyMainWindow();
    }

    // Row 1 has ends at 0, 16, 32, 48, 64 and then its paragraph end; row 2 has ends at 0, 16, 32,
    // 48. A tie on row 1, such as 24, goes to the lower end, but the tie at 40 between the last
    // two ends of the text goes to 48.
    void clickGoesToTheNearestItemEnd_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("toX");
        QTest::newRow("20 -> 16") << 20.0 << 0 << 16;
        QTest::newRow("24 tie -> 16") << 24.0 << 0 << 16;
        QTest::newRow("28 -> 32") << 28.0 << 0 << 32;
        QTest::newRow("exactly 32") << 32.0 << 0 << 32;
        QTest::newRow("exactly 0") << 0.0 << 0 << 0;
        QTest::newRow("3.4 -> 0") << 3.4 << 0 << 0;
        QTest::newRow("beyond the row end") << 300.0 << 0 << 64;
        QTest::newRow("last row, tie -> 16") << 24.0 << 1 << 16;
        QTest::newRow("last two ends of the text, tie -> 48") << 40.0 << 1 << 48;
        QTest::newRow("last two ends, 38 -> 32") << 38.0 << 1 << 32;
        QTest::newRow("last row beyond its end") << 100.0 << 1 << 48;
    }
    // The caret is moved away to item 2 first, so each row proves the click moved it. The click
    // lands at row middle, 13 pixels into a 28-pixel row. The drag anchor must be the very item
    // end the caret went to.
    void clickGoesToTheNearestItemEnd()
    {
        QFETCH(double, x);
        QFETCH(int, row);
        QFETCH(int, toX);
        buildDocument({::row({16, 16, 16, 16}, true), ::row({16, 16, 16})});
        caretTo(2);
        mainWindow().picPrint_MouseDown(1, 0, x, 28 * row + 13.0);
        QCOMPARE(doc().CurX, toX);
        QCOMPARE(doc().CurY, 28 * row);
        QCOMPARE(mainWindow().Cur.Left, toX);
        QVERIFY(doc().Sel.SelDragging);
        QCOMPARE(doc().Items[size_t(doc().Sel.SelStart)].X, toX);
        QCOMPARE(doc().Items[size_t(doc().Sel.SelStart)].Y, 28 * row);
        mainWindow().picPrint_MouseUp();
        QVERIFY(!doc().Sel.SelDragging);
        VERIFY_MODEL();
    }

    // The two rows end at y 56, so the click at y 115 is below the text. The caret goes to the
    // text end (x 48 on row 2) with no drag, and the font and colour boxes take the indices 5 and
    // 3 given to the last row.
    void clickBelowTheTextGoesToTheEndWithoutADrag()
    {
        MainWindow &m = mainWindow();
        buildDocument({row({16, 16}, true), row({16, 32}, false, false, 5, 3)});
        caretTo(1);
        m.picPrint_MouseDown(1, 0, 20, 28 * 4 + 3);
        QCOMPARE(doc().CurX, 48);
        QCOMPARE(doc().CurY, 28);
        QVERIFY(!doc().Sel.SelDragging);
        QCOMPARE(m.cmbFont->ListIndex(), 5);
        QCOMPARE(m.cmbColor->ListIndex(), 3);
    }

    // Button 2 at x 70 would be the end at 64 for a left click, yet the caret stays at 32, where
    // caretTo put it.
    void rightClickOnlyClearsTheSelection()
    {
        buildDocument({row({16, 16, 16, 16, 16})});
        dragCanvas(20, 5, 70, 5);
        QVERIFY(doc().Sel.SelActive);
        caretTo(2);
        mainWindow().picPrint_MouseDown(2, 0, 70, 5);
        QVERIFY(!doc().Sel.SelActive);
        QVERIFY(!doc().Sel.SelDragging);
        QCOMPARE(doc().CurX, 32);
    }

    // Although x 3 is nearer the row start at 0, a text of one item sends the caret to that item's
    // end at 48.
    void singleItemTextTakesTheRowEnd()
    {
        buildDocument({row({48})});
        QCOMPARE(doc().LastItem, 1);
        caretTo(0);
        clickCanvas(3, 5);
        QCOMPARE(doc().CurX, 48);
    }

    // A click on row 2 at y 33 makes label 1 white, and labels 0 and 2 stay blue with label 0 not
    // opaque.
    void clickSelectsTheLabelOfItsMessage()
    {
        MainWindow &m = mainWindow();
        buildDocument({row({16}, true), row({16}, true, true), row({16, 16}, false, true)});
        clickCanvas(14, 28 + 5);
        QCOMPARE(m.lblFile[1].ForeColor, qRgb(255, 255, 255));
        QCOMPARE(m.lblFile[0].ForeColor, qRgb(0, 128, 255));
        QCOMPARE(m.lblFile[2].ForeColor, qRgb(0, 128, 255));
        QVERIFY(!m.lblFile[0].Opaque);
    }

    void itemAtPoint_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("item");
        // Row 1: items 1..4 end at 16, 48, 64, 80, paragraph end 5; row 2: 6 rs, 7..8 at 16, 32.
        QTest::newRow("origin") << 0.0 << 0.0 << 0;
        QTest::newRow("on an end") << 16.0 << 3.0 << 1;
        QTest::newRow("x 7 rounds to 0, row 1") << 7.0 << 3.0 << 0;
        // Halfway points round to the even multiple of 16: 8 goes to 0 and 24 goes to 32, which is
        // the end of item 2.
        QTest::newRow("x 8 halves to even 0") << 8.0 << 3.0 << 0;
        QTest::newRow("x 24 halves to even 32, inside item 2") << 24.0 << 3.0 << 2;
        QTest::newRow("right of the row end") << 200.0 << 3.0 << 5;
        // A point below the last row, or to the right of it, gives the text's last item, 8.
        QTest::newRow("below the last row") << 10.0 << 200.0 << 8;
        QTest::newRow("last row after its end") << 40.0 << 30.0 << 8;
        QTest::newRow("last row on an end") << 16.0 << 30.0 << 7;
        QTest::newRow("last row start") << 0.0 << 30.0 << 6;
    }
    // Called on the document directly, so no caret, selection or label state takes part.
    void itemAtPoint()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, item);
        buildDocument({row({16, 32, 16, 16}, true), row({16, 16})});
        QCOMPARE(CanvasSelection::ItemAtPoint(doc(), x, y), item);
    }

    void dragFramesTheItemsInBothDirections_data()
    {
        QTest::addColumn<double>("fromX");
        QTest::addColumn<double>("toX");
        QTest::newRow("3 to 7") << 48.0 << 112.0;
        QTest::newRow("7 to 3") << 112.0 << 48.0;
    }
    // Ten 16-pixel items: x 48 is the end of item 3 and x 112 the end of item 7. The selection
    // holds those two ends in either order. The frames cover the items after the lower end, 4
    // through 7, and the caret follows the pointer.
    void dragFramesTheItemsInBothDirections()
    {
        QFETCH(double, fromX);
        QFETCH(double, toX);
        MainWindow &m = mainWindow();
        buildDocument({row(std::vector<int>(10, 16))});
        // Copied before the drag, so any frame drawn into the picture itself would show in the
        // final compare.
        const QImage clean = m.picPrint.image().copy();
        m.picPrint_MouseDown(1, 0, fromX, 5);
        m.picPrint_MouseMove(1, 0, toX, 5);
        QVERIFY(doc().Sel.SelActive);
        QCOMPARE(std::min(doc().Sel.SelStart, doc().Sel.SelEnd), 3);
        QCOMPARE(std::max(doc().Sel.SelStart, doc().Sel.SelEnd), 7);
        QCOMPARE(doc().Sel.FrameFirst, 4);
        QCOMPARE(doc().Sel.FrameLast, 7);
        QCOMPARE(doc().CurX, int(toX));
        m.picPrint_MouseUp();
        const QImage view = viewImage();
        // Frames around the cells of items 4..7 (x 48..112), none outside.
        for (int x = 48; x < 112; ++x) {
            // Top edge at y 0 and bottom edge at y 27 of the 28-pixel row, across x 48 to 111.
            QVERIFY2(yellow(view, x, 0), qPrintable(QString::number(x)));
            QVERIFY(yellow(view, x, 27));
        }
        // Each 16-pixel cell is a box of its own: yellow at its left and right columns, plain at
        // its centre.
        for (int cell = 48; cell < 112; cell += 16) {
            QVERIFY(yellow(view, cell, 10));
            QVERIFY(yellow(view, cell + 15, 10));
            QVERIFY(!yellow(view, cell + 8, 10));
        }
        // The pixels just outside the framed span, 47 and 112, and a point inside item 2, stay
        // unframed.
        QVERIFY(!yellow(view, 47, 0));
        QVERIFY(!yellow(view, 112, 0));
        QVERIFY(!yellow(view, 30, 10));
        // The canvas picture itself never holds a frame.
        QCOMPARE(m.picPrint.image(), clean);
        // Any key clears the selection and its frames.
        pressKey(vk::Right);
        // Clearing resets both ends to item 0 as well as dropping the active flag.
        QVERIFY(!doc().Sel.SelActive);
        QCOMPARE(doc().Sel.SelStart, 0);
        QCOMPARE(doc().Sel.SelEnd, 0);
        QVERIFY(!anyYellow(viewImage()));
        VERIFY_MODEL();
    }

    void framesSkipRowStartsAndMarkParagraphEnds()
    {
        MainWindow &m = mainWindow();
        // Row 1: 3 items, paragraph end (item 4) at 48; row 2 (item 5 rs): 2 items.
        buildDocument({row({16, 16, 16}, true), row({16, 16})});
        // The selection runs from the end of item 1 to the end of item 7. It crosses the paragraph
        // end (item 4, at 48) and the row start (item 5).
        m.picPrint_MouseDown(1, 0, 16, 5);      // after item 1
        m.picPrint_MouseMove(1, 0, 32, 28 + 5); // onto item 7 (row 2, x 32)
        QCOMPARE(doc().Sel.SelStart, 1);
        QCOMPARE(doc().Sel.SelEnd, 7);
        const QImage view = viewImage();
        // Items 2, 3 framed on row 1; the paragraph end gets 16 pixels from 48.
        QVERIFY(yellow(view, 16, 10) && yellow(view, 47, 10));
        QVERIFY(yellow(view, 48, 10) && yellow(view, 63, 10));
        QVERIFY(!yellow(view, 64, 0));
        // The row start of row 2 is skipped: nothing drawn at row 1's x 0..16
        // nor from x 48 leftwards on row 2.
        QVERIFY(!yellow(view, 5, 0));
        // Items 6, 7 framed on row 2.
        QVERIFY(yellow(view, 0, 28 + 10) && yellow(view, 31, 28 + 10));
        // x 40 on row 2 lies past item 7's end at 32, so it gets no frame.
        QVERIFY(!yellow(view, 40, 28));
    }

    // Moving back onto the anchor makes both ends equal but keeps SelActive and the frames from
    // the last move, items 4 to 7.
    void draggingBackOntoTheAnchorKeepsTheLastFrames()
    {
        MainWindow &m = mainWindow();
        buildDocument({row(std::vector<int>(10, 16))});
        m.picPrint_MouseDown(1, 0, 48, 5);
        m.picPrint_MouseMove(1, 0, 112, 5);
        m.picPrint_MouseMove(1, 0, 48, 5);
        QCOMPARE(doc().Sel.SelEnd, doc().Sel.SelStart);
        QVERIFY(doc().Sel.SelActive);
        QCOMPARE(doc().Sel.FrameFirst, 4);
        QCOMPARE(doc().Sel.FrameLast, 7);
        QCOMPARE(doc().CurX, 48);
        m.picPrint_MouseUp();
        // A move without the button held does nothing.
        m.picPrint_MouseMove(0, 0, 140, 5);
        QCOMPARE(doc().CurX, 48);
        QVERIFY(yellow(viewImage(), 60, 0));
    }

    void typingClearsTheSelectionFirst()
    {
        buildDocument({row(std::vector<int>(5, 16))});
        dragCanvas(16, 5, 64, 5);
        QVERIFY(doc().Sel.SelActive);
        typeText(QStringLiteral("Z"));
        QVERIFY(!doc().Sel.SelActive);
        VERIFY_MODEL();
    }

    // Goes through real Qt events on the view rather than calling the handlers. View y equals
    // canvas y plus picPrint.Top, so top + 5 is canvas y 5. x 50 is nearest the end at 48, and x
    // 110 is nearest 112, the end of item 7.
    void mouseEventsOfTheViewReachTheHandlers()
    {
        MainWindow &m = mainWindow();
        buildDocument({row(std::vector<int>(10, 16))});
        m.canvasView->resize(600, 353);
        const int top = m.picPrint.Top;
        QTest::mousePress(m.canvasView, Qt::LeftButton, Qt::NoModifier, QPoint(50, top + 5));
        QCOMPARE(doc().CurX, 48);
        QVERIFY(doc().Sel.SelDragging);
        // Built by hand so that the move carries the held left button in its buttons state while
        // its own button is none, as the handler needs to go on dragging.
        QMouseEvent move(QEvent::MouseMove, QPointF(110, top + 5), m.canvasView->mapToGlobal(QPointF(110, top + 5)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m.canvasView, &move);
        QTest::mouseRelease(m.canvasView, Qt::LeftButton, Qt::NoModifier, QPoint(110, top + 5));
        QVERIFY(!doc().Sel.SelDragging);
        QVERIFY(doc().Sel.SelActive);
        QCOMPARE(doc().Sel.SelStart, 3);
        QCOMPARE(doc().Sel.SelEnd, 7);
    }
};

QTEST_MAIN(TstSelection)
#include "tst_selection.moc"
