/*
 * Builds and runs the main editing window: one global instance reached through mainWindow(), a
 * strip of list boxes above a black panel that holds the label strip, the canvas view and a
 * vertical scroll bar, plus menus and a toolbar whose actions are kept by name. Form_Load first
 * checks for a second instance and for a usable program folder; only then does Form_LoadFill fill
 * the boxes, and Begin resets the document, labels, canvas offsets and scroll bar. Scrolling moves
 * picPrint.Top and picLine.Top together in 28-pixel rows. The editor reaches the window through
 * the small accessors at the end.
 */
#include "mainwindow/MainWindow.h"
#include "model/AppContext.h"
#include "mainwindow/CanvasView.h"
#include "mainwindow/MessageFiles.h"
#include "mainwindow/SendWindowLink.h"
#include "comm/SendWindow.h"
#include "editor/CanvasSelection.h"
#include "model/GlyphRenderer.h"
#include "model/CanvasItems.h"
#include "platform/Seam.h"
#include "platform/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>


namespace {
// The single window: set by mainWindow() or by the constructor itself, and cleared by
// destroyMainWindow and by the destructor.
MainWindow *g_main = nullptr;

// The black panel below the box strip, and the canvas's scroll bar in it.
constexpr int kPanelTop = 33;
// The panel never grows past this height; placePanel clamps it to this.
constexpr int kPanelHeight = 353;
constexpr int kScrollBarWidth = 17;
// Four pixels shorter than the panel; placePanel keeps the bar at the smaller of this and the
// panel's height.
constexpr int kScrollBarHeight = 349;

// Order matters: Begin selects index 2, and cmbFont_Click compares the text of three of these
// entries.
const char *const kFonts[] = {"5*6 Short", "5*11 Short & Wide", "7*6 [Default]", "7*11 Wide",
                              "7*9 ", "7*17 Extra Wide", "Small Font"};
// A single-colour sign gets only the first two entries; Begin's choice of index 1 exists in both
// lists.
const char *const kColors[] = {"Red", "Bright Red", "Orange", "Bright Orange", "Yellow",
                               "Bright Yellow", "Green", "Bright Green", "Layer Mix(Rainbow)",
                               "Bright Layer Mix(Rainbow)", "Vertical Mix", "Saw Tooth Mix",
                               "Green on Red", "Red on Green", "Orange on Red", "Yellow on Green"};
} // namespace

MainWindow &mainWindow()
{
    // The constructor also stores itself in g_main, so a call made while it runs returns the
    // window being built instead of making a second one.
    if (!g_main)
        g_main = new MainWindow();
    return *g_main;
}

bool mainWindowExists() { return g_main != nullptr; }

void destroyMainWindow()
{
    // The destructor clears g_main as well; setting it here keeps it null after the delete.
    delete g_main;
    g_main = nullptr;
}

MainWindow::MainWindow() : app(model::app()), picPrint(app.Doc.picPrint), Editor(app.Doc, app.Inserts, *this)
{
    // Routines called while the window is being made reach it as mainWindow().
    if (!g_main)
        g_main = this;
    setWindowTitle(QStringLiteral("Vorrant Software"));
    for (int i = 0; i < int(lblFile.size()); ++i)
        lblFile[size_t(i)].Caption = QStringLiteral("FILE %1").arg(i + 1, 2, 10, QLatin1Char('0'));
    buildUi();
    buildMenus();
    Editor.InitItemPictures();
    caretTimer.setInterval(600);
    // This must follow buildUi: it wraps the picPrint.onRefresh callback that buildUi installs and
    // uses canvasView.
    installCanvasHandlers();
    app.MainWindow = this;
    // The send window asks the command windows for their values.
    sendWindow().Values = &windowValues();
    wireMenus();
    InstallFileCommands();
    InstallLabelHandlers();
}

MainWindow::~MainWindow()
{
    // The refresh callback captures this window; dropping it keeps a later refresh of the picture
    // from reaching a destroyed window.
    picPrint.onRefresh = nullptr;
    // Each shared pointer is cleared only if it still points at this window.
    if (app.MainWindow == this)
        app.MainWindow = nullptr;
    if (g_main == this)
        g_main = nullptr;
}

