/*
 * Free functions with no shared state: one parses the serial settings text field by field, one
 * maps a port number to a device path, one asks the driver how many bytes it still holds, and one
 * turns a byte count and speed into a time limit in milliseconds.
 */
#include "comm/SerialSettings.h"

#include "platform/ProgramDir.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <sys/ioctl.h>
#include <termios.h>

namespace comm {

bool parseSerialSettings(const QString &text, SerialSettings *out)
{
    const QStringList f = text.split(QLatin1Char(','));
    // There must be exactly four comma-separated fields: "9600,n,8" and "9600,n,8,1,x" are both
    // refused.
    if (f.size() != 4)
        return false;
    bool ok = false;
    const int baud = f[0].trimmed().toInt(&ok);
    if (!ok || baud <= 0)
        return false;
    // The result is built locally, so *out is written only once every field has parsed; on any
    // failure the caller's value is left as it was.
    SerialSettings s;
    s.baud = baud;
    const QString p = f[1].trimmed().toLower();
    if (p == QLatin1String("n")) s.parity = QSerialPort::NoParity;
    else if (p == QLatin1String("e")) s.parity = QSerialPort::EvenParity;
    else if (p == QLatin1String("o")) s.parity = QSerialPort::OddParity;
    else if (p == QLatin1String("m")) s.parity = QSerialPort::MarkParity;
    else if (p == QLatin1String("s")) s.parity = QSerialPort::SpaceParity;
    else return false;
    const int bits = f[2].trimmed().toInt(&ok);
    // The QSerialPort DataBits values equal their bit counts (Data5 is 5 .. Data8 is 8), so after
    // this range check the cast below maps the number directly.
    if (!ok || bits < 5 || bits > 8)
        return false;
    s.dataBits = QSerialPort::DataBits(bits);
    const QString stop = f[3].trimmed();
    if (stop == QLatin1String("1")) s.stopBits = QSerialPort::OneStop;
    else if (stop == QLatin1String("1.5")) s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2")) s.stopBits = QSerialPort::TwoStop;
    else return false;
    *out = s;
    return true;
}

QString serialDeviceFor(int portNumber)
{
    const QString link = platform::programFile(QStringLiteral("COM%1").arg(portNumber));
    const QFileInfo fi(link);
    // A link counts even when its target is missing, and then the target's path is returned. With
    // no link, COM3 gives /dev/ttyS2.
    if (fi.isSymLink() || fi.exists())
        return fi.isSymLink() ? fi.symLinkTarget() : link;
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
}

int serialOutputQueue(int fd)
{
    int queued = 0;
    // A negative descriptor or a failed TIOCOUTQ query both give -1.
    if (fd < 0 || ::ioctl(fd, TIOCOUTQ, &queued) != 0)
        return -1;
    return std::max(0, queued);
}

int wireLimitMs(qint64 bytes, qint64 baud)
{
    // Integer arithmetic: 100 bytes at 9600 baud gives 2*100*10*1000/9600 = 208, plus 1000, so
    // 1208 ms. Negative bytes count as 0 (1000 ms), and a baud of 0 or less counts as 1, which
    // avoids a division by zero.
    const qint64 ms = 2 * std::max<qint64>(bytes, 0) * 10 * 1000 / std::max<qint64>(baud, 1) + 1000;
    return int(std::min<qint64>(ms, std::numeric_limits<int>::max()));
}

} // namespace comm
