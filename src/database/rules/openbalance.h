#pragma once

#include "engine/database.h"
#include "engine/decimal.h"

#include <QString>

namespace database::rules {

// A customer's open receivable balance in local currency: the open amounts of the customer's sales less the
// totals of the customer's sales returns not yet set off (paymark 1), each at its own exchange rate (0 counts
// as 1) and rounded to the amount decimals (getmark(252,1)). A blank code gives 0 without reading any table.
// Reads outside any transaction are fine (nothing is written); a failed read gives 0 with `error` set.
engine::Decimal getunpay(engine::Database &db, const QString &ctmno, QString *error = nullptr);

} // namespace database::rules
