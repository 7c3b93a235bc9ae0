#pragma once

#include "engine/catalogue.h"
#include "report/renderer.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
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

class BatchHeaders;

// The goods of a batch print's lines, as the layouts' relation to the goods reads them: for a key (a code without
// trailing blanks), the first row (as a seek on the code finds it) of the code's goods, every field of GOODS in its
// order (those not read, readFields, left empty), when any line of the batch's chosen sales (the headers
// selectBatchHeaders chose) has a code of the same collation and that row's own code without trailing blanks is the
// key; no row otherwise.
//
// The batch reads its lines a run of documents at a time, and hands each run's codes here: their goods are read by
// set, a few hundred codes of thousands of lines, without a statement of its own over the lines. A key no run has
// brought yet (a page fill's blank code, a layout's own key, a code of a later run) is looked up on its own, once.
class BatchGoods : public report::RelatedRows
{
public:
    // `headers`: the batch's. error() when GOODS is not on file.
    BatchGoods(engine::Database &db, std::shared_ptr<const BatchHeaders> headers);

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
    // Whether a line stored with a goods code of `key`'s collation has the number of one of the batch's headers.
    bool onALine(const QString &key, QString *error) const;

    engine::Database &m_db;
    std::shared_ptr<const BatchHeaders> m_headers;
    int m_code = -1;                         // the code's field in GOODS
    std::vector<engine::FieldDef> m_fields;  // of GOODS
    std::vector<int> m_read;                 // the fields read, in GOODS's order (their places in m_fields)
    QList<QVariant> m_empty;                 // a row of every field empty, the fields read set on it
    QString m_columns;                       // the fields read, as g."name", …
    std::unordered_set<std::string> m_codes; // the codes whose goods were read, by their bytes
    mutable QHash<QString, QList<QVariant>> m_rows;
    mutable QSet<QString> m_none; // keys looked up on their own that have no row
    // The headers' numbers stored as texts, in their collation's order, and those stored as blobs: made when a key
    // is first looked up on its own.
    mutable std::vector<QByteArrayView> m_numbers;
    mutable std::unordered_set<std::string> m_blobNumbers;
    mutable bool m_numbersMade = false;
    mutable QString m_error;
};

} // namespace sales
