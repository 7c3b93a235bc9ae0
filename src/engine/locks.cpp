#include "engine/locks.h"

#include <QFile>
#include <QThread>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

// The record range starts at 2^40; a 32-bit off_t would fold it onto the low bytes.
static_assert(sizeof(off_t) >= 8, "lock offsets need a 64-bit off_t");

namespace engine {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

struct flock makeRange(int64_t first, int64_t count, short type)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(first);
    fl.l_len = off_t(count);
    fl.l_pid = 0; // required by the open-file-description commands
    return fl;
}

} // namespace

LockFile::LockFile(const QString &path) : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    do {
        m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0) {
        const int error = errno;
        m_error = QStringLiteral("cannot open lock file %1: %2").arg(path, systemError(error));
    }
}

LockFile::~LockFile()
{
    // Closing the only descriptor of the description releases all of its locks.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool LockFile::setRange(int64_t first, int64_t count, short type, bool wait)
{
    m_conflict = false;
    if (m_fd < 0) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("lock file %1 is not open").arg(m_path);
        return false;
    }
    if (first < 0 || count < 0) {
        m_error = QStringLiteral("invalid lock range %1+%2").arg(first).arg(count);
        return false;
    }
    struct flock fl = makeRange(first, count, type);
    int rc;
    do {
        rc = ::fcntl(m_fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl);
    } while (rc < 0 && errno == EINTR);
    if (rc == 0) {
        m_error.clear();
        return true;
    }
    const int error = errno;
    m_conflict = error == EAGAIN || error == EACCES;
    if (m_conflict)
        m_error = QStringLiteral("byte %1 of %2 is locked by another workstation").arg(first).arg(m_path);
    else
        m_error = QStringLiteral("cannot lock %1: %2").arg(m_path, systemError(error));
    return false;
}

bool LockFile::lock(int64_t byte, short type, bool wait)
{
    return setRange(byte, 1, type, wait);
}

bool LockFile::tryShared(int64_t byte)
{
    return lock(byte, F_RDLCK, false);
}

bool LockFile::tryExclusive(int64_t byte)
{
    return lock(byte, F_WRLCK, false);
}

bool LockFile::waitFor(int64_t byte, short type, const LockWaitCallback &callback, int intervalMs)
{
    // Without a callback nobody can give up: let the kernel queue the request instead of polling.
    if (!callback)
        return lock(byte, type, true);
    for (int attempt = 1;; ++attempt) {
        if (lock(byte, type, false))
            return true;
        if (!m_conflict)
            return false; // not a conflict: waiting would not help
        if (callback(attempt) == LockWait::GiveUp)
            return false;
        if (intervalMs > 0)
            QThread::msleep(unsigned(intervalMs));
    }
}

bool LockFile::waitShared(int64_t byte, const LockWaitCallback &callback, int intervalMs)
{
    return waitFor(byte, F_RDLCK, callback, intervalMs);
}

bool LockFile::waitExclusive(int64_t byte, const LockWaitCallback &callback, int intervalMs)
{
    return waitFor(byte, F_WRLCK, callback, intervalMs);
}

bool LockFile::drawTicket(quint64 *ticket)
{
    // Held for a read and a write of 8 bytes: a blocking wait is short, and a killed holder releases it.
    if (!lock(TicketByte, F_WRLCK, true))
        return false;
    quint64 stored = 0;
    quint64 next = ::pread(m_fd, &stored, sizeof stored, 0) == ssize_t(sizeof stored) ? qFromLittleEndian(stored) : 0;
    // A slot still held belongs to a waiter a whole round of tickets earlier: pass over its ticket.
    bool slot = false;
    for (int64_t tried = 0; tried < SlotCount && !slot; ++tried) {
        slot = lock(slotByte(next), F_WRLCK, false);
        if (!slot && !m_conflict)
            break;
        if (!slot)
            ++next;
    }
    if (slot) {
        stored = qToLittleEndian(next + 1);
        if (::pwrite(m_fd, &stored, sizeof stored, 0) != ssize_t(sizeof stored)) {
            unlock(slotByte(next));
            slot = false;
        }
    }
    unlock(TicketByte);
    *ticket = next;
    return slot;
}

bool LockFile::servedBefore(quint64 ticket) const
{
    // The waiter before has left the line once its slot is free; a slot that cannot be tested holds nobody up.
    if (ticket == 0)
        return true;
    struct flock fl = makeRange(slotByte(ticket - 1), 1, F_WRLCK);
    return ::fcntl(m_fd, F_OFD_GETLK, &fl) < 0 || fl.l_type == F_UNLCK;
}

bool LockFile::waitInLine(int64_t byte, bool exclusive, const LockWaitCallback &callback, int intervalMs)
{
    const short type = exclusive ? F_WRLCK : F_RDLCK;
    if (m_fd < 0)
        return lock(byte, type, false);
    if (!isLockedByOther(LineByte, true)) {
        if (lock(byte, type, false))
            return true;
        if (!m_conflict)
            return false; // not a conflict: waiting would not help
    }
    quint64 ticket = 0;
    const bool inLine = tryShared(LineByte) && drawTicket(&ticket);
    if (!inLine) {
        unlock(LineByte);
        return waitFor(byte, type, callback, intervalMs);
    }
    bool taken = false;
    for (int attempt = 1;; ++attempt) {
        if (servedBefore(ticket)) {
            taken = lock(byte, type, false);
            if (taken || !m_conflict)
                break;
        }
        if (callback && callback(attempt) == LockWait::GiveUp)
            break;
        if (intervalMs > 0)
            QThread::msleep(unsigned(intervalMs));
    }
    const QString error = m_error;
    unlock(slotByte(ticket));
    unlock(LineByte);
    if (!taken)
        m_error = error.isEmpty()
                      ? QStringLiteral("byte %1 of %2 is locked by another workstation").arg(byte).arg(m_path)
                      : error;
    return taken;
}

void LockFile::unlock(int64_t byte)
{
    setRange(byte, 1, F_UNLCK, false);
}

void LockFile::unlockRange(int64_t first, int64_t count)
{
    setRange(first, count, F_UNLCK, false);
}

void LockFile::unlockAll()
{
    setRange(0, 0, F_UNLCK, false);
}

bool LockFile::isLockedByOther(int64_t byte, bool exclusive) const
{
    if (m_fd < 0 || byte < 0)
        return false;
    // The question asked is "could I take it in this mode": an exclusive request conflicts with any
    // holder, a shared one only with an exclusive holder. This description's own locks never conflict.
    struct flock fl = makeRange(byte, 1, exclusive ? F_WRLCK : F_RDLCK);
    if (::fcntl(m_fd, F_OFD_GETLK, &fl) < 0) {
        const int error = errno;
        m_error = QStringLiteral("cannot test lock on %1: %2").arg(m_path, systemError(error));
        return false;
    }
    return fl.l_type != F_UNLCK;
}

} // namespace engine
