#include "documents/storedrows.h"

#include "engine/database.h"
#include "engine/value.h"

#include <sqlite3.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace documents {

// --- stored rows -----------------------------------------------------------------------------------------------

StoredRows::StoredRows(std::vector<engine::FieldDef> fields) : m_fields(std::move(fields))
{
    for (const engine::FieldDef &f : m_fields)
        m_text.push_back(engine::storedAsText(f.type));
}

void StoredRows::read(sqlite3_stmt *stmt)
{
    const size_t n = m_fields.size();
    // The row's cells appended in place: a resize would first fill them, each row through a call of its own.
    if (m_cells.capacity() - m_cells.size() < n)
        m_cells.reserve(std::max(2 * m_cells.capacity(), m_cells.size() + n));
    for (size_t i = 0; i < n; ++i) {
        const int col = int(i);
        if (m_text[i]) {
            // The column's value once for its text and its length: each column call finds the column again. The
            // connection is used on one thread only (opened without its mutex), the case these calls are safe in.
            sqlite3_value *v = sqlite3_column_value(stmt, col);
            const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
            const int bytes = sqlite3_value_bytes(v);
            m_cells.push_back({qint64(m_bytes.size()), bytes});
            if (bytes > 0)
                m_bytes.append(p, size_t(bytes));
        } else {
            m_cells.push_back({sqlite3_column_int64(stmt, col), -1});
        }
    }
}

void StoredRows::append(const QVariantList &normalized)
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const QVariant stored = engine::storedForm(normalized.value(qsizetype(i)), m_fields[i]);
        if (m_text[i]) {
            const QByteArray bytes = stored.toString().toUtf8();
            m_cells.push_back({qint64(m_bytes.size()), int(bytes.size())});
            m_bytes.append(bytes.constData(), size_t(bytes.size()));
        } else {
            m_cells.push_back({stored.toLongLong(), -1});
        }
    }
}

void StoredRows::clear()
{
    m_cells.clear();
    m_bytes.clear();
}

QByteArrayView StoredRows::text(size_t row, int field) const
{
    const Cell &c = cell(row, field);
    return c.bytes < 0 ? QByteArrayView() : QByteArrayView(m_bytes.data() + c.number, c.bytes);
}

qint64 StoredRows::number(size_t row, int field) const
{
    const Cell &c = cell(row, field);
    return c.bytes < 0 ? c.number : 0;
}

QVariant StoredRows::value(size_t row, int field) const
{
    QVariant v;
    readInto(row, field, v);
    return v;
}

void StoredRows::readInto(size_t row, int field, QVariant &slot) const
{
    const Cell &c = cell(row, field);
    if (c.bytes < 0)
        engine::readStoredInto(nullptr, 0, c.number, m_fields[size_t(field)], slot);
    else
        engine::readStoredInto(m_bytes.data() + c.number, c.bytes, 0, m_fields[size_t(field)], slot);
}

bool StoredRows::bind(sqlite3_stmt *stmt, int index, size_t row, int field, QString *error) const
{
    const Cell &c = cell(row, field);
    const engine::FieldDef &f = m_fields[size_t(field)];
    const char *p = c.bytes < 0 ? nullptr : m_bytes.data() + c.number;
    if (engine::bindStored(stmt, index, p, std::max(c.bytes, 0), c.bytes < 0 ? c.number : 0, f))
        return true;
    // A form a write of its value would not keep (trailing blanks, bytes that are not UTF-8, a figure too wide for
    // the field): its value is written, as the values' print table writes it.
    return engine::bindField(stmt, index, value(row, field), f, error);
}

StoredFill::StoredFill(FillRows fill, const std::vector<engine::FieldDef> &fields)
    : rows(std::move(fill)), stored(fields)
{
    for (const QVariantList *row : {&rows.marker, &rows.empty}) {
        QVariantList normalized;
        for (size_t i = 0; i < fields.size(); ++i) {
            QVariant v;
            if (!engine::normalize(row->value(qsizetype(i)), fields[i], &v, nullptr)) {
                stored.clear();
                return;
            }
            normalized << v;
        }
        stored.append(normalized);
    }
}

// --- a document's print table ----------------------------------------------------------------------------------

QVariant StoredPrintRows::at(size_t row, int c) const
{
    if (c < 0 || row >= size())
        return QVariant();
    if (row >= lines.size())
        return (row == lines.size() ? fill->rows.marker : fill->rows.empty).value(c);
    for (const auto &[field, value] : given)
        if (field == c)
            return value;
    if (const int f = storedField(c); f >= 0)
        return stored->value(lines[row], f);
    return engine::emptyValue(def->fields[size_t(c)]);
}

