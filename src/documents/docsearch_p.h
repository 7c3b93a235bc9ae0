#pragma once

// The pieces the finding windows' searches share across their files: docsearch.cpp (each kind's DocSpec and the
// texts of the lists), docsearchqueries.cpp (the query windows and the customer query) and docsearchbrowse.cpp
// (the browse grids).

#include "documents/docsearch.h"

#include <QString>

namespace documents::detail {

// The partner's name of a document row: the first partner of that code, blank when there is none.
QString partnerNameSql(DocKind kind, const QString &alias);

// A field of a catalogued table; null when the table or the field is not there.
const engine::FieldDef *fieldOf(const engine::Database &db, const QString &table, const QString &field);

// The opener's variable of a kind that keeps the finding's answer (the query's or the browse's), blank before the
// window opens.
void clearReplyVariable(const DocSpec &spec, const QString &variable, framework::stdforms *opener);

} // namespace documents::detail
