/*
 * Turns a purchasing document into what a report needs: a layout name, a table of rows and a map
 * of variables. The kind decides throughout, choosing the tables and key field to query, the
 * setting behind the layout and the variables to fill. Header values are gathered first, from a
 * window's cursor or from the stored row; both ways give a map keyed by lowercase field names,
 * which purchasePrintValues then reads.
 */
#include "purchasing/purchaseprint.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/value.h"
#include "purchasing/supplierdocument.h"
#include "runtime/masks.h"
#include "runtime/settings.h"

#include <vector>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace purchasing {

namespace {

// A value that yields no decimal counts as 0, so a field absent from the header map does not stop
// the sum of amount and tax.
Decimal decimalOf(const QVariant &v)
{
    return engine::toDecimal(v).value_or(Decimal());
}

// The layout of a setting's value: "0" the standard, "1" the A5, anything else the pre-printed 300 form.
QString layoutBySetting(const QString &value, const QStringList &layouts)
{
    // Needs a list of three: `at` requires a valid index, so the requisition's single layout must
    // not be passed here.
    if (value == u"0"_s)
        return layouts.at(0);
    if (value == u"1"_s)
        return layouts.at(1);
    return layouts.at(2);
}

} // namespace

const PurchasePrintSpec &purchasePrintSpec(PurchasePrintKind kind)
{
    // Indexed by the enum's value, so the rows have to stay in the order of PurchasePrintKind.
    static const PurchasePrintSpec specs[] = {
        {u"pprepo"_s, u"請購單列印"_s, u"請購單號"_s, u"PREPO"_s, u"POITEM"_s, u"prepono"_s, QString(), QString()},
        {u"pinput"_s, u"進貨單列印"_s, u"進貨單號"_s, u"INP"_s, u"IPITEM"_s, u"tradeno"_s, u"inp_v"_s, u"ipitem_v"_s},
        {u"pinpback"_s, u"進退單列印"_s, u"進退單號"_s, u"INPBACK"_s, u"IBITEM"_s, u"tradeno"_s, u"inpback_v"_s,
         u"ibitem_v"_s},
    };
    return specs[int(kind)];
}

// The positions carry meaning: layoutBySetting picks by index, so standard, A5 and pre-printed
// have to stay in this order. The return leaves the switch by `break` and takes the list at the
// end.
QStringList purchasePrintLayouts(PurchasePrintKind kind)
{
    switch (kind) {
    case PurchasePrintKind::Requisition:
        return {u"rpprepo"_s};
    case PurchasePrintKind::Purchase:
        return {u"rpinpfmt2"_s, u"rpinpfmta5"_s, u"rpinpfmt300"_s};
    case PurchasePrintKind::Return:
        break;
    }
    return {u"rpibpfmt"_s, u"rpibpfmta5"_s, u"rpibpfmt300"_s};
}

QString purchasePrintLayout(PurchasePrintKind kind)
{
    const QStringList layouts = purchasePrintLayouts(kind);
    switch (kind) {
    case PurchasePrintKind::Requisition:
        return layouts.at(0);
    case PurchasePrintKind::Purchase:
        return layoutBySetting(runtime::get2mark(164, 1), layouts);
    case PurchasePrintKind::Return:
        break;
    }
    return layoutBySetting(runtime::get2mark(165, 1), layouts);
}

documents::PrintRows purchasePrintRows(const engine::Database &db, PurchasePrintKind kind, engine::Cursor &lines)
{
    // Filling comes after the lines are read, as it depends on their number: 13 lines print as 20
    // rows.
    documents::PrintRows t = documents::linesOfCursor(db, purchasePrintSpec(kind).itemTable, lines);
    documents::pageFill(t, kPurchasePrintPage);
    return t;
}

documents::PrintRows requisitionPrintRows(engine::Database &db, const QString &prepono)
{
    return documents::storedLines(db, u"POITEM"_s, u"prepono"_s, engine::big5::key(prepono, 10));
}

QVariantMap headerValues(const engine::Cursor &header)
{
    // Without a current row the map is empty, and later lookups in it give invalid values.
    QVariantMap out;
    if (header.eof() || header.bof())
        return out;
    // Names are lowercased because map keys are case-sensitive and purchasePrintValues asks for
    // them in lower case.
    for (int i = 0; i < int(header.fields().size()); ++i)
        out.insert(header.fields()[size_t(i)].name.toLower(), header.value(i));
    return out;
}

