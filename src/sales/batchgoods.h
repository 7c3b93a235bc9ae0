#pragma once

#include "engine/catalogue.h"
#include "report/renderer.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

struct sqlite3_stmt;

namespace documents {
class StoredRows;
} // namespace documents

namespace engine {
class Database;
} // namespace engine

namespace sales {

// The goods of a batch print's lines, as the layouts' relation to the goods reads them: for a key (a code without
// trailing blanks), the first row (as a seek on the code finds it) of the code's goods, every field of GOODS in its
// order (those not read, readFields, left empty), when any line of the batch's chosen sales (the header table made by
// selectBatchHeaders) has a code of the same collation and that row's own code without trailing blanks is the key; no
// row otherwise.
//
// The batch reads its lines a run of documents at a time, and hands each run's codes here: their goods are read by
// set, a few hundred codes of thousands of lines, without a statement of its own over the lines. A key no run has
// brought yet (a page fill's blank code, a layout's own key, a code of a later run) is looked up on its own, once.
class BatchGoods : public report::RelatedRows
{
public:
    // `headers`: the header table's name. error() when GOODS is not on file.
    BatchGoods(engine::Database &db, const QString &headers);

    // Before the first read: reads only these fields of GOODS (and the code the rows are known by); the others are
    // left empty in the rows given. nullopt: every field.
    void readFields(const std::optional<QStringList> &fields);
    // Reads the goods of the codes on `lines` of `rows` (their `field`), each code by its stored bytes once for the
    // batch; false with error() when the statement fails.
    bool read(const documents::StoredRows &rows, int field, const std::vector<uint32_t> &lines);
    QList<QVariant> row(const QString &key) const override;
    // Why a read failed; empty while every read succeeded.
    QString error() const { return m_error; }

private:
    // Puts the statement's row in under its own code (the first row read of a key stays); its key.
    QString keep(sqlite3_stmt *stmt) const;

    engine::Database &m_db;
    QString m_headers;                       // upper case
    int m_code = -1;                         // the code's field in GOODS
    std::vector<engine::FieldDef> m_fields;  // of GOODS
    std::vector<int> m_read;                 // the fields read, in GOODS's order (their places in m_fields)
    QList<QVariant> m_empty;                 // a row of every field empty, the fields read set on it
    QString m_columns;                       // the fields read, as g."name", …
    std::unordered_set<std::string> m_codes; // the codes whose goods were read, by their bytes
    mutable QHash<QString, QList<QVariant>> m_rows;
    mutable QSet<QString> m_none; // keys looked up on their own that have no row
    mutable QString m_error;
};

} // namespace sales
