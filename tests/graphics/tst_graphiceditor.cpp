// The graphic editors SingleColorEditor and TwoColorEditor over a temporary store: what a
// load shows, the swatches, New, Clear (one graphic, the last one, a new one)
// with the editor reopened by graphics::ReopenDotEditor, Clear All Graphic,
// Save As numbering and name collisions, the windows the menus open, Esc and
// Exit, a full disk told again by an editor opened again; and a user's
// session in both colour modes, through the grid, the prompt and the menus.
#include "GraphicsFixture.h"
#include "graphics/GraphicWindowsRouting.h"
#include "graphics/GraphicListWindow.h"
#include "graphics/GraphicNumberPrompt.h"
#include "graphics/GraphicEditorWindow.h"
#include "model/MainWindowLink.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QtTest>
#include <cerrno>

namespace {

// The main window as the editors see it: the caret blink interval.
struct CaretLink : model::MainWindowLink {
    // Each setCaretBlink call appends its value in call order; in these tests opening an editor
    // adds 10 and unloading it adds 600, so {10, 600} reads as one editor opened and closed.
    QList<int> intervals;
    void setCaretBlink(int ms) override { intervals << ms; }
    // Canvas selection plays no part in these tests, so clearing it does nothing.
    void clearCanvasSelection() override {}
};

// What an editor shows when it is opened (by ReopenDotEditor).
struct Opened {
    // These are copied when the window is shown, because the hooks close the editor right
    // afterwards.
    QString name;
    QString isn, total;
    bool editItems = false;
};

// True only when Clear, Edit and Clear All Graphic are all enabled; noEditItems needs all three
// disabled, so a mixed state fails both checks.
bool editItems(const GraphicEditorWindow &w)
{
    return w.mnuLatticeClear->isEnabled() && w.mnuLatticeEdit->isEnabled() && w.Fresh->isEnabled();
}
bool noEditItems(const GraphicEditorWindow &w)
{
    return !w.mnuLatticeClear->isEnabled() && !w.mnuLatticeEdit->isEnabled() && !w.Fresh->isEnabled();
}

// A swatch counts as crossed when three sampled pixels differ from its colour while (5,0) still
// has it, so an unmarked swatch and a fully repainted one both read as not crossed.
bool crossed(const GraphicEditorWindow &w, int i)
{
    const QImage &s = w.picPickColor[size_t(i)].image();
    return s.pixel(0, 0) != GraphicEditorWindow::SwatchColor(i) && s.pixel(10, 10) != GraphicEditorWindow::SwatchColor(i) &&
           s.pixel(19, 1) != GraphicEditorWindow::SwatchColor(i) && s.pixel(5, 0) == GraphicEditorWindow::SwatchColor(i);
}

} // namespace

class TstDotEditor : public QObject {
    Q_OBJECT
    GraphicsFixture fx;
    // init installs this as model::app().MainWindow so the editors report their caret blink
    // changes to it.
    CaretLink caret;

