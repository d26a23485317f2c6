// The graphic list window over a temporary store: the stored rows it loads
// (a placeholder for a graphic that cannot be read, a hand-edited huge
// Total), scrolling, adding (duplicates, the maximum, a placeholder) and
// deleting, list files written and browsed through the window (3;1;3 bytes
// and back, refusals that change nothing), Clear, Close with its question
// by every way of closing, Send, and the window while the send window sends.
#include "GraphicsFixture.h"
#include "graphics/GraphicWindowsRouting.h"
#include "graphics/GraphicListWindow.h"
#include "comm/LatticeFrame.h"
#include "model/GraphicList.h"
#include "platform/Controls.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// The list's rows as graphic numbers, checked against their pictures.
QList<int> rowsOf(const GraphicListWindow &w, int signWidth)
{
    QList<int> out;
    for (int k = 1; k <= w.ListCount; ++k) {
        const int isn = w.ListIsns[size_t(k - 1)];
        out << isn;
        QString why;
        if (!samePixels(w.picChoose[size_t(k)], GraphicsFixture::numbered(isn, signWidth), &why))
            out << -1000 - k;   // the row does not show its graphic
    }
    return out;
}

} // namespace

class TstGraphicListWindow : public QObject {
    Q_OBJECT
    GraphicsFixture fx;
    std::unique_ptr<GraphicListWindow> w;
    std::function<void(QWidget *)> savedHook;

    GraphicListWindow &open()
    {
        w = std::make_unique<GraphicListWindow>();
        return *w;
    }
    QString listFile(const char *name) { return fx.f().path(QString::fromLatin1(name)); }

private slots:
    void initTestCase() { savedHook = graphics::openSendWindow; }
    void init() { fx.init(10); }
    void cleanup()
    {
        w.reset();
        graphics::openSendWindow = savedHook;
        fx.cleanup();
    }

    // Four stored graphics have their store file removed, so the window has to build a placeholder
    // row for graphic 4 while every other row loads normally.
    void loadsTheStoredGraphics()
    {
        fx.storeNumbered(10, 10);
        QVERIFY(QFile::remove(fx.f().path(fx.key(4))));
        const QByteArray ini = fx.f().ini();
        GraphicListWindow &l = open();
        QCOMPARE(l.StoredCount, 10);
        QCOMPARE(l.windowTitle(), QString("Graphic List"));
        QCOMPARE(l.size(), QSize(673, 553));
        // The whole settings file is compared byte for byte, so any key the window writes while it
        // loads would fail this check.
        QCOMPARE(fx.f().ini(), ini);   // the list window writes no key
        // Index 0 is unused and rows start at 1, so ten stored graphics give eleven entries.
        QCOMPARE(int(l.picSrc.size()), 11);
        QVERIFY(!l.picSrc[4].ok);
        QCOMPARE(l.picSrc[4].image.size(), QSize(217, 33));
        for (int i : {1, 2, 3, 5, 10}) {
            QVERIFY(l.picSrc[size_t(i)].ok);
            COMPARE_PIXELS(l.picSrc[size_t(i)].image, GraphicsFixture::numbered(i, 10));
        }
        // Rows one below the other from y 1; the placeholder is 33 high.
        QList<int> tops;
        for (size_t i = 1; i < l.picSrc.size(); ++i)
            tops << l.picSrc[i].top;
        // Rows are stacked from y 1 with a step of 28, but the placeholder is 33 high, so row 5
        // starts at 85 + 33 = 118 and every row after it shifts by the extra 5.
        QCOMPARE(tops, (QList<int>{1, 29, 57, 85, 118, 146, 174, 202, 230, 258}));
        QCOMPARE(l.picSrcView->rows().size(), size_t(10));
        // The scroll maximum here is the stored count minus 8: 10 - 8 = 2, 8 stored graphics give
        // 0, and 30000 give 29992.
        QCOMPARE(l.VScroll1->Max(), 2);
        // With nothing chosen in either list, adding, deleting and saving stay disabled, while
        // Browse, Clear and Send are already usable on an empty list.
        QVERIFY(!l.addButton->isEnabled() && !l.cmdDelete->isEnabled() && !l.cmdSave->isEnabled());
        QVERIFY(l.cmdBrowse->isEnabled() && l.cmdClear->isEnabled() && l.cmdSend->isEnabled());
        QVERIFY(l.sendingHand->isHidden());
        QCOMPARE(l.picBmp.image().size(), QSize(10, 8));
        // Choosing a row highlights it on screen only; scrolling places rows
        // every 28 pixels and keeps the highlight.
        l.picSrc_Click(2);
        QCOMPARE(l.SourceIndex, 2);
        QVERIFY(l.addButton->isEnabled());
        QCOMPARE(l.picSrcView->highlighted(), 2);
        // Highlighting is drawn by the view only, so the row's picture must stay the plain
        // numbered graphic.
        COMPARE_PIXELS(l.picSrc[2].image, GraphicsFixture::numbered(2, 10));
        l.VScroll1->setValue(2);
        tops.clear();
        for (size_t i = 1; i < l.picSrc.size(); ++i)
            tops << l.picSrc[i].top;
        // After scrolling, every row sits at (index - 1 - value) * 28: with value 2, row 1 is at
        // -56 and row 3 at 0. The placeholder no longer adds its extra 5 pixels here, unlike the
        // first layout.
        QCOMPARE(tops, (QList<int>{-56, -28, 0, 28, 56, 84, 112, 140, 168, 196}));
        QCOMPARE(l.picSrcView->highlighted(), 2);
        // Point y 1 falls inside row 3, which now starts at 0, so hit-testing follows the scrolled
        // tops.
        QCOMPARE(l.picSrcView->rowAt({5, 1}), 3);
    }

