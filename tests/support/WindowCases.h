#pragma once
// Every window of the program, made (loaded) the way the program makes it,
// with where it opens and who owns it when the program shows it: the one
// table that the tests of whole windows walk.

#include "platform/WindowPlacement.h"

#include <QList>
#include <functional>

class QWidget;

struct WindowCase {
    // Who owns the window when the program shows it.
    enum class Owner { None, MainWindow, GraphicEditor };

    const char *name;
    // Makes the window in the program's current state (the sign settings
    // decide some); the windows made with new are the test's to delete.
    std::function<QWidget *()> make;
    platform::Placement kind;
    Owner owner;
    bool madeWithNew = false;
};

QList<WindowCase> windowCases();
