// Recolouring a selection: a colour chosen while a selection is shown gives
// the selected items the new colour index and redraws in place, each in its
// own cell, the items whose picture shows the colour (typed characters, time
// and date items, symbols, extended characters); the rest keep their pixels.
// The documents are made the way a user makes them (typing, the boxes, the
// Insert Special menu, the pickers' own buttons), or, for items a user could
// not make, by the shared document builder.
#include "DocBuilder.h"
#include "EditorDriver.h"
#include "EditorFixture.h"
#include "AppState.h"
#include "FakeSeam.h"
#include "ModelCheck.h"
#include "comm/MessageStream.h"
#include "editor/ItemPictures.h"
#include "mainwindow/MainWindow.h"
#include "model/ExtendedChars.h"
#include "model/GlyphRenderer.h"
#include "model/ItemArt.h"
#include "model/CanvasItems.h"
#include "model/Recolor.h"
#include "pickers/ExtendedCharPicker.h"
#include "pickers/ListPickers.h"
#include "pickers/PicturePickers.h"
#include "platform/ProgramDir.h"

#include <QAction>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>

using namespace CanvasItems;
using namespace GlyphCells;

namespace {

// The whole test runs with a system date format whose separator is "-", so
// that the mm/dd/yyyy date is drawn with "/" where the system has "-".
const bool kDashedDates = [] {
    qputenv("LC_ALL", "nl_NL.UTF-8");
    return true;
}();

// Colours as compared here: red, green and blue only.
constexpr QRgb c(int r, int g, int b) { return QRgb((r << 16) | (g << 8) | b); }
constexpr QRgb kBlack = c(0, 0, 0);
constexpr QRgb kRed = c(255, 0, 0);
constexpr QRgb kYellow = c(255, 255, 0);
// The colour box's plain colours 0..7 and its two-colour pairs 12..15.
const QRgb kPlain[8] = {c(128, 0, 0),   c(255, 0, 0),   c(102, 51, 0), c(232, 144, 56),
                        c(128, 128, 0), c(255, 255, 0), c(0, 128, 0),  c(0, 255, 0)};
const QRgb kTwoItem[4] = {c(0, 255, 0), c(255, 0, 0), c(102, 51, 0), c(255, 255, 0)};
const QRgb kTwoCell[4] = {c(255, 0, 0), c(0, 255, 0), c(255, 0, 0), c(0, 255, 0)};

QRgb rgb(const QImage &img, int x, int y) { return img.pixel(x, y) & 0xffffff; }

// The cell of item k on the canvas: [X(k - 1), X(k)) on the row of k - 1.
QRect cellOf(int k)
{
    const CanvasItem &before = doc().Items[size_t(k - 1)];
    return QRect(before.X, before.Y, doc().Items[size_t(k)].X - before.X, 28);
}
QImage cellImage(const QImage &canvas, int k) { return canvas.copy(cellOf(k)).convertToFormat(QImage::Format_RGB32); }
QImage canvas() { return mainWindow().picPrint.image().convertToFormat(QImage::Format_RGB32); }

QString where(int k, int x, int y, QRgb have, QRgb want)
{
    return QStringLiteral("item %1 pixel (%2, %3) is %4, expected %5")
        .arg(k).arg(x).arg(y).arg(have, 6, 16, QLatin1Char('0')).arg(want, 6, 16, QLatin1Char('0'));
}

// A cell of glyphs glyphWidth wide drawn by the glyph renderer, before in a
// plain colour, after in `colour`: every lit pixel of before follows the
// colour rule, every other pixel is black (plain, pattern) or the cell colour
// (two colours). The pattern of a mix is anchored at each glyph's own cell.
// Without sameShape only the colours are checked (the extra-wide font prints
// its texture mixes on its own terms).
QString followsGlyphRule(int k, const QImage &before, const QImage &after, int colour, int glyphWidth,
                         bool sameShape = true)
{
    if (before.size() != after.size())
        return QStringLiteral("item %1 changed its cell size").arg(k);
    const QImage pattern = colour >= 8 && colour <= 11 ? PatternImage(colour) : QImage();
    int lit = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const QRgb have = rgb(after, x, y);
            const bool wasLit = rgb(before, x, y) != kBlack;
            QRgb want = kBlack, other = kBlack;
            if (colour <= 7) {
                want = kPlain[colour];
            } else if (colour <= 11) {
                want = rgb(pattern, x % glyphWidth, y);
            } else {
                want = kTwoItem[colour - 12];
                other = kTwoCell[colour - 12];
            }
            if (!sameShape) {
                const bool ok = colour <= 11 ? (have == kBlack || have == want || colour >= 8)
                                             : (have == want || have == other);
                if (!ok)
                    return where(k, x, y, have, want);
                lit += have != kBlack && have != other;
                continue;
            }
            const QRgb expected = wasLit ? want : other;
            if (have != expected)
                return where(k, x, y, have, expected);
            lit += wasLit;
        }
    return lit > 0 ? QString() : QStringLiteral("item %1 shows nothing").arg(k);
}

