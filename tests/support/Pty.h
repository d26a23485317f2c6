#pragma once
// A pseudo-terminal for serial tests: the program opens the slave through a
// link "COMn" in its folder, the test reads the master (and keeps the slave
// open so that nothing written is lost).

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <memory>
#include <pty.h>
#include <unistd.h>

struct Pty {
    int master = -1, slave = -1;
    QByteArray received;
    std::unique_ptr<QSocketNotifier> notifier;
    bool open(const QString &linkPath)
    {
        char name[256];
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
            return false;
        notifier = std::make_unique<QSocketNotifier>(master, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] {
            char buf[4096];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0)
                received.append(buf, int(n));
        });
        return QFile::link(QString::fromLatin1(name), linkPath);
    }
    ~Pty()
    {
        notifier.reset();
        if (slave >= 0)
            ::close(slave);
        if (master >= 0)
            ::close(master);
    }
};
