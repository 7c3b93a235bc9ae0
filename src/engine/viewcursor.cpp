#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/schema.h"
#include "engine/session.h"
#include "engine/viewkeys.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <iterator>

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

// Binds a field's value as the base table stores it (what binding its storedForm gives), without the
// intermediate value: a memo without trailing blanks, like every text bound as a parameter.
void bindStored(sqlite3_stmt *stmt, int index, const QVariant &value, const FieldDef &field)
{
    if (field.type == FieldType::Memo)
        bindParameter(stmt, index, storedForm(value, field));
    else
        bindNormalized(stmt, index, value, field);
}

bool hiddenColumn(const char *name)
{
    return qstricmp(name, "__recno") == 0 || qstricmp(name, "recno") == 0;
}

// The view's fields: each result column takes the type of the table field it reads, or its declared
// computed type; an undeclared expression is a memo.
std::vector<FieldDef> viewFields(DataSession &session, const ViewDef &view)
{
    std::vector<FieldDef> out;
    Database &db = session.database();
    Statement s = db.prepare(schema::viewSelect(view));
    if (!s)
        return out;
    sqlite3_stmt *stmt = s.get();
    const int n = sqlite3_column_count(stmt);
    for (int c = 0; c < n; ++c) {
        const char *name = sqlite3_column_name(stmt, c);
        if (hiddenColumn(name))
            continue;
        FieldDef fd;
        fd.name = QString::fromUtf8(name);
        bool typed = false;
        for (const FieldDef &cf : view.computedFields)
            if (cf.name.compare(fd.name, Qt::CaseInsensitive) == 0) {
                fd = cf;
                typed = true;
            }
        if (!typed) {
            const char *table = sqlite3_column_table_name(stmt, c);
            const char *origin = sqlite3_column_origin_name(stmt, c);
            const TableDef *t = table ? db.table(QString::fromUtf8(table)) : nullptr;
            const FieldDef *f = t && origin ? t->field(QString::fromUtf8(origin)) : nullptr;
            if (f) {
                const QString keep = fd.name;
                fd = *f;
                fd.name = keep;
            } else {
                fd.type = FieldType::Memo;
                fd.width = 4;
            }
        }
        out.push_back(fd);
    }
    return out;
}

// --- reading a SELECT by key ------------------------------------------------------------------------------

