#pragma once
// The main window: the canvas view, message labels, the font/colour/mode/
// speed/stay boxes, menus and toolbar. It holds the widgets, shows the
// document of the application context (model::app()), hands the canvas's
// keys and mouse to its canvas editor (Editor) and is the editor's view
// (editor::EditorView), and what other windows ask of it goes through the
// context's link (model::MainWindowLink). One instance, program-wide,
// reached through mainWindow().

#include "editor/CanvasEditor.h"
#include "editor/EditorView.h"
#include "model/MainWindowLink.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QHash>
#include <functional>
#include <array>
#include <vector>

class QAction;
class QMenu;
class QToolBar;
class QLabel;
class CanvasView;
class LabelStrip;
namespace model {
struct AppContext;
}

class MainWindow : public QMainWindow, public editor::EditorView, public model::MainWindowLink {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // The program's state this window shows and edits.
    model::AppContext &app;

    // ---- visible controls -------------------------------------------------
    platform::ListBox *cmbFont = nullptr;
    platform::ListBox *cmbColor = nullptr;
    platform::ListBox *lstMethod = nullptr;
    platform::ListBox *lstSpeed = nullptr;
    platform::ListBox *lstDelay = nullptr;
    platform::ScrollBar *VScroll1 = nullptr;
    QToolBar *tlbTool = nullptr;
    QWidget *picBack = nullptr;          // black panel holding strip, canvas, scroll bar
    CanvasView *canvasView = nullptr;    // shows picPrint in its viewport
    LabelStrip *labelStrip = nullptr;    // shows picLine and the labels

    // The canvas: the document's picture (model::Document::picPrint), shown
    // at its Top offset.
    platform::PictureBox &picPrint;
    // The label strip: only its Top and Height matter; labels are drawn on it.
    platform::PictureBox picLine{88, CanvasItems::kCanvasBaseHeight};
    std::array<platform::FileLabel, 99> lblFile;

    // The caret shape, in canvas pixels.
    struct Caret {
        int Left = 0, Top = 0, Width = 2, Height = 30;
        bool Visible = false;
    } Cur;

    // Caret blink timer (interval 600 ms; 10 ms asks the next tick to hide).
    QTimer caretTimer;

    // The canvas editor: typing, caret moves, Enter, Backspace, Delete, the
    // insertion of items, and the item pictures and glyph renderer it draws
    // with.
    editor::CanvasEditor Editor;

    // ---- hidden work pictures ----------------------------------------------
    // the canvas without the selection highlight
    platform::PictureBox PicBuff{CanvasItems::kCanvasWidth, CanvasItems::kCanvasBaseHeight};

    // ---- window state --------------------------------------------------------
    bool ComboInsertOn = false;
    // This copy ends at start-up: another copy runs, or the program's folder
    // cannot be written. Exit then ends it at once, without its question.
    bool IsSecondInstance = false;
    QString FilePath;
    QString DocPath;
    bool GraphicSetChosen = false;
    // The next Delete file removes its message without asking (set by the
    // Delete key on an empty message's row; cleared by every Delete file).
    bool DeleteNoAsk = false;

    // ---- start-up, reset, boxes ------------------------------------------------
    void Form_Load();
    // Fills the boxes and resets, without the second-copy test (used after a
    // Backspace has emptied the canvas).
    void Form_LoadFill();
    void Begin() override;
    void cmbFont_Click();
    void cmbColor_Click();
    // The first-edit block; showFile01/enableSaveAs pick the variant.
    void FirstEditBlock(bool showFile01 = true, bool enableSaveAs = true) override;
    void setSaveEnabled(bool save, bool saveAs);
    void showLabel(int index, bool visible) override;
    // Forgets a shown selection (CanvasSelection::ClearSelection).
    void ClearSelection();

    // ---- scrolling ----------------------------------------------------------------
    void ResetVscroll() override;
    void VScroll1_Change();

    // ---- the canvas's events ------------------------------------------------------
    // Installs the canvas's key, mouse, focus and timer handlers (constructor).
    void installCanvasHandlers();
    // Key down and typed character: handed to the editor.
    void picPrint_KeyDown(int keyCode, int shift) { Editor.picPrint_KeyDown(keyCode, shift); }
    void picPrint_KeyPress(int &keyAscii) { Editor.picPrint_KeyPress(keyAscii); }
    // The canvas's other events.
    void picPrint_GotFocus();
    void picPrint_LostFocus();
    void picPrint_DblClick();
    void picPrint_Resize();
    // Mouse on the canvas (handed to the editor): button 1 left, 2 right, 4
    // middle; x, y in canvas pixels.
    void picPrint_MouseDown(int button, int shift, double x, double y) { Editor.picPrint_MouseDown(button, shift, x, y); }
    void picPrint_MouseMove(int button, int shift, double x, double y) { Editor.picPrint_MouseMove(button, shift, x, y); }
    void picPrint_MouseUp() { Editor.picPrint_MouseUp(); }
    // The blink timer's tick.
    void caretTimer_Timer();
    // Selected look (opaque, white text) or unselected (transparent, blue text)
    // of message label index; indexes outside 0..98 are ignored.
    void setLabelSelected(int index, bool selected) override;
    // True while the main window is the active window of the desktop.
    bool isInFront() const;

