// The Mode, Speed and Stay Time boxes, the date, time and temperature items
// and the typed character inside the text: appending at the end, inserting
// inside the text, the boxes' arming, the date and time texts from an
// injected clock, and the widths by font.
#include "ReflowFixture.h"
#include "AppState.h"
#include "FakeSeam.h"
#include "ModelCheck.h"
#include "editor/ItemPictures.h"

#include "EditorDriver.h"
#include "mainwindow/CanvasView.h"

#include <QAbstractItemView>
#include <QWheelEvent>
#include <QtTest>

using namespace CanvasItems;

namespace {

// Compares a 28-pixel-high block of the canvas with its top-left at (x, y) against the top-left w
// by 28 of pic. Only red, green and blue count, since the alpha byte is masked off. It returns
// false at the first difference. 28 is the row height, so a block at y 28 lies on the second row.
bool sameBlock(const platform::PictureBox &canvas, int x, int y, const platform::PictureBox &pic, int w)
{
    for (int yy = 0; yy < 28; ++yy)
        for (int xx = 0; xx < w; ++xx)
            if ((canvas.Point(x + xx, y + yy) & 0xffffff) != (pic.Point(xx, yy) & 0xffffff))
                return false;
    return true;
}

// Sets only the document's caret fields, to item k's X and Y. An item's X is where it ends (three
// 80-pixel boxes leave the caret at 240), so the next insertion goes right after item k.
void caretAfter(int k)
{
    doc().CurX = doc().Items[size_t(k)].X;
    doc().CurY = doc().Items[size_t(k)].Y;
}

} // namespace

// Each test starts from a new fake seam scope, a freshly built main window and a started document;
// m_seam lets a test set the injected clock.
class TestInsertion : public QObject {
    Q_OBJECT
    FakeSeamScope *m_seam = nullptr;
private slots:
    void init()
    {
        // The seam scope is made before the window is rebuilt, so the window and its document are
        // built with it in place.
        m_seam = new FakeSeamScope;
        freshMainWindow();
        fixture::startDoc();
    }
    void cleanup()
    {
        // Only the seam is freed here; the next init replaces the window.
        delete m_seam;
        m_seam = nullptr;
    }

    void boxesAppendAtTheEnd();
    void boxesArming();
    void wheelOverTheClosedBoxes_data();
    void wheelOverTheClosedBoxes();
    void boxInsideTheText_data();
    void boxInsideTheText();
    void boxBeforeFinalParagraphEnd();
    void boxAppendWrapsAfter480();
    void dateTexts_data();
    void dateTexts();
    void timeTexts_data();
    void timeTexts();
    void dateTimeWidthsByFont_data();
    void dateTimeWidthsByFont();
    void dateTimeAppendRowBreak();
    void dateInsideTextAfterNarrowedBox();
    void temperature();
    void typedCharacterInsideTheText();
};

// Three speed entries chosen in turn append three items at the end. Each box picture is 80 wide,
// so the caret ends at 3 × 80 = 240 on row 0.
void TestInsertion::boxesAppendAtTheEnd()
{
    MainWindow &m = mainWindow();
    QVERIFY(m.ComboInsertOn);
    QCOMPARE(doc().LastItem, 0);   // filling the boxes at load inserted nothing
    m.lstSpeed->setListIndex(0);
    m.lstSpeed->setListIndex(1);
    m.lstSpeed->setListIndex(2);
    VERIFY_MODEL();
    // There is one code byte per item: 0x0a (10, the row-start code) for item 0, and 0x14 (20, the
    // speed code) for each speed item.
    QCOMPARE(doc().CodeString, QByteArray("\x0a\x14\x14\x14"));
    QCOMPARE(doc().Items[1].Param, QByteArray("100"));
    QCOMPARE(doc().Items[2].Param, QByteArray("101"));
    QCOMPARE(doc().Items[3].Param, QByteArray("102"));
    QCOMPARE(doc().CurX, 240);
    QCOMPARE(doc().CurY, 0);
    // The third box, entry 2, fills 160..240, between the end of the second item and the caret.
    QVERIFY(sameBlock(m.picPrint, 160, 0, m.Editor.picSpeed[2], 80));
    QVERIFY(!doc().IsUntouched);
    QVERIFY(m.lblFile[0].Visible);
}

