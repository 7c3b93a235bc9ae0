#pragma once

// The number a new document's save takes before its transaction, drawn by hand on the SQLite C API as the window's
// take draws it (runtime::documentNumber with NumberMode::Take, by the kind's settings): the counter table opened
// shared and its file locked between workstations (the engine's lock-file bytes, as the take holds them), the
// counter read, then for a continuous counter (getbotno) the stock count's greatest stored number and every
// candidate looked up in the document table, for a per-period counter (getbotn) the period's rows scanned; the
// counter written by one statement outside any transaction (its own commit, as the take commits at once); the lock
// and the hold released. The floor saves under a number of its own: what the take writes is the counter's value.

#include "runtime/numbering.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

struct sqlite3;

namespace engine {
class Database;
class DataSession;
} // namespace engine

namespace bench {

class FloorStatement;

class FloorNumber
{
public:
    // The take of the kind whose documents `headerTable` holds, by its numbering settings now, for a document dated
    // `date`; nullptr when no kind numbers that table or its numbers are typed (the window draws none).
    static std::unique_ptr<FloorNumber> of(engine::Database &db, const QString &headerTable, const QDate &date);
    ~FloorNumber();
    FloorNumber(const FloorNumber &) = delete;
    FloorNumber &operator=(const FloorNumber &) = delete;

    // Draws the next number and writes the counter; the number drawn.
    QString take();
    // Untimed: the program's take (runtime::documentNumber) on the file as it stands, the counter put back as it was,
    // then this take: ends the run unless both draw the same number and leave the counter the same.
    void checkAgainstProgram(engine::DataSession &session);
    // What the numbering is, for the run's log: "continuous CSSEQNO.ckseqno" …
    QString describe() const;

private:
    FloorNumber(engine::Database &db, runtime::DocumentKind kind, const runtime::StyleChoice &choice,
                const QDate &date);
    using Stmt = FloorStatement;
    // The counter's stored values, row by row (recno, value), to compare and to put back.
    std::vector<std::pair<qint64, QByteArray>> counterRows();
    void restore(const std::vector<std::pair<qint64, QByteArray>> &rows);
    QString takeContinuous();
    QString takePeriod();

    engine::Database &m_db;
    sqlite3 *m_h;
    runtime::DocumentKind m_kind;
    runtime::StyleChoice m_choice;
    QDate m_date;
    bool m_continuous = true;
    QString m_table, m_field; // the counter table and field
    QString m_letter;         // continuous: the head letter (a blank when none)
    QString m_head, m_prefix; // per period: the head put in front, the period's prefix
    int m_digits = 0;
    std::unique_ptr<Stmt> m_first, m_greatest, m_used, m_write, m_scan, m_append;
};

} // namespace bench
