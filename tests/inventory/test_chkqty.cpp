// The stock recalculation window, opened from the maintenance menu and driven by its buttons: every kind of line
// that moves warehouse stock, with the edge cases of the rebuild (lines without their header, a transfer, the
// accessory directions, four-decimal lines, goods and pairs without lines); the counter stock; a failed run that
// changes nothing and a second run that gives what a first would have.

#include "masters/windowfixture.h"

#include "database/rules/tablerows.h"
#include "engine/decimal.h"
#include "framework/stdforms.h"
#include "inventory/chkqty.h"
#include "inventory/inventorywindows.h"
#include "support/keyboard.h"
#include "support/toolbox.h"

#include <QPushButton>
#include <QStyle>
#include <sqlite3.h>

#include <functional>

namespace {

using namespace Qt::StringLiterals;
using inventory::chkqty;
using testsupport::num;
namespace detail = database::rules::detail;

class ChkqtyTest : public masterstest::WindowTest
{
public:
    using WindowTest::add;
    void SetUp() override
    {
        WindowTest::SetUp();
        inventory::registerWindows();
    }
    chkqty *openFromMenu() { return testsupport::openFromMenu<chkqty>(u"mmenu"_s, u"庫存檢核處理"_s); }
    void goods(const QString &code, const char *quantity = "0")
    {
        add(u"GOODS"_s, {{u"goodno"_s, code}, {u"goodname"_s, u"貨品"_s + code}, {u"quantity"_s, num(quantity)}});
    }
    void header(const QString &table, const QString &key, const QString &no, const QString &stno, int stmark = 0)
    {
        std::vector<detail::FieldValue> v{{key, no}, {u"stno"_s, stno}};
        if (table == u"OUTP"_s)
            v.push_back({u"stmark"_s, stmark});
        add(table, v);
    }
    void line(const QString &table, const QString &key, const QString &no, const QString &goodno, const char *qty)
    {
        add(table, {{key, no}, {u"goodno"_s, goodno}, {u"tradeqty"_s, num(qty)}});
    }

    // "stno/goodno:quantity" of every DGOODS row, and "goodno:quantity" of every GOODS row, in code order.
    std::string text(const QString &sql)
    {
        QStringList out;
        engine::Statement st = db().prepare(sql);
        while (st.step())
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))) + u':' +
                       testsupport::plainNumber(engine::Decimal(sqlite3_column_int64(st.get(), 1), 3).toString());
        return out.join(u' ').toStdString();
    }
    std::string warehouses()
    {
        return text(u"SELECT stno || '/' || goodno, quantity FROM DGOODS ORDER BY stno, goodno, recno"_s);
    }
    std::string totals() { return text(u"SELECT goodno, quantity FROM GOODS ORDER BY goodno, recno"_s); }
    std::string counters()
    {
        return text(u"SELECT ctmno || '/' || goodno || '/' || price, tradeqty FROM CGOODS ORDER BY ctmno, goodno, "
                    "recno"_s);
    }
};

// One kind of line (or one edge case) and the stock the rebuild gives from it alone. G1 and G2 are on file with
// stock 99 and a DGOODS row Z/G1 99 that no line supports.
struct StockCase
{
    const char *name;
    std::function<void(ChkqtyTest &)> lines;
    const char *warehouses;
    const char *totals;
};

class ChkqtyStock : public ChkqtyTest, public ::testing::WithParamInterface<StockCase>
{
};

