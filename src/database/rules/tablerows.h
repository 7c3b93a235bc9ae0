#pragma once

#include "engine/database.h"
#include "engine/decimal.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

// Small helpers the business rules share for reading and changing catalogued rows of a data folder. Every value
// goes through the field's rules (width, decimals); every figure that several documents move changes by a
// relative update computed inside the caller's transaction.
namespace database::rules::detail {

// Puts `message` into `error` (when given) and returns false: the failure of a rule, in one statement.
bool fail(QString *error, const QString &message);

// The catalogued field `table.field`; nullptr (with error) when the catalogue lacks it.
const engine::FieldDef *fieldOf(engine::Database &db, const QString &table, const QString &field, QString *error);

// False with a message when no transaction is open: the rules write only inside the caller's save.
bool requireTransaction(engine::Database &db, QString *error);

// The texts as one compact JSON array of strings, for a statement that reads its keys from it (json_each): one
// parameter, however many keys.
QString jsonTextArray(const QStringList &texts);

// Runs a SELECT whose result columns are the listed fields of `table`, in that order; each row's values are read
// as those fields' values (C padded, N as Decimal, D as QDate …); "recno" selects the row's identity.
// nullopt with error on failure.
std::optional<std::vector<QVariantList>> selectRows(engine::Database &db, const QString &table,
                                                    const QStringList &fields, const QString &whereOrder,
                                                    const QVariantList &params, QString *error);

// The first row in file order of each value of `key` (trimmed), as a seek on a tag of the key finds it: the
// values of `fields` of that row, by key. For reading documents' lines with their headers.
std::optional<QHash<QString, QVariantList>> firstRowOfEach(engine::Database &db, const QString &table,
                                                           const QString &key, const QStringList &fields,
                                                           QString *error);

// How the key fields of firstRowsOfKeys meet a key: each holds its value, or at least one holds the key's one value.
enum class KeyMatch {
    All,
    Any,
};
// For each key of `keys` (C fields: one value per field of `keyFields`, or with KeyMatch::Any one value that any of
// them may hold), the values of `fields` of the first row of `table` in file order whose key fields hold it, as a
// seek on a tag of the key finds it (or the first by `orderBy`, SQL over the table's fields); an empty list for a key
// that no row holds. A value is compared as the field
// stores it (trailing blanks aside, by the field's own collation and with it its index) but whole: a value wider
// than its field is on no row, never its cut prefix. One statement for all keys of the same leading values (a key of
// several fields: its warehouse, its customer …), however many: outside a transaction each statement takes and drops
// the files' read locks. Many keys of the same leading values (32 and more, on a C field that an index holds right
// after the leading fields) are walked in that index's order instead of sought each, with the same rows found. nullopt
// with error on failure.
std::optional<std::vector<QVariantList>>
firstRowsOfKeys(engine::Database &db, const QString &table, const QStringList &keyFields,
                const std::vector<QStringList> &keys, const QStringList &fields, QString *error,
                KeyMatch match = KeyMatch::All, const QString &orderBy = QStringLiteral("recno"));
// The same for keys of one field, one value each (a list of codes), without a list made for each key.
std::optional<std::vector<QVariantList>> firstRowsOfKeys(engine::Database &db, const QString &table,
                                                         const QString &keyField, const QStringList &keys,
                                                         const QStringList &fields, QString *error);

// The number `field` of each key's first row (firstRowsOfKeys), 0 for a key that no row holds and for every key when
// the table cannot be read: the figure a line takes from a master row it may lack.
std::vector<engine::Decimal> firstNumbersOfKeys(engine::Database &db, const QString &table,
                                                const QStringList &keyFields, const std::vector<QStringList> &keys,
                                                const QString &field);

// The recno of the first row (file order) of `table` matching `where`, as a seek on a tag finds it; 0 when none.
std::optional<qint64> firstRecno(engine::Database &db, const QString &table, const QString &where,
                                 const QVariantList &params, QString *error);

// The keys that no row of `table` holds in its C field `field` (compared without trailing blanks; a key wider than
// the field is missing, engine::big5::fittedKey), in the order given, each without its trailing blanks; one query
// for all of them. nullopt with error on failure.
std::optional<QStringList> missingKeys(engine::Database &db, const QString &table, const QString &field,
                                       const QStringList &keys, QString *error);

// The codes a move takes (each with the width of its field) as the fields store them, in the order given; nullopt
// with `error` when one is wider than its field (engine::big5::fittedKey), which is no code on file and refuses
// the move, never the row its cut prefix names.
struct MoveCode
{
    QString text;
    int width = 0;
};
std::optional<QStringList> moveKeys(const std::vector<MoveCode> &codes, QString *error);

// Adds each delta to its numeric field of the row `recno` with one `f = f + ?` update (the deltas rounded to the
// fields' decimals) that changes the row only when every result still fits its field; a result that would not
// is reported (the row stays as it was), and the caller's transaction must be rolled back. A row that is gone
// has nothing to move: true.
struct FieldDelta
{
    QString field;
    engine::Decimal delta;
};
bool addToRow(engine::Database &db, const QString &table, qint64 recno, const std::vector<FieldDelta> &deltas,
              QString *error);

// Writes values into fields of the row `recno`, each normalised by its field (text cut, numbers rounded and
// refused when too wide).
struct FieldValue
{
    QString field;
    QVariant value;
};
bool setRow(engine::Database &db, const QString &table, qint64 recno, const std::vector<FieldValue> &values,
            QString *error);

// The first row (file order) of `table` matching `where` (SQL over its fields, with `params`), as a seek on a tag
// finds it, moved as addToRow moves a row and given `values` as setRow gives them, in one statement: true when it was
// changed, false when no row matches (nothing changed), nullopt with error when a sum would not fit its field (the
// row stays as it was; the caller's transaction must be rolled back) or the statement failed. With neither deltas nor
// values only whether a row matches.
std::optional<bool> moveFirstRow(engine::Database &db, const QString &table, const QString &where,
                                 const QVariantList &params, const std::vector<FieldDelta> &deltas,
                                 const std::vector<FieldValue> &values, QString *error);

// moveFirstRow (or addToRow) for many rows of one table found the same way, as a document's stock moves take their
// warehouse, total and counter rows one after the other: each form of the update (which fields move, which are
// written, which move forward) has its statement text built, its fields found and its statement borrowed from the
// connection's cache once, and kept for the next row while the mover lives. The mover lives inside the caller's
// transaction and never beyond its Database.
class RowMover
{
public:
    // The rows of `table` found by `where` (SQL over its fields, a `?` for each key): the first in file order, as a
    // seek on a tag finds it. Without `where`, the row whose recno is the one key.
    RowMover(engine::Database &db, QString table, QString where = {});
    ~RowMover();
    RowMover(const RowMover &) = delete;
    RowMover &operator=(const RowMover &) = delete;

