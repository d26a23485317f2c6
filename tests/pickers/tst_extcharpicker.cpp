// The extended-character pickers: the four windows from their table, the
// selection and its highlight, hovering and the look-alike letters, Insert at
// the end and inside the text (with the pixel oracle and the list check after
// every edit), the glyph's stretch, cut and colour, the font's advance on
// every showing from the menu, indexes without a cell, and the bytes the sign
// receives over TCP for what was inserted, saved and opened again.
#include "../editor/ReflowFixture.h"
#include "AppState.h"
#include "EditorDriver.h"
#include "FakeSeam.h"
#include "ModelCheck.h"

#include "comm/MessageStream.h"
#include "comm/SendWindow.h"
#include "model/ExtendedChars.h"
#include "model/GlyphRenderer.h"
#include "model/Recolor.h"
#include "pickers/ExtendedCharPicker.h"
#include "pickers/PickerWindow.h"
#include "platform/ProgramDir.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using model::ExtCharSet;

Q_DECLARE_METATYPE(model::ExtCharSet)

namespace {

FakeSeam &seam()
{
    return static_cast<FakeSeam &>(platform::seam());
}

QString countryOf(ExtCharSet set)
{
    switch (set) {
    case ExtCharSet::Greek: return QStringLiteral("Greek");
    case ExtCharSet::WestEuropean: return QStringLiteral("West Europe");
    case ExtCharSet::Bulgarian: return QStringLiteral("Bulgaria");
    case ExtCharSet::Turkish: return QStringLiteral("Turkey");
    }
    return {};
}

const ExtCharSet kSets[] = {ExtCharSet::Greek, ExtCharSet::WestEuropean, ExtCharSet::Bulgarian,
                            ExtCharSet::Turkish};

// The picker of the set as "Extended Characters" shows it (the scripted seam
// returns at once; the window stays loaded, as while the user has it open).
ExtendedCharPicker *showPicker(ExtCharSet set)
{
    sign().Country = countryOf(set);
    ExtendedCharPicker *shown = nullptr;
    seam().onShowModal = [&shown](QWidget *w) { shown = dynamic_cast<ExtendedCharPicker *>(w); };
    mainWindow().mnuExtCha_Click();
    seam().onShowModal = {};
    return shown;
}

// The colour a lit pixel (x, y) of the 24 x 28 (16 x 28) glyph picture takes
// for colour entry c, written from the colour table, not from the recolouring.
QRgb colourOf(QRgb px, int c, int x, int y)
{
    const QRgb rgb = px & 0xffffff;
    const bool black = rgb == 0;
    if (c >= 0 && c <= 7)
        return black ? qRgb(0, 0, 0) : model::kPlainColors[size_t(c)];
    if (c >= 12 && c <= 15) {
        const model::TwoColors two = model::kTwoColorSchemes[size_t(c - 12)];
        return black ? two.cell : two.item;
    }
    if (c >= 8 && c <= 11) {
        if (rgb != 0xff0000)
            return qRgb(0, 0, 0);
        const QRgb p = GlyphCells::PatternImage(c).pixel(x, y);
        return qRgb(255, qGreen(p), qBlue(p));
    }
    return px;
}

// The glyph picture of a cell recoloured for entry c: the cell in the top
// rows of a black picture of the set's picture size.
QImage colouredGlyph(ExtCharSet set, int index, int c)
{
    const model::ExtCharSetInfo &info = model::extCharSetInfo(set);
    const QImage cell = model::extCharCellImage(set, index);
    QImage out(info.pictureSize, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, colourOf(y < cell.height() ? cell.pixel(x, y) : qRgb(0, 0, 0), c, x, y));
    return out;
}

// The cell of an extended-character item as the canvas must show it: its
// glyph in its colour, every column repeated to w x ScaleX whole pixels
// (nearest column), cut to the item's width.
QImage glyphCellLook(ExtCharSet set, int index, int font, int colour, int width)
{
    const QImage g = colouredGlyph(set, index, colour);
    const int drawn = int(std::lround(g.width() * model::extCharScale(set, font).scaleX));
    QImage out(width, 28, QImage::Format_RGB32);
    out.fill(qRgb(0, 0, 0));
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < std::min(width, drawn); ++x)
            out.setPixel(x, y, g.pixel(x * g.width() / drawn, y));
    return out;
}

// The pixel oracle's look of the pickers' items (made in set). With
// typedAsShown the typed characters (a document without fixture patterns)
// are taken as the canvas shows them: only their cells are checked for
// staying inside.
fixture::CellLook glyphLook(ExtCharSet set, bool typedAsShown = false)
{
    return [set, typedAsShown](const CanvasItem &it, QImage &cell) {
        if (typedAsShown && it.Code.size() == 2 && it.Code.at(1) == ' ') {
            const int left = doc().Items[size_t(it.Index - 1)].X;
            cell = mainWindow().picPrint.image().copy(left, it.Y, cell.width(), 28).convertToFormat(QImage::Format_RGB32);
            return true;
        }
        if (it.Code != QByteArray("23"))
            return false;
        const int n = comm::paramNumber(it.Param, 2);
        cell = glyphCellLook(set, n, it.FontIndex, it.ColorIndex, cell.width());
        return true;
    };
}

