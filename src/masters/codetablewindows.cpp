#include "masters/codetablewindows.h"

#include "framework/stdforms.h"
#include "masters/codetable.h"
#include "masters/lookunitchg.h"
#include "masters/mastercopy.h"

using namespace Qt::StringLiterals;

namespace masters {

void registerCodeTableWindows()
{
    for (const CodeTableMember &m : codeTableMembers())
        framework::registerWindow(m.name, [m] { return new codetable(m); });
    for (const QString &name : {u"lookunitchg"_s, u"lookunchg"_s})
        framework::registerWindow(name, [name] { return new lookunitchg(name); });
    registerCopyAndAdjustmentWindows();
}

} // namespace masters
