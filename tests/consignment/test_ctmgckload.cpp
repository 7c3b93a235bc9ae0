// The defaults of a counter count's line: the count's price option over both the current and the new discount
// and unit price, only zeros filled, and the facts read for a customer's goods.

#include "consignment/ctmgckload.h"
#include "database/rulesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using engine::Decimal;
using rulestest::dec;
namespace rules = database::rules;

namespace {

struct CountCase
{
    const char *name;
    char option;
    int priceDecimals;
    // facts: list price, customer discount, dealer level, dealer price, goods discount, latest price, counter
    // discount
    const char *list, *customer;
    int level;
    const char *dealer, *goods, *latest, *counter;
    // the line before: price, odis, oprice, newdis, newpri; and after
    const char *before[5];
    const char *after[5];
};

void PrintTo(const CountCase &c, std::ostream *os)
{
    *os << c.name;
}

class CountLineDefaults : public ::testing::TestWithParam<CountCase>
{
};

TEST_P(CountLineDefaults, BothPairsByTheOption)
{
    const CountCase &c = GetParam();
    rules::ConsignmentPriceRule rule;
    rule.option = QChar::fromLatin1(c.option);
    rule.priceDecimals = c.priceDecimals;
    rule.wholeMissingDiscount = true;
    consignment::CountLineFacts facts;
    facts.prices.listPrice = dec(c.list);
    facts.prices.customerDiscount = dec(c.customer);
    facts.prices.dealerLevel = c.level;
    facts.prices.dealerPrice = dec(c.dealer);
    facts.prices.goodsDiscount = dec(c.goods);
    facts.prices.latestPrice = dec(c.latest);
    facts.prices.counterDiscount = dec(c.counter);
    consignment::CountLineValues line;
    line.price = dec(c.before[0]);
    line.odis = dec(c.before[1]);
    line.oprice = dec(c.before[2]);
    line.newdis = dec(c.before[3]);
    line.newpri = dec(c.before[4]);
    const consignment::CountLineValues out = consignment::filledCountLine(rule, facts, false, line);
    const Decimal got[5] = {out.price, out.odis, out.oprice, out.newdis, out.newpri};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(got[i], dec(c.after[i])) << "field " << i;
}

// Columns: option, price decimals; list price, customer discount, dealer level, dealer price, goods discount,
// latest placement price, counter discount; the line before and after (price, odis, oprice, newdis, newpri).
// clang-format off
const CountCase kCases[] = {
    {"customer discount 85", '0', 2, "120", "85", 0, "120", "0", "0", "0",
     {"0", "0", "0", "0", "0"}, {"120", "85", "102", "85", "102"}},
    {"customer without discount: whole", '0', 2, "120", "0", 0, "120", "0", "0", "0",
     {"0", "0", "0", "0", "0"}, {"120", "100", "120", "100", "120"}},
    {"goods without discount: whole", '6', 2, "120", "0", 0, "120", "0", "0", "0",
     {"0", "0", "0", "0", "0"}, {"120", "100", "120", "100", "120"}},
    {"latest 85 on 100, no price decimals", '2', 0, "100", "0", 0, "100", "0", "85", "0",
     {"0", "0", "0", "0", "0"}, {"100", "100", "85", "100", "85"}},
    {"never placed", '2', 2, "100", "0", 0, "100", "0", "0", "0",
     {"0", "0", "0", "0", "0"}, {"100", "0", "0", "0", "0"}},
    {"dealer level 3 at 90", '5', 2, "100", "0", 3, "90", "0", "0", "0",
     {"0", "0", "0", "0", "0"}, {"100", "90", "90", "90", "90"}},
    {"dealer level 3 without a price", '5', 2, "100", "0", 3, "0", "0", "0", "0",
     {"0", "0", "0", "0", "0"}, {"100", "0", "100", "0", "100"}},
    {"off the counter", '8', 2, "100", "0", 0, "100", "0", "0", "0",
     {"0", "0", "0", "0", "0"}, {"100", "0", "0", "0", "0"}},
    {"typed values stay", '0', 2, "120", "85", 0, "120", "0", "0", "0",
     {"150", "90", "135", "0", "0"}, {"150", "90", "135", "85", "127.5"}},
    {"unknown option fills no rate", '9', 2, "120", "85", 0, "120", "0", "0", "0",
     {"0", "0", "0", "0", "0"}, {"120", "0", "0", "0", "0"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Options, CountLineDefaults, ::testing::ValuesIn(kCases));

class CountLineFactsDb : public rulestest::RulesDb
{
};

TEST_F(CountLineFactsDb, CounterQuantityAndCostsOverTheRate)
{
    exec(u"INSERT INTO GOODS (goodno, listprice, cost, scost) VALUES ('G1', ?, ?, ?)"_s,
         {qlonglong(dec("100").unitsAt(4)), qlonglong(dec("41").unitsAt(4)), qlonglong(dec("30").unitsAt(4))});
    exec(u"INSERT INTO CGOODS (ctmno, goodno, tradeqty, discrate) VALUES ('C1', 'G1', ?, ?)"_s,
         {qlonglong(dec("5").unitsAt(3)), qlonglong(dec("80").unitsAt(4))});
    rules::ConsignmentPriceRule rule;
    rule.option = u'8';
    rule.priceDecimals = 2;

    const auto atTwo = consignment::countLineFacts(db(), rule, u"C1"_s, u"G1"_s, dec("2"));
    ASSERT_TRUE(atTwo);
    EXPECT_EQ(atTwo->counterQty, dec("5"));
    EXPECT_EQ(atTwo->standardCost, dec("15"));
    EXPECT_EQ(atTwo->averageCost, dec("20.5"));
    EXPECT_EQ(atTwo->prices.counterDiscount, dec("80"));

    // A rate of 0 divides by 1; another customer's counter holds nothing of the goods.
    const auto other = consignment::countLineFacts(db(), rule, u"C2"_s, u"G1"_s, Decimal());
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->counterQty.isZero());
    EXPECT_EQ(other->averageCost, dec("41"));
    const consignment::CountLineValues line = consignment::filledCountLine(rule, *other, true, {});
    EXPECT_EQ(line.price1, dec("100"));
    EXPECT_EQ(line.cost, dec("30"));
    EXPECT_TRUE(line.qtya.isZero());

    // A code one byte wider than its field, whose first bytes are C1 or G1, is not on file: no counter quantity, and
    // no costs for such a goods.
    const QString wideCustomer = u"C1"_s.leftJustified(10) + u"X"_s;
    const QString wideGoods = u"G1"_s.leftJustified(20) + u"X"_s;
    const struct
    {
        QString ctmno, goodno;
        const char *counterQty, *averageCost, *listPrice;
    } wide[] = {
        {wideCustomer, u"G1"_s, "0", "41", "100"},
        {u"C1"_s, wideGoods, "0", "0", "0"},
    };
    for (const auto &c : wide) {
        SCOPED_TRACE(c.ctmno.toStdString() + "/" + c.goodno.toStdString());
        const auto f = consignment::countLineFacts(db(), rule, c.ctmno, c.goodno, Decimal());
        ASSERT_TRUE(f);
        EXPECT_EQ(f->counterQty, dec(c.counterQty));
        EXPECT_EQ(f->averageCost, dec(c.averageCost));
        EXPECT_EQ(f->prices.listPrice, dec(c.listPrice));
        EXPECT_TRUE(f->prices.counterDiscount.isZero());
    }
}

} // namespace