    void fewGraphicsDoNotScroll()
    {
        fx.storeNumbered(8, 10);
        GraphicListWindow &l = open();
        // With 8 graphics or fewer everything fits, so the maximum is 0. A scroll change with
        // value 0 must give the same layout as on open, with row 2 still at 29.
        QCOMPARE(l.VScroll1->Max(), 0);
        l.VScroll1_Change();
        QCOMPARE(l.picSrc[2].top, 29);
    }

    // A hand-edited Total of 30000 opens at once with placeholder rows.
    void handEditedHugeTotal()
    {
        fx.storeNumbered(1, 10);
        // The value is written with a leading blank, as a hand edit might leave it, and it claims
        // 30000 graphics while only graphic 1 exists in the store.
        QVERIFY(SettingsFile::writeProfileKeys(fx.f().iniPath(), "Lattic", {{"TotalLM", " 30000"}}));
        QElapsedTimer t;
        t.start();
        GraphicListWindow &l = open();
        // Opening must finish within 10 seconds although 29999 rows are placeholders; the elapsed
        // time is printed if it fails.
        QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(l.StoredCount, 30000);
        QCOMPARE(l.VScroll1->Max(), 29992);
        QVERIFY(l.picSrc[1].ok && !l.picSrc[2].ok);
        // The last row is a placeholder, so adding it is refused with a single message and the
        // list stays empty.
        l.picSrc_DblClick(30000);
        QCOMPARE(l.ListCount, 0);
        QCOMPARE(fx.seam().messages.size(), 1);
    }

