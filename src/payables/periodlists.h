#pragma once

#include "documents/periodlistwindow.h"

#include <vector>

// The period lists of the purchasing side on the kit's list run: requisitions `pdayprepo`, purchases `pdayia`,
// purchase returns `pdayib`, payments `pdaysis` and purchases by goods `pdayig`.
namespace payables {

// A line list of purchases or returns (`source` IPITEM or IBITEM under its header `header`): the supplier's name,
// the goods' name and unit beside the line's own unit (`gunit`) and the header's tax, each found by code and empty
// when the code is missing; by date, then number, the tax on each document's last line; related to GOODS.
documents::ListMember purchaseLineList(const QString &name, const QString &source, const QString &header);

// The members with their windows, in menu order.
const std::vector<std::pair<documents::ListMember, documents::ListWindowSpec>> &periodLists();

void registerPeriodListWindows();

} // namespace payables