// Mouse events as the toolkit delivers them to a cell.
void mouse(QWidget *w, QEvent::Type type, Qt::MouseButtons buttons, QPoint at = QPoint(5, 5))
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void hover(QWidget *w, QPoint at = QPoint(5, 5))
{
    mouse(w, QEvent::MouseMove, Qt::NoButton, at);
}
void click(QWidget *w)
{
    mouse(w, QEvent::MouseButtonPress, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, Qt::NoButton);
}
// Press, release, the second press with its double click, release.
void doubleClick(QWidget *w)
{
    click(w);
    mouse(w, QEvent::MouseButtonPress, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonDblClick, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, Qt::NoButton);
}

void caretAfter(int k)
{
    doc().CurX = doc().Items[size_t(k)].X;
    doc().CurY = doc().Items[size_t(k)].Y;
}

// A local peer that keeps what every connection sends.
struct Peer {
    QTcpServer server;
    QByteArray received;
    bool listen()
    {
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = server.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] { received += s->readAll(); });
        });
        return server.listen(QHostAddress::LocalHost, 0);
    }
};

// The byte of an index by the sign's rule.
char signByte(int n)
{
    return char(n < 50 ? 128 + n : n == 50 ? 179 : n == 51 ? 180 : 172 + n);
}

} // namespace

class TstExtCharPicker : public QObject {
    Q_OBJECT
    FakeSeamScope *m_seam = nullptr;
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { platform::setProgramDir(m_dir.path()); }
    void init()
    {
        m_seam = new FakeSeamScope;
        resetExtCharPickers();
        freshMainWindow();
        fixture::startDoc();
    }
    void cleanup()
    {
        resetExtCharPickers();
        delete m_seam;
        m_seam = nullptr;
    }

