#include "engine/statements.h"

#include "engine/value.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace engine {

// --- Statement -----------------------------------------------------------------------------------------

Statement::Statement(Statement &&o) noexcept
    : m_stmt(std::exchange(o.m_stmt, nullptr)), m_lease(std::exchange(o.m_lease, nullptr)), m_ok(o.m_ok),
      m_error(std::move(o.m_error)), m_everyParameter(std::exchange(o.m_everyParameter, false))
{
}

Statement &Statement::operator=(Statement &&o) noexcept
{
    if (this != &o) {
        release();
        m_stmt = std::exchange(o.m_stmt, nullptr);
        m_lease = std::exchange(o.m_lease, nullptr);
        m_ok = o.m_ok;
        m_error = std::move(o.m_error);
        m_everyParameter = std::exchange(o.m_everyParameter, false);
    }
    return *this;
}

Statement::~Statement()
{
    release();
}

void Statement::release()
{
    if (!m_stmt)
        return;
    if (m_lease) {
        sqlite3_reset(m_stmt);
        if (!m_everyParameter)
            sqlite3_clear_bindings(m_stmt);
        *m_lease = false;
    } else {
        sqlite3_finalize(m_stmt);
    }
    m_stmt = nullptr;
    m_lease = nullptr;
    m_everyParameter = false;
}

void Statement::bind(int index, const QVariant &value)
{
    bindParameter(m_stmt, index, value);
}

void Statement::bindAll(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        bindParameter(m_stmt, i + 1, values[i]);
}

thread_local Database *detail::readTurn = nullptr;

int step(sqlite3_stmt *stmt)
{
    const int rc = sqlite3_step(stmt);
    if (detail::readTurn)
        detail::endReadTurn();
    return rc;
}

bool Statement::step()
{
    const int rc = engine::step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        m_ok = false;
        m_error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
    }
    return false;
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    m_ok = true;
    m_error.clear();
}

// --- StatementCache ------------------------------------------------------------------------------------

sqlite3_stmt *StatementCache::compile(const QString &sql, bool persistent, QString *error) const
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), persistent ? SQLITE_PREPARE_PERSISTENT : 0, &stmt,
                           nullptr) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(m_db)) + u" in: "_s + sql;
        return nullptr;
    }
    if (!stmt && error) // only blanks or a comment
        *error = u"empty statement"_s;
    return stmt;
}

Statement StatementCache::borrow(const QString &sql, QString *error)
{
    auto it = m_entries.find(sql);
    if (it != m_entries.end()) {
        Entry &e = it->second;
        if (e.lent) // in use further up: this use runs a statement of its own
            return Statement(compile(sql, false, error), nullptr);
        e.lent = true;
        e.used = ++m_clock;
        return Statement(e.stmt, &e.lent);
    }
    sqlite3_stmt *stmt = compile(sql, true, error);
    if (!stmt)
        return {};
    if (m_entries.size() >= kLimit)
        evict();
    Entry &e = m_entries[sql];
    e.stmt = stmt;
    e.used = ++m_clock;
    e.lent = true;
    return Statement(stmt, &e.lent);
}

void StatementCache::evict()
{
    // Down to three quarters of the limit at once, so a steady stream of new texts finalises in batches.
    std::vector<std::pair<quint64, const QString *>> idle;
    for (const auto &[sql, e] : m_entries)
        if (!e.lent)
            idle.emplace_back(e.used, &sql);
    const size_t keep = kLimit * 3 / 4;
    if (m_entries.size() <= keep || idle.empty())
        return;
    const size_t drop = std::min(idle.size(), m_entries.size() - keep);
    std::nth_element(idle.begin(), idle.begin() + std::ptrdiff_t(drop - 1), idle.end());
    std::vector<QString> gone;
    for (size_t i = 0; i < drop; ++i)
        gone.push_back(*idle[i].second);
    for (const QString &sql : gone) {
        auto it = m_entries.find(sql);
        sqlite3_finalize(it->second.stmt);
        m_entries.erase(it);
    }
}

void StatementCache::purge(const QString &containing)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // A statement lent out is still running for its borrower; it stays until it is given back.
        if (!it->second.lent &&
            (containing.isEmpty() || QString::fromUtf8(sqlite3_sql(it->second.stmt)).contains(containing))) {
            sqlite3_finalize(it->second.stmt);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
