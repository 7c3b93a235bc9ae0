#include "sales/salerules.h"

#include "database/rules/credit.h"
#include "database/rules/generatedsale.h"
#include "database/rules/tablerows.h"
#include "documents/documentlines.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "sales/fivelinetax.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace sales {

namespace {

Decimal numberOf(const QVariant &v)
{
    return rules::detail::number(v);
}

// Sales that consignment sales and counter counts generated are deleted through those documents; a settled or
// posted sale would leave receipt lines or a voucher pointing at nothing.
QString saleDeleteRefusal(engine::Database &db, const QString &number)
{
    const auto rows = rules::detail::selectRows(
        db, u"OUTP"_s, {u"upno"_s, u"ctmgkno"_s, u"moneypay"_s, u"discount"_s, u"accno"_s},
        u"WHERE tradeno = ? ORDER BY recno LIMIT 1"_s, {engine::big5::key(number, 10)}, nullptr);
    if (!rows || rows->empty())
        return {};
    const QVariantList &r = rows->front();
    const QString upno = rules::detail::trimmed(r.at(0)).trimmed();
    if (!upno.isEmpty())
        return u"S 若要刪除此單據,請將寄櫃銷貨單號:"_s + upno + u" 刪除即可"_s;
    const QString ctmgkno = rules::detail::trimmed(r.at(1)).trimmed();
    if (!ctmgkno.isEmpty())
        return u"S 若要刪除此單據,請將寄櫃盤點單號:"_s + ctmgkno + u" 刪除即可"_s;
    return rules::settledSaleRefusal(numberOf(r.at(2)), numberOf(r.at(3)), rules::detail::trimmed(r.at(4)));
}

} // namespace

const documents::DocumentKindRules &saleRules()
{
    static const documents::DocumentKindRules rulesOfSale = [] {
        documents::DocumentKindRules k;
        k.headerTable = u"OUTP"_s;
        k.itemTable = u"OPITEM"_s;
        k.stock = {{-1, QString(), rules::StockScope::WarehouseAndTotal}};
        k.lastDate = rules::LastDate::LastOut;
        k.saveMoves = [](engine::Database &db, const documents::DocumentContent &,
                         const documents::DocumentContent &now, QString *error) {
            // The stored total comes off the customer it was saved under (an edit that changed the customer
            // gives the old one its credit back) and the new total goes onto the document's customer.
            return rules::saveSaleCredit(db, engine::big5::key(now.number, 10), engine::big5::key(now.partner, 10),
                                         now.total, error);
        };
        k.deleteMoves = [](engine::Database &db, const documents::DocumentContent &stored, QString *error) {
            return rules::deleteSaleCredit(db, engine::big5::key(stored.number, 10), error);
        };
        k.deleteRefusal = saleDeleteRefusal;
        k.writes = {u"ST"_s}; // the stock and the customer's credit, beside the sale's own tables
        return k;
    }();
    return rulesOfSale;
}

bool prepareFiveLineSale(engine::ViewCursor &h, engine::ViewCursor &d, int amountDecimals, QString *error)
{
    std::vector<FiveLineSaveLine> lines;
    std::vector<int> positions;
    // The lines' positions counted along the walk: asking the view for each would count the lines before it.
    bool more = d.first();
    for (int position = more ? d.position() : -1; more; more = d.next(), ++position) {
        FiveLineSaveLine l;
        l.line_no = d.number(u"line_no"_s);
        l.goodno = d.text(u"goodno"_s);
        l.line = packageLineOf(d);
        l.stockUnit = isStockUnitLine(l.line);
        lines.push_back(l);
        positions.push_back(position);
    }
    const std::optional<FiveLineSave> r =
        prepareFiveLineSave(lines, int(h.number(u"taxmark"_s).unitsAt(0)), h.number(u"tax"_s), amountDecimals, error);
    if (!r)
        return false;
    const QVariant date = h.value(u"tradedate"_s), ctmno = h.value(u"ctmno"_s), curtype = h.value(u"curtype"_s),
                   exrate = h.value(u"exrate"_s);
    std::vector<bool> kept(lines.size(), false);
    for (size_t k = 0; k < r->lines.size(); ++k) {
        const size_t i = r->source[k];
        kept[i] = true;
        d.goPosition(positions[i]);
        d.setValue(u"line_no"_s, QVariant::fromValue(r->lines[k].line_no));
        d.setValue(u"tradedate"_s, date);
        d.setValue(u"ctmno"_s, ctmno);
        d.setValue(u"curtype"_s, curtype);
        d.setValue(u"exrate"_s, exrate);
        d.setValue(u"tradeqty"_s, QVariant::fromValue(r->lines[k].line.tradeqty));
        d.setValue(u"saleprice"_s, QVariant::fromValue(r->lines[k].line.saleprice));
    }
    // The lines the save drops lose their goods first, then every line without goods goes.
    size_t i = 0;
    for (more = d.first(); more && i < lines.size(); more = d.next(), ++i)
        if (!kept[i])
            d.setValue(u"goodno"_s, QString());
    documents::dropLines(d, documents::hasNoGoods);
    h.setValue(u"amount"_s, QVariant::fromValue(r->amount));
    h.setValue(u"tax"_s, QVariant::fromValue(r->tax));
    h.setValue(u"tamount"_s, QVariant::fromValue(r->tamount));
    return true;
}

} // namespace sales
