#pragma once
// What the windows that open over the main window ask of it while they are
// loaded, without knowing it: the caret blink stopped (its timer at 10 ms:
// the next tick hides the caret) and started again (600 ms), and the canvas
// selection forgotten. The main window installs itself in the application
// context (AppContext::MainWindow) while it exists.

namespace model {

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;
    // The caret blink timer's interval: 10 stops the blink, 600 starts it.
    virtual void setCaretBlink(int intervalMs) = 0;
    // Forgets a shown selection on the canvas (its frames go).
    virtual void clearCanvasSelection() = 0;
};

} // namespace model
