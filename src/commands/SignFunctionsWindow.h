#pragma once
// The special-command window "Special" (sizable): "Run File" with its file
// number ("File Number:", two digits, "01" at each opening) and "Set"; "Adjust
// Temperature" with "Increase" / "Decrease", the amount (one digit, "1"),
// "Set" and "Cancel" (which sends the cancel and keeps the window open); "OK"
// closes it. Each button asks for its frame (Requests.ReqRunFile,
// ReqTempAdjust, ReqTempCancel) and shows the send window owned by this
// window, which reads these controls. The boxes take digits only (Backspace
// too is refused). Nothing is kept in the settings file, and the caret blink
// is left alone.

#include "comm/SendValues.h"
#include "commands/CommandWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class SignFunctionsWindow : public CommandWindow {
    Q_OBJECT
public:
    SignFunctionsWindow();
    QLineEdit *runFileBox = nullptr;                  // run-file number (2 digits)
    QPushButton *runFileButton = nullptr;             // "Set" (Run File)
    QRadioButton *increaseOption = nullptr;           // "Increase"
    QRadioButton *decreaseOption = nullptr;           // "Decrease"
    QLineEdit *temperatureBox = nullptr;              // temperature amount (1 digit)
    QPushButton *temperatureButton = nullptr;         // "Set" (Adjust Temperature)
    QPushButton *temperatureCancelButton = nullptr;   // "Cancel"
    QPushButton *okButton = nullptr;                  // "OK"

    // The run-file number (an empty box is 0).
    int runFile() const;
    comm::TempAdjustValues tempAdjust() const;

protected:
    void Form_Load() override;
};

// The program's special-command window, loaded (hidden) when it is not.
SignFunctionsWindow &signFunctionsWindow();
