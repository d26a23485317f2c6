#pragma once
// Stand-in for the special-command window until the sign command dialogs
// exist: only the run-file and temperature boxes and the Increase/Decrease
// option that the send reads.

#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

class FrmSpeFunction : public QWidget {
public:
    FrmSpeFunction();
    QLineEdit *Text1 = nullptr;        // run-file number (2 digits)
    QLineEdit *Text2 = nullptr;        // temperature amount (1 digit)
    QRadioButton *Option1 = nullptr;   // "Increase"
    QRadioButton *Option2 = nullptr;   // "Decrease"
};

FrmSpeFunction &frmSpeFunction();
