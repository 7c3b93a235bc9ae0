/*
 * Turns one to three keys into a value from the first matching row, along two paths that share
 * storedKey, which brings a key into the form its field is stored in. One path searches a cursor
 * open in the session: locate pairs keys with fields, chooses a query or a row-by-row walk, and
 * moves that cursor, which fieldLookup and nameLookup then read. The other path goes by the table
 * catalogue: selectRows runs its own query and returns plain values without moving a cursor, for
 * getbfldname and, when serverLookup gives no answer, for sqlLookup. Showinit stands apart: it
 * refills a view from a start key.
 */
#include "runtime/lookups.h"

#include "runtime/dates.h"
#include "runtime/fieldexpr.h"
#include "runtime/sqlaccess.h"

#include "engine/big5.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"

#include <QDebug>

#include <sqlite3.h>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

// The name goes between the quotes unchanged, so pass names taken from table, field or cursor
// definitions, as the callers here do, and bind key values as parameters instead.
QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

// One key of a look-up: the field it is compared with and the key in the field's stored form.
struct KeyPart
{
    // Position in the cursor's field list. The walk reads row values by it, while the table query
    // goes by the field's name.
    int index = -1;
    // Points into the cursor's own field list and is not owned, so a KeyPart must not outlive the
    // cursor it was made for.
    const engine::FieldDef *field = nullptr;
    // Stays an invalid QVariant when storedKey found no possible form; locate then skips the
    // search, so it is not compared.
    QVariant stored;
};

// The key in the stored form of the field, or nullopt when no value of the field can equal it.
std::optional<QVariant> storedKey(const QVariant &key, const engine::FieldDef &field)
{
    using engine::FieldType;
    // Each branch must give the same form that the column holds, because the result is compared by
    // plain equality, both in SQL and in the walk.
    switch (field.type) {
    case FieldType::Char:
    case FieldType::Memo: {
        QString text;
        // A decimal is turned into text through its own toString. A null key leaves the text empty
        // and so looks for a blank field instead of failing.
        if (key.metaType() == QMetaType::fromType<engine::Decimal>())
            text = key.value<engine::Decimal>().toString();
        else if (!key.isNull())
            text = key.toString();
        // A memo has no width to fit, so trailing blanks are dropped here, and both searches drop
        // them from the row's value too.
        if (field.type == FieldType::Memo)
            return engine::big5::rtrim(text);
        if (const std::optional<QString> k = engine::big5::fittedKey(text, field.width))
            return *k;
        return std::nullopt;
    }
    case FieldType::Numeric:
    case FieldType::Integer: {
        const std::optional<engine::Decimal> d = engine::toDecimal(key);
        if (!d)
            return std::nullopt;
        const int decimals = field.type == FieldType::Numeric ? field.decimals : 0;
        // Rescaling and comparing back rejects a key that the field cannot hold exactly. With one
        // decimal, 1.50 becomes 1.5 and is still equal, while 1.25 has no equal at that scale and
        // matches nothing.
        const std::optional<engine::Decimal> r = d->rescaled(decimals);
        if (!r || *r != *d)
            return std::nullopt;
        // A number outside the field's range cannot be in any row: a numeric field is limited by
        // its width, an integer field by 32 bits.
        if (field.type == FieldType::Numeric ? !r->fits(field.width, decimals)
                                             : (r->units() < INT32_MIN || r->units() > INT32_MAX))
            return std::nullopt;
        // Numbers are compared as whole units of the field's last decimal: 12.5 in a field with
        // two decimals is looked up as 1250.
        return qlonglong(r->units());
    }
    // The remaining types go through the engine's own conversion; a key it refuses counts as one
    // that matches nothing, and no message is logged.
    default: {
        QVariant n;
        if (!engine::normalize(key, field, &n, nullptr))
            return std::nullopt;
        return engine::storedForm(n, field);
    }
    }
}

// The stored form of a row's value, as storedKey makes a key (memo compared without trailing blanks).
QVariant storedValue(const QVariant &value, const engine::FieldDef &field)
{
    if (field.type == engine::FieldType::Memo)
        return engine::big5::rtrim(value.toString());
    return engine::storedForm(value, field);
}

// Puts a table cursor past its last row.
void toEof(engine::Cursor &cursor)
{
    // Stepping on from the last row is what reaches the end; when last() reports no row there is
    // nothing to step over.
    if (cursor.last())
        cursor.next();
}

