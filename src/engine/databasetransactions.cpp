// The Database's transactions: the writer's turn among workstations (waiting on the busy handler), the tables a
// write reserves, begin, commit and rollback with their end callbacks, the count of a table's row writes, read
// turns, and the scoped Transaction.

#include "engine/database.h"

#include "engine/databaseparts.h"
#include "engine/session.h"

#include <QElapsedTimer>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace engine {

using detail::fail;

bool Database::takeWriter(QString *error)
{
    endReadTurn();
    LockFile &lf = lockFile(u"ST"_s);
    if (!lf.isOpen())
        return true; // a folder without lock files has nobody to share it with
    QElapsedTimer waited;
    waited.start();
    const int limit = m_options.busyTimeoutMs;
    // In line, first come first served: a workstation that has just committed and saves again waits behind the
    // ones already waiting, however soon it asks.
    if (!lf.waitInLine(
            LockFile::WriterByte, true,
            [&](int) { return waited.elapsed() < limit ? LockWait::Retry : LockWait::GiveUp; }, 1))
        return fail(error, u"資料庫正由其他工作站寫入,請稍後重試"_s);
    m_writer = true;
    return true;
}

int Database::onBusy(void *self, int count)
{
    return static_cast<Database *>(self)->busy(count) ? 1 : 0;
}

bool Database::busy(int count)
{
    if (count == 0)
        m_busyWait.start();
    const int limit = m_options.busyTimeoutMs;
    const auto inTime = [&] { return m_busyWait.elapsed() < limit; };
    if (!inTime())
        return false;
    // Outside a write transaction the file is held by another workstation's commit. SQLite's own wait sleeps
    // longer and longer between attempts, and a workstation saving one document after another commits again
    // within each sleep, so the read would wait behind a run of its saves. Instead the read lines up for the writer
    // byte like a save and keeps it shared until its step has the file's lock (engine::step): the next save in
    // line waits for it.
    if (!m_writer && !m_readTurn && lockFile(u"ST"_s).isOpen()) {
        if (lockFile(u"ST"_s).waitInLine(
                LockFile::WriterByte, false, [&](int) { return inTime() ? LockWait::Retry : LockWait::GiveUp; }, 1)) {
            m_readTurn = true;
            detail::readTurn = this;
            return true;
        }
        return false;
    }
    // The writer's commit waits for reads under way to end (its pending lock lets no new one start); a read that
    // has its turn meets only a write made outside the writer's line.
    QThread::usleep(200);
    return true;
}

void Database::endReadTurn()
{
    if (!m_readTurn)
        return;
    m_readTurn = false;
    if (detail::readTurn == this)
        detail::readTurn = nullptr;
    if (!m_writer)
        lockFile(u"ST"_s).unlock(LockFile::WriterByte);
}

void detail::endReadTurn()
{
    if (readTurn)
        readTurn->endReadTurn();
}

void Database::releaseWriter()
{
    if (m_writer)
        lockFile(u"ST"_s).unlock(LockFile::WriterByte);
    m_writer = false;
}

bool Database::reserve(const QStringList &writes, QString *error)
{
    for (const QString &w : writes)
        if (!databaseNames().contains(w, Qt::CaseInsensitive))
            return fail(error, u"unknown database %1"_s.arg(w));
    // Fixed order: every transaction waits for the write locks it declares in the same sequence.
    for (const QString &name : databaseNames()) {
        if (!writes.contains(name, Qt::CaseInsensitive) || m_reserved.count(name))
            continue;
        // A write statement that changes nothing takes the file's write (RESERVED) lock, waiting in
        // SQLite's busy handler while an autocommit write of another workstation holds it.
        Statement s = prepare(u"DELETE FROM %1._cat_tables WHERE 0"_s.arg(schemaFor(name)), error);
        if (!s)
            return false;
        s.step();
        if (!s.ok())
            return fail(error, s.error());
        m_reserved.insert(name);
    }
    return true;
}

bool Database::begin(QString *error)
{
    return begin(databaseNames(), error);
}

