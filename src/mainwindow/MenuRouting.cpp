// The main window's menus and toolbar: which routine or window each item and
// button reaches, the two menu openings that follow the "FILE 01" label, the
// pickers chosen by country, the graphic editor chosen by colour mode, and the
// current graphic set with its instruction messages.
#include "comm/SendWindow.h"
#include "model/AppContext.h"
#include "commands/SignFunctionsWindow.h"
#include "commands/AllInOneWindow.h"
#include "commands/AlarmWindow.h"
#include "commands/ScheduleWindow.h"
#include "commands/WorkingTimeWindow.h"
#include "editor/CanvasSelection.h"
#include "graphics/GraphicWindowsRouting.h"
#include "mainwindow/SendWindowLink.h"
#include "mainwindow/ToolbarIcons.h"
#include "mainwindow/AboutBox.h"
#include "mainwindow/MainWindow.h"
#include "model/CanvasItems.h"
#include "mainwindow/SignSetupWindow.h"
#include "pickers/ExtendedCharPicker.h"
#include "pickers/ListPickers.h"
#include "pickers/PicturePickers.h"
#include "pickers/RecolorPictures.h"
#include "platform/Seam.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QToolBar>


namespace {

// Caption of both graphic-set message boxes below; the button set and icon are chosen at each
// call.
const char *const kTitle = "Prompt:";
// The filter's description and pattern are separated by a bar, and chooseGraphicList hands the
// string to the seam's open dialog unchanged.
const char *const kListFilter = "List file(*.Lst)|*.Lst";

// Asked before the current graphic set is changed.
const char *const kChangeSetLines[] = {
    "      If you change the graphic set,you must store the corresponding graphic",
    "set to Vorrant Software.",
    "       The step of creating current graphic set is:",
    "1):Please Select 'Vorrant Software' menu ->'Execution Lattice' menu.",
    "2):When appear a window,please select 'File' menu ->'Create Sending List'menu.",
    "3):At this time a dialog appearing,'All graphics by user defined'is the dots by",
    "     user create previously.You can use left_mouse to select one graphic and ",
    "     double click left mouse to add the selected graphic to the 'Current graphic list'",
    "     and then press the 'Sending' button to store the 'Current graphic list' to ",
    "     Vorrant Software.",
    "Are you continue?",
};

// Shown the first time a user graphic is inserted while no graphic set is chosen.
const char *const kNoSetLines[] = {
    "      User can create more than eight graphics,but the Vorrant Software can store",
    "eight graphics at most.So you must specify a graphic set as the current graphic set.",
    " The step of creating current graphic set is:",
    "1):Please Select 'Vorrant Software' menu ->'Edit'->'Execution Lattice' menu.",
    "2):When appear a window,please select 'File' menu ->'Create Sending List'menu.",
    "3):At this time a dialog appearing,'All graphics by user defined'is the dots by",
    "     user create previously.You can use left_mouse to select one graphic and ",
    "     double click left mouse to add the selected graphic to the 'Current graphic list'",
    "     and then press the 'Save' button to store the 'Current graphic list' to the hard",
    "     disk,So you can use this disk file to display.",
};

// N is deduced from the array, so a line added to kChangeSetLines or kNoSetLines needs no count
// anywhere else.
template <size_t N>
QString joinLines(const char *const (&lines)[N])
{
    QStringList out;
    for (const char *l : lines)
        out << QString::fromLatin1(l);
    // Lines are read as Latin-1 and joined with CR LF, so the message box shows one line per array
    // entry.
    return out.join(QStringLiteral("\r\n"));
}

// The list dialog of the graphic set: a graphic list chosen for opening, or
// an empty name when the user chose none.
QString chooseGraphicList(MainWindow &m)
{
    // An empty start folder leaves the choice of folder to the dialog; callers read an empty
    // result as no graphic set chosen.
    return platform::seam().openFileName(&m, QStringLiteral("Open"), QString(),
                                         QString::fromLatin1(kListFilter));
}

// Shows a window modally, owned by the main window.
void showOwned(QWidget &w)
{
    // Every picker and command window is parented for modality to the program's one main window,
    // whichever routine asked for it.
    platform::seam().showModal(&w, &mainWindow());
}

} // namespace


