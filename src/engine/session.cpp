#include "engine/session.h"

#include "engine/database.h"

using namespace Qt::StringLiterals;

namespace engine {

DataSession::DataSession(Database &db, QString name) : m_db(db), m_name(std::move(name)) {}

DataSession::~DataSession()
{
    closeAll();
}

bool DataSession::prepareAlias(const QString &key, const QString &table, QString *error)
{
    close(key); // opening under an alias in use replaces what it held
    return table.isEmpty() || m_db.acquireTable(table, false, error);
}

template <typename C> C *DataSession::adopt(const QString &key, std::unique_ptr<C> cursor, const QString &table)
{
    C *raw = cursor.get();
    m_cursors[key] = std::move(cursor);
    if (!table.isEmpty())
        m_tables[key] = table;
    return raw;
}

TableCursor *DataSession::useTable(const QString &table, const QString &alias, QString *error)
{
    const TableDef *t = m_db.table(table);
    if (!t) {
        if (error)
            *error = u"找不到資料表 %1"_s.arg(table);
        return nullptr;
    }
    const QString key = (alias.isEmpty() ? table : alias).toLower();
    if (!prepareAlias(key, t->name, error))
        return nullptr;
    auto *raw = adopt(key, std::make_unique<TableCursor>(m_db, *t, key), t->name);
    raw->first();
    return raw;
}

ViewCursor *DataSession::useView(const QString &view, const QString &alias, Buffering buffering, bool noData,
                                 QString *error)
{
    const ViewDef *v = m_db.view(view);
    if (!v) {
        if (error)
            *error = u"找不到檢視 %1"_s.arg(view);
        return nullptr;
    }
    const QString key = (alias.isEmpty() ? view : alias).toLower();
    prepareAlias(key, {}, error);
    auto *raw = adopt(key, std::make_unique<ViewCursor>(*this, *v, key, buffering), {});
    if (!noData && !raw->requery(error)) {
        close(key);
        return nullptr;
    }
    return raw;
}

ViewCursor *DataSession::useQuery(const ViewDef &query, const QString &alias, bool noData, QString *error)
{
    ViewDef v = query;
    v.sendUpdates = false;
    v.kind = ViewKind::Search;
    if (v.name.isEmpty())
        v.name = alias.toUpper();
    const QString key = alias.toLower();
    prepareAlias(key, {}, error);
    auto *raw = adopt(key, std::make_unique<ViewCursor>(*this, v, key, Buffering::Row), {});
    if (!noData && !raw->requery(error)) {
        close(key);
        return nullptr;
    }
    return raw;
}

ViewCursor *DataSession::useBufferedTable(const QString &table, const QString &alias, Buffering buffering,
                                          const QString &tag, QString *error)
{
    const TableDef *t = m_db.table(table);
    if (!t) {
        if (error)
            *error = u"找不到資料表 %1"_s.arg(table);
        return nullptr;
    }
    QStringList order;
    if (!tag.isEmpty()) {
        const TagDef *g = m_db.catalogue(m_db.databaseOf(t->name)).tag(t->name, tag);
        if (!g) {
            if (error)
                *error = u"找不到索引 %1"_s.arg(tag);
            return nullptr;
        }
        for (const QString &f : g->fields)
            order << u'"' + f + u'"';
    }
    order << u"recno"_s;
    QStringList cols;
    for (const FieldDef &f : t->fields)
        cols << u'"' + f.name + u'"';
    ViewDef v;
    v.name = t->name;
    v.kind = ViewKind::Editable;
    v.sql = u"SELECT %1 FROM \"%2\" ORDER BY %3"_s.arg(cols.join(u','), t->name, order.join(u','));
    v.baseTable = t->name;
    v.sendUpdates = true;
    const QString key = (alias.isEmpty() ? table : alias).toLower();
    if (!prepareAlias(key, t->name, error))
        return nullptr;
    auto *raw = adopt(key, std::make_unique<ViewCursor>(*this, v, key, buffering), t->name);
    if (!raw->requery(error)) {
        close(key);
        return nullptr;
    }
    return raw;
}

Cursor *DataSession::cursor(const QString &alias) const
{
    auto it = m_cursors.find(alias.toLower());
    return it == m_cursors.end() ? nullptr : it->second.get();
}

TableCursor *DataSession::tableCursor(const QString &alias) const
{
    return dynamic_cast<TableCursor *>(cursor(alias));
}

ViewCursor *DataSession::viewCursor(const QString &alias) const
{
    return dynamic_cast<ViewCursor *>(cursor(alias));
}

bool DataSession::usesTable(const QString &table) const
{
    for (const auto &[alias, name] : m_tables)
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void DataSession::close(const QString &alias)
{
    const QString key = alias.toLower();
    auto t = m_tables.find(key);
    if (t != m_tables.end()) {
        m_db.releaseTable(t->second);
        m_tables.erase(t);
    }
    m_cursors.erase(key);
}

void DataSession::closeAll()
{
    for (const auto &[alias, table] : m_tables)
        m_db.releaseTable(table);
    m_tables.clear();
    m_cursors.clear();
}

QStringList DataSession::aliases() const
{
    QStringList out;
    for (const auto &[alias, c] : m_cursors)
        out << alias;
    return out;
}

void DataSession::setVariable(const QString &name, const QVariant &value)
{
    m_variables.insert(name.toLower(), value);
}

QVariant DataSession::variable(const QString &name) const
{
    return m_variables.value(name.toLower());
}

QVariant DataSession::parameter(const QString &name) const
{
    const int dot = name.indexOf(u'.');
    if (dot < 0) {
        const QVariant v = variable(name);
        return v.isValid() ? v : QVariant(QString());
    }
    const QString alias = name.left(dot);
    const QString field = name.mid(dot + 1);
    const Cursor *c = cursor(alias);
    if (!c)
        return QString();
    const FieldDef *f = c->field(field);
    if (!f)
        return QString();
    return c->value(field);
}

} // namespace engine
