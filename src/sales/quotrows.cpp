/*
 * Finds a table row by its code, reads a document's stored lines into maps, and puts such maps
 * into a buffered view as its new lines. storedLines and replaceLines meet in StoredRows: both
 * lower-case the field names, so a row's value finds its view field whatever the case of either
 * name.
 */
#include "sales/quotrows.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"

using namespace Qt::StringLiterals;

namespace sales {

engine::TableCursor *seekRow(engine::DataSession &probe, const QString &table, const QString &tag, const QString &code)
{
    const QString key = engine::big5::rtrim(code);
    if (key.trimmed().isEmpty())
        return nullptr;
    // The alias carries the table name, so GOODS and CTM can be open side by side in one probe.
    engine::TableCursor *t = probe.useTable(table, u"_seek_"_s + table);
    if (!t || !t->setOrder(tag) || !t->seek({key}))
        return nullptr;
    return t;
}

StoredRows storedLines(engine::Database &db, const QString &table, const QString &keyField, const QString &key)
{
    StoredRows rows;
    const engine::TableDef *def = db.table(table);
    if (!def)
        return rows;
    engine::DataSession probe(db);
    probe.setVariable(u"lineskey"_s, engine::big5::rtrim(key));
    engine::ViewDef q;
    q.kind = engine::ViewKind::Search;
    q.sql = u"SELECT * FROM %1 WHERE \"%2\" = ?1 ORDER BY line_no, recno"_s.arg(def->name, keyField);
    q.parameters << u"lineskey"_s;
    engine::ViewCursor *v = probe.useQuery(q, u"_lines"_s);
    if (!v)
        return rows;
    for (bool more = v->first(); more; more = v->next()) {
        QVariantMap row;
        for (const engine::FieldDef &f : v->fields())
            row.insert(f.name.toLower(), v->value(f.name));
        rows.push_back(std::move(row));
    }
    return rows;
}

void replaceLines(engine::ViewCursor &lines, const StoredRows &rows,
                  const std::function<void(QVariantMap &row)> &adjust)
{
    // Deletes from the top until first() finds no row, so no position has to be tracked.
    while (lines.first())
        lines.deleteRow();
    int n = 0;
    for (QVariantMap row : rows) {
        if (adjust)
            adjust(row);
        lines.appendRow();
        for (const engine::FieldDef &f : lines.fields()) {
            const auto it = row.constFind(f.name.toLower());
            if (it != row.constEnd())
                lines.setValue(f.name, *it);
        }
        lines.setValue(u"line_no"_s, QVariant::fromValue(engine::Decimal::fromInt(++n)));
    }
    lines.first();
}

} // namespace sales
