#include "returns/returnswindows.h"

#include "documents/sharedwindows.h"
#include "returns/outpback.h"

namespace returns {

void registerWindows()
{
    documents::registerSharedWindows();
    // Sales returns: the return window.
    registerOutpbackWindow();
}

} // namespace returns
