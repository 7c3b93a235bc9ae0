#pragma once

#include <QString>

namespace engine {
class Database;
}

namespace maintenance {

// The settlement checks: the paid and discount totals of the sales (purchases) in a range of numbers are
// rebuilt from the receipt (payment) lines that settle them, and the returns in a range of numbers are marked
// open (1) or offset (2) from the receipt (payment) lines that offset them. A document's `discount` is the sum of
// its lines' `tdis`, its `moneypay` the sum of `tpay` less that discount; a document without lines ends with
// both 0. Nothing else changes. Both passes are written in one transaction, which holds the data for itself
// from its first change to its commit, so no other workstation can change a header meanwhile.
enum class SettlementSide { Receivables, Payables };

struct SettlementRanges
{
    QString documentsFrom, documentsTo; // sales or purchase numbers
    QString returnsFrom, returnsTo;     // sales-return or purchase-return numbers
};

// Shows the passing notices of the passes and the result ("S存檔完畢!" or "S存檔不成功!請重存!(10)", sales
// headers first, returns second: "1" written, "0" failed). True when committed.
bool runSettlementCheck(engine::Database &db, SettlementSide side, const SettlementRanges &ranges);

} // namespace maintenance
