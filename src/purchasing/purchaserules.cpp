#include "purchasing/purchaserules.h"

#include "database/rules/billingmonth.h"
#include "database/rules/currency.h"
#include "database/rules/paymentterms.h"
#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "runtime/chkline.h"
#include "runtime/env.h"
#include "runtime/settings.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace purchasing {

namespace {

QString keyText(const QString &text, int width)
{
    return engine::big5::rtrim(engine::big5::cut(text, width));
}

bool keptLine(const engine::ViewCursor &d)
{
    return !d.text(u"goodno"_s).trimmed().isEmpty() && !d.number(u"tradeqty"_s).isZero();
}

// Removes every line the save does not keep.
void dropEmptyLines(engine::ViewCursor &d)
{
    for (bool removed = true; removed;) {
        removed = false;
        for (bool more = d.first(); more; more = d.next())
            if (!keptLine(d)) {
                d.deleteRow();
                removed = true;
                break;
            }
    }
}

bool dateNumbered(runtime::NumberStyle style)
{
    return style == runtime::NumberStyle::Date || style == runtime::NumberStyle::YearMonth;
}

} // namespace

framework::DocumentViews purchaseViews(engine::DataSession &session)
{
    const QString header = kPurchaseHeader.toString(), lines = kPurchaseLines.toString();
    if (!session.isUsed(header)) {
        session.useView(u"INP_V"_s, header, engine::Buffering::Row);
        session.useView(u"IPITEM_V"_s, lines, engine::Buffering::Table);
    }
    framework::DocumentViews v;
    v.session = &session;
    v.header = header;
    v.details[0] = lines;
    v.mainField = u"tradeno"_s;
    v.potom = true;
    v.pviewdbf = true;
    return v;
}

rules::PurchaseStock viewedPurchase(const framework::DocumentViews &views)
{
    rules::PurchaseStock out;
    engine::Cursor *h = views.headerCursor();
    if (!h || h->eof() || h->bof())
        return out;
    out.stno = h->text(u"stno"_s);
    out.tradedate = h->date(u"tradedate"_s);
    out.taxmark = int(h->number(u"taxmark"_s).unitsAt(0));
    out.taxrate = h->number(u"taxrate"_s);
    out.exrate = h->number(u"exrate"_s);
    if (engine::ViewCursor *d = views.detail(1)) {
        const int keep = d->position();
        for (bool more = d->first(); more; more = d->next())
            out.lines.push_back({d->text(u"goodno"_s), d->number(u"tradeqty"_s), d->number(u"saleprice"_s)});
        if (keep >= 0)
            d->goPosition(keep);
    }
    return out;
}

QString purchaseDeleteRefusal(engine::Database &db, const QString &tradeno)
{
    const auto rows =
        rules::detail::selectRows(db, u"INP"_s, {u"moneypay"_s, u"discount"_s, u"accno"_s},
                                  u"WHERE tradeno = ? ORDER BY recno LIMIT 1"_s, {keyText(tradeno, 10)}, nullptr);
    if (!rows || rows->empty())
        return {};
    const QVariantList &r = rows->front();
    if (!rules::detail::number(r.at(0)).isZero() || !rules::detail::number(r.at(1)).isZero() ||
        !rules::detail::trimmed(r.at(2)).trimmed().isEmpty())
        return u"S 此進貨單已沖帳或已轉帳,不可刪除"_s;
    return {};
}

documents::DocumentKindRules purchaseRules(const framework::DocumentViews &views)
{
    documents::DocumentKindRules kind;
    kind.headerTable = u"INP"_s;
    kind.itemTable = u"IPITEM"_s;
    kind.partnerField = u"supno"_s;
    // The average cost needs the prices, the rate and the tax kind beside the quantities the kit's steps know:
    // the purchase being saved is read from the views when the unit runs; the stored one by the average cost
    // itself, inside the transaction.
    kind.saveStock = [views](engine::Database &db, const documents::DocumentContent &stored,
                             const documents::DocumentContent &, QString *error) {
        return rules::savePurchaseStock(db, stored.number, viewedPurchase(views), rules::decimalsFromSettings(), error);
    };
    kind.deleteStock = [](engine::Database &db, const documents::DocumentContent &stored, QString *error) {
        return rules::deletePurchaseStock(db, stored.number, rules::decimalsFromSettings(), error);
    };
    kind.deleteRefusal = purchaseDeleteRefusal;
    return kind;
}

