// ReflowParagraph in insertion mode: end wrap limits, packing, paragraph-end
// marks, rows added with later paragraphs and messages, and a random sequence
// of insertions, each checked against the list with the pixel oracle and the
// model invariants.
#include "ReflowFixture.h"
#include "AppState.h"
#include "FakeSeam.h"
#include "ModelCheck.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace CanvasItems;

namespace {

// Puts the caret at the right edge of item k.
void caretAfter(int k)
{
    doc().CurX = doc().Items[size_t(k)].X;
    doc().CurY = doc().Items[size_t(k)].Y;
}

// Inserts a pattern item of width w with end wrap limit 560 - w (or the one
// given) at the caret; returns the new item's id (its FontIndex).
int insertAtCaret(int w, int limit = -1)
{
    const int id = fixture::g_nextId++;
    platform::PictureBox pic = fixture::patternPicture(w, id);
    Reflow::InsertSpec spec;
    spec.code = "12";
    spec.param = "10";
    spec.picture = &pic;
    spec.width = w;
    spec.endWrapLimit = limit >= 0 ? limit : 560 - w;
    spec.caretCodes = {"12"};
    if (!Reflow::ReflowParagraph(mainWindow().Editor, spec))
        return -1;
    // The caret stands after the new item: tag it with its id.
    const int k = Reflow::CaretItem(doc());
    doc().Items[size_t(k)].FontIndex = id;
    return id;
}

// Appends an item of width w on a new row even where it would still fit (an
// appender that wraps early leaves rows shorter than the re-layout packs).
int addOnNewRow(int w)
{
    MainWindow &m = mainWindow();
    m.Editor.followRowBreak(docbuild::rowBreak(doc(), m.cmbFont->ListIndex(), m.cmbColor->ListIndex()));
    fixture::ensureCanvas();
    const int id = fixture::g_nextId++;
    docbuild::append(doc(), 'A', 0, w, docbuild::Wrap::None, m.cmbFont->ListIndex(), m.cmbColor->ListIndex(),
                     [id](platform::PictureBox &canvas, const CanvasItem &, int x, int y, int width) {
                         fixture::paintPattern(canvas, x, y, width, id);
                     });
    doc().Items.back().FontIndex = id;
    return id;
}

// Removes item i (neither a row start nor a paragraph end) the way the
// deletion mode drives the re-layout core: the rest of its paragraph is laid
// from the left edge of the removed item.
void removeThroughCore(int i)
{
    const int pe = Reflow::ParagraphLast(doc(), i);
    Reflow::Relayout r(mainWindow().Editor, doc().Items[size_t(i)].Row, doc().Items[size_t(i - 1)].X);
    r.walk(i + 1, pe);
    r.commit(i, pe);
}

} // namespace

class TestReflow : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        freshMainWindow();
        fixture::startDoc();
    }

    void endWrapLimits_data();
    void endWrapLimits();
    void packingAt560_data();
    void packingAt560();
    void paragraphEndAt560KeepsItsMark();
    void rowAddedMovesLaterParagraphsAndMessages();
    void caretAtRowStartAndBeforeParagraphEnd();
    void wideRowsAndUnpackedParagraphs();
    void randomInsertions();
    void earlyWrapRepacksBackward();
    void randomEditsOnEarlyWrappedRows();
};

void TestReflow::endWrapLimits_data()
{
    QTest::addColumn<int>("caretX");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("row");      // of the new item
    QTest::addColumn<int>("x");        // its X
    QTest::newRow("80 px at 480 stays") << 480 << 80 << 480 << 1 << 560;
    QTest::newRow("80 px at 481 wraps") << 481 << 80 << 480 << 2 << 80;
    QTest::newRow("temperature at 512 stays") << 512 << 48 << 512 << 1 << 560;
    QTest::newRow("temperature at 513 wraps") << 513 << 48 << 512 << 2 << 48;
    QTest::newRow("date 160 at 400 stays") << 400 << 160 << 400 << 1 << 560;
    QTest::newRow("date 160 at 416 wraps") << 416 << 160 << 400 << 2 << 160;
    QTest::newRow("date 480 at 80 stays") << 80 << 480 << 80 << 1 << 560;
    QTest::newRow("time 528 at 48 wraps") << 48 << 528 << 32 << 2 << 528;
    QTest::newRow("font 5 at 512 stays") << 512 << 48 << Reflow::GlyphEndWrapLimit(5) << 1 << 560;
    QTest::newRow("font 5 at 528 wraps") << 528 << 48 << Reflow::GlyphEndWrapLimit(5) << 2 << 48;
    QTest::newRow("font 3 at 528 stays") << 528 << 32 << Reflow::GlyphEndWrapLimit(3) << 1 << 560;
    QTest::newRow("font 1 at 544 wraps") << 544 << 32 << Reflow::GlyphEndWrapLimit(1) << 2 << 32;
    QTest::newRow("16 px at 556 stays past 560") << 556 << 16 << Reflow::GlyphEndWrapLimit(2) << 1 << 572;
    QTest::newRow("16 px at 560 wraps") << 560 << 16 << Reflow::GlyphEndWrapLimit(2) << 2 << 16;
}

