#include "sales/salerules.h"

#include "database/rules/credit.h"
#include "database/rules/generatedsale.h"
#include "database/rules/tablerows.h"
#include "documents/documentlines.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "sales/fivelinetax.h"

#include <algorithm>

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

SaleFigures saleFigures(engine::ViewCursor &d, const SalePreparation &how)
{
    SaleFigures out;
    const int keep = d.position();
    struct Line
    {
        int position;
        Decimal lineNo;
    };
    std::vector<Line> lines;
    for (bool more = d.first(); more; more = d.next())
        if (!d.text(u"goodno"_s).trimmed().isEmpty() && !d.number(u"tradeqty"_s).isZero())
            lines.push_back({d.position(), d.number(u"line_no"_s)});
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line &a, const Line &b) { return Decimal::compare(a.lineNo, b.lineNo) < 0; });
    std::vector<rules::TaxLine> taxLines;
    std::vector<rules::CostLine> costLines;
    for (const Line &l : lines) {
        d.goPosition(l.position);
        out.positions.push_back(l.position);
        taxLines.push_back({d.number(u"tradeqty"_s), d.number(u"saleprice"_s)});
        costLines.push_back({d.number(u"tradeqty"_s), d.number(u"saleprice"_s), d.number(u"cost"_s)});
    }
    if (keep >= 0)
        d.goPosition(keep);
    rules::TaxInput in;
    in.taxmark = how.taxmark;
    in.rate = how.rate;
    in.amountDecimals = how.amountDecimals;
    in.typedTax = how.typedTax;
    out.tax = rules::computeTax(in, taxLines);
    out.cost = rules::costTotals(costLines, out.tax.amount, how.amountDecimals);
    return out;
}

documents::PreparedDocument prepareSale(engine::DataSession &session, const QString &headerAlias,
                                        const QString &itemAlias, const SalePreparation &how)
{
    engine::ViewCursor *h = session.viewCursor(headerAlias);
    engine::ViewCursor *d = session.viewCursor(itemAlias);
    if (!h || !d || h->eof())
        return {};
    // Lines without goods or quantity go; the rest keep their place by line number.
    documents::dropLines(
        *d, [](engine::ViewCursor &l) { return documents::hasNoGoods(l) || l.number(u"tradeqty"_s).isZero(); });
    const SaleFigures f = saleFigures(*d, how);
    const QVariant date = h->value(u"tradedate"_s);
    const QVariant ctmno = h->value(u"ctmno"_s);
    const QVariant curtype = h->value(u"curtype"_s);
    const QVariant exrate = h->value(u"exrate"_s);
    documents::FieldWrites w;
    int n = 0;
    for (size_t i = 0; i < f.positions.size(); ++i) {
        d->goPosition(f.positions[i]);
        w.set(*d, u"line_no"_s, QVariant::fromValue(Decimal::fromInt(++n)));
        w.set(*d, u"tradedate"_s, date);
        w.set(*d, u"ctmno"_s, ctmno);
        w.set(*d, u"curtype"_s, curtype);
        w.set(*d, u"exrate"_s, exrate);
        w.set(*d, u"taxamt"_s, QVariant::fromValue(i < f.tax.taxamt.size() ? f.tax.taxamt[i] : Decimal()));
        w.set(*d, u"taxrate"_s, QVariant::fromValue(how.rate));
    }
    d->first();
    w.set(*h, u"costamt"_s, QVariant::fromValue(f.cost.totcost));
    w.set(*h, u"amount"_s, QVariant::fromValue(f.tax.amount));
    w.set(*h, u"tax"_s, QVariant::fromValue(f.tax.tax));
    w.set(*h, u"tamount"_s, QVariant::fromValue(f.tax.tamount));
    w.set(*h, u"tax2"_s, QVariant::fromValue(f.tax.tax2));
    return {n, w.refused()};
}

bool prepareFiveLineSale(engine::ViewCursor &h, engine::ViewCursor &d, int amountDecimals, QString *error)
{
    std::vector<FiveLineSaveLine> lines;
    std::vector<int> positions;
    for (bool more = d.first(); more; more = d.next()) {
        FiveLineSaveLine l;
        l.line_no = d.number(u"line_no"_s);
        l.goodno = d.text(u"goodno"_s);
        l.line = packageLineOf(d);
        l.stockUnit = isStockUnitLine(l.line);
        lines.push_back(l);
        positions.push_back(d.position());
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
    for (size_t i = 0; i < lines.size(); ++i)
        if (!kept[i] && d.goPosition(positions[i]))
            d.setValue(u"goodno"_s, QString());
    documents::dropLines(d, documents::hasNoGoods);
    h.setValue(u"amount"_s, QVariant::fromValue(r->amount));
    h.setValue(u"tax"_s, QVariant::fromValue(r->tax));
    h.setValue(u"tamount"_s, QVariant::fromValue(r->tamount));
    return true;
}

} // namespace sales
