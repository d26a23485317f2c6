// The special-item pickers driven through their own buttons, cells and lists:
// the item appended at the end of the text (the row limit of each picker, the
// list, code string, caret, canvas and boxes), before a final paragraph end,
// laid into its paragraph inside the text (the re-layout's pixel oracle and
// the list invariants), the rows and view it adds, the first-edit step, the
// load / hide / unload cycle as the menus open them, the selection and its
// highlight, double clicks, the focus, and the symbol recolouring through the
// window.
#include "PickerFixture.h"
#include "FakeSeam.h"
#include "ModelCheck.h"
#include "EditorDriver.h"
#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

using namespace CanvasItems;
using namespace pickfix;


class TstPickers : public QObject {
    Q_OBJECT
    FakeSeamScope *fake = nullptr;
    StoreFolder *store = nullptr;
    QString setPath;

    FakeSeam &seam() { return fake->seam; }

    void fresh(int signWidth = 80)
    {
        delete fake;
        fake = new FakeSeamScope;
        freshMainWindow();
        sign().SignWidth = signWidth;
        sign().SignWidthPadded = signWidth;
        inserts().GraphicSetFile = setPath;
        mainWindow().GraphicSetChosen = true;
        fixture::startDoc();
        unloadAll();
    }
    // Opens a picker through a menu item; user works it while it is shown.
    void open(const char *menu, std::function<void(QWidget *)> user) { openPicker(seam(), menu, std::move(user)); }

private slots:
    void initTestCase()
    {
        store = new StoreFolder;
        platform::setProgramDir(store->dir());
        setPath = makeGraphicSet(*store, 3, kSetText);
    }
    void init() { fresh(); }
    void cleanupTestCase()
    {
        unloadAll();
        delete fake;
        fake = nullptr;
        destroyMainWindow();
        platform::setProgramDir(QString());
        delete store;
    }

    // ---- at the end of the text ---------------------------------------------------

