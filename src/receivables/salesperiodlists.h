#pragma once

#include "documents/crosstab.h"
#include "documents/periodlistwindow.h"

#include <QVariantMap>

#include <optional>
#include <vector>

// The period lists of the sales side on the kit's list run: quotations `pdayqc`, sales `pdayoc`, sales returns
// `pdayob`, receipts `pdayci`, sales by goods `pdayog`, a salesperson's sales `pdayos` (form set `PDAYOS`), the
// latest sale per customer and goods `pdayoc3`, and the selections under the picking list `pdayoc2` and the
// deliveries `pdsender`. Nothing in this file touches a widget.
namespace receivables {

// nTaxamt and nAmtamt of a salesperson's (or a delivery person's) lines: the sum of `tax` × rate rounded to whole
// units and the sum of `tradeqty` × `saleprice` × rate rounded to the amount decimals, the rate `exrate` or 1
// where it is 0, halves away from zero.
QVariantMap salesLineTotals(const documents::PrintRows &rows);

// Splits a delivery list's rows by `sender`, trimmed: the persons in code order, the blank one first, each with
// its rows in their order.
std::vector<std::pair<QString, documents::PrintRows>> rowsBySender(const documents::PrintRows &rows);

// The picking list of `pdayoc2`'s selection: goods by customer, at most 15 customers, the cells N01 … N15
// N(13,3); and the values naming its columns, lcCn01 … lcCn15 and lcN01 … lcN15 (empty texts past the last).
std::optional<documents::CrossTab> pickingList(const documents::PrintRows &rows, QString *error);
QVariantMap pickingValues(const documents::CrossTab &matrix);

// The members with their windows, in menu order; those whose windows add inputs of their own are included (their
// windows are in salesperiodwindows.*).
const std::vector<std::pair<documents::ListMember, documents::ListWindowSpec>> &salesPeriodLists();
// The member of a name (pdayoc2, pdsender, pdsendert for the deliveries' totals list …).
const documents::ListMember &salesPeriodList(const QString &name);
const documents::ListWindowSpec &salesPeriodWindow(const QString &name);

} // namespace receivables
