#pragma once
// The program's state, each part with one owner, gathered in one place that
// the windows are handed: the document, the sign chosen in "Sign Setup", the
// requests waiting for the send window and the insert choices. This is the
// composition root: one instance for the program (app()), made on first use.
// Windows take it (or the part they need) when they are made; the code of
// model, editor and comm is handed the parts it works on and does not call
// app() (see model/Document.h).

#include "model/Document.h"
#include "model/InsertChoices.h"
#include "model/MainWindowLink.h"
#include "model/SendRequests.h"
#include "model/SignSettings.h"

#include <QString>
#include <cstdint>

namespace model {

struct AppContext {
    Document Doc;
    SignSettings Sign;
    SendRequests Requests;
    InsertChoices Inserts;
    // The main window while it exists (installed by it), else null.
    MainWindowLink *MainWindow = nullptr;

    // Everything back to its start value (tests use it between cases).
    void Reset();
};

// The program's one context.
AppContext &app();

} // namespace model