    // Unloads both editors and then runs the pending deferred deletions, so no editor window from
    // one test survives into the next.
    void unloadEditors()
    {
        for (GraphicEditorWindow *w : {&singleColorEditor(), &twoColorEditor()})
            w->Unload();
        // Posted DeferredDelete events are the ones queued by deleteLater(); sending them here
        // deletes those objects now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init()
    {
        // Every test starts on a sign 10 columns wide; load checks this through dotGrid->Col().
        fx.init(10);
        caret.intervals.clear();
        model::app().MainWindow = &caret;
    }
    void cleanup()
    {
        unloadEditors();
        // The link is detached before the fixture tears down the store, so nothing later reports
        // to this test's CaretLink.
        model::app().MainWindow = nullptr;
        fx.cleanup();
    }

    // Four rows: each colour mode with an empty store and with twelve stored graphics.
    void load_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<int>("stored");
        QTest::newRow("single, no section") << true << 0;
        QTest::newRow("double, no section") << false << 0;
        QTest::newRow("single, twelve graphics") << true << 12;
        QTest::newRow("double, twelve graphics") << false << 12;
    }
    void load()
    {
        QFETCH(bool, single);
        QFETCH(int, stored);
        // Re-initialising picks the colour mode, and storeNumbered writes `stored` graphics that
        // are 10 columns wide.
        fx.init(10, single);
        fx.storeNumbered(stored, 10);
        // currentDotEditor returns the editor for the mode, and the objectName check below
        // confirms which one it is.
        GraphicEditorWindow &w = currentDotEditor();
        QCOMPARE(w.objectName(), single ? QString("SingleColorEditor") : QString("TwoColorEditor"));
        QCOMPARE(w.windowTitle(), QString("The graphics of Vorrant Software "));
        // The ISN label is one past the total, so the editor opens on a new graphic: 0 stored
        // shows "1" and 12 stored shows "13".
        QCOMPARE(w.lblISN->text(), QString::number(stored + 1));
        QCOMPARE(w.lblTotal->text(), QString::number(stored));
        QCOMPARE(w.dotGrid->TotalLM(), stored);
        // Clear, Edit and Clear All Graphic are enabled only when at least one graphic is stored.
        QVERIFY(stored > 0 ? editItems(w) : noEditItems(w));
        // Opening added exactly one blink value, 10.
        QCOMPARE(caret.intervals, QList<int>{10});
        // The grid has the sign's columns and 7 rows of 8 pixels; the preview
        // 4 pixels per dot, framed one pixel outside.
        QCOMPARE(w.dotGrid->Col(), 10);
        QCOMPARE(w.dotGrid->Row(), 7);
        QCOMPARE(w.dotGrid->width(), 81);
        QCOMPARE(w.dotGrid->picContainer.image().size(), QSize(81, 57));
        QCOMPARE(w.picPrive.image().size(), QSize(40, 28));
        QCOMPARE(w.previewBorder->width(), 42);
        // The two modes lay out differently: the grid starts 8 pixels lower in single colour, and
        // the client area has another size.
        QCOMPARE(w.dotGrid->pos(), single ? QPoint(8, 24) : QPoint(8, 16));
        QCOMPARE(w.client->size(), single ? QSize(782, 238) : QSize(770, 324));
        // The palette: single colour shows swatches 0 and 4 only; 0 crossed, fill red.
        for (int i = 0; i < 8; ++i) {
            // Swatch views other than 0 and 4 are hidden in single colour but all exist, so the
            // loop below still reads all eight images.
            QCOMPARE(w.picPickColorView[size_t(i)]->isVisibleTo(&w), !single || i == 0 || i == 4);
            // Pixel (5,0) keeps the swatch colour even when the swatch is crossed, so it
            // identifies the swatch in either state.
            QCOMPARE(w.picPickColor[size_t(i)].image().pixel(5, 0), GraphicEditorWindow::SwatchColor(i));
            QCOMPARE(crossed(w, i), i == 0);
        }
        // 255 is the default fill, the value that userSession's first stroke paints as 0xff0000 in
        // the preview.
        QCOMPARE(w.dotGrid->DotFillColor(), 255u);
        QCOMPARE(w.swatchBorder->BorderColor, single ? QRgb(0xff00ff00) : QRgb(0xffc0c0ff));
        // Save As is not visible as a menu item, yet mnuFileSaveAs_Click still saves, as the
        // saveAs tests show.
        QVERIFY(!w.mnuFileSaveAs->isVisible());
        QCOMPARE(w.mnuLatticeNew->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(w.mnuFileSendList->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(w.mnuFileExit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
        QCOMPARE(w.Fresh->text(), QString("Clear All Graphic"));
        // Exit closes; the caret blinks again.
        w.mnuFileExit->trigger();
        QVERIFY(w.isUnloaded());
        QCOMPARE(caret.intervals, (QList<int>{10, 600}));
    }

    // The grid's columns follow the sign; a wide sign's grid reaches past the
    // window's first right edge.
    void wideSign()
    {
        // A 120-column grid is 120×8+1 = 961 wide and its preview 120×4 = 480, while the client
        // area keeps the same 770 as a 10-column sign.
        fx.init(120);
        GraphicEditorWindow &w = twoColorEditor();
        QCOMPARE(w.dotGrid->width(), 961);
        QCOMPARE(w.picPrive.Width(), 480);
        QCOMPARE(w.client->width(), 770);
    }

    void swatches()
    {
        GraphicEditorWindow &w = twoColorEditor();
        // Only the last clicked swatch stays crossed; clicking 6 removes the cross from 3.
        w.picPickColor_Click(3);
        w.picPickColor_Click(6);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(crossed(w, i), i == 6);
        // Swatch 6 sets the fill to vbRGB(128,128,0), which the preview shows as 0x808000.
        QCOMPARE(w.dotGrid->DotFillColor(), platform::vbRGB(128, 128, 0));
        // Painting takes the swatch's colour.
        w.dotGrid->picContainer_MouseDown(DotGrid::Left, 4, 4);
        w.dotGrid->picContainer_MouseUp(DotGrid::Left, 4, 4);
        QCOMPARE(dotColor(w.picPrive.image(), 0, 0), QRgb(0x808000));
        // A click on the swatch widget is a swatch click.
        sendMouse(w.picPickColorView[4], QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(crossed(w, 4) && !crossed(w, 6));
        QCOMPARE(w.dotGrid->DotFillColor(), platform::vbRGB(128, 0, 0));
    }

    void newGraphic()
    {
        // The editor is put in the middle of editing graphic 2 in green, then the store is
        // rewritten behind its back.
        fx.storeNumbered(3, 10);
        GraphicEditorWindow &w = twoColorEditor();
        w.picPickColor_Click(1);
        w.dotGrid->EditOldDot("2");
        w.lblISN->setText("2");
        w.dotGrid->picContainer_MouseDown(DotGrid::Left, 4, 4);
        w.dotGrid->picContainer_MouseUp(DotGrid::Left, 4, 4);
        // After the store is emptied, the StoreGraphic call leaves a total that New reads as 4, so
        // New must take its numbers from the store and not from the editor.
        fx.storeNumbered(0, 10);
        QVERIFY(UserGraphics::StoreGraphic(fx.f().dir(), 4, 3, GraphicsFixture::numbered(4, 10), 10).ok);
        // The edit items are disabled by hand here to show that New leaves them as it finds them
        // (checked at the end).
        w.enableEditItems(false);
        w.mnuLatticeNew->trigger();
        // New takes the store total plus one: 4 stored gives ISN 5 and CurrentLM 5.
        QCOMPARE(w.lblISN->text(), QString("5"));
        QCOMPARE(w.lblTotal->text(), QString("4"));
        QCOMPARE(w.dotGrid->CurrentLM(), 5);
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 10; ++c) {
                QCOMPARE(cellColor(*w.dotGrid, c, r), QRgb(0));
                QCOMPARE(dotColor(w.picPrive.image(), c, r), QRgb(0));
            }
        // The preview has no Picture attached after New, only blank pixels.
        QVERIFY(w.picPrive.Picture().isNull());
        // The fill colour, the cross and the Edit items stay as they were.
        QCOMPARE(w.dotGrid->DotFillColor(), platform::vbRGB(0, 255, 0));
        QVERIFY(crossed(w, 1));
        QVERIFY(noEditItems(w));
    }

    // Rows cover a middle, the last and the first stored graphic, an unsaved number 13, and a No
    // answer.
    void clear_data()
    {
        QTest::addColumn<int>("isn");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("reopened");
        QTest::newRow("graphic 5 of 12") << 5 << int(platform::Yes) << true;
        QTest::newRow("graphic 12 of 12") << 12 << int(platform::Yes) << true;
        QTest::newRow("graphic 1 of 12") << 1 << int(platform::Yes) << true;
        QTest::newRow("a new graphic (13)") << 13 << int(platform::Yes) << false;
        QTest::newRow("answered No") << 5 << int(platform::No) << false;
    }
    void clear()
    {
        QFETCH(int, isn);
        QFETCH(int, answer);
        QFETCH(bool, reopened);
        fx.storeNumbered(12, 10);
        // The original keys are kept so the renumbering after Clear can be checked name by name.
        QStringList names;
        for (int n = 1; n <= 12; ++n)
            names << fx.key(n);
        const QStringList files = fx.f().files();
        const QByteArray ini = fx.f().ini();
        // QPointer turns null if the editor is deleted, so the checks below cannot touch a freed
        // window.
        QPointer<GraphicEditorWindow> w = &twoColorEditor();
        w->lblISN->setText(QString::number(isn));
        // The seam answers the Yes/No question from this queue, one entry per message box.
        fx.seam().answers = {answer};
        QList<Opened> opened;
        // The reopened editor is shown modally; the hook records what it shows and closes it so
        // the trigger call can return. e != w proves it is a new window.
        fx.seam().onShowModal = [&](QWidget *win) {
            auto *e = qobject_cast<GraphicEditorWindow *>(win);
            QVERIFY(e && e != w);
            opened << Opened{e->objectName(), e->lblISN->text(), e->lblTotal->text(), editItems(*e)};
            e->close();
        };
        w->mnuLatticeClear->trigger();
        QCOMPARE(fx.seam().messages.size(), 1);
        QCOMPARE(fx.seam().messages[0].text, QString("Are you sure you want to delete the graphic?"));
        QCOMPARE(fx.seam().messages[0].title, QString("Prompt:"));
        QCOMPARE(fx.seam().messages[0].buttons, int(platform::YesNo));
        // No row deletes a bitmap: Clear only rewrites the keys in the ini.
        QCOMPARE(fx.f().files(), files);   // no bitmap is deleted
        // No and an unsaved number leave the ini byte-identical and the editor open, with no
        // reopen and no caret change.
        if (!reopened) {
            QCOMPARE(fx.f().ini(), ini);
            QVERIFY(w && !w->isUnloaded());
            QVERIFY(opened.isEmpty());
            QCOMPARE(caret.intervals, QList<int>{10});
            return;
        }
        // Yes on a stored graphic unloads this editor before the fresh one is shown.
        QVERIFY(w->isUnloaded());
        // The fresh editor opens on the shortened store, ownerless.
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].name, QString("TwoColorEditor"));
        // The fresh editor shows 12 of 11, a new graphic after the shortened total.
        QCOMPARE(opened[0].isn, QString("12"));
        QCOMPARE(opened[0].total, QString("11"));
        QVERIFY(opened[0].editItems);
        // Two open/close pairs: the old editor's and the fresh one's.
        QCOMPARE(caret.intervals, (QList<int>{10, 600, 10, 600}));
        QCOMPARE(UserGraphics::ReadTotal(fx.f().dir()), 11);
        // Clearing the last graphic only lowers the total: key 12 and its file remain, and no ff=
        // line is written.
        if (isn == 12) {
            QCOMPARE(fx.key(12), names[11]);   // the key and its file stay
            QVERIFY(!fx.f().ini().contains("ff="));
        } else {
            // Keys after isn move down one; for isn 5, key 5 becomes the old key 6 (names[5]) and
            // key 11 the old key 12.
            for (int n = 1; n <= 11; ++n)
                QCOMPARE(fx.key(n), names[n < isn ? n - 1 : n]);
            QCOMPARE(fx.key(12), QString());
            // Key 12 is left empty, and an "ff= " line holding the cleared number is written, in
            // the same spaced style as "TotalLM= 0".
            QVERIFY(fx.f().ini().contains("CurrentLM12=\r\n"));
            QVERIFY(fx.f().ini().contains(QByteArray("ff= ") + QByteArray::number(isn)));
        }
    }

    void clearAll()
    {
        // An [Option] section is set first to show that Clear All keeps other sections.
        fx.f().setIni("[Option]\r\nWidth=10\r\n");
        fx.storeNumbered(3, 10);
        // dzd1234.tmp is deleted although no key names it, while other.tmp stays.
        fx.f().put("dzd1234.tmp");
        fx.f().put("other.tmp");
        // The editor is left in a changed state (swatch 4, graphic 2) so the reset can be seen.
        GraphicEditorWindow &w = singleColorEditor();
        w.picPickColor_Click(4);
        w.lblISN->setText("2");
        w.dotGrid->EditOldDot("2");
        fx.seam().answers = {platform::Yes};
        w.Fresh->trigger();
        QCOMPARE(fx.seam().messages.size(), 1);
        QCOMPARE(fx.seam().messages[0].text, QString("You will lost all of Graphic!Are you sure you want to delete?"));
        QCOMPARE(fx.seam().messages[0].title, QString("Prompt:"));
        // The ini keeps [Option] and a [Lattic] section with only TotalLM= 0.
        QCOMPARE(fx.f().ini(), QByteArray("[Option]\r\nWidth=10\r\n[Lattic]\r\nTotalLM= 0\r\n"));
        QCOMPARE(fx.f().files(), QStringList{"other.tmp"});
        // Unlike Clear, Clear All keeps the same editor open.
        QVERIFY(!w.isUnloaded());
        QCOMPARE(w.lblISN->text(), QString("1"));
        QCOMPARE(w.lblTotal->text(), QString("0"));
        QVERIFY(noEditItems(w));
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 10; ++c) {
                QCOMPARE(cellColor(*w.dotGrid, c, r), QRgb(0));
                QCOMPARE(dotColor(w.picPrive.image(), c, r), QRgb(0));
            }
        // The palette is back to its load state: swatch 0 crossed and fill 255.
        QVERIFY(crossed(w, 0) && !crossed(w, 4));
        QCOMPARE(w.dotGrid->DotFillColor(), 255u);
        // The first stroke afterwards is graphic 1 again.
        w.dotGrid->picContainer_MouseDown(DotGrid::Left, 4, 4);
        w.dotGrid->picContainer_MouseUp(DotGrid::Left, 4, 4);
        QCOMPARE(w.lblTotal->text(), QString("1"));
        QCOMPARE(UserGraphics::ReadTotal(fx.f().dir()), 1);

        // No answers the question: nothing changes.
        const QByteArray ini = fx.f().ini();
        fx.seam().answers = {platform::No};
        w.Fresh->trigger();
        QCOMPARE(fx.f().ini(), ini);
        // The two files are other.tmp and the graphic stored by the stroke above.
        QCOMPARE(fx.f().files().size(), 2);
    }

