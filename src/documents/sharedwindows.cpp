/*
 * Ties three window names to factories: registering constructs no window, and each factory call
 * returns a new, separate one, created without constructor arguments.
 */
#include "documents/sharedwindows.h"

#include "documents/getgoods1.h"
#include "documents/ogoodadd.h"
#include "documents/outpcsfmt.h"

using namespace Qt::StringLiterals;

namespace documents {

void registerSharedWindows()
{
    framework::registerWindow(u"outpcsfmt"_s, [] { return new outpcsfmt; });
    framework::registerWindow(u"getgoods1"_s, [] { return new getgoods1; });
    framework::registerWindow(u"ogoodadd"_s, [] { return new ogoodadd; });
}

} // namespace documents
