// The counter count's save and delete through the document kit's unit, as the window runs them: the shortfall off
// the customer's counter with the new prices, the sales document it bills (OUTP/OPITEM, ctmgkno, stmark 1), the
// lines it folds and completes, the refusals, and a random run of placements, returns and counts against the
// recalculations.

#include "placementfixture.h"

#include "consignment/billedsale.h"
#include "consignment/ctmgckrules.h"
#include "database/rules/tax.h"
#include "support/storedrows.h"

namespace placementtest {
namespace {

namespace rules = database::rules;

// A count line: goods, book and counted quantity, list price, current rate and unit price; the new figures 0.
inline Values countLine(const QString &goods, const char *book, const char *counted, const char *price = "100",
                        const char *odis = "85", const char *oprice = "85")
{
    return {{u"goodno"_s, goods},   {u"qtya"_s, num(book)},     {u"qtyb"_s, num(counted)}, {u"price"_s, num(price)},
            {u"odis"_s, num(odis)}, {u"oprice"_s, num(oprice)}, {u"cost"_s, num("40")}};
}

class CountSave : public PlacementDb
{
protected:
    void SetUp() override
    {
        PlacementDb::SetUp();
        m_counts = consignment::counterCountViews(*m_session);
        rulestest::setMark(u'2', 366, " ");
        rulestest::setMark(u'2', 121, "0");
    }
    engine::ViewCursor *countHeader() { return m_session->viewCursor(m_counts.header); }
    engine::ViewCursor *countLines() { return m_counts.detail(1); }

    struct CountEntry
    {
        QString ctmgkno, ctmno;
        QList<Values> lines;
        QString tradeno = {}; // the sales number taken before the transaction (new counts)
    };
    void typeCount(const CountEntry &e, bool isNew)
    {
        engine::ViewCursor *h = countHeader();
        ASSERT_NO_FATAL_FAILURE(typeHeader(h, u"ctmgkno"_s, u"datadate"_s, e.ctmgkno, e.ctmno, u"W1"_s, isNew));
        h->setValue(u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(rules::TaxAdded)));
        if (isNew)
            h->setValue(u"tradeno"_s, e.tradeno.isEmpty() ? u"S"_s + e.ctmgkno : e.tradeno);
        fill(*countLines(), e.lines);
    }
    documents::DocumentSaveResult saveCount(bool isNew)
    {
        m_refused = consignment::prepareCounterCount(m_counts, 0, 0);
        if (!m_refused.isEmpty())
            return {};
        return documents::saveStockDocument(m_counts, consignment::counterCountRules(m_counts),
                                            consignment::counterCountSaveOptions(isNew));
    }
    void saveCountOk(const CountEntry &e, bool isNew)
    {
        typeCount(e, isNew);
        const documents::DocumentSaveResult r = saveCount(isNew);
        ASSERT_TRUE(r.save.saved) << qPrintable(r.save.code + u' ' + r.save.error + u' ' + r.save.hookMessage);
    }
    documents::DocumentDeleteResult removeCount(const QString &ctmgkno)
    {
        engine::ViewCursor *h = countHeader();
        h->requery();
        EXPECT_TRUE(h->locate(u"ctmgkno"_s, ctmgkno)) << qPrintable(ctmgkno);
        countLines()->requery();
        return documents::deleteStockDocument(m_counts, consignment::counterCountRules(m_counts));
    }
    void putOnCounter(const QString &ctmno, const QString &goods, int quantity)
    {
        exec(u"INSERT INTO CGOODS (ctmno, goodno, tradeqty, price, discrate, saleprice2) "
             u"VALUES (?, ?, ?, 1200000, 800000, 96)"_s,
             {ctmno, goods, quantity * 1000});
    }
    std::string rows(const QString &table, const QStringList &fields)
    {
        return testsupport::storedRows(db(), table, fields);
    }
    // The counter rows: customer, goods, quantity, list price, rate, unit price.
    std::string counters()
    {
        return rows(u"CGOODS"_s, {u"ctmno"_s, u"goodno"_s, u"tradeqty"_s, u"price"_s, u"discrate"_s, u"saleprice2"_s});
    }
    // The sales documents (number, count, customer, mark, amount, tax, total, lines) and their lines.
    std::string generated()
    {
        return rows(u"OUTP"_s, {u"tradeno"_s, u"ctmgkno"_s, u"ctmno"_s, u"stmark"_s, u"amount"_s, u"tax"_s,
                                u"tamount"_s, u"imaxno"_s}) +
               " | " +
               rows(u"OPITEM"_s, {u"tradeno"_s, u"line_no"_s, u"goodno"_s, u"tradeqty"_s, u"saleprice"_s,
                                  u"saleprice2"_s, u"discrate"_s, u"cost"_s});
    }

