#pragma once

#include "documents/stockdocument.h"
#include "engine/decimal.h"
#include "purchasing/supplierdocument.h"
#include "runtime/numbering.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace engine {
class Cursor;
class DataSession;
class Database;
} // namespace engine

// The purchase return (goods sent back to a supplier out of a warehouse) as a kind of stock document, what its
// save does to the lines before the unit writes them, its line prices and the loading of a purchase into it; no
// widgets.
namespace purchasing {

// The aliases the purchase return window opens its views under.
inline constexpr QStringView kReturnHeader = u"inpback_v";
inline constexpr QStringView kReturnLines = u"ibitem_v";

// The return's views in `session` as the save unit takes them: INPBACK_V (row-buffered) and IBITEM_V as detail
// view 1 (table-buffered, in line-number order), opened when they are not yet.
framework::DocumentViews purchaseReturnViews(engine::DataSession &session);

// The rules of a return: INPBACK/IBITEM by `tradeno`, the date `tradedate`, the supplier `supno`, the total
// `tamount`, the warehouse `stno`. Each line takes its quantity out of the header's warehouse and out of the
// total stock (a missing warehouse row appended, also when a stored line is given back, so GOODS.quantity stays
// the sum of DGOODS); the cost and the last purchase date stay. The return as stored, read inside the
// transaction, is given back first. Stock may go below 0. A return that a payment offset or posting stamped is
// not deleted (purchaseReturnDeleteRefusal).
const documents::DocumentKindRules &purchaseReturnRules();

// Why a stored return may not be deleted: a payment offset it (`paymark` 2) or posting stamped it with a voucher
// (`accno` not blank): "S 此進退單已沖帳或已轉帳,不可刪除". Empty: it may.
QString purchaseReturnDeleteRefusal(engine::Database &db, const QString &tradeno);

// Why the save may not go on, checked before a number is taken: a blank number no numbering fills
// ("S 進貨退回單號無法為空白,故不可存檔"), or a new return numbered by its date without a date ("W退貨日期未輸入").
QString purchaseReturnSaveRefusal(const QString &number, const QDate &tradedate, runtime::NumberStyle style,
                                  bool adding);

// The number of a new return dated `date` by the return numbering (1/264, head letter 1/288; era years under
// 1/31 "0": 15 May 2024 under "3" and head R gives R1305 and a four-digit serial).
runtime::NumberResult purchaseReturnNumber(engine::DataSession &session, runtime::NumberMode mode, const QDate &date);

// The header of a new return after the toolbar's New: startNewSupplierDocument, and not yet offset
// (`paymark` 1).
void startNewPurchaseReturn(engine::Cursor &header, runtime::NumberStyle style, const QDate &today);

// A supplier entered in the header: false, and the header as it was, when it is not on file. A known supplier's
// address fills an empty return address, and a billing month whose first four characters are blank takes the
// supplier's (its closing day and the return date, today while the date is empty).
bool takeReturnSupplier(engine::Database &db, engine::Cursor &header, const QString &supno, const QDate &today);

// Readies the return the views hold for its save: a line with goods and a quantity but numbered 0 takes its
// place in the grid as its number (as entering its number cell gives it); the lines without goods or with
// quantity 0 are dropped; the others keep their numbers (1, 2, 4 stay) and get the header's number, date,
// supplier, currency and exchange rate; the line taxes and the header's amount, tax (whole units), tamount and
// tax2 by the header tax rule, the difference on the first line with an amount in the grid's order. Returns the
// lines kept and the field that refused its value
// (documents::FieldWrites; nothing after it written), which refuses the save.
[[nodiscard]] documents::PreparedDocument preparePurchaseReturn(const framework::DocumentViews &views,
                                                                const PurchasePreparation &how);

// The unit price a line still priced 0 takes when its goods are left, by getmark(291,1) (defaultSupplierPrice).
engine::Decimal defaultReturnPrice(engine::Database &db, const QString &goodno, const QString &supno,
                                   const engine::Decimal &exrate, int priceDecimals);
// The price a line priced `linePrice` shows when its price cell is entered: a price stays; 0 becomes the goods'
// cost in the return's currency (costInCurrency), as leaving the goods gives it, so a foreign-currency line
// never takes a local cost.
engine::Decimal priceOnEnteringPrice(engine::Database &db, const QString &goodno, const engine::Decimal &exrate,
                                     const engine::Decimal &linePrice, int priceDecimals);

// One of a supplier's purchases as the list of purchases to load shows it.
struct SupplierPurchase
{
    QString tradeno;
    QDate tradedate;
    QString supno, supname;
    engine::Decimal tamount;
    QString recpno;
};
// The supplier's purchases in date order (then in the order stored); the message "S 進貨單資料中,並無此廠商資料"
// applies when there are none.
std::vector<SupplierPurchase> supplierPurchases(engine::Database &db, const QString &supno);

// How the purchase to load was named.
enum class PurchaseRoad {
    SupplierList, // picked from the header supplier's purchases: zero prices take defaultReturnPrice
    TypedNumber,  // typed in "進貨單號" with no supplier: the header takes the purchase's supplier, currency,
                  // rate and address, the lines their prices as they stand
};
struct PurchaseLoadDecimals
{
    int price = 0;
    int amount = 0;
};
struct PurchaseLoad
{
    bool loaded = false;
    QString message; // "S 無資料" when the purchase is not on file; empty otherwise
};
// Loads purchase `tradeno` into the return the views hold. When the grid's first line holds goods,
// `replaceLines` is asked ("Y 目前退貨明細中有資料,是否刪除") before anything changes; false leaves the header and
// the lines as they were. Then "進貨單號" takes the number (and, on the typed road, the header the purchase's
// fields, the billing month from the supplier while unset), the grid's lines are replaced by the purchase's in
// line-number order (every IBITEM field that IPITEM has, the purchased quantity proposed as the returned one),
// followed by getNmark('3',35,2) blank lines (20 when 0), all numbered 1, 2, 3 …; the header's amount is summed
// and its rate becomes the purchase's (effectiveTaxRate). Nothing is written to any table.
PurchaseLoad loadPurchase(const framework::DocumentViews &views, const QString &tradeno, PurchaseRoad road,
                          const std::function<bool()> &replaceLines, const PurchaseLoadDecimals &decimals,
                          const QDate &today);

} // namespace purchasing
