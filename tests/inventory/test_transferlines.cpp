// The transfer window's ways of filling lines, on its line view: a warehouse's whole stock, the goods picked in
// the bulk picker with the from-warehouse's stock as quantity, barcode look-ups and scans, the copy of a line,
// and the goods-with-stock list with its window.

#include "inventoryfixture.h"
#include "transferfixture.h"

#include "documents/goodspicker.h"
#include "framework/showgrid.h"
#include "inventory/chkstockrules.h"
#include "inventory/lookstrg.h"
#include "inventory/transferlines.h"
#include "runtime/tables.h"

using namespace transfertest;

namespace {

class TransferLines : public TransferDb
{
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        header()->appendRow();
        header()->setValue(u"stno"_s, u"A"_s);
    }
    // The lines as "line_no:goods:qty:istno:pkno", joined by blanks.
    std::string shown()
    {
        QStringList out;
        engine::ViewCursor &d = *lines();
        const int keep = d.position();
        for (bool more = d.first(); more; more = d.next())
            out << u"%1:%2:%3:%4:%5"_s.arg(d.number(u"line_no"_s).round(0).toString(0), d.text(u"goodno"_s),
                                           d.number(u"tradeqty"_s).toString(1), d.text(u"istno"_s),
                                           d.number(u"pkno"_s).toString(0));
        d.goPosition(keep);
        return out.join(u' ').toStdString();
    }
};

// "代分倉" replaces every line, typed ones too, by the warehouse's rows in stored order, zero and negative too.
TEST_F(TransferLines, AWarehouseFillReplacesEveryLineByItsRowsInStoredOrder)
{
    addWarehouseStock(u"A"_s, u"G2"_s, "5");
    addWarehouseStock(u"B"_s, u"G1"_s, "9");
    addWarehouseStock(u"A"_s, u"G1"_s, "0");
    addWarehouseStock(u"A"_s, u"G3"_s, "-2");
    type(u"T1"_s, u"A"_s, {{u"G9"_s, "1", u"B"_s}}, true);
    EXPECT_EQ(inventory::fillFromWarehouse(*m_session, *lines(), u"A"_s), 3);
    EXPECT_EQ(shown(), "1:G2:5.0::0 2:G1:0.0::0 3:G3:-2.0::0");
    lines()->first();
    EXPECT_EQ(lines()->text(u"stno"_s), u"A"_s);
    // Saved at once, none is kept: they have no to-warehouse.
    header()->setValue(u"tradeno"_s, u"T1"_s);
    inventory::prepareTransfer(m_views);
    EXPECT_EQ(lines()->rowCount(), 0);
}

// The picked goods come in with the from-warehouse's stock (0 without a row), not the quantity typed in the
// picker, with the fields the work table shares with the line; empty and zero lines go first.
TEST_F(TransferLines, PickedGoodsTakeTheFromWarehousesStock)
{
    addGoods(u"G1"_s);
    addGoods(u"G2"_s);
    exec(u"UPDATE GOODS SET unit = '箱', punit1 = '打', pquan1 = 120000, listprice = 99000 WHERE goodno = 'G1'"_s);
    addWarehouseStock(u"A"_s, u"G1"_s, "4");
    addWarehouseStock(u"B"_s, u"G2"_s, "8");
    type(u"T1"_s, u"A"_s, {{u"G1"_s, "2", u"B"_s}, {u""_s, "1", u"B"_s}, {u"G2"_s, "0", u"B"_s}}, true);
    const documents::PickerTable pick = documents::createPickerTable(*m_session);
    documents::PickerRequest r;
    ASSERT_EQ(documents::fillPickerTable(*m_session, pick.alias, r), 2);
    documents::tickPickerTable(*m_session, pick.alias, true);
    exec(u"UPDATE \"%1\" SET tradeqty = 7000"_s.arg(m_session->tableCursor(pick.alias)->tableName()));
    EXPECT_EQ(inventory::appendPickedGoods(*m_session, *lines(), pick.alias, u"A"_s), 2);
    EXPECT_EQ(shown(), "1:G1:2.0:B:0 2:G1:4.0::0 3:G2:0.0::0");
    lines()->goPosition(1);
    EXPECT_EQ(lines()->text(u"unit"_s), u"箱"_s);
    EXPECT_EQ(lines()->text(u"punit1"_s), u"打"_s);
    EXPECT_EQ(lines()->number(u"pquan1"_s), dec("12"));
    EXPECT_EQ(lines()->number(u"saleprice2"_s), dec("9.9"));
    runtime::erasetemp(*m_session, pick.file);
}

