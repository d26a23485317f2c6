#pragma once
// The send settings: one variable per control of the send window and key of
// the settings file, read when the send window loads and written when it
// unloads.

#include <QString>
#include <array>
#include <cstdint>

namespace SelfFuction {

inline int32_t g_ComPortIdx = 0;          // COM, ComPort: 0 = "COM 1" .. 7 = "COM 8"
inline int32_t g_BaudIdx = 3;             // COM, BaudRate: 0 = "1200" .. 5 = "38400"
inline QString g_ComAddress = QStringLiteral("128");   // COM, FileName
inline QString g_TcpIp = QStringLiteral("127.0.0.1");  // TCP, Ip
inline int32_t g_TcpPort = 3000;          // TCP, Port
inline QString g_TcpAddress = QStringLiteral("128");   // TCP, FileName (never shown)
inline QString g_GprsIp = QStringLiteral("127.0.0.1"); // GPRS, Ip
inline int32_t g_GprsPort = 3000;         // GPRS, Port
inline QString g_GprsAddress = QStringLiteral("128");  // GPRS, FileName (never shown)
inline QString g_GprsName;                // GPRS, GprsName: the gateway device number
inline int32_t g_SendTab = 0;             // TAB, TabNum: 0 RS232, 1 TCP/IP, 2 GPRS

// The serial settings texts of the baud list's entries (filled at every load
// of the send window).
inline std::array<QString, 6> g_BaudSettings;

// Reads the eleven keys into the variables (missing string keys are written
// with their defaults by the reading itself).
void LoadCommSettings();
// Writes the eleven variables.
void SaveCommSettings();
// Fills g_BaudSettings.
void FillBaudSettings();

// The number a port box's text spells: blanks around it, an optional sign,
// digits, an optional fraction, rounded down. A text that is no number gives
// 0; a number beyond the integer range is cut to it.
int32_t PortValue(const QString &text);

} // namespace SelfFuction
