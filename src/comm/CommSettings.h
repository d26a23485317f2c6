#pragma once
// The send settings: one field per control of the send window and key of
// the settings file, read when the send window loads and written when it
// unloads, and the address marks of the last parse. The send window owns
// one (SendWindow::Settings).

#include "comm/AddressHeader.h"

#include <QString>
#include <array>
#include <cstdint>

namespace comm {

struct SendSettings {
    int32_t ComPortIdx = 0;                          // COM, ComPort: 0 = "COM 1" .. 7 = "COM 8"
    int32_t BaudIdx = 3;                             // COM, BaudRate: 0 = "1200" .. 5 = "38400"
    QString ComAddress = QStringLiteral("128");      // COM, FileName
    QString TcpIp = QStringLiteral("127.0.0.1");     // TCP, Ip
    int32_t TcpPort = 3000;                          // TCP, Port
    QString TcpAddress = QStringLiteral("128");      // TCP, FileName (never shown)
    QString GprsIp = QStringLiteral("127.0.0.1");    // GPRS, Ip
    int32_t GprsPort = 3000;                         // GPRS, Port
    QString GprsAddress = QStringLiteral("128");     // GPRS, FileName (never shown)
    QString GprsName;                                // GPRS, GprsName: the gateway device number
    int32_t SendTab = 0;                             // TAB, TabNum: 0 RS232, 1 TCP/IP, 2 GPRS
    // The serial settings texts of the baud list's entries (filled at every
    // load of the send window).
    std::array<QString, 6> BaudSettings;
    // The marks of the last address parse.
    AddrSelection AddrSelected{};
};

} // namespace comm

namespace comm {

// Reads the eleven keys into the settings (missing string keys are written
// with their defaults by the reading itself).
void LoadCommSettings(comm::SendSettings &s);
// Writes the eleven settings; a device number that Send would refuse
// (comm::gprsDeviceNumberOk) is left out, and its key keeps what it held.
void SaveCommSettings(const comm::SendSettings &s);
// Fills s.BaudSettings.
void FillBaudSettings(comm::SendSettings &s);

// The number a port box's text spells: blanks around it, an optional sign,
// digits, an optional fraction, rounded down. A text that is no number gives
// 0; a number beyond the integer range is cut to it.
int32_t PortValue(const QString &text);

} // namespace comm
