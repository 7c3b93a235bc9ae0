#pragma once

#include <QString>
#include <QVariant>

#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// What the connection has done that can change how its rows read: the rows it inserted, updated or deleted
// (SQLite's count of them) and the schema changes, transaction ends and rollbacks it ran. Two equal stamps mean
// that a table only this connection sees reads as it did.
struct ChangeStamp
{
    qint64 changes = -1;
    quint64 events = 0;
    bool operator==(const ChangeStamp &o) const { return changes == o.changes && events == o.events; }
};

class Database;

// One sqlite3_step of a statement of an engine connection; every step of the engine's connections comes through
// here. A read that waited in line for another workstation's commit (Database's busy handler) holds its turn
// until the step has its lock: the step gives the turn back as it returns.
int step(sqlite3_stmt *stmt);

namespace detail {
// The connection of this thread whose read holds a turn in the writer's line, or null.
extern thread_local Database *readTurn;
void endReadTurn(); // defined with the Database
} // namespace detail

// A prepared statement, either lent by the connection's cache or owned; a lent one is reset (its read of the
// file ended, its bindings cleared) and given back when it goes out of scope, so it never holds a lock across
// a user's wait.
class Statement
{
public:
    Statement() = default;
    // `lease`: the cache's mark that the statement is lent out (cleared when it comes back); null for an owned
    // statement, which is finalised.
    Statement(sqlite3_stmt *stmt, bool *lease) : m_stmt(stmt), m_lease(lease) {}
    Statement(Statement &&o) noexcept;
    Statement &operator=(Statement &&o) noexcept;
    ~Statement();

    sqlite3_stmt *get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }
    void bind(int index, const QVariant &value); // engine::bindParameter
    void bindAll(const QVariantList &values);
    // SQLITE_ROW → true; done or error → false (see ok()).
    bool step();
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    // Ready for its next run, kept (a statement run once per row of a save): its read of the file ended, its last
    // error forgotten; the bindings stay until they are bound again.
    void reset();
    // Its use binds every parameter each time (an append's INSERT of every field): given back to the cache it is
    // reset without clearing its bindings, which the next use replaces all of.
    void bindsEveryParameter() { m_everyParameter = true; }

private:
    void release();
    sqlite3_stmt *m_stmt = nullptr;
    bool *m_lease = nullptr;
    bool m_ok = true;
    QString m_error;
    bool m_everyParameter = false;
};

// The connection's prepared statements by their SQL text, kept for the next use of the same text. A statement
// lent out is never lent twice: a second borrower of the same text (a loop that runs it again inside itself)
// gets a statement of its own. The cache holds at most kLimit statements; past that the longest unused ones
// are finalised (SQL made per use, such as a temporary table's name, must not grow it without end).
class StatementCache
{
public:
    static constexpr size_t kLimit = 400;

    StatementCache() = default;
    ~StatementCache() { purge({}); }
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    void setConnection(sqlite3 *db) { m_db = db; }
    // The statement for `sql`; an invalid Statement with `error` (the SQLite message and the text) when it does
    // not compile or holds no statement.
    Statement borrow(const QString &sql, QString *error);
    // Finalises the statements not lent out whose SQL contains the text (every one for an empty text).
    void purge(const QString &containing);
    size_t size() const { return m_entries.size(); }

private:
    struct Entry
    {
        sqlite3_stmt *stmt = nullptr;
        quint64 used = 0;
        bool lent = false;
    };
    sqlite3_stmt *compile(const QString &sql, bool persistent, QString *error) const;
    void evict();

    sqlite3 *m_db = nullptr;
    std::unordered_map<QString, Entry> m_entries; // node-based: an entry's lent mark stays put while lent
    quint64 m_clock = 0;
};

} // namespace engine
