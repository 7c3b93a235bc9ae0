#include "payables/payableswindows.h"

#include "documents/sharedwindows.h"
#include "payables/cashout.h"

namespace payables {

void registerWindows()
{
    documents::registerSharedWindows();
    // The payment window.
    registerCashoutWindow();
}

} // namespace payables
