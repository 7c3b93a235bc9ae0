#include "crm/crmwindows.h"

#include "crm/messagefinders.h"
#include "crm/messagequery.h"
#include "crm/pdaymsg.h"
#include "crm/psvevent.h"
#include "crm/svevent.h"

namespace crm {

void registerWindows()
{
    // The message log `svevent` and its picker `seeksvevent`.
    registerSveventWindows();
    registerMessageFinders();
    registerMessageQueryWindows();
    // The message prints: `psvevent` and the period list `pdaymsg` with their adjustment windows.
    registerMessagePrintWindows();
    registerMessageListWindows();
}

} // namespace crm
