/*
 * Answers for the clock, host name, address and date format from a file-wide override when one is
 * set, otherwise from Qt or a fixed default. Ending the program goes to the installed handler in
 * the same way. Workstation::reset() clears its three texts but leaves the clock and the handler
 * as they are.
 */
#include "core/platform/platform.h"

#include <QHostInfo>
#include <QNetworkInterface>
#include <cstdlib>

namespace velto {

namespace {
QDateTime g_fixed;
QString g_host, g_ip, g_dateFmt;
std::function<void(int)> g_endHandler;
} // namespace

QDateTime Clock::now()
{
    // A pinned moment is returned as given, milliseconds included.
    if (g_fixed.isValid())
        return g_fixed;
    // For the real clock, 10:15:30.750 becomes 10:15:30.000.
    QDateTime n = QDateTime::currentDateTime();
    // Stored moments carry whole seconds only.
    n.setTime(QTime(n.time().hour(), n.time().minute(), n.time().second()));
    return n;
}

void Clock::set(const QDateTime& fixed) { g_fixed = fixed; }

QString Workstation::hostName()
{
    if (!g_host.isEmpty())
        return g_host;
    return QHostInfo::localHostName();
}

QString Workstation::ipAddress()
{
    if (!g_ip.isEmpty())
        return g_ip;
    const auto all = QNetworkInterface::allAddresses();
    for (const QHostAddress& a : all) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    }
    return QStringLiteral("127.0.0.1");
}

QString Workstation::shortDateFormat()
{
    return g_dateFmt.isEmpty() ? QStringLiteral("dd/MM/yyyy") : g_dateFmt;
}

void Workstation::setHostName(const QString& name) { g_host = name; }
void Workstation::setIpAddress(const QString& ip) { g_ip = ip; }
void Workstation::setShortDateFormat(const QString& fmt) { g_dateFmt = fmt; }
void Workstation::reset()
{
    g_host.clear();
    g_ip.clear();
    g_dateFmt.clear();
}

void endProgram(int code)
{
    if (g_endHandler) {
        g_endHandler(code);
        return;
    }
    // Without a handler this never returns, and no static destructors or atexit functions run.
    std::_Exit(code);
}

void setEndProgramHandler(std::function<void(int)> handler) { g_endHandler = std::move(handler); }

} // namespace velto