// The first row of a table cursor, in its current order, whose key fields hold the keys: one query that an
// index on the key field serves, then the cursor goes to that row.
bool locateInTable(engine::Database &db, engine::TableCursor &table, const std::vector<KeyPart> &keys)
{
    QStringList conds;
    QVariantList params;
    for (const KeyPart &k : keys) {
        const QString col = quoted(k.field->name);
        // A memo column is trimmed in the query because its key was trimmed. Other columns are
        // compared bare, which is what lets an index on the field serve the query.
        conds << (k.field->type == engine::FieldType::Memo ? u"RTRIM(%1, ' ') = ?"_s.arg(col) : col + u" = ?"_s);
        params << k.stored;
    }
    // The cursor's own order comes first, so the query picks the row that a walk from the top
    // would meet first. The record number breaks ties and keeps the choice stable among rows with
    // equal order fields.
    QStringList order;
    for (const QString &f : table.orderFields())
        order << quoted(f);
    order << u"recno"_s;
    const QString sql = u"SELECT recno FROM %1 WHERE %2 ORDER BY %3 LIMIT 1"_s.arg(
        quoted(table.tableName()), conds.join(u" AND "_s), order.join(u','));
    QString error;
    const QVariant recno = db.scalar(sql, params, &error);
    if (!error.isEmpty())
        qWarning() << "look-up in" << table.alias() << "failed:" << error;
    // A failed query, an empty result and a record that the cursor cannot go to all end alike:
    // past the last row and not found.
    if (recno.isValid() && table.go(recno.toLongLong()))
        return true;
    toEof(table);
    return false;
}

// The first row of any other cursor (a view), walking from its first row.
bool locateByWalk(engine::Cursor &cursor, const std::vector<KeyPart> &keys)
{
    for (bool more = cursor.first(); more; more = cursor.next()) {
        bool all = true;
        // Both sides are in stored form here, so the comparison agrees with the one the table
        // query makes. The first key that differs settles the row.
        for (const KeyPart &k : keys)
            if (storedValue(cursor.value(k.index), *k.field) != k.stored) {
                all = false;
                break;
            }
        if (all)
            return true;
    }
    // The cursor may have stopped without standing past its end; callers rely on finding it there
    // when nothing matched.
    if (!cursor.eof())
        toEof(cursor);
    return false;
}

// Finds the first row of the alias whose key fields equal the keys; the alias is left on it or past its end.
// nullptr when the alias or a key field is missing (reported on the debug log).
engine::Cursor *locate(engine::DataSession &session, const QString &alias, const QVariantList &keys,
                       const QStringList &keyFields, bool *found)
{
    *found = false;
    engine::Cursor *cursor = session.cursor(alias);
    if (!cursor) {
        qWarning() << "look-up: alias" << alias << "is not open in session" << session.name();
        return nullptr;
    }
    std::vector<KeyPart> parts;
    // An impossible key does not end the loop. With a first key that is too wide and a second
    // field name that does not exist, the missing field is still reported and nullptr returned,
    // instead of passing as an ordinary miss.
    bool possible = true;
    // Keys and field names are paired by position, so keyFields must be at least as long as keys.
    for (int i = 0; i < keys.size(); ++i) {
        KeyPart k;
        k.index = cursor->fieldIndex(keyFields.at(i).trimmed());
        // This return comes before any search, so the cursor is still on the row where the caller
        // had it.
        if (k.index < 0) {
            qWarning() << "look-up: alias" << alias << "has no field" << keyFields.at(i);
            return nullptr;
        }
        k.field = &cursor->fields()[size_t(k.index)];
        const std::optional<QVariant> stored = storedKey(keys.at(i), *k.field);
        if (!stored)
            possible = false;
        else
            k.stored = *stored;
        parts.push_back(k);
    }
    // No row can match, so no search is run. The cursor is still returned, since the caller needs
    // its field list to choose an empty value of the right type.
    if (!possible) {
        toEof(*cursor);
        return cursor;
    }
    // A table cursor can jump to a record number found by a query; any other cursor is searched by
    // stepping through its rows.
    if (auto *table = dynamic_cast<engine::TableCursor *>(cursor))
        *found = locateInTable(session.database(), *table, parts);
    else
        *found = locateByWalk(*cursor, parts);
    return cursor;
}

// The empty value a look-up returns for a field: empty text for text fields.
QVariant emptyResult(const engine::FieldDef &field)
{
    // Date-time fields also give empty text here, unlike the other non-text types, which take the
    // engine's empty value.
    if (field.type == engine::FieldType::Char || field.type == engine::FieldType::Memo ||
        field.type == engine::FieldType::DateTime)
        return QString();
    return engine::emptyValue(field);
}

