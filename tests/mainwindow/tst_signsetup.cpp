// "Sign Setup": load from the settings file, OK with accepted and refused
// widths, colour type, key filters and Cancel.
#include "FakeSeam.h"
#include "AppState.h"
#include "model/CanvasItems.h"
#include "model/SettingsFile.h"
#include "mainwindow/SignSetupWindow.h"
#include "platform/ProgramDir.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

namespace {
int g_mainShown = 0;
void countMainShown() { ++g_mainShown; }
const QString kTooLarge = QStringLiteral(
    "The parameter of width is too large,please re-enter .(the max value are 120) ");
} // namespace

class TstSignSetup : public QObject {
    Q_OBJECT
    QTemporaryDir *dir = nullptr;
    FakeSeamScope *fake = nullptr;

    QString stored(const QString &key)
    {
        // The raw text after "=", as the file holds it.
        QFile f(SettingsFile::IniPath());
        if (f.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : f.readAll().split('\n')) {
                const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
                if (l.startsWith(key.toLatin1() + "="))
                    return QString::fromLatin1(l.mid(key.size() + 1));
            }
        }
        return QStringLiteral("<missing>");
    }
    QString storedTrimmed(const QString &key)
    {
        QString v;
        return SettingsFile::profileString(SettingsFile::IniPath(), "Option", key, &v) ? v : QStringLiteral("<missing>");
    }