void MainWindow::buildUi()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);
    central->setStyleSheet(QString());

    QFont small = central->font();
    small.setPixelSize(11);
    // Captions use an 11-pixel font at fixed positions, each sized to its own text.
    auto addLabel = [central, small](const char *text, int x, int y) {
        auto *l = new QLabel(QString::fromLatin1(text), central);
        l->setFont(small);
        l->move(x, y);
        return l;
    };
    // The box strip (32 high) under the toolbar.
    addLabel("Font:", 8, 12);
    cmbFont = new platform::ListBox(central);
    cmbFont->setGeometry(40, 8, 97, 21);
    addLabel("Color:", 144, 12);
    cmbColor = new platform::ListBox(central);
    cmbColor->setGeometry(176, 8, 161, 21);
    addLabel("Mode:", 344, 12);
    lstMethod = new platform::ListBox(central);
    lstMethod->setGeometry(376, 8, 121, 21);
    addLabel("Speed:", 504, 12);
    lstSpeed = new platform::ListBox(central);
    lstSpeed->setGeometry(544, 8, 41, 21);
    addLabel("Stay Time:", 592, 12);
    lstDelay = new platform::ListBox(central);
    lstDelay->setGeometry(654, 8, 41, 21);
    // Only the font box is filled here; Form_LoadFill fills the others.
    for (const char *f : kFonts)
        cmbFont->AddItem(QString::fromLatin1(f));
    for (auto *box : {cmbFont, cmbColor, lstMethod, lstSpeed, lstDelay}) {
        // The boxes take focus only by click, so Tab never lands on them.
        box->setFocusPolicy(Qt::ClickFocus);
        // Sixteen visible entries let the full colour list drop down without scrolling.
        box->setMaxVisibleItems(16);
    }
    // The Mode, Speed and Stay Time boxes insert an item when an entry is
    // chosen, and a colour chosen recolours a shown selection: the wheel
    // passing over them must not choose one.
    for (auto *box : {cmbColor, lstMethod, lstSpeed, lstDelay})
        box->setWheelChooses(false);
    cmbFont->Click = [this] { cmbFont_Click(); };
    cmbColor->Click = [this] { cmbColor_Click(); };
    lstMethod->Click = [this] { lstMethod_Click(); };
    lstSpeed->Click = [this] { lstSpeed_Click(); };
    lstDelay->Click = [this] { lstDelay_Click(); };

    // The black panel with the label strip, the canvas and the scroll bar;
    // placePanel fits it to the window.
    picBack = new QWidget(central);
    // A starting geometry only; placePanel refits the panel on each resize.
    picBack->setGeometry(0, kPanelTop, 716, kPanelHeight);
    picBack->setAutoFillBackground(true);
    QPalette pal = picBack->palette();
    pal.setColor(QPalette::Window, Qt::black);
    picBack->setPalette(pal);

    labelStrip = new LabelStrip(this, picBack);
    // The strip is 80 wide at x 0; the canvas is 592 wide at x 104, the same x as picPrint.Left.
    labelStrip->setGeometry(0, 0, 80, kPanelHeight);
    canvasView = new CanvasView(this, picBack);
    canvasView->setGeometry(104, 0, 633 - 41, kPanelHeight);
    VScroll1 = new platform::ScrollBar(picBack);
    // Placed at 716 - 17 = 699, the panel's right edge at its starting width.
    VScroll1->setGeometry(716 - kScrollBarWidth, 0, kScrollBarWidth, kScrollBarHeight);
    VScroll1->setFocusPolicy(Qt::NoFocus);
    VScroll1->Change = [this] { VScroll1_Change(); };
    // Dragging the thumb moves the canvas at each position, not only when the value is settled.
    connect(VScroll1, &QScrollBar::sliderMoved, this, [this](int) {
        canvasView->setFocus();
        ResetVscroll();
    });

    picPrint.Left = 104;
    // Begin also sets 4 here; ResetVscroll uses 10 instead.
    picPrint.Top = 4;
    picLine.Left = -8;
    // Each picture's refresh repaints the widget that shows it.
    picPrint.onRefresh = [this] { canvasView->update(); };
    picLine.onRefresh = [this] { labelStrip->update(); };

    // The window starts at 716 by 387.
    resize(716, 417 - 30);
    // The filter catches resizes of the central widget so placePanel runs on each one.
    central->installEventFilter(this);
    // The boxes get the width their entries need when the window is shown;
    // then it is centred on the screen.
    platform::prepareWhenShown(this, platform::Placement::OnScreen);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == centralWidget() && e->type() == QEvent::Resize)
        placePanel();
    return QMainWindow::eventFilter(watched, e);
}

