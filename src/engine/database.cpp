// The Database itself: the check of a data folder's files, the opening of its databases on one SQLite
// connection, the statement cache, the plain statements (exec, scalar) and the default data session. Its
// catalogue, transactions, temporary tables and locks are in the database*.cpp files beside this one.

#include "engine/database.h"

#include "engine/big5.h"
#include "engine/databaseparts.h"
#include "engine/schema.h"
#include "engine/session.h"
#include "engine/tempfiles.h"
#include "engine/value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace engine {

using detail::fail;
using detail::sqliteError;

namespace {

const char *kCatalogueDdl[] = {
    "CREATE TABLE IF NOT EXISTS %1._cat_tables (ordinal INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)",
    "CREATE TABLE IF NOT EXISTS %1._cat_fields (tbl TEXT NOT NULL, ordinal INTEGER NOT NULL, name TEXT NOT NULL, "
    "type TEXT NOT NULL, width INTEGER NOT NULL, decimals INTEGER NOT NULL, PRIMARY KEY (tbl, ordinal))",
    "CREATE TABLE IF NOT EXISTS %1._cat_tags (ordinal INTEGER PRIMARY KEY, tbl TEXT NOT NULL, name TEXT NOT NULL, "
    "fields TEXT NOT NULL, kind INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS %1._cat_views (ordinal INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, "
    "kind INTEGER NOT NULL, sql TEXT NOT NULL, params TEXT NOT NULL, base TEXT NOT NULL, alias TEXT NOT NULL, "
    "keys TEXT NOT NULL, updatable TEXT NOT NULL, send INTEGER NOT NULL, computed TEXT NOT NULL)",
};

// SQLite counts every allocation into global statistics under a mutex of their own, taken on each malloc and free
// of every statement step. Nothing in the program reads them (no sqlite3_status, sqlite3_memory_used or heap
// limit), so they are off from the start: the setting holds only before the library is first initialised, which
// the first connection opened anywhere in the process (the activity log's, a test's own) would do.
[[maybe_unused]] const bool kMemoryStatisticsOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

} // namespace

// --- Database --------------------------------------------------------------------------------------------

const QStringList &Database::databaseNames()
{
    static const QStringList names{u"ST"_s, u"CS"_s, u"GA"_s, u"SG"_s, u"CK"_s, u"CR"_s, u"RC"_s, u"TS"_s};
    return names;
}

Database::FileCheck Database::checkDatabaseFile(const QString &path, QString *openError)
{
    static const QByteArray header("SQLite format 3", 16); // with its closing zero byte
    const QFileInfo info(path);
    if (!info.exists())
        return FileCheck::Missing;
    if (!info.isFile()) // a symbolic link counts as what it points to
        return FileCheck::NotAFile;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (openError)
            *openError = f.errorString();
        return FileCheck::Unreadable;
    }
    return f.read(header.size()) == header ? FileCheck::Database : FileCheck::NotADatabase;
}

QString Database::schemaFor(const QString &databaseName)
{
    const QString n = databaseName.toUpper();
    if (n == u"ST")
        return u"main"_s;
    return databaseName.toLower();
}