// After a reset, the first choice in the Mode box only re-arms it and leaves the document
// untouched. Every later choice inserts, even a choice of the entry already shown.
void TestInsertion::boxesArming()
{
    MainWindow &m = mainWindow();
    m.Begin();                       // a reset disarms the boxes
    QVERIFY(!m.ComboInsertOn);
    m.lstMethod->setListIndex(3);    // only re-arms
    QCOMPARE(doc().LastItem, 0);
    QVERIFY(m.ComboInsertOn);
    QVERIFY(doc().IsUntouched);
    m.lstMethod->setListIndex(3);    // the same entry again inserts
    QCOMPARE(doc().LastItem, 1);
    m.lstMethod->setListIndex(3);
    QCOMPARE(doc().LastItem, 2);
    // Mode entry 3 gives "13 ". The parameter is three characters, padded with a blank as "10 " is
    // for entry 0.
    QCOMPARE(doc().Items[2].Param, QByteArray("13 "));
    VERIFY_MODEL();
    // Reloading the window fills the boxes without inserting.
    m.Form_LoadFill();
    // The reload leaves LastItem at 0 and the boxes still armed.
    QCOMPARE(doc().LastItem, 0);
    QVERIFY(m.ComboInsertOn);
}

// The mouse wheel over a closed box: the Mode, Speed and Stay Time boxes
// (commands that insert an item) change nothing, and insert only when an
// entry is chosen from the open list or with the keyboard; the Colour box
// (whose choice recolours a shown selection) chooses only so too; the Font
// box (a setting for what is typed next) keeps choosing by wheel.
void TestInsertion::wheelOverTheClosedBoxes_data()
{
    // inserts says whether choosing an entry adds an item; wheelChooses says whether a wheel notch
    // moves the closed box's entry.
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("inserts");
    QTest::addColumn<bool>("wheelChooses");
    QTest::newRow("Mode") << "mode" << true << false;
    QTest::newRow("Speed") << "speed" << true << false;
    QTest::newRow("Stay Time") << "stay" << true << false;
    QTest::newRow("Font") << "font" << false << true;
    QTest::newRow("Colour") << "colour" << false << false;
}

void TestInsertion::wheelOverTheClosedBoxes()
{
    QFETCH(QString, box);
    QFETCH(bool, inserts);
    QFETCH(bool, wheelChooses);
    MainWindow &m = mainWindow();
    // The window is shown and exposed so that focus, key clicks and the popup list reach the box.
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    // Two typed characters make LastItem 2, the count that every later check compares against.
    typeText(QStringLiteral("ab"));
    VERIFY_MODEL();
    const QMap<QString, platform::ListBox *> boxes{{"mode", m.lstMethod}, {"speed", m.lstSpeed},
                                                   {"stay", m.lstDelay},  {"font", m.cmbFont},
                                                   {"colour", m.cmbColor}};
    platform::ListBox *b = boxes.value(box);
    QVERIFY(b);
    // Focus goes to the canvas, so the wheel reaches a box that neither has focus nor is open.
    m.canvasView->setFocus();
    QVERIFY(!b->hasFocus());
    const QByteArray codes = doc().CodeString;
    const int entry = b->ListIndex();
    // Sends one notch straight to the box, at its centre. A delta of -120 scrolls one step down
    // and +120 one step up.
    auto notch = [b](int delta) {
        const QPointF at(b->width() / 2.0, b->height() / 2.0);
        QWheelEvent e(at, b->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(b, &e);
    };
    for (int i = 0; i < 3; ++i)
        notch(-120);
    QCOMPARE(doc().CodeString, codes);
    QCOMPARE(doc().LastItem, 2);
    VERIFY_MODEL();
    // For boxes the wheel must not move, the entry stays unchanged. The Down key then moves one
    // entry, and the open list's Down and Return move one more. Each step inserts an item only for
    // Mode, Speed and Stay Time, so LastItem goes 2, 3, 4, or stays 2 for Colour.
    if (!wheelChooses) {
        QCOMPARE(b->ListIndex(), entry);
        // The keyboard on the closed box chooses, and inserts one item.
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Down);
        QCOMPARE(b->ListIndex(), entry + 1);
        QCOMPARE(doc().LastItem, inserts ? 3 : 2);
        // A choice from the open list inserts one more.
        b->showPopup();
        // The popup's view may not be visible at once, so the check retries until it is.
        QTRY_VERIFY(b->view()->isVisible());
        QTest::keyClick(b->view(), Qt::Key_Down);
        QTest::keyClick(b->view(), Qt::Key_Return);
        QCOMPARE(b->ListIndex(), entry + 2);
        QCOMPARE(doc().LastItem, inserts ? 4 : 2);
        VERIFY_MODEL();
    } else {
        // The Font box moved three entries down. One notch up brings it back to entry + 2, and no
        // code was added on the way.
        QCOMPARE(b->ListIndex(), entry + 3);
        notch(120);
        QCOMPARE(b->ListIndex(), entry + 2);
        QCOMPARE(doc().CodeString, codes);
    }
    m.hide();
}

