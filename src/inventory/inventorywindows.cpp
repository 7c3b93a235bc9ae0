#include "inventory/inventorywindows.h"

#include "inventory/ogoodadd.h"

using namespace Qt::StringLiterals;

namespace inventory {

void registerWindows()
{
    framework::registerWindow(u"ogoodadd"_s, [] { return new ogoodadd; });
}

} // namespace inventory
