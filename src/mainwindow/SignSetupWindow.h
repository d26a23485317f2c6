#pragma once
// "Sign Setup": the first window. It fixes the sign width, the colour type
// and the country (section Option of the settings file and the sign settings
// it is handed, those of the application context unless told otherwise),
// then opens the main window.

#include <QDialog>

class QLineEdit;
class QComboBox;
class QRadioButton;
class QPushButton;
namespace model {
struct SignSettings;
}

class SignSetupWindow : public QDialog {
    Q_OBJECT
public:
    explicit SignSetupWindow(QWidget *parent = nullptr);
    SignSetupWindow(model::SignSettings &sign, QWidget *parent = nullptr);

    // The sign settings the window sets.
    model::SignSettings &Sign;

    QLineEdit *widthBox = nullptr;               // width
    QLineEdit *heightBox = nullptr;              // height (disabled)
    QRadioButton *singleColorOption = nullptr;   // "Single Color"
    QRadioButton *doubleColorOption = nullptr;   // "Double Color"
    QComboBox *countryBox = nullptr;             // country
    QPushButton *okButton = nullptr;             // "O K"
    QPushButton *cancelButton = nullptr;         // "Cancel"

    // Shown at start-up (Cancel ends the program) or modally from the main
    // window (Cancel only closes).
    bool atStartup = true;

    void Form_Load();
    void okButton_Click();
    void cancelButton_Click();
    // Key filters: true when the key may be typed.
    static bool TextKeyAllowed(int key);
    static bool ComboKeyAllowed(int key) { (void)key; return false; }

    // What an accepted OK does after unloading this window (shows the main
    // window at start-up).
    static void (*showMainWindow)();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    // Escape: the same as Cancel (a dialog's own reject would only hide the
    // window and, at start-up, leave the program running without a window).
    void reject() override;

private:
    bool m_accepted = false;
};

// Shows the main window after "Sign Setup" (runs its start-up once).
void ShowMainWindow();

// The program's start: "Sign Setup", whose OK opens the main window. A
// program folder that cannot be written is said first (one message naming
// it and the reason), and then nothing is shown: false, the program ends.
bool ShowSignSetupAtStart();
