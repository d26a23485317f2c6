#include "comm/CommSettings.h"

#include "comm/AddressHeader.h"
#include "model/RWINI.h"

#include <cmath>
#include <limits>

namespace SelfFuction {

void LoadCommSettings()
{
    g_ComPortIdx = RWINI::ReadInt("COM", "ComPort", 0);
    g_BaudIdx = RWINI::ReadInt("COM", "BaudRate", 3);
    g_ComAddress = RWINI::ReadString("COM", "FileName", "128");
    g_TcpIp = RWINI::ReadString("TCP", "Ip", "127.0.0.1");
    g_TcpPort = RWINI::ReadInt("TCP", "Port", 3000);
    g_TcpAddress = RWINI::ReadString("TCP", "FileName", "128");
    g_GprsIp = RWINI::ReadString("GPRS", "Ip", "127.0.0.1");
    g_GprsPort = RWINI::ReadInt("GPRS", "Port", 3000);
    g_GprsAddress = RWINI::ReadString("GPRS", "FileName", "128");
    g_GprsName = RWINI::ReadString("GPRS", "GprsName", "");
    g_SendTab = RWINI::ReadInt("TAB", "TabNum", 0);
}

void SaveCommSettings()
{
    RWINI::WriteInt("COM", "ComPort", g_ComPortIdx);
    RWINI::WriteInt("COM", "BaudRate", g_BaudIdx);
    RWINI::WriteString("COM", "FileName", g_ComAddress);
    RWINI::WriteString("TCP", "IP", g_TcpIp);
    RWINI::WriteInt("TCP", "Port", g_TcpPort);
    RWINI::WriteString("TCP", "FileName", g_TcpAddress);
    RWINI::WriteString("GPRS", "Ip", g_GprsIp);
    RWINI::WriteInt("GPRS", "Port", g_GprsPort);
    RWINI::WriteString("GPRS", "FileName", g_GprsAddress);
    RWINI::WriteString("GPRS", "GprsName", g_GprsName);
    RWINI::WriteInt("TAB", "TabNum", g_SendTab);
}

void FillBaudSettings()
{
    g_BaudSettings = {QStringLiteral("1200,n,8,1"), QStringLiteral("2400,n,8,1"),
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