void TestReflow::endWrapLimits()
{
    QFETCH(int, caretX);
    QFETCH(int, width);
    QFETCH(int, limit);
    QFETCH(int, row);
    QFETCH(int, x);
    // Row 1 filled to caretX with 16-pixel items and one filler, then one more
    // item after the caret on the next row, a paragraph end, a second paragraph.
    int left = caretX;
    while (left >= 16 + (left % 16)) {
        fixture::add(16);
        left -= 16;
    }
    if (left > 0)
        fixture::add(left);
    QCOMPARE(doc().CurX, caretX);
    const int caretItem = doc().LastItem;
    fixture::add(48);
    fixture::paraEnd();
    fixture::add(32);
    fixture::paraEnd();
    VERIFY_MODEL();
    VERIFY_PIXELS();

    caretAfter(caretItem);
    insertAtCaret(width, limit);
    VERIFY_MODEL();
    VERIFY_PIXELS();
    const int k = Reflow::CaretItem(doc());
    QCOMPARE(doc().Items[size_t(k)].Row, row);
    QCOMPARE(doc().Items[size_t(k)].X, x);
    QCOMPARE(k, caretItem + (row == 1 ? 1 : 2));
    QCOMPARE(doc().SavedCurX, caretX);
    QCOMPARE(doc().CurY, (row - 1) * 28);
    QCOMPARE(mainWindow().Editor.picCopy.Width(), 600);
    QCOMPARE(mainWindow().Editor.picCopy.Height(), 28);
}

void TestReflow::packingAt560_data()
{
    QTest::addColumn<int>("lastWidth");
    QTest::addColumn<int>("rows");
    QTest::newRow("rest ends at 560 and stays") << 80 << 2;
    QTest::newRow("rest ends at 561 and wraps") << 81 << 3;
}

void TestReflow::packingAt560()
{
    QFETCH(int, lastWidth);
    QFETCH(int, rows);
    for (int n = 0; n < 5; ++n)
        fixture::add(80);             // 400
    fixture::add(lastWidth);          // 480 or 481
    fixture::paraEnd();
    caretAfter(0);
    insertAtCaret(80);                // the rest moves right by 80
    VERIFY_MODEL();
    VERIFY_PIXELS();
    QCOMPARE(doc().RowCount, rows);
    const CanvasItem &pend = doc().Items[size_t(doc().LastItem - 1)];
    QCOMPARE(pend.Code, QByteArray("13"));
    QCOMPARE(pend.X, rows == 2 ? 560 : lastWidth);
}

void TestReflow::paragraphEndAt560KeepsItsMark()
{
    for (int n = 0; n < 7; ++n)
        fixture::add(80);
    fixture::paraEnd();              // mark at 560..576 on row 1
    fixture::add(16);
    fixture::add(16);
    fixture::paraEnd();
    VERIFY_PIXELS();
    // A re-layout of the second paragraph adds no row.
    caretAfter(doc().LastItem - 3);
    insertAtCaret(80);
    VERIFY_MODEL();
    VERIFY_PIXELS();
    // An insertion in the first paragraph pushes its last item to row 2; the
    // second paragraph moves down with its mark.
    caretAfter(1);
    insertAtCaret(16);
    VERIFY_MODEL();
    VERIFY_PIXELS();
    QCOMPARE(doc().RowCount, 4);
    // Then the first paragraph is filled to 560 again on row 2 and its end
    // mark stands at 560 there; later re-layouts keep it.
    for (int n = 0; n < 6; ++n) {
        caretAfter(2);
        insertAtCaret(80);
        VERIFY_MODEL();
        VERIFY_PIXELS();
    }
    caretAfter(doc().LastItem - 1);
    insertAtCaret(16);
    VERIFY_MODEL();
    VERIFY_PIXELS();
}

