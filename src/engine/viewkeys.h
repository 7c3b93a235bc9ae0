#pragma once

#include "engine/cursor.h"

#include <QVariantList>

struct sqlite3_stmt;

// Binding of a view cursor's values into its page statements, shared by the files of ViewCursor.
namespace engine {

class Statement;

// A key value exactly as SQLite returned it, bound back unchanged.
void bindKey(sqlite3_stmt *stmt, int index, const ViewCursor::KeyValue &v);
// The view's parameters, in the stored form of what they are compared with: text trimmed, numbers as units.
void bindViewParameters(Statement &s, const QVariantList &params);

} // namespace engine