    // moveFirstRow(db, table, where, keys, deltas, values, error) for the mover's table and `where`; and each of
    // `later` given as setRow gives a value but only where it is later than what the row holds (it compares greater
    // as stored: a goods' last date, which never moves back). With only `later`, whether the row took one of them.
    // Without `where`, addToRow's row: false when that row is gone.
    std::optional<bool> move(const QVariantList &keys, const std::vector<FieldDelta> &deltas,
                             const std::vector<FieldValue> &values, QString *error,
                             const std::vector<FieldValue> &later = {});

private:
    struct Form;
    Form *formOf(const std::vector<FieldDelta> &deltas, const std::vector<FieldValue> &values,
                 const std::vector<FieldValue> &later, QString *error);
    // Binds and runs a form: the recno read (a select) or the rows changed.
    std::optional<qint64> run(Form &form, const QVariantList &keys, const std::vector<FieldDelta> &deltas,
                              const std::vector<FieldValue> &values, const std::vector<FieldValue> &later,
                              QString *error);
    std::optional<qint64> firstRecno(const QVariantList &keys, QString *error);

    engine::Database &m_db;
    QString m_table;
    QString m_where;
    std::vector<std::unique_ptr<Form>> m_forms;
};

// Appends a row with the given fields; the others keep their empty values.
bool appendRow(engine::Database &db, const QString &table, const std::vector<FieldValue> &values, QString *error);

// Makes the rows of `table` matching `where` (SQL over its fields, with `params`) the given rows, as deleting them
// and appending these would leave them to every reader (the fields not given empty), but in place: the n-th stored
// row in file order takes the n-th given row's fields where they differ, the rows beyond the stored ones are
// appended and the stored rows beyond the given ones deleted. A value that does not fit its field refuses the
// whole (error names the field; the caller's transaction must be rolled back).
bool rewriteRows(engine::Database &db, const QString &table, const QString &where, const QVariantList &params,
                 const std::vector<std::vector<FieldValue>> &rows, QString *error);

// Text of a C field without trailing blanks, as stored.
QString trimmed(const QVariant &value);
engine::Decimal number(const QVariant &value);

} // namespace database::rules::detail
