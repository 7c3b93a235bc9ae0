#include "purchasing/purchasingwindows.h"

#include "purchasing/purchaselineaids.h"

namespace purchasing {

void registerWindows()
{
    registerPurchaseLineAids();
}

} // namespace purchasing
