#include "documentfloor.h"

#include "windowbench.h"

#include "engine/catalogue.h"
#include "engine/database.h"

#include <sqlite3.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace bench {

namespace {

constexpr const char *kWho = "documentfloor";

void exec(sqlite3 *h, const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &message) != SQLITE_OK)
        die(kWho, QString::fromUtf8(message));
}

QStringList columnsOf(engine::Database &db, const QString &table)
{
    const engine::TableDef *t = db.table(table);
    if (!t)
        die(kWho, u"no table "_s + table);
    QStringList out;
    for (const engine::FieldDef &f : t->fields)
        out << f.name;
    return out;
}

qint64 scaleOf(engine::Database &db, const QString &table, const QString &field)
{
    const engine::TableDef *t = db.table(table);
    const engine::FieldDef *f = t ? t->field(field) : nullptr;
    if (!f)
        die(kWho, u"no field "_s + table + u'.' + field);
    qint64 scale = 1;
    for (int d = f->decimals; d > 0; --d)
        scale *= 10;
    return scale;
}

QString joined(const QStringList &names, const QString &each, const QString &glue)
{
    QStringList out;
    for (const QString &n : names)
        out << QString(each).replace(u"%"_s, n);
    return out.join(glue);
}

} // namespace

// A prepared statement of the floor, finalised when it goes out of scope; every failure ends the run.
class DocumentFloor::Stmt
{
public:
    Stmt(sqlite3 *h, const QString &sql) : m_h(h)
    {
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &m_st, nullptr) != SQLITE_OK)
            die(kWho, QString::fromUtf8(sqlite3_errmsg(h)) + u" in: "_s + sql);
    }
    ~Stmt() { sqlite3_finalize(m_st); }
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;

    void bind(int i, const QVariant &v)
    {
        if (!v.isValid())
            sqlite3_bind_null(m_st, i);
        else if (v.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(m_st, i, v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(m_st, i, v.toDouble());
        else {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_text(m_st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
    }
    void reset()
    {
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
    }
    bool row()
    {
        const int rc = sqlite3_step(m_st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            die(kWho, QString::fromUtf8(sqlite3_errmsg(m_h)));
        return rc == SQLITE_ROW;
    }
    void done()
    {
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
            return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(m_st, i)),
                              sqlite3_column_bytes(m_st, i));
        }
    }
    int columns() const { return sqlite3_column_count(m_st); }

private:
    sqlite3 *m_h;
    sqlite3_stmt *m_st = nullptr;
};

DocumentFloor::DocumentFloor(engine::Database &db, documents::DocumentKindRules kind, QString quantityField)
    : m_h(db.handle()), m_kind(std::move(kind)), m_quantityField(std::move(quantityField)),
      m_headerColumns(columnsOf(db, m_kind.headerTable)), m_lineColumns(columnsOf(db, m_kind.itemTable)),
      m_lineScale(scaleOf(db, m_kind.itemTable, m_quantityField)),
      m_warehouseScale(scaleOf(db, u"DGOODS"_s, u"quantity"_s)), m_goodsScale(scaleOf(db, u"GOODS"_s, u"quantity"_s)),
      m_counterScale(m_kind.counter.empty() ? 1 : scaleOf(db, u"CGOODS"_s, u"tradeqty"_s))
{
}

DocumentFloor::~DocumentFloor() = default;

DocumentFloor::Stmt &DocumentFloor::cached(const QString &sql)
{
    std::unique_ptr<Stmt> &st = m_statements[sql];
    if (!st)
        st = std::make_unique<Stmt>(m_h, sql);
    st->reset();
    return *st;
}

DocumentFloor::Document DocumentFloor::read(const QString &number)
{
    Document doc;
    Stmt &h = cached(u"SELECT %1 FROM %2 WHERE %3 = ? ORDER BY recno LIMIT 1"_s.arg(
        joined(m_headerColumns, u"\"%\""_s, u", "_s), m_kind.headerTable, m_kind.keyField));
    h.bind(1, number.toUtf8());
    if (!h.row())
        die(kWho, u"no stored "_s + m_kind.headerTable + u' ' + number);
    for (int i = 0; i < h.columns(); ++i)
        doc.header.values.push_back(h.value(i));
    Stmt &l = cached(u"SELECT %1 FROM %2 WHERE %3 = ? ORDER BY recno"_s.arg(joined(m_lineColumns, u"\"%\""_s, u", "_s),
                                                                            m_kind.itemTable, m_kind.keyField));
    l.bind(1, number.toUtf8());
    while (l.row()) {
        Row r;
        for (int i = 0; i < l.columns(); ++i)
            r.values.push_back(l.value(i));
        doc.lines.push_back(std::move(r));
    }
    return doc;
}

void DocumentFloor::takeNew(const QString &number)
{
    m_new = read(number);
}

void DocumentFloor::takeEdited(const QString &number)
{
    m_edited = read(number);
    if (m_edited.lines.size() != m_new.lines.size())
        die(kWho, u"the edit changed the number of lines: the floor edits lines in place"_s);
}

DocumentFloor::Times DocumentFloor::run(const QString &number)
{
    const QByteArray key = number.toUtf8();
    Times t;
    t.save = save(key);
    t.edit = edit(key);
    t.remove = remove(key);
    return t;
}

void DocumentFloor::move(const Row &line, const Row &header, qint64 units, int sign)
{
    if (units == 0)
        return;
    const QVariant goods = line.values[size_t(m_lineColumns.indexOf(u"goodno"_s))];
    const auto fieldOf = [&](const QString &lineField, const QString &headerField) {
        return lineField.isEmpty() ? header.values[size_t(m_headerColumns.indexOf(headerField))]
                                   : line.values[size_t(m_lineColumns.indexOf(lineField))];
    };
    for (const documents::StockStep &s : m_kind.stock) {
        if (s.list != documents::LineList::Lines)
            continue;
        const qint64 delta = sign * s.sign * units * m_warehouseScale / m_lineScale;
        Stmt &d = cached(u"UPDATE DGOODS SET quantity = quantity + ? WHERE stno = ? AND goodno = ?"_s);
        d.bind(1, delta);
        d.bind(2, fieldOf(s.lineField, m_kind.warehouseField));
        d.bind(3, goods);
        d.done();
        if (s.scope == database::rules::StockScope::WarehouseOnly)
            continue;
        Stmt &g = cached(u"UPDATE GOODS SET quantity = quantity + ? WHERE goodno = ?"_s);
        g.bind(1, sign * s.sign * units * m_goodsScale / m_lineScale);
        g.bind(2, goods);
        g.done();
    }
    for (const documents::CounterStep &s : m_kind.counter) {
        if (s.list != documents::LineList::Lines)
            continue;
        Stmt &c = cached(u"UPDATE CGOODS SET tradeqty = tradeqty + ? WHERE ctmno = ? AND goodno = ?"_s);
        c.bind(1, sign * s.sign * units * m_counterScale / m_lineScale);
        c.bind(2, fieldOf(s.lineField, m_kind.partnerField));
        c.bind(3, goods);
        c.done();
    }
}

double DocumentFloor::save(const QByteArray &number)
{
    const auto start = std::chrono::steady_clock::now();
    exec(m_h, "BEGIN");
    Stmt &taken = cached(u"SELECT recno FROM %1 WHERE %2 = ? LIMIT 1"_s.arg(m_kind.headerTable, m_kind.keyField));
    taken.bind(1, number);
    if (taken.row())
        die(kWho, u"the floor's number is taken"_s);
    const qsizetype hKey = m_headerColumns.indexOf(m_kind.keyField), lKey = m_lineColumns.indexOf(m_kind.keyField);
    const qsizetype q = m_lineColumns.indexOf(m_quantityField);
    Stmt &h = cached(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
        m_kind.headerTable, joined(m_headerColumns, u"\"%\""_s, u", "_s), joined(m_headerColumns, u"?"_s, u", "_s)));
    for (size_t i = 0; i < m_new.header.values.size(); ++i)
        h.bind(int(i) + 1, qsizetype(i) == hKey ? QVariant(number) : m_new.header.values[i]);
    h.done();
    Stmt &l = cached(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
        m_kind.itemTable, joined(m_lineColumns, u"\"%\""_s, u", "_s), joined(m_lineColumns, u"?"_s, u", "_s)));
    for (const Row &line : m_new.lines) {
        for (size_t i = 0; i < line.values.size(); ++i)
            l.bind(int(i) + 1, qsizetype(i) == lKey ? QVariant(number) : line.values[i]);
        l.done();
        move(line, m_new.header, line.values[size_t(q)].toLongLong(), +1);
    }
    exec(m_h, "COMMIT");
    readBack(number, false);
    return secondsSince(start);
}

