// Measures how closely a send keeps to its pauses: a 10 KB message over a
// pseudo-terminal (serial) and 8 packets over the GPRS transport to a local
// server. Prints each ratio of wall time to the sum of the pauses the send
// must make.
#include "DocBuilder.h"
#include "Pty.h"
#include "comm/GprsPacket.h"
#include "AppState.h"
#include "comm/SendWindow.h"
#include "model/CanvasItems.h"
#include "platform/ProgramDir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Replaces the document with chars letters through docbuild.
void setDocument(int chars) { docbuild::letters(doc(), chars); }

// Runs a local event loop until sendFinished arrives or timeoutMs passes; true only when the
// signal came and carried true. The connection is removed afterwards, since its lambda refers to
// this call's locals.
bool waitFinished(SendWindow &w, int timeoutMs)
{
    bool done = false, ok = false;
    QEventLoop loop;
    auto c = QObject::connect(&w, &SendWindow::sendFinished, [&](bool r) {
        done = true;
        ok = r;
        loop.quit();
    });
    // On timeout the loop quits with done still false.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
    return done && ok;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    platform::setProgramDir(dir.path());
    SendWindow &w = sendWindow();
    w.Form_Load();

    // Serial: a 10 KB stream over a pseudo-terminal.
    Pty pty;
    // The pseudo-terminal is opened under the name COM1 in the program directory; without it the
    // benchmark exits 1.
    if (!pty.open(platform::programFile("COM1"))) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    const QByteArray &got = pty.received;
    // 10,229 letters.
    setDocument(10240 - 11);
    // The pause steps of the serial plan are summed as the least time the send can take; the ratio
    // is wall time over that sum, so 550 ms against 500 ms of pauses gives 1.100.
    const comm::SendPlan sp = w.BuildPlan(comm::Transport::Serial);
    int serialPauses = 0;
    for (const comm::SendStep &s : sp.steps)
        serialPauses += s.kind == comm::SendStep::Pause ? s.ms : 0;
    QElapsedTimer t;
    t.start();
    w.SendOverSerial();
    if (!waitFinished(w, 30000)) {
        std::fprintf(stderr, "serial send failed\n");
        return 1;
    }
    const double serialRatio = double(t.nsecsElapsed()) / 1e6 / serialPauses;
    std::printf("serial: %lld bytes, pauses %d ms, wall %.1f ms\n", static_cast<long long>(got.size()),
                serialPauses, double(t.nsecsElapsed()) / 1e6);

    // GPRS: 8 packets' worth to a local server.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    QByteArray gprsGot;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket *s = server.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, [&gprsGot, s] { gprsGot += s->readAll(); });
    });
    // 8 × 231 − 16 = 1,832 letters.
    setDocument(8 * comm::kGprsPayload - 5 - 11);
    w.GprsPort->setText(QString::number(server.serverPort()));
    // Sixteen printable ASCII characters: gprsDeviceNumberOk accepts them, and they fill the
    // 16-byte field exactly.
    w.GprsName->setText("0123456789ABCDEF");
    t.restart();
    w.gprsSendButton_Click();
    if (!waitFinished(w, 30000)) {
        std::fprintf(stderr, "gprs send failed\n");
        return 1;
    }
    // The pause sum is taken as 20 ms per packet, 160 ms for the 8 packets.
    const double gprsRatio = double(t.nsecsElapsed()) / 1e6 / (8 * 20);
    std::printf("gprs: %lld bytes, pauses %d ms, wall %.1f ms\n", static_cast<long long>(gprsGot.size()), 8 * 20,
                double(t.nsecsElapsed()) / 1e6);

    std::printf("serial ratio: %.3f\n", serialRatio);
    std::printf("gprs ratio: %.3f\n", gprsRatio);
    destroySendWindow();
    return 0;
}
