#pragma once
// A window that loads and unloads: a new instance is loaded on first use,
// closing it (its close box, Esc, done()) unloads it: Form_Unload runs once,
// the window hides and the instance is deleted later; the next use loads a
// fresh one (loadedWindow). A window with a question before it may close
// overrides closeEvent / reject itself and calls Unload() when it goes.

#include "platform/WindowPlacement.h"

#include <QDialog>
#include <QPointer>

class LoadedDialog : public QDialog {
public:
    // Each time it is shown its texts get the room they need
    // (platform::fitTexts) and it takes its place.
    explicit LoadedDialog(platform::Placement placement, QWidget *parent = nullptr);

    // True once the window has been unloaded; the instance is then on its way out.
    bool isUnloaded() const { return m_unloaded; }
    // Unloads the window now (once): Form_Unload, hidden, deleted later.
    void Unload();

    void done(int r) override;

protected:
    // What the window does when it unloads.
    virtual void Form_Unload() {}
    void closeEvent(QCloseEvent *e) override;

private:
    bool m_unloaded = false;
};

// The loaded instance kept in slot; loads a new T when none is loaded.
template <class T>
T &loadedWindow(QPointer<T> &slot)
{
    if (!slot || slot->isUnloaded())
        slot = new T();
    return *slot;
}
