#include "mainwindow/frmMain.h"
#include "mainwindow/CanvasView.h"
#include "mainwindow/MessageFiles.h"
#include "editor/SelfFuction.h"
#include "model/GlyphRenderer.h"
#include "model/Module1.h"
#include "platform/Seam.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

namespace {
FrmMain *g_main = nullptr;

const char *const kFonts[] = {"5*6 Short", "5*11 Short & Wide", "7*6 [Default]", "7*11 Wide",
                              "7*9 ", "7*17 Extra Wide", "Small Font"};
const char *const kColors[] = {"Red", "Bright Red", "Orange", "Bright Orange", "Yellow",
                               "Bright Yellow", "Green", "Bright Green", "Layer Mix(Rainbow)",
                               "Bright Layer Mix(Rainbow)", "Vertical Mix", "Saw Tooth Mix",
                               "Green on Red", "Red on Green", "Orange on Red", "Yellow on Green"};
} // namespace

const char *const FrmMain::kModes[24] = {
    "Cyclic", "Immediate", "Open from Right", "Open from Left", "Open from Center",
    "Open to Center", "Cover from Center", "Cover from Right", "Cover from Left",
    "Cover to Center", "Scroll Up", "Scroll Down", "Interlace to Center", "Interlace Cover",
    "Cover Up", "Cover Down", "Scan Line", "Explode", "Pac Man", "Fall & Stack", "Shoot",
    "Flash", "Random", "Slide In"};

FrmMain &frmMain()
{
    if (!g_main)
        g_main = new FrmMain();
    return *g_main;
}

bool frmMainExists() { return g_main != nullptr; }

void frmMainDestroy()
{
    delete g_main;
    g_main = nullptr;
}

FrmMain::FrmMain()
{
    // Routines called while the window is being made reach it as frmMain().
    if (!g_main)
        g_main = this;
    setWindowTitle(QStringLiteral("Vorrant Software"));
    for (int i = 0; i < int(lblFile.size()); ++i)
        lblFile[size_t(i)].Caption = QStringLiteral("FILE %1").arg(i + 1, 2, 10, QLatin1Char('0'));
    picMethod.assign(25, platform::PictureBox(80, 28));
    picSpeed.assign(8, platform::PictureBox(80, 28));
    picPause.assign(8, platform::PictureBox(80, 28));
    picTemp.ForeColor = qRgb(0, 0, 0);
    PicEdit.FontSize = 27;
    picTemp.FontSize = 24;
    picTemp1.FontSize = 8.25;
    buildUi();
    buildMenus();
    Module1::InitPatternPictures();
    InitItemPictures();
    Timer1.setInterval(600);
    installCanvasHandlers();
    wireMenus();
    InstallFileCommands();
    InstallLabelHandlers();
}

FrmMain::~FrmMain()
{
    if (g_main == this)
        g_main = nullptr;
}

