#pragma once

#include "engine/catalogue.h"
#include "engine/statements.h"
#include "engine/value.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;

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
    // The value(field) the current row holds, read in place: valid until the cursor moves or its row changes.
    // nullptr where value() makes one up (no such field, no current row) or the cursor keeps no rows of its own.
    virtual const QVariant *heldValue(int field) const
    {
        (void)field;
        return nullptr;
    }
    // Changes a field of the current row (normalized to the field's rules; false with error when refused).
    virtual bool setValue(int field, const QVariant &value, QString *error = nullptr) = 0;
    bool setValue(const QString &name, const QVariant &value, QString *error = nullptr);

    // Convenience readers.
    QString text(const QString &name) const;   // C fields without trailing blanks
    Decimal number(const QString &name) const; // N (and I) fields
    // The same by place, for a walk that found its fields once; a place below 0 reads empty, as a missing name.
    QString text(int field) const;
    Decimal number(int field) const;
    QDate date(const QString &name) const;

protected:
    Cursor(QString alias, std::vector<FieldDef> fields);
    QString m_alias;
    std::vector<FieldDef> m_fields;

private:
    // Each field's index by its (lower-case) name, the first of a name: a window reads and writes its fields by name,
    // a line at a time, and a walk of the field list per value cost more than the value itself.
    QHash<QString, int> m_indexOf;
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
    // The record numbers of every row in order, read without their fields (a grid over a large work table
    // needs only these to place its rows). The current row stays.
    std::vector<qint64> recnos() const;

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
    enum class Step { First, Last, Next, Previous, Recno, NextPage };
    // The SQL of each move in the current order, made when the order is set.
    void buildSteps();
    bool step(Step step);
    bool load(const QString &whereOrder, const QVariantList &params);
    bool loadRecno(qint64 recno);
    // Steps the statement once; on a row, it becomes the current row (or `row`).
    bool readRow(Statement &s);
    bool readRowInto(Statement &s, std::vector<QVariant> &row, qint64 &recno) const;
    // The next row of a walk from the rows read ahead, when they still hold.
    bool takeReadAhead();
    // Drops the rows read ahead, sizing the next page by how many of them were used.
    void endReadAhead(bool walkGoesOn);
    // Binds the order key of the current row (its tag fields, then recno) to parameters 1 … n.
    void bindCurrentKey(sqlite3_stmt *stmt) const;
    QStringList orderColumns() const;
    void clearRow(bool eof);
    bool keyParameters(const QVariantList &key, QStringList *cols, QVariantList *params) const;

    Database &m_db;
    QString m_table;
    QString m_tag;
    QStringList m_tagFields;
    std::vector<int> m_tagIndexes; // the tag's fields as indexes into m_fields
    QString m_steps[6];            // by Step
    bool m_private = false;        // a temporary or cursor table: only this connection changes it
    static constexpr int kMaxReadAhead = 256;
    struct ReadAhead
    {
        std::vector<std::vector<QVariant>> rows; // the rows after the current one, in order
        std::vector<qint64> recnos;
        int count = 0;     // rows held
        int pos = 0;       // the next one to hand out
        int size = 4;      // rows the next page reads beyond the row it moves to
        ChangeStamp stamp; // the connection's changes when they were read
    } m_ahead;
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

// A view over the tables, with its update rules. Rows keep the base table's recno, so an update finds
// exactly the row that was read, whatever its key fields.
//
// A read-only view (search, look-up and browse lists) and a view that sends updates with row buffering (a
// document window's header, a master window's table) are paged by default: the cursor holds a window of a
// few pages of `fetchSize()` rows and reads the next or previous page by key as the pointer moves ("the rows
// after the last one shown", in the view's order with recno as the tie-break), so the first page, the last
// page, a page up or down and a soft seek cost the same at any depth, and the memory held stays flat in the
// table size. A row of an updatable view that holds anything not yet final (changed, appended, deleted but
// not written, or written inside a transaction still open) is never dropped: when the window moves past it,
// it is kept aside and comes back in place of the stored row when its page is read again; appended rows
// stand after the last stored row. A view with table buffering (document lines, code tables edited as a
// whole) is materialised: requery reads every row. setFetchSize(0) before the requery asks for every row.
class ViewCursor : public Cursor
{
public:
    // Rows a page of a paged view holds unless the caller asks otherwise.
    static constexpr int kDefaultFetchSize = 100;

