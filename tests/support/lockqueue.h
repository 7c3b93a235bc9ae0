#pragma once

// Whether another thread or process waits for a lock on a file, as the kernel's table of locks or the file's line of
// waiters shows it: a test waits for the waiting request itself, never for a time in which the other side is likely
// to have reached it.

#include "engine/locks.h"
#include "support/waitlimit.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>
#include <QtTest/QTest>

#include <sys/stat.h>

namespace testsupport {

// True when the kernel holds a blocked lock request on the file (read from /proc/locks, which lists the waiting
// requests, "12: -> OFDLCK ADVISORY WRITE -1 fe:00:1234567 0 EOF", beside the granted ones).
inline bool lockRequestQueued(const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    // The device and inode of the file are the third field from the end.
    const QByteArray inode = ':' + QByteArray::number(qulonglong(st.st_ino));
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 4 && fields.at(1) == "->" && fields.at(fields.size() - 3).endsWith(inode))
            return true;
    }
    return false;
}

// Waits until a lock request on the file is queued; false after kEventTimeoutMs.
inline bool waitForQueuedLockRequest(const QString &path)
{
    return QTest::qWaitFor([&] { return lockRequestQueued(path); }, kEventTimeoutMs);
}

// How many workstations wait in the line of a lock file (engine::LockFile::waitInLine): the holders of the slots of
// the last tickets drawn, counted back from the newest until a slot is free.
inline int waitersInLine(const QString &path)
{
    QFile file(path);
    quint64 stored = 0;
    if (!file.open(QIODevice::ReadOnly) || file.read(reinterpret_cast<char *>(&stored), sizeof stored) != sizeof stored)
        return 0;
    const quint64 next = qFromLittleEndian(stored);
    engine::LockFile probe(path);
    int waiting = 0;
    for (quint64 ticket = next; ticket > 0 && waiting < engine::LockFile::SlotCount; --ticket, ++waiting) {
        const int64_t slot = engine::LockFile::SlotBase + int64_t((ticket - 1) % engine::LockFile::SlotCount);
        if (!probe.isLockedByOther(slot, true))
            break;
    }
    return waiting;
}

// Waits until `count` workstations wait in the file's line; false after kEventTimeoutMs.
inline bool waitForWaitersInLine(const QString &path, int count)
{
    return QTest::qWaitFor([&] { return waitersInLine(path) >= count; }, kEventTimeoutMs);
}

} // namespace testsupport
