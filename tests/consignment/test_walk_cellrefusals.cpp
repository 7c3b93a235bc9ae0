// The counter windows refuse at the cell a line quantity whose figures cannot fit their fields, with a message
// naming the limit, as the sales and purchase windows do: the total the lines give the header, the warehouse stock
// a placement takes off, the counter stock a placement puts on and a counter return or consignment sale takes off.
// The quantity as it was, the clerk still on the cell, nothing stored.

#include "upobfixture.h"
#include "upoifixture.h"

#include "framework/inputboxes.h"
#include "framework/sgrid.h"

namespace {

using namespace Qt::StringLiterals;
using consignment::cabinet;
using consignment::upob;
using consignment::upoi;

struct Case
{
    const char *name;
    QString setUp; // the figures near their limits, as other documents left them
    QString goods, typed, message;
};

// `c.typed` into the quantity of the line typed: refused with `c.message`, the quantity as it was.
template <typename W>
void expectRefusedAtTheCell(W *w, testsupport::RealMessageBoxes &boxes, const Case &c, int qtyColumn)
{
    SCOPED_TRACE(c.name);
    framework::sgrid *grid = w->lineGrid()->grid1();
    framework::CursorModel *m = w->lineGrid()->model();
    const QString was = cabinettest::detail::number(m->value(0, u"tradeqty"_s)).toString(0);
    const int before = boxes.count();
    testsupport::clickCell(grid, 0, qtyColumn);
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    cabinettest::enter(c.typed);
    ASSERT_TRUE(boxes.waitForBoxes(before + 1));
    EXPECT_TRUE(boxes.texts().last().endsWith(c.message)) << boxes.texts().last().toStdString();
    EXPECT_EQ(cabinettest::detail::number(m->value(0, u"tradeqty"_s)).toString(0), was);
    EXPECT_EQ(grid->activeRow(), 0);
    EXPECT_EQ(grid->activeColumn(), qtyColumn);
}

class CabinetCellRefusals : public cabinettest::CabinetTest
{
};

TEST_F(CabinetCellRefusals, AQuantityWhoseTotalOrStockCannotFitIsRefusedAtTheCell)
{
    const Case cases[] = {
        {"the total", {}, u"G1"_s, u"9999999"_s, u"總金額 1199999880.0000 超過欄位寬度 N(14,4)"_s},
        {"the warehouse's stock", u"UPDATE DGOODS SET quantity = -999999999000 WHERE stno = 'W2' AND goodno = 'G2'"_s,
         u"G2"_s, u"2"_s, u"G2(庫別 W2)的庫存數將為 -1000000001.000,超過欄位寬度 N(13,3)"_s},
        {"the counter's stock", u"INSERT INTO CGOODS (ctmno, goodno, tradeqty) VALUES ('C001', 'G1', 999999999000)"_s,
         u"G1"_s, u"2"_s, u"G1(客戶 C001)的寄售庫存數將為 1000000001.000,超過欄位寬度 N(13,3)"_s},
    };
    cabinet *w = openCabinet();
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        if (!c.setUp.isEmpty()) {
            ASSERT_TRUE(db().exec(c.setUp));
        }
        testsupport::alt('A');
        ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
        cabinettest::enter(u"C001"_s);
        ASSERT_TRUE(testsupport::enterTo(u"stno"_s));
        cabinettest::enter(u"W2"_s);
        testsupport::clickCell(w->lineGrid()->grid1(), 0, cabinet::ColGoodno);
        cabinettest::enter(c.goods);
        testsupport::clickCell(w->lineGrid()->grid1(), 0, cabinet::ColQty);
        cabinettest::enter(u"1"_s);
        ASSERT_NO_FATAL_FAILURE(expectRefusedAtTheCell(w, boxes, c, cabinet::ColQty));
        testsupport::alt('U');
        ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(stored(u"CABITEM"_s, {u"goodno"_s}), "");
}

class UpobCellRefusals : public upobtest::UpobTest
{
};

TEST_F(UpobCellRefusals, AQuantityWhoseCounterStockCannotFitIsRefusedAtTheCell)
{
    ASSERT_TRUE(db().exec(u"INSERT INTO CGOODS (ctmno, goodno, tradeqty) VALUES ('C001', 'G1', -999999999000)"_s));
    upob *w = startReturn(u"C001"_s, u"W2"_s);
    ASSERT_TRUE(w);
    typeLine(w, 0, u"G1"_s, u"1"_s);
    ASSERT_NO_FATAL_FAILURE(
        expectRefusedAtTheCell(w, boxes,
                               {"the counter's stock",
                                {},
                                u"G1"_s,
                                u"2"_s,
                                u"G1(客戶 C001)的寄售庫存數將為 -1000000001.000,超過欄位寬度 N(13,3)"_s},
                               upob::ColQty));
}

class UpoiCellRefusals : public upoitest::UpoiTest
{
};

TEST_F(UpoiCellRefusals, AQuantityWhoseAmountOrCounterStockCannotFitIsRefusedAtTheCell)
{
    upoi *w = startSale(u"C001"_s);
    ASSERT_TRUE(w);
    typeLine(w, 0, u"G1"_s, u"1"_s);
    const QString amount = w->findChild<framework::getkey *>(u"amount"_s)->caption().remove(u' ');
    const Case cases[] = {
        {"the amount", {}, u"G1"_s, u"99999999"_s, amount + u" 10199999898.0000 超過欄位寬度 N(14,4)"_s},
        {"the counter's stock", u"UPDATE CGOODS SET tradeqty = -999999999000 WHERE ctmno = 'C001' AND goodno = 'G1'"_s,
         u"G1"_s, u"2"_s, u"G1(客戶 C001)的寄售庫存數將為 -1000000001.000,超過欄位寬度 N(13,3)"_s},
    };
    for (const Case &c : cases) {
        if (!c.setUp.isEmpty()) {
            ASSERT_TRUE(db().exec(c.setUp));
        }
        ASSERT_NO_FATAL_FAILURE(expectRefusedAtTheCell(w, boxes, c, upoi::ColQty));
    }
    EXPECT_EQ(stored(u"UPOITEM"_s, {u"goodno"_s}), "");
}

} // namespace
