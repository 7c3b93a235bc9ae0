// The sale's save and delete as one unit, without the window: the stock refusal on what is stored inside the
// transaction, the default unit price, the line clean-up and the tax spread.

#include "outputfixture.h"

#include "engine/session.h"
#include "sales/salebarcode.h"
#include "sales/salelines.h"
#include "sales/salerules.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
using outputtest::dec;

namespace {

// Runs the sale's save, delete, pricing, code lookup and preparation against a test database, with
// no window in between. The fixture opens one data session with a header view and a line view, and
// names both in m_views, the description the document functions work from. Most save and delete
// tests fill the two buffers with buffer(), write them with save() or remove them with
// deleteStockDocument(), then read stock, goods and credit back from the tables. The lookup tests
// need only stored rows, and the last test prepares buffers without saving them.
class SaleUnit : public outputtest::OutputTest
{
protected:
    void SetUp() override
    {
        // The base comes first because the session is built on the db() it provides.
        OutputTest::SetUp();
        m_session = std::make_unique<engine::DataSession>(db(), u"unit"_s);
        // The header is row buffered and the lines are table buffered, so several changed lines
        // can wait together for one save.
        m_session->useView(u"OUTP_V"_s, u"outp_v"_s, engine::Buffering::Row);
        m_session->useView(u"OPITEM_V"_s, u"opitem_v"_s, engine::Buffering::Table);
        // A plain pointer to the session that m_session owns. The aliases set below must match
        // those given to useView(), since the document functions get nothing else to find the
        // buffers by.
        m_views.session = m_session.get();
        m_views.header = u"outp_v"_s;
        m_views.details[0] = u"opitem_v"_s;
        m_views.mainField = u"tradeno"_s;
        m_views.potom = true;
        m_views.pviewdbf = true;
    }
    void TearDown() override
    {
        // The session goes before the base is torn down because it works on the base's database.
        // From here m_views.session points at nothing valid, and the next SetUp() sets it again.
        m_session.reset();
        OutputTest::TearDown();
    }
    // The cursor is looked up by alias on each call, so no test keeps a pointer of its own past
    // the session.
    engine::ViewCursor *header() { return m_session->viewCursor(u"outp_v"_s); }
    engine::ViewCursor *items() { return m_session->viewCursor(u"opitem_v"_s); }

    // A sale in the buffers: a new header row (or the stored one) and these lines (goods, quantity, price).
    void buffer(const QString &tradeno, const QString &stno, const QList<std::tuple<QString, const char *>> &lines,
                bool isNew)
    {
        // A new sale starts from an appended header row, and the lines are queried again so that
        // those of the sale handled before do not stay in the buffer.
        if (isNew) {
            header()->appendRow();
            items()->requery();
        } else {
            // For an edit the stored header must be the current row before the lines are queried,
            // so that the lines loaded are this sale's. If the number is not found, the ASSERT
            // leaves only this helper and the calling test runs on.
            header()->requery();
            ASSERT_TRUE(header()->locate(u"tradeno"_s, tradeno));
            items()->requery();
            // Every stored line is deleted in the buffer and the new ones are appended below, so
            // an edit replaces all lines instead of changing them in place. The loop ends because
            // first() no longer finds a deleted row.
            while (items()->first())
                items()->deleteRow();
        }
        header()->setValue(u"tradeno"_s, tradeno);
        header()->setValue(u"ctmno"_s, u"C1"_s);
        header()->setValue(u"stno"_s, stno);
        // A fixed total, whatever the lines hold. The delete test relies on it when it expects a
        // credit of 100 for the customer.
        header()->setValue(u"tamount"_s, QVariant::fromValue(dec("100")));
        int n = 0;
        // Lines are numbered from 1 in the order given, and each carries the sale's number, which
        // ties it to the header.
        for (const auto &[g, q] : lines) {
            items()->appendRow();
            items()->setValue(u"tradeno"_s, tradeno);
            items()->setValue(u"line_no"_s, ++n);
            items()->setValue(u"goodno"_s, g);
            items()->setValue(u"tradeqty"_s, QVariant::fromValue(dec(q)));
        }
    }
    // Saves what buffer() left in the views. isNew must match the value given to buffer(), as the
    // save is told by this option whether the sale is already stored. The stock check stays on in
    // every test here.
    documents::DocumentSaveResult save(bool isNew, bool checkStock = true)
    {
        documents::DocumentSaveOptions o;
        o.isNew = isNew;
        o.checkStock = checkStock;
        return documents::saveStockDocument(m_views, sales::saleRules(), o);
    }

