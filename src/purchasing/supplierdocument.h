#pragma once

#include "database/rules/tax.h"
#include "documents/fieldwrites.h"
#include "documents/stockdocument.h"
#include "engine/decimal.h"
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

// What the two stock documents exchanged with a supplier (the purchase and the purchase return) do alike before
// the save unit writes them: the tax of the header and its lines, the header's values copied into the lines, the
// number, the save's options and refusals, New's defaults and the default unit price of a line; no widgets.
namespace purchasing {

// The whole units of a number read from a table (a tax kind, a count of days).
int wholeUnits(const QVariant &v);

struct PurchasePreparation
{
    int taxmark = database::rules::TaxAdded;
    engine::Decimal rate; // the effective rate in per cent (rules::effectiveTaxRate of the header's taxrate)
    int amountDecimals = 0;
    std::optional<engine::Decimal> typedTax; // set when the tax may be typed: the tax box
};
// The preparation of the document the header cursor shows: its tax kind, its effective rate, the amount
// decimals, and the typed tax when taxMayBeTyped().
PurchasePreparation purchasePreparation(const engine::Cursor &header, int amountDecimals);

// A line the save keeps: goods and a quantity.
bool keptLine(const engine::ViewCursor &lines);

// The order in which the lines meet the header tax rule (the first with an amount takes the difference).
enum class LineOrder { ByLineNumber, AsInGrid };
// The header figures of the lines the save keeps: amount, tax (whole units), tamount, tax2 and each kept line's
// taxamt, in `order`.
database::rules::TaxResult supplierDocumentFigures(engine::ViewCursor &lines, const PurchasePreparation &how,
                                                   LineOrder order);
// Copies the header's number and date (`keyField`, `dateField`), supplier, currency and exchange rate into every
// line, gives the n-th line `taxrate` and the n-th line tax of `figures`, and the header its amount, tax, tamount
// and tax2. Returns the field that refused its value (nothing after it written; empty: every value fitted), which
// refuses the save.
[[nodiscard]] QString stampSupplierDocument(const framework::DocumentViews &views, const PurchasePreparation &how,
                                            const database::rules::TaxResult &figures,
                                            const QString &keyField = QStringLiteral("tradeno"),
                                            const QString &dateField = QStringLiteral("tradedate"));

// The save options of a supplier document: new or not (a new document whose number is stored meanwhile fails
// the unit, which keeps typed numbers unique too), no stock refusal, the unit writing ST.
documents::DocumentSaveOptions supplierDocumentSaveOptions(bool isNew);
// Why the save may not go on, checked before a number is taken: a blank number that no numbering fills
// (`blankNumber`), or a new document numbered by its date without a date (`noDate`). Empty: it may.
QString supplierDocumentSaveRefusal(const QString &number, const QDate &tradedate, runtime::NumberStyle style,
                                    bool adding, const QString &blankNumber, const QString &noDate);

// The header of a new document after the toolbar's New: the tax kind of 1/279 (defaultTaxMark), the local
// currency (localCurrency) at rate 1, the rate of a new document (defaultTaxRate); numbered by the date, today as
// the date.
void startNewSupplierDocument(engine::Cursor &header, runtime::NumberStyle style, const QDate &today);

// The billing month of a supplier whose closing day is `debtday`, put into the header only while its first four
// characters are blank: by the trade date, today while the date is empty.
void fillBillingMonth(engine::Cursor &header, int debtday, const QDate &today);

// The goods' average cost in the document's currency: GOODS.cost ÷ the exchange rate (0 counting as 1) at the
// price decimals; 0 for goods not on file.
engine::Decimal costInCurrency(engine::Database &db, const QString &goodno, const engine::Decimal &exrate,
                               int priceDecimals);
// The unit price a line still priced 0 takes when its goods are entered, by the setting's value `mode`: "0"
// costInCurrency; "1" the price of the supplier's latest purchase line of the goods (the newest trade date, among
// equal dates the one stored last; 0 when never bought from it); otherwise 0.
engine::Decimal defaultSupplierPrice(engine::Database &db, const QString &mode, const QString &goodno,
                                     const QString &supno, const engine::Decimal &exrate, int priceDecimals);

// What the document windows' entry does alike, widget-free:
// A line's units when blank and its package factors when 0, from its goods (nothing for goods not on file).
void takeGoodsUnits(engine::Database &db, engine::Cursor &line);
// The subtotal of the lines: each line's quantity × price at the amount decimals, summed; the current row kept.
engine::Decimal linesSubtotal(engine::ViewCursor &lines, int amountDecimals);
// The header tax rule on the header's subtotal (a tax kind chosen): the tax (whole units) and the total.
void taxOnSubtotal(engine::Cursor &header, int amountDecimals);
// A typed tax (a thousands separator ignored, whole units) and the total it makes with the subtotal.
void typedTaxIntoTotal(engine::Cursor &header, const QString &typed);

// A default price, or a price picked from the latest-price list, goes only into a line still priced 0; a line
// with a price keeps it.
engine::Decimal priceAfterOffer(const engine::Decimal &linePrice, const engine::Decimal &offered);

} // namespace purchasing
