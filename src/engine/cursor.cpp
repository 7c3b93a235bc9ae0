#include "engine/cursor.h"

#include "engine/big5.h"
#include "engine/database.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace engine {

namespace {
QString q(const QString &name)
{
    return u'"' + name + u'"';
}
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}
} // namespace

// --- Cursor ----------------------------------------------------------------------------------------------

Cursor::Cursor(QString alias, std::vector<FieldDef> fields) : m_alias(std::move(alias)), m_fields(std::move(fields))
{
    m_indexOf.reserve(qsizetype(m_fields.size()));
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (const QString name = m_fields[i].name.toLower(); !m_indexOf.contains(name))
            m_indexOf.insert(name, int(i));
}

int Cursor::fieldIndex(const QString &name) const
{
    if (const auto it = m_indexOf.constFind(name); it != m_indexOf.constEnd())
        return *it;
    // A name written in capitals (a site program's, a layout's).
    if (const auto it = m_indexOf.constFind(name.toLower()); it != m_indexOf.constEnd())
        return *it;
    return -1;
}

const FieldDef *Cursor::field(const QString &name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : &m_fields[size_t(i)];
}

QVariant Cursor::value(const QString &name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? QVariant() : value(i);
}

bool Cursor::setValue(const QString &name, const QVariant &v, QString *error)
{
    const int i = fieldIndex(name);
    if (i < 0)
        return fail(error, u"找不到欄位 %1"_s.arg(name));
    return setValue(i, v, error);
}

QString Cursor::text(const QString &name) const
{
    return text(fieldIndex(name));
}

Decimal Cursor::number(const QString &name) const
{
    return number(fieldIndex(name));
}

QString Cursor::text(int field) const
{
    return big5::rtrim((field < 0 ? QVariant() : value(field)).toString());
}

Decimal Cursor::number(int field) const
{
    return toDecimal(field < 0 ? QVariant() : value(field)).value_or(Decimal());
}

QDate Cursor::date(const QString &name) const
{
    return value(name).toDate();
}

// --- TableCursor ---------------------------------------------------------------------------------------------

TableCursor::TableCursor(Database &db, const TableDef &table, const QString &alias)
    : Cursor(alias, table.fields), m_db(db), m_table(table.name), m_private(db.isTempTable(table.name))
{
    QStringList cols{u"recno"_s};
    QStringList names, marks;
    for (const FieldDef &f : m_fields) {
        cols << q(f.name);
        names << q(f.name);
        marks << u"?"_s;
    }
    m_select = cols.join(u',');
    // Built once: a bulk load appends through the same statement row after row.
    m_insert = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(q(m_table), names.join(u','), marks.join(u','));
    m_row.resize(m_fields.size());
    clearRow(true);
    buildSteps();
}

bool TableCursor::setOrder(const QString &tag)
{
    if (tag.isEmpty()) {
        m_tag.clear();
        m_tagFields.clear();
        m_tagIndexes.clear();
        buildSteps();
        return true;
    }
    const TagDef *t = m_db.catalogue(m_db.databaseOf(m_table)).tag(m_table, tag);
    if (!t)
        return false;
    m_tag = t->name;
    m_tagFields = t->fields;
    m_tagIndexes.clear();
    for (const QString &f : m_tagFields)
        m_tagIndexes.push_back(fieldIndex(f));
    buildSteps();
    return true;
}

QStringList TableCursor::orderColumns() const
{
    QStringList cols;
    for (const QString &f : m_tagFields)
        cols << q(f);
    cols << u"recno"_s;
    return cols;
}

void TableCursor::clearRow(bool eof)
{
    m_eof = eof;
    m_recno = 0;
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_row[i] = emptyValue(m_fields[i]);
}

bool TableCursor::keyParameters(const QVariantList &key, QStringList *cols, QVariantList *params) const
{
    if (key.isEmpty() || key.size() > m_tagFields.size())
        return false;
    for (int i = 0; i < key.size(); ++i) {
        const int fi = fieldIndex(m_tagFields[i]);
        QVariant n;
        if (!normalize(key[i], m_fields[size_t(fi)], &n, nullptr))
            return false;
        *cols << q(m_tagFields[i]);
        *params << storedForm(n, m_fields[size_t(fi)]);
    }
    return true;
}