    framework::DocumentViews m_counts;
    QString m_refused; // the field that refused its value at the last save's preparation (empty: none)
};

// Counted 3 of 5: the counter holds 3 with the new prices, the sale bills 2; counted 4 on edit: 4 under the same
// sales number; the delete gives the shortfall back and leaves the prices.
TEST_F(CountSave, TheShortfallComesOffTheCounterIsBilledAndComesBackOnDelete)
{
    addGoods(u"G1"_s, "10");
    putOnCounter(u"C1"_s, u"G1"_s, 5);
    Values line = countLine(u"G1"_s, "5", "3");
    line << std::pair{u"newdis"_s, num("90")} << std::pair{u"price1"_s, num("110")};
    ASSERT_NO_FATAL_FAILURE(saveCountOk({u"K1"_s, u"C1"_s, {line}}, true));
    // newpri from the list price at the current rate: 100 × 85 %.
    EXPECT_EQ(counters(), "C1:G1:3:110:90:85");
    EXPECT_EQ(generated(), "SK1:K1:C1:1:170:9:179:1 | SK1:1:G1:2:85:100:85:40");
    EXPECT_EQ(rows(u"CTMGCHK"_s, {u"tradeno"_s, u"totqty"_s, u"amount"_s, u"tax"_s, u"tamount"_s}), "SK1:2:170:9:179");
    EXPECT_EQ(rows(u"CGKITEM"_s, {u"ctmgkno"_s, u"ctmno"_s, u"tradeno"_s, u"line_no"_s, u"taxamt"_s, u"taxrate"_s}),
              "K1:C1:SK1:1:9:5");

    typeCount({u"K1"_s, u"C1"_s, {countLine(u"G1"_s, "5", "4")}}, false);
    countHeader()->setValue(u"tradeno"_s, u"OTHER"_s);
    ASSERT_TRUE(saveCount(false).save.saved);
    EXPECT_EQ(counter(u"C1"_s, u"G1"_s), dec("4"));
    EXPECT_EQ(generated(), "SK1:K1:C1:1:85:4:89:1 | SK1:1:G1:1:85:100:85:40");
    EXPECT_EQ(total(u"G1"_s), dec("10")) << "GOODS does not move";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM DGOODS"_s), 0);

    ASSERT_TRUE(removeCount(u"K1"_s).del.deleted);
    EXPECT_EQ(counters(), "C1:G1:5:100:85:85") << "the quantity comes back, the prices stay";
    EXPECT_EQ(generated(), " | ");
}

// Every kept line is billed, a zero or negative shortfall too; a goods not on the counter gets a row holding the
// negative shortfall; two lines of one goods fold into one; a zero new list price keeps the list price.
// A shortfall of 100,000 at 100,000 makes a subtotal wider than CTMGCHK.amount: the preparation names it and the
// save is refused; nothing is stored and the counter keeps its quantity.
TEST_F(CountSave, ASubtotalWiderThanItsFieldRefusesTheSave)
{
    addGoods(u"G1"_s, "10");
    putOnCounter(u"C1"_s, u"G1"_s, 5);
    const std::string before = counters();
    typeCount({u"K1"_s, u"C1"_s, {countLine(u"G1"_s, "100000", "0", "100", "85", "100000")}}, true);
    EXPECT_FALSE(saveCount(true).save.saved);
    EXPECT_EQ(m_refused, u"amount"_s);
    EXPECT_EQ(counters(), before);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CTMGCHK"_s) + count(u"SELECT COUNT(*) FROM CGKITEM"_s) +
                  count(u"SELECT COUNT(*) FROM OUTP"_s),
              0);
    EXPECT_EQ(countLines()->rowCount(), 1);
}

