#include "crm/crmwindows.h"

#include "crm/messagefinders.h"
#include "crm/messagequery.h"
#include "crm/messagingwindows.h"
#include "crm/svevent.h"

namespace crm {

void registerWindows()
{
    // The message log `svevent` and its picker `seeksvevent`.
    registerSveventWindows();
    registerMessageFinders();
    registerMessageQueryWindows();
    // SMS and mail: the single windows and the bulk runs.
    registerMessagingWindows();
}

} // namespace crm
