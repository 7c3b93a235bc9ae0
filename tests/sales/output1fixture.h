#pragma once

// Fixture of the five-line sales window's tests: the sales window's fixture with sale units, unit conversions
// (1 箱 = 12 個) and goods counted in 個; the window opened as the sales menu opens it under print format "7".

#include "outputfixture.h"

#include "framework/stdforms.h"
#include "navigation/menus.h"
#include "sales/output1.h"

namespace output1test {

using namespace Qt::StringLiterals;
using outputtest::dec;

class Output1Test : public outputtest::OutputTest
{
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        mark(u'1', 282, u"7"_s);
        mark(u'1', 306, u"0"_s);
        mark(u'1', 372, u"1"_s);
        mark(u'1', 373, u"1"_s);
        mark(u'2', 121, u"0"_s);
        int n = 0;
        for (const QString &u : {u"箱"_s, u"個"_s, u"斤"_s})
            add(u"GUNIT"_s, {{u"line_no"_s, ++n}, {u"unit"_s, u}});
        addConversion(u"個"_s, u"箱"_s, "12", "1");
        addGoods(u"G1"_s, "300", "100");
        addGoods(u"G2"_s, "100", "50");
        addStock(u"W1"_s, u"G1"_s, "100");
        addStock(u"W1"_s, u"G2"_s, "50");
        addCustomer(u"C1"_s);
    }
    void addConversion(const QString &unit, const QString &saleUnit, const char *pquan1, const char *pquan2)
    {
        add(u"UNITCHG"_s,
            {{u"unit"_s, unit}, {u"punit1"_s, saleUnit}, {u"pquan1"_s, num(pquan1)}, {u"pquan2"_s, num(pquan2)}});
    }

    // The sales bar of the full menu layout, as the menu runs it.
    sales::output1 *openOutput1()
    {
        navigation::BarDef bar;
        bar.kind = navigation::BarKind::Sales;
        bar.pad = 14;
        bar.bar = 66;
        navigation::runBar(bar);
        return qobject_cast<sales::output1 *>(framework::stdforms::openWindow(u"output1"_s));
    }

    // New, customer C1, warehouse W1.
    sales::output1 *newSale()
    {
        sales::output1 *w = openOutput1();
        if (!w)
            return nullptr;
        click(w, framework::cmdmenu::New);
        chooseCustomer(w, u"C1"_s);
        w->findChild<framework::combo *>(u"stno"_s)->setValue(u"W1"_s);
        return w;
    }

    // Sets a line cell as the user types it.
    static void typeCell(sales::output1 *w, int row, int column, const QString &text)
    {
        framework::CursorModel *m = w->lineGrid()->model();
        ASSERT_TRUE(m->setData(m->index(row, column), text, Qt::EditRole)) << column;
    }
    // A new line below the last: goods, sale unit, package quantity, then the package price when given.
    static int typePackageLine(sales::output1 *w, const QString &goods, const QString &unit, const char *qty,
                               const char *price = nullptr)
    {
        framework::xbrowse *g = w->lineGrid();
        g->when();
        framework::CursorModel *m = g->model();
        if (m->rowCount() == 0 || !m->value(m->rowCount() - 1, u"goodno"_s).toString().trimmed().isEmpty())
            g->appendRow();
        const int row = m->rowCount() - 1;
        typeCell(w, row, sales::output1::FlGoodno, goods);
        typeCell(w, row, sales::output1::FlPunit, unit);
        typeCell(w, row, sales::output1::FlPqty, QString::fromLatin1(qty));
        if (price)
            typeCell(w, row, sales::output1::FlPackagePrice, QString::fromLatin1(price));
        return row;
    }
    // A number without its trailing zeros ("2.000" → "2").
    static QString plain(const engine::Decimal &d)
    {
        QString t = d.toString();
        if (t.contains(u'.')) {
            while (t.endsWith(u'0'))
                t.chop(1);
            if (t.endsWith(u'.'))
                t.chop(1);
        }
        return t;
    }
    static QString box(sales::output1 *w, const char *name)
    {
        return w->findChild<framework::getkey *>(QString::fromLatin1(name))->value();
    }
    // The stored lines of a sale: line, goods, pqty1, punit1, saleprice2, tradeqty, saleprice, taxamt.
    QStringList storedLines(const QString &tradeno)
    {
        QStringList out;
        const auto rows = outputtest::detail::selectRows(db(), u"OPITEM"_s,
                                                         {u"line_no"_s, u"goodno"_s, u"pqty1"_s, u"punit1"_s,
                                                          u"saleprice2"_s, u"tradeqty"_s, u"saleprice"_s, u"taxamt"_s},
                                                         u"WHERE tradeno = ? ORDER BY line_no"_s, {tradeno}, nullptr);
        for (const QVariantList &r : *rows) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i)
                cells << (i == 1 || i == 3 ? outputtest::detail::trimmed(r.at(i))
                                           : plain(outputtest::detail::number(r.at(i))));
            out << cells.join(u' ');
        }
        return out;
    }
};

} // namespace output1test
