#pragma once

#include "engine/decimal.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace engine {
class Database;
class DataSession;
class ViewCursor;
} // namespace engine

namespace sales {

// The rules of a customer quotation that the quotation window and its dialogs apply, without widgets: they
// work on the window's views (`quot_v` header, `qitem_v` lines) in its data session, so the tests call them
// directly. Figures come from the shared tax and cost rules (database/rules/tax.h).

// A decimal as the value of a numeric field, and the amount decimals of the settings (getmark(252,1)).
inline QVariant fieldValue(const engine::Decimal &d)
{
    return QVariant::fromValue(d);
}
int amountDecimals();

// Aliases of the quotation window's views.
inline constexpr char16_t kQuotHeader[] = u"quot_v";
inline constexpr char16_t kQuotLines[] = u"qitem_v";

// What a goods row offers a quotation line for a customer: list price, the customer's level price and the
// unit cost by the cost basis (getmark(328,1) "0" standard cost, else moving average). All 0 when the goods
// are not on file; a customer not on file counts as level 0.
struct GoodsOffer
{
    bool found = false;
    engine::Decimal listprice;
    engine::Decimal levelPrice;
    engine::Decimal cost;
    QString punit1, punit2, unit;
    engine::Decimal pquan1, pquan2;
};
GoodsOffer goodsOffer(engine::Database &db, const QString &goodno, const QString &ctmno);

// The price a customer was last quoted for the goods (the latest quotation date; of that date the line stored
// last); nullopt when no saved line exists.
std::optional<engine::Decimal> latestQuotedPrice(engine::Database &db, const QString &ctmno, const QString &goodno);

// The proposal when the price cell is entered, by the quotation price mode (getmark(245,1)): only a price of
// 0 is filled, and a cost of 0 takes the goods' cost.
struct LinePrice
{
    engine::Decimal price;
    engine::Decimal cost;
};
LinePrice proposeLinePrice(engine::Database &db, const QString &mode, const QString &ctmno, const QString &goodno,
                           const LinePrice &current);

// The unit fill of the current line of `lines` from its goods (values already on the line stay); with
// `takeCost` a cost of 0 takes the goods' cost (when the goods code cell is left).
void fillLineFromGoods(engine::Database &db, engine::ViewCursor &lines, const QString &ctmno, bool takeCost);

// The header tax rule of the screen: tax and total from the subtotal, tax kind and the effective rate (a
// typed tax stands when the tax may be typed, 0 under tax added being computed), margin from the gross profit.
struct HeaderTax
{
    engine::Decimal tax;
    engine::Decimal tamount;
    engine::Decimal prate;
};
HeaderTax headerTax(const engine::Decimal &amount, const engine::Decimal &totprofit, int taxmark,
                    const engine::Decimal &storedRate, const engine::Decimal &typedTax, int amountDecimals);
// The figures of the current header row from the lines that a save keeps (every line with goods): each such
// line's profit = price − cost; on the header the subtotal, tax, total, tax2, cost subtotal, gross profit and
// margin. The screen runs it after every change of a line or of the tax kind, rate or typed tax, and the save
// runs it before it writes, so the boxes show what is stored. Returns the line taxes of those lines in order.
std::vector<engine::Decimal> recomputeHeader(engine::DataSession &session);

// A new quotation's defaults on the header's (appended) current row: tax kind, rate, local currency, rate 1.
void startNewQuotation(engine::ViewCursor &header);

// The customer entered in the header: delivery address (first delivery address) and payment text, every
// time, from CTM; false when the customer is not on file (nothing changed).
bool fillFromCustomer(engine::Database &db, engine::ViewCursor &header, const QString &ctmno);
// The delivery address for a text beginning with "#1", "#2" or "#3": that delivery address of the customer
// (blank when the customer is missing); nullopt for any other text.
std::optional<QString> deliveryAddressCode(engine::Database &db, const QString &ctmno, const QString &text);

// Whether a stored quotation other than the row `exceptRecno` carries this number.
bool quotationNumberTaken(engine::Database &db, const QString &quotno, qint64 exceptRecno);

// The save's preparation of the views, before they are written: blank-goods lines dropped; on every line
// profit = price − cost and the header's number, customer, date, currency and rate; header amount, tax,
// tamount, tax2, totcost, totprofit, prate; line taxes with the difference on the first line with an amount;
// lines renumbered 1 … n (lines numbered 0 first). The header's current row must carry the number.
void prepareQuotationSave(engine::DataSession &session);

// The copy of a stored quotation into the one being written: the header's customer, date, discount,
// validity, currency, payment, rate, remark, tax kind and figures, and every stored line in place of the
// current ones. The number, salesperson, address, tax rate and user fields stay. False when the number is
// not in QUOT (nothing changed).
bool copyStoredQuotation(engine::DataSession &session, const QString &quotno);

// The header fields the copy from a stored quotation takes.
const QStringList &copiedHeaderFields();

} // namespace sales