    std::unique_ptr<engine::DataSession> m_session;
    framework::DocumentViews m_views;
};

TEST_F(SaleUnit, TheStockRefusalDecidesOnWhatIsStoredInsideTheTransaction)
{
    addGoods(u"G1"_s, "10", "10");
    addGoods(u"G2"_s, "10", "0");
    addStock(u"W1"_s, u"G1"_s, "10");
    // W2 holds less than W1, so the cases that move the sale there show which warehouse's stock
    // was counted.
    addStock(u"W2"_s, u"G1"_s, "3");
    addCustomer(u"C1"_s);
    // A stored sale of 6 × G1 out of W1 (W1 holds 4 afterwards).
    buffer(u"A00001"_s, u"W1"_s, {{u"G1"_s, "6"}}, true);
    ASSERT_TRUE(save(true).save.saved);
    // 10 in stock less the 6 sold. Every case below starts from this state and has to end in it.
    ASSERT_EQ(stockQty(u"W1"_s, u"G1"_s), dec("4"));

    struct Case
    {
        const char *name;
        bool isNew;
        QString stno;
        QList<std::tuple<QString, const char *>> lines;
        QStringList refusals;
    };
    // W1 has 4 free for a new sale. An edit in W1 first gets its own 6 back, so 10 is covered
    // while 7 + 4 = 11 is refused with 10 shown as the stock. In W2 the old 6 do not count, so
    // only its 3 are free.
    const QList<Case> cases{
        {"new, covered", true, u"W1"_s, {{u"G1"_s, "4"}}, {}},
        {"new, short", true, u"W1"_s, {{u"G1"_s, "5"}}, {u"S 目前G1的庫存數為4不足"_s}},
        {"new, two lines of one goods count together",
         true,
         u"W1"_s,
         {{u"G1"_s, "3"}, {u"G1"_s, "2"}},
         {u"S 目前G1的庫存數為4不足"_s}},
        {"new, no row in the warehouse", true, u"W1"_s, {{u"G2"_s, "1"}}, {u"S 目前G2的庫存數不足"_s}},
        {"edit, same warehouse: the stored lines come back first", false, u"W1"_s, {{u"G1"_s, "10"}}, {}},
        {"edit, same warehouse, short",
         false,
         u"W1"_s,
         {{u"G1"_s, "7"}, {u"G1"_s, "4"}},
         {u"S 目前G1的庫存數為10不足"_s}},
        {"edit, other warehouse: nothing comes back there",
         false,
         u"W2"_s,
         {{u"G1"_s, "4"}},
         {u"S 目前G1的庫存數為3不足"_s}},
        {"edit, other warehouse, covered", false, u"W2"_s, {{u"G1"_s, "3"}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new case uses a second number, so the stored sale A00001 stays as it is and keeps its
        // 6 out of stock.
        const QString number = c.isNew ? u"A00002"_s : u"A00001"_s;
        buffer(number, c.stno, c.lines, c.isNew);
        const documents::DocumentSaveResult r = save(c.isNew);
        EXPECT_EQ(r.shortfalls, c.refusals);
        EXPECT_EQ(r.save.saved, c.refusals.isEmpty());
        // The refused sale is still in the buffers and has to be thrown away, or its rows would be
        // carried into the next case.
        if (!r.save.saved) {
            EXPECT_EQ(stockQty(u"W1"_s, u"G1"_s), dec("4")) << "a refusal moves nothing";
            header()->tableRevert(false);
            items()->tableRevert(true);
            continue;
        }
        // Put the stored state back for the next case.
        if (c.isNew) {
            // The delete is given no number, only the views, so the header must stand on the sale
            // that is to go.
            ASSERT_TRUE(header()->locate(u"tradeno"_s, number));
            ASSERT_TRUE(documents::deleteStockDocument(m_views, sales::saleRules()).del.deleted);
        } else {
            // An edit is undone by another edit back to 6 × G1 from W1. After the W2 case this
            // also returns the 3 to W2.
            buffer(u"A00001"_s, u"W1"_s, {{u"G1"_s, "6"}}, false);
            ASSERT_TRUE(save(false).save.saved);
        }
        EXPECT_EQ(stockQty(u"W1"_s, u"G1"_s), dec("4"));
        // The goods' total follows the same path as the warehouse: 10 less 6 is 4, whichever
        // warehouse a case used.
        EXPECT_EQ(goodsQty(u"G1"_s), dec("4"));
    }
}

TEST_F(SaleUnit, StockThatAnotherWorkstationTookMeanwhileRefusesInsideTheTransaction)
{
    addGoods(u"G1"_s, "10", "5");
    addStock(u"W1"_s, u"G1"_s, "5");
    addCustomer(u"C1"_s);
    buffer(u"A00001"_s, u"W1"_s, {{u"G1"_s, "5"}}, true);
    // The check before the number is taken passes …
    EXPECT_TRUE(
        documents::stockShortfalls(db(), sales::saleRules(), {}, documents::viewedDocument(m_views, sales::saleRules()))
            .isEmpty());
    // … then another workstation sells 2.
    auto other = m_folder.openAnother();
    // The table stores quantities in thousandths, so 2000 takes off 2 and leaves 3 of the 5. Only
    // the warehouse stock is changed, which is why the goods' own quantity is still 5 at the end.
    ASSERT_TRUE(other->exec(u"UPDATE DGOODS SET quantity = quantity - 2000"_s));
    const documents::DocumentSaveResult r = save(true);
    EXPECT_FALSE(r.save.saved);
    EXPECT_EQ(r.shortfalls, QStringList{u"S 目前G1的庫存數為3不足"_s});
    // The refusal comes inside the transaction, so no header may stay behind either.
    EXPECT_EQ(rows(u"OUTP"_s), 0);
    EXPECT_EQ(goodsQty(u"G1"_s), dec("5"));
}

TEST_F(SaleUnit, TheDeleteUndoesWhatIsStoredNotWhatTheBuffersShow)
{
    addGoods(u"G1"_s, "10", "10");
    addStock(u"W1"_s, u"G1"_s, "10");
    addStock(u"W2"_s, u"G1"_s, "10");
    addCustomer(u"C1"_s);
    addCustomer(u"C2"_s);
    buffer(u"A00001"_s, u"W1"_s, {{u"G1"_s, "4"}}, true);
    ASSERT_TRUE(save(true).save.saved);
    // The save charged the buffer's total of 100 to C1, and this is what the delete has to take
    // back.
    ASSERT_EQ(credit(u"C1"_s), dec("100"));
    // The buffers hold changes that were never saved: another warehouse, customer, total and quantity.
    header()->setValue(u"stno"_s, u"W2"_s);
    header()->setValue(u"ctmno"_s, u"C2"_s);
    header()->setValue(u"tamount"_s, QVariant::fromValue(dec("999")));
    items()->first();
    items()->setValue(u"tradeqty"_s, QVariant::fromValue(dec("9")));
    // Had the delete used the buffers, W2 would rise to 19, W1 would stay at 6, and C2 would be
    // credited 999 while C1 kept its 100.
    const documents::DocumentDeleteResult r = documents::deleteStockDocument(m_views, sales::saleRules());
    ASSERT_TRUE(r.del.deleted) << r.del.error.toStdString();
    EXPECT_EQ(stockQty(u"W1"_s, u"G1"_s), dec("10"));
    EXPECT_EQ(stockQty(u"W2"_s, u"G1"_s), dec("10"));
    EXPECT_EQ(goodsQty(u"G1"_s), dec("10"));
    EXPECT_EQ(credit(u"C1"_s), dec("0"));
    EXPECT_EQ(credit(u"C2"_s), dec("0"));
    EXPECT_EQ(rows(u"OUTP"_s), 0);
}

TEST_F(SaleUnit, DefaultUnitPriceByModeLevelAndLatestPrice)
{
    addGoods(u"G1"_s, "100", "0");
    // G2 has a list price of 100 and a third level price of 80, so the result shows which of the
    // two was taken.
    add(u"GOODS"_s, {{u"goodno"_s, u"G2"_s}, {u"listprice"_s, num("100")}, {u"listprice3"_s, num("80")}});
    addCustomer(u"C3"_s, 3);
    addCustomer(u"C7"_s, 7);
    addCustomer(u"C0"_s, 0);
    // Earlier sales of G1 to C3: 90 on 1 July, then 95 and 0 on 2 July (0 stored last); of G2 to C0 one of 70.
    add(u"OPITEM"_s, {{u"goodno"_s, u"G1"_s},
                      {u"ctmno"_s, u"C3"_s},
                      {u"tradedate"_s, QDate(2025, 7, 1)},
                      {u"saleprice"_s, num("90")}});
    add(u"OPITEM"_s, {{u"goodno"_s, u"G1"_s},
                      {u"ctmno"_s, u"C3"_s},
                      {u"tradedate"_s, QDate(2025, 7, 2)},
                      {u"saleprice"_s, num("95")}});
    add(u"OPITEM"_s, {{u"goodno"_s, u"G2"_s},
                      {u"ctmno"_s, u"C0"_s},
                      {u"tradedate"_s, QDate(2025, 7, 2)},
                      {u"saleprice"_s, num("70")}});
    // This zero price belongs to G2 and C3. It makes the latest price exist but be 0, which must
    // fall back to the list price of 100, just as having no earlier sale does.
    add(u"OPITEM"_s, {{u"goodno"_s, u"G2"_s},
                      {u"ctmno"_s, u"C3"_s},
                      {u"tradedate"_s, QDate(2025, 7, 2)},
                      {u"saleprice"_s, num("0")}});
    struct Case
    {
        const char *mode;
        const char16_t *goods;
        const char16_t *customer;
        const char *price;
    };
    // GX and CX are never added, so they stand for unknown goods and an unknown customer. An
    // unknown customer still gets the list price, while unknown goods give 0.
    const Case cases[] = {
        {"0", u"G2", u"C3", "100"}, {"0", u"GX", u"C3", "0"},   // list price; unknown goods
        {"1", u"G1", u"C3", "95"},  {"1", u"G2", u"C0", "70"},  // latest price to the customer
        {"1", u"G2", u"C3", "100"},                             // latest price 0: the list price
        {"1", u"G1", u"C0", "100"}, {"1", u"G1", u"", "100"},   // no earlier sale; blank customer
        {"2", u"G2", u"C3", "80"},  {"2", u"G1", u"C3", "100"}, // level 3; level price 0
        {"2", u"G2", u"C7", "100"}, {"2", u"G2", u"CX", "100"}, // level 7; customer not on file
        {"4", u"G2", u"C3", "0"},                               // document discount mode: no price
    };
    for (const Case &c : cases)
        EXPECT_EQ(sales::defaultSalePrice(db(), QString::fromLatin1(c.mode), QString::fromUtf16(c.goods),
                                          QString::fromUtf16(c.customer)),
                  dec(c.price))
            << c.mode << " " << QString::fromUtf16(c.goods).toStdString() << " "
            << QString::fromUtf16(c.customer).toStdString();
}

// A scanned text or a code wider than its field, whose first bytes are another goods' (or customer's) code, names
// nothing on file: the scan finds no goods, a line takes no price, cost or level from the code its cut would make.
TEST_F(SaleUnit, ACodeWiderThanItsFieldIsNoCodeOnFile)
{
    const QString code = u"G1234567890123456789"_s;         // 20 bytes
    const QString barcode = u"4710000000000000000000001"_s; // 25 bytes
    const QString customer = u"C123456789"_s;               // 10 bytes
    addGoods(code, "100", "5");
    add(u"GOODS"_s, {{u"goodno"_s, u"B2"_s}, {u"gbarcode"_s, barcode}, {u"listprice"_s, num("7")}});
    // This barcode is 22 bytes: too wide for a goods code, narrow enough for a barcode, and its
    // first 20 bytes are the other goods' code. Scanning it must give B3, and a lookup that cut
    // the text to 20 bytes would give the wrong goods.
    add(u"GOODS"_s, {{u"goodno"_s, u"B3"_s}, {u"gbarcode"_s, QString(code + u"XY"_s)}});
    addCustomer(customer, 3);
    add(u"OPITEM"_s, {{u"goodno"_s, code},
                      {u"ctmno"_s, customer},
                      {u"tradedate"_s, QDate(2025, 7, 1)},
                      {u"saleprice"_s, num("90")}});
    // Cut to 20 bytes this would be the stored code, so each lookup that finds nothing for it
    // shows that the text was not cut.
    const QString longCode = code + code + u"X"_s; // 41 bytes
    const struct
    {
        QString scanned;
        std::optional<QString> goods;
    } scans[] = {
        {code, code},
        {u"  "_s + code + u" "_s, code}, // the code that fits, blanks aside
        {code + u"XY"_s, u"B3"_s},       // too wide for a code, a barcode that fits
        {longCode, std::nullopt},        // too wide for both
        {barcode, u"B2"_s},
        {barcode + u"9"_s, std::nullopt},
    };
    for (const auto &c : scans)
        EXPECT_EQ(sales::scannedGoods(db(), c.scanned), c.goods) << qPrintable(c.scanned);

    EXPECT_TRUE(sales::goodsFacts(db(), code));
    EXPECT_FALSE(sales::goodsFacts(db(), code + u"X"_s));
    EXPECT_FALSE(sales::scannedLine(db(), u"0"_s, longCode, customer));
    EXPECT_EQ(sales::dealerLevel(db(), customer), 3);
    // Level 0 is the answer for a customer not on file. A cut to 10 bytes would find the stored
    // customer and return 3.
    EXPECT_EQ(sales::dealerLevel(db(), customer + u"X"_s), 0);
    EXPECT_EQ(sales::latestSalePrice(db(), code, customer), dec("90"));
    EXPECT_EQ(sales::latestSalePrice(db(), code + u"X"_s, customer), std::nullopt);
    EXPECT_EQ(sales::latestSalePrice(db(), code, customer + u"X"_s), std::nullopt);
    // In list price mode a cut code would give 100 here.
    EXPECT_EQ(sales::defaultSalePrice(db(), u"0"_s, longCode, customer), Decimal());
}

TEST_F(SaleUnit, TheSaleDropsEmptyLinesRenumbersAndSpreadsTheTax)
{
    header()->appendRow();
    items()->requery();
    header()->setValue(u"ctmno"_s, u"C1"_s);
    header()->setValue(u"tradedate"_s, QDate(2025, 7, 3));
    // The lines are out of order on purpose, and 2.5 is a line put between two others. The blank
    // goods code and the zero quantity must both drop out, which leaves 333 + 333 + 334 = 1000.
    const QList<std::tuple<const char *, const char16_t *, const char *, const char *>> lines{
        {"3", u"G3", "1", "334"},
        {"1", u"G1", "1", "333"},
        {"2", u"", "5", "10"},
        {"2.5", u"G2", "1", "333"},
        {"4", u"G4", "0", "10"}};
    for (const auto &[no, g, q, p] : lines) {
        items()->appendRow();
        items()->setValue(u"line_no"_s, QVariant::fromValue(dec(no)));
        items()->setValue(u"goodno"_s, QString::fromUtf16(g));
        items()->setValue(u"tradeqty"_s, QVariant::fromValue(dec(q)));
        items()->setValue(u"saleprice"_s, QVariant::fromValue(dec(p)));
    }
    struct Case
    {
        int taxmark;
        const char *tax, *tamount, *tax2;
        QStringList shares;
    };
    // With mark 1 the 5 % comes on top: 50 on 1000. Each line's own 5 % rounds to 17, 51 in all,
    // so one line carries 16 to keep the sum at 50. With mark 2 the price includes the tax: 1000 ×
    // 5 / 105 is 47.6, so 48 goes to tax2 and the total stays 1000. With mark 3 there is no tax.
    const Case cases[] = {
        {1, "50", "1050", "0", {u"16"_s, u"17"_s, u"17"_s}},
        {2, "0", "1000", "48", {u"16"_s, u"16"_s, u"16"_s}},
        {3, "0", "1000", "0", {u"0"_s, u"0"_s, u"0"_s}},
    };
    // All cases prepare the same buffers in turn, so the second and third run on lines already
    // cleaned and numbered. The preparation must therefore be repeatable and must overwrite the
    // tax figures of the run before.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.taxmark);
        sales::SalePreparation how;
        how.taxmark = c.taxmark;
        how.rate = Decimal::fromInt(5);
        EXPECT_EQ(sales::prepareSale(*m_session, u"outp_v"_s, u"opitem_v"_s, how).lines, 3);
        EXPECT_EQ(header()->number(u"amount"_s), dec("1000"));
        EXPECT_EQ(header()->number(u"tax"_s), dec(c.tax));
        EXPECT_EQ(header()->number(u"tamount"_s), dec(c.tamount));
        EXPECT_EQ(header()->number(u"tax2"_s), dec(c.tax2));
        // Keyed by line number, so values() lists the lines in number order whatever order the
        // cursor gives. Two lines with the same number would leave one entry too few and fail the
        // comparison.
        QMap<int, QString> byNumber, goods;
        for (bool more = items()->first(); more; more = items()->next()) {
            const int n = int(items()->number(u"line_no"_s).unitsAt(0));
            byNumber[n] = items()->number(u"taxamt"_s).toString(0);
            goods[n] = items()->text(u"goodno"_s);
            // The lines were added without customer or date, so both must have been copied from
            // the header.
            EXPECT_EQ(items()->text(u"ctmno"_s), u"C1"_s);
            EXPECT_EQ(items()->date(u"tradedate"_s), QDate(2025, 7, 3));
        }
        EXPECT_EQ(goods.values(), (QStringList{u"G1"_s, u"G2"_s, u"G3"_s})) << "1, 2.5, 3 become 1, 2, 3";
        EXPECT_EQ(byNumber.values(), c.shares);
    }
}

} // namespace
