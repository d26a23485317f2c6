/*
 * Copies the send settings to and from the COM, TCP, GPRS and TAB sections of the settings file,
 * each with its default when the key is missing. It also fills the six serial settings texts and
 * reads port numbers from a box's text with the address parser's number rules.
 */
#include "comm/CommSettings.h"

#include "comm/AddressHeader.h"
#include "comm/GprsPacket.h"
#include "model/SettingsFile.h"

#include <cmath>
#include <limits>

namespace comm {

void LoadCommSettings(comm::SendSettings &s)
{
    // Each read falls back to the field's default when the key is missing.
    s.ComPortIdx = SettingsFile::ReadInt("COM", "ComPort", 0);
    s.BaudIdx = SettingsFile::ReadInt("COM", "BaudRate", 3);
    s.ComAddress = SettingsFile::ReadString("COM", "FileName", "128");
    s.TcpIp = SettingsFile::ReadString("TCP", "Ip", "127.0.0.1");
    s.TcpPort = SettingsFile::ReadInt("TCP", "Port", 3000);
    s.TcpAddress = SettingsFile::ReadString("TCP", "FileName", "128");
    s.GprsIp = SettingsFile::ReadString("GPRS", "Ip", "127.0.0.1");
    s.GprsPort = SettingsFile::ReadInt("GPRS", "Port", 3000);
    s.GprsAddress = SettingsFile::ReadString("GPRS", "FileName", "128");
    s.GprsName = SettingsFile::ReadString("GPRS", "GprsName", "");
    s.SendTab = SettingsFile::ReadInt("TAB", "TabNum", 0);
}

void SaveCommSettings(const comm::SendSettings &s)
{
    SettingsFile::WriteInt("COM", "ComPort", s.ComPortIdx);
    SettingsFile::WriteInt("COM", "BaudRate", s.BaudIdx);
    SettingsFile::WriteString("COM", "FileName", s.ComAddress);
    SettingsFile::WriteString("TCP", "IP", s.TcpIp);
    SettingsFile::WriteInt("TCP", "Port", s.TcpPort);
    SettingsFile::WriteString("TCP", "FileName", s.TcpAddress);
    SettingsFile::WriteString("GPRS", "Ip", s.GprsIp);
    SettingsFile::WriteInt("GPRS", "Port", s.GprsPort);
    SettingsFile::WriteString("GPRS", "FileName", s.GprsAddress);
    // A device number that Send refuses is not stored: the key keeps the last
    // number that was (so the next Send cannot take a mangled copy of it).
    if (comm::gprsDeviceNumberOk(s.GprsName))
        SettingsFile::WriteString("GPRS", "GprsName", s.GprsName);
    SettingsFile::WriteInt("TAB", "TabNum", s.SendTab);
}

// Entry i matches BaudIdx i: 0 is "1200,n,8,1" and 5 is "38400,n,8,1".
void FillBaudSettings(comm::SendSettings &s)
{
    s.BaudSettings = {QStringLiteral("1200,n,8,1"), QStringLiteral("2400,n,8,1"),
                      QStringLiteral("4800,n,8,1"), QStringLiteral("9600,n,8,1"),
                      QStringLiteral("19200,n,8,1"), QStringLiteral("38400,n,8,1")};
}

int32_t PortValue(const QString &text)
{
    double v = 0;
    if (!comm::parseTypedNumber(text, &v))
        return 0;
    // Rounded down, not truncated: "80.9" gives 80, "-1.5" gives -2, "abc" gives 0, and "1e3"
    // gives 0 as well, since no exponent is read.
    v = std::floor(v);
    constexpr double lo = double(std::numeric_limits<int32_t>::min());
    constexpr double hi = double(std::numeric_limits<int32_t>::max());
    // Infinity from a very long digit run is cut to the int32 limits like any other out-of-range
    // value.
    if (v < lo)
        return std::numeric_limits<int32_t>::min();
    if (v > hi)
        return std::numeric_limits<int32_t>::max();
    return int32_t(v);
}

} // namespace comm