    // ---- message files ------------------------------------------------------------------
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileClose_Click();
    void mnuFileExit_Click();
    void mnuMSSendText_Click();   // Send > Window
    void mnuMSSendDisk_Click();   // Send > File
    // Save with the document path or, when there is none or alwaysAsk, the
    // save dialog. Failures are reported in a message box.
    enum SaveResult { Saved, SaveCancelled, SaveFailed };
    SaveResult SaveDocument(bool alwaysAsk);
    // Open with its save question and dialog; true when a document was read
    // and shown. A refused file leaves the current document as it was.
    bool OpenDocument();
    // The Exit routine; true when the program ends (false: a save that the
    // user asked for failed, and the program stays).
    bool ExitProgram();
    // "save first?" answered Yes and the save did not happen (cancelled or failed).
    bool saveFirstStopped(const QString &question);
    // New and Clear after their question: reset, first edit, saved.
    void newEmptyDocument();

    // ---- the boxes' items, date/time/temperature -------------------------------------
    void lstMethod_Click();
    void lstSpeed_Click();
    void lstDelay_Click();
    void mnuPopTime_Click(int formatCode);   // 14, 24 or 25
    void mnuPopDate_Click(int formatCode);   // 15, 26, 27 or 28
    void mnuTemperature_Click();

    // ---- labels, combine and delete ------------------------------------------------------
    // The selected message label (0 .. 98). Label looks are drawn from it by
    // SelectLabel; a hidden label is never the selected one.
    int SelectedLabel = 0;
    // Makes label index the selected one: shown labels get the selected or
    // unselected look, hidden ones the reset look.
    void SelectLabel(int index) override;
    // Connects the label strip's mouse events to the routines below (call
    // from the constructor; the pop-up's items are wired with the menus).
    void InstallLabelHandlers();
    void lblFile_Click(int index) override;
    // button 1 left, 2 right; at is where the pop-up menu opens (screen
    // coordinates; the mouse position when omitted).
    void lblFile_MouseDown(int index, int button, QPoint at = QPoint(-1, -1));
    int index_lab() const;
    void mnuFilePopCombine_Click();
    void mnuFilePopDelete_Click();

    // ---- menus and toolbar -----------------------------------------------------------------------
    // Connects menu items and toolbar buttons to their routines (constructor).
    void wireMenus();
    void mnuFile_Click();                 // File menu opening: Save As follows "FILE 01"
    void mnuMSSend_Click();               // Send menu opening: Window follows "FILE 01"
    void tlbTool_ButtonClick(int index);  // 1 New, 3 Open, 5 Save, 7 lattice, 9 Send, 11 Exit
    void mnuExtCha_Click();               // extended-character picker of the country
    void mnuMSExecuteLattice_Click();     // graphic editor of the colour mode
    void mnuPopInsertUser_Click();        // insert a graphic of the current graphic set
    void mnuPopInsertSet_Click();         // choose the current graphic set
    void mnuPopBeep_Click();              // beep picker
    void mnuFileOptions_Click();          // "Sign Setup", modally
    void mnuAboutProgram_Click();         // the About box
    // Called with the name of the routine each time a menu item or toolbar
    // button runs a routine of the document, label, insertion or canvas
    // commands (lets a test follow the routes; unset in the program).
    std::function<void(const QString &routine)> onRoute;
    QMenu *mnuFile = nullptr;
    QAction *mnuFileNew = nullptr, *mnuFileOpen = nullptr, *mnuFileSave = nullptr,
            *mnuFileSaveAs = nullptr, *mnuFileClose = nullptr, *mnuFileOptions = nullptr,
            *mnuFileExit = nullptr;
    QAction *mnuExtCha = nullptr;
    QAction *tlbSave = nullptr;   // toolbar button 5 (Save)
    QMenu *mnuFilePop = nullptr;  // label pop-up: "Combine file", "Delete file"
    // Every menu item by its control name ("mnuFileNew", "HAlarmOn" ...).
    QHash<QString, QAction *> menuItems;
    // Toolbar buttons by index (1 New, 3 Open, 5 Save, 7 Execute lattice, 9 Send, 11 Exit).
    QHash<int, QAction *> toolButtons;
    // What closing the window runs (the Exit routine once it is installed).
    std::function<void(QCloseEvent *)> onClose;

    // Repaints the canvas and the label strip on screen.
    void refreshCanvas() override;

    // ---- the editor's view (editor::EditorView) ---------------------------------------
    int fontIndex() const override;
    int colorIndex() const override;
    int fontCount() const override;
    int colorCount() const override;
    void setFontIndex(int index) override;
    void setColorIndex(int index) override;
    void showFontIndex(int index) override;
    void refillBoxes() override;
    int scrollValue() const override;
    int scrollMax() const override;
    void setScrollMax(int rows) override;
    void setScrollValue(int value) override;
    void scrollToEnd(int rows) override;
    void setCanvasTop(int top) override;
    void setStripHeight(int height) override;
    void showCaret(int x, int y) override;
    void caretOn() override;
    void repaintRows(int firstRow, int lastRow) override;
    void focusCanvas() override;
    platform::FileLabel &label(int index) override;
    void refreshLabels() override;
    void deleteMessageUnasked() override;

    // ---- what other windows ask of it (model::MainWindowLink) --------------------------
    void setCaretBlink(int intervalMs) override { caretTimer.setInterval(intervalMs); }
    void clearCanvasSelection() override { ClearSelection(); }

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildUi();
    void buildMenus();
    // Fits the black panel to the area below the box strip and stands the
    // scroll bar at its right edge, as high as the window shows it.
    void placePanel();
};

// The program's one main window (created on first use).
MainWindow &mainWindow();
// True once the main window exists.
bool mainWindowExists();
// Destroys the main window (tests; program end).
void destroyMainWindow();
