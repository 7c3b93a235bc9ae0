#include "engine/database.h"

#include "engine/big5.h"
#include "engine/schema.h"
#include "engine/session.h"
#include "engine/tempfiles.h"
#include "engine/value.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <sqlite3.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace engine {

namespace {

QString q(const QString &name)
{
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

QString sqliteError(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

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

// Computed view fields are stored as "name:type:width:decimals;…".
QString encodeFields(const std::vector<FieldDef> &fields)
{
    QStringList parts;
    for (const FieldDef &f : fields)
        parts << u"%1:%2:%3:%4"_s.arg(f.name, QChar(char16_t(f.type))).arg(f.width).arg(f.decimals);
    return parts.join(u';');
}

// The computed fields of a stored view; an entry that is not a usable field definition is an error.
bool decodeFields(const QString &text, std::vector<FieldDef> *out, QString *error)
{
    for (const QString &p : text.split(u';', Qt::SkipEmptyParts)) {
        const QStringList f = p.split(u':');
        bool wOk = false, dOk = false;
        const FieldDef fd = f.size() == 4 && f[1].size() == 1
                                ? FieldDef{f[0], FieldType(f[1].at(0).toLatin1()), f[2].toInt(&wOk), f[3].toInt(&dOk)}
                                : FieldDef{};
        const QString why = wOk && dOk ? fieldDefError(fd) : u"欄位定義 %1 不合"_s.arg(p);
        if (!why.isEmpty())
            return fail(error, why);
        out->push_back(fd);
    }
    return true;
}

} // namespace

// --- Database --------------------------------------------------------------------------------------------

const QStringList &Database::databaseNames()
{
    static const QStringList names{u"ST"_s, u"CS"_s, u"GA"_s, u"SG"_s, u"CK"_s, u"CR"_s};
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
    if (sqlite3_open_v2(mainPath.constData(), &db->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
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

// --- catalogue ------------------------------------------------------------------------------------------

bool Database::readFields(const QString &schema, const QString &table, std::vector<FieldDef> *fields, QString *error)
{
    Statement f = prepare(u"SELECT name, type, width, decimals FROM %1._cat_fields WHERE tbl = ? COLLATE NOCASE "
                          "ORDER BY ordinal"_s.arg(schema),
                          error);
    if (!f)
        return false;
    f.bind(1, table);
    auto text = [&](int c) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(f.get(), c)),
                                 sqlite3_column_bytes(f.get(), c));
    };
    // A width that is not a small integer (text, NULL, beyond int) is out of range like a negative one.
    auto number = [&](int c) {
        const sqlite3_int64 v = sqlite3_column_int64(f.get(), c);
        return sqlite3_column_type(f.get(), c) == SQLITE_INTEGER && v >= INT_MIN && v <= INT_MAX ? int(v) : -1;
    };
    while (f.step()) {
        FieldDef fd;
        fd.name = text(0);
        const QString type = text(1);
        fd.type = FieldType(type.size() == 1 ? type.at(0).toLatin1() : 0);
        fd.width = number(2);
        fd.decimals = number(3);
        const QString why = type.size() == 1 ? fieldDefError(fd) : u"欄位 %1 的型態 %2 不明"_s.arg(fd.name, type);
        if (!why.isEmpty())
            return fail(error, u"資料檔 %1 的資料目錄有誤 (資料表 %2): %3"_s.arg(fileOf(schema), table, why));
        fields->push_back(fd);
    }
    return f.ok() || fail(error, f.error());
}

QString Database::fileOf(const QString &schema) const
{
    const char *path = sqlite3_db_filename(m_db, schema.toUtf8().constData());
    return path ? QString::fromUtf8(path) : schema;
}

void Database::purgeStatements(const QString &containing)
{
    m_cache.purge(containing);
}

bool Database::reloadCatalogues(QString *error)
{
    bool ok = true;
    for (const QString &name : databaseNames())
        ok = loadCatalogue(name, ok ? error : nullptr) && ok;
    return ok;
}

bool Database::loadCatalogue(const QString &databaseName, QString *error)
{
    const QString s = schemaFor(databaseName);
    DatabaseDef def;
    def.name = databaseName;
    QString err;
    {
        Statement t = prepare(u"SELECT name FROM %1._cat_tables ORDER BY ordinal"_s.arg(s), &err);
        if (!t)
            return fail(error, err);
        while (t.step())
            def.tables.push_back(
                {QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(t.get(), 0))), {}});
    }
    for (TableDef &table : def.tables)
        if (!readFields(s, table.name, &table.fields, &err))
            return fail(error, err);
    {
        Statement t = prepare(u"SELECT tbl, name, fields, kind FROM %1._cat_tags ORDER BY ordinal"_s.arg(s), &err);
        if (!t)
            return fail(error, err);
        auto text = [&](int c) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(t.get(), c)));
        };
        while (t.step()) {
            const int kind = sqlite3_column_int(t.get(), 3);
            if (kind < int(TagKind::Regular) || kind > int(TagKind::Primary))
                return fail(error,
                            u"資料檔 %1 的資料目錄有誤: 索引 %2 的種類 %3 不明"_s.arg(fileOf(s), text(1)).arg(kind));
            def.tags.push_back({text(1), text(0), text(2).split(u',', Qt::SkipEmptyParts), TagKind(kind)});
        }
    }
    {
        Statement v = prepare(u"SELECT name, kind, sql, params, base, alias, keys, updatable, send, computed "
                              "FROM %1._cat_views ORDER BY ordinal"_s.arg(s),
                              &err);
        if (!v)
            return fail(error, err);
        auto text = [&](int c) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(v.get(), c)));
        };
        while (v.step()) {
            ViewDef vd;
            vd.name = text(0);
            const int kind = sqlite3_column_int(v.get(), 1);
            if (kind < int(ViewKind::Editable) || kind > int(ViewKind::Board))
                return fail(error,
                            u"資料檔 %1 的資料目錄有誤: 檢視 %2 的種類 %3 不明"_s.arg(fileOf(s), vd.name).arg(kind));
            vd.kind = ViewKind(kind);
            vd.sql = text(2);
            vd.parameters = text(3).split(u',', Qt::SkipEmptyParts);
            vd.baseTable = text(4);
            vd.baseAlias = text(5);
            vd.keyFields = text(6).split(u',', Qt::SkipEmptyParts);
            vd.updatableFields = text(7).split(u',', Qt::SkipEmptyParts);
            vd.sendUpdates = sqlite3_column_int(v.get(), 8) != 0;
            if (!decodeFields(text(9), &vd.computedFields, &err))
                return fail(error, u"資料檔 %1 的資料目錄有誤 (檢視 %2): %3"_s.arg(fileOf(s), vd.name, err));
            def.views.push_back(vd);
        }
    }
    m_catalogues[databaseName] = std::move(def);
    return true;
}

