// Menus and toolbar of the main window: where each item and button leads
// (windows shown modally through the seam, routines reached, request flags
// set), the pickers by country, the graphic editor by colour mode, the two
// menu openings that follow "FILE 01", the current graphic set with its
// instructions, and the caret timer while the opened windows are loaded.
#include "FakeSeam.h"
#include "AppState.h"
#include "comm/SendWindow.h"
#include "ModelCheck.h"
#include "mainwindow/AboutBox.h"
#include "mainwindow/MainWindow.h"
#include "model/CanvasItems.h"
#include "platform/ProgramDir.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace CanvasItems;

namespace {

// The request flags as one number, so that a table row can name them.
enum Flag { Test = 1, SetTime = 2, Hourly = 4, HourlyOn = 8, WorkTimeOn = 16 };
// Packs the five request booleans into one Flag bitmask so a table row can hold them as a single
// int. For example, ReqTest and ReqSetTime both set give 1 | 2 = 3. Any request not listed here,
// such as ReqWorkTimeOff, never shows up in a comparison made through this value.
int flags()
{
    return (requests().ReqTest ? Test : 0) | (requests().ReqSetTime ? SetTime : 0) | (requests().ReqHourlyAlarm ? Hourly : 0) |
           (requests().HourlyAlarmOn ? HourlyOn : 0) | (requests().ReqWorkTimeOn ? WorkTimeOn : 0);
}

// "menu:NAME" triggers a menu item, "tool:N" a toolbar button.
void trigger(const QString &what)
{
    // The prefix picks the map. "tool:" and "menu:" are both five characters, so mid(5) strips
    // either one: "tool:7" looks up toolButtons[7] and "menu:mnuAdd" looks up menuItems["mnuAdd"].
    // Any text without the "tool:" prefix is looked up as a menu name.
    MainWindow &m = mainWindow();
    QAction *a = nullptr;
    if (what.startsWith(QLatin1String("tool:")))
        a = m.toolButtons.value(what.mid(5).toInt());
    else
        a = m.menuItems.value(what.mid(5));
    // A missing entry records a failure and returns from this helper only. The calling test keeps
    // running and its later checks report what did not happen.
    QVERIFY2(a, qPrintable(what));
    // QAction::trigger does nothing on a disabled action, and saveAsAndWindowFollowFile01 relies
    // on that to show that a disabled item runs no route.
    a->trigger();
}

// The OK-only prompt expected before the first insert when no graphic set is chosen. It is
// compared character for character, including the CR-LF line ends and leading blanks, so any
// change to the window's wording breaks graphicSetFlow.
const QString kSetMissing = QStringLiteral(
    "      User can create more than eight graphics,but the Vorrant Software can store\r\n"
    "eight graphics at most.So you must specify a graphic set as the current graphic set.\r\n"
    " The step of creating current graphic set is:\r\n"
    "1):Please Select 'Vorrant Software' menu ->'Edit'->'Execution Lattice' menu.\r\n"
    "2):When appear a window,please select 'File' menu ->'Create Sending List'menu.\r\n"
    "3):At this time a dialog appearing,'All graphics by user defined'is the dots by\r\n"
    "     user create previously.You can use left_mouse to select one graphic and \r\n"
    "     double click left mouse to add the selected graphic to the 'Current graphic list'\r\n"
    "     and then press the 'Save' button to store the 'Current graphic list' to the hard\r\n"
    "     disk,So you can use this disk file to display.");

// The Yes/No prompt expected when the "change" item is chosen. Like kSetMissing, it must match the
// window's text exactly.
const QString kSetChange = QStringLiteral(
    "      If you change the graphic set,you must store the corresponding graphic\r\n"
    "set to Vorrant Software.\r\n"
    "       The step of creating current graphic set is:\r\n"
    "1):Please Select 'Vorrant Software' menu ->'Execution Lattice' menu.\r\n"
    "2):When appear a window,please select 'File' menu ->'Create Sending List'menu.\r\n"
    "3):At this time a dialog appearing,'All graphics by user defined'is the dots by\r\n"
    "     user create previously.You can use left_mouse to select one graphic and \r\n"
    "     double click left mouse to add the selected graphic to the 'Current graphic list'\r\n"
    "     and then press the 'Sending' button to store the 'Current graphic list' to \r\n"
    "     Vorrant Software.\r\n"
    "Are you continue?");

} // namespace

