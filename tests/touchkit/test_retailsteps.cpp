// The retail goods click's steps on a fixed clock: the rules as tables of cases, then the click itself on a scripted
// host side: price modes, breaks, stop dates, barcode splits, parts and raises, lowest price and promotions, tax
// bases.
#include "retailfixture.h"
#include "touchkit/display/secondscreen.h"
#include "touchkit/retail/pricing.h"
#include "touchkit/retail/profile.h"

using namespace touchkit::retail;
using touchkit::PriceListRow;
using namespace Qt::StringLiterals;

namespace touchtest {
namespace {

// A row stops the sale only with gmark 0 and today from besdate to eesdate, both included. An
// invalid QDate sorts before every valid one: as a begin it lets any early day in, as an end it
// leaves no day at all, so a row without an end date stops nothing.
TEST(RetailRules, StopSalePeriodIncludesBothDaysAndEmptyDatesAsWritten)
{
    const QDate first(2025, 3, 1), tenth(2025, 3, 10);
    struct Case
    {
        int gmark;
        QDate besdate, eesdate, today;
        bool stops;
    } cases[] = {
        {0, first, tenth, first, true},
        {0, first, tenth, tenth, true},
        {0, first, tenth, QDate(2025, 3, 11), false},
        {0, first, tenth, QDate(2025, 2, 28), false},
        {1, first, tenth, QDate(2025, 3, 5), false},
        {0, first, QDate(), QDate(2025, 3, 5), false},
        {0, QDate(), tenth, QDate(2000, 1, 1), true},
        {0, QDate(), tenth, QDate(2025, 3, 11), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(stopsSale({c.gmark, c.besdate, c.eesdate}, c.today), c.stops)
            << c.gmark << " " << c.besdate.toString().toStdString() << " " << c.today.toString().toStdString();
}

// The mode picks a price source, and the list price is the fallback whenever that source gives
// nothing usable: a level price of 0, a level out of range, a rate of 1, an ended price list. The
// preset mark tells the later promotion step whether a mode's price was really used.
TEST(RetailRules, PriceModesAndThePresetMark)
{
    PriceInput base;
    base.listprice = dec("99");
    // Level n reads entry n − 1. Level 4 holds 0 to reach the fallback. Level 7 holds 97, so its
    // case shows that the limit of five levels is obeyed and not merely an empty entry found.
    base.levelPrices = {dec("91"), dec("92"), dec("93"), dec("0"), dec("95"),
                        dec("96"), dec("97"), dec("98"), dec("99")};
    base.today = QDate(2025, 3, 12);
    // Works on a copy of the base, so a case can't pass its changes on to the next one.
    const auto with = [&](auto change) {
        PriceInput in = base;
        change(in);
        return priceByMode(in);
    };
    // In mode 2, 99 × 0.9 = 89.1 is given as 89.10; in mode 3 without decimals it becomes 89. A
    // barcode price and a discount item go before the mode: with level 3 chosen they still give
    // 450 and −20, and leave the mark clear.
    struct Case
    {
        const char *name;
        std::function<void(PriceInput &)> change;
        const char *price;
        bool preset;
    } cases[] = {
        {"mode 0 list price", [](PriceInput &in) { in.mode = u"0"_s; }, "99", false},
        {"mode 1 level 3", [](PriceInput &in) { in.mode = u"1"_s, in.level = 3; }, "93", true},
        {"mode 1 level 4 at 0", [](PriceInput &in) { in.mode = u"1"_s, in.level = 4; }, "99", false},
        {"mode 1 level 0", [](PriceInput &in) { in.mode = u"1"_s; }, "99", false},
        {"mode 1 level 11 outside", [](PriceInput &in) { in.mode = u"1"_s, in.level = 11; }, "99", false},
        {"mode 1 level -1 outside", [](PriceInput &in) { in.mode = u"1"_s, in.level = -1; }, "99", false},
        {"mode 1 level 7 of five", [](PriceInput &in) { in.mode = u"1"_s, in.level = 7, in.levels = 5; }, "99", false},
        {"mode 2 goods 90 %", [](PriceInput &in) { in.mode = u"2"_s, in.goodsRate = dec("0.9"), in.priceDecimals = 2; },
         "89.10", true},
        {"mode 3 customer 90 % no decimals",
         [](PriceInput &in) { in.mode = u"3"_s, in.customerRate = dec("0.9"), in.priceDecimals = 0; }, "89", true},
        {"mode 3 rate 1", [](PriceInput &in) { in.mode = u"3"_s; }, "99", false},
        {"mode 4 ended yesterday",
         [](PriceInput &in) {
             // The end date is the last valid day: with today at 12 March, a price ending on the
             // 11th is over and one ending on the 12th still holds.
             in.mode = u"4"_s, in.priceList = PriceListRow{dec("80"), QDate(2025, 3, 11)};
         },
         "99", false},
        {"mode 4 ends today",
         [](PriceInput &in) {
             in.mode = u"4"_s, in.priceList = PriceListRow{dec("80"), QDate(2025, 3, 12)};
         },
         "80", true},
        {"mode 4 no end",
         [](PriceInput &in) {
             // A price list row without an end date has no end, the opposite of a stop-sale row
             // without one.
             in.mode = u"4"_s, in.priceList = PriceListRow{dec("80"), {}};
         },
         "80", true},
        {"mode 4 past the tile's modes",
         [](PriceInput &in) {
             // The price row would be valid, but lastMode 3 closes mode 4 for this tile, so the
             // list price stands.
             in.mode = u"4"_s, in.lastMode = 3, in.priceList = PriceListRow{dec("80"), {}};
         },
         "99", false},
        {"discount item",
         [](PriceInput &in) { in.mode = u"1"_s, in.level = 3, in.listprice = dec("-20"), in.kindno = u"折扣01"_s; },
         "-20", false},
        {"barcode price", [](PriceInput &in) { in.mode = u"1"_s, in.level = 3, in.barcodePrice = dec("450"); }, "450",
         false},
        {"barcode price 0 gives the list price", [](PriceInput &in) { in.barcodePrice = dec("0"); }, "99", false},
    };
    for (const Case &c : cases) {
        const PriceResult r = with(c.change);
        EXPECT_EQ(r.price, dec(c.price)) << c.name << " " << r.price.toString().toStdString();
        EXPECT_EQ(r.preset, c.preset) << c.name;
    }
}

// Each maxqty is the top of its break, itself included: 10 still costs 100 and 15 already falls
// into the break up to 20 at 90. Above the last filled break its price goes on, so 25 costs 90 and
// the empty entries behind it aren't used.
TEST(RetailRules, QuantityBreaks)
{
    std::vector<Decimal> maxqty(10), mprice(10);
    maxqty[0] = dec("10"), mprice[0] = dec("100"), maxqty[1] = dec("20"), mprice[1] = dec("90");
    const std::pair<const char *, const char *> cases[] = {
        {"5", "100"}, {"10", "100"}, {"15", "90"}, {"20", "90"}, {"25", "90"}};
    for (const auto &[q, price] : cases)
        EXPECT_EQ(breakPrice(maxqty, mprice, dec(q), dec("120")), dec(price)) << q;
    // Without any filled maxqty there are no breaks, and the given price of 120 comes back
    // although mprice still holds prices.
    EXPECT_EQ(breakPrice(std::vector<Decimal>(10), mprice, dec("5"), dec("120")), dec("120"));
}

// The positions are three pairs of a start, counted from 1, and a length. A00001004507X splits
// into characters 1 to 6, A00001, 7 to 11, 00450, and 12 to 13, 7X. The price part is read as a
// whole number, so 00450 is 450.
TEST(RetailRules, CompositeBarcodeParts)
{
    const SplitPositions at{1, 6, 7, 5, 12, 2};
    const BarcodeParts p = splitBarcode(u"A00001004507X"_s, at);
    EXPECT_EQ(p.goods, u"A00001"_s);
    EXPECT_EQ(p.price, dec("450"));
    EXPECT_EQ(p.remark, u"7X"_s);
    // A code shorter than the layout isn't an error: the goods part is what there is, and the
    // parts that start past its end are empty or 0.
    const BarcodeParts shortCode = splitBarcode(u"B001"_s, at);
    EXPECT_EQ(shortCode.goods, u"B001"_s);
    EXPECT_EQ(shortCode.price, dec("0"));
    EXPECT_TRUE(shortCode.remark.isEmpty());
    // A start blank or "00" gives an empty part.
    EXPECT_TRUE(splitBarcode(u"A00001004507X"_s, {0, 6, 0, 5, 0, 2}).goods.isEmpty());
    EXPECT_EQ(splitBarcode(u"A00001004507X"_s, {0, 6, 0, 5, 0, 2}).price, dec("0"));
}

// With the preset mark clear, the promotion is taken even under the lowest price: 85 against 90.
// With it set, the lower of the present price and the promotion wins and is then raised to the
// lowest price.
TEST(RetailRules, LowestPriceAndPromotionPrices)
{
    struct Case
    {
        const char *name;
        bool preset;
        const char *saleprice2, *promotion, *limitprice, *result;
        // The mark 促 is given when the promotion's own price stands. At 80 under a limit of 85 the
        // limit decides the price, so the line stays unmarked.
        const char16_t *okind;
    } cases[] = {
        {"mark clear 85 under a limit of 90", false, "100", "85", "90", "85", u"促"},
        {"mark set, 95 keeps 90", true, "90", "95", "85", "90", u""},
        {"mark set, 88 gives 88", true, "90", "88", "85", "88", u"促"},
        {"mark set, 80 gives the limit 85", true, "90", "80", "85", "85", u""},
        {"mark set, below the limit raised", true, "70", "95", "75", "75", u""},
    };
    for (const Case &c : cases) {
        // Unit price and base price start equal here, and both must end at the result.
        PromotedLine l{dec(c.saleprice2), dec(c.saleprice2), {}};
        applyPromotion(l, dec(c.promotion), c.preset, dec(c.limitprice));
        EXPECT_EQ(l.saleprice, dec(c.result)) << c.name;
        EXPECT_EQ(l.saleprice2, dec(c.result)) << c.name;
        EXPECT_EQ(l.okind, QString::fromUtf16(c.okind)) << c.name;
    }
    // A promotion price of 0 means none, so the discount applies: 85 % of 100. With both 0 there
    // is no promotion at all, told by an empty result and not by a price of 0.
    EXPECT_EQ(*promotionPrice(dec("0"), dec("85"), dec("100"), 2), dec("85"));
    EXPECT_FALSE(promotionPrice(dec("0"), dec("0"), dec("100"), 2));
    PromotedLine dealer{dec("70"), dec("70"), {}};
    holdLowestPrice(dealer, dec("75"));
    EXPECT_EQ(dealer.saleprice, dec("75"));
}

class RetailClick : public RetailTest
{
protected:
    // Reads with at(), so a missing line ends the test with an exception instead of a read past
    // the end.
    const SaleLine &line(int i) const { return side->lines().at(size_t(i)); }
};

// The stop check is an early way out: the steps that ran end at 2, so neither the totals nor the
// edit hook follow, unlike a touch on unknown goods.
TEST_F(RetailClick, StopSaleEndsTheTouchWithTheMessageAndNothingWritten)
{
    goods(u"G1"_s);
    insert(u"ENDSALES"_s, {{u"goodno"_s, u"G1"_s},
                           {u"gmark"_s, 0},
                           {u"besdate"_s, QDate(2025, 3, 1)},
                           {u"eesdate"_s, QDate(2025, 3, 12)}});
    const TouchResult r = touch(thobjProfile(), u"G1"_s);
    EXPECT_EQ(r.ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(side->writes, 0);
    ASSERT_EQ(m_ui.messages().size(), 1);
    // The message is accepted with or without a blank after the leading S. Its start and end are
    // compared apart because the period's dates stand between them.
    EXPECT_TRUE(m_ui.texts().front().startsWith(u"S此商品目前於"_s) ||
                m_ui.texts().front().startsWith(u"S 此商品目前於"_s))
        << m_ui.texts().front().toStdString();
    EXPECT_TRUE(m_ui.texts().front().endsWith(u"停賣狀態,請選擇其它商品"_s));
}

// The customer's outside field is the price level, so 3 leads to listprice3 at 80. Mode 3/133
// stays at "1" for the second touch: with 1/274 off the level isn't used and the list price of 100
// is back. Without 9/393 that touch makes a line of its own.
TEST_F(RetailClick, DealerLevelPriceForACustomerOfLevel3AndTheLevelSwitch)
{
    goods(u"G1"_s, {{u"listprice3"_s, 80}});
    insert(u"CTM"_s, {{u"ctmno"_s, u"C01"_s}, {u"outside"_s, 3}});
    side->hostBoxes.customer = u"C01"_s;
    mark('3', 133, u"1"_s);
    mark('1', 274, u"1"_s);
    touch(thobjProfile(), u"G1"_s);
    ASSERT_EQ(side->lines().size(), 1u);
    EXPECT_EQ(line(0).saleprice, dec("80"));
    mark('1', 274, u"0"_s);
    touch(thobjProfile(), u"G1"_s);
    EXPECT_EQ(line(1).saleprice, dec("100"));
}

TEST_F(RetailClick, LinesAddUpOnOneLineAndBreaksPriceTheQuantity)
{
    // The breaks are 100 up to 2 pieces and 90 up to 3, below the list price of 120, so the third
    // touch crosses into the second break.
    goods(u"G1"_s, {{u"listprice"_s, 120}, {u"quantity"_s, 12}, {u"safeqty"_s, 10}},
          {{u"maxqty1"_s, 2}, {u"mprice1"_s, 100}, {u"maxqty2"_s, 3}, {u"mprice2"_s, 90}});
    // 9/393 lets touches on the same goods raise one line, 9/392 turns the breaks on and 9/397 the
    // stock message.
    mark('9', 393, u"1"_s);
    mark('9', 392, u"1"_s);
    mark('9', 397, u"1"_s);
    for (int i = 0; i < 3; ++i)
        touch(thobjProfile(), u"G1"_s);
    ASSERT_EQ(side->lines().size(), 1u);
    EXPECT_EQ(line(0).tradeqty, dec("3"));
    EXPECT_EQ(line(0).pkno, 1);
    EXPECT_EQ(line(0).saleprice, dec("90"));
    // The break price counts as the line's full price. Measured against the list price of 120, 90
    // would give a rate of 75.
    EXPECT_EQ(line(0).discrate, dec("100"));
    // 12 − 3 = 9 is below the safety stock of 10: the message informs and the line stays.
    EXPECT_TRUE(m_ui.texts().contains(u"S注意!銷售後庫存量: 9.000 將小於安全庫存"_s))
        << m_ui.texts().join(u'|').toStdString();
}

// Unknown goods skip the steps between 7 and 18, which build and price a line, while those from 18
// on still run. The totals therefore show the G1 that was there before. The edit count is 1 since
// 7/255 is switched on after the first touch.
TEST_F(RetailClick, GoodsNotFoundStillRunsTheTotalsAndTheEditHook)
{
    goods(u"G1"_s);
    touch(thobjProfile(), u"G1"_s);
    mark('7', 255, u"1"_s);
    const TouchResult r = touch(thobjProfile(), u"NOSUCH"_s);
    EXPECT_EQ(side->lines().size(), 1u);
    EXPECT_TRUE(m_ui.texts().contains(u"S 無此貨品,請重新輸入"_s) || m_ui.texts().contains(u"S無此貨品,請重新輸入"_s));
    EXPECT_EQ(r.ran, (std::vector<int>{1, 2, 3, 4, 6, 7, 18, 20, 21, 23, 25}));
    EXPECT_EQ(side->edits, 1);
    EXPECT_EQ(side->shown.amount, dec("100"));
}

// The line stores the goods code found through the barcode, not the text that was touched.
TEST_F(RetailClick, ABarcodeGivesTheGoodsCode)
{
    goods(u"G1"_s, {{u"gbarcode"_s, u"4710001"_s}});
    touch(thobjProfile(), u"4710001"_s);
    ASSERT_EQ(side->lines().size(), 1u);
    EXPECT_EQ(line(0).goodno.trimmed(), u"G1"_s);
}

TEST_F(RetailClick, CompositeBarcodeSplitsPriceAndRemark)
{
    goods(u"A00001"_s);
    goods(u"B001"_s, {{u"listprice"_s, 60}});
    mark('5', 206, u"1"_s);
    // The setting packs the three pairs of start and length into two digits each: 01 06, 07 05, 12
    // 02.
    mark('5', 207, u"010607051202"_s);
    touch(thobjProfile(), u"A00001004507X"_s);
    touch(thobjProfile(), u"B001"_s);
    ASSERT_EQ(side->lines().size(), 2u);
    EXPECT_EQ(line(0).goodno.trimmed(), u"A00001"_s);
    // The price in the barcode replaces the list price of the goods.
    EXPECT_EQ(line(0).saleprice, dec("450"));
    EXPECT_EQ(line(0).rem, u"7X"_s);
    // B001 is too short to hold a price part; the resulting 0 counts as no price, and the line
    // takes the list price of 60.
    EXPECT_EQ(line(1).saleprice, dec("60"));
    EXPECT_TRUE(line(1).rem.isEmpty());
}

// The main line takes the next line number but a key from imaxno, while a part takes its key as
// its line number too. With three lines and imaxno at 7, SET gets number 4 and key 8, and its
// parts get 9 and 10 as both.
TEST_F(RetailClick, AssembledGoodsAddsItsPartsNumberedByTheirKeysAndARaiseRescalesThem)
{
    goods(u"SET"_s, {}, {{u"cobmk"_s, 1}});
    goods(u"PA"_s, {{u"cost"_s, 7}});
    billOfMaterials(u"SET"_s, {{u"PA"_s, dec("2")}, {u"PB"_s, dec("0.5")}});
    mark('7', 84, u"1"_s);
    mark('9', 393, u"1"_s);
    mark('1', 328, u"1"_s);
    side->sale->imaxno = 7;
    // The lines on hand have numbers 1 to 3 but keys 3 to 5, both apart from the counter at 7, so
    // a mix-up of the three would show in the numbers expected below.
    for (int n = 1; n <= 3; ++n)
        side->sale->lines.push_back(existing(n, n + 2, u"X"_s, "1", "10"));
    // Each line's row must be its index in the list; it is set once all three are in place.
    for (auto &l : side->sale->lines)
        l.row = int(&l - side->sale->lines.data());
    touch(thobjProfile(), u"SET"_s);
    ASSERT_EQ(side->lines().size(), 6u);
    EXPECT_EQ(line(3).lineNo, dec("4"));
    EXPECT_EQ(line(3).pkno, 8);
    EXPECT_EQ(line(4).lineNo, dec("9"));
    EXPECT_EQ(line(4).pkno, 9);
    EXPECT_EQ(line(4).okind, u"附"_s);
    EXPECT_EQ(line(4).cost, dec("7"));
    // A part keeps its quantity per set here, as text padded to 13 characters. On a line counted
    // by a quantity promotion the same field holds "Y".
    EXPECT_EQ(line(4).gnote15, u"        2.000"_s);
    EXPECT_EQ(line(5).lineNo, dec("10"));
    EXPECT_EQ(line(5).tradeqty, dec("0.5"));
    // PB has no goods record of its own in this test, and its part line is added at cost 0.
    EXPECT_EQ(line(5).cost, dec("0"));
    EXPECT_EQ(side->sale->imaxno, 10);
    touch(thobjProfile(), u"SET"_s);
    ASSERT_EQ(side->lines().size(), 6u);
    // The raise adds no lines and no keys. The parts follow the new quantity of 2 sets: 2 × 2 = 4
    // and 2 × 0.5 = 1.
    EXPECT_EQ(line(3).tradeqty, dec("2"));
    EXPECT_EQ(line(4).tradeqty, dec("4"));
    EXPECT_EQ(line(5).tradeqty, dec("1"));
}

TEST_F(RetailClick, ATouchWhosePartsWouldBeNumberedAbove999IsRefusedWhole)
{
    goods(u"SET"_s, {}, {{u"cobmk"_s, 1}});
    billOfMaterials(u"SET"_s, {{u"PA"_s, dec("1")}});
    mark('7', 84, u"1"_s);
    // SET itself would still fit with key 999, but its part would need 1000. The check must cover
    // the whole touch before anything is written, or a set would stand in the sale without its
    // parts. The counter stays at 998 for the next touch.
    side->sale->imaxno = 998;
    const TouchResult r = touch(thobjProfile(), u"SET"_s);
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(side->lines().empty());
    EXPECT_EQ(side->sale->imaxno, 998);
    EXPECT_TRUE(m_ui.texts().contains(u"W點菜明細已達 999 筆,無法再加入"_s));
}

// The window is compared by hour and minute, so 13:30:59 still belongs to the end minute 13:30 and
// gets 85 % of 100, while 13:31 is outside and pays the full price.
TEST_F(RetailClick, TimedPromotionAppliesUpToItsLastMinute)
{
    goods(u"G1"_s);
    promotion(u"PROMOTION1"_s, {{u"goodno"_s, u"G1"_s},
                                {u"beghour"_s, 11},
                                {u"begmin"_s, 30},
                                {u"endhour"_s, 13},
                                {u"endmin"_s, 30},
                                {u"promdis"_s, 85}});
    mark('9', 299, u"1"_s);
    at(QDateTime(QDate(2025, 3, 12), QTime(13, 30, 59)));
    touch(thobjProfile(), u"G1"_s);
    at(QDateTime(QDate(2025, 3, 12), QTime(13, 31)));
    touch(thobjProfile(), u"G1"_s);
    ASSERT_EQ(side->lines().size(), 2u);
    EXPECT_EQ(line(0).saleprice, dec("85"));
    EXPECT_EQ(line(0).okind, u"促"_s);
    EXPECT_EQ(line(1).saleprice, dec("100"));
}

// A touch that raises a line runs the lowest price and the promotion again on it, from its present saleprice2 (the
// break price of its new quantity here).
TEST_F(RetailClick, ARaisedLineIsPromotedFromItsPresentBasePrice)
{
    // One piece costs 100 and two fall into the break at 90.
    goods(u"G1"_s, {}, {{u"maxqty1"_s, 1}, {u"mprice1"_s, 100}, {u"maxqty2"_s, 5}, {u"mprice2"_s, 90}});
    promotion(u"PROMOTION1"_s, {{u"goodno"_s, u"G1"_s}, {u"promdis"_s, 80}});
    mark('9', 393, u"1"_s);
    mark('9', 392, u"1"_s);
    mark('9', 299, u"1"_s);
    touch(thobjProfile(), u"G1"_s);
    EXPECT_EQ(line(0).saleprice, dec("80"));
    touch(thobjProfile(), u"G1"_s);
    ASSERT_EQ(side->lines().size(), 1u);
    EXPECT_EQ(line(0).tradeqty, dec("2"));
    // 80 % of the new break price of 90. Starting from the already promoted 80 would discount it
    // twice and give 64.
    EXPECT_EQ(line(0).saleprice, dec("72"));
    EXPECT_EQ(line(0).okind, u"促"_s);
}

// A begin hour later than the end hour means a window over midnight: 23:00 lies inside 22 to 2,
// 03:00 outside, both on the same date.
TEST_F(RetailClick, AcrossMidnightTheWindowWraps)
{
    goods(u"G1"_s);
    promotion(u"PROMOTION1"_s, {{u"goodno"_s, u"G1"_s}, {u"beghour"_s, 22}, {u"endhour"_s, 2}, {u"promprice"_s, 70}});
    mark('9', 299, u"1"_s);
    at(QDateTime(QDate(2025, 3, 12), QTime(23, 0)));
    touch(thobjProfile(), u"G1"_s);
    at(QDateTime(QDate(2025, 3, 12), QTime(3, 0)));
    touch(thobjProfile(), u"G1"_s);
    EXPECT_EQ(line(0).saleprice, dec("70"));
    EXPECT_EQ(line(1).saleprice, dec("100"));
}

TEST_F(RetailClick, MarkSetCompetesAndBothOffHoldsTheLowestPrice)
{
    // The level price of 70 lies under the lowest price of 75, so the line shows at once whether
    // the lowest price was held.
    goods(u"G1"_s, {{u"listprice1"_s, 70}}, {{u"limitprice"_s, 75}});
    insert(u"CTM"_s, {{u"ctmno"_s, u"C01"_s}, {u"outside"_s, 1}});
    side->hostBoxes.customer = u"C01"_s;
    mark('3', 133, u"1"_s);
    mark('1', 274, u"1"_s);
    mark('a', 241, u"1"_s);
    touch(thobjProfile(), u"G1"_s);
    EXPECT_EQ(line(0).saleprice, dec("75"));
    // Time-limited promotions off and quantity promotions on: neither the lowest price nor a promotion.
    mark('9', 300, u"1"_s);
    // A new line, as 9/393 is off; the first keeps its 75.
    touch(thobjProfile(), u"G1"_s);
    EXPECT_EQ(line(1).saleprice, dec("70"));
}

// day1 stands for Monday and day10 makes the promotion refuse the sale on days outside its flags.
// A refused touch must undo exactly what it did: lower a raised line, or remove a new one.
TEST_F(RetailClick, WeekdayOnlySaleOffItsDayTakesTheLineAwayWithItsPartsAndLowersARaisedLine)
{
    goods(u"G1"_s, {}, {{u"cobmk"_s, 1}});
    billOfMaterials(u"G1"_s, {{u"PA"_s, dec("2")}});
    mark('7', 84, u"1"_s);
    mark('9', 393, u"1"_s);
    touch(thobjProfile(), u"G1"_s);
    ASSERT_EQ(side->lines().size(), 2u);
    // The promotion comes after the first touch, so that line is in the sale before the refusal
    // can apply.
    promotion(u"PROMOTION1"_s, {{u"goodno"_s, u"G1"_s}, {u"day1"_s, 1}, {u"day10"_s, 1}, {u"promprice"_s, 50}});
    mark('9', 299, u"1"_s);
    // A Tuesday: the raised line gives back this touch's unit, its part with it.
    at(QDateTime(QDate(2025, 3, 11), QTime(12, 0)));
    touch(thobjProfile(), u"G1"_s);
    ASSERT_EQ(side->lines().size(), 2u);
    // The raise went from 1 to 2 and back, and the part from 2 to 4 and back to 2.
    EXPECT_EQ(line(0).tradeqty, dec("1"));
    EXPECT_EQ(line(1).tradeqty, dec("2"));
    EXPECT_TRUE(m_ui.texts().contains(u"S 此商品為限時促銷"_s) || m_ui.texts().contains(u"S此商品為限時促銷"_s));
    // A new line goes with its parts.
    mark('9', 393, u"0"_s);
    touch(thobjProfile(), u"G1"_s);
    EXPECT_EQ(side->lines().size(), 2u);
    // The new line and its part had taken the keys 3 and 4; the counter goes back to 2 with them.
    EXPECT_EQ(side->sale->imaxno, 2);
}

// Each touch is a line of its own here, and the promotion adds up the quantities of the lines that
// still count. The offer's most is tradeqty2 for each full tradeqty, so 3 and 4 pieces both allow
// one FREE.
TEST_F(RetailClick, QuantityPromotionOffersTheAddOnAtTheThirdTouch)
{
    goods(u"G1"_s);
    goods(u"FREE"_s, {{u"listprice"_s, 30}, {u"cost"_s, 12}});
    promotion(u"PROMOTION2"_s, {{u"goodno"_s, u"G1"_s},
                                {u"goodno2"_s, u"FREE"_s},
                                {u"tradeqty"_s, 3},
                                {u"tradeqty2"_s, 1},
                                {u"promdis"_s, 50}});
    mark('9', 300, u"1"_s);
    bool take = true;
    // The answer reads take by reference, so changing it later makes the same picker decline. The
    // second value is 1 to accept and 0 to decline.
    side->addOnAnswer = [&](const touchkit::promotions::AddOnOffer &) {
        return touchkit::promotions::AddOnAnswer{dec("1"), take ? 1 : 0};
    };
    for (int i = 0; i < 2; ++i)
        touch(thobjProfile(), u"G1"_s);
    EXPECT_TRUE(side->offers.empty());
    touch(thobjProfile(), u"G1"_s);
    ASSERT_EQ(side->offers.size(), 1u);
    EXPECT_EQ(side->offers[0].lnTot_tsqty, dec("3"));
    EXPECT_EQ(side->offers[0].lnMaxqty, dec("1"));
    ASSERT_EQ(side->lines().size(), 4u);
    EXPECT_EQ(line(3).goodno.trimmed(), u"FREE"_s);
    // 50 % of the list price of FREE, 30.
    EXPECT_EQ(line(3).saleprice, dec("15"));
    EXPECT_EQ(line(3).okind, u"促"_s);
    // Taking the offer marks the counted lines with "Y", which keeps them out of later counts.
    EXPECT_EQ(line(0).gnote15, u"Y"_s);
    // The next touches count new lines only: the offer comes again at the sixth; declined, at the seventh with 4.
    take = false;
    for (int i = 0; i < 4; ++i)
        touch(thobjProfile(), u"G1"_s);
    // Touches 4 to 6 make three new lines and the second offer. Declining marks nothing, so touch
    // 7 counts all four and brings the third.
    ASSERT_EQ(side->offers.size(), 3u);
    EXPECT_EQ(side->offers[2].lnTot_tsqty, dec("4"));
    EXPECT_EQ(side->offers[2].lnMaxqty, dec("1"));
    // The four lines from before and one for each of the four touches; the declined offers add
    // none.
    EXPECT_EQ(side->lines().size(), 8u);
}

// With 5/394 at "!" each goods' marks decide its share of the tax base: notaxmk keeps it out,
// zmark puts it into the base but taxes it at zero. With the switch off the whole amount is taxed.
TEST_F(RetailClick, TaxBasesAndTheKitsTaxRule)
{
    goods(u"FREE"_s, {{u"listprice"_s, 100}}, {{u"notaxmk"_s, 1}});
    goods(u"TAXED"_s, {{u"listprice"_s, 200}});
    goods(u"ZERO"_s, {{u"listprice"_s, 50}}, {{u"zmark"_s, 1}});
    goods(u"SPECIAL"_s, {{u"listprice"_s, 50}}, {{u"staxmk"_s, 1}, {u"stax"_s, 3}});
    side->hostBoxes.taxKind = u"三聯"_s;
    mark('5', 394, u"!"_s);
    touch(thobjProfile(), u"FREE"_s);
    touch(thobjProfile(), u"TAXED"_s);
    EXPECT_EQ(side->sale->taxamount, dec("200"));
    EXPECT_EQ(side->shown.tax, dec("10"));
    touch(thobjProfile(), u"ZERO"_s);
    EXPECT_EQ(side->sale->taxamount, dec("250"));
    // The zero-rated part is also kept apart, and the tax is on the rest: 5 % of 250 − 50 = 10.
    // The total is 350 + 10.
    EXPECT_EQ(side->sale->taxamount0, dec("50"));
    EXPECT_EQ(side->shown.tax, dec("10"));
    EXPECT_EQ(side->shown.total, dec("360"));

    side->sale = Sale{};
    mark('9', 393, u"1"_s);
    touch(thobjProfile(), u"SPECIAL"_s);
    touch(thobjProfile(), u"SPECIAL"_s);
    // The special tax of 3 comes off the base for each piece, not once per line: 2 × (50 − 3) =
    // 94.
    EXPECT_EQ(side->sale->taxamount, dec("94"));

    // The whole amount without the switch: 2 × 35 and 1 × 10.
    side->sale = Sale{};
    mark('5', 394, u"0"_s);
    goods(u"G35"_s, {{u"listprice"_s, 35}});
    goods(u"G10"_s, {{u"listprice"_s, 10}});
    touch(thobjProfile(), u"G35"_s);
    touch(thobjProfile(), u"G35"_s);
    touch(thobjProfile(), u"G10"_s);
    EXPECT_EQ(side->shown.amount, dec("80"));
    EXPECT_EQ(side->shown.tax, dec("4"));
    EXPECT_EQ(side->shown.total, dec("84"));
    // This tax kind works out no tax: the value in the host's box is shown as it is, not 5 % of
    // the new amount of 90.
    side->hostBoxes.taxKind = u"二聯"_s;
    side->hostBoxes.tax = dec("7");
    touch(thobjProfile(), u"G10"_s);
    EXPECT_EQ(side->shown.tax, dec("7"));
}

// With 6/308 on, every touch writes a row to the second screen, so three touches that raise one
// line leave three rows with its growing quantity. With it off, the touch writes a summary
// instead.
TEST_F(RetailClick, SecondScreenRowsSummaryAndThePole)
{
    goods(u"G1"_s, {{u"listprice"_s, QVariant::fromValue(dec("35.5"))}});
    // Three decimals for quantities, two for prices and none for amounts, as the summary text
    // 2.000 X 35.50=71 shows.
    setDecimals(3, 2, 0);
    mark('9', 393, u"1"_s);
    mark('6', 208, u"1"_s);
    mark('6', 308, u"1"_s);
    mark('3', 91, u"2"_s);
    mark('6', 380, u"1"_s);
    for (int i = 0; i < 3; ++i)
        touch(thobjProfile(), u"G1"_s);
    touchkit::SecondScreen screen(side->screenFile, true);
    const auto rows = screen.lines();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0].tradeqty, dec("1"));
    EXPECT_EQ((*rows)[1].tradeqty, dec("2"));
    EXPECT_EQ((*rows)[2].tradeqty, dec("3"));
    side->sale = Sale{};
    mark('9', 393, u"0"_s);
    // The line is put in by hand and the touch is on unknown goods, so the summary can come only
    // from a line already in the sale and not from one just added.
    side->sale->lines.push_back(existing(1, 1, u"G1"_s, "2", "35.5"));
    side->sale->lines.back().row = 0;
    side->sale->imaxno = 1;
    mark('6', 308, u"0"_s);
    touch(thobjProfile(), u"NOSUCH"_s);
    const auto summary = screen.summary();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->line2, u"2.000 X 35.50=71"_s);
    // The rows of the earlier touches remain and the summary touch adds none.
    EXPECT_EQ(screen.lines()->size(), 3u);
    // 3/91 "2" still drives the pole display: C2 by 6/380 "1", W 30.
    ASSERT_FALSE(side->poles.empty());
    EXPECT_EQ(side->poles.back().first, touchkit::pole::Layout::C2);
    EXPECT_EQ(side->poles.back().second.width, 30);
}

// A tile of blanks is turned away before the first step, so not even the totals or the edit hook
// run.
TEST_F(RetailClick, BlankTileDoesNothing)
{
    const TouchResult r = touch(thobjProfile(), u"   "_s);
    EXPECT_TRUE(r.ran.empty());
    EXPECT_EQ(side->writes, 0);
}

} // namespace
} // namespace touchtest
