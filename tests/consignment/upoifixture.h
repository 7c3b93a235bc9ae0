#pragma once

// Fixture of the consignment sale window's tests: the placement window's data folder (customers C001 and C002,
// goods G1 listed at 120 and G2 with a barcode, warehouses W1 and W2), C001 with a discount of 85 and 5 of G1 on
// its counter; consignment sales numbered continuously with head letter U, sales with head letter S; prices by
// the customer's discount with two price decimals and none for amounts; tax added at 5; the window opened from
// the main menu.

#include "cabinetfixture.h"

#include "consignment/upoi.h"
#include "documents/taxrate.h"

#include <QLineEdit>

namespace upoitest {

using namespace Qt::StringLiterals;
using consignment::upoi;

// A number of a line cell as the tests write it.
inline QString shown(const QVariant &v)
{
    return testsupport::plainNumber(database::rules::detail::number(v).toString());
}

class UpoiTest : public cabinettest::CabinetTest
{
protected:
    void SetUp() override
    {
        CabinetTest::SetUp();
        mark(u'8', 368, u"0"_s);
        mark(u'8', 369, u"U"_s);
        mark(u'8', 372, u"0"_s);
        mark(u'8', 338, u"0"_s);
        mark(u'1', 241, u"0"_s);
        mark(u'1', 284, u"S"_s);
        mark(u'1', 251, u"2"_s);
        mark(u'1', 279, u"0"_s);
        mark(u'2', 366, u" "_s);
        mark(u'2', 121, u"0"_s);
        set(u"CTM"_s, u"ctmno = 'C001'"_s, {{u"discrate"_s, num("85")}});
        add(u"CGOODS"_s, {{u"ctmno"_s, u"C001"_s}, {u"goodno"_s, u"G1"_s}, {u"tradeqty"_s, num("5")}});
    }

    // Writes fields of the first row of `table` matching `where`, as another window would.
    void set(const QString &table, const QString &where, const std::vector<cabinettest::detail::FieldValue> &values)
    {
        QString err;
        const qint64 recno = cabinettest::detail::firstRecno(db(), table, where, {}, &err).value_or(0);
        ASSERT_NE(recno, 0) << err.toStdString();
        ASSERT_TRUE(db().begin(&err)) << err.toStdString();
        ASSERT_TRUE(cabinettest::detail::setRow(db(), table, recno, values, &err)) << err.toStdString();
        ASSERT_TRUE(db().commit(&err)) << err.toStdString();
    }

    upoi *openUpoi()
    {
        auto *w = testsupport::openFromMenu<upoi>(u"mmenu"_s, u"寄售銷貨處理系統"_s);
        EXPECT_TRUE(w);
        return w;
    }
    // A counter window's warehouse name shows beside its code in the header, not loose over the number's caption.
    static void expectWarehouseNameBesideItsCode(QWidget *w)
    {
        testsupport::alt('A');
        auto *name = w->findChild<QLineEdit *>(u"stname"_s);
        auto *number = w->findChild<QWidget *>(u"fgetkey1"_s);
        auto *code = w->findChild<QWidget *>(u"stno"_s);
        ASSERT_TRUE(name && number && code);
        const auto inWindow = [w](const QWidget *c) { return QRect(c->mapTo(w, QPoint(0, 0)), c->size()); };
        EXPECT_FALSE(inWindow(name).intersects(inWindow(number)));
        EXPECT_EQ(inWindow(name).center().y(), inWindow(code).center().y()) << "on the code's line";
        EXPECT_GT(inWindow(name).left(), inWindow(code).left()) << "right of the code";
    }
    static QString numberBox(upoi *w) { return w->findChild<framework::fgetkey *>(u"fgetkey1"_s)->value().trimmed(); }
    // New, then Enter from box to box to the customer.
    upoi *startSale(const QString &customer)
    {
        upoi *w = openUpoi();
        if (!w)
            return nullptr;
        testsupport::alt('A');
        EXPECT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
        cabinettest::enter(customer);
        return w;
    }
    static void typeLine(upoi *w, int row, const QString &goods, const QString &quantity)
    {
        testsupport::clickCell(w->lineGrid()->grid1(), row, upoi::ColGoodno);
        cabinettest::enter(goods);
        testsupport::clickCell(w->lineGrid()->grid1(), row, upoi::ColQty);
        cabinettest::enter(quantity);
    }
    // The generated sale: its header and its lines.
    std::string generatedSale()
    {
        return stored(u"OUTP"_s, {u"tradeno"_s, u"upno"_s, u"ctmno"_s, u"stmark"_s, u"amount"_s, u"tax"_s, u"tamount"_s,
                                  u"moneypay"_s}) +
               " | " +
               stored(u"OPITEM"_s, {u"tradeno"_s, u"line_no"_s, u"goodno"_s, u"tradeqty"_s, u"saleprice"_s,
                                    u"saleprice2"_s, u"taxamt"_s});
    }
    std::string counter()
    {
        return stored(u"CGOODS"_s,
                      {u"ctmno"_s, u"goodno"_s, u"tradeqty"_s, u"discrate"_s, u"price"_s, u"saleprice2"_s});
    }
    // What a consignment sale must never move: total and warehouse stock and the customers' used credit.
    std::string untouched()
    {
        return stored(u"GOODS"_s, {u"goodno"_s, u"quantity"_s}) + " | " +
               stored(u"DGOODS"_s, {u"stno"_s, u"goodno"_s, u"quantity"_s}) + " | " +
               stored(u"CTM"_s, {u"ctmno"_s, u"usecredit"_s});
    }
};

} // namespace upoitest
