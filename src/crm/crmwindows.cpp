#include "crm/crmwindows.h"

#include "crm/messagefinders.h"
#include "crm/svevent.h"

namespace crm {

void registerWindows()
{
    // The message log `svevent` and its picker `seeksvevent`.
    registerSveventWindows();
    registerMessageFinders();
}

} // namespace crm
