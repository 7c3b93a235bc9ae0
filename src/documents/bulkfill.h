#pragma once

#include "engine/decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace engine {
class DataSession;
}
namespace framework {
class stdforms;
}

namespace documents {

// The bulk fill of document lines from goods: the user lists goods (from the goods master or from the
// customer's earlier sales), ticks some and types their quantities, and the ticked goods become new lines of
// the document, priced by the window's price mode and costed from the goods, followed by a reserve of blank
// lines. The document windows (the sales windows and the quotation window first) run the same road; what tells
// them apart is their BulkFillTable. Everything here works on the cursors of the window's data session, without
// widgets.

// How a window's lines are priced and totalled after a bulk fill.
enum class BulkTotals {
    LineAmount,    // amount = Σ round(tradeqty × saleprice)
    PackageAmount, // amount = Σ round(pqty1 × saleprice2) (the five-line sales window)
    Quotation,     // profit = round(saleprice − cost) per line; amount, totcost, totprofit from the lines
};

struct BulkFillResult;

// What a ticked goods is priced at.
enum class BulkPricing {
    ListPrice, // by the price mode: "0" the list price as left in the list, "1" the partner's latest stored price
               // (0 or none: the list price), any other mode 0
    Cost,      // the purchasing documents: the cost in the document's currency; under the mode "1" the partner's
               // latest stored price (a stored 0 included), the cost for goods never bought from it
};

struct BulkFillTable
{
    QString dialog;        // the registered dialog: "opgoodadd" or "qtgoodadd"
    QString header;        // the header view's alias: "outp_v" / "quot_v"
    QString lines;         // the line view's alias: "opitem_v" / "qitem_v"
    QString historyTable;  // stored lines read by the last-price mode: "OPITEM" / "QITEM"
    QString historyDate;   // their document date: "tradedate" / "datadate"
    QString historyPrice;  // the price the last-price mode takes: "saleprice" (five-line: "saleprice2")
    int priceModePosition; // position of the price mode in settings string `priceModeKey`: 271 sales, 245
                           // quotations, 162 (string 2) purchases; 0: no mode
    bool dropZeroQuantity; // sales windows also drop lines of quantity 0 before the fill
    bool costBySetting;    // sales windows: standard or moving-average cost by getmark(328,1); else `cost`
    bool packagePrice;     // the price mode sets saleprice2 (five-line window) instead of saleprice
    BulkTotals totals;
    // A window whose lines are priced and totalled by rules of its own (a placement's from the customer's
    // counter): turns the ticked rows of the list into lines in place of applyBulkFill. Empty: applyBulkFill.
    std::function<BulkFillResult(engine::DataSession &session, const BulkFillTable &table, const QString &list)> apply =
        {};
    QChar priceModeKey = u'1'; // the settings string of the price mode
    QString partnerField =
        QStringLiteral("ctmno"); // the header's partner, whose stored lines the last-price mode reads
    BulkPricing pricing = BulkPricing::ListPrice;
};

// --- the temporary goods list ------------------------------------------------------------------------------

// The fields of the temporary list, as createdbf descriptors.
QStringList bulkListFields();
// Creates the empty list under a fresh temporary name in the session and returns its name (the alias it is
// open under); empty with `error` when it cannot be made.
QString createBulkList(engine::DataSession &session, QString *error = nullptr);

// Where a press of "資料代入" takes its goods from.
enum class BulkSource {
    Goods,   // the goods master
    Sales,   // the customer's stored sales lines (OPITEM)
    Returns, // the customer's stored sales return lines (OBITEM)
};

// What a press of "資料代入" lists. Rows already listed stay; the new ones are appended unticked with
// quantity 0, in goods-code order. From stored lines: one row per goods code, the goods fields from its GOODS
// row (a code without one: an empty name, stock and prices 0).
struct BulkListRequest
{
    BulkSource source = BulkSource::Goods;
    QString ctmno;              // the customer (line sources only; blank lists nothing)
    QDate dateFrom, dateTo;     // document dates, both included (line sources only; invalid: that side open)
    QString goodsFrom, goodsTo; // goods codes, both included
    QString namePart;           // kept rows' names contain it (blanks around removed); blank: every row
};
// Appends the rows; returns how many were appended (-1 with `error` on a database failure).
int fillBulkList(engine::DataSession &session, const QString &list, const BulkListRequest &request,
                 QString *error = nullptr);
// Empties the list (the dialog's quit).
void clearBulkList(engine::DataSession &session, const QString &list);

// --- the lines ------------------------------------------------------------------------------------------------

// What the window's header gives the fill.
struct BulkFillContext
{
    QString ctmno;          // the header's partner (the last-price mode's customer or supplier)
    engine::Decimal exrate; // the header's exchange rate; 0 counts as 1
    QChar priceMode;        // the window's price mode setting
    QChar costBasis;        // getmark(328,1)
    int reserve = 20;       // blank lines after the filled ones
    int priceDecimals = 0;  // cPridec
    int amountDecimals = 0; // cAmodec
};
// The context from the window's header view and the settings.
BulkFillContext bulkFillContext(engine::DataSession &session, const BulkFillTable &table);
// Blank lines after a bulk fill: getNmark('3',35,2), 20 when it is 0 or blank.
int bulkFillReserve();

struct BulkFillResult
{
    int dropped = 0;  // the window's empty lines removed first
    int appended = 0; // ticked goods that became lines
    int blanks = 0;   // blank lines added after them
};
// Steps 3 to 10 of the fill over a list that holds rows: drops the window's empty lines, appends the ticked
// rows as new lines (cost ÷ rate, price by mode), the reserve of blank lines, renumbers line_no 1 … n over the
// line view, recomputes the header's totals and leaves the line view on its first line. Changes stay in the
// views' buffers until the window saves.
BulkFillResult applyBulkFill(engine::DataSession &session, const BulkFillTable &table, const QString &list,
                             const BulkFillContext &context);

// The latest stored price of each goods to the partner under the last-price mode (by document date, among
// lines of one date the one stored last), by goods code; goods never sold, quoted or bought are missing.
QHash<QString, engine::Decimal> lastStoredPrices(engine::DataSession &session, const BulkFillTable &table,
                                                 const QString &ctmno);

// --- the window's side (the bulk-fill button) -------------------------------------------------------------------

// What a bulk-fill press came to.
enum class BulkFillOutcome {
    NotEditing, // the window is neither adding nor editing: nothing happens
    NoData,     // nothing listed, or the user quit: "S 無資料代入" was shown, the lines are untouched
    Filled,     // the lines were changed (ticked goods appended, blank lines added, renumbered, totals)
};
// The whole press, from `opener`'s session and views: the list made, `cOldaliasy` (and, in the sales windows,
// `cCtmtemp`) set, the dialog opened and waited for, the lines filled, the list deleted. `afterTotals` runs after
// the totals of the table were recomputed (the window's header tax rule and its refresh).
BulkFillOutcome runBulkFill(framework::stdforms *opener, const BulkFillTable &table,
                            const std::function<void()> &afterTotals = {}, BulkFillResult *result = nullptr);

} // namespace documents
