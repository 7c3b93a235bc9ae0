#pragma once

#include "engine/database.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

// The SQL of every statement a connection runs while the log lives (its text as prepared, parameters unbound),
// for tests that count what a save reads and writes.
class StatementLog
{
public:
    explicit StatementLog(engine::Database &db) : m_db(db.handle())
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementLog::onStatement, this);
    }
    ~StatementLog() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementLog(const StatementLog &) = delete;
    StatementLog &operator=(const StatementLog &) = delete;

    const QStringList &statements() const { return m_statements; }
    // How many of them are SELECTs reading `table` (by its name after FROM).
    qsizetype selectsFrom(const QString &table) const
    {
        const QString from = QStringLiteral("FROM ") + table + QLatin1Char(' ');
        qsizetype n = 0;
        for (const QString &s : m_statements)
            if (s.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) &&
                (s + QLatin1Char(' ')).contains(from, Qt::CaseInsensitive))
                ++n;
        return n;
    }
    void clear() { m_statements.clear(); }

private:
    static int onStatement(unsigned, void *self, void *stmt, void *)
    {
        // The statement's own text: a trigger's sub-statements come as "--" comments and are left out.
        const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(stmt));
        if (sql)
            static_cast<StatementLog *>(self)->m_statements << QString::fromUtf8(sql).trimmed();
        return 0;
    }

    sqlite3 *m_db;
    QStringList m_statements;
};