// Needs buildMenus to have filled menuItems and toolButtons and created mnuFile and tlbTool first;
// each name given to on must be a key in menuItems.
void MainWindow::wireMenus()
{
    using namespace CanvasItems;
    auto item = [this](const char *name) {
        // QHash::value yields nullptr for an unknown name, which the assertion reports in debug
        // builds.
        QAction *a = menuItems.value(QString::fromLatin1(name));
        Q_ASSERT_X(a, "wireMenus", name);
        return a;
    };
    // A name missing from menuItems leaves that item unconnected; the run function is moved into
    // the slot, and the slot's context object is the window.
    auto on = [this, &item](const char *name, std::function<void()> run) {
        if (QAction *a = item(name))
            connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    };
    // A routine of another part of the main window, reported to onRoute first.
    auto routed = [this](const char *routine, void (MainWindow::*fn)()) {
        // The routine's name is reported before the member runs, so onRoute sees the same name
        // whether a menu item or a toolbar button ran it.
        return [this, routine, fn] {
            if (onRoute)
                onRoute(QString::fromLatin1(routine));
            (this->*fn)();
        };
    };

    // File
    connect(mnuFile, &QMenu::aboutToShow, this, &MainWindow::mnuFile_Click);
    // These names match the route calls in tlbTool_ButtonClick, so File menu and toolbar report
    // identically.
    on("mnuFileNew", routed("mnuFileNew_Click", &MainWindow::mnuFileNew_Click));
    on("mnuFileOpen", routed("mnuFileOpen_Click", &MainWindow::mnuFileOpen_Click));
    on("mnuFileSave", routed("mnuFileSave_Click", &MainWindow::mnuFileSave_Click));
    on("mnuFileSaveAs", routed("mnuFileSaveAs_Click", &MainWindow::mnuFileSaveAs_Click));
    on("mnuFileClose", routed("mnuFileClose_Click", &MainWindow::mnuFileClose_Click));
    // Options is not routed; only document, label, insertion and canvas commands report to
    // onRoute.
    on("mnuFileOptions", [this] { mnuFileOptions_Click(); });
    on("mnuFileExit", routed("mnuFileExit_Click", &MainWindow::mnuFileExit_Click));

    // Edit > Item: Add is Ctrl+Enter on the canvas.
    on("mnuAdd", [this] {
        // Reported as the key call it makes, so onRoute sees Add the same way as Ctrl+Enter typed
        // on the canvas.
        if (onRoute)
            onRoute(QStringLiteral("picPrint_KeyDown(13,2)"));
        // Key code 13 with shift value 2 is the Ctrl+Enter named in the comment above.
        picPrint_KeyDown(13, 2);
    });
    // Edit's Delete and Joint reach the same two routines as the label pop-up, under the same
    // route names.
    on("mnuDelete", routed("mnuFilePopDelete_Click", &MainWindow::mnuFilePopDelete_Click));
    on("mnuJoint", routed("mnuFilePopCombine_Click", &MainWindow::mnuFilePopCombine_Click));
    // The label pop-up runs the same two routines.
    on("mnuFilePopCombine", routed("mnuFilePopCombine_Click", &MainWindow::mnuFilePopCombine_Click));
    on("mnuFilePopDelete", routed("mnuFilePopDelete_Click", &MainWindow::mnuFilePopDelete_Click));

    // Edit > Insert Special
    auto time = [this](int code) {
        // The format code is captured by value, so each item keeps its own; the route name carries
        // it, e.g. mnuPopTime_Click(24).
        return [this, code] {
            if (onRoute)
                onRoute(QStringLiteral("mnuPopTime_Click(%1)").arg(code));
            mnuPopTime_Click(code);
        };
    };
    auto date = [this](int code) {
        return [this, code] {
            if (onRoute)
                onRoute(QStringLiteral("mnuPopDate_Click(%1)").arg(code));
            mnuPopDate_Click(code);
        };
    };
    // Codes as the header lists them: 14, 24, 25 for time, 15, 26, 27, 28 for date.
    on("mnuTime12", time(14));
    on("mnuTime12AP", time(24));
    on("mnuTime24", time(25));
    on("mdy", date(15));
    on("ymd", date(26));
    on("mdy2", date(27));
    on("dmy", date(28));
    on("mnuBeep", [this] { mnuPopBeep_Click(); });
    on("mnuSymbols", [this] {
        // The shown selection is forgotten before the picker opens, as it is for beep, extended
        // characters, user graphics and the hidden pop-up's items.
        ClearSelection();
        showOwned(symbolPicker());
    });
    on("mnuBuiltGraphic", [this] {
        ClearSelection();
        showOwned(builtInGraphicPicker());
    });
    on("mnuExtCha", [this] { mnuExtCha_Click(); });
    on("mnuAnimation", [this] {
        ClearSelection();
        showOwned(cartoonPicker());
    });
    on("mnuTemperature", routed("mnuTemperature_Click", &MainWindow::mnuTemperature_Click));

    // The hidden pop-up menu, never popped up: the only way to the mode,
    // speed and stay-time pickers.
    auto *mnuPop = new QMenu(this);
    // Given an object name like the other menus, so it can be found by name.
    mnuPop->setObjectName(QStringLiteral("mnuPop"));
    // Unlike on, popItem creates the action itself and registers it in menuItems under its name;
    // its slot forgets the selection before every run.
    auto popItem = [this, mnuPop](const char *name, const char *caption, std::function<void()> run) {
        QAction *a = mnuPop->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        menuItems.insert(QString::fromLatin1(name), a);
        connect(a, &QAction::triggered, this, [this, run = std::move(run)] {
            ClearSelection();
            run();
        });
    };
    // Mode, speed and stay-time pickers are reached only through these actions; symbols, animation
    // and beep repeat Edit items.
    popItem("mnuPopMethod", "Insert Moving type", [] { showOwned(modePicker()); });
    popItem("mnuPopSymbol", "Symbols", [] { showOwned(symbolPicker()); });
    popItem("mnuPopAnimation", "Animation", [] { showOwned(cartoonPicker()); });
    popItem("mnuPopBeep", "Beep", [this] { mnuPopBeep_Click(); });
    popItem("mnuPopSpeed", "Speed", [] { showOwned(speedPicker()); });
    popItem("mnuPopDelay", "Pauses", [] { showOwned(stayTimePicker()); });

    // Edit > Insert User's Graphic, Execute Lattice
    on("insert", [this] {
        // Insert forgets the selection before asking for a set or showing the picker; Change,
        // which only picks a set, leaves it.
        ClearSelection();
        mnuPopInsertUser_Click();
    });
    on("change", [this] { mnuPopInsertSet_Click(); });
    on("mnuFileExect", [this] { mnuMSExecuteLattice_Click(); });
    // The graphic list (over an editor) and the command dialogs open the
    // send window over themselves.
    graphics::openSendWindow = [](QWidget *owner) {
        // The send window gets the shared window values each time, before it is shown over the
        // given owner.
        sendWindow().Values = &windowValues();
        ShowSendWindow(owner);
    };
    // Both hooks hold the same function, so graphic lists and command dialogs open the send window
    // the same way.
    commands::openSendWindow = graphics::openSendWindow;

    // Send
    if (QMenu *send = item("mnuMSSend")->menu())
        connect(send, &QMenu::aboutToShow, this, &MainWindow::mnuMSSend_Click);
    // Window and Send File here, and mnuMSSendDisk and mnuMSSendText below, reach the same two
    // routines under two item names each.
    on("mnuWindow", routed("mnuMSSendText_Click", &MainWindow::mnuMSSendText_Click));
    on("mnuSendFile", routed("mnuMSSendDisk_Click", &MainWindow::mnuMSSendDisk_Click));
    on("mnuSTD", [this] {
        // The request travels as a flag in the shared context, set before the send window opens,
        // not as an argument.
        app.Requests.ReqSetTime = true;
        OpenSendWindow();
    });
    on("mnuWT", [this] {
        // Working time sets its flag and opens its own window instead of the send window.
        app.Requests.ReqWorkTimeOn = true;
        showOwned(workingTimeWindow());
    });
    on("mnuAlarm", [] { showOwned(alarmWindow()); });
    on("mnuSchedule", [] { showOwned(scheduleWindow()); });
    on("mnuSpeCommand", [] { showOwned(signFunctionsWindow()); });
    on("HAlarmOn", [this] {
        // On and Off both raise ReqHourlyAlarm; HourlyAlarmOn alone tells them apart.
        app.Requests.ReqHourlyAlarm = true;
        app.Requests.HourlyAlarmOn = true;
        OpenSendWindow();
    });
    on("HAarmOff", [this] {
        app.Requests.ReqHourlyAlarm = true;
        app.Requests.HourlyAlarmOn = false;
        OpenSendWindow();
    });
    on("mnuMSTest", [this] {
        app.Requests.ReqTest = true;
        OpenSendWindow();
    });
    on("mnuMSSendDisk", routed("mnuMSSendDisk_Click", &MainWindow::mnuMSSendDisk_Click));
    on("mnuMSSendText", routed("mnuMSSendText_Click", &MainWindow::mnuMSSendText_Click));
    on("mnuMSExecuteLattice", [this] { mnuMSExecuteLattice_Click(); });
    on("mnuMSSpecialFunction", [] { showOwned(allInOneWindow()); });

    // About
    on("mnuAboutProgram", [this] { mnuAboutProgram_Click(); });

    // Toolbar
    tlbTool->setIconSize(QSize(16, 16));
    // Each toolbar action gets its icon by index and a slot that passes that index to
    // tlbTool_ButtonClick.
    for (auto it = toolButtons.cbegin(); it != toolButtons.cend(); ++it) {
        const int index = it.key();
        it.value()->setIcon(toolbarIcon(index));
        connect(it.value(), &QAction::triggered, this, [this, index] { tlbTool_ButtonClick(index); });
    }

    // The pickers read the boxes and insert through this window's editor.
    pickers::setEditor([]() -> editor::CanvasEditor * { return mainWindowExists() ? &mainWindow().Editor : nullptr; });
    // A recoloured selection redraws symbols and extended characters from
    // the pickers' pictures.
    Editor.setPickerPictures(&pickers::recolorPictures());
}