void TestReflow::rowAddedMovesLaterParagraphsAndMessages()
{
    MainWindow &m = mainWindow();
    // Paragraph 1 fills row 1 exactly; then 11 one-item paragraphs over three
    // messages, so that the canvas has more than 10 rows.
    for (int n = 0; n < 7; ++n)
        fixture::add(80);
    fixture::paraEnd();
    for (int p = 0; p < 11; ++p) {
        fixture::add(32);
        if (p == 3 || p == 7)
            fixture::newMessage();
        else
            fixture::paraEnd();
    }
    VERIFY_MODEL();
    VERIFY_PIXELS();
    const std::vector<CanvasItem> before = doc().Items;
    const int rowsBefore = doc().RowCount;
    const int heightBefore = m.picPrint.Height();
    const int label2 = m.lblFile[1].Top, label3 = m.lblFile[2].Top;

    caretAfter(3);
    insertAtCaret(80);   // a = 2: the last 80 goes to a new row 2
    VERIFY_MODEL();
    VERIFY_PIXELS();
    QCOMPARE(doc().RowCount, rowsBefore + 1);
    QCOMPARE(m.lblFile[1].Top, label2 + 28);
    QCOMPARE(m.lblFile[2].Top, label3 + 28);
    QCOMPARE(m.picPrint.Height(), heightBefore + 28);
    // Later items: Index + 2, Row + 1, Y + 28, everything else kept.
    for (int k = 9; k < int(before.size()); ++k) {
        const CanvasItem &o = before[size_t(k)], &n = doc().Items[size_t(k + 2)];
        QCOMPARE(n.Index, o.Index + 2);
        QCOMPARE(n.Row, o.Row + 1);
        QCOMPARE(n.Y, o.Y + 28);
        QCOMPARE(n.Code, o.Code);
        QCOMPARE(n.X, o.X);
        QCOMPARE(n.ParaNo, o.ParaNo);
        QCOMPARE(n.FileNo, o.FileNo);
        QCOMPARE(n.FontIndex, o.FontIndex);
    }
    // A local insertion (no row added) moves nothing below.
    const std::vector<CanvasItem> mid = doc().Items;
    caretAfter(doc().LastItem - 2);
    insertAtCaret(16);
    VERIFY_MODEL();
    VERIFY_PIXELS();
    QCOMPARE(doc().RowCount, rowsBefore + 1);
    QCOMPARE(m.lblFile[2].Top, label3 + 28);
}

void TestReflow::caretAtRowStartAndBeforeParagraphEnd()
{
    fixture::add(80);
    fixture::add(80);
    fixture::paraEnd();
    fixture::add(48);
    fixture::paraEnd();
    // At the start of row 2 (caret item = its row start).
    doc().CurX = 0;
    doc().CurY = 28;
    insertAtCaret(80);
    VERIFY_MODEL();
    VERIFY_PIXELS();
    QCOMPARE(doc().CurX, 80);
    QCOMPARE(doc().CurY, 28);
    QCOMPARE(doc().Items[size_t(Reflow::CaretItem(doc())) - 1].Code, QByteArray("10"));
    // Right before the paragraph end of row 1: the item goes before it.
    caretAfter(2);
    insertAtCaret(80);
    VERIFY_MODEL();
    VERIFY_PIXELS();
    QCOMPARE(doc().Items[3].X, 240);
    QCOMPARE(doc().Items[4].Code, QByteArray("13"));
    QCOMPARE(doc().Items[4].X, 240);
    // No item at the caret: nothing changes.
    const std::vector<CanvasItem> keep = doc().Items;
    doc().CurX = 7;
    doc().CurY = 0;
    QCOMPARE(insertAtCaret(80), -1);
    QVERIFY(doc().Items == keep);
}

void TestReflow::wideRowsAndUnpackedParagraphs()
{
    // Rows that the appenders leave fuller than 560 or short (wide items
    // wrapping early) re-pack without losing items or pixels, even when the
    // re-layout gains or loses more than one row.
    fixture::add(528);
    fixture::add(528);     // row 2 (row 1 ends at 528)
    fixture::add(16);
    fixture::add(16);
    fixture::add(480);     // wraps to row 3
    fixture::add(48);
    fixture::paraEnd();
    fixture::add(16);
    fixture::newMessage();
    fixture::add(16);
    fixture::paraEnd();
    VERIFY_PIXELS();
    // Typed 16-px characters on an almost full row end past 560 (at 572).
    caretAfter(2);
    insertAtCaret(16, 559);
    VERIFY_MODEL();
    VERIFY_PIXELS();
    caretAfter(1);
    insertAtCaret(32);
    VERIFY_MODEL();
    VERIFY_PIXELS();
    caretAfter(0);
    insertAtCaret(560);
    VERIFY_MODEL();
    VERIFY_PIXELS();
}