// Every test function and data row starts from a new main window and a new fake seam, built by
// init through fresh(). Tests that need other seam behaviour replace onShowModal after that.
class TstMenus : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Owned through a raw pointer: created in fresh(), replaced on each fresh(), and deleted in
    // cleanupTestCase. It is null until the first init, and deleting null is harmless.
    FakeSeamScope *fake = nullptr;
    // Route names reported by the main window through onRoute, in the order they were reported;
    // tests compare the whole list, so an extra route fails.
    QStringList routes;
    // Caret timer interval sampled at the moment each modal window is shown, one entry per window.
    QList<int> intervalsWhileShown;
    // flags() sampled at the same moments as intervalsWhileShown, one entry per shown window.
    QList<int> flagsWhileShown;

    // Dereferences fake without a check, so it is valid only after fresh() has run; init
    // guarantees that before every test.
    FakeSeam &seam() { return fake->seam; }

    // A fresh main window; every modal window is closed by the "user" at once.
    void fresh(bool singleColor, const QString &country)
    {
        // The previous scope is destroyed before the next is created, so at most one FakeSeamScope
        // exists at a time.
        delete fake;
        fake = new FakeSeamScope;
        // The colour mode is fixed when the window is built; executeLatticeByColourMode passes
        // true here to get the single-colour editor.
        freshMainWindow(singleColor);
        // Set after the window is built because the extended-characters item reads the country
        // when it is triggered.
        sign().Country = country;
        routes.clear();
        intervalsWhileShown.clear();
        flagsWhileShown.clear();
        MainWindow &m = mainWindow();
        // 600 is a baseline the tests can recognise: a window that changes the interval shows 10
        // in intervalsWhileShown, and a later 600 proves it was restored.
        m.caretTimer.setInterval(600);
        // Each route the window reports is appended to routes instead of being checked here, so a
        // row can compare the full sequence.
        m.onRoute = [this](const QString &r) { routes << r; };
        // The default hook acts as a user who closes every modal window at once. It first records
        // the interval and flags as they are while the window is up, then closes the window so the
        // modal call returns.
        seam().onShowModal = [this](QWidget *w) {
            intervalsWhileShown << mainWindow().caretTimer.interval();
            flagsWhileShown << flags();
            w->close();
        };
    }