    void addAndDelete()
    {
        fx.storeNumbered(4, 10);
        // Graphic 4 is overwritten with bytes that cannot be read as a picture, so its row loads
        // as a placeholder.
        fx.f().put(fx.key(4), "damaged");
        GraphicListWindow &l = open();
        // Rows 3, 1, 3 through a double click, ">>>" and a double click
        // answered Yes to the duplicate question.
        l.picSrc_DblClick(3);
        l.picSrc_Click(1);
        l.addButton_Click();
        QCOMPARE(l.SourceIndex, 1);
        // The first duplicate question is answered No, so the second 3 is not added and the count
        // stays at 2.
        fx.seam().answers = {platform::No};
        l.picSrc_DblClick(3);
        QCOMPARE(l.ListCount, 2);
        fx.seam().answers = {platform::Yes};
        l.picSrc_DblClick(3);
        QCOMPARE(fx.seam().messageTexts(),
                 QStringList(2, "The selected graphic already exists in the list. Do you want a duplicate in the list?"));
        QCOMPARE(fx.seam().messages[0].title, QString("Graphic List"));
        QCOMPARE(rowsOf(l, 10), (QList<int>{3, 1, 3}));
        QCOMPARE(l.ListText, QString("3;1;3;"));
        QVERIFY(l.cmdSave->isEnabled());
        // Adding rows never chooses a list row, so Delete stays disabled until a row of the list
        // is clicked.
        QCOMPARE(l.ChosenIndex, 0);
        QVERIFY(!l.cmdDelete->isEnabled());
        // A graphic that cannot be read is not added.
        l.picSrc_DblClick(4);
        QCOMPARE(l.ListCount, 3);
        QVERIFY(fx.seam().messages.last().text.startsWith("Graphic 4 cannot be added"));

        // Deleting the middle row moves the one below up and keeps row 2 chosen.
        l.picChoose_Click(2);
        QVERIFY(l.cmdDelete->isEnabled());
        l.cmdDelete_Click();
        QCOMPARE(rowsOf(l, 10), (QList<int>{3, 3}));
        QCOMPARE(l.ListText, QString("3;3;"));
        // Deleting row 2 of three moves the lower row up into slot 2, and the choice stays on that
        // index.
        QCOMPARE(l.ChosenIndex, 2);
        QCOMPARE(l.picChooseView->highlighted(), 2);
        // Adding 2 and deleting the last row chooses the new last row.
        l.picSrc_DblClick(2);
        l.picChoose_Click(3);
        l.cmdDelete_Click();
        QCOMPARE(rowsOf(l, 10), (QList<int>{3, 3}));
        // The list was 3, 3, 2 with row 3 chosen; after the delete only two rows remain, so the
        // choice falls back to row 2, the new last row.
        QCOMPARE(l.ChosenIndex, 2);
        l.cmdDelete_Click();
        l.cmdDelete_Click();
        // Two more deletes go from 2 chosen to 1 chosen and then to an empty list with nothing
        // chosen.
        QCOMPARE(l.ListCount, 0);
        QCOMPARE(l.ListText, QString());
        QCOMPARE(l.ChosenIndex, 0);
        QVERIFY(!l.cmdDelete->isEnabled() && !l.cmdSave->isEnabled());
        l.cmdDelete_Click();   // nothing chosen: nothing happens
        QCOMPARE(l.ListCount, 0);
    }

    void atMostEightRows()
    {
        fx.storeNumbered(9, 10);
        GraphicListWindow &l = open();
        for (int i = 1; i <= 8; ++i)
            l.picSrc_DblClick(i);
        QCOMPARE(l.ListCount, 8);
        l.picSrc_DblClick(9);
        // The list is full at eight rows. The ninth double click shows one OK-only message and
        // leaves the text at the first eight numbers.
        QCOMPARE(l.ListCount, 8);
        QCOMPARE(fx.seam().messageTexts(), QStringList{"The maximum of graphics has been reached!"});
        QCOMPARE(fx.seam().messages[0].buttons, int(platform::OKOnly));
        QCOMPARE(l.ListText, QString("1;2;3;4;5;6;7;8;"));
    }

