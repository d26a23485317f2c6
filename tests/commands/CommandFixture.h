#pragma once
// Shared set-up of the command-dialog tests: a fresh program folder and main
// window, the scripted seam, a pacer that records the pauses without waiting,
// and what the "user" does in each modal window, by its name. The send window
// is worked through its own controls: the TCP/IP tab aimed at a local server
// and Send, then Exit; or Exit without sending.

#include "../comm/SendFixture.h"
#include "AppState.h"
#include "FakeSeam.h"
#include "LocalServer.h"
#include "ModelCheck.h"
#include "SendMenu.h"
#include "commands/CommandWindow.h"
#include "comm/SendWindow.h"
#include "mainwindow/MainWindow.h"
#include "model/SettingsFile.h"
#include "platform/ProgramDir.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct CommandFixture {
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakeSeamScope> scope;
    RecordingPacer pacer;
    // What happens while the window of that name is shown modally.
    QHash<QString, std::function<void(QWidget *)>> onShown;
    int sends = 0;      // sends that ended while the send window was shown
    bool sentOk = false;

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        platform::setProgramDir(dir->path());
        scope = std::make_unique<FakeSeamScope>();
        pacer.pauses.clear();
        comm::setPacer(&pacer);
        freshMainWindow();
        onShown.clear();
        sends = 0;
        sentOk = false;
        seam().onShowModal = [this](QWidget *w) {
            if (auto f = onShown.value(w->objectName()))
                f(w);
        };
    }
    void cleanup()
    {
        // Every command dialog unloads (as when the program starts again).
        for (QWidget *w : QApplication::allWidgets())
            if (auto *c = qobject_cast<CommandWindow *>(w))
                c->Unload();
        destroySendWindow();
        comm::setPacer(nullptr);
        scope.reset();
        platform::setProgramDir(QString());
        dir.reset();
    }
    FakeSeam &seam() { return scope->seam; }

    // ---- the settings file ------------------------------------------------------
    static QString iniPath() { return platform::programFile(QStringLiteral("Vantrel.ini")); }
    static QByteArray ini()
    {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void setIni(const QByteArray &bytes)
    {
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A key's stored text, or "<missing>".
    static QString key(const QString &section, const QString &k)
    {
        QString v;
        return SettingsFile::profileString(iniPath(), section, k, &v) ? v : QStringLiteral("<missing>");
    }
    // The bytes after "=" of the first line of that key (any section, any
    // case), blanks included, or "<missing>".
    static QString rawValue(const QString &k)
    {
        for (const QByteArray &line : ini().split('\n')) {
            const int eq = line.indexOf('=');
            if (eq > 0 && QString::fromLatin1(line.left(eq)).trimmed().compare(k, Qt::CaseInsensitive) == 0)
                return QString::fromLatin1(line.mid(eq + 1)).remove(QLatin1Char('\r'));
        }
        return QStringLiteral("<missing>");
    }
    static std::vector<std::pair<QString, QString>> section(const QString &s)
    {
        std::vector<std::pair<QString, QString>> pairs;
        SettingsFile::profileSection(iniPath(), s, &pairs);
        return pairs;
    }

    // ---- menus ---------------------------------------------------------------------
    // Chooses an item of the Send menu.
    static void choose(const char *name) { chooseSendItem(name); }
    // Runs an item of the Send menu that the menu never shows.
    static void triggerHidden(const char *name)
    {
        QAction *a = mainWindow().menuItems.value(QString::fromLatin1(name));
        QVERIFY2(a, name);
        QVERIFY2(!a->isVisible(), name);
        a->trigger();
    }

    // ---- the send window -------------------------------------------------------
    // Sends once over the TCP/IP tab to `srv`, then leaves with Exit.
    void sendOverTcp(const LocalServer &srv)
    {
        const QString port = srv.port();
        onShown[QStringLiteral("SendWindow")] = [this, port](QWidget *w) {
            auto *s = qobject_cast<SendWindow *>(w);
            QVERIFY(s);
            QSignalSpy done(s, &SendWindow::sendFinished);
            s->SSTab1->setCurrentIndex(1);
            s->TcpIp->setText(QStringLiteral("127.0.0.1"));
            s->TcpPort->setText(port);
            QVERIFY(s->tcpSendButton->isEnabled());
            s->tcpSendButton->click();
            QVERIFY(QTest::qWaitFor([&] { return !done.isEmpty(); }, 5000));
            ++sends;
            sentOk = done.back().at(0).toBool();
            s->tcpExitButton->click();   // Exit
        };
    }
    // Leaves the send window with Exit, sending nothing.
    void exitUnsent()
    {
        onShown[QStringLiteral("SendWindow")] = [](QWidget *w) {
            auto *s = qobject_cast<SendWindow *>(w);
            QVERIFY(s);
            s->serialExitButton->click();
        };
    }

    // Types into a box as a user does after selecting it all.
    static void retype(QLineEdit *e, const QString &text)
    {
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
};
