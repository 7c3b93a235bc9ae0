#include "masters/masterwindows.h"

#include "masters/getaddr.h"
#include "masters/partner.h"
#include "masters/seekcity1.h"

using namespace Qt::StringLiterals;

namespace masters {

void registerMasterWindows()
{
    framework::registerWindow(u"ctm"_s, [] { return new PartnerWindow(customerKind()); });
    framework::registerWindow(u"sup"_s, [] { return new PartnerWindow(supplierKind()); });
    framework::registerWindow(u"ctmm"_s, [] { return new CustomerMore; });
    framework::registerWindow(u"getaddr"_s, [] { return new AddressPad; });
    framework::registerWindow(u"seekcity1"_s, [] { return new CityPicker; });
}

} // namespace masters
