#pragma once
// The graphic list window "Graphic List": the stored user graphics on top
// (picSrc rows, one per graphic 1 .. StoredCount, scrolled by VScroll1), and
// below them the list of at most eight graphics to send into the sign's
// graphic slots (picChoose rows 1 .. ListCount; row k goes to slot k). A
// double click on a stored graphic or ">>>" adds it; Delete removes the
// chosen row; Save and Browse... write and read the list as a list file
// (model/GraphicList.h); Send... raises the graphics request and opens the
// send window, which then reads this window's rows.
//
// Loaded anew at every opening (from an editor's "Create Sending List"):
// nothing of an earlier opening survives. Close, the close box and Esc ask
// to save a changed list first. While the send window sends the rows, every
// control of the window is disabled and it cannot be closed, so the rows the
// send reads stay as they are.
//
// State, as the window keeps it: StoredCount, SourceIndex (chosen stored
// graphic, 0 none), ListText ("3;1;3;" for rows 3, 1, 3), SavedListText (as
// last saved or loaded), ListCount, ChosenIndex (chosen list row, 0 none).

#include "graphics/PictureView.h"
#include "platform/LoadedDialog.h"
#include "platform/PictureBox.h"

#include <QImage>
#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

class QLabel;
class QPushButton;
namespace platform {
class ScrollBar;
}

class GraphicListWindow : public LoadedDialog {
    Q_OBJECT
public:
    explicit GraphicListWindow(QWidget *parent = nullptr);
    ~GraphicListWindow() override;

    // ---- state ----------------------------------------------------------------------------
    int32_t StoredCount = 0;
    int32_t SourceIndex = 0;
    QString ListText;
    QString SavedListText;
    int32_t ListCount = 0;
    int32_t ChosenIndex = 0;

    // A stored-graphic row: the graphic as stored, or the placeholder when
    // its bitmap cannot be read (such a row is not added to the list).
    struct SourceRow {
        QImage image;
        bool ok = false;
        QString problem;   // why the bitmap cannot be read
        int top = 0;
    };
    std::vector<SourceRow> picSrc;       // [0] the template (placeholder), [1 ..] the rows
    std::vector<QImage> picChoose;       // [0] the template, [1 .. ListCount] the rows
    std::vector<int32_t> ListIsns;       // the graphic number of each list row

    // ---- controls -------------------------------------------------------------------------
    QWidget *controls = nullptr;         // everything but sendingHand (disabled during a send)
    QLabel *availableLabel = nullptr;
    QWidget *availablePanel = nullptr;
    graphics::GraphicRows *picSrcView = nullptr;
    platform::ScrollBar *VScroll1 = nullptr;
    QLabel *toSignLabel = nullptr;
    QPushButton *addButton = nullptr;     // ">>>"
    QWidget *toSignPanel = nullptr;
    graphics::GraphicRows *picChooseView = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdSend = nullptr;
    QPushButton *cmdClose = nullptr;
    QLabel *sendingHand = nullptr;       // the hand beside the row being sent
    platform::PictureBox pic{0, 28};     // black, never drawn into
    platform::PictureBox picBmp{0, 8};   // the row being sent, one pixel per dot

    static constexpr int kRowHeight = 28;
    static constexpr int kVisibleRows = 8;

    // ---- handlers -------------------------------------------------------------------------
    void Form_Load();
    void picSrc_Click(int i);
    void picSrc_DblClick(int i);
    void addButton_Click();
    void picChoose_Click(int k);
    void cmdDelete_Click();
    void cmdClear_Click();
    enum class SaveOutcome { Saved, Cancelled, Failed };
    SaveOutcome cmdSave_Click();
    void cmdBrowse_Click();
    void cmdSend_Click();
    void cmdClose_Click();
    void VScroll1_Change();

    // ---- what the send window reads ---------------------------------------------------------
    // The rows' pictures, row 1 first (4 x 4 pixels per dot).
    QList<QImage> SendPictures() const;
    // Row k (from 1) is being sent: the hand beside it, picBmp holding it,
    // the window's controls disabled; 0: the send has ended.
    void ShowSendingEntry(int k);
    bool Sending() const { return m_sending; }

    // The template's placeholder picture (217 x 33).
    static QImage Placeholder();

protected:
    void Form_Unload() override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    bool m_sending = false;
    void buildUi();
    void addGraphic(int32_t i);
    bool queryClose();
    void showSourceRows();
    void showListRows();
    void setListIsns(std::vector<int32_t> isns, std::vector<QImage> images);
};

// The graphic list window while one is loaded, else null.
GraphicListWindow *loadedGraphicList();