const DatabaseDef &Database::catalogue(const QString &databaseName) const
{
    static const DatabaseDef none;
    auto it = m_catalogues.find(databaseName.toUpper());
    return it == m_catalogues.end() ? none : it->second;
}

QString Database::databaseOf(const QString &name) const
{
    for (const auto &[dbName, def] : m_catalogues)
        if (def.table(name) || def.view(name))
            return dbName;
    return {};
}

const TableDef *Database::table(const QString &name) const
{
    for (const auto &[dbName, def] : m_catalogues)
        if (const TableDef *t = def.table(name))
            return t;
    auto it = m_tempTables.find(name.toUpper());
    return it == m_tempTables.end() ? nullptr : &it->second;
}

const ViewDef *Database::view(const QString &name) const
{
    for (const auto &[dbName, def] : m_catalogues)
        if (const ViewDef *v = def.view(name))
            return v;
    return nullptr;
}

int Database::tableNo(const QString &table) const
{
    for (const auto &[dbName, def] : m_catalogues)
        for (size_t i = 0; i < def.tables.size(); ++i)
            if (def.tables[i].name.compare(table, Qt::CaseInsensitive) == 0)
                return int(i) + 1;
    return 0;
}

bool Database::dropDatabaseObjects(const QString &databaseName, QString *error)
{
    m_catalogueChanged = m_catalogueChanged || inTransaction();
    const QString s = schemaFor(databaseName);
    QStringList tables;
    {
        Statement st = prepare(u"SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE "
                               "'sqlite_%' AND name NOT LIKE '\\_cat\\_%' ESCAPE '\\'"_s.arg(s),
                               error);
        if (!st)
            return false;
        while (st.step())
            tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
    }
    // Dropping tables invalidates cached statements that read them.
    purgeStatements({});
    for (const QString &t : tables)
        if (!exec(u"DROP TABLE %1.%2"_s.arg(s, q(t)), {}, error))
            return false;
    for (const char *cat : {"_cat_tables", "_cat_fields", "_cat_tags", "_cat_views"})
        if (!exec(u"DELETE FROM %1.%2"_s.arg(s, QString::fromLatin1(cat)), {}, error))
            return false;
    m_catalogues[databaseName.toUpper()] = DatabaseDef{databaseName.toUpper(), {}, {}, {}, {}};
    return true;
}