QVariant fieldLookup(engine::DataSession &session, const QVariantList &keys, const QString &alias,
                     const QStringList &keyFields, const QString &resultField)
{
    bool found = false;
    engine::Cursor *cursor = locate(session, alias, keys, keyFields, &found);
    if (!cursor)
        return QString();
    // The result field is checked after the search, so a wrong name gives empty text with the
    // cursor already moved. It is looked up even on a miss, because its type decides the empty
    // value.
    const engine::FieldDef *field = cursor->field(resultField.trimmed());
    if (!field) {
        qWarning() << "look-up: alias" << alias << "has no field" << resultField;
        return QString();
    }
    return found ? cursor->value(resultField.trimmed()) : emptyResult(*field);
}

QVariant nameLookup(engine::DataSession &session, const QVariant &key, const QString &alias, const QString &keyField,
                    const QString &result)
{
    bool found = false;
    engine::Cursor *cursor = locate(session, alias, {key}, {keyField}, &found);
    if (!cursor || !found)
        return QString();
    // Names in the expression are read from the row that locate left the cursor on, so nothing may
    // move the cursor before the evaluation is done. An unknown name is answered with nullopt.
    const std::optional<QVariant> value = evaluateFieldExpression(result, alias, [cursor](const QString &name) {
        const int i = cursor->fieldIndex(name);
        return i < 0 ? std::optional<FieldValue>() : FieldValue{cursor->fields()[size_t(i)], cursor->value(i)};
    });
    if (!value) {
        qWarning() << "look-up: cannot evaluate" << result << "on" << alias;
        return QString();
    }
    return *value;
}

// The catalogue's field list of a table, for the queries of the server family and getbfldname.
const engine::TableDef *tableNamed(engine::Database &db, const QString &table)
{
    const engine::TableDef *t = db.table(table.trimmed());
    if (!t)
        qWarning() << "look-up: no table" << table;
    return t;
}

// Rows of a table whose key fields hold the keys, in file order: the values of `fields` for each row.
// nullopt when a name is not in the catalogue or the query fails.
std::optional<std::vector<std::vector<QVariant>>> selectRows(engine::Database &db, const engine::TableDef &table,
                                                             const QVariantList &keys, const QStringList &keyFields,
                                                             const std::vector<const engine::FieldDef *> &fields,
                                                             int limit)
{
    QStringList conds;
    QVariantList params;
    for (int i = 0; i < keys.size(); ++i) {
        const engine::FieldDef *f = table.field(keyFields.at(i).trimmed());
        if (!f) {
            qWarning() << "look-up: table" << table.name << "has no field" << keyFields.at(i);
            return std::nullopt;
        }
        const std::optional<QVariant> stored = storedKey(keys.at(i), *f);
        // An empty list means a valid look-up without rows, as opposed to nullopt for an error. It
        // returns at once, so key fields after this one are not checked.
        if (!stored)
            return std::vector<std::vector<QVariant>>();
        conds << (f->type == engine::FieldType::Memo ? u"RTRIM(%1, ' ') = ?"_s.arg(quoted(f->name))
                                                     : quoted(f->name) + u" = ?"_s);
        params << *stored;
    }
    QStringList cols;
    for (const engine::FieldDef *f : fields)
        cols << quoted(f->name);
    // An expression without field names needs no columns, but the statement must select something.
    // Each matching row then still yields one entry, an empty one, so callers can count on one
    // entry per row.
    if (cols.isEmpty())
        cols << u"recno"_s;
    QString sql =
        u"SELECT %1 FROM %2 WHERE %3 ORDER BY recno"_s.arg(cols.join(u','), quoted(table.name), conds.join(u" AND "_s));
    // A limit of 0 or less reads all matching rows.
    if (limit > 0)
        sql += u" LIMIT %1"_s.arg(limit);
    QString error;
    engine::Statement s = db.prepare(sql, &error);
    if (!s) {
        qWarning() << "look-up in" << table.name << "failed:" << error;
        return std::nullopt;
    }
    s.bindAll(params);
    std::vector<std::vector<QVariant>> rows;
    while (s.step()) {
        std::vector<QVariant> row;
        // Column i of the result belongs to fields[i], since the select list was built from the
        // same vector in the same order.
        for (size_t i = 0; i < fields.size(); ++i)
            row.push_back(engine::readColumn(s.get(), int(i), *fields[i]));
        rows.push_back(std::move(row));
    }
    // step() returns false at the end of the rows and on an error alike. Without this check a
    // query that broke off would pass for a complete, shorter result.
    if (!s.ok()) {
        qWarning() << "look-up in" << table.name << "failed:" << s.error();
        return std::nullopt;
    }
    return rows;
}