TEST_F(TransferLines, TheBarcodeLookUp)
{
    addGoods(u"B20"_s);
    addGoods(u"B10"_s);
    addGoods(u"A5"_s);
    addGoods(u"Z1"_s);
    exec(u"UPDATE GOODS SET gbarcode = '471' WHERE goodno IN ('B20', 'B10')"_s);
    exec(u"UPDATE GOODS SET gbarcode = 'B1' WHERE goodno = 'Z1'"_s);
    const struct
    {
        QString scanned;
        std::optional<QString> goods;
    } cases[] = {
        {u"471"_s, u"B10"_s},                               // the barcode, the first by goods code
        {u"471      "_s, u"B10"_s},                         // trailing blanks do not count
        {u"B1"_s, u"Z1"_s},                                 // a barcode wins over a code beginning with the text
        {u" B"_s, u"B10"_s},                                // the first code beginning with the trimmed text
        {u"A"_s, u"A5"_s},          {u"%"_s, std::nullopt}, // typed text matches itself
        {u"X"_s, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(inventory::goodsOfBarcode(db(), c.scanned), c.goods) << qPrintable(c.scanned);
}

// A code or barcode wider than its field, whose first bytes are another goods' code or barcode, is not on file: no
// goods, no stock, no cost.
TEST_F(TransferLines, ACodeWiderThanItsFieldIsNotOnFile)
{
    const QString code = u"G1234567890123456789"_s;         // 20 bytes
    const QString chinese = u"貨品代號一二三四五六"_s;      // 20 bytes in 10 characters
    const QString barcode = u"4710000000000000000000001"_s; // 25 bytes
    addGoods(code, "5", "12");
    addGoods(chinese, "7", "8");
    addWarehouseStock(u"A"_s, code, "5");
    addWarehouseStock(u"A"_s, chinese, "7");
    exec(u"UPDATE GOODS SET gbarcode = ? WHERE goodno = ?"_s, {barcode, code});
    EXPECT_EQ(inventory::goodsOfBarcode(db(), barcode), code) << "a barcode that fits is found";
    EXPECT_EQ(inventory::goodsOfBarcode(db(), barcode + u"9"_s), std::nullopt);
    const struct
    {
        QString code;
        const char *quantity, *cost;
    } cases[] = {
        {code, "5", "12"},
        {chinese, "7", "8"},              // the codes that fit
        {code + u"X"_s, "0", "0"},        // 21 bytes
        {code + code + u"X"_s, "0", "0"}, // 41 bytes
        {chinese + u"七"_s, "0", "0"},    // 22 bytes in 11 characters
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(inventory::warehouseQuantity(db(), u"A"_s, c.code), dec(c.quantity));
        EXPECT_EQ(inventory::averageCost(db(), c.code), dec(c.cost));
    }
}

// A second scan adds one; the empty lines go; a later scan gives the line the to-warehouse chosen then.
TEST_F(TransferLines, ScansAddOneAndTakeTheBarcodeToWarehouse)
{
    type(u"T1"_s, u"A"_s, {{u""_s, "0", u""_s}, {u"G1"_s, "3", u"B"_s}}, true);
    inventory::applyScan(*lines(), u"G2"_s, QString());
    inventory::applyScan(*lines(), u"G2"_s, u"C"_s);
    inventory::applyScan(*lines(), u"G1"_s, u"C"_s);
    EXPECT_EQ(shown(), "1:G1:4.0:C:0 2:G2:2.0:C:0");
    EXPECT_EQ(lines()->text(u"goodno"_s), u"G1"_s);
}

// The copy goes to the end without a key; every line is renumbered and the keys of the others stay.
TEST_F(TransferLines, TheCopyGoesToTheEndWithoutAKey)
{
    saveOk(u"T1"_s, u"A"_s, {{u"G1"_s, "3", u"B"_s}, {u"G2"_s, "1", u"B"_s}}, true);
    lines()->requery();
    lines()->first();
    ASSERT_TRUE(inventory::copyLineToEnd(*lines()));
    EXPECT_EQ(shown(), "1:G1:3.0:B:1 2:G2:1.0:B:2 3:G1:3.0:B:0");
    EXPECT_EQ(lines()->position(), 2);
    // The key comes with the first column or the save: imaxno + 1, never one given before.
    inventory::giveLineKey(*header(), *lines());
    EXPECT_EQ(shown(), "1:G1:3.0:B:1 2:G2:1.0:B:2 3:G1:3.0:B:3");
    EXPECT_EQ(header()->number(u"imaxno"_s), dec("3"));
}

class GoodsWithStock : public inventorytest::InventoryTest
{
};

// The list of the from-warehouse's goods beginning with the typed text, by code, and the window's hand-back.
TEST_F(GoodsWithStock, TheListAndItsHandBack)
{
    goods(u"P2"_s);
    goods(u"P1"_s, {{u"unit"_s, u"箱"_s}});
    stock(u"A"_s, u"P2"_s, "3");
    stock(u"A"_s, u"P1"_s, "5");
    stock(u"A"_s, u"Q1"_s, "1");
    stock(u"B"_s, u"P3"_s, "1");
    inventorytest::HostWindow *host = openHost();
    engine::DataSession &s = *host->session();
    const QString file = inventory::gatherWarehouseGoods(s, u"A"_s, u"P"_s);
    ASSERT_FALSE(file.isEmpty());
    const QString alias = runtime::tableNameOf(file);
    QStringList rows;
    engine::TableCursor *t = s.tableCursor(alias);
    for (bool more = t->first(); more; more = t->next())
        rows << t->text(u"goodno"_s) + u':' + t->text(u"goodname"_s) + u':' + t->text(u"unit"_s) + u':' +
                    plain(t->number(u"quantity"_s));
    EXPECT_EQ(rows, (QStringList{u"P1:貨品P1:箱:5"_s, u"P2:貨品P2:個:3"_s}));

    testsupport::whenClassShown<inventory::lookstrg>([](inventory::lookstrg *w) {
        EXPECT_EQ(w->caption(), u"貨品資料瀏覽視窗"_s);
        w->showgrid1()->grid1()->activateCell(1, 0);
        w->showgrid1()->command1()->click();
    });
    EXPECT_EQ(framework::callWindow(u"lookstrg"_s, {alias}, host).value_or(QString()), u"P2"_s.leftJustified(20));
    EXPECT_EQ(s.variable(u"cGoodtemp"_s).toString(), u"P2"_s.leftJustified(20));
    testsupport::whenClassShown<inventory::lookstrg>(
        [](inventory::lookstrg *w) { w->showgrid1()->command2()->click(); });
    framework::callWindow(u"lookstrg"_s, {alias}, host);
    EXPECT_EQ(s.variable(u"cGoodtemp"_s).toString(), QString(20, u' '));
    runtime::erasetemp(s, file);
}

} // namespace