bool DocumentFloor::updateChanged(const QString &table, const QStringList &columns, const Row &was, const Row &now,
                                  const QString &whereField, const QVariant &where)
{
    QStringList changed;
    std::vector<QVariant> values;
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns.at(i) != m_kind.keyField && was.values[size_t(i)] != now.values[size_t(i)]) {
            changed << columns.at(i);
            values.push_back(now.values[size_t(i)]);
        }
    if (changed.isEmpty())
        return false;
    Stmt &u =
        cached(u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(table, joined(changed, u"\"%\" = ?"_s, u", "_s), whereField));
    int i = 1;
    for (const QVariant &v : values)
        u.bind(i++, v);
    u.bind(i, where);
    u.done();
    return true;
}

double DocumentFloor::edit(const QByteArray &number)
{
    const auto start = std::chrono::steady_clock::now();
    exec(m_h, "BEGIN");
    const qsizetype q = m_lineColumns.indexOf(m_quantityField);
    Stmt &stored = cached(u"SELECT recno, \"%1\" FROM %2 WHERE %3 = ? ORDER BY recno"_s.arg(
        m_quantityField, m_kind.itemTable, m_kind.keyField));
    stored.bind(1, number);
    std::vector<std::pair<qint64, qint64>> lines; // recno, quantity
    while (stored.row())
        lines.emplace_back(stored.value(0).toLongLong(), stored.value(1).toLongLong());
    if (lines.size() != m_edited.lines.size())
        die(kWho, u"the floor's stored lines differ from the edit's"_s);
    for (size_t n = 0; n < lines.size(); ++n) {
        const Row &was = m_new.lines[n], &now = m_edited.lines[n];
        if (!updateChanged(m_kind.itemTable, m_lineColumns, was, now, u"recno"_s, lines[n].first))
            continue;
        move(now, m_edited.header, now.values[size_t(q)].toLongLong() - lines[n].second, +1);
    }
    updateChanged(m_kind.headerTable, m_headerColumns, m_new.header, m_edited.header, m_kind.keyField, number);
    exec(m_h, "COMMIT");
    readBack(number, false);
    return secondsSince(start);
}