bool identStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool identChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Walks the SQL text outside quotes, brackets and comments: `word` for each word at bracket depth 0 (upper
// case, start, end), `mark` for each parameter, `comma` for each comma at depth 0.
void scanSql(const QString &sql, const std::function<void(const QString &, qsizetype, qsizetype)> &word,
             const std::function<void(qsizetype)> &mark, const std::function<void(qsizetype)> &comma)
{
    const qsizetype n = sql.size();
    int depth = 0;
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`') {
            for (++i; i < n; ++i)
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        ++i;
                        continue;
                    }
                    break;
                }
            ++i;
        } else if (c == u'[') {
            while (i < n && sql[i] != u']')
                ++i;
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            i += 2;
            while (i + 1 < n && !(sql[i] == u'*' && sql[i + 1] == u'/'))
                ++i;
            i += 2;
        } else if (identStart(c)) {
            qsizetype j = i;
            while (j < n && identChar(sql[j]))
                ++j;
            if (depth == 0 && word)
                word(sql.mid(i, j - i).toUpper(), i, j);
            i = j;
        } else {
            if (c == u'(')
                ++depth;
            else if (c == u')')
                --depth;
            else if (c == u'?' && mark)
                mark(i);
            else if (c == u',' && depth == 0 && comma)
                comma(i);
            ++i;
        }
    }
}

int countMarks(const QString &sql)
{
    int n = 0;
    scanSql(sql, {}, [&](qsizetype) { ++n; }, {});
    return n;
}

// The parameters numbered in their order ("?" → "?1", "?2" …), so that conditions put before them keep
// them bound as they are.
QString numberMarks(const QString &sql)
{
    std::vector<qsizetype> at;
    scanSql(sql, {}, [&](qsizetype i) { at.push_back(i); }, {});
    QString out = sql;
    for (size_t k = at.size(); k-- > 0;)
        if (at[k] + 1 >= out.size() || !out[at[k] + 1].isDigit())
            out.insert(at[k] + 1, QString::number(k + 1));
    return out;
}

// Takes a plain "SELECT list FROM … [WHERE …] [ORDER BY …]" apart; nullopt for anything else (grouping,
// DISTINCT, LIMIT, compound selects), which cannot be read by key.
std::optional<ViewCursor::Keyset> keysetOf(const ViewDef &view, const QString &viewSql)
{
    const QString sql = numberMarks(viewSql);
    struct Word
    {
        QString text;
        qsizetype start, end;
    };
    std::vector<Word> words;
    scanSql(sql, [&](const QString &w, qsizetype a, qsizetype b) { words.push_back({w, a, b}); }, {}, {});
    if (words.size() < 2 || words[0].text != u"SELECT" || !sql.left(words[0].start).trimmed().isEmpty() ||
        words[1].text == u"DISTINCT" || words[1].text == u"ALL")
        return std::nullopt;
    const Word *from = nullptr, *where = nullptr, *order = nullptr;
    static const QStringList refused{u"GROUP"_s,     u"HAVING"_s, u"WINDOW"_s, u"LIMIT"_s, u"UNION"_s,
                                     u"INTERSECT"_s, u"EXCEPT"_s, u"VALUES"_s, u"WITH"_s,  u"SELECT"_s};
    for (size_t i = 1; i < words.size(); ++i) {
        const Word &w = words[i];
        if (refused.contains(w.text))
            return std::nullopt;
        if (w.text == u"FROM" && !from)
            from = &w;
        else if (w.text == u"WHERE" && from && !where && !order)
            where = &w;
        else if (w.text == u"ORDER" && from && !order) {
            if (i + 1 >= words.size() || words[i + 1].text != u"BY")
                return std::nullopt;
            order = &words[i + 1];
        }
    }
    if (!from)
        return std::nullopt;
    ViewCursor::Keyset k;
    const qsizetype orderStart = order ? (order - 1)->start : sql.size(); // the ORDER word precedes BY
    const qsizetype fromEnd = where ? where->start : orderStart;
    k.list = sql.mid(words[0].end, from->start - words[0].end);
    k.from = sql.mid(from->end, fromEnd - from->end);
    if (where)
        k.where = sql.mid(where->end, orderStart - where->end).trimmed();
    k.listHasMarks = countMarks(k.list) > 0;
    k.marks = std::max(countMarks(sql), int(view.parameters.size()));
    if (order) {
        const QString text = sql.mid(order->end);
        std::vector<qsizetype> commas;
        scanSql(text, {}, {}, [&](qsizetype at) { commas.push_back(at); });
        commas.push_back(text.size());
        qsizetype at = 0;
        static const QRegularExpression direction(u"\\s+(ASC|DESC)\\s*$"_s, QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression number(u"^\\d+$"_s);
        for (qsizetype c : commas) {
            QString item = text.mid(at, c - at).trimmed();
            at = c + 1;
            bool desc = false;
            const auto m = direction.match(item);
            if (m.hasMatch()) {
                desc = m.captured(1).compare(u"DESC"_s, Qt::CaseInsensitive) == 0;
                item = item.left(m.capturedStart()).trimmed();
            }
            if (item.isEmpty() || number.match(item).hasMatch() || item.contains(u"NULLS"_s, Qt::CaseInsensitive))
                return std::nullopt;
            k.order << item;
            k.desc.push_back(desc);
        }
    }
    // The tie-break: the base table's recno, named as the view's FROM names it.
    QString recno;
    if (!view.baseTable.isEmpty()) {
        recno = (view.baseAlias.isEmpty() ? view.baseTable : view.baseAlias) + u".recno"_s;
    } else {
        static const QRegularExpression single(
            u"^\\s*([A-Za-z_][A-Za-z0-9_]*)(?:\\s+(?:AS\\s+)?([A-Za-z_][A-Za-z0-9_]*))?\\s*$"_s,
            QRegularExpression::CaseInsensitiveOption);
        const auto m = single.match(k.from);
        if (m.hasMatch())
            recno = (m.captured(2).isEmpty() ? m.captured(1) : m.captured(2)) + u".recno"_s;
    }
    auto isRecno = [](QString e) {
        e = e.remove(u'"').trimmed().toLower();
        return e == u"recno" || e.endsWith(u".recno"_s);
    };
    k.seekable = int(k.order.size());
    if (!k.order.isEmpty() && isRecno(k.order.last())) {
        k.recnoLast = true;
    } else if (!recno.isEmpty()) {
        k.order << recno;
        k.desc.push_back(false);
        k.recnoLast = true;
    } else {
        return std::nullopt; // no unique tie-break: rows of equal keys could be skipped or repeated
    }
    return k;
}

ViewCursor::KeyValue readKey(sqlite3_stmt *stmt, int col)
{
    ViewCursor::KeyValue v;
    v.type = sqlite3_column_type(stmt, col);
    switch (v.type) {
    case SQLITE_INTEGER:
        v.i = sqlite3_column_int64(stmt, col);
        break;
    case SQLITE_FLOAT:
        v.d = sqlite3_column_double(stmt, col);
        break;
    case SQLITE_NULL:
        break;
    default: {
        const void *p = v.type == SQLITE_BLOB ? sqlite3_column_blob(stmt, col)
                                              : static_cast<const void *>(sqlite3_column_text(stmt, col));
        v.bytes = QByteArray(static_cast<const char *>(p), sqlite3_column_bytes(stmt, col));
    }
    }
    return v;
}

} // namespace

void bindKey(sqlite3_stmt *stmt, int index, const ViewCursor::KeyValue &v)
{
    switch (v.type) {
    case SQLITE_INTEGER:
        sqlite3_bind_int64(stmt, index, v.i);
        break;
    case SQLITE_FLOAT:
        sqlite3_bind_double(stmt, index, v.d);
        break;
    case SQLITE_TEXT:
        sqlite3_bind_text(stmt, index, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
        break;
    case SQLITE_BLOB:
        sqlite3_bind_blob(stmt, index, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
        break;
    default:
        sqlite3_bind_null(stmt, index);
    }
}

namespace {

// A caller's key value in the form SQLite stores it: text without trailing blanks, numbers as units.
ViewCursor::KeyValue keyValue(const QVariant &stored)
{
    ViewCursor::KeyValue v;
    switch (stored.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        v.type = SQLITE_INTEGER;
        v.i = stored.toLongLong();
        break;
    case QMetaType::Double:
        v.type = SQLITE_FLOAT;
        v.d = stored.toDouble();
        break;
    default:
        if (stored.metaType() == QMetaType::fromType<Decimal>()) {
            v.type = SQLITE_INTEGER;
            v.i = stored.value<Decimal>().units();
        } else if (stored.typeId() == QMetaType::QDate) {
            v.type = SQLITE_TEXT;
            v.bytes = stored.toDate().isValid() ? stored.toDate().toString(Qt::ISODate).toUtf8() : QByteArray();
        } else {
            v.type = SQLITE_TEXT;
            v.bytes = big5::rtrim(stored.toString()).toUtf8();
        }
    }
    return v;
}

} // namespace

ViewCursor::ViewCursor(DataSession &session, const ViewDef &view, const QString &alias, Buffering buffering)
    : Cursor(alias, viewFields(session, view)), m_session(session), m_view(view), m_buffering(buffering),
      m_alive(std::make_shared<int>(0))
{
    Database &db = m_session.database();
    m_base = m_view.baseTable.isEmpty() ? nullptr : db.table(m_view.baseTable);
    m_fieldToBase.assign(m_fields.size(), -1);
    if (m_base && m_view.sendUpdates) {
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const QString &name = m_fields[i].name;
            if (!m_view.updatableFields.isEmpty() && !m_view.updatableFields.contains(name, Qt::CaseInsensitive))
                continue;
            m_fieldToBase[i] = m_base->fieldIndex(name);
        }
    }
    // Search, look-up and browse lists, document headers and master tables read pages by key unless their
    // caller asks for every row. An updatable view the engine cannot read by key holds every row.
    const bool rowBuffered = m_view.sendUpdates && m_buffering == Buffering::Row && m_base;
    if (!m_view.sendUpdates || rowBuffered) {
        m_keyset = keysetOf(m_view, schema::viewSelect(m_view));
        if (m_keyset && !db.prepare(keysetSql(int(m_keyset->order.size()), true, false, false)))
            m_keyset.reset(); // an order the page query cannot name (e.g. a result column's alias)
        if (!m_view.sendUpdates || m_keyset)
            m_fetchSize = kDefaultFetchSize;
    }
}

bool ViewCursor::resolveParameters(QVariantList *values, QString *) const
{
    for (const QString &p : m_view.parameters)
        *values << m_session.parameter(p);
    return true;
}

void ViewCursor::clear()
{
    m_rows.clear();
    m_held.clear();
    m_peek.clear();
    m_pos = -1;
    m_bof = true;
    m_atStart = m_atEnd = true;
    m_offset = 0;
}

void ViewCursor::setFetchSize(int rows)
{
    m_fetchSize = std::max(0, rows);
}

bool ViewCursor::requery(QString *error)
{
    QVariantList params;
    if (!resolveParameters(&params, error))
        return false;
    m_params = std::move(params);
    m_rows.clear();
    m_held.clear();
    m_peek.clear();
    m_atStart = true;
    m_atEnd = false;
    m_offset = 0;
    m_total = -1;
    m_pos = -1;
    m_bof = true;
    if (pagedByKey()) {
        if (!readPage(Page::First, {}, 0, 0, &m_rows, error))
            return false;
        m_atEnd = m_rows.size() < size_t(m_fetchSize);
    } else if (!fetch(error)) {
        return false;
    }
    m_pos = m_rows.empty() ? -1 : 0;
    m_bof = m_rows.empty();
    return true;
}

// Parameters bind in the stored form of what they are compared with: text trimmed, numbers as units.
void bindViewParameters(Statement &s, const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &p = params[i];
        if (p.metaType() == QMetaType::fromType<Decimal>())
            sqlite3_bind_int64(s.get(), i + 1, p.value<Decimal>().units());
        else
            s.bind(i + 1, p);
    }
}

bool ViewCursor::readRows(Statement &s, int keys, std::vector<Row> *out, QString *error,
                          std::vector<qint64> *tail) const
{
    sqlite3_stmt *stmt = s.get();
    const int trailing = tail ? int(tail->size()) : 0;
    const int n = sqlite3_column_count(stmt) - keys - trailing;
    std::vector<int> columns; // result column of each view field
    int recnoCol = -1;
    for (int c = 0; c < n; ++c) {
        const char *name = sqlite3_column_name(stmt, c);
        if (qstricmp(name, "__recno") == 0)
            recnoCol = c;
        if (!hiddenColumn(name))
            columns.push_back(c);
    }
    // Without the engine's recno column the tie-break of the order is the row's recno.
    const bool recnoFromKey = recnoCol < 0 && keys > 0 && m_keyset && m_keyset->recnoLast;
    while (s.step()) {
        Row r;
        r.recno = recnoCol >= 0 ? sqlite3_column_int64(stmt, recnoCol) : 0;
        r.current.reserve(m_fields.size());
        for (size_t i = 0; i < m_fields.size() && i < columns.size(); ++i)
            r.current.push_back(readColumn(stmt, columns[i], m_fields[i]));
        for (int k = 0; k < keys; ++k)
            r.keys.push_back(readKey(stmt, n + k));
        if (recnoFromKey)
            r.recno = r.keys.back().i;
        for (int t = 0; t < trailing; ++t)
            (*tail)[size_t(t)] = sqlite3_column_int64(stmt, n + keys + t);
        out->push_back(std::move(r)); // original stays empty: a clean row is its own original
    }
    return s.ok() || fail(error, s.error());
}

bool ViewCursor::fetch(QString *error)
{
    if (m_atEnd)
        return true;
    Database &db = m_session.database();
    const bool page = paged();
    const QString sql =
        page ? u"SELECT * FROM (%1) LIMIT ? OFFSET ?"_s.arg(schema::viewSelect(m_view)) : schema::viewSelect(m_view);
    Statement s = db.prepare(sql, error);
    if (!s)
        return false;
    bindViewParameters(s, m_params);
    if (page) {
        sqlite3_bind_int64(s.get(), int(m_params.size()) + 1, m_fetchSize);
        sqlite3_bind_int64(s.get(), int(m_params.size()) + 2, qint64(m_rows.size()));
    }
    const size_t before = m_rows.size();
    if (!readRows(s, 0, &m_rows, error))
        return false;
    m_atEnd = !page || m_rows.size() - before < size_t(m_fetchSize);
    return true;
}

bool ViewCursor::ensureRow(size_t i)
{
    while (i >= m_rows.size() && !m_atEnd) {
        const size_t before = m_rows.size();
        if (!fetch(nullptr) || m_rows.size() == before)
            m_atEnd = true;
    }
    return i < m_rows.size();
}

// --- paging by key ------------------------------------------------------------------------------------------

QString ViewCursor::keyCondition(int keyLen, bool forward, bool inclusive, const QStringList &order) const
{
    const Keyset &k = *m_keyset;
    // "After the key" in the order: (a, b, recno) > (x, y, r) written so that its leading term is a range
    // on the first order field, which the order's index serves.
    QString cond;
    for (int i = keyLen - 1; i >= 0; --i) {
        const bool up = forward != k.desc[size_t(i)];
        const QString gt = up ? u">"_s : u"<"_s;
        const QString ge = gt + u'=';
        const QString e = u'(' + order[i] + u')';
        const QString mark = u"?%1"_s.arg(k.marks + 1 + i);
        cond = cond.isEmpty() ? e + u' ' + (inclusive ? ge : gt) + u' ' + mark
                              : u"%1 %2 %3 AND (%1 %4 %3 OR %5)"_s.arg(e, ge, mark, gt, cond);
    }
    return cond;
}

QString ViewCursor::keysetWhere(int keyLen, bool forward, bool inclusive) const
{
    const Keyset &k = *m_keyset;
    const QString cond = keyCondition(keyLen, forward, inclusive, k.order);
    // The key's range comes first: of two bounds on the same column SQLite's planner takes the first, and
    // the key's bound is the narrower one (the row it names passed the view's condition).
    QStringList conds;
    if (!cond.isEmpty())
        conds << u'(' + cond + u')';
    if (!k.where.isEmpty())
        conds << u'(' + k.where + u')';
    return conds.isEmpty() ? QString() : u" WHERE "_s + conds.join(u" AND "_s);
}

QString ViewCursor::keysetSql(int keyLen, bool forward, bool inclusive, bool withOffset) const
{
    const Keyset &k = *m_keyset;
    const int m = int(k.order.size());
    QStringList keys, order;
    for (int i = 0; i < m; ++i) {
        keys << u"(%1) AS __k%2"_s.arg(k.order[i]).arg(i);
        const bool desc = k.desc[size_t(i)] == forward; // reading backwards turns every direction round
        order << (desc ? k.order[i] + u" DESC"_s : k.order[i]);
    }
    QString sql = u"SELECT %1, %2 FROM %3"_s.arg(k.list.trimmed(), keys.join(u", "_s), k.from.trimmed()) +
                  keysetWhere(keyLen, forward, inclusive);
    sql += u" ORDER BY "_s + order.join(u", "_s) + u" LIMIT ?%1"_s.arg(k.marks + m + 1);
    if (withOffset)
        sql += u" OFFSET ?%1"_s.arg(k.marks + m + 2);
    return sql;
}

bool ViewCursor::readPage(Page page, const std::vector<KeyValue> &key, int keyLen, qint64 offset, std::vector<Row> *out,
                          QString *error) const
{
    const Keyset &k = *m_keyset;
    const bool forward = page != Page::Last && page != Page::Before;
    if (page == Page::First || page == Page::Last || page == Page::At)
        keyLen = 0;
    const QString sql = keysetSql(keyLen, forward, page == Page::From, page == Page::At);
    Statement s = m_session.database().prepare(sql, error);
    if (!s)
        return false;
    bindViewParameters(s, m_params);
    for (int i = 0; i < keyLen; ++i)
        bindKey(s.get(), k.marks + 1 + i, key[size_t(i)]);
    const int m = int(k.order.size());
    sqlite3_bind_int64(s.get(), k.marks + m + 1, m_fetchSize);
    if (page == Page::At)
        sqlite3_bind_int64(s.get(), k.marks + m + 2, offset);
    const size_t before = out->size();
    if (!readRows(s, m, out, error))
        return false;
    if (!forward)
        std::reverse(out->begin() + qsizetype(before), out->end());
    return true;
}

bool ViewCursor::loadWindow(Page page, const std::vector<KeyValue> &key, int keyLen, qint64 offset)
{
    std::vector<Row> rows;
    if (!readPage(page, key, keyLen, offset, &rows, nullptr) || rows.empty())
        return false;
    const size_t read = rows.size();
    const bool full = read >= size_t(m_fetchSize);
    release(m_rows.begin(), m_rows.end());
    m_rows.clear();
    adopt(rows);
    m_rows = std::move(rows);
    switch (page) {
    case Page::First:
        m_atStart = true;
        m_atEnd = !full;
        m_offset = 0;
        break;
    case Page::Last:
        m_atEnd = true;
        m_atStart = !full;
        m_offset = !full ? 0 : m_total >= 0 ? m_total - qint64(read) : -1;
        break;
    case Page::At:
        m_atStart = offset == 0;
        m_atEnd = !full;
        m_offset = offset;
        break;
    default: // from a key: whether rows come before it is found out when the pointer goes there
        m_atStart = false;
        m_atEnd = !full;
        m_offset = -1;
    }
    if (m_atEnd)
        attachAppended();
    m_pos = 0;
    m_bof = false;
    return true;
}

void ViewCursor::trimWindow(bool dropFront)
{
    const size_t keep = size_t(m_fetchSize) * 3;
    if (m_rows.size() <= keep)
        return;
    const size_t drop = m_rows.size() - keep;
    if (dropFront) {
        release(m_rows.begin(), m_rows.begin() + qsizetype(drop));
        m_rows.erase(m_rows.begin(), m_rows.begin() + qsizetype(drop));
        m_pos = m_pos < 0 ? m_pos : std::max(0, m_pos - int(drop));
        m_atStart = false;
        if (m_offset >= 0)
            m_offset += qint64(drop);
    } else {
        release(m_rows.end() - qsizetype(drop), m_rows.end());
        m_rows.erase(m_rows.end() - qsizetype(drop), m_rows.end());
        if (m_pos >= int(m_rows.size()))
            m_pos = int(m_rows.size()) - 1;
        m_atEnd = false;
    }
}

size_t ViewCursor::extendForward()
{
    if (m_atEnd)
        return 0;
    std::vector<Row> rows;
    // After the last row read (a row appended here has no key yet).
    const auto read = std::find_if(m_rows.rbegin(), m_rows.rend(), [](const Row &r) { return !r.keys.empty(); });
    const bool ok = read == m_rows.rend()
                        ? readPage(Page::First, {}, 0, 0, &rows, nullptr)
                        : readPage(Page::After, read->keys, int(m_keyset->order.size()), 0, &rows, nullptr);
    if (!ok)
        return 0;
    m_atEnd = rows.size() < size_t(m_fetchSize);
    adopt(rows);
    const size_t before = m_rows.size();
    std::move(rows.begin(), rows.end(), std::back_inserter(m_rows));
    if (m_atEnd)
        attachAppended();
    const size_t added = m_rows.size() - before;
    trimWindow(true);
    return added;
}

size_t ViewCursor::extendBackward()
{
    if (m_atStart || m_rows.empty() || m_rows.front().keys.empty())
        return 0;
    std::vector<Row> rows;
    if (!readPage(Page::Before, m_rows.front().keys, int(m_keyset->order.size()), 0, &rows, nullptr))
        return 0;
    const size_t read = rows.size();
    adopt(rows);
    const size_t added = rows.size();
    if (read < size_t(m_fetchSize)) {
        m_atStart = true;
        m_offset = 0;
    } else if (m_offset >= 0) {
        m_offset -= qint64(added);
    }
    m_rows.insert(m_rows.begin(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    if (m_pos >= 0)
        m_pos += int(added);
    trimWindow(false);
    return added;
}

void ViewCursor::release(std::vector<Row>::iterator from, std::vector<Row>::iterator to)
{
    if (!m_view.sendUpdates)
        return; // a read-only list keeps nothing of what it showed
    for (auto it = from; it != to; ++it)
        if (unfinished(*it))
            m_held.push_back(std::move(*it));
}

void ViewCursor::adopt(std::vector<Row> &rows)
{
    if (!m_view.sendUpdates)
        return;
    auto same = [](const Row &a, const Row &stored) {
        return (a.recno != 0 && a.recno == stored.recno) || (a.pendingRecno != 0 && a.pendingRecno == stored.recno);
    };
    std::vector<Row> out;
    out.reserve(rows.size());
    for (Row &r : rows) {
        if (std::any_of(m_rows.begin(), m_rows.end(), [&](const Row &w) { return same(w, r); }))
            continue;
        const auto held = std::find_if(m_held.begin(), m_held.end(), [&](const Row &h) { return same(h, r); });
        if (held == m_held.end()) {
            out.push_back(std::move(r));
            continue;
        }
        Row kept = std::move(*held);
        m_held.erase(held);
        kept.keys = std::move(r.keys); // where the row stands in the table now
        out.push_back(std::move(kept));
    }
    rows = std::move(out);
}

void ViewCursor::attachAppended()
{
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (it->state == Row::Appended || it->state == Row::AppendedDeleted) {
            m_rows.push_back(std::move(*it));
            it = m_held.erase(it);
        } else {
            ++it;
        }
    }
}

qint64 ViewCursor::unwrittenDelta() const
{
    qint64 n = 0;
    for (const auto *rows : {&m_rows, &m_held})
        for (const Row &r : *rows)
            if (!r.pending)
                n += r.state == Row::Appended ? 1 : r.state == Row::Deleted ? -1 : 0;
            else if (r.state == Row::AppendedDeleted && r.pendingRecno != 0)
                --n; // inserted by the open transaction, its delete not written yet
    return n;
}

int ViewCursor::leadingOrderField() const
{
    if (!m_keyset || m_keyset->seekable < 1)
        return -1;
    QString name = m_keyset->order.first();
    name = name.mid(name.lastIndexOf(u'.') + 1).remove(u'"').trimmed();
    return fieldIndex(name);
}

bool ViewCursor::ordersFirstBy(const QString &field) const
{
    const int f = fieldIndex(field);
    return f >= 0 && leadingOrderField() == f && !m_keyset->desc.empty() && !m_keyset->desc.front();
}

bool ViewCursor::keyFor(const QVariantList &key, std::vector<KeyValue> *out) const
{
    const Keyset &k = *m_keyset;
    if (key.isEmpty() || key.size() > k.seekable)
        return false;
    for (int i = 0; i < key.size(); ++i) {
        // An order expression naming a view field takes the field's rules (width, decimals, date form).
        QString name = k.order[i];
        name = name.mid(name.lastIndexOf(u'.') + 1).remove(u'"').trimmed();
        const int f = fieldIndex(name);
        QVariant stored = key[i];
        if (f >= 0) {
            QVariant n;
            if (!normalize(key[i], m_fields[size_t(f)], &n, nullptr))
                return false;
            stored = storedForm(n, m_fields[size_t(f)]);
        }
        out->push_back(keyValue(stored));
    }
    return true;
}

qint64 ViewCursor::countRows(const std::vector<KeyValue> *before) const
{
    const Keyset &k = *m_keyset;
    const QString where = before              ? keysetWhere(int(before->size()), false, false)
                          : k.where.isEmpty() ? QString()
                                              : u" WHERE "_s + k.where;
    // The view's tables and condition alone: the columns it shows (joined names …) are not computed. A
    // select list holding parameters stays, so that they keep their numbers.
    const QString sql = k.listHasMarks
                            ? u"SELECT COUNT(*) FROM (SELECT %1 FROM %2%3)"_s.arg(k.list, k.from.trimmed(), where)
                            : u"SELECT COUNT(*) FROM %1%2"_s.arg(k.from.trimmed(), where);
    Statement st = m_session.database().prepare(sql);
    if (!st)
        return -1;
    bindViewParameters(st, m_params);
    if (before)
        for (size_t i = 0; i < before->size(); ++i)
            bindKey(st.get(), k.marks + 1 + int(i), (*before)[i]);
    return st.step() ? sqlite3_column_int64(st.get(), 0) : -1;
}

qint64 ViewCursor::windowOffset() const
{
    // The rows before the window, counted once (a window of rows appended here alone starts the list).
    if (m_offset < 0)
        m_offset = m_rows.empty() || m_rows.front().keys.empty() ? 0 : countRows(&m_rows.front().keys);
    return m_offset;
}

const std::vector<QVariant> &ViewCursor::originalOf(const Row &row)
{
    return row.original.empty() ? row.current : row.original;
}

bool ViewCursor::visible(const Row &row) const
{
    return row.state != Row::Deleted && row.state != Row::AppendedDeleted;
}

bool ViewCursor::leaveRow(QString *error)
{
    if (m_buffering != Buffering::Row || m_pos < 0 || size_t(m_pos) >= m_rows.size())
        return true;
    // A row written inside the open transaction and not changed since is not written again (its own write
    // would then look like another user's change).
    const Row &r = m_rows[size_t(m_pos)];
    if (r.state == Row::Clean || (r.pending && !r.touched))
        return true;
    return tableUpdate(false, false, error);
}

bool ViewCursor::first()
{
    if (!leaveRow(nullptr))
        return false;
    if (pagedByKey() && !m_atStart)
        loadWindow(Page::First, {}, 0, 0);
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (visible(m_rows[i])) {
            m_pos = int(i);
            m_bof = false;
            return true;
        }
    m_pos = -1;
    m_bof = true;
    return false;
}

bool ViewCursor::last()
{
    if (!leaveRow(nullptr))
        return false;
    if (pagedByKey()) {
        if (!m_atEnd)
            loadWindow(Page::Last, {}, 0, 0);
    } else {
        while (!m_atEnd && ensureRow(m_rows.size())) {
        }
    }
    for (size_t i = m_rows.size(); i-- > 0;)
        if (visible(m_rows[i])) {
            m_pos = int(i);
            m_bof = false;
            return true;
        }
    m_pos = -1;
    m_bof = true;
    return false;
}

bool ViewCursor::next()
{
    if (m_pos < 0)
        return false;
    m_gone = -1;
    if (!leaveRow(nullptr))
        return false;
    // A row deleted and removed for good as it was left: on from the row that followed it.
    const size_t from = m_pos >= 0 ? size_t(m_pos) + 1 : m_gone >= 0 ? size_t(m_gone) : m_rows.size();
    m_gone = -1;
    if (pagedByKey()) {
        for (size_t i = from;; ++i) {
            if (i >= m_rows.size()) {
                const size_t before = m_rows.size();
                const size_t added = extendForward();
                if (added == 0)
                    break;
                i -= before + added - m_rows.size(); // rows the window dropped at its front
            }
            if (visible(m_rows[i])) {
                m_pos = int(i);
                m_bof = false;
                return true;
            }
        }
        m_pos = -1; // eof, the window still ends with the last rows
        return false;
    }
    for (size_t i = from; ensureRow(i); ++i)
        if (visible(m_rows[i])) {
            m_pos = int(i);
            m_bof = false;
            return true;
        }
    m_pos = -1; // eof
    return false;
}

bool ViewCursor::previous()
{
    m_gone = -1;
    if (!leaveRow(nullptr))
        return false;
    // From eof the last row; from a row removed for good as it was left, the row before it.
    size_t start = m_pos >= 0 ? size_t(m_pos) : m_gone >= 0 ? size_t(m_gone) : m_rows.size();
    m_gone = -1;
    for (;;) {
        for (size_t i = start; i-- > 0;)
            if (visible(m_rows[i])) {
                m_pos = int(i);
                m_bof = false;
                return true;
            }
        const size_t added = pagedByKey() ? extendBackward() : 0;
        if (added == 0)
            break;
        start = m_pos >= 0 ? size_t(m_pos) : std::min(start + added, m_rows.size());
    }
    m_bof = true;
    return false;
}

bool ViewCursor::eof() const
{
    return m_pos < 0;
}
bool ViewCursor::bof() const
{
    return m_bof;
}

qint64 ViewCursor::recno() const
{
    if (m_pos < 0)
        return 0;
    const Row &r = m_rows[size_t(m_pos)];
    return r.recno;
}

qint64 ViewCursor::rowCount() const
{
    if (!m_atStart || !m_atEnd) {
        // The stored rows, with the rows this cursor appended or deleted and has not written yet.
        if (m_total < 0) {
            if (m_keyset && paged()) {
                m_total = countRows(nullptr);
            } else {
                Statement st =
                    m_session.database().prepare(u"SELECT COUNT(*) FROM (%1)"_s.arg(schema::viewSelect(m_view)));
                if (st) {
                    bindViewParameters(st, m_params);
                    m_total = st.step() ? sqlite3_column_int64(st.get(), 0) : -1;
                }
            }
        }
        return std::max(m_total + unwrittenDelta(), qint64(m_rows.size()));
    }
    qint64 n = 0;
    for (const Row &r : m_rows)
        n += visible(r) ? 1 : 0;
    return n;
}

int ViewCursor::position() const
{
    if (m_pos < 0)
        return -1;
    int p = 0;
    for (int i = 0; i < m_pos; ++i)
        p += visible(m_rows[size_t(i)]) ? 1 : 0;
    return int(windowOffset()) + p;
}

ViewCursor::Place ViewCursor::place() const
{
    Place p;
    if (m_pos < 0)
        return p;
    const Row &row = m_rows[size_t(m_pos)];
    if (pagedByKey()) {
        p.key = row.keys;
        // A row this cursor appended and wrote has no key yet: the stored row gives it.
        if (p.key.empty() && row.recno > 0 && m_keyset->recnoLast) {
            const Keyset &k = *m_keyset;
            QStringList keys;
            for (int i = 0; i < int(k.order.size()); ++i)
                keys << u"(%1) AS __k%2"_s.arg(k.order[i]).arg(i);
            Statement s = m_session.database().prepare(
                u"SELECT %1, %2 FROM %3 WHERE %4(%5) = ?%6"_s
                    .arg(k.list.trimmed(), keys.join(u", "_s), k.from.trimmed(),
                         k.where.isEmpty() ? QString() : u'(' + k.where + u") AND "_s, k.order.last())
                    .arg(k.marks + 1));
            std::vector<Row> stored;
            if (s) {
                bindViewParameters(s, m_params);
                sqlite3_bind_int64(s.get(), k.marks + 1, row.recno);
                if (readRows(s, int(k.order.size()), &stored, nullptr) && !stored.empty())
                    p.key = stored.front().keys;
            }
        }
        if (!p.key.empty())
            return p;
    }
    p.position = position();
    return p;
}

bool ViewCursor::goAfter(const Place &place)
{
    if (place.key.empty())
        return place.position >= 0 && goPosition(place.position);
    if (!leaveRow(nullptr))
        return false;
    m_gone = -1;
    // The page after the key, as a Page Down past the window reads it: the rows before it are read again only
    // when the pointer goes back there.
    if (pagedByKey() && loadWindow(Page::After, place.key, int(place.key.size()), 0))
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (visible(m_rows[i])) {
                m_pos = int(i);
                m_bof = false;
                return true;
            }
    m_pos = -1;
    return false;
}

bool ViewCursor::goPosition(int position)
{
    if (!leaveRow(nullptr) || position < 0)
        return false;
    const bool byKey = pagedByKey();
    qint64 p = byKey ? windowOffset() : 0;
    for (size_t i = 0; (byKey ? i < m_rows.size() : ensureRow(i)) && p <= position; ++i) {
        if (!visible(m_rows[i]))
            continue;
        if (p == position) {
            m_pos = int(i);
            m_bof = false;
            return true;
        }
        ++p;
    }
    // Outside the window of a view read by key: a jump to a position (a scroll bar) reads the page there. A
    // position on the last page (Ctrl+End) reads that page backwards from the end: an order without an index
    // would otherwise sort every row up to the offset.
    if (!byKey)
        return false;
    if (m_total >= 0 && position < m_total && position >= m_total - m_fetchSize && loadWindow(Page::Last, {}, 0, 0)) {
        if (m_offset >= 0) {
            p = m_offset;
            for (size_t i = 0; i < m_rows.size(); ++i)
                if (visible(m_rows[i]) && p++ == position) {
                    m_pos = int(i);
                    return true;
                }
        }
        // The stored rows changed meanwhile: the page at the position, as the count now stands.
    }
    if (loadWindow(Page::At, {}, 0, position))
        return true;
    // Past the stored rows: rows appended here and not yet written follow the last page.
    const bool appended =
        std::any_of(m_held.begin(), m_held.end(), [](const Row &r) { return r.state == Row::Appended; });
    if (!appended || !loadWindow(Page::Last, {}, 0, 0))
        return false;
    p = windowOffset();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (!visible(m_rows[i]))
            continue;
        if (p++ == position) {
            m_pos = int(i);
            return true;
        }
    }
    m_pos = -1;
    return false;
}

bool ViewCursor::skip(int rows)
{
    for (int i = 0; i < rows; ++i)
        if (!next()) {
            last();
            return false;
        }
    for (int i = 0; i > rows; --i)
        if (!previous())
            return false;
    return true;
}

bool ViewCursor::softSeek(const QVariantList &key)
{
    std::vector<KeyValue> k;
    if (!pagedByKey() || !keyFor(key, &k) || !leaveRow(nullptr))
        return false;
    bool found = false;
    if (!m_view.sendUpdates && sortsEveryRow() && seekInOnePass(k, &found))
        return found;
    if (!loadWindow(Page::From, k, int(k.size()), 0)) {
        // Past the last row: eof, holding the last page so that the pointer can go back from there.
        if (!m_atEnd || m_rows.empty())
            loadWindow(Page::Last, {}, 0, 0);
        m_pos = -1;
        m_bof = false;
        return false;
    }
    for (size_t i = 0; i < k.size(); ++i)
        if (!(m_rows.front().keys[i] == k[i]))
            return false;
    return true;
}

bool ViewCursor::locate(const QString &field, const QVariant &value)
{
    const int f = fieldIndex(field);
    if (f < 0)
        return false;
    QVariant want;
    if (!normalize(value, m_fields[size_t(f)], &want, nullptr))
        return false;
    const QVariant key = storedForm(want, m_fields[size_t(f)]);
    auto matches = [&](const Row &r) {
        return visible(r) && storedForm(r.current[size_t(f)], m_fields[size_t(f)]) == key;
    };
    if (pagedByKey()) {
        // From the first row page by page, holding a few pages at a time.
        std::vector<KeyValue> anchor;
        qint64 anchorOffset = -1;
        if (m_pos >= 0) {
            if (!leaveRow(nullptr))
                return false;
            anchor = m_rows[size_t(m_pos)].keys;
            anchorOffset = m_offset >= 0 ? m_offset + m_pos : -1;
        }
        // On the view's leading order field the rows from the value on, one page (the first exact match in
        // the order is there); on another field the pages from the first row.
        std::vector<KeyValue> k;
        const bool byValue = leadingOrderField() == f && keyFor({want}, &k);
        if (byValue)
            loadWindow(Page::From, k, 1, 0); // none from the value on: none of the rows held matches either
        else if (!m_atStart)
            loadWindow(Page::First, {}, 0, 0);
        for (size_t i = 0;; ++i) {
            if (i >= m_rows.size()) {
                const size_t before = m_rows.size();
                const size_t added = byValue ? 0 : extendForward();
                if (added == 0)
                    break;
                i -= before + added - m_rows.size();
            }
            if (matches(m_rows[i])) {
                m_pos = int(i);
                m_bof = false;
                return true;
            }
        }
        // Not found: the pointer stays on its row.
        if (!anchor.empty() && loadWindow(Page::From, anchor, int(anchor.size()), 0))
            m_offset = anchorOffset;
        return false;
    }
    for (size_t i = 0; ensureRow(i); ++i) {
        if (matches(m_rows[i])) {
            if (!leaveRow(nullptr))
                return false;
            m_pos = int(i);
            m_bof = false;
            return true;
        }
    }
    return false;
}

QVariant ViewCursor::value(int field) const
{
    if (field < 0 || size_t(field) >= m_fields.size())
        return {};
    if (m_pos < 0)
        return emptyValue(m_fields[size_t(field)]);
    return m_rows[size_t(m_pos)].current[size_t(field)];
}

QVariant ViewCursor::valueAt(int position, int field)
{
    if (field < 0 || size_t(field) >= m_fields.size() || position < 0)
        return {};
    if (pagedByKey())
        return pagedValueAt(position, field);
    int p = 0;
    for (size_t i = 0; ensureRow(i); ++i) {
        if (!visible(m_rows[i]))
            continue;
        if (p == position)
            return m_rows[i].current[size_t(field)];
        ++p;
    }
    return {};
}

// A row of a view read by key, counted from the first row of the query: from the window when it holds the
// row, else from a few pages kept beside it (the rows a grid shows above or below the window, or where its
// scroll bar was dragged), read by key next to the window and by offset further away. The pointer and the
// window stay as they are.
QVariant ViewCursor::pagedValueAt(int position, int field)
{
    const qint64 start = windowOffset();
    qint64 p = start;
    for (const Row &r : m_rows) {
        if (!visible(r))
            continue;
        if (p == position)
            return r.current[size_t(field)];
        ++p;
    }
    const qint64 end = p; // one past the window's last row
    for (const PeekPage &page : m_peek)
        if (position >= page.offset && position < page.offset + qint64(page.rows.size()))
            return page.rows[size_t(position - page.offset)].current[size_t(field)];
    PeekPage page;
    const int m = int(m_keyset->order.size());
    bool ok = false;
    if (position >= end && position < end + m_fetchSize && !m_rows.empty() && !m_rows.back().keys.empty() && !m_atEnd) {
        ok = readPage(Page::After, m_rows.back().keys, m, 0, &page.rows, nullptr);
        page.offset = end;
    } else if (position < start && position >= start - m_fetchSize && !m_rows.empty() && !m_rows.front().keys.empty()) {
        ok = readPage(Page::Before, m_rows.front().keys, m, 0, &page.rows, nullptr);
        page.offset = start - qint64(page.rows.size());
    } else {
        page.offset = qint64(position) - qint64(position) % m_fetchSize;
        ok = readPage(Page::At, {}, 0, page.offset, &page.rows, nullptr);
    }
    if (!ok || page.rows.empty() || position < page.offset || position >= page.offset + qint64(page.rows.size())) {
        // Past the stored rows: the rows appended here and kept aside while the window stands elsewhere.
        std::vector<const Row *> appended;
        for (const Row &r : m_held)
            if (r.state == Row::Appended && !r.pending)
                appended.push_back(&r);
        const qint64 from = rowCount() - qint64(appended.size());
        if (!appended.empty() && position >= from && position - from < qint64(appended.size()))
            return appended[size_t(position - from)]->current[size_t(field)];
        return {};
    }
    // A row kept aside shows its entries, not what is stored.
    for (Row &r : page.rows)
        for (const Row &h : m_held)
            if (h.recno != 0 && h.recno == r.recno)
                r.current = h.current;
    const QVariant out = page.rows[size_t(position - page.offset)].current[size_t(field)];
    if (m_peek.size() >= 4)
        m_peek.erase(m_peek.begin());
    m_peek.push_back(std::move(page));
    return out;
}

QVariant ViewCursor::originalValue(int field) const
{
    if (field < 0 || size_t(field) >= m_fields.size() || m_pos < 0)
        return {};
    return originalOf(m_rows[size_t(m_pos)])[size_t(field)];
}

bool ViewCursor::setValue(int field, const QVariant &v, QString *error)
{
    if (field < 0 || size_t(field) >= m_fields.size())
        return fail(error, u"欄位不存在"_s);
    if (m_pos < 0)
        return fail(error, u"沒有目前的記錄"_s);
    QVariant n;
    if (!normalize(v, m_fields[size_t(field)], &n, error))
        return false;
    Row &r = m_rows[size_t(m_pos)];
    m_peek.clear();
    r.touched = r.pending;
    if (r.original.empty())
        r.original = r.current; // first change: keep what was read, for the conflict check and revert
    r.current[size_t(field)] = n;
    if (r.state == Row::Clean)
        r.state = Row::Modified;
    return true;
}

void ViewCursor::appendRow()
{
    leaveRow(nullptr);
    // A new row of an updatable view follows the last stored row: the window goes to the last page.
    if (m_view.sendUpdates && pagedByKey() && !m_atEnd)
        loadWindow(Page::Last, {}, 0, 0);
    m_peek.clear();
    Row r;
    for (const FieldDef &f : m_fields)
        r.current.push_back(emptyValue(f));
    r.original = r.current;
    r.state = Row::Appended;
    m_rows.push_back(std::move(r));
    m_pos = int(m_rows.size()) - 1;
    m_bof = false;
}

bool ViewCursor::deleteRow(QString *error)
{
    if (m_pos < 0)
        return fail(error, u"沒有目前的記錄"_s);
    Row &r = m_rows[size_t(m_pos)];
    m_peek.clear();
    r.touched = r.pending;
    // The pointer stays on the deleted row until it moves, so an update of "the current row" removes it.
    r.state = r.state == Row::Appended ? Row::AppendedDeleted : Row::Deleted;
    return true;
}

bool ViewCursor::isRowModified() const
{
    return m_pos >= 0 && m_rows[size_t(m_pos)].state != Row::Clean;
}

bool ViewCursor::isModified() const
{
    for (const auto *rows : {&m_rows, &m_held})
        for (const Row &r : *rows)
            if (r.state != Row::Clean)
                return true;
    return false;
}

bool ViewCursor::writeRow(Row &row, bool force, QString *error)
{
    Database &db = m_session.database();
    const QString table = q(m_base->name);
    switch (row.state) {
    case Row::Clean:
        return true;
    case Row::AppendedDeleted:
        if (row.pending && row.pendingRecno != 0) {
            // Inserted by an earlier write of the transaction still open: that row goes again.
            if (!db.exec(u"DELETE FROM %1 WHERE recno = ?"_s.arg(table), {row.pendingRecno}, error))
                return false;
            row.pendingRecno = 0;
        }
        return true;
    case Row::Modified: {
        // Written already inside the open transaction: the table holds that write, not what was read.
        const std::vector<QVariant> &stored = row.pending && !row.written.empty() ? row.written : originalOf(row);
        std::vector<int> changed; // view fields whose stored form changed
        QStringList sets, checks;
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const int b = m_fieldToBase[i];
            if (b < 0)
                continue;
            const FieldDef &bf = m_base->fields[size_t(b)];
            if (storedForm(row.current[i], bf) == storedForm(stored[i], bf))
                continue;
            changed.push_back(int(i));
            sets << q(bf.name) + u" = ?"_s;
            checks << q(bf.name) + u" = ?"_s;
        }
        if (changed.empty())
            return true;
        QString sql = u"UPDATE %1 SET %2 WHERE recno = ?"_s.arg(table, sets.join(u','));
        if (!force)
            sql += u" AND "_s + checks.join(u" AND "_s);
        Statement s = db.prepare(sql, error);
        if (!s)
            return false;
        int idx = 1;
        for (int i : changed)
            bindStored(s.get(), idx++, row.current[size_t(i)], m_base->fields[size_t(m_fieldToBase[size_t(i)])]);
        sqlite3_bind_int64(s.get(), idx++, row.recno);
        if (!force)
            for (int i : changed)
                bindStored(s.get(), idx++, stored[size_t(i)], m_base->fields[size_t(m_fieldToBase[size_t(i)])]);
        s.step();
        if (!s.ok())
            return fail(error, s.error());
        if (db.changes() == 0)
            return fail(error, u"資料已被其他使用者變更或刪除"_s);
        return true;
    }
    case Row::Appended: {
        if (row.pending && row.pendingRecno != 0) {
            // Inserted already by an earlier write of the transaction still open: that row takes the changes.
            return updateEveryField(row, row.pendingRecno, error);
        }
        // The INSERT of every updatable field is the same for each new row: made once, run from the cache.
        if (m_insertSql.isEmpty()) {
            QStringList cols, marks;
            for (size_t i = 0; i < m_fields.size(); ++i)
                if (const int b = m_fieldToBase[i]; b >= 0) {
                    cols << q(m_base->fields[size_t(b)].name);
                    marks << u"?"_s;
                }
            m_insertSql = cols.isEmpty()
                              ? u"INSERT INTO %1 DEFAULT VALUES"_s.arg(table)
                              : u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, cols.join(u','), marks.join(u','));
        }
        Statement s = db.prepare(m_insertSql, error);
        if (!s)
            return false;
        int idx = 1;
        for (size_t i = 0; i < m_fields.size(); ++i)
            if (const int b = m_fieldToBase[i]; b >= 0)
                bindStored(s.get(), idx++, row.current[i], m_base->fields[size_t(b)]);
        s.step();
        if (!s.ok())
            return fail(error, s.error());
        row.pendingRecno = db.lastInsertRowid();
        return true;
    }
    case Row::Deleted: {
        QString sql = u"DELETE FROM %1 WHERE recno = ?"_s.arg(table);
        QVariantList params{row.recno};
        if (!force) {
            for (const QString &k : m_view.keyFields) {
                const int vi = fieldIndex(k);
                const int b = vi < 0 ? -1 : m_base->fieldIndex(k);
                if (b < 0)
                    continue;
                sql += u" AND %1 = ?"_s.arg(q(m_base->fields[size_t(b)].name));
                params << storedForm(originalOf(row)[size_t(vi)], m_base->fields[size_t(b)]);
            }
        }
        if (!db.exec(sql, params, error))
            return false;
        if (!force && db.changes() == 0 &&
            db.scalar(u"SELECT COUNT(*) FROM %1 WHERE recno = ?"_s.arg(table), {row.recno}).toLongLong() > 0)
            return fail(error, u"資料已被其他使用者變更"_s);
        return true;
    }
    }
    return true;
}

bool ViewCursor::tableUpdate(bool allRows, bool force, QString *error)
{
    if (!m_view.sendUpdates || !m_base)
        return fail(error, u"檢視 %1 不可更新"_s.arg(m_view.name));
    std::vector<Row *> todo;
    if (allRows) {
        for (auto *rows : {&m_rows, &m_held})
            for (Row &r : *rows)
                if (r.state != Row::Clean)
                    todo.push_back(&r);
    } else if (m_pos >= 0 && m_rows[size_t(m_pos)].state != Row::Clean) {
        todo.push_back(&m_rows[size_t(m_pos)]);
    }
    if (todo.empty())
        return true;
    m_peek.clear();

    Database &db = m_session.database();
    const bool own = !db.inTransaction();
    // A save of this view alone writes the base table's database only: it commits with that file's syncs.
    const QString home = db.databaseOf(m_base->name);
    if (own && !db.begin(home.isEmpty() ? QStringList() : QStringList{home}, error))
        return false;
    if (!m_pendingHook) {
        m_pendingHook = true;
        std::weak_ptr<int> alive = m_alive;
        db.onTransactionEnd([this, alive](bool committed) {
            if (alive.lock())
                finalise(committed);
        });
    }
    for (Row *row : todo) {
        Row &r = *row;
        const bool inserts = r.state == Row::Appended && !r.pending;
        const bool deletes = (r.state == Row::Deleted && !r.pending) ||
                             (r.state == Row::AppendedDeleted && r.pending && r.pendingRecno != 0);
        if (!writeRow(r, force, error)) {
            if (own)
                db.rollback();
            return false;
        }
        // The stored count as this connection sees it now (put back if the transaction rolls back).
        if (m_total >= 0)
            m_total += inserts ? 1 : deletes ? -1 : 0;
        r.pending = true;
        r.touched = false;
        if (r.state == Row::Appended || r.state == Row::Modified)
            r.written = r.current;
    }
    if (own)
        return db.commit(error);
    return true;
}

void ViewCursor::finalise(bool committed)
{
    m_pendingHook = false;
    m_peek.clear();
    // Rows kept aside: once stored for good the table holds them as they are; after a rollback they stay.
    bool aside = false;
    for (auto it = m_held.begin(); it != m_held.end();) {
        Row &r = *it;
        if (!r.pending) {
            ++it;
            continue;
        }
        if (!committed) {
            undoPending(r);
            ++it;
            continue;
        }
        aside = aside || r.state != Row::Modified;
        if (keepUnwritten(r)) {
            ++it;
            continue;
        }
        it = m_held.erase(it);
    }
    // A row stored or removed outside the window may stand before it.
    if (aside && !m_atStart)
        m_offset = -1;
    const Row *keepRow = m_pos >= 0 ? &m_rows[size_t(m_pos)] : nullptr;
    std::vector<Row> rows;
    rows.reserve(m_rows.size());
    int newPos = -1;
    m_gone = -1;
    for (Row &r : m_rows) {
        const bool wasCurrent = &r == keepRow;
        if (r.pending && !committed) {
            undoPending(r);
        } else if (r.pending && !keepUnwritten(r)) {
            const Row::State state = r.state;
            const qint64 inserted = r.pendingRecno;
            r.pending = false;
            r.touched = false;
            r.pendingRecno = 0;
            r.written.clear();
            if (state == Row::Deleted || state == Row::AppendedDeleted) {
                if (wasCurrent)
                    m_gone = int(rows.size());
                continue; // gone from the table and from the buffer
            }
            if (state == Row::Appended)
                r.recno = inserted;
            r.state = Row::Clean;
            r.original.clear();
        }
        if (wasCurrent)
            newPos = int(rows.size());
        rows.push_back(std::move(r));
    }
    m_rows = std::move(rows);
    // A current row deleted for good leaves the pointer at the end; the window requeries and moves on.
    m_pos = newPos;
}

void ViewCursor::undoPending(Row &r)
{
    // The stored count as it was before the transaction: its insert (still standing) and its delete go back.
    if (m_total >= 0)
        m_total += (r.state == Row::Appended || r.state == Row::AppendedDeleted) && r.pendingRecno != 0 ? -1
                   : r.state == Row::Deleted                                                            ? 1
                                                                                                        : 0;
    r.pending = false;
    r.touched = false;
    r.pendingRecno = 0;
    r.written.clear();
}

bool ViewCursor::keepUnwritten(Row &r)
{
    if (!r.touched)
        return false;
    const bool inserted = r.pendingRecno != 0;
    switch (r.state) {
    case Row::Appended:
    case Row::Modified:
        if (r.state == Row::Appended)
            r.recno = r.pendingRecno;
        r.state = Row::Modified;
        break;
    case Row::AppendedDeleted:
        if (!inserted)
            return false; // its delete was written: nothing of it is stored
        r.recno = r.pendingRecno;
        r.state = Row::Deleted;
        break;
    default:
        return false;
    }
    r.original = std::move(r.written);
    r.pending = false;
    r.touched = false;
    r.pendingRecno = 0;
    r.written.clear();
    return true;
}

void ViewCursor::tableRevert(bool allRows)
{
    m_peek.clear();
    auto revert = [](Row &r) {
        if (!r.original.empty())
            r.current = std::move(r.original);
        r.original.clear();
        r.state = Row::Clean;
    };
    if (!allRows) {
        if (m_pos < 0)
            return;
        Row &r = m_rows[size_t(m_pos)];
        if (r.state == Row::Appended || r.state == Row::AppendedDeleted) {
            m_rows.erase(m_rows.begin() + m_pos);
            m_pos = -1;
            first();
            return;
        }
        revert(r);
        return;
    }
    std::vector<Row> rows;
    for (Row &r : m_rows) {
        if (r.state == Row::Appended || r.state == Row::AppendedDeleted)
            continue;
        revert(r);
        rows.push_back(std::move(r));
    }
    // Rows kept aside are as stored again: the table's copy serves once the window reaches them.
    std::erase_if(m_held, [&](Row &r) {
        if (r.state == Row::Appended || r.state == Row::AppendedDeleted)
            return true;
        revert(r);
        return !r.pending;
    });
    const int oldPos = m_pos;
    m_rows = std::move(rows);
    m_pos = m_rows.empty() ? -1 : std::min(std::max(oldPos, 0), int(m_rows.size()) - 1);
    m_bof = m_rows.empty();
}

} // namespace engine
