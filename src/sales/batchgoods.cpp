#include "sales/batchgoods.h"

#include "documents/storedrows.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/value.h"
#include "sales/printtable.h"

#include <sqlite3.h>

#include <algorithm>
#include <string_view>

using namespace Qt::StringLiterals;

namespace sales {

namespace {

// The codes read by one statement: enough that a run's few hundred codes take a few statements, and one text of
// the statement for every run (the codes past the last are bound as nulls, which match nothing).
constexpr int kCodesAtOnce = 32;

QString q(const QString &name)
{
    return u'"' + name + u'"';
}

QString tableRef(const engine::Database &db, const QString &table)
{
    return engine::Database::schemaFor(db.databaseOf(table)) + u'.' + q(table);
}

// Texts in the order of the BIG5 collation.
bool before(QByteArrayView a, QByteArrayView b)
{
    return engine::big5::compareUtf8(a.data(), int(a.size()), b.data(), int(b.size())) < 0;
}

} // namespace

BatchGoods::BatchGoods(engine::Database &db, std::shared_ptr<const BatchHeaders> headers)
    : m_db(db), m_headers(std::move(headers))
{
    const engine::TableDef *goods = db.table(u"GOODS"_s);
    m_code = goods ? goods->fieldIndex(u"goodno"_s) : -1;
    if (m_code < 0) {
        m_error = u"資料檔 GOODS 不存在"_s;
        return;
    }
    m_fields = goods->fields;
    readFields(std::nullopt);
}

void BatchGoods::readFields(const std::optional<QStringList> &fields)
{
    if (m_code < 0)
        return;
    m_read.clear();
    m_empty.clear();
    QStringList cols;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const engine::FieldDef &f = m_fields[i];
        if (!fields || int(i) == m_code || fields->contains(f.name, Qt::CaseInsensitive)) {
            m_read.push_back(int(i));
            cols << u"g."_s + q(f.name);
        }
    }
    m_columns = cols.join(u", "_s);
    // A row of only some fields is made from the empty row, the others left as they are there.
    if (m_read.size() < m_fields.size())
        for (const engine::FieldDef &f : m_fields)
            m_empty << engine::emptyValue(f);
}

QString BatchGoods::keep(sqlite3_stmt *stmt) const
{
    QList<QVariant> row;
    if (m_empty.isEmpty()) {
        row.reserve(qsizetype(m_fields.size()));
        for (size_t i = 0; i < m_fields.size(); ++i)
            row << engine::readColumn(stmt, int(i), m_fields[i]);
    } else {
        row = m_empty;
        for (size_t c = 0; c < m_read.size(); ++c)
            row[m_read[c]] = engine::readColumn(stmt, int(c), m_fields[size_t(m_read[c])]);
    }
    QString key = engine::big5::rtrim(row.at(m_code).toString());
    if (!m_rows.contains(key))
        m_rows.insert(key, std::move(row));
    return key;
}

