// The Database's locks: the lock file of each database, the hold on the data folder, and the table and record
// locks a window takes (shared or exclusive) and releases.

#include "engine/database.h"

#include "engine/databaseparts.h"
#include "engine/locks.h"
#include "engine/session.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace engine {

using detail::fail;

LockFile &Database::lockFile(const QString &databaseName)
{
    auto it = m_lockFiles.find(databaseName.toUpper());
    if (it == m_lockFiles.end())
        it = m_lockFiles
                 .emplace(databaseName.toUpper(),
                          std::make_unique<LockFile>(
                              QDir(m_options.dataFolder).filePath(databaseName.toLower() + u".lck"_s)))
                 .first;
    return *it->second;
}

bool Database::othersPresent(const QString &databaseName)
{
    LockFile &lf = lockFile(databaseName);
    return lf.isLockedByOther(LockFile::PresenceByte, true);
}

bool Database::holdDataFolder()
{
    return lockFile(u"ST"_s).tryExclusive(LockFile::HoldByte);
}

void Database::releaseDataFolder()
{
    lockFile(u"ST"_s).unlock(LockFile::HoldByte);
}

bool Database::dataFolderHeldByOther()
{
    return lockFile(u"ST"_s).isLockedByOther(LockFile::HoldByte, false);
}

bool Database::acquireTable(const QString &table, bool exclusive, QString *error)
{
    const QString db = databaseOf(table);
    const int no = tableNo(table);
    if (db.isEmpty() || no == 0)
        return true; // temporary and cursor tables are private to the process
    TableHold &hold = m_tableHolds[table.toUpper()];
    LockFile &lf = lockFile(db);
    const int64_t byte = LockFile::tableByte(no);
    if (exclusive) {
        if (!lf.tryExclusive(byte))
            return fail(error, u"W檔案使用中"_s);
        hold.exclusive = true;
    } else if (hold.count == 0 && !lf.tryShared(byte)) {
        return fail(error, u"W檔案使用中"_s);
    }
    ++hold.count;
    return true;
}

void Database::releaseTable(const QString &table)
{
    auto it = m_tableHolds.find(table.toUpper());
    if (it == m_tableHolds.end())
        return;
    if (--it->second.count <= 0) {
        const QString db = databaseOf(table);
        if (!db.isEmpty())
            lockFile(db).unlock(LockFile::tableByte(tableNo(table)));
        m_tableHolds.erase(it);
    }
}

bool Database::lockFile(const QString &table, const LockWaitCallback &wait)
{
    const QString db = databaseOf(table);
    if (db.isEmpty())
        return true;
    if (!lockFile(db).waitExclusive(LockFile::fileByte(tableNo(table)), wait))
        return false;
    m_fileLocks.insert(table.toUpper());
    return true;
}

bool Database::lockRecord(const QString &table, qint64 recno, const LockWaitCallback &wait)
{
    const QString db = databaseOf(table);
    if (db.isEmpty())
        return true;
    // A record lock also holds the table's file byte shared, so a file lock of another workstation waits
    // until every record lock of the table is gone (and a record lock waits for a file lock).
    LockFile &lf = lockFile(db);
    const int no = tableNo(table);
    const bool holdsFile = m_recordLocks.count(table.toUpper()) > 0 || m_fileLocks.count(table.toUpper()) > 0;
    if (!holdsFile && !lf.waitShared(LockFile::fileByte(no), wait))
        return false;
    if (!lf.waitExclusive(LockFile::recordByte(no, recno), wait)) {
        if (!holdsFile)
            lf.unlock(LockFile::fileByte(no));
        return false;
    }
    m_recordLocks[table.toUpper()].push_back(recno);
    return true;
}

void Database::unlockTable(const QString &table)
{
    const QString db = databaseOf(table);
    if (db.isEmpty())
        return;
    LockFile &lf = lockFile(db);
    const int no = tableNo(table);
    lf.unlock(LockFile::fileByte(no));
    m_fileLocks.erase(table.toUpper());
    auto it = m_recordLocks.find(table.toUpper());
    if (it != m_recordLocks.end()) {
        for (qint64 r : it->second)
            lf.unlock(LockFile::recordByte(no, r));
        m_recordLocks.erase(it);
    }
}

} // namespace engine
