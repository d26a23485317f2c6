#include "mainwindow/MainWindow.h"
#include "mainwindow/SignSetupWindow.h"
#include "model/AppContext.h"
#include "model/SettingsFile.h"
#include "platform/Controls.h"
#include "platform/Seam.h"
#include "platform/WindowPlacement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>


void (*SignSetupWindow::showMainWindow)() = &ShowMainWindow;

void ShowMainWindow()
{
    MainWindow &m = mainWindow();
    static bool loaded = false;
    if (!loaded || !m.isVisible()) {
        const bool first = !loaded;
        loaded = true;
        if (first) {
            m.Form_Load();
            if (m.IsSecondInstance)
                return;
        }
    }
    m.show();
}

bool ShowSignSetupAtStart()
{
    // Sign Setup keeps what the user enters in the settings file, in the
    // program's folder: a folder that takes no file is said before anything
    // is typed into it.
    const QString folderProblem = platform::seam().programDirWriteProblem();
    if (!folderProblem.isEmpty()) {
        platform::seam().msgBox(folderProblem, platform::OKOnly, platform::Critical);
        platform::seam().quit();
        return false;
    }
    auto *setup = new SignSetupWindow();
    setup->atStartup = true;
    setup->show();
    return true;
}

SignSetupWindow::SignSetupWindow(QWidget *parent) : SignSetupWindow(model::app().Sign, parent) {}

SignSetupWindow::SignSetupWindow(model::SignSettings &sign, QWidget *parent) : QDialog(parent), Sign(sign)
{
    setWindowTitle(QStringLiteral("Sign Setup"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    setFixedSize(433, 245 - 30);

    auto *setupFrame = new QGroupBox(this);
    setupFrame->setGeometry(8, 0, 409, 241 - 30);
    auto *dimensionFrame = new QGroupBox(QStringLiteral("Sign Dimension"), setupFrame);
    dimensionFrame->setGeometry(8, 16, 185, 81);
    auto *heightLabel = new QLabel(QStringLiteral("Height (Pixels)"), dimensionFrame);
    heightLabel->setGeometry(8, 24, 97, 17);
    heightLabel->setEnabled(false);
    heightBox = new QLineEdit(QStringLiteral("7"), dimensionFrame);
    heightBox->setGeometry(112, 16, 49, 25);
    heightBox->setMaxLength(3);
    heightBox->setEnabled(false);
    auto *widthLabel = new QLabel(QStringLiteral("Width (Pixels)"), dimensionFrame);
    // One pixel short of the box beside it, which the label's box would cover.
    widthLabel->setGeometry(8, 48, 104, 17);
    widthLabel->setEnabled(false);
    widthBox = new QLineEdit(QStringLiteral("80"), dimensionFrame);
    widthBox->setGeometry(112, 48, 49, 25);
    widthBox->setMaxLength(3);

    auto *colorTypeFrame = new QGroupBox(QStringLiteral("Color Type"), setupFrame);
    colorTypeFrame->setGeometry(208, 16, 185, 81);
    singleColorOption = new QRadioButton(QStringLiteral("Single Color"), colorTypeFrame);
    singleColorOption->setGeometry(24, 16, 105, 24);   // clear of the option below
    doubleColorOption = new QRadioButton(QStringLiteral("Double Color"), colorTypeFrame);
    doubleColorOption->setGeometry(24, 40, 129, 25);
    doubleColorOption->setChecked(true);

    // The question on one line, as high as the box beside it; the fit gives it
    // the width its text needs and moves the box to its right.
    auto *countryLabel = new QLabel(QStringLiteral("Please Choice The Country:"), setupFrame);
    countryLabel->setGeometry(16, 120, 130, 21);
    countryLabel->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    countryBox = new QComboBox(setupFrame);
    countryBox->setEditable(true);
    countryBox->setGeometry(152, 120, 121, 21);
    countryBox->addItems({QStringLiteral("American"), QStringLiteral("West Europe"), QStringLiteral("Greek"),
                      QStringLiteral("Bulgaria"), QStringLiteral("Turkey")});
    countryBox->setEditText(QStringLiteral("West Europe"));

    // Below the question and its box, and whole inside the outer frame.
    auto *buttonFrame = new QGroupBox(setupFrame);
    buttonFrame->setGeometry(8, 144, 385, 63);
    okButton = new QPushButton(QStringLiteral("O K"), buttonFrame);
    okButton->setGeometry(56, 16, 81, 33);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), buttonFrame);
    cancelButton->setGeometry(232, 16, 81, 33);
    okButton->setDefault(true);

    connect(okButton, &QPushButton::clicked, this, &SignSetupWindow::okButton_Click);
    connect(cancelButton, &QPushButton::clicked, this, &SignSetupWindow::cancelButton_Click);
    widthBox->installEventFilter(this);
    heightBox->installEventFilter(this);
    countryBox->lineEdit()->installEventFilter(this);
    // The three texts go into the settings file: a paste brings in no line
    // break either (the key filters see no pasted text).
    for (QLineEdit *e : {widthBox, heightBox, countryBox->lineEdit()})
        platform::refuseControlCharacters(e);
    platform::prepareWhenShown(this, platform::Placement::OnScreen);

    Form_Load();
}