namespace {
QString orderBy(const QStringList &cols, bool desc)
{
    QStringList parts;
    for (const QString &c : cols)
        parts << (desc ? c + u" DESC"_s : c);
    return u"ORDER BY "_s + parts.join(u',');
}
QString rowValue(const QStringList &cols)
{
    return cols.size() == 1 ? cols.first() : u'(' + cols.join(u',') + u')';
}
QString marks(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << u"?"_s;
    return n == 1 ? m.first() : u'(' + m.join(u',') + u')';
}
} // namespace

void TableCursor::buildSteps()
{
    const QStringList cols = orderColumns();
    const QString from = u"SELECT %1 FROM %2 "_s.arg(m_select, q(m_table));
    const QString after = u"WHERE %1 > %2 "_s.arg(rowValue(cols), marks(int(cols.size())));
    const QString before = u"WHERE %1 < %2 "_s.arg(rowValue(cols), marks(int(cols.size())));
    m_steps[int(Step::First)] = from + orderBy(cols, false) + u" LIMIT 1"_s;
    m_steps[int(Step::Last)] = from + orderBy(cols, true) + u" LIMIT 1"_s;
    m_steps[int(Step::Next)] = from + after + orderBy(cols, false) + u" LIMIT 1"_s;
    m_steps[int(Step::Previous)] = from + before + orderBy(cols, true) + u" LIMIT 1"_s;
    m_steps[int(Step::Recno)] = from + u"WHERE recno = ? LIMIT 1"_s;
    m_steps[int(Step::NextPage)] = from + after + orderBy(cols, false) + u" LIMIT ?"_s;
    endReadAhead(false);
}

void TableCursor::bindCurrentKey(sqlite3_stmt *stmt) const
{
    int i = 1;
    for (int f : m_tagIndexes)
        bindNormalized(stmt, i++, m_row[size_t(f)], m_fields[size_t(f)]);
    sqlite3_bind_int64(stmt, i, m_recno);
}

bool TableCursor::readRow(Statement &s)
{
    return readRowInto(s, m_row, m_recno);
}

bool TableCursor::readRowInto(Statement &s, std::vector<QVariant> &row, qint64 &recno) const
{
    if (!s.step())
        return false;
    recno = sqlite3_column_int64(s.get(), 0);
    row.resize(m_fields.size());
    for (size_t i = 0; i < m_fields.size(); ++i)
        readColumnInto(s.get(), int(i) + 1, m_fields[i], row[i]);
    return true;
}

bool TableCursor::load(const QString &tail, const QVariantList &params)
{
    endReadAhead(false);
    Statement s = m_db.prepare(u"SELECT %1 FROM %2 %3 LIMIT 1"_s.arg(m_select, q(m_table), tail));
    if (!s)
        return false;
    s.bindAll(params);
    return readRow(s);
}

void TableCursor::endReadAhead(bool walkGoesOn)
{
    // The page grows while a walk uses every row it read and shrinks when rows read ahead went unused (a
    // change in between, or a move elsewhere), so a lookup that steps once or a loop that writes as it goes
    // reads little more than its own rows.
    if (m_ahead.count > 0)
        m_ahead.size =
            m_ahead.pos == m_ahead.count ? std::min(std::max(2 * m_ahead.size, 4), kMaxReadAhead) : m_ahead.size / 4;
    else if (walkGoesOn && m_ahead.size == 0)
        m_ahead.size = 1;
    m_ahead.count = m_ahead.pos = 0;
}

bool TableCursor::takeReadAhead()
{
    if (m_ahead.pos >= m_ahead.count || !(m_ahead.stamp == m_db.changeStamp()))
        return false;
    std::swap(m_row, m_ahead.rows[m_ahead.pos]);
    m_recno = m_ahead.recnos[m_ahead.pos];
    ++m_ahead.pos;
    return true;
}

