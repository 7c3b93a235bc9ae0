#pragma once

#include "engine/catalogue.h"
#include "engine/csv.h"
#include "engine/decimal.h"
#include "engine/locks.h"
#include "engine/statements.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class DataSession;
class TempFileClaim;

// The data folder on one SQLite connection. `st` is the main database and the other five are attached
// under their lower-case names, so one transaction can span several of them and commit or roll back whole
// (SQLite's super-journal makes the multi-file commit atomic; journal mode DELETE, synchronous FULL).
// A per-process temporary database in the temporary folder is attached as "xtemp" for temporary tables.
class Database
{
public:
    static const QStringList &databaseNames(); // ST, CS, GA, SG, CK, CR, RC, TS

    // What a file that should hold a database is, told from its kind and its first bytes before SQLite opens it:
    // SQLite takes an empty file or a device for a database without tables and waits for ever on a named pipe.
    enum class FileCheck { Database, Missing, NotAFile, Unreadable, NotADatabase };
    // `openError`: why a regular file could not be opened (FileCheck::Unreadable).
    static FileCheck checkDatabaseFile(const QString &path, QString *openError = nullptr);

    struct Options
    {
        QString dataFolder;
        QString tempFolder; // empty: the system's temporary folder
        int busyTimeoutMs = 10000;
    };

    // Opens (creating missing files) the eight databases of a data folder, registers the BIG5 collation,
    // loads the catalogues and takes the presence locks. nullptr with `error` on failure.
    static std::unique_ptr<Database> open(const Options &options, QString *error);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    sqlite3 *handle() const { return m_db; }
    QString dataFolder() const { return m_options.dataFolder; }
    QString tempFolder() const { return m_tempFolder; }
    QString lastError() const;

    // --- SQL -------------------------------------------------------------------------------------
    // The prepared statement for the SQL, from the connection's statement cache.
    Statement prepare(const QString &sql, QString *error = nullptr);
    // One statement with bound parameters; rows are not read. Queries and row changes (SELECT, INSERT,
    // UPDATE, DELETE, REPLACE, WITH) go through the statement cache, so a save's repeated writes compile once;
    // schema changes, pragmas, transaction control and the like are compiled for the one run.
    bool exec(const QString &sql, const QVariantList &params = {}, QString *error = nullptr);
    // First column of the first row, or an invalid QVariant.
    QVariant scalar(const QString &sql, const QVariantList &params = {}, QString *error = nullptr);
    qint64 changes() const;
    qint64 lastInsertRowid() const;
    // Where the connection stands in its changes (see ChangeStamp).
    ChangeStamp changeStamp() const;

    // --- catalogue -------------------------------------------------------------------------------
    // "main" for ST, the lower-case name for the others; "xtemp"/"temp" for temporary tables.
    static QString schemaFor(const QString &databaseName);
    // The database ("ST" …) that holds a table or view; empty when unknown.
    QString databaseOf(const QString &tableOrView) const;
    const TableDef *table(const QString &name) const; // catalogued, temporary or cursor tables
    const ViewDef *view(const QString &name) const;
    const DatabaseDef &catalogue(const QString &databaseName) const;
    // Reads every catalogue again from the files: after another program built a database in the folder since this
    // connection opened it. The table and view definitions handed out before are gone then.
    bool reloadCatalogues(QString *error);
    // Number of a table in its database's catalogue (1-based, stable in a data folder): its lock bytes.
    int tableNo(const QString &table) const;

    // Building a database from nothing: drops every table of the database (rows, tags, catalogue),
    // then tables, tags and views are created one by one in the builder's order.
    bool dropDatabaseObjects(const QString &databaseName, QString *error);
    bool createTable(const QString &databaseName, const TableDef &table, QString *error);
    bool createTag(const QString &databaseName, const TagDef &tag, QString *error);
    // An engine index (catalogue.h): made in the file only, the catalogue's tags stay as they are.
    bool createIndex(const QString &databaseName, const IndexDef &index, QString *error);
    // Checks that the view's SQL compiles, then stores it in the catalogue.
    bool createView(const QString &databaseName, const ViewDef &view, QString *error);

