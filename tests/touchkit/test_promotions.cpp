// The dish promotions on a fixed clock: the rules (the window with its midnight wrap, the day rule with holidays, the
// size rule, the price rule, the counted quantity, the most an add-on may be given) as tables, then the pass on a
// host's order with HOLITEM rows and scripted pickers: 21.108's edge cases kind by kind.
#include "touchfixture.h"

#include "engine/cursor.h"
#include "runtime/env.h"
#include "support/toolbox.h"
#include "touchkit/display/secondscreen.h"
#include "touchkit/promotions/promotionpass.h"
#include "touchkit/promotions/promotionrules.h"
#include "touchkit/tsorder.h"

#include <QTemporaryDir>

namespace {

using namespace touchtest;
using namespace touchkit::promotions;
using engine::Decimal;
using testsupport::dec;
using testsupport::mark;

const QDate kToday(2026, 12, 29);

QDateTime at(int hour, int minute)
{
    return QDateTime(kToday, QTime(hour, minute));
}

PromotionRow window(int bh, int bm, int eh, int em, QDate from = kToday, QDate to = kToday)
{
    PromotionRow r;
    r.begdate = from;
    r.enddate = to;
    r.beghour = bh;
    r.begmin = bm;
    r.endhour = eh;
    r.endmin = em;
    return r;
}

TEST(PromotionRules, Window)
{
    struct Case
    {
        const char *name;
        PromotionRow row;
        QDateTime now;
        bool inside;
    };
    const Case cases[] = {
        {"begin included", window(9, 5, 14, 0), at(9, 5), true},
        {"end included", window(9, 5, 14, 0), at(14, 0), true},
        {"after the end", window(9, 5, 14, 0), at(14, 1), false},
        {"before the begin", window(9, 5, 14, 0), at(9, 4), false},
        {"night at 23:00", window(22, 0, 2, 0), at(23, 0), true},
        {"night at 01:00", window(22, 0, 2, 0), at(1, 0), true},
        {"night at 03:00", window(22, 0, 2, 0), at(3, 0), false},
        {"night at 21:59", window(22, 0, 2, 0), at(21, 59), false},
        {"period not begun", window(0, 0, 23, 59, kToday.addDays(1), kToday.addDays(9)), at(12, 0), false},
        {"period over", window(0, 0, 23, 59, kToday.addDays(-9), kToday.addDays(-1)), at(12, 0), false},
        {"night dates tested on today", window(22, 0, 2, 0, kToday.addDays(-9), kToday.addDays(-1)), at(1, 0), false},
        {"no dates", window(0, 0, 23, 59, QDate(), QDate()), at(12, 0), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(insideWindow(c.row, c.now), c.inside) << c.name;
}

TEST(PromotionRules, DayRule)
{
    const int weekday = kToday.dayOfWeek() - 1, otherDay = (weekday + 1) % 7;
    const auto flags = [](std::initializer_list<int> days) {
        PromotionRow r;
        for (int d : days)
            r.day[size_t(d)] = 1;
        return r;
    };
    struct Case
    {
        const char *name;
        PromotionRow row;
        Kind kind;
        bool holiday, valid;
    };
    const Case cases[] = {
        {"all flags 0", flags({}), Kind::TimeLimitedPromotion, true, true},
        {"all flags 0, other kind", flags({}), Kind::Quantity, true, true},
        {"today's weekday", flags({weekday}), Kind::Quantity, false, true},
        {"another weekday", flags({otherDay}), Kind::Quantity, false, false},
        {"day8 on a holiday wins", flags({weekday, 7}), Kind::TimeLimitedPromotion, true, false},
        {"day8 on a working day", flags({weekday, 7}), Kind::Quantity, false, true},
        {"only day8", flags({7}), Kind::TimeLimitedPromotion, false, false},
        {"day9 on a holiday", flags({otherDay, 8}), Kind::TimeLimitedPromotion, true, true},
        {"day9 on a working day", flags({otherDay, 8}), Kind::TimeLimitedPromotion, false, false},
        {"day9 and day8 on a holiday", flags({8, 7}), Kind::TimeLimitedPromotion, true, false},
        {"only day10", flags({9}), Kind::TimeLimitedPromotion, false, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(validToday(c.row, c.kind, kToday, c.holiday), c.valid) << c.name;
}

TEST(PromotionRules, SizePriceAndCounts)
{
    PromotionRow big, small;
    big.gsize = u"大 "_s;
    big.promprice = dec("80");
    small.gsize = u" 小"_s;
    small.promdis = dec("90");
    const std::vector<PromotionRow> rows{big, small};
    EXPECT_EQ(sizeRule(rows, u"小"_s).promdis, dec("90"));
    EXPECT_EQ(sizeRule(rows, u"中"_s).promprice, Decimal());
    EXPECT_EQ(sizeRule(rows, u"中"_s).promdis, Decimal());
    EXPECT_EQ(sizeRule(rows, {}).promprice, dec("80"));

    // The price rule: the price becomes the base, a discount takes its share of the base; extras on top.
    LinePrices p{dec("100"), dec("95"), {}};
    EXPECT_TRUE(applyPriceRule(p, {dec("70"), {}}, dec("17.3"), 2));
    EXPECT_EQ(p.saleprice2, dec("70"));
    EXPECT_EQ(p.saleprice, dec("87.3"));
    EXPECT_EQ(p.okind, u"促"_s);
    p = {dec("85"), dec("85"), {}};
    EXPECT_TRUE(applyPriceRule(p, {{}, dec("90")}, {}, 0));
    EXPECT_EQ(p.saleprice2, dec("77"));
    p = {dec("85"), dec("76.5"), {}};
    EXPECT_FALSE(applyPriceRule(p, {}, dec("5"), 0));
    EXPECT_EQ(p.saleprice, dec("76.5"));
    EXPECT_EQ(p.okind, QString());

    const std::vector<CountedLine> lines{
        {u"A "_s, 1, dec("1.2"), {}, {}},   {u"A"_s, 1, dec("1"), u"附"_s, {}}, {u"A"_s, 1, dec("1"), u"刪"_s, {}},
        {u"A"_s, 1, dec("1"), u"折"_s, {}}, {u"A"_s, 1, dec("1"), u"促"_s, {}}, {u"A"_s, 1, dec("1"), {}, u"Y"_s},
        {u"A"_s, 2, dec("1"), {}, {}},      {u"B"_s, 1, dec("1"), {}, {}},      {u"A"_s, 1, dec("2"), {}, {}},
    };
    EXPECT_EQ(countedQuantity(lines, u"A"_s, 1, 0), dec("3"));
    EXPECT_EQ(countedQuantity(lines, u"A"_s, 1, 1), dec("3.2"));

    // The most: tradeqty2 per time the order holds tradeqty.
    struct Most
    {
        const char *counted, *tradeqty, *tradeqty2, *most;
    };
    const Most most[] = {{"2", "2", "1", "1"}, {"3", "2", "1", "1"},     {"4", "2", "1", "2"},
                         {"1", "2", "1", "0"}, {"4", "0", "1", "0"},     {"0", "2", "1", "0"},
                         {"5", "2", "3", "6"}, {"2.5", "0.5", "1", "5"}, {"2.4", "0.5", "2", "8"}};
    for (const Most &m : most)
        EXPECT_EQ(addOnMost(dec(m.counted), dec(m.tradeqty), dec(m.tradeqty2)), dec(m.most))
            << m.counted << " of " << m.tradeqty;
}

// The pickers as a guest answers them, scripted.
class ScriptedPickers : public PromotionPickers
{
public:
    AddOnAnswer getitemg(const AddOnOffer &offer) override
    {
        offers.push_back(offer);
        return answer;
    }
    std::vector<CompanionRow> gettsmenui2(const std::vector<CompanionRow> &rows) override
    {
        offered.push_back(rows);
        std::vector<CompanionRow> out = rows;
        if (tick)
            tick(out);
        return out;
    }
    std::vector<AddOnOffer> offers;
    AddOnAnswer answer;
    std::vector<std::vector<CompanionRow>> offered;
    std::function<void(std::vector<CompanionRow> &)> tick;
};

class Pass : public TouchTest
{
protected:
    void SetUp() override
    {
        TouchTest::SetUp();
        runtime::env().setClock([this] { return m_now; });
        m_host = new touchkit::tsorder;
        ASSERT_TRUE(m_host->open());
        ASSERT_TRUE(m_host->newOrder());
        ASSERT_TRUE(m_dir.isValid());
        for (int kind = 362; kind <= 366; ++kind)
            mark(u'8', kind, u"1"_s);
    }
    engine::ViewCursor &lines() { return *m_host->session()->viewCursor(u"opitem_v"_s); }
    QVariant value(int row, const char *field)
    {
        return lines().valueAt(row, lines().fieldIndex(QString::fromLatin1(field)));
    }
    QString text(int row, const char *field) { return value(row, field).toString().trimmed(); }
    Decimal number(int row, const char *field) { return engine::toDecimal(value(row, field)).value_or(Decimal()); }
    // A promotion row of dish 1 of book A open all of today unless the fields say otherwise.
    void promotion(int n, QVariantMap fields)
    {
        QVariantMap row{{u"tsmno"_s, u"A"_s},
                        {u"gpkno"_s, 1},
                        {u"begdate"_s, kToday.addDays(-1)},
                        {u"enddate"_s, kToday.addDays(1)},
                        {u"beghour"_s, 0},
                        {u"begmin"_s, 0},
                        {u"endhour"_s, 23},
                        {u"endmin"_s, 59}};
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::addRecord(db(), u"PROMOTION%1"_s.arg(n), row);
    }
    void holiday() { testsupport::addRecord(db(), u"HOLITEM"_s, {{u"holdate"_s, kToday}}); }
    // One portion of dish `dish` of kind 1 of book A ordered at 100 (with the extras on its unit price), then the
    // pass; the dish line's row.
    PassResult order(int dish = 1, const QString &size = {}, const char *extras = "0")
    {
        touchkit::OrderLine l;
        l.goodno = u"TSG%1"_s.arg(dish, 3, 10, QChar(u'0'));
        l.goodname2 = u"菜%1"_s.arg(dish);
        l.tsmno = u"A"_s;
        l.tskno = 1;
        l.tsgno = dish;
        l.saleprice = dec("100") + dec(extras);
        EXPECT_TRUE(m_host->appendLine(l));
        const int row = int(lines().rowCount()) - 1;
        // The line's base price is the list price, its unit price with the extras.
        EXPECT_TRUE(lines().setValue(lines().fieldIndex(u"saleprice2"_s), testsupport::num("100")));
        m_dishRow = row;
        PassDish d;
        d.linePkno = number(row, "pkno").unitsAt(0);
        d.tsmno = u"A"_s;
        d.tskno = 1;
        d.tsgno = dish;
        d.sizeName = size;
        d.oaddprice = dec(extras);
        d.group = number(row, "bpkno").unitsAt(0);
        touchkit::SecondScreen screen(m_dir.filePath(u"scr2.db"_s), touchkit::SecondScreen::dishOrderListsLines());
        if (screen.listsLines())
            screen.addLine(
                {text(row, "goodname2"), {}, {}, {}, dec("1"), number(row, "saleprice"), 0, d.linePkno, d.group});
        return PromotionPass(*m_host, m_pickers, screen).run(d);
    }
    QString dishLine() { return priced(m_dishRow); }
    // A line as "price/base/kind/gnote15".
    QString priced(int row)
    {
        return u"%1/%2/%3/%4"_s.arg(number(row, "saleprice").toString(1), number(row, "saleprice2").toString(1),
                                    text(row, "okind"), text(row, "gnote15"));
    }

    QDateTime m_now = at(12, 0);
    touchkit::tsorder *m_host = nullptr;
    ScriptedPickers m_pickers;
    QTemporaryDir m_dir;
    int m_dishRow = 0;
};

// A closed sale window refuses the dish even where the time-limited promotion would price it; nothing else is
// looked at. Inside the window, price and discount 0 let the dish through unmarked.
TEST_F(Pass, TimeLimitedSale)
{
    promotion(3, {{u"beghour"_s, 22}, {u"endhour"_s, 2}, {u"endmin"_s, 0}, {u"promprice"_s, testsupport::num("80")}});
    promotion(1, {{u"promprice"_s, testsupport::num("70")}});
    promotion(2, {{u"tsmno2"_s, u"A"_s}, {u"gpkno2"_s, 2}, {u"tradeqty"_s, 1}, {u"tradeqty2"_s, 1}});
    m_now = at(3, 0);
    PassResult r = order();
    EXPECT_TRUE(r.saleRefused);
    EXPECT_FALSE(r.promotionRefused);
    EXPECT_EQ(dishLine(), u"100.0/100.0//"_s);
    EXPECT_TRUE(m_pickers.offers.empty());
    // The night window wraps midnight: open at 23:00 and at 01:00 at the sale price (the other kinds switched off).
    for (const QDateTime &now : {at(23, 0), at(1, 0)}) {
        m_now = now;
        mark(u'8', 363, u"0"_s);
        mark(u'8', 364, u"0"_s);
        r = order();
        EXPECT_FALSE(r.refused());
        EXPECT_EQ(dishLine(), u"80.0/80.0/促/"_s);
    }
    exec(u"UPDATE PROMOTION3 SET promprice = 0"_s);
    EXPECT_FALSE(order().refused());
    EXPECT_EQ(dishLine(), u"100.0/100.0//"_s);
}

// The size rule: the row of the chosen size prices it; a size no row names changes no price but still decides by
// the window. The seasoning and combo extras stay on the unit price.
TEST_F(Pass, SizeRule)
{
    promotion(3, {{u"gsize"_s, u"大"_s}, {u"promprice"_s, testsupport::num("80")}});
    promotion(3, {{u"gsize"_s, u"小"_s}, {u"promdis"_s, testsupport::num("90")}});
    EXPECT_FALSE(order(1, u"小"_s, "12.3").refused());
    EXPECT_EQ(dishLine(), u"102.3/90.0/促/"_s);
    EXPECT_FALSE(order(1, u"中"_s, "12.3").refused());
    EXPECT_EQ(dishLine(), u"112.3/100.0//"_s);
    m_now = QDateTime(kToday.addDays(5), QTime(12, 0));
    EXPECT_TRUE(order(1, u"中"_s).saleRefused);
}

TEST_F(Pass, TimeLimitedPromotionDays)
{
    const int weekday = kToday.dayOfWeek(), otherDay = weekday % 7 + 1;
    const QString today = u"day%1"_s.arg(weekday), other = u"day%1"_s.arg(otherDay);
    // day10 refuses on a day outside the flags, but only inside the window.
    promotion(1, {{other, 1}, {u"day10"_s, 1}, {u"beghour"_s, 11}, {u"endhour"_s, 13}, {u"promprice"_s, 70}});
    EXPECT_TRUE(order().promotionRefused);
    m_now = at(14, 0);
    EXPECT_FALSE(order().refused());
    EXPECT_EQ(dishLine(), u"100.0/100.0//"_s);
    m_now = at(12, 0);
    exec(u"DELETE FROM PROMOTION1"_s);
    // Only day10: refused at every touch inside the window.
    promotion(1, {{u"day10"_s, 1}, {u"promprice"_s, 70}});
    EXPECT_TRUE(order().promotionRefused);
    EXPECT_TRUE(order().promotionRefused);
    exec(u"DELETE FROM PROMOTION1"_s);
    // Only day8: never valid, never refused.
    promotion(1, {{u"day8"_s, 1}, {u"promprice"_s, 70}});
    EXPECT_FALSE(order().refused());
    EXPECT_EQ(dishLine(), u"100.0/100.0//"_s);
    exec(u"DELETE FROM PROMOTION1"_s);
    // Today's flag prices the dish; on a holiday day9 does too, unless day8 is set.
    promotion(1, {{today, 1}, {u"promprice"_s, 70}});
    EXPECT_EQ((order(), dishLine()), u"70.0/70.0/促/"_s);
    exec(u"DELETE FROM PROMOTION1"_s);
    holiday();
    promotion(1, {{u"day9"_s, 1}, {u"promprice"_s, 70}});
    EXPECT_EQ((order(), dishLine()), u"70.0/70.0/促/"_s);
    exec(u"UPDATE PROMOTION1 SET day8 = 1"_s);
    EXPECT_EQ((order(), dishLine()), u"100.0/100.0//"_s);
}

// A quantity promotion requiring 2 offers the add-on from 2 countable portions on, up to tradeqty2 per 2; taken, the
// dish's lines are counted no more and the add-on line stands in a group of its own.
TEST_F(Pass, QuantityPromotion)
{
    // N(14,4): the units of 7.
    exec(u"UPDATE GOODS SET cost = 70000 WHERE goodno = 'TSG002'"_s);
    promotion(2, {{u"tsmno2"_s, u"A"_s},
                  {u"gpkno2"_s, 2},
                  {u"tradeqty"_s, 2},
                  {u"tradeqty2"_s, 1},
                  {u"promdis"_s, testsupport::num("50")}});
    order();
    EXPECT_TRUE(m_pickers.offers.empty());
    order();
    order();
    order();
    // 2, 3 and 4 portions: the most is 1, 1 and 2 (the guest said no each time).
    ASSERT_EQ(m_pickers.offers.size(), 3u);
    EXPECT_EQ(m_pickers.offers[0].lnMaxqty, dec("1"));
    EXPECT_EQ(m_pickers.offers[1].lnMaxqty, dec("1"));
    EXPECT_EQ(m_pickers.offers[2].lnMaxqty, dec("2"));
    const AddOnOffer &o = m_pickers.offers[2];
    EXPECT_EQ(o.lcMgoodname2.trimmed(), u"菜1"_s);
    EXPECT_EQ(o.lcRet_goodno.trimmed(), u"TSG002"_s);
    EXPECT_EQ(o.lcRet_goodname.trimmed(), u"菜2"_s);
    EXPECT_EQ(o.lnRet_listprice, dec("52"));
    EXPECT_EQ(o.lnRet_gcost, dec("7"));
    EXPECT_EQ(o.lnRet_kpkno, 1);
    EXPECT_EQ(o.lnTot_tsqty, dec("4"));
    EXPECT_EQ(o.lnSelqty, dec("2"));
    EXPECT_EQ(o.lnSelqty2, dec("1"));
    // The fifth portion: the guest takes 3, the most (2) holds.
    m_pickers.answer = {dec("3"), 1};
    const qint64 before = lines().rowCount();
    order();
    ASSERT_EQ(lines().rowCount(), before + 2);
    const int addOn = int(before) + 1;
    EXPECT_EQ(text(addOn, "goodname2"), u"菜2"_s);
    EXPECT_EQ(number(addOn, "tradeqty"), dec("2"));
    EXPECT_EQ(priced(addOn), u"26.0/26.0/促/Y"_s);
    EXPECT_EQ(number(addOn, "cost"), dec("7"));
    EXPECT_EQ(number(addOn, "bpkno"), number(addOn - 1, "bpkno") + dec("1"));
    for (int i = 0; i < addOn; ++i)
        EXPECT_EQ(text(i, "gnote15"), u"Y"_s) << i;
    // The next portion counts alone.
    m_pickers.offers.clear();
    order();
    EXPECT_TRUE(m_pickers.offers.empty());
}

// A dish line the time-limited promotion just marked "促" does not count for the quantity promotion.
TEST_F(Pass, APromotedLineDoesNotCount)
{
    promotion(1, {{u"promprice"_s, 70}});
    promotion(2, {{u"tsmno2"_s, u"A"_s}, {u"gpkno2"_s, 2}, {u"tradeqty"_s, 1}, {u"tradeqty2"_s, 1}});
    order();
    EXPECT_TRUE(m_pickers.offers.empty());
}

// The threshold leaves the dish's own group out, but counts an add-on line the quantity promotion just added.
TEST_F(Pass, AmountThreshold)
{
    promotion(2,
              {{u"tsmno2"_s, u"A"_s}, {u"gpkno2"_s, 2}, {u"tradeqty"_s, 1}, {u"tradeqty2"_s, 1}, {u"promprice"_s, 30}});
    promotion(4, {{u"dstype"_s, 1}, {u"setamo"_s, 30}, {u"promprice"_s, 50}});
    promotion(4, {{u"dstype"_s, 2}, {u"setamo"_s, 30}, {u"promprice"_s, 60}});
    order();
    EXPECT_EQ(dishLine(), u"100.0/100.0//"_s) << "the dish's own group is left out";
    // In an order of its own, the add-on the guest takes reaches the threshold.
    ASSERT_TRUE(m_host->newOrder());
    m_pickers.answer = {dec("1"), 1};
    order();
    ASSERT_EQ(lines().rowCount(), 2);
    EXPECT_EQ(priced(1), u"30.0/30.0/促/Y"_s);
    EXPECT_EQ(dishLine(), u"60.0/60.0/促/Y"_s);
}

// The companion picker gets the rows of the promotion number in line order at their prices; each ticked row adds
// its line.
TEST_F(Pass, CompanionPromotion)
{
    mark(u'8', 364, u"0"_s);
    promotion(5, {{u"promno"_s, u"P1"_s},
                  {u"line_no"_s, 2},
                  {u"tsmno2"_s, u"A"_s},
                  {u"gpkno2"_s, 4},
                  {u"tradeqty"_s, 1},
                  {u"tradeqty2"_s, 1},
                  {u"promdis"_s, 50}});
    promotion(5, {{u"promno"_s, u"P1"_s},
                  {u"line_no"_s, 1},
                  {u"tsmno2"_s, u"A"_s},
                  {u"gpkno2"_s, 3},
                  {u"tradeqty"_s, 1},
                  {u"tradeqty2"_s, 2},
                  {u"promprice"_s, 20}});
    m_pickers.tick = [](std::vector<CompanionRow> &rows) {
        rows[1].chkmark = 1;
        rows[1].selqty = dec("3");
    };
    order();
    ASSERT_EQ(m_pickers.offered.size(), 1u);
    const std::vector<CompanionRow> &offered = m_pickers.offered.front();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].goodname2.trimmed(), u"菜3"_s);
    EXPECT_EQ(offered[0].promprice, dec("20"));
    EXPECT_EQ(offered[0].selqty, dec("2"));
    EXPECT_EQ(offered[1].goodname2.trimmed(), u"菜4"_s);
    EXPECT_EQ(offered[1].saleprice, dec("54"));
    EXPECT_EQ(offered[1].promprice, dec("27"));
    EXPECT_EQ(offered[1].chkmark, 0);
    ASSERT_EQ(lines().rowCount(), 2);
    EXPECT_EQ(text(1, "goodname2"), u"菜4"_s);
    EXPECT_EQ(text(1, "goodno"), u"TSG004"_s);
    EXPECT_EQ(number(1, "tradeqty"), dec("3"));
    EXPECT_EQ(text(1, "okind"), u"促"_s);
    EXPECT_EQ(number(1, "saleprice"), dec("27"));
    EXPECT_EQ(text(0, "gnote15"), u"Y"_s);
    // The pass leaves the line view on the dish line.
    EXPECT_EQ(lines().position(), 0);
}

// With the switches off no kind is looked at; on the second screen the dish's row is refreshed with its promotion
// and the add-on's row comes without kind mark or note.
TEST_F(Pass, SwitchesAndTheSecondScreen)
{
    promotion(1, {{u"promprice"_s, 70}});
    promotion(2, {{u"gpkno"_s, 2},
                  {u"tsmno2"_s, u"A"_s},
                  {u"gpkno2"_s, 3},
                  {u"tradeqty"_s, 1},
                  {u"tradeqty2"_s, 1},
                  {u"promprice"_s, 30}});
    for (int kind = 362; kind <= 366; ++kind)
        mark(u'8', kind, u"0"_s);
    order();
    EXPECT_EQ(dishLine(), u"100.0/100.0//"_s);
    for (int kind = 362; kind <= 366; ++kind)
        mark(u'8', kind, u"1"_s);
    mark(u'3', 91, u"2"_s);
    mark(u'8', 390, u"1"_s);
    m_pickers.answer = {dec("1"), 1};
    order();
    order(2);
    touchkit::SecondScreen screen(m_dir.filePath(u"scr2.db"_s), true);
    const auto shown = screen.lines();
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->size(), 3u);
    EXPECT_EQ((*shown)[0].okind.trimmed(), u"促"_s);
    EXPECT_EQ((*shown)[0].saleprice, dec("70"));
    EXPECT_EQ((*shown)[1].goodname2.trimmed(), u"菜2"_s);
    EXPECT_EQ((*shown)[2].goodname2.trimmed(), u"菜3"_s);
    EXPECT_EQ((*shown)[2].okind, QString());
    EXPECT_EQ((*shown)[2].saleprice, dec("30"));
}

} // namespace
