#include "sales/goodspicks.h"

#include "sales/bulkfilldialog.h"
#include "sales/saleswindows.h"

using namespace Qt::StringLiterals;

namespace sales {

void registerGoodsPickWindows()
{
    framework::registerWindow(u"lookprice"_s, [] { return new lookprice(PriceHistory::Sales); });
    framework::registerWindow(u"lookcqpri"_s, [] { return new lookprice(PriceHistory::Quotations); });
    framework::registerWindow(u"getgoods"_s, [] { return new getgoods; });
    framework::registerWindow(u"lookgetg"_s, [] { return new lookgetg; });
    framework::registerWindow(u"opgoodadd"_s, [] { return new goodadd(true); });
    framework::registerWindow(u"qtgoodadd"_s, [] { return new goodadd(false); });
}

} // namespace sales
