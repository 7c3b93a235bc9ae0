#pragma once

#include "documents/printtable.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3_stmt;

namespace engine {
class Database;
} // namespace engine

// A print table's rows held in their stored form (documents/printtable.h holds them as values): a batch print reads
// the lines of a run of documents with one statement and puts each document's into the print table in turn, and a
// value made of every field of every line, only to be taken apart again by the print table's write, was most of
// the reads' cost. Values are made only where a field is asked for. Nothing in this file touches a widget.
namespace documents {

// Rows read off a statement, each field's stored form as the statement gave it: the text of a text or date field
// (its bytes, in one buffer for every row), the integer of the others.
class StoredRows
{
public:
    // `fields` are read from columns 0 … n-1.
    explicit StoredRows(std::vector<engine::FieldDef> fields);

    // Appends the statement's current row.
    void read(sqlite3_stmt *stmt);
    // Appends a row of values normalized for the fields, in the forms a write stores them in.
    void append(const QVariantList &normalized);
    // Drops every row, keeping the room they took for the next rows (the next run of a batch).
    void clear();
    size_t size() const { return m_fields.empty() ? 0 : m_cells.size() / m_fields.size(); }
    const std::vector<engine::FieldDef> &fields() const { return m_fields; }
    // The stored text of a text field (its bytes, without a copy).
    QByteArrayView text(size_t row, int field) const;
    // The stored integer of a field stored as one (0 for a text field).
    qint64 number(size_t row, int field) const;
    // The field's value, as readColumn reads it.
    QVariant value(size_t row, int field) const;
    // The same into a value already held, as readColumnInto reads a column into it.
    void readInto(size_t row, int field, QVariant &slot) const;
    // Binds the field for storage in a field of the same kind, as bindField of its value would; false with the
    // refusal's message when the value is refused. A text is bound without a copy: the rows must stay as they are
    // until the statement's bindings are cleared.
    bool bind(sqlite3_stmt *stmt, int index, size_t row, int field, QString *error) const;

private:
    struct Cell
    {
        qint64 number; // the integer, or where the text starts in m_bytes
        int bytes;     // the text's length; -1 for an integer
    };
    const Cell &cell(size_t row, int field) const { return m_cells[row * m_fields.size() + size_t(field)]; }

    std::vector<engine::FieldDef> m_fields;
    std::vector<char> m_text; // each field's: whether its stored form is its text
    std::string m_bytes;
    std::vector<Cell> m_cells;
};

// The page fill's rows as documents::fillRows makes them, with their forms for the print table's write made once.
struct StoredFill
{
    explicit StoredFill(FillRows rows, const std::vector<engine::FieldDef> &fields);
    FillRows rows;
    StoredRows stored; // the marker row, then the empty row, as written; none when a value is refused
};

// A document's print table in stored form: rows `lines` of a run's stored lines (its first fields, or the fields
// `columns` places), the fields in `given` set to one value on every line and the other fields empty, then `filled`
// rows of the page fill (the marker row, then empty rows).
struct StoredPrintRows
{
    std::shared_ptr<const engine::TableDef> def; // the print table's fields (the stored ones first but for `columns`)
    std::shared_ptr<const StoredRows> stored;
    // Each column's field among the stored ones (-1: not read, left empty); when none, the stored fields are the
    // first columns.
    std::shared_ptr<const std::vector<int>> columns;
    std::vector<uint32_t> lines;
    std::vector<std::pair<int, QVariant>> given;
    std::shared_ptr<const StoredFill> fill;
    size_t filled = 0;

    size_t size() const { return lines.size() + filled; }
    int column(const QString &field) const { return def ? def->fieldIndex(field) : -1; }
    // The stored field a line's column is read from, or -1.
    int storedField(int column) const;
    QVariant at(size_t row, int column) const;
    QVariant at(size_t row, const QString &field) const { return at(row, column(field)); }
    // Every row made values: what the print table holds, for the prints that work on values.
    PrintRows values() const;
    // Sets `field` to `value` on every line (the tax kind of a batch; 不印單價's zero price).
    void give(const QString &field, const QVariant &value) { give(column(field), value); }
    // The same by the field's column (-1: none, nothing given).
    void give(int column, const QVariant &value);
    // The page fill to a multiple of `page` rows, as pageFill does it to the rows as values.
    void pageFill(int page, std::shared_ptr<const StoredFill> rows);
};

// The statement appendStoredRows writes the rows of `fields` into `table` with.
QString storedRowsInsert(const QString &table, const std::vector<engine::FieldDef> &fields);
// Appends every row through `insert` (storedRowsInsert of a table of the rows' fields), as TableCursor::append of
// each row's values would (the same stored forms, the same refusals); false with the message at the first row
// refused.
bool appendStoredRows(engine::Database &db, const QString &insert, const StoredPrintRows &rows, QString *error);

} // namespace documents
