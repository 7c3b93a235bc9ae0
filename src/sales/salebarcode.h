#pragma once

#include "documents/salelines.h"
#include "engine/decimal.h"

#include <QString>

#include <optional>

namespace engine {
class Database;
}

// What a line appended by the sales window's barcode reader takes from the masters, without a window.
namespace sales {

// The goods a scanned text names: by code, then by barcode (documents/salelines.h).
using documents::scannedGoods;

// The unit price and cost of a scanned line.
struct ScannedLine
{
    QString goodno;
    engine::Decimal saleprice;
    engine::Decimal cost;
};
// By the sales price mode `mode` (getmark(271,1)): "0" the list price; "1" the latest committed price of the
// goods to the customer, also when it is 0, the list price when there is none; "2" the price of the customer's
// dealer level (0 when the customer is not on file; levels 6 to 9 give 0), a level price of 0 staying 0; any
// other mode 0. The cost is the goods' stored standard cost (getmark(328,1) "0") or moving-average cost, as
// stored (no rate, no rounding). nullopt for a goods not on file.
std::optional<ScannedLine> scannedLine(engine::Database &db, const QString &mode, const QString &goodno,
                                       const QString &ctmno);

} // namespace sales