bool TableCursor::step(Step step)
{
    // The statement of each move is compiled once per order and run again with the key of the row the pointer
    // is on, so the move sees the table as it is now (rows added ahead are reached, rows removed are passed),
    // and it is reset on return: no read of the file stays open while the user looks at the row.
    const bool walk = step == Step::Next;
    if (walk && takeReadAhead())
        return true;
    endReadAhead(walk);
    // A table only this connection sees (temporary and cursor tables) can only change through it: a walk reads
    // the rows after the current one a page at a time, and hands them out while the connection has changed
    // nothing since (any change, schema change or transaction end drops them and the next row is read again).
    const bool page = walk && m_private && m_ahead.size > 0;
    Statement s = m_db.prepare(m_steps[int(page ? Step::NextPage : step)]);
    if (!s)
        return false;
    if (step == Step::Next || step == Step::Previous)
        bindCurrentKey(s.get());
    if (page)
        sqlite3_bind_int(s.get(), int(m_tagIndexes.size()) + 2, m_ahead.size + 1);
    if (!readRow(s))
        return false;
    if (page) {
        if (m_ahead.rows.size() < size_t(m_ahead.size)) {
            m_ahead.rows.resize(size_t(m_ahead.size));
            m_ahead.recnos.resize(size_t(m_ahead.size));
        }
        while (m_ahead.count < m_ahead.size &&
               readRowInto(s, m_ahead.rows[size_t(m_ahead.count)], m_ahead.recnos[size_t(m_ahead.count)]))
            ++m_ahead.count;
        m_ahead.stamp = m_db.changeStamp();
    }
    return true;
}

bool TableCursor::loadRecno(qint64 recno)
{
    endReadAhead(false);
    Statement s = m_db.prepare(m_steps[int(Step::Recno)]);
    if (!s)
        return false;
    sqlite3_bind_int64(s.get(), 1, recno);
    return readRow(s);
}

bool TableCursor::first()
{
    const bool found = step(Step::First);
    m_eof = m_bof = !found;
    if (!found)
        m_recno = 0;
    return found;
}

bool TableCursor::last()
{
    const bool found = step(Step::Last);
    m_eof = m_bof = !found;
    if (!found)
        m_recno = 0;
    return found;
}

bool TableCursor::next()
{
    if (m_eof)
        return false;
    if (m_bof && m_recno == 0)
        return first();
    if (step(Step::Next)) {
        m_bof = false;
        return true;
    }
    clearRow(true);
    return false;
}

bool TableCursor::previous()
{
    if (m_eof)
        return last();
    if (step(Step::Previous)) {
        m_eof = false;
        return true;
    }
    // At the top: stay on the first row, flagged bof.
    m_bof = true;
    return false;
}

qint64 TableCursor::rowCount() const
{
    return m_db.scalar(u"SELECT COUNT(*) FROM %1"_s.arg(q(m_table))).toLongLong();
}

bool TableCursor::go(qint64 recno)
{
    if (!loadRecno(recno))
        return false;
    m_eof = m_bof = false;
    return true;
}

bool TableCursor::seek(const QVariantList &key)
{
    QStringList cols;
    QVariantList params;
    if (!keyParameters(key, &cols, &params))
        return false;
    QStringList conds;
    for (const QString &c : cols)
        conds << c + u" = ?"_s;
    if (load(u"WHERE %1 %2"_s.arg(conds.join(u" AND "_s), orderBy(orderColumns(), false)), params)) {
        m_eof = m_bof = false;
        return true;
    }
    m_bof = false;
    clearRow(true);
    return false;
}

bool TableCursor::softSeek(const QVariantList &key)
{
    QStringList cols;
    QVariantList params;
    if (!keyParameters(key, &cols, &params))
        return false;
    if (!load(u"WHERE %1 >= %2 %3"_s.arg(rowValue(cols), marks(int(cols.size())), orderBy(orderColumns(), false)),
              params)) {
        m_bof = false;
        clearRow(true);
        return false;
    }
    m_eof = m_bof = false;
    for (int i = 0; i < key.size(); ++i) {
        const int fi = fieldIndex(m_tagFields[i]);
        if (storedForm(m_row[size_t(fi)], m_fields[size_t(fi)]) != params[i])
            return false;
    }
    return true;
}

void TableCursor::scan(const std::function<bool(const TableCursor &)> &visitor)
{
    endReadAhead(false);
    Statement s = m_db.prepare(u"SELECT %1 FROM %2 %3"_s.arg(m_select, q(m_table), orderBy(orderColumns(), false)));
    if (!s)
        return;
    bool any = false;
    while (s.step()) {
        any = true;
        m_recno = sqlite3_column_int64(s.get(), 0);
        for (size_t i = 0; i < m_fields.size(); ++i)
            readColumnInto(s.get(), int(i) + 1, m_fields[i], m_row[i]);
        m_eof = m_bof = false;
        if (!visitor(*this))
            return;
    }
    m_bof = !any;
    clearRow(true);
}

