#include "support/lockqueue.h"

#include "support/waitlimit.h"

#include <QFile>
#include <QtTest/QTest>

#include <sys/stat.h>

namespace testsupport {

bool lockRequestQueued(const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    // A waiting request: "12: -> OFDLCK ADVISORY WRITE -1 fe:00:1234567 0 EOF", the device and inode of the file
    // third from the end.
    const QByteArray inode = ':' + QByteArray::number(qulonglong(st.st_ino));
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 4 && fields.at(1) == "->" && fields.at(fields.size() - 3).endsWith(inode))
            return true;
    }
    return false;
}

bool waitForQueuedLockRequest(const QString &path)
{
    return QTest::qWaitFor([&] { return lockRequestQueued(path); }, kEventTimeoutMs);
}

} // namespace testsupport