// Each row gives the box, the entry chosen, and the item's expected code and three-character
// parameter.
void TestInsertion::boxInsideTheText_data()
{
    QTest::addColumn<int>("box");     // 0 mode, 1 speed, 2 stay time
    QTest::addColumn<int>("entry");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QByteArray>("param");
    QTest::newRow("mode 23") << 0 << 23 << QByteArray("12") << QByteArray("123");
    QTest::newRow("mode 0") << 0 << 0 << QByteArray("12") << QByteArray("10 ");
    QTest::newRow("speed 0") << 1 << 0 << QByteArray("20") << QByteArray("100");
    QTest::newRow("stay 7") << 2 << 7 << QByteArray("21") << QByteArray("117");
}

void TestInsertion::boxInsideTheText()
{
    QFETCH(int, box);
    QFETCH(int, entry);
    QFETCH(QByteArray, code);
    QFETCH(QByteArray, param);
    MainWindow &m = mainWindow();
    // Item 1 ends at 100 and item 2, 48 wide, at 148. Paragraph ends follow around a 16-pixel
    // item, and the caret goes after item 1 at 100.
    fixture::add(100);
    fixture::add(48);
    fixture::paraEnd();
    fixture::add(16);
    fixture::paraEnd();
    caretAfter(1);
    platform::ListBox *boxes[] = {m.lstMethod, m.lstSpeed, m.lstDelay};
    boxes[box]->setListIndex(entry);
    VERIFY_MODEL();
    // The box becomes item 2 and ends at 100 + 80 = 180, where both the document's and the
    // window's caret now sit. The old 48-pixel item moves to 180 + 48 = 228.
    const CanvasItem &it = doc().Items[2];
    QCOMPARE(it.Code, code);
    QCOMPARE(it.Param, param);
    QCOMPARE(it.X, 180);
    QCOMPARE(it.Y, 0);
    QCOMPARE(it.FontIndex, m.cmbFont->ListIndex());
    QCOMPARE(doc().CurX, 180);
    QCOMPARE(doc().CurY, 0);
    QCOMPARE(m.Cur.Left, 180);
    const std::vector<platform::PictureBox> *pics[] = {&m.Editor.picMethod, &m.Editor.picSpeed, &m.Editor.picPause};
    // pics follows the same order as boxes, so box and entry pick the picture drawn at 100..180.
    QVERIFY(sameBlock(m.picPrint, 100, 0, (*pics[box])[size_t(entry)], 80));
    QCOMPARE(doc().Items[3].X, 228);   // the 48-pixel item follows
    QVERIFY(m.ComboInsertOn);
}

void TestInsertion::boxBeforeFinalParagraphEnd()
{
    // The list ends with a paragraph end at the X of the item before it (as
    // Backspace at the end can leave it): the box inserts before it instead
    // of appending after the end of the paragraph.
    MainWindow &m = mainWindow();
    fixture::add(80);
    docbuild::paragraphEnd(doc(), m.cmbFont->ListIndex(), m.cmbColor->ListIndex());
    VERIFY_MODEL();
    m.lstDelay->setListIndex(1);
    VERIFY_MODEL();
    // The Stay Time item goes in as item 2, ending at 80 + 80 = 160. The paragraph end (code 13)
    // moves behind it to 160, so LastItem is 3, not 4.
    QCOMPARE(doc().LastItem, 3);
    QCOMPARE(doc().Items[2].Code, QByteArray("21"));
    QCOMPARE(doc().Items[3].Code, QByteArray("13"));
    QCOMPARE(doc().Items[3].X, 160);
    QCOMPARE(doc().CurX, 160);
}

