#include "inventory/inventorywindows.h"

namespace inventory {

void registerWindows() {}

} // namespace inventory