void TestReflow::randomInsertions()
{
    QRandomGenerator rng(20240229);
    const int widths[] = {16, 16, 16, 32, 48, 80, 160, 144, 176, 1, 7};
    for (int p = 0; p < 12; ++p) {
        const int items = int(rng.bounded(0, 30));
        for (int k = 0; k < items; ++k)
            fixture::add(widths[rng.bounded(int(std::size(widths)))]);
        if (p % 4 == 3)
            fixture::newMessage();
        else
            fixture::paraEnd();
    }
    fixture::add(16);
    VERIFY_MODEL();
    VERIFY_PIXELS();
    for (int step = 0; step < 120; ++step) {
        // A caret stop inside the text: the right edge of any item but the last.
        const int k = int(rng.bounded(0, doc().LastItem));
        caretAfter(k);
        const int w = widths[rng.bounded(int(std::size(widths)))];
        const int rowsBefore = doc().RowCount;
        QVERIFY(insertAtCaret(w) > 0);
        QVERIFY2(checkModel().isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(checkModel())));
        const QString pix = fixture::checkPixels();
        QVERIFY2(pix.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(pix)));
        const QString lay = fixture::checkLayout();
        QVERIFY2(lay.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(lay)));
        QVERIFY(doc().RowCount >= rowsBefore);
    }
}

void TestReflow::earlyWrapRepacksBackward()
{
    // Row 2 starts early; an insertion at the start moves the first item
    // forward and pulls the rest back onto row 1 (the paragraph loses a row,
    // the next message moves up with its label).
    MainWindow &m = mainWindow();
    fixture::add(400);
    addOnNewRow(100);
    fixture::add(16);
    fixture::paraEnd();
    fixture::add(32);
    fixture::newMessage();
    fixture::add(48);
    fixture::paraEnd();
    VERIFY_MODEL();
    VERIFY_PIXELS();
    const int rowsBefore = doc().RowCount;
    const int label2 = m.lblFile[1].Top;
    doc().CurX = 0;
    doc().CurY = 0;
    insertAtCaret(16);
    VERIFY_MODEL();
    VERIFY_PIXELS();
    QCOMPARE(doc().RowCount, rowsBefore - 1);
    QCOMPARE(m.lblFile[1].Top, label2 - 28);
    QCOMPARE(doc().Items[4].X, 532);   // the 16 after the early-wrapped 100
    QCOMPARE(doc().Items[4].Row, 1);
}

void TestReflow::randomEditsOnEarlyWrappedRows()
{
    // Insertions and removals over rows that are packed, wrapped early or
    // about to lose or gain rows, with later paragraphs and messages below:
    // pixels moving forward, backward or both ways in one re-layout.
    QRandomGenerator rng(7270);
    const int widths[] = {16, 16, 32, 48, 80, 160, 272, 1, 7};
    for (int p = 0; p < 10; ++p) {
        const int items = int(rng.bounded(1, 25));
        for (int k = 0; k < items; ++k) {
            const int w = widths[rng.bounded(int(std::size(widths)))];
            if (doc().CurX > 0 && rng.bounded(6) == 0)
                addOnNewRow(w);
            else
                fixture::add(w);
        }
        if (p % 3 == 2)
            fixture::newMessage();
        else
            fixture::paraEnd();
    }
    fixture::add(16);
    VERIFY_MODEL();
    VERIFY_PIXELS();
    int removals = 0;
    for (int step = 0; step < 150; ++step) {
        const int k = int(rng.bounded(1, doc().LastItem));
        const QByteArray code = doc().Items[size_t(k)].Code;
        if (rng.bounded(2) == 0 && code != "10" && code != "13") {
            removeThroughCore(k);
            ++removals;
        } else {
            caretAfter(k);
            QVERIFY(insertAtCaret(widths[rng.bounded(int(std::size(widths)))]) > 0);
        }
        QVERIFY2(checkModel().isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(checkModel())));
        const QString pix = fixture::checkPixels();
        QVERIFY2(pix.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(pix)));
        const QString lay = fixture::checkLayout();
        QVERIFY2(lay.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(lay)));
    }
    QVERIFY(removals > 30);
}

QTEST_MAIN(TestReflow)
#include "tst_reflow.moc"