private slots:
    void init()
    {
        delete dir;
        dir = new QTemporaryDir;
        platform::setProgramDir(dir->path());
        delete fake;
        fake = new FakeSeamScope;
        model::app().Reset();
        g_mainShown = 0;
        SignSetupWindow::showMainWindow = &countMainShown;
    }
    void cleanup()
    {
        delete fake;
        fake = nullptr;
    }

    // A program folder that takes no file is said before Sign Setup shows,
    // so that nothing is typed in vain: one message naming the folder and
    // the reason, no window, no settings file, and the program ends. A
    // folder that can be written shows Sign Setup and says nothing.
    void folderIsCheckedBeforeSignSetupShows_data()
    {
        QTest::addColumn<QString>("folder");   // "" = this test's writable folder
        QTest::addColumn<int>("errnum");       // 0 = any reason the system gives
        QTest::newRow("writable") << QString() << 0;
        QTest::newRow("/proc (even root cannot make a file there)") << QStringLiteral("/proc") << 0;
        QTest::newRow("a path through a regular file") << QStringLiteral("plain/program") << int(ENOTDIR);
    }
    void folderIsCheckedBeforeSignSetupShows()
    {
        QFETCH(QString, folder);
        QFETCH(int, errnum);
        struct ProbingSeam : FakeSeam {
            platform::QtSeam real;
            QString programDirWriteProblem() override { return real.programDirWriteProblem(); }
        };
        QFile plain(dir->filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        if (folder.startsWith("plain"))
            folder = dir->filePath(folder);
        if (!folder.isEmpty())
            platform::setProgramDir(folder);
        ProbingSeam seam;
        platform::setSeam(&seam);
        const bool shown = ShowSignSetupAtStart();
        platform::setSeam(&fake->seam);
        platform::setProgramDir(dir->path());
        SignSetupWindow *window = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<SignSetupWindow *>(w); f && f->isVisible())
                window = f;
        if (folder.isEmpty()) {
            QVERIFY(shown);
            QVERIFY(window);
            QVERIFY(seam.messages.isEmpty());
            QCOMPARE(seam.quitCalls, 0);
            delete window;
            return;
        }
        QVERIFY(!shown);
        QVERIFY(!window);
        QCOMPARE(seam.messages.size(), 1);
        const QString text = seam.messages[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("The program cannot write to its folder %1: ").arg(folder)),
                 qPrintable(text));
        if (errnum)
            QVERIFY2(text.contains(QString::fromLocal8Bit(std::strerror(errnum))), qPrintable(text));
        QCOMPARE(seam.messages[0].icon, int(platform::Critical));
        QCOMPARE(seam.quitCalls, 1);
    }

    // The same through the seam's answer alone, in a folder that could be
    // written: Sign Setup's load (which stores its defaults) does not run.
    void folderProblemShowsNoSignSetup()
    {
        fake->seam.dirWriteProblem = QStringLiteral("The program cannot write to its folder /opt/x: Read-only file system. "
                                                    "It keeps its settings there and ends now.");
        QVERIFY(!ShowSignSetupAtStart());
        QCOMPARE(fake->seam.messageTexts(), QStringList{fake->seam.dirWriteProblem});
        QCOMPARE(fake->seam.quitCalls, 1);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<SignSetupWindow *>(w) || !w->isVisible());
        QVERIFY(!QFile::exists(SettingsFile::IniPath()));
    }

    void firstStartWithoutSettingsFile()
    {
        SignSetupWindow w;
        QVERIFY(w.singleColorOption->isChecked());
        QCOMPARE(w.heightBox->text(), QString("7"));
        QCOMPARE(w.widthBox->text(), QString("80"));
        QCOMPARE(w.countryBox->currentText(), QString("American"));
        QCOMPARE(sign().IniSingleColor, 1);
        QCOMPARE(stored("Heigth"), QString("7"));
        QCOMPARE(stored("Width"), QString("80"));
        QCOMPARE(stored("Country"), QString("American"));
        QCOMPARE(stored("IsSingleColor"), QString("<missing>"));
    }

    void storedColourTypeChoosesOption_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("single");
        QTest::newRow("1") << " 1" << true;
        QTest::newRow("0") << " 0" << false;
        QTest::newRow("2") << " 2" << false;
    }
    void storedColourTypeChoosesOption()
    {
        QFETCH(QString, value);
        QFETCH(bool, single);
        SettingsFile::WriteString("Option", "IsSingleColor", value);
        SettingsFile::WriteString("Option", "Country", "Atlantis");
        SignSetupWindow w;
        QCOMPARE(w.singleColorOption->isChecked(), single);
        QCOMPARE(w.doubleColorOption->isChecked(), !single);
        QCOMPARE(w.countryBox->currentText(), QString("Atlantis"));   // shown unchanged
    }

    void okWithWidths_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<int>("padded");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("80") << "80" << 80 << true;
        QTest::newRow("81") << "81" << 88 << true;
        QTest::newRow("113") << "113" << 120 << true;
        QTest::newRow("120") << "120" << 120 << true;
        QTest::newRow("121") << "121" << 128 << false;
        QTest::newRow("0") << "0" << 0 << true;
    }
    void okWithWidths()
    {
        QFETCH(QString, width);
        QFETCH(int, padded);
        QFETCH(bool, accepted);
        auto *w = new SignSetupWindow;
        w->show();
        w->widthBox->setText(width);
        w->doubleColorOption->setChecked(true);
        w->countryBox->setCurrentIndex(2);   // Greek
        w->okButton_Click();
        QCOMPARE(sign().SignWidth, width.toInt());
        QCOMPARE(sign().SignWidthPadded, padded);
        QCOMPARE(sign().Country, QString("Greek"));
        QCOMPARE(stored("Width"), width);   // stored even when refused
        QCOMPARE(stored("Country"), QString("Greek"));
        if (accepted) {
            QCOMPARE(g_mainShown, 1);
            QVERIFY(fake->seam.messages.isEmpty());
            QCOMPARE(stored("IsSingleColor"), QString(" 0"));
            QVERIFY(!sign().IsSingleColor);
        } else {
            QCOMPARE(g_mainShown, 0);
            QCOMPARE(fake->seam.messageTexts(), QStringList{kTooLarge});
            QCOMPARE(stored("IsSingleColor"), QString("<missing>"));
            // The window stays open with what the user typed.
            QVERIFY(w->isVisible());
            QCOMPARE(w->widthBox->text(), width);
            delete w;
        }
    }

    void singleColourStoresOne()
    {
        auto *w = new SignSetupWindow;
        w->singleColorOption->setChecked(true);
        w->okButton_Click();
        QVERIFY(sign().IsSingleColor);
        QCOMPARE(stored("IsSingleColor"), QString(" 1"));
    }

    void widthThatIsNoNumberIsRefused_data()
    {
        QTest::addColumn<QString>("width");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        QTest::newRow("negative") << "-8";
    }
    void widthThatIsNoNumberIsRefused()
    {
        QFETCH(QString, width);
        SignSetupWindow w;
        w.widthBox->setText(width);
        w.okButton_Click();
        QCOMPARE(g_mainShown, 0);
        QCOMPARE(fake->seam.messageTexts(), QStringList{kTooLarge});
        QCOMPARE(stored("IsSingleColor"), QString("<missing>"));
    }

    void keyFilters()
    {
        SignSetupWindow w;
        w.widthBox->clear();
        w.widthBox->setFocus();
        QTest::keyClicks(w.widthBox, "1a2-b.");
        QCOMPARE(w.widthBox->text(), QString("12"));
        QTest::keyClick(w.widthBox, Qt::Key_Backspace);
        QCOMPARE(w.widthBox->text(), QString("1"));
        const QString before = w.countryBox->currentText();
        QTest::keyClicks(w.countryBox->lineEdit(), "xyz9");
        QCOMPARE(w.countryBox->currentText(), before);
        // Ctrl+V types character 22, which the filters refuse like any other:
        // nothing is pasted into the width or the country.
        QGuiApplication::clipboard()->setText(QStringLiteral("Atlantis"));
        auto ctrlV = [](QWidget *to) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
            QCoreApplication::sendEvent(to, &press);
        };
        ctrlV(w.widthBox);
        QCOMPARE(w.widthBox->text(), QString("1"));
        ctrlV(w.countryBox->lineEdit());
        QCOMPARE(w.countryBox->currentText(), before);
        QVERIFY(SignSetupWindow::TextKeyAllowed('5'));
        QVERIFY(SignSetupWindow::TextKeyAllowed(8));
        QVERIFY(!SignSetupWindow::TextKeyAllowed('a'));
    }

    // The three texts go into the settings file: a paste (which the key
    // filters never see) brings in no control character either.
    void pasteTakesNoControlCharacters()
    {
        SignSetupWindow w;
        w.widthBox->setText("8");
        w.countryBox->setEditText("Greek");
        for (QLineEdit *edit : {w.widthBox, w.countryBox->lineEdit()}) {
            const QString before = edit->text();
            edit->end(false);
            for (const QString &bad : {QStringLiteral("0\n[TAB]\nTabNum=2"), QStringLiteral("\r"), QStringLiteral("\t")}) {
                QGuiApplication::clipboard()->setText(bad);
                edit->paste();
                QCOMPARE(edit->text(), before);
            }
        }
        // The width box keeps its three-character limit: what fits of a
        // paste is taken when it holds no control character.
        QGuiApplication::clipboard()->setText("0\n");
        w.widthBox->paste();
        QCOMPARE(w.widthBox->text(), QString("8"));
        QGuiApplication::clipboard()->setText("0");
        w.widthBox->paste();
        QCOMPARE(w.widthBox->text(), QString("80"));
        w.okButton_Click();
        QCOMPARE(stored("Width"), QString("80"));
        QCOMPARE(stored("Country"), QString("Greek"));
    }

    // Escape does what Cancel does: at start-up the program ends; shown from
    // the main window it only closes. It must never just hide the window and
    // leave a program running without any window.
    void escapeIsCancel_data()
    {
        QTest::addColumn<bool>("atStartup");
        QTest::newRow("at start-up") << true;
        QTest::newRow("from the main window") << false;
    }
    void escapeIsCancel()
    {
        QFETCH(bool, atStartup);
        SignSetupWindow w;
        w.atStartup = atStartup;
        w.show();
        QFile::remove(SettingsFile::IniPath());   // forget the write-backs of the load
        QTest::keyClick(w.widthBox, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(fake->seam.quitCalls, atStartup ? 1 : 0);
        QVERIFY(!QFile::exists(SettingsFile::IniPath()));
        QCOMPARE(g_mainShown, 0);
    }

    void cancelEndsTheProgramWritingNothing()
    {
        SettingsFile::WriteString("Option", "Width", "96");
        QFile::remove(SettingsFile::IniPath());
        {
            SignSetupWindow w;
            QFile::remove(SettingsFile::IniPath());   // forget the write-backs of the load
            w.widthBox->setText("64");
            w.cancelButton_Click();
        }
        QCOMPARE(fake->seam.quitCalls, 1);
        QVERIFY(!QFile::exists(SettingsFile::IniPath()));
        QCOMPARE(sign().SignWidth, 0);
        QCOMPARE(g_mainShown, 0);
    }
};

QTEST_MAIN(TstSignSetup)
#include "tst_signsetup.moc"