void MainWindow::placePanel()
{
    // The panel spans the window's width, however wide the fit of the boxes
    // above made it, and reaches down as far as the window shows (never more
    // than its own height); the canvas and the label strip keep their places
    // and their Top, only the part of them in view follows the panel.
    const QWidget *area = centralWidget();
    // An area 300 high gives 267, one 500 high gives 467 clamped to 353, and one under 33 gives 0.
    const int height = std::clamp(area->height() - kPanelTop, 0, kPanelHeight);
    picBack->setGeometry(0, kPanelTop, area->width(), height);
    // Widths and positions stay; only the heights follow the panel.
    labelStrip->resize(labelStrip->width(), height);
    canvasView->resize(canvasView->width(), height);
    // The scroll bar is the panel's right edge and shows both its arrows.
    VScroll1->setGeometry(picBack->width() - kScrollBarWidth, 0, kScrollBarWidth,
                          std::min(height, kScrollBarHeight));
}

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    // Each action is registered in menuItems under its object name, and gets a shortcut only if
    // one is given; the action is returned so the caller can hide or disable it.
    auto add = [this](QMenu *menu, const char *name, const QString &caption,
                      const QKeySequence &key = QKeySequence()) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        menuItems.insert(QString::fromLatin1(name), a);
        return a;
    };
    // The submenu's own action is registered too, so the submenu can be found and hidden by name.
    auto sub = [this](QMenu *parent, const char *name, const QString &caption) {
        QMenu *m = parent->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        menuItems.insert(QString::fromLatin1(name), m->menuAction());
        return m;
    };

    mnuFile = bar->addMenu(QStringLiteral("File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileNew = add(mnuFile, "mnuFileNew", QStringLiteral("New"), QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen = add(mnuFile, "mnuFileOpen", QStringLiteral("Open..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileSave = add(mnuFile, "mnuFileSave", QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFileSaveAs = add(mnuFile, "mnuFileSaveAs", QStringLiteral("Save As"));
    mnuFileClose = add(mnuFile, "mnuFileClose", QStringLiteral("Clear"));
    mnuFileOptions = add(mnuFile, "mnuFileOptions", QStringLiteral("Options "));
    mnuFileOptions->setVisible(false);
    mnuFile->addSeparator();
    mnuFileExit = add(mnuFile, "mnuFileExit", QStringLiteral("Exit"), QKeySequence(Qt::CTRL | Qt::Key_E));
    // Save and Save As stay off until FirstEditBlock turns them on.
    mnuFileSave->setEnabled(false);
    mnuFileSaveAs->setEnabled(false);

    QMenu *mnuEdit = bar->addMenu(QStringLiteral("Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    QMenu *mnuMes = sub(mnuEdit, "mnuMes", QStringLiteral("Item"));
    add(mnuMes, "mnuAdd", QStringLiteral("Add"));
    add(mnuMes, "mnuDelete", QStringLiteral("Delete"));
    add(mnuMes, "mnuJoint", QStringLiteral("Joint"));
    QMenu *mnuInsp = sub(mnuEdit, "mnuInsp", QStringLiteral("Insert Special"));
    QMenu *mnuTime = sub(mnuInsp, "mnuTime", QStringLiteral("Time"));
    add(mnuTime, "mnuTime12", QStringLiteral("12-hour format without AM/PM (no seconds)"));
    add(mnuTime, "mnuTime12AP", QStringLiteral("12-hour format with AM/PM (no seconds)"));
    add(mnuTime, "mnuTime24", QStringLiteral("24-hour format (no seconds)"));
    QMenu *mnuDate = sub(mnuInsp, "mnu_date", QStringLiteral("Date"));
    add(mnuDate, "mdy", QStringLiteral("mm/dd/yyyy Format"));
    add(mnuDate, "ymd", QStringLiteral("yyyy-mm-dd Format "));
    add(mnuDate, "mdy2", QStringLiteral("mm-dd-yyyy Format"));
    add(mnuDate, "dmy", QStringLiteral("dd/mm/yyyy Format"));
    add(mnuInsp, "mnuBeep", QStringLiteral("Beep"));
    add(mnuInsp, "mnuSymbols", QStringLiteral("Symbols"));
    add(mnuInsp, "mnuBuiltGraphic", QStringLiteral("Built-in Graphic"));
    mnuExtCha = add(mnuInsp, "mnuExtCha", QStringLiteral("Extended Characters"));
    add(mnuInsp, "mnuAnimation", QStringLiteral("Cartoon"));
    add(mnuInsp, "mnuTemperature", QStringLiteral("Temperature"));
    QMenu *graphic = sub(mnuEdit, "graphic", QStringLiteral("Insert User's Graphic"));
    add(graphic, "insert", QStringLiteral("Insert user's defined graphic"));
    add(graphic, "change", QStringLiteral("Change graphic set"));
    add(mnuEdit, "mnuFileExect", QStringLiteral("Execute Lattice"));
    // These Edit items are built but hidden, so they can still be looked up by name.
    for (const char *hidden : {"mnuClear", "mnuCut", "mnuCopy", "mnuPaste", "mnuGraphic"}) {
        // The static table of captions is built on the first pass only.
        static const QHash<QString, QString> caps{{"mnuClear", "Clear"}, {"mnuCut", "Cut"},
                                                  {"mnuCopy", "Copy"}, {"mnuPaste", "Paste"},
                                                  {"mnuGraphic", "Graphic..."}};
        add(mnuEdit, hidden, caps.value(QString::fromLatin1(hidden)))->setVisible(false);
    }
    // The lookup finds the entry the loop above inserted.
    menuItems.value(QStringLiteral("mnuClear"))->setEnabled(false);

    QMenu *mnuFormat = bar->addMenu(QStringLiteral("Format"));
    mnuFormat->setObjectName(QStringLiteral("mnuFormat"));
    // The Format actions are not registered in menuItems, and the whole menu is hidden.
    for (const char *c : {"Font...", "Color...", "Mode...", "Speed...", "Stay Time"})
        mnuFormat->addAction(QString::fromLatin1(c));
    mnuFormat->menuAction()->setVisible(false);

    QMenu *mnuMSSend = bar->addMenu(QStringLiteral("Send"));
    mnuMSSend->setObjectName(QStringLiteral("mnuMSSend"));
    menuItems.insert(QStringLiteral("mnuMSSend"), mnuMSSend->menuAction());
    add(mnuMSSend, "mnuWindow", QStringLiteral("Window"));
    add(mnuMSSend, "mnuSendFile", QStringLiteral("File"));
    add(mnuMSSend, "mnuSTD", QStringLiteral("Set Time/Date"));
    add(mnuMSSend, "mnuWT", QStringLiteral("Working Time"))->setVisible(false);
    add(mnuMSSend, "mnuAlarm", QStringLiteral("Alarm"));
    add(mnuMSSend, "mnuSchedule", QStringLiteral("Schedule..."));
    add(mnuMSSend, "mnuSpeCommand", QStringLiteral("Special Command"));
    add(mnuMSSend, "HAlarmOn", QStringLiteral("Hourly Alarm On"));
    add(mnuMSSend, "HAarmOff", QStringLiteral("Hourly Alarm Off"));
    add(mnuMSSend, "mnuMSTest", QStringLiteral("Test"));
    add(mnuMSSend, "mnuMSSendDisk", QString::fromUtf8("From File\u2026"))->setVisible(false);
    add(mnuMSSend, "mnuMSSendText", QStringLiteral("Window Content"))->setVisible(false);
    add(mnuMSSend, "mnuMSExecuteLattice", QStringLiteral("Execute lattice"))->setVisible(false);
    add(mnuMSSend, "mnuMSSpecialFunction", QStringLiteral("Special Function"))->setVisible(false);
    QAction *dot = add(mnuMSSend, "mnuMSDotNumber", QStringLiteral("Moving Sign Option..."));
    dot->setVisible(false);
    dot->setEnabled(false);

    QMenu *mnuAbout = bar->addMenu(QStringLiteral("About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    add(mnuAbout, "mnuAboutProgram", QStringLiteral("About"));
    mnuAbout->menuAction()->setVisible(false);

    // The label pop-up menu.
    mnuFilePop = new QMenu(this);
    add(mnuFilePop, "mnuFilePopCombine", QStringLiteral("Combine file"));
    add(mnuFilePop, "mnuFilePopDelete", QStringLiteral("Delete file"));

    // Toolbar: New, Open, Save, Execute lattice, Send, Exit with separators.
    tlbTool = addToolBar(QStringLiteral("tlbTool"));
    tlbTool->setMovable(false);
    tlbTool->setFixedHeight(38);
    tlbTool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const char *const buttons[] = {"New", "Open", "Save", "Execute lattice", "Send", "Exit"};
    for (int i = 0; i < 6; ++i) {
        QAction *a = tlbTool->addAction(QString::fromLatin1(buttons[i]));
        // The keys are odd numbers, 1, 3, ... 11, since the separators take the even places: Save
        // at i = 2 gets 5, which is the key tlbSave is looked up by.
        const int index = 2 * i + 1;
        a->setData(index);
        toolButtons.insert(index, a);
        tlbTool->addSeparator();
    }
    tlbSave = toolButtons.value(5);
    tlbSave->setEnabled(false);
}

void MainWindow::refreshCanvas()
{
    // The checks let this run before the widgets exist.
    if (canvasView)
        canvasView->update();
    if (labelStrip)
        labelStrip->update();
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    // Without onClose every close is accepted; with it, the handler decides.
    if (onClose)
        onClose(e);
    else
        e->accept();
}

void MainWindow::Form_Load()
{
    IsSecondInstance = false;
    // A second copy shows a message, marks itself, quits and fills nothing.
    if (platform::seam().isSecondInstance()) {
        platform::seam().msgBox(QStringLiteral(" The program is running . . .!"), platform::OKOnly,
                                platform::Information);
        IsSecondInstance = true;
        platform::seam().quit();
        return;
    }
    // A folder the lock cannot be made in cannot keep the settings either:
    // said once, and this copy ends the same way.
    const QString folderProblem = platform::seam().programDirProblem();
    if (!folderProblem.isEmpty()) {
        platform::seam().msgBox(folderProblem, platform::OKOnly, platform::Critical);
        // A folder problem is flagged the same way as a second copy, so both end alike.
        IsSecondInstance = true;
        platform::seam().quit();
        return;
    }
    Form_LoadFill();
}

void MainWindow::Form_LoadFill()
{
    using namespace CanvasItems;
    using namespace GlyphCells;
    // Clearing first keeps repeated calls, such as refillBoxes, from doubling the entries.
    lstMethod->Clear();
    for (const char *m : CanvasItems::kModeNames)
        lstMethod->AddItem(QString::fromLatin1(m));
    lstMethod->setListIndex(0);
    app.Inserts.TimeFormatCode = 14;
    app.Inserts.DateFormatCode = 15;
    // boxClick always leaves ComboInsertOn true, so the flag is cleared again after each default
    // is set, to keep the next default from inserting an item.
    ComboInsertOn = false;
    lstSpeed->Clear();
    for (int i = 1; i <= 8; ++i)
        lstSpeed->AddItem(QString::number(i));
    // Index 4 is speed "5"; for Stay Time, index 3 is "4s".
    lstSpeed->setListIndex(4);
    ComboInsertOn = false;
    lstDelay->Clear();
    for (int i = 1; i <= 8; ++i)
        lstDelay->AddItem(QStringLiteral("%1s").arg(i));
    lstDelay->setListIndex(3);
    cmbColor->Clear();
    // A single-colour sign offers only "Red" and "Bright Red".
    const int colours = app.Sign.IsSingleColor ? 2 : 16;
    for (int i = 0; i < colours; ++i)
        cmbColor->AddItem(QString::fromLatin1(kColors[i]));
    Begin();
    // Begin leaves insertion off; from here on, choosing in a box inserts an item.
    ComboInsertOn = true;
}

void MainWindow::Begin()
{
    picLine.setHeight(CanvasItems::kCanvasBaseHeight);
    cmbFont->setListIndex(2);
    cmbColor->setListIndex(1);
    // Both drawing pictures start again at their top-left corner.
    for (auto *p : {&Editor.PicEdit, &Editor.Glyphs.picTemp}) {
        p->CurrentX = 0;
        p->CurrentY = 0;
    }
    for (auto *p : {&Editor.PicEdit, &PicBuff, &Editor.Glyphs.picTemp})
        p->setBackColor(qRgb(0, 0, 0));
    // Every label is hidden with white, opaque text; FirstEditBlock shows "FILE 01" again on the
    // first edit.
    for (auto &l : lblFile) {
        l.Visible = false;
        l.ForeColor = qRgb(255, 255, 255);
        l.Opaque = true;
    }
    // The document restarts with the font and colour indices just set, 2 and 1.
    app.Doc.Reset(cmbFont->ListIndex(), cmbColor->ListIndex());
    // Save is off, so Save As is switched off too (see setSaveEnabled).
    setSaveEnabled(false, false);
    ComboInsertOn = false;
    Editor.PlaceCaret();
    picPrint.Top = 4;
    picLine.Top = 0;
    // A 0 to 0 range: nothing to scroll on an empty canvas.
    VScroll1->setMin(0);
    VScroll1->setMax(0);
    VScroll1->setSmallChange(1);
    VScroll1->setLargeChange(1);
    VScroll1->setValue(0);
    refreshCanvas();
}

void MainWindow::cmbFont_Click()
{
    if (canvasView)
        canvasView->setFocus();
    ClearSelection();
    const QString t = cmbFont->Text();
    // These three fonts hide the Extended Characters item.
    const bool hide = t == QLatin1String("5*6 Short") || t == QLatin1String("5*11 Short & Wide") ||
                      t == QLatin1String("Small Font");
    if (mnuExtCha)
        mnuExtCha->setVisible(!hide);
}

void MainWindow::cmbColor_Click()
{
    using namespace CanvasItems;
    using namespace GlyphCells;
    if (canvasView)
        canvasView->setFocus();
    if (app.Doc.Sel.SelActive) {
        // The range starts one past the lower end: SelStart 5 and SelEnd 2 give items 3 to 5;
        // equal ends give a first one past the last.
        int first = std::min(app.Doc.Sel.SelStart, app.Doc.Sel.SelEnd) + 1;
        int last = std::max(app.Doc.Sel.SelStart, app.Doc.Sel.SelEnd);
        if (app.Doc.Sel.SelStart == app.Doc.Sel.SelEnd) {
            first = app.Doc.Sel.SelStart + 1;
            last = app.Doc.Sel.SelEnd;
        }
        // The bounds are copied before the selection is cleared.
        ClearSelection();
        CanvasSelection::RecolorItems(Editor, first, last);
    }
}

void MainWindow::FirstEditBlock(bool showFile01, bool enableSaveAs)
{
    using namespace CanvasItems;
    using namespace GlyphCells;
    if (showFile01)
        showLabel(0, true);
    // All three document flags drop together on the first edit.
    app.Doc.IsUntouched = false;
    app.Doc.IsSaved = false;
    app.Doc.IsFresh = false;
    setSaveEnabled(true, enableSaveAs);
}

void MainWindow::setSaveEnabled(bool save, bool saveAs)
{
    if (tlbSave)
        tlbSave->setEnabled(save);
    if (mnuFileSave)
        mnuFileSave->setEnabled(save);
    // Save As changes only when it is being enabled or when Save is being disabled: (true, true)
    // enables both, (false, false) disables both, and (true, false) leaves Save As as it was.
    if (mnuFileSaveAs && (saveAs || !save))
        mnuFileSaveAs->setEnabled(saveAs);
}

void MainWindow::showLabel(int index, bool visible)
{
    // An out-of-range index is ignored.
    if (index < 0 || index >= int(lblFile.size()))
        return;
    lblFile[size_t(index)].Visible = visible;
    if (labelStrip)
        labelStrip->update();
}

void MainWindow::ResetVscroll()
{
    using namespace CanvasItems;
    using namespace GlyphCells;
    // Up to ten rows fit without scrolling. With more, e.g. 15 rows, the maximum is 5, the value
    // is clamped to it, and a value of 3 puts Top at 10 - 28 * 3 = -74.
    if (app.Doc.RowCount <= 10) {
        VScroll1->setMax(0);
        VScroll1->setValue(0);
        picPrint.Top = 10;
    } else {
        VScroll1->setMax(app.Doc.RowCount - 10);
        if (VScroll1->Value() > VScroll1->Max())
            VScroll1->setValue(VScroll1->Max());
        picPrint.Top = 10 - 28 * VScroll1->Value();
    }
    // The label strip scrolls with the canvas.
    picLine.Top = picPrint.Top;
    refreshCanvas();
}

void MainWindow::VScroll1_Change()
{
    if (canvasView)
        canvasView->setFocus();
    ResetVscroll();
    refreshCanvas();
}

void MainWindow::ClearSelection() { CanvasSelection::ClearSelection(Editor); }

// ---- the editor's view ------------------------------------------------------------

int MainWindow::fontIndex() const { return cmbFont->ListIndex(); }
int MainWindow::colorIndex() const { return cmbColor->ListIndex(); }
int MainWindow::fontCount() const { return cmbFont->ListCount(); }
int MainWindow::colorCount() const { return cmbColor->ListCount(); }
void MainWindow::setFontIndex(int index) { cmbFont->setListIndex(index); }
void MainWindow::setColorIndex(int index) { cmbColor->setListIndex(index); }
void MainWindow::showFontIndex(int index) { cmbFont->showEntry(index); }

// Form_LoadFill ends in Begin, so this also resets the document, the labels and the scroll bar.
void MainWindow::refillBoxes()
{
    lstMethod->Clear();
    lstSpeed->Clear();
    lstDelay->Clear();
    Form_LoadFill();
}

int MainWindow::scrollValue() const { return VScroll1->Value(); }
int MainWindow::scrollMax() const { return VScroll1->Max(); }
void MainWindow::setScrollMax(int rows) { VScroll1->setMax(rows); }
void MainWindow::setScrollValue(int value) { VScroll1->setValue(value); }

void MainWindow::scrollToEnd(int rows)
{
    // Signals are blocked while the maximum and value change, then VScroll1_Change runs once to
    // apply the final value.
    VScroll1->blockSignals(true);
    VScroll1->setMax(rows);
    VScroll1->setValue(rows);
    VScroll1->blockSignals(false);
    VScroll1_Change();
}

void MainWindow::setCanvasTop(int top)
{
    picPrint.Top = top;
    picLine.Top = top;
}

void MainWindow::setStripHeight(int height)
{
    if (picLine.Height() != height)
        picLine.setHeight(height);
}

void MainWindow::showCaret(int x, int y)
{
    // The caret is always 2 by 30 pixels; only its place changes.
    Cur.Width = 2;
    Cur.Height = 30;
    Cur.Left = x;
    Cur.Top = y;
    refreshCanvas();
}

// This only sets the flag; the next repaint shows the caret.
void MainWindow::caretOn() { Cur.Visible = true; }

void MainWindow::repaintRows(int firstRow, int lastRow)
{
    // The label strip follows a canvas whose height or offset changed.
    if (picLine.Height() != picPrint.Height() || picLine.Top != picPrint.Top)
        picPrint_Resize();
    if (!canvasView)
        return;
    // Rows count from 1: row 1 starts at picPrint.Top, and rows 4 to 5 start three row heights
    // lower and span two row heights.
    const int top = picPrint.Top + (firstRow - 1) * CanvasItems::kRowHeight;
    const int height = (lastRow - firstRow + 1) * CanvasItems::kRowHeight;
    canvasView->update(QRect(0, top, canvasView->width(), height));
}

void MainWindow::focusCanvas()
{
    if (canvasView)
        canvasView->setFocus();
}

// The index must lie within lblFile; it is not checked here.
platform::FileLabel &MainWindow::label(int index) { return lblFile[size_t(index)]; }

void MainWindow::refreshLabels() { picLine.Refresh(); }

void MainWindow::deleteMessageUnasked()
{
    // The flag is on only for this one delete; later deletes from the menu leave it off.
    DeleteNoAsk = true;
    mnuFilePopDelete_Click();
    DeleteNoAsk = false;
}
