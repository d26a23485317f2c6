// The dot grid hosted by a fake editor (two labels, a preview and a counter
// for the Edit items): strokes as scripts of mouse events with the cells,
// preview dots, grid lines and stores they leave; the geometry of a 120-column
// sign; the line choices; stepping with the arrow keys, EditOldDot, NewDot;
// an unreadable graphic; refused properties; a failed store, and a full disk
// told once a spell; and the Qt events through the grid picture.
#include "graphics/DotGrid.h"
#include "GraphicsFixture.h"
#include "platform/FileReplace.h"

#include <QKeyEvent>
#include <QLabel>
#include <QtTest>
#include <cerrno>
#include <cstring>

namespace {

constexpr QRgb kRed = 0xff0000, kGreen = 0x00ff00, kBlack = 0;

// The editor the grid lives in.
struct FakeEditor {
    QWidget window;
    QLabel isn{QStringLiteral("1")};
    QLabel total{QStringLiteral("0")};
    platform::PictureBox preview;
    int editItemsEnabled = 0;
    DotGrid *grid = nullptr;

    explicit FakeEditor(int cols) : preview(cols * 4, 28)
    {
        grid = new DotGrid(&window);
        grid->Host = {&isn, &total, &preview, [this] { ++editItemsEnabled; }};
        DotGrid::Design d;
        d.Col = cols;
        d.Row = 7;
        grid->ReadProperties(d);
    }
};

int buttonsOf(const QString &s)
{
    int b = 0;
    for (QChar c : s)
        b |= c == u'L' ? DotGrid::Left : c == u'R' ? DotGrid::Right : c == u'M' ? DotGrid::Middle : 0;
    return b;
}

// Runs a script: "dL:4,4" press (button L, R or M), "mLR:12,4" move with the
// buttons held ("m-:" none), "uL:4,4" release. Returns how many times the
// graphic was stored (the name under CurrentLM1 changed).
int runScript(GraphicsFixture &fx, FakeEditor &e, const QString &script)
{
    int stores = 0;
    QString last = fx.key(1);
    for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
        const QString what = step.section(u':', 0, 0);
        const QStringList xy = step.section(u':', 1).split(u',');
        const int x = xy.value(0).toInt(), y = xy.value(1).toInt();
        const int b = buttonsOf(what.mid(1));
        switch (what.at(0).unicode()) {
        case u'd': e.grid->picContainer_MouseDown(b, x, y); break;
        case u'm': e.grid->picContainer_MouseMove(b, x, y); break;
        case u'u': e.grid->picContainer_MouseUp(b, x, y); break;
        default: qFatal("bad step");
        }
        const QString now = fx.key(1);
        if (now != last)
            ++stores;
        last = now;
    }
    return stores;
}

// "c,r=colour" entries; every other cell must be black.
using Lit = QMap<QPair<int, int>, QRgb>;

} // namespace

class TstDotGrid : public QObject {
    Q_OBJECT
    GraphicsFixture fx;

private slots:
    void init() { fx.init(10); }
    void cleanup() { fx.cleanup(); }