void TestInsertion::boxAppendWrapsAfter480()
{
    MainWindow &m = mainWindow();
    fixture::add(480);
    m.lstMethod->setListIndex(1);      // at 480: stays, ends at 560
    QCOMPARE(doc().Items.back().X, 560);
    QCOMPARE(doc().RowCount, 1);
    VERIFY_MODEL();
    m.lstMethod->setListIndex(2);      // at 560: new row, drawn at 0..80
    VERIFY_MODEL();
    QCOMPARE(doc().RowCount, 2);
    // The item before the new box is the row start (code 10) added by the wrap. The box is drawn
    // on row 1 at y 28, leaving the caret at 80.
    QCOMPARE(doc().Items[doc().LastItem - 1].Code, QByteArray("10"));
    QCOMPARE(doc().CurX, 80);
    QCOMPARE(doc().CurY, 28);
    QVERIFY(sameBlock(m.picPrint, 0, 28, m.Editor.picMethod[2], 80));
}

void TestInsertion::dateTexts_data()
{
    // Code 15 gives month, day and year with the given separator, a dash being drawn as a slash.
    // 26 gives year-month-day and 27 month-day-year, both with dashes, and 28 gives
    // day/month/year, whatever separator is passed.
    QTest::addColumn<int>("code");
    QTest::addColumn<QChar>("sep");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("15 slash") << 15 << QChar('/') << QByteArray("02/29/2024");
    QTest::newRow("15 dash shown as slash") << 15 << QChar('-') << QByteArray("02/29/2024");
    QTest::newRow("15 dot") << 15 << QChar('.') << QByteArray("02.29.2024");
    QTest::newRow("26") << 26 << QChar('.') << QByteArray("2024-02-29");
    QTest::newRow("27") << 27 << QChar('/') << QByteArray("02-29-2024");
    QTest::newRow("28 whatever the separator") << 28 << QChar('.') << QByteArray("29/02/2024");
}

void TestInsertion::dateTexts()
{
    QFETCH(int, code);
    QFETCH(QChar, sep);
    QFETCH(QByteArray, text);
    // The 29th of February keeps day and month apart (29 against 02), so a swapped order would
    // show.
    const QDateTime when(QDate(2024, 2, 29), QTime(9, 5));
    QCOMPARE(ItemPictures::DateText(code, when, sep), text);
}

void TestInsertion::timeTexts_data()
{
    // Code 24 is a 12-hour time with AM or PM, 14 a 12-hour time without it, and 25 a 24-hour
    // time. Each starts with the three-letter day. Noon gives 12:30PM and midnight 12:30AM.
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("text");
    const QDate thu(2024, 2, 29), sun(2024, 3, 3), mon(2024, 3, 4);
    QTest::newRow("12:30 AM/PM") << QDateTime(thu, QTime(12, 30)) << 24 << QByteArray("THU 12:30PM");
    QTest::newRow("00:30 AM/PM") << QDateTime(thu, QTime(0, 30)) << 24 << QByteArray("THU 12:30AM");
    QTest::newRow("11:59 AM/PM") << QDateTime(thu, QTime(11, 59)) << 24 << QByteArray("THU 11:59AM");
    QTest::newRow("13:05 AM/PM") << QDateTime(thu, QTime(13, 5)) << 24 << QByteArray("THU 01:05PM");
    QTest::newRow("13:05 12-hour") << QDateTime(sun, QTime(13, 5)) << 14 << QByteArray("SUN 01:05");
    QTest::newRow("00:30 24-hour") << QDateTime(mon, QTime(0, 30)) << 25 << QByteArray("MON 00:30");
    QTest::newRow("23:59 24-hour") << QDateTime(mon, QTime(23, 59)) << 25 << QByteArray("MON 23:59");
}