void MainWindow::mnuFile_Click()
{
    // Runs as the File menu is about to show, so Save As is enabled exactly while label 0 is
    // visible at that moment.
    mnuFileSaveAs->setEnabled(lblFile[0].Visible);
}

void MainWindow::mnuMSSend_Click()
{
    // A missing mnuWindow leaves nothing to enable; otherwise it follows label 0's visibility like
    // Save As.
    if (QAction *w = menuItems.value(QStringLiteral("mnuWindow")))
        w->setEnabled(lblFile[0].Visible);
}

void MainWindow::tlbTool_ButtonClick(int index)
{
    // Case 7 is not reported, as the Execute Lattice menu items are not; every other case reports
    // before running.
    auto route = [this](const char *routine) {
        if (onRoute)
            onRoute(QString::fromLatin1(routine));
    };
    // Indexes other than 1, 3, 5, 7, 9 and 11 do nothing.
    switch (index) {
    case 1:
        route("mnuFileNew_Click");
        mnuFileNew_Click();
        break;
    case 3:
        route("mnuFileOpen_Click");
        mnuFileOpen_Click();
        break;
    case 5:
        route("mnuFileSave_Click");
        mnuFileSave_Click();
        break;
    case 7:
        mnuMSExecuteLattice_Click();
        break;
    case 9:
        route("mnuMSSendText_Click");
        mnuMSSendText_Click();
        break;
    case 11:
        route("mnuFileExit_Click");
        mnuFileExit_Click();
        break;
    default:
        break;
    }
}

