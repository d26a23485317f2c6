#include "comm/GprsPacket.h"

namespace comm {

QByteArray PackHead(const QString &code)
{
    QByteArray h(3 + kGprsDeviceField, '\0');
    h[1] = char(0xFA);
    h[2] = 0x03;
    const QByteArray name = code.left(kGprsDeviceField).toLatin1();
    for (int i = 0; i < name.size(); ++i)
        h[3 + i] = name[i];
    return h;
}

QByteArray gprsPacket(const QString &deviceNumber, const QByteArray &slice)
{
    QByteArray p = PackHead(deviceNumber);
    p += slice.left(kGprsPayload);
    p += QByteArray(kGprsPacketSize - p.size(), '\0');
    return p;
}

GprsPackets PackData(const QString &deviceNumber, const QByteArray &data)
{
    GprsPackets r;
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