// A picker picture (symbol, extended character) lit in pure red, recoloured:
// plain colours paint the lit pixels, the mixes paint them red where the
// pattern is red and yellow elsewhere, the two-colour pairs paint the lit
// pixels and fill every other pixel of the picture (width pictureWidth) with
// the cell colour.
QString followsPickerRule(int k, const QImage &plain, const QImage &after, int colour, int pictureWidth)
{
    const QImage pattern = colour >= 8 && colour <= 11 ? PatternImage(colour) : QImage();
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const bool lit = rgb(plain, x, y) == kRed;
            QRgb want = kBlack;
            if (colour <= 7)
                want = lit ? kPlain[colour] : kBlack;
            else if (colour <= 11)
                want = lit ? (rgb(pattern, x, y) == kRed ? kRed : kYellow) : kBlack;
            else
                want = lit ? kTwoItem[colour - 12] : x < pictureWidth ? kTwoCell[colour - 12] : kBlack;
            if (rgb(after, x, y) != want)
                return where(k, x, y, rgb(after, x, y), want);
        }
    return QString();
}

// An extended character of the set as an insertion in colour and font
// draws it: the cell picture in the top 26 rows of picInsert, recoloured,
// stretched for the font, cut to its advance.
QImage insertedExtChar(model::ExtCharSet set, int index, int colour, int font)
{
    const model::ExtCharSetInfo &info = model::extCharSetInfo(set);
    platform::PictureBox pic(info.pictureSize.width(), info.pictureSize.height()), sprite, pic2;
    platform::PictureBox cell(info.cellSize.width(), info.cellSize.height());
    cell.setImage(model::extCharCellImage(set, index));
    platform::BitBlt(pic, 0, 0, cell.Width(), cell.Height(), cell, 0, 0);
    model::Recolor::LoadColor({pic, sprite, pic2}, colour);
    const model::ExtCharScale s = model::extCharScale(set, font);
    platform::PictureBox out(s.charAdvance, 28);
    platform::StretchBlt(out, 0, 0, int(std::lround(pic.Width() * s.scaleX)), int(std::lround(pic.Height() * s.scaleY)),
                         pic, 0, 0, pic.Width(), pic.Height());
    return out.image().convertToFormat(QImage::Format_RGB32);
}

// The first cell of the set without a Latin look-alike (inserted as a glyph).
int glyphCell(model::ExtCharSet set, int from = 0)
{
    const model::ExtCharSetInfo &info = model::extCharSetInfo(set);
    for (int i = from; i <= model::kExtCharLastIndex; ++i)
        if (info.hasCell(i) && info.lookAlike(i) == 0)
            return i;
    return -1;
}

// The glyph width of a font: 32 for fonts 1 and 3, 48 for 5, 16 otherwise.
int glyphWidth(int font) { return font == 1 || font == 3 ? 32 : font == 5 ? 48 : 16; }

// A drag from the end of item a to the end of item b (both on the grid of
// 16 pixels that the drag rounds to).
void selectItems(int a, int b)
{
    const CanvasItem &from = doc().Items[size_t(a)], &to = doc().Items[size_t(b)];
    MainWindow &m = mainWindow();
    m.picPrint_MouseDown(1, 0, from.X, from.Y + 5);
    m.picPrint_MouseMove(1, 0, to.X, to.Y + 5);
    m.picPrint_MouseUp();
}

// A user's choice of a colour entry.
void chooseColour(int entry)
{
    MainWindow &m = mainWindow();
    m.cmbColor->setCurrentIndex(entry);
    emit m.cmbColor->activated(entry);
}

