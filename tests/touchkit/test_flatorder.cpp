// The flat ordering screen's rules without a window: the taste list (A1 and A10 two tastes, a taste taken back giving
// the line its former list, names, sum and price; a taste of price 0; a taste on a component charged on its set
// meal's own line), the quantity total (halves up, discount, service and component lines left out, the English
// words), and the lines of a flat dish order (the set meal with its keys and numbers, the promotion's days).
#include "touchkit/flat/flatorder.h"
#include "touchkit/flat/qtyadd.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using engine::Decimal;
using namespace touchkit::flat;

// Amounts are given as decimal text, so a figure such as 87.5 never passes through a double and
// expected prices can be compared with exact equality.
Decimal d(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

// A1 costs nothing but still has a name to show, and its code is the beginning of A10, so a search
// by bare text would confuse the two. A10 and B2 cost 5 and 10.
const std::vector<touchkit::TasteRow> kTastes{
    {u"A1"_s, u"少冰"_s, d("0")}, {u"A10"_s, u"去冰"_s, d("5")}, {u"B2"_s, u"加辣"_s, d("10")}};

// Builds a line's taste list the way the tests expect it stored: each code goes through tasteCode
// and gets a comma in front, in the order given. That order matters, because the cases compare
// whole lists; no codes give an empty list.
QString memo(std::initializer_list<const char *> codes)
{
    QString out;
    for (const char *c : codes)
        out += u","_s + tasteCode(QString::fromLatin1(c));
    return out;
}

TEST(FlatTastes, TheListNamesAndSumTable)
{
    struct Case
    {
        const char *name;
        QString before;
        const char *code;
        // True adds the taste to the list, false takes it back.
        bool select;
        QString after;
        QString names;
        const char *sum;
    };
    const Case cases[] = {
        // A1 on a line that carries A10 is added: the codes are compared filled to 10.
        {"A1 beside A10", memo({"A10"}), "A1", true, memo({"A10", "A1"}), u"少冰,去冰"_s, "5"},
        // Taken back: the other tastes in their former order.
        {"taken back", memo({"B2", "A10", "A1"}), "A10", false, memo({"B2", "A1"}), u"少冰,加辣"_s, "10"},
        {"chosen twice stays once", memo({"B2"}), "B2", true, memo({"B2"}), u"加辣"_s, "10"},
        {"price 0", QString(), "A1", true, memo({"A1"}), u"少冰"_s, "0"},
        {"the last taken back", memo({"A1"}), "A1", false, QString(), QString(), "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The list that withTaste returns, not the expected one, is what tasteSum reads next, so
        // each row follows the path of a real touch. Taking A10 out of B2, A10, A1 leaves B2, A1,
        // which sums to 10 + 0 = 10.
        const QString after = withTaste(c.before, QString::fromLatin1(c.code), c.select);
        EXPECT_EQ(after, c.after);
        const TasteSum sum = tasteSum(after, kTastes);
        // The names in code order, not in the order chosen.
        EXPECT_EQ(sum.names, c.names);
        EXPECT_EQ(sum.sum, d(c.sum));
    }
    // The pair guards the lookup against prefixes: a list that holds only A10 must answer yes for
    // A10 and no for A1.
    EXPECT_TRUE(hasTaste(memo({"A10"}), u"A10"_s));
    EXPECT_FALSE(hasTaste(memo({"A10"}), u"A1"_s));
}

// Lines of one set meal share bpkno, while pkno is the line's own key. An empty okind makes an
// ordinary line. Both price fields start at the same figure, and the fields not set here keep
// FlatLine's defaults.
FlatLine line(qint64 pkno, qint64 bpkno, const QString &okind, const QString &name, const char *price,
              const char *qty = "1")
{
    FlatLine l;
    l.pkno = pkno;
    l.bpkno = bpkno;
    l.okind = okind;
    l.goodname2 = name;
    l.saleprice = l.saleprice2 = d(price);
    l.tradeqty = d(qty);
    return l;
}

TEST(FlatTastes, AnOrdinaryLineIsPricedAgainAndTakenBackToItsFormerPrice)
{
    std::vector<FlatLine> lines{line(1, 1, {}, u"牛肉麵"_s, "120")};
    // A surcharge that does not come from tastes. It must survive both steps: 120 + 3 + 10 = 133
    // with the taste, and 120 + 3 = 123, not 120, once the taste is gone.
    lines[0].paddpri = d("3");
    const QString with = withTaste(QString(), u"B2"_s, true);
    // The return value is the index of the line that bears the charge. For an ordinary line that
    // is the line itself, here 0.
    EXPECT_EQ(applyTastes(lines, 0, with, tasteSum(with, kTastes), LineWords()), 0);
    EXPECT_EQ(lines[0].saleprice, d("133"));
    EXPECT_EQ(lines[0].rem, u"加辣"_s);
    const QString without = withTaste(with, u"B2"_s, false);
    EXPECT_EQ(applyTastes(lines, 0, without, tasteSum(without, kTastes), LineWords()), 0);
    EXPECT_EQ(lines[0].saleprice, d("123"));
    EXPECT_EQ(lines[0].omemo, QString());
    EXPECT_EQ(lines[0].rem, QString());
    // The taste charge falls back to 0 with the list and the names, so nothing of the taste is
    // left on the line.
    EXPECT_EQ(lines[0].oaddpri, d("0"));
}

TEST(FlatTastes, ATasteOnAComponentIsChargedOnItsSetMeal)
{
    // Group 4: the set meal and its three components; another order's line of group 2 before it.
    std::vector<FlatLine> lines{line(9, 2, {}, u"茶"_s, "30"), line(11, 4, {}, u"A套餐"_s, "200"),
                                line(12, 4, u"附"_s, u"-湯"_s, "0"), line(13, 4, u"附"_s, u"-飯"_s, "0"),
                                line(14, 4, u"附"_s, u"-茶"_s, "0")};
    lines[1].oaddpri = d("99"); // replaced, not added to
    lines[3].oaddpri = d("5");  // a taste already on another component
    const QString m = withTaste(QString(), u"B2"_s, true);
    // The taste is put on the soup at index 2, but the result is 1, the index of the set meal that
    // pays for it. A caller that refreshes only the touched line would miss the changed price.
    EXPECT_EQ(applyTastes(lines, 2, m, tasteSum(m, kTastes), LineWords()), 1);
    EXPECT_EQ(lines[2].omemo, m);
    EXPECT_EQ(lines[2].oaddpri, d("10"));
    EXPECT_EQ(lines[2].saleprice, d("0")) << "the component keeps its price";
    // The set meal's charge is summed afresh from its components, 10 for the soup and 5 for the
    // rice. The old 99 has no part in it, so the price becomes 200 + 15 = 215.
    EXPECT_EQ(lines[1].oaddpri, d("15"));
    EXPECT_EQ(lines[1].saleprice, d("215"));
    // The tea belongs to group 2, so it must not be flagged as changed although it sits right
    // before the set meal.
    EXPECT_FALSE(lines[0].changed);
    // In English mode the attached word is the host's.
    const LineWords english{u"Attach"_s, u"Discount"_s, u"Service"_s};
    // The component is recognised by the word passed in, so the same taste charges the line at
    // index 0: 100 + 10 = 110.
    std::vector<FlatLine> en{line(1, 1, {}, u"Set"_s, "100"), line(2, 1, u"Attach"_s, u"-Soup"_s, "0")};
    EXPECT_EQ(applyTastes(en, 1, m, tasteSum(m, kTastes), english), 0);
    EXPECT_EQ(en[0].saleprice, d("110"));
}

TEST(FlatTotals, TheQuantityTotalTable)
{
    // A default LineWords holds the Chinese words, which is why the rows below can use them
    // without setting any.
    const LineWords chinese;
    const LineWords english{u"Attach"_s, u"Discount"_s, u"Service"_s};
    struct Case
    {
        const char *name;
        std::vector<FlatLine> lines;
        LineWords words;
        // Chooses how component lines are told apart. With two meals, two soups and three lines
        // named -x without the attached word, ByDash leaves out both dashed names and gives 2,
        // while ByAttachWord leaves out only the soup and gives 2 + 3 = 5.
        Components components;
        const char *total;
    };
    // A discount line is known by its okind, but a service line by its name, since its okind is
    // empty. In the English row the line whose okind is the Chinese discount word is counted like
    // any other, so the total is 1 + 1 = 2.
    const Case cases[] = {
        {"halves up",
         {line(1, 1, {}, u"a"_s, "1", "0.5"), line(2, 2, {}, u"b"_s, "1", "0.4")},
         chinese,
         Components::ByDash,
         "1"},
        {"discount and service left out",
         {line(1, 1, {}, u"a"_s, "1", "2"), line(2, 2, u"折"_s, u"折讓"_s, "-1", "1"),
          line(3, 3, {}, u"服務費"_s, "10", "1")},
         chinese,
         Components::ByDash,
         "2"},
        {"components by their dash after a taste",
         {line(1, 1, {}, u"A套餐"_s, "200", "2"), line(2, 1, u"附"_s, u"-湯"_s, "0", "2"),
          line(3, 2, {}, u"-x"_s, "0", "3")},
         chinese,
         Components::ByDash,
         "2"},
        {"components by their word after a dish order",
         {line(1, 1, {}, u"A套餐"_s, "200", "2"), line(2, 1, u"附"_s, u"-湯"_s, "0", "2"),
          line(3, 2, {}, u"-x"_s, "0", "3")},
         chinese,
         Components::ByAttachWord,
         "5"},
        {"English words",
         {line(1, 1, {}, u"a"_s, "1", "1"), line(2, 2, u"Discount"_s, u"d"_s, "1", "1"),
          line(3, 3, {}, u"Service"_s, "1", "1"), line(4, 1, u"Attach"_s, u"-c"_s, "0", "1"),
          line(5, 5, u"折"_s, u"e"_s, "1", "1")},
         english,
         Components::ByAttachWord,
         "2"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(quantityTotal(c.lines, c.words, c.components, 2), d(c.total)) << c.name;
}

// A dish row of type 2, the type whose components become lines of their own. It has a promotion
// price of 150 but no promotion dates, so the price stays 200 until a test sets both.
touchkit::FlatDishRow setMeal()
{
    touchkit::FlatDishRow r;
    r.tsmno = u"F1"_s;
    r.pkno = 7;
    r.goodname = u"A套餐"_s;
    r.goodtype = 2;
    r.saleprice = d("200");
    r.cost = d("80");
    r.nodismk = 1;
    r.proprice = d("150");
    return r;
}

TEST(FlatDishOrder, TheSetMealsLines)
{
    FlatDishOrder o;
    o.book = u"F1"_s;
    o.dishKey = 7;
    // The blanks around the name are deliberate: the finished line must show the name without
    // them.
    o.dishName = u" A套餐 "_s;
    o.bookName = u"套餐館"_s;
    o.dish = setMeal();
    o.parts = {{u"湯"_s, d("30")}, {u"飯"_s, d("20")}, {u"茶"_s, d("10")}};
    o.quantity = d("2");
    o.today = QDate(2026, 5, 1);
    // New lines are numbered on from the greatest one in use, so with 4 taken the four lines get
    // 5, 6, 7 and 8.
    o.greatestLine = d("4");
    o.bmaxno = 3;
    const std::vector<FlatOrderLine> lines = flatDishLines(o, LineWords());
    // Stops the test on a wrong count, because the checks below index all four lines.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].line.goodname2, u"A套餐"_s);
    EXPECT_EQ(lines[0].line.saleprice, d("200"));
    EXPECT_EQ(lines[0].line.cost, d("80"));
    EXPECT_EQ(lines[0].line.bpkno, 0) << "a group of its own: the header's bmaxno + 1";
    EXPECT_EQ(lines[0].notdis, 1);
    EXPECT_EQ(lines[0].line.okind, QString());
    const char *names[] = {"-湯", "-飯", "-茶"};
    const char *prices[] = {"30", "20", "10"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[size_t(i)].lineNo, Decimal::fromInt(5 + i));
        EXPECT_EQ(lines[size_t(i)].line.tradeqty, d("2"));
        EXPECT_EQ(lines[size_t(i)].mkdname, u"套餐館"_s);
        EXPECT_EQ(lines[size_t(i)].line.tsgno, 7);
        if (i == 0)
            continue;
        EXPECT_EQ(lines[size_t(i)].line.goodname2, QString::fromUtf8(names[i - 1]));
        EXPECT_EQ(lines[size_t(i)].line.okind, u"附"_s);
        // The components carry the new group number outright, 3 + 1 = 4, whereas the set meal's
        // own line carries 0.
        EXPECT_EQ(lines[size_t(i)].line.bpkno, 4);
        EXPECT_EQ(lines[size_t(i)].line.saleprice, d("0"));
        // A component is sold at 0 because the set meal's price covers it; its own price is kept
        // only as the list price.
        EXPECT_EQ(lines[size_t(i)].listprice, d(prices[i - 1]));
    }
    // Without a dish row: price 0, no components.
    o.dish.reset();
    // The three parts are still in the order here, so a single line shows that they are ignored
    // when there is no dish row to say it is a set meal.
    const std::vector<FlatOrderLine> bare = flatDishLines(o, LineWords());
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0].line.saleprice, d("0"));
}

// Member pricing and the goods code are the server road's alone; a promotion within its days still wins.
TEST(FlatDishOrder, TheServerRoadPricesMembersAndTakesTheGoodsCode)
{
    struct Case
    {
        bool server;
        const char *pricing, *rate, *mebprice;
        bool promotion;
        const char *price, *goodno;
    };
    // With pricing 1 the rate is a percentage: 200 × 87.5 / 100 = 175. With pricing 2 the member
    // price of 120 is taken. A rate or member price of 0 counts as not set and leaves 200, as do
    // pricing 0 and 3. The last row has both a member price of 120 and a running promotion, and
    // the promotion's 150 is taken.
    const Case cases[] = {
        {false, "1", "90", "120", false, "200", ""},    {false, "2", "90", "120", false, "200", ""},
        {true, "0", "90", "120", false, "200", "G001"}, {true, "1", "87.5", "120", false, "175", "G001"},
        {true, "1", "0", "120", false, "200", "G001"},  {true, "2", "90", "120", false, "120", "G001"},
        {true, "2", "90", "0", false, "200", "G001"},   {true, "3", "90", "120", false, "200", "G001"},
        {true, "2", "90", "120", true, "150", "G001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.pricing) + (c.server ? " server" : " local"));
        FlatDishOrder o;
        o.dishName = u"A套餐"_s;
        o.dish = setMeal();
        o.dish->goodtype = 0;
        // The row has a goods code in every case, so the empty code expected on the local road
        // shows that it is held back there.
        o.dish->goodno = u"G001"_s;
        o.dish->mebprice = d(c.mebprice);
        if (c.promotion) {
            o.dish->probdate = QDate(2026, 5, 1);
            o.dish->proedate = QDate(2026, 5, 31);
        }
        o.today = QDate(2026, 5, 1);
        o.server = c.server;
        o.memberPricing = QString::fromLatin1(c.pricing);
        o.customerRate = d(c.rate);
        o.priceDecimals = 0;
        const FlatOrderLine line = flatDishLines(o, LineWords()).front();
        EXPECT_EQ(line.line.saleprice, d(c.price));
        EXPECT_EQ(line.line.goodno, QString::fromLatin1(c.goodno));
    }
}

TEST(FlatDishOrder, ThePromotionHoldsInsideBothDatesEndsIncluded)
{
    const QDate begin(2026, 5, 1), end(2026, 5, 31);
    struct Case
    {
        QDate begin, end, today;
        bool holds;
    };
    // A promotion needs both dates. A missing begin or end is not read as open-ended; it switches
    // the promotion off.
    const Case cases[] = {
        {begin, end, begin, true},           {begin, end, end, true},
        {begin, end, end.addDays(1), false}, {begin, end, begin.addDays(-1), false},
        {QDate(), end, end, false},          {begin, QDate(), begin, false},
    };
    FlatDishOrder o;
    o.dishName = u"A套餐"_s;
    o.dish = setMeal();
    o.dish->goodtype = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(promotionHolds(c.begin, c.end, c.today), c.holds);
        o.dish->probdate = c.begin;
        o.dish->proedate = c.end;
        o.today = c.today;
        // The same dates are also run through the whole line, so the price is shown to follow
        // promotionHolds: 150 while it holds, otherwise 200.
        EXPECT_EQ(flatDishLines(o, LineWords()).front().line.saleprice, d(c.holds ? "150" : "200"));
    }
}

// The quantity form takes a quantity above 0 that fits N(13,3), nothing else.
TEST(FlatDishOrder, TheQuantityFormsQuantities)
{
    // A null second value means the text must be refused. 1.2345 has one decimal too many,
    // 1000000000 one whole digit too many, and 1e3 is refused although it is a number, because
    // exponents are not accepted.
    const std::pair<const char *, const char *> cases[] = {
        {"2", "2"},     {"0.5", "0.5"},   {"1.250", "1.25"},   {"999999999.999", "999999999.999"},
        {"0", nullptr}, {"-1", nullptr},  {"1.2345", nullptr}, {"1000000000", nullptr},
        {"", nullptr},  {"abc", nullptr}, {"1e3", nullptr},
    };
    for (const auto &[text, quantity] : cases) {
        const std::optional<Decimal> q = touchkit::qtyadd::parseQuantity(QString::fromLatin1(text));
        if (quantity) {
            // The test has to stop here on an empty result, since the next line reads the value.
            ASSERT_TRUE(q) << text;
            EXPECT_EQ(*q, d(quantity)) << text;
        } else {
            EXPECT_FALSE(q) << text;
        }
    }
}

} // namespace
