#pragma once

#include <QString>

#include <sys/types.h>

namespace testsupport {

// Runs the enclosing scope with the file permissions of an ordinary user, so a test of a read-only folder
// means the same when CI runs it as root: as root the real and effective user and group become `nobody`
// (the saved ones stay root's, so the destructor takes root back); as any other user nothing changes,
// since that user is already bound by the permissions. Files made meanwhile belong to that user: a fixture folder the
// scope writes into must be open to it (see openToEveryone).
class Unprivileged
{
public:
    Unprivileged();
    ~Unprivileged();
    Unprivileged(const Unprivileged &) = delete;
    Unprivileged &operator=(const Unprivileged &) = delete;

    // False when root could not give up its rights (no user `nobody`): the test must fail, not pass.
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }

    // Makes a folder (made by the test before the scope) readable, writable and searchable by every user.
    static bool openToEveryone(const QString &folder);

private:
    bool m_ok = true;
    bool m_dropped = false;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    QString m_error;
};

} // namespace testsupport