std::unique_ptr<Database> Database::open(const Options &options, QString *error)
{
    std::unique_ptr<Database> db(new Database);
    db->m_options = options;
    QDir data(options.dataFolder);
    if (!data.exists() && !QDir().mkpath(options.dataFolder)) {
        fail(error, u"無法建立資料夾 %1"_s.arg(options.dataFolder));
        return nullptr;
    }
    db->m_tempFolder = options.tempFolder.isEmpty() ? QDir::tempPath() : options.tempFolder;
    if (!QDir().mkpath(db->m_tempFolder)) {
        fail(error, u"無法建立暫存資料夾 %1"_s.arg(db->m_tempFolder));
        return nullptr;
    }

    const QByteArray mainPath = QFile::encodeName(data.filePath(u"st.db"_s));
    // A connection is used by one thread at a time (a worker that reads or writes opens a Database of its own;
    // the mail sender's and the script watchdog's threads touch no database), so SQLite's own mutex of the
    // connection, taken and dropped by every step and every column read, is left out.
    if (sqlite3_open_v2(mainPath.constData(), &db->m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        fail(error, u"無法開啟資料庫 %1: %2"_s.arg(QString::fromLocal8Bit(mainPath), sqliteError(db->m_db)));
        return nullptr;
    }
    db->m_cache.setConnection(db->m_db);
    sqlite3_busy_handler(db->m_db, &Database::onBusy, db.get());
    sqlite3_extended_result_codes(db->m_db, 1);
    if (!big5::registerCollation(db->m_db)) {
        fail(error, u"無法註冊 BIG5 排序"_s);
        return nullptr;
    }
    QString err;
    for (const QString &name : databaseNames()) {
        if (name == u"ST")
            continue;
        const QString path = data.filePath(name.toLower() + u".db"_s);
        if (!db->exec(u"ATTACH DATABASE ? AS %1"_s.arg(schemaFor(name)), {path}, &err)) {
            fail(error, err);
            return nullptr;
        }
    }
    // One file per process for temporary tables; removed when the connection closes. Its lock is held while
    // the connection lives, so the next start's clean-up of the shared folder leaves it alone.
    db->m_tempClaim = TempFileClaim::claim(db->m_tempFolder, &err);
    if (!db->m_tempClaim) {
        fail(error, u"暫存資料夾 %1 無法使用: %2"_s.arg(db->m_tempFolder, err));
        return nullptr;
    }
    db->m_tempFile = db->m_tempClaim->path();
    if (!db->exec(u"ATTACH DATABASE ? AS xtemp"_s, {db->m_tempFile}, &err)) {
        fail(error, err);
        return nullptr;
    }
    for (const QString &name : databaseNames()) {
        const QString s = schemaFor(name);
        if (!db->exec(u"PRAGMA %1.journal_mode=DELETE"_s.arg(s), {}, &err) ||
            !db->exec(u"PRAGMA %1.synchronous=FULL"_s.arg(s), {}, &err)) {
            fail(error, err);
            return nullptr;
        }
        for (const char *ddl : kCatalogueDdl)
            if (!db->exec(QString::fromLatin1(ddl).arg(s), {}, &err)) {
                fail(error, err);
                return nullptr;
            }
        if (!db->loadCatalogue(name, &err)) {
            fail(error, err);
            return nullptr;
        }
        // Presence is advisory: a folder whose lock file cannot be written still opens.
        auto lock = std::make_unique<LockFile>(data.filePath(name.toLower() + u".lck"_s));
        if (lock->isOpen())
            lock->tryShared(LockFile::PresenceByte);
        db->m_lockFiles[name] = std::move(lock);
    }
    db->exec(u"PRAGMA xtemp.journal_mode=DELETE"_s);
    db->exec(u"PRAGMA temp_store=MEMORY"_s);
    return db;
}

Database::~Database()
{
    endReadTurn();
    m_defaultSession.reset();
    if (m_txDepth > 0) {
        m_txDepth = 1;
        rollback();
    }
    purgeStatements({});
    if (m_db)
        sqlite3_close_v2(m_db);
    if (!m_tempFile.isEmpty()) {
        QFile::remove(m_tempFile);
        QFile::remove(m_tempFile + u"-journal"_s);
    }
}

QString Database::lastError() const
{
    return sqliteError(m_db);
}

Statement Database::prepare(const QString &sql, QString *error)
{
    return m_cache.borrow(sql, error);
}

namespace {
// Statements that read or change rows: their plans stay valid (SQLite compiles them again after a schema
// change), so the cache keeps them.
bool cacheable(const QString &sql)
{
    QStringView s = QStringView(sql).trimmed();
    for (QStringView word : {u"SELECT", u"INSERT", u"UPDATE", u"DELETE", u"REPLACE", u"WITH"})
        if (s.startsWith(word, Qt::CaseInsensitive) &&
            (s.size() == word.size() || !s.at(word.size()).isLetterOrNumber()))
            return true;
    return false;
}
} // namespace

bool Database::exec(const QString &sql, const QVariantList &params, QString *error)
{
    Statement s;
    if (cacheable(sql)) {
        s = m_cache.borrow(sql, error);
    } else {
        // Schema changes, pragmas and transaction control run once: a kept one would hold a stale plan.
        ++m_events;
        sqlite3_stmt *stmt = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK)
            return fail(error, sqliteError(m_db) + u" in: "_s + sql);
        if (!stmt)
            return fail(error, u"empty statement"_s);
        s = Statement(stmt, nullptr);
    }
    if (!s)
        return false;
    s.bindAll(params);
    while (s.step()) {
    }
    if (!s.ok())
        return fail(error, s.error());
    return true;
}

QVariant Database::scalar(const QString &sql, const QVariantList &params, QString *error)
{
    Statement s = prepare(sql, error);
    if (!s)
        return {};
    s.bindAll(params);
    if (!s.step()) {
        if (!s.ok())
            fail(error, s.error());
        return {};
    }
    switch (sqlite3_column_type(s.get(), 0)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(s.get(), 0));
    case SQLITE_FLOAT:
        return sqlite3_column_double(s.get(), 0);
    case SQLITE_NULL:
        return {};
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 0)),
                                 sqlite3_column_bytes(s.get(), 0));
    }
}

qint64 Database::changes() const
{
    return sqlite3_changes64(m_db);
}
qint64 Database::lastInsertRowid() const
{
    return sqlite3_last_insert_rowid(m_db);
}

ChangeStamp Database::changeStamp() const
{
    return {sqlite3_total_changes64(m_db), m_events};
}

DataSession &Database::defaultSession()
{
    if (!m_defaultSession)
        m_defaultSession = std::make_unique<DataSession>(*this, u"default"_s);
    return *m_defaultSession;
}

} // namespace engine