QVariant sqlLookup(engine::Database &db, const QVariantList &keys, const QString &tableName,
                   const QStringList &keyFields, const QString &selectList, const QString &resultField)
{
    // On the database server while a connection is open; the local tables otherwise.
    if (std::optional<QVariant> onServer = serverLookup(keys, tableName, keyFields, selectList, resultField))
        return *onServer;
    // This catches a QVariant without a type. A null that has a type passes on to storedKey, where
    // for a text field it becomes empty text.
    for (const QVariant &k : keys)
        if (!k.isValid())
            return u" "_s;
    const engine::TableDef *table = tableNamed(db, tableName);
    if (!table)
        return u" "_s;
    std::vector<const engine::FieldDef *> fields;
    int resultColumn = -1;
    // The position among the selected fields is noted while the list is built: with "code, name"
    // and the result field "NAME", resultColumn becomes 1. One unknown name in the list ends the
    // look-up with a blank, even if the result field itself exists.
    for (const QString &name : selectList.split(u',', Qt::SkipEmptyParts)) {
        const engine::FieldDef *f = table->field(name.trimmed());
        if (!f) {
            qWarning() << "look-up: table" << table->name << "has no field" << name;
            return u" "_s;
        }
        if (f->name.compare(resultField.trimmed(), Qt::CaseInsensitive) == 0)
            resultColumn = int(fields.size());
        fields.push_back(f);
    }
    const engine::FieldDef *result = table->field(resultField.trimmed());
    // Text gives one blank here, not the empty text of the cursor look-ups. A result field the
    // table does not have is treated as text.
    const auto empty = [result]() -> QVariant {
        if (!result || result->type == engine::FieldType::Char || result->type == engine::FieldType::Memo)
            return u" "_s;
        return engine::emptyValue(*result);
    };
    // The result field was not selected, so there would be no column to read and the query is
    // skipped.
    if (resultColumn < 0)
        return empty();
    const auto rows = selectRows(db, *table, keys, keyFields, fields, 1);
    // A failed query, already logged by selectRows, and a missing row give the caller the same
    // empty value.
    if (!rows || rows->empty())
        return empty();
    return rows->front()[size_t(resultColumn)];
}

} // namespace

QVariant getfldname(engine::DataSession &session, const QVariant &key, const QString &alias, const QString &keyField,
                    const QString &resultField)
{
    return fieldLookup(session, {key}, alias, {keyField}, resultField);
}

QVariant getname(engine::DataSession &session, const QVariant &key, const QString &alias, const QString &keyField,
                 const QString &resultField)
{
    return getfldname(session, key, alias, keyField, resultField);
}

// Both keys must match on the same row; key1 belongs to keyField1 and key2 to keyField2.
QVariant get2fldname(engine::DataSession &session, const QVariant &key1, const QVariant &key2, const QString &alias,
                     const QString &keyField1, const QString &keyField2, const QString &resultField)
{
    return fieldLookup(session, {key1, key2}, alias, {keyField1, keyField2}, resultField);
}

QVariant get3fldname(engine::DataSession &session, const QVariant &key1, const QVariant &key2, const QVariant &key3,
                     const QString &alias, const QString &keyField1, const QString &keyField2, const QString &keyField3,
                     const QString &resultField)
{
    return fieldLookup(session, {key1, key2, key3}, alias, {keyField1, keyField2, keyField3}, resultField);
}

QVariant getname1(engine::DataSession &session, const QVariant &key, const QString &alias, const QString &keyField,
                  const QString &result)
{
    return nameLookup(session, key, alias, keyField, result);
}

QVariant getname2(engine::DataSession &session, const QVariant &key, const QString &alias, const QString &keyField,
                  const QString &result)
{
    return nameLookup(session, key, alias, keyField, result);
}

QString getmemotrim(const QString &text)
{
    // Blanks only are trimmed (a tab stays), then the line breaks go.
    qsizetype from = 0, to = text.size();
    // For a text of blanks alone, from runs up to the end, the second loop stops at once and the
    // result is empty.
    while (from < to && text.at(from) == u' ')
        ++from;
    while (to > from && text.at(to - 1) == u' ')
        --to;
    QString s = text.mid(from, to - from);
    // Line breaks go after the trimming, so a blank that stood before a final break stays: " a "
    // followed by a line break becomes "a ".
    s.remove(u'\r');
    s.remove(u'\n');
    return s;
}