void FrmMain::buildUi()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);
    central->setStyleSheet(QString());

    QFont small = central->font();
    small.setPixelSize(11);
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
    for (const char *f : kFonts)
        cmbFont->AddItem(QString::fromLatin1(f));
    for (auto *box : {cmbFont, cmbColor, lstMethod, lstSpeed, lstDelay}) {
        box->setFocusPolicy(Qt::ClickFocus);
        box->setMaxVisibleItems(16);
    }
    // The Mode, Speed and Stay Time boxes insert an item when an entry is
    // chosen: the wheel passing over them must not choose one.
    for (auto *box : {lstMethod, lstSpeed, lstDelay})
        box->setWheelChooses(false);
    cmbFont->Click = [this] { cmbFont_Click(); };
    cmbColor->Click = [this] { cmbColor_Click(); };
    lstMethod->Click = [this] { lstMethod_Click(); };
    lstSpeed->Click = [this] { lstSpeed_Click(); };
    lstDelay->Click = [this] { lstDelay_Click(); };

    // The black panel with the label strip, the canvas and the scroll bar.
    picBack = new QWidget(central);
    picBack->setGeometry(0, 33, 716, 353);
    picBack->setAutoFillBackground(true);
    QPalette pal = picBack->palette();
    pal.setColor(QPalette::Window, Qt::black);
    picBack->setPalette(pal);

    labelStrip = new LabelStrip(this, picBack);
    labelStrip->setGeometry(0, 0, 80, 353);
    canvasView = new CanvasView(this, picBack);
    canvasView->setGeometry(104, 0, 633 - 41, 353);
    VScroll1 = new platform::ScrollBar(picBack);
    VScroll1->setGeometry(696, 0, 17, 349);
    VScroll1->setFocusPolicy(Qt::NoFocus);
    VScroll1->Change = [this] { VScroll1_Change(); };
    connect(VScroll1, &QScrollBar::sliderMoved, this, [this](int) {
        canvasView->setFocus();
        ResetVscroll();
    });

    picPrint.Left = 104;
    picPrint.Top = 4;
    picLine.Left = -8;
    picPrint.onRefresh = [this] { canvasView->update(); };
    picLine.onRefresh = [this] { labelStrip->update(); };

    resize(716, 417 - 30);
}

void FrmMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    auto add = [this](QMenu *menu, const char *name, const QString &caption,
                      const QKeySequence &key = QKeySequence()) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        menuItems.insert(QString::fromLatin1(name), a);
        return a;
    };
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
    for (const char *hidden : {"mnuClear", "mnuCut", "mnuCopy", "mnuPaste", "mnuGraphic"}) {
        static const QHash<QString, QString> caps{{"mnuClear", "Clear"}, {"mnuCut", "Cut"},
                                                  {"mnuCopy", "Copy"}, {"mnuPaste", "Paste"},
                                                  {"mnuGraphic", "Graphic..."}};
        add(mnuEdit, hidden, caps.value(QString::fromLatin1(hidden)))->setVisible(false);
    }
    menuItems.value(QStringLiteral("mnuClear"))->setEnabled(false);

    QMenu *mnuFormat = bar->addMenu(QStringLiteral("Format"));
    mnuFormat->setObjectName(QStringLiteral("mnuFormat"));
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
        const int index = 2 * i + 1;
        a->setData(index);
        toolButtons.insert(index, a);
        tlbTool->addSeparator();
    }
    tlbSave = toolButtons.value(5);
    tlbSave->setEnabled(false);
}

void FrmMain::refreshCanvas()
{
    if (canvasView)
        canvasView->update();
    if (labelStrip)
        labelStrip->update();
}

void FrmMain::closeEvent(QCloseEvent *e)
{
    if (onClose)
        onClose(e);
    else
        e->accept();
}

void FrmMain::Form_Load()
{
    IsSecondInstance = false;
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
        IsSecondInstance = true;
        platform::seam().quit();
        return;
    }
    Form_LoadFill();
}

void FrmMain::Form_LoadFill()
{
    using namespace Module1;
    lstMethod->Clear();
    for (const char *m : kModes)
        lstMethod->AddItem(QString::fromLatin1(m));
    lstMethod->setListIndex(0);
    g_TimeFormatCode = 14;
    g_DateFormatCode = 15;
    ComboInsertOn = false;
    lstSpeed->Clear();
    for (int i = 1; i <= 8; ++i)
        lstSpeed->AddItem(QString::number(i));
    lstSpeed->setListIndex(4);
    ComboInsertOn = false;
    lstDelay->Clear();
    for (int i = 1; i <= 8; ++i)
        lstDelay->AddItem(QStringLiteral("%1s").arg(i));
    lstDelay->setListIndex(3);
    cmbColor->Clear();
    const int colours = g_IsSingleColor ? 2 : 16;
    for (int i = 0; i < colours; ++i)
        cmbColor->AddItem(QString::fromLatin1(kColors[i]));
    Begin();
    ComboInsertOn = true;
}

