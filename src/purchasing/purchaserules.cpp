/*
 * Gives the general stock-document save what is particular to a purchase: its views, its rules and
 * the step that moves the average cost. preparePurchase readies the lines and the header in the
 * views, while moveAverage is only handed over in the rules and works on the stored and the new
 * document it is given. Both rely on the same field names, such as `taxmark`, `exrate` and
 * `saleprice`, so a renamed field has to change in each place. Work that is the same for other
 * supplier documents is passed on to the shared functions.
 */
#include "purchasing/purchaserules.h"

#include "database/rules/averagecost.h"
#include "database/rules/currency.h"
#include "database/rules/paymentterms.h"
#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "documents/documentlines.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "runtime/chkline.h"
#include "runtime/env.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace purchasing {

framework::DocumentViews purchaseViews(engine::DataSession &session)
{
    // The line view has to stay first in the detail list: the functions below reach it both as
    // `detail(1)`, counted from 1, and as `details[0]`, counted from 0.
    return documents::documentViews(session, {u"INP_V"_s, kPurchaseHeader.toString()},
                                    {{u"IPITEM_V"_s, kPurchaseLines.toString()}});
}

namespace {

// The average cost's moves of a version's lines, `sign` +1 going in and −1 taken back.
void addAverageMoves(const documents::DocumentContent &doc, int sign, bool movesAverage,
                     const rules::Decimals &decimals, std::vector<rules::AverageMove> &out)
{
    const int taxmark = int(doc.figures.value(u"taxmark"_s).unitsAt(0));
    const Decimal rate = rules::effectiveTaxRate(doc.figures.value(u"taxrate"_s));
    const Decimal exrate = doc.figures.value(u"exrate"_s);
    for (const documents::DocumentLine &l : doc.lines) {
        // The value is worked out again from the price, so a stored purchase is valued at its own
        // exchange rate, tax rate and tax kind, but at the price decimals set now.
        const Decimal value =
            rules::purchaseLineValue(l.tradeqty, l.number(u"saleprice"_s), exrate, taxmark, rate, decimals.price);
        // Quantity and value change sign together: 10 pieces worth 500 go in as +10 and +500 and
        // are taken back as −10 and −500. A move is listed even when `movesAverage` is false; the
        // flag travels with it.
        out.push_back({l.goodno, sign > 0 ? l.tradeqty : -l.tradeqty, sign > 0 ? value : -value, movesAverage});
    }
}

// The average cost moves line by line on the quantities before the stock moves: the stored lines' value backed
// out (when the average follows edits), then the new lines' value put in (always for a new purchase). The new costs
// are written with the goods' quantities.
bool moveAverage(engine::Database &db, const documents::DocumentContent &stored, const documents::DocumentContent &now,
                 rules::GoodsWrites &goods, QString *error)
{
    const rules::Decimals decimals = rules::decimalsFromSettings();
    const bool follows = rules::averageFollowsEdits();
    std::vector<rules::AverageMove> moves;
    // The order matters: an edit from 10 to 12 pieces lists −10 and then +12 for the goods, and
    // both reach averageCostsAfter in one call.
    addAverageMoves(stored, -1, stored.exists && follows, decimals, moves);
    addAverageMoves(now, +1, !stored.exists || follows, decimals, moves);
    auto costs = rules::averageCostsAfter(db, moves, decimals, error);
    if (!costs)
        return false;
    // Reached only when every cost could be worked out; after a failure `goods.costs` is left as
    // it was.
    goods.costs = std::move(*costs);
    return true;
}

} // namespace

QString purchaseDeleteRefusal(engine::Database &db, const QString &tradeno)
{
    const auto rows = rules::detail::selectRows(db, u"INP"_s, {u"moneypay"_s, u"discount"_s, u"accno"_s},
                                                u"WHERE tradeno = ? ORDER BY recno LIMIT 1"_s,
                                                {engine::big5::key(tradeno, 10)}, nullptr);
    if (!rows || rows->empty())
        return {};
    const QVariantList &r = rows->front();
    // One of the three is enough: a discount of 5 blocks the deletion even while `moneypay` is 0.
    if (!rules::detail::number(r.at(0)).isZero() || !rules::detail::number(r.at(1)).isZero() ||
        !rules::detail::trimmed(r.at(2)).trimmed().isEmpty())
        return u"S 此進貨單已沖帳或已轉帳,不可刪除"_s;
    return {};
}

documents::DocumentKindRules purchaseRules(const framework::DocumentViews &)
{
    documents::DocumentKindRules kind;
    kind.headerTable = u"INP"_s;
    kind.itemTable = u"IPITEM"_s;
    kind.partnerField = u"supno"_s;
    kind.stock = {{+1, QString(), rules::StockScope::WarehouseAndTotal}};
    kind.lastDate = rules::LastDate::LastIn;
    // The average cost needs the prices, the rate and the tax kind beside the quantities.
    kind.headerNumbers = {u"taxmark"_s, u"taxrate"_s, u"exrate"_s};
    // addAverageMoves looks the header figures and this price up by these names, so a further
    // field used there has to be listed here too.
    kind.lineNumbers = {u"saleprice"_s};
    kind.beforeStock = moveAverage;
    kind.deleteRefusal = purchaseDeleteRefusal;
    kind.writes = {u"ST"_s}; // the stock and the average cost
    return kind;
}

