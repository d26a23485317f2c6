// The send window against real peers: a pseudo-terminal for the serial port,
// local TCP servers for the TCP transport and the GPRS gateway.
#include "SendFixture.h"
#include "AppState.h"
#include "comm/CommSettings.h"
#include "comm/GprsPacket.h"
#include "comm/SerialSettings.h"
#include "graphics/GraphicListWindow.h"
#include "model/SettingsFile.h"
#include "model/UserGraphics.h"
#include "platform/Controls.h"

#include <QFile>
#include <QLabel>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include "LocalPeers.h"
#include "Pty.h"
#include <algorithm>
#include <utility>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/ioctl.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

using namespace CanvasItems;

namespace {

QList<int> writeSizes(const comm::SendPlan &plan)
{
    QList<int> out;
    for (const comm::SendStep &s : plan.steps)
        if (s.kind == comm::SendStep::Write)
            out << int(s.bytes.size());
    return out;
}

} // namespace

// Runs a function ahead of every event already queued (as a click handled
// before them would).
class CallSoon : public QObject {
public:
    void callFirst(std::function<void()> f)
    {
        QCoreApplication::postEvent(this, new Call(std::move(f)), Qt::HighEventPriority);
    }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != Call::kType)
            return QObject::event(e);
        static_cast<Call *>(e)->f();
        return true;
    }

private:
    struct Call : QEvent {
        static constexpr QEvent::Type kType = QEvent::Type(QEvent::User + 27);
        explicit Call(std::function<void()> fn) : QEvent(kType), f(std::move(fn)) {}
        std::function<void()> f;
    };
};

class TestSendTransports : public QObject {
    Q_OBJECT
    SendFixture fx;

private slots:
    void init()
    {
        fx.init();
        sendWindow().Form_Load();
    }
    void cleanup() { fx.cleanup(); }