QVariant getbfldname(engine::Database &db, const QString &key, const QString &tableName, const QString &keyField,
                     const QString &resultExpression, QChar type, int count)
{
    const bool number = type.toUpper() == u'N';
    const QVariant none = number ? QVariant::fromValue(engine::Decimal()) : QVariant(QString());
    // A blank key gives empty text even for type N, whereas the failures below give a zero decimal
    // for that type.
    if (key.trimmed().isEmpty())
        return QString();
    const engine::TableDef *table = tableNamed(db, tableName);
    if (!table)
        return none;
    std::vector<const engine::FieldDef *> fields;
    // The names used in the expression become the select list, so the query reads just the columns
    // that the evaluation will ask for.
    for (const QString &name : fieldExpressionNames(resultExpression, QString())) {
        const engine::FieldDef *f = table->field(name);
        if (!f) {
            qWarning() << "look-up: table" << table->name << "has no field" << name;
            return none;
        }
        fields.push_back(f);
    }
    // A negative count is raised to 0, which selectRows takes as no limit.
    const auto rows = selectRows(db, *table, {key}, {keyField}, fields, qMax(count, 0));
    if (!rows)
        return none;

    QString text;
    QVariant last = none;
    for (const std::vector<QVariant> &row : *rows) {
        const std::optional<QVariant> value =
            evaluateFieldExpression(resultExpression, QString(), [&](const QString &name) -> std::optional<FieldValue> {
                // Finds the value by the field's place in the select list, ignoring case, so the
                // expression may spell a name differently from the catalogue.
                for (size_t i = 0; i < fields.size(); ++i)
                    if (fields[i]->name.compare(name, Qt::CaseInsensitive) == 0)
                        return FieldValue{*fields[i], row[i]};
                return std::nullopt;
            });
        // One row that cannot be evaluated discards the text gathered from the rows before it.
        if (!value)
            return none;
        // Numbers are neither added up nor joined; each row replaces the one before, so the last
        // row read decides.
        if (number) {
            last = *value;
            continue;
        }
        if (type.toUpper() == u'D')
            text += dtoc(value->toDate());
        else if (value->metaType() == QMetaType::fromType<engine::Decimal>())
            text += value->value<engine::Decimal>().toString();
        else
            text += value->toString();
        // The comma follows the last value too: the values A and B with a count of 2 give "A,B,".
        // With a count of 0 all rows are read but joined without a separator.
        if (count > 1)
            text += u',';
    }
    return number ? last : QVariant(text);
}

QVariant getsqlname(engine::Database &db, const QVariant &key, const QString &table, const QString &keyField,
                    const QString &selectList, const QString &resultField)
{
    return sqlLookup(db, {key}, table, {keyField}, selectList, resultField);
}

QVariant get2sqlname(engine::Database &db, const QVariant &key1, const QVariant &key2, const QString &table,
                     const QString &keyField1, const QString &keyField2, const QString &selectList,
                     const QString &resultField)
{
    return sqlLookup(db, {key1, key2}, table, {keyField1, keyField2}, selectList, resultField);
}

QVariant get3sqlname(engine::Database &db, const QVariant &key1, const QVariant &key2, const QVariant &key3,
                     const QString &table, const QString &keyField1, const QString &keyField2, const QString &keyField3,
                     const QString &selectList, const QString &resultField)
{
    return sqlLookup(db, {key1, key2, key3}, table, {keyField1, keyField2, keyField3}, selectList, resultField);
}

bool Showinit(engine::DataSession &session, const QVariant &startKey, int top, int left,
              const std::function<void(int top, int left)> &moveForm)
{
    // The start key must be in place before the view is requeried below, as the view lists its
    // customers from that key on.
    session.setVariable(u"pkeyvalue"_s, startKey);
    if (moveForm)
        moveForm(top, left);
    engine::ViewCursor *view = session.viewCursor(u"CTM_SV"_s);
    if (!view) {
        // The view may be open under another alias, so the open views are searched by the name of
        // their definition, ignoring case; the first one found is used.
        for (const QString &alias : session.aliases()) {
            engine::ViewCursor *v = session.viewCursor(alias);
            if (v && v->definition().name.compare(u"CTM_SV"_s, Qt::CaseInsensitive) == 0) {
                view = v;
                break;
            }
        }
    }
    // By now the session variable is set and the form has been moved; a false result does not undo
    // either.
    if (!view)
        return false;
    QString error;
    if (!view->requery(&error)) {
        qWarning() << "Showinit: the customer list could not be read:" << error;
        return false;
    }
    return true;
}

} // namespace runtime