    // --- transactions ----------------------------------------------------------------------------
    // A write transaction on the databases it declares ("ST", "CS" …): their SQLite write locks are taken
    // at once, in the fixed order of databaseNames(), before anything is read, so the stored rows a save
    // undoes are read under its own write lock. A database the transaction writes without declaring it
    // takes its write lock at its first write. Only the databases written take part in the commit: one
    // database commits with its own journal; several go through SQLite's super-journal and land whole.
    // One write transaction runs at a time in a data folder (the writer byte of ST's lock file, waited for in
    // line, first come first served, up to the busy timeout), so two workstations never wait for each other's
    // locks in a circle, and one saving again at once cannot get ahead of another already waiting.
    // Nested calls only count (the outermost commit or rollback decides); a nested call declaring further
    // databases takes their locks then.
    bool begin(const QStringList &writes, QString *error = nullptr);
    // Declares every database (the transaction may write any of them).
    bool begin(QString *error = nullptr);
    bool commit(QString *error = nullptr);
    void rollback();
    bool inTransaction() const { return m_txDepth > 0; }
    // A run of reads under one snapshot (ReadTransaction): outside a transaction, BEGIN DEFERRED, so each database
    // keeps the read lock its first statement takes to the end instead of taking and dropping it (and looking for a
    // journal) per statement. False with nothing begun inside a transaction or a read; endRead ends what beginRead
    // began. No write transaction begins inside a read.
    bool beginRead(QString *error = nullptr);
    void endRead();
    // Runs when the outermost transaction commits / rolls back (cursors finalise or keep their buffers).
    void onTransactionEnd(std::function<void(bool committed)> callback);
    // This connection's row writes to a table (each row a statement or a trigger inserts, updates or deletes: SQLite's
    // update hook, which does not see a DELETE without a condition emptying the table at once), counted while at least
    // one watch of the table is held; -1 for a table not watched. A cursor keeping the rows it stored tells from the
    // count whether anything else of this connection wrote to its table meanwhile.
    void watchWrites(const QString &table);
    void unwatchWrites(const QString &table);
    qint64 writesTo(const QString &table) const;
    // A view's query compared with the query of only its rows' numbers (whether SQLite's plans of the two are the
    // same), kept by the view's query for the connection's life, so that a window opened again over the same lines
    // does not compare them again: asked again once the statement was compiled again or the file's schema changed.
    struct RecnoOrder
    {
        const void *numbers = nullptr;
        int compiles = -1;         // of that statement
        qint64 schemaVersion = -1; // of the base table's file
        bool same = false;
    };
    RecnoOrder &recnoOrder(const QString &viewQuery) { return m_recnoOrders[viewQuery]; }

    // --- maintenance -----------------------------------------------------------------------------
    bool pack(const QString &databaseName, QString *error = nullptr); // VACUUM
    bool reindex(const QString &table, QString *error = nullptr);
    bool zap(const QString &table, QString *error = nullptr);
    // Appends the rows of `source` (a table of this connection) by field name: missing fields stay
    // empty, extra fields are dropped, text is cut and decimals rounded. Returns the rows added.
    // Every append runs in one transaction (a savepoint inside the caller's): all rows or none, and a refused
    // value is reported with its line or source row, its field and the value.
    std::optional<qint64> appendFrom(const QString &table, const QString &source, QString *error = nullptr);
    // The same for the rows of `source` that `where` (SQL over its fields, with bound `params`) selects.
    std::optional<qint64> appendFrom(const QString &table, const QString &source, const QString &where,
                                     const QVariantList &params, QString *error = nullptr);
    // The same from the table of that name in another database file (an older data folder): its
    // catalogue says the field types; a file without one is read by column name.
    std::optional<qint64> appendFromFile(const QString &table, const QString &file, const QString &sourceTable,
                                         QString *error = nullptr);
    // The field names (lower case) of the table of that name in another database file: its catalogue's, or the
    // table's columns in a file without one. nullopt with the reason when the file or the table cannot be read.
    std::optional<QStringList> fieldsInFile(const QString &file, const QString &sourceTable, QString *error = nullptr);
    // Appends rows from a CSV file with a header line (field names), as copyToCsv writes it, read strictly
    // (CsvReader; values by engine::fromText). Every record must have as many fields as the header.
    std::optional<qint64> appendFromCsv(const QString &table, const QString &csvFile, QString *error = nullptr,
                                        TextEncoding encoding = TextEncoding::Utf8);
    // Writes every row (in recno order, or by `orderBy` SQL) with a header line of field names; UTF-8.
    bool copyToCsv(const QString &table, const QString &csvFile, QString *error = nullptr, const QString &orderBy = {});
    // Exact sum of one numeric column (rows matching `where`, with bound params).
    std::optional<Decimal> sum(const QString &table, const QString &field, const QString &where = {},
                               const QVariantList &params = {}, QString *error = nullptr);

    // --- temporary tables ------------------------------------------------------------------------
    // A unique name ("_x" + random) not used by any table of the connection.
    QString uniqueTempName(const QString &prefix = QStringLiteral("_x")) const;
    // A temporary table in the per-process temporary database (in the temporary folder).
    bool createTempTable(const TableDef &table, QString *error = nullptr);
    // An in-memory cursor table (SQLite's temp schema): gone when the connection closes.
    bool createCursorTable(const TableDef &table, QString *error = nullptr);
    bool dropTempTable(const QString &name, QString *error = nullptr);
    bool isTempTable(const QString &name) const;
    // A view of the connection's temp schema, which may read the tables of every attached database: `select`
    // is its SELECT. Dropping it also finalises the cached statements that name it.
    bool createTempView(const QString &name, const QString &select, QString *error = nullptr);
    bool dropTempView(const QString &name, QString *error = nullptr);

