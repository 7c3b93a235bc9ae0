#include "masters/listwindows.h"

#include "framework/stdforms.h"
#include "masters/addredit.h"
#include "masters/addrtran.h"
#include "masters/goodsin.h"
#include "masters/pctm.h"
#include "masters/sig.h"

using namespace Qt::StringLiterals;

namespace masters {

void registerListWindows()
{
    framework::registerWindow(u"pctm"_s, [] { return new pctm(MasterList::Customers); });
    framework::registerWindow(u"pgoods"_s, [] { return new pctm(MasterList::Goods); });
    framework::registerWindow(u"psup"_s, [] { return new pctm(MasterList::Suppliers); });
    framework::registerWindow(u"scr_pctm"_s, [] { return new scr_pctm(MasterList::Customers); });
    framework::registerWindow(u"scr_pgoods"_s, [] { return new scr_pctm(MasterList::Goods); });
    framework::registerWindow(u"scr_psup"_s, [] { return new scr_pctm(MasterList::Suppliers); });
    framework::registerWindow(u"goodsin"_s, [] { return new goodsin; });
    framework::registerWindow(u"ctmin"_s, [] { return new ctmin; });
    framework::registerWindow(u"sig"_s, [] { return new sig; });
    framework::registerWindow(u"addredit"_s, [] { return new addredit; });
    framework::registerWindow(u"addrtran"_s, [] { return new addrtran(addrtran::Job::Import); });
    framework::registerWindow(u"addrtran2"_s, [] { return new addrtran(addrtran::Job::Convert); });
}

} // namespace masters
