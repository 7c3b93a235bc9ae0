#pragma once

#include "documents/printtable.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace engine {
class Cursor;
class Database;
} // namespace engine

// What the transfer print and the period transfer report hand to their layouts, without widgets.
namespace inventory {

// The print table of transfer `number`: its stored lines in line-number order (every TRITEM field), then, when
// `pageLines` is above 0 and the lines do not fill their last page, the marker row "***以下空白***" and blank rows
// up to a multiple of `pageLines`. No row when the transfer has no stored line.
documents::PrintRows transferPrintRows(engine::Database &db, const QString &number, int pageLines);

// The layout variables of the transfer print from the transfer window's header row: cTradeno, dTradedate, cStno,
// cIstno (the header's istno), cRem (the remark typed, `rem`; `remark` only when `rem` is empty), cSalesno and
// cSalesname (the salesperson's name, ten blanks when there is none).
QVariantMap transferPrintValues(engine::Database &db, const engine::Cursor &header);

// The conditions of the period transfer report, as its boxes hold them.
struct PeriodTransferQuery
{
    QString stnoFrom, stnoTo;   // from-warehouses, both included
    QString istnoFrom, istnoTo; // to-warehouses, both included
    QDate dateFrom, dateTo;     // transfer dates, both included (an empty date is the empty date)
    QString desc2;              // blank: any; else the line's description equal as a whole (trailing blanks aside)
    int order = 1;              // 1 by goods code then date, 2 by date, transfer number and goods code
};

// The stored transfer lines of the query, every TRITEM field, in the order asked; rows with equal keys stay in
// transfer-number order. Each comparison is the field's own (the codes in their stored order), every value bound.
documents::PrintRows periodTransferRows(engine::Database &db, const PeriodTransferQuery &query);

// The layout variables of the period report: the ranges (xBstno, xEstno, xBistno, xEistno, xbeginno, xendno),
// the period as the date boxes show it (cPeriod: "date 至 date"), cDesc2 (trimmed), lnOPkey1
// and the decimals cQtydec, cPridec, cAmodec of the settings.
QVariantMap periodTransferValues(const PeriodTransferQuery &query);

} // namespace inventory
