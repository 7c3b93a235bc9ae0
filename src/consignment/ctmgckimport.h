#pragma once

#include "consignment/ctmgckload.h"
#include "engine/decimal.h"
#include "runtime/scanrecords.h"

#include <QString>

#include <optional>
#include <vector>

namespace engine {
class Database;
class ViewCursor;
} // namespace engine

// The data-collector import of a counter count's lines, without widgets: what a file's records give the count of
// a customer, and how they go into the count's line view.
namespace consignment {

// One goods of the file as a count line. A count holds one line per goods (two lines of a goods would take its
// shortfall twice), so the records of a goods are added up into one.
struct ImportedCountLine
{
    QString goodno;
    engine::Decimal counted; // Σ the records' quantities: 0 when the record layout has no quantity (5/167 not "1")
    CountLineValues values;  // the defaults of a fresh line: book quantity, list prices, rates, unit prices, cost
};

// The lines the records give a count of customer `ctmno` at exchange rate `exrate` (0 counts as 1), one per goods
// in the order the goods first come in the file: goods code and quantity cut by the record layout of the settings
// (runtime::cutScanRecord; a blank code is one goods too, a line the save drops); the defaults by the count's price
// option (countPriceRule, countLineFacts, filledCountLine over a line of zeros), the cost standard when
// getNmark('8',376,1) is "0", else average. nullopt with `error` (kind letter first) when a record's quantity or a
// goods' total does not fit the line's counted quantity (qtyb N(13,3)) and scanned quantity (tradeqty N(13,4)), or a
// table cannot be read.
std::optional<std::vector<ImportedCountLine>> importedCountLines(engine::Database &db,
                                                                 const runtime::ScanRecords &records,
                                                                 const QString &ctmno, const engine::Decimal &exrate,
                                                                 QString *error);

// Every line of the count removed, then one line per imported goods numbered 1, 2 … (line_no), its counted total as
// qtyb and as the scanned tradeqty.
void replaceCountLines(engine::ViewCursor &lines, const std::vector<ImportedCountLine> &imported);
// Each imported goods into the first line of that goods: its qtya, qtyb (the file's total, not added to what the
// line held) and cost overwritten, its prices and rates kept; a goods the count has no line of is appended with
// its defaults (no line_no, no tradeqty: the save numbers it).
void mergeCountLines(engine::ViewCursor &lines, const std::vector<ImportedCountLine> &imported);

} // namespace consignment
