#include "sales/pdayoutp.h"
#include "sales/poutput.h"
#include "sales/saleswindows.h"

using namespace Qt::StringLiterals;

namespace sales {

void registerSalesPrintWindows()
{
    framework::registerWindow(u"poutput"_s, [] { return new poutput(PrintKind::Single); });
    framework::registerWindow(u"poutput1"_s, [] { return new poutput(PrintKind::FiveLine); });
    framework::registerWindow(u"pdayoutp"_s, [] { return new pdayoutp; });
}

} // namespace sales