QVariantMap storedHeaderValues(engine::Database &db, PurchasePrintKind kind, const QString &number)
{
    const PurchasePrintSpec &spec = purchasePrintSpec(kind);
    QVariantMap out;
    // A table the database does not know gives an empty map, unlike a number not found, which
    // gives every field.
    const engine::TableDef *table = db.table(spec.headerTable);
    if (!table)
        return out;
    // Follows the order of the table's definition, so one index fits the field name, the selected
    // value and the definition in the loop below.
    QStringList fields;
    for (const engine::FieldDef &f : table->fields)
        fields << f.name;
    // The key field goes into the text because a column name cannot be bound; the number is bound
    // as a parameter.
    const auto rows = rules::detail::selectRows(db, spec.headerTable, fields,
                                                u"WHERE %1 = ? ORDER BY recno LIMIT 1"_s.arg(spec.keyField),
                                                {engine::big5::key(number, 10)}, nullptr);
    // A failed query is treated like a missing row: each field then gets the empty value made from
    // its definition.
    const bool found = rows && !rows->empty();
    for (qsizetype i = 0; i < fields.size(); ++i)
        out.insert(fields.at(i).toLower(), found ? rows->front().at(i) : engine::emptyValue(table->fields[size_t(i)]));
    return out;
}

// Builds the variables in layers: those common to all kinds, those of the kind, then the
// supplier's and the decimals. Names in `header` must be lowercase.
QVariantMap purchasePrintValues(engine::Database &db, PurchasePrintKind kind, const QVariantMap &header)
{
    // The variables taken from the header as they stand: name and field, the requisition's, the purchase's and
    // the return's.
    struct From
    {
        const char16_t *name, *field;
    };
    static const std::vector<From> common{
        {u"cSupno", u"supno"}, {u"cCurtype", u"curtype"}, {u"nAmount", u"amount"}, {u"nTax", u"tax"}};
    static const std::vector<From> requisition{{u"cPrepono", u"prepono"}, {u"dDatadate", u"datadate"},
                                               {u"nTamount", u"tamount"}, {u"cPayment", u"payment"},
                                               {u"cRem", u"rem"},         {u"cSalesno", u"salesno"}};
    static const std::vector<From> document{{u"cTradeno", u"tradeno"},   {u"dTradedate", u"tradedate"},
                                            {u"cRemark", u"remark"},     {u"cRecpno", u"recpno"},
                                            {u"cAddresss", u"addresss"}, {u"cStno", u"stno"},
                                            {u"cMonthsec", u"monthsec"}, {u"cSendtype", u"sendtype"}};
    static const std::vector<From> purchase{{u"cPayment", u"payment"}};
    static const std::vector<From> returned{{u"cOtradeno", u"otradeno"}, {u"cPono", u"pono"}};
    QVariantMap v;
    // A field absent from the header still creates its variable, with an invalid value, so the set
    // of names depends on the kind and not on the data.
    auto take = [&](const std::vector<From> &list) {
        for (const From &f : list)
            v[QString::fromUtf16(f.name)] = header.value(QString::fromUtf16(f.field));
    };
    take(common);
    if (kind == PurchasePrintKind::Requisition) {
        take(requisition);
        v[u"cSalesname"_s] = QString(10, u' ');
    } else {
        take(document);
        // The capital numerals cover the sum with tax: an amount of 1000 and a tax of 50 are
        // written as 1050.
        v[u"cCapprice"_s] = runtime::capprice(decimalOf(header.value(u"amount"_s)) + decimalOf(header.value(u"tax"_s)));
        take(kind == PurchasePrintKind::Purchase ? purchase : returned);
    }
    if (kind == PurchasePrintKind::Purchase) {
        v[u"cIIsod"_s] = QString();
        v[u"cIIsos"_s] = QString();
    }
    // Set before the lookup, so the three variables exist even when the supplier is not on file.
    v[u"cSupname"_s] = QString();
    v[u"cTel"_s] = QString();
    v[u"cFax"_s] = QString();
    // Read from SUP at print time, so a reprint shows the supplier's present name, telephone and
    // fax.
    const auto sup = rules::detail::selectRows(db, u"SUP"_s, {u"supname"_s, u"tel1"_s, u"fax1"_s},
                                               u"WHERE supno = ? ORDER BY recno LIMIT 1"_s,
                                               {engine::big5::key(header.value(u"supno"_s).toString(), 10)}, nullptr);
    if (sup && !sup->empty()) {
        v[u"cSupname"_s] = sup->front().at(0);
        v[u"cTel"_s] = sup->front().at(1);
        v[u"cFax"_s] = sup->front().at(2);
    }
    documents::putPublicDecimals(v);
    return v;
}

} // namespace purchasing
