#include "returns/returnswindows.h"

#include "documents/sharedwindows.h"
#include "returns/poutpback.h"
#include "returns/returnaids.h"

namespace returns {

void registerWindows()
{
    documents::registerSharedWindows();
    // The sales return's line aids, finding windows and print.
    registerReturnAids();
    registerPrintWindow();
}

} // namespace returns