void TestInsertion::timeTexts()
{
    QFETCH(QDateTime, when);
    QFETCH(int, code);
    QFETCH(QByteArray, text);
    QCOMPARE(ItemPictures::TimeText(code, when, QChar(':')), text);
}

// The width is the glyph count times the font's glyph width. A date has 10 characters, a code-24
// time 11 and the other times 9. Fonts 0 and 2 give 16 pixels, 1 and 3 give 32, and 5 gives 48;
// for example, an AM/PM time in font 5 is 11 × 48 = 528.
void TestInsertion::dateTimeWidthsByFont_data()
{
    QTest::addColumn<int>("font");
    QTest::addColumn<bool>("isDate");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("width");
    QTest::newRow("date font 2") << 2 << true << 15 << 160;
    QTest::newRow("time font 2") << 2 << false << 14 << 144;
    QTest::newRow("time AM/PM font 0") << 0 << false << 24 << 176;
    QTest::newRow("date font 1") << 1 << true << 28 << 320;
    QTest::newRow("time font 3") << 3 << false << 25 << 288;
    QTest::newRow("time AM/PM font 3") << 3 << false << 24 << 352;
    QTest::newRow("date font 5") << 5 << true << 26 << 480;
    QTest::newRow("time font 5") << 5 << false << 14 << 432;
    QTest::newRow("time AM/PM font 5") << 5 << false << 24 << 528;
}

void TestInsertion::dateTimeWidthsByFont()
{
    QFETCH(int, font);
    QFETCH(bool, isDate);
    QFETCH(int, code);
    QFETCH(int, width);
    MainWindow &m = mainWindow();
    // The injected clock fixes the time, so the text and its width do not depend on when the test
    // runs.
    m_seam->seam.clock = QDateTime(QDate(2024, 2, 29), QTime(13, 5));
    m.cmbFont->setListIndex(font);
    if (isDate)
        m.mnuPopDate_Click(code);
    else
        m.mnuPopTime_Click(code);
    VERIFY_MODEL();
    QCOMPARE(doc().LastItem, 1);
    // Inserted into an empty document the item starts at 0, so both its end X and the caret equal
    // its width.
    QCOMPARE(doc().Items[1].X, width);
    QCOMPARE(doc().Items[1].Code, QByteArray::number(code));
    // Dates take "4  " and times "3  " as their parameter. The code string carries the code itself
    // as the item's byte.
    QCOMPARE(doc().Items[1].Param, QByteArray(isDate ? "4  " : "3  "));
    QCOMPARE(int(uchar(doc().CodeString.at(1))), code);
    QCOMPARE(doc().CurX, width);
    // The edit picture is expected back at 16 pixels, whatever font the item used.
    QCOMPARE(m.Editor.PicEdit.Width(), 16);
}

void TestInsertion::dateTimeAppendRowBreak()
{
    // Both items end exactly at 560, yet only the date stays on row 0. A time starting at 416
    // opens a new row, where it ends at 144 on row 1.
    MainWindow &m = mainWindow();
    fixture::add(400);
    m.mnuPopDate_Click(15);           // 400 + 160 = 560: stays
    QCOMPARE(doc().RowCount, 1);
    QCOMPARE(doc().CurX, 560);
    VERIFY_MODEL();
    // The second half needs an empty window and document. mainWindow() is called again because m
    // refers to the window replaced here.
    freshMainWindow();
    fixture::startDoc();
    fixture::add(416);
    mainWindow().mnuPopTime_Click(14);   // 416 + 144 = 560: a time opens a new row
    QCOMPARE(doc().RowCount, 2);
    QCOMPARE(doc().CurX, 144);
    QCOMPARE(doc().CurY, 28);
    VERIFY_MODEL();
}