const StockCase kStockCases[] = {
    {"SaleAtItsWarehouse",
     [](ChkqtyTest &t) {
         t.header(u"OUTP"_s, u"tradeno"_s, u"S1"_s, u"A"_s);
         t.line(u"OPITEM"_s, u"tradeno"_s, u"S1"_s, u"G1"_s, "3");
     },
     "A/G1:-3", "G1:-3 G2:0"},
    {"SaleByConsignmentMovesNothing",
     [](ChkqtyTest &t) {
         t.header(u"OUTP"_s, u"tradeno"_s, u"S1"_s, u"A"_s, 1);
         t.line(u"OPITEM"_s, u"tradeno"_s, u"S1"_s, u"G1"_s, "3");
     },
     "", "G1:0 G2:0"},
    {"SalesLineWithoutItsSaleMovesNothing",
     [](ChkqtyTest &t) { t.line(u"OPITEM"_s, u"tradeno"_s, u"S9"_s, u"G1"_s, "3"); }, "", "G1:0 G2:0"},
    {"PurchaseReturnsAndLinesWithoutHeaderAtTheBlankWarehouse",
     [](ChkqtyTest &t) {
         t.header(u"INP"_s, u"tradeno"_s, u"P1"_s, u"A"_s);
         t.line(u"IPITEM"_s, u"tradeno"_s, u"P1"_s, u"G1"_s, "10");
         t.header(u"INPBACK"_s, u"tradeno"_s, u"R1"_s, u"A"_s);
         t.line(u"IBITEM"_s, u"tradeno"_s, u"R1"_s, u"G1"_s, "4");
         t.header(u"OUTBACK"_s, u"tradeno"_s, u"B1"_s, u"B"_s);
         t.line(u"OBITEM"_s, u"tradeno"_s, u"B1"_s, u"G2"_s, "1");
         t.line(u"IPITEM"_s, u"tradeno"_s, u"P9"_s, u"G1"_s, "2");
         t.line(u"IBITEM"_s, u"tradeno"_s, u"R9"_s, u"G1"_s, "0.5");
         t.line(u"OBITEM"_s, u"tradeno"_s, u"B9"_s, u"G2"_s, "1");
     },
     "/G1:1.5 /G2:1 A/G1:6 B/G2:1", "G1:7.5 G2:2"},
    {"LinesSummingToZeroKeepTheirRow",
     [](ChkqtyTest &t) {
         t.header(u"INP"_s, u"tradeno"_s, u"P1"_s, u"A"_s);
         t.line(u"IPITEM"_s, u"tradeno"_s, u"P1"_s, u"G2"_s, "1");
         t.header(u"INPBACK"_s, u"tradeno"_s, u"R1"_s, u"A"_s);
         t.line(u"IBITEM"_s, u"tradeno"_s, u"R1"_s, u"G2"_s, "1");
     },
     "A/G2:0", "G1:0 G2:0"},
    {"TransferOfFiveFromAToB",
     [](ChkqtyTest &t) {
         t.add(u"TRITEM"_s, {{u"tradeno"_s, u"T1"_s},
                             {u"stno"_s, u"A"_s},
                             {u"istno"_s, u"B"_s},
                             {u"goodno"_s, u"G1"_s},
                             {u"tradeqty"_s, num("5")}});
     },
     "A/G1:-5 B/G1:5", "G1:0 G2:0"},
    {"CountLinesRoundedEachToThreeDecimals",
     [](ChkqtyTest &t) {
         for (const char *q : {"0.0004", "0.0004", "1.2345"})
             t.add(u"SGITEM"_s,
                   {{u"tradeno"_s, u"C1"_s}, {u"stno"_s, u"C"_s}, {u"goodno"_s, u"G1"_s}, {u"tradeqty"_s, num(q)}});
     },
     "C/G1:1.235", "G1:1.235 G2:0"},
    {"AccessoryLinesOutForMinusInOtherwise",
     [](ChkqtyTest &t) {
         for (const auto &[ttype, q] : {std::pair{"-", "2"}, {"+", "1.5"}, {" ", "0.0005"}, {"-", "0.0004"}})
             t.add(u"CABITEMBL"_s, {{u"cabino"_s, u"K1"_s},
                                    {u"stno"_s, u"D"_s},
                                    {u"goodno"_s, u"G1"_s},
                                    {u"ttype"_s, QString::fromLatin1(ttype)},
                                    {u"tradeqty"_s, num(q)}});
     },
     "D/G1:-0.499", "G1:-0.499 G2:0"},
    {"PlacementsAndCounterReturnsByTheirHeadersOrTheBlankWarehouse",
     [](ChkqtyTest &t) {
         t.header(u"CABINET"_s, u"cabino"_s, u"K1"_s, u"A"_s);
         t.line(u"CABITEM"_s, u"cabino"_s, u"K1"_s, u"G2"_s, "3");
         t.line(u"CABITEM"_s, u"cabino"_s, u"K9"_s, u"G2"_s, "1");
         t.header(u"UPOB"_s, u"upno"_s, u"U1"_s, u"P"_s);
         t.add(u"UPITEM"_s,
               {{u"upno"_s, u"U1"_s}, {u"stno"_s, u"X"_s}, {u"goodno"_s, u"G2"_s}, {u"tradeqty"_s, num("2")}});
         t.line(u"UPITEM"_s, u"upno"_s, u"U9"_s, u"G2"_s, "0.25");
     },
     "/G2:-0.75 A/G2:-3 P/G2:2", "G1:0 G2:-1.75"},
    {"GoodsNotOnFileGetTheirWarehouseRowOnly",
     [](ChkqtyTest &t) {
         t.header(u"INP"_s, u"tradeno"_s, u"P1"_s, u"A"_s);
         t.line(u"IPITEM"_s, u"tradeno"_s, u"P1"_s, u"NOGOODS"_s, "4");
     },
     "A/NOGOODS:4", "G1:0 G2:0"},
};