void FrmMain::Begin()
{
    using namespace Module1;
    picPrint.setHeight(282);
    picLine.setHeight(282);
    cmbFont->setListIndex(2);
    cmbColor->setListIndex(1);
    for (auto *p : {&PicEdit, &picTemp, &picPrint}) {
        p->CurrentX = 0;
        p->CurrentY = 0;
    }
    for (auto *p : {&picPrint, &PicEdit, &PicBuff, &picTemp})
        p->setBackColor(qRgb(0, 0, 0));
    for (auto &l : lblFile) {
        l.Visible = false;
        l.ForeColor = qRgb(255, 255, 255);
        l.Opaque = true;
    }
    g_IsUntouched = true;
    g_IsFresh = true;
    g_IsSaved = true;
    setSaveEnabled(false, false);
    g_Items.clear();
    g_Items.resize(1);
    g_CurX = 0;
    g_CurY = 0;
    g_RowCount = 1;
    g_LastItem = 0;
    g_ParaCount = 1;
    g_FileCount = 1;
    ComboInsertOn = false;
    g_CodeString = QByteArray(1, char(10));
    RecordItem(10, 0);
    PlaceCaret();
    picPrint.Top = 4;
    picLine.Top = 0;
    VScroll1->setMin(0);
    VScroll1->setMax(0);
    VScroll1->setSmallChange(1);
    VScroll1->setLargeChange(1);
    VScroll1->setValue(0);
    refreshCanvas();
}

void FrmMain::cmbFont_Click()
{
    if (canvasView)
        canvasView->setFocus();
    SelfFuction::ClearSelection();
    const QString t = cmbFont->Text();
    const bool hide = t == QLatin1String("5*6 Short") || t == QLatin1String("5*11 Short & Wide") ||
                      t == QLatin1String("Small Font");
    if (mnuExtCha)
        mnuExtCha->setVisible(!hide);
}

void FrmMain::cmbColor_Click()
{
    using namespace Module1;
    if (canvasView)
        canvasView->setFocus();
    if (g_SelActive) {
        int first = std::min(g_SelStart, g_SelEnd) + 1;
        int last = std::max(g_SelStart, g_SelEnd);
        if (g_SelStart == g_SelEnd) {
            first = g_SelStart + 1;
            last = g_SelEnd;
        }
        SelfFuction::ClearSelection();
        SelfFuction::RecolorItems(first, last);
    }
}

void FrmMain::FirstEditBlock(bool showFile01, bool enableSaveAs)
{
    using namespace Module1;
    if (showFile01)
        showLabel(0, true);
    g_IsUntouched = false;
    g_IsSaved = false;
    g_IsFresh = false;
    setSaveEnabled(true, enableSaveAs);
}

void FrmMain::setSaveEnabled(bool save, bool saveAs)
{
    if (tlbSave)
        tlbSave->setEnabled(save);
    if (mnuFileSave)
        mnuFileSave->setEnabled(save);
    if (mnuFileSaveAs && (saveAs || !save))
        mnuFileSaveAs->setEnabled(saveAs);
}

void FrmMain::showLabel(int index, bool visible)
{
    if (index < 0 || index >= int(lblFile.size()))
        return;
    lblFile[size_t(index)].Visible = visible;
    if (labelStrip)
        labelStrip->update();
}

void FrmMain::ResetVscroll()
{
    using namespace Module1;
    if (g_RowCount <= 10) {
        VScroll1->setMax(0);
        VScroll1->setValue(0);
        picPrint.Top = 10;
    } else {
        VScroll1->setMax(g_RowCount - 10);
        if (VScroll1->Value() > VScroll1->Max())
            VScroll1->setValue(VScroll1->Max());
        picPrint.Top = 10 - 28 * VScroll1->Value();
    }
    picLine.Top = picPrint.Top;
    refreshCanvas();
}

void FrmMain::VScroll1_Change()
{
    if (canvasView)
        canvasView->setFocus();
    ResetVscroll();
    refreshCanvas();
}
