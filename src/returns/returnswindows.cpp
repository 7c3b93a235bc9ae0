#include "returns/returnswindows.h"

#include "documents/sharedwindows.h"
#include "returns/returnaids.h"

namespace returns {

void registerWindows()
{
    documents::registerSharedWindows();
    // The sales return's line aids and finding windows.
    registerReturnAids();
}

} // namespace returns