bool Database::createTable(const QString &databaseName, const TableDef &table, QString *error)
{
    // What the catalogue would refuse to read back is never written to it.
    for (const FieldDef &f : table.fields)
        if (const QString why = fieldDefError(f); !why.isEmpty())
            return fail(error, u"資料表 %1: %2"_s.arg(table.name, why));
    m_catalogueChanged = m_catalogueChanged || inTransaction();
    const QString s = schemaFor(databaseName);
    if (!exec(schema::createTable(table, s), {}, error))
        return false;
    if (!exec(u"INSERT INTO %1._cat_tables (name) VALUES (?)"_s.arg(s), {table.name}, error))
        return false;
    for (size_t i = 0; i < table.fields.size(); ++i) {
        const FieldDef &f = table.fields[i];
        if (!exec(u"INSERT INTO %1._cat_fields VALUES (?, ?, ?, ?, ?, ?)"_s.arg(s),
                  {table.name, int(i), f.name, QString(QChar(char16_t(f.type))), f.width, f.decimals}, error))
            return false;
    }
    m_catalogues[databaseName.toUpper()].tables.push_back(table);
    return true;
}

bool Database::createTag(const QString &databaseName, const TagDef &tag, QString *error)
{
    m_catalogueChanged = m_catalogueChanged || inTransaction();
    const QString s = schemaFor(databaseName);
    if (!exec(schema::createIndex(tag, s), {}, error))
        return false;
    if (!exec(u"INSERT INTO %1._cat_tags (tbl, name, fields, kind) VALUES (?, ?, ?, ?)"_s.arg(s),
              {tag.table, tag.name, tag.fields.join(u','), int(tag.kind)}, error))
        return false;
    m_catalogues[databaseName.toUpper()].tags.push_back(tag);
    return true;
}

bool Database::createIndex(const QString &databaseName, const IndexDef &index, QString *error)
{
    return exec(schema::createIndex(index, schemaFor(databaseName)), {}, error);
}

bool Database::createView(const QString &databaseName, const ViewDef &view, QString *error)
{
    m_catalogueChanged = m_catalogueChanged || inTransaction();
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = schema::viewSelect(view).toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK)
        return fail(error, u"view %1: %2"_s.arg(view.name, sqliteError(m_db)));
    sqlite3_finalize(stmt);
    const QString s = schemaFor(databaseName);
    if (!exec(u"INSERT INTO %1._cat_views (name, kind, sql, params, base, alias, keys, updatable, send, computed) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(s),
              {view.name, int(view.kind), view.sql, view.parameters.join(u','), view.baseTable, view.baseAlias,
               view.keyFields.join(u','), view.updatableFields.join(u','), view.sendUpdates ? 1 : 0,
               encodeFields(view.computedFields)},
              error))
        return false;
    m_catalogues[databaseName.toUpper()].views.push_back(view);
    return true;
}

// --- transactions ------------------------------------------------------------------------------------------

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

// --- temporary tables -------------------------------------------------------------------------------------

QString Database::uniqueTempName(const QString &prefix) const
{
    for (;;) {
        const QString name =
            (prefix + u"%1"_s.arg(QRandomGenerator::global()->generate() & 0xFFFFFF, 6, 16, QChar(u'0'))).toUpper();
        if (!table(name))
            return name;
    }
}

bool Database::createPrivateTable(const TableDef &table, const QString &schemaName, QString *error)
{
    if (this->table(table.name))
        return fail(error, u"資料表 %1 已存在"_s.arg(table.name));
    if (!exec(schema::createTable(table, schemaName), {}, error))
        return false;
    TableDef t = table;
    t.name = table.name.toUpper();
    m_tempTables[t.name] = std::move(t);
    return true;
}

bool Database::createTempTable(const TableDef &table, QString *error)
{
    return createPrivateTable(table, u"xtemp"_s, error);
}

bool Database::createCursorTable(const TableDef &table, QString *error)
{
    return createPrivateTable(table, u"temp"_s, error);
}

bool Database::dropTempTable(const QString &name, QString *error)
{
    auto it = m_tempTables.find(name.toUpper());
    if (it == m_tempTables.end())
        return fail(error, u"找不到暫存資料表 %1"_s.arg(name));
    purgeStatements(q(it->first));
    if (!exec(u"DROP TABLE IF EXISTS %1"_s.arg(q(it->first)), {}, error))
        return false;
    m_tempTables.erase(it);
    return true;
}

bool Database::isTempTable(const QString &name) const
{
    return m_tempTables.count(name.toUpper()) > 0;
}

bool Database::createTempView(const QString &name, const QString &select, QString *error)
{
    return exec(u"CREATE TEMP VIEW %1 AS %2"_s.arg(q(name), select), {}, error);
}

bool Database::dropTempView(const QString &name, QString *error)
{
    // The statements read through the view are named after it: none would run again.
    purgeStatements(q(name));
    return exec(u"DROP VIEW IF EXISTS temp.%1"_s.arg(q(name)), {}, error);
}

// --- locks ------------------------------------------------------------------------------------------------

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

DataSession &Database::defaultSession()
{
    if (!m_defaultSession)
        m_defaultSession = std::make_unique<DataSession>(*this, u"default"_s);
    return *m_defaultSession;
}

} // namespace engine
