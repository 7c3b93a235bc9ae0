#include "support/unprivileged.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

Unprivileged::Unprivileged()
{
    if (::geteuid() != 0)
        return;
    const passwd *pw = ::getpwnam("nobody");
    if (!pw) {
        m_ok = false;
        m_error = QStringLiteral("no user nobody to run as");
        return;
    }
    m_uid = ::geteuid();
    m_gid = ::getegid();
    // Real and effective ids both, so access() checks answer as for that user too; the saved ids stay root's
    // so the destructor may take them back. The group first: afterwards the user may not change it.
    if (::setresgid(pw->pw_gid, pw->pw_gid, m_gid) != 0 || ::setresuid(pw->pw_uid, pw->pw_uid, m_uid) != 0) {
        m_ok = false;
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        ::setresuid(m_uid, m_uid, m_uid);
        ::setresgid(m_gid, m_gid, m_gid);
        return;
    }
    m_dropped = true;
}

Unprivileged::~Unprivileged()
{
    if (!m_dropped)
        return;
    if (::setresuid(m_uid, m_uid, m_uid) != 0 || ::setresgid(m_gid, m_gid, m_gid) != 0)
        std::abort(); // a test process that cannot become root again would mislead every later test
}

bool Unprivileged::openToEveryone(const QString &folder)
{
    return ::chmod(QFile::encodeName(folder).constData(), 0777) == 0;
}

} // namespace testsupport
