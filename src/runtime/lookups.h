#pragma once

#include <QChar>
#include <QString>
#include <QVariant>

#include <functional>

namespace engine {
class Database;
class DataSession;
} // namespace engine

namespace runtime {

// Look-ups: a code turned into a name or another attribute of a master row, on a table or view that the
// caller's data session already has open under `alias` (a table cursor or a view cursor).
//
// The search runs from the alias's first row, in its current order, for the first row whose key field (all
// key fields) equals the key (keys) under the exact comparison: texts are equal apart from trailing blanks
// (a key that is only the beginning of a code does not match), numbers compare as numbers. A key that no
// value of the field can equal (a text wider than the field, a number with more decimals than it) matches
// nothing. Deleted rows are never found. On a table cursor the search is one indexed query.
//
// The alias is left on the found row, or past its last row when nothing matched: a caller that looks up in
// the alias it is itself walking must position it again afterwards. An alias that is not open, or a field it
// lacks, is a programming error of the caller: it is reported on the debug log and nothing is found.
//
// Field values come as the engine gives them: a C field padded to its width, N as engine::Decimal, D as a
// QDate (null when empty), L as bool.

// The result field of the first matching row, or the empty value of that field's type (empty text, the
// empty date, 0, false).
QVariant getfldname(engine::DataSession &session, const QVariant &key, const QString &alias, const QString &keyField,
                    const QString &resultField);
// The same look-up under the name the counter count calls (getfldname with an alias to select afterwards, which a
// look-up here never changes).
QVariant getname(engine::DataSession &session, const QVariant &key, const QString &alias, const QString &keyField,
                 const QString &resultField);
QVariant get2fldname(engine::DataSession &session, const QVariant &key1, const QVariant &key2, const QString &alias,
                     const QString &keyField1, const QString &keyField2, const QString &resultField);
QVariant get3fldname(engine::DataSession &session, const QVariant &key1, const QVariant &key2, const QVariant &key3,
                     const QString &alias, const QString &keyField1, const QString &keyField2, const QString &keyField3,
                     const QString &resultField);

// The value of `result` on the first matching row, or an empty text when nothing matches, whatever the type
// of the result. `result` is a field name or an expression over the fields of the alias: names and numbers
// joined by "+" and "-" ("tamount-moneypay-discount"); numbers add and subtract exactly, texts join ("-"
// moves the left text's trailing blanks to the end), a date plus or minus a number of days is a date and the
// difference of two dates a number of days. An expression that cannot be evaluated gives an empty text.
QVariant getname1(engine::DataSession &session, const QVariant &key, const QString &alias, const QString &keyField,
                  const QString &result);
// The same look-up under the second name some windows call (the quick account creation's class name).
QVariant getname2(engine::DataSession &session, const QVariant &key, const QString &alias, const QString &keyField,
                  const QString &result);

// The text without leading and trailing blanks and with its line breaks removed (the lines joined without a
// separator).
QString getmemotrim(const QString &text);

// The values of `resultExpression` (fields joined by "+" and "-" as in getname1) on the rows of `table` whose
// key field equals the key, in file order, at most `count` of them: for type "D" each date as the date boxes
// show it, for every other type but "N" the text of the value, each followed by a comma when `count` is above
// 1. For type "N" the result is the number of the last row read (0 when none). A blank key gives an empty text
// at once. The key is bound to the query as a value; table and field names must be those of the catalogue.
QVariant getbfldname(engine::Database &db, const QString &key, const QString &table, const QString &keyField,
                     const QString &resultExpression, QChar type, int count);

// The look-ups of the database-server family. While `_xconnectionid` holds an open connection they ask the server
// (sqlaccess.h: serverLookup, with its retries and notices); otherwise they run on the local tables: `selectList` names
// fields of the table (separated by commas), `resultField` one of them. The result field of the first row (in file
// order) whose key field (fields) equals the key (keys), bound to the query as values; when there is no row, or the
// result field is not in the select list, the empty value of its type, for text one blank. A null key (an invalid
// QVariant) gives one blank at once.
QVariant getsqlname(engine::Database &db, const QVariant &key, const QString &table, const QString &keyField,
                    const QString &selectList, const QString &resultField);
QVariant get2sqlname(engine::Database &db, const QVariant &key1, const QVariant &key2, const QString &table,
                     const QString &keyField1, const QString &keyField2, const QString &selectList,
                     const QString &resultField);
QVariant get3sqlname(engine::Database &db, const QVariant &key1, const QVariant &key2, const QVariant &key3,
                     const QString &table, const QString &keyField1, const QString &keyField2, const QString &keyField3,
                     const QString &selectList, const QString &resultField);

// Places a customer picker on its start key: sets the session's `pkeyvalue` to the key, moves the picker's
// form to top and left (through `moveForm`, when given) and requeries the customer search view CTM_SV of the
// session, which lists the customers from the start key on. False when the session has no CTM_SV open or the
// requery fails.
bool Showinit(engine::DataSession &session, const QVariant &startKey, int top, int left,
              const std::function<void(int top, int left)> &moveForm = {});

} // namespace runtime
