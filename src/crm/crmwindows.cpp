#include "crm/crmwindows.h"

#include "crm/messagefinders.h"
#include "crm/messagequery.h"
#include "crm/svevent.h"

namespace crm {

void registerWindows()
{
    // The message log `svevent` and its picker `seeksvevent`.
    registerSveventWindows();
    registerMessageFinders();
    registerMessageQueryWindows();
}

} // namespace crm
