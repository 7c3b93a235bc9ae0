#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QProcessEnvironment>
#include <QString>

#include <functional>

namespace runtime {

// Small look-ups about this workstation and its network, for the site programs of an installation.

// Whether the program runs in a remote session: a secure-shell login (SSH_CONNECTION, SSH_CLIENT, SSH_TTY),
// a remote desktop session (XRDP_SESSION) or an X display on another host ("host:0"; a local display is
// ":0", "unix:0" or a socket path). The environment is the process's own unless one is given.
bool ISTS();
bool ISTS(const QProcessEnvironment &environment);

// One network interface as the look-up needs it.
struct InterfaceAddresses
{
    bool up = false;
    bool loopback = false;
    QList<QHostAddress> addresses;
};
// The interfaces of this workstation, in the order the operating system lists them.
QList<InterfaceAddresses> workstationInterfaces();
// This workstation's IPv4 address: the first IPv4 address of the first interface that is up and not the
// loopback, as text; "!!!!" when there is none.
QString GetLoIp();
QString GetLoIp(const QList<InterfaceAddresses> &interfaces);

// The IPv4 address of a host name in dotted form. Without a name (or a blank one) the host is this
// workstation's machine name; the name is trimmed. A name that does not resolve to an IPv4 address gives
// "0.0.0.0, host : <name> 無法解析 IP 位址", which is also shown as a stop message (kind W).
QString GetHostIP(const QString &host = QString());
// The resolver behind GetHostIP (tests answer from a table, so no name server is asked); empty: the
// platform's (QHostInfo).
using HostResolver = std::function<QList<QHostAddress>(const QString &host)>;
void setHostResolver(HostResolver resolver);

// The number held in four bytes, the first byte lowest; missing bytes count as 0 and bytes past the fourth
// are ignored.
quint32 b2dword(const QByteArray &bytes);

// Field `n` (from 1) of a text whose fields are divided by `separator`: a separator is appended when the text
// does not end with one; the field is returned untrimmed, empty fields count, a field number beyond the last
// field (or below 1) gives the empty text.
QString getMarkStr(const QString &text, QChar separator, int n);

} // namespace runtime