    void strokes_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<uint>("fill");   // DotFillColor
        QTest::addColumn<Lit>("lit");
        QTest::addColumn<int>("stores");
        auto red = [](std::initializer_list<QPair<int, int>> cells) {
            Lit l;
            for (const auto &c : cells)
                l[c] = kRed;
            return l;
        };
        QTest::newRow("left press in cell (0, 0)") << "dL:4,4 uL:4,4" << 255u << red({{0, 0}}) << 1;
        QTest::newRow("green fill") << "dL:4,4 uL:4,4" << 0x00ff00u << Lit{{{0, 0}, kGreen}} << 1;
        QTest::newRow("press and release on a grid line") << "dL:8,4 uL:8,4" << 255u << Lit{} << 1;
        QTest::newRow("on a crossing of lines") << "dL:16,16 uL:16,16" << 255u << Lit{} << 1;
        QTest::newRow("right press on a lit cell") << "dL:4,4 uL:4,4 dR:4,4 uR:4,4" << 255u << Lit{} << 2;
        QTest::newRow("middle press on a lit cell") << "dL:4,4 uL:4,4 dM:4,4 uM:4,4" << 255u << Lit{} << 2;
        QTest::newRow("left held, then right as well: black")
            << "dL:4,4 mL:12,4 mL:20,4 dR:28,4 mLR:4,4 mLR:12,4 uR:12,4 mL:36,4 uL:36,4" << 255u
            << red({{2, 0}}) << 2;
        QTest::newRow("drag beyond the right and bottom edges")
            << "dL:76,52 mL:90,52 mL:76,70 mL:500,500 mL:-5,-5 mL:68,52 uL:500,500" << 255u
            << red({{9, 6}, {8, 6}}) << 1;
        QTest::newRow("a fast drag paints only the reported cells")
            << "dL:4,4 mL:36,4 mL:76,4 mL:76,52 uL:76,52" << 255u << red({{0, 0}, {4, 0}, {9, 0}, {9, 6}}) << 1;
        QTest::newRow("right drag erases") << "dL:4,4 mL:12,4 mL:20,4 uL:20,4 dR:12,4 mR:20,4 uR:20,4" << 255u
                                           << red({{0, 0}}) << 2;
        // A plain move (no button) paints nothing, also not black.
        QTest::newRow("plain moves paint nothing") << "dL:4,4 uL:4,4 m-:4,4 m-:12,4" << 255u << red({{0, 0}}) << 1;
        QTest::newRow("moves outside a stroke paint nothing") << "mL:4,4 mR:12,4" << 255u << Lit{} << 0;
        // The release was lost: the next plain move ends the stroke and
        // stores it; later moves with a button paint nothing.
        QTest::newRow("a lost release") << "dL:4,4 mL:12,4 m-:20,4 mL:28,4 mL:36,4" << 255u
                                        << red({{0, 0}, {1, 0}}) << 1;
        // A second button let go after the stroke ended stores once more.
        QTest::newRow("two releases, two stores") << "dL:4,4 dR:12,4 uL:12,4 uR:12,4" << 255u << red({{0, 0}}) << 2;
        QTest::newRow("a double click") << "dL:4,4 uL:4,4 dL:4,4 uL:4,4" << 255u << red({{0, 0}}) << 2;
    }
    void strokes()
    {
        QFETCH(QString, script);
        QFETCH(uint, fill);
        QFETCH(Lit, lit);
        QFETCH(int, stores);
        FakeEditor e(10);
        e.grid->setDotFillColor(fill);
        QCOMPARE(runScript(fx, e, script), stores);
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 10; ++c) {
                const QRgb want = lit.value({c, r}, kBlack);
                QVERIFY2(cellColor(*e.grid, c, r) == want, qPrintable(QStringLiteral("cell %1,%2").arg(c).arg(r)));
                QVERIFY2(dotColor(e.preview.image(), c, r) == want, qPrintable(QStringLiteral("dot %1,%2").arg(c).arg(r)));
            }
        QString why;
        QVERIFY2(linesIntact(*e.grid, &why), qPrintable(why));
        QCOMPARE(e.grid->FillDot(), 1);
        // A press enables the Edit items, every press.
        QCOMPARE(e.editItemsEnabled, int(script.count(QLatin1String("d"))));
        // What was stored last is what the preview shows.
        if (stores > 0) {
            QCOMPARE(e.total.text(), QString("1"));
            QCOMPARE(fx.f().ini().contains("TotalLM= 1"), true);
            const UserGraphics::Loaded g = UserGraphics::LoadStoredGraphic(fx.f().dir(), 1, 10);
            QVERIFY(g.ok());
            COMPARE_PIXELS(g.image, e.preview.image());
        } else {
            QCOMPARE(e.total.text(), QString("0"));
            QVERIFY(fx.f().files().isEmpty());
        }
    }

    // Left pressed, then right, right let go, then left: each release stores.
    // The store hands out a new name each time and drops the old file, so
    // one file is left and the keys are those of two strokes one after the
    // other.
    void everyReleaseStores()
    {
        QByteArray twoStrokesIni, twoStrokesBitmap;
        QStringList twoStrokesFiles;
        {
            FakeEditor e(10);
            QCOMPARE(runScript(fx, e, "dL:4,4 uL:4,4 dR:12,4 uR:12,4"), 2);
            twoStrokesIni = fx.f().ini();
            twoStrokesFiles = fx.f().files();
            twoStrokesBitmap = StoreFolder::read(fx.f().path("dzd2.tmp"));
        }
        fx.cleanup();
        fx.init(10);
        FakeEditor e(10);
        QStringList names;
        QList<QStringList> files;
        auto note = [&] {
            names << fx.key(1);
            files << fx.f().files();
        };
        e.grid->picContainer_MouseDown(DotGrid::Left, 4, 4);
        e.grid->picContainer_MouseDown(DotGrid::Right, 12, 4);
        note();
        e.grid->picContainer_MouseUp(DotGrid::Right, 12, 4);
        note();
        QCOMPARE(e.grid->FillDot(), 1);
        e.grid->picContainer_MouseUp(DotGrid::Left, 12, 4);
        note();
        QCOMPARE(names, (QStringList{QString(), "dzd1.tmp", "dzd2.tmp"}));
        QCOMPARE(files, (QList<QStringList>{{}, {"dzd1.tmp"}, {"dzd2.tmp"}}));
        QCOMPARE(fx.f().files(), twoStrokesFiles);
        QCOMPARE(fx.f().ini(), twoStrokesIni);
        QVERIFY(!twoStrokesBitmap.isEmpty());
        QCOMPARE(StoreFolder::read(fx.f().path("dzd2.tmp")), twoStrokesBitmap);
        QCOMPARE(e.total.text(), QString("1"));
        QCOMPARE(cellColor(*e.grid, 0, 0), kRed);
        QCOMPARE(cellColor(*e.grid, 1, 0), kBlack);
        const UserGraphics::Loaded g = UserGraphics::LoadStoredGraphic(fx.f().dir(), 1, 10);
        QVERIFY(g.ok());
        COMPARE_PIXELS(g.image, e.preview.image());
    }

    // The first edge case pixel by pixel: the cell's inside and its dot red,
    // the lines around it untouched.
    void leftPressInCellZeroPixels()
    {
        FakeEditor e(10);
        e.grid->picContainer_MouseDown(DotGrid::Left, 1, 1);
        const QImage &g = e.grid->picContainer.image();
        for (int y = 0; y <= 8; ++y)
            for (int x = 0; x <= 8; ++x) {
                const bool line = x == 0 || x == 8 || y == 0 || y == 8;
                QCOMPARE(g.pixel(x, y), line ? DotGrid::kLineColor : 0xffff0000);
            }
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                QCOMPARE(e.preview.image().pixel(x, y) & 0xffffff, (x < 4 && y < 4) ? kRed : kBlack);
        QCOMPARE(e.grid->FillDot(), 0);
    }

    void wideSign()
    {
        fx.init(120);
        FakeEditor e(120);
        QCOMPARE(e.grid->picContainer.image().size(), QSize(961, 57));
        QCOMPARE(e.grid->picContainerView->size(), QSize(961, 57));
        int c = -1, r = -1;
        QVERIFY(e.grid->cellAt(953, 49, &c, &r));
        QCOMPARE(QPoint(c, r), QPoint(119, 6));
        QVERIFY(e.grid->cellAt(959, 55, &c, &r));
        QVERIFY(!e.grid->cellAt(960, 55, &c, &r));
        QVERIFY(!e.grid->cellAt(952, 55, &c, &r));
        QVERIFY(!e.grid->cellAt(959, 56, &c, &r));
        e.grid->picContainer_MouseDown(DotGrid::Left, 956, 52);
        e.grid->picContainer_MouseUp(DotGrid::Left, 956, 52);
        QCOMPARE(cellColor(*e.grid, 119, 6), kRed);
        QCOMPARE(dotColor(e.preview.image(), 119, 6), kRed);
        QCOMPARE(e.preview.image().size(), QSize(480, 28));
        const UserGraphics::Loaded g = UserGraphics::LoadStoredGraphic(fx.f().dir(), 1, 120);
        QVERIFY(g.ok());
        COMPARE_PIXELS(g.image, dotPicture(120, {{119, 6, kPalette[0]}}));
    }

    void lineChoices_data()
    {
        QTest::addColumn<int>("dotLine");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("0 vertical") << 0 << true << false;
        QTest::newRow("1 horizontal") << 1 << false << true;
        QTest::newRow("2 both") << 2 << true << true;
        QTest::newRow("3 none") << 3 << false << false;
        QTest::newRow("-1 none") << -1 << false << false;
    }
    void lineChoices()
    {
        QFETCH(int, dotLine);
        QFETCH(bool, vertical);
        QFETCH(bool, horizontal);
        FakeEditor e(4);
        e.grid->picContainer.Cls();   // drawn anew below
        e.grid->setDotLine(dotLine);
        const QImage &g = e.grid->picContainer.image();
        QCOMPARE(g.size(), QSize(33, 57));
        for (int x : {0, 8, 32})
            QCOMPARE(g.pixel(x, 4) == DotGrid::kLineColor, vertical);
        for (int y : {0, 8, 56})
            QCOMPARE(g.pixel(4, y) == DotGrid::kLineColor, horizontal);
        QCOMPARE(g.pixel(4, 4) & 0xffffff, kBlack);
    }

    // Lines are drawn over dots; PaintDraw alone removes none.
    void paintDrawKeepsDots()
    {
        FakeEditor e(4);
        e.grid->picContainer_MouseDown(DotGrid::Left, 12, 12);
        e.grid->setRow(7);
        e.grid->Refresh();
        QCOMPARE(cellColor(*e.grid, 1, 1), kRed);
    }

    void refusedProperties()
    {
        FakeEditor e(4);
        const QSize size = e.grid->picContainer.image().size();
        QVERIFY(!e.grid->setDotWidth(0));
        QVERIFY(!e.grid->setDotWidth(-3));
        QVERIFY(!e.grid->setCol(-1));
        QVERIFY(!e.grid->setRow(-1));
        QVERIFY(!e.grid->setCol(5000));   // 40001 pixels wide
        QCOMPARE(e.grid->DotWidth(), 8);
        QCOMPARE(e.grid->Col(), 4);
        QCOMPARE(e.grid->picContainer.image().size(), size);
        QVERIFY(e.grid->setDotWidth(1));
        QCOMPARE(e.grid->picContainer.image().size(), QSize(5, 8));
    }

    // A sign of no columns: a stroke stores nothing.
    void noColumnsStoresNothing()
    {
        fx.init(0);
        FakeEditor e(0);
        QVERIFY(e.grid->setCol(0));
        QCOMPARE(e.grid->picContainer.image().size(), QSize(1, 57));
        e.grid->picContainer_MouseDown(DotGrid::Left, 0, 4);
        e.grid->picContainer_MouseUp(DotGrid::Left, 0, 4);
        QVERIFY(fx.f().files().isEmpty());
        QVERIFY(fx.f().ini().isEmpty());
        QVERIFY(fx.seam().messages.isEmpty());
        QCOMPARE(e.grid->FillDot(), 1);
    }

    // The arrows step through the stored graphics; a new graphic (ISN 13)
    // steps only down.
    void arrowKeys()
    {
        fx.storeNumbered(12, 10);
        FakeEditor e(10);
        e.isn.setText("13");
        e.total.setText("12");
        e.grid->setCurrentLM(13);
        const QByteArray ini = fx.f().ini();
        const QStringList files = fx.f().files();
        for (int key : {Qt::Key_Right, Qt::Key_Down}) {
            e.grid->picContainer_KeyDown(key);
            QCOMPARE(e.isn.text(), QString("13"));
        }
        QCOMPARE(dotColor(e.preview.image(), 2, 5), kBlack);
        e.grid->picContainer_KeyDown(Qt::Key_Left);
        QCOMPARE(e.isn.text(), QString("12"));
        COMPARE_PIXELS(e.preview.image(), GraphicsFixture::numbered(12, 10));
        // Graphic 12 is dot (1, 5) in colour 4; the grid shows it in its cell.
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 10; ++c)
                QCOMPARE(cellColor(*e.grid, c, r), (c == 1 && r == 5) ? QRgb(0x800000) : kBlack);
        QString why;
        QVERIFY2(linesIntact(*e.grid, &why), qPrintable(why));
        e.grid->picContainer_KeyDown(Qt::Key_Up);
        QCOMPARE(e.isn.text(), QString("11"));
        e.grid->picContainer_KeyDown(Qt::Key_Down);
        e.grid->picContainer_KeyDown(Qt::Key_Right);
        QCOMPARE(e.isn.text(), QString("12"));
        e.grid->picContainer_KeyDown(Qt::Key_Right);
        QCOMPARE(e.isn.text(), QString("12"));
        // Every other key does nothing.
        e.grid->picContainer_KeyDown(Qt::Key_A);
        e.grid->picContainer_KeyDown(Qt::Key_Home);
        QCOMPARE(e.isn.text(), QString("12"));
        // At 1, Left and Up do nothing.
        e.isn.setText("1");
        e.grid->picContainer_KeyDown(Qt::Key_Left);
        e.grid->picContainer_KeyDown(Qt::Key_Up);
        QCOMPARE(e.isn.text(), QString("1"));
        // Stepping stores nothing and leaves CurrentLM.
        QCOMPARE(fx.f().ini(), ini);
        QCOMPARE(fx.f().files(), files);
        QCOMPARE(e.grid->CurrentLM(), 13);
        QCOMPARE(e.total.text(), QString("12"));
        QVERIFY(fx.seam().messages.isEmpty());
    }

    void editOldDot()
    {
        fx.storeNumbered(5, 10);
        FakeEditor e(10);
        e.isn.setText("6");
        e.total.setText("5");
        e.grid->picContainer_MouseDown(DotGrid::Left, 76, 52);   // a dot of its own first
        e.grid->setFillDot(1);
        e.grid->EditOldDot("03");
        COMPARE_PIXELS(e.preview.image(), GraphicsFixture::numbered(3, 10));
        QCOMPARE(cellColor(*e.grid, 2, 3), kPalette[3] & 0xffffff);
        QCOMPARE(cellColor(*e.grid, 9, 6), kBlack);
        QCOMPARE(e.isn.text(), QString("6"));
        QCOMPARE(e.grid->CurrentLM(), 1);
        e.grid->EditOldDot("3");
        COMPARE_PIXELS(e.preview.image(), GraphicsFixture::numbered(3, 10));
    }

    void newDot()
    {
        fx.storeNumbered(5, 10);
        FakeEditor e(10);
        e.grid->EditOldDot("2");
        e.grid->picContainer_MouseDown(DotGrid::Left, 4, 4);
        e.grid->setFillDot(1);
        e.grid->setTotalLM(5);
        e.preview.setPicture(QImage());   // the editor removes the picture itself
        e.grid->NewDot();
        QCOMPARE(e.grid->CurrentLM(), 6);
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 10; ++c) {
                QCOMPARE(cellColor(*e.grid, c, r), kBlack);
                QCOMPARE(dotColor(e.preview.image(), c, r), kBlack);
            }
        QString why;
        QVERIFY2(linesIntact(*e.grid, &why), qPrintable(why));
        // ClearDot empties the grid the same way.
        e.grid->picContainer_MouseDown(DotGrid::Left, 4, 4);
        e.grid->ClearDot();
        QCOMPARE(cellColor(*e.grid, 0, 0), kBlack);
        QVERIFY2(linesIntact(*e.grid, &why), qPrintable(why));
    }

    // A graphic that cannot be read shows empty under its number, with a
    // message: the old picture does not stay to be stored under it.
    void unreadableGraphicShowsEmpty_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("content");   // empty: no such file
        QTest::newRow("missing file") << QByteArray("dzd7.tmp") << QByteArray();
        QTest::newRow("damaged file") << QByteArray("dzd7.tmp") << QByteArray("BMxxxx");
        QTest::newRow("empty name") << QByteArray("") << QByteArray();
        QTest::newRow("a path") << QByteArray("../v") << QByteArray();
        QTest::newRow("the settings file") << QByteArray("Vantrel.ini") << QByteArray();
    }
    void unreadableGraphicShowsEmpty()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, content);
        fx.storeNumbered(2, 10);
        QVERIFY(SettingsFile::writeProfileKeys(fx.f().iniPath(), "Lattic", {{"CurrentLM2", QString::fromLatin1(name)}}));
        if (!content.isEmpty())
            fx.f().put(QString::fromLatin1(name), content);
        FakeEditor e(10);
        e.isn.setText("1");
        e.total.setText("2");
        e.grid->ShowStoredGraphic(1);
        QCOMPARE(dotColor(e.preview.image(), 0, 1), kPalette[1] & 0xffffff);
        e.grid->picContainer_KeyDown(Qt::Key_Right);
        QCOMPARE(e.isn.text(), QString("2"));
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 10; ++c) {
                QCOMPARE(cellColor(*e.grid, c, r), kBlack);
                QCOMPARE(dotColor(e.preview.image(), c, r), kBlack);
            }
        QCOMPARE(fx.seam().messages.size(), 1);
        QVERIFY(fx.seam().messages[0].text.startsWith("Graphic 2 cannot be shown"));
    }

    // A store that fails says so and changes neither the labels nor the store.
    void failedStore()
    {
        fx.storeNumbered(1, 10);
        FakeEditor e(10);
        e.isn.setText("2");
        e.total.setText("1");
        const QByteArray ini = fx.f().ini();
        const QStringList files = fx.f().files();
        UserGraphics::testing::injectFault(UserGraphics::testing::Fault::BitmapWrite);
        e.grid->picContainer_MouseDown(DotGrid::Left, 4, 4);
        e.grid->picContainer_MouseUp(DotGrid::Left, 4, 4);
        QCOMPARE(fx.seam().messages.size(), 1);
        QCOMPARE(fx.seam().messages[0].title, QString("Error"));
        QCOMPARE(e.total.text(), QString("1"));
        QCOMPARE(fx.f().ini(), ini);
        QCOMPARE(fx.f().files(), files);
        // The next stroke stores it.
        e.grid->picContainer_MouseDown(DotGrid::Left, 12, 4);
        e.grid->picContainer_MouseUp(DotGrid::Left, 12, 4);
        QCOMPARE(e.total.text(), QString("2"));
        QVERIFY(!fx.key(2).isEmpty());
    }

    // A full disk fails every stroke's store; the user is told once a spell,
    // and a stroke that stores in between ends the spell. Every failed store
    // leaves the settings file and the folder byte for byte as they were,
    // whether the bitmap or the settings file finds no room (the settings
    // file's own message is not shown beside the store's).
    void fullDiskIsToldOncePerSpell_data()
    {
        QTest::addColumn<QString>("victim");     // the file that finds no room
        QTest::addColumn<QString>("strokes");    // F: on a full disk, S: with room
        QTest::addColumn<QList<int>>("told");    // messages shown after each stroke
        for (const char *victim : {"dzd", "Vantrel.ini"}) {
            QTest::addRow("%s: fail, fail, fail", victim) << victim << "FFF" << QList<int>{1, 1, 1};
            QTest::addRow("%s: fail, fail, store, fail", victim) << victim << "FFSF" << QList<int>{1, 1, 1, 2};
            QTest::addRow("%s: store, fail, store, fail, fail", victim)
                << victim << "SFSFF" << QList<int>{0, 1, 1, 2, 2};
        }
    }
    void fullDiskIsToldOncePerSpell()
    {
        QFETCH(QString, victim);
        QFETCH(QString, strokes);
        QFETCH(QList<int>, told);
        fx.storeNumbered(1, 10);
        FakeEditor e(10);
        e.isn.setText("1");
        e.total.setText("1");
        bool diskFull = false;
        platform::setFileFaultHook([&](platform::FileStep step, const QString &path) {
            return diskFull && step == platform::FileStep::Write && QFileInfo(path).fileName().startsWith(victim)
                       ? ENOSPC
                       : 0;
        });
        auto onDisk = [&] {
            QMap<QString, QByteArray> bytes{{"Vantrel.ini", fx.f().ini()}};
            for (const QString &name : fx.f().files())
                bytes.insert(name, StoreFolder::read(fx.f().path(name)));
            return bytes;
        };
        for (int i = 0; i < strokes.size(); ++i) {
            diskFull = strokes.at(i) == u'F';
            const QMap<QString, QByteArray> before = onDisk();
            // Each stroke lights another dot, so that each store has news.
            e.grid->picContainer_MouseDown(DotGrid::Left, 8 * i + 4, 12);
            e.grid->picContainer_MouseUp(DotGrid::Left, 8 * i + 4, 12);
            QVERIFY2(fx.seam().messages.size() == told[i],
                     qPrintable(QStringLiteral("stroke %1: %2 messages").arg(i + 1).arg(fx.seam().messages.size())));
            if (diskFull) {
                QCOMPARE(onDisk(), before);
            } else {
                QVERIFY(onDisk() != before);
                COMPARE_PIXELS(UserGraphics::LoadStoredGraphic(fx.f().dir(), 1, 10).image, e.preview.image());
            }
            QCOMPARE(e.total.text(), QString("1"));
        }
        platform::setFileFaultHook({});
        for (const RecordedMsg &m : fx.seam().messages) {
            QCOMPARE(m.title, QString("Error"));
            QVERIFY2(m.text.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))) && m.text.contains(victim),
                     qPrintable(m.text));
        }
    }

    // The window system's events reach the handlers: the press takes the
    // focus and paints, moves with the button held go on beyond the edges
    // (the grab), the release stores, and the arrows step.
    void qtEventsThroughTheGridPicture()
    {
        fx.storeNumbered(1, 10);
        FakeEditor e(10);
        e.isn.setText("2");
        e.total.setText("1");
        e.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.window));
        QWidget *v = e.grid->picContainerView;
        sendMouse(v, QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton, Qt::LeftButton);
        sendMouse(v, QEvent::MouseMove, {12, 4}, Qt::NoButton, Qt::LeftButton);
        sendMouse(v, QEvent::MouseMove, {300, 4}, Qt::NoButton, Qt::LeftButton);
        sendMouse(v, QEvent::MouseMove, {20, 100}, Qt::NoButton, Qt::LeftButton);
        sendMouse(v, QEvent::MouseMove, {20, 4}, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
        sendMouse(v, QEvent::MouseMove, {28, 4}, Qt::NoButton, Qt::LeftButton);
        sendMouse(v, QEvent::MouseButtonRelease, {28, 4}, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(cellColor(*e.grid, 0, 0), kRed);
        QCOMPARE(cellColor(*e.grid, 1, 0), kRed);
        QCOMPARE(cellColor(*e.grid, 2, 0), kBlack);
        QCOMPARE(cellColor(*e.grid, 3, 0), kRed);
        QCOMPARE(e.total.text(), QString("2"));
        QVERIFY(!fx.key(2).isEmpty());
        QCOMPARE(e.editItemsEnabled, 1);
        // A middle press paints black.
        sendMouse(v, QEvent::MouseButtonPress, {4, 4}, Qt::MiddleButton, Qt::MiddleButton);
        sendMouse(v, QEvent::MouseButtonRelease, {4, 4}, Qt::MiddleButton, Qt::NoButton);
        QCOMPARE(cellColor(*e.grid, 0, 0), kBlack);
        // Hovering with no button paints nothing.
        sendMouse(v, QEvent::MouseMove, {12, 4}, Qt::NoButton, Qt::NoButton);
        QCOMPARE(cellColor(*e.grid, 1, 0), kRed);
        QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(v, &left);
        QCOMPARE(e.isn.text(), QString("1"));
        COMPARE_PIXELS(e.preview.image(), GraphicsFixture::numbered(1, 10));
        QCOMPARE(v->focusPolicy(), Qt::ClickFocus);
        QVERIFY(v->hasMouseTracking());
    }
};

QTEST_MAIN(TstDotGrid)
#include "tst_dotgrid.moc"