struct Recoloured {
    std::vector<CanvasItem> items;
    QImage canvas;
    QString problem;   // what the model check found
    bool caretKept = false;
};

} // namespace

class TstRecolor : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    FakeSeamScope *fake = nullptr;

    FakeSeam &seam() { return fake->seam; }
    QString path(const QString &name) const { return dir.filePath(name); }

    // The kind-table document: every kind of item, several fonts, three
    // rows. Returns the index of the first and the last item of the range
    // the tests select (everything but the first and the last item).
    void buildEveryKind(int &first, int &last, int &extIndex)
    {
        MainWindow &m = mainWindow();
        sign().Country = QStringLiteral("Greek");
        auto font = [&m](int f) { m.cmbFont->setListIndex(f); };
        font(2);
        typeText(QStringLiteral("Ab "));               // 1..3: typed, 16 px, a blank among them
        font(1);
        typeText(QStringLiteral("W"));                 // 4: 32 px
        font(3);
        m.mnuPopTime_Click(24);                        // 5: time with AM/PM, 32-pixel glyphs (352)
        font(2);
        m.mnuPopDate_Click(26);                        // 6, 7: row start, date (160)
        symbolPicker().picSymbol_Click(12);
        symbolPicker().cmdInsert_Click();                 // 8: symbol 12
        font(3);
        extIndex = glyphCell(model::ExtCharSet::Greek, 5);
        greekCharPicker().ScaleFromFont();
        QVERIFY(greekCharPicker().picExtendChar_Click(extIndex));
        greekCharPicker().cmdAdd_Click();           // 9: extended character, stretched 1.4, 34 wide
        font(2);
        m.lstMethod->setListIndex(3);                  // 10: mode
        cartoonPicker().setListIndex(2);
        cartoonPicker().cmdOk_Click();                    // 11: cartoon
        m.mnuTemperature_Click();                      // 12: temperature
        m.lstSpeed->setListIndex(6);                   // 13: speed
        pressKey(vk::Enter);                           // 14, 15: paragraph end, row start
        m.lstDelay->setListIndex(2);                   // 16: stay time
        builtInGraphicPicker().picBitmap_Click(1);
        builtInGraphicPicker().cmdInsert_Click();                 // 17: built-in graphic
        font(5);
        typeText(QStringLiteral("z"));                 // 18: 48 px
        font(0);
        typeText(QStringLiteral("y"));                 // 19: "5*6 Short"
        font(2);
        typeText(QStringLiteral("q"));                 // 20: outside the range
        VERIFY_MODEL();
        QCOMPARE(doc().LastItem, 20);
        QCOMPARE(doc().CodeString, QByteArray("\nAb W\x18\n\x1a\x10\x17\x0c\x12\x1e\x14\r\n\x15\x11zyq"));
        QCOMPARE(doc().RowCount, 3);
        first = 2;
        last = 19;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(kDashedDates);
        platform::setProgramDir(dir.path());
    }
    void init()
    {
        delete fake;
        fake = new FakeSeamScope;
        resetExtCharPickers();
        freshMainWindow();
        mainWindow().InstallLabelHandlers();
    }
    void cleanupTestCase()
    {
        delete fake;
        fake = nullptr;
        resetExtCharPickers();
        destroyMainWindow();
    }

    // Every kind of item in one selection, recoloured for a plain colour,
    // each pattern mix and each two-colour pair, then once more ("Green"
    // after a new drag): the redrawn cells follow the colour, every other
    // pixel stays, nothing moves.
    void everyKind_data()
    {
        QTest::addColumn<int>("colour");
        for (int c : {0, 3, 8, 9, 10, 11, 12, 13, 14, 15})
            QTest::addRow("colour %d", c) << c;
    }
    void everyKind()
    {
        QFETCH(int, colour);
        MainWindow &m = mainWindow();
        int first = 0, last = 0, ext = 0;
        buildEveryKind(first, last, ext);
        const QImage before = canvas();
        const std::vector<CanvasItem> itemsBefore = doc().Items;
        selectItems(first - 1, last);
        QCOMPARE(doc().Sel.SelStart, first - 1);
        QCOMPARE(doc().Sel.SelEnd, last);
        const int caretX = doc().CurX, caretY = doc().CurY;

        chooseColour(colour);

        VERIFY_MODEL();
        QVERIFY(!doc().Sel.SelActive);
        QCOMPARE(doc().CurX, caretX);
        QCOMPARE(doc().CurY, caretY);
        QCOMPARE(m.Cur.Left, caretX);
        QCOMPARE(m.cmbColor->ListIndex(), colour);
        // The font box ends on the last item's font, its handler run:
        // "5*6 Short" hides "Extended Characters".
        QCOMPARE(m.cmbFont->ListIndex(), 0);
        QVERIFY(!m.mnuExtCha->isVisible());
        const QImage after = canvas();
        for (int k = 0; k <= doc().LastItem; ++k) {
            const CanvasItem &was = itemsBefore[size_t(k)], &now = doc().Items[size_t(k)];
            CanvasItem moved = now;
            moved.ColorIndex = was.ColorIndex;
            QVERIFY2(moved == was, qPrintable(QStringLiteral("item %1 changed beyond its colour").arg(k)));
            QCOMPARE(now.ColorIndex, k >= first && k <= last ? colour : was.ColorIndex);
        }

        // The cells, kind by kind.
        auto identical = [&](int k) {
            QVERIFY2(cellImage(after, k) == cellImage(before, k), qPrintable(QStringLiteral("item %1 redrawn").arg(k)));
        };
        auto glyphRule = [&](int k, bool sameShape = true) {
            const QString p = followsGlyphRule(k, cellImage(before, k), cellImage(after, k), colour,
                                               glyphWidth(doc().Items[size_t(k)].FontIndex), sameShape);
            QVERIFY2(p.isEmpty(), qPrintable(p));
        };
        identical(1);
        identical(20);
        glyphRule(2);
        glyphRule(4);
        glyphRule(5);
        glyphRule(7);
        glyphRule(18, colour < 8 || colour > 11);
        glyphRule(19);
        // The blank: black, or the cell colour of a two-colour pair.
        const QImage blank = cellImage(after, 3);
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 16; ++x)
                QCOMPARE(rgb(blank, x, y), colour >= 12 ? kTwoCell[colour - 12] : kBlack);
        {
            const QString p = followsPickerRule(8, model::ItemArt::Symbol(12), cellImage(after, 8), colour, 48);
            QVERIFY2(p.isEmpty(), qPrintable(p));
        }
        QCOMPARE(cellImage(after, 9), insertedExtChar(model::ExtCharSet::Greek, ext, colour, 3));
        for (int k : {10, 11, 12, 13, 16, 17})
            identical(k);
        // The paragraph end's mark and everything outside the cells.
        QCOMPARE(after.copy(doc().Items[14].X, doc().Items[14].Y, 16, 28),
                 before.copy(doc().Items[14].X, doc().Items[14].Y, 16, 28));
        QImage outside = after, outsideBefore = before;
        for (int k = 1; k <= doc().LastItem; ++k)
            if (!doc().Items[size_t(k)].isRowStart() && cellOf(k).width() > 0) {
                QPainter(&outside).fillRect(cellOf(k), Qt::black);
                QPainter(&outsideBefore).fillRect(cellOf(k), Qt::black);
            }
        QVERIFY(outside == outsideBefore);

        // The picker of the last symbol redrawn stays loaded and hidden
        // with it selected and Insert enabled; the extended-character picker
        // too.
        QVERIFY(!symbolPicker().isVisible());
        QCOMPARE(symbolPicker().SelIndex, 12);
        QVERIFY(symbolPicker().cmdInsert->isEnabled());
        QVERIFY(extCharPickerLoaded(model::ExtCharSet::Greek));
        QVERIFY(!greekCharPicker().isVisible());
        QCOMPARE(greekCharPicker().SelIndex, ext);

        // Again, after a new drag: "Green". Symbols start from their plain
        // picture again; the glyphs' shapes are those of the first drawing.
        selectItems(first - 1, last);
        chooseColour(6);
        const QImage again = canvas();
        for (int k : {2, 4, 5, 7, 19}) {
            const QString p = followsGlyphRule(k, cellImage(before, k), cellImage(again, k), 6,
                                               glyphWidth(doc().Items[size_t(k)].FontIndex));
            QVERIFY2(p.isEmpty(), qPrintable(p));
        }
        const QString p = followsPickerRule(8, model::ItemArt::Symbol(12), cellImage(again, 8), 6, 48);
        QVERIFY2(p.isEmpty(), qPrintable(p));
        QCOMPARE(cellImage(again, 9), insertedExtChar(model::ExtCharSet::Greek, ext, 6, 3));
        for (int k : {1, 10, 11, 12, 13, 16, 17, 20})
            identical(k);
        for (int k = first; k <= last; ++k)
            QCOMPARE(doc().Items[size_t(k)].ColorIndex, 6);
        VERIFY_MODEL();
    }

    // A time or date item redrawn shows the present time or date, in its
    // own font, over its whole cell, exactly as an item inserted now in that
    // font and colour; the cells around it stay.
    void timeAndDate_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("font");
        QTest::addColumn<int>("colour");
        for (int code : {14, 24, 25, 15, 26, 27, 28})
            for (int font : {0, 1, 5})
                QTest::addRow("code %d font %d", code, font) << code << font << (font == 1 ? 11 : 13);
    }
    void timeAndDate()
    {
        QFETCH(int, code);
        QFETCH(int, font);
        QFETCH(int, colour);
        MainWindow &m = mainWindow();
        const bool isDate = code == 15 || code >= 26;
        typeText(QStringLiteral("A"));
        m.cmbFont->setListIndex(font);
        if (isDate)
            m.mnuPopDate_Click(code);
        else
            m.mnuPopTime_Click(code);
        m.cmbFont->setListIndex(2);
        typeText(QStringLiteral("B"));
        const int chars = isDate ? 10 : code == 24 ? 11 : 9;
        QCOMPARE(cellOf(2).width(), chars * glyphWidth(font));
        const QImage before = canvas();

        // Another day, another time.
        seam().clock = QDateTime(QDate(2025, 7, 14), QTime(9, 5, 30));
        selectItems(1, 2);
        chooseColour(colour);
        const QImage after = canvas();
        QCOMPARE(doc().Items[2].ColorIndex, colour);
        QCOMPARE(cellImage(after, 1), cellImage(before, 1));
        QCOMPARE(cellImage(after, 3), cellImage(before, 3));
        QVERIFY(cellImage(after, 2) != cellImage(before, 2));
        // The box is as wide as the item's text in its font.
        QCOMPARE((isDate ? m.Editor.picDate : m.Editor.picTime).Width(), chars * glyphWidth(font));

        // The same item inserted now, in the same font and colour.
        m.cmbFont->setListIndex(font);
        m.cmbColor->setListIndex(colour);
        caretTo(doc().LastItem);
        pressKey(vk::Enter);
        if (isDate)
            m.mnuPopDate_Click(code);
        else
            m.mnuPopTime_Click(code);
        VERIFY_MODEL();
        QCOMPARE(cellImage(canvas(), doc().LastItem), cellImage(after, 2));

        // "-" of the system's date format is drawn as "/" in a code-15 date.
        QCOMPARE(ItemPictures::SystemDateSeparator(), QChar('-'));
        if (code == 15) {
            platform::PictureBox slash(16, 28);
            const int w = RenderGlyphCell(m.Editor.Glyphs, slash, '/', font, colour);
            QCOMPARE(cellImage(after, 2).copy(2 * w, 0, w, 28), slash.image().convertToFormat(QImage::Format_RGB32));
        }
    }

    // The range runs from the smaller anchor + 1 to the larger, whichever
    // way the drag went.
    void rangeEitherWay()
    {
        auto run = [this](int from, int to) -> Recoloured {
            init();
            typeText(QStringLiteral("ABCDEFGHIJ"));
            selectItems(from, to);
            const int caretX = doc().CurX;
            chooseColour(6);
            return Recoloured{doc().Items.vector(), canvas(), checkModel(), doc().CurX == caretX};
        };
        const Recoloured back = run(7, 3), forth = run(3, 7);
        for (const Recoloured *r : {&back, &forth}) {
            QVERIFY2(r->problem.isEmpty(), qPrintable(r->problem));
            QVERIFY(r->caretKept);
        }
        QVERIFY(back.items == forth.items);
        QVERIFY(back.canvas == forth.canvas);
        for (int k = 1; k <= 10; ++k)
            QCOMPARE(forth.items[size_t(k)].ColorIndex, k >= 4 && k <= 7 ? 6 : 1);
    }

    // Dragged back onto the anchor, the frames stay shown; a colour then
    // recolours nothing, but a saved document counts as edited.
    void equalAnchors()
    {
        MainWindow &m = mainWindow();
        typeText(QStringLiteral("ABCDEFGHIJ"));
        seam().saveAnswers << path("eq.MSG");
        m.mnuFileSaveAs_Click();
        QVERIFY(doc().IsSaved && doc().IsUntouched);
        const QImage before = canvas();
        const std::vector<CanvasItem> items = doc().Items;
        m.picPrint_MouseDown(1, 0, 48, 5);
        m.picPrint_MouseMove(1, 0, 112, 5);
        m.picPrint_MouseMove(1, 0, 48, 5);
        m.picPrint_MouseUp();
        QVERIFY(doc().Sel.SelActive);
        QCOMPARE(doc().Sel.SelStart, doc().Sel.SelEnd);
        chooseColour(9);
        QVERIFY(doc().Items == items);
        QVERIFY(canvas() == before);
        QVERIFY(!doc().IsSaved && !doc().IsUntouched && !doc().IsFresh);
        QVERIFY(m.tlbSave->isEnabled() && m.mnuFileSave->isEnabled() && m.mnuFileSaveAs->isEnabled());
        QVERIFY(!doc().Sel.SelActive);
        QCOMPARE(m.cmbFont->ListIndex(), 2);
    }

    // The first edit step of the recolouring runs only while the document
    // counts as saved, and never touches "FILE 01".
    void firstEditStep_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("saved") << 0;
        QTest::newRow("built, never edited") << 1;
        QTest::newRow("sent, not saved") << 2;
    }
    void firstEditStep()
    {
        QFETCH(int, state);
        MainWindow &m = mainWindow();
        if (state == 1) {
            docbuild::letters(doc(), 6);
            m.Editor.PlaceCaret();
        } else {
            typeText(QStringLiteral("ABCDEF"));
        }
        if (state == 0) {
            seam().saveAnswers << path("flags.MSG");
            m.mnuFileSaveAs_Click();
        } else if (state == 2) {
            doc().IsUntouched = true;   // as the encoding for a send leaves it
        }
        const bool file01 = m.lblFile[0].Visible;
        QCOMPARE(file01, state != 1);
        const bool saveWas = m.mnuFileSave->isEnabled(), saveAsWas = m.mnuFileSaveAs->isEnabled();
        QCOMPARE(doc().IsSaved, state != 2);
        selectItems(1, 4);
        chooseColour(4);
        QCOMPARE(doc().Items[3].ColorIndex, 4);
        QCOMPARE(m.lblFile[0].Visible, file01);
        if (state == 2) {
            QVERIFY(doc().IsUntouched && !doc().IsSaved);
            QCOMPARE(m.mnuFileSave->isEnabled(), saveWas);
            QCOMPARE(m.mnuFileSaveAs->isEnabled(), saveAsWas);
        } else {
            QVERIFY(!doc().IsSaved && !doc().IsUntouched && !doc().IsFresh);
            QVERIFY(m.tlbSave->isEnabled() && m.mnuFileSave->isEnabled() && m.mnuFileSaveAs->isEnabled());
        }
    }

    // Items no picker can draw (a hand-made file, a document made under
    // another country) take the colour and keep their pixels.
    void itemsWithoutAPicture_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("width");
        QTest::newRow("symbol 99 (Param 599)") << "Greek" << 16 << 99 << 48;
        QTest::newRow("extended character 40 under Turkey") << "Turkey" << 23 << 40 << 24;
        QTest::newRow("a country without a set") << "Narnia" << 23 << 5 << 24;
        QTest::newRow("an empty country") << "" << 23 << 5 << 16;
    }
    void itemsWithoutAPicture()
    {
        QFETCH(QString, country);
        QFETCH(int, code);
        QFETCH(int, n);
        QFETCH(int, width);
        MainWindow &m = mainWindow();
        sign().Country = country;
        const auto paint = [](platform::PictureBox &c, const CanvasItem &it, int x, int y, int w) {
            c.FillRect(x, y, w, 28, qRgb(40 + it.Index * 20, 90, 200));
            c.PSet(x + 1, y + 1, qRgb(255, 0, 0));
        };
        docbuild::append(doc(), 'A', 0, 16, docbuild::Wrap::Typed, 2, 1, paint);
        docbuild::append(doc(), code, n, width, docbuild::Wrap::Fits, 2, 1, paint);
        docbuild::append(doc(), 12, 1, 80, docbuild::Wrap::Fits, 2, 1, paint);
        m.Editor.PlaceCaret();
        if (code == 16)
            QCOMPARE(doc().Items[2].Param, QByteArray("599"));
        symbolPicker().picSymbol_Click(3);
        const QImage before = canvas();
        selectItems(1, 3);
        chooseColour(8);
        VERIFY_MODEL();
        for (int k = 2; k <= 3; ++k)
            QCOMPARE(doc().Items[size_t(k)].ColorIndex, 8);
        QCOMPARE(cellImage(canvas(), 2), cellImage(before, 2));
        QCOMPARE(cellImage(canvas(), 3), cellImage(before, 3));
        QCOMPARE(symbolPicker().SelIndex, 3);
        if (const std::optional<model::ExtCharSet> set = model::extCharSetForCountry(country)) {
            QCOMPARE(extCharFields(*set).SelIndex, 0);
        }
    }

    // Cells narrower than their picture (hand-made): every redraw is cut at
    // the cell's right edge, so the next item keeps its pixels.
    void redrawStaysInItsCell()
    {
        MainWindow &m = mainWindow();
        sign().Country = QStringLiteral("West Europe");
        const auto paint = [](platform::PictureBox &c, const CanvasItem &it, int x, int y, int w) {
            c.FillRect(x, y, w, 28, qRgb(30, 60 + it.Index * 10, 90));
        };
        const int ext = glyphCell(model::ExtCharSet::WestEuropean, 3);
        struct Narrow {
            int code, n, width, font;
        };
        const Narrow narrow[] = {{'W', 0, 16, 5}, {16, 4, 40, 2}, {24, 0, 100, 1}, {15, 0, 60, 2}, {23, ext, 10, 5}};
        docbuild::append(doc(), 12, 0, 16, docbuild::Wrap::Fits, 2, 1, paint);
        for (const Narrow &it : narrow) {
            docbuild::append(doc(), it.code, it.n, it.width, docbuild::Wrap::Fits, it.font, 1, paint);
            docbuild::append(doc(), 12, 0, 16, docbuild::Wrap::Fits, 2, 1, paint);
        }
        m.Editor.PlaceCaret();
        QCOMPARE(doc().RowCount, 1);
        const QImage before = canvas();
        doc().Sel.SelStart = 0;
        doc().Sel.SelEnd = doc().LastItem;
        doc().Sel.SelActive = true;
        chooseColour(7);
        const QImage after = canvas();
        for (int k = 1; k <= doc().LastItem; k += 2)
            QCOMPARE(cellImage(after, k), cellImage(before, k));
        // Each redrawn cell shows the left part of its whole picture.
        platform::PictureBox w(16, 28);
        RenderGlyphCell(m.Editor.Glyphs, w, 'W', 5, 7);
        QCOMPARE(cellImage(after, 2), w.image().copy(0, 0, 16, 28).convertToFormat(QImage::Format_RGB32));
        QCOMPARE(cellImage(after, 4), QImage(symbolPicker().picInsert.image().copy(0, 0, 40, 28)));
        QCOMPARE(cellImage(after, 10), insertedExtChar(model::ExtCharSet::WestEuropean, ext, 7, 5).copy(0, 0, 10, 28));
        for (int k : {6, 8}) {
            int lit = 0;
            const QImage c = cellImage(after, k);
            for (int y = 0; y < 28; ++y)
                for (int x = 0; x < c.width(); ++x)
                    lit += rgb(c, x, y) == kPlain[7];
            QVERIFY2(lit > 10, qPrintable(QString::number(k)));
        }
    }

    // The extended-character picker loaded by the recolouring takes its
    // stretch from the font of the item it redraws: the font box shows each
    // item's font while it is redrawn.
    void pickerLoadsWithTheItemsFont()
    {
        MainWindow &m = mainWindow();
        sign().Country = QStringLiteral("Bulgaria");
        const int ext = glyphCell(model::ExtCharSet::Bulgarian);
        const auto paint = [](platform::PictureBox &, const CanvasItem &, int, int, int) {};
        docbuild::append(doc(), 23, ext, 34, docbuild::Wrap::Fits, 3, 1, paint);
        docbuild::append(doc(), 'x', 0, 16, docbuild::Wrap::Typed, 6, 1, paint);
        m.Editor.PlaceCaret();
        resetExtCharPickers();
        m.cmbFont->setListIndex(2);
        selectItems(0, 2);
        chooseColour(5);
        QVERIFY(extCharPickerLoaded(model::ExtCharSet::Bulgarian));
        QCOMPARE(extCharFields(model::ExtCharSet::Bulgarian).ScaleX, 1.4);
        QCOMPARE(extCharFields(model::ExtCharSet::Bulgarian).CharAdvance, 34);
        QCOMPARE(m.cmbFont->ListIndex(), 6);
        QVERIFY(!m.mnuExtCha->isVisible());
        QCOMPARE(cellImage(canvas(), 1), insertedExtChar(model::ExtCharSet::Bulgarian, ext, 5, 3));
    }

    // Recoloured, saved and opened: the colour indexes and the pictures come
    // back; the encoder sends the new colour's escape.
    void roundTripAndStream()
    {
        MainWindow &m = mainWindow();
        typeText(QStringLiteral("HELLO"));
        symbolPicker().picSymbol_Click(2);
        symbolPicker().cmdInsert_Click();
        selectItems(1, 6);
        chooseColour(11);
        const comm::EncodeResult r = comm::encodeMessageStream(doc().Items, doc().LastItem, doc().CodeString);
        QVERIFY(r.ok);
        QCOMPARE(r.stream.bytes, QByteArray("f01A\\b\\sH\\lELLO^68\r\r\r"));
        const std::vector<CanvasItem> items = doc().Items;
        const QImage picture = canvas().copy(0, 0, 633, 28);
        seam().saveAnswers << path("rt.MSG");
        m.mnuFileSave_Click();
        QVERIFY(QFile::exists(path("rt.DAT")));
        freshMainWindow();
        seam().openAnswers << path("rt.MSG");
        mainWindow().mnuFileOpen_Click();
        QVERIFY2(seam().messages.isEmpty(), qPrintable(seam().messageTexts().join('|')));
        VERIFY_MODEL();
        for (int k = 1; k <= doc().LastItem; ++k)
            QCOMPARE(doc().Items[size_t(k)].ColorIndex, items[size_t(k)].ColorIndex);
        QVERIFY(canvas().copy(0, 0, 633, 28) == picture);
        const comm::EncodeResult again = comm::encodeMessageStream(doc().Items, doc().LastItem, doc().CodeString);
        QCOMPARE(again.stream.bytes, r.stream.bytes);
    }

    // The colour box's choice cleared (no entry) gives the items no colour:
    // they keep theirs, and the encoder keeps a colour for each.
    void noEntryChosen()
    {
        MainWindow &m = mainWindow();
        typeText(QStringLiteral("ABCD"));
        selectItems(1, 3);
        const QImage before = canvas();
        m.cmbColor->setListIndex(-1);
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(doc().Items[size_t(k)].ColorIndex, 1);
        QVERIFY(canvas() == before);
        QVERIFY(comm::encodeMessageStream(doc().Items, doc().LastItem, doc().CodeString).stream.bytes.contains("ABCD"));
    }

    // A wheel notch over the closed Colour box chooses nothing, so it never
    // recolours a shown selection.
    void wheelOverTheColourBox()
    {
        MainWindow &m = mainWindow();
        typeText(QStringLiteral("ABCD"));
        selectItems(1, 3);
        const QPointF at(10, 10);
        QWheelEvent notch(at, m.cmbColor->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(m.cmbColor, &notch);
        QCOMPARE(m.cmbColor->ListIndex(), 1);
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(doc().Items[size_t(k)].ColorIndex, 1);
        QVERIFY(doc().Sel.SelActive);
    }
};

QTEST_MAIN(TstRecolor)
#include "tst_recolor_selection.moc"