// The preparation stops at the first value a field refuses and names that field; nothing after it is written, in
// the header or in any line. A list price of 999,999,999 at 200 % makes a new unit price wider than newpri on the
// second line: the first line has its new figures, the second its new discount (written before) but neither its new
// unit price nor its new list price, the header no totals and no line its number. The thousandth line's number is
// wider than line_no: the header has its totals, the lines before it their numbers, tax shares and the header's
// values, the thousandth none of them.
TEST_F(CountSave, ThePreparationStopsAtTheFirstValueItsFieldRefuses)
{
    struct Case
    {
        const char *name;
        QList<Values> lines;
        QString refused;
        std::string header; // totqty:amount
        // Of the first, the second, the next to last and the last line: newdis:newpri:price1:line_no:taxrate:ctmno.
        std::string lines4;
    };
    QList<Values> many;
    for (int l = 0; l < 1000; ++l)
        many << countLine(QString::asprintf("G%04d", l), "1", "0", "10", "80", "8");
    const Case cases[] = {
        {"a new unit price too wide",
         {countLine(u"G1"_s, "5", "3"), countLine(u"G2"_s, "5", "3", "999999999", "200", "100")},
         u"newpri"_s,
         "0:0",
         "85:85:100:0:0: 200:0:0:0:0: 85:85:100:0:0: 200:0:0:0:0:"},
        {"the thousandth line's number", many, u"line_no"_s, "1000:8000",
         "80:8:10:1:5:C1 80:8:10:2:5:C1 80:8:10:999:5:C1 80:8:10:0:0:"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        typeCount({u"K1"_s, u"C1"_s, c.lines}, true);
        EXPECT_EQ(consignment::prepareCounterCount(m_counts, 0, 0), c.refused);
        engine::ViewCursor *h = countHeader();
        EXPECT_EQ((h->number(u"totqty"_s).toString(0) + u':' + h->number(u"amount"_s).toString(0)).toStdString(),
                  c.header);
        engine::ViewCursor *d = countLines();
        const int last = int(d->rowCount()) - 1;
        QStringList shown;
        for (const int at : {0, 1, last - 1, last}) {
            ASSERT_TRUE(d->goPosition(at));
            QStringList f;
            for (const QString &n : {u"newdis"_s, u"newpri"_s, u"price1"_s, u"line_no"_s, u"taxrate"_s})
                f << d->number(n).toString(0);
            shown << f.join(u':') + u':' + d->text(u"ctmno"_s);
        }
        EXPECT_EQ(shown.join(u' ').toStdString(), c.lines4);
        h->tableRevert(true);
        d->tableRevert(true);
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CTMGCHK"_s) + count(u"SELECT COUNT(*) FROM CGKITEM"_s), 0);
}

// The totals and the lines' tax shares the preparation writes are the tax of the lines it leaves, as the window's
// tax reads them (counterCountTax): the blank line dropped, the second line of a goods folded into the first, a
// negative and a zero shortfall, under each tax kind and with the tax typed. By hand: 2 × 85 folded to 1 × 85, then
// −2 × 33 and 7 × 13 make 110, whose 5 % is 6 added (5.5 in whole units) or 5 within it (kept in tax2); the
// shortfalls 1 − 2 + 7 + 0 make totqty 6.
TEST_F(CountSave, ThePreparedTotalsAndTaxSharesAreTheTaxOfTheLinesLeft)
{
    struct Case
    {
        const char *name;
        int taxmark;
        const char *typed;  // the tax typed into the header; nullptr: the settings do not let it be typed
        std::string header; // totqty:amount:tax:tamount:tax2
    };
    const Case cases[] = {
        {"tax added", rules::TaxAdded, nullptr, "6:110:6:116:0"},
        {"tax included", rules::TaxIncluded, nullptr, "6:110:0:110:5"},
        {"exempt", rules::TaxExempt, nullptr, "6:110:0:110:0"},
        {"tax added, typed", rules::TaxAdded, "9", "6:110:9:119:0"},
    };
    const QList<Values> lines = {countLine(u"G1"_s, "5", "3"),
                                 countLine(u"G1"_s, "0", "1", "100", "85", "40"),
                                 countLine(QString(), "9", "0", "100", "85", "50"),
                                 countLine(u"G2"_s, "1", "3", "100", "85", "33"),
                                 countLine(u"G3"_s, "7", "0", "100", "85", "13"),
                                 countLine(u"G4"_s, "2", "2", "100", "85", "17")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rulestest::setMark(u'2', 121, c.typed ? "1" : "0");
        typeCount({u"K1"_s, u"C1"_s, lines}, true);
        engine::ViewCursor *h = countHeader();
        h->setValue(u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(c.taxmark)));
        if (c.typed)
            h->setValue(u"tax"_s, num(c.typed));
        ASSERT_EQ(consignment::prepareCounterCount(m_counts, 0, 0), QString());
        QStringList header;
        for (const QString &f : {u"totqty"_s, u"amount"_s, u"tax"_s, u"tamount"_s, u"tax2"_s})
            header << h->number(f).toString(0);
        EXPECT_EQ(header.join(u':').toStdString(), c.header);
        engine::ViewCursor *d = countLines();
        const rules::TaxResult t = consignment::counterCountTax(*h, *d, 0);
        EXPECT_EQ(h->number(u"amount"_s), t.amount);
        EXPECT_EQ(h->number(u"tax"_s), t.tax);
        EXPECT_EQ(h->number(u"tamount"_s), t.tamount);
        EXPECT_EQ(h->number(u"tax2"_s), t.tax2);
        ASSERT_EQ(t.taxamt.size(), size_t(4)) << "G1 folded, the blank line dropped";
        size_t i = 0;
        for (bool more = d->first(); more; more = d->next(), ++i)
            EXPECT_EQ(d->number(u"taxamt"_s), t.taxamt.at(i)) << "line " << i;
        h->tableRevert(true);
        d->tableRevert(true);
    }
}

// The generated sale built inside the unit takes each kept line's goods and shortfall from the viewed version the
// unit read: the same sale as one read from the lines alone (a blank line skipped, a code with a leading blank, a
// zero and a negative shortfall). A version of other lines (one line fewer) is not taken: the sale is the lines' own.
TEST_F(CountSave, TheGeneratedSaleFromTheViewedVersionIsTheOneReadFromTheLines)
{
    typeCount({u"K1"_s,
               u"C1"_s,
               {countLine(u"G1"_s, "5", "3"), countLine(QString(), "9", "0"), countLine(u" G2"_s, "1", "3"),
                countLine(u"G3"_s, "4", "4", "100", "80", "77")}},
              true);
    const documents::DocumentKindRules kind = consignment::counterCountRules(m_counts);
    const rules::GeneratedSale read = consignment::generatedSaleOfCount(m_counts, u"S1"_s);
    ASSERT_EQ(generatedLines(read), "G1:2.000:100.0000:85.0000:40.0000:85.0000::0.0000::0.0000 "
                                    " G2:-2.000:100.0000:85.0000:40.0000:85.0000::0.0000::0.0000 "
                                    "G3:0.000:100.0000:77.0000:40.0000:80.0000::0.0000::0.0000");
    const documents::DocumentContent now = documents::viewedDocument(m_counts, kind);
    EXPECT_EQ(generatedLines(consignment::generatedSaleOfCount(m_counts, u"S1"_s, &now)), generatedLines(read));

    documents::DocumentContent fewer = now;
    fewer.lines.pop_back();
    EXPECT_EQ(generatedLines(consignment::generatedSaleOfCount(m_counts, u"S1"_s, &fewer)), generatedLines(read));
}

TEST_F(CountSave, EveryGoodsBecomesOneSalesLineAndOneCounterMove)
{
    for (const QString &g : {u"G1"_s, u"G2"_s, u"G3"_s, u"G4"_s})
        addGoods(g, "0");
    putOnCounter(u"C1"_s, u"G1"_s, 5);
    putOnCounter(u"C1"_s, u"G2"_s, 2);
    putOnCounter(u"C1"_s, u"G3"_s, 6);
    ASSERT_NO_FATAL_FAILURE(
        saveCountOk({u"K1"_s,
                     u"C1"_s,
                     {countLine(u"G1"_s, "5", "5"), countLine(u"G2"_s, "2", "3"), countLine(u"G3"_s, "6", "1"),
                      countLine(QString(), "9", "0"), countLine(u"G3"_s, "6", "2"), countLine(u"G4"_s, "0", "1")}},
                    true));
    EXPECT_EQ(counters(), "C1:G1:5:100:85:85 C1:G2:3:100:85:85 C1:G3:3:100:85:85 C1:G4:1:100:85:85");
    EXPECT_EQ(rows(u"OPITEM"_s, {u"line_no"_s, u"goodno"_s, u"tradeqty"_s}), "1:G1:0 2:G2:-1 3:G3:3 4:G4:-1");
    EXPECT_EQ(rows(u"CGKITEM"_s, {u"goodno"_s, u"qtyb"_s, u"price1"_s}), "G1:5:100 G2:3:100 G3:3:100 G4:1:100");
}

// Editing a count moves its effect from the stored customer's counter to the new one's.
TEST_F(CountSave, AnEditGivesTheStoredShortfallBackToTheStoredCustomer)
{
    addGoods(u"G1"_s, "0");
    putOnCounter(u"C1"_s, u"G1"_s, 5);
    putOnCounter(u"C2"_s, u"G1"_s, 5);
    ASSERT_NO_FATAL_FAILURE(saveCountOk({u"K1"_s, u"C1"_s, {countLine(u"G1"_s, "5", "3")}}, true));
    ASSERT_NO_FATAL_FAILURE(saveCountOk({u"K1"_s, u"C2"_s, {countLine(u"G1"_s, "5", "1")}}, false));
    EXPECT_EQ(counter(u"C1"_s, u"G1"_s), dec("5"));
    EXPECT_EQ(counter(u"C2"_s, u"G1"_s), dec("1"));
    EXPECT_EQ(rows(u"OUTP"_s, {u"ctmno"_s, u"tamount"_s}), "C2:357");
}

// A sales document of the number that this count did not make is never overwritten: the save fails, nothing
// moves, every entry stays.
TEST_F(CountSave, ASalesNumberTakenElsewhereFailsTheSaveAndMovesNothing)
{
    addGoods(u"G1"_s, "0");
    putOnCounter(u"C1"_s, u"G1"_s, 5);
    for (const QString &owner : {QString(), u"K7"_s}) {
        SCOPED_TRACE(owner.toStdString());
        exec(u"DELETE FROM OUTP"_s);
        exec(u"INSERT INTO OUTP (tradeno, ctmgkno, amount) VALUES ('S1', ?, 990000)"_s, {owner});
        const auto before = stockFigures();
        typeCount({u"K1"_s, u"C1"_s, {countLine(u"G1"_s, "5", "3")}, u"S1"_s}, true);
        EXPECT_FALSE(saveCount(true).save.saved);
        EXPECT_EQ(stockFigures(), before);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM CTMGCHK"_s) + count(u"SELECT COUNT(*) FROM CGKITEM"_s) +
                      count(u"SELECT COUNT(*) FROM OPITEM"_s),
                  0);
        EXPECT_EQ(rows(u"OUTP"_s, {u"ctmgkno"_s, u"amount"_s}), (owner + u":990"_s).toStdString());
        EXPECT_EQ(countLines()->rowCount(), 1);
        EXPECT_EQ(countHeader()->text(u"ctmgkno"_s).trimmed(), u"K1"_s);
        countHeader()->tableRevert(true);
        countLines()->tableRevert(true);
    }
}