void SignSetupWindow::Form_Load()
{
    using namespace CanvasItems;
    Sign.IniSingleColor = SettingsFile::ReadInt(QStringLiteral("Option"), QStringLiteral("IsSingleColor"), 1);
    if (Sign.IniSingleColor == 1)
        singleColorOption->setChecked(true);
    else
        doubleColorOption->setChecked(true);
    heightBox->setText(SettingsFile::ReadString(QStringLiteral("Option"), QStringLiteral("Heigth"), QStringLiteral("7")));
    widthBox->setText(SettingsFile::ReadString(QStringLiteral("Option"), QStringLiteral("Width"), QStringLiteral("80")));
    countryBox->setEditText(
        SettingsFile::ReadString(QStringLiteral("Option"), QStringLiteral("Country"), QStringLiteral("American")));
}

bool SignSetupWindow::TextKeyAllowed(int key) { return (key >= '0' && key <= '9') || key == 8; }

bool SignSetupWindow::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const QString t = k->text();
        const bool isChar = !t.isEmpty() && t.at(0).isPrint();
        int code = -1;
        if (k->key() == Qt::Key_Backspace)
            code = 8;
        else if (isChar)
            code = t.at(0).unicode();
        else if (t.size() == 1 && t.at(0).unicode() < 32 && k->key() != Qt::Key_Return &&
                 k->key() != Qt::Key_Enter && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Escape)
            code = t.at(0).unicode();   // Ctrl+V, Ctrl+X ...: characters too, refused
        if (code < 0)
            return false;   // navigation keys, Enter, Tab...: not typed characters
        const bool allowed = (o == countryBox->lineEdit()) ? ComboKeyAllowed(code) : TextKeyAllowed(code);
        return !allowed;
    }
    return QDialog::eventFilter(o, e);
}

void SignSetupWindow::okButton_Click()
{
    using namespace CanvasItems;
    const QString sec = QStringLiteral("Option");
    SettingsFile::WriteString(sec, QStringLiteral("Heigth"), heightBox->text());
    SettingsFile::WriteString(sec, QStringLiteral("Width"), widthBox->text());
    SettingsFile::WriteString(sec, QStringLiteral("Country"), countryBox->currentText());
    const QString tooLarge = QStringLiteral(
        "The parameter of width is too large,please re-enter .(the max value are 120) ");
    // A width that is empty or not a plain number is refused like a too-large one.
    bool ok = false;
    const QString w = widthBox->text().trimmed();
    const long long width = w.toLongLong(&ok);
    Sign.Country = countryBox->currentText();
    if (!ok || width < 0 || width > 32767) {
        platform::seam().msgBox(tooLarge, platform::OKOnly, platform::NoIcon);
        return;
    }
    Sign.SignWidth = int32_t(width);
    Sign.SignWidthPadded = int32_t(width);
    const int r = Sign.SignWidthPadded % 8;
    if (r != 0)
        Sign.SignWidthPadded += 8 - r;
    if (Sign.SignWidthPadded <= 120) {
        if (singleColorOption->isChecked()) {
            SettingsFile::WriteInt(sec, QStringLiteral("IsSingleColor"), 1);
            Sign.IsSingleColor = true;
        } else {
            SettingsFile::WriteInt(sec, QStringLiteral("IsSingleColor"), 0);
            Sign.IsSingleColor = false;
        }
        m_accepted = true;
        hide();
        if (atStartup && showMainWindow)
            showMainWindow();
        deleteLater();
    } else {
        platform::seam().msgBox(tooLarge, platform::OKOnly, platform::NoIcon);
    }
}

void SignSetupWindow::cancelButton_Click()
{
    close();
}

void SignSetupWindow::reject()
{
    close();
}

void SignSetupWindow::closeEvent(QCloseEvent *e)
{
    e->accept();
    if (!m_accepted && atStartup)
        platform::seam().quit();
}