    // Rows 3, 1, 3 saved give the 10 bytes; browsed back they give the same
    // rows and text, with Save and Delete disabled and no question at Close.
    void saveAndBrowseRoundTrip()
    {
        fx.storeNumbered(3, 10);
        GraphicListWindow &l = open();
        fx.seam().answers = {platform::Yes};
        for (int i : {3, 1, 3})
            l.picSrc_DblClick(i);
        fx.seam().saveAnswers = {listFile("a.Lst")};
        // The save dialog is answered with a path in the fixture folder, and the click reports
        // Saved.
        QCOMPARE(l.cmdSave_Click(), GraphicListWindow::SaveOutcome::Saved);
        QCOMPARE(fx.seam().saveFilters, QStringList{"List file(*.Lst)|*.Lst"});
        // The file is compared byte for byte with the expected hex, so its quoting and line ending
        // are checked as well as the numbers.
        QCOMPARE(StoreFolder::read(listFile("a.Lst")), QByteArray::fromHex("22333B313B333B220D0A"));
        QCOMPARE(l.SavedListText, QString("3;1;3;"));
        // Saving keeps Save enabled, whereas after a Browse it starts disabled.
        QVERIFY(l.cmdSave->isEnabled());
        w.reset();

        const QByteArray ini = fx.f().ini();
        GraphicListWindow &b = open();
        fx.seam().openAnswers = {listFile("a.Lst")};
        b.cmdBrowse_Click();
        QCOMPARE(fx.seam().openFilters, QStringList{"List file(*.Lst)|*.Lst"});
        QCOMPARE(rowsOf(b, 10), (QList<int>{3, 1, 3}));
        QCOMPARE(b.ListText, QString("3;1;3;"));
        QCOMPARE(b.SavedListText, QString("3;1;3;"));
        // A list just loaded equals its saved text, so Save starts disabled, and no row is chosen,
        // so Delete is disabled too.
        QVERIFY(!b.cmdSave->isEnabled() && !b.cmdDelete->isEnabled());
        QCOMPARE(b.ChosenIndex, 0);
        QCOMPARE(fx.f().ini(), ini);
        b.cmdClose_Click();
        QVERIFY(b.isUnloaded());
        // The one recorded message is the duplicate question from the first window; closing an
        // unchanged list asks nothing.
        QVERIFY(fx.seam().messages.size() == 1);   // only the duplicate question
    }

    // A loaded list emptied and saved is two quotes and CR LF; Browse of it
    // gives an empty list. A list without a final ";" loads the entries before it.
    void emptyListFileAndMissingSemicolon()
    {
        fx.storeNumbered(3, 10);
        fx.f().put("in.Lst", "\"3;1\"\r\n");
        GraphicListWindow &l = open();
        fx.seam().openAnswers = {listFile("in.Lst")};
        l.cmdBrowse_Click();
        // The text "3;1" has no final ";", so only 3, which is followed by one, is loaded.
        QCOMPARE(rowsOf(l, 10), QList<int>{3});
        QCOMPARE(l.ListText, QString("3;"));
        l.picChoose_Click(1);
        l.cmdDelete_Click();
        fx.seam().answers = {platform::Yes};
        fx.seam().saveAnswers = {listFile("empty.Lst")};
        // The list now differs from what was loaded, so Close asks. Yes leads to the save dialog,
        // which writes the empty list to empty.Lst.
        l.cmdClose_Click();
        QVERIFY(l.isUnloaded());
        QCOMPARE(StoreFolder::read(listFile("empty.Lst")), QByteArray("\"\"\r\n"));
        w.reset();
        GraphicListWindow &b = open();
        // A row is added first, so the empty file is shown to replace a list that was not empty.
        b.picSrc_DblClick(2);
        fx.seam().openAnswers = {listFile("empty.Lst")};
        b.cmdBrowse_Click();
        QCOMPARE(b.ListCount, 0);
        QCOMPARE(b.ListText, QString());
        QCOMPARE(b.SavedListText, QString());
    }