// The delete is refused while the sales document is settled or posted, and nothing moves.
TEST_F(CountSave, TheDeleteIsRefusedWhileTheSalesDocumentIsSettledOrPosted)
{
    addGoods(u"G1"_s, "0");
    putOnCounter(u"C1"_s, u"G1"_s, 5);
    ASSERT_NO_FATAL_FAILURE(saveCountOk({u"K1"_s, u"C1"_s, {countLine(u"G1"_s, "5", "3")}}, true));
    for (const QString &set : {u"moneypay = 1"_s, u"discount = 1"_s, u"accno = 'V1'"_s}) {
        SCOPED_TRACE(set.toStdString());
        exec(u"UPDATE OUTP SET "_s + set);
        const documents::DocumentDeleteResult d = removeCount(u"K1"_s);
        EXPECT_FALSE(d.del.deleted);
        EXPECT_EQ(d.refusal, u"S 此銷貨單已沖帳或已轉帳,不可刪除"_s);
        EXPECT_EQ(counter(u"C1"_s, u"G1"_s), dec("3"));
        exec(u"UPDATE OUTP SET moneypay = 0, discount = 0, accno = ''"_s);
    }
    ASSERT_TRUE(removeCount(u"K1"_s).del.deleted);
    EXPECT_EQ(counter(u"C1"_s, u"G1"_s), dec("5"));
}

