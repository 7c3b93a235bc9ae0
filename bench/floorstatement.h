/*
 * Runs one SQL statement on a borrowed SQLite connection, which must outlive the object.
 * Construction prepares it, bind fills parameters numbered from 1, and row steps it while value
 * reads the current row's columns, numbered from 0. Between runs the statement is rewound by
 * reset, or by done when its rows are not needed.
 */
#pragma once

#include "benchcommon.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

namespace bench {

// A prepared statement of the hand-written floors (bench::DocumentFloor, bench::FloorNumber), finalised when it goes
// out of scope; every failure ends the run.
class FloorStatement
{
public:
    FloorStatement(sqlite3 *h, const QString &sql) : m_h(h)
    {
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &m_st, nullptr) != SQLITE_OK)
            die("floor statement", QString::fromUtf8(sqlite3_errmsg(h)) + QStringLiteral(" in: ") + sql);
    }
    ~FloorStatement() { sqlite3_finalize(m_st); }
    FloorStatement(const FloorStatement &) = delete;
    FloorStatement &operator=(const FloorStatement &) = delete;

    void bind(int i, const QByteArray &text)
    {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the temporary passed by the QVariant
        // overload may die after the call.
        sqlite3_bind_text(m_st, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int i, qint64 v) { sqlite3_bind_int64(m_st, i, v); }
    void bind(int i, const QVariant &v)
    {
        // The type match is exact: a qint64 5 is bound as an integer, but an int 5 falls through
        // to the text "5".
        if (!v.isValid())
            sqlite3_bind_null(m_st, i);
        else if (v.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(m_st, i, v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(m_st, i, v.toDouble());
        else
            bind(i, v.toByteArray());
    }
    void reset()
    {
        sqlite3_reset(m_st);
        // sqlite3_reset keeps bindings; without this, a parameter left unbound would reuse the
        // previous run's value.
        sqlite3_clear_bindings(m_st);
    }
    bool row()
    {
        const int rc = sqlite3_step(m_st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            die("floor statement", QString::fromUtf8(sqlite3_errmsg(m_h)));
        return rc == SQLITE_ROW;
    }
    void done()
    {
        // One step completes a statement that returns no rows; its bindings stay for the next run.
        row();
        sqlite3_reset(m_st);
    }
    QVariant value(int i) const
    {
        switch (sqlite3_column_type(m_st, i)) {
        case SQLITE_INTEGER:
            return qint64(sqlite3_column_int64(m_st, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_st, i);
        case SQLITE_NULL:
            return {};
        default:
            // Copies the bytes, since SQLite's buffer lasts only until the next step or reset.
            return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(m_st, i)),
                              sqlite3_column_bytes(m_st, i));
        }
    }
    int columns() const { return sqlite3_column_count(m_st); }

private:
    sqlite3 *m_h;
    sqlite3_stmt *m_st = nullptr;
};

} // namespace bench
