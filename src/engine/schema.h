#pragma once

#include "engine/catalogue.h"

#include <QString>
#include <QStringList>

namespace engine::schema {

// SQL for a table of the catalogue: recno INTEGER PRIMARY KEY AUTOINCREMENT (never reused), then every field
// NOT NULL with its empty value as default; C fields COLLATE BIG5. `schema` is the attached database's schema
// name ("main", "cs" …).
QString createTable(const TableDef &table, const QString &schema);
// CREATE [UNIQUE] INDEX for a tag: one multi-column index over the tag's fields.
QString createIndex(const TagDef &tag, const QString &schema);
// CREATE INDEX for an engine index, named apart from the tags' indexes ("<TABLE>__<name>").
QString createIndex(const IndexDef &index, const QString &schema);
// The SQLite column declaration type of a field ("TEXT", "INTEGER").
QString columnType(const FieldDef &field);
// The stored empty value of a field as an SQL literal ('' or 0).
QString emptyLiteral(const FieldDef &field);
// "SELECT <baseAlias>.recno AS __recno, …" from a view's SQL; unchanged when the view has no base.
QString viewSelect(const ViewDef &view);

} // namespace engine::schema