// The refusals before any number is taken, and the sales number: taken for a count without one, in the header and
// every line, never for one that has it.
TEST_F(CountSave, TheSaveRefusalsComeFirstAndTheSalesNumberIsTakenOnce)
{
    using runtime::NumberStyle;
    const runtime::StyleChoice typed{NumberStyle::Typed, {}, {}};
    const runtime::StyleChoice continuous{NumberStyle::Continuous, u"S"_s, {}};
    struct Case
    {
        runtime::StyleChoice count, sales;
        bool isNew;
        QString number;
        QDate date;
        QString refusal;
    };
    const QDate day(2026, 12, 21);
    const Case cases[] = {
        {continuous, typed, true, u"K1"_s, day, u"S 銷貨單號請設定為流水號"_s},
        {typed, continuous, true, QString(), day, u"S 盤點單號無法為空白,故不可存檔"_s},
        {continuous, continuous, false, QString(), day, u"S 盤點單號無法為空白,故不可存檔"_s},
        {continuous, continuous, true, QString(), day, QString()}, // numbered at the save
        {typed, continuous, true, u"K1"_s, QDate(), u"X盤點日期未輸入"_s},
        {typed, continuous, true, u"K1"_s, day, QString()},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n++);
        typeCount({c.number, u"C1"_s, {countLine(u"G1"_s, "5", "3")}}, true);
        countHeader()->setValue(u"datadate"_s, c.date);
        EXPECT_EQ(consignment::countSaveRefusal(m_counts, c.count, c.sales, c.isNew), c.refusal);
        countHeader()->tableRevert(true);
        countLines()->tableRevert(true);
    }

    exec(u"DELETE FROM STSEQNO"_s);
    exec(u"INSERT INTO STSEQNO (outseqno) VALUES ('S00007')"_s);
    typeCount({u"K1"_s, u"C1"_s, {countLine(u"G1"_s, "5", "3"), countLine(u"G2"_s, "1", "1")}}, true);
    countHeader()->setValue(u"tradeno"_s, QString());
    ASSERT_TRUE(consignment::takeSalesNumber(*m_session, m_counts, continuous, u"datadate"_s));
    EXPECT_EQ(countHeader()->text(u"tradeno"_s).trimmed(), u"S00008"_s);
    for (bool more = countLines()->first(); more; more = countLines()->next())
        EXPECT_EQ(countLines()->text(u"tradeno"_s).trimmed(), u"S00008"_s);
    EXPECT_FALSE(consignment::takeSalesNumber(*m_session, m_counts, continuous, u"datadate"_s));
    EXPECT_EQ(countHeader()->text(u"tradeno"_s).trimmed(), u"S00008"_s);
}

