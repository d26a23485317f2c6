// Window captions: each window shows exactly its own caption. Qt adds the
// application's display name, once one is set, to every caption it hands to
// the window system ("Sign Setup — Lumetra"); the program names itself
// without one. A message box without a title of its own is "Lumetra".
#include "comm/SendWindow.h"
#include "FakeSeam.h"
#include "mainwindow/AboutBox.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SignSetupWindow.h"
#include "ModelCheck.h"
#include "platform/ProgramDir.h"
#include "platform/Seam.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {

// True when a display name is set of its own: it then stays when the
// application's name changes, and Qt appends it to the captions.
bool displayNameSet()
{
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("probe-name"));
    const bool own = QGuiApplication::applicationDisplayName() != QLatin1String("probe-name");
    QCoreApplication::setApplicationName(name);
    return own;
}

} // namespace

class TstCaptions : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        platform::setProgramDir(dir.path());
        platform::nameApplication();
    }
    void cleanupTestCase()
    {
        destroySendWindow();
        destroyMainWindow();
        platform::setProgramDir(QString());
    }

    void applicationNamedWithoutDisplayName()
    {
        QCOMPARE(QCoreApplication::applicationName(), QString("Lumetra"));
        QVERIFY(!displayNameSet());
        QCOMPARE(QGuiApplication::applicationDisplayName(), QString("Lumetra"));
    }

    // Every window, shown: its caption and the title its window carries.
    void windowCaptions_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Sign Setup") << "setup" << "Sign Setup";
        QTest::newRow("main window") << "main" << "Vorrant Software";
        QTest::newRow("send window") << "send" << "Vorrant Software";
        QTest::newRow("About") << "about" << "About Lumetra";
    }
    void windowCaptions()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        FakeSeamScope fake;
        std::unique_ptr<QWidget> own;
        QWidget *w = nullptr;
        if (window == "setup") {
            own = std::make_unique<SignSetupWindow>();
            w = own.get();
        } else if (window == "main") {
            freshMainWindow();
            w = &mainWindow();
        } else if (window == "send") {
            w = &sendWindow();
        } else {
            own = std::make_unique<AboutBox>();
            w = own.get();
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->windowTitle(), caption);
        QVERIFY(w->windowHandle());
        QCOMPARE(w->windowHandle()->title(), caption);
        QVERIFY(!displayNameSet());
        w->hide();
    }

    // The production message box: its own title, or "Lumetra" without one.
    void messageBoxTitles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no title") << "" << "Lumetra";
        QTest::newRow("Prompt") << "Prompt" << "Prompt";
    }
    void messageBoxTitles()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        QString seen;
        QTimer::singleShot(0, [&seen] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                seen = box->windowHandle() ? box->windowHandle()->title() : QStringLiteral("(no window)");
                box->accept();
            }
        });
        platform::QtSeam seam;
        seam.msgBox(QStringLiteral("text"), platform::OKOnly, platform::NoIcon, title);
        QCOMPARE(seen, shown);
        QVERIFY(!displayNameSet());
    }
};

QTEST_MAIN(TstCaptions)
#include "tst_captions.moc"
