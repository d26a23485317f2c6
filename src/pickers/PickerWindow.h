#pragma once
// What every special-item picker shares: the canvas editor it inserts into,
// its load / hide / unload cycle, the insertion step of its Ok or Insert
// button, and the picture cell of the picture pickers.
//
// Developer guide
// ---------------
// Reaching the canvas: the main window installs its canvas editor with
// pickers::setEditor() when it is built; pickers::editor() is null while no
// main window exists (a picker then inserts nothing).
//
// Inserting: a picker describes its item as a Reflow::InsertSpec row
// (insertSpec()) and hands it to InsertPicked(), which runs the pickers'
// first-edit step (label "FILE 01", flags, Save enabled, Save As left alone),
// lets the editor append the item at the end of the text or lay it into its
// paragraph inside it, and places the caret shape. Each picker's MiddleAdd...
// operation is the same row given to Reflow::ReflowParagraph directly.
//
// Load, hide, unload: a picker is loaded by its accessor (frmCartoon() ...)
// on first use, or again after an unload; Hide() keeps it loaded with its
// state; Unload() ends it (the next use loads a fresh one). The title bar's
// close box unloads; Escape does what the Cancel or Close button does. The
// main window shows a picker modally through platform::seam().showModal().

#include "editor/ReflowParagraph.h"
#include "platform/PictureBox.h"
#include "platform/StandInDialog.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

class QObject;
namespace editor {
class CanvasEditor;
}

namespace pickers {

// The canvas editor the pickers insert into, installed by the window that
// owns it (owner); forgotten when the owner is destroyed. nullptr clears it.
void setEditor(QObject *owner, editor::CanvasEditor *ed);
// The installed editor, or null.
editor::CanvasEditor *editor();

// The insertion of a picker's Ok or Insert button: the first-edit step in
// the pickers' form when the document is untouched, the item at the caret
// (appended at the end of the text, laid into its paragraph inside it), the
// caret shape placed. False when nothing was inserted.
bool InsertPicked(editor::CanvasEditor &ed, const Reflow::InsertSpec &spec);

} // namespace pickers

// The window of a picker: a fixed dialog, centred on the screen.
class PickerWindow : public QDialog {
    Q_OBJECT
public:
    PickerWindow(const QString &name, const QString &caption, int clientWidth, int clientHeight);

    // Hides the window; it stays loaded with its state (Cancel, Close).
    void Hide();
    // Unloads the window: it hides and goes; the next use loads a new one.
    void Unload();
    bool isUnloaded() const { return m_unloaded; }

    // Escape: what the Cancel or Close button does.
    void reject() override;

protected:
    // The Cancel or Close button's click.
    virtual void cancelClicked() { Hide(); }
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    bool m_unloaded = false;
};

// A cell of a picture picker: it shows its stored picture (Picture, the
// cell's drawing buffer) and, while Highlighted, the picture inverted on
// screen; the highlight is painted over the cell and never drawn into its
// picture. A left click runs Click; a double click runs DblClick alone (the
// click of its first press has already run).
class PictureCell : public QWidget {
    Q_OBJECT
public:
    PictureCell(QWidget *parent, int width, int height);

    platform::PictureBox Picture;
    bool Highlighted() const { return m_highlighted; }
    void setHighlighted(bool on);
    // Size of the cell and of its picture.
    void setCellSize(int width, int height);

    std::function<void()> Click;
    std::function<void()> DblClick;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    bool m_highlighted = false;
};

// Defines the accessor of a picker window: the loaded instance, loaded on
// first use and again after an unload.
#define PICKER_ACCESSOR(Type, accessor)        \
    Type &accessor()                           \
    {                                          \
        static QPointer<Type> slot;            \
        return loadedWindow(slot);             \
    }
