#pragma once

#include "documents/printtable.h"
#include "engine/database.h"
#include "engine/decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace database::rules {
struct Chart;
}

namespace report {
class SheetWriter;
}

namespace ledger {
struct SheetColumn;
}

// What the statement functions share (ledgerreports.h): the report tables' fields, a decimal as a table value, the
// refusals of a run before anything is read, and the percentage of the statements.
namespace ledger::detail {

// A report table of text fields C(width) and amount fields N(width,3), in order.
struct ReportField
{
    const char16_t *name;
    bool text;
    int width;
};
engine::TableDef reportTableDef(const QString &name, std::initializer_list<ReportField> fields);

inline QVariant amount(const engine::Decimal &d)
{
    return QVariant::fromValue(d);
}

// The run's first refusal: a bound that is not a date kRangeNotDates, no voucher line kNoVoucherLines; empty
// when the run may go on.
QString periodRefusal(engine::Database &db, const QDate &from, const QDate &to);
// The same of a balance sheet's day (kDayNotDate).
QString dayRefusal(engine::Database &db, const QDate &day);

// A date as the tables store it, for a bound parameter ("" for no date).
QString dateText(const QDate &d);

// An export end routine's total row as the spreadsheet writer's listdata takes it: the first cell "總計:共" + the
// row count right-aligned in four + " 筆"; from column `firstTotal` (from 0) on, the totals in order where the export
// sums the column (kind "S" or "T"), each in the column's decimals, fourteen wide; every other cell empty; each cell
// in its column's font and size.
QString sheetTotalRow(const std::vector<SheetColumn> &columns, int rows, size_t firstTotal,
                      const std::vector<engine::Decimal> &totals);
// Writes that row after the writer's last row, the totals read from its values by name.
void writeSheetTotalRow(report::SheetWriter &writer, size_t firstTotal, const QStringList &totalNames);

// The ledger's amount decimals as the layouts take them (cPridec).
QString pridec();

// `amount` as a percentage of `base`, two decimals, halves away from zero; 0 when the base is 0.
engine::Decimal percentOf(const engine::Decimal &amount, const engine::Decimal &base);

// Codes and statement keys in the order the reports list them (the stored byte order).
struct ByCode
{
    bool operator()(const QString &a, const QString &b) const;
};
// The statements' per-account amounts by statement key, in key order.
using KeyedAmounts = std::map<QString, engine::Decimal, ByCode>;
// Drops every key whose amounts add up to 0.
void dropZeroSums(KeyedAmounts &amounts);
// Adds each key's amount to its class (the key's first two characters), in class order.
KeyedAmounts classTotals(const KeyedAmounts &amounts);

// The name a statement row shows for the account of a key: the chart's name of the code that follows the class,
// cut to `width` bytes, or `missing` when the chart lacks the code.
QString accountName(const database::rules::Chart &chart, const QString &key, int width, const QString &missing);

} // namespace ledger::detail
