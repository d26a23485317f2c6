#include "comm/SerialSettings.h"

#include "platform/ProgramDir.h"

#include <QFileInfo>
#include <QStringList>

namespace comm {

bool parseSerialSettings(const QString &text, SerialSettings *out)
{
    const QStringList f = text.split(QLatin1Char(','));
    if (f.size() != 4)
        return false;
    bool ok = false;
    const int baud = f[0].trimmed().toInt(&ok);
    if (!ok || baud <= 0)
        return false;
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
    if (fi.isSymLink() || fi.exists())
        return fi.isSymLink() ? fi.symLinkTarget() : link;
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
}

} // namespace comm
