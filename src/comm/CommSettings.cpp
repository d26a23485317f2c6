#include "comm/CommSettings.h"

#include "comm/AddressHeader.h"
#include "comm/GprsPacket.h"
#include "model/RWINI.h"

#include <cmath>
#include <limits>

namespace SelfFuction {

void LoadCommSettings(comm::SendSettings &s)
{
    s.ComPortIdx = RWINI::ReadInt("COM", "ComPort", 0);
    s.BaudIdx = RWINI::ReadInt("COM", "BaudRate", 3);
    s.ComAddress = RWINI::ReadString("COM", "FileName", "128");
    s.TcpIp = RWINI::ReadString("TCP", "Ip", "127.0.0.1");
    s.TcpPort = RWINI::ReadInt("TCP", "Port", 3000);
    s.TcpAddress = RWINI::ReadString("TCP", "FileName", "128");
    s.GprsIp = RWINI::ReadString("GPRS", "Ip", "127.0.0.1");
    s.GprsPort = RWINI::ReadInt("GPRS", "Port", 3000);
    s.GprsAddress = RWINI::ReadString("GPRS", "FileName", "128");
    s.GprsName = RWINI::ReadString("GPRS", "GprsName", "");
    s.SendTab = RWINI::ReadInt("TAB", "TabNum", 0);
}

void SaveCommSettings(const comm::SendSettings &s)
{
    RWINI::WriteInt("COM", "ComPort", s.ComPortIdx);
    RWINI::WriteInt("COM", "BaudRate", s.BaudIdx);
    RWINI::WriteString("COM", "FileName", s.ComAddress);
    RWINI::WriteString("TCP", "IP", s.TcpIp);
    RWINI::WriteInt("TCP", "Port", s.TcpPort);
    RWINI::WriteString("TCP", "FileName", s.TcpAddress);
    RWINI::WriteString("GPRS", "Ip", s.GprsIp);
    RWINI::WriteInt("GPRS", "Port", s.GprsPort);
    RWINI::WriteString("GPRS", "FileName", s.GprsAddress);
    // A device number that Send refuses is not stored: the key keeps the last
    // number that was (so the next Send cannot take a mangled copy of it).
    if (comm::gprsDeviceNumberOk(s.GprsName))
        RWINI::WriteString("GPRS", "GprsName", s.GprsName);
    RWINI::WriteInt("TAB", "TabNum", s.SendTab);
}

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
    v = std::floor(v);
    constexpr double lo = double(std::numeric_limits<int32_t>::min());
    constexpr double hi = double(std::numeric_limits<int32_t>::max());
    if (v < lo)
        return std::numeric_limits<int32_t>::min();
    if (v > hi)
        return std::numeric_limits<int32_t>::max();
    return int32_t(v);
}

} // namespace SelfFuction
