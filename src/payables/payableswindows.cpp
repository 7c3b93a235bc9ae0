#include "payables/payableswindows.h"

#include "documents/sharedwindows.h"

namespace payables {

void registerWindows()
{
    documents::registerSharedWindows();
}

} // namespace payables
