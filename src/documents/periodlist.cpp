/*
 * Turns a list member and the window's inputs into one SQL query, whose rows either fill a
 * temporary work table (runList) or go to a callback one by one (streamList). Both take their
 * fields from listTableDef and their query from selectOf, and both count on the member's columns
 * being the last fields of the definition, one field for each column. After the insert, runList
 * adjusts tax and amounts by record number and only then opens the table in the session. The
 * ListTable it returns owns the work table and drops it when destroyed, so whatever reads the
 * table by alias must finish first.
 */
#include "documents/periodlist.h"

#include "database/rules/tablerows.h"
#include "documents/printtable.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/statements.h"
#include "engine/value.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;

namespace documents {

using database::rules::detail::fail;

namespace {

// The name goes in as it is, so it must not contain a double quote itself.
QString quoted(const QString &name)
{
    return u"\"%1\""_s.arg(name);
}

// The WHERE clause of the member's conditions and its parameters, in order.
QString whereOf(const ListMember &member, const ListInputs &inputs, QVariantList *params)
{
    QStringList parts;
    // Placeholders are matched by position, so each condition adds its SQL and its values in the
    // same step. A Range on l.supno followed by an Equals on l.x gives "(l.supno >= ? AND l.supno
    // <= ?) AND l.x = ?" and three parameters in that order.
    for (const ListCondition &c : member.conditions) {
        const QVariantList values = inputs.values.value(c.input);
        const QVariant first = values.value(0);
        switch (c.kind) {
        case ListCondition::Range:
            // A range is added even when its bounds are blank, unlike the text conditions below.
            parts << u"(%1 >= ? AND %1 <= ?)"_s.arg(c.sql);
            *params << first << values.value(1);
            break;
        case ListCondition::Contains:
        case ListCondition::Prefix:
        case ListCondition::Equals: {
            // Trailing blanks are not stored; a blank value asks for nothing.
            const QString text = first.toString();
            // The break leaves only the switch: the condition adds nothing and the loop goes on
            // with the next. An input name missing from the inputs reads as blank text and ends
            // here too.
            if (text.trimmed().isEmpty())
                break;
            const QString typed = engine::big5::rtrim(text);
            // For a Prefix box holding "AB" and two blanks, asTyped compares four characters, so
            // "ABC1" is refused. Without asTyped only "AB" is compared and "ABC1" is accepted.
            if (c.kind == ListCondition::Contains) {
                parts << u"instr(%1, ?) > 0"_s.arg(c.sql);
                *params << typed;
            } else if (c.kind == ListCondition::Equals) {
                parts << u"%1 = ?"_s.arg(c.sql);
                *params << typed;
            } else if (c.asTyped) {
                // A bound text loses its trailing blanks: the typed width goes as a number, the blanks in SQL.
                parts << u"substr(%1, 1, ?) = substr(? || '%2', 1, ?)"_s.arg(c.sql, QString(text.size(), u' '));
                *params << qint64(text.size()) << typed << qint64(text.size());
            } else {
                // The value is bound twice, once to give the length to cut and once to compare.
                parts << u"substr(%1, 1, length(?)) = ?"_s.arg(c.sql);
                *params << typed << typed;
            }
            break;
        }
        }
    }
    // The leading blank lets the caller put the clause straight after the joins; with no
    // conditions the empty text selects the whole source.
    return parts.isEmpty() ? QString() : u" WHERE "_s + parts.join(u" AND "_s);
}

// Orders and layouts share one option number, so the longer of the two lists sets the limit. With
// three layouts and one order, option 5 becomes 3 and option 0 becomes 1. The minimum of one keeps
// the upper bound from falling below the lower, which std::clamp requires.
int optionOf(const ListMember &member, const ListInputs &inputs)
{
    const qsizetype options = std::max({qsizetype(1), member.layouts.size(), member.orders.size()});
    return std::clamp(inputs.option, 1, int(options));
}

// The one ordered query of a run: the source's fields and the joined columns (a row the joined table lacks keeps
// the field's empty value) of the rows that meet every condition, in the option's order, then the stored order;
// with `onePer`, only the first row of each group (still one query).
QString selectOf(const ListMember &member, const engine::TableDef &def, const ListInputs &inputs, QVariantList *params)
{
    QStringList reads, names;
    // `def` must come from listTableDef for this same member; with fewer fields than columns this
    // unsigned subtraction would wrap around.
    const size_t sourceFields = def.fields.size() - member.columns.size();
    for (size_t i = 0; i < sourceFields; ++i) {
        reads << u"l."_s + quoted(def.fields[i].name);
        names << quoted(def.fields[i].name);
    }
    for (size_t i = 0; i < member.columns.size(); ++i) {
        const ListColumn &c = member.columns[i];
        // A column without a table has nothing to select. runList leaves the same columns out of
        // its INSERT names, and the two lists must agree position by position.
        if (c.table.isEmpty())
            continue;
        const engine::FieldDef &f = def.fields[sourceFields + i];
        // A left join that finds nothing yields NULL, which is replaced here by '' for text, memo
        // and date fields and by 0 for the others.
        reads << u"coalesce(%1.%2, %3)"_s.arg(c.alias, quoted(c.field),
                                              f.type == engine::FieldType::Char || f.type == engine::FieldType::Memo ||
                                                      f.type == engine::FieldType::Date ||
                                                      f.type == engine::FieldType::DateTime
                                                  ? u"''"_s
                                                  : u"0"_s);
        names << quoted(c.name);
    }
    QString from = member.source + u" l"_s;
    for (const ListJoin &j : member.joins)
        from += u" %1 JOIN %2 %3 ON %4"_s.arg(j.inner ? u"INNER"_s : u"LEFT"_s, j.table, j.alias, j.on);
    const QString where = whereOf(member, inputs, params);
    const int option = optionOf(member, inputs);
    // A single order serves all options: with one order and three layouts, option 3 falls back to
    // the first. With no orders at all the rows come by recno.
    const QString chosen = member.orders.value(option - 1, member.orders.value(0));
    const QString order = chosen.isEmpty() ? u"l.recno"_s : chosen + u", l.recno"_s;
    if (member.onePer.isEmpty())
        return u"SELECT %1 FROM %2%3 ORDER BY %4"_s.arg(reads.join(u", "_s), from, where, order);
    // Each group numbers its rows, and the first of each goes on in the list's order.
    QStringList named;
    // The outer query sees only the names given here, not the alias l or the joined aliases.
    for (qsizetype i = 0; i < reads.size(); ++i)
        named << reads.at(i) + u" AS "_s + names.at(i);
    // Both row numbers are taken inside, where the joined expressions can still be used. With
    // groups A, B, A at recno 1, 2, 3 and no orders set, _first is 1, 1, 2, so records 1 and 2 are
    // kept. _order may have gaps after that filter, but only its sequence counts.
    const QString within = member.onePerOrder.isEmpty() ? u"l.recno"_s : member.onePerOrder + u", l.recno"_s;
    return u"SELECT %1 FROM (SELECT %2, row_number() OVER (PARTITION BY %3 ORDER BY %4) AS _first, "
           u"row_number() OVER (ORDER BY %5) AS _order FROM %6%7) WHERE _first = 1 ORDER BY _order"_s.arg(
               names.join(u", "_s), named.join(u", "_s), member.onePer.join(u", "_s), within, order, from, where);
}

// The line amount, and the package quantities at package prices under the sales print format "6", row by row.
bool lineAmounts(engine::Database &db, const QString &table, const engine::TableDef &def, const ListMember &member,
                 QString *error)
{
    // Package values need both the member's flag and the print format; otherwise the ordinary
    // quantity and price are used.
    const bool package = member.packageFormat && runtime::getmark(282, 1) == u"6"_s;
    // The positions matter: the loop below reads quantity and price at 1 and 2, or at 3 and 4 for
    // packages, and recno at 0.
    const QStringList fields{u"recno"_s, u"tradeqty"_s, u"saleprice"_s, u"pqty1"_s, u"saleprice2"_s};
    const auto rows = database::rules::detail::selectRows(db, table, fields, u"ORDER BY recno"_s, {}, error);
    if (!rows)
        return false;
    const engine::FieldDef *qty = def.field(u"tradeqty"_s);
    const engine::FieldDef *price = def.field(u"saleprice"_s);
    const engine::FieldDef *amount = def.field(member.lineAmount);
    if (!qty || !price || !amount)
        return fail(error, u"清單 %1 缺少數量、單價或金額欄位"_s.arg(member.name));
    for (const QVariantList &r : *rows) {
        // A value that does not convert to a decimal counts as zero, and so does the amount.
        engine::Decimal q = engine::toDecimal(r.at(package ? 3 : 1)).value_or(engine::Decimal());
        engine::Decimal p = engine::toDecimal(r.at(package ? 4 : 2)).value_or(engine::Decimal());
        // The product is taken from the values as read, before any of them is brought to its
        // field's decimals.
        const engine::Decimal a = q * p;
        QVariant stored;
        // Only the success of normalize matters here; `stored` is not used afterwards. A value the
        // field refuses ends the run, and runList then drops the half-updated table.
        for (const auto &[field, value] : {std::pair{amount, a}, std::pair{qty, q}, std::pair{price, p}})
            if (!engine::normalize(QVariant::fromValue(value), *field, &stored, error))
                return false;
        // Numbers are written as whole units at each field's decimals: 3 × 12.50 is 37.50, which
        // goes as 3750 into an amount with two decimals.
        if (!db.exec(u"UPDATE temp.%1 SET %2 = ?, tradeqty = ?, saleprice = ? WHERE recno = ?"_s.arg(
                         quoted(table), quoted(amount->name)),
                     {qint64(a.unitsAt(amount->decimals)), qint64(q.unitsAt(qty->decimals)),
                      qint64(p.unitsAt(price->decimals)), r.at(0)},
                     error))
            return false;
    }
    return true;
}

} // namespace

// The session is held by reference and must outlive this object.
ListTable::~ListTable()
{
    dropPrintTable(m_session, m_alias);
}

// The definition comes back without a table name; a caller that needs one sets it.
std::optional<engine::TableDef> listTableDef(engine::DataSession &session, const ListMember &member, QString *error)
{
    engine::Database &db = session.database();
    const engine::TableDef *source = db.table(member.source);
    if (!source) {
        fail(error, u"找不到資料表 %1"_s.arg(member.source));
        return std::nullopt;
    }
    engine::TableDef def;
    if (member.fields.isEmpty())
        def.fields = source->fields;
    for (const QString &name : member.fields) {
        const engine::FieldDef *f = source->field(name);
        if (!f) {
            fail(error, u"資料表 %1 沒有欄位 %2"_s.arg(member.source, name));
            return std::nullopt;
        }
        def.fields.push_back(*f);
    }
    for (const ListColumn &c : member.columns) {
        if (c.table.isEmpty()) {
            engine::FieldDef own = c.def;
            own.name = c.name;
            def.fields.push_back(own);
            continue;
        }
        const engine::FieldDef *f = database::rules::detail::fieldOf(db, c.table, c.field, error);
        if (!f)
            return std::nullopt;
        // The copy keeps the joined field's type and size under the member's name, so that
        // GOODS.unit can stand beside a source field as gunit.
        engine::FieldDef named = *f;
        named.name = c.name;
        def.fields.push_back(named);
    }
    return def;
}

std::unique_ptr<ListTable> runList(engine::DataSession &session, const ListMember &member, const ListInputs &inputs,
                                   QString *error)
{
    engine::Database &db = session.database();
    std::optional<engine::TableDef> def = listTableDef(session, member, error);
    if (!def)
        return nullptr;
    // The unique name keeps the tables of separate runs apart. listRows gets it back by
    // upper-casing the alias.
    def->name = db.uniqueTempName(u"_l"_s).toUpper();
    if (!db.createCursorTable(*def, error))
        return nullptr;
    const QString alias = def->name.toLower();
    const int option = optionOf(member, inputs);
    // The table is erased when `table` goes, on every path.
    auto table = std::make_unique<ListTable>(session, alias, member.layouts.value(option - 1, member.layouts.value(0)));
    QStringList names;
    const size_t sourceFields = def->fields.size() - member.columns.size();
    for (size_t i = 0; i < def->fields.size(); ++i)
        if (i < sourceFields || !member.columns[i - sourceFields].table.isEmpty())
            names << quoted(def->fields[i].name);
    QVariantList params;
    const QString sql = u"INSERT INTO temp.%1 (%2) %3"_s.arg(quoted(def->name), names.join(u", "_s),
                                                             selectOf(member, *def, inputs, &params));
    if (!db.exec(sql, params, error))
        return nullptr;
    // With lines D1, D1, D2 and taxes 5, 5, 3 the result is 0, 5, 3. Only neighbours are compared,
    // so the member's order must keep a document's lines together.
    if (!member.taxOnLastLine.isEmpty()) {
        // The rows came in in the list's order: a line followed by a line of the same document gives up its tax.
        const QString t = u"temp."_s + quoted(def->name);
        if (!db.exec(u"UPDATE %1 SET tax = 0 WHERE EXISTS (SELECT 1 FROM %1 n WHERE n.recno = %1.recno + 1 AND "
                     u"n.%2 = %1.%2)"_s.arg(t, quoted(member.taxOnLastLine)),
                     {}, error))
            return nullptr;
    }
    if (!member.lineAmount.isEmpty() && !lineAmounts(db, def->name, *def, member, error))
        return nullptr;
    table->m_rows = db.scalar(u"SELECT count(*) FROM temp.%1"_s.arg(quoted(def->name)), {}, error).toLongLong();
    if (!session.useTable(def->name, alias, error))
        return nullptr;
    return table;
}

// Reads the statement's current row, so a ListRow is valid only until the next step. A column out
// of range gives an invalid QVariant.
QVariant ListRow::at(int column) const
{
    if (column < 0 || column >= int(m_def.fields.size()))
        return {};
    return engine::readColumn(m_statement, column, m_def.fields[size_t(column)]);
}

QVariantList ListRow::all() const
{
    QVariantList out;
    out.reserve(qsizetype(m_def.fields.size()));
    for (int c = 0; c < int(m_def.fields.size()); ++c)
        out << at(c);
    return out;
}

// The tax and line amount steps of runList are not applied: the rows carry the values the query
// reads.
bool streamList(engine::DataSession &session, const ListMember &member, const ListInputs &inputs,
                const std::function<bool(const ListRow &)> &each, QString *error)
{
    std::optional<engine::TableDef> def = listTableDef(session, member, error);
    if (!def)
        return false;
    // The run's own columns are not read: their cells stay empty for the caller to fill.
    engine::TableDef read = *def;
    QVariantList params;
    const QString select = selectOf(member, *def, inputs, &params);
    const size_t sourceFields = def->fields.size() - member.columns.size();
    // Going backwards keeps the remaining indexes right while fields are erased. With five source
    // fields and own columns at 0 and 2, field 7 goes first, then field 5. What is left must match
    // the query's columns one for one.
    for (size_t i = member.columns.size(); i-- > 0;)
        if (member.columns[i].table.isEmpty())
            read.fields.erase(read.fields.begin() + qsizetype(sourceFields + i));
    engine::Statement st = session.database().prepare(select, error);
    if (!st)
        return false;
    st.bindAll(params);
    const ListRow row(read, st.get());
    // Every call gets the same row object, so the callback must take out what it wants to keep. A
    // stop asked for by the callback counts as success.
    while (st.step())
        if (!each(row))
            return true;
    // step() ends the loop both at the last row and on a failure; ok() tells them apart.
    if (!st.ok())
        return fail(error, st.error());
    return true;
}

std::optional<PrintRows> listRows(engine::DataSession &session, const ListMember &member, const ListTable &table,
                                  QString *error)
{
    std::optional<engine::TableDef> def = listTableDef(session, member, error);
    if (!def)
        return std::nullopt;
    QStringList fields;
    for (const engine::FieldDef &f : def->fields)
        fields << f.name;
    def->name = table.alias().toUpper();
    auto rows =
        database::rules::detail::selectRows(session.database(), def->name, fields, u"ORDER BY recno"_s, {}, error);
    if (!rows)
        return std::nullopt;
    return PrintRows{*def, std::move(*rows)};
}

// The pointer leads into `members` and lasts only as long as that vector is unchanged; of equal
// names the first wins.
const ListMember *findListMember(const std::vector<ListMember> &members, const QString &name)
{
    for (const ListMember &m : members)
        if (m.name.compare(name, Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

} // namespace documents
