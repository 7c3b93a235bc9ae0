#pragma once

// Fixture of the counter count window's tests: the consignment sale window's data folder (customers C001 with a
// discount of 85 and C002, goods G1 listed at 120 and G2, 5 of G1 on C001's counter), the counter's own prices of
// G1 (120 at 80 %), G1's standard cost 50 and average cost 60; counts numbered continuously with head letter K,
// sales with head letter S; tax added at 5; the window opened from the consignment layout's menu.

#include "upoifixture.h"

#include "consignment/ctmgck.h"

#include <QPushButton>

namespace ctmgcktest {

using namespace Qt::StringLiterals;
using consignment::ctmgck;
using upoitest::shown;

class CtmgckTest : public upoitest::UpoiTest
{
protected:
    void SetUp() override
    {
        UpoiTest::SetUp();
        mark(u'8', 373, u"0"_s);
        mark(u'8', 374, u"K"_s);
        mark(u'8', 375, u"8"_s); // the counter's own discount
        mark(u'8', 383, u"0"_s);
        mark(u'7', 379, u"0"_s);
        mark(u'1', 328, u"0"_s); // the standard cost
        mark(u'1', 274, u"0"_s);
        mark(u'3', 278, QString(10, u' '));
        set(u"CGOODS"_s, u"ctmno = 'C001' AND goodno = 'G1'"_s, {{u"price"_s, num("120")}, {u"discrate"_s, num("80")}});
        set(u"GOODS"_s, u"goodno = 'G1'"_s, {{u"scost"_s, num("50")}, {u"cost"_s, num("60")}});
    }

    ctmgck *openCount()
    {
        auto *w = testsupport::openFromMenu<ctmgck>(u"mmenu1"_s, u"寄售盤點管理系統"_s);
        EXPECT_TRUE(w);
        return w;
    }
    static QString numberBox(ctmgck *w) { return w->findChild<framework::fgetkey *>(u"fgetkey1"_s)->value().trimmed(); }
    // New, then Enter from box to box to the customer, `customer` typed.
    ctmgck *startCount(const QString &customer)
    {
        ctmgck *w = openCount();
        if (!w)
            return nullptr;
        testsupport::alt('A');
        EXPECT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
        testsupport::enter(customer);
        return w;
    }
    static void clickButton(ctmgck *w, const QString &name)
    {
        auto *b = w->findChild<QPushButton *>(name);
        ASSERT_TRUE(b) << name.toStdString();
        testsupport::click(b);
    }
    // A cell retyped: clicked, what it holds selected, the text and Enter.
    static void typeCell(ctmgck *w, int row, int column, const QString &text)
    {
        testsupport::clickCell(w->lineGrid()->grid1(), row, column);
        testsupport::key(Qt::Key_A, Qt::ControlModifier);
        testsupport::enter(text);
    }
    // The line's figures as the grid holds them: book, counted, list price, discount, unit price, new list price,
    // new discount, new unit price, cost.
    static QString line(ctmgck *w, int row)
    {
        framework::CursorModel *m = w->lineGrid()->model();
        QStringList out;
        for (const char16_t *f :
             {u"qtya", u"qtyb", u"price", u"odis", u"oprice", u"price1", u"newdis", u"newpri", u"cost"})
            out << shown(m->value(row, QString::fromUtf16(f)));
        return out.join(u'/');
    }
    std::string count()
    {
        return stored(u"CTMGCHK"_s,
                      {u"ctmgkno"_s, u"ctmno"_s, u"tradeno"_s, u"totqty"_s, u"amount"_s, u"tax"_s, u"tamount"_s}) +
               " | " +
               stored(u"CGKITEM"_s, {u"ctmgkno"_s, u"line_no"_s, u"goodno"_s, u"qtya"_s, u"qtyb"_s, u"oprice"_s});
    }
    std::string countSale()
    {
        return stored(u"OUTP"_s,
                      {u"tradeno"_s, u"ctmgkno"_s, u"ctmno"_s, u"stmark"_s, u"amount"_s, u"tax"_s, u"tamount"_s}) +
               " | " +
               stored(u"OPITEM"_s,
                      {u"tradeno"_s, u"line_no"_s, u"goodno"_s, u"tradeqty"_s, u"saleprice"_s, u"saleprice2"_s});
    }
};

} // namespace ctmgcktest
