#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <vector>

namespace engine {
class Database;
class DataSession;
class TableCursor;
class ViewCursor;
} // namespace engine

namespace sales {

// Row helpers of the quotation window and the copies into a sale: stored rows read by bound values, and the
// lines of a buffered view replaced by rows of another table.

// The first row of `table` whose key (the first field of `tag`) equals `code` (without trailing blanks), in
// `probe`; null when the code is blank or not on file.
engine::TableCursor *seekRow(engine::DataSession &probe, const QString &table, const QString &tag, const QString &code);

// The committed rows of a line table whose `keyField` equals `key`, in line-number order (file order among
// equal numbers), each as its fields by name.
using StoredRows = std::vector<QVariantMap>;
StoredRows storedLines(engine::Database &db, const QString &table, const QString &keyField, const QString &key);

// Every row of the buffered view removed and the rows appended in order: each field of the view takes the
// row's field of the same name (fields the row lacks stay blank or 0). `adjust` changes a row before it is
// appended. The lines are numbered 1 … n.
void replaceLines(engine::ViewCursor &lines, const StoredRows &rows,
                  const std::function<void(QVariantMap &row)> &adjust);

} // namespace sales