    ViewCursor(DataSession &session, const ViewDef &view, const QString &alias, Buffering buffering);
    using Cursor::setValue;
    using Cursor::value;

    const ViewDef &definition() const { return m_view; }
    Buffering buffering() const { return m_buffering; }

    // Re-runs the SELECT with the current parameter values; pending changes are discarded. A paged view
    // reads its first page.
    bool requery(QString *error = nullptr);
    // The same read again from the end, the last row current: what requery() and last() give. A view read by key
    // reads only the last rows a window showing one row needs, not its first page and then its last; the rows before
    // them are read as the pointer goes back there.
    bool requeryLast(QString *error = nullptr);
    // Page size (kDefaultFetchSize unless set; 0: every row at once). Ignored by views with table buffering
    // and by updatable views the engine cannot read by key, which always hold every row. Takes effect at the
    // next requery.
    void setFetchSize(int rows);
    int fetchSize() const { return m_fetchSize; }
    // Read-only views page; an updatable row-buffered view pages only when it is read by key (else it holds
    // every row, so that none of its changes can be lost between pages).
    bool paged() const
    {
        return m_fetchSize > 0 && (!m_view.sendUpdates || (m_buffering == Buffering::Row && m_keyset.has_value()));
    }
    // Whether the view is read by key (its order is known to the engine); a read-only paged view whose SQL
    // the engine cannot read by key (grouped, DISTINCT, compound) pages by offset and keeps what it read.
    bool pagedByKey() const { return paged() && m_keyset.has_value(); }
    // Rows held in memory now (the window and the changed rows kept aside).
    qint64 rowsFetched() const { return qint64(m_rows.size() + m_held.size()); }
    // Opened without rows (as a search window does before its first requery).
    void clear();

    bool first() override;
    bool last() override;
    bool next() override;
    bool previous() override;
    bool eof() const override;
    bool bof() const override;
    qint64 recno() const override;
    // Rows not deleted. A paged view counts on the view's tables with the view's condition alone (the
    // columns it shows are not computed), once per requery and only when asked.
    qint64 rowCount() const override;
    // 0-based position among the visible rows; -1 at eof. A paged view that reached its rows by key counts
    // the rows before them when asked.
    int position() const;
    bool goPosition(int position);
    // Moves `rows` rows on (back when negative), as Page Down / Page Up; stops on the last (first) row and
    // returns false when it got there before moving all of them.
    bool skip(int rows);
    // Positions on the first row whose leading order fields are >= key (found or not, the pointer lands
    // there; eof past the last row); true when they are equal. Paged views read by key only.
    bool softSeek(const QVariantList &key);
    // Positions on the first row whose field equals the value (texts without trailing blanks). A paged view
    // reads one page by key when the field leads its order, else walks its pages from the first row.
    bool locate(const QString &field, const QVariant &value);
    // Whether the view's order starts with this field, ascending: the rows of one value of it stand together
    // and softSeek on it lands on the first row at or after a value.
    bool ordersFirstBy(const QString &field) const;

