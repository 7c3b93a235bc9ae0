// The relative updates of tablerows.h (addToRow, moveFirstRow) and the mover that runs many of them.

#include "database/rules/tablerows.h"

#include "engine/value.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace database::rules::detail {

namespace {

// The stored units of the values an N(width, decimals) field holds (Decimal::fits), as [lowest, highest].
std::pair<qint64, qint64> unitRange(const engine::FieldDef &f)
{
    const int decimals = std::clamp(f.decimals, 0, engine::Decimal::MaxScale);
    const int intDigits = f.width - (decimals > 0 ? decimals + 1 : 0); // a minus sign takes one more
    const auto nines = [decimals](int digits) -> qint64 {
        if (digits < 1)
            return -1; // not even one digit before the point: nothing of that sign fits
        if (digits + decimals >= 19)
            return std::numeric_limits<qint64>::max();
        qint64 v = 1;
        for (int i = 0; i < digits + decimals; ++i)
            v *= 10;
        return v - 1;
    };
    const qint64 high = nines(intDigits);
    const qint64 low = nines(intDigits - 1);
    return {low < 0 ? 0 : -low, high};
}

template <typename Named> bool sameFields(const QStringList &fields, const std::vector<Named> &named)
{
    if (size_t(fields.size()) != named.size())
        return false;
    for (size_t i = 0; i < named.size(); ++i)
        if (fields.at(qsizetype(i)) != named[i].field)
            return false;
    return true;
}

} // namespace

// One form of the mover's update: the fields it moves, writes and moves forward (as the caller names them, which is
// the form's key), their definitions and the statement.
struct RowMover::Form
{
    QStringList deltas, values, later;
    std::vector<const engine::FieldDef *> deltaDefs, valueDefs, laterDefs;
    bool select = false; // nothing to change: the row's recno is read
    engine::Statement statement;
};

RowMover::RowMover(engine::Database &db, QString table, QString where)
    : m_db(db), m_table(std::move(table)), m_where(std::move(where))
{
}

RowMover::~RowMover() = default;

RowMover::Form *RowMover::formOf(const std::vector<FieldDelta> &deltas, const std::vector<FieldValue> &values,
                                 const std::vector<FieldValue> &later, QString *error)
{
    for (const std::unique_ptr<Form> &f : m_forms)
        if (sameFields(f->deltas, deltas) && sameFields(f->values, values) && sameFields(f->later, later))
            return f.get();
    auto form = std::make_unique<Form>();
    // Parameters ?1 … ?n are the deltas, values and later values in that order (a guard names its field's again),
    // the keys come after them.
    QStringList sets, guards;
    int n = 0;
    // The catalogued field, kept with the form's names and definitions; null (with error) when there is none.
    const auto take = [&](const QString &field, QStringList &names, std::vector<const engine::FieldDef *> &defs) {
        const engine::FieldDef *f = fieldOf(m_db, m_table, field, error);
        if (f) {
            names << field;
            defs.push_back(f);
        }
        return f;
    };
    for (const FieldDelta &d : deltas) {
        const engine::FieldDef *f = take(d.field, form->deltas, form->deltaDefs);
        if (!f)
            return nullptr;
        if (f->type != engine::FieldType::Numeric) {
            fail(error, u"%1.%2 is not a number"_s.arg(m_table, d.field));
            return nullptr;
        }
        sets << u"%1 = %1 + ?%2"_s.arg(f->name).arg(++n);
        // The update leaves the row alone when a result would not fit its field (SQLite turns an integer overflow
        // into a real number, which the range refuses as well), so one statement does the whole move.
        const auto [low, high] = unitRange(*f);
        guards << u" AND %1 + ?%2 BETWEEN %3 AND %4"_s.arg(f->name).arg(n).arg(low).arg(high);
    }
    for (const FieldValue &v : values) {
        const engine::FieldDef *f = take(v.field, form->values, form->valueDefs);
        if (!f)
            return nullptr;
        sets << u"%1 = ?%2"_s.arg(f->name).arg(++n);
    }
    const bool laterAlone = deltas.empty() && values.empty();
    for (const FieldValue &v : later) {
        const engine::FieldDef *f = take(v.field, form->later, form->laterDefs);
        if (!f)
            return nullptr;
        ++n;
        if (laterAlone) {
            // Nothing else moves: a row whose value is not earlier is not written at all.
            sets << u"%1 = ?%2"_s.arg(f->name).arg(n);
            guards << u" AND %1 < ?%2"_s.arg(f->name).arg(n);
        } else {
            sets << u"%1 = CASE WHEN %1 < ?%2 THEN ?%2 ELSE %1 END"_s.arg(f->name).arg(n);
        }
    }
    const QString row = m_where.isEmpty()
                            ? u"recno = ?"_s
                            : u"recno = (SELECT recno FROM %1 WHERE %2 ORDER BY recno LIMIT 1)"_s.arg(m_table, m_where);
    form->select = sets.isEmpty();
    const QString sql =
        form->select
            ? (m_where.isEmpty() ? u"SELECT recno FROM %1 WHERE recno = ?"_s.arg(m_table)
                                 : u"SELECT recno FROM %1 WHERE %2 ORDER BY recno LIMIT 1"_s.arg(m_table, m_where))
            : u"UPDATE %1 SET %2 WHERE %3%4"_s.arg(m_table, sets.join(u", "_s), row, guards.join(QString()));
    form->statement = m_db.prepare(sql, error);
    if (!form->statement)
        return nullptr;
    m_forms.push_back(std::move(form));
    return m_forms.back().get();
}

