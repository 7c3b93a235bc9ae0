/*
 * Builds a temporary work table shaped after GOODS, lets a dialog fill and tick it, and hands the
 * remaining rows to the calling window. runGoodsPicker drives the order: create the table, publish
 * its alias in a session variable, open the dialog, then delete the rows whose chktype is still 0.
 * The table itself is the shared state, and the search, tick and clear functions look up its
 * cursor by alias on each call. They change rows by SQL, not through the cursor, and then put it
 * back on the first row.
 */
#include "documents/goodspicker.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/stdforms.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/tables.h"

using namespace Qt::StringLiterals;

namespace documents {

namespace {

// Cuts before trimming, so blanks that the cut leaves at the end go too. A text of blanks comes
// back empty, which the callers read as no condition.
QString fitted(const QString &text, int width)
{
    return engine::big5::rtrim(engine::big5::cut(text, width));
}

// Copies a GOODS field's definition under a new name, so a pick column keeps its type and width; a
// GOODS without that field gives Numeric 14,4.
engine::FieldDef shapedAs(const engine::TableDef &goods, const QString &field, const QString &name)
{
    const engine::FieldDef *f = goods.field(field);
    engine::FieldDef out = f ? *f : engine::FieldDef{name, engine::FieldType::Numeric, 14, 4};
    out.name = name;
    return out;
}

QString quoted(const QString &field)
{
    return u"\"%1\""_s.arg(field);
}

} // namespace

std::vector<engine::FieldDef> pickerTableFields(const engine::Database &db, const std::vector<engine::FieldDef> &extra)
{
    const engine::TableDef *goods = db.table(u"GOODS"_s);
    if (!goods)
        return {};
    std::vector<engine::FieldDef> out;
    out.push_back({u"chktype"_s, engine::FieldType::Numeric, 1, 0});
    // Taken from the database's own definition of GOODS: a field added there reaches the work
    // table, and fillPickerTable copies it by the same list.
    out.insert(out.end(), goods->fields.begin(), goods->fields.end());
    out.push_back(shapedAs(*goods, u"safeqty"_s, u"tradeqty"_s));
    out.push_back(shapedAs(*goods, u"listprice"_s, u"saleprice2"_s));
    out.push_back(shapedAs(*goods, u"listprice"_s, u"saleprice"_s));
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

PickerTable createPickerTable(engine::DataSession &session, const std::vector<engine::FieldDef> &extra, QString *error)
{
    engine::TableDef def;
    def.fields = pickerTableFields(session.database(), extra);
    // Empty only when GOODS is missing, because chktype is otherwise always there.
    if (def.fields.empty()) {
        if (error)
            *error = u"找不到資料表 GOODS"_s;
        return {};
    }
    const QString file = runtime::tempfile(u'F');
    def.name = runtime::tableNameOf(file);
    if (!session.database().createTempTable(def, error))
        return {};
    engine::TableCursor *t = session.useTable(def.name, def.name, error);
    if (!t) {
        // The table exists by now though it could not be opened. The caller gets no file name to
        // erase it with, so it is erased here.
        runtime::erasetemp(session, file);
        return {};
    }
    return {file, t->alias()};
}

// Builds one INSERT from a SELECT: each filled box adds a condition to `where` and its value to
// `params`. With no box filled there is no WHERE and all of GOODS is appended.
int fillPickerTable(engine::DataSession &session, const QString &alias, const PickerRequest &request, QString *error)
{
    engine::TableCursor *t = session.tableCursor(alias);
    const engine::TableDef *goods = session.database().table(u"GOODS"_s);
    if (!t || !goods) {
        if (error)
            *error = u"找不到暫存資料表 %1"_s.arg(alias);
        return -1;
    }
    QStringList where;
    QVariantList params;
    // Stores the value and returns its numbered placeholder, ?1 for the first value and ?2 for the
    // second, so one value can stand twice in a condition.
    auto bind = [&params](const QVariant &v) {
        params << v;
        return u"?%1"_s.arg(params.size());
    };
    const QString from = fitted(request.goodsFrom, 20), to = fitted(request.goodsTo, 20);
    if (!from.isEmpty())
        where << u"g.goodno >= %1"_s.arg(bind(from));
    if (!to.isEmpty())
        where << u"g.goodno <= %1"_s.arg(bind(to));
    auto contains = [&](const QString &field, const QString &typed) {
        if (const QString text = typed.trimmed(); !text.isEmpty())
            where << u"instr(g.%1, %2) > 0"_s.arg(field, bind(text));
    };
    contains(u"goodname"_s, request.name);
    contains(u"spec"_s, request.spec);
    auto equals = [&](const QString &field, const QString &typed, int width) {
        if (const QString text = fitted(typed, width); !text.trimmed().isEmpty())
            where << u"g.%1 = %2"_s.arg(field, bind(text));
    };
    equals(u"supno"_s, request.supno, 10);
    equals(u"sgoodno"_s, request.sgoodno, 30);
    equals(u"gbarcode"_s, request.barcode, 25);
    for (int i = 0; i < 5; ++i)
        if (const QString text = request.userFields[size_t(i)].trimmed(); !text.isEmpty()) {
            // Bound once because the mark is used twice. With "AB" bound as ?3, the second box
            // gives substr(g.udcname2, 1, length(?3)) = ?3, which compares the first two
            // characters.
            const QString mark = bind(text);
            where << u"substr(g.udcname%1, 1, length(%2)) = %2"_s.arg(i + 1).arg(mark);
        }
    // The kind range applies only under an upper bound; a blank lower bound sets no lower limit.
    if (const QString kindTo = fitted(request.kindTo, 10); !kindTo.isEmpty()) {
        where << u"g.kindno <= %1"_s.arg(bind(kindTo));
        if (const QString kindFrom = fitted(request.kindFrom, 10); !kindFrom.isEmpty())
            where << u"g.kindno >= %1"_s.arg(bind(kindFrom));
    }
    QStringList columns, values;
    for (const engine::FieldDef &f : goods->fields) {
        columns << quoted(f.name);
        values << u"g."_s + quoted(f.name);
    }
    // The column list and the SELECT list must keep the same order. The caller's extra columns are
    // not named, so they take the table's default.
    const QString sql = u"INSERT INTO \"%1\" (chktype, %2, tradeqty, saleprice2, saleprice) SELECT 0, %3, 0, "
                        u"g.listprice, g.listprice FROM GOODS g%4 ORDER BY g.goodno, g.recno"_s.arg(
                            t->tableName(), columns.join(u", "_s), values.join(u", "_s),
                            where.isEmpty() ? QString() : u" WHERE "_s + where.join(u" AND "_s));
    // Searches add to the table, so the earlier count is taken off: 12 rows before and 20 after
    // report 8.
    const qint64 before = t->rowCount();
    if (!session.database().exec(sql, params, error))
        return -1;
    t->first();
    return int(t->rowCount() - before);
}

void tickPickerTable(engine::DataSession &session, const QString &alias, bool ticked)
{
    if (engine::TableCursor *t = session.tableCursor(alias)) {
        session.database().exec(u"UPDATE \"%1\" SET chktype = ?"_s.arg(t->tableName()), {ticked ? 1 : 0});
        t->first();
    }
}

// The table stays open without rows, and runGoodsPicker takes a row count of 0 for a quit.
void clearPickerTable(engine::DataSession &session, const QString &alias)
{
    if (engine::TableCursor *t = session.tableCursor(alias)) {
        session.database().exec(u"DELETE FROM \"%1\""_s.arg(t->tableName()));
        t->first();
    }
}

// Equal codes are settled by recno, so the row read does not depend on chance.
PickerBounds pickerBounds(engine::Database &db)
{
    PickerBounds b;
    b.firstGoods = db.scalar(u"SELECT goodno FROM GOODS ORDER BY goodno, recno LIMIT 1"_s).toString();
    b.lastGoods = db.scalar(u"SELECT goodno FROM GOODS ORDER BY goodno DESC, recno LIMIT 1"_s).toString();
    b.greatestKind = db.scalar(u"SELECT kindno FROM GKIND ORDER BY kindno DESC, recno LIMIT 1"_s).toString();
    return b;
}

// Codes are compared after trimming, so two that differ only in padding are listed once. Blank
// codes are left out, and a failed read gives an empty list.
QStringList goodsKinds(engine::Database &db)
{
    QStringList out;
    const auto rows =
        database::rules::detail::selectRows(db, u"GKIND"_s, {u"kindno"_s}, u"ORDER BY kindno, recno"_s, {}, nullptr);
    if (rows)
        for (const QVariantList &r : *rows)
            if (const QString k = database::rules::detail::trimmed(r.at(0)); !k.isEmpty() && !out.contains(k))
                out << k;
    return out;
}

PickerUserField pickerUserField(int n)
{
    PickerUserField f;
    // The five captions fill positions 180 to 219 and the five switches follow at 220 to 224: for
    // n = 3 the caption starts at 196 and the switch stands at 222.
    const QString caption = engine::big5::rtrim(runtime::get2mark(180 + 8 * (n - 1), 8));
    f.caption = caption.trimmed().isEmpty() ? u"自定(C%1)"_s.arg(n) : caption;
    f.shown = runtime::get2mark(219 + n, 1) == u"1"_s;
    return f;
}

PickerTable runGoodsPicker(framework::stdforms *opener, const std::vector<engine::FieldDef> &extra)
{
    engine::DataSession *s = opener ? opener->session() : nullptr;
    if (!s)
        return {};
    QString error;
    const PickerTable table = createPickerTable(*s, extra, &error);
    if (!table.ok()) {
        runtime::msgbox(u"W"_s + error);
        return {};
    }
    s->setVariable(u"cOldaliasy"_s, table.alias);
    framework::callDialog(u"ogoodadd"_s, {table.file, table.alias}, opener);
    // Looked up again because the dialog ran in between; a cursor that is gone is treated like an
    // empty table.
    engine::TableCursor *t = s->tableCursor(table.alias);
    if (!t || t->rowCount() == 0) {
        runtime::msgbox(u"S 無資料代入"_s);
        runtime::erasetemp(*s, table.file);
        return {};
    }
    // The count was tested before this delete, so rows found but none ticked still return an ok
    // table.
    s->database().exec(u"DELETE FROM \"%1\" WHERE chktype = 0"_s.arg(t->tableName()));
    t->first();
    return table;
}

} // namespace documents
