/*
 * Turns a sales return into what the report needs: a layout name, a table of rows and a map of
 * variables. The format character decides the first two, so returnPrintLayout and returnPrintRows
 * must be given the same one. The line form takes its rows from the open view, while the size form
 * reads the stored lines through the database. The variables come from the header cursor plus
 * lookups of the customer and the salesperson.
 */
#include "returns/returnprint.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/value.h"
#include "runtime/masks.h"

using namespace Qt::StringLiterals;

namespace returns {

namespace {

const QString kLines = u"OBITEM"_s;
const QString kKey = u"tradeno"_s;

// The first row's fields of a master's code; nullopt when no row has it.
std::optional<QVariantList> masterRow(engine::Database &db, const QString &table, const QString &key,
                                      const QString &code, const QStringList &fields)
{
    // Table, key and field names go into the SQL as text, so callers pass fixed names; only the
    // code is bound, as a key of width 10. With duplicate codes the row of lowest recno wins.
    const auto rows = database::rules::detail::selectRows(
        db, table, fields, u"WHERE %1 = ? ORDER BY recno LIMIT 1"_s.arg(key), {engine::big5::key(code, 10)}, nullptr);
    // No result and an empty result look alike to the caller, which then prints its blank
    // defaults.
    if (!rows || rows->empty())
        return std::nullopt;
    return rows->front();
}

} // namespace

QString returnPrintLayout(QChar format)
{
    switch (format.unicode()) {
    case u'1':
        return u"rpoutbackfmta5"_s;
    case u'2':
        return u"rpoutbackfmt300"_s;
    case u'3':
        return u"rpoutbackfmts"_s;
    default: // "0" 標準, and a value the settings window does not write
        return u"rpoutbackfmt"_s;
    }
}

QStringList returnPrintLayouts()
{
    // Every name returnPrintLayout can return has to be listed here too, since the print bar is
    // given this list.
    return {u"rpoutbackfmt"_s, u"rpoutbackfmta5"_s, u"rpoutbackfmt300"_s, u"rpoutbackfmts"_s};
}

bool returnSizeForm(QChar format)
{
    // Must agree with the case in returnPrintLayout that yields rpoutbackfmts.
    return format == u'3';
}

documents::PrintRows returnPrintRows(engine::Database &db, const engine::Cursor &header, engine::Cursor &lines,
                                     QChar format, const documents::SizeGrouping &grouping, bool noPrices)
{
    if (!returnSizeForm(format)) {
        documents::PrintRows t = documents::linesOfCursor(db, kLines, lines);
        if (noPrices)
            documents::zeroPrices(t);
        documents::pageFill(t, kReturnPrintPage);
        return t;
    }
    // The size form keeps its prices under 不印單價: only the totals of the variables go.
    const engine::FieldDef goodname{u"goodname"_s, engine::FieldType::Char, 40, 0};
    const engine::FieldDef ctmgno{u"ctmgno"_s, engine::FieldType::Char, 25, 0};
    // `lines` is not used here: the rows are fetched by the header's tradeno, so edits not yet
    // saved do not appear in this form.
    documents::PrintRows t = documents::sizeGroups(
        documents::storedLines(db, kLines, kKey, header.text(kKey), {goodname, ctmgno}), grouping);
    // Runs after grouping, so ctmgno takes the goodno of the grouped row, and before the page
    // fill, so filler rows are not touched.
    for (size_t r = 0; r < t.rows.size(); ++r)
        t.set(r, u"ctmgno"_s, t.at(r, u"goodno"_s));
    documents::pageFill(t, kReturnPrintPage);
    // Numbering follows the fill so that filler rows are counted: 12 groups fill to 20 rows,
    // numbered 1 to 20.
    documents::renumber(t);
    return t;
}

QVariantMap returnPrintValues(engine::Database &db, const engine::Cursor &header, bool noPrices)
{
    QVariantMap v;
    const struct
    {
        const char16_t *name, *field;
    } fields[] = {{u"cTradeno", u"tradeno"},   {u"dTradedate", u"tradedate"}, {u"cCtmno", u"ctmno"},
                  {u"cAddresss", u"addresss"}, {u"cRecpno", u"recpno"},       {u"cSalesno", u"salesno"},
                  {u"cStno", u"stno"},         {u"cCurtype", u"curtype"},     {u"nAmount", u"amount"},
                  {u"nTax", u"tax"},           {u"cMonthsec", u"monthsec"},   {u"cSendtype", u"sendtype"},
                  {u"cRemark", u"remark"}};
    for (const auto &f : fields)
        v[QString::fromUtf16(f.name)] = header.value(QString::fromUtf16(f.field));
    // The capitals spell amount plus tax: 1000 and 50 give the text for 1050. It is worked out
    // from the header, not from the map, so the block below must clear it separately.
    v[u"cCapprice"_s] = runtime::capprice(header.number(u"amount"_s) + header.number(u"tax"_s));
    if (noPrices) {
        v[u"nAmount"_s] = QVariant::fromValue(engine::Decimal());
        v[u"nTax"_s] = QVariant::fromValue(engine::Decimal());
        v[u"cCapprice"_s] = QString();
    }
    const std::optional<QVariantList> ctm =
        masterRow(db, u"CTM"_s, u"ctmno"_s, header.text(u"ctmno"_s), {u"ctmname"_s, u"idno"_s, u"tel1"_s, u"fax1"_s});
    // The at() positions follow the field order of the masterRow call above; change both together.
    v[u"cCtmname"_s] = ctm ? ctm->at(0) : QString();
    v[u"cIdno"_s] = ctm ? ctm->at(1) : QString(8, u' ');
    v[u"cTel"_s] = ctm ? ctm->at(2) : QString(20, u' ');
    v[u"cFax"_s] = ctm ? ctm->at(3) : QString(20, u' ');
    const std::optional<QVariantList> sales =
        masterRow(db, u"SALES"_s, u"salesno"_s, header.text(u"salesno"_s), {u"salesname"_s});
    v[u"cSalesname"_s] = sales ? sales->at(0) : QString(10, u' ');
    documents::putPublicDecimals(v);
    v[u"nTotpage"_s] = -1;
    return v;
}

} // namespace returns