    void appendAtTheEnd_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("caretX");
        QTest::addColumn<int>("signWidth");
        QTest::addColumn<bool>("newRow");
        QTest::newRow("cartoon at 480") << "CartoonPicker" << 3 << 480 << 80 << false;
        QTest::newRow("cartoon at 496") << "CartoonPicker" << 3 << 496 << 80 << true;
        QTest::newRow("beep at 480") << "BeepPicker" << 1 << 480 << 80 << false;
        QTest::newRow("mode at 496") << "ModePicker" << 23 << 496 << 80 << true;
        QTest::newRow("built-in at 336") << "BuiltInGraphicPicker" << 5 << 336 << 80 << false;
        QTest::newRow("built-in at 352") << "BuiltInGraphicPicker" << 5 << 352 << 80 << true;
        QTest::newRow("symbol at 512") << "SymbolPicker" << 29 << 512 << 80 << false;
        QTest::newRow("symbol at 528") << "SymbolPicker" << 29 << 528 << 80 << true;
        QTest::newRow("user graphic at 240") << "UserGraphicPicker" << 2 << 240 << 80 << false;
        QTest::newRow("user graphic at 256") << "UserGraphicPicker" << 2 << 256 << 80 << true;
        QTest::newRow("user graphic at 80, 120 dots") << "UserGraphicPicker" << 3 << 80 << 120 << false;
        QTest::newRow("user graphic at 96, 120 dots") << "UserGraphicPicker" << 3 << 96 << 120 << true;
        QTest::newRow("user graphic at 0, 120 dots") << "UserGraphicPicker" << 1 << 0 << 120 << false;
    }
    void appendAtTheEnd()
    {
        QFETCH(QString, picker);
        QFETCH(int, n);
        QFETCH(int, caretX);
        QFETCH(int, signWidth);
        QFETCH(bool, newRow);
        fresh(signWidth);
        MainWindow &m = mainWindow();
        // Font 0 hides the extended characters' menu item; the box's click
        // handling, run by the boxes following the new item, hides it again.
        m.cmbFont->setListIndex(0);
        m.cmbColor->setListIndex(1);
        if (caretX > 0)
            fixture::add(caretX);
        m.mnuExtCha->setVisible(true);
        const int last = doc().LastItem;
        const QByteArray codes = doc().CodeString;
        int code = 0, width = 0;
        for (const Kind &k : kKinds)
            if (picker == QLatin1String(k.name))
                code = k.code, width = k.code == 22 ? signWidth * 4 : k.width;

        pick(picker, n);
        VERIFY_MODEL();

        QCOMPARE(doc().LastItem, last + (newRow ? 2 : 1));
        QCOMPARE(doc().CodeString, codes + (newRow ? QByteArray(1, char(10)) : QByteArray()) + char(code));
        const CanvasItem &it = doc().Items.back();
        if (newRow) {
            const CanvasItem &rs = doc().Items[size_t(last + 1)];
            QCOMPARE(rs.Code, QByteArray("10"));
            QCOMPARE(rs.Row, 2);
            QCOMPARE(rs.X, 0);
        }
        QCOMPARE(it.Code, CodeFor(code));
        QCOMPARE(it.Param, ParamFor(code, n));
        QCOMPARE(it.Row, newRow ? 2 : 1);
        QCOMPARE(it.X, (newRow ? 0 : caretX) + width);
        QVERIFY(it.X <= kRowWidth);
        QCOMPARE(it.FontIndex, 0);
        QCOMPARE(it.ColorIndex, 1);
        QCOMPARE(doc().CurX, it.X);
        QCOMPARE(doc().CurY, it.Y);
        QCOMPARE(m.Cur.Left, it.X);
        QCOMPARE(m.Cur.Top, it.Y);
        COMPARE_PIXELS(cellOf(doc().LastItem), rgb32(pictureOf(it, signWidth)));
        VERIFY_PICKER_PIXELS();
        // The boxes hold the item's font and colour, their click handling ran.
        QCOMPARE(m.cmbFont->ListIndex(), it.FontIndex);
        QCOMPARE(m.cmbColor->ListIndex(), it.ColorIndex);
        QVERIFY(!m.mnuExtCha->isVisible());
    }

    // The list ends with a paragraph end (no row after it): every picker's
    // item goes in before it, never after the end of the paragraph.
    void beforeFinalParagraphEnd_data()
    {
        QTest::addColumn<int>("kind");
        for (int k = 0; k < 8; ++k)
            QTest::newRow(kKinds[k].name) << k;
    }
    void beforeFinalParagraphEnd()
    {
        QFETCH(int, kind);
        const Kind &k = kKinds[kind];
        MainWindow &m = mainWindow();
        fixture::add(80);
        docbuild::paragraphEnd(doc(), m.cmbFont->ListIndex(), m.cmbColor->ListIndex(), {}, &m.Editor.picReturn);
        VERIFY_MODEL();
        QCOMPARE(doc().CurX, 80);
        pick(QString::fromLatin1(k.name), k.code == 22 ? 1 : 2);
        VERIFY_MODEL();
        QCOMPARE(doc().LastItem, 3);
        QCOMPARE(doc().Items[2].Code, CodeFor(k.code));
        QCOMPARE(doc().Items[2].X, 80 + k.width);
        QCOMPARE(doc().Items[3].Code, QByteArray("13"));
        QCOMPARE(doc().Items[3].X, 80 + k.width);
        QCOMPARE(doc().CurX, 80 + k.width);
        VERIFY_PICKER_PIXELS();
    }

    // ---- inside the text -------------------------------------------------------------

    // Each picker's item after the first item of a paragraph, in a document
    // of two messages; and at its row limit, where the item stays on the row
    // or opens the next one (moving the later message down).
    void insideTheText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("caretX");
        QTest::addColumn<int>("follow");   // width of the item after the caret (0: the paragraph end)
        QTest::addColumn<bool>("newRow");
        for (int k = 0; k < 8; ++k)
            QTest::newRow(qPrintable(QStringLiteral("%1 at 100").arg(kKinds[k].name))) << k << 100 << 48 << false;
        auto limit = [](int k, int x, bool wraps) {
            QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(kKinds[k].name).arg(x))) << k << x << 0 << wraps;
        };
        limit(3, 480, false);
        limit(3, 496, true);
        limit(4, 496, true);
        limit(5, 336, false);
        limit(5, 352, true);
        limit(6, 512, false);
        limit(6, 528, true);
        limit(7, 240, false);
        limit(7, 256, true);
    }
    void insideTheText()
    {
        QFETCH(int, kind);
        QFETCH(int, caretX);
        QFETCH(int, follow);
        QFETCH(bool, newRow);
        const Kind &k = kKinds[kind];
        MainWindow &m = mainWindow();
        fixture::add(caretX);
        if (follow > 0)
            fixture::add(follow);
        fixture::paraEnd();
        fixture::add(32);
        fixture::newMessage();
        fixture::add(64);
        VERIFY_PIXELS();
        const int rows = doc().RowCount, last = doc().LastItem, height = m.picPrint.Height();
        const int label2 = m.lblFile[1].Top;
        caretTo(1);

        pick(QString::fromLatin1(k.name), 1);
        VERIFY_MODEL();
        VERIFY_PICKER_PIXELS();

        const int at = newRow ? 3 : 2;
        const CanvasItem &it = doc().Items[size_t(at)];
        QCOMPARE(it.Code, CodeFor(k.code));
        QCOMPARE(it.Param, ParamFor(k.code, 1));
        QCOMPARE(it.X, (newRow ? 0 : caretX) + k.width);
        QCOMPARE(it.Row, newRow ? 2 : 1);
        QCOMPARE(it.FileNo, 1);
        QCOMPARE(it.ParaNo, 1);
        if (newRow)
            QCOMPARE(doc().Items[2].Code, QByteArray("10"));
        QCOMPARE(doc().Items[size_t(at + 1)].X, it.X + follow);
        QCOMPARE(doc().Items[size_t(at + 1)].Code, follow ? QByteArray("A ") : QByteArray("13"));
        QCOMPARE(doc().CurX, it.X);
        QCOMPARE(doc().CurY, it.Y);
        QCOMPARE(m.Cur.Left, it.X);
        QCOMPARE(doc().LastItem, last + (newRow ? 2 : 1));
        QCOMPARE(doc().RowCount, rows + (newRow ? 1 : 0));
        QCOMPARE(m.lblFile[1].Top, label2 + (newRow ? 28 : 0));
        if (!newRow)
            QCOMPARE(m.picPrint.Height(), height);
        QCOMPARE(doc().ParaCount, 3);
        QCOMPARE(doc().FileCount, 2);
    }

    // A paragraph-end mark that the re-layout brings to x 560 is drawn there
    // (560 .. 576), and stays after an insertion further left.
    void markAt560Survives()
    {
        MainWindow &m = mainWindow();
        for (int i = 0; i < 32; ++i)
            fixture::add(16);
        fixture::newMessage();
        fixture::add(16);
        caretTo(0);
        pick(QStringLiteral("SymbolPicker"), 4);
        VERIFY_PICKER_PIXELS();
        VERIFY_MODEL();
        QCOMPARE(doc().Items[33].X, 560);
        QCOMPARE(doc().Items[34].Code, QByteArray("13"));
        QCOMPARE(doc().Items[34].X, 560);
        QCOMPARE(doc().RowCount, 2);
        bool markLit = false;
        for (int y = 0; y < 28; ++y)
            for (int x = 560; x < 576; ++x)
                markLit = markLit || (m.picPrint.Point(x, y) & 0xffffff) != 0;
        QVERIFY(markLit);
        // Another insertion further left takes the row past 560: the mark
        // travels with its paragraph end.
        caretTo(1);
        pick(QStringLiteral("CartoonPicker"), 0);
        VERIFY_PICKER_PIXELS();
        VERIFY_MODEL();
        QCOMPARE(doc().RowCount, 3);
    }

    // A 320-pixel user graphic at x 300 of a one-row paragraph with 256 more
    // pixels behind the caret: the graphic and 15 characters fill the next
    // row, the last character opens the row after it; the later message
    // moves down two rows.
    void userGraphicAddsTwoRows()
    {
        MainWindow &m = mainWindow();
        for (int i = 0; i < 3; ++i)
            fixture::add(100);
        for (int i = 0; i < 16; ++i)
            fixture::add(16);
        fixture::newMessage();
        fixture::add(16);
        VERIFY_PIXELS();
        const int label2 = m.lblFile[1].Top;
        QCOMPARE(doc().RowCount, 2);
        caretTo(3);
        pick(QStringLiteral("UserGraphicPicker"), 2);
        VERIFY_MODEL();
        VERIFY_PICKER_PIXELS();
        QCOMPARE(doc().Items[4].Code, QByteArray("10"));
        QCOMPARE(doc().Items[5].Code, QByteArray("22"));
        QCOMPARE(doc().Items[5].Param, QByteArray("122"));
        QCOMPARE(doc().Items[5].X, 320);
        QCOMPARE(doc().Items[5].Row, 2);
        QCOMPARE(doc().Items[20].X, 560);
        QCOMPARE(doc().Items[21].Code, QByteArray("10"));
        QCOMPARE(doc().Items[22].X, 16);
        QCOMPARE(doc().Items[22].Row, 3);
        QCOMPARE(doc().Items[23].Code, QByteArray("13"));
        QCOMPARE(doc().RowCount, 4);
        QCOMPARE(m.lblFile[1].Top, label2 + 56);
        QCOMPARE(doc().CurX, 320);
        QCOMPARE(doc().CurY, 28);
    }

    // With ten rows and more: an insertion that adds a row shows the
    // paragraph's former last row (here the caret's row) as the ninth visible
    // row; the beep picker leaves the view while the caret is in rows 1 to 9,
    // but the scroll range always follows the rows.
    void viewsAtTenRowsAndMore_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<int>("caretRow");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("cartoon, row 11") << "CartoonPicker" << 11 << true;
        QTest::newRow("cartoon, row 3") << "CartoonPicker" << 3 << true;
        QTest::newRow("beep, row 11") << "BeepPicker" << 11 << true;
        QTest::newRow("beep, row 3") << "BeepPicker" << 3 << false;
        QTest::newRow("symbol, row 12") << "SymbolPicker" << 12 << true;
        QTest::newRow("user graphic, row 10") << "UserGraphicPicker" << 10 << true;
    }
    void viewsAtTenRowsAndMore()
    {
        QFETCH(QString, picker);
        QFETCH(int, caretRow);
        QFETCH(bool, scrolls);
        MainWindow &m = mainWindow();
        // Twelve one-row paragraphs, each one full row.
        for (int r = 0; r < 12; ++r) {
            fixture::add(560);
            fixture::paraEnd();
        }
        m.ResetVscroll();
        m.VScroll1->setValue(1);
        QCOMPARE(doc().RowCount, 13);
        const int top = m.picPrint.Top;
        caretTo(1 + 3 * (caretRow - 1));
        QCOMPARE(doc().CurY, 28 * (caretRow - 1));
        pick(picker, 1);
        VERIFY_MODEL();
        VERIFY_PICKER_PIXELS();
        QCOMPARE(doc().RowCount, 14);
        QCOMPARE(m.picPrint.Height(), kCanvasBaseHeight + 4 * 28);
        QCOMPARE(m.VScroll1->Max(), 4);
        if (scrolls) {
            const int value = caretRow <= 9 ? 0 : caretRow - 9;
            QCOMPARE(m.VScroll1->Value(), value);
            QCOMPARE(m.picPrint.Top, -28 * value);
        } else {
            QCOMPARE(m.VScroll1->Value(), 1);
            QCOMPARE(m.picPrint.Top, top);
        }
        QCOMPARE(m.picLine.Top, m.picPrint.Top);
    }

    // The view after an insertion inside the text that adds a row, for a
    // paragraph of full rows of 80-pixel items on rows first..last of 15
    // (the next message follows it), the caret after the first item of
    // caretRow: the paragraph's last row before the insertion becomes the
    // ninth visible row (value = that row - 9, canvas at -28 x value), or the
    // view goes back to row 1 when it was one of rows 1 to 9. The beep picker
    // moves the view only when the caret is on row 10 or below; its scroll
    // range follows the rows all the same. The view was at value 1 before.
    // The step sees the grown canvas and runs before the next message's
    // label moves.
    void viewFollowsTheParagraphEnd_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("caretRow");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("top");
        const int kept = 10 - 28;   // value 1 as the scroll bar's placement left it
        QTest::newRow("cartoon, paragraph 11-13, caret row 11") << "CartoonPicker" << 11 << 13 << 11 << 4 << -112;
        QTest::newRow("cartoon, paragraph 11-13, caret row 13") << "CartoonPicker" << 11 << 13 << 13 << 4 << -112;
        QTest::newRow("stay time, paragraph 11-13, caret row 12") << "StayTimePicker" << 11 << 13 << 12 << 4 << -112;
        QTest::newRow("beep, paragraph 11-13, caret row 11") << "BeepPicker" << 11 << 13 << 11 << 4 << -112;
        QTest::newRow("beep, paragraph 8-12, caret row 10") << "BeepPicker" << 8 << 12 << 10 << 3 << -84;
        QTest::newRow("beep, paragraph 8-12, caret row 9") << "BeepPicker" << 8 << 12 << 9 << 1 << kept;
        QTest::newRow("beep, paragraph 1-2, caret row 1") << "BeepPicker" << 1 << 2 << 1 << 1 << kept;
        QTest::newRow("cartoon, paragraph 8-12, caret row 9") << "CartoonPicker" << 8 << 12 << 9 << 3 << -84;
        QTest::newRow("cartoon, paragraph 3-4 (ended in row 4), caret row 3")
            << "CartoonPicker" << 3 << 4 << 3 << 0 << 0;
        QTest::newRow("user graphic, paragraph 2-9 (ended in row 9), caret row 5")
            << "UserGraphicPicker" << 2 << 9 << 5 << 0 << 0;
        QTest::newRow("symbol, paragraph 9-10, caret row 9") << "SymbolPicker" << 9 << 10 << 9 << 1 << -28;
        QTest::newRow("built-in graphic, paragraph 10-10, caret row 10") << "BuiltInGraphicPicker" << 10 << 10 << 10 << 1 << -28;
    }
    void viewFollowsTheParagraphEnd()
    {
        QFETCH(QString, picker);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, caretRow);
        QFETCH(int, value);
        QFETCH(int, top);
        MainWindow &m = mainWindow();
        for (int r = 1; r < first; ++r) {
            fixture::add(560);
            fixture::paraEnd();
        }
        for (int r = first; r <= last; ++r)
            for (int k = 0; k < 7; ++k)
                fixture::add(80);
        fixture::newMessage();
        while (doc().RowCount < 15) {
            fixture::add(560);
            fixture::paraEnd();
        }
        QCOMPARE(doc().Items[size_t(doc().LastItem)].Row, 15);
        m.ResetVscroll();
        m.VScroll1->setValue(1);
        QCOMPARE(m.picPrint.Top, 10 - 28);
        const int label2 = m.lblFile[1].Top;
        QCOMPARE(label2, last * 28 + 6);
        int caret = -1;
        for (int k = 0; k <= doc().LastItem && caret < 0; ++k)
            if (doc().Items[size_t(k)].Row == caretRow && doc().Items[size_t(k)].X == 80)
                caret = k;
        QVERIFY(caret > 0);
        caretTo(caret);
        // What the view step sees when it sets the scroll range.
        int labelAtStep = -1, heightAtStep = -1;
        const QMetaObject::Connection c = connect(m.VScroll1, &QScrollBar::rangeChanged, this, [&] {
            if (labelAtStep < 0) {
                labelAtStep = m.lblFile[1].Top;
                heightAtStep = m.picPrint.Height();
            }
        });
        pick(picker, 1);
        disconnect(c);
        VERIFY_MODEL();
        VERIFY_PICKER_PIXELS();
        QCOMPARE(doc().RowCount, 16);
        QCOMPARE(doc().Items[size_t(doc().LastItem)].Row, 16);
        QCOMPARE(m.picPrint.Height(), kCanvasBaseHeight + 6 * 28);
        QCOMPARE(m.VScroll1->Max(), 6);
        QCOMPARE(m.VScroll1->Value(), value);
        QCOMPARE(m.picPrint.Top, top);
        QCOMPARE(m.picLine.Top, top);
        QCOMPARE(m.lblFile[1].Top, label2 + 28);
        QCOMPARE(labelAtStep, label2);
        QCOMPARE(heightAtStep, kCanvasBaseHeight + 6 * 28);
    }

    // ---- the first edit, Cancel --------------------------------------------------------

    void firstEditStep()
    {
        MainWindow &m = mainWindow();
        m.Begin();
        QVERIFY(doc().IsUntouched);
        QVERIFY(!m.lblFile[0].Visible);
        QVERIFY(!m.mnuFileSave->isEnabled());
        QVERIFY(!m.mnuFileSaveAs->isEnabled());
        // Cancel inserts nothing and changes no flag.
        open("mnuBeep", [](QWidget *) { QTest::mouseClick(beepPicker().cmdCancel, Qt::LeftButton); });
        open("mnuSymbols", [](QWidget *) {
            QTest::mouseClick(symbolPicker().cell(3), Qt::LeftButton);
            QTest::mouseClick(symbolPicker().cmdClose, Qt::LeftButton);
        });
        QCOMPARE(doc().LastItem, 0);
        QVERIFY(doc().IsUntouched);
        QVERIFY(doc().IsSaved);
        QVERIFY(doc().IsFresh);
        QVERIFY(!m.lblFile[0].Visible);
        QVERIFY(!m.mnuFileSave->isEnabled());
        // The first insertion: "FILE 01", the flags, Save enabled; Save As
        // is left as it was.
        open("mnuAnimation", [](QWidget *) { QTest::mouseClick(cartoonPicker().cmdOk, Qt::LeftButton); });
        QCOMPARE(doc().LastItem, 1);
        QVERIFY(!doc().IsUntouched);
        QVERIFY(!doc().IsSaved);
        QVERIFY(!doc().IsFresh);
        QVERIFY(m.lblFile[0].Visible);
        QVERIFY(m.mnuFileSave->isEnabled());
        QVERIFY(m.tlbSave->isEnabled());
        QVERIFY(!m.mnuFileSaveAs->isEnabled());
    }

    // ---- load, hide, unload as the menus open them --------------------------------------

    void beepUnloadsAfterInsertHidesOnCancel()
    {
        QPointer<BeepPicker> first;
        open("mnuBeep", [&first](QWidget *w) {
            first = &beepPicker();
            QCOMPARE(w, first.data());
            QCOMPARE(first->ListIndex(), 0);
            QCOMPARE(first->list->item(0)->text(), QString("Beep  One"));
            QCOMPARE(first->list->font().pointSize(), 12);
            first->setListIndex(2);
            QTest::mouseClick(first->cmdOk, Qt::LeftButton);
        });
        QVERIFY(!first || first->isUnloaded());
        QCOMPARE(doc().Items.back().Param, QByteArray("92 "));
        QPointer<BeepPicker> second;
        open("mnuBeep", [&](QWidget *) {
            second = &beepPicker();
            QVERIFY(second != first);
            QCOMPARE(second->ListIndex(), 0);   // loaded afresh
            second->setListIndex(1);
            QTest::mouseClick(second->cmdCancel, Qt::LeftButton);
        });
        QVERIFY(!second->isUnloaded());
        QCOMPARE(doc().LastItem, 1);
        open("mnuBeep", [&](QWidget *) {
            QCOMPARE(&beepPicker(), second.data());
            QCOMPARE(beepPicker().ListIndex(), 1);   // the entry left selected
        });
        QCOMPARE(seam().shownWindows, QStringList({"BeepPicker", "BeepPicker", "BeepPicker"}));
    }

    // The hidden pop-up menu's items open the mode, speed and stay-time
    // pickers; Cancel of the mode picker selects "Open from Right" first.
    void hiddenPopupPickers()
    {
        open("mnuPopMethod", [](QWidget *w) {
            ModePicker &f = modePicker();
            QCOMPARE(w, &f);
            QCOMPARE(f.windowTitle(), QString("Moving method:"));
            QCOMPARE(f.ListCount(), 24);
            QCOMPARE(f.ListIndex(), 2);
            f.setListIndex(9);
            QTest::mouseClick(f.cmdCancel, Qt::LeftButton);
            QCOMPARE(f.ListIndex(), 2);
        });
        QVERIFY(!modePicker().isUnloaded());
        open("mnuPopSpeed", [](QWidget *) {
            QCOMPARE(speedPicker().ListIndex(), 2);
            QCOMPARE(speedPicker().list->item(7)->text(), QString("Speed 8[Slowest]"));
            speedPicker().setListIndex(6);
            QTest::mouseClick(speedPicker().cmdOk, Qt::LeftButton);
        });
        open("mnuPopDelay", [](QWidget *) {
            QCOMPARE(stayTimePicker().ListIndex(), 0);
            QCOMPARE(stayTimePicker().list->item(2)->text(), QString("Pause three seconds"));
            QTest::mouseClick(stayTimePicker().cmdOk, Qt::LeftButton);
        });
        open("mnuPopMethod", [](QWidget *) {
            modePicker().setListIndex(23);
            QTest::mouseClick(modePicker().cmdOk, Qt::LeftButton);
        });
        VERIFY_MODEL();
        QCOMPARE(doc().CodeString, QByteArray("\x0a\x14\x15\x0c"));
        QCOMPARE(doc().Items[1].Param, QByteArray("106"));
        QCOMPARE(doc().Items[2].Param, QByteArray("110"));
        QCOMPARE(doc().Items[3].Param, QByteArray("123"));
        VERIFY_PICKER_PIXELS();
        QCOMPARE(seam().shownWindows, QStringList({"ModePicker", "SpeedPicker", "StayTimePicker", "ModePicker"}));
    }

    // Three Inserts in the cartoon picker: three cartoons, each the entry
    // selected then; the window stays open; Close hides it and reopening
    // shows the last entry selected.
    void cartoonInsertsThree()
    {
        QPointer<CartoonPicker> w;
        open("mnuAnimation", [&w](QWidget *) {
            w = &cartoonPicker();
            w->show();
            QCOMPARE(w->ListIndex(), 7);
            QCOMPARE(w->cmdOk->text(), QString("Insert"));
            QCOMPARE(w->cmdCancel->text(), QString("Close"));
            QTest::mouseClick(w->cmdOk, Qt::LeftButton);
            w->setListIndex(0);
            QTest::mouseClick(w->cmdOk, Qt::LeftButton);
            w->setListIndex(5);
            QTest::mouseClick(w->cmdOk, Qt::LeftButton);
            QVERIFY(w->isVisible());
            QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
            QVERIFY(!w->isVisible());
        });
        VERIFY_MODEL();
        QCOMPARE(doc().CodeString, QByteArray("\x0a\x12\x12\x12"));
        QCOMPARE(doc().Items[1].Param, QByteArray("87 "));
        QCOMPARE(doc().Items[2].Param, QByteArray("80 "));
        QCOMPARE(doc().Items[3].Param, QByteArray("85 "));
        QCOMPARE(doc().CurX, 240);
        QVERIFY(!w->isUnloaded());
        open("mnuAnimation", [&w](QWidget *) {
            QCOMPARE(&cartoonPicker(), w.data());
            QCOMPARE(cartoonPicker().ListIndex(), 5);
        });
        VERIFY_PICKER_PIXELS();
    }

    // Close of the symbol picker keeps the selection (no highlight shown);
    // Insert then inserts the symbol selected before, recoloured for the
    // colour of that moment. The title bar's close box unloads.
    void symbolCloseKeepsSelection()
    {
        MainWindow &m = mainWindow();
        open("mnuSymbols", [](QWidget *) {
            SymbolPicker &s = symbolPicker();
            QVERIFY(!s.cmdInsert->isEnabled());
            QTest::mouseClick(s.cell(17), Qt::LeftButton);
            QTest::mouseClick(s.cmdClose, Qt::LeftButton);
        });
        QCOMPARE(doc().LastItem, 0);
        m.cmbColor->setListIndex(13);
        open("mnuSymbols", [](QWidget *) {
            SymbolPicker &s = symbolPicker();
            s.show();
            QCOMPARE(s.SelIndex, 17);
            QVERIFY(s.cmdInsert->isEnabled());
            QCOMPARE(s.highlightedCell(), -1);
            QTest::mouseClick(s.cmdInsert, Qt::LeftButton);
            s.close();   // the title bar's close box
        });
        VERIFY_MODEL();
        QCOMPARE(doc().Items[1].Param, QByteArray("517"));
        QCOMPARE(doc().Items[1].ColorIndex, 13);
        COMPARE_PIXELS(cellOf(1), rgb32(recoloredSymbol(17, 13)));
        QVERIFY(symbolPicker().SelIndex == 0 && !symbolPicker().cmdInsert->isEnabled());   // a new window
    }

    // The user-graphic picker is unloaded by Close: the next opening reads
    // the current graphic set again, with nothing selected.
    void userBitMapCloseUnloads()
    {
        QPointer<UserGraphicPicker> first;
        open("insert", [&first](QWidget *w) {
            first = &userGraphicPicker();
            QCOMPARE(w, first.data());
            QCOMPARE(first->RowCount(), 3);
            QTest::mouseClick(first->cell(2), Qt::LeftButton);
            QTest::mouseClick(first->cmdInsert, Qt::LeftButton);
            QTest::mouseClick(first->cmdClose, Qt::LeftButton);
        });
        QVERIFY(!first || first->isUnloaded());
        QCOMPARE(doc().Items[1].Param, QByteArray("122"));
        store->put(QStringLiteral("two.Lst"), "\"2;\"\r\n");
        inserts().GraphicSetFile = store->path(QStringLiteral("two.Lst"));
        open("insert", [&first](QWidget *) {
            UserGraphicPicker &u = userGraphicPicker();
            QVERIFY(&u != first.data());
            QCOMPARE(u.RowCount(), 1);
            QCOMPARE(u.SelIndex, 0);
            QVERIFY(!u.cmdInsert->isEnabled());
            COMPARE_PIXELS(rgb32(u.cell(1)->Picture.image()), storedGraphic(2));
        });
        inserts().GraphicSetFile = setPath;
    }

    // The user-graphic picker's rows from the current graphic set: one row
    // per entry up to Total and 8, 32 pixels apart, each as wide as the
    // sign's graphics; an entry that is no plain number reads no setting and
    // shows black, as does a graphic that cannot be loaded; a black row can
    // be inserted like any other.
    void graphicSetRows_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QByteArray>("name2");   // CurrentLM2 instead of the stored name
        QTest::addColumn<int>("signWidth");
        QTest::addColumn<QList<int>>("shown");   // graphic per row, 0 black
        QTest::newRow("3;5;7;") << 7 << QByteArray("3;5;7;") << QByteArray() << 80 << QList<int>{3, 5, 7};
        QTest::newRow("3;5") << 7 << QByteArray("3;5") << QByteArray() << 80 << QList<int>{3};
        QTest::newRow("Total 2") << 2 << QByteArray("2;2;1;") << QByteArray() << 80 << QList<int>{2, 2};
        QTest::newRow("Total 0") << 0 << QByteArray("1;") << QByteArray() << 80 << QList<int>{};
        QTest::newRow("9 entries") << 9 << QByteArray("1;2;3;4;5;6;7;8;9;") << QByteArray() << 80
                                   << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("x=y") << 3 << QByteArray("x=y;03;3];1;") << QByteArray() << 80 << QList<int>{0, 0, 0};
        QTest::newRow("../x.bmp") << 3 << QByteArray("2;1;") << QByteArray("../dzd1.tmp") << 80 << QList<int>{0, 1};
        QTest::newRow("oversized picture") << 3 << QByteArray("2;3;") << QByteArray("big.tmp") << 80
                                           << QList<int>{0, 3};
        QTest::newRow("unreadable file") << 3 << QByteArray() << QByteArray() << 80 << QList<int>{};
        QTest::newRow("120 dots") << 3 << QByteArray("3;1;") << QByteArray() << 120 << QList<int>{3, 1};
    }
    void graphicSetRows()
    {
        QFETCH(int, total);
        QFETCH(QByteArray, list);
        QFETCH(QByteArray, name2);
        QFETCH(int, signWidth);
        QFETCH(QList<int>, shown);
        fresh(signWidth);
        StoreFolder f;
        platform::setProgramDir(f.dir());
        inserts().GraphicSetFile = makeGraphicSet(f, total, list);
        if (list.isEmpty()) {   // a folder where the list file should be
            QVERIFY(QDir(f.dir()).mkdir(QStringLiteral("folder.Lst")));
            inserts().GraphicSetFile = f.path(QStringLiteral("folder.Lst"));
        }
        if (!name2.isEmpty()) {
            f.put(QStringLiteral("big.tmp"), QByteArray::fromHex("424d") + QByteArray(12, '\0') +
                                                 QByteArray::fromHex("28000000" "e1010000" "1c000000") +
                                                 QByteArray(28, '\0'));
            QByteArray ini = f.ini();
            const qsizetype at = ini.indexOf("CurrentLM2=") + 11;
            ini.replace(at, ini.indexOf('\r', at) - at, name2);
            f.setIni(ini);
        }
        const QByteArray ini = f.ini();
        const int w = signWidth * 4;
        UserGraphicPicker &u = userGraphicPicker();
        QCOMPARE(u.windowTitle(), QString("BitMap by user:"));
        QCOMPARE(u.RowCount(), int(shown.size()));
        QCOMPARE(u.picInsert.Width(), w);
        QCOMPARE(u.graphicPanel->width(), w + 1);
        QVERIFY(!u.cmdInsert->isEnabled());
        for (int row = 1; row <= u.RowCount(); ++row) {
            PictureCell *c = u.cell(row);
            QCOMPARE(c->y(), 32 * (row - 1));
            QCOMPARE(c->width(), w);
            const int g = shown[row - 1];
            COMPARE_PIXELS(rgb32(c->Picture.image()), g ? storedGraphic(g, signWidth) : dotPicture(signWidth, {}));
        }
        QVERIFY(!u.cell(0));
        QVERIFY(!u.picUserBMP_Click(0));
        QVERIFY(!u.picUserBMP_Click(u.RowCount() + 1));
        QCOMPARE(f.ini(), ini);   // every key read was there; no bad entry read one
        if (!shown.isEmpty()) {
            // The first row, black or not, goes in as item "121".
            QVERIFY(u.picUserBMP_Click(1));
            u.cmdInsert_Click();
            VERIFY_MODEL();
            QCOMPARE(doc().Items[1].Param, QByteArray("121"));
            QCOMPARE(doc().Items[1].X, w);
            COMPARE_PIXELS(cellOf(1), rgb32(u.cell(1)->Picture.image()));
        }
        u.Unload();
        platform::setProgramDir(store->dir());
    }

    // Every opener of a picker clears the canvas selection first.
    void openersClearTheSelection_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("window");
        const char *const rows[][2] = {
            {"mnuBeep", "BeepPicker"},            {"mnuSymbols", "SymbolPicker"},
            {"mnuBuiltGraphic", "BuiltInGraphicPicker"}, {"mnuAnimation", "CartoonPicker"},
            {"insert", "UserGraphicPicker"},      {"mnuPopMethod", "ModePicker"},
            {"mnuPopSymbol", "SymbolPicker"},     {"mnuPopAnimation", "CartoonPicker"},
            {"mnuPopBeep", "BeepPicker"},         {"mnuPopSpeed", "SpeedPicker"},
            {"mnuPopDelay", "StayTimePicker"},
        };
        for (const auto &r : rows)
            QTest::newRow(r[0]) << r[0] << r[1];
    }
    void openersClearTheSelection()
    {
        QFETCH(QString, menu);
        QFETCH(QString, window);
        typeText(QStringLiteral("abc"));
        dragCanvas(0, 10, 40, 10);
        QVERIFY(doc().Sel.SelActive);
        bool activeWhileShown = true;
        const int interval = mainWindow().caretTimer.interval();
        open(menu.toLatin1().constData(), [&](QWidget *) { activeWhileShown = doc().Sel.SelActive; });
        QVERIFY(!activeWhileShown);
        QCOMPARE(seam().shownWindows, QStringList{window});
        QCOMPARE(mainWindow().caretTimer.interval(), interval);   // the pickers leave the caret timer alone
    }

    // ---- the selection, its highlight, double clicks ------------------------------------

    void highlightOverTheSelectedCell()
    {
        SymbolPicker &s = symbolPicker();
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QTest::mouseClick(s.cell(3), Qt::LeftButton);
        QTest::mouseClick(s.cell(5), Qt::LeftButton);
        QCOMPARE(s.SelIndex, 5);
        QCOMPARE(s.highlightedCell(), 5);
        // On screen: cell 5 inverted, cell 3 as stored.
        QImage inverted = rgb32(model::ItemArt::Symbol(5));
        inverted.invertPixels(QImage::InvertRgb);
        COMPARE_PIXELS(rgb32(s.cell(5)->grab().toImage()), inverted);
        COMPARE_PIXELS(rgb32(s.cell(3)->grab().toImage()), rgb32(model::ItemArt::Symbol(3)));
        // Never drawn into the cell's picture or into picInsert.
        COMPARE_PIXELS(rgb32(s.cell(5)->Picture.image()), rgb32(model::ItemArt::Symbol(5)));
        COMPARE_PIXELS(rgb32(s.picInsert.image()), rgb32(model::ItemArt::Symbol(5)));
        // Hidden and shown again: nothing highlighted, the selection kept.
        s.Hide();
        QCOMPARE(s.highlightedCell(), -1);
        s.show();
        QCOMPARE(s.highlightedCell(), -1);
        COMPARE_PIXELS(rgb32(s.cell(5)->grab().toImage()), rgb32(model::ItemArt::Symbol(5)));
        QTest::mouseClick(s.cmdInsert, Qt::LeftButton);
        QCOMPARE(doc().Items[1].Param, QByteArray("55 "));
        COMPARE_PIXELS(cellOf(1), rgb32(recoloredSymbol(5, 1)));
        // The built-in picker highlights the inserted cell again.
        BuiltInGraphicPicker &b = builtInGraphicPicker();
        b.show();
        QTest::mouseClick(b.cell(6), Qt::LeftButton);
        QTest::mouseClick(b.cmdInsert, Qt::LeftButton);
        QCOMPARE(b.highlightedCell(), 6);
        COMPARE_PIXELS(rgb32(b.picInsert.image()), rgb32(model::ItemArt::BuiltInGraphic(6)));
        QCOMPARE(doc().LastItem, 2);
        s.Hide();
        b.Hide();
    }

    // A double click on an entry or a cell selects it and inserts it once.
    void doubleClickInsertsOnce_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<int>("n");
        QTest::newRow("cartoon") << "CartoonPicker" << 2;
        QTest::newRow("beep") << "BeepPicker" << 1;
        QTest::newRow("mode") << "ModePicker" << 20;
        QTest::newRow("built-in") << "BuiltInGraphicPicker" << 4;
        QTest::newRow("symbol") << "SymbolPicker" << 11;
        QTest::newRow("user graphic") << "UserGraphicPicker" << 3;
    }
    void doubleClickInsertsOnce()
    {
        QFETCH(QString, picker);
        QFETCH(int, n);
        QWidget *w = nullptr;
        int code = 0;
        if (ListPicker *l = listPicker(picker)) {
            l->show();
            QVERIFY(QTest::qWaitForWindowExposed(l));
            l->list->scrollToItem(l->list->item(n));
            w = l->list->viewport();
            doubleClick(w, l->list->visualItemRect(l->list->item(n)).center());
        } else {
            PicturePicker *p = picturePicker(picker);
            p->show();
            QVERIFY(QTest::qWaitForWindowExposed(p));
            doubleClick(p->cell(n), QPoint(5, 5));
            QCOMPARE(p->SelIndex, n);
            p->Hide();
        }
        for (const Kind &k : kKinds)
            if (picker == QLatin1String(k.name))
                code = k.code;
        VERIFY_MODEL();
        QCOMPARE(doc().LastItem, 1);
        QCOMPARE(doc().Items[1].Param, ParamFor(code, n));
        VERIFY_PICKER_PIXELS();
        if (ListPicker *l = listPicker(picker))
            l->Hide();
    }

    // Setting the boxes after an append (their click handling gives the
    // canvas the focus) leaves the focus in the open picker.
    void focusStaysInThePicker_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::newRow("cartoon") << "CartoonPicker";
        QTest::newRow("symbol") << "SymbolPicker";
    }
    void focusStaysInThePicker()
    {
        QFETCH(QString, picker);
        MainWindow &m = mainWindow();
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        PickerWindow *w = listPicker(picker);
        if (!w)
            w = picturePicker(picker);
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(w));
        pick(picker, 1);
        pick(picker, 2);
        QCOMPARE(doc().LastItem, 2);
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(w));
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->window(), static_cast<QWidget *>(w));
        w->Hide();
        m.hide();
    }

    // ---- the symbol recolouring through the window ---------------------------------------

    // The window, loaded hidden and never shown, selects a symbol by number
    // and recolours it for the colour box's entry; Insert recolours a fresh
    // copy each time, so two insertions give the same cell.
    void symbolColoursThroughTheWindow_data()
    {
        QTest::addColumn<int>("color");
        for (int c = -1; c < 16; ++c)
            QTest::newRow(qPrintable(QStringLiteral("colour %1").arg(c))) << c;
    }
    void symbolColoursThroughTheWindow()
    {
        QFETCH(int, color);
        MainWindow &m = mainWindow();
        m.cmbColor->setListIndex(color);
        QCOMPARE(m.cmbColor->ListIndex(), color);
        SymbolPicker &s = symbolPicker();
        QVERIFY(!s.isVisible());
        // Numbers outside 0..29 select nothing.
        QVERIFY(!s.picSymbol_Click(30));
        QVERIFY(!s.picSymbol_Click(-1));
        QCOMPARE(s.SelIndex, 0);
        QVERIFY(!s.cmdInsert->isEnabled());
        const int n = color < 0 ? 0 : (color * 7) % 30;
        QVERIFY(s.picSymbol_Click(n));
        QVERIFY(!s.picSymbol_Click(99));
        QCOMPARE(s.SelIndex, n);
        s.LoadColor();
        const QImage want = rgb32(color < 0 ? model::ItemArt::Symbol(n) : recoloredSymbol(n, color));
        COMPARE_PIXELS(rgb32(s.picInsert.image()), want);
        QVERIFY(!s.isVisible());
        if (color < 0) {
            s.LoadColor(16);   // no such entry either
            COMPARE_PIXELS(rgb32(s.picInsert.image()), want);
            return;
        }
        s.cmdInsert_Click();
        s.cmdInsert_Click();
        VERIFY_MODEL();
        QCOMPARE(doc().LastItem, 2);
        COMPARE_PIXELS(cellOf(1), want);
        COMPARE_PIXELS(cellOf(2), want);
        QCOMPARE(doc().Items[2].ColorIndex, color);
    }
};

QTEST_MAIN(TstPickers)
#include "tst_pickers.moc"