namespace {

// Binds each value to its parameter from `at` on, normalised by its field; false naming the field that refuses one.
bool bindEach(sqlite3_stmt *st, int &at, const QString &table, const std::vector<FieldValue> &values,
              const std::vector<const engine::FieldDef *> &defs, QString *error)
{
    for (size_t i = 0; i < values.size(); ++i) {
        QString why;
        if (!engine::bindField(st, at++, values[i].value, *defs[i], &why))
            return fail(error, u"%1.%2: %3"_s.arg(table, defs[i]->name, why));
    }
    return true;
}

// Binds a key as engine::bindParameter binds it (a text without its trailing blanks, as UTF-8). A text of ASCII
// characters alone, as most codes are, is bound from its characters: the same bytes without the trimmed copy and
// the encoder, which cost more than the rest of a key's binding.
void bindKey(sqlite3_stmt *st, int at, const QVariant &key)
{
    if (key.typeId() == QMetaType::QString) {
        const QString &text = *static_cast<const QString *>(key.constData());
        qsizetype n = text.size();
        while (n > 0 && text[n - 1] == u' ')
            --n;
        char bytes[64];
        if (n <= qsizetype(sizeof bytes)) {
            const QChar *c = text.constData();
            qsizetype i = 0;
            for (; i < n && c[i].unicode() < 0x80; ++i)
                bytes[i] = char(c[i].unicode());
            if (i == n) {
                sqlite3_bind_text(st, at, bytes, int(n), SQLITE_TRANSIENT);
                return;
            }
        }
    }
    engine::bindParameter(st, at, key);
}

} // namespace

std::optional<qint64> RowMover::run(Form &form, const QVariantList &keys, const std::vector<FieldDelta> &deltas,
                                    const std::vector<FieldValue> &values, const std::vector<FieldValue> &later,
                                    QString *error)
{
    sqlite3_stmt *st = form.statement.get();
    int at = 1;
    for (size_t i = 0; i < deltas.size(); ++i)
        // Stored as units at the field's decimals: the delta is bound at the same scale.
        sqlite3_bind_int64(st, at++, qlonglong(deltas[i].delta.unitsAt(form.deltaDefs[i]->decimals)));
    if (!bindEach(st, at, m_table, values, form.valueDefs, error) ||
        !bindEach(st, at, m_table, later, form.laterDefs, error))
        return std::nullopt;
    for (const QVariant &k : keys)
        bindKey(st, at++, k);
    const int rc = engine::step(st);
    std::optional<qint64> out;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        out = form.select ? (rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0) : m_db.changes();
    else
        fail(error, QString::fromUtf8(sqlite3_errmsg(m_db.handle())));
    sqlite3_reset(st);
    return out;
}

std::optional<qint64> RowMover::firstRecno(const QVariantList &keys, QString *error)
{
    Form *form = formOf({}, {}, {}, error);
    return form ? run(*form, keys, {}, {}, {}, error) : std::nullopt;
}

std::optional<bool> RowMover::move(const QVariantList &keys, const std::vector<FieldDelta> &deltas,
                                   const std::vector<FieldValue> &values, QString *error,
                                   const std::vector<FieldValue> &later)
{
    Form *form = formOf(deltas, values, later, error);
    if (!form)
        return std::nullopt;
    const std::optional<qint64> ran = run(*form, keys, deltas, values, later, error);
    if (!ran)
        return std::nullopt;
    if (*ran > 0 || deltas.empty())
        return *ran > 0;
    // Nothing changed: no row matches or the row is gone (nothing to move), or a sum is too wide, which is reported.
    const std::optional<qint64> row =
        m_where.isEmpty() ? std::optional<qint64>(keys.value(0).toLongLong()) : firstRecno(keys, error);
    if (!row)
        return std::nullopt;
    if (*row == 0)
        return false;
    const auto stored = selectRows(m_db, m_table, form->deltas, u"WHERE recno = ?"_s, {*row}, error);
    if (!stored)
        return std::nullopt;
    if (stored->empty())
        return false;
    for (size_t i = 0; i < deltas.size(); ++i) {
        const engine::FieldDef *f = form->deltaDefs[i];
        const engine::Decimal v = number(stored->front().at(qsizetype(i))) + deltas[i].delta.round(f->decimals);
        if (!v.fits(f->width, f->decimals)) {
            fail(error, u"%1.%2 would become %3, wider than N(%4,%5)"_s.arg(m_table, f->name, v.toString())
                            .arg(f->width)
                            .arg(f->decimals));
            return std::nullopt;
        }
    }
    fail(error, u"%1: row %2 was not changed"_s.arg(m_table).arg(*row));
    return std::nullopt;
}

bool addToRow(engine::Database &db, const QString &table, qint64 recno, const std::vector<FieldDelta> &deltas,
              QString *error)
{
    if (deltas.empty())
        return true;
    // A row that is gone has nothing to move.
    return RowMover(db, table).move({recno}, deltas, {}, error).has_value();
}

std::optional<bool> moveFirstRow(engine::Database &db, const QString &table, const QString &where,
                                 const QVariantList &params, const std::vector<FieldDelta> &deltas,
                                 const std::vector<FieldValue> &values, QString *error)
{
    return RowMover(db, table, where).move(params, deltas, values, error);
}

} // namespace database::rules::detail
