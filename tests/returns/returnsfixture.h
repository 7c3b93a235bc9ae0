#pragma once

// The sales return's aids, finding windows and print over a fresh main database: the kit's finding-window fixture
// with the returns' windows registered, and an opener whose private session holds the return window's views
// (`outpback_v` on its header, `obitem_v` on its lines) as the return window has them.

#include "documents/findfixture.h"

#include "engine/decimal.h"
#include "returns/returnswindows.h"

namespace returntest {

using namespace Qt::StringLiterals;

using findtest::dec;

class ReturnTest : public findtest::FindTest
{
protected:
    void SetUp() override
    {
        FindTest::SetUp();
        returns::registerWindows();
    }

    // Opens the return window's views on the return `number` (the views' parameter as the window sets it).
    void showReturn(const QString &number)
    {
        engine::DataSession &s = session();
        if (!s.viewCursor(u"outpback_v"_s)) {
            ASSERT_TRUE(s.useView(u"OUTPBACK_V"_s, u"outpback_v"_s, engine::Buffering::Row));
            ASSERT_TRUE(s.useView(u"OBITEM_V"_s, u"obitem_v"_s, engine::Buffering::Table));
        }
        engine::ViewCursor *h = s.viewCursor(u"outpback_v"_s);
        h->requery();
        ASSERT_TRUE(h->locate(u"tradeno"_s, number));
        s.viewCursor(u"obitem_v"_s)->requery();
        s.setVariable(u"cTradeno"_s, h->value(u"tradeno"_s));
    }

    void customer(const QString &code, const QString &name, const QVariantMap &more = {})
    {
        QVariantMap v = more;
        v.insert(u"ctmno"_s, code);
        v.insert(u"ctmname"_s, name);
        add(u"CTM"_s, v);
    }
    void goods(const QString &code, const QString &name, const QVariantMap &more = {})
    {
        QVariantMap v = more;
        v.insert(u"goodno"_s, code);
        v.insert(u"goodname"_s, name);
        add(u"GOODS"_s, v);
    }
    // A stored return header.
    void header(const QString &number, const QDate &date, const QString &ctmno, const QVariantMap &more = {})
    {
        QVariantMap v = more;
        v.insert(u"tradeno"_s, number);
        v.insert(u"tradedate"_s, date);
        v.insert(u"ctmno"_s, ctmno);
        add(u"OUTBACK"_s, v);
    }
    // A stored line of `table` (OBITEM, OPITEM).
    struct Line
    {
        QString goodno;
        const char *qty;
        const char *price;
    };
    void lines(const QString &table, const QString &number, const QDate &date, const QString &ctmno,
               const std::vector<Line> &ls)
    {
        int n = 0;
        for (const Line &l : ls)
            add(table, {{u"tradeno"_s, number},
                        {u"tradedate"_s, date},
                        {u"ctmno"_s, ctmno},
                        {u"line_no"_s, ++n},
                        {u"goodno"_s, l.goodno},
                        {u"tradeqty"_s, dec(l.qty)},
                        {u"saleprice"_s, dec(l.price)},
                        {u"unit"_s, u"PCS"_s}});
    }
};

} // namespace returntest
