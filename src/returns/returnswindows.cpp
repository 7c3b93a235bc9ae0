#include "returns/returnswindows.h"

#include "documents/sharedwindows.h"

namespace returns {

void registerWindows()
{
    documents::registerSharedWindows();
}

} // namespace returns