documents::DocumentSaveOptions purchaseSaveOptions(bool isNew)
{
    documents::DocumentSaveOptions o;
    o.isNew = isNew;
    o.extra.writes = {u"ST"_s};
    return o;
}

QString purchaseSaveFailure(const documents::DocumentSaveResult &result)
{
    return result.numberTaken ? u"W此編號已存在檔內"_s : u"S存檔不成功,請重存!"_s;
}

QString purchaseSaveRefusal(const QString &number, const QDate &tradedate, runtime::NumberStyle style, bool adding)
{
    const bool numberedByDate = adding && dateNumbered(style);
    if (number.trimmed().isEmpty() && !numberedByDate)
        return u"S 進貨單號無法為空白,故不可存檔"_s;
    if (numberedByDate && !tradedate.isValid())
        return u"W進貨日期未輸入"_s;
    return {};
}

runtime::NumberResult purchaseNumber(engine::DataSession &session, runtime::NumberMode mode, const QDate &date)
{
    return runtime::documentNumber(session, runtime::DocumentKind::Purchase, mode, date);
}

void startNewPurchase(engine::Cursor &header, runtime::NumberStyle style, const QDate &today)
{
    if (header.eof() || header.bof())
        return;
    header.setValue(u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(rules::defaultTaxMark())));
    header.setValue(u"curtype"_s, rules::localCurrency());
    header.setValue(u"exrate"_s, QVariant::fromValue(Decimal::fromInt(1)));
    header.setValue(u"taxrate"_s, QVariant::fromValue(rules::defaultTaxRate()));
    if (dateNumbered(style))
        header.setValue(u"tradedate"_s, today);
}

bool takeSupplier(engine::Database &db, engine::Cursor &header, const QString &supno, const QDate &today)
{
    const auto rows =
        rules::detail::selectRows(db, u"SUP"_s, {u"paytype"_s, u"payday"_s, u"debtday"_s},
                                  u"WHERE supno = ? ORDER BY recno LIMIT 1"_s, {keyText(supno, 10)}, nullptr);
    if (!rows || rows->empty() || header.eof() || header.bof())
        return false;
    const QVariantList &s = rows->front();
    auto whole = [](const QVariant &v) { return int(rules::detail::number(v).unitsAt(0)); };
    header.setValue(u"payment"_s, rules::supplierPaymentText(whole(s.at(0)), whole(s.at(1))));
    if (header.text(u"addresss"_s).trimmed().isEmpty())
        header.setValue(u"addresss"_s, runtime::env()._xaddress);
    if (rules::billingMonthUnset(header.text(u"monthsec"_s)))
        header.setValue(u"monthsec"_s, rules::supplierBillingMonth(whole(s.at(2)), header.date(u"tradedate"_s), today));
    return true;
}

PurchasePreparation purchasePreparation(const engine::Cursor &header, int amountDecimals)
{
    PurchasePreparation how;
    how.amountDecimals = amountDecimals;
    if (header.eof() || header.bof())
        return how;
    how.taxmark = int(header.number(u"taxmark"_s).unitsAt(0));
    how.rate = rules::effectiveTaxRate(header.number(u"taxrate"_s));
    if (rules::taxMayBeTyped())
        how.typedTax = header.number(u"tax"_s);
    return how;
}

rules::TaxResult purchaseFigures(engine::ViewCursor &d, const PurchasePreparation &how)
{
    struct Line
    {
        Decimal lineNo, tradeqty, saleprice;
    };
    std::vector<Line> lines;
    const int keep = d.position();
    for (bool more = d.first(); more; more = d.next())
        if (keptLine(d))
            lines.push_back({d.number(u"line_no"_s), d.number(u"tradeqty"_s), d.number(u"saleprice"_s)});
    if (keep >= 0)
        d.goPosition(keep);
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line &a, const Line &b) { return Decimal::compare(a.lineNo, b.lineNo) < 0; });
    std::vector<rules::TaxLine> taxLines;
    taxLines.reserve(lines.size());
    for (const Line &l : lines)
        taxLines.push_back({l.tradeqty, l.saleprice});
    rules::TaxInput in;
    in.taxmark = how.taxmark;
    in.rate = how.rate;
    in.amountDecimals = how.amountDecimals;
    in.rounding = rules::TaxRounding::Whole;
    in.typedTax = how.typedTax;
    return rules::computeTax(in, taxLines);
}

