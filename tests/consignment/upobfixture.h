#pragma once

// Fixture of the counter return window's tests: the placement window's data folder (customers C001 and C002,
// goods G1 and G2 with a barcode, warehouses W1 and W2 with stock in W2), returns numbered continuously with head
// letter R and priced by the list price, the counter-stock refusal off; the window opened from the main menu.

#include "cabinetfixture.h"

#include "consignment/upob.h"

namespace upobtest {

using namespace Qt::StringLiterals;
using consignment::upob;

class UpobTest : public cabinettest::CabinetTest
{
protected:
    void SetUp() override
    {
        CabinetTest::SetUp();
        mark(u'8', 366, u"0"_s);
        mark(u'8', 367, u"R"_s);
        mark(u'8', 371, u"1"_s);
        mark(u'8', 337, u"0"_s);
    }

    upob *openUpob()
    {
        auto *w = testsupport::openFromMenu<upob>(u"mmenu"_s, u"寄櫃退貨處理系統"_s);
        EXPECT_TRUE(w);
        return w;
    }
    static QString numberBox(upob *w) { return w->findChild<framework::fgetkey *>(u"fgetkey1"_s)->value().trimmed(); }
    // New, then Enter from box to box to the customer and the warehouse.
    upob *startReturn(const QString &customer, const QString &warehouse)
    {
        upob *w = openUpob();
        if (!w)
            return nullptr;
        testsupport::alt('A');
        EXPECT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
        cabinettest::enter(customer);
        EXPECT_TRUE(testsupport::enterTo(u"stno"_s));
        cabinettest::enter(warehouse);
        return w;
    }
    static void typeLine(upob *w, int row, const QString &goods, const QString &quantity)
    {
        testsupport::clickCell(w->lineGrid()->grid1(), row, upob::ColGoodno);
        cabinettest::enter(goods);
        testsupport::clickCell(w->lineGrid()->grid1(), row, upob::ColQty);
        cabinettest::enter(quantity);
    }
};

} // namespace upobtest
