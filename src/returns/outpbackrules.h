#pragma once

#include "documents/bulkfill.h"
#include "documents/salefigures.h"
#include "documents/stockdocument.h"
#include "engine/decimal.h"
#include "runtime/numbering.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Cursor;
class DataSession;
class Database;
class ViewCursor;
} // namespace engine

// The sales return (goods a customer brings back, into the warehouse on its header) as a kind of stock document:
// its rules, what its save does to the lines before the unit writes them, the goods a typed code names, the copy
// of a sale into it and the lines of a bulk fill; no widgets.
namespace returns {

// The aliases the return window opens its views under.
inline constexpr QStringView kReturnHeader = u"outpback_v";
inline constexpr QStringView kReturnLines = u"obitem_v";

// The return's views in `session` as the save unit takes them: OUTPBACK_V (row-buffered) and OBITEM_V as detail
// view 1 (table-buffered, in line-number order), opened when they are not yet.
framework::DocumentViews salesReturnViews(engine::DataSession &session);

// The rules of a return: OUTBACK/OBITEM by `tradeno`, the date `tradedate`, the customer `ctmno`, the total
// `tamount`, the warehouse `stno`. Each line puts its quantity back into the header's warehouse and into the
// total stock (a missing warehouse row appended, also when a stored line is taken back, so GOODS.quantity stays
// the sum of DGOODS). The customer's used credit and the sale named in `otradeno` never change, nor do the
// settlement fields a receipt keeps. A return that a receipt offset or posting stamped is not deleted
// (salesReturnDeleteRefusal).
const documents::DocumentKindRules &salesReturnRules();

// Why a stored return may not be deleted: a receipt offset it (`paymark` 2) or posting stamped it with a voucher
// (`accno` not blank): "S 此銷退單已沖帳或已轉帳,不可刪除", so the receipt's line and the voucher never name a
// return that is gone. Empty: it may.
QString salesReturnDeleteRefusal(engine::Database &db, const QString &tradeno);

// The save options of a return: new or not (a new return whose number a stored row holds fails inside the
// transaction: two typed numbers, a counter set back), no stock refusal, the unit writing ST.
documents::DocumentSaveOptions salesReturnSaveOptions(bool isNew);

// The header of a new return after the toolbar's New: the tax kind of 1/279, not yet offset (`paymark` 1), the
// rate of a new document, the local currency (1/335, "NTD" when blank) at rate 1; numbered by the date, today.
void startNewSalesReturn(engine::Cursor &header, runtime::NumberStyle style, const QDate &today);

// A customer on file entered in the header: its first address (cut to the 50 characters of the header's field)
// into a blank address, and a blank billing month by salesReturnBillingMonth for the return date, today while
// the date is empty. False, and the header as it was, for a code not on file.
bool takeReturnCustomer(engine::Database &db, engine::Cursor &header, const QString &ctmno, const QDate &today);

// How the screen and the save compute the return's figures: its tax kind, its effective rate, the amount decimals,
// the typed tax when taxMayBeTyped(); the lines the save keeps (goods, a quantity and a line number) in grid order.
documents::SalePreparation salesReturnPreparation(const engine::Cursor &header, int amountDecimals);

// The most kept lines a return holds (its line numbers are N(5,1)).
inline constexpr int kMaxReturnLines = 999;

// Readies the return the views hold for its save: more kept lines than kMaxReturnLines refuse the save before
// anything changes ("S 銷退明細超過999筆,請分成多張銷退單" in `refusal`); else every line numbered 0, without goods
// or of quantity 0 is dropped, the others keep their numbers (1, 2, 4 stay) and take the header's date, customer,
// currency and rate, the line taxes (the difference on the first line with an amount in grid order) and the rate;
// the header's amount, tax (whole units), tamount and tax2. Returns the lines kept and the field that refused its
// value (nothing after it written), which refuses the save.
struct PreparedReturn
{
    documents::PreparedDocument prepared;
    QString refusal;
};
[[nodiscard]] PreparedReturn prepareSalesReturn(const framework::DocumentViews &views,
                                                const documents::SalePreparation &how);

// The goods a code typed into a line names, by getmark(248,1): "0" the goods of that code; "1" the goods whose
// barcode is the text first, then the goods of that code. nullopt with the refusal in `message`:
// "S 資料不存在,請重新輸入" (by code), "S 資料不存,在請重新輸入" (barcode first).
std::optional<QString> returnedGoods(engine::Database &db, const QString &typed, QString *message);

// What a line takes from its goods when its code is left: the price by the return price mode (getmark(290,1),
// documents::defaultReturnPrice) when it is 0; units when blank and factors when 0; a cost of 0 the goods' cost in
// the return's currency (÷ the rate, 0 counting as 1, at the price decimals).
void takeReturnLineDefaults(engine::Database &db, engine::Cursor &line, const engine::Cursor &header,
                            int priceDecimals);

// --- the copy of a sale ---------------------------------------------------------------------------------------

// One of a customer's sales as the list of sales to copy shows it.
struct CustomerSale
{
    QString tradeno;
    QDate tradedate;
    QString ctmno, ctmname;
    engine::Decimal tamount;
    QString recpno;
};
// The customer's sales in date order (then in the order stored); "S 銷貨單資料中,並無此客戶的資料" applies when
// there are none.
std::vector<CustomerSale> customerSales(engine::Database &db, const QString &ctmno);

// How the sale to copy was named.
enum class SaleRoad {
    CustomerList, // picked from the header customer's sales: zero prices by the header's customer
    TypedNumber,  // typed in "出貨單號" with no customer: the header takes the sale's customer, address, currency
                  // and rate, zero prices by the sale line's own customer
};
struct SaleCopy
{
    bool copied = false;
    QString message; // "S 無資料" when the sale is not on file; empty otherwise
};
// Copies sale `tradeno` into the return the views hold. When the grid's first line holds goods, `replaceLines`
// is asked first; false leaves the lines as they were (on the list road "出貨單號" keeps the number). Then the
// grid's lines are replaced by the sale's in line-number order (every OBITEM field that OPITEM has: the sale's
// prices and quantities kept, a zero price by defaultReturnPrice), followed by getNmark('3',35,2) blank lines (20
// when 0), all numbered 1, 2, 3 …, and the header's amount summed. On the typed road the header first takes the
// sale's customer, address, currency and rate, and a blank billing month from the customer. Nothing is written
// to any table.
SaleCopy copySale(const framework::DocumentViews &views, const QString &tradeno, SaleRoad road,
                  const std::function<bool()> &replaceLines, int amountDecimals, const QDate &today);

// --- the bulk fill --------------------------------------------------------------------------------------------

// The lines of a bulk fill from the kit's work table `picks` of the session (documents::bulkListFields): the
// lines without goods or of quantity 0 removed, every ticked row (`chktype` not 0) appended (goods, quantity,
// units, factors, saleprice2; the cost its standard cost `scost` under getmark(328,1) "0", else its `cost`, neither
// divided by the rate; the price by defaultReturnPrice for the header's customer), all lines renumbered 1, 2, 3 …
// and the header's amount summed. No blank lines are added. Nothing changes when no row is ticked.
documents::BulkFillResult fillReturnLines(const framework::DocumentViews &views, const QString &picks,
                                          int amountDecimals);

} // namespace returns
