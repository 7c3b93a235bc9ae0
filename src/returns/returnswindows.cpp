#include "returns/returnswindows.h"

#include "documents/sharedwindows.h"
#include "returns/cashin.h"

namespace returns {

void registerWindows()
{
    documents::registerSharedWindows();
    // The receipt window.
    registerCashinWindow();
}

} // namespace returns
