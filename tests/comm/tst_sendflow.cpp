// The whole send flow as a user runs it: text typed on the main window's
// canvas, the Send menu's Window, Test and Set Time/Date, and the send window
// operated through its own controls (tab clicked, host, port and address
// typed, Send and Exit clicked). The bytes are read where they arrive: a local
// TCP server, or a pseudo-terminal behind the "COM 1" link of the program
// folder.
#include "EditorDriver.h"
#include "AppState.h"
#include "FakeSeam.h"
#include "LocalServer.h"
#include "SendMenu.h"
#include "ModelCheck.h"
#include "comm/MessageStream.h"
#include "comm/Pacer.h"
#include "comm/SignFrames.h"
#include "comm/SendWindow.h"
#include "commands/ClockOptionWindow.h"
#include "mainwindow/MainWindow.h"
#include "model/CanvasItems.h"
#include "platform/Controls.h"
#include "platform/ProgramDir.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include "Pty.h"
#include <unistd.h>

using namespace CanvasItems;

namespace {

// Pauses are recorded and run at once, so the flow keeps its order without
// waiting.
class RecordingPacer : public comm::Pacer {
public:
    QList<int> pauses;
    void after(int ms, QObject *ctx, std::function<void()> then) override
    {
        pauses << ms;
        QTimer::singleShot(0, ctx, std::move(then));
    }
};

// A local server that keeps what its connections send.
using Server = LocalServer;

// What the scripted user saw in the send window.
struct Outcome {
    bool shown = false;
    int sends = 0;           // sendFinished signals
    bool ok = false;         // the last one's result
    bool closedByExit = false;
    QWidget *focusAfterSend = nullptr;   // the control with the focus once the send ended
};

void click(QWidget *w)
{
    QVERIFY(w->isVisible());
    QVERIFY(w->isEnabled());
    QTest::mouseClick(w, Qt::LeftButton);
}

// Clicks the tab with that index on the tab strip, where a user would.
void clickTab(SendWindow &s, int index)
{
    QTabBar *bar = s.SSTab1->tabBar();
    // All three tabs lie whole inside the strip, none behind scroll arrows.
    QCOMPARE(bar->count(), 3);
    for (int i = 0; i < bar->count(); ++i)
        QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(bar->tabText(i)));
    const QRect r = bar->tabRect(index);
    QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
    QCOMPARE(s.SSTab1->currentIndex(), index);
}

// Replaces a box's text by typing, as a user does after selecting it all.
void retype(QLineEdit *e, const QString &text)
{
    e->selectAll();
    QTest::keyClicks(e, text);
}

bool waitForSend(QSignalSpy &spy, int count)
{
    return QTest::qWaitFor([&] { return spy.size() >= count; }, 4000);
}

} // namespace

