#pragma once

// The purchasing windows over a fresh main database: the kit's finding-window fixture with the purchasing
// windows registered, and an opener whose private session has the purchasing documents' header views open as
// their windows have them.

#include "documents/findfixture.h"

#include "engine/decimal.h"
#include "purchasing/purchasingwindows.h"

namespace purchasetest {

using namespace Qt::StringLiterals;

using findtest::dec;

class PurchaseTest : public findtest::FindTest
{
protected:
    void SetUp() override
    {
        FindTest::SetUp();
        purchasing::registerWindows();
        for (const char16_t *view : {u"PREPO_V", u"INP_V", u"INPBACK_V"})
            ASSERT_TRUE(session().useView(QString::fromUtf16(view)));
    }

    void supplier(const QString &code, const QString &name)
    {
        add(u"SUP"_s, {{u"supno"_s, code}, {u"supname"_s, name}});
    }
    // A header of `table` (PREPO, INP, INPBACK) with its number, date and supplier.
    void document(const QString &table, const QString &number, const QDate &date, const QString &supno,
                  const QVariantMap &more = {})
    {
        const bool requisition = table == u"PREPO"_s;
        QVariantMap v = more;
        v.insert(requisition ? u"prepono"_s : u"tradeno"_s, number);
        v.insert(requisition ? u"datadate"_s : u"tradedate"_s, date);
        v.insert(u"supno"_s, supno);
        add(table, v);
    }
};

} // namespace purchasetest
