#pragma once

#include "engine/catalogue.h"
#include "engine/value.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace engine {

class Database;
class DataSession;

// What every cursor offers the windows: a field list, a current row, moves and field values.
class Cursor
{
public:
    virtual ~Cursor() = default;

    QString alias() const { return m_alias; }
    const std::vector<FieldDef> &fields() const { return m_fields; }
    int fieldIndex(const QString &name) const; // case-insensitive; -1 when missing
    const FieldDef *field(const QString &name) const;

    virtual bool first() = 0;
    virtual bool last() = 0;
    virtual bool next() = 0;     // false at the end (then eof())
    virtual bool previous() = 0; // false at the beginning (then bof())
    virtual bool eof() const = 0;
    virtual bool bof() const = 0;
    virtual qint64 recno() const = 0; // 0 when no row (or an appended row not yet saved)
    virtual qint64 rowCount() const = 0;

    // Value of the current row; the field's empty value at eof.
    virtual QVariant value(int field) const = 0;
    QVariant value(const QString &name) const;
    // Changes a field of the current row (normalized to the field's rules; false with error when refused).
    virtual bool setValue(int field, const QVariant &value, QString *error = nullptr) = 0;
    bool setValue(const QString &name, const QVariant &value, QString *error = nullptr);

    // Convenience readers.
    QString text(const QString &name) const;        // C fields without trailing blanks
    Decimal number(const QString &name) const;      // N (and I) fields
    QDate date(const QString &name) const;

protected:
    Cursor(QString alias, std::vector<FieldDef> fields);
    QString m_alias;
    std::vector<FieldDef> m_fields;
};

// A table opened directly, navigated in the order of a tag (or recno order). Not buffered: replace,
// append and delete write at once (inside the connection's transaction when one is open).
class TableCursor : public Cursor
{
public:
    TableCursor(Database &db, const TableDef &table, const QString &alias);
    using Cursor::setValue;
    using Cursor::value;

    QString tableName() const { return m_table; }
    // Order by a tag's fields (then recno), or recno order for an empty name. False for an unknown tag.
    bool setOrder(const QString &tag);
    QString order() const { return m_tag; }
    // Fields of the order tag, in key order (empty in recno order).
    const QStringList &orderFields() const { return m_tagFields; }

    bool first() override;
    bool last() override;
    bool next() override;
    bool previous() override;
    bool eof() const override { return m_eof; }
    bool bof() const override { return m_bof; }
    qint64 recno() const override { return m_recno; }
    qint64 rowCount() const override;
    bool go(qint64 recno); // positions on that row when it exists

    // Exact seek on the leading fields of the order tag (texts compare without trailing blanks);
    // positions on the first match in tag order, or eof.
    bool seek(const QVariantList &key);
    // The first row whose key is >= key (found or not, the pointer lands there); true when equal.
    bool softSeek(const QVariantList &key);
    // Visits every row in order from the first; the visitor returns false to stop.
    void scan(const std::function<bool(const TableCursor &)> &visitor);

    QVariant value(int field) const override;
    bool setValue(int field, const QVariant &value, QString *error = nullptr) override; // replace
    // Replaces several fields of the current row in one statement.
    bool replace(const QVariantMap &values, QString *error = nullptr);
    // Appends a row of empty values and makes it current.
    bool appendBlank(QString *error = nullptr);
    // Appends a row with the given values (by field order; missing trailing values empty) and makes it
    // current. The fast path for bulk loads.
    bool append(const QVariantList &values, QString *error = nullptr);
    // Removes the current row; the pointer moves to the next row (or eof).
    bool deleteRow(QString *error = nullptr);
    // Re-reads the current row (after others changed it).
    bool refresh();

private:
    bool load(const QString &whereOrder, const QVariantList &params);
    bool loadRecno(qint64 recno);
    QStringList orderColumns() const;
    QString selectList() const;
    QVariantList currentKey() const;
    void clearRow(bool eof);
    bool keyParameters(const QVariantList &key, QStringList *cols, QVariantList *params) const;

    Database &m_db;
    QString m_table;
    QString m_tag;
    QStringList m_tagFields;
    std::vector<QVariant> m_row;
    qint64 m_recno = 0;
    bool m_eof = true;
    bool m_bof = true;
    QString m_select;
    QString m_insert;
    std::vector<QVariant> m_scratch; // the row being appended
};

// Buffering of a view cursor: row buffering writes a changed row when the pointer leaves it (or on
// update); table buffering holds every change until tableUpdate.
enum class Buffering { Row, Table };