int preparePurchase(const framework::DocumentViews &views, const PurchasePreparation &how)
{
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    if (!h || !d || h->eof() || h->bof())
        return 0;
    dropEmptyLines(*d);
    // The kept lines in line-number order, numbered 1, 2, 3 …; the figures follow that order.
    runtime::chkline(*views.session, views.details[0], u"line_no"_s);
    const rules::TaxResult f = purchaseFigures(*d, how);
    const QVariant number = h->value(u"tradeno"_s);
    const QVariant date = h->value(u"tradedate"_s);
    const QVariant supno = h->value(u"supno"_s);
    const QVariant curtype = h->value(u"curtype"_s);
    const QVariant exrate = h->value(u"exrate"_s);
    size_t n = 0;
    for (bool more = d->first(); more; more = d->next(), ++n) {
        d->setValue(u"tradeno"_s, number);
        d->setValue(u"tradedate"_s, date);
        d->setValue(u"supno"_s, supno);
        d->setValue(u"curtype"_s, curtype);
        d->setValue(u"exrate"_s, exrate);
        d->setValue(u"taxrate"_s, QVariant::fromValue(how.rate));
        d->setValue(u"taxamt"_s, QVariant::fromValue(n < f.taxamt.size() ? f.taxamt[n] : Decimal()));
    }
    d->first();
    h->setValue(u"amount"_s, QVariant::fromValue(f.amount));
    h->setValue(u"tax"_s, QVariant::fromValue(f.tax));
    h->setValue(u"tamount"_s, QVariant::fromValue(f.tamount));
    h->setValue(u"tax2"_s, QVariant::fromValue(f.tax2));
    return int(n);
}

void setPurchaseNumber(const framework::DocumentViews &views, const QString &number)
{
    if (engine::Cursor *h = views.headerCursor(); h && !h->eof())
        h->setValue(u"tradeno"_s, number);
    if (engine::ViewCursor *d = views.detail(1)) {
        for (bool more = d->first(); more; more = d->next())
            d->setValue(u"tradeno"_s, number);
        d->first();
    }
}

rules::PricesWithoutTax convertPricesWithoutTax(const framework::DocumentViews &views, const Decimal &rate,
                                                const rules::Decimals &decimals)
{
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    if (!h || !d || h->eof() || h->bof())
        return {};
    std::vector<rules::TaxLine> lines;
    for (bool more = d->first(); more; more = d->next())
        lines.push_back({d->number(u"tradeqty"_s), d->number(u"saleprice"_s)});
    const rules::PricesWithoutTax out = rules::removeTaxFromPrices(lines, rate, decimals.price, decimals.amount);
    size_t n = 0;
    for (bool more = d->first(); more && n < out.prices.size(); more = d->next(), ++n)
        d->setValue(u"saleprice"_s, QVariant::fromValue(out.prices[n]));
    d->first();
    h->setValue(u"amount"_s, QVariant::fromValue(out.amount));
    h->setValue(u"tax"_s, QVariant::fromValue(out.tax));
    h->setValue(u"tamount"_s, QVariant::fromValue(out.tamount));
    h->setValue(u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(rules::TaxAdded)));
    return out;
}

Decimal defaultPurchasePrice(engine::Database &db, const QString &goodno, const QString &supno, const Decimal &exrate,
                             int priceDecimals)
{
    const QString mode = runtime::get2mark(162, 1);
    const QString goods = keyText(goodno, 20);
    if (mode == u"0"_s) {
        const auto row = rules::detail::selectRows(db, u"GOODS"_s, {u"cost"_s},
                                                   u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s, {goods}, nullptr);
        if (!row || row->empty())
            return Decimal();
        return rules::toDocumentCurrency(rules::detail::number(row->front().at(0)), exrate, priceDecimals);
    }
    if (mode == u"1"_s) {
        const auto row =
            rules::detail::selectRows(db, u"IPITEM"_s, {u"saleprice"_s},
                                      u"WHERE goodno = ? AND supno = ? ORDER BY tradedate DESC, recno DESC LIMIT 1"_s,
                                      {goods, keyText(supno, 10)}, nullptr);
        return row && !row->empty() ? rules::detail::number(row->front().at(0)) : Decimal();
    }
    return Decimal();
}

Decimal priceAfterOffer(const Decimal &linePrice, const Decimal &offered)
{
    return linePrice.isZero() ? offered : linePrice;
}

} // namespace purchasing