    QVariant value(int field) const override;
    const QVariant *heldValue(int field) const override;
    // The value of a field of the visible row at `position` (0-based, counted from the first row of the query
    // whatever part of it the cursor holds) without moving the pointer, so a grid reads its cells without
    // writing a row-buffered change; invalid past the end. A view read by key reads the rows outside its
    // window into a few pages kept beside it (the window and the pointer stay where they are).
    QVariant valueAt(int position, int field);
    bool setValue(int field, const QVariant &value, QString *error = nullptr) override;
    // Sets a value normalize() already gave for the field (normalize(value, fields()[field], …)) as setValue sets the
    // value it came from, without normalizing it again: a walk that writes one value into every row normalizes it
    // once. Refused only where setValue refuses before normalizing: no such field, no current row.
    bool setNormalized(int field, const QVariant &normalized, QString *error = nullptr);
    // Appends a row of empty values at the end and makes it current (a paged updatable view first reads its
    // last page, so the new row follows the last stored one).
    void appendRow();
    // Appends rows at the end as appendRow and a setValue of each of `fields` on each would: `values` holds the rows'
    // values one row after another, fields.size() a row (a partial last row is refused), each normalised and checked
    // for its field as setValue does, the other fields empty. Every value is checked before a row is added: one
    // refused leaves the view as it was and returns false with setValue's message. The last row appended is current;
    // a view buffering by row writes each row as the next one is appended, as it would one by one. Equal values of a
    // field (the same text, the same figure at the same scale) share one normalised value instead of each its own.
    // `values` is taken: a caller that hands it over (std::move) has its figures moved into the rows, not copied.
    bool appendRows(const std::vector<int> &fields, std::vector<QVariant> values, QString *error = nullptr);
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
    // Readies the rows of a document's lines for a save that stores them whole, the last writer's version: inside
    // the caller's open transaction, before tableUpdate. The view's query is run again with its parameters as they
    // resolve now (the header's number): each stored row it gives that the cursor does not hold (another connection
    // added it) is removed; each row the cursor holds, changed or not, is written with every updatable field, or
    // becomes a new row to append when another connection removed it (the figures other documents move,
    // ViewDef::movedElsewhere, are left as stored unless the cursor changed them). A view that does not hold every row
    // of its query (one that pages) is left to its own changes.
    bool prepareWholeSave(QString *error = nullptr);
    // Puts the buffer back (current row, or all rows): changes undone, appended rows dropped.
    void tableRevert(bool allRows);

