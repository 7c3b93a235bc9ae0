#pragma once

#include "engine/catalogue.h"

namespace database {

// The receipts-and-payments database RC as its builder creates it: the 9 tables in build order (CASH, CASHI, COSTI,
// RCASHIN, RCASHTRA, PREOUT, PAYCHARGE, CASHSEQNO, RCSEQNO; fields in stored order), their tags in creation order
// following the table order, and its views (the document's header and lines, the pickers' lists). Document numbers
// are C(10), dates D, amounts N(14,2), accounts C(8) and memos C(50). Built once; the names, types and widths are the
// contract through which saved rows are reloaded after a structure update.
const engine::DatabaseDef &rcDatabase();

} // namespace database
