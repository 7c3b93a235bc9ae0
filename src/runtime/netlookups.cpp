#include "runtime/netlookups.h"

#include "runtime/msgbox.h"
#include "runtime/workstation.h"

#include <QHostInfo>
#include <QNetworkInterface>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

HostResolver &resolver()
{
    static HostResolver r;
    return r;
}

QList<QHostAddress> platformResolve(const QString &host)
{
    const QHostInfo info = QHostInfo::fromName(host);
    return info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>();
}

// An X display names a host before its colon; a local display has none (":0"), "unix" or a socket path.
bool remoteDisplay(const QString &display)
{
    const qsizetype colon = display.lastIndexOf(u':');
    if (colon <= 0)
        return false;
    const QString host = display.left(colon);
    if (host.startsWith(u'/') || host == u"unix"_s)
        return false;
    return true;
}

} // namespace

bool ISTS()
{
    return ISTS(QProcessEnvironment::systemEnvironment());
}

bool ISTS(const QProcessEnvironment &environment)
{
    for (const QString &name : {u"SSH_CONNECTION"_s, u"SSH_CLIENT"_s, u"SSH_TTY"_s, u"XRDP_SESSION"_s})
        if (!environment.value(name).trimmed().isEmpty())
            return true;
    return remoteDisplay(environment.value(u"DISPLAY"_s).trimmed());
}

QList<InterfaceAddresses> workstationInterfaces()
{
    QList<InterfaceAddresses> result;
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : all) {
        InterfaceAddresses a;
        a.up = i.flags().testFlag(QNetworkInterface::IsUp) && i.flags().testFlag(QNetworkInterface::IsRunning);
        a.loopback = i.flags().testFlag(QNetworkInterface::IsLoopBack);
        for (const QNetworkAddressEntry &e : i.addressEntries())
            a.addresses.append(e.ip());
        result.append(a);
    }
    return result;
}

QString GetLoIp()
{
    return GetLoIp(workstationInterfaces());
}

QString GetLoIp(const QList<InterfaceAddresses> &interfaces)
{
    for (const InterfaceAddresses &i : interfaces) {
        if (!i.up || i.loopback)
            continue;
        for (const QHostAddress &a : i.addresses)
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
                return a.toString();
    }
    return u"!!!!"_s;
}

void setHostResolver(HostResolver r)
{
    resolver() = std::move(r);
}

QString GetHostIP(const QString &host)
{
    QString name = host.trimmed();
    if (name.isEmpty())
        name = workstationMachine(workstationId());
    const QList<QHostAddress> found = resolver() ? resolver()(name) : platformResolve(name);
    for (const QHostAddress &a : found) {
        bool ok = false;
        const quint32 v4 = a.toIPv4Address(&ok);
        if (ok) // an IPv4-mapped IPv6 answer counts as its IPv4 address
            return QHostAddress(v4).toString();
    }
    const QString text = u"0.0.0.0, host : "_s + name + u" 無法解析 IP 位址"_s;
    msgbox(u"W"_s + text);
    return text;
}

quint32 b2dword(const QByteArray &bytes)
{
    quint32 v = 0;
    for (int i = 0; i < 4 && i < bytes.size(); ++i)
        v |= quint32(quint8(bytes.at(i))) << (8 * i);
    return v;
}

QString getMarkStr(const QString &text, QChar separator, int n)
{
    if (n < 1)
        return QString();
    QString t = text;
    if (!t.endsWith(separator))
        t += separator;
    qsizetype start = 0;
    for (int field = 1;; ++field) {
        const qsizetype end = t.indexOf(separator, start);
        if (end < 0)
            return QString();
        if (field == n)
            return t.mid(start, end - start);
        start = end + 1;
    }
}

} // namespace runtime