    // ---- the windows -------------------------------------------------------------------
    void windowsFromTheirTable_data()
    {
        QTest::addColumn<ExtCharSet>("set");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<int>("cells");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("Greek") << ExtCharSet::Greek << "GreekCharPicker" << "Extended Character"
                               << QSize(345, 194) << 48 << QSize(24, 28) << true;
        QTest::newRow("West European") << ExtCharSet::WestEuropean << "WestEuropeanCharPicker" << "International Fonts"
                                       << QSize(345, 194) << 66 << QSize(16, 28) << false;
        QTest::newRow("Bulgarian") << ExtCharSet::Bulgarian << "BulgarianCharPicker" << "Extended Character"
                                   << QSize(345, 194) << 60 << QSize(24, 28) << true;
        QTest::newRow("Turkish") << ExtCharSet::Turkish << "TurkishCharPicker" << "Form1" << QSize(345, 97) << 29
                                 << QSize(24, 28) << false;
    }
    void windowsFromTheirTable()
    {
        QFETCH(ExtCharSet, set);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QSize, panel);
        QFETCH(int, cells);
        QFETCH(QSize, picture);
        QFETCH(bool, fixed);
        ExtendedCharPicker *w = showPicker(set);
        QVERIFY(w);
        QCOMPARE(seam().shownWindows, QStringList{name});
        QCOMPARE(w->objectName(), name);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->promptLabel->text(), QStringLiteral("Please select the Extended Character to be inserted:"));
        QCOMPARE(w->promptLabel->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(w->cellPanel->size(), panel);
        QCOMPARE(w->cmdAdd->text(), QStringLiteral("Insert"));
        QVERIFY(!w->cmdAdd->isEnabled());
        QCOMPARE(w->cmdClose->text(), QStringLiteral("Close"));
        QCOMPARE(w->minimumSize() == w->maximumSize(), fixed);
        // Panel above the buttons, Insert left of Close.
        QVERIFY(w->promptLabel->geometry().bottom() < w->cellPanel->geometry().top());
        QVERIFY(w->cellPanel->geometry().bottom() < w->cmdAdd->geometry().top());
        QVERIFY(w->cmdAdd->geometry().right() < w->cmdClose->geometry().left());
        for (const platform::PictureBox *p : {&w->picInsert, &w->pic, &w->picSprite, &w->Pic2})
            QCOMPARE(QSize(p->Width(), p->Height()), picture);
        // The cells: rows of 11 at a pitch of 32 in index order, inside the
        // panel, each its own drawn picture; none for the indexes without one.
        int shown = 0, place = 0;
        for (int i = 0; i <= model::kExtCharLastIndex; ++i) {
            ExtCharCellBox *c = w->picExtendChar[size_t(i)];
            QCOMPARE(c != nullptr, model::extCharSetInfo(set).hasCell(i));
            if (!c)
                continue;
            ++shown;
            QCOMPARE(c->pos(), QPoint(place % 11 * 32, place / 11 * 32));
            ++place;
            QCOMPARE(c->size(), QSize(picture.width(), 26));
            QVERIFY(w->cellPanel->rect().contains(c->geometry()));
            QCOMPARE(c->Picture.image(), model::extCharCellImage(set, i));
        }
        QCOMPARE(shown, cells);
        QCOMPARE(w->highlightedCell(), -1);
        // The pickers leave the caret blink alone.
        QCOMPARE(mainWindow().caretTimer.interval(), 600);
    }

    // ---- appending -------------------------------------------------------------------------
    void appendBySetAndFont_data()
    {
        QTest::addColumn<ExtCharSet>("set");
        QTest::addColumn<int>("font");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("advance");
        QTest::addColumn<int>("first");    // two glyph cells
        QTest::addColumn<int>("second");
        QTest::addColumn<QByteArray>("firstParam");
        QTest::addColumn<QByteArray>("secondParam");
        struct Font {
            int font;
            const char *name;
        };
        const Font fonts[] = {{2, "7*6"}, {3, "7*11"}, {4, "7*9"}, {5, "7*17"}};
        // ScaleX and CharAdvance per set and font.
        const QHash<int, QPair<double, int>> greek{{2, {1.0, 24}}, {3, {1.4, 34}}, {4, {1.0, 24}}, {5, {2.0, 48}}};
        const QHash<int, QPair<double, int>> europe{{2, {1.0, 16}}, {3, {2.1, 34}}, {4, {1.5, 24}}, {5, {3.0, 48}}};
        const QHash<int, QPair<double, int>> cyrTur{{2, {1.0, 24}}, {3, {1.4, 34}}, {4, {1.2, 24}}, {5, {2.0, 48}}};
        for (const Font &f : fonts) {
            QTest::addRow("Greek, %s", f.name) << ExtCharSet::Greek << f.font << greek[f.font].first
                                               << greek[f.font].second << 7 << 42 << QByteArray("57 ")
                                               << QByteArray("542");
            QTest::addRow("West European, %s", f.name) << ExtCharSet::WestEuropean << f.font << europe[f.font].first
                                                       << europe[f.font].second << 7 << 42 << QByteArray("57 ")
                                                       << QByteArray("542");
            QTest::addRow("Bulgarian, %s", f.name) << ExtCharSet::Bulgarian << f.font << cyrTur[f.font].first
                                                   << cyrTur[f.font].second << 7 << 42 << QByteArray("57 ")
                                                   << QByteArray("542");
            QTest::addRow("Turkish, %s", f.name) << ExtCharSet::Turkish << f.font << cyrTur[f.font].first
                                                 << cyrTur[f.font].second << 8 << 22 << QByteArray("58 ")
                                                 << QByteArray("522");
        }
    }
    void appendBySetAndFont()
    {
        QFETCH(ExtCharSet, set);
        QFETCH(int, font);
        QFETCH(double, scale);
        QFETCH(int, advance);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QByteArray, firstParam);
        QFETCH(QByteArray, secondParam);
        MainWindow &m = mainWindow();
        m.cmbFont->setListIndex(font);
        m.cmbColor->setListIndex(1);
        fixture::add(560 - advance);
        ExtendedCharPicker *w = showPicker(set);
        QVERIFY(w);
        QCOMPARE(w->ScaleX, scale);
        QCOMPARE(w->ScaleY, 1.0);
        QCOMPARE(w->CharAdvance, advance);

        // At 560 - CharAdvance the glyph still fits: it ends at 560.
        QVERIFY(w->picExtendChar_Click(first));
        w->cmdAdd_Click();
        VERIFY_MODEL();
        VERIFY_PIXELS(glyphLook(set));
        const CanvasItem a = doc().Items[2];
        QCOMPARE(a.Code, QByteArray("23"));
        QCOMPARE(a.Param, firstParam);
        QCOMPARE(a.X, 560);
        QCOMPARE(a.Row, 1);
        QCOMPARE(a.FontIndex, font);
        QCOMPARE(a.ColorIndex, 1);
        QCOMPARE(doc().CodeString.at(2), char(23));
        QCOMPARE(doc().CurX, 560);
        QCOMPARE(m.Cur.Left, 560);
        QVERIFY(!doc().IsUntouched);
        QVERIFY(m.lblFile[0].Visible);

        // One pixel further right it opens a new row at x 0.
        QVERIFY(w->picExtendChar_Click(second));
        w->cmdAdd_Click();
        VERIFY_MODEL();
        VERIFY_PIXELS(glyphLook(set));
        QCOMPARE(doc().LastItem, 4);
        QCOMPARE(doc().Items[3].Code, QByteArray("10"));
        const CanvasItem b = doc().Items[4];
        QCOMPARE(b.Param, secondParam);
        QCOMPARE(b.Row, 2);
        QCOMPARE(b.X, advance);
        QCOMPARE(doc().CodeString.right(2), QByteArray("\x0a\x17"));
        QCOMPARE(doc().CurX, advance);
        QCOMPARE(doc().CurY, 28);
        // A glyph drawn wider than its advance is cut at the advance: the
        // canvas right of the cell stays black.
        for (int y = 0; y < 56; ++y)
            for (int x = 560; x < m.picPrint.Width(); ++x)
                QCOMPARE(m.picPrint.Point(x, y) & 0xffffff, 0u);
        for (int y = 28; y < 56; ++y)
            QCOMPARE(m.picPrint.Point(advance, y) & 0xffffff, 0u);
    }

    // A double click on a cell inserts that cell once, selected once (the
    // release after the double click selects nothing again: picInsert keeps
    // its recoloured glyph).
    void doubleClickInsertsOnce()
    {
        MainWindow &m = mainWindow();
        m.cmbColor->setListIndex(6);
        ExtendedCharPicker *w = showPicker(ExtCharSet::Bulgarian);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        ExtCharCellBox *cell = w->picExtendChar[1];   // Б
        hover(cell);
        doubleClick(cell);
        QCOMPARE(doc().LastItem, 1);
        QCOMPARE(doc().Items[1].Param, QByteArray("51 "));
        QCOMPARE(doc().Items[1].ColorIndex, 6);
        VERIFY_MODEL();
        VERIFY_PIXELS(glyphLook(ExtCharSet::Bulgarian));
        bool green = false;
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 24; ++x)
                green = green || w->picInsert.Point(x, y) == qRgb(0, 128, 0);
        QVERIFY(green);
        QCOMPARE(w->highlightedCell(), 1);
        // A click on a cell selects it, Insert inserts it.
        hover(w->picExtendChar[7]);
        click(w->picExtendChar[7]);
        QCOMPARE(w->SelIndex, 7);
        QCOMPARE(w->highlightedCell(), 7);
        QCOMPARE(doc().LastItem, 1);
        QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
        QCOMPARE(doc().LastItem, 2);
        QCOMPARE(doc().Items[2].Param, QByteArray("57 "));
        // Hiding the window clears the highlight, not the selection.
        w->hide();
        QCOMPARE(w->highlightedCell(), -1);
        QCOMPARE(w->SelIndex, 7);
        // Close unloads it; the fields stay, the next load has Insert
        // disabled and nothing highlighted.
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        QVERIFY(!extCharPickerLoaded(ExtCharSet::Bulgarian));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ExtendedCharPicker *again = showPicker(ExtCharSet::Bulgarian);
        QVERIFY(again);
        QCOMPARE(again->SelIndex, 7);
        QVERIFY(!again->cmdAdd->isEnabled());
        QCOMPARE(again->highlightedCell(), -1);
    }

    // ---- hovering and the look-alikes ----------------------------------------------------------
    void hoveringAndLookAlikes_data()
    {
        QTest::addColumn<ExtCharSet>("set");
        QTest::addColumn<QList<int>>("crossed");   // cells the pointer passes, in order
        QTest::addColumn<QByteArray>("code");      // the item Insert makes
        QTest::addColumn<QByteArray>("param");
        QTest::newRow("Bulgarian А types A") << ExtCharSet::Bulgarian << QList<int>{0} << QByteArray("A ")
                                             << QByteArray("0  ");
        QTest::newRow("Bulgarian А then Б: glyph") << ExtCharSet::Bulgarian << QList<int>{0, 1} << QByteArray("23")
                                                   << QByteArray("51 ");
        QTest::newRow("Bulgarian Б then А types A") << ExtCharSet::Bulgarian << QList<int>{1, 0} << QByteArray("A ")
                                                    << QByteArray("0  ");
        QTest::newRow("Bulgarian Ь types b") << ExtCharSet::Bulgarian << QList<int>{29} << QByteArray("b ")
                                             << QByteArray("0  ");
        QTest::newRow("Bulgarian р types p") << ExtCharSet::Bulgarian << QList<int>{50} << QByteArray("p ")
                                             << QByteArray("0  ");
        QTest::newRow("Bulgarian М: glyph") << ExtCharSet::Bulgarian << QList<int>{13} << QByteArray("23")
                                            << QByteArray("513");
        QTest::newRow("Greek Ζ types Z") << ExtCharSet::Greek << QList<int>{5} << QByteArray("Z ") << QByteArray("0  ");
        QTest::newRow("Greek ρ: glyph") << ExtCharSet::Greek << QList<int>{40} << QByteArray("23") << QByteArray("540");
        QTest::newRow("Turkish I types I") << ExtCharSet::Turkish << QList<int>{10} << QByteArray("I ")
                                           << QByteArray("0  ");
        QTest::newRow("Turkish İ: glyph") << ExtCharSet::Turkish << QList<int>{11} << QByteArray("23")
                                          << QByteArray("511");
    }
    void hoveringAndLookAlikes()
    {
        QFETCH(ExtCharSet, set);
        QFETCH(QList<int>, crossed);
        QFETCH(QByteArray, code);
        QFETCH(QByteArray, param);
        MainWindow &m = mainWindow();
        m.cmbColor->setListIndex(3);
        ExtendedCharPicker *w = showPicker(set);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (int i : crossed)
            hover(w->picExtendChar[size_t(i)], QPoint(4, 4 + int(crossed.size())));
        QCOMPARE(w->SelIndex, crossed.last());
        QCOMPARE(w->highlightedCell(), crossed.last());
        QVERIFY(w->cmdAdd->isEnabled());
        w->cmdAdd_Click();
        VERIFY_MODEL();
        QCOMPARE(doc().LastItem, 1);
        QCOMPARE(doc().Items[1].Code, code);
        QCOMPARE(doc().Items[1].Param, param);
        QCOMPARE(doc().Items[1].ColorIndex, 3);
        QVERIFY(!doc().IsUntouched);
        QCOMPARE(m.Cur.Left, doc().CurX);
        if (code == QByteArray("23")) {
            VERIFY_PIXELS(glyphLook(set));
        } else {
            // Typed through the canvas's key handler: the letter in the
            // canvas's own font, as the same key typed on the canvas.
            const QImage typed = m.picPrint.image().copy(0, 0, doc().CurX, 28);
            freshMainWindow();
            mainWindow().cmbColor->setListIndex(3);
            typeByte(code.at(0));
            QCOMPARE(doc().Items[1].Code, code);
            QCOMPARE(QImage(mainWindow().picPrint.image().copy(0, 0, doc().CurX, 28)), typed);
        }
    }

    void europeanIgnoresHovering()
    {
        ExtendedCharPicker *w = showPicker(ExtCharSet::WestEuropean);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        hover(w->picExtendChar[3]);
        hover(w->picExtendChar[4]);
        QCOMPARE(w->highlightedCell(), -1);
        QVERIFY(!w->cmdAdd->isEnabled());
        QCOMPARE(w->SelIndex, 0);
        // Every cell is a glyph, also the letters of the Latin alphabet's look.
        for (int i : {0, 1, 41, 65}) {
            w->picExtendChar_MouseMove(i);
            QVERIFY(w->picExtendChar_Click(i));
            QVERIFY(!w->UseAscii);
            w->cmdAdd_Click();
            QCOMPARE(doc().Items.back().Code, QByteArray("23"));
            QCOMPARE(doc().Items.back().Param, CanvasItem::fixed(QByteArray("5") + QByteArray::number(i), 3));
        }
        VERIFY_MODEL();
        VERIFY_PIXELS(glyphLook(ExtCharSet::WestEuropean));
    }

    // ---- inside the text ---------------------------------------------------------------------------
    // Caret at x 540 with CharAdvance 24: a row start after the caret item,
    // the glyph at 0..24 of the next row, the items that followed after it;
    // later paragraphs and messages move down a row with their labels.
    void insideAt540OpensARow()
    {
        MainWindow &m = mainWindow();
        fixture::add(540);
        fixture::add(16);
        fixture::paraEnd();
        fixture::add(40);
        fixture::newMessage();
        fixture::add(32);
        caretAfter(1);
        const int labelTop = m.lblFile[1].Top;
        ExtendedCharPicker *w = showPicker(ExtCharSet::Bulgarian);
        QVERIFY(w);
        QVERIFY(w->picExtendChar_Click(42));
        w->cmdAdd_Click();
        VERIFY_MODEL();
        VERIFY_PIXELS(glyphLook(ExtCharSet::Bulgarian));
        QCOMPARE(doc().Items[2].Code, QByteArray("10"));
        QCOMPARE(doc().Items[3].Code, QByteArray("23"));
        QCOMPARE(doc().Items[3].Param, QByteArray("542"));
        QCOMPARE(doc().Items[3].X, 24);
        QCOMPARE(doc().Items[3].Row, 2);
        QCOMPARE(doc().Items[4].X, 40);     // the 16-pixel item follows
        QCOMPARE(doc().Items[4].Row, 2);
        QCOMPARE(doc().CurX, 24);
        QCOMPARE(doc().CurY, 28);
        QCOMPARE(m.Cur.Left, 24);
        QCOMPARE(m.Cur.Top, 28);
        QCOMPARE(doc().RowCount, 4);
        QCOMPARE(m.lblFile[1].Top, labelTop + 28);
    }

    void insideEdgeCases_data()
    {
        QTest::addColumn<QList<int>>("widths");   // items of the first paragraph
        QTest::addColumn<bool>("paraEndAfter");   // a paragraph end closes it, another follows
        QTest::addColumn<int>("caretItem");
        QTest::addColumn<int>("glyphX");          // the glyph's X afterwards
        QTest::addColumn<int>("glyphRow");
        QTest::addColumn<int>("rows");
        // 536: the glyph stays on the caret row at 536..560; the next item wraps.
        QTest::newRow("at 536") << QList<int>{536, 16} << false << 1 << 560 << 1 << 2;
        // After a row start (x 0): the glyph goes at x 0.
        QTest::newRow("at x 0") << QList<int>{100} << false << 0 << 24 << 1 << 1;
        // Before a paragraph end: the end follows the glyph on its row, also at 560.
        QTest::newRow("before a paragraph end at 560") << QList<int>{536} << true << 1 << 560 << 1 << 2;
        QTest::newRow("before a paragraph end") << QList<int>{100} << true << 1 << 124 << 1 << 2;
    }
    void insideEdgeCases()
    {
        QFETCH(QList<int>, widths);
        QFETCH(bool, paraEndAfter);
        QFETCH(int, caretItem);
        QFETCH(int, glyphX);
        QFETCH(int, glyphRow);
        QFETCH(int, rows);
        for (int w : widths)
            fixture::add(w);
        if (paraEndAfter) {
            fixture::paraEnd();
            fixture::add(48);
        }
        caretAfter(caretItem);
        ExtendedCharPicker *w = showPicker(ExtCharSet::Bulgarian);
        QVERIFY(w);
        QVERIFY(w->picExtendChar_Click(1));
        w->cmdAdd_Click();
        VERIFY_MODEL();
        VERIFY_PIXELS(glyphLook(ExtCharSet::Bulgarian));
        const CanvasItem &g = doc().Items[size_t(caretItem + 1)];
        QCOMPARE(g.Code, QByteArray("23"));
        QCOMPARE(g.X, glyphX);
        QCOMPARE(g.Row, glyphRow);
        QCOMPARE(doc().RowCount, rows);
        QCOMPARE(doc().CurX, glyphX);
        if (paraEndAfter) {
            const CanvasItem &end = doc().Items[size_t(caretItem + 2)];
            QCOMPARE(end.Code, QByteArray("13"));
            QCOMPARE(end.X, glyphX);
            QCOMPARE(end.Row, glyphRow);
        }
    }

    // A final paragraph end at the X of the item before it (as Backspace at
    // the end can leave it): the glyph goes in before it, not after it.
    void noGlyphAfterAFinalParagraphEnd()
    {
        MainWindow &m = mainWindow();
        fixture::add(80);
        docbuild::paragraphEnd(doc(), m.cmbFont->ListIndex(), m.cmbColor->ListIndex(), {}, &m.Editor.picReturn);
        VERIFY_MODEL();
        ExtendedCharPicker *w = showPicker(ExtCharSet::Greek);
        QVERIFY(w);
        QVERIFY(w->picExtendChar_Click(47));
        w->cmdAdd_Click();
        VERIFY_MODEL();
        VERIFY_PIXELS(glyphLook(ExtCharSet::Greek));
        QCOMPARE(doc().LastItem, 3);
        QCOMPARE(doc().Items[2].Param, QByteArray("547"));
        QCOMPARE(doc().Items[3].Code, QByteArray("13"));
        QCOMPARE(doc().Items[3].X, 104);
    }

    // A row added with 9 rows before it (10 afterwards) and with the
    // paragraph's last row at 12 (13 afterwards): the canvas grows with its
    // rows and the view follows the paragraph's former last row (the
    // caret's).
    void insideAddsARowNearTheBottom_data()
    {
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("top");
        QTest::newRow("9 -> 10") << 9 << 282 << 0 << 0 << 0;
        QTest::newRow("12 -> 13") << 12 << 282 + 3 * 28 << 3 << 3 << -84;
    }
    void insideAddsARowNearTheBottom()
    {
        QFETCH(int, rowsBefore);
        QFETCH(int, height);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, top);
        MainWindow &m = mainWindow();
        for (int r = 1; r < rowsBefore; ++r) {
            fixture::add(64);
            fixture::paraEnd();
        }
        fixture::add(540);
        fixture::add(16);
        m.ResetVscroll();
        const int caret = doc().LastItem - 1;
        caretAfter(caret);
        QCOMPARE(doc().RowCount, rowsBefore);
        ExtendedCharPicker *w = showPicker(ExtCharSet::Turkish);
        QVERIFY(w);
        QVERIFY(w->picExtendChar_Click(25));
        w->cmdAdd_Click();
        VERIFY_MODEL();
        VERIFY_PIXELS(glyphLook(ExtCharSet::Turkish));
        QCOMPARE(doc().RowCount, rowsBefore + 1);
        QCOMPARE(doc().Items[size_t(caret + 2)].Param, QByteArray("525"));
        QCOMPARE(m.picPrint.Height(), height);
        QCOMPARE(m.VScroll1->Max(), max);
        QCOMPARE(m.VScroll1->Value(), value);
        QCOMPARE(m.picPrint.Top, top);
    }

    // A glyph inserted on the first row of a paragraph of full rows 11..13
    // pushes one item into a new row 14: the view shows the paragraph's former
    // last row (13) as the ninth visible row, not the caret's row.
    void insideViewFollowsTheParagraphEnd()
    {
        MainWindow &m = mainWindow();
        for (int r = 1; r < 11; ++r) {
            fixture::add(64);
            fixture::paraEnd();
        }
        for (int k = 0; k < 21; ++k)
            fixture::add(80);
        fixture::paraEnd();
        fixture::add(64);
        QCOMPARE(doc().RowCount, 14);
        m.ResetVscroll();
        int caret = -1;   // the first 80-pixel item, on row 11
        for (int k = 0; k <= doc().LastItem && caret < 0; ++k)
            if (doc().Items[size_t(k)].Row == 11 && doc().Items[size_t(k)].X == 80)
                caret = k;
        QVERIFY(caret > 0);
        caretAfter(caret);
        ExtendedCharPicker *w = showPicker(ExtCharSet::Turkish);
        QVERIFY(w);
        QVERIFY(w->picExtendChar_Click(25));
        w->cmdAdd_Click();
        VERIFY_MODEL();
        VERIFY_PIXELS(glyphLook(ExtCharSet::Turkish));
        QCOMPARE(doc().RowCount, 15);
        QCOMPARE(doc().Items[size_t(caret + 1)].Param, QByteArray("525"));
        QCOMPARE(doc().CurY, 10 * 28);
        QCOMPARE(m.picPrint.Height(), 282 + 5 * 28);
        QCOMPARE(m.VScroll1->Max(), 5);
        QCOMPARE(m.VScroll1->Value(), 4);
        QCOMPARE(m.picPrint.Top, -112);
        QCOMPARE(m.picLine.Top, -112);
    }

    // ---- colour ------------------------------------------------------------------------------
    // LoadColor of the window recolours picInsert for the colour box's entry,
    // a smoothed cell's darker-red edges with it.
    void loadColorThroughTheWindow_data()
    {
        QTest::addColumn<int>("colour");
        for (int c = -1; c <= 15; ++c)
            QTest::addRow("%d", c) << c;
    }
    void loadColorThroughTheWindow()
    {
        QFETCH(int, colour);
        MainWindow &m = mainWindow();
        ExtendedCharPicker *w = showPicker(ExtCharSet::Bulgarian);
        QVERIFY(w);
        // The cell has darker-red edge pixels.
        const QImage cell = model::extCharCellImage(ExtCharSet::Bulgarian, 16);
        bool edges = false;
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x) {
                const QRgb p = cell.pixel(x, y) & 0xffffff;
                edges = edges || (p != 0 && p != 0xff0000);
            }
        QVERIFY(edges);
        m.cmbColor->setListIndex(colour);
        QCOMPARE(m.cmbColor->ListIndex(), colour);
        QVERIFY(w->picExtendChar_Click(16));
        w->LoadColor();
        QCOMPARE(w->picInsert.image().convertToFormat(QImage::Format_RGB32),
                 colouredGlyph(ExtCharSet::Bulgarian, 16, colour));
    }

    // The same cell inserted in two colours: each drawn in its own.
    void oneCellInTwoColours()
    {
        MainWindow &m = mainWindow();
        ExtendedCharPicker *w = showPicker(ExtCharSet::Greek);
        QVERIFY(w);
        QVERIFY(w->picExtendChar_Click(22));
        m.cmbColor->setListIndex(9);
        w->cmdAdd_Click();
        m.cmbColor->setListIndex(13);
        w->cmdAdd_Click();
        caretAfter(1);
        m.cmbColor->setListIndex(7);
        w->cmdAdd_Click();
        VERIFY_MODEL();
        VERIFY_PIXELS(glyphLook(ExtCharSet::Greek));
        QCOMPARE(doc().LastItem, 3);
        QCOMPARE(doc().Items[1].ColorIndex, 9);
        QCOMPARE(doc().Items[2].ColorIndex, 7);
        QCOMPARE(doc().Items[3].ColorIndex, 13);
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(doc().Items[size_t(k)].Param, QByteArray("522"));
    }

    // ---- every glyph cell -------------------------------------------------------------------------
    // Each glyph cell of each set inserted, encoded, and its byte by the
    // sign's rule; the look-alike cells typed as their letters.
    void everyCellInsertedAndEncoded_data()
    {
        QTest::addColumn<ExtCharSet>("set");
        for (ExtCharSet s : kSets)
            QTest::newRow(qPrintable(countryOf(s))) << s;
    }
    void everyCellInsertedAndEncoded()
    {
        QFETCH(ExtCharSet, set);
        ExtendedCharPicker *w = showPicker(set);
        QVERIFY(w);
        const model::ExtCharSetInfo &info = model::extCharSetInfo(set);
        QByteArray expected;
        int inserted = 0;
        for (int i = 0; i <= model::kExtCharLastIndex; ++i) {
            if (!info.hasCell(i)) {
                QVERIFY(!w->picExtendChar_Click(i));
                continue;
            }
            QVERIFY(w->picExtendChar_Click(i));
            w->cmdAdd_Click();
            ++inserted;
            const int look = info.lookAlike(i);
            const CanvasItem &it = doc().Items.back();
            if (look) {
                QCOMPARE(it.Code, QByteArray(1, char(look)) + ' ');
                expected += char(look);
            } else {
                QCOMPARE(it.Code, QByteArray("23"));
                QCOMPARE(comm::paramNumber(it.Param, 2), i);
                expected += signByte(i);
            }
        }
        VERIFY_MODEL();
        VERIFY_PIXELS(glyphLook(set, true));
        QCOMPARE(inserted, info.cellCount);
        const comm::EncodeResult r = comm::encodeMessageStream(doc().Items, doc().LastItem, doc().CodeString);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.stream.bytes, QByteArray("f01A\\b\\s") + expected + "\r\r\r");
    }

    // ---- the font and indexes without a cell ----------------------------------------------------
    // A window loaded hidden keeps the advance of the font of its load until
    // the menu shows it: then the font chosen now.
    void hiddenLoadFontChangeMenuShow()
    {
        MainWindow &m = mainWindow();
        m.cmbFont->setListIndex(2);
        ExtendedCharPicker &hidden = bulgarianCharPicker();   // as the recolouring loads it
        QVERIFY(!hidden.isVisible());
        QCOMPARE(hidden.CharAdvance, 24);
        QVERIFY(hidden.picExtendChar_Click(24));
        m.cmbFont->setListIndex(5);
        QCOMPARE(hidden.CharAdvance, 24);
        ExtendedCharPicker *w = showPicker(ExtCharSet::Bulgarian);
        QCOMPARE(w, &hidden);                         // shown as loaded ...
        QCOMPARE(w->CharAdvance, 48);                 // ... with the font chosen now
        QCOMPARE(w->ScaleX, 2.0);
        QVERIFY(w->cmdAdd->isEnabled());
        QCOMPARE(w->SelIndex, 24);
        w->cmdAdd_Click();
        VERIFY_MODEL();
        VERIFY_PIXELS(glyphLook(ExtCharSet::Bulgarian));
        QCOMPARE(doc().Items[1].X, 48);
        QCOMPARE(doc().Items[1].FontIndex, 5);
        QCOMPARE(doc().Items[1].Param, QByteArray("524"));
    }

    void indexesWithoutACell_data()
    {
        QTest::addColumn<ExtCharSet>("set");
        QTest::addColumn<QList<int>>("indexes");
        QTest::newRow("Bulgarian gaps") << ExtCharSet::Bulgarian << QList<int>{6, 28, 30, 39, 61, 63};
        QTest::newRow("Greek above 47") << ExtCharSet::Greek << QList<int>{48, 50, 65};
        QTest::newRow("Turkish above 28") << ExtCharSet::Turkish << QList<int>{29, 30, 65};
        QTest::newRow("outside every set") << ExtCharSet::WestEuropean << QList<int>{-1, 66, 500, -32768};
    }
    void indexesWithoutACell()
    {
        QFETCH(ExtCharSet, set);
        QFETCH(QList<int>, indexes);
        MainWindow &m = mainWindow();
        m.cmbColor->setListIndex(6);
        ExtendedCharPicker *w = showPicker(set);
        QVERIFY(w);
        QVERIFY(w->picExtendChar_Click(3));
        w->LoadColor();
        const QImage coloured = w->picInsert.image();
        for (int i : indexes) {
            QVERIFY(!w->picExtendChar_Click(i));
            QCOMPARE(w->SelIndex, 3);
            QCOMPARE(w->highlightedCell(), 3);
            QCOMPARE(w->picInsert.image(), coloured);
            w->picExtendChar_MouseMove(i);
            QCOMPARE(w->SelIndex, 3);
        }
        // Insert still inserts the cell selected before.
        w->cmdAdd_Click();
        QCOMPARE(doc().Items.back().Param, QByteArray("53 "));
        VERIFY_MODEL();
    }

    // Without the main window's editor a picker loads with the plain fonts'
    // advance and inserts nothing.
    void withoutAnEditor()
    {
        pickers::setEditor({});
        ExtendedCharPicker &w = turkishCharPicker();
        QCOMPARE(w.CharAdvance, 24);
        QVERIFY(w.picExtendChar_Click(3));
        w.cmdAdd_Click();
        QVERIFY(!w.MiddleAddExtendChar());
        QCOMPARE(doc().LastItem, 0);
        destroyMainWindow();   // the next window installs its editor again
        freshMainWindow();
        QVERIFY(pickers::editor() == &mainWindow().Editor);
    }

    // ---- saved, opened and sent ------------------------------------------------------------------
    // Glyphs at the end and inside the text, look-alikes typed, two colours:
    // saved, opened again, and sent over TCP: the sign receives one byte per
    // glyph.
    void savedOpenedAndSentOverTcp()
    {
        MainWindow &m = mainWindow();
        m.cmbFont->setListIndex(3);
        m.cmbColor->setListIndex(6);
        ExtendedCharPicker *w = showPicker(ExtCharSet::Bulgarian);
        QVERIFY(w);
        for (int i : {1, 65, 0, 50}) {   // Б, я, А (A), р (p)
            w->picExtendChar_MouseMove(i);
            w->cmdAdd_Click();
        }
        caretAfter(1);
        m.cmbColor->setListIndex(12);
        w->picExtendChar_MouseMove(31);   // Ю inside the text
        w->cmdAdd_Click();
        VERIFY_MODEL();
        VERIFY_PIXELS(glyphLook(ExtCharSet::Bulgarian, true));
        QCOMPARE(doc().CodeString, QByteArray("\n\x17\x17\x17" "Ap"));
        const std::vector<CanvasItem> items = doc().Items;
        const QImage canvas = m.picPrint.image();

        const QString path = m_dir.filePath(QStringLiteral("GLYPHS.MSG"));
        seam().saveAnswers << path;
        QCOMPARE(m.SaveDocument(true), MainWindow::Saved);
        freshMainWindow();
        seam().openAnswers << path;
        QVERIFY(mainWindow().OpenDocument());
        VERIFY_MODEL();
        QCOMPARE(doc().LastItem, int(items.size()) - 1);
        for (size_t k = 1; k < items.size(); ++k) {
            QCOMPARE(doc().Items[k].Code, items[k].Code);
            QCOMPARE(doc().Items[k].Param, items[k].Param);
            QCOMPARE(doc().Items[k].X, items[k].X);
            QCOMPARE(doc().Items[k].ColorIndex, items[k].ColorIndex);
        }
        QCOMPARE(mainWindow().picPrint.image(), canvas);
        VERIFY_PIXELS(glyphLook(ExtCharSet::Bulgarian, true));

        Peer peer;
        QVERIFY(peer.listen());
        mainWindow().mnuMSSendText_Click();   // Send > Window
        QCOMPARE(seam().shownWindows.last(), QStringLiteral("SendWindow"));
        SendWindow &send = sendWindow();
        send.TcpPort->setText(QString::number(peer.server.serverPort()));
        QSignalSpy done(&send, &SendWindow::sendFinished);
        send.tcpSendButton_Click();
        QVERIFY2(seam().messages.isEmpty(), qPrintable(seam().messageTexts().join(" | ")));
        QTRY_COMPARE(done.size(), 1);
        // Font "7*11 Wide" is 't', Green 'g', Green on Red 'm'.
        const QByteArray stream = QByteArray("~128~f01A\\g\\t") + char(0x81) + "\\m" + char(0x9F) + "\\g" +
                                  char(0xED) + "Ap\r\r\r";
        QTRY_COMPARE(peer.received, stream);
        destroySendWindow();
    }
};

QTEST_MAIN(TstExtCharPicker)
#include "tst_extcharpicker.moc"