class TstSendFlow : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    FakeSeamScope *fake = nullptr;
    RecordingPacer pacer;

    FakeSeam &seam() { return fake->seam; }

    // Opens the Send menu (its opening enables Window) and chooses an item.
    void choose(const char *name) { chooseSendItem(name); }

    // While the send window is shown: `operate` works its controls and clicks
    // a Send; the user waits for the send to end and leaves with `exitButton`.
    void script(Outcome &out, std::function<void(SendWindow &)> operate, std::function<QPushButton *(SendWindow &)> exitButton)
    {
        seam().onShowModal = [this, &out, operate, exitButton](QWidget *w) {
            auto *s = qobject_cast<SendWindow *>(w);
            if (!s)
                return;
            out.shown = true;
            s->show();
            s->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(s));
            QSignalSpy done(s, &SendWindow::sendFinished);
            operate(*s);
            if (waitForSend(done, 1)) {
                out.sends = int(done.size());
                out.ok = done.back().at(0).toBool();
            }
            QTest::qWait(1);
            out.focusAfterSend = s->focusWidget();
            QPushButton *exit = exitButton(*s);
            if (exit->isEnabled()) {
                QTest::mouseClick(exit, Qt::LeftButton);
                out.closedByExit = !s->isVisible() && !s->Loaded;
            }
        };
    }

    // Sends over the TCP/IP tab to `srv` with the address `address`.
    void scriptTcp(Outcome &out, const Server &srv, const QString &address = QString())
    {
        const QString port = srv.port();
        script(
            out,
            [port, address](SendWindow &s) {
                if (!address.isEmpty()) {
                    clickTab(s, 0);
                    retype(s.ComFileName, address);
                }
                clickTab(s, 1);
                retype(s.TcpIp, QStringLiteral("127.0.0.1"));
                retype(s.TcpPort, port);
                click(s.tcpSendButton);
            },
            [](SendWindow &s) { return s.tcpExitButton; });
    }

    // The settings file's lines as written.
    static QStringList iniLines()
    {
        QFile f(platform::programFile(QStringLiteral("Vantrel.ini")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    }

    static QByteArray streamOfCanvas()
    {
        const comm::EncodeResult r = comm::encodeMessageStream(doc().Items, doc().LastItem, doc().CodeString);
        return r.ok ? r.stream.bytes : QByteArray();
    }

private slots:
    void initTestCase() { platform::setProgramDir(dir.path()); }
    void init()
    {
        QFile::remove(platform::programFile(QStringLiteral("Vantrel.ini")));
        QFile::remove(platform::programFile(QStringLiteral("COM1")));
        delete fake;
        fake = new FakeSeamScope;
        pacer.pauses.clear();
        comm::setPacer(&pacer);
        freshMainWindow();
    }
    void cleanup()
    {
        destroySendWindow();
        comm::setPacer(nullptr);
    }
    void cleanupTestCase()
    {
        delete fake;
        fake = nullptr;
        destroyMainWindow();
    }

    // Send > Window, TCP/IP tab: the typed document reaches the server whole,
    // behind the address header of all signs.
    void typedDocumentOverTcp()
    {
        typeText(QStringLiteral("HELLO 42"));
        VERIFY_MODEL();
        const QByteArray stream = streamOfCanvas();
        QVERIFY(!stream.isEmpty());

        Server srv;
        QVERIFY(srv.listen());
        Outcome out;
        scriptTcp(out, srv);
        doc().IsUntouched = false;
        choose("mnuWindow");

        QVERIFY(out.shown);
        QCOMPARE(out.sends, 1);
        QVERIFY(out.ok);
        QTRY_COMPARE(srv.received, "~128~" + stream);
        // Golden bytes: message 1, mode A, colour 1 ("b"), font 2 ("s"), the
        // text, the stream end.
        QCOMPARE(srv.received, QByteArray("~128~f01A\\b\\sHELLO 42\r\r\r"));
        QVERIFY(srv.received.mid(5).startsWith("f01"));
        QCOMPARE(srv.connections, 1);
        QVERIFY(out.closedByExit);
        // The Send button keeps the focus through the send.
        QCOMPARE(out.focusAfterSend, static_cast<QWidget *>(sendWindow().tcpSendButton));
        QVERIFY(doc().IsUntouched);
        QVERIFY(seam().messages.isEmpty());
        QVERIFY(pacer.pauses.isEmpty());
        VERIFY_MODEL();
        // The typed host and port are the ones kept in the settings file.
        QVERIFY(iniLines().contains("Port= " + srv.port()));
        QVERIFY(iniLines().contains("Ip=127.0.0.1"));
    }

    // A recoloured selection goes out in its new colours: dragged over
    // "ELL", "Saw Tooth Mix"; dragged over "LO", "Green"; Send > Window over
    // TCP/IP carries the colour escapes of the recoloured letters.
    void recolouredSelectionOverTcp()
    {
        MainWindow &m = mainWindow();
        typeText(QStringLiteral("HELLO"));
        auto recolour = [&m](double fromX, double toX, int entry) {
            m.picPrint_MouseDown(1, 0, fromX, 5);
            m.picPrint_MouseMove(1, 0, toX, 5);
            m.picPrint_MouseUp();
            m.cmbColor->setListIndex(entry);
        };
        recolour(16, 64, 11);
        recolour(48, 80, 6);
        VERIFY_MODEL();
        Server srv;
        QVERIFY(srv.listen());
        Outcome out;
        scriptTcp(out, srv);
        choose("mnuWindow");
        QVERIFY(out.shown);
        QCOMPARE(out.sends, 1);
        QVERIFY(out.ok);
        QTRY_COMPARE(srv.received, QByteArray("~128~f01A\\b\\sH\\lEL\\gLO\r\r\r"));
    }

    // Send > Window, RS232 tab, "COM 1" linked to a pseudo-terminal: a
    // document longer than one 400-byte write arrives byte for byte, with a
    // pause after each write, behind the header of the typed addresses.
    void typedDocumentOverSerial()
    {
        typeText(QStringLiteral("Hi"));
        QString letters;
        for (int i = 0; i < 460; ++i)
            letters += QChar('a' + i % 26);
        typeText(letters);
        VERIFY_MODEL();
        QVERIFY(doc().RowCount > 1);
        const QByteArray stream = streamOfCanvas();
        QCOMPARE(stream.size(), 8 + 462 + 3);

        Pty pty;
        QVERIFY(pty.open(platform::programFile(QStringLiteral("COM1"))));
        Outcome out;
        script(
            out,
            [](SendWindow &s) {
                clickTab(s, 0);
                s.ComComPort->setListIndex(0);   // "COM 1"
                QCOMPARE(s.ComComPort->Text(), QString("COM 1"));
                // The box takes three characters: "5,12" is typed as "5,1".
                retype(s.ComFileName, QStringLiteral("5,12"));
                QCOMPARE(s.ComFileName->text(), QString("5,1"));
                click(s.serialSendButton);
            },
            [](SendWindow &s) { return s.serialExitButton; });
        choose("mnuWindow");

        QVERIFY(out.shown);
        QCOMPARE(out.sends, 1);
        QVERIFY(out.ok);
        QTRY_COMPARE(pty.received.size(), 5 + stream.size());
        QCOMPARE(pty.received, "~1,5~" + stream);
        QCOMPARE(pty.received.left(13), QByteArray("~1,5~f01A\\b\\s"));
        QCOMPARE(pty.received.mid(13, 4), QByteArray("Hiab"));
        QVERIFY(pty.received.endsWith("\r\r\r"));
        // 473 bytes of stream: 400, pause, 73, pause.
        QCOMPARE(pacer.pauses, (QList<int>{50, 50}));
        QVERIFY(out.closedByExit);
        QVERIFY(seam().messages.isEmpty());
        QVERIFY(iniLines().contains("FileName=5,1"));
    }

    // Paragraphs and messages made with Enter and Ctrl+Enter: the serial send
    // cuts at the second message's header, pausing after the last write only.
    void paragraphsAndMessagesOverSerial()
    {
        typeText(QStringLiteral("ONE"));
        pressKey(vk::Enter);
        VERIFY_MODEL();
        typeText(QStringLiteral("TWO"));
        pressKey(vk::Enter, vk::CtrlMask);
        VERIFY_MODEL();
        typeText(QStringLiteral("THREE"));
        VERIFY_MODEL();
        QCOMPARE(doc().FileCount, 2);
        QVERIFY(mainWindow().lblFile[1].Visible);
        // Paragraph end: a page break (CR, mode "A") and the styles again; the
        // empty page before message 2 gives its mode byte to the CR of the
        // header.
        const QByteArray golden("f01A\\b\\sONE\rA\\b\\sTWO\r\rf02A\\b\\sTHREE\r\r\r");
        QCOMPARE(streamOfCanvas(), golden);

        Pty pty;
        QVERIFY(pty.open(platform::programFile(QStringLiteral("COM1"))));
        Outcome out;
        script(
            out,
            [](SendWindow &s) {
                clickTab(s, 0);
                click(s.serialSendButton);
            },
            [](SendWindow &s) { return s.serialExitButton; });
        choose("mnuWindow");
        QCOMPARE(out.sends, 1);
        QVERIFY(out.ok);
        QTRY_COMPARE(pty.received, "~128~" + golden);
        QCOMPARE(pacer.pauses, QList<int>{50});
        // The writes: header, message 1 up to the CR that opens message 2's
        // header, then the rest.
        QList<int> writes;
        for (const comm::SendStep &st : sendWindow().BuildPlan(comm::Transport::Serial).steps)
            if (st.kind == comm::SendStep::Write)
                writes << int(st.bytes.size());
        QCOMPARE(writes, (QList<int>{5, 21, 17}));
        QVERIFY(seam().messages.isEmpty());
        VERIFY_MODEL();
    }

    // Send > Test: the test frame after the header, the request cleared; a
    // later Send > Window sends the document, not the command again.
    void testCommandThenDocument()
    {
        typeText(QStringLiteral("AB"));
        Server srv;
        QVERIFY(srv.listen());
        Outcome out;
        scriptTcp(out, srv);
        choose("mnuMSTest");
        QVERIFY(out.shown);
        QCOMPARE(out.sends, 1);
        QVERIFY(out.ok);
        QTRY_COMPARE(srv.received, QByteArray("~128~t\r\r\r"));
        QCOMPARE(QByteArray("~128~") + comm::BuildTestCmd(), srv.received);
        QVERIFY(!requests().ReqTest);
        QVERIFY(out.closedByExit);

        srv.received.clear();
        Outcome again;
        scriptTcp(again, srv);
        choose("mnuWindow");
        QCOMPARE(again.sends, 1);
        QTRY_COMPARE(srv.received, QByteArray("~128~f01A\\b\\sAB\r\r\r"));
        QVERIFY(seam().messages.isEmpty());
    }

    // Send > Test, then Exit without sending: the request dies with the
    // window, and the next Send > Window sends the document.
    void unsentTestIsDroppedOnExit()
    {
        typeText(QStringLiteral("Z"));
        seam().onShowModal = [](QWidget *w) {
            if (auto *s = qobject_cast<SendWindow *>(w)) {
                s->show();
                QTest::mouseClick(s->serialExitButton, Qt::LeftButton);
            }
        };
        choose("mnuMSTest");
        QVERIFY(!requests().ReqTest);

        Server srv;
        QVERIFY(srv.listen());
        Outcome out;
        scriptTcp(out, srv);
        choose("mnuWindow");
        QCOMPARE(out.sends, 1);
        QTRY_COMPARE(srv.received, QByteArray("~128~f01A\\b\\sZ\r\r\r"));
    }

    // Send > Set Time/Date: the clock frame of the seam's clock after the
    // header, and the 12/24-hour choice stored.
    void setTimeDate_data()
    {
        QTest::addColumn<QDateTime>("clock");
        QTest::addColumn<bool>("is24");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("Thursday 24-hour") << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)) << true
                                          << QByteArray("E40240229235958\r\r");
        QTest::newRow("Thursday 12-hour") << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)) << false
                                          << QByteArray("E41240229235958\r\r");
        // Fields below 10: a zero byte, then the digit.
        QTest::newRow("Saturday morning") << QDateTime(QDate(2024, 3, 2), QTime(7, 5, 9)) << true
                                          << QByteArray("E60240302\0007\0005\0009\r\r", 17);
        QTest::newRow("Sunday midnight") << QDateTime(QDate(2023, 1, 1), QTime(0, 0, 0)) << false
                                         << QByteArray("E01230101\0000\0000\0000\r\r", 17);
    }
    void setTimeDate()
    {
        QFETCH(QDateTime, clock);
        QFETCH(bool, is24);
        QFETCH(QByteArray, frame);
        QCOMPARE(frame.size(), 17);
        QCOMPARE(comm::BuildSetClockCmd(clock, is24), frame);

        seam().clock = clock;
        (is24 ? clockOptionWindow().opt24Hour : clockOptionWindow().Opt12Hour)->setChecked(true);
        Server srv;
        QVERIFY(srv.listen());
        Outcome out;
        scriptTcp(out, srv, QStringLiteral("7"));
        choose("mnuSTD");
        QVERIFY(out.shown);
        QCOMPARE(out.sends, 1);
        QVERIFY(out.ok);
        QTRY_COMPARE(srv.received, "~7~" + frame);
        QVERIFY(!requests().ReqSetTime);
        QVERIFY(iniLines().contains(is24 ? "Hour24= 1" : "Hour24= 0"));
        QVERIFY(out.closedByExit);
        QVERIFY(seam().messages.isEmpty());
    }
};

QTEST_MAIN(TstSendFlow)
#include "tst_sendflow.moc"
