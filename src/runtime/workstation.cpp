/*
 * Builds a "machine#user" identity from the host name and the login user, and splits such a text
 * again at its first "#".
 */
#include "runtime/workstation.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

QString osUserName()
{
    for (const char *name : {"USER", "LOGNAME"}) {
        const QString v = qEnvironmentVariable(name).trimmed();
        if (!v.isEmpty())
            return v;
    }
    // Reached only when both variables are unset or blank; getpwuid gives null for a user id
    // without an account entry.
    if (const passwd *pw = ::getpwuid(::getuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return QString();
}

} // namespace

QString workstationId()
{
    return QSysInfo::machineHostName() + u'#' + osUserName();
}

QString workstationMachine(const QString &identity)
{
    const qsizetype hash = identity.indexOf(u'#');
    return (hash < 0 ? identity : identity.left(hash)).trimmed();
}

QString workstationUser(const QString &identity)
{
    const qsizetype hash = identity.indexOf(u'#');
    // "POS-01" without "#" has no user, yet counts whole as the machine.
    return hash < 0 ? QString() : identity.mid(hash + 1).trimmed();
}

} // namespace runtime
