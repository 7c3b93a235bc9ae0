/*
 * Draws the next document number straight from the counter table and checks that draw against the
 * program's own. The constructor settles once, from the numbering style, which table, field and
 * statements serve, and take() then runs the continuous or the per-period draw under the table's
 * file lock. Both draws read the counter, work out a number and write it back to the row they
 * chose, or to a new row when there is none. The statements are kept between draws, so each goes
 * through fresh() before it is used again. checkAgainstProgram() needs the counter in the same
 * state for both takes, which is what counterRows() and restore() provide.
 */
#include "floornumber.h"

#include "benchcommon.h"
#include "floorstatement.h"

#include "engine/database.h"
#include "engine/locks.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace bench {

namespace {

constexpr const char *kWho = "floornumber";
constexpr int kContinuousDigits = 5;
// The last serial that fits five digits. It is tested before the increment, so 99998 still yields
// 99999 and a counter at 99999 ends the run.
constexpr qint64 kContinuousLimit = 99999;

// Pads but never cuts: a number wider than `digits` comes out longer, so callers test their limit
// first.
QString padded(qint64 n, int digits)
{
    return QString::number(n).rightJustified(digits, u'0');
}

// True for an empty string too, so a caller to whom empty means something else tests that first.
// Only ASCII digits pass.
bool allDigits(const QString &s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A kept statement, reset for its next use.
FloorStatement &fresh(const std::unique_ptr<FloorStatement> &st)
{
    st->reset();
    return *st;
}

QString rtrimmed(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    s.truncate(n);
    return s;
}

} // namespace

std::unique_ptr<FloorNumber> FloorNumber::of(engine::Database &db, const QString &headerTable, const QDate &date)
{
    for (const runtime::NumberingKind &k : runtime::numberingKinds()) {
        if (k.documentTable.compare(headerTable, Qt::CaseInsensitive) != 0)
            continue;
        const runtime::StyleChoice choice = runtime::numberStyle(k.kind);
        if (!choice.ok())
            die(kWho, u"the numbering settings of "_s + headerTable + u": "_s + choice.message);
        // Typed numbers give the same nullptr as a table no kind numbers, so the caller has one
        // case to handle.
        if (choice.style == runtime::NumberStyle::Typed)
            return nullptr;
        // The constructor is private, which std::make_unique could not reach.
        return std::unique_ptr<FloorNumber>(new FloorNumber(db, k.kind, choice, date));
    }
    return nullptr;
}

FloorNumber::FloorNumber(engine::Database &db, runtime::DocumentKind kind, const runtime::StyleChoice &choice,
                         const QDate &date)
    : m_db(db), m_h(db.handle()), m_kind(kind), m_choice(choice), m_date(date)
{
    const runtime::NumberingKind &k = runtime::numberingKind(kind);
    m_continuous = choice.style == runtime::NumberStyle::Continuous;
    if (m_continuous) {
        m_table = k.counterTable;
        m_field = k.counterField;
        // Only the first character of the head counts, and a blank stands in for an empty one, so
        // the serial starts at position 1 in either case.
        m_letter = choice.head.isEmpty() ? u" "_s : choice.head.left(1);
        const engine::TableDef *doc = db.table(k.documentTable);
        if (!doc || !doc->field(k.documentKey))
            die(kWho, u"no document table "_s + k.documentTable);
        const QString key = k.documentKey.toLower();
        m_first = std::make_unique<Stmt>(
            m_h, u"SELECT recno, \"%2\" FROM \"%1\" ORDER BY recno LIMIT 1"_s.arg(m_table, m_field.toLower()));
        m_used = std::make_unique<Stmt>(m_h, u"SELECT 1 FROM \"%1\" WHERE \"%2\" = ? LIMIT 1"_s.arg(doc->name, key));
        // The stock count never numbers below its stored numbers of the head letter and five digits.
        if (kind == runtime::DocumentKind::StockCount)
            m_greatest = std::make_unique<Stmt>(
                m_h,
                u"SELECT MAX(CAST(substr(trim(\"%2\"), 2, 5) AS INTEGER)) FROM \"%1\" WHERE length(trim(\"%2\")) = "
                u"6 AND substr(trim(\"%2\"), 1, 1) = ? AND substr(trim(\"%2\"), 2, 5) GLOB "
                u"'[0-9][0-9][0-9][0-9][0-9]'"_s.arg(doc->name, key));
    } else {
        m_table = k.periodTable;
        m_field = u"seqno"_s;
        QString err;
        m_prefix = runtime::periodPrefix(choice.style, date, &err);
        if (m_prefix.isEmpty())
            die(kWho, err);
        m_digits = choice.style == runtime::NumberStyle::Date        ? 2
                   : choice.style == runtime::NumberStyle::YearMonth ? 4
                                                                     : 3;
        // The head is kept out of m_prefix because the counter rows are matched and written
        // without it; takePeriod() puts it only in front of the number it returns.
        m_head = choice.style == runtime::NumberStyle::YearMonth ? choice.head : QString();
        m_scan = std::make_unique<Stmt>(m_h, u"SELECT recno, \"seqno\" FROM \"%1\" ORDER BY recno"_s.arg(m_table));
    }
    if (!db.table(m_table))
        die(kWho, u"no counter table "_s + m_table);
    m_write =
        std::make_unique<Stmt>(m_h, u"UPDATE \"%1\" SET \"%2\" = ? WHERE recno = ?"_s.arg(m_table, m_field.toLower()));
    m_append = std::make_unique<Stmt>(m_h, u"INSERT INTO \"%1\" (\"%2\") VALUES (?)"_s.arg(m_table, m_field.toLower()));
}

FloorNumber::~FloorNumber() = default;

QString FloorNumber::describe() const
{
    return (m_continuous ? u"continuous "_s : u"per period "_s + m_prefix + u' ') + m_table + u'.' + m_field;
}

QString FloorNumber::take()
{
    // Held as the take holds it: the table open shared, then its file locked until the counter is written.
    QString err;
    // The hold comes before the lock and both are given up in reverse order. The callback answers
    // Retry every time, so a busy lock is waited for and not given up here.
    if (!m_db.acquireTable(m_table, false, &err))
        die(kWho, err);
    if (!m_db.lockFile(m_table, [](int) { return engine::LockWait::Retry; }))
        die(kWho, u"the counter "_s + m_table + u" cannot be locked"_s);
    // Reading and writing the counter both happen inside the lock; otherwise two workstations
    // could read the same value and draw the same number.
    const QString number = m_continuous ? takeContinuous() : takePeriod();
    m_db.unlockTable(m_table);
    m_db.releaseTable(m_table);
    return number;
}

QString FloorNumber::takeContinuous()
{
    Stmt &first = fresh(m_first);
    const bool hasRow = first.row();
    // Zero means the counter table is empty and sends the write below to m_append.
    const qint64 row = hasRow ? first.value(0).toLongLong() : 0;
    const QString stored = hasRow ? QString::fromUtf8(first.value(1).toByteArray()) : QString();
    first.reset();
    // Drops the first character whatever letter it is: "A00041" gives 41. A blank counter counts
    // as 0, so the first candidate is 1.
    const QString serialText = stored.mid(1).trimmed();
    if (!serialText.isEmpty() && !allDigits(serialText))
        die(kWho, u"the counter holds "_s + stored);
    qint64 serial = serialText.isEmpty() ? 0 : serialText.toLongLong();
    if (m_greatest) {
        Stmt &g = fresh(m_greatest);
        g.bind(1, m_letter.toUtf8());
        // MAX returns a row even when nothing matches, with NULL in it, hence the isValid() test.
        // The stored number only ever raises the serial.
        if (g.row() && g.value(0).isValid() && g.value(0).toLongLong() > serial)
            serial = g.value(0).toLongLong();
        g.reset();
    }
    QString candidate;
    // Numbers already in the document table are stepped over: with the counter at 41 and A00042
    // stored, A00043 is drawn. The limit test also ends the loop when every serial is taken.
    for (bool used = true; used;) {
        if (serial >= kContinuousLimit)
            die(kWho, u"the serials of "_s + m_field + u" are used up"_s);
        candidate = m_letter + padded(++serial, kContinuousDigits);
        Stmt &u = fresh(m_used);
        u.bind(1, candidate.toUtf8());
        used = u.row();
        u.reset();
    }
    Stmt &w = fresh(row > 0 ? m_write : m_append);
    w.bind(1, candidate.toUtf8());
    if (row > 0)
        w.bind(2, row);
    w.done();
    return candidate;
}

QString FloorNumber::takePeriod()
{
    // Starting from the bare prefix means a row holding only the prefix never becomes `best`; it
    // can only be remembered as the period's first row.
    QString best = m_prefix;
    qint64 bestRecno = 0, firstOfPeriod = 0;
    Stmt &scan = fresh(m_scan);
    while (scan.row()) {
        const QString value = rtrimmed(QString::fromUtf8(scan.value(1).toByteArray()));
        if (!value.startsWith(m_prefix))
            continue;
        if (firstOfPeriod == 0)
            firstOfPeriod = scan.value(0).toLongLong();
        // A text comparison, which follows the serials' order because they are zero-padded to one
        // width. On equal values the earlier row stays.
        if (value.compare(best) > 0) {
            best = value;
            bestRecno = scan.value(0).toLongLong();
        }
    }
    scan.reset();
    // The row with the greatest serial is overwritten, else the period's first row, else 0 asks
    // for a new row. With prefix P- and three digits, rows P-007 and P-012 lead to P-013 written
    // over P-012.
    const qint64 row = bestRecno > 0 ? bestRecno : firstOfPeriod;
    const QString serialText = bestRecno > 0 ? best.mid(m_prefix.size()) : QString(m_digits, u'0');
    if (!allDigits(serialText))
        die(kWho, u"the counter holds "_s + best);
    // Ten to the power of m_digits: with two digits the limit is 100, so 99 is the last serial of
    // the period.
    qint64 limit = 1;
    for (int d = 0; d < m_digits; ++d)
        limit *= 10;
    const qint64 serial = serialText.toLongLong() + 1;
    if (serial >= limit)
        die(kWho, u"the period's numbers are used up"_s);
    const QString next = m_prefix + padded(serial, m_digits);
    Stmt &w = fresh(row > 0 ? m_write : m_append);
    w.bind(1, next.toUtf8());
    if (row > 0)
        w.bind(2, row);
    w.done();
    return m_head + next;
}

// The order by recno matters: restore() takes the last row's recno as the greatest.
std::vector<std::pair<qint64, QByteArray>> FloorNumber::counterRows()
{
    Stmt all(m_h, u"SELECT recno, \"%2\" FROM \"%1\" ORDER BY recno"_s.arg(m_table, m_field.toLower()));
    std::vector<std::pair<qint64, QByteArray>> rows;
    while (all.row())
        rows.emplace_back(all.value(0).toLongLong(), all.value(1).toByteArray());
    return rows;
}

// Expects rows read by counterRows() from this same table. Values are written back by recno with
// an UPDATE, so a row deleted meanwhile would not return; the caller compares the rows afterwards.
void FloorNumber::restore(const std::vector<std::pair<qint64, QByteArray>> &rows)
{
    // Rows the program's take added go; every row's value as it was.
    qint64 last = rows.empty() ? 0 : rows.back().first;
    Stmt drop(m_h, u"DELETE FROM \"%1\" WHERE recno > ?"_s.arg(m_table));
    drop.bind(1, last);
    drop.done();
    for (const auto &[recno, value] : rows) {
        Stmt &w = fresh(m_write);
        w.bind(1, value);
        w.bind(2, recno);
        w.done();
    }
}

void FloorNumber::checkAgainstProgram(engine::DataSession &session)
{
    const auto before = counterRows();
    const runtime::NumberResult program =
        runtime::documentNumber(session, m_kind, m_choice, runtime::NumberMode::Take, m_date);
    if (!program.ok() || program.typed)
        die(kWho, u"the program's take of "_s + describe() + u" gave no number: "_s + program.message);
    // Read before restore() wipes out what the program's take wrote.
    const auto afterProgram = counterRows();
    restore(before);
    if (counterRows() != before)
        die(kWho, u"the counter "_s + m_table + u" was not put back"_s);
    // This take is not undone, so the counter stays one draw further on after the check.
    const QString mine = take();
    const auto afterMine = counterRows();
    if (mine != program.number || afterMine != afterProgram)
        die(kWho, u"the floor's take of %1 drew %2, the program's %3 (the counter %4 after the program's, %5 after the "
                  u"floor's)"_s.arg(describe(), mine, program.number,
                                    afterProgram.empty() ? QString() : QString::fromUtf8(afterProgram.back().second),
                                    afterMine.empty() ? QString() : QString::fromUtf8(afterMine.back().second)));
    std::fprintf(stderr, "%s: the take of %s drew %s, as the program's\n", kWho, qPrintable(describe()),
                 qPrintable(mine));
}

} // namespace bench
