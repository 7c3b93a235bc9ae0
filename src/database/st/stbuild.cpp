/*
 * Provides the building blocks with which the add functions fill a DatabaseDef: tables and
 * numbered fields on one side, SQL view definitions on the other. The view builders share
 * selectList and orderBy for their text, and the editable ones pass through updatable, which marks
 * them for writing back. putInBuildOrder belongs after the last declaration, because it rearranges
 * what has been collected by then and does not affect later additions.
 */
#include "database/st/stbuild.h"

#include <QtGlobal>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace database::st {

namespace {

// Items of `from` in the order of `names`, then any the order does not name.
template <typename T>
std::vector<T> inOrder(std::vector<T> from, const QStringList &names, const QString &database, const char *what)
{
    std::vector<T> out;
    out.reserve(from.size());
    for (const QString &name : names) {
        // The first item of that name is taken. A second item with the same name stays in from and
        // ends up among the leftovers, unless names lists it twice.
        auto it = std::find_if(from.begin(), from.end(), [&](const T &x) { return x.name == name; });
        if (it == from.end()) {
            qWarning("%s: %s %s is not declared", qPrintable(database), what, qPrintable(name));
            continue;
        }
        // The item must be moved out before erase, which invalidates the iterator.
        out.push_back(std::move(*it));
        from.erase(it);
    }
    for (T &rest : from) {
        qWarning("%s: %s %s is not in the build order", qPrintable(database), what, qPrintable(rest.name));
        out.push_back(std::move(rest));
    }
    return out;
}

} // namespace

// Mismatches between the declarations and the order lists are only warned about: a name without an
// item is skipped, an item without a name goes to the end, so nothing declared is lost.
void putInBuildOrder(engine::DatabaseDef &db, const QStringList &tables, const QStringList &views)
{
    db.tables = inOrder(std::move(db.tables), tables, db.name, "table");
    db.views = inOrder(std::move(db.views), views, db.name, "view");
    // Reads db.tables after it has been reordered, so the tables must be sorted before the tags. A
    // tag whose table is missing gets the table count as its rank and sorts last.
    auto rank = [&](const engine::TagDef &t) {
        for (size_t i = 0; i < db.tables.size(); ++i)
            if (db.tables[i].name == t.table)
                return i;
        return db.tables.size();
    };
    // The sort has to be stable: tags of one table keep the order they were declared in, and with
    // it which tag comes first.
    std::stable_sort(db.tags.begin(), db.tags.end(),
                     [&](const engine::TagDef &a, const engine::TagDef &b) { return rank(a) < rank(b); });
}

void appendSeries(std::vector<engine::FieldDef> &fields, const char *stem, int from, int to, engine::FieldType type,
                  int width, int decimals)
{
    // Both ends are included, so stem "udfkey" from 1 to 5 gives udfkey1 to udfkey5. If from
    // exceeds to, nothing is added.
    for (int i = from; i <= to; ++i)
        fields.push_back({QString::fromLatin1(stem) + QString::number(i), type, width, decimals});
}

engine::TableDef addTable(engine::DatabaseDef &db, const char *name, std::vector<engine::FieldDef> fields)
{
    db.tables.push_back({QString::fromLatin1(name), std::move(fields)});
    // Returned by value, because a reference into the vector would dangle once a later table makes
    // it grow.
    return db.tables.back();
}

QString selectList(const engine::TableDef &table, const QString &alias)
{
    QStringList cols;
    cols.reserve(qsizetype(table.fields.size()));
    for (const engine::FieldDef &f : table.fields)
        cols << (alias.isEmpty() ? f.name : alias + u'.' + f.name);
    return cols.join(u", "_s);
}

QString orderBy(const QStringList &fields, const QString &alias)
{
    // With no fields, only recno is left, which is how POITEM_V gets its stored order. With
    // line_no on IPITEM the result is "ORDER BY IPITEM.line_no, IPITEM.recno".
    QStringList parts;
    for (const QString &f : fields)
        parts << alias + u'.' + f;
    // Rows of equal keys keep their file order, as a tag lists them.
    parts << alias + u".recno"_s;
    return u"ORDER BY "_s + parts.join(u", "_s);
}

namespace {

// Turns a finished query into one that writes back to a single table. The search builders do not
// call it.
engine::ViewDef updatable(engine::ViewDef v, const engine::TableDef &table, const QStringList &keys)
{
    v.baseTable = table.name;
    v.keyFields = keys;
    v.sendUpdates = true; // updatableFields empty: every field is written back
    return v;
}

} // namespace

