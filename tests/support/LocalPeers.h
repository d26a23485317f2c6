#pragma once
// Real peers and held pauses for the send-window tests: a local TCP server
// that keeps what every connection sends, and a pacer that keeps each pause
// waiting (with its length) until the test lets it run.

#include "comm/Pacer.h"

#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <utility>

// A local server that keeps what every connection sends.
struct Server {
    QTcpServer server;
    QList<QTcpSocket *> peers;
    QByteArray received;
    QByteArray reply;   // written to each peer on connect
    bool listen()
    {
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                peers << s;
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] { received += s->readAll(); });
                if (!reply.isEmpty())
                    s->write(reply);
            }
        });
        return server.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return server.serverPort(); }
};

// A pacer that keeps every pause waiting until the test lets them run.
class HeldPacer : public comm::Pacer {
public:
    QList<std::function<void()>> waiting;
    QList<int> lengths;   // every pause asked for, in milliseconds
    bool hold = true;
    void after(int ms, QObject *ctx, std::function<void()> then) override
    {
        lengths << ms;
        if (hold) {
            waiting << [ctx = QPointer<QObject>(ctx), then] {
                if (ctx)
                    then();
            };
            return;
        }
        QTimer::singleShot(0, ctx, std::move(then));
    }
    // Lets the waiting pauses run (and every later one at once).
    void release()
    {
        hold = false;
        releaseWaiting();
    }
    // Lets the pauses waiting now run; later ones wait again.
    void releaseWaiting()
    {
        const QList<std::function<void()>> w = std::exchange(waiting, {});
        for (const auto &f : w)
            QTimer::singleShot(0, f);
    }
};

// Installs a pacer for one test and puts the fixture's back afterwards.
struct PacerScope {
    comm::Pacer *back;
    PacerScope(comm::Pacer *p, comm::Pacer *fixtures) : back(fixtures) { comm::setPacer(p); }
    ~PacerScope() { comm::setPacer(back); }
};
