#pragma once

#include "engine/catalogue.h"

#include <QString>
#include <QStringList>

#include <vector>

// Helpers shared by the declarations of ST's tables and views, so every view is written the same way:
// explicit column lists in table order (result columns named exactly as the table fields), `?` placeholders
// in the order of `parameters`, a row-order tie broken by recno (file order, as the tag order gives it).
namespace database::st {

// Appends stem<from> … stem<to> (e.g. gcolor1 … gcolor15), all of one type.
void appendSeries(std::vector<engine::FieldDef> &fields, const char *stem, int from, int to, engine::FieldType type,
                  int width, int decimals = 0);

// Puts a database's tables and views into the builder's order (found by name; any the order does not name
// follow, with a warning, so the census tests catch both a missing and an unlisted one) and its tags after their
// tables, each table's tags in the order they were declared. Every builder lists its order once.
void putInBuildOrder(engine::DatabaseDef &db, const QStringList &tables, const QStringList &views);

// Adds a table and returns a copy of it for the views declared over it (a reference into db.tables would
// not survive the next table).
engine::TableDef addTable(engine::DatabaseDef &db, const char *name, std::vector<engine::FieldDef> fields);

// "f1, f2, …" over every field of the table, each prefixed with "alias." when alias is given.
QString selectList(const engine::TableDef &table, const QString &alias = QString());

// "ORDER BY a, b, <alias>.recno".
QString orderBy(const QStringList &fields, const QString &alias);

// Every row of the table, ordered by `order`, sent to the table by `keys` with every field updatable.
// Kind Editable (_V) or Master (_UV).
engine::ViewDef editableView(const QString &name, const engine::TableDef &table, const QStringList &order,
                             const QStringList &keys, engine::ViewKind kind = engine::ViewKind::Editable);

// Item view: the rows whose `link` equals `headerParam` (e.g. "OUTP_V.tradeno"), ordered by `order`,
// sent to the table by `keys` with every field updatable.
engine::ViewDef itemView(const QString &name, const engine::TableDef &table, const QString &link,
                         const QString &headerParam, const QStringList &order, const QStringList &keys);

// Read-only search view: the rows whose `key` is at or after the window's pkeyvalue, ordered by key.
engine::ViewDef searchView(const QString &name, const engine::TableDef &table, const QString &key);

// Read-only search view whose `key` equals the window's pkeyvalue over the shorter of the two (the start value with
// its own length, trailing blanks included; the key at its field's width), in stored order: an empty start value
// lists every row, a beginning the rows whose key begins with it and none after them.
engine::ViewDef prefixSearchView(const QString &name, const engine::TableDef &table, const QString &key);

// Read-only search view of documents: as searchView, with the master's name (`nameField` of the first
// master row whose `masterCode` equals the document's `code`, blank when there is none) as an extra
// last column. A scalar subquery rather than a join, so a master code stored twice cannot double a row.
engine::ViewDef searchViewWithName(const QString &name, const engine::TableDef &table, const QString &key,
                                   const engine::TableDef &master, const QString &code, const QString &masterCode,
                                   const QString &nameField);

} // namespace database::st
