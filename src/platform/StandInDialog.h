#pragma once
// A window of the program that is not built yet. It carries the window's name
// (objectName) and caption so that every menu route that opens it can be
// followed, and it loads and unloads like the real window will (LoadedDialog):
// a new instance is loaded on first use, closing it unloads it (Form_Unload
// runs once) and the next use loads a fresh one.

#include "platform/LoadedDialog.h"

class StandInDialog : public LoadedDialog {
public:
    StandInDialog(const QString &name, const QString &caption, QWidget *parent = nullptr);
};
