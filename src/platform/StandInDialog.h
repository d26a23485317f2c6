#pragma once
// A window of the program that is not built yet. It carries the window's name
// (objectName) and caption so that every menu route that opens it can be
// followed, and it loads and unloads like the real window will: a new
// instance is loaded on first use, closing it unloads it (Form_Unload runs
// once) and the next use loads a fresh one.

#include <QDialog>
#include <QPointer>

class StandInDialog : public QDialog {
public:
    StandInDialog(const QString &name, const QString &caption, QWidget *parent = nullptr);

    // True once the window has been closed; the instance is then on its way out.
    bool isUnloaded() const { return m_unloaded; }

    void done(int r) override;

protected:
    // What the window does when it unloads (the real window's Form_Unload).
    virtual void Form_Unload() {}
    void closeEvent(QCloseEvent *e) override;

private:
    void unload();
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
