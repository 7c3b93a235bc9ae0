#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace engine {

// Field types of the data engine. Every field is NOT NULL and starts empty.
enum class FieldType : char {
    Char = 'C',     // C(n): text of n Big5 bytes, stored right-trimmed, read padded
    Numeric = 'N',  // N(w,d): exact decimal, stored as value * 10^d
    Date = 'D',     // calendar date, '' when empty
    Logical = 'L',  // true/false
    Memo = 'M',     // text of any length
    Integer = 'I',  // 32-bit signed integer
    DateTime = 'T', // date and time
};

struct FieldDef
{
    QString name; // lower case
    FieldType type = FieldType::Char;
    int width = 0;    // C: bytes; N: total characters (point and sign included); others: 0
    int decimals = 0; // N only
};

// Why a field definition cannot go into or come out of a catalogue (empty when it can): the name must be
// given, the type one of the letters above; C(1..254); N(1..20, 0..9) with room for the point and a digit
// before it when it has decimals (N(w,d): d <= w - 2); the other types take no decimals and a width of at
// most 254. The engine trusts these bounds everywhere (Decimal scales, padded text), so a catalogue row of a
// file outside them is refused, and a builder's table outside them is never created.
QString fieldDefError(const FieldDef &field);

// One part of a tag's key. A text field joined to the next part, a line number (compared as a number,
// like the 5-character right-aligned text the key expression builds) or a date (compared as yyyymmdd).
struct TagPart
{
    QString field;
};

enum class TagKind { Regular, Candidate, Primary };

// An index tag: a single field, or text fields joined end to end, optionally + line_no or + a date.
// It becomes one multi-column index (a, b, ...), never an index on a concatenated string.
struct TagDef
{
    QString name;  // lower case, e.g. "outpn"
    QString table; // upper case
    QStringList fields;
    TagKind kind = TagKind::Regular; // Candidate and Primary are unique among live rows
};

// An index the engine keeps beside the tags for readers that walk rows by a field no tag leads with (the lines of a
// goods by date for the stock reports, the documents of a partner for a browse sorted by the partner's name): no
// window orders by it and it is not catalogued as a tag, so the tags a data folder lists stay as declared. The
// builders create it with its table; the structure update, which runs the builders, gives it to an older folder.
struct IndexDef
{
    QString name;  // lower case, unique per table, e.g. "goodsdate"
    QString table; // upper case
    QStringList fields;
};

struct TableDef
{
    QString name; // upper case
    std::vector<FieldDef> fields;

    const FieldDef *field(const QString &name) const;
    int fieldIndex(const QString &name) const; // -1 when missing; case-insensitive
};

enum class ViewKind { Editable, Search, Master, Board }; // _V, _SV, _UV, _TV

// A named, parameterised SELECT over the tables of the data folder, opened as an editable cursor.
// `sql` names its parameters as ?name placeholders, in the order given in `parameters`. A parameter is
// either a window variable ("pkeyvalue") or "VIEW.field", the field of the current row of another view
// open in the same data session (an item view following its header view).
// Text values are bound without their trailing blanks; a name marked "=" ("=pkeyvalue") is bound with them,
// as the bytes of its UTF-8 text, which the SQL reads back as CAST(? AS TEXT).
// The engine adds "<baseAlias>.recno AS __recno" right after the leading SELECT (or SELECT DISTINCT), so every
// row stays identified by its recno even when the key fields are not unique; result columns named recno
// are never view fields. `baseAlias` is how the SQL names the base table (the table name when it has no
// alias). Text comparisons and ORDER BY use the BIG5 collation of the columns automatically.
struct ViewDef
{
    QString name; // upper case, e.g. "OUTP_V"
    ViewKind kind = ViewKind::Editable;
    QString sql;
    QStringList parameters;
    QString baseTable;           // the table receiving updates (empty for read-only views)
    QString baseAlias;           // defaults to baseTable
    QStringList keyFields;       // view fields that identify a row of the base table
    QStringList updatableFields; // view fields written back; empty with sendUpdates = all base fields
    // Figures of the rows that other documents move by relative updates (a consignment sale line's shipped
    // quantity, moved by placements): a whole save of the rows (ViewCursor::prepareWholeSave) leaves them as
    // stored unless the cursor changed them.
    QStringList movedElsewhere;
    bool sendUpdates = false;
    // Types of result columns that are not plain columns of a table (a joined name through a subquery,
    // an expression), by result-column name. Plain columns take the type of the table field they read.
    std::vector<FieldDef> computedFields;
    // The leading order column of a read-only view that is a look-up: `column` is the field `field` of the first
    // row (in file order) of `table` whose `key` equals the field `code` of the view's rows of `baseTable`
    // (blank when there is none, or when the code is blank and `blankIsNone`), and the view's rows are every
    // row of `baseTable` with its recno as the tie-break. Ordered by it, a soft seek reads from the look-up
    // table's side: the names from the key on through an index of `table` on `field`, each name's rows through
    // an index of `baseTable` on `code`, instead of looking the name of every row up (while those indexes are
    // there; the plain seek otherwise).
    struct LookupOrder
    {
        QString column, baseTable, code, table, key, field;
        bool blankIsNone = false;
    };
    std::optional<LookupOrder> lookupOrder;
};

// Everything one database declares: the builder's data.
struct DatabaseDef
{
    QString name; // "ST", "CS", "GA", "SG", "CK", "CR", "RC", "TS"
    std::vector<TableDef> tables;
    std::vector<TagDef> tags;
    std::vector<ViewDef> views;
    std::vector<IndexDef> indexes;

    const TableDef *table(const QString &name) const;
    const ViewDef *view(const QString &name) const;
    // The tag of that name on that table; nullptr when there is none (names compare without case).
    const TagDef *tag(const QString &table, const QString &name) const;
};

} // namespace engine
