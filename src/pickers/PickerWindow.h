#pragma once
// What every special-item picker shares: the canvas editor it inserts into,
// its load / hide / unload cycle, the insertion step of its Ok or Insert
// button, and the picture cell of the picture pickers.
//
// Developer guide
// ---------------
// Reaching the canvas: the main window installs the source of its canvas
// editor with pickers::setEditor() when it is built; pickers::editor() is
// null while no main window exists (a picker then inserts nothing). The
// extended-character pickers use the same source.
//
// Inserting: a picker describes its item as a Reflow::InsertSpec row
// (insertSpec()) and hands it to InsertPicked(), which runs the pickers'
// first-edit step (label "FILE 01", flags, Save enabled, Save As left alone),
// lets the editor append the item at the end of the text or lay it into its
// paragraph inside it, and places the caret shape. Each picker's MiddleAdd...
// operation is the same row given to Reflow::ReflowParagraph directly.
//
// Load, hide, unload: a picker is loaded by its accessor (cartoonPicker() ...)
// on first use, or again after an unload; Hide() keeps it loaded with its
// state; Unload() (LoadedDialog) ends it, and the next use loads a fresh one.
// The title bar's close box unloads; Escape does what the Cancel or Close
// button does. The
// main window shows a picker modally through platform::seam().showModal().

#include "editor/ReflowParagraph.h"
#include "platform/PictureBox.h"
#include "platform/LoadedDialog.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace editor {
class CanvasEditor;
}

namespace pickers {

// The canvas editor every picker reads the font and colour boxes of and
// inserts with: the main window installs a source that answers it while it
// exists (an empty source: none).
void setEditor(std::function<editor::CanvasEditor *()> source);
// The editor the source answers, or null.
editor::CanvasEditor *editor();

// The insertion of a picker's Ok or Insert button: the first-edit step in
// the pickers' form when the document is untouched, the item at the caret
// (appended at the end of the text, laid into its paragraph inside it), the
// caret shape placed. False when nothing was inserted.
bool InsertPicked(editor::CanvasEditor &ed, const Reflow::InsertSpec &spec);

} // namespace pickers

// The window of a picker: a fixed dialog, centred on the screen, loaded and
// unloaded as a LoadedDialog (its close box unloads it).
class PickerWindow : public LoadedDialog {
    Q_OBJECT
public:
    PickerWindow(const QString &name, const QString &caption, int clientWidth, int clientHeight);

    // Hides the window; it stays loaded with its state (Cancel, Close).
    void Hide();

    // Escape: what the Cancel or Close button does.
    void reject() override;

protected:
    // The Cancel or Close button's click.
    virtual void cancelClicked() { Hide(); }
};

// A cell of a picture picker (picBitmap, picSymbol, picUserBMP,
// picExtendChar ...): its stored picture (Picture, never changed by a
// selection) shown as it is, or inverted while the cell is highlighted. The
// highlight lives on screen only: it is painted over the cell, never drawn
// into its picture. Click runs on the release of a left press on the cell;
// a double click runs DblClick alone (the click of its first press and
// release has already run; the release that ends it is no further click);
// MouseMove runs while the pointer moves over the cell.
class PictureCell : public QWidget {
public:
    PictureCell(int index, const QImage &picture, QWidget *parent);

    const int Index;
    platform::PictureBox Picture;   // the stored picture

    bool highlighted() const { return m_highlighted; }
    void setHighlighted(bool on);

    // The cell's events, with its index.
    std::function<void(int)> Click;
    std::function<void(int)> DblClick;
    std::function<void(int)> MouseMove;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    bool m_highlighted = false;
    bool m_pressed = false;   // a press that may become a click
};

// Defines the accessor of a picker window: the loaded instance, loaded on
// first use and again after an unload.
#define PICKER_ACCESSOR(Type, accessor)        \
    Type &accessor()                           \
    {                                          \
        static QPointer<Type> slot;            \
        return loadedWindow(slot);             \
    }