std::vector<qint64> TableCursor::recnos() const
{
    std::vector<qint64> out;
    Statement s = m_db.prepare(u"SELECT recno FROM %1 %2"_s.arg(q(m_table), orderBy(orderColumns(), false)));
    if (!s)
        return out;
    while (s.step())
        out.push_back(sqlite3_column_int64(s.get(), 0));
    return out;
}

QVariant TableCursor::value(int field) const
{
    if (field < 0 || size_t(field) >= m_row.size())
        return {};
    return m_row[size_t(field)];
}

bool TableCursor::setValue(int field, const QVariant &v, QString *error)
{
    if (field < 0 || size_t(field) >= m_fields.size())
        return fail(error, u"欄位不存在"_s);
    return replace({{m_fields[size_t(field)].name, v}}, error);
}

bool TableCursor::replace(const QVariantMap &values, QString *error)
{
    if (m_eof || m_recno == 0)
        return fail(error, u"沒有目前的記錄"_s);
    QStringList sets;
    std::vector<std::pair<int, QVariant>> changes;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int i = fieldIndex(it.key());
        if (i < 0)
            return fail(error, u"找不到欄位 %1"_s.arg(it.key()));
        QVariant n;
        if (!normalize(it.value(), m_fields[size_t(i)], &n, error))
            return false;
        sets << q(m_fields[size_t(i)].name) + u" = ?"_s;
        changes.emplace_back(i, n);
    }
    Statement s = m_db.prepare(u"UPDATE %1 SET %2 WHERE recno = ?"_s.arg(q(m_table), sets.join(u',')), error);
    if (!s)
        return false;
    int idx = 1;
    for (const auto &[i, n] : changes)
        bindNormalized(s.get(), idx++, n, m_fields[size_t(i)]);
    sqlite3_bind_int64(s.get(), idx, m_recno);
    s.step();
    if (!s.ok())
        return fail(error, s.error());
    for (const auto &[i, n] : changes)
        m_row[size_t(i)] = n;
    return true;
}

bool TableCursor::appendBlank(QString *error)
{
    return append({}, error);
}

bool TableCursor::append(const QVariantList &values, QString *error)
{
    endReadAhead(false);
    if (values.isEmpty()) {
        if (!m_db.exec(u"INSERT INTO %1 DEFAULT VALUES"_s.arg(q(m_table)), {}, error))
            return false;
        m_recno = m_db.lastInsertRowid();
        for (size_t i = 0; i < m_fields.size(); ++i)
            m_row[i] = emptyValue(m_fields[i]);
        m_eof = m_bof = false;
        return true;
    }
    Statement s = m_db.prepare(m_insert, error);
    if (!s)
        return false;
    s.bindsEveryParameter();
    // Each value is normalized once, into a buffer kept between appends; it becomes the current row only
    // when the row was stored.
    std::vector<QVariant> &row = m_scratch;
    row.resize(m_fields.size());
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const bool given = int(i) < values.size();
        if (!normalize(given ? values[int(i)] : emptyValue(m_fields[i]), m_fields[i], &row[i], error))
            return false;
        bindNormalized(s.get(), int(i) + 1, row[i], m_fields[i]);
    }
    s.step();
    if (!s.ok())
        return fail(error, s.error());
    m_recno = m_db.lastInsertRowid();
    m_row.swap(row);
    m_eof = m_bof = false;
    return true;
}

bool TableCursor::deleteRow(QString *error)
{
    if (m_eof || m_recno == 0)
        return fail(error, u"沒有目前的記錄"_s);
    if (!m_db.exec(u"DELETE FROM %1 WHERE recno = ?"_s.arg(q(m_table)), {m_recno}, error))
        return false;
    // The row after the removed one: the key it had is still the current one.
    if (step(Step::Next))
        return true;
    clearRow(true);
    return true;
}

bool TableCursor::refresh()
{
    if (m_recno == 0)
        return false;
    return loadRecno(m_recno);
}

} // namespace engine
