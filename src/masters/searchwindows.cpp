#include "masters/searchwindows.h"

#include "masters/browsegrids.h"
#include "masters/seekwindows.h"
#include "masters/sfmt.h"

namespace masters {

void registerSearchWindows()
{
    for (const QString &name : seekmaster::members())
        framework::registerWindow(name, [name] { return new seekmaster(name); });
    for (const QString &name : looklist::members())
        framework::registerWindow(name, [name] { return new looklist(name); });
    for (const QString &name : lookbrs::members())
        framework::registerWindow(name, [name] { return new lookbrs(name); });
    for (const QString &name : sfmtwindow::members())
        framework::registerWindow(name, [name] { return new sfmtwindow(name); });
}

} // namespace masters
