#pragma once
// The main window: canvas, message labels, the font/colour/mode/speed/stay
// boxes, menus, toolbar and the hidden work pictures that the editor, the
// glyph renderer and the pickers draw with. One instance, program-wide,
// reached through frmMain().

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

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    FrmMain();
    ~FrmMain() override;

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

    // The canvas: a picture at least 633 wide, placed at its Top offset.
    platform::PictureBox picPrint{633, 282};
    // The label strip: only its Top and Height matter; labels are drawn on it.
    platform::PictureBox picLine{88, 282};
    std::array<platform::FileLabel, 99> lblFile;

    // The caret shape, in canvas pixels.
    struct Caret {
        int Left = 0, Top = 0, Width = 2, Height = 30;
        bool Visible = false;
    } Cur;

    // Caret blink timer (interval 600 ms; 10 ms asks the next tick to hide).
    QTimer Timer1;

    // ---- hidden work pictures ----------------------------------------------
    platform::PictureBox PicEdit{16, 28};      // glyph cell
    platform::PictureBox picTemp{16, 28};      // print box / row store
    platform::PictureBox picTemp1{16, 28};     // print box of two-colour schemes
    platform::PictureBox picBigTemp{16, 28};   // stretch box of texture mixes
    platform::PictureBox picBigTemp1{16, 28};  // stretch box of two-colour schemes
    platform::PictureBox Pic1{16, 28}, pic3{16, 28}, pic5{16, 28}, pic7{16, 28};   // patterns
    platform::PictureBox Pic2{16, 28}, pic4{16, 28}, pic6{16, 28}, pic8{16, 28};   // work boxes
    platform::PictureBox picCopy{600, 28};     // re-flow strip
    platform::PictureBox picBlack{16, 28};     // blanker
    platform::PictureBox PicBuff{633, 282};    // canvas without the selection highlight
    platform::PictureBox picSave{633, 28};     // bitmap of an opened document
    platform::PictureBox picDate{16, 28};
    platform::PictureBox picTime{16, 28};
    std::vector<platform::PictureBox> picMethod;   // 24 (+1) mode pictures 80 x 28
    std::vector<platform::PictureBox> picSpeed;    // 8 speed pictures 80 x 28
    std::vector<platform::PictureBox> picPause;    // 8 stay-time pictures 80 x 28
    platform::PictureBox picReturn{16, 28};        // paragraph-end mark
    platform::PictureBox picTemperature{16, 28};   // temperature item picture

    static const char *const kModes[24];

    // ---- window state --------------------------------------------------------
    bool ComboInsertOn = false;
    // This copy ends at start-up: another copy runs, or the program's folder
    // cannot be written. Exit then ends it at once, without its question.
    bool IsSecondInstance = false;
    QString FilePath;
    QString DocPath;
    bool GraphicSetChosen = false;

    // ---- start-up, reset, boxes ------------------------------------------------
    void Form_Load();
    // Fills the boxes and resets, without the second-copy test (used after a
    // Backspace has emptied the canvas).
    void Form_LoadFill();
    void Begin();
    void cmbFont_Click();
    void cmbColor_Click();
    // The first-edit block; showFile01/enableSaveAs pick the variant.
    void FirstEditBlock(bool showFile01 = true, bool enableSaveAs = true);
    void setSaveEnabled(bool save, bool saveAs);
    void showLabel(int index, bool visible);

    // ---- scrolling ----------------------------------------------------------------
    void ResetVscroll();
    void VScroll1_Change();

    // ---- typing, caret, mouse (canvas events) ---------------------------------------
    // Installs the canvas's key, mouse, focus and timer handlers (constructor).
    void installCanvasHandlers();
    // Key down on the canvas: key code (Qt-independent: 13 Enter, 8 Backspace,
    // 46 Delete, 37..40 arrows, 36 Home, 35 End) and shift state (1 Shift,
    // 2 Ctrl, 4 Alt).
    void picPrint_KeyDown(int keyCode, int shift);
    // A typed character (single byte); set keyAscii to 0 to drop it.
    void picPrint_KeyPress(int &keyAscii);
    // True when typing appends: the caret stands at the last item and the
    // text does not end with a paragraph end at the X of the item before it.
    bool CaretAtEnd() const;
    // The canvas's other events.
    void picPrint_GotFocus();
    void picPrint_LostFocus();
    void picPrint_DblClick();
    void picPrint_Resize();
    // Mouse on the canvas: button 1 left, 2 right, 4 middle; x, y in canvas pixels.
    void picPrint_MouseDown(int button, int shift, double x, double y);
    void picPrint_MouseMove(int button, int shift, double x, double y);
    void picPrint_MouseUp();
    // Caret moves (arrows, End) and the blink timer's tick.
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    void PutCurEnd();
    void Timer1_Timer();
    // The first item (from 0) whose X and Y equal the caret, or -1.
    int caretItem() const;
    // The font and colour boxes take the font and colour of item k.
    void boxesFollow(int k);
    // Selected look (opaque, white text) or unselected (transparent, blue text)
    // of message label index; indexes outside 0..98 are ignored.
    void setLabelSelected(int index, bool selected);
    // True while the main window is the active window of the desktop.
    bool isInFront() const;
    // The run of items framed in yellow while g_SelActive (first..last).
    int SelFrameFirst = 0;
    int SelFrameLast = -1;
    // Dispatch targets of Enter, Ctrl+Enter, Backspace and Delete.
    void BottomReturn();
    void TopReturn();
    void RightReturn();
    void MiddleReturn();
    void CtrlBottomReturn();
    void CtrlMidReturn();
    void BottomBack();
    void MiddleBack();
    void MiddleDelete();



    // ---- message files ------------------------------------------------------------------
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileClose_Click();
    void mnuFileExit_Click();
    void mnuMSSendText_Click();   // Send > Window
    void mnuMSSendDisk_Click();   // Send > File
    void picPrintSave();          // repaint of an opened document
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



    // ---- insertion inside the text, boxes' items, date/time/temperature ------------------
    void lstMethod_Click();
    void lstSpeed_Click();
    void lstDelay_Click();
    void mnuPopTime_Click(int formatCode);   // 14, 24 or 25
    void mnuPopDate_Click(int formatCode);   // 15, 26, 27 or 28
    void mnuTemperature_Click();
    // Insertion inside the text: each is ReflowParagraph in insertion mode
    // (src/editor/ReflowParagraph.h) with its own item; the caller has found
    // the caret inside the text and places the caret shape afterwards.
    void MiddleAdd(int keyAscii);      // a typed character, drawn by the glyph renderer
    void MiddleAddMethod();            // lstMethod's entry, 80 px
    void MiddleAddSpeed();             // lstSpeed's entry, 80 px
    void MiddleAddDelay();             // lstDelay's entry, 80 px
    void MiddleAddDate(int dateWidth); // picDate holds the drawn date
    void MiddleAddTime(int timeWidth); // picTime holds the drawn time
    // Draws the stored item pictures: picMethod/picSpeed/picPause (80 x 28),
    // picTemperature (48 x 28), picReturn (16 x 28); sizes picDate (592 x 28)
    // and picTime (633 x 28). Safe to call more than once.
    void InitItemPictures();
    bool itemPicturesReady = false;



    // ---- Enter, Ctrl+Enter, labels, combine and delete --------------------------------------
    // Enter (BottomReturn, TopReturn, RightReturn, MiddleReturn) and Ctrl+Enter
    // (CtrlBottomReturn, CtrlMidReturn) are declared with the key handler's
    // dispatch targets above; this overload of Ctrl+Enter in an earlier
    // message takes the caret item i.
    void CtrlMidReturn(int i);
    // Canvas height from the row count: ten rows, then 28 pixels per row more.
    void FitCanvasHeight();

    // The selected message label (0 .. 98). Label looks are drawn from it by
    // SelectLabel; a hidden label is never the selected one.
    int SelectedLabel = 0;
    // Makes label index the selected one: shown labels get the selected or
    // unselected look, hidden ones the reset look.
    void SelectLabel(int index);
    // Connects the label strip's mouse events to the routines below (call
    // from the constructor; the pop-up's items are wired with the menus).
    void InstallLabelHandlers();
    void lblFile_Click(int index);
    // button 1 left, 2 right; at is where the pop-up menu opens (screen
    // coordinates; the mouse position when omitted).
    void lblFile_MouseDown(int index, int button, QPoint at = QPoint(-1, -1));
    int index_lab() const;
    void mnuFilePopCombine_Click();
    void mnuFilePopDelete_Click();



    // ---- Backspace and Delete ------------------------------------------------------------------
    // BottomBack (Backspace at the end of the text), MiddleBack (Backspace
    // inside it) and MiddleDelete (Delete inside it, also Backspace at a
    // paragraph start) are declared with the key handler's dispatch targets.
    // Blanks the caret row from g_CurX to g_SavedCurX (at least 16 pixels).
    void DelectLetter();
    // Drops the last item, a row start, with its row.
    void Delete10Char();
    // The font and colour boxes take these entries when the boxes hold them.
    void followBoxes(int fontIndex, int colorIndex);
    // Gives message label k the selected look and the other shown labels the
    // unselected one, without moving the caret.
    void selectLabelLook(int k);
    // The re-layouts of Backspace and Delete inside the text: the removal of
    // the item ending at the caret (Backspace), of the item after it (InRow),
    // and the joins of the next paragraph at an empty paragraph row
    // (RowStart; RowStartFirst on a message's first row) or at a row end.
    enum class DeleteJoin { Backspace, InRow, RowStart, RowStartFirst, RowEnd };
    void deleteJoin(int i, DeleteJoin mode);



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
    void refreshCanvas();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildUi();
    void buildMenus();
};

// The program's one main window (created on first use).
FrmMain &frmMain();
// True once the main window exists.
bool frmMainExists();
// Destroys the main window (tests; program end).
void frmMainDestroy();