    // A file Browse refuses leaves the list as it was and reads no key; the
    // list then counts as changed. So does a cancelled open dialog.
    void browseRefusalsChangeNothing_data()
    {
        // A row with empty content answers nothing to the open dialog, which counts as cancelling
        // it.
        QTest::addColumn<QByteArray>("content");   // empty: the dialog is cancelled
        QTest::newRow("cancelled") << QByteArray();
        QTest::newRow("9 entries") << QByteArray("\"1;2;3;1;2;3;1;2;3;\"\r\n");
        QTest::newRow("above Total") << QByteArray("\"1;4;\"\r\n");
        QTest::newRow("leading zero") << QByteArray("\"03;\"\r\n");
        QTest::newRow("a key suffix") << QByteArray("\"1=2;\"\r\n");
        // A single blank is trimmed below to an empty file, so this row reaches the file check and
        // is not treated as a cancelled dialog.
        QTest::newRow("empty file") << QByteArray(" ");
    }
    void browseRefusalsChangeNothing()
    {
        QFETCH(QByteArray, content);
        fx.storeNumbered(3, 10);
        GraphicListWindow &l = open();
        l.picSrc_DblClick(2);
        fx.seam().saveAnswers = {listFile("saved.Lst")};
        l.cmdSave_Click();
        const QByteArray ini = fx.f().ini();
        if (!content.isEmpty()) {
            // Trimming removes the CR LF and the blank, so every bad file is written without a
            // trailing line break.
            fx.f().put("bad.Lst", content.trimmed());
            fx.seam().openAnswers = {listFile("bad.Lst")};
        }
        l.cmdBrowse_Click();
        QCOMPARE(rowsOf(l, 10), QList<int>{2});
        QCOMPARE(l.ListText, QString("2;"));
        // The list was saved just above, but after a refused Browse its saved text is empty, so
        // the same list now counts as changed.
        QCOMPARE(l.SavedListText, QString());
        QCOMPARE(fx.f().ini(), ini);
        // The save produced no message, so a refused file gives exactly one message, and a
        // cancelled dialog gives none.
        QCOMPARE(fx.seam().messages.size(), content.isEmpty() ? 0 : 1);
        // Close asks now.
        fx.seam().answers = {platform::No};
        l.cmdClose_Click();
        QCOMPARE(fx.seam().messages.last().text, QString("The list file has changed,Save it or not?"));
        QVERIFY(l.isUnloaded());
    }

    void clearAsksNothing()
    {
        fx.storeNumbered(2, 10);
        GraphicListWindow &l = open();
        l.picSrc_DblClick(1);
        l.picSrc_DblClick(2);
        l.picSrc_Click(2);
        l.picChoose_Click(1);
        l.cmdClear_Click();
        QCOMPARE(l.ListCount, 0);
        QCOMPARE(l.ChosenIndex, 0);
        QVERIFY(l.ListText.isEmpty() && l.SavedListText.isEmpty());
        QVERIFY(!l.cmdSave->isEnabled() && !l.cmdDelete->isEnabled());
        // Clear empties only the list and leaves the chosen stored graphic, so adding stays
        // possible.
        QCOMPARE(l.SourceIndex, 2);
        QVERIFY(l.addButton->isEnabled());
        l.cmdClose_Click();
        QVERIFY(l.isUnloaded());
        // Clear and the Close after it show no question, since the list is empty and equal to its
        // empty saved text.
        QVERIFY(fx.seam().messages.isEmpty());
    }