    // In every row the copy is 4, the total of 3 plus one, whatever ISN is shown.
    void saveAs_data()
    {
        QTest::addColumn<int>("isn");
        QTest::addColumn<int>("copy");
        QTest::newRow("the last stored graphic") << 3 << 4;
        QTest::newRow("a new graphic") << 4 << 4;
        QTest::newRow("below the last: a new number, none lost") << 2 << 4;
    }
    void saveAs()
    {
        QFETCH(int, isn);
        QFETCH(int, copy);
        fx.storeNumbered(3, 10);
        QStringList names;
        for (int n = 1; n <= 3; ++n)
            names << fx.key(n);
        GraphicEditorWindow &w = twoColorEditor();
        w.lblISN->setText(QString::number(isn));
        // Pixel (76,52) is cell (76/8, 52/8) = (9,6), the bottom-right cell of the 10×7 grid.
        w.dotGrid->picContainer_MouseDown(DotGrid::Left, 76, 52);
        w.dotGrid->setFillDot(1);
        fx.seam().answers = {platform::OK};
        w.mnuFileSaveAs_Click();
        QCOMPARE(fx.seam().messages[0].text, QString("Save as another ISN?"));
        QCOMPARE(fx.seam().messages[0].buttons, int(platform::OKCancel));
        QCOMPARE(fx.seam().messages[0].title, QString("Vorrant Software"));
        // The copy becomes both the shown graphic and the new total.
        QCOMPARE(w.lblISN->text(), QString::number(copy));
        QCOMPARE(w.lblTotal->text(), QString::number(copy));
        QCOMPARE(UserGraphics::ReadTotal(fx.f().dir()), copy);
        const QString name = fx.key(copy);
        // Stored names are "dzd" plus four digits plus ".tmp".
        QVERIFY2(QRegularExpression("^dzd[0-9]{4}\\.tmp$").match(name).hasMatch(), qPrintable(name));
        // The existing keys are untouched, so saving from graphic 2 adds a number instead of
        // overwriting.
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(fx.key(n), names[n - 1]);
        const UserGraphics::Loaded g = UserGraphics::LoadStoredGraphic(fx.f().dir(), copy, 10);
        QVERIFY(g.ok());
        COMPARE_PIXELS(g.image, w.picPrive.image());
    }