    // How a read-only view is read by key: its SELECT taken apart, the order expressions (recno last).
    struct Keyset
    {
        QString list, from, where; // select list, FROM and WHERE clauses as written
        QStringList order;         // order expressions, the tie-break last
        std::vector<bool> desc;    // per order expression
        int seekable = 0;          // order expressions a soft seek may name (the tie-break added is not one)
        bool recnoLast = false;    // the last order expression is the base table's recno
        bool listHasMarks = false; // the select list holds parameters (counts keep it then)
        int marks = 0;             // parameters of the view's SQL
    };
    // A key value exactly as SQLite returned it, bound back unchanged.
    struct KeyValue
    {
        int type = 5; // SQLITE_NULL
        qint64 i = 0;
        double d = 0;
        QByteArray bytes;
        bool operator==(const KeyValue &o) const { return type == o.type && i == o.i && d == o.d && bytes == o.bytes; }
    };
    // Where the current row stands in the view's order, noted before it is removed (a delete) so that the pointer
    // can move on to the row that followed it: the row's order key in a view read by key, its position otherwise
    // (a view holding every row counts in memory).
    struct Place
    {
        std::vector<KeyValue> key;
        int position = -1;
    };
    Place place() const;
    // Moves to the first row after `place` (a view read by key reads that page by key, without counting the rows
    // before it); false at eof, when no row follows.
    bool goAfter(const Place &place);

private:
    struct Row
    {
        enum State { Clean, Modified, Appended, Deleted, AppendedDeleted };
        qint64 recno = 0;
        std::vector<QVariant> original; // empty while the row is unchanged (then its own original) and while appended
        std::vector<QVariant> current;
        std::vector<KeyValue> keys; // order key of a row of a view read by key
        State state = Clean;
        // Set by a tableUpdate inside a transaction until the transaction ends.
        bool pending = false;
        bool touched = false;          // changed again since that write
        qint64 pendingRecno = 0;       // the recno an insert of the open transaction gave the row
        std::vector<QVariant> written; // what that transaction's last write stored (a later write checks it)
        // That write stored `current` itself, not copied into `written` until the row changes again (touch) or is
        // reverted: most rows are written once and their transaction ends.
        bool writtenAsCurrent = false;
    };
    bool visible(const Row &row) const;
    // Marks a row written inside the open transaction as changed again since (its last write kept aside first).
    static void touch(Row &row);
    // Notes that the transaction's write of the row stored its current values.
    static void wroteCurrent(Row &row);
    // Copies what the transaction's write stored into `written` before `current` changes.
    static void keepWritten(Row &row);
    // Whether the transaction wrote the row and what that write stored is known.
    static bool writeKnown(const Row &row) { return row.writtenAsCurrent || !row.written.empty(); }
    const std::vector<QVariant> &originalOf(const Row &row) const;
    bool leaveRow(QString *error);
    // setValue's and setNormalized's change of the current row: `normalized` into `field`, the row marked changed.
    void storeNormalized(int field, QVariant &&normalized);
    // appendRow's move to the end, with the row's values given (the empty row's copy by appendRow).
    void appendRowOf(std::vector<QVariant> &&current);
    const std::vector<QVariant> &emptyRow();
    // The statements of one run of row writes (a tableUpdate, a prepareWholeSave): each form of a write is taken
    // from the connection's cache once for the run and bound for every row it writes, and reset after each step, so
    // that none holds a read past its write; all go back to the cache when the run ends.
    struct Writes
    {
        static constexpr size_t kForms = 16; // update forms a run keeps; past them each row borrows its own
        struct Update
        {
            std::vector<int> columns; // the base fields it sets, in order
            bool checked = false;     // with an unforced update's check of the values as stored
            Statement statement;
        };
        Statement insert;
        std::vector<Update> updates;
        Statement spare;              // the update of a row past kForms
        std::vector<int> columns;     // the base fields the row being written sets
        std::vector<QVariant> values; // and their stored forms
    };
    // The UPDATE setting writes.columns of the row named by recno (`checked`: only while they hold the values as
    // stored, bound after the recno).
    Statement *updateStatement(Writes &writes, bool checked, QString *error);
    bool writeRow(Row &row, bool force, QString *error, Writes &writes);
    // Writes every updatable field of `row` onto the stored row `recno`; with `moved` (by view field: whether it is a
    // figure other documents move, ViewDef::movedElsewhere), those figures only when the cursor changed them; with
    // `stored` (the row's updatable fields as stored now, in the order of the view's fields) only those that differ
    // from it.
    // `stale`, when given, is set when a figure others move is left as stored where the cursor holds another value.
    bool updateEveryField(const Row &row, qint64 recno, QString *error, Writes &writes,
                          const std::vector<bool> *moved = nullptr, const std::vector<QVariant> *stored = nullptr,
                          bool *stale = nullptr);
    void finalise(bool committed);
    // The rows a whole save stores, kept as the view's rows after its commit instead of read again (viewkept.cpp).
    // prepareWholeSave arms it when the stored rows will be exactly the cursor's, field by field in their read form;
    // this cursor's writes inside the transaction keep it, any other write of the connection to the base table or a
    // value that would not read back as held drops it; the commit keeps it for the next requery, which takes it when
    // no other connection committed to the base table's file since the transaction read it.
    struct KeptRows
    {
        enum Stage { None, Saving, Committed };
        Stage stage = None;
        bool watching = false; // a watch of the base table's writes is held until the transaction ends
        QString schema;        // the base table's file
        qint64 version = -1;   // its PRAGMA data_version inside the transaction
        qint64 writes = -1;    // the connection's row writes to the base table after this cursor's last write
        QVariantList params;   // the view's parameters the save read its stored rows by
        bool inserted = false; // every row the save left was inserted by it (a new document's lines)
    };
    // The view's order where its last term is the base table's recno, so that no two rows share a place: each term
    // before it a field of the view, its direction and how SQLite compares its stored values (BIG5 texts, integers).
    // With the count of the rows its condition gives, read by the base table alone.
    struct KeptOrder
    {
        struct Term
        {
            int field = -1;
            bool desc = false;
            bool text = false; // a BIG5 text, else an integer
        };
        std::vector<Term> terms;
        bool recnoDesc = false;
        QString count; // SELECT COUNT(*) of the view's FROM and WHERE
    };
    // The view's KeptOrder, when every term is one the engine compares as SQLite does (asked with readsAsStored).
    std::optional<KeptOrder> keptOrderOf(const Keyset &keyset) const;
    // Whether every field of the view is the base table's column of its name, read as it is, from the base table
    // alone, each written by a save (asked once).
    bool readsAsStored() const;
    // Arms the kept rows at the end of a whole save (`clean`: no row of the cursor was written before in the
    // transaction, and every figure others move stands as the cursor holds it).
    void keepWholeSave(bool clean, const QVariantList &params, bool inserted);
    // At the start (`starting`) and end of a tableUpdate inside the armed transaction: another write to the base table
    // since this cursor's last drops the kept rows.
    void keepOwnWrites(bool starting);
    // Whether a row's values, stored as a write binds them, read back exactly as held: the type a read gives, a text
    // without a lone surrogate (nor a memo with trailing blanks), a figure at its field's scale, a date of years
    // 1–9999.
    bool readsBackAsHeld(const std::vector<QVariant> &values) const;
    // The requery after the commit from the kept rows: the view's query gives the rows' numbers in its order, and `out`
    // the rows held in that order (moved out of m_rows). False, m_rows untouched, when it cannot: then the rows are
    // read.
    bool requeryKept(const QVariantList &params, std::vector<Row> *out);
    qint64 dataVersion(const QString &schema) const;
    // Whether `numbers`, the view's query giving only the rows' numbers, gives them in the order the view's own query
    // gives its rows: SQLite's plans of the two the same, asked again (when `ask`; nullopt otherwise) once a schema
    // change may have changed them (kept by the connection, Database::recnoOrder).
    std::optional<bool> numbersInViewOrder(const Statement &numbers, const QVariantList &params, qint64 schemaVersion,
                                           bool ask) const;
    // Runs a query of the view's rows and gives the held row of each row it gives, in its order; false when it gives a
    // row the cursor does not hold, or one twice.
    bool heldInOrder(Statement &s, const QVariantList &params, std::vector<size_t> *order) const;
    // The held rows in the view's order told by the engine, where the save inserted every row under the parameters
    // read now, the view's condition gives as many rows as are held and the view's KeptOrder is known: the rows'
    // stored values are then those the save bound, each row has a place of its own, and the engine compares them as
    // SQLite does.
    bool heldInKeptOrder(const QVariantList &params, std::vector<size_t> *order) const;
    // A row written inside a transaction that rolled back: as before that write, its entries kept.
    void undoPending(Row &row);
    // A row of a committed transaction changed or deleted again after its last write there: it becomes the
    // change still to be written against the row as stored now. False when the row has no such change.
    static bool keepUnwritten(Row &row);
    bool resolveParameters(QVariantList *values, QString *error) const;
    // Reads every row (not paged) or the next page by offset into m_rows; a read of every row into the last `readInto`
    // rows m_rows holds first (see readRows).
    bool fetch(QString *error, size_t readInto = 0);
    // Makes row index i available when the query has it; false past the end.
    bool ensureRow(size_t i);