void TestInsertion::dateInsideTextAfterNarrowedBox()
{
    MainWindow &m = mainWindow();
    // The items end at 64 and 128, before the paragraph end. picDate is then left 144 wide, less
    // than the 160 pixels of a 10-glyph date.
    fixture::add(64);
    fixture::add(64);
    fixture::paraEnd();
    m.Editor.picDate.setSize(144, 28);       // as a recolouring of a time may leave it
    caretAfter(1);
    m.mnuPopDate_Click(28);
    VERIFY_MODEL();
    QCOMPARE(doc().Items[2].Code, QByteArray("28"));
    // The date after item 1 ends at 64 + 160 = 224 and pushes the second item to 128 + 160 = 288.
    // The width comes from the text, not from the narrowed box.
    QCOMPARE(doc().Items[2].X, 224);
    QCOMPARE(doc().CurX, 224);
    QCOMPARE(doc().Items[3].X, 288);
    // The whole date is on the canvas: its last glyph cell is not black.
    bool lit = false;
    // Scans the last 16-pixel glyph cell, 208..224, until a non-black pixel turns up. That cell
    // lies beyond the first 144 pixels of the date.
    for (int y = 0; y < 28 && !lit; ++y)
        for (int x = 208; x < 224 && !lit; ++x)
            lit = (m.picPrint.Point(x, y) & 0xffffff) != 0;
    QVERIFY(lit);
    QVERIFY(sameBlock(m.picPrint, 64, 0, m.Editor.picDate, 160));
}

void TestInsertion::temperature()
{
    MainWindow &m = mainWindow();
    // A temperature item is 48 pixels wide. After the wrap, the code string ends with the row
    // start byte (10) and the temperature byte (30).
    fixture::add(512);
    m.mnuTemperature_Click();          // at 512: fills 512..560
    QCOMPARE(doc().CurX, 560);
    QCOMPARE(doc().RowCount, 1);
    VERIFY_MODEL();
    m.mnuTemperature_Click();          // beyond 512: a new row, drawn at 0..48
    VERIFY_MODEL();
    QCOMPARE(doc().RowCount, 2);
    QVERIFY(doc().CodeString.endsWith(QByteArray("\x0a\x1e")));
    QVERIFY(sameBlock(m.picPrint, 0, 28, m.Editor.picTemperature, 48));
    QCOMPARE(doc().Items.back().Param, QByteArray("30 "));
    // Inside the text: the caret ends right after the new item.
    fixture::add(16);
    fixture::paraEnd();
    // Item 1 is the 512-pixel item, so the new temperature becomes item 2 and the caret moves to
    // its end.
    caretAfter(1);
    m.mnuTemperature_Click();
    VERIFY_MODEL();
    QCOMPARE(doc().Items[2].Code, QByteArray("30"));
    QCOMPARE(doc().CurX, doc().Items[2].X);
    QCOMPARE(doc().CurY, doc().Items[2].Y);
}

void TestInsertion::typedCharacterInsideTheText()
{
    MainWindow &m = mainWindow();
    // Eleven 48-pixel items end at 528, followed by a 16-pixel item and a paragraph end. Font 5
    // makes typed characters 48 wide.
    for (int n = 0; n < 11; ++n)
        fixture::add(48);              // 528
    fixture::add(16);
    fixture::paraEnd();
    m.cmbFont->setListIndex(5);
    caretAfter(10);                    // caret 480
    // With the caret after item 10 at 480, 'B' goes in as item 11. It ends at 480 + 48 = 528, with
    // code "B " and parameter "0  ".
    m.Editor.MiddleAdd('B');
    VERIFY_MODEL();
    QCOMPARE(doc().Items[11].Code, QByteArray("B "));
    QCOMPARE(doc().Items[11].Param, QByteArray("0  "));
    QCOMPARE(doc().Items[11].X, 528);
    QCOMPARE(doc().CurX, 528);
    QCOMPARE(m.Editor.PicEdit.Width(), 16);
    caretAfter(11);                    // 528 > 512: the character opens a new row
    // The second character would start at 528, so a row start (code 10) becomes item 12 and the
    // character is drawn at 0..48 of row 1.
    m.Editor.MiddleAdd('C');
    VERIFY_MODEL();
    QCOMPARE(doc().CurX, 48);
    QCOMPARE(doc().CurY, 28);
    QCOMPARE(doc().Items[12].Code, QByteArray("10"));
}

QTEST_MAIN(TestInsertion)
#include "tst_insertion.moc"
