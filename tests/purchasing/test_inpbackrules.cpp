// The purchase return's rules beside its window: New's defaults, the supplier's fills, the unit price of a line
// (leaving the goods, entering the price cell) and the loading of a purchase, by the supplier's list or by its
// typed number, with the clerk's answer before anything changes.
#include "returnfixture.h"

#include "runtime/dates.h"

using namespace purchasetest;

namespace {

class ReturnRules : public ReturnDb
{
protected:
    void SetUp() override
    {
        ReturnDb::SetUp();
        exec(u"INSERT INTO SUP (supno, supname, addresss, debtday) VALUES ('S1', '大成五金', '台中市五權路3號', 25), "
             u"('S2', '東方行', '高雄市中正路8號', 0)"_s);
        exec(u"INSERT INTO GOODS (goodno, cost) VALUES ('A', 900000), ('B', 300000), ('C', 0)"_s); // 90, 30, 0
    }
    // A stored purchase: its header and lines (goods, quantity, price) numbered 1, 2, 3 ….
    void purchase(const QString &tradeno, const QString &supno, const QDate &date,
                  const QList<std::pair<QString, const char *>> &lines, const char *price = "0")
    {
        exec(u"INSERT INTO INP (tradeno, supno, tradedate, curtype, exrate, addresss, taxrate, tamount) "
             u"VALUES (?, ?, ?, 'USD', 300000, '舊地址', 0, 10000)"_s,
             {tradeno, supno, date});
        int n = 0;
        for (const auto &[goods, qty] : lines)
            exec(u"INSERT INTO IPITEM (tradeno, supno, tradedate, line_no, goodno, tradeqty, saleprice, rem) "
                 u"VALUES (?, ?, ?, ?, ?, ?, ?, '原備註')"_s,
                 {tradeno, supno, date, (++n) * 10, goods, qlonglong(dec(qty).unitsAt(3)),
                  qlonglong(dec(price).unitsAt(4))});
    }
    void newReturn()
    {
        returnHeader()->appendRow();
        returnLines()->requery();
    }
    // The grid as "line_no:goods:qty:price" for the rows with goods, and the number of rows.
    std::pair<std::string, qint64> grid()
    {
        engine::ViewCursor *d = returnLines();
        QStringList out;
        for (bool more = d->first(); more; more = d->next())
            if (!d->text(u"goodno"_s).trimmed().isEmpty())
                out << plain(d->number(u"line_no"_s)) + u':' + d->text(u"goodno"_s).trimmed() + u':' +
                           plain(d->number(u"tradeqty"_s)) + u':' + plain(d->number(u"saleprice"_s));
        return {out.join(u' ').toStdString(), d->rowCount()};
    }
    purchasing::PurchaseLoad load(const QString &tradeno, purchasing::PurchaseRoad road, bool answer = true,
                                  bool *asked = nullptr)
    {
        return purchasing::loadPurchase(
            m_returnViews, tradeno, road,
            [&] {
                if (asked)
                    *asked = true;
                return answer;
            },
            {2, 0}, QDate(2026, 3, 7));
    }
};

TEST_F(ReturnRules, ANewReturnStartsWithTheSettingsDefaults)
{
    rulestest::setMark(u'1', 279, "1");
    rulestest::setMark(u'1', 335, "   ");
    rulestest::setMark(u'3', 90, "    7");
    newReturn();
    purchasing::startNewPurchaseReturn(*returnHeader(), runtime::NumberStyle::YearMonth, QDate(2026, 3, 7));
    EXPECT_EQ(returnHeader()->number(u"taxmark"_s), dec("2"));
    EXPECT_EQ(returnHeader()->number(u"paymark"_s), dec("1"));
    EXPECT_EQ(returnHeader()->text(u"curtype"_s).trimmed(), u"NTD"_s);
    EXPECT_EQ(returnHeader()->number(u"exrate"_s), dec("1"));
    EXPECT_EQ(returnHeader()->number(u"taxrate"_s), dec("7"));
    EXPECT_EQ(returnHeader()->date(u"tradedate"_s), QDate(2026, 3, 7));
}

// A known supplier fills an empty address with its own and an unset billing month; one not on file changes
// nothing.
TEST_F(ReturnRules, TheSupplierFillsAddressAndMonthOnlyWhileEmpty)
{
    newReturn();
    engine::ViewCursor *h = returnHeader();
    h->setValue(u"tradedate"_s, QDate(2026, 3, 26));
    EXPECT_FALSE(purchasing::takeReturnSupplier(db(), *h, u"S9"_s, QDate(2026, 3, 7)));
    EXPECT_EQ(h->text(u"addresss"_s).trimmed(), QString());
    ASSERT_TRUE(purchasing::takeReturnSupplier(db(), *h, u"S1"_s, QDate(2026, 3, 7)));
    EXPECT_EQ(h->text(u"addresss"_s).trimmed(), u"台中市五權路3號"_s);
    const QString month = h->text(u"monthsec"_s);
    EXPECT_EQ(month, runtime::getdebtm(25, QDate(2026, 3, 26)));
    ASSERT_TRUE(purchasing::takeReturnSupplier(db(), *h, u"S2"_s, QDate(2026, 3, 7)));
    EXPECT_EQ(h->text(u"addresss"_s).trimmed(), u"台中市五權路3號"_s);
    EXPECT_EQ(h->text(u"monthsec"_s), month);
}

// Leaving the goods by 1/291, in the return's currency, from the supplier's history; entering the price cell
// gives the cost in the return's currency as well. A line that has a price keeps it.
TEST_F(ReturnRules, TheUnitPriceOfALine)
{
    purchase(u"P1"_s, u"S1"_s, QDate(2026, 1, 5), {{u"A"_s, "1"}}, "80");
    purchase(u"P2"_s, u"S1"_s, QDate(2026, 2, 1), {{u"A"_s, "1"}}, "75");
    purchase(u"P3"_s, u"S2"_s, QDate(2026, 3, 1), {{u"A"_s, "1"}}, "99");
    struct Case
    {
        const char *name, *mode;
        QString goodno, supno;
        const char *exrate, *leaving, *entering;
    };
    const Case cases[] = {
        {"the cost", "0", u"A"_s, u"S1"_s, "1", "90", "90"},
        {"the cost at rate 30", "0", u"A"_s, u"S1"_s, "30", "3", "3"},
        {"a rate of 0 counts as 1", "0", u"A"_s, u"S1"_s, "0", "90", "90"},
        {"the supplier's latest", "1", u"A"_s, u"S1"_s, "30", "75", "3"},
        {"never bought from this supplier: 0, then the cost on entering the price", "1", u"B"_s, u"S1"_s, "1", "0",
         "30"},
        {"no default on leaving the goods", "2", u"A"_s, u"S1"_s, "1", "0", "90"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rulestest::setMark(u'1', 291, c.mode);
        EXPECT_EQ(purchasing::defaultReturnPrice(db(), c.goodno, c.supno, dec(c.exrate), 2), dec(c.leaving));
        EXPECT_EQ(purchasing::priceOnEnteringPrice(db(), c.goodno, dec(c.exrate), dec("0"), 2), dec(c.entering));
        EXPECT_EQ(purchasing::priceOnEnteringPrice(db(), c.goodno, dec(c.exrate), dec("12.5"), 2), dec("12.5"));
    }
}

TEST_F(ReturnRules, TheSupplierPurchasesInDateOrder)
{
    purchase(u"P2"_s, u"S1"_s, QDate(2026, 2, 1), {{u"A"_s, "1"}});
    purchase(u"P1"_s, u"S1"_s, QDate(2026, 1, 5), {{u"A"_s, "1"}});
    purchase(u"P3"_s, u"S2"_s, QDate(2026, 1, 1), {{u"A"_s, "1"}});
    const auto list = purchasing::supplierPurchases(db(), u"S1"_s);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].tradeno, u"P1"_s);
    EXPECT_EQ(list[1].tradeno, u"P2"_s);
    EXPECT_EQ(list[0].supname, u"大成五金"_s);
    EXPECT_EQ(list[0].tamount, dec("1"));
    EXPECT_TRUE(purchasing::supplierPurchases(db(), u"S9"_s).empty());
}

