// Main window start-up, the reset to an empty document, the boxes and the
// scroll placement.
#include "FakeSeam.h"
#include "AppState.h"
#include "Fifo.h"
#include "ModelCheck.h"
#include "mainwindow/CanvasView.h"
#include "mainwindow/MainWindow.h"
#include "model/CanvasItems.h"
#include "platform/ProgramDir.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <optional>

using namespace CanvasItems;

// Runs each test against one shared main window and app model, which init clears and rebuilds, so
// no test sees what an earlier test left behind.
class TstMainWindowStart : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Owned by the test object: init replaces it before each test and cleanupTestCase deletes the
    // last one; tests read the shown messages and the count of quit calls through its seam.
    FakeSeamScope *fake = nullptr;

private slots:
    // Points the program folder at the temporary directory; the folder and lock tests move it
    // elsewhere and then set it back to this path.
    void initTestCase() { platform::setProgramDir(dir.path()); }
    void init()
    {
        // The old scope is deleted before the new one is made, so only one FakeSeamScope exists at
        // a time.
        delete fake;
        fake = new FakeSeamScope;
        // Drops the previous window and then resets the model, so the mainWindow() call in each
        // test meets a cleared model.
        destroyMainWindow();
        model::app().Reset();
    }
    void cleanupTestCase()
    {
        delete fake;
        destroyMainWindow();
    }

    // Each row pairs the single-colour flag with the number of entries the colour list must hold
    // after loading.
    void stateAfterFormLoad_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<int>("colours");
        QTest::newRow("double colour") << false << 16;
        QTest::newRow("single colour") << true << 2;
    }
    void stateAfterFormLoad()
    {
        QFETCH(bool, single);
        QFETCH(int, colours);
        // Set before Form_Load, because the colour list is filled during loading.
        sign().IsSingleColor = single;
        MainWindow &m = mainWindow();
        m.Form_Load();
        QVERIFY(!m.IsSecondInstance);
        QCOMPARE(m.windowTitle(), QString("Vorrant Software"));
        QCOMPARE(m.cmbColor->ListCount(), colours);
        // Checks the last entry of each list: index 1 of 2 entries, or index 15 of 16.
        if (single)
            QCOMPARE(m.cmbColor->itemText(1), QString("Bright Red"));
        else
            QCOMPARE(m.cmbColor->itemText(15), QString("Yellow on Green"));
        QCOMPARE(m.cmbFont->Text(), QString("7*6 [Default]"));
        QCOMPARE(m.cmbColor->Text(), QString("Bright Red"));
        QCOMPARE(m.lstMethod->ListCount(), 24);
        QCOMPARE(m.lstMethod->Text(), QString("Cyclic"));
        QCOMPARE(m.lstMethod->itemText(23), QString("Slide In"));
        QCOMPARE(m.lstSpeed->Text(), QString("5"));
        QCOMPARE(m.lstDelay->Text(), QString("4s"));
        QVERIFY(m.ComboInsertOn);
        QVERIFY(doc().IsUntouched && doc().IsFresh && doc().IsSaved);
        QVERIFY(!m.lblFile[0].Visible);
        // Captions count from one, so index 98 reads "FILE 99".
        QCOMPARE(m.lblFile[98].Caption, QString("FILE 99"));
        QVERIFY(!m.mnuFileSave->isEnabled());
        QVERIFY(!m.mnuFileSaveAs->isEnabled());
        QVERIFY(!m.tlbSave->isEnabled());
        QCOMPARE(inserts().TimeFormatCode, 14);
        QCOMPARE(inserts().DateFormatCode, 15);
        // After loading, the canvas sits at top 4; Begin and ResetVscroll place it at 10 instead.
        QCOMPARE(m.picPrint.Height(), 282);
        QCOMPARE(m.picPrint.Top, 4);
        QCOMPARE(m.picLine.Top, 0);
        // Only a lower bound is checked for the width.
        QVERIFY(m.picPrint.Width() >= 633);
        QVERIFY(fake->seam.messages.isEmpty());
        VERIFY_MODEL();
    }

    void secondCopyEndsWithoutTouchingAnything()
    {
        // With the seam reporting another copy, Form_Load shows the information message, quits
        // once and never fills the method list or resets the document.
        fake->seam.secondInstance = true;
        MainWindow &m = mainWindow();
        m.Form_Load();
        QVERIFY(m.IsSecondInstance);
        QCOMPARE(fake->seam.messageTexts(), QStringList{" The program is running . . .!"});
        QCOMPARE(fake->seam.messages[0].icon, int(platform::Information));
        QCOMPARE(fake->seam.quitCalls, 1);
        QVERIFY(doc().Items.empty());   // no reset ran
        QCOMPARE(m.lstMethod->ListCount(), 0);
    }

    // A program folder that cannot be written: one message naming the folder
    // and the reason, and this copy ends the way a second copy does (no
    // reset, Exit without its question); it is not "another copy".
    void unwritableFolderEndsWithItsReason()
    {
        // The folder problem text is shown unchanged with the critical icon, and the copy still
        // sets IsSecondInstance, so it ends the same way a second copy does.
        fake->seam.dirProblem = QStringLiteral("The program cannot write to its folder /opt/x: Read-only file system.");
        MainWindow &m = mainWindow();
        m.Form_Load();
        QVERIFY(m.IsSecondInstance);
        QCOMPARE(fake->seam.messageTexts(), QStringList{fake->seam.dirProblem});
        QCOMPARE(fake->seam.messages[0].icon, int(platform::Critical));
        QCOMPARE(fake->seam.quitCalls, 1);
        QVERIFY(doc().Items.empty());
    }

    // The same through the program's own lock, in a folder that cannot be
    // made (its path runs through a regular file).
    void lockInAFolderThatCannotBeWritten()
    {
        // Only the two start-up checks go to the real QtSeam; messages and quit calls stay on the
        // fake so the test can count them.
        struct LockingSeam : FakeSeam {
            platform::QtSeam real;
            bool isSecondInstance() override { return real.isSecondInstance(); }
            QString programDirProblem() override { return real.programDirProblem(); }
        };
        // A regular file named "plain" means the program folder below it cannot be created, and
        // the reason reported is ENOTDIR.
        QFile plain(dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString folder = dir.filePath("plain/program");
        platform::setProgramDir(folder);
        {
            LockingSeam seam;
            platform::setSeam(&seam);
            MainWindow &m = mainWindow();
            m.Form_Load();
            // The fake seam is put back before any check, because a failing QCOMPARE returns at
            // once, and the local seam would then be destroyed while still installed.
            platform::setSeam(&fake->seam);
            QCOMPARE(seam.messages.size(), 1);
            const QString text = seam.messages[0].text;
            QVERIFY2(!text.contains(QLatin1String("The program is running")), qPrintable(text));
            // The message must name the folder and include the system text for ENOTDIR, decoded
            // from the local encoding.
            QVERIFY2(text.contains(folder) && text.contains(QString::fromLocal8Bit(std::strerror(ENOTDIR))),
                     qPrintable(text));
            QCOMPARE(seam.quitCalls, 1);
        }
        platform::setProgramDir(dir.path());
    }

    // A lock path that holds no regular file ends this copy with one message
    // naming the file, at once; it is no second copy and is left as it is.
    void oddLockFileIsNamedAndTheProgramEnds_data()
    {
        // Two kinds of lock path that exist but are not regular files: a FIFO and a folder.
        QTest::addColumn<bool>("fifo");
        QTest::newRow("FIFO") << true;
        QTest::newRow("folder") << false;
    }
    void oddLockFileIsNamedAndTheProgramEnds()
    {
        QFETCH(bool, fifo);
        struct LockingSeam : FakeSeam {
            platform::QtSeam real;
            bool isSecondInstance() override { return real.isSecondInstance(); }
            QString programDirProblem() override { return real.programDirProblem(); }
        };
        QTemporaryDir folder;
        const QString lockPath = folder.filePath("Vorrant.lock");
        // Only the FIFO row builds the pipe; made() reports whether it was created.
        std::optional<FifoWithRescue> pipe;
        if (fifo) {
            pipe.emplace(lockPath);
            QVERIFY(pipe->made());
        } else {
            QVERIFY(QDir(folder.path()).mkdir("Vorrant.lock"));
        }
        platform::setProgramDir(folder.path());
        {
            LockingSeam seam;
            platform::setSeam(&seam);
            // Form_Load is timed because opening a FIFO that has no reader can block; the
            // one-second bound checks that start-up does not wait on the path.
            QElapsedTimer clock;
            clock.start();
            MainWindow &m = mainWindow();
            m.Form_Load();
            const qint64 ms = clock.elapsed();
            platform::setSeam(&fake->seam);
            QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
            QVERIFY(m.IsSecondInstance);
            QCOMPARE(seam.messages.size(), 1);
            const QString text = seam.messages[0].text;
            QVERIFY2(text.contains(lockPath) && !text.contains(QLatin1String("The program is running")),
                     qPrintable(text));
            QCOMPARE(seam.messages[0].icon, int(platform::Critical));
            QCOMPARE(seam.quitCalls, 1);
            QVERIFY(doc().Items.empty());
        }
        platform::setProgramDir(dir.path());
        const QFileInfo left(lockPath);
        // The lock path must be left as it was: the FIFO still exists as neither file nor folder,
        // and the folder is still a folder.
        QVERIFY(fifo ? (left.exists() && !left.isFile() && !left.isDir()) : left.isDir());
    }

    void beginFromAScrolledCanvas()
    {
        MainWindow &m = mainWindow();
        m.Form_Load();
        // Pretend a long document had scrolled the view.
        doc().RowCount = 15;
        // Five extra rows of 28 pixels each; with 15 rows the scroll maximum is 5.
        m.picPrint.setHeight(282 + 5 * 28);
        m.VScroll1->setMax(5);
        m.VScroll1->setValue(5);
        // At value 5 the top is 10 - 140 = -130.
        QCOMPARE(m.picPrint.Top, 10 - 28 * 5);
        m.cmbFont->setListIndex(6);
        m.cmbColor->setListIndex(12);
        m.lblFile[3].Visible = true;
        m.lblFile[3].ForeColor = qRgb(0, 128, 255);
        // Marks the document as touched before Begin, so the checks below prove that Begin clears
        // those flags again.
        m.FirstEditBlock();
        m.Begin();
        QCOMPARE(m.picPrint.Height(), 282);
        // Font index 2 is the entry Form_Load shows as "7*6 [Default]".
        QCOMPARE(m.cmbFont->ListIndex(), 2);
        QCOMPARE(m.cmbColor->ListIndex(), 1);
        QCOMPARE(m.VScroll1->Max(), 0);
        QCOMPARE(m.VScroll1->Value(), 0);
        // The value changed, so the change handler placed the canvas at 10.
        QCOMPARE(m.picPrint.Top, 10);
        QCOMPARE(m.picLine.Top, 10);
        QVERIFY(!m.lblFile[3].Visible);
        // Begin hides the label and sets its text colour back to white.
        QCOMPARE(m.lblFile[3].ForeColor, qRgb(255, 255, 255));
        QVERIFY(doc().IsUntouched && doc().IsFresh && doc().IsSaved);
        QVERIFY(!m.ComboInsertOn);
        QVERIFY(!m.mnuFileSave->isEnabled());
        QCOMPARE(m.Cur.Left, 0);
        QCOMPARE(m.Cur.Top, 0);
        VERIFY_MODEL();
    }

    // Fonts 2 to 5 show the extended-character menu; fonts 0, 1 and 6 hide it.
    void fontChoiceShowsOrHidesExtendedCharacters_data()
    {
        QTest::addColumn<int>("font");
        QTest::addColumn<bool>("shown");
        QTest::newRow("5*6 Short") << 0 << false;
        QTest::newRow("5*11") << 1 << false;
        QTest::newRow("7*6") << 2 << true;
        QTest::newRow("7*11") << 3 << true;
        QTest::newRow("7*9") << 4 << true;
        QTest::newRow("7*17") << 5 << true;
        QTest::newRow("Small Font") << 6 << false;
    }
    void fontChoiceShowsOrHidesExtendedCharacters()
    {
        QFETCH(int, font);
        QFETCH(bool, shown);
        MainWindow &m = mainWindow();
        m.Form_Load();
        m.cmbFont->setListIndex(font);
        QCOMPARE(m.mnuExtCha->isVisible(), shown);
        m.Begin();
        // Begin sets the font back to index 2, which is one of the fonts that show the menu,
        // whatever font was chosen before.
        QVERIFY(m.mnuExtCha->isVisible());
    }

    void choosingTheSameEntryRunsTheHandlerAgain()
    {
        MainWindow &m = mainWindow();
        m.Form_Load();
        int runs = 0;
        // Replaces the click handler so that only its calls are counted.
        m.lstSpeed->Click = [&] { ++runs; };
        m.lstSpeed->setListIndex(4);
        // Choosing the index that is already selected still calls the handler.
        m.lstSpeed->setListIndex(4);
        QCOMPARE(runs, 2);
        m.lstSpeed->setListIndex(99);   // outside: unchanged, nothing runs
        QCOMPARE(runs, 2);
        QCOMPARE(m.lstSpeed->ListIndex(), 4);
    }

    // From the rows: the maximum is rows - 10, never below 0, the value is cut down to the
    // maximum, and the top is 10 - 28 * value; for example, value 2 gives 10 - 56 = -46.
    void resetVscroll_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("valueBefore");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("top");
        QTest::newRow("10 rows") << 10 << 0 << 0 << 0 << 10;
        QTest::newRow("15 rows, value 7 from before") << 15 << 7 << 5 << 5 << -130;
        QTest::newRow("15 rows, value 2") << 15 << 2 << 5 << 2 << -46;
        // 2000 rows give a maximum of 1990 and a top of 10 - 55720 = -55710.
        QTest::newRow("2000 rows at the end") << 2000 << 1990 << 1990 << 1990 << 10 - 28 * 1990;
    }
    void resetVscroll()
    {
        QFETCH(int, rows);
        QFETCH(int, valueBefore);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, top);
        MainWindow &m = mainWindow();
        m.Form_Load();
        // Signals are blocked so that setting up the old value does not place the canvas; only the
        // change made by ResetVscroll may move it.
        m.VScroll1->blockSignals(true);
        m.VScroll1->setMax(valueBefore);
        m.VScroll1->setValue(valueBefore);
        m.VScroll1->blockSignals(false);
        doc().RowCount = rows;
        m.ResetVscroll();
        QCOMPARE(m.VScroll1->Max(), max);
        QCOMPARE(m.VScroll1->Value(), value);
        QCOMPARE(m.picPrint.Top, top);
        QCOMPARE(m.picLine.Top, top);
    }

    // Dragging the thumb places the canvas live and hands the keyboard back
    // to the canvas; the scroll bar never keeps the focus.
    void draggingTheThumbMovesTheCanvas()
    {
        MainWindow &m = mainWindow();
        m.Form_Load();
        // The window must be shown and active for the focus checks to mean anything.
        m.show();
        QVERIFY(QTest::qWaitForWindowActive(&m));
        doc().RowCount = 15;
        m.picPrint.setHeight(282 + 5 * 28);
        m.ResetVscroll();
        QCOMPARE(m.VScroll1->Max(), 5);
        // Focus is moved elsewhere first, so the final check shows that the canvas really takes it
        // back.
        m.cmbFont->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return m.cmbFont->hasFocus(); }));
        m.VScroll1->setSliderDown(true);
        // While the slider is held down, each new position places the canvas at once: position 3
        // gives 10 - 84 = -74.
        m.VScroll1->setSliderPosition(3);
        QCOMPARE(m.picPrint.Top, 10 - 28 * 3);
        QCOMPARE(m.picLine.Top, m.picPrint.Top);
        m.VScroll1->setSliderDown(false);
        // Releasing the slider commits value 3 and leaves the canvas where the drag put it.
        QCOMPARE(m.VScroll1->Value(), 3);
        QCOMPARE(m.picPrint.Top, 10 - 28 * 3);
        QVERIFY(QTest::qWaitFor([&] { return m.canvasView->hasFocus(); }));
        QCOMPARE(m.VScroll1->focusPolicy(), Qt::NoFocus);
        m.hide();
    }

    void firstEditBlockVariants()
    {
        MainWindow &m = mainWindow();
        m.Form_Load();
        // The first argument shows lblFile[0], clears the three document flags and enables both
        // save controls; Save As stays off until the second argument is true.
        m.FirstEditBlock(true, false);
        QVERIFY(m.lblFile[0].Visible);
        QVERIFY(!doc().IsUntouched && !doc().IsFresh && !doc().IsSaved);
        QVERIFY(m.mnuFileSave->isEnabled());
        QVERIFY(m.tlbSave->isEnabled());
        QVERIFY(!m.mnuFileSaveAs->isEnabled());
        m.FirstEditBlock(true, true);
        QVERIFY(m.mnuFileSaveAs->isEnabled());
    }
};

// Builds the test application and runs the slots, with init called before each test.
QTEST_MAIN(TstMainWindowStart)
#include "tst_mainwindow_start.moc"
