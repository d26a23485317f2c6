#pragma once
// The serial port's settings text ("9600,n,8,1": speed, parity, data bits,
// stop bits) and the device behind a port number.

#include <QSerialPort>
#include <QString>

namespace comm {

struct SerialSettings {
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// Parses a settings text; false for a text that is not of that form.
bool parseSerialSettings(const QString &text, SerialSettings *out);

// The device that "COM n" opens: the file a link named "COMn" in the program's
// folder points to when there is one, else /dev/ttyS<n-1>.
QString serialDeviceFor(int portNumber);

// Bytes that the driver of an open port (its descriptor) still holds for the
// wire; -1 when the port cannot be asked any more (the device is gone, errno
// tells why).
int serialOutputQueue(int fd);

// How long `bytes` may take to leave at `baud` (10 bits a byte): twice their
// wire time and a second more.
int wireLimitMs(qint64 bytes, qint64 baud);

} // namespace comm