    // Reads the rows of a stepped query (with `keys` order keys after the view's columns) into out; `tail`, when
    // given, receives the integer columns after the keys (one per element, the same on every row). The rows read go
    // in place of the last `readInto` rows of out first, each as a new row but for its values' storage, used again
    // where nobody else holds it; those of them not read into are removed.
    bool readRows(Statement &s, int keys, std::vector<Row> *out, QString *error, std::vector<qint64> *tail = nullptr,
                  size_t readInto = 0) const;

    // Paging by key.
    enum class Page { First, Last, After, Before, From, At };
    // " WHERE …" of a page: after (before) the first keyLen order keys, or from them (inclusive).
    QString keysetWhere(int keyLen, bool forward, bool inclusive) const;
    // That condition alone, over `order` (the order expressions, or the names of columns holding them).
    QString keyCondition(int keyLen, bool forward, bool inclusive, const QStringList &order) const;
    // Whether a page query sorts every row of the view (no index gives its order): SQLite's plan, asked once.
    bool sortsEveryRow() const;
    // The soft seek of such an order in one statement that computes the order key once per row: the page from
    // the key, the page before it (the rows a grid shows above the row found) and the count of the rows
    // before the key. False (window unchanged) when the statement fails; `found` as softSeek returns.
    bool seekInOnePass(const std::vector<KeyValue> &key, bool *found);
    // The soft seek of a view ordered by a look-up column (ViewDef::lookupOrder) to a key that is not blank, from
    // the look-up table's side; false (window unchanged) when the view does not qualify, its indexes are missing
    // or a statement fails, so that the plain seek runs. `found` as softSeek returns.
    bool seekByLookup(const std::vector<KeyValue> &key, bool *found);
    // Whether the indexes that seek reads through are there: SQLite's catalogue, asked once.
    bool lookupIndexed() const;
    // The window of either seek: `rows` the page before the key then the page from it, `counts` the rows before the
    // key, in the page before it and every row. `found` as softSeek returns.
    void holdSeekWindow(std::vector<Row> &&rows, const std::vector<qint64> &counts, const std::vector<KeyValue> &key,
                        bool *found);
    QString keysetSql(int keyLen, bool forward, bool inclusive, bool withOffset) const;
    // Reads one page of `rows` rows (the fetch size when negative); `key` (keyLen values) is the row it starts
    // after/before/from, `offset` for Page::At.
    bool readPage(Page page, const std::vector<KeyValue> &key, int keyLen, qint64 offset, std::vector<Row> *out,
                  QString *error, int rows = -1) const;
    // Replaces the window by a page (of `count` rows, as readPage); false (window unchanged) when it is empty.
    bool loadWindow(Page page, const std::vector<KeyValue> &key, int keyLen, qint64 offset, int count = -1,
                    QString *error = nullptr);
    // Drops every row read and what was counted, and takes the parameters' values now (the start of a requery).
    void restartRead(QVariantList params);
    // Extends the window by the page after its last row / before its first row; rows added.
    size_t extendForward();
    size_t extendBackward();
    // Keeps at most three pages, dropping rows at the front (or the back) of the window.
    void trimWindow(bool dropFront);
    // Rows of an updatable view leaving the window: those not final are kept aside in m_held.
    static bool unfinished(const Row &row) { return row.state != Row::Clean || row.pending; }
    void release(std::vector<Row>::iterator from, std::vector<Row>::iterator to);
    // Rows read from the table joining the window: a row kept aside takes the place of its stored copy, a
    // row the window shows already (a saved new row, a row whose key was changed) is not shown twice.
    void adopt(std::vector<Row> &rows);
    // At the end of the list: appended rows kept aside follow the last stored row again.
    void attachAppended();
    // Rows the cursor adds to (appended, not yet written) or takes from (deleted, not yet written) the
    // stored rows.
    qint64 unwrittenDelta() const;
    bool keyFor(const QVariantList &key, std::vector<KeyValue> *out) const;
    // The view field the first order expression names (-1 when it is an expression of its own).
    int leadingOrderField() const;
    qint64 countRows(const std::vector<KeyValue> *before) const;
    // Position of the window's first row in the query (counted when the window was reached by key).
    qint64 windowOffset() const;
    // valueAt of a view read by key: the window, else the pages kept beside it (m_peek).
    QVariant pagedValueAt(int position, int field);
    // Pages read for valueAt outside the window, by their position in the query; the newest last.
    struct PeekPage
    {
        qint64 offset = 0;
        std::vector<Row> rows;
    };
    std::vector<PeekPage> m_peek;

