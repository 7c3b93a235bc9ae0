#pragma once

#include "engine/cursor.h"

#include <QVariantList>

#include <optional>

struct sqlite3_stmt;

// The reading of a view by key and the binding of a view cursor's values into its page statements, shared by
// the files of ViewCursor.
namespace engine {

class Statement;
struct ViewDef;

// Takes a plain "SELECT list FROM … [WHERE …] [ORDER BY …]" apart; nullopt for anything else (grouping,
// DISTINCT, LIMIT, compound selects), which cannot be read by key.
std::optional<ViewCursor::Keyset> keysetOf(const ViewDef &view, const QString &viewSql);
// The key value in a column of the current result row, exactly as SQLite holds it.
ViewCursor::KeyValue readKey(sqlite3_stmt *stmt, int col);
// A caller's key value in the form SQLite stores it: text without trailing blanks, numbers as units.
ViewCursor::KeyValue keyValue(const QVariant &stored);

// A key value exactly as SQLite returned it, bound back unchanged.
void bindKey(sqlite3_stmt *stmt, int index, const ViewCursor::KeyValue &v);
// The view's parameters, in the stored form of what they are compared with: text trimmed, numbers as units.
void bindViewParameters(Statement &s, const QVariantList &params);

} // namespace engine