    // The clock stands still, so the digits repeat: the second copy takes
    // another name and the first keeps its picture. Cancel saves nothing.
    void saveAsNameCollision()
    {
        // The answers are OK, OK and Cancel, one for each of the three Save As calls below.
        GraphicEditorWindow &w = twoColorEditor();
        w.dotGrid->picContainer_MouseDown(DotGrid::Left, 4, 4);
        w.dotGrid->setFillDot(1);
        fx.seam().answers = {platform::OK, platform::OK, platform::Cancel};
        w.mnuFileSaveAs_Click();
        const QString first = fx.key(1);
        // The first name comes from RandomDigits(), which stays fixed here, so the second save
        // meets the same name.
        QCOMPARE(first, QStringLiteral("dzd") + UserGraphics::RandomDigits() + QStringLiteral(".tmp"));
        const QByteArray firstBytes = StoreFolder::read(fx.f().path(first));
        // The right button at the same cell erases, so the second picture differs from the first.
        w.dotGrid->picContainer_MouseDown(DotGrid::Right, 4, 4);
        w.dotGrid->setFillDot(1);
        w.mnuFileSaveAs_Click();
        QCOMPARE(w.lblISN->text(), QString("2"));
        const QString second = fx.key(2);
        QVERIFY(!second.isEmpty() && second != first);
        QCOMPARE(fx.key(1), first);
        QCOMPARE(StoreFolder::read(fx.f().path(first)), firstBytes);
        QVERIFY(StoreFolder::read(fx.f().path(second)) != firstBytes);
        const QByteArray ini = fx.f().ini();
        // Cancel leaves the ini and the shown number unchanged.
        w.mnuFileSaveAs_Click();
        QCOMPARE(fx.f().ini(), ini);
        QCOMPARE(w.lblISN->text(), QString("2"));
    }

