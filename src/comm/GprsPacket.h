#pragma once
// Packets for the GPRS gateway: 257 bytes each, 0x00 0xFA 0x03, the 16-byte
// device number, 231 bytes of payload (address header and message stream),
// seven 0x00. Unused bytes are zero.

#include <QByteArray>
#include <QList>
#include <QString>

namespace comm {

inline constexpr int kGprsPacketSize = 257;
inline constexpr int kGprsPayload = 231;
inline constexpr int kGprsDeviceField = 16;
inline constexpr int kGprsMaxPackets = 44;

// Offsets 0..18 of a packet: 0x00, 0xFA, 0x03, then the first 16 characters of
// the device number (as single bytes), zero-filled.
QByteArray PackHead(const QString &code);
// A whole packet: head, the slice (at most 231 bytes) at offset 19, zeros.
QByteArray gprsPacket(const QString &deviceNumber, const QByteArray &slice);

// True when the device number holds printable ASCII only: the packet carries
// it one byte a character, and any other character would name another device.
bool gprsDeviceNumberOk(const QString &number);
// The message that refuses a device number that is not.
QString gprsDeviceNumberError(const QString &number);

struct GprsPackets {
    QList<QByteArray> packets;
    QString error;   // set (and no packets) when the data needs more than 44,
                     // or the device number cannot be sent
    bool ok() const { return error.isEmpty(); }
};
// Cuts header + stream into packets of 231 payload bytes.
GprsPackets PackData(const QString &deviceNumber, const QByteArray &data);

} // namespace comm