    // --- locks between workstations ----------------------------------------------------------------
    LockFile &lockFile(const QString &databaseName);
    // Whether any other program has the database open (its presence byte held by someone else).
    bool othersPresent(const QString &databaseName);
    // The data folder held for a run that needs it to itself (the carry-forward, the ledger closing): taken before
    // the run tests that nobody else is present and kept to the run's end, so a program started meanwhile sees it
    // (dataFolderHeldByOther) and ends instead of opening the data under the run. False when another program holds
    // it already. Released by releaseDataFolder, or when the connection closes (also when the process dies).
    bool holdDataFolder();
    void releaseDataFolder();
    bool dataFolderHeldByOther();
    // Table opened shared / exclusive by this process (counted: the last release frees the byte).
    bool acquireTable(const QString &table, bool exclusive, QString *error = nullptr);
    void releaseTable(const QString &table);
    bool lockFile(const QString &table, const LockWaitCallback &wait);
    bool lockRecord(const QString &table, qint64 recno, const LockWaitCallback &wait);
    void unlockTable(const QString &table); // its file lock and all its record locks of this process

    DataSession &defaultSession();

private:
    friend void detail::endReadTurn();
    Database() = default;
    bool loadCatalogue(const QString &databaseName, QString *error);
    // The catalogued fields of a table, each checked (fieldDefError) before use; a bad row is an error naming
    // the file.
    bool readFields(const QString &schema, const QString &table, std::vector<FieldDef> *fields, QString *error);
    // Runs `use` with the file attached as "xsrc" once its table is found there, handed the table's catalogued fields
    // (none in a file without a catalogue); detached afterwards. False with the reason, or `use`'s false.
    bool withFileTable(const QString &file, const QString &sourceTable,
                       const std::function<bool(const TableDef &source)> &use, QString *error);
    QString fileOf(const QString &schema) const;
    bool createPrivateTable(const TableDef &table, const QString &schemaName, QString *error);
    bool takeWriter(QString *error);
    void releaseWriter();
    // SQLite's busy handler: whether to try the lock again (`count` earlier calls for this lock).
    static int onBusy(void *self, int count);
    bool busy(int count);
    void endReadTurn();
    bool reserve(const QStringList &writes, QString *error);
    static void onRowWrite(void *self, int op, const char *schema, const char *table, qint64 rowid);
    // Finalises cached statements whose SQL contains the text (all of them for an empty text).
    void purgeStatements(const QString &containing);

    Options m_options;
    QString m_tempFolder;
    QString m_tempFile;
    std::unique_ptr<TempFileClaim> m_tempClaim;
    sqlite3 *m_db = nullptr;
    StatementCache m_cache;
    quint64 m_events = 0; // schema changes, transaction ends and rollbacks run (ChangeStamp::events)
    std::map<QString, DatabaseDef> m_catalogues; // by database name
    std::map<QString, TableDef> m_tempTables;    // by upper-case name
    // The tables found by table(), by the name as asked: the rules look a table up for every field of every row they
    // write. Emptied whenever a catalogue or the temporary tables change (the definitions may move).
    mutable QHash<QString, const TableDef *> m_tableIndex;
    std::map<QString, std::unique_ptr<LockFile>> m_lockFiles;
    struct TableHold
    {
        int count = 0;
        bool exclusive = false;
    };
    std::map<QString, TableHold> m_tableHolds;
    std::map<QString, std::vector<qint64>> m_recordLocks;
    std::set<QString> m_fileLocks;
    int m_txDepth = 0;
    bool m_reading = false;       // a ReadTransaction's BEGIN is open
    std::set<QString> m_reserved; // databases whose write lock the open transaction holds
    bool m_writer = false;        // this connection holds the data folder's writer byte
    bool m_readTurn = false;      // a read waited in line and holds the writer byte shared until it has its lock
    QElapsedTimer m_busyWait;     // since the lock SQLite waits for was first refused
    bool m_catalogueChanged = false;
    std::vector<std::function<void(bool)>> m_txCallbacks;
    struct WatchedTable
    {
        QByteArray name;
        int watches = 0;
        qint64 writes = 0;
    };
    std::vector<WatchedTable> m_watched; // tables whose row writes are counted (watchWrites)
    QHash<QString, RecnoOrder> m_recnoOrders;
    std::unique_ptr<DataSession> m_defaultSession;
};

// Scoped unit of work: leaving the scope without commit() rolls back.
class Transaction
{
public:
    explicit Transaction(Database &db);                   // may write every database
    Transaction(Database &db, const QStringList &writes); // writes these databases (Database::begin)
    ~Transaction();
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    bool commit();

private:
    Database &m_db;
    bool m_ok = false;
    bool m_done = false;
    QString m_error;
};

// Scoped run of reads under one snapshot (Database::beginRead); inside a transaction the reads are already under
// its own, and it does nothing. Only reads run inside it.
class ReadTransaction
{
public:
    explicit ReadTransaction(Database &db) : m_db(db), m_open(db.beginRead()) {}
    ~ReadTransaction()
    {
        if (m_open)
            m_db.endRead();
    }
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

private:
    Database &m_db;
    bool m_open;
};

} // namespace engine