// A view materialised in memory, with its update rules. Rows keep the base table's recno, so an update
// finds exactly the row that was read, whatever its key fields.
class ViewCursor : public Cursor
{
public:
    ViewCursor(DataSession &session, const ViewDef &view, const QString &alias, Buffering buffering);
    using Cursor::setValue;
    using Cursor::value;

    const ViewDef &definition() const { return m_view; }
    Buffering buffering() const { return m_buffering; }

    // Re-runs the SELECT with the current parameter values; pending changes are discarded.
    bool requery(QString *error = nullptr);
    // A read-only view can be read in pages of `rows` (0, the default: every row at once), so a search list
    // over a large table holds only what the user has moved through. Further pages are read as the pointer
    // moves past the rows held; last() reads to the end, rowCount() counts without reading the rows.
    // Ignored by views that send updates. Takes effect at the next requery.
    void setFetchSize(int rows);
    int fetchSize() const { return m_fetchSize; }
    // Rows read so far (all rows once the end was reached).
    qint64 rowsFetched() const { return qint64(m_rows.size()); }
    // Opened without rows (as a search window does before its first requery).
    void clear();

    bool first() override;
    bool last() override;
    bool next() override;
    bool previous() override;
    bool eof() const override;
    bool bof() const override;
    qint64 recno() const override;
    qint64 rowCount() const override; // rows not deleted
    // 0-based position among the visible rows; -1 at eof.
    int position() const;
    bool goPosition(int position);
    // Positions on the first row whose field equals the value (texts without trailing blanks).
    bool locate(const QString &field, const QVariant &value);

    QVariant value(int field) const override;
    // The value of a field of the visible row at `position` (0-based) without moving the pointer, so a grid
    // reads its cells without writing a row-buffered change; invalid past the end. Reads further pages of a
    // paged view as needed.
    QVariant valueAt(int position, int field);
    bool setValue(int field, const QVariant &value, QString *error = nullptr) override;
    // Appends a row of empty values at the end and makes it current.
    void appendRow();
    // Marks the current row deleted (hidden from moves; removed from the base table at update).
    bool deleteRow(QString *error = nullptr);

    // Whether the current row / any row has changes not yet written.
    bool isRowModified() const;
    bool isModified() const;
    // Original value of a field of the current row (as read or last saved).
    QVariant originalValue(int field) const;

    // Writes the current row (allRows false) or every changed row to the base table. An unforced update
    // fails when another connection changed a field that this cursor changed (or removed the row). Inside an
    // open transaction the buffer is finalised only when that transaction commits; after a rollback the
    // user's entries stay in the buffer, so the save can be tried again.
    bool tableUpdate(bool allRows, bool force, QString *error = nullptr);
    // Puts the buffer back (current row, or all rows): changes undone, appended rows dropped.
    void tableRevert(bool allRows);

private:
    struct Row
    {
        enum State { Clean, Modified, Appended, Deleted, AppendedDeleted };
        qint64 recno = 0;
        std::vector<QVariant> original; // empty while the row is unchanged (it is then its own original)
        std::vector<QVariant> current;
        State state = Clean;
        // Set by a tableUpdate inside a transaction until the transaction ends.
        bool pending = false;
        qint64 pendingRecno = 0;
    };
    bool visible(const Row &row) const;
    static const std::vector<QVariant> &originalOf(const Row &row);
    bool leaveRow(QString *error);
    bool writeRow(Row &row, bool force, QString *error);
    void finalise(bool committed);
    bool resolveParameters(QVariantList *values, QString *error) const;
    bool paged() const { return m_fetchSize > 0 && !m_view.sendUpdates; }
    // Reads the next page (or every row when not paged) into m_rows.
    bool fetch(QString *error);
    // Makes row index i available when the query has it; false past the end.
    bool ensureRow(size_t i);

    DataSession &m_session;
    ViewDef m_view;
    Buffering m_buffering;
    std::vector<Row> m_rows;
    std::vector<int> m_fieldToBase; // view field → base table field index, -1 when not updatable
    const TableDef *m_base = nullptr;
    int m_pos = -1; // index into m_rows, -1 at eof/bof
    int m_fetchSize = 0;
    bool m_complete = true;   // every row of the query is in m_rows
    QVariantList m_params;    // parameter values of the last requery (later pages use the same)
    mutable qint64 m_total = -1; // rows of the query, counted once per requery of a paged view
    bool m_bof = true;
    bool m_pendingHook = false;
    std::shared_ptr<int> m_alive; // guards transaction callbacks against a closed cursor
};

} // namespace engine
