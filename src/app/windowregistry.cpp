#include "app/windowregistry.h"

#include "cheques/chequeswindows.h"
#include "consignment/consignmentwindows.h"
#include "crm/crmwindows.h"
#include "framework/phrase.h"
#include "framework/reportoutput.h"
#include "inventory/inventorywindows.h"
#include "ledger/ledgerwindows.h"
#include "maintenance/backup7.h"
#include "maintenance/maintenancewindows.h"
#include "masters/codetablewindows.h"
#include "masters/labelwindows.h"
#include "masters/listwindows.h"
#include "masters/masterwindows.h"
#include "masters/searchwindows.h"
#include "navigation/funstga.h"
#include "navigation/navigation.h"
#include "payables/payableswindows.h"
#include "posting/postingwindows.h"
#include "purchasing/purchasingwindows.h"
#include "receivables/receivableswindows.h"
#include "returns/returnswindows.h"
#include "sales/saleswindows.h"
#include "settings/settingswindows.h"
#include "touchkit/touchkitwindows.h"

namespace app {

void registerWindows()
{
    framework::registerFrameworkWindows();
    framework::registerReportWindows();
    settings::registerWindows();
    maintenance::registerWindows();
    masters::registerCodeTableWindows();
    masters::registerListWindows();
    masters::registerLabelWindows();
    masters::registerMasterWindows();
    masters::registerSearchWindows();
    navigation::registerWindows();
    sales::registerWindows();
    consignment::registerWindows();
    purchasing::registerWindows();
    ledger::registerWindows();
    inventory::registerWindows();
    returns::registerWindows();
    payables::registerWindows();
    receivables::registerWindows();
    cheques::registerWindows();
    crm::registerWindows();
    posting::registerWindows();
    touchkit::registerWindows();
    navigation::funstga::setBackup([] { return maintenance::backup7(); });
}

} // namespace app