// A count's stored line numbers hold 999 lines: more goods than that are refused before any number is taken, as
// the save would fail inside its transaction; the lines of one goods count once, as the save folds them.
TEST_F(CountSave, MoreThan999GoodsAreRefusedBeforeAnyNumber)
{
    const runtime::StyleChoice continuous{runtime::NumberStyle::Continuous, u"S"_s, {}};
    struct Case
    {
        int goods;
        bool repeated; // one goods typed on a second line
        bool refused;
    };
    for (const Case &c : {Case{999, true, false}, Case{1000, false, true}}) {
        SCOPED_TRACE(c.goods);
        QList<Values> lines;
        for (int i = 0; i < c.goods; ++i)
            lines << countLine(u"G%1"_s.arg(i), "1", "1");
        if (c.repeated)
            lines << countLine(u"G0"_s, "1", "1");
        typeCount({u"K1"_s, u"C1"_s, lines}, true);
        EXPECT_EQ(consignment::countSaveRefusal(m_counts, continuous, continuous, true),
                  c.refused ? u"S 盤點明細超過999筆,請分成多張盤點單"_s : QString());
        countHeader()->tableRevert(true);
        countLines()->tableRevert(true);
    }
}

// A count dated on or before the closing date may be neither edited nor deleted.
TEST_F(CountSave, ACountOnOrBeforeTheClosingDateIsRefused)
{
    rulestest::setMark(u'1', 31, "2");
    struct Case
    {
        const char *closing; // as the settings keep it: the era year in four digits
        QDate date;
        const char *shown; // the closing date as the date boxes show it; null: not refused
    };
    const Case cases[] = {
        {"          ", QDate(2026, 12, 21), nullptr},      {"0115/12/20", QDate(2026, 12, 21), nullptr},
        {"0115/12/21", QDate(2026, 12, 21), "2026/12/21"}, {"0116/01/05", QDate(2026, 12, 21), "2027/01/05"},
        {"0115/02/30", QDate(2026, 1, 1), nullptr}, // an impossible closing date counts as none
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.closing);
        rulestest::setMark(u'3', 278, c.closing);
        const QString shown = QString::fromLatin1(c.shown);
        EXPECT_EQ(consignment::closedCountRefusal(c.date, false),
                  c.shown ? u"S日期小於關帳日("_s + shown + u")無法修改"_s : QString());
        EXPECT_EQ(consignment::closedCountRefusal(c.date, true),
                  c.shown ? u"S日期小於關帳日("_s + shown + u")無法刪除"_s : QString());
    }
}

