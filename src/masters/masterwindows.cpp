#include "masters/masterwindows.h"
#include "masters/newmaster.h"

#include "masters/getaddr.h"
#include "masters/goods.h"
#include "masters/partner.h"
#include "masters/seekcity1.h"

using namespace Qt::StringLiterals;

namespace masters {

void registerMasterWindows()
{
    framework::registerWindow(u"ctm"_s, [] { return new PartnerWindow(customerKind()); });
    framework::registerWindow(u"sup"_s, [] { return new PartnerWindow(supplierKind()); });
    framework::registerWindow(u"ctmm"_s, [] { return makeCustomerMore(); });
    framework::registerWindow(u"goods"_s, [] { return new GoodsWindow; });
    framework::registerWindow(u"goodsn"_s, [] { return makeGoodsMore(); });
    framework::registerWindow(u"newctm"_s, [] { return new QuickCustomerDialog; });
    framework::registerWindow(u"newgoods"_s, [] { return new QuickGoodsDialog; });
    framework::registerWindow(u"editdesc"_s, [] { return new DescriptionEditor; });
    framework::registerWindow(u"goodspg"_s, [] { return new PictureWindow; });
    framework::registerWindow(u"looksqty"_s, [] { return new WarehouseStockList; });
    framework::registerWindow(u"goodadd"_s, [] { return new NewGoodsCode; });
    framework::registerWindow(u"getaddr"_s, [] { return new AddressPad; });
    framework::registerWindow(u"seekcity1"_s, [] { return new CityPicker; });
}

} // namespace masters
