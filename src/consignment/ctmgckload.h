#pragma once

#include "database/rules/consignmentprice.h"
#include "engine/decimal.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace engine {
class Database;
class ViewCursor;
} // namespace engine

// The default values of a counter count's line, without widgets: what a typed goods code, the colour-by-size entry
// and the data-collector import fill into a line.
namespace consignment {

// The count's price option (getNmark('8',375,1)): the latest price of option "2" from the placement lines, a
// missing customer or goods discount of options "0" and "6" taken as 100, no zero-discount rule.
database::rules::ConsignmentPriceRule countPriceRule();

// What a count line of a customer's goods is filled from (each 0 when missing).
struct CountLineFacts
{
    database::rules::ConsignmentPriceFacts prices;
    engine::Decimal counterQty;   // CGOODS.tradeqty of the customer and goods
    engine::Decimal standardCost; // GOODS.scost over the exchange rate, to the price decimals
    engine::Decimal averageCost;  // GOODS.cost the same way
};
// Looks the facts up for customer `ctmno` and goods `goodno` at exchange rate `exrate` (0 counts as 1); nullopt
// with `error` when a table cannot be read.
std::optional<CountLineFacts> countLineFacts(engine::Database &db, const database::rules::ConsignmentPriceRule &rule,
                                             const QString &ctmno, const QString &goodno, const engine::Decimal &exrate,
                                             QString *error = nullptr);

// The same for many goods of the customer (an import's), in the order given, all of them read together; each code
// compared whole (consignmentPriceFactsOfEach).
std::optional<std::vector<CountLineFacts>>
countLineFactsOfEach(engine::Database &db, const database::rules::ConsignmentPriceRule &rule, const QString &ctmno,
                     const QStringList &goodnos, const engine::Decimal &exrate, QString *error = nullptr);

// The values of a count line that the defaults fill.
struct CountLineValues
{
    engine::Decimal qtya, price, odis, oprice, price1, newdis, newpri, cost;
};
// The line with only its zeros filled: list price and new list price the goods', book quantity the counter's, the
// cost standard or average (`standardCost`); then the current and the new discount and unit price each by the
// option over the line's list price.
CountLineValues filledCountLine(const database::rules::ConsignmentPriceRule &rule, const CountLineFacts &facts,
                                bool standardCost, CountLineValues line);

// The values of the current line of a count's line view, and back.
CountLineValues countLineValues(engine::ViewCursor &d);
void setCountLineValues(engine::ViewCursor &d, const CountLineValues &v);
// The places of those fields in a line view (CountLineValues' order, -1 for one it lacks), found once for the many
// lines an import makes, and the values set through them.
struct CountLineFields
{
    explicit CountLineFields(const engine::ViewCursor &d);
    int at[8];
};
void setCountLineValues(engine::ViewCursor &d, const CountLineValues &v, const CountLineFields &fields);

// "帶入資料": every line of `lines` replaced by one line per counter row of customer `ctmno`, in goods order, rows
// of quantity 0 too: the goods, the book quantity the counter's, the list price and the current discount the
// counter's, the unit price list price × discount % unrounded (the field keeps four decimals), the cost the goods'
// standard cost (`standardCost`) or average cost as the goods keep it (not over the exchange rate), line numbers
// 1, 2, 3 …; the counted quantity and the new figures stay 0. False with `error` when a table cannot be read (the
// lines are then left as they were).
bool loadCounterIntoCount(engine::Database &db, engine::ViewCursor &lines, const QString &ctmno, bool standardCost,
                          QString *error = nullptr);

} // namespace consignment