// Random saves, edits (quantities, customer, goods) and deletes of placements, counter returns and counts leave
// GOODS, DGOODS and CGOODS as the recalculations rebuild them, and every stored count has exactly its one sales
// document with one line per count line.
TEST_F(CountSave, AnyRunWithCountsLeavesWhatTheRecalculationsRebuild)
{
    const RunKind counts{u"K"_s,
                         [](const QString &goods, std::mt19937 &rng) {
                             const QByteArray book = QByteArray::number(int(rng() % 9) + 1);
                             return countLine(goods, book.constData(),
                                              QByteArray::number(int(rng() % 9) + 1).constData());
                         },
                         [this](const QString &number, const QString &ctmno, const QList<Values> &lines, bool isNew) {
                             saveCountOk({number, ctmno, lines}, isNew);
                         },
                         [this](const QString &number) { ASSERT_TRUE(removeCount(number).del.deleted); }};
    randomRun(17, 60, counts, [this] {
        expectAsRebuilt(QString(), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP o JOIN CTMGCHK c ON c.tradeno = o.tradeno AND "
                        u"c.ctmgkno = o.ctmgkno WHERE o.stmark = 1"_s),
                  count(u"SELECT COUNT(*) FROM CTMGCHK"_s));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP"_s), count(u"SELECT COUNT(*) FROM CTMGCHK"_s));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM OPITEM"_s), count(u"SELECT COUNT(*) FROM CGKITEM"_s));
    });
}

} // namespace
} // namespace placementtest
