#pragma once

#include "documents/codecells.h"

// The code cells of the posting windows' grids are the document kit's (documents/codecells.h).
namespace posting {

using documents::CodeCell;
using documents::editColumn;
using documents::masterNameColumn;
using documents::watchCodeCells;

// The ledger accounts' code width (ITEMS.itemno) and the partners'.
inline constexpr int kAccountWidth = 8;
inline constexpr int kPartnerWidth = 10;

} // namespace posting
