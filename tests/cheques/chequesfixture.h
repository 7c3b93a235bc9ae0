#pragma once

// Fixture of the cheque windows' tests: a data folder with every database built, no decimals, 15 March 2025 as
// the working day, the cheque and master search windows registered, a customer, a supplier and a bank account on
// file, the program's message boxes answered by keys.

#include "masters/windowfixture.h"

#include "cheques/chequeswindows.h"
#include "framework/calendar.h"
#include "masters/searchwindows.h"
#include "runtime/env.h"
#include "support/keyboard.h"
#include "support/storedrows.h"

namespace chequestest {

using namespace Qt::StringLiterals;

class ChequesTest : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        masters::registerSearchWindows();
        framework::registerCalendarWindow();
        cheques::registerWindows();
        for (int pos : {250, 251, 252})
            mark(u'1', pos, u"0"_s);
        runtime::env().setClock([] { return QDateTime(QDate(2025, 3, 15), QTime(9, 0)); });
        runtime::env()._xtoday = QDate(2025, 3, 15);
        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s}, {u"ctmname"_s, u"大華商行"_s}});
        add(u"SUP"_s, {{u"supno"_s, u"V001"_s}, {u"supname"_s, u"甲乙丙丁戊己庚辛壬癸甲乙丙丁戊己庚辛壬癸甲乙丙"_s}});
        add(u"ACCOUNT"_s, {{u"accno"_s, u"A1"_s}, {u"accname"_s, u"台灣銀行"_s}});
    }
    std::string stored(const QString &table, const QStringList &fields)
    {
        return testsupport::storedRows(db(), table, fields);
    }
    void exec(engine::Database &on, const QString &sql)
    {
        QString err;
        ASSERT_TRUE(on.exec(sql, {}, &err)) << err.toStdString();
    }

    testsupport::RealMessageBoxes boxes;
};

} // namespace chequestest
