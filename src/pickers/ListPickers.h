#pragma once
// The list pickers: a list of named entries of one item kind, a stored
// 80 x 28 picture per entry, Ok and Cancel. Ok (or a double click on an
// entry) puts the selected entry's picture into the message as one item, at
// the end of the text or inside it (pickers::InsertPicked).
//
//   window          caption            list        default  code  after Ok     Cancel
//   ModePicker      "Moving method:"   24 modes    2        12    unloads      selects 2, hides
//   StayTimePicker  "Delay times:"     8 pauses    0        21    unloads      hides
//   SpeedPicker     "Moving Speed:"    8 speeds    2        20    unloads      hides
//   CartoonPicker   "Cartoon:"         8 cartoons  7        18    stays open   hides ("Close")
//   BeepPicker      "Beep:"            3 beeps     0        19    unloads      hides
//
// Inside the text an insertion that adds rows moves the view
// (Reflow::ScrollStep::ShowParagraphEnd); BeepPicker's only when the caret's
// item lies on row 10 or below.
//
// The cartoons and beeps are model::ItemArt's pictures; the modes, speeds and
// stay times are the canvas editor's own (the pictures of the main window's
// boxes). Only Edit > Insert Special opens CartoonPicker and BeepPicker; the other
// three are reached through the main window's hidden pop-up menu.

#include "pickers/PickerWindow.h"

#include <QPointer>
#include <vector>

class QListWidget;
class QPushButton;

class ListPicker : public PickerWindow {
    Q_OBJECT
public:
    struct Design {
        const char *name;
        const char *caption;
        const char *okCaption;
        const char *cancelCaption;
        int code;              // item code
        int defaultEntry;
        bool unloadsAfterOk;
        int width, height;     // client area
        // An insertion inside the text that adds rows moves the view only
        // when the caret's item lies on this row or below (the scroll range
        // follows the rows always).
        int viewFromCaretRow = 1;
    };

    QListWidget *list = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

    // The selected entry (-1: none).
    int ListIndex() const;
    void setListIndex(int n);
    int ListCount() const;

    // The stored picture of entry n.
    const platform::PictureBox &picture(int n) const { return m_pictures[size_t(n)]; }

    // The selected entry at the caret inside the text (the window's
    // MiddleAdd... operation): the item laid into its paragraph.
    void MiddleAdd();
    // The item of the selected entry as a row of the re-layout.
    Reflow::InsertSpec insertSpec() const;

    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    ListPicker(const Design &d, const QStringList &entries, std::vector<platform::PictureBox> pictures);
    void cancelClicked() override { cmdCancel_Click(); }
    Design m_design;
    std::vector<platform::PictureBox> m_pictures;
};

class ModePicker : public ListPicker {
    Q_OBJECT
public:
    ModePicker();
    void MiddleAddMethod() { MiddleAdd(); }
};

class StayTimePicker : public ListPicker {
    Q_OBJECT
public:
    StayTimePicker();
    void MiddleAddDelay() { MiddleAdd(); }
};

class SpeedPicker : public ListPicker {
    Q_OBJECT
public:
    SpeedPicker();
    void MiddleAddSpeed() { MiddleAdd(); }
};

class CartoonPicker : public ListPicker {
    Q_OBJECT
public:
    CartoonPicker();
    void MiddleAddCartoon() { MiddleAdd(); }
};

class BeepPicker : public ListPicker {
    Q_OBJECT
public:
    BeepPicker();
    void MiddleAddBeep() { MiddleAdd(); }
};

// The loaded window of each list picker (loaded on first use and after an
// unload).
ModePicker &modePicker();
StayTimePicker &stayTimePicker();
SpeedPicker &speedPicker();
CartoonPicker &cartoonPicker();
BeepPicker &beepPicker();
