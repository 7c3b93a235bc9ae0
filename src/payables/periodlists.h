#pragma once

#include "documents/periodlistwindow.h"

#include <vector>

// The period lists of the purchasing side on the kit's list run: requisitions `pdayprepo`, purchases `pdayia`,
// purchase returns `pdayib`, payments `pdaysis` and purchases by goods `pdayig`.
namespace payables {

// The members with their windows, in menu order.
const std::vector<std::pair<documents::ListMember, documents::ListWindowSpec>> &periodLists();

void registerPeriodListWindows();

} // namespace payables
