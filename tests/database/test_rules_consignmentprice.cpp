// The default prices of consignment lines: the nine options, the facts they are read from, the settings.
#include "database/rules/consignmentprice.h"
#include "rulesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace database::rules;
using engine::Decimal;
using rulestest::dec;

namespace {

// One row of the price table, holding a rule, its facts and a line before and after. Figures are
// kept as text and turned into Decimal by dec in the test, so "33.3333" never passes through a
// binary floating-point literal. The rows of kCases are filled by position, so adding or moving a
// field means changing each of them.
struct PriceCase
{
    const char *name;
    char option;
    // Besides the unit price, this affects a discount worked out from two prices. The expected
    // figures follow the ratio rounded to this many places and then made a percentage: 100 / 120 =
    // 0.8333 gives 0.83 and so 83 with two decimals, but 1 and so 100 with none.
    int priceDecimals;
    // Decides only how a missing discount is shown: for a customer discount of 0 the line gets
    // discount 0 or 100, while the unit price is the full 120 either way.
    bool zeroDiscountWhole;
    // facts: customer discount, dealer level, dealer price, goods discount, latest price, counter discount
    const char *customerDiscount;
    // Option "5" depends on this as well as on the dealer price. At level 0 the expected discount
    // is 100, although the dealer figure is 120; at level 2 the figure 90 is itself taken as the
    // percentage, giving 108.
    int level;
    const char *dealer;
    const char *goodsDiscount;
    const char *latest;
    const char *counterDiscount;
    // the line before (list price, discount, unit price) and after
    const char *before[3];
    const char *after[3];
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of PriceCase. Without it a failing case would be printed as raw bytes instead of by its name.
void PrintTo(const PriceCase &c, std::ostream *os)
{
    *os << c.name;
}

// Needs no database fixture, because consignmentPrices works from the rule, facts and line handed
// to it.
class ConsignmentPrices : public ::testing::TestWithParam<PriceCase>
{
};

TEST_P(ConsignmentPrices, FillOnlyWhatIsZero)
{
    const PriceCase &c = GetParam();
    ConsignmentPriceRule rule;
    // dealerPrices keeps its default here, as each case states its dealer price outright instead
    // of having it looked up by level.
    rule.option = QChar::fromLatin1(c.option);
    rule.priceDecimals = c.priceDecimals;
    rule.zeroDiscountWhole = c.zeroDiscountWhole;
    ConsignmentPriceFacts facts;
    facts.customerDiscount = dec(c.customerDiscount);
    facts.dealerLevel = c.level;
    // The same for each case, so a case that needs another list price types it into the line
    // instead. With 130 typed and a dealer price of 100, the ratio 0.769 rounds to 0.77 and the
    // discount is 77, which shows that the line's own list price is the base.
    facts.listPrice = dec("120");
    facts.dealerPrice = dec(c.dealer);
    facts.goodsDiscount = dec(c.goodsDiscount);
    facts.latestPrice = dec(c.latest);
    facts.counterDiscount = dec(c.counterDiscount);
    // The braces fill list price, discount and unit price in that order, the same order as before
    // and after. With option "0" and a customer discount of 85, a line of zeros becomes 120, then
    // 85, then 120 × 0.85 = 102.
    const ConsignmentLinePrices out =
        consignmentPrices(rule, facts, {dec(c.before[0]), dec(c.before[1]), dec(c.before[2])});
    EXPECT_EQ(out.saleprice, dec(c.after[0]));
    // A discount already on the line is not always kept. When the unit price is filled from the
    // latest price 96.5, the 55 on the line gives way to 80 (96.5 / 120 = 0.804, rounded to 0.80).
    // When a unit price is already there, the discount stays as it was, even at 0.
    EXPECT_EQ(out.discrate, dec(c.after[1]));
    EXPECT_EQ(out.saleprice2, dec(c.after[2]));
}

// A goods with list price 120 and a new line (all 0) unless said. Columns: option, price decimals, a zero discount
// made whole; customer discount, dealer level, dealer price, goods discount, latest price, counter discount; the
// line before and after (list price, discount, unit price).
// clang-format off
const PriceCase kCases[] = {
    {"list price",
     '1', 2, false, "0", 0, "120", "0", "0", "0", {"0", "0", "0"}, {"120", "100", "120"}},
    {"customer discount 85",
     '0', 2, false, "85", 0, "120", "0", "0", "0", {"0", "0", "0"}, {"120", "85", "102"}},
    {"customer without discount",
     '0', 2, false, "0", 0, "120", "0", "0", "0", {"0", "0", "0"}, {"120", "0", "120"}},
    {"customer without discount, zero is whole",
     '0', 2, true, "0", 0, "120", "0", "0", "0", {"0", "0", "0"}, {"120", "100", "120"}},
    {"a third of the list price",
     '0', 2, false, "33.3333", 0, "120", "0", "0", "0", {"10", "0", "0"}, {"10", "33.3333", "3.33"}},
    {"a discount of one decimal",
     '0', 2, false, "85.5", 0, "120", "0", "0", "0", {"0", "0", "0"}, {"120", "85.5", "102.6"}},
    {"a discount of five decimals, its hundredth rounded to six",
     '0', 2, false, "85.00004", 0, "120", "0", "0", "0", {"1000000", "0", "0"}, {"1000000", "85.00004", "850000"}},
    {"a discount past what a figure holds as a hundredth",
     '0', 2, false, "1000000000000000", 0, "120", "0", "0", "0", {"1", "0", "0"}, {"1", "1000000000000000", "0"}},
    {"latest price, none yet",
     '2', 2, false, "0", 0, "120", "0", "0", "0", {"0", "0", "0"}, {"120", "0", "0"}},
    {"latest price, none yet, zero is whole",
     '2', 2, true, "0", 0, "120", "0", "0", "0", {"0", "0", "0"}, {"120", "100", "0"}},
    {"latest price 96.5",
     '2', 2, false, "0", 0, "120", "0", "96.5", "0", {"0", "55", "0"}, {"120", "80", "96.5"}},
    {"dealer 100 on 120",
     '3', 2, false, "0", 1, "100", "0", "0", "0", {"0", "0", "0"}, {"120", "83", "100"}},
    {"dealer 100 on 120, no price decimals",
     '3', 0, false, "0", 1, "100", "0", "0", "0", {"0", "0", "0"}, {"120", "100", "100"}},
    {"dealer level 7 pays 0",
     '3', 2, false, "0", 7, "0", "0", "0", "0", {"0", "0", "0"}, {"120", "0", "0"}},
    {"dealer price, list price typed",
     '3', 2, false, "0", 1, "100", "0", "0", "0", {"130", "0", "0"}, {"130", "77", "100"}},
    {"customer discount before dealer price",
     '4', 2, false, "85", 1, "100", "0", "0", "0", {"0", "0", "0"}, {"120", "85", "102"}},
    {"dealer price without customer discount",
     '4', 2, false, "0", 1, "100", "0", "0", "0", {"0", "0", "0"}, {"120", "83", "100"}},
    {"dealer discount, level 0",
     '5', 2, false, "0", 0, "120", "0", "0", "0", {"0", "0", "0"}, {"120", "100", "120"}},
    {"dealer discount 90",
     '5', 2, false, "0", 2, "90", "0", "0", "0", {"0", "0", "0"}, {"120", "90", "108"}},
    {"goods discount 70",
     '6', 2, false, "0", 0, "120", "70", "0", "0", {"0", "0", "0"}, {"120", "70", "84"}},
    {"goods without discount",
     '6', 2, false, "0", 0, "120", "0", "0", "0", {"0", "0", "0"}, {"120", "0", "120"}},
    {"goods discount before dealer price",
     '7', 2, false, "0", 1, "100", "70", "0", "0", {"0", "0", "0"}, {"120", "70", "84"}},
    {"dealer price without goods discount",
     '7', 2, false, "0", 1, "100", "0", "0", "0", {"0", "0", "0"}, {"120", "83", "100"}},
    {"counter discount 95",
     '8', 2, false, "0", 0, "120", "0", "0", "95", {"0", "0", "0"}, {"120", "95", "114"}},
    {"no counter row",
     '8', 2, false, "0", 0, "120", "0", "0", "0", {"0", "0", "0"}, {"120", "0", "0"}},
    {"prices already there stay",
     '1', 2, false, "0", 0, "120", "0", "0", "0", {"150", "90", "135"}, {"150", "90", "135"}},
    {"a unit price there keeps its discount",
     '3', 2, false, "0", 1, "100", "0", "0", "0", {"0", "0", "110"}, {"120", "0", "110"}},
    {"another option fills only the list price",
     '9', 2, false, "85", 0, "120", "0", "0", "0", {"0", "0", "0"}, {"120", "0", "0"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Options, ConsignmentPrices, ::testing::ValuesIn(kCases));

TEST(ConsignmentDealerPrice, ByLevelAndSetting)
{
    // Level n reads element n - 1, and the five values differ so that a shift by one shows up.
    const Decimal levels[5] = {dec("101"), dec("102"), dec("103"), dec("104"), dec("105")};
    EXPECT_EQ(dealerPrice(true, 0, dec("120"), levels), dec("120"));
    EXPECT_EQ(dealerPrice(true, 1, dec("120"), levels), dec("101"));
    EXPECT_EQ(dealerPrice(true, 5, dec("120"), levels), dec("105"));
    // A level past the five must give 0 without indexing the array, and must not fall back to the
    // list price.
    EXPECT_EQ(dealerPrice(true, 7, dec("120"), levels), dec("0"));
    // With the setting off the level is ignored: level 3 gives the list price 120, not 103.
    EXPECT_EQ(dealerPrice(false, 3, dec("120"), levels), dec("120"));
}

class ConsignmentPriceFactsTest : public rulestest::RulesDb
{
};

TEST_F(ConsignmentPriceFactsTest, AreReadForTheCustomerAndTheGoodsFromTheSettingsRule)
{
    // The number passed to fromSettings picks the mark that holds the option, so 370 yields "3"
    // and 371 yields "8". The marks have to be stored before the rule is read.
    rulestest::setMark(u'8', 370, "3");
    rulestest::setMark(u'8', 371, "8");
    rulestest::setMark(u'1', 251, "2");
    rulestest::setMark(u'1', 274, "1");
    rulestest::setMark(u'3', 90, "0");
    const ConsignmentPriceRule rule = ConsignmentPriceRule::fromSettings(370);
    EXPECT_EQ(rule.option, u'3');
    EXPECT_EQ(rule.priceDecimals, 2);
    EXPECT_TRUE(rule.dealerPrices);
    EXPECT_TRUE(rule.zeroDiscountWhole);
    EXPECT_EQ(ConsignmentPriceRule::fromSettings(371).option, u'8');

    // Prices and discounts are stored as integers with four decimals, so 850000 is read as 85. The
    // column outside holds the dealer level, here 2.
    exec(u"INSERT INTO CTM (ctmno, outside, discrate) VALUES ('C1', 2, 850000)"_s);
    exec(u"INSERT INTO CTM (ctmno, outside, discrate) VALUES ('C1', 1, 10000)"_s); // a second row is not read
    // Only listprice2 is filled among the dealer prices, matching level 2 of C1; 900000 is the 90
    // expected below.
    exec(u"INSERT INTO GOODS (goodno, listprice, discrate, listprice2) VALUES ('G1', 1200000, 700000, 900000)"_s);
    exec(u"INSERT INTO CGOODS (ctmno, goodno, discrate) VALUES ('C1', 'G1', 950000)"_s);
    // Another customer's row for the same goods. A look-up by goods alone could return its 1
    // instead of 95.
    exec(u"INSERT INTO CGOODS (ctmno, goodno, discrate) VALUES ('C2', 'G1', 10000)"_s);
    // The latest placement line: the latest date, then the one stored last.
    exec(u"INSERT INTO CABITEM (ctmno, goodno, datadate, saleprice2) VALUES ('C1', 'G1', '2025-03-01', 965000)"_s);
    // Ties with the row before on the date and wins by being stored later, so 97 is expected and
    // not 96.5.
    exec(u"INSERT INTO CABITEM (ctmno, goodno, datadate, saleprice2) VALUES ('C1', 'G1', '2025-03-01', 970000)"_s);
    // Stored after both March rows but dated earlier, so taking simply the last row would wrongly
    // give 99.
    exec(u"INSERT INTO CABITEM (ctmno, goodno, datadate, saleprice2) VALUES ('C1', 'G1', '2025-01-01', 990000)"_s);
    // Has the newest date of all but belongs to C2, so it must not supply the latest price for C1.
    exec(u"INSERT INTO CABITEM (ctmno, goodno, datadate, saleprice2) VALUES ('C2', 'G1', '2025-09-01', 10000)"_s);

    QString error;
    // The customer code carries trailing blanks, as a fixed-width field would pad it, and must
    // still find C1.
    const auto f = consignmentPriceFacts(db(), rule, u"C1        "_s, u"G1"_s, &error);
    // Stops the test before the empty optional would be dereferenced below.
    ASSERT_TRUE(f) << qPrintable(error);
    EXPECT_EQ(f->customerDiscount, dec("85"));
    EXPECT_EQ(f->dealerLevel, 2);
    EXPECT_EQ(f->listPrice, dec("120"));
    EXPECT_EQ(f->goodsDiscount, dec("70"));
    EXPECT_EQ(f->dealerPrice, dec("90"));
    EXPECT_EQ(f->counterDiscount, dec("95"));
    // The latest price is read for option "2" alone, the one option that takes it.
    EXPECT_EQ(f->latestPrice, dec("0"));
    // A copy that differs only in its option, so the change from 0 to 97 can come from nothing
    // else.
    ConsignmentPriceRule latest = rule;
    latest.option = u'2';
    EXPECT_EQ(consignmentPriceFacts(db(), latest, u"C1"_s, u"G1"_s)->latestPrice, dec("97"));
    // Results stand in the order of the goods asked for. G2 is not on file and still takes its
    // place, with zeros, so positions keep matching the list.
    const auto ofEach = consignmentPriceFactsOfEach(db(), latest, u"C1"_s, {u"G1"_s, u"G2"_s}, &error);
    ASSERT_TRUE(ofEach) << qPrintable(error);
    EXPECT_EQ(ofEach->at(0).latestPrice, dec("97"));
    EXPECT_EQ(ofEach->at(1).latestPrice, dec("0"));
    // The rule on those facts: the dealer price 90 of 120.
    const ConsignmentLinePrices p = consignmentPrices(rule, *f, {});
    // 90 / 120 = 0.75, which two decimals hold exactly, so the discount is 75 and the unit price
    // stays the dealer price.
    EXPECT_EQ(p.discrate, dec("75"));
    EXPECT_EQ(p.saleprice2, dec("90"));

    // With dealer prices off, C1 still has level 2, yet the dealer price is the list price 120 and
    // not 90.
    ConsignmentPriceRule listOnly = rule;
    listOnly.dealerPrices = false;
    EXPECT_EQ(consignmentPriceFacts(db(), listOnly, u"C1"_s, u"G1"_s)->dealerPrice, dec("120"));
    // Codes not on file: every fact 0.
    const auto none = consignmentPriceFacts(db(), rule, u"NOBODY"_s, u"NOTHING"_s, &error);
    // Unknown codes are a valid answer made of zeros; an empty result is kept for a look-up that
    // failed.
    ASSERT_TRUE(none) << qPrintable(error);
    for (const Decimal &d : {none->customerDiscount, none->listPrice, none->goodsDiscount, none->dealerPrice,
                             none->latestPrice, none->counterDiscount})
        EXPECT_EQ(d, dec("0"));
    EXPECT_EQ(none->dealerLevel, 0);

    // A code one byte wider than its field, whose first bytes are C1 or G1, is no code on file either.
    const QString wideCustomer = u"C1"_s.leftJustified(10) + u"X"_s;
    // Padding to 20 places before adding the X makes 21 characters. Were the code cut to the
    // field's width, only G1 and blanks would remain and the row would be found.
    const QString wideGoods = u"G1"_s.leftJustified(20) + u"X"_s;
    // Each row makes one or both codes too wide. Facts of the code that is still good survive,
    // such as list price 120 or discount 85 with level 2, while the counter discount and latest
    // price need both codes and so are 0 throughout.
    const struct
    {
        QString ctmno, goodno;
        const char *customerDiscount;
        int level;
        const char *listPrice, *counterDiscount, *latestPrice;
    } wide[] = {
        {wideCustomer, u"G1"_s, "0", 0, "120", "0", "0"},
        {u"C1"_s, wideGoods, "85", 2, "0", "0", "0"},
        {wideCustomer, wideGoods, "0", 0, "0", "0", "0"},
    };
    for (const auto &c : wide) {
        SCOPED_TRACE(c.ctmno.toStdString() + "/" + c.goodno.toStdString());
        // Uses the option "2" rule, since with option "3" the latest price would be 0 whatever the
        // codes were.
        const auto w = consignmentPriceFacts(db(), latest, c.ctmno, c.goodno, &error);
        ASSERT_TRUE(w) << qPrintable(error);
        EXPECT_EQ(w->customerDiscount, dec(c.customerDiscount));
        EXPECT_EQ(w->dealerLevel, c.level);
        EXPECT_EQ(w->listPrice, dec(c.listPrice));
        EXPECT_EQ(w->counterDiscount, dec(c.counterDiscount));
        EXPECT_EQ(w->latestPrice, dec(c.latestPrice));
    }
}

} // namespace

// The facts of many goods read together are those each goods' own look-up gives, and the prices made of them the same,
// for every option and dealer level: the dealer price the level's own (listprice1 … listprice5), the list price for
// level 0 or goods without dealer prices, 0 for a level past 5; the counter's discount where option "8" takes it.
TEST_F(ConsignmentPriceFactsTest, ManyGoodsAtOnceHaveTheFactsOfEachAlone)
{
    // Each level has its own price, so reading the wrong column cannot go unnoticed.
    exec(u"INSERT INTO GOODS (goodno, listprice, discrate, listprice1, listprice2, listprice3, listprice4, listprice5) "
         "VALUES ('G1', 1200000, 700000, 1010000, 1020000, 1030000, 1040000, 1050000)"_s);
    exec(u"INSERT INTO GOODS (goodno, listprice, discrate, listprice1, listprice2, listprice3, listprice4, listprice5) "
         "VALUES ('G3', 800000, 0, 0, 610000, 0, 0, 650000)"_s);
    exec(u"INSERT INTO GOODS (goodno, listprice, listprice1) VALUES ('G3', 10000, 10000)"_s); // not the first row
    // Indexed by level: 0 takes the list price, 1 to 5 the level's own price, 6 and 7 nothing.
    const char *const dealerG1[] = {"120", "101", "102", "103", "104", "105", "0", "0"};
    // Customers C0 to C7 carry their number as dealer level, which lets the loops below build the
    // code from the level. The counter discount follows it too: level 3 stores 930000, read as 93.
    for (int level = 0; level <= 7; ++level) {
        const QString ctmno = u"C%1"_s.arg(level);
        exec(u"INSERT INTO CTM (ctmno, outside, discrate) VALUES (?, ?, 850000)"_s, {ctmno, level});
        exec(u"INSERT INTO CGOODS (ctmno, goodno, discrate) VALUES (?, 'G1', ?)"_s, {ctmno, 900000 + level * 10000});
    }
    // G2 is not on file and G1 comes twice, so the joint read has to answer by position and may
    // neither drop unknown goods nor merge repeated ones.
    const QStringList goods{u"G1"_s, u"G2"_s, u"G3"_s, u"G1"_s};
    for (const bool dealerPrices : {true, false})
        for (int level = 0; level <= 7; ++level)
            for (const char option : std::string_view("012345678")) {
                // Names the option, level and setting in each failure, which the nested loops
                // would otherwise leave unknown.
                SCOPED_TRACE(std::string(1, option) + " level " + std::to_string(level) +
                             (dealerPrices ? " dealer prices" : " list prices"));
                ConsignmentPriceRule rule;
                rule.option = QChar::fromLatin1(option);
                rule.priceDecimals = 2;
                rule.dealerPrices = dealerPrices;
                const QString ctmno = u"C%1"_s.arg(level);
                QString error;
                const auto each = consignmentPriceFactsOfEach(db(), rule, ctmno, goods, &error);
                ASSERT_TRUE(each) << qPrintable(error);
                // Must hold before the at() calls below, which throw on an index past the end.
                ASSERT_EQ(each->size(), size_t(goods.size()));
                for (qsizetype g = 0; g < goods.size(); ++g) {
                    SCOPED_TRACE(goods.at(g).toStdString());
                    const auto alone = consignmentPriceFacts(db(), rule, ctmno, goods.at(g), &error);
                    ASSERT_TRUE(alone) << qPrintable(error);
                    const ConsignmentPriceFacts &f = each->at(size_t(g));
                    EXPECT_EQ(f.customerDiscount, alone->customerDiscount);
                    // Checked against the loop's level and not the single look-up, so that both
                    // being wrong alike would still fail.
                    EXPECT_EQ(f.dealerLevel, level);
                    EXPECT_EQ(f.listPrice, alone->listPrice);
                    EXPECT_EQ(f.goodsDiscount, alone->goodsDiscount);
                    EXPECT_EQ(f.dealerPrice, alone->dealerPrice);
                    EXPECT_EQ(f.latestPrice, alone->latestPrice);
                    // The single look-up reads the counter discount whatever the option, while the
                    // joint one leaves it 0 except for option "8". Comparing the two directly
                    // would fail for G1 under the other options.
                    EXPECT_EQ(f.counterDiscount, option == '8' ? alone->counterDiscount : Decimal());
                    // Prices must agree even where the counter discounts differ, because only
                    // option "8" uses that fact.
                    const ConsignmentLinePrices a = consignmentPrices(rule, f, {});
                    const ConsignmentLinePrices b = consignmentPrices(rule, *alone, {});
                    EXPECT_EQ(a.saleprice, b.saleprice);
                    EXPECT_EQ(a.discrate, b.discrate);
                    EXPECT_EQ(a.saleprice2, b.saleprice2);
                }
                EXPECT_EQ(each->at(0).dealerPrice, dec(dealerPrices ? dealerG1[level] : "120"));
                // G3 has prices for levels 2 and 5 only. A level price stored as 0 stays 0 and
                // does not fall back to the list price 80.
                EXPECT_EQ(each->at(2).dealerPrice, dec(!dealerPrices || level == 0 ? "80"
                                                       : level == 2                ? "61"
                                                       : level == 5                ? "65"
                                                                                   : "0"));
                EXPECT_EQ(each->at(0).goodsDiscount, dec("70"));
                EXPECT_EQ(each->at(1).listPrice, dec("0"));
                if (option == '8') {
                    // Level 3 expects 90 + 3 = 93, as stored for that customer above.
                    EXPECT_EQ(each->at(0).counterDiscount, dec(std::to_string(90 + level).c_str()));
                }
            }
}