double DocumentFloor::remove(const QByteArray &number)
{
    const auto start = std::chrono::steady_clock::now();
    exec(m_h, "BEGIN");
    Stmt &stored = cached(u"SELECT %1 FROM %2 WHERE %3 = ? ORDER BY recno"_s.arg(
        joined(m_lineColumns, u"\"%\""_s, u", "_s), m_kind.itemTable, m_kind.keyField));
    stored.bind(1, number);
    const qsizetype q = m_lineColumns.indexOf(m_quantityField);
    while (stored.row()) {
        Row line;
        for (int i = 0; i < stored.columns(); ++i)
            line.values.push_back(stored.value(i));
        move(line, m_edited.header, line.values[size_t(q)].toLongLong(), -1);
    }
    for (const QString &table : {m_kind.itemTable, m_kind.headerTable}) {
        Stmt &d = cached(u"DELETE FROM %1 WHERE %2 = ?"_s.arg(table, m_kind.keyField));
        d.bind(1, number);
        d.done();
    }
    exec(m_h, "COMMIT");
    readBack(number, true);
    return secondsSince(start);
}

void DocumentFloor::readBack(const QByteArray &number, bool following)
{
    const QString columns = joined(m_headerColumns, u"\"%\""_s, u", "_s);
    Stmt &h = cached(following ? u"SELECT %1 FROM %2 WHERE %3 > ? ORDER BY %3, recno LIMIT 1"_s.arg(
                                     columns, m_kind.headerTable, m_kind.keyField)
                               : u"SELECT %1 FROM %2 WHERE %3 = ? ORDER BY recno LIMIT 1"_s.arg(
                                     columns, m_kind.headerTable, m_kind.keyField));
    h.bind(1, number);
    QVariant shown;
    if (h.row()) {
        for (int i = 0; i < h.columns(); ++i)
            h.value(i);
        shown = h.value(int(m_headerColumns.indexOf(m_kind.keyField)));
    }
    Stmt &l = cached(u"SELECT %1 FROM %2 WHERE %3 = ? ORDER BY recno"_s.arg(joined(m_lineColumns, u"\"%\""_s, u", "_s),
                                                                            m_kind.itemTable, m_kind.keyField));
    l.bind(1, shown);
    while (l.row())
        for (int i = 0; i < l.columns(); ++i)
            l.value(i);
}

} // namespace bench