bool BatchGoods::read(const documents::StoredRows &rows, int field, const std::vector<uint32_t> &lines)
{
    if (m_code < 0)
        return true; // the constructor's error stands
    // The run's codes by their bytes (equal bytes collate equal, so no code is lost), each new one once; only those
    // are then matched under the goods' own collation.
    std::unordered_set<std::string_view> seen;
    std::vector<std::string_view> fresh;
    for (const uint32_t line : lines) {
        const QByteArrayView text = rows.text(line, field);
        const std::string_view code(text.isEmpty() ? "" : text.data(), size_t(text.size()));
        if (seen.insert(code).second && !m_codes.contains(std::string(code)))
            fresh.push_back(code);
    }
    if (fresh.empty())
        return true;
    QStringList params;
    for (int i = 0; i < kCodesAtOnce; ++i)
        params << u"?"_s;
    const QString goods = tableRef(m_db, u"GOODS"_s);
    engine::Statement st =
        m_db.prepare(u"SELECT %1 FROM %2 g WHERE g.recno IN (SELECT min(x.recno) FROM %2 x WHERE "
                     u"x.goodno COLLATE BIG5 IN (%3) GROUP BY x.goodno)"_s.arg(m_columns, goods, params.join(u',')),
                     &m_error);
    if (!st)
        return false;
    for (size_t from = 0; from < fresh.size(); from += kCodesAtOnce) {
        if (from > 0)
            st.reset();
        for (int i = 0; i < kCodesAtOnce; ++i) {
            const size_t at = from + size_t(i);
            if (at < fresh.size())
                sqlite3_bind_text(st.get(), i + 1, fresh[at].data(), int(fresh[at].size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(st.get(), i + 1);
        }
        while (st.step())
            keep(st.get());
        if (!st.ok()) {
            m_error = st.error();
            return false;
        }
    }
    for (const std::string_view code : fresh)
        m_codes.emplace(code);
    return true;
}

QList<QVariant> BatchGoods::row(const QString &key) const
{
    if (const auto it = m_rows.constFind(key); it != m_rows.cend())
        return *it;
    if (m_code < 0 || m_none.contains(key) || !m_db.table(u"OPITEM"_s))
        return {};
    // A key no run brought: the first row of its code's goods, when a line of the batch has a code of its collation
    // (then that row is the one the set read would give its own code).
    QString error;
    engine::Statement st = m_db.prepare(u"SELECT %1 FROM %2 g WHERE g.recno = (SELECT min(x.recno) FROM %2 x WHERE "
                                        u"x.goodno COLLATE BIG5 = ?1)"_s.arg(m_columns, tableRef(m_db, u"GOODS"_s)),
                                        &error);
    if (st) {
        st.bind(1, key);
        if (st.step()) {
            if (onALine(key, &error) && keep(st.get()) == key)
                return m_rows.value(key);
        } else if (!st.ok()) {
            error = st.error();
        }
    }
    if (!error.isEmpty() && m_error.isEmpty())
        m_error = error;
    m_none.insert(key);
    return {};
}

bool BatchGoods::onALine(const QString &key, QString *error) const
{
    const int number = m_headers->field(u"tradeno"_s);
    if (number < 0)
        return false;
    if (!m_numbersMade) {
        const documents::StoredRows &heads = m_headers->rows();
        for (size_t i = 0; i < heads.size(); ++i) {
            const QByteArrayView no = heads.text(i, number);
            if (m_headers->blob(i, number))
                m_blobNumbers.emplace(no.isEmpty() ? "" : no.data(), size_t(no.size()));
            else
                m_numbers.push_back(no);
        }
        std::stable_sort(m_numbers.begin(), m_numbers.end(), before);
        m_numbersMade = true;
    }
    // The numbers of the lines of the key's collation, matched as an IN of the headers' numbers matches them: a text
    // under the lines' collation, a blob by its bytes.
    engine::Statement st = m_db.prepare(
        u"SELECT l.tradeno FROM %1 l WHERE l.goodno COLLATE BIG5 = ?1"_s.arg(tableRef(m_db, u"OPITEM"_s)), error);
    if (!st)
        return false;
    st.bind(1, key);
    while (st.step()) {
        sqlite3_value *v = sqlite3_column_value(st.get(), 0);
        if (sqlite3_value_type(v) == SQLITE_BLOB) {
            const auto *p = static_cast<const char *>(sqlite3_value_blob(v));
            if (m_blobNumbers.contains(std::string(p ? p : "", size_t(sqlite3_value_bytes(v)))))
                return true;
            continue;
        }
        const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
        const QByteArrayView no(p ? p : "", sqlite3_value_bytes(v));
        const auto it = std::lower_bound(m_numbers.cbegin(), m_numbers.cend(), no, before);
        if (it != m_numbers.cend() && !before(no, *it))
            return true;
    }
    if (!st.ok() && error)
        *error = st.error();
    return false;
}

} // namespace sales
