#include "masters/listwindows.h"

#include "framework/stdforms.h"
#include "masters/goodsin.h"
#include "masters/sig.h"

using namespace Qt::StringLiterals;

namespace masters {

void registerListWindows()
{
    framework::registerWindow(u"goodsin"_s, [] { return new goodsin; });
    framework::registerWindow(u"ctmin"_s, [] { return new ctmin; });
    framework::registerWindow(u"sig"_s, [] { return new sig; });
}

} // namespace masters