private slots:
    // Points the program directory at the temporary directory, which lives as long as the test
    // object, so anything the window writes stays inside it.
    void initTestCase() { platform::setProgramDir(dir.path()); }
    // Runs before each test function and each data row: a two-colour window with country "Greek",
    // so the default extended-characters picker is GreekCharPicker.
    void init() { fresh(false, QStringLiteral("Greek")); }
    // The seam scope is deleted before the main window is destroyed, the reverse of the order
    // fresh() builds them.
    void cleanupTestCase()
    {
        delete fake;
        fake = nullptr;
        destroyMainWindow();
    }

    // Checks captions, the four File shortcuts, which items are hidden, and the six toolbar
    // buttons with distinct pictures.
    void captionsShortcutsAndHiddenItems()
    {
        MainWindow &m = mainWindow();
        const QList<QPair<const char *, QKeySequence>> shortcuts{
            {"mnuFileNew", QKeySequence(Qt::CTRL | Qt::Key_N)},
            {"mnuFileOpen", QKeySequence(Qt::CTRL | Qt::Key_O)},
            {"mnuFileSave", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"mnuFileExit", QKeySequence(Qt::CTRL | Qt::Key_E)}};
        for (const auto &s : shortcuts)
            QCOMPARE(m.menuItems.value(s.first)->shortcut(), s.second);
        // Hidden items can never be chosen, and none of them has a shortcut.
        for (const char *hidden : {"mnuFileOptions", "mnuClear", "mnuCut", "mnuCopy", "mnuPaste",
                                   "mnuGraphic", "mnuWT", "mnuMSSendDisk", "mnuMSSendText",
                                   "mnuMSExecuteLattice", "mnuMSSpecialFunction", "mnuMSDotNumber"}) {
            // QVERIFY2 returns on failure, so the shortcut check on the next lines only runs once
            // the action is known to be non-null.
            QAction *a = m.menuItems.value(hidden);
            QVERIFY2(a && !a->isVisible(), hidden);
            QVERIFY2(a->shortcut().isEmpty(), hidden);
        }
        // About and Format are submenus, so their visibility lives on menuAction() and not on the
        // QMenu.
        QMenu *about = m.findChild<QMenu *>("mnuAbout");
        QVERIFY(about && !about->menuAction()->isVisible());
        QMenu *format = m.findChild<QMenu *>("mnuFormat");
        QVERIFY(format && !format->menuAction()->isVisible());
        for (const char *shown : {"mnuFileNew", "mnuAdd", "mnuExtCha", "mnuTemperature", "insert",
                                  "change", "mnuFileExect", "mnuWindow", "mnuSendFile", "mnuSTD",
                                  "mnuAlarm", "mnuSchedule", "mnuSpeCommand", "HAlarmOn",
                                  "HAarmOff", "mnuMSTest"})
            QVERIFY2(m.menuItems.value(shown)->isVisible(), shown);
        // Captions are compared exactly, including the trailing blanks in "yyyy-mm-dd Format " and
        // "Options "; keys such as "HAarmOff" are used as registered.
        QCOMPARE(m.menuItems.value("HAarmOff")->text(), QString("Hourly Alarm Off"));
        QCOMPARE(m.menuItems.value("ymd")->text(), QString("yyyy-mm-dd Format "));
        QCOMPARE(m.menuItems.value("mnuFileOptions")->text(), QString("Options "));

        // Six buttons with captions and drawn pictures at the odd indexes.
        const QStringList captions{"New", "Open", "Save", "Execute lattice", "Send", "Exit"};
        // Each icon rendered at 16x16 must differ from every earlier one, so no two buttons share
        // a picture.
        QList<QImage> pictures;
        for (int i = 0; i < 6; ++i) {
            // 2 * i + 1 gives indexes 1, 3, 5, 7, 9 and 11. With the size check of 6 below, no
            // other index holds an entry.
            QAction *b = m.toolButtons.value(2 * i + 1);
            QVERIFY(b);
            QCOMPARE(b->text(), captions[i]);
            QVERIFY(!b->icon().isNull());
            const QImage picture = b->icon().pixmap(16, 16).toImage();
            QVERIFY2(!pictures.contains(picture), qPrintable(captions[i]));
            pictures << picture;
        }
        QCOMPARE(m.toolButtons.size(), 6);
    }

    // One row per menu item or toolbar button, giving the modal windows it shows through the seam,
    // the routes it reports, and the request flags expected.
    void routingTable_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("edited");     // FirstEditBlock first (Save enabled)
        QTest::addColumn<QStringList>("windows");
        QTest::addColumn<QStringList>("reached");
        QTest::addColumn<int>("flagsShown");   // request flags while the window is open
        const QStringList none;
        // Keeps each row on one line; name is the row tag, and the columns are in the order
        // addColumn declared them.
        auto row = [](const char *name, const QString &what, bool edited, const QStringList &windows,
                      const QStringList &reached, int flagsShown) {
            QTest::newRow(name) << what << edited << windows << reached << flagsShown;
        };
        // File
        row("New", "menu:mnuFileNew", false, none, {"mnuFileNew_Click"}, 0);
        row("Open", "menu:mnuFileOpen", false, none, {"mnuFileOpen_Click"}, 0);
        // Without FirstEditBlock, Save does nothing at all: no route, no window.
        row("Save while fresh", "menu:mnuFileSave", false, none, none, 0);
        row("Save", "menu:mnuFileSave", true, none, {"mnuFileSave_Click"}, 0);
        row("Save As", "menu:mnuFileSaveAs", true, none, {"mnuFileSaveAs_Click"}, 0);
        row("Clear", "menu:mnuFileClose", false, none, {"mnuFileClose_Click"}, 0);
        row("Options", "menu:mnuFileOptions", false, {"SignSetupWindow"}, none, 0);
        row("Exit", "menu:mnuFileExit", false, none, {"mnuFileExit_Click"}, 0);
        // Edit
        row("Item Add", "menu:mnuAdd", false, none, {"picPrint_KeyDown(13,2)"}, 0);
        row("Item Delete", "menu:mnuDelete", false, none, {"mnuFilePopDelete_Click"}, 0);
        row("Item Joint", "menu:mnuJoint", false, none, {"mnuFilePopCombine_Click"}, 0);
        row("label Combine", "menu:mnuFilePopCombine", false, none, {"mnuFilePopCombine_Click"}, 0);
        row("label Delete", "menu:mnuFilePopDelete", false, none, {"mnuFilePopDelete_Click"}, 0);
        // The number in parentheses is the argument reported with the route. Each time and date
        // format passes its own value, for example 14 for Time 12 and 26 for yyyy-mm-dd.
        row("Time 12", "menu:mnuTime12", false, none, {"mnuPopTime_Click(14)"}, 0);
        row("Time 12 AM/PM", "menu:mnuTime12AP", false, none, {"mnuPopTime_Click(24)"}, 0);
        row("Time 24", "menu:mnuTime24", false, none, {"mnuPopTime_Click(25)"}, 0);
        row("Date mm/dd/yyyy", "menu:mdy", false, none, {"mnuPopDate_Click(15)"}, 0);
        row("Date yyyy-mm-dd", "menu:ymd", false, none, {"mnuPopDate_Click(26)"}, 0);
        row("Date mm-dd-yyyy", "menu:mdy2", false, none, {"mnuPopDate_Click(27)"}, 0);
        row("Date dd/mm/yyyy", "menu:dmy", false, none, {"mnuPopDate_Click(28)"}, 0);
        row("Beep", "menu:mnuBeep", false, {"BeepPicker"}, none, 0);
        row("Symbols", "menu:mnuSymbols", false, {"SymbolPicker"}, none, 0);
        row("Built-in Graphic", "menu:mnuBuiltGraphic", false, {"BuiltInGraphicPicker"}, none, 0);
        row("Extended Characters", "menu:mnuExtCha", false, {"GreekCharPicker"}, none, 0);
        row("Cartoon", "menu:mnuAnimation", false, {"CartoonPicker"}, none, 0);
        row("Temperature", "menu:mnuTemperature", false, none, {"mnuTemperature_Click"}, 0);
        // The hidden pop-up menu (never popped up).
        row("pop-up Insert Moving type", "menu:mnuPopMethod", false, {"ModePicker"}, none, 0);
        row("pop-up Symbols", "menu:mnuPopSymbol", false, {"SymbolPicker"}, none, 0);
        row("pop-up Animation", "menu:mnuPopAnimation", false, {"CartoonPicker"}, none, 0);
        row("pop-up Beep", "menu:mnuPopBeep", false, {"BeepPicker"}, none, 0);
        row("pop-up Speed", "menu:mnuPopSpeed", false, {"SpeedPicker"}, none, 0);
        row("pop-up Pauses", "menu:mnuPopDelay", false, {"StayTimePicker"}, none, 0);
        row("Execute Lattice", "menu:mnuFileExect", false, {"TwoColorEditor"}, none, 0);
        // Hidden Edit items that do nothing when triggered: no route, no window, no flag.
        for (const char *hidden : {"mnuClear", "mnuCut", "mnuCopy", "mnuPaste", "mnuGraphic"})
            row(hidden, QStringLiteral("menu:%1").arg(hidden), false, none, none, 0);
        // Send
        row("Window", "menu:mnuWindow", false, none, {"mnuMSSendText_Click"}, 0);
        row("File", "menu:mnuSendFile", false, none, {"mnuMSSendDisk_Click"}, 0);
        // SetTime (2) is already set when the send window is shown, which the test reads through
        // flagsWhileShown.
        row("Set Time/Date", "menu:mnuSTD", false, {"SendWindow"}, none, SetTime);
        row("Working Time", "menu:mnuWT", false, {"WorkingTimeWindow"}, none, WorkTimeOn);
        row("Alarm", "menu:mnuAlarm", false, {"AlarmWindow"}, none, 0);
        row("Schedule", "menu:mnuSchedule", false, {"ScheduleWindow"}, none, 0);
        row("Special Command", "menu:mnuSpeCommand", false, {"SignFunctionsWindow"}, none, 0);
        // Hourly | HourlyOn is 4 | 8 = 12; the Off item below sets only Hourly, giving 4.
        row("Hourly Alarm On", "menu:HAlarmOn", false, {"SendWindow"}, none, Hourly | HourlyOn);
        row("Hourly Alarm Off", "menu:HAarmOff", false, {"SendWindow"}, none, Hourly);
        row("Test", "menu:mnuMSTest", false, {"SendWindow"}, none, Test);
        row("From File (hidden)", "menu:mnuMSSendDisk", false, none, {"mnuMSSendDisk_Click"}, 0);
        row("Window Content (hidden)", "menu:mnuMSSendText", false, none, {"mnuMSSendText_Click"}, 0);
        row("Execute lattice (hidden)", "menu:mnuMSExecuteLattice", false, {"TwoColorEditor"}, none, 0);
        row("Special Function (hidden)", "menu:mnuMSSpecialFunction", false, {"AllInOneWindow"}, none, 0);
        // This hidden item triggers nothing observable.
        row("Moving Sign Option", "menu:mnuMSDotNumber", false, none, none, 0);
        row("About", "menu:mnuAboutProgram", false, {"AboutBox"}, none, 0);
        // Toolbar
        row("tool New", "tool:1", false, none, {"mnuFileNew_Click"}, 0);
        row("tool Open", "tool:3", false, none, {"mnuFileOpen_Click"}, 0);
        row("tool Save while fresh", "tool:5", false, none, none, 0);
        row("tool Save", "tool:5", true, none, {"mnuFileSave_Click"}, 0);
        row("tool Execute lattice", "tool:7", false, {"TwoColorEditor"}, none, 0);
        row("tool Send", "tool:9", false, none, {"mnuMSSendText_Click"}, 0);
        row("tool Exit", "tool:11", false, none, {"mnuFileExit_Click"}, 0);
    }
    // Runs one routing row on the window that init has just built.
    void routingTable()
    {
        QFETCH(QString, what);
        QFETCH(bool, edited);
        QFETCH(QStringList, windows);
        QFETCH(QStringList, reached);
        QFETCH(int, flagsShown);
        // Must come before the trigger so that Save is enabled when the rows marked edited fire
        // it.
        if (edited)
            mainWindow().FirstEditBlock();
        trigger(what);
        // Compared before the window checks so that a wrong route is reported first.
        QCOMPARE(routes, reached);
        // A routine of another part may open windows of its own; the windows
        // opened by the route itself are checked where no routine is reached.
        if (reached.isEmpty())
            QCOMPARE(seam().shownWindows, windows);
        // Every window opened here is modal and opens with its request already
        // set; what the window does with the request when it closes is its own.
        if (!windows.isEmpty() && reached.isEmpty())
            QCOMPARE(flagsWhileShown, QList<int>{flagsShown});
        else
            QCOMPARE(flags(), flagsShown);
    }

    // Even with Save enabled by FirstEditBlock, indexes below the range (-1), the even ones and
    // those past 11 produce no route, no window and no message.
    void toolbarIndexWithoutEntryDoesNothing()
    {
        MainWindow &m = mainWindow();
        m.FirstEditBlock();
        for (int index : {-1, 0, 2, 4, 6, 8, 10, 12, 13})
            m.tlbTool_ButtonClick(index);
        QVERIFY(routes.isEmpty());
        QVERIFY(seam().shownWindows.isEmpty());
        QVERIFY(seam().messages.isEmpty());
    }

    // Each request item sets its own request on top of any set before, and
    // the hourly-alarm items give the value to send either way.
    void requestItemsSetTheirRequest()
    {
        // This hook does not close the window, so one send window stays open while all five items
        // fire and the request flags pile up. The trace is 4|8=12, then Off clears HourlyOn to 4,
        // Test gives 4|1=5, Set Time gives 5|2=7, and On again gives 7|8=15.
        seam().onShowModal = [this](QWidget *) { flagsWhileShown << flags(); };
        trigger("menu:HAlarmOn");
        trigger("menu:HAarmOff");
        trigger("menu:mnuMSTest");
        trigger("menu:mnuSTD");
        trigger("menu:HAlarmOn");
        QCOMPARE(flagsWhileShown, QList<int>({Hourly | HourlyOn, Hourly, Hourly | Test,
                                             Hourly | Test | SetTime, Hourly | HourlyOn | Test | SetTime}));
        QCOMPARE(seam().shownWindows, QStringList(5, "SendWindow"));
        // Closes the send window the hook above left open.
        sendWindow().close();   // as the user leaves it
    }

    // The country is matched exactly: case, trailing blanks and unknown names all open no picker;
    // "American" shares the West European picker.
    void extendedCharactersByCountry_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("window");
        QTest::newRow("West Europe") << "West Europe" << "WestEuropeanCharPicker";
        QTest::newRow("American") << "American" << "WestEuropeanCharPicker";
        QTest::newRow("Greek") << "Greek" << "GreekCharPicker";
        QTest::newRow("Bulgaria") << "Bulgaria" << "BulgarianCharPicker";
        QTest::newRow("Turkey") << "Turkey" << "TurkishCharPicker";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("other case") << "turkey" << "";
        QTest::newRow("trailing blank") << "Greek " << "";
        QTest::newRow("typed by the user") << "Germany" << "";
    }
    // Runs for every country row, whether or not a picker opens.
    void extendedCharactersByCountry()
    {
        QFETCH(QString, country);
        QFETCH(QString, window);
        sign().Country = country;
        // A reversed range, start 1 and end 0, marked active. The item must clear it even when no
        // picker opens.
        doc().Sel.SelActive = true;   // a shown selection is cleared first, picker or not
        doc().Sel.SelStart = 1;
        doc().Sel.SelEnd = 0;
        trigger("menu:mnuExtCha");
        // An empty window name in the row means nothing is shown.
        QCOMPARE(seam().shownWindows, window.isEmpty() ? QStringList() : QStringList{window});
        QVERIFY(!doc().Sel.SelActive);
        // An unknown country gives no message either; the item silently does nothing beyond
        // clearing the selection.
        QVERIFY(seam().messages.isEmpty());
        // The pickers leave the caret timer alone.
        for (int interval : intervalsWhileShown)
            QCOMPARE(interval, 600);
        QCOMPARE(mainWindow().caretTimer.interval(), 600);
    }

    // Three routes times two colour modes make six rows; addRow formats the tag from the route,
    // for example "single, tool:7".
    void executeLatticeByColourMode_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("window");
        for (const char *what : {"menu:mnuFileExect", "menu:mnuMSExecuteLattice", "tool:7"}) {
            QTest::addRow("single, %s", what) << true << what << "SingleColorEditor";
            QTest::addRow("double, %s", what) << false << what << "TwoColorEditor";
        }
    }
    // Each row builds its own window because the colour mode is fixed at construction; "American"
    // keeps the country out of play.
    void executeLatticeByColourMode()
    {
        QFETCH(bool, single);
        QFETCH(QString, what);
        QFETCH(QString, window);
        fresh(single, QStringLiteral("American"));
        trigger(what);
        QCOMPARE(seam().shownWindows, QStringList{window});
        // The editor stops the caret blink while loaded and starts it when it unloads.
        QCOMPARE(intervalsWhileShown, QList<int>{10});
        // Back to the 600 baseline once the editor has closed.
        QCOMPARE(mainWindow().caretTimer.interval(), 600);
        // Loaded anew the next time.
        trigger(what);
        // The list is not cleared between triggers, so a second 10 shows the editor stopped the
        // blink again on its second load.
        QCOMPARE(intervalsWhileShown, QList<int>({10, 10}));
    }

    // "whileShown" is the interval sampled when the window is shown, and "after" is the interval
    // once the trigger has returned.
    void caretTimerWhileWindowsAreLoaded_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("whileShown");
        QTest::addColumn<int>("after");
        // The special-function window stops the blink while loaded and restores 600 after.
        QTest::newRow("Special Function") << "menu:mnuMSSpecialFunction" << 10 << 600;
        // The command dialogs stop the blink when they load and leave it so.
        QTest::newRow("Alarm") << "menu:mnuAlarm" << 10 << 10;
        QTest::newRow("Schedule") << "menu:mnuSchedule" << 10 << 10;
        QTest::newRow("Working Time") << "menu:mnuWT" << 10 << 10;
        QTest::newRow("send window") << "menu:mnuMSTest" << 10 << 10;
        // The about box never touches the timer.
        QTest::newRow("About") << "menu:mnuAboutProgram" << 600 << 600;
    }
    // Starts from the 600 baseline set in fresh().
    void caretTimerWhileWindowsAreLoaded()
    {
        QFETCH(QString, what);
        QFETCH(int, whileShown);
        QFETCH(int, after);
        trigger(what);
        QCOMPARE(intervalsWhileShown, QList<int>{whileShown});
        QCOMPARE(mainWindow().caretTimer.interval(), after);
    }

    // The working-time window asks for the times to be set while it is loaded
    // (not for them to be switched off) and withdraws both when it closes, so
    // a later Send > Window sends the message.
    void workingTimeRequestLastsWhileItsWindowIsLoaded()
    {
        // Set beforehand so the test can show that loading the window clears it.
        requests().ReqWorkTimeOff = true;
        QList<bool> offWhileShown;
        // Replaces the default hook to also sample ReqWorkTimeOff, which flags() leaves out, and
        // still closes the window at once.
        seam().onShowModal = [&](QWidget *w) {
            flagsWhileShown << flags();
            offWhileShown << requests().ReqWorkTimeOff;
            w->close();
        };
        trigger("menu:mnuWT");
        // While shown, only WorkTimeOn (16) is set, and the earlier Off request has been cleared.
        QCOMPARE(flagsWhileShown, QList<int>{WorkTimeOn});
        QCOMPARE(offWhileShown, QList<bool>{false});
        // After the window closes, neither request remains.
        QVERIFY(!requests().ReqWorkTimeOn);
        QVERIFY(!requests().ReqWorkTimeOff);
    }

    // Each visibility of "FILE 01" is paired with both starting states, so every row shows the
    // item being changed or kept by the menu.
    void saveAsAndWindowFollowFile01_data()
    {
        QTest::addColumn<bool>("file01");
        QTest::addColumn<bool>("enabledBefore");
        QTest::newRow("hidden, was enabled") << false << true;
        QTest::newRow("hidden, was disabled") << false << false;
        QTest::newRow("shown, was disabled") << true << false;
        QTest::newRow("shown, was enabled") << true << true;
    }
    // Opening File sets Save As to the visibility of "FILE 01"; opening Send does the same for
    // Window. Neither opening touches Save or Window Content.
    void saveAsAndWindowFollowFile01()
    {
        QFETCH(bool, file01);
        QFETCH(bool, enabledBefore);
        MainWindow &m = mainWindow();
        QAction *window = m.menuItems.value("mnuWindow");
        QAction *windowContent = m.menuItems.value("mnuMSSendText");
        QMenu *send = m.menuItems.value("mnuMSSend")->menu();
        QVERIFY(send);
        // The first file label stands for "FILE 01"; its Visible value is what both menus copy
        // when they open.
        m.lblFile[0].Visible = file01;
        m.mnuFileSaveAs->setEnabled(enabledBefore);
        window->setEnabled(enabledBefore);
        // Baselines for the items the menus must leave alone.
        const bool saveBefore = m.mnuFileSave->isEnabled();
        const bool contentBefore = windowContent->isEnabled();

        // Emitting aboutToShow acts as opening the menu without popping it up.
        emit m.mnuFile->aboutToShow();
        QCOMPARE(m.mnuFileSaveAs->isEnabled(), file01);
        QCOMPARE(window->isEnabled(), enabledBefore);   // only its own menu touches it
        emit send->aboutToShow();
        // Only the Send menu's opening brings Window in line with "FILE 01".
        QCOMPARE(window->isEnabled(), file01);
        QCOMPARE(m.mnuFileSave->isEnabled(), saveBefore);
        QCOMPARE(windowContent->isEnabled(), contentBefore);
        // A disabled item runs nothing.
        window->trigger();
        // With "FILE 01" shown, Window is enabled and reaches mnuMSSendText_Click; otherwise the
        // disabled action runs nothing.
        QCOMPARE(routes, file01 ? QStringList{"mnuMSSendText_Click"} : QStringList());
    }

    // After a save had disabled both, the File menu enables Save As again
    // whenever "FILE 01" is shown; Save itself stays disabled.
    void saveAsAfterSave()
    {
        // Checks that Save As comes back after a save has disabled both it and Save.
        MainWindow &m = mainWindow();
        m.FirstEditBlock();
        // FirstEditBlock has made "FILE 01" visible, which the File menu reads below.
        QVERIFY(m.lblFile[0].Visible);
        // With both arguments false, Save, Save As and the toolbar Save end up disabled.
        m.setSaveEnabled(false, false);
        emit m.mnuFile->aboutToShow();
        QVERIFY(m.mnuFileSaveAs->isEnabled());
        QVERIFY(!m.mnuFileSave->isEnabled());
        QVERIFY(!m.tlbSave->isEnabled());
    }

    // Walks the current graphic set through a first insert, a repeat insert, and change answered
    // No, Yes with a list, and Yes with none.
    void graphicSetFlow()
    {
        MainWindow &m = mainWindow();
        QVERIFY(!m.GraphicSetChosen);
        doc().Sel.SelActive = true;
        // First insert: the instructions, then the list dialog; a list chosen
        // opens the picker.
        seam().openAnswers << "/data/set1.Lst";
        trigger("menu:insert");
        QVERIFY(!doc().Sel.SelActive);
        QCOMPARE(seam().messages.size(), 1);
        QCOMPARE(seam().messages[0].text, kSetMissing);
        QCOMPARE(seam().messages[0].title, QString("Prompt:"));
        QCOMPARE(seam().messages[0].buttons, int(platform::OKOnly));
        // The filter is passed in its description|pattern form.
        QCOMPARE(seam().openFilters, QStringList{"List file(*.Lst)|*.Lst"});
        QCOMPARE(inserts().GraphicSetFile, QString("/data/set1.Lst"));
        QVERIFY(m.GraphicSetChosen);
        QCOMPARE(seam().shownWindows, QStringList{"UserGraphicPicker"});

        // The next insert opens the picker at once.
        trigger("menu:insert");
        // Counts unchanged: with a set chosen, insert shows no prompt and no file dialog, only the
        // picker.
        QCOMPARE(seam().messages.size(), 1);
        QCOMPARE(seam().openFilters.size(), 1);
        QCOMPARE(seam().shownWindows, QStringList({"UserGraphicPicker", "UserGraphicPicker"}));

        // Change graphic set answered No changes nothing.
        seam().answers << platform::No;
        trigger("menu:change");
        QCOMPARE(seam().messages.size(), 2);
        QCOMPARE(seam().messages[1].text, kSetChange);
        QCOMPARE(seam().messages[1].title, QString("Prompt:"));
        QCOMPARE(seam().messages[1].buttons, int(platform::YesNo));
        // Answering No opens no file dialog, and the set and its flag stay as they were.
        QCOMPARE(seam().openFilters.size(), 1);
        QCOMPARE(inserts().GraphicSetFile, QString("/data/set1.Lst"));
        QVERIFY(m.GraphicSetChosen);

        // Yes and another list: it becomes the current set; no picker opens.
        seam().answers << platform::Yes;
        seam().openAnswers << "/data/set2.Lst";
        trigger("menu:change");
        QCOMPARE(seam().openFilters.size(), 2);
        QCOMPARE(seam().openFilters[1], QString("List file(*.Lst)|*.Lst"));
        QCOMPARE(inserts().GraphicSetFile, QString("/data/set2.Lst"));
        QVERIFY(m.GraphicSetChosen);
        // Changing the set opens no picker, so only the two from the inserts remain.
        QCOMPARE(seam().shownWindows.size(), 2);

        // Yes and no list chosen: no current set any more; the next insert
        // shows the instructions again.
        seam().answers << platform::Yes;
        trigger("menu:change");
        QCOMPARE(inserts().GraphicSetFile, QString());
        QVERIFY(!m.GraphicSetChosen);
        trigger("menu:insert");
        // The messages number five: the first insert, change No, change Yes, change Yes, and this
        // insert. Index 4 is the missing-set prompt again.
        QCOMPARE(seam().messages.size(), 5);
        QCOMPARE(seam().messages[4].text, kSetMissing);
        QCOMPARE(seam().shownWindows.size(), 2);
    }

    // An empty answer to the list dialog leaves no set chosen and opens no picker.
    void insertWithNoListChosenOpensNothing()
    {
        MainWindow &m = mainWindow();
        seam().openAnswers << "";
        trigger("menu:insert");
        QCOMPARE(seam().messages.size(), 1);
        QCOMPARE(seam().openFilters.size(), 1);
        QVERIFY(!m.GraphicSetChosen);
        QVERIFY(seam().shownWindows.isEmpty());
        // Asked again next time.
        trigger("menu:insert");
        QCOMPARE(seam().messages.size(), 2);
        QCOMPARE(seam().openFilters.size(), 2);
        QVERIFY(seam().shownWindows.isEmpty());
        // Ends with the shared model check from ModelCheck.h.
        VERIFY_MODEL();
    }

    void aboutBox()
    {
        // A QPointer becomes null if the box is deleted, so the checks below fail instead of
        // touching a destroyed widget.
        QPointer<AboutBox> shown;
        seam().onShowModal = [&shown](QWidget *w) {
            shown = dynamic_cast<AboutBox *>(w);
            w->close();
        };
        trigger("menu:mnuAboutProgram");
        QVERIFY(shown);
        QCOMPARE(shown->windowTitle(), QString("About Lumetra"));
        // Fixed size 313x143, with no minimise or maximise buttons.
        QCOMPARE(shown->size(), QSize(313, 143));
        const Qt::WindowFlags f = shown->windowFlags();
        QVERIFY(!(f & Qt::WindowMinimizeButtonHint) && !(f & Qt::WindowMaximizeButtonHint));
        // The link to the maker's page is hidden and leads nowhere.
        QVERIFY(shown->lblLink->isHidden());
        QVERIFY(shown->lblLink->text().isEmpty());
        QVERIFY(!shown->lblLink->openExternalLinks());
        // Every frame drawn around the link is hidden along with it.
        for (QFrame *line : shown->linkLines)
            QVERIFY(line->isHidden());
        QVERIFY(seam().messages.isEmpty());
    }
};

QTEST_MAIN(TstMenus)
#include "tst_menus.moc"
