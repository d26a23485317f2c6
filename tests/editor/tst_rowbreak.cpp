// The window's side of a soft row break at the end of the text: the caret
// shape on the new row, the scroll bar and canvas offset once the canvas
// grows past ten rows (also far past the old 16-bit limit), and the caret
// shape keeping its blink state.
#include "FakeSeam.h"
#include "ModelCheck.h"
#include "mainwindow/MainWindow.h"
#include "AppState.h"
#include "model/CanvasItems.h"
#include "platform/ProgramDir.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace CanvasItems;

class TstRowBreak : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    FakeSeamScope fake;

    // Appends an item of width w at the end through the editor, breaking the
    // row when it does not fit.
    void append(int code, int n, int w)
    {
        Reflow::InsertSpec spec = Reflow::InsertSpec::ForItem(code, n, nullptr, w);
        spec.boxesFollow = false;
        QVERIFY(mainWindow().Editor.InsertItem(spec));
        mainWindow().Editor.PlaceCaret();
    }

private slots:
    void initTestCase() { platform::setProgramDir(dir.path()); }
    void init() { freshMainWindow(); }

    void caretOnTheNewRow()
    {
        for (int i = 0; i < 36; ++i)
            append('A', 0, 16);
        QCOMPARE(doc().RowCount, 2);
        QCOMPARE(mainWindow().Cur.Left, 16);
        QCOMPARE(mainWindow().Cur.Top, 28);
        VERIFY_MODEL();
    }

    void scrollStateAtRowBreaks()
    {
        MainWindow &m = mainWindow();
        auto breakRow = [&] {
            append('W', 0, 560);   // a full-width item always starts a new row
        };
        append('W', 0, 560);        // fills row 1
        for (int r = 2; r <= 9; ++r)
            breakRow();
        QCOMPARE(doc().RowCount, 9);
        const int h = m.picPrint.Height();
        breakRow();                 // row 10: no growth
        QCOMPARE(doc().RowCount, 10);
        QCOMPARE(m.picPrint.Height(), h);
        QCOMPARE(m.VScroll1->Max(), 0);
        breakRow();                 // row 11
        QCOMPARE(m.picPrint.Height(), h + 28);
        QCOMPARE(m.Editor.ScrollMaxPx, 28);
        QCOMPARE(m.VScroll1->Max(), 1);
        QCOMPARE(m.VScroll1->Value(), 1);
        QCOMPARE(m.picPrint.Top, -18);
        QCOMPARE(m.picLine.Top, -18);
        breakRow();                 // row 12
        QCOMPARE(m.Editor.ScrollMaxPx, 56);
        QCOMPARE(m.VScroll1->Max(), 2);
        QCOMPARE(m.VScroll1->Value(), 2);
        QCOMPARE(m.picPrint.Top, -46);
        VERIFY_MODEL();
    }

    void rowsFarPastTheOld16BitLimit()
    {
        MainWindow &m = mainWindow();
        append('W', 0, 560);
        for (int r = 2; r <= 1300; ++r)
            append('W', 0, 560);
        QCOMPARE(doc().RowCount, 1300);
        QCOMPARE(m.VScroll1->Max(), 1290);
        QCOMPARE(m.VScroll1->Value(), 1290);
        QCOMPARE(m.picPrint.Top, 10 - 28 * 1290);
        QCOMPARE(m.picPrint.Height(), 282 + 28 * 1290);
        QCOMPARE(m.Editor.ScrollMaxPx, 28 * 1290);
        VERIFY_MODEL();
    }

    void placeCaretKeepsVisibility()
    {
        MainWindow &m = mainWindow();
        m.Cur.Visible = false;
        doc().CurX = 48;
        doc().CurY = 56;
        m.Editor.PlaceCaret();
        QCOMPARE(m.Cur.Left, 48);
        QCOMPARE(m.Cur.Top, 56);
        QCOMPARE(m.Cur.Width, 2);
        QCOMPARE(m.Cur.Height, 30);
        QVERIFY(!m.Cur.Visible);
    }
};

QTEST_MAIN(TstRowBreak)
#include "tst_rowbreak.moc"