bool Database::begin(const QStringList &writes, QString *error)
{
    if (m_reading)
        return fail(error, u"a write transaction cannot begin inside a read"_s);
    if (m_txDepth == 0) {
        if (!takeWriter(error))
            return false;
        if (!exec(u"BEGIN DEFERRED"_s, {}, error)) {
            releaseWriter();
            return false;
        }
    }
    if (!reserve(writes, error)) {
        if (m_txDepth == 0) {
            exec(u"ROLLBACK"_s);
            m_reserved.clear();
            releaseWriter();
        }
        return false;
    }
    ++m_txDepth;
    return true;
}

bool Database::commit(QString *error)
{
    if (m_txDepth == 0)
        return fail(error, u"no transaction"_s);
    if (m_txDepth > 1) {
        --m_txDepth;
        return true;
    }
    if (!exec(u"COMMIT"_s, {}, error)) {
        rollback();
        return false;
    }
    m_txDepth = 0;
    m_reserved.clear();
    releaseWriter();
    m_catalogueChanged = false;
    auto callbacks = std::move(m_txCallbacks);
    m_txCallbacks.clear();
    for (auto &cb : callbacks)
        cb(true);
    return true;
}

void Database::rollback()
{
    if (m_txDepth == 0)
        return;
    m_txDepth = 0;
    ++m_events; // SQLite may have rolled back already, without the ROLLBACK below
    if (sqlite3_get_autocommit(m_db) == 0)
        exec(u"ROLLBACK"_s);
    m_reserved.clear();
    releaseWriter();
    if (m_catalogueChanged) {
        // A build that failed part-way: the files still hold the old catalogue, so read it back.
        m_catalogueChanged = false;
        reloadCatalogues(nullptr);
    }
    auto callbacks = std::move(m_txCallbacks);
    m_txCallbacks.clear();
    for (auto &cb : callbacks)
        cb(false);
}

bool Database::beginRead(QString *error)
{
    if (m_reading || m_txDepth > 0)
        return fail(error, u"a read inside a transaction or a read"_s);
    if (!exec(u"BEGIN DEFERRED"_s, {}, error))
        return false;
    m_reading = true;
    return true;
}

void Database::endRead()
{
    if (!m_reading)
        return;
    m_reading = false;
    // A read changed nothing: COMMIT only lets the read locks go (SQLite may have ended the transaction already).
    if (sqlite3_get_autocommit(m_db) == 0)
        exec(u"COMMIT"_s);
}

void Database::onTransactionEnd(std::function<void(bool)> callback)
{
    m_txCallbacks.push_back(std::move(callback));
}

void Database::watchWrites(const QString &table)
{
    const QByteArray name = table.toUtf8();
    for (WatchedTable &w : m_watched)
        if (qstricmp(w.name.constData(), name.constData()) == 0) {
            ++w.watches;
            return;
        }
    m_watched.push_back({name, 1, 0});
    if (m_watched.size() == 1)
        sqlite3_update_hook(m_db, &Database::onRowWrite, this);
}

void Database::unwatchWrites(const QString &table)
{
    const QByteArray name = table.toUtf8();
    const auto w = std::find_if(m_watched.begin(), m_watched.end(), [&](const WatchedTable &t) {
        return qstricmp(t.name.constData(), name.constData()) == 0;
    });
    if (w == m_watched.end() || --w->watches > 0)
        return;
    m_watched.erase(w);
    if (m_watched.empty())
        sqlite3_update_hook(m_db, nullptr, nullptr);
}

qint64 Database::writesTo(const QString &table) const
{
    const QByteArray name = table.toUtf8();
    for (const WatchedTable &w : m_watched)
        if (qstricmp(w.name.constData(), name.constData()) == 0)
            return w.writes;
    return -1;
}

void Database::onRowWrite(void *self, int, const char *, const char *table, qint64)
{
    for (WatchedTable &w : static_cast<Database *>(self)->m_watched)
        if (qstricmp(w.name.constData(), table) == 0)
            ++w.writes;
}

Transaction::Transaction(Database &db) : m_db(db)
{
    m_ok = m_db.begin(&m_error);
}

Transaction::Transaction(Database &db, const QStringList &writes) : m_db(db)
{
    m_ok = m_db.begin(writes, &m_error);
}

Transaction::~Transaction()
{
    if (m_ok && !m_done)
        m_db.rollback();
}

bool Transaction::commit()
{
    if (!m_ok || m_done)
        return false;
    m_done = true;
    return m_db.commit(&m_error);
}

} // namespace engine
