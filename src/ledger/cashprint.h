#pragma once

#include "documents/printtable.h"

#include <QString>
#include <QVariantMap>

namespace engine {
class Cursor;
class Database;
} // namespace engine

// The print of the receipts-and-payments document `cash` shows: its lines as the window holds them, filled to whole
// pages of ten, and the values its layout `rpcashfmt` reads. Nothing in this file touches a widget.
namespace ledger {

inline constexpr char16_t kCashPrintLayout[] = u"rpcashfmt";

struct CashPrint
{
    documents::PrintRows rows;
    QVariantMap values;
};

// The document at the header cursor's current row (`cash_v`) with every line of `lines` (`cashi_v`), copied by field
// name into a table of CASHI's fields; when their number is not a multiple of ten, a row whose `rem` is
// "***   以   下   空   白   ***" and empty rows up to the next multiple. The values: cAmodec (getmark(252,1), the
// amount decimals), cTradeno and dDatadate (the header's), nTpricea and nTpriceb (the lines' sums), nTotrecno and
// nTotalpage (the lines and their pages of ten, rounded up), nTotpage -1. A null or finished header gives empty header
// values; null `lines` no lines.
CashPrint cashPrint(const engine::Database &db, engine::Cursor *header, engine::Cursor *lines);

} // namespace ledger
