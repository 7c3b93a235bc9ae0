#pragma once

#include "database/rules/averagecost.h"
#include "database/rules/rounding.h"
#include "database/rules/tax.h"
#include "documents/stockdocument.h"
#include "engine/decimal.h"
#include "purchasing/supplierdocument.h"
#include "runtime/numbering.h"

#include <QDate>
#include <QString>

#include <optional>

namespace engine {
class Cursor;
class DataSession;
class Database;
class ViewCursor;
} // namespace engine

// The purchase (goods bought from a supplier into a warehouse) as a kind of stock document, what its save does
// to the lines before the unit writes them, and the price rules of its line entry; no widgets.
namespace purchasing {

// The aliases the purchase window opens its views under.
inline constexpr QStringView kPurchaseHeader = u"inp_v";
inline constexpr QStringView kPurchaseLines = u"ipitem_v";

// The purchase's views in `session` as the save unit takes them: INP_V (row-buffered) and IPITEM_V as detail
// view 1 (table-buffered), opened when they are not yet.
framework::DocumentViews purchaseViews(engine::DataSession &session);

// The rules of a purchase saved from `views`: INP/IPITEM by `tradeno`, the date `tradedate`, the supplier
// `supno`, the total `tamount`, the warehouse `stno`. The purchase as stored, read inside the transaction, is
// taken back (its own warehouse, rate and tax kind; its value backed out of the average cost when the average
// follows edits) and the lines of the views go in (feeding the average when new or when it follows edits), raising
// GOODS.quantity and the warehouse's DGOODS row (a missing one appended), moving the average cost and GOODS.lastin
// forward; a delete never moves lastin back. A purchase is never refused for want of stock. A purchase that a payment
// settled or that posting stamped is not deleted (purchaseDeleteRefusal).
documents::DocumentKindRules purchaseRules(const framework::DocumentViews &views);

// Why a stored purchase may not be deleted: a payment settled part of it (`moneypay` or `discount` not 0) or
// posting stamped it with a voucher (`accno` not blank); deleting it would leave payment lines or a voucher
// naming a purchase that is gone. Empty: it may.
QString purchaseDeleteRefusal(engine::Database &db, const QString &tradeno);

// The save options of a purchase: new or not (a new purchase whose number is stored meanwhile fails the unit),
// no stock refusal, the unit writing ST.
documents::DocumentSaveOptions purchaseSaveOptions(bool isNew);

// Why the save may not go on, checked before a number is taken (kind letter first): a blank number that no
// numbering will fill ("S 進貨單號無法為空白,故不可存檔"), or a new purchase numbered by its date without a date
// ("W進貨日期未輸入"). Empty: it may.
QString purchaseSaveRefusal(const QString &number, const QDate &tradedate, runtime::NumberStyle style, bool adding);

// The number of a new purchase dated `date` by the purchase numbering (1/242, head letter 1/287, "B" for
// year-month numbers; era years under 1/31 "0"): previewed at New or when the date is left, taken by the save
// before its transaction.
runtime::NumberResult purchaseNumber(engine::DataSession &session, runtime::NumberMode mode, const QDate &date);

// The header of a new purchase after the toolbar's New: the tax kind of 1/279 (defaultTaxMark), the local currency
// (localCurrency) at rate 1, the rate of a new document (defaultTaxRate); numbered by the date, today as the date.
void startNewPurchase(engine::Cursor &header, runtime::NumberStyle style, const QDate &today);

// A supplier entered in the header: false, and the header as it was, when it is not on file. A known supplier's
// payment terms replace the payment text each time (supplierPaymentText); an empty delivery address takes the
// firm's own (`_xaddress`); a billing month whose first four characters are blank takes the supplier's
// (supplierBillingMonth of its closing day and the trade date, today while the date is empty).
bool takeSupplier(engine::Database &db, engine::Cursor &header, const QString &supno, const QDate &today);

// The header figures of the lines the save keeps (goods and a quantity), in line-number order: amount, tax (whole
// units), tamount, tax2 and each kept line's taxamt.
database::rules::TaxResult purchaseFigures(engine::ViewCursor &lines, const PurchasePreparation &how);

// Readies the purchase the views hold for its save: drops the lines without goods or with quantity 0; puts the
// others in line-number order (equal numbers keep their order) and numbers them 1, 2, 3 …; copies the header's
// number, date, supplier, currency and exchange rate into them; sets each line's taxrate and taxamt and the header's
// amount, tax, tamount and tax2 by the header tax rule. Returns the lines kept and the field that refused its value
// (documents::FieldWrites; nothing after it written), which refuses the save.
[[nodiscard]] documents::PreparedDocument preparePurchase(const framework::DocumentViews &views,
                                                          const PurchasePreparation &how);

// After the number was taken: the header and every line get it.
void setPurchaseNumber(const framework::DocumentViews &views, const QString &number);

// The price conversion (prices with the tax included into prices without it): each line's price divided by
// 1 + r/100 at the price decimals; the header's amount the new sum of the line amounts, its tax the old sum
// less the new one in whole units, its tamount the old sum, its tax kind 1 (added).
database::rules::PricesWithoutTax convertPricesWithoutTax(const framework::DocumentViews &views,
                                                          const engine::Decimal &rate,
                                                          const database::rules::Decimals &decimals);

// The unit price a line still priced 0 takes when its goods are entered, by get2mark(162,1): "0" the goods'
// average cost in the document's currency (GOODS.cost ÷ the exchange rate, 0 counting as 1, at the price
// decimals; 0 for goods not on file); "1" the price of the supplier's latest purchase line of the goods (the
// newest trade date, among equal dates the one stored last; 0 when never bought from it); otherwise 0.
engine::Decimal defaultPurchasePrice(engine::Database &db, const QString &goodno, const QString &supno,
                                     const engine::Decimal &exrate, int priceDecimals);

} // namespace purchasing