TEST_P(ChkqtyStock, RebuildsWarehouseAndTotalStockFromTheLines)
{
    const StockCase &c = GetParam();
    goods(u"G1"_s, "99");
    goods(u"G2"_s, "99");
    add(u"DGOODS"_s, {{u"stno"_s, u"Z"_s}, {u"goodno"_s, u"G1"_s}, {u"quantity"_s, num("99")}});
    c.lines(*this);
    chkqty *w = openFromMenu();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"重新計算庫存數"_s);
    // The window sized by its buttons is still wide enough for its whole caption beside the title bar's buttons.
    EXPECT_GT(w->width(), w->fontMetrics().horizontalAdvance(w->caption()) +
                              3 * w->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    testsupport::click(w->stockButton());
    EXPECT_EQ(m_ui.texts(), QStringList{u"S更新完成"_s});
    EXPECT_EQ(warehouses(), c.warehouses);
    EXPECT_EQ(totals(), c.totals);
    ASSERT_GE(m_ui.notices().size(), 1);
    EXPECT_EQ(m_ui.notices().first().text, u"重新計算庫存,請耐心等待.."_s);
    EXPECT_TRUE(w->isOpen());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChkqtyStock, ::testing::ValuesIn(kStockCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A run that fails half-way (the GOODS row of G2 refuses its total) leaves DGOODS and GOODS as they were and says
// so; the second run, once the fault is gone, gives what a first run would have.
TEST_F(ChkqtyTest, AFailedRunChangesNothingAndASecondRunIsAFirst)
{
    goods(u"G1"_s, "99");
    goods(u"G2"_s, "99");
    add(u"DGOODS"_s, {{u"stno"_s, u"Z"_s}, {u"goodno"_s, u"G1"_s}, {u"quantity"_s, num("99")}});
    header(u"INP"_s, u"tradeno"_s, u"P1"_s, u"A"_s);
    line(u"IPITEM"_s, u"tradeno"_s, u"P1"_s, u"G1"_s, "10");
    line(u"IPITEM"_s, u"tradeno"_s, u"P1"_s, u"G2"_s, "1");
    ASSERT_TRUE(db().exec(u"CREATE TEMP TRIGGER refuse BEFORE UPDATE OF quantity ON main.GOODS "
                          "WHEN NEW.goodno = 'G2' AND NEW.quantity <> 0 BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
    chkqty *w = openFromMenu();
    ASSERT_TRUE(w);
    testsupport::click(w->stockButton());
    EXPECT_EQ(m_ui.texts(), QStringList{u"S存檔不成功,請重存!"_s});
    EXPECT_EQ(warehouses(), "Z/G1:99");
    EXPECT_EQ(totals(), "G1:99 G2:99");
    ASSERT_TRUE(db().exec(u"DROP TRIGGER temp.refuse"_s));
    m_ui.reset();
    testsupport::click(w->stockButton());
    EXPECT_EQ(m_ui.texts(), QStringList{u"S更新完成"_s});
    EXPECT_EQ(warehouses(), "A/G1:10 A/G2:1");
    EXPECT_EQ(totals(), "G1:10 G2:1");
}

// The counter stock: every CGOODS row set from the lines of its customer's documents (the header's customer),
// prices kept, rows without lines at 0, pairs without a row appended with customer, goods and quantity only; a
// counter count of book 10 and counted 7 lowers the counter by 3. A failed run changes nothing.
TEST_F(ChkqtyTest, CounterStockFromPlacementsSalesReturnsAndCounts)
{
    add(u"CGOODS"_s, {{u"ctmno"_s, u"C1"_s}, {u"goodno"_s, u"G1"_s}, {u"tradeqty"_s, num("50")}, {u"price"_s, 120}});
    add(u"CGOODS"_s, {{u"ctmno"_s, u"C3"_s}, {u"goodno"_s, u"G9"_s}, {u"tradeqty"_s, num("8")}, {u"price"_s, 30}});
    add(u"CABINET"_s, {{u"cabino"_s, u"K1"_s}, {u"ctmno"_s, u"C1"_s}, {u"stno"_s, u"A"_s}});
    add(u"CABITEM"_s,
        {{u"cabino"_s, u"K1"_s}, {u"ctmno"_s, u"XX"_s}, {u"goodno"_s, u"G1"_s}, {u"tradeqty"_s, num("12")}});
    add(u"CABITEM"_s, {{u"cabino"_s, u"K1"_s}, {u"goodno"_s, u"G2"_s}, {u"tradeqty"_s, num("4")}});
    add(u"UPOI"_s, {{u"upno"_s, u"S1"_s}, {u"ctmno"_s, u"C1"_s}});
    add(u"UPOITEM"_s, {{u"upno"_s, u"S1"_s}, {u"goodno"_s, u"G1"_s}, {u"tradeqty"_s, num("2")}});
    add(u"UPOB"_s, {{u"upno"_s, u"U1"_s}, {u"ctmno"_s, u"C1"_s}});
    add(u"UPITEM"_s, {{u"upno"_s, u"U1"_s}, {u"goodno"_s, u"G1"_s}, {u"tradeqty"_s, num("1")}});
    add(u"CTMGCHK"_s, {{u"ctmgkno"_s, u"N1"_s}, {u"ctmno"_s, u"C1"_s}});
    add(u"CGKITEM"_s, {{u"ctmgkno"_s, u"N1"_s}, {u"goodno"_s, u"G1"_s}, {u"qtya"_s, num("10")}, {u"qtyb"_s, num("7")}});
    const std::string expected = "C1/G1/1200000:6 C1/G2/0:4 C3/G9/300000:0";

    ASSERT_TRUE(
        db().exec(u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON cs.CGOODS BEGIN SELECT RAISE(ABORT, 'x'); END"_s));
    chkqty *w = openFromMenu();
    ASSERT_TRUE(w);
    testsupport::click(w->counterButton());
    EXPECT_EQ(m_ui.texts(), QStringList{u"S存檔不成功,請重存!"_s});
    EXPECT_EQ(counters(), "C1/G1/1200000:50 C3/G9/300000:8");
    ASSERT_TRUE(db().exec(u"DROP TRIGGER temp.refuse"_s));
    m_ui.reset();
    testsupport::click(w->counterButton());
    EXPECT_EQ(m_ui.texts(), QStringList{u"S更新完成"_s});
    EXPECT_EQ(counters(), expected);
    ASSERT_FALSE(m_ui.notices().isEmpty());
    EXPECT_EQ(m_ui.notices().last().text, u"正在比對庫存資料..."_s);
    m_ui.reset();
    testsupport::click(w->counterButton());
    EXPECT_EQ(counters(), expected);
}

// The ledger import is its own window, opened by name (this version says when it lacks it); the close button ends
// the window.
TEST_F(ChkqtyTest, TheLedgerImportButtonOpensItsWindowAndCloseEnds)
{
    chkqty *w = openFromMenu();
    ASSERT_TRUE(w);
    QStringList captions;
    for (QPushButton *b : {w->stockButton(), w->closeButton(), w->ledgerImportButton(), w->counterButton()})
        captions << b->text();
    EXPECT_EQ(captions, (QStringList{u"重新計算庫存"_s, u"結束"_s, u"會計總帳匯入"_s, u"重新計算寄售庫存"_s}));
    testsupport::click(w->ledgerImportButton());
    if (framework::isWindowRegistered(u"accin"_s))
        EXPECT_TRUE(m_ui.texts().isEmpty());
    else
        EXPECT_EQ(m_ui.texts(), QStringList{framework::missingWindowText()});
    testsupport::click(w->closeButton());
    EXPECT_TRUE(testsupport::waitFor([&] { return framework::stdforms::openWindows().isEmpty(); }));
}

} // namespace