int StoredPrintRows::storedField(int c) const
{
    if (columns)
        return size_t(c) < columns->size() ? (*columns)[size_t(c)] : -1;
    return stored && size_t(c) < stored->fields().size() ? c : -1;
}

PrintRows StoredPrintRows::values() const
{
    PrintRows t{def ? *def : engine::TableDef(), {}};
    t.rows.reserve(size());
    for (size_t r = 0; r < lines.size(); ++r) {
        QVariantList row;
        row.reserve(qsizetype(t.def.fields.size()));
        for (int c = 0; c < int(t.def.fields.size()); ++c)
            row << at(r, c);
        t.rows.push_back(std::move(row));
    }
    // The fill rows share their lists, as pageFill's do.
    for (size_t r = 0; r < filled; ++r)
        t.rows.push_back(r == 0 ? fill->rows.marker : fill->rows.empty);
    return t;
}

void StoredPrintRows::give(int c, const QVariant &value)
{
    if (c < 0)
        return;
    for (auto &[f, v] : given)
        if (f == c) {
            v = value;
            return;
        }
    given.emplace_back(c, value);
}

void StoredPrintRows::pageFill(int page, std::shared_ptr<const StoredFill> rows)
{
    fill = std::move(rows);
    filled = page > 0 && lines.size() % size_t(page) != 0 ? size_t(page) - lines.size() % size_t(page) : 0;
}

QString storedRowsInsert(const QString &table, const std::vector<engine::FieldDef> &fields)
{
    QStringList names, marks;
    for (const engine::FieldDef &f : fields) {
        names << u'"' + f.name + u'"';
        marks << u"?"_s;
    }
    return u"INSERT INTO \"%1\" (%2) VALUES (%3)"_s.arg(table, names.join(u','), marks.join(u','));
}

bool appendStoredRows(engine::Database &db, const QString &insert, const StoredPrintRows &rows, QString *error)
{
    if (rows.size() == 0)
        return true;
    const std::vector<engine::FieldDef> &fields = rows.def->fields;
    engine::Statement s = db.prepare(insert, error);
    if (!s)
        return false;
    s.bindsEveryParameter();
    // The texts bound without a copy are let go before the statement goes back to the cache.
    const struct Unbind
    {
        sqlite3_stmt *stmt;
        ~Unbind() { sqlite3_clear_bindings(stmt); }
    } unbind{s.get()};
    // The fields each line takes from elsewhere than its stored form: given on every line, or empty, written from
    // the page fill's empty row as its rows are (from the empty value when that row could not be made).
    const StoredRows *blank = rows.fill && rows.fill->stored.size() == 2 ? &rows.fill->stored : nullptr;
    std::vector<int> from(fields.size());
    std::vector<const QVariant *> other(fields.size(), nullptr);
    std::vector<QVariant> empties(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        from[i] = rows.storedField(int(i));
        if (from[i] < 0 && !blank) {
            empties[i] = engine::emptyValue(fields[i]);
            other[i] = &empties[i];
        }
    }
    for (const auto &[c, v] : rows.given)
        other[size_t(c)] = &v;
    const auto step = [&] {
        s.step();
        if (!s.ok()) {
            if (error)
                *error = s.error();
            return false;
        }
        s.reset();
        return true;
    };
    for (const uint32_t line : rows.lines) {
        for (size_t i = 0; i < fields.size(); ++i) {
            const int index = int(i) + 1;
            if (other[i]       ? !engine::bindField(s.get(), index, *other[i], fields[i], error)
                : from[i] >= 0 ? !rows.stored->bind(s.get(), index, line, from[i], error)
                               : !blank->bind(s.get(), index, 1, int(i), error))
                return false;
        }
        if (!step())
            return false;
    }
    // The fill's rows from the forms made once (their values when one was refused: written, it is refused again).
    for (size_t r = 0; r < rows.filled; ++r) {
        const StoredRows &fill = rows.fill->stored;
        const QVariantList &values = r == 0 ? rows.fill->rows.marker : rows.fill->rows.empty;
        for (size_t i = 0; i < fields.size(); ++i) {
            const int index = int(i) + 1;
            if (fill.size() == 2 ? !fill.bind(s.get(), index, r == 0 ? 0 : 1, int(i), error)
                                 : !engine::bindField(s.get(), index, values.value(qsizetype(i)), fields[i], error))
                return false;
        }
        if (!step())
            return false;
    }
    return true;
}

} // namespace documents