engine::ViewDef editableView(const QString &name, const engine::TableDef &table, const QStringList &order,
                             const QStringList &keys, engine::ViewKind kind)
{
    engine::ViewDef v;
    v.name = name;
    v.kind = kind;
    v.sql = u"SELECT %1 FROM %2 %3"_s.arg(selectList(table), table.name, orderBy(order, table.name));
    return updatable(std::move(v), table, keys);
}

engine::ViewDef itemView(const QString &name, const engine::TableDef &table, const QString &link,
                         const QString &headerParam, const QStringList &order, const QStringList &keys)
{
    engine::ViewDef v;
    v.name = name;
    v.kind = engine::ViewKind::Editable;
    // For IPITEM_V this gives "WHERE IPITEM.tradeno = ?", with INP_V.tradeno as the parameter, so
    // the query covers the lines of one header.
    v.sql =
        u"SELECT %1 FROM %2 WHERE %2.%3 = ? %4"_s.arg(selectList(table), table.name, link, orderBy(order, table.name));
    v.parameters << headerParam;
    return updatable(std::move(v), table, keys);
}

engine::ViewDef searchView(const QString &name, const engine::TableDef &table, const QString &key)
{
    engine::ViewDef v;
    v.name = name;
    v.kind = engine::ViewKind::Search;
    // Lists from the start value onwards, not just its matches: start "B1" also brings "B2" and
    // "C1".
    v.sql =
        u"SELECT %1 FROM %2 WHERE %2.%3 >= ? %4"_s.arg(selectList(table), table.name, key, orderBy({key}, table.name));
    v.parameters << u"pkeyvalue"_s;
    return v;
}

engine::ViewDef prefixSearchView(const QString &name, const engine::TableDef &table, const QString &key)
{
    const engine::FieldDef *field = table.field(key);
    // qFatal ends the program, so field can be used below without a further check.
    if (!field)
        qFatal("%s: %s has no field %s", qPrintable(name), qPrintable(table.name), qPrintable(key));
    engine::ViewDef v;
    v.name = name;
    v.kind = engine::ViewKind::Search;
    // The key is stored right-trimmed: padded back to its width, and compared character for character with the start
    // value as given (its trailing blanks kept, no collation that ignores them).
    const QString width = QString::number(field->width);
    const QString start = u"IFNULL(CAST(? AS TEXT), '')"_s;
    // Only as many characters are compared as the start value has, at most the key's width. Start
    // "AB " finds the key "AB", padded to "AB ", but not "ABC". An empty or null start compares
    // nothing with nothing and so lists all rows whose key is not null.
    v.sql = u"SELECT %1 FROM %2 WHERE substr(%2.%3 || '%4', 1, min(length(%6), %5)) = substr(%6, 1, %5) COLLATE BINARY "
            u"ORDER BY %2.recno"_s.arg(selectList(table), table.name, key, QString(field->width, u' '), width, start);
    // The start expression occurs twice in the SQL, each time with its own placeholder, so the
    // value is listed twice.
    v.parameters << u"=pkeyvalue"_s << u"=pkeyvalue"_s;
    return v;
}

engine::ViewDef searchViewWithName(const QString &name, const engine::TableDef &table, const QString &key,
                                   const engine::TableDef &master, const QString &code, const QString &masterCode,
                                   const QString &nameField)
{
    const engine::FieldDef *nameDef = master.field(nameField);
    if (!nameDef)
        qFatal("%s: %s has no field %s", qPrintable(name), qPrintable(master.name), qPrintable(nameField));
    engine::ViewDef v;
    v.name = name;
    v.kind = engine::ViewKind::Search;
    // A subquery rather than a join keeps one result row per table row: of several masters with
    // the same code the lowest recno wins, and a missing master or null name gives an empty text.
    const QString masterName =
        u"IFNULL((SELECT m.%1 FROM %2 m WHERE m.%3 = %4.%5 ORDER BY m.recno LIMIT 1), '') AS %1"_s.arg(
            nameField, master.name, masterCode, table.name, code);
    v.sql = u"SELECT %1, %2 FROM %3 WHERE %3.%4 >= ? %5"_s.arg(selectList(table), masterName, table.name, key,
                                                               orderBy({key}, table.name));
    v.parameters << u"pkeyvalue"_s;
    // The name column does not belong to the table, so its definition is copied from the master to
    // supply type and width.
    v.computedFields.push_back(*nameDef);
    return v;
}

} // namespace database::st
