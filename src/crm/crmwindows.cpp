#include "crm/crmwindows.h"

#include "crm/addmsg.h"
#include "crm/dialwindows.h"
#include "crm/messagefinders.h"
#include "crm/messagequery.h"
#include "crm/messagingwindows.h"
#include "crm/opentel.h"
#include "crm/pdaymsg.h"
#include "crm/pdwkmsg.h"
#include "crm/psvevent.h"
#include "crm/registry.h"
#include "crm/svevent.h"
#include "crm/tunknow.h"
#include "crm/wkmsg.h"
#include "crm/wkmsgquery.h"

namespace crm {

void registerWindows()
{
    // The message log `svevent` and its picker `seeksvevent`.
    registerSveventWindows();
    registerMessageFinders();
    registerMessageQueryWindows();
    // The call windows: the incoming-call pop-ups, the unidentified caller, the partner message entry and the
    // dial windows.
    registerCallPopUps();
    registerUnknownCaller();
    registerPartnerMessage();
    registerDialWindows();
    // The message prints: `psvevent` and the period list `pdaymsg` with their adjustment windows.
    registerMessagePrintWindows();
    registerMessageListWindows();
    // SMS and mail: the single windows and the bulk runs.
    registerMessagingWindows();
    // The open-item boards with their dialogs, the to-do window with its finders, and the to-do report.
    registerBoards();
    registerToDoWindow();
    registerToDoFinders();
    registerToDoReport();
}

} // namespace crm