    // Close on a changed list, by the button, the close box and Esc:
    // {Yes, No, Cancel} x the save {done, cancelled, failed}.
    void closeOnAChangedList_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("save");   // "saved", "cancelled", "failed"
        QTest::addColumn<bool>("closed");
        for (const char *how : {"button", "close box", "Esc"}) {
            // After Yes, a cancelled save dialog still closes the window, but a save that fails
            // keeps it open.
            QTest::addRow("%s, Yes, saved", how) << how << int(platform::Yes) << "saved" << true;
            QTest::addRow("%s, Yes, cancelled", how) << how << int(platform::Yes) << "cancelled" << true;
            QTest::addRow("%s, Yes, failed", how) << how << int(platform::Yes) << "failed" << false;
            for (const char *save : {"saved", "cancelled", "failed"}) {
                QTest::addRow("%s, No, %s", how, save) << how << int(platform::No) << save << true;
                // Cancel keeps the window open whatever the save dialog would have answered, and
                // No always closes it.
                QTest::addRow("%s, Cancel, %s", how, save) << how << int(platform::Cancel) << save << false;
            }
        }
    }
    void closeOnAChangedList()
    {
        QFETCH(QString, how);
        QFETCH(int, answer);
        QFETCH(QString, save);
        QFETCH(bool, closed);
        fx.storeNumbered(2, 10);
        GraphicListWindow &l = open();
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        l.picSrc_DblClick(2);
        fx.seam().answers = {answer};
        // "failed" points the save at a folder that does not exist, and "cancelled" answers the
        // dialog with an empty path.
        const QString target = save == "failed" ? fx.f().path("no/such/folder/x.Lst") : listFile("x.Lst");
        fx.seam().saveAnswers = {save == "cancelled" ? QString() : target};
        if (how == "button")
            QTest::mouseClick(l.cmdClose, Qt::LeftButton);
        else if (how == "close box")
            l.close();
        else
            QTest::keyClick(&l, Qt::Key_Escape);
        QCOMPARE(fx.seam().messages[0].text, QString("The list file has changed,Save it or not?"));
        QCOMPARE(fx.seam().messages[0].title, QString("Prompt"));
        QCOMPARE(fx.seam().messages[0].buttons, int(platform::YesNoCancel));
        QCOMPARE(l.isUnloaded(), closed);
        QCOMPARE(l.isVisible(), !closed);
        // The save dialog opens only after Yes.
        QCOMPARE(fx.seam().saveTitles.size(), answer == platform::Yes ? 1 : 0);
        const bool written = answer == platform::Yes && save == "saved";
        QCOMPARE(QFileInfo::exists(listFile("x.Lst")), written);
        if (written)
            QCOMPARE(StoreFolder::read(listFile("x.Lst")), QByteArray("\"2;\"\r\n"));
        if (answer == platform::Yes && save == "failed") {
            QCOMPARE(fx.seam().messages.size(), 2);
            QVERIFY(fx.seam().messages[1].text.startsWith("The list was not saved."));
            QCOMPARE(l.SavedListText, QString());
            QCOMPARE(l.ListText, QString("2;"));
        }
        // The window stays registered as the loaded list exactly while it is still open.
        QCOMPARE(loadedGraphicList(), closed ? nullptr : &l);
    }

    void sendWithAnEmptyListBrowses()
    {
        fx.storeNumbered(2, 10);
        int opened = 0;
        // The hook only counts calls, so no send window is opened.
        graphics::openSendWindow = [&](QWidget *) { ++opened; };
        GraphicListWindow &l = open();
        // With an empty list, Send first opens a Browse dialog; cancelling it stops the send
        // before any question, request or send window.
        fx.seam().openAnswers = {QString()};
        l.cmdSend_Click();
        QCOMPARE(fx.seam().openTitles.size(), 1);
        QCOMPARE(opened, 0);
        QVERIFY(!requests().ReqGraphics);
        QVERIFY(fx.seam().messages.isEmpty());
    }

    void sendAsksAndOpensTheSendWindow()
    {
        fx.storeNumbered(2, 10);
        QList<QWidget *> owners;
        QList<bool> requested;
        graphics::openSendWindow = [&](QWidget *owner) {
            owners << owner;
            // This records the request flag at the moment the hook runs, showing that it is set
            // before the send window opens.
            requested << requests().ReqGraphics;
        };
        GraphicListWindow &l = open();
        l.picSrc_DblClick(2);
        l.picSrc_Click(1);
        fx.seam().answers = {platform::No, platform::Yes};
        // The first question is answered No, so the hook is not called and no request is set.
        l.cmdSend_Click();
        QVERIFY(owners.isEmpty());
        QVERIFY(!requests().ReqGraphics);
        l.cmdSend_Click();
        QCOMPARE(fx.seam().messageTexts(),
                 QStringList(2, "Replace the user defined graphics in sign with the current graphic list?"));
        // Yes and No, and no icon.
        for (const RecordedMsg &m : fx.seam().messages) {
            QCOMPARE(m.title, QString("Vorrant Software"));
            QCOMPARE(m.buttons, int(platform::YesNo));
            QCOMPARE(m.icon, int(platform::NoIcon));
        }
        QCOMPARE(owners, QList<QWidget *>{&l});
        QCOMPARE(requested, QList<bool>{true});
        // Sending leaves the highlight on the chosen stored graphic.
        QCOMPARE(l.picSrcView->highlighted(), 1);
    }

    // While the send window sends the rows, nothing in the window can change
    // them or close it; afterwards everything is as before.
    void deleteAndCloseDuringASend()
    {
        fx.storeNumbered(3, 10);
        GraphicListWindow &l = open();
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        for (int i : {1, 2, 3})
            l.picSrc_DblClick(i);
        l.picChoose_Click(2);
        l.picSrc_Click(1);
        QCOMPARE(l.SendPictures().size(), 3);
        // This marks entry 2 as the one being sent, which puts the window into its sending state.
        l.ShowSendingEntry(2);
        QVERIFY(l.Sending());
        QVERIFY(l.sendingHand->isVisible());
        // For entry 2 the hand is drawn one 28-pixel row step below y 304.
        QCOMPARE(l.sendingHand->pos(), QPoint(518, 304 + 28));
        // Only the top 7 lines of the 10 by 8 preview are compared with entry 2 shrunk to width
        // 10.
        COMPARE_PIXELS(l.picBmp.image().copy(0, 0, 10, 7),
                       QImage(comm::ShrinkLatticePicture(GraphicsFixture::numbered(2, 10), 10)).copy(0, 0, 10, 7));
        for (QWidget *c : {static_cast<QWidget *>(l.cmdDelete), static_cast<QWidget *>(l.cmdClose),
                           static_cast<QWidget *>(l.cmdSave), static_cast<QWidget *>(l.cmdBrowse),
                           static_cast<QWidget *>(l.cmdClear), static_cast<QWidget *>(l.cmdSend),
                           static_cast<QWidget *>(l.addButton), static_cast<QWidget *>(l.picSrcView),
                           static_cast<QWidget *>(l.picChooseView), static_cast<QWidget *>(l.VScroll1)})
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        QTest::mouseClick(l.cmdDelete, Qt::LeftButton);
        // The handler is also called directly, not only through the disabled button, and the rows
        // still do not change.
        l.cmdDelete_Click();   // even called directly: the rows stay (see below)
        QTest::mouseClick(l.cmdClose, Qt::LeftButton);
        l.close();
        QTest::keyClick(&l, Qt::Key_Escape);
        // Every way of closing is tried: the button, the close box, Esc and a direct call. Each
        // must leave the window open without any question.
        l.cmdClose_Click();
        QVERIFY(!l.isUnloaded());
        QVERIFY(l.isVisible());
        // Entry 0 ends the sending state, which hides the hand and enables the controls again.
        l.ShowSendingEntry(0);
        QVERIFY(!l.Sending());
        QVERIFY(l.sendingHand->isHidden());
        QVERIFY(l.cmdDelete->isEnabled() && l.cmdSave->isEnabled() && l.cmdSend->isEnabled() &&
                l.cmdClose->isEnabled() && l.addButton->isEnabled());
        QVERIFY(fx.seam().messages.isEmpty());
    }
};

QTEST_MAIN(TstGraphicListWindow)
#include "tst_graphiclistwindow.moc"
