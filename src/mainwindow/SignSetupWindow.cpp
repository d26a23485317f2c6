#include "mainwindow/SignSetupWindow.h"
#include "model/AppContext.h"
#include "mainwindow/MainWindow.h"
#include "model/SettingsFile.h"
#include "platform/Controls.h"
#include "platform/Seam.h"
#include "platform/TextFit.h"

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

    auto *Frame3 = new QGroupBox(this);
    Frame3->setGeometry(8, 0, 409, 241 - 30);
    auto *Frame4 = new QGroupBox(QStringLiteral("Sign Dimension"), Frame3);
    Frame4->setGeometry(8, 16, 185, 81);
    auto *Label2 = new QLabel(QStringLiteral("Height (Pixels)"), Frame4);
    Label2->setGeometry(8, 24, 97, 17);
    Label2->setEnabled(false);
    Text2 = new QLineEdit(QStringLiteral("7"), Frame4);
    Text2->setGeometry(112, 16, 49, 25);
    Text2->setMaxLength(3);
    Text2->setEnabled(false);
    auto *Label3 = new QLabel(QStringLiteral("Width (Pixels)"), Frame4);
    Label3->setGeometry(8, 48, 105, 17);
    Label3->setEnabled(false);
    Text1 = new QLineEdit(QStringLiteral("80"), Frame4);
    Text1->setGeometry(112, 48, 49, 25);
    Text1->setMaxLength(3);

    auto *Frame1 = new QGroupBox(QStringLiteral("Color Type"), Frame3);
    Frame1->setGeometry(208, 16, 185, 81);
    Option1 = new QRadioButton(QStringLiteral("Single Color"), Frame1);
    Option1->setGeometry(24, 16, 105, 25);
    Option2 = new QRadioButton(QStringLiteral("Double Color"), Frame1);
    Option2->setGeometry(24, 40, 129, 25);
    Option2->setChecked(true);

    auto *Label1 = new QLabel(QStringLiteral("Please Choice The Country:"), Frame3);
    Label1->setGeometry(16, 120, 130, 41);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    Combo2 = new QComboBox(Frame3);
    Combo2->setEditable(true);
    Combo2->setGeometry(152, 120, 121, 21);
    Combo2->addItems({QStringLiteral("American"), QStringLiteral("West Europe"), QStringLiteral("Greek"),
                      QStringLiteral("Bulgaria"), QStringLiteral("Turkey")});
    Combo2->setEditText(QStringLiteral("West Europe"));

    auto *Frame5 = new QGroupBox(Frame3);
    Frame5->setGeometry(8, 160 - 30 + 10, 385, 65);
    Command1 = new QPushButton(QStringLiteral("O K"), Frame5);
    Command1->setGeometry(56, 16, 81, 33);
    Command2 = new QPushButton(QStringLiteral("Cancel"), Frame5);
    Command2->setGeometry(232, 16, 81, 33);
    Command1->setDefault(true);

    connect(Command1, &QPushButton::clicked, this, &SignSetupWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SignSetupWindow::Command2_Click);
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);
    Combo2->lineEdit()->installEventFilter(this);
    // The three texts go into the settings file: a paste brings in no line
    // break either (the key filters see no pasted text).
    for (QLineEdit *e : {Text1, Text2, Combo2->lineEdit()})
        platform::refuseControlCharacters(e);
    platform::fitTextsWhenShown(this);

    Form_Load();
}

void SignSetupWindow::Form_Load()
{
    using namespace CanvasItems;
    Sign.IniSingleColor = SettingsFile::ReadInt(QStringLiteral("Option"), QStringLiteral("IsSingleColor"), 1);
    if (Sign.IniSingleColor == 1)
        Option1->setChecked(true);
    else
        Option2->setChecked(true);
    Text2->setText(SettingsFile::ReadString(QStringLiteral("Option"), QStringLiteral("Heigth"), QStringLiteral("7")));
    Text1->setText(SettingsFile::ReadString(QStringLiteral("Option"), QStringLiteral("Width"), QStringLiteral("80")));
    Combo2->setEditText(SettingsFile::ReadString(QStringLiteral("Option"), QStringLiteral("Country"), QStringLiteral("American")));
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
        const bool allowed = (o == Combo2->lineEdit()) ? ComboKeyAllowed(code) : TextKeyAllowed(code);
        return !allowed;
    }
    return QDialog::eventFilter(o, e);
}

void SignSetupWindow::Command1_Click()
{
    using namespace CanvasItems;
    const QString sec = QStringLiteral("Option");
    SettingsFile::WriteString(sec, QStringLiteral("Heigth"), Text2->text());
    SettingsFile::WriteString(sec, QStringLiteral("Width"), Text1->text());
    SettingsFile::WriteString(sec, QStringLiteral("Country"), Combo2->currentText());
    const QString tooLarge = QStringLiteral(
        "The parameter of width is too large,please re-enter .(the max value are 120) ");
    // A width that is empty or not a plain number is refused like a too-large one.
    bool ok = false;
    const QString w = Text1->text().trimmed();
    const long long width = w.toLongLong(&ok);
    Sign.Country = Combo2->currentText();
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
        if (Option1->isChecked()) {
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

void SignSetupWindow::Command2_Click()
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
