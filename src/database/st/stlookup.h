#pragma once

#include "engine/catalogue.h"

#include <QStringList>
#include <QtGlobal>

namespace database::st {

// A table that another subject declared, for views that read it (a document search with the master's name,
// the editable master views). The tables of ST are all declared before any view, so a missing table is a
// fault in the order of the declarations, not a condition to handle.
inline engine::TableDef declaredTable(const engine::DatabaseDef &db, const QString &name)
{
    const engine::TableDef *t = db.table(name);
    if (!t)
        qFatal("ST catalogue: table %s is read by a view before it is declared", qPrintable(name));
    return *t;
}

// The table with only the named fields, in the order given, for a view that lists a few columns.
inline engine::TableDef fieldSubset(const engine::TableDef &table, const QStringList &names)
{
    engine::TableDef subset{table.name, {}};
    for (const QString &n : names) {
        const engine::FieldDef *f = table.field(n);
        if (!f)
            qFatal("ST catalogue: table %s has no field %s", qPrintable(table.name), qPrintable(n));
        subset.fields.push_back(*f);
    }
    return subset;
}

} // namespace database::st
