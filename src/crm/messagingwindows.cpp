/*
 * Ties the window names to factories that make a new window at each call; the bulk windows are
 * left to registerBulkWindows().
 */
#include "crm/messagingwindows.h"

#include "crm/addmail.h"
#include "crm/addmsg2.h"
#include "crm/bulklist.h"

using namespace Qt::StringLiterals;

namespace crm {

void registerMessagingWindows()
{
    framework::registerWindow(u"addmsg2"_s, [] { return new addmsg2; });
    framework::registerWindow(u"addmail"_s, [] { return new addmail; });
    registerBulkWindows();
}

} // namespace crm