    // ---- serial ----------------------------------------------------------------
    void serialMessageArrivesWithItsWritePlan()
    {
        Pty pty;
        QVERIFY(pty.open(platform::programFile("COM1")));
        SendFixture::setDocument(989);   // a 1000-byte stream
        SendWindow &w = sendWindow();
        const comm::SendPlan plan = w.BuildPlan(comm::Transport::Serial);
        QVERIFY(plan.ok);
        QCOMPARE(writeSizes(plan), (QList<int>{5, 400, 400, 200}));

        QSignalSpy done(&w, &SendWindow::sendFinished);
        doc().IsUntouched = false;
        w.SendOverSerial();
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done[0][0].toBool(), true);
        QCOMPARE(fx.pacer.pauses, (QList<int>{50, 50, 50}));
        QTRY_COMPARE(pty.received, "~128~" + SendFixture::expectedStream(989));
        QVERIFY(!w.MSComm1.isOpen());
        QVERIFY(doc().IsUntouched);
        QVERIFY(fx.fake().messages.isEmpty());
    }

    void serialCutsAtMessageBoundaries()
    {
        // Two messages: the first segment's short last write gets no pause.
        SendFixture::setDocument(300);
        doc().FileCount = 2;   // the next row opens message 2
        doc().NewRow(2, 1);
        docbuild::append(doc(), 'A', 0, 16, docbuild::Wrap::None);
        const comm::SendPlan plan = sendWindow().BuildPlan(comm::Transport::Serial);
        QVERIFY(plan.ok);
        // header, 308 bytes of message 1 (f01A \b\s 300 letters), then CR f02A A CR CR CR.
        QCOMPARE(writeSizes(plan), (QList<int>{5, 308, 9}));
        int pauses = 0;
        for (const comm::SendStep &s : plan.steps)
            pauses += s.kind == comm::SendStep::Pause ? 1 : 0;
        QCOMPARE(pauses, 1);
        QCOMPARE(plan.steps.back().kind, comm::SendStep::Pause);
    }

    void serialPortThatCannotOpen()
    {
        QVERIFY(QFile::link("/nonexistent/tty-for-test", platform::programFile("COM2")));
        SendWindow &w = sendWindow();
        w.ComComPort->setListIndex(1);
        requests().ReqTest = true;
        w.SendOverSerial();
        QCOMPARE(fx.fake().messages.size(), 1);
        QVERIFY(fx.fake().messages[0].text.startsWith("Initialize Error "));
        QVERIFY(fx.fake().messages[0].text.size() > int(strlen("Initialize Error ")));
        QCOMPARE(fx.fake().messages[0].title, QString("Error"));
        QCOMPARE(fx.fake().messages[0].icon, int(platform::Critical));
        QVERIFY(requests().ReqTest);
        QVERIFY(!w.MSComm1.isOpen());
        QVERIFY(!w.Sending());
    }

    void badAddressSendsNothing()
    {
        Pty pty;
        QVERIFY(pty.open(platform::programFile("COM1")));
        SendWindow &w = sendWindow();
        w.ComFileName->setText(",5");
        w.SendOverSerial();
        QCOMPARE(fx.fake().messages.size(), 1);
        QVERIFY(!w.MSComm1.isOpen());
        QTest::qWait(20);
        QVERIFY(pty.received.isEmpty());
    }

    void unencodableDocumentSendsNothing()
    {
        SendFixture::setDocument(3);
        doc().CodeString[2] = char(127);
        Server srv;
        QVERIFY(srv.listen());
        SendWindow &w = sendWindow();
        w.TcpPort->setText(QString::number(srv.port()));
        w.tcpSendButton_Click();
        QCOMPARE(fx.fake().messages.size(), 1);
        QVERIFY(fx.fake().messages[0].text.contains("cannot be sent"));
        QTest::qWait(50);
        QVERIFY(srv.peers.isEmpty());
    }

    // ---- TCP ---------------------------------------------------------------------
    void tcpMessageAndRequests()
    {
        Server srv;
        srv.reply = "OK";   // replies are read and dropped
        QVERIFY(srv.listen());
        SendFixture::setDocument(20);
        SendWindow &w = sendWindow();
        w.TcpPort->setText(QString::number(srv.port()));
        QSignalSpy done(&w, &SendWindow::sendFinished);

        // Two requests pending: one per send, in the fixed order, then the message.
        requests().ReqTest = true;
        requests().ReqAlarm = true;
        w.tcpSendButton_Click();
        QTRY_COMPARE(done.size(), 1);
        QTRY_COMPARE(srv.received, QByteArray("~128~t\r\r\r"));
        QVERIFY(!requests().ReqTest);
        QVERIFY(requests().ReqAlarm);
        QCOMPARE(w.Winsock1.state(), QAbstractSocket::ConnectedState);

        srv.received.clear();
        w.tcpSendButton_Click();
        QTRY_COMPARE(done.size(), 2);
        QTRY_COMPARE(srv.received, QByteArray("~128~a000000\r\r"));
        QVERIFY(!requests().ReqAlarm);

        srv.received.clear();
        srv.reply = "NOTFINDGPRS";
        w.tcpSendButton_Click();
        QTRY_COMPARE(done.size(), 3);
        QTRY_COMPARE(srv.received, "~128~" + SendFixture::expectedStream(20));
        QVERIFY(fx.fake().messages.isEmpty());
        QVERIFY(fx.pacer.pauses.isEmpty());
    }

    void tcpHourlyAlarmAndClockStoreTheirSettings()
    {
        Server srv;
        QVERIFY(srv.listen());
        SendWindow &w = sendWindow();
        w.TcpPort->setText(QString::number(srv.port()));
        QSignalSpy done(&w, &SendWindow::sendFinished);
        requests().ReqHourlyAlarm = true;
        requests().HourlyAlarmOn = false;
        requests().ReqSetTime = true;
        w.tcpSendButton_Click();
        QTRY_COMPARE(done.size(), 1);
        QTRY_COMPARE(srv.received, QByteArray("~128~b\r\r"));
        QCOMPARE(SettingsFile::ReadInt("Info", "ZhenDianBaoShiSwith", 9), 0);
        w.tcpSendButton_Click();
        QTRY_COMPARE(done.size(), 2);
        // 2024-02-29 23:59:58 (a Thursday) from the fake clock, 24-hour.
        QTRY_COMPARE(srv.received.mid(8), QByteArray("~128~E40240229235958\r\r"));
        QCOMPARE(SettingsFile::ReadInt("Info", "Hour24", 9), 1);
    }

    void tcpWorkingTimeOff()
    {
        Server srv;
        QVERIFY(srv.listen());
        SendWindow &w = sendWindow();
        w.TcpPort->setText(QString::number(srv.port()));
        w.ComFileName->setText("12,5");
        QSignalSpy done(&w, &SendWindow::sendFinished);
        requests().ReqWorkTimeOff = true;
        w.tcpSendButton_Click();
        QTRY_COMPARE(done.size(), 1);
        QTRY_COMPARE(srv.received, QByteArray("~5,12~C000000\r\r~5,12~c000000\r\r"));
        QCOMPARE(fx.pacer.pauses, QList<int>{500});
        QVERIFY(!requests().ReqWorkTimeOff);
    }

    void tcpGraphicsLoop()
    {
        Server srv;
        QVERIFY(srv.listen());
        sign().SignWidth = 8;
        sign().SignWidthPadded = 8;
        // A list of three rows of one stored graphic.
        QVERIFY(UserGraphics::StoreGraphic(platform::programDir(), 1, 0, QImage(), 8).ok);
        auto *listWindow = new GraphicListWindow();
        GraphicListWindow &list = *listWindow;
        fx.fake().answers = {platform::Yes, platform::Yes};   // duplicates wanted
        for (int k = 0; k < 3; ++k)
            list.picSrc_DblClick(1);
        QCOMPARE(list.ListCount, 3);
        SendWindow &w = sendWindow();
        w.TcpPort->setText(QString::number(srv.port()));
        w.show();
        QSignalSpy done(&w, &SendWindow::sendFinished);
        requests().ReqGraphics = true;
        w.tcpSendButton_Click();
        QTRY_COMPARE(done.size(), 1);
        QTRY_COMPARE(srv.received.size(), 3 * 37);
        QVERIFY(srv.received.startsWith("~128~GA"));
        QCOMPARE(srv.received.mid(37, 7), QByteArray("~128~GB"));
        QCOMPARE(fx.pacer.pauses, (QList<int>{1650, 1650, 1650}));
        QVERIFY(!requests().ReqGraphics);
        QVERIFY(list.sendingHand->isHidden());
        QVERIFY(list.cmdSend->isEnabled());
        QVERIFY(!w.isVisible());
        QVERIFY(w.Loaded);
        delete listWindow;
    }

    void tcpRefusedAsksRetry()
    {
        quint16 port;
        {
            QTcpServer s;
            QVERIFY(s.listen(QHostAddress::LocalHost, 0));
            port = s.serverPort();
        }
        SendWindow &w = sendWindow();
        w.TcpPort->setText(QString::number(port));
        requests().ReqTest = true;
        fx.fake().answers = {platform::Yes, platform::No};
        w.tcpSendButton_Click();
        QTRY_COMPARE(fx.fake().messages.size(), 2);
        QTest::qWait(50);
        QCOMPARE(fx.fake().messages.size(), 2);   // No stops
        QCOMPARE(fx.fake().messages[0].text, QString("TimeOut,Retry?"));
        QCOMPARE(fx.fake().messages[0].title, QString("Prompt"));
        QCOMPARE(fx.fake().messages[0].buttons, int(platform::YesNo));
        QVERIFY(requests().ReqTest);
    }

    void tcpSecondClickWhileConnectingSendsOnce()
    {
        Server srv;
        QVERIFY(srv.listen());
        SendWindow &w = sendWindow();
        w.TcpPort->setText(QString::number(srv.port()));
        QSignalSpy done(&w, &SendWindow::sendFinished);
        w.tcpSendButton_Click();
        w.tcpSendButton_Click();
        QTRY_COMPARE(done.size(), 1);
        QTest::qWait(100);
        QCOMPARE(done.size(), 1);
        QCOMPARE(srv.received, "~128~" + SendFixture::expectedStream(0));
    }

    // A serial send started while a TCP connection opens (the window is
    // busy from the TCP "Send": its Send buttons and Enter are disabled): the
    // connection, once made, waits for the serial send to end. Each peer
    // gets its send whole, once.
    void connectionMadeWhileAnotherSendRunsWaits()
    {
        Pty pty;
        QVERIFY(pty.open(platform::programFile("COM1")));
        Server srv;
        QVERIFY(srv.listen());
        SendFixture::setDocument(3000);   // 3,016 bytes with the header
        const QByteArray whole = "~128~" + SendFixture::expectedStream(3000);
        QCOMPARE(whole.size(), 3016);
        HeldPacer held;
        PacerScope scope(&held, &fx.pacer);
        SendWindow &w = sendWindow();
        w.TcpPort->setText(QString::number(srv.port()));
        QSignalSpy done(&w, &SendWindow::sendFinished);

        w.tcpSendButton_Click();
        QVERIFY(w.Busy());
        for (QPushButton *b : {w.serialSendButton, w.tcpSendButton, w.gprsSendButton, w.cmdOk})
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
        w.SendOverSerial();   // before the event loop has run
        QVERIFY(w.Sending());

        // The connection comes up while the serial send waits in a pause.
        QTRY_COMPARE(w.Winsock1.state(), QAbstractSocket::ConnectedState);
        QTRY_COMPARE(pty.received, whole.left(405));
        QTest::qWait(50);
        QVERIFY(srv.received.isEmpty());
        QVERIFY(w.MSComm1.isOpen());
        QCOMPARE(done.size(), 0);

        held.release();
        QTRY_COMPARE(done.size(), 2);
        QCOMPARE(done[0][0].toBool(), true);
        QCOMPARE(done[1][0].toBool(), true);
        QTRY_COMPARE(srv.received, whole);
        QTRY_COMPARE(pty.received, whole);
        QTest::qWait(100);
        QCOMPARE(done.size(), 2);
        QCOMPARE(srv.peers.size(), 1);
        QCOMPARE(srv.received, whole);
        QCOMPARE(pty.received, whole);
        QVERIFY(!w.MSComm1.isOpen());
        QVERIFY(!w.Busy());
        for (QPushButton *b : {w.serialSendButton, w.tcpSendButton, w.gprsSendButton, w.cmdOk, w.serialExitButton})
            QVERIFY2(b->isEnabled(), qPrintable(b->text()));
        QVERIFY(fx.fake().messages.isEmpty());
    }

    // From the click until the connection is made or has failed, the window
    // takes no other Send; a failed connection leaves it ready again.
    void busyUntilTheConnectionFails_data()
    {
        QTest::addColumn<bool>("gprs");
        QTest::newRow("TCP") << false;
        QTest::newRow("GPRS") << true;
    }
    void busyUntilTheConnectionFails()
    {
        QFETCH(bool, gprs);
        quint16 port;
        {
            QTcpServer s;
            QVERIFY(s.listen(QHostAddress::LocalHost, 0));
            port = s.serverPort();
        }
        Pty pty;
        QVERIFY(pty.open(platform::programFile("COM1")));
        SendWindow &w = sendWindow();
        (gprs ? w.GprsPort : w.TcpPort)->setText(QString::number(port));
        w.SSTab1->setCurrentIndex(gprs ? 2 : 1);
        requests().ReqTest = true;
        fx.fake().answers = {platform::No};
        w.cmdOk->click();
        QVERIFY(w.Busy());
        QVERIFY(!w.Sending());
        for (QPushButton *b : {w.serialSendButton, w.tcpSendButton, w.gprsSendButton, w.cmdOk})
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
        // Enter again, and the other tab's Send, are disabled clicks.
        w.cmdOk->click();
        (gprs ? w.tcpSendButton : w.gprsSendButton)->click();
        w.serialSendButton->click();
        QTRY_COMPARE(fx.fake().messages.size(), 1);
        QCOMPARE(fx.fake().messages[0].text.startsWith(gprs ? "The GPRS gateway" : "TimeOut,Retry?"), true);
        QVERIFY(!w.Busy());
        for (QPushButton *b : {w.serialSendButton, w.tcpSendButton, w.gprsSendButton, w.cmdOk})
            QVERIFY2(b->isEnabled(), qPrintable(b->text()));
        QVERIFY(requests().ReqTest);
        QTest::qWait(20);
        QVERIFY(pty.received.isEmpty());
        QCOMPARE(fx.fake().messages.size(), 1);
    }

    // The peer closes the idle connection of the last send, and a new Send
    // is clicked before the socket's error has been handled (in the same
    // pass of the event loop): that error belongs to the dropped connection
    // and leaves the new one alone, whose send goes out whole.
    void errorOfTheDroppedConnectionLeavesTheNewOne_data()
    {
        QTest::addColumn<bool>("gprs");
        QTest::newRow("TCP") << false;
        QTest::newRow("GPRS") << true;
    }
    void errorOfTheDroppedConnectionLeavesTheNewOne()
    {
        QFETCH(bool, gprs);
        Server srv;
        QVERIFY(srv.listen());
        SendWindow &w = sendWindow();
        (gprs ? w.GprsPort : w.TcpPort)->setText(QString::number(srv.port()));
        w.GprsName->setText("4711");
        QTcpSocket &sock = gprs ? w.WinsockGprs : w.Winsock1;
        auto send = [&w, gprs] { gprs ? w.gprsSendButton_Click() : w.tcpSendButton_Click(); };
        QSignalSpy done(&w, &SendWindow::sendFinished);
        send();
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done[0][0].toBool(), true);
        QTRY_VERIFY(!srv.received.isEmpty());
        QTest::qWait(30);
        const QByteArray first = srv.received;
        QCOMPARE(sock.state(), QAbstractSocket::ConnectedState);

        // The click comes first among the events queued when the socket
        // reports the close.
        CallSoon soon;
        int errors = 0;
        QObject::connect(&sock, &QAbstractSocket::errorOccurred, &soon, [&] {
            if (errors++ == 0)
                soon.callFirst(send);
        });
        srv.received.clear();
        srv.peers[0]->close();
        QTRY_COMPARE(done.size(), 2);
        QVERIFY(errors >= 1);
        QCOMPARE(done[1][0].toBool(), true);
        QTRY_COMPARE(srv.received, first);
        QTest::qWait(50);
        QVERIFY2(fx.fake().messages.isEmpty(), qPrintable(fx.fake().messageTexts().join('|')));
        QCOMPARE(srv.peers.size(), 2);
        QCOMPARE(sock.state(), QAbstractSocket::ConnectedState);
        QVERIFY(!w.Busy());
    }

    // A peer that takes the connection and at once closes it: the socket
    // knows before the send ends, so the send is reported as failed (not as
    // sent) and a request it carried stays pending.
    void sendToAPeerThatHasClosedFails_data()
    {
        QTest::addColumn<bool>("gprs");
        QTest::addColumn<bool>("request");
        QTest::newRow("TCP, test request") << false << true;
        QTest::newRow("TCP, message") << false << false;
        QTest::newRow("GPRS, message") << true << false;
        QTest::newRow("GPRS, test request") << true << true;
    }
    void sendToAPeerThatHasClosedFails()
    {
        QFETCH(bool, gprs);
        QFETCH(bool, request);
        QTcpServer server;
        int accepted = 0;
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                ++accepted;
                s->close();
                s->deleteLater();
            }
        });
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        SendFixture::setDocument(20);
        SendWindow &w = sendWindow();
        (gprs ? w.GprsPort : w.TcpPort)->setText(QString::number(server.serverPort()));
        w.GprsName->setText("4711");
        requests().ReqTest = request;
        fx.fake().answers = {platform::No};
        QSignalSpy done(&w, &SendWindow::sendFinished);
        gprs ? w.gprsSendButton_Click() : w.tcpSendButton_Click();
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(accepted, 1);
        QCOMPARE(done[0][0].toBool(), false);
        QCOMPARE(fx.fake().messages.size(), 1);
        const QString text = fx.fake().messages[0].text;
        if (gprs)
            QVERIFY2(text.startsWith("Sending to the GPRS gateway failed: "), qPrintable(text));
        else
            QCOMPARE(text, QString("TimeOut,Retry?"));
        QCOMPARE(requests().ReqTest, request);
        QTest::qWait(50);
        QCOMPARE(fx.fake().messages.size(), 1);
        QCOMPARE(done.size(), 1);
        QVERIFY(!w.Busy());
    }

    // The peer resets the connection while the send waits in a pause, and the
    // send goes on before the socket has handled the reset: it fails with
    // the system's reason, and its request stays pending.
    void sendWhosePeerResetsFails_data()
    {
        QTest::addColumn<bool>("gprs");
        QTest::newRow("TCP, working-time pair") << false;
        QTest::newRow("GPRS, message") << true;
    }
    void sendWhosePeerResetsFails()
    {
        QFETCH(bool, gprs);
        Server srv;
        QVERIFY(srv.listen());
        SendFixture::setDocument(20);
        HeldPacer held;
        PacerScope scope(&held, &fx.pacer);
        SendWindow &w = sendWindow();
        (gprs ? w.GprsPort : w.TcpPort)->setText(QString::number(srv.port()));
        w.GprsName->setText("4711");
        requests().ReqWorkTimeOff = !gprs;
        fx.fake().answers = {platform::No};
        QSignalSpy done(&w, &SendWindow::sendFinished);
        gprs ? w.gprsSendButton_Click() : w.tcpSendButton_Click();
        QTRY_COMPARE(held.waiting.size(), 1);
        QTRY_COMPARE(srv.peers.size(), 1);

        const linger now{1, 0};   // the close sends a reset
        QVERIFY(::setsockopt(int(srv.peers[0]->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now) == 0);
        srv.peers[0]->abort();
        // Wait, without running events, until the reset has arrived.
        QTcpSocket &sock = gprs ? w.WinsockGprs : w.Winsock1;
        pollfd p{int(sock.socketDescriptor()), POLLIN, 0};
        QElapsedTimer clock;
        clock.start();
        while (!(p.revents & (POLLERR | POLLHUP)) && clock.elapsed() < 5000)
            ::poll(&p, 1, 10);
        QVERIFY(p.revents & (POLLERR | POLLHUP));
        // The pause ends now, before the socket's own handling has run.
        held.hold = false;
        const auto go = std::exchange(held.waiting, {});
        go[0]();

        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done[0][0].toBool(), false);
        QCOMPARE(fx.fake().messages.size(), 1);
        if (gprs)
            QCOMPARE(fx.fake().messages[0].text,
                     "Sending to the GPRS gateway failed: " + QString::fromLocal8Bit(strerror(ECONNRESET)));
        else
            QCOMPARE(fx.fake().messages[0].text, QString("TimeOut,Retry?"));
        QCOMPARE(requests().ReqWorkTimeOff, !gprs);
        QTest::qWait(50);
        QCOMPARE(fx.fake().messages.size(), 1);
        QCOMPARE(done.size(), 1);
    }

    // ---- the end of a serial send ---------------------------------------------------
    // The port closes only once its driver has sent what it holds; the window
    // waits for that on a timer and keeps running its events.
    void serialPortClosesOnceTheDriverHasSentAll()
    {
        Pty pty;
        QVERIFY(pty.open(platform::programFile("COM1")));
        SendFixture::setDocument(989);
        SendWindow &w = sendWindow();
        w.ComBaudRate->setListIndex(0);   // 1200 baud: 1000 bytes take 8.3 s on the wire
        int driverHolds = 1000;
        int asked = 0;
        w.SerialOutputQueue = [&](int fd) {
            ++asked;
            const int real = comm::serialOutputQueue(fd);
            return real < 0 ? real : real + driverHolds;
        };
        QSignalSpy done(&w, &SendWindow::sendFinished);
        w.SendOverSerial();
        QTRY_COMPARE(pty.received, "~128~" + SendFixture::expectedStream(989));
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start(5);
        QTest::qWait(300);
        QVERIFY2(ticks >= 20, qPrintable(QString::number(ticks)));
        QVERIFY(asked >= 5);   // asked again and again, on a timer
        QVERIFY(w.Sending());
        QVERIFY(w.MSComm1.isOpen());
        QCOMPARE(done.size(), 0);
        driverHolds = 0;
        QTRY_VERIFY_WITH_TIMEOUT(done.size() == 1, 500);
        QCOMPARE(done[0][0].toBool(), true);
        QVERIFY(!w.MSComm1.isOpen());
        QVERIFY(!w.Sending());
        QVERIFY(fx.fake().messages.isEmpty());
    }

    // A driver that never empties: the wait ends after twice the wire time
    // of what it held and a second more, with a message, and the port closes
    // without waiting for the rest.
    void serialDrainIsBounded()
    {
        Pty pty;
        QVERIFY(pty.open(platform::programFile("COM1")));
        SendWindow &w = sendWindow();
        w.ComBaudRate->setListIndex(5);   // 38400: 100 bytes take 26 ms
        w.SerialOutputQueue = [](int fd) {
            const int real = comm::serialOutputQueue(fd);
            return real < 0 ? real : 100;
        };
        QSignalSpy done(&w, &SendWindow::sendFinished);
        QElapsedTimer clock;
        clock.start();
        w.SendOverSerial();
        QTRY_COMPARE_WITH_TIMEOUT(fx.fake().messages.size(), 1, 5000);
        const qint64 took = clock.elapsed();
        QVERIFY2(took >= 1000 && took < 4000, qPrintable(QString::number(took)));
        QCOMPARE(fx.fake().messages[0].text, QString("Initialize Error the bytes did not leave in time"));
        QCOMPARE(fx.fake().messages[0].title, QString("Error"));
        QCOMPARE(done.size(), 1);
        QCOMPARE(done[0][0].toBool(), false);
        QVERIFY(!w.MSComm1.isOpen());
        QVERIFY(!w.Sending());
    }

    // The device goes away (here: the pseudo-terminal's other end closes)
    // in the middle of a send or while the driver empties: reported at once,
    // not when the wait's limit has passed.
    void lostPortReportedAtOnce_data()
    {
        QTest::addColumn<bool>("draining");
        QTest::newRow("in a pause between writes") << false;
        QTest::newRow("while the driver empties") << true;
    }
    void lostPortReportedAtOnce()
    {
        QFETCH(bool, draining);
        Pty pty;
        QVERIFY(pty.open(platform::programFile("COM1")));
        SendFixture::setDocument(989);
        SendWindow &w = sendWindow();
        w.ComBaudRate->setListIndex(0);   // 1200 baud: each limit is seconds away
        w.SerialOutputQueue = [](int fd) {
            const int real = comm::serialOutputQueue(fd);
            return real < 0 ? real : real + 1000;
        };
        HeldPacer held;
        held.hold = !draining;
        PacerScope scope(&held, &fx.pacer);
        QSignalSpy done(&w, &SendWindow::sendFinished);
        w.SendOverSerial();
        if (draining)
            QTRY_COMPARE(pty.received.size(), 5 + 1000);
        else
            QTRY_COMPARE(held.waiting.size(), 1);
        QTest::qWait(50);
        QVERIFY(w.Sending());
        QVERIFY(fx.fake().messages.isEmpty());

        pty.notifier.reset();
        ::close(pty.master);
        pty.master = -1;
        QElapsedTimer clock;
        clock.start();
        QTRY_COMPARE_WITH_TIMEOUT(fx.fake().messages.size(), 1, 5000);
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(fx.fake().messages[0].text.startsWith("Initialize Error "));
        QVERIFY(fx.fake().messages[0].text.size() > int(strlen("Initialize Error ")));
        QCOMPARE(done.size(), 1);
        QCOMPARE(done[0][0].toBool(), false);
        QVERIFY(!w.MSComm1.isOpen());
        QVERIFY(!w.Sending());
        held.release();
        QTest::qWait(50);
        QCOMPARE(fx.fake().messages.size(), 1);
    }

    // The device goes away while a send runs: the message names the
    // system's reason ("Input/output error": the pseudo-terminal's slave
    // after its master has closed), never a bare "Unknown error".
    void lostPortNamesTheSystemsReason_data()
    {
        QTest::addColumn<int>("when");
        QTest::newRow("in a pause between writes") << 0;
        QTest::newRow("while a write waits to leave") << 1;
        QTest::newRow("while the driver empties") << 2;
    }
    void lostPortNamesTheSystemsReason()
    {
        QFETCH(int, when);
        Pty pty;
        QVERIFY(pty.open(platform::programFile("COM1")));
        SendFixture::setDocument(989);
        SendWindow &w = sendWindow();
        w.ComBaudRate->setListIndex(0);
        w.SerialOutputQueue = [](int fd) {
            const int real = comm::serialOutputQueue(fd);
            return real < 0 ? real : real + 1000;
        };
        HeldPacer held;
        held.hold = when == 0;
        PacerScope scope(&held, &fx.pacer);
        QSignalSpy done(&w, &SendWindow::sendFinished);
        w.SendOverSerial();
        if (when == 1)
            ::tcflow(pty.slave, TCOOFF);   // the first write stays in the port's buffer
        if (when == 0)
            QTRY_COMPARE(held.waiting.size(), 1);
        else if (when == 1)
            QTRY_VERIFY(w.MSComm1.bytesToWrite() > 0);
        else
            QTRY_COMPARE(pty.received.size(), 5 + 1000);
        QTest::qWait(30);
        QVERIFY(w.Sending());

        pty.notifier.reset();
        ::close(pty.master);
        pty.master = -1;
        QTRY_COMPARE_WITH_TIMEOUT(fx.fake().messages.size(), 1, 5000);
        QCOMPARE(fx.fake().messages[0].text, "Initialize Error " + QString::fromLocal8Bit(strerror(EIO)));
        QCOMPARE(done.size(), 1);
        QCOMPARE(done[0][0].toBool(), false);
        QVERIFY(!w.MSComm1.isOpen());
        held.release();
        QTest::qWait(30);
        QCOMPARE(fx.fake().messages.size(), 1);
    }

    // A real UART's driver takes writes while it has room (about 4 KB) and
    // wakes the writer again only once it has nearly emptied, so one write of
    // a long message can wait for the wire time of everything the driver
    // holds. Modelled here on the pseudo-terminal: its output is stopped while
    // the modelled driver is full and the driver empties at 1200 baud on the
    // window's clock, which runs 100 times faster than real time.
    void longMessageThroughAFullSerialDriver()
    {
        constexpr int kScale = 100, kDriver = 4096, kWakeup = 256, kBytesPerSecond = 120;
        Pty pty;
        QVERIFY(pty.open(platform::programFile("COM1")));
        SendFixture::setDocument(10000);
        const QByteArray whole = "~128~" + SendFixture::expectedStream(10000);
        SendWindow &w = sendWindow();
        w.ComBaudRate->setListIndex(0);   // 1200 baud
        QElapsedTimer real;
        real.start();
        w.WaitClock = [&real] { return real.elapsed() * kScale; };

        double held = 0;       // bytes the modelled driver holds
        qint64 last = 0;       // WaitClock() of the last update
        double most = 0;
        bool stopped = false;
        auto update = [&](qint64 taken) {
            const qint64 now = w.WaitClock();
            held = std::max(0.0, held - double(now - last) * kBytesPerSecond / 1000.0) + double(taken);
            last = now;
            most = std::max(most, held);
            // A write goes in while a whole one fits; once one does not, the
            // writer waits until the driver has nearly emptied.
            const bool stop = stopped ? held >= kWakeup : held + 400 > kDriver;
            if (stop != stopped) {
                ::tcflow(pty.slave, stop ? TCOOFF : TCOON);
                stopped = stop;
            }
        };
        // Every byte the port hands to the terminal enters the driver.
        QObject::connect(&w.MSComm1, &QSerialPort::bytesWritten, &w, [&](qint64 n) { update(n); });
        w.SerialOutputQueue = [&](int fd) {
            const int r = comm::serialOutputQueue(fd);
            if (r < 0)
                return r;
            update(0);
            return int(std::ceil(held));
        };
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] { update(0); });
        tick.start(1);

        QSignalSpy done(&w, &SendWindow::sendFinished);
        w.SendOverSerial();
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 30000);
        tick.stop();
        if (stopped)
            ::tcflow(pty.slave, TCOON);
        const qint64 took = w.WaitClock();
        QVERIFY2(fx.fake().messages.isEmpty(), qPrintable(fx.fake().messageTexts().join('|')));
        QCOMPARE(done[0][0].toBool(), true);
        QTRY_COMPARE(pty.received, whole);
        // The driver did fill, and the message went out at the wire's pace.
        QVERIFY2(most > kDriver - 400, qPrintable(QString::number(most)));
        QVERIFY2(took >= qint64(whole.size()) * 1000 / kBytesPerSecond * 9 / 10, qPrintable(QString::number(took)));
    }

    void portOutOfRangeRefused()
    {
        SendWindow &w = sendWindow();
        w.TcpPort->setText("0");
        w.tcpSendButton_Click();
        QCOMPARE(fx.fake().messages.size(), 1);
        QCOMPARE(w.Winsock1.state(), QAbstractSocket::UnconnectedState);
    }

    // ---- GPRS ----------------------------------------------------------------------
    void gprsPacketLayout_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("packets");
        QTest::newRow("18") << 18 << 1;
        QTest::newRow("231") << 231 << 1;
        QTest::newRow("232") << 232 << 2;
        QTest::newRow("44 x 231") << 44 * 231 << 44;
    }
    void gprsPacketLayout()
    {
        QFETCH(int, bytes);
        QFETCH(int, packets);
        QByteArray data;
        for (int i = 0; i < bytes; ++i)
            data += char('a' + i % 26);
        const comm::GprsPackets p = comm::PackData("0123456789ABCDEFGH", data);
        QVERIFY(p.ok());
        QCOMPARE(p.packets.size(), packets);
        QByteArray payload;
        for (const QByteArray &pk : p.packets) {
            QCOMPARE(pk.size(), 257);
            QCOMPARE(pk.left(3), QByteArray::fromHex("00fa03"));
            QCOMPARE(pk.mid(3, 16), QByteArray("0123456789ABCDEF"));
            QCOMPARE(pk.mid(250), QByteArray(7, '\0'));
            payload += pk.mid(19, 231);
        }
        QCOMPARE(payload.left(bytes), data);
        QCOMPARE(payload.mid(bytes), QByteArray(payload.size() - bytes, '\0'));
    }
    void gprsShortNumberAfterLong()
    {
        comm::PackData("0123456789ABCDEF", "x");
        const comm::GprsPackets p = comm::PackData("12", "y");
        QCOMPARE(p.packets[0].mid(3, 16), QByteArray("12") + QByteArray(14, '\0'));
        QVERIFY(!comm::PackData("n", QByteArray(44 * 231 + 1, 'z')).ok());
    }

    void gprsMessageAndRequest()
    {
        Server srv;
        QVERIFY(srv.listen());
        SendFixture::setDocument(13 - 11 + 0);   // 13 bytes: f01A \b\s AB CR CR CR
        SendWindow &w = sendWindow();
        w.GprsPort->setText(QString::number(srv.port()));
        w.GprsName->setText("0123456789ABCDEF");
        QSignalSpy done(&w, &SendWindow::sendFinished);
        w.gprsSendButton_Click();
        QTRY_COMPARE(done.size(), 1);
        QTRY_COMPARE(srv.received.size(), 257);
        const QByteArray data = "~128~" + SendFixture::expectedStream(2);
        QCOMPARE(data.size(), 18);
        QCOMPARE(srv.received, comm::gprsPacket("0123456789ABCDEF", data));
        QCOMPARE(fx.pacer.pauses, QList<int>{20});

        // A request goes out raw: no header, no packet.
        srv.received.clear();
        requests().ReqTest = true;
        w.gprsSendButton_Click();
        QTRY_COMPARE(done.size(), 2);
        QTRY_COMPARE(srv.received, QByteArray("t\r\r\r"));
        QVERIFY(!requests().ReqTest);
    }

    void gprsTooLongRefusedBeforeConnecting()
    {
        Server srv;
        QVERIFY(srv.listen());
        SendFixture::setDocument(44 * 231);
        SendWindow &w = sendWindow();
        w.GprsPort->setText(QString::number(srv.port()));
        w.gprsSendButton_Click();
        QCOMPARE(fx.fake().messages.size(), 1);
        QVERIFY(fx.fake().messages[0].text.contains("GPRS"));
        QTest::qWait(50);
        QVERIFY(srv.peers.isEmpty());
    }

    // A device number with a character outside ASCII would go out as "?"
    // bytes and name another device: refused before connecting.
    void gprsDeviceNumberOutsideAsciiRefused_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("request");
        QTest::newRow("accented letter, message") << QString::fromUtf8("4711\u00e9") << false;
        QTest::newRow("wide digits, test request") << QString::fromUtf8("\uff14\uff17\uff11\uff11") << true;
        QTest::newRow("tab inside") << QString("47\t11") << false;
    }
    void gprsDeviceNumberOutsideAsciiRefused()
    {
        QFETCH(QString, number);
        QFETCH(bool, request);
        Server srv;
        QVERIFY(srv.listen());
        SendWindow &w = sendWindow();
        w.GprsPort->setText(QString::number(srv.port()));
        w.Settings.GprsName = number;   // as read from the settings file
        requests().ReqTest = request;
        w.gprsSendButton_Click();
        QCOMPARE(fx.fake().messages.size(), 1);
        QCOMPARE(fx.fake().messages[0].text,
                 "Please input the device number with ASCII letters, digits and signs only (\"" + number +
                     "\" holds other characters).");
        QCOMPARE(fx.fake().messages[0].title, QString("Prompt"));
        QVERIFY(!w.Busy());
        QCOMPARE(w.WinsockGprs.state(), QAbstractSocket::UnconnectedState);
        QTest::qWait(50);
        QVERIFY(srv.peers.isEmpty());
        QCOMPARE(requests().ReqTest, request);
        // The packer itself never makes "?" of such a number.
        QVERIFY(!comm::PackData(number, "abc").ok());
        QVERIFY(comm::PackData("0123456789ABCDEF", "abc").ok());
    }

    void gprsConnectionFailureReported()
    {
        quint16 port;
        {
            QTcpServer s;
            QVERIFY(s.listen(QHostAddress::LocalHost, 0));
            port = s.serverPort();
        }
        SendWindow &w = sendWindow();
        w.GprsPort->setText(QString::number(port));
        w.gprsSendButton_Click();
        QTRY_COMPARE(fx.fake().messages.size(), 1);
        QCOMPARE(fx.fake().messages[0].title, QString("Error"));
    }

    // Enter in a box runs the default button, which stands out of sight, and
    // sends over the shown tab; a button that has the focus takes Enter itself.
    void enterSendsOverTheShownTab()
    {
        Server srv;
        QVERIFY(srv.listen());
        SendWindow &w = sendWindow();
        w.TcpPort->setText(QString::number(srv.port()));
        w.SSTab1->setCurrentIndex(1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!w.cmdOk->isVisible());
        w.TcpPort->setFocus();
        QSignalSpy done(&w, &SendWindow::sendFinished);
        QTest::keyClick(w.TcpPort, Qt::Key_Return);
        QTRY_COMPARE(done.size(), 1);
        QTRY_COMPARE(srv.received, "~128~" + SendFixture::expectedStream(0));

        w.tcpExitButton->setFocus();
        QTest::keyClick(w.tcpExitButton, Qt::Key_Return);
        QVERIFY(!w.isVisible());
        QTest::qWait(50);
        QCOMPARE(done.size(), 1);
    }
};

QTEST_MAIN(TestSendTransports)
#include "tst_sendtransports.moc"