    DataSession &m_session;
    ViewDef m_view;
    Buffering m_buffering;
    std::vector<Row> m_rows;
    std::vector<Row> m_held;          // rows of a paged updatable view not final, while outside the window
    std::vector<int> m_fieldToBase;   // view field → base table field index, -1 when not updatable
    std::vector<QVariant> m_emptyRow; // every field's empty value, made at the first append (an append copies it)
    const TableDef *m_base = nullptr;
    std::optional<Keyset> m_keyset;
    mutable std::optional<bool> m_sortsEveryRow;
    mutable std::optional<bool> m_lookupIndexed;
    int m_columns = 0; // result columns of the view's own SQL (the order keys follow them)
    int m_pos = -1;    // index into m_rows, -1 at eof/bof
    int m_fetchSize = 0;
    bool m_atStart = true;       // m_rows starts with the first row of the query
    bool m_atEnd = true;         // m_rows ends with the last row of the query
    mutable qint64 m_offset = 0; // position of m_rows[0] in the query, -1 while unknown
    QVariantList m_params;       // parameter values of the last requery (later pages use the same)
    // Stored rows of the query, counted once per requery of a paged view (kept up to date with this cursor's
    // own inserts and deletes).
    mutable qint64 m_total = -1;
    bool m_bof = true;
    int m_gone = -1; // where the current row stood when a commit removed it, for the move that left it
    bool m_pendingHook = false;
    KeptRows m_kept;
    mutable std::optional<bool> m_readsAsStored;
    mutable std::optional<KeptOrder> m_keptOrder; // made with m_readsAsStored
    QString m_insertSql;          // the base table's INSERT of every updatable field, made at the first new row
    std::shared_ptr<int> m_alive; // guards transaction callbacks against a closed cursor
};

} // namespace engine