documents::DocumentSaveOptions purchaseSaveOptions(bool isNew)
{
    return documents::stockSaveOptions(isNew);
}

QString purchaseSaveRefusal(const QString &number, const QDate &tradedate, runtime::NumberStyle style, bool adding)
{
    return supplierDocumentSaveRefusal(number, tradedate, style, adding, u"S 進貨單號無法為空白,故不可存檔"_s,
                                       u"W進貨日期未輸入"_s);
}

runtime::NumberResult purchaseNumber(engine::DataSession &session, runtime::NumberMode mode, const QDate &date)
{
    return runtime::documentNumber(session, runtime::DocumentKind::Purchase, mode, date);
}

void startNewPurchase(engine::Cursor &header, runtime::NumberStyle style, const QDate &today)
{
    startNewSupplierDocument(header, style, today);
}

bool takeSupplier(engine::Database &db, engine::Cursor &header, const QString &supno, const QDate &today)
{
    const auto rows =
        rules::detail::selectRows(db, u"SUP"_s, {u"paytype"_s, u"payday"_s, u"debtday"_s},
                                  u"WHERE supno = ? ORDER BY recno LIMIT 1"_s, {engine::big5::key(supno, 10)}, nullptr);
    if (!rows || rows->empty() || header.eof() || header.bof())
        return false;
    const QVariantList &s = rows->front();
    auto whole = [](const QVariant &v) { return int(rules::detail::number(v).unitsAt(0)); };
    // The payment text is replaced without looking at the old one, whereas the address below is
    // filled only when blank, so an address typed for this purchase survives a change of supplier.
    header.setValue(u"payment"_s, rules::supplierPaymentText(whole(s.at(0)), whole(s.at(1))));
    if (header.text(u"addresss"_s).trimmed().isEmpty())
        header.setValue(u"addresss"_s, runtime::env()._xaddress);
    // The trade date is read from the header, so it should be set before the supplier is taken; a
    // month once filled is not worked out again here.
    fillBillingMonth(header, whole(s.at(2)), today);
    return true;
}

rules::TaxResult purchaseFigures(engine::ViewCursor &d, const PurchasePreparation &how)
{
    return supplierDocumentFigures(d, how, LineOrder::ByLineNumber);
}

documents::PreparedDocument preparePurchase(const framework::DocumentViews &views, const PurchasePreparation &how)
{
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    if (!h || !d || h->eof() || h->bof())
        return {};
    documents::dropLines(*d, [](engine::ViewCursor &l) { return !keptLine(l); });
    // The kept lines in line-number order, numbered 1, 2, 3 …; the figures follow that order.
    runtime::chkline(*views.session, views.details[0], u"line_no"_s);
    const QString refused = stampSupplierDocument(views, how, purchaseFigures(*d, how));
    // The count is taken after the drop, so 0 means that no line was worth keeping; it is returned
    // even when a field refused its value.
    return {int(d->rowCount()), refused};
}

rules::PricesWithoutTax convertPricesWithoutTax(const framework::DocumentViews &views, const Decimal &rate,
                                                const rules::Decimals &decimals)
{
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    if (!h || !d || h->eof() || h->bof())
        return {};
    // All lines are read before one is changed, since the header's tax is the difference between
    // the old and the new sum. Two pieces at 105 with a rate of 5 become 100 each: amount 200, tax
    // 10, total 210.
    std::vector<rules::TaxLine> lines;
    for (bool more = d->first(); more; more = d->next())
        lines.push_back({d->number(u"tradeqty"_s), d->number(u"saleprice"_s)});
    const rules::PricesWithoutTax out = rules::removeTaxFromPrices(lines, rate, decimals.price, decimals.amount);
    size_t n = 0;
    // Prices go back by position, so this pass has to walk the lines in the same order as the
    // first one.
    for (bool more = d->first(); more && n < out.prices.size(); more = d->next(), ++n)
        d->setValue(u"saleprice"_s, QVariant::fromValue(out.prices[n]));
    d->first();
    h->setValue(u"amount"_s, QVariant::fromValue(out.amount));
    h->setValue(u"tax"_s, QVariant::fromValue(out.tax));
    h->setValue(u"tamount"_s, QVariant::fromValue(out.tamount));
    // The prices no longer contain the tax, so the kind must change with them. The caller has to
    // make sure they did contain it: a second call would divide them again.
    h->setValue(u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(rules::TaxAdded)));
    return out;
}

Decimal defaultPurchasePrice(engine::Database &db, const QString &goodno, const QString &supno, const Decimal &exrate,
                             int priceDecimals)
{
    return defaultSupplierPrice(db, runtime::get2mark(162, 1), goodno, supno, exrate, priceDecimals);
}

} // namespace purchasing