    void reopenDotEditor_data()
    {
        QTest::addColumn<bool>("single");
        QTest::newRow("single colour") << true;
        QTest::newRow("double colour") << false;
    }
    void reopenDotEditor()
    {
        QFETCH(bool, single);
        fx.init(10, single);
        QList<QWidget *> owners;
        // The hook closes each shown window so ReopenDotEditor returns, and records its parent.
        fx.seam().onShowModal = [&](QWidget *w) {
            owners << w->parentWidget();
            w->close();
        };
        graphics::ReopenDotEditor();
        QCOMPARE(fx.seam().shownWindows, QStringList{single ? "SingleColorEditor" : "TwoColorEditor"});
        // ReopenDotEditor shows the editor with no parent widget.
        QCOMPARE(owners, QList<QWidget *>{nullptr});
        QCOMPARE(caret.intervals, (QList<int>{10, 600}));
        // Loaded afresh each time.
        graphics::ReopenDotEditor();
        QCOMPARE(caret.intervals, (QList<int>{10, 600, 10, 600}));
    }

    // On a full disk an editor tells of its failing strokes once; opened
    // again while the disk is still full, it tells once more (the user may
    // take a new editor for a store that works), and Exit loses nothing of
    // what was stored.
    void reopenedEditorTellsAgain()
    {
        fx.storeNumbered(1, 10);
        const QByteArray ini = fx.f().ini();
        // Every Write step fails with ENOSPC, and every other step gets 0 and runs normally.
        platform::setFileFaultHook([](platform::FileStep step, const QString &) {
            return step == platform::FileStep::Write ? ENOSPC : 0;
        });
        // Three strokes per round, yet the message count grows by one per opened editor: each
        // editor reports the full disk once.
        for (int opened = 1; opened <= 2; ++opened) {
            GraphicEditorWindow &w = currentDotEditor();
            for (int x : {4, 12, 20}) {
                w.dotGrid->picContainer_MouseDown(DotGrid::Left, x, 4);
                w.dotGrid->picContainer_MouseUp(DotGrid::Left, x, 4);
            }
            QCOMPARE(fx.seam().messages.size(), opened);
            // The total stays 1, because none of the strokes was stored.
            QCOMPARE(w.lblTotal->text(), QString("1"));
            w.mnuFileExit->trigger();
            QVERIFY(w.isUnloaded());
            // The unloaded editor is deleted before the next round asks for one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The hook is cleared before the checks so no later test inherits failing writes.
        platform::setFileFaultHook({});
        QCOMPARE(fx.f().ini(), ini);
        // Only the original file remains, and its picture is still the stored numbered(1,10).
        QCOMPARE(fx.f().files(), QStringList{"dzd1.tmp"});
        COMPARE_PIXELS(UserGraphics::LoadStoredGraphic(fx.f().dir(), 1, 10).image, GraphicsFixture::numbered(1, 10));
    }

    void menusOpenTheirWindows()
    {
        fx.storeNumbered(2, 10);
        GraphicEditorWindow &w = singleColorEditor();
        QList<QPointer<QWidget>> shown;
        // The hook keeps guarded pointers and does not close anything; these windows unload
        // themselves when their showing ends.
        fx.seam().onShowModal = [&](QWidget *win) { shown << win; };
        w.mnuFileSendList->trigger();
        w.mnuLatticeEdit->trigger();
        QCOMPARE(fx.seam().shownWindows, (QStringList{"GraphicListWindow", "GraphicNumberPrompt"}));
        // Both are unloaded when their showing ends; neither touches the caret.
        QCOMPARE(caret.intervals, QList<int>{10});
        // No graphic list window stays loaded after its menu returns.
        QCOMPARE(loadedGraphicList(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // After the deferred deletions both shown windows are gone.
        QVERIFY(!shown[0] && !shown[1]);
    }

    void escapeDoesNothing()
    {
        GraphicEditorWindow &w = twoColorEditor();
        // The editor must be shown for the key event to reach it.
        w.show();
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isUnloaded());
        QVERIFY(w.isVisible());
        w.close();   // the close box
        // Closing with the close box unloads the editor like Exit does, including the caret reset.
        QVERIFY(w.isUnloaded());
        QCOMPARE(caret.intervals, (QList<int>{10, 600}));
    }

    // A user's session, in both colour modes: draw with the mouse (right
    // button erases) and see the preview follow, step with the arrows, open a
    // graphic by number, clear one and all; the files and [Lattic] follow.
    void userSession_data()
    {
        QTest::addColumn<bool>("single");
        QTest::newRow("single colour") << true;
        QTest::newRow("double colour") << false;
    }
    void userSession()
    {
        QFETCH(bool, single);
        // 16 columns here, and the window is really shown so mouse and key events go through
        // widgets.
        fx.init(16, single);
        GraphicEditorWindow &w = currentDotEditor();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // picContainerView is the widget that receives the grid's mouse and key events.
        QWidget *grid = w.dotGrid->picContainerView;
        // A stroke presses at the first point, moves through every point with the button held and
        // releases at the last; 8-pixel cells put {4,4},{12,4},{20,4} in cells 0, 1 and 2 of row
        // 0.
        auto stroke = [&](Qt::MouseButton b, std::initializer_list<QPoint> points) {
            const QPoint first = *points.begin();
            sendMouse(grid, QEvent::MouseButtonPress, first, b, b);
            for (const QPoint &p : points)
                sendMouse(grid, QEvent::MouseMove, p, Qt::NoButton, b);
            sendMouse(grid, QEvent::MouseButtonRelease, *(points.end() - 1), b, Qt::NoButton);
        };
        // Graphic 1: a red bar, then one dot erased with the right button.
        stroke(Qt::LeftButton, {{4, 4}, {12, 4}, {20, 4}});
        QCOMPARE(w.lblTotal->text(), QString("1"));
        QVERIFY(editItems(w));
        // A right-button stroke at (12,4) erases cell 1 and leaves cells 0 and 2 red.
        stroke(Qt::RightButton, {{12, 4}});
        QCOMPARE(dotColor(w.picPrive.image(), 0, 0), QRgb(0xff0000));
        QCOMPARE(dotColor(w.picPrive.image(), 1, 0), QRgb(0));
        QCOMPARE(dotColor(w.picPrive.image(), 2, 0), QRgb(0xff0000));
        QCOMPARE(fx.f().files().size(), 1);
        // Each stroke is stored immediately, so one file exists and it matches the preview.
        COMPARE_PIXELS(UserGraphics::LoadStoredGraphic(fx.f().dir(), 1, 16).image, w.picPrive.image());
        // Graphic 2 after New, in the dim red swatch.
        w.mnuLatticeNew->trigger();
        QCOMPARE(w.lblISN->text(), QString("2"));
        sendMouse(w.picPickColorView[4], QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
        // Pixel (4,52) is cell (0,6), the bottom row, painted with swatch 4's 0x800000.
        stroke(Qt::LeftButton, {{4, 52}});
        QCOMPARE(w.lblTotal->text(), QString("2"));
        QCOMPARE(fx.f().files().size(), 2);
        QCOMPARE(dotColor(w.picPrive.image(), 0, 6), QRgb(0x800000));
        // The arrows step back to graphic 1 and forward again.
        QTest::keyClick(grid, Qt::Key_Left);
        QCOMPARE(w.lblISN->text(), QString("1"));
        QCOMPARE(cellColor(*w.dotGrid, 2, 0), QRgb(0xff0000));
        QCOMPARE(cellColor(*w.dotGrid, 0, 6), QRgb(0));
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(w.lblISN->text(), QString("2"));
        QCOMPARE(cellColor(*w.dotGrid, 0, 6), QRgb(0x800000));
        // Edit old Lattice...: the prompt opens graphic 1.
        fx.seam().onShowModal = [&](QWidget *win) {
            auto *p = qobject_cast<GraphicNumberPrompt *>(win);
            QVERIFY(p);
            QTest::keyClicks(p->txtISN, "1");
            QTest::keyClick(p->txtISN, Qt::Key_Return);
            QVERIFY(p->isUnloaded());
        };
        w.mnuLatticeEdit->trigger();
        QCOMPARE(w.lblISN->text(), QString("1"));
        QCOMPARE(cellColor(*w.dotGrid, 0, 0), QRgb(0xff0000));
        // Clear graphic 1: the editor reopens on graphic 2 of 1 (graphic 2
        // moved down to 1); in it, Clear All Graphic empties the store.
        QList<Opened> opened;
        // Two Yes answers: one for Clear here and one for Clear All in the reopened editor.
        fx.seam().answers = {platform::Yes, platform::Yes};
        fx.seam().onShowModal = [&](QWidget *win) {
            auto *e = qobject_cast<GraphicEditorWindow *>(win);
            QVERIFY(e);
            opened << Opened{e->objectName(), e->lblISN->text(), e->lblTotal->text(), editItems(*e)};
            // The store already holds one graphic inside the hook, so Clear finished before the
            // reopened editor was shown.
            QCOMPARE(UserGraphics::ReadTotal(fx.f().dir()), 1);
            // Number 1 now holds what was graphic 2, with its dim red dot at cell (0,6).
            e->dotGrid->EditOldDot("1");
            QCOMPARE(cellColor(*e->dotGrid, 0, 6), QRgb(0x800000));
            // Clear All in the reopened editor empties the store; its ISN goes back to 1.
            e->Fresh->trigger();
            QCOMPARE(e->lblISN->text(), QString("1"));
            e->close();
        };
        w.mnuLatticeClear->trigger();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].name, single ? QString("SingleColorEditor") : QString("TwoColorEditor"));
        QCOMPARE(opened[0].isn, QString("2"));
        QCOMPARE(opened[0].total, QString("1"));
        // Both strokes' files are gone, and the ini holds only the empty [Lattic] total.
        QVERIFY(fx.f().files().isEmpty());
        QCOMPARE(fx.f().ini(), QByteArray("[Lattic]\r\nTotalLM= 0\r\n"));
        QVERIFY(fx.seam().messages.size() == 2);
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot as a test.
QTEST_MAIN(TstDotEditor)
#include "tst_graphiceditor.moc"
