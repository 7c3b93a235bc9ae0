#include "maintenance/userwindows.h"

#include "maintenance/lookusermarkbrs.h"
#include "maintenance/seekuser.h"
#include "maintenance/usermark.h"

using namespace Qt::StringLiterals;

namespace maintenance {

void registerUserWindows()
{
    framework::registerWindow(u"usermark"_s, [] { return new usermark; });
    framework::registerWindow(u"seekuser"_s, [] { return new seekuser; });
    framework::registerWindow(u"lookusermarkbrs"_s, [] { return new lookusermarkbrs; });
}

} // namespace maintenance
