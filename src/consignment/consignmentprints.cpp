/*
 * Builds the row tables and named variables that the placement, return, sale and count prints are
 * filled from. Placement rows and header variables come from the window's cursors, while return,
 * sale and count rows are read from the stored tables. Names from CTM, SALES and GOODS are looked
 * up by code through firstRow, which supplies empty values where no row matches, so a missing
 * customer or item does not stop a print. The matrix prints take a further step that reduces a row
 * table to MatrixLine entries.
 */
#include "consignment/consignmentprints.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/value.h"
#include "runtime/settings.h"

#include <algorithm>

using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

namespace consignment {

namespace {

// The fields of the first row of `table` whose `key` equals the value (empty values when there is none).
QVariantMap firstRow(engine::Database &db, const QString &table, const QString &key, const QString &value,
                     const QStringList &fields)
{
    QVariantMap out;
    const engine::TableDef *def = db.table(table);
    if (!def)
        return out;
    // Filling in the empty values first means every later way out, be it a blank key, no match or
    // a failed read, still returns a value of the right type for each field the table defines.
    for (const QString &f : fields)
        if (const engine::FieldDef *fd = def->field(f))
            out[f] = engine::emptyValue(*fd);
    // A blank code is not searched for, so it cannot match a row whose own key is blank.
    if (engine::big5::rtrim(value).isEmpty())
        return out;
    QString error;
    // The key's name goes into the statement text and must therefore be a field name from the
    // code, whereas the value is bound as a parameter.
    const auto rows = detail::selectRows(db, table, fields, u"WHERE \"%1\" = ? ORDER BY recno LIMIT 1"_s.arg(key),
                                         {engine::big5::rtrim(value)}, &error);
    if (rows && !rows->empty())
        for (qsizetype i = 0; i < fields.size(); ++i)
            out[fields.at(i)] = rows->front().at(i);
    return out;
}

// The stored lines of document `number` (under `keyField` of `itemTable`) in stored order, every field, each
// followed by fields of its goods: each GOODS field fills the print field paired with it (its empty value where the
// goods are missing).
documents::PrintRows storedLinesWithGoods(engine::Database &db, const QString &itemTable, const QString &keyField,
                                          const QString &number,
                                          const std::vector<std::pair<QString, engine::FieldDef>> &goods)
{
    documents::PrintRows t;
    const engine::TableDef *lines = db.table(itemTable);
    if (!lines)
        return t;
    std::vector<engine::FieldDef> extra;
    QStringList goodsFields;
    // Each pair gives the GOODS field to read and the definition of the column it is printed in.
    // The two names may differ, as when the goods' cost is printed as gcost beside the line's own
    // cost.
    for (const auto &[field, printed] : goods) {
        goodsFields << field;
        extra.push_back(printed);
    }
    t.def = documents::printTableDef(db, itemTable, extra);
    QStringList fields;
    for (const engine::FieldDef &f : lines->fields)
        fields << f.name;
    // The number is brought to the width of the key field as the item table defines it, so that it
    // is compared in its stored form.
    const engine::FieldDef *key = lines->field(keyField);
    const auto rows = detail::selectRows(db, itemTable, fields, u"WHERE \"%1\" = ? ORDER BY recno"_s.arg(keyField),
                                         {engine::big5::key(number, key ? key->width : 0)}, nullptr);
    if (!rows)
        return t;
    // This index is used on rows that still hold just the item table's fields, so those fields
    // must come first in the print table, with the goods columns after them.
    const int goodno = t.column(u"goodno"_s);
    // The row is taken by value because the goods fields are appended to it. They must go on in
    // the order of extra, since cells are matched to columns by position. GOODS is read once for
    // each line.
    for (QVariantList row : *rows) {
        const QVariantMap found = firstRow(db, u"GOODS"_s, u"goodno"_s, row.at(goodno).toString(), goodsFields);
        for (size_t i = 0; i < goods.size(); ++i)
            row << found.value(goodsFields.at(qsizetype(i)), engine::emptyValue(extra[i]));
        t.rows.push_back(row);
    }
    return t;
}

} // namespace

documents::PrintRows placementPrintRows(const engine::Database &db, engine::Cursor &lines, bool byLineNo)
{
    documents::PrintRows t = documents::linesOfCursor(db, u"CABITEM"_s, lines);
    if (byLineNo) {
        const int c = t.column(u"line_no"_s);
        // Line numbers are compared as numbers, so 9 comes before 10. The stable sort keeps lines
        // with equal numbers in the view's order.
        std::stable_sort(t.rows.begin(), t.rows.end(), [c](const QVariantList &a, const QVariantList &b) {
            return detail::number(a.at(c)) < detail::number(b.at(c));
        });
    }
    return t;
}

QVariantMap placementVariables(engine::Database &db, const engine::Cursor &header, bool full)
{
    QVariantMap v;
    const auto take = [&](const QString &name, const QString &field) {
        // With the header at its end there is no row to read, so each variable becomes an empty
        // string and the layout still finds its name.
        v[name] = header.eof() ? QVariant(QString()) : header.value(field);
    };
    take(u"cCabino"_s, u"cabino"_s);
    take(u"dDatadate"_s, u"datadate"_s);
    take(u"cCtmno"_s, u"ctmno"_s);
    take(u"cRem"_s, u"rem"_s);
    // cCtmno must already have been taken from the header, as it is the key of this lookup.
    const QVariantMap ctm = firstRow(db, u"CTM"_s, u"ctmno"_s, v.value(u"cCtmno"_s).toString(),
                                     {u"ctmname"_s, u"tel1"_s, u"fax1"_s, u"attention"_s});
    v[u"cCtmname"_s] = ctm.value(u"ctmname"_s);
    // The size matrix print stops here: it gets the five header variables and the customer's name
    // but no contact details.
    if (!full)
        return v;
    v[u"cTel1"_s] = ctm.value(u"tel1"_s);
    v[u"cFax1"_s] = ctm.value(u"fax1"_s);
    v[u"cAttention"_s] = ctm.value(u"attention"_s);
    const std::pair<const char16_t *, const char16_t *> fromHeader[] = {
        {u"cAddresss", u"addresss"},     {u"cRem2", u"rem2"},         {u"cSendtype", u"sendtype"},
        {u"cSender", u"sender"},         {u"cDeptno", u"deptno"},     {u"cCaseno", u"caseno"},
        {u"cTkindno", u"tkindno"},       {u"cRctmname", u"rctmname"}, {u"cRtel1", u"rtel1"},
        {u"cRattention", u"rattention"}, {u"cErpuser", u"erpuser"}};
    for (const auto &[name, field] : fromHeader)
        take(QString::fromUtf16(name), QString::fromUtf16(field));
    return v;
}

std::vector<MatrixLine> storedPlacementLines(engine::Database &db, const QString &cabino)
{
    // The goods name is requested as an extra column because matrixLines reads goodname, which it
    // expects in the row table.
    const documents::PrintRows rows = documents::storedLines(db, u"CABITEM"_s, u"cabino"_s, cabino,
                                                             {{u"goodname"_s, engine::FieldType::Char, 60, 0}});
    return matrixLines(rows);
}

// Makes one flat table in which each stored line repeats the header's values. The columns are
// UPITEM's fields first, then five from UPOB, then three looked-up names.
documents::PrintRows returnPrintRows(engine::Database &db, const QString &upno)
{
    documents::PrintRows t;
    const engine::TableDef *upitem = db.table(u"UPITEM"_s);
    const engine::TableDef *upob = db.table(u"UPOB"_s);
    if (!upitem || !upob)
        return t;
    t.def = *upitem;
    // The definition starts as a copy of UPITEM's but gains columns of other tables, so it no
    // longer carries that table's name.
    t.def.name.clear();
    const QStringList headerFields{u"salesno"_s, u"rem"_s, u"cabino"_s, u"tamount"_s, u"totqty"_s};
    for (const QString &f : headerFields)
        t.def.fields.push_back(*upob->field(f));
    t.def.fields.push_back({u"ctmname"_s, engine::FieldType::Char, 50, 0});
    t.def.fields.push_back({u"salesname"_s, engine::FieldType::Char, 10, 0});
    t.def.fields.push_back({u"goodname"_s, engine::FieldType::Char, 60, 0});

    QStringList lineFields;
    for (const engine::FieldDef &f : upitem->fields)
        lineFields << f.name;
    QString error;
    const auto lines = detail::selectRows(db, u"UPITEM"_s, lineFields, u"WHERE upno = ? ORDER BY recno"_s,
                                          {engine::big5::rtrim(upno)}, &error);
    if (!lines)
        return t;
    // The header and the salesperson are the same for the whole return and are read once, before
    // the loop; customer and goods depend on the line and are read for each.
    const QVariantMap head = firstRow(db, u"UPOB"_s, u"upno"_s, upno, headerFields);
    const QString salesname =
        firstRow(db, u"SALES"_s, u"salesno"_s, head.value(u"salesno"_s).toString(), {u"salesname"_s})
            .value(u"salesname"_s)
            .toString();
    for (const QVariantList &line : *lines) {
        QVariantList row = t.emptyRow();
        // The line's values can be copied by position because the query asked for UPITEM's fields
        // in definition order and the print table begins with those same fields.
        for (qsizetype i = 0; i < line.size(); ++i)
            row[i] = line.at(i);
        for (const QString &f : headerFields)
            row[t.column(f)] = head.value(f);
        const auto text = [&](const QString &field) { return line.at(upitem->fieldIndex(field)).toString(); };
        // The customer comes from the line's own ctmno, not from the header row.
        row[t.column(u"ctmname"_s)] =
            firstRow(db, u"CTM"_s, u"ctmno"_s, text(u"ctmno"_s), {u"ctmname"_s}).value(u"ctmname"_s).toString();
        row[t.column(u"salesname"_s)] = salesname;
        row[t.column(u"goodname"_s)] =
            firstRow(db, u"GOODS"_s, u"goodno"_s, text(u"goodno"_s), {u"goodname"_s}).value(u"goodname"_s).toString();
        t.rows.push_back(std::move(row));
    }
    return t;
}

QVariantMap returnVariables(const documents::PrintRows &rows)
{
    const std::pair<const char16_t *, const char16_t *> names[] = {
        {u"cUpno", u"upno"},           {u"dTradedate", u"tradedate"},
        {u"cCtmno", u"ctmno"},         {u"cCtmname", u"ctmname"},
        {u"cStno", u"stno"},           {u"cSalesno", u"salesno"},
        {u"cSalesname", u"salesname"}, {u"cRem", u"rem"},
        {u"cCabino", u"cabino"},       {u"nTamount", u"tamount"},
        {u"nTotqty", u"totqty"}};
    QVariantMap v;
    // The first row is enough for header values, since returnPrintRows writes the same ones into
    // each row. Number variables also become empty strings when there are no lines.
    for (const auto &[name, field] : names)
        v[QString::fromUtf16(name)] = rows.rows.empty() ? QVariant(QString()) : rows.at(0, QString::fromUtf16(field));
    return v;
}

std::vector<MatrixLine> matrixLines(const documents::PrintRows &rows)
{
    std::vector<MatrixLine> out;
    out.reserve(rows.rows.size());
    // The table must have the columns goodno, tradeqty, saleprice2 and goodname; tables from
    // storedPlacementLines and returnPrintRows bring the goods name along for this.
    for (size_t i = 0; i < rows.rows.size(); ++i)
        out.push_back({rows.at(i, u"goodno"_s).toString(), detail::number(rows.at(i, u"tradeqty"_s)),
                       detail::number(rows.at(i, u"saleprice2"_s)), rows.at(i, u"goodname"_s).toString()});
    return out;
}

documents::PrintRows salePrintRows(engine::Database &db, const QString &upno)
{
    return storedLinesWithGoods(db, u"UPOITEM"_s, u"upno"_s, upno,
                                {{u"goodname"_s, {u"goodname"_s, engine::FieldType::Char, 60, 0}},
                                 {u"unit"_s, {u"unit"_s, engine::FieldType::Char, 4, 0}}});
}

QVariantMap saleVariables(engine::Database &db, const engine::Cursor &header, bool full)
{
    QVariantMap v;
    const auto take = [&](const QString &name, const QString &field) {
        v[name] = header.eof() ? QVariant(QString()) : header.value(field);
    };
    const std::pair<const char16_t *, const char16_t *> fromHeader[] = {
        {u"cUpno", u"upno"},       {u"dTradedate", u"tradedate"}, {u"cCtmno", u"ctmno"},
        {u"cRem", u"rem"},         {u"cAmount", u"amount"},       {u"cTax", u"tax"},
        {u"cTamount", u"tamount"}, {u"cMonthsec", u"monthsec"},   {u"cDeptno", u"deptno"}};
    for (const auto &[name, field] : fromHeader)
        take(QString::fromUtf16(name), QString::fromUtf16(field));
    // Runs after the loop above because it needs the cCtmno taken there; a blank customer code
    // gives an empty name.
    v[u"cCtmname"_s] =
        firstRow(db, u"CTM"_s, u"ctmno"_s, v.value(u"cCtmno"_s).toString(), {u"ctmname"_s}).value(u"ctmname"_s);
    if (full) {
        take(u"cRemark"_s, u"remark"_s);
        take(u"cTradeno"_s, u"tradeno"_s);
    }
    return v;
}

QString placementLayout(bool noPrices)
{
    return noPrices ? u"rpcabinet2"_s : u"rpcabinet"_s;
}

documents::PrintRows countPrintRows(engine::Database &db, const QString &ctmgkno)
{
    // The goods' cost is printed under the name gcost, because cost is already the name of the
    // line's own field.
    return storedLinesWithGoods(db, u"CGKITEM"_s, u"ctmgkno"_s, ctmgkno,
                                {{u"goodname"_s, {u"goodname"_s, engine::FieldType::Char, 60, 0}},
                                 {u"cost"_s, {u"gcost"_s, engine::FieldType::Numeric, 14, 4}}});
}

QVariantMap countVariables(engine::Database &db, const QString &ctmgkno)
{
    const QVariantMap count =
        firstRow(db, u"CTMGCHK"_s, u"ctmgkno"_s, ctmgkno, {u"ctmgkno"_s, u"datadate"_s, u"remark"_s, u"ctmno"_s});
    // The key is read back along with the other fields because firstRow does not say whether it
    // found a row: a blank key here means there was none.
    const bool found = !engine::big5::rtrim(count.value(u"ctmgkno"_s).toString()).isEmpty();
    const QString ctmno = count.value(u"ctmno"_s).toString();
    const QVariantMap ctm = firstRow(db, u"CTM"_s, u"ctmno"_s, ctmno, {u"ctmname"_s, u"tel1"_s, u"attention"_s});
    // The number is passed on as the caller gave it, even when no such count is stored. The date
    // then becomes an empty string instead of the date field's empty value.
    return {{u"cCtmgkno"_s, ctmgkno},
            {u"ldTradedate"_s, found ? count.value(u"datadate"_s) : QVariant(QString())},
            {u"lcRem"_s, count.value(u"remark"_s)},
            {u"lcCtmno"_s, ctmno},
            {u"lcCtmname"_s, ctm.value(u"ctmname"_s)},
            {u"lcTel1"_s, ctm.value(u"tel1"_s)},
            {u"lcAttention"_s, ctm.value(u"attention"_s)}};
}

engine::TableDef countMatrixDef()
{
    engine::TableDef def = sizeMatrixDef();
    // Renaming the field in place keeps its position among the columns. Both fields changed here
    // must exist in sizeMatrixDef, as their indexes are used directly.
    def.fields[size_t(def.fieldIndex(u"saleprice2"_s))].name = u"saleprice"_s;
    def.fields[size_t(def.fieldIndex(u"itemno"_s))].width = 10;
    def.fields.push_back({u"stno"_s, engine::FieldType::Char, 10, 0});
    def.fields.push_back({u"qtya"_s, engine::FieldType::Numeric, 14, 4});
    def.fields.push_back({u"qtyb"_s, engine::FieldType::Numeric, 14, 4});
    return def;
}

std::vector<MatrixLine> countMatrixLines(const documents::PrintRows &rows)
{
    std::vector<MatrixLine> out;
    out.reserve(rows.rows.size());
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        const QVariant qtya = rows.at(i, u"qtya"_s), qtyb = rows.at(i, u"qtyb"_s);
        // The quantity is the difference: qtya 12 and qtyb 10 give 2, while 10 and 12 give -2.
        // Both original values travel along under the names of the columns that countMatrixDef
        // adds.
        out.push_back({rows.at(i, u"goodno"_s).toString(),
                       detail::number(qtya) - detail::number(qtyb),
                       engine::Decimal(),
                       rows.at(i, u"goodname"_s).toString(),
                       {{u"qtya"_s, qtya}, {u"qtyb"_s, qtyb}}});
    }
    return out;
}

QString countPrintLayout(bool matrix, int printType)
{
    // Any print type other than 1 uses the same layout, whether or not the matrix was asked for.
    if (printType != 1)
        return u"rpctmgck2"_s;
    return matrix ? u"rpctmgckcor"_s : u"rpctmgck"_s;
}

} // namespace consignment
