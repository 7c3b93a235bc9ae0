#pragma once

// The search, query and browse windows of sales and quotations: the main database in a temporary data folder,
// the master and document search windows registered, and a host window whose private session has the
// document views open as a sales or quotation window has them, from which the windows are opened by name.

#include "documents/findfixture.h"

#include "engine/decimal.h"
#include "sales/saleswindows.h"

#include <QDateTime>
#include <QLineEdit>

namespace docsearchtest {

using namespace Qt::StringLiterals;

using findtest::dec;

class DocSearchTest : public findtest::FindTest
{
protected:
    void SetUp() override
    {
        FindTest::SetUp();
        sales::registerDocumentSearchWindows();
        // The views a document window keeps open while its dialogs run.
        for (const char16_t *view : {u"OUTP_V", u"OPITEM_V", u"QUOT_V", u"QITEM_V"})
            ASSERT_TRUE(session().useView(QString::fromUtf16(view)));
        ASSERT_TRUE(session().useTable(u"CTM"_s, u"ctm"_s));
    }
    void customer(const QString &code, const QString &name, const QVariantMap &more = {})
    {
        QVariantMap v = more;
        v.insert(u"ctmno"_s, code);
        v.insert(u"ctmname"_s, name);
        add(u"CTM"_s, v);
    }
    void sale(const QString &number, const QDate &date, const QString &ctmno, const QVariantMap &more = {})
    {
        document(u"OUTP"_s, {{u"tradeno"_s, number}, {u"tradedate"_s, date}, {u"ctmno"_s, ctmno}}, more);
    }
    void quotation(const QString &number, const QDate &date, const QString &ctmno, const QVariantMap &more = {})
    {
        document(u"QUOT"_s, {{u"quotno"_s, number}, {u"datadate"_s, date}, {u"ctmno"_s, ctmno}}, more);
    }
    void document(const QString &table, QVariantMap values, const QVariantMap &more)
    {
        values.insert(more);
        add(table, values);
    }
};

} // namespace docsearchtest
