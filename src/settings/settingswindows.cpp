#include "settings/settingswindows.h"

#include "framework/stdforms.h"
#include "settings/advmark.h"
#include "settings/setgamark.h"
#include "settings/setpass.h"
#include "settings/setstmark.h"
#include "settings/settitle.h"

using namespace Qt::StringLiterals;

namespace settings {

void registerWindows()
{
    framework::registerWindow(u"setstmark"_s, [] { return new setstmark; });
    framework::registerWindow(u"advmark"_s, [] { return new advmark; });
    framework::registerWindow(u"settitle"_s, [] { return new settitle; });
    framework::registerWindow(u"setpass"_s, [] { return new setpass; });
    framework::registerWindow(u"setgamark"_s, [] { return new setgamark; });
}

} // namespace settings
