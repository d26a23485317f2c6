#pragma once
// A TCP server on the loopback interface that keeps every byte its
// connections send: the peer of the send window's TCP/IP tab in the tests.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

struct LocalServer {
    QTcpServer server;
    QByteArray received;
    int connections = 0;
    bool listen()
    {
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                ++connections;
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] { received += s->readAll(); });
            }
        });
        return server.listen(QHostAddress::LocalHost, 0);
    }
    QString port() const { return QString::number(server.serverPort()); }
};
