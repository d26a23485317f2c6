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

} // namespace comm