void MainWindow::mnuExtCha_Click()
{
    ClearSelection();
    // The country's picker, with the stretch and advance of the font chosen now.
    if (ExtendedCharPicker *w = extCharPickerFor(app.Sign.Country)) {
        w->ScaleFromFont();
        showOwned(*w);
    }
}

void MainWindow::mnuMSExecuteLattice_Click()
{
    // IsSingleColor alone picks between the two graphic editors.
    if (app.Sign.IsSingleColor)
        showOwned(singleColorEditor());
    else
        showOwned(twoColorEditor());
}

void MainWindow::mnuPopInsertSet_Click()
{
    // Any answer other than Yes keeps GraphicSetFile and GraphicSetChosen as they were.
    const int answer = platform::seam().msgBox(joinLines(kChangeSetLines), platform::YesNo,
                                               platform::NoIcon, QString::fromLatin1(kTitle));
    if (answer != platform::Yes)
        return;
    // After Yes, a cancelled dialog empties GraphicSetFile and clears GraphicSetChosen, so the
    // next user-graphic insertion shows the notice again.
    const QString name = chooseGraphicList(*this);
    app.Inserts.GraphicSetFile = name;
    GraphicSetChosen = !name.isEmpty();
}

void MainWindow::mnuPopInsertUser_Click()
{
    // With a set chosen the picker opens at once; without one the notice and list dialog come
    // first, and only a named list lets the picker open.
    if (!GraphicSetChosen) {
        platform::seam().msgBox(joinLines(kNoSetLines), platform::OKOnly, platform::NoIcon,
                                QString::fromLatin1(kTitle));
        const QString name = chooseGraphicList(*this);
        app.Inserts.GraphicSetFile = name;
        if (name.isEmpty()) {
            GraphicSetChosen = false;
            return;
        }
        GraphicSetChosen = true;
    }
    showOwned(userGraphicPicker());
}

void MainWindow::mnuPopBeep_Click()
{
    ClearSelection();
    showOwned(beepPicker());
}

void MainWindow::mnuFileOptions_Click()
{
    // QPointer turns null once the window is destroyed, which the check after showModal relies on.
    QPointer<SignSetupWindow> w = new SignSetupWindow(this);
    w->setObjectName(QStringLiteral("SignSetupWindow"));
    w->atStartup = false;
    platform::seam().showModal(w, this);
    // An accepted OK unloads the window itself; otherwise it goes now.
    if (w)
        w->deleteLater();
}

void MainWindow::mnuAboutProgram_Click()
{
    showOwned(aboutBox());
}
