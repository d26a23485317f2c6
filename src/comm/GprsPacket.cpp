/*
 * Builds the fixed 257-byte gateway packets: a 19-byte head with two marker bytes and the device
 * number, up to 231 payload bytes, and zeros after. PackData checks the number, counts the packets
 * and slices the data.
 */
#include "comm/GprsPacket.h"

namespace comm {

QByteArray PackHead(const QString &code)
{
    // Nineteen zero bytes; byte 0 stays zero.
    QByteArray h(3 + kGprsDeviceField, '\0');
    h[1] = char(0xFA);
    h[2] = 0x03;
    // Longer numbers are cut to 16 characters; shorter ones leave zeros.
    const QByteArray name = code.left(kGprsDeviceField).toLatin1();
    for (int i = 0; i < name.size(); ++i)
        h[3 + i] = name[i];
    return h;
}

QByteArray gprsPacket(const QString &deviceNumber, const QByteArray &slice)
{
    QByteArray p = PackHead(deviceNumber);
    p += slice.left(kGprsPayload);
    // 19 + 231 = 250, so a full slice gets 7 zeros of padding.
    p += QByteArray(kGprsPacketSize - p.size(), '\0');
    return p;
}

bool gprsDeviceNumberOk(const QString &number)
{
    // An empty number passes.
    for (const QChar c : number)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

QString gprsDeviceNumberError(const QString &number)
{
    return QStringLiteral("Please input the device number with ASCII letters, digits and signs only "
                          "(\"%1\" holds other characters).")
        .arg(number);
}

GprsPackets PackData(const QString &deviceNumber, const QByteArray &data)
{
    GprsPackets r;
    if (!gprsDeviceNumberOk(deviceNumber)) {
        r.error = gprsDeviceNumberError(deviceNumber);
        return r;
    }
    // Rounds up: 232 bytes need 2 packets, and empty data gives none. At most 44 × 231 = 10,164
    // bytes fit.
    const int count = (int(data.size()) + kGprsPayload - 1) / kGprsPayload;
    if (count > kGprsMaxPackets) {
        r.error = QStringLiteral("The message is too long for the GPRS gateway (%1 bytes; at most %2).")
                      .arg(data.size())
                      .arg(kGprsMaxPackets * kGprsPayload);
        return r;
    }
    for (int p = 0; p < count; ++p)
        r.packets << gprsPacket(deviceNumber, data.mid(p * kGprsPayload, kGprsPayload));
    return r;
}

} // namespace comm
