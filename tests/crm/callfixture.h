#pragma once

// Fixture of the call windows' tests: a data folder with every database built, a customer whose phone group holds
// a number written with dashes, a supplier and a salesperson, message numbers continuous with head letter "M", and
// the workstation's clock fixed at 10:15:30 on 21 December 2026.

#include "masters/windowfixture.h"

#include "crm/crmwindows.h"
#include "framework/calendar.h"
#include "masters/masterwindows.h"
#include "masters/searchwindows.h"
#include "runtime/env.h"
#include "support/keyboard.h"
#include "support/storedrows.h"

namespace calltest {

using namespace Qt::StringLiterals;

class CallTest : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        masters::registerMasterWindows();
        masters::registerSearchWindows();
        framework::registerCalendarWindow();
        crm::registerWindows();
        mark(u'5', 49, u"0"_s);
        mark(u'5', 50, u"M"_s);
        runtime::env().setClock([] { return QDateTime(QDate(2026, 12, 21), QTime(10, 15, 30)); });
        runtime::env()._xtoday = QDate(2026, 12, 21);
        runtime::env()._xcallids = {0, 0, 0, 0};
        runtime::env()._xtelstatus = u"0"_s;
        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s},
                       {u"ctmname"_s, u"大華商行"_s},
                       {u"tel1"_s, u"02-1111"_s},
                       {u"tellist"_s, u"02-2345-6789,"_s},
                       {u"addressc"_s, u"台北市"_s},
                       {u"attention"_s, u"王先生"_s},
                       {u"fax1"_s, u"02-9"_s},
                       {u"email"_s, u"a@b.tw"_s}});
        add(u"CTM"_s, {{u"ctmno"_s, u"C002"_s}, {u"ctmname"_s, u"小華行"_s}, {u"tel1"_s, u"07-1"_s}});
        add(u"SUP"_s, {{u"supno"_s, u"V001"_s}, {u"supname"_s, u"甲乙公司"_s}, {u"tel1"_s, u"03-55"_s}});
        add(u"SALES"_s, {{u"salesno"_s, u"S01"_s}, {u"salesname"_s, u"林業務"_s}});
    }
    std::string messages()
    {
        return testsupport::storedRows(db(), u"SVEVENT"_s,
                                       {u"tradeno"_s, u"ctmno"_s, u"supno"_s, u"askmemo"_s, u"ctmname"_s,
                                        u"tradedate"_s, u"tradetime"_s, u"address"_s, u"tel"_s, u"fax"_s,
                                        u"attention"_s, u"email"_s, u"salesno"_s});
    }
    static QString flags()
    {
        const runtime::Env &e = runtime::env();
        return u"%1%2%3%4/%5"_s.arg(e._xcallids[0])
            .arg(e._xcallids[1])
            .arg(e._xcallids[2])
            .arg(e._xcallids[3])
            .arg(e._xtelstatus);
    }
};

} // namespace calltest