// Both roads: by the supplier's list, the header stays and zero prices take the default; by the typed number,
// the header takes the purchase's supplier, currency, rate and address and the prices stay as they are. Either
// way 3 lines and "00" blank lines give 23 rows numbered 1 to 23, the rate is the purchase's in effect, and
// nothing is written.
TEST_F(ReturnRules, LoadingAPurchaseByEitherRoad)
{
    purchase(u"P1"_s, u"S2"_s, QDate(2026, 2, 1), {{u"A"_s, "2"}, {u"B"_s, "3"}, {u"C"_s, "4"}});
    exec(u"UPDATE IPITEM SET saleprice = 100000 WHERE goodno = 'B'"_s); // 10
    rulestest::setMark(u'1', 291, "0");
    rulestest::setMark(u'3', 35, "00");
    const qlonglong written = count(u"SELECT total_changes()"_s);
    struct Case
    {
        const char *name;
        purchasing::PurchaseRoad road;
        QString supno, curtype;
        const char *exrate;
        std::string lines;
        const char *amount;
    };
    const Case cases[] = {
        {"from the supplier's list at the return's rate 3", purchasing::PurchaseRoad::SupplierList, u"S1"_s, u"NTD"_s,
         "3", "1:A:2:30 2:B:3:10 3:C:4:0", "90"},
        {"by the typed number", purchasing::PurchaseRoad::TypedNumber, u"S2"_s, u"USD"_s, "30",
         "1:A:2:0 2:B:3:10 3:C:4:0", "30"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        newReturn();
        engine::ViewCursor *h = returnHeader();
        if (c.road == purchasing::PurchaseRoad::SupplierList) {
            h->setValue(u"supno"_s, u"S1"_s);
            h->setValue(u"curtype"_s, u"NTD"_s);
            h->setValue(u"exrate"_s, num("3"));
            h->setValue(u"addresss"_s, u"我的地址"_s);
        }
        bool asked = false;
        const purchasing::PurchaseLoad r = load(u"P1"_s, c.road, true, &asked);
        EXPECT_TRUE(r.loaded) << qPrintable(r.message);
        EXPECT_FALSE(asked) << "an empty grid is not asked about";
        EXPECT_EQ(h->text(u"otradeno"_s).trimmed(), u"P1"_s);
        EXPECT_EQ(h->text(u"supno"_s).trimmed(), c.supno);
        EXPECT_EQ(h->text(u"curtype"_s).trimmed(), c.curtype);
        EXPECT_EQ(h->number(u"exrate"_s), dec(c.exrate));
        EXPECT_EQ(h->number(u"taxrate"_s), dec("5")) << "a stored 0 is 5 % in effect";
        EXPECT_EQ(h->number(u"amount"_s), dec(c.amount));
        EXPECT_EQ(grid(), std::make_pair(c.lines, qint64(23)));
        engine::ViewCursor *d = returnLines();
        ASSERT_TRUE(d->goPosition(22));
        EXPECT_EQ(d->number(u"line_no"_s), dec("23"));
        d->first();
        EXPECT_EQ(d->text(u"rem"_s).trimmed(), u"原備註"_s) << "fields come over by name";
        if (c.road == purchasing::PurchaseRoad::TypedNumber) {
            EXPECT_EQ(h->text(u"addresss"_s).trimmed(), u"舊地址"_s);
            EXPECT_EQ(h->text(u"monthsec"_s), runtime::getdebtm(0, QDate(2026, 3, 7)));
        } else {
            EXPECT_EQ(h->text(u"addresss"_s).trimmed(), u"我的地址"_s);
        }
        returnLines()->tableRevert(true);
        h->tableRevert(true);
    }
    EXPECT_EQ(count(u"SELECT total_changes()"_s), written) << "INP and IPITEM are only read";
}

// Lines on the grid: the clerk is asked first; No leaves the header and the lines as they were. A purchase not
// on file is refused with "S 無資料".
TEST_F(ReturnRules, LoadingOverLinesAsksFirst)
{
    purchase(u"P1"_s, u"S2"_s, QDate(2026, 2, 1), {{u"A"_s, "2"}});
    typeReturn({u"R1"_s, u"W1"_s, {{u"B"_s, "1", "7"}}}, true);
    engine::ViewCursor *h = returnHeader();
    bool asked = false;
    purchasing::PurchaseLoad r = load(u"P1"_s, purchasing::PurchaseRoad::TypedNumber, false, &asked);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(r.loaded);
    EXPECT_EQ(r.message, QString());
    EXPECT_EQ(h->text(u"supno"_s).trimmed(), u"S1"_s);
    EXPECT_EQ(h->text(u"otradeno"_s).trimmed(), QString());
    EXPECT_EQ(h->text(u"curtype"_s).trimmed(), u"NTD"_s);
    EXPECT_EQ(grid(), std::make_pair(std::string("1:B:1:7"), qint64(1)));

    r = load(u"P9"_s, purchasing::PurchaseRoad::TypedNumber);
    EXPECT_FALSE(r.loaded);
    EXPECT_EQ(r.message, u"S 無資料"_s);
    EXPECT_EQ(grid(), std::make_pair(std::string("1:B:1:7"), qint64(1)));

    rulestest::setMark(u'3', 35, " 2");
    r = load(u"P1"_s, purchasing::PurchaseRoad::TypedNumber, true);
    EXPECT_TRUE(r.loaded);
    EXPECT_EQ(grid(), std::make_pair(std::string("1:A:2:0"), qint64(3)));
    EXPECT_EQ(h->text(u"supno"_s).trimmed(), u"S2"_s);
}

} // namespace
