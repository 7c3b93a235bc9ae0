// The dish tile's touch as a dish order over the host's views, the screens and pickers answered from a script: an
// empty name, a stopped dish, choices given up; the seasoning source of the screen; the price order and the remark;
// the costs; the combo lines; the customer's discount (bound, quotes and all); the tax under "三聯"; the quantity
// keypad except on a mobile station; a dish refused by a promotion using up its keys and leaving the second screen;
// a dish whose lines pass 999 refused whole.
#include "dishorderfixture.h"

#include "framework/inputboxes.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "support/keyboard.h"
#include "support/toolbox.h"
#include "touchkit/display/secondscreen.h"

namespace {

using namespace touchtest;
using touchkit::choiceKey;
using touchkit::ChoiceState;
using touchkit::DishOutcome;

// A window that counts its openings and refuses each one, for a keypad a test only expects to be asked for.
class CountingForm : public framework::stdforms
{
public:
    explicit CountingForm(int &opened) : stdforms(u"counting"_s), m_opened(opened) {}

protected:
    bool Init(const QVariantList &) override
    {
        ++m_opened;
        return false;
    }

private:
    int &m_opened;
};

TEST_F(DishOrderTest, NothingIsWrittenForAnEmptyNameAStoppedDishOrChoicesGivenUp)
{
    exec(u"UPDATE TSMMG SET stopmark = 1 WHERE tsmno = 'A' AND pkno IN (3, 4)"_s);
    exec(u"UPDATE TSMMG SET pakmark = 1, pakqty = 1 WHERE tsmno = 'A' AND pkno = 4"_s);
    exec(u"UPDATE TSMMG SET pakmark = 1, pakqty = 0 WHERE tsmno = 'A' AND pkno = 5"_s);
    struct Case
    {
        const char *what;
        int dish;
        std::deque<std::optional<ChoiceState>> answers;
        DishOutcome outcome;
        int screens;
        QStringList messages;
    };
    const std::vector<Case> cases = {
        {"empty name", 0, {}, DishOutcome::Nothing, 0, {}},
        {"stopped", 3, {}, DishOutcome::Stopped, 0, {u"S此商品已停售"_s}},
        {"stopped combo", 4, {}, DishOutcome::Stopped, 0, {u"S此商品已停售"_s}},
        {"combo without groups", 5, {}, DishOutcome::NotConfirmed, 0, {}},
        {"sizes not confirmed", 1, {std::nullopt}, DishOutcome::NotConfirmed, 1, {}},
        {"combo not confirmed", 2, {std::nullopt}, DishOutcome::NotConfirmed, 1, {}},
        {"combo confirmed with nothing", 2, {ChoiceState{}}, DishOutcome::NotConfirmed, 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_pickers.calls.clear();
        m_pickers.states = c.answers;
        m_ui.reset();
        touchkit::DishTouch tile = tileOf(c.dish == 0 ? 1 : c.dish);
        if (c.dish == 0)
            tile.pgoodname = u"  "_s;
        EXPECT_FALSE(touch(tile));
        EXPECT_EQ(m_outcome, c.outcome);
        EXPECT_EQ(int(m_pickers.calls.size()), c.screens);
        EXPECT_EQ(m_ui.texts(), c.messages);
        EXPECT_EQ(lineCount(), 0);
        EXPECT_EQ(counter("imaxno"), 0);
        EXPECT_EQ(counter("bmaxno"), 0);
    }
}

// A dish without seasoning sets of its own takes its kind's count and opens the screen on the kind's sets (source
// "1"), also when the kind has none and the dish has sizes; without a kind row the source stays "0".
TEST_F(DishOrderTest, TheScreenOpensOnTheDishsOrItsKindsSeasonings)
{
    exec(u"UPDATE TSMMK SET tstqty = 2 WHERE tsmno = 'A' AND pkno = 2"_s);
    exec(u"UPDATE TSMMG SET sizeqty = 1 WHERE tsmno = 'A' AND pkno IN (4, 18)"_s);
    exec(u"UPDATE TSMMG SET kpkno = 77 WHERE tsmno = 'A' AND pkno = 4"_s);
    exec(u"UPDATE TSMMG SET kpkno = 2 WHERE tsmno = 'A' AND pkno = 5"_s);
    struct Case
    {
        const char *what;
        int dish, kind;
        QString source; // empty: no screen
    };
    const Case cases[] = {
        {"its own sets", 1, 1, u"0"_s},
        {"its kind's sets", 5, 2, u"1"_s},
        {"sizes, the kind without sets", 18, 1, u"1"_s},
        {"sizes, no kind row", 4, 77, u"0"_s},
        {"nothing to choose", 3, 1, QString()},
    };
    exec(u"UPDATE TSMMG SET kpkno = 1 WHERE tsmno = 'A' AND pkno = 18"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_pickers.calls.clear();
        m_pickers.states = {ChoiceState{}};
        const qint64 before = lineCount();
        EXPECT_TRUE(touch(c.dish, {}, c.kind));
        EXPECT_EQ(lineCount(), before + 1);
        if (c.source.isEmpty()) {
            EXPECT_TRUE(m_pickers.calls.empty());
            continue;
        }
        ASSERT_EQ(m_pickers.calls.size(), 1u);
        EXPECT_EQ(m_pickers.calls[0].screen, u"tsbomadd1"_s);
        EXPECT_EQ(m_pickers.calls[0].call.dish.source, c.source);
        EXPECT_EQ(m_pickers.calls[0].call.dish.kind, c.kind);
        EXPECT_EQ(m_pickers.calls[0].call.dish.dish, c.dish);
        EXPECT_EQ(m_pickers.calls[0].call.top, 113);
        EXPECT_EQ(m_pickers.calls[0].call.left, 447);
    }
}

// The goods' list price, the tile's price above 0, a size price not 0, plus the seasoning and combo extras; rem the
// size, then "/" and the seasonings.
TEST_F(DishOrderTest, PriceOrderAndRemark)
{
    const auto chosen = [](const char *size, const char *sizePrice, const char *seasonings, const char *extra) {
        ChoiceState s;
        s.lcSmemo = size[0] ? touchkit::sizeChoice(1) : QString();
        s.lcSmemon = QString::fromUtf8(size);
        s.lnSizeprice = dec(sizePrice);
        s.lcOmemo = seasonings[0] ? u","_s + choiceKey(u"S1"_s, 1) : QString();
        s.lcOmemon = QString::fromUtf8(seasonings);
        s.lnOaddprice = dec(extra);
        return s;
    };
    struct Case
    {
        const char *what;
        int dish;
        const char *tilePrice;
        std::optional<ChoiceState> state;
        const char *base, *price, *rem;
    };
    const Case cases[] = {
        {"confirmed with nothing chosen", 1, "0", ChoiceState{}, "110", "110", ""},
        {"size and seasoning", 1, "0", chosen("大", "85", "辣1(+12)", "12.3"), "85", "97.3", "大/辣1(+12)"},
        {"a size of price 0", 1, "0", chosen("小", "0", "", "0"), "110", "110", "小"},
        {"seasonings without a size", 1, "0", chosen("", "0", "加蛋(+5)", "5"), "110", "115", "/加蛋(+5)"},
        {"the tile's price", 1, "200", chosen("小", "0", "", "0"), "200", "200", "小"},
        {"a size over the tile's price", 1, "200", chosen("大", "85", "", "0"), "85", "85", "大"},
        {"no goods, tile price 0", 19, "0", std::nullopt, "0", "0", ""},
    };
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_pickers.states = {c.state};
        touchkit::DishTouch tile = tileOf(c.dish, dec(c.tilePrice), c.dish == 19 ? 2 : 1);
        if (c.dish == 19)
            tile.pgoodno = u"TSGNONE"_s;
        EXPECT_TRUE(touch(tile));
        ASSERT_EQ(lineCount(), row + 1);
        EXPECT_EQ(num(row, "saleprice2"), dec(c.base));
        EXPECT_EQ(num(row, "saleprice"), dec(c.price));
        EXPECT_EQ(text(row, "rem"), QString::fromUtf8(c.rem));
        if (c.state) {
            EXPECT_EQ(text(row, "sizerem"), c.state->lcSmemon);
            EXPECT_EQ(at(row, "smemo").toString(), c.state->lcSmemo);
            EXPECT_EQ(at(row, "omemo").toString(), c.state->lcOmemo);
            EXPECT_EQ(num(row, "oaddpri"), c.state->lnOaddprice);
        }
        EXPECT_EQ(num(row, "tradeqty"), dec("1"));
        ++row;
    }
    // Each line its own key, group and number.
    for (int i = 0; i < row; ++i) {
        EXPECT_EQ(num(i, "pkno"), engine::Decimal::fromInt(i + 1));
        EXPECT_EQ(num(i, "bpkno"), engine::Decimal::fromInt(i + 1));
        EXPECT_EQ(num(i, "line_no"), engine::Decimal::fromInt(i + 1));
    }
}

// The dish row's cost wins, also at 0; without a row the goods' cost, the standard cost when 1/328 is "0".
TEST_F(DishOrderTest, TheCostOfTheDishRowElseOfTheGoods)
{
    exec(u"UPDATE GOODS SET cost = ?, scost = ? WHERE goodno = 'TSG003'"_s, {scaled(40, 4), scaled(30, 4)});
    exec(u"UPDATE TSMMG SET cost = ? WHERE tsmno = 'A' AND pkno = 4"_s, {scaled(25, 4)});
    struct Case
    {
        const char *what;
        int dish;
        QString mark328;
        const char *cost;
    };
    const Case cases[] = {
        {"no dish row, average cost", 3, u"1"_s, "40"},
        {"no dish row, standard cost", 3, u"0"_s, "30"},
        {"the dish row's 0", 3, u"0"_s, "0"},
        {"the dish row's 25", 4, u"1"_s, "25"},
    };
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::mark(u'1', 328, c.mark328);
        touchkit::DishTouch tile = tileOf(row < 2 ? 99 : c.dish);
        tile.pgoodno = u"TSG003"_s;
        EXPECT_TRUE(touch(tile));
        EXPECT_EQ(num(row, "cost"), dec(c.cost));
        ++row;
    }
}

// One "附" line per chosen item, in the groups' order: "-" + the item's name, its goods, its quantity (0 read as 1)
// twice, price and cost 0, the item's key in pmemo, the dish's group, book, kind and dish; the combo's extra price on
// the dish line.
TEST_F(DishOrderTest, ComboDetailLines)
{
    exec(u"UPDATE TSTSTGI SET goodno = 'TSG010' WHERE gtstno = 'G1' AND pkno = 1"_s);
    ChoiceState combo;
    combo.lcPmemo = touchkit::ComboMemo::set(touchkit::ComboMemo::set(QString(), choiceKey(u"G2"_s, 1), 2),
                                             choiceKey(u"G1"_s, 1), 0);
    combo.lcPmemon = u"紅茶 雞腿"_s;
    combo.lnPaddprice = dec("15");
    m_pickers.states = {combo};
    ASSERT_TRUE(touch(2));
    ASSERT_EQ(m_pickers.calls.size(), 1u);
    EXPECT_EQ(m_pickers.calls[0].screen, u"tsbomadd2"_s);
    ASSERT_EQ(lineCount(), 3);
    EXPECT_EQ(text(0, "goodname2"), u"菜2"_s);
    EXPECT_EQ(num(0, "saleprice"), dec("135"));
    EXPECT_EQ(num(0, "paddpri"), dec("15"));
    EXPECT_EQ(at(0, "pmemo").toString(), combo.lcPmemo);
    struct Detail
    {
        QString name, goodno, key;
        int qty;
    };
    const Detail details[] = {{u"-雞腿"_s, u"TSG010"_s, choiceKey(u"G1"_s, 1), 1},
                              {u"-紅茶"_s, QString(), choiceKey(u"G2"_s, 1), 2}};
    for (int i = 1; i <= 2; ++i) {
        const Detail &d = details[i - 1];
        SCOPED_TRACE(d.name.toStdString());
        EXPECT_EQ(text(i, "goodname2"), d.name);
        EXPECT_EQ(text(i, "okind"), u"附"_s);
        EXPECT_EQ(text(i, "goodno"), d.goodno);
        EXPECT_EQ(at(i, "pmemo").toString(), d.key);
        EXPECT_EQ(num(i, "tradeqty"), engine::Decimal::fromInt(d.qty));
        EXPECT_EQ(num(i, "tradeqty2"), engine::Decimal::fromInt(d.qty));
        EXPECT_TRUE(num(i, "saleprice").isZero());
        EXPECT_TRUE(num(i, "saleprice2").isZero());
        EXPECT_TRUE(num(i, "cost").isZero());
        EXPECT_EQ(num(i, "bpkno"), dec("1"));
        EXPECT_EQ(num(i, "pkno"), engine::Decimal::fromInt(i + 1));
        EXPECT_EQ(num(i, "line_no"), engine::Decimal::fromInt(i + 1));
        EXPECT_EQ(text(i, "tsmno"), u"A"_s);
        EXPECT_EQ(num(i, "tsgno"), dec("2"));
    }
    EXPECT_EQ(counter("imaxno"), 3);
    EXPECT_EQ(counter("bmaxno"), 1);
    // The host's boxes: the dish, 1, three lines, a total quantity without the combo's lines.
    EXPECT_EQ(box("stextbox1"), u"菜2"_s);
    EXPECT_EQ(box("stextbox10"), u"1"_s);
    EXPECT_EQ(box("stextbox8"), u"3"_s);
    EXPECT_EQ(box("stextbox5"), u"1"_s);
}

// 8/317 "1" prices the line at the customer's discount rate; a rate of 0 leaves it, a `notdis` dish (read when 3/381
// is "1") gets none. The code reaches CTM bound, quotes and all; the base price stays.
TEST_F(DishOrderTest, TheCustomersDiscount)
{
    exec(u"INSERT INTO CTM (ctmno, discrate) VALUES ('C90', ?), ('C0', 0), ('O''B', ?)"_s,
         {scaled(90, 4), scaled(80, 4)});
    exec(u"UPDATE TSMMG SET notdis = 1 WHERE tsmno = 'A' AND pkno = 3"_s);
    struct Case
    {
        const char *what;
        QString mark317, mark381, customer;
        int dish;
        const char *price;
    };
    const Case cases[] = {
        {"90 %", u"1"_s, u"0"_s, u"C90"_s, 3, "117"},
        {"notdis read", u"1"_s, u"1"_s, u"C90"_s, 3, "130"},
        {"notdis on another dish", u"1"_s, u"1"_s, u"C90"_s, 4, "126"},
        {"a rate of 0", u"1"_s, u"0"_s, u"C0"_s, 3, "130"},
        {"switched off", u"0"_s, u"0"_s, u"C90"_s, 3, "130"},
        {"a code with a quote", u"1"_s, u"0"_s, u"O'B"_s, 3, "104"},
        {"a code no customer has", u"1"_s, u"0"_s, u"C90' OR '1'='1"_s, 3, "130"},
    };
    auto *customer = m_host->findChild<framework::fgetkey *>(u"fgetkey2"_s);
    ASSERT_TRUE(customer);
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::mark(u'8', 317, c.mark317);
        testsupport::mark(u'3', 381, c.mark381);
        testsupport::retype(customer->text1(), c.customer, testsupport::Reach::Focus);
        EXPECT_TRUE(touch(c.dish));
        EXPECT_EQ(num(row, "saleprice"), dec(c.price));
        EXPECT_EQ(num(row, "saleprice2"), engine::Decimal::fromInt(100 + 10 * c.dish));
        ++row;
    }
}

// Under "三聯" with no amount decimals: two 35s and a 10 are 80, the tax 4 and the total 84; another tax kind keeps
// the host's tax.
TEST_F(DishOrderTest, TotalsAndTheTaxUnderThreeCopyInvoices)
{
    testsupport::mark(u'1', 252, u"0"_s);
    runtime::refreshPublicDecimals();
    auto *kind = m_host->findChild<framework::getkey *>(u"getkey11"_s);
    ASSERT_TRUE(kind);
    testsupport::retype(kind->text1(), u"三聯"_s, testsupport::Reach::Focus);
    EXPECT_TRUE(touch(3, dec("35")));
    EXPECT_TRUE(touch(4, dec("35")));
    EXPECT_TRUE(touch(5, dec("10")));
    EXPECT_EQ(box("getkey6"), u"80"_s);
    EXPECT_EQ(box("getkey7"), u"4"_s);
    EXPECT_EQ(box("stextbox3"), u"84"_s);
    EXPECT_EQ(box("stextbox5"), u"3"_s);
    EXPECT_EQ(box("stextbox8"), u"3"_s);
    testsupport::retype(kind->text1(), u"二聯"_s, testsupport::Reach::Focus);
    EXPECT_TRUE(touch(6, dec("20")));
    EXPECT_EQ(box("getkey6"), u"100"_s);
    EXPECT_EQ(box("getkey7"), u"4"_s);
    EXPECT_EQ(box("stextbox3"), u"104"_s);
}

// A `kbmark` dish opens the host's quantity keypad on its line, except on a mobile station, which opens the mobile
// screens at 0, 0.
TEST_F(DishOrderTest, TheQuantityKeypadExceptOnAMobileStation)
{
    int keypads = 0;
    for (const QString &name : {u"tqtyadd"_s, u"mtqtyadd"_s})
        framework::registerWindow(name, [&keypads] { return new CountingForm(keypads); });
    exec(u"UPDATE TSMMG SET kbmark = 1 WHERE tsmno = 'A' AND pkno IN (1, 3)"_s);
    EXPECT_TRUE(touch(3));
    EXPECT_EQ(keypads, 1);
    EXPECT_EQ(lines()->position(), 0);
    m_host->xMobilemark = 1;
    m_pickers.states = {ChoiceState{}};
    EXPECT_TRUE(touch(1));
    EXPECT_EQ(keypads, 1);
    ASSERT_EQ(m_pickers.calls.size(), 1u);
    EXPECT_EQ(m_pickers.calls[0].screen, u"mtsbomadd1"_s);
    EXPECT_EQ(m_pickers.calls[0].call.top, 0);
    EXPECT_EQ(m_pickers.calls[0].call.left, 0);
    // The line view stands on the dish's line.
    EXPECT_EQ(lines()->position(), 1);
}

// A dish the time-limited sale refuses: the message, its line gone and its row off the second screen's list, its
// keys used up; the name and counts on the host not rewritten, the amount refreshed; the next dish takes the next
// keys and line number.
TEST_F(DishOrderTest, ARefusedDishUsesUpItsKeysAndLeavesTheSecondScreen)
{
    runtime::env().setClock([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); });
    testsupport::mark(u'8', 362, u"1"_s);
    testsupport::mark(u'3', 91, u"2"_s);
    testsupport::mark(u'8', 390, u"1"_s);
    exec(u"INSERT INTO PROMOTION3 (tsmno, gpkno, begdate, enddate, beghour, begmin, endhour, endmin) "
         "VALUES ('A', 3, '2026-01-01', '2026-12-31', 9, 0, 10, 0)"_s);
    EXPECT_TRUE(touch(4));
    EXPECT_TRUE(touch(3));
    EXPECT_EQ(m_outcome, DishOutcome::PromotionRefused);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S此商品為限時銷售"_s});
    ASSERT_EQ(lineCount(), 1);
    EXPECT_EQ(text(0, "goodname2"), u"菜4"_s);
    EXPECT_EQ(counter("imaxno"), 2);
    EXPECT_EQ(counter("bmaxno"), 2);
    EXPECT_EQ(box("stextbox1"), u"菜4"_s);
    EXPECT_EQ(engine::Decimal::parse(box("getkey6")), dec("140"));
    touchkit::SecondScreen screen = touchkit::SecondScreen::forDishOrder(db().dataFolder());
    auto shown = screen.lines();
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->size(), 1u);
    EXPECT_EQ(shown->front().pkno, 1);

    EXPECT_TRUE(touch(5));
    ASSERT_EQ(lineCount(), 2);
    EXPECT_EQ(num(1, "pkno"), dec("3"));
    EXPECT_EQ(num(1, "bpkno"), dec("3"));
    EXPECT_EQ(num(1, "line_no"), dec("2"));
    shown = screen.lines();
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->size(), 2u);
    EXPECT_EQ(shown->back().pkno, 3);
}

// A dish whose next line would be the 1,000th goes whole, with the message; the keys it took stay used: a combo's
// second detail line on 997 lines, or a quantity promotion's add-on on 998 lines of the same dish (the marks the pass
// had set on them go back too). A dish without either still fits after.
struct FullOrderCase
{
    const char *name;
    int filled, dish;
    bool quantityPromotion;
};

class FullOrder : public DishOrderTest, public ::testing::WithParamInterface<FullOrderCase>
{
};

TEST_P(FullOrder, ADishWhoseLinesPass999IsRefusedWhole)
{
    const FullOrderCase &c = GetParam();
    runtime::env().setClock([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); });
    if (c.quantityPromotion) {
        testsupport::mark(u'8', 364, u"1"_s);
        exec(u"INSERT INTO PROMOTION2 (tsmno, gpkno, begdate, enddate, beghour, begmin, endhour, endmin, tsmno2, "
             "gpkno2, tradeqty, tradeqty2, promdis) VALUES ('A', 3, '2026-01-01', '2026-12-31', 0, 0, 23, 59, 'A', 5, "
             "1, 1, 50)"_s);
        m_pickers.addOns = {{dec("1"), 1}};
    } else {
        ChoiceState combo;
        combo.lcPmemo = touchkit::ComboMemo::set(touchkit::ComboMemo::set(QString(), choiceKey(u"G1"_s, 2), 1),
                                                 choiceKey(u"G2"_s, 1), 1);
        m_pickers.states = {combo};
    }
    touchkit::OrderLine filler;
    filler.goodname2 = u"x"_s;
    filler.tsmno = u"A"_s;
    filler.tsgno = 3;
    for (int i = 0; i < c.filled; ++i)
        ASSERT_TRUE(m_host->appendLine(filler));
    EXPECT_FALSE(touch(c.dish));
    EXPECT_EQ(m_outcome, DishOutcome::Refused);
    EXPECT_EQ(m_ui.texts(), QStringList{u"W點菜明細已達 999 筆,無法再加入"_s});
    EXPECT_EQ(m_pickers.offers.size(), c.quantityPromotion ? 1u : 0u);
    ASSERT_EQ(lineCount(), c.filled);
    EXPECT_EQ(text(c.filled - 1, "goodname2"), u"x"_s);
    EXPECT_EQ(text(0, "gnote15"), QString());
    EXPECT_EQ(counter("imaxno"), 999);
    EXPECT_TRUE(touch(4));
    EXPECT_EQ(lineCount(), c.filled + 1);
    EXPECT_EQ(num(c.filled, "pkno"), dec("1000"));
}

const FullOrderCase kFullOrders[] = {
    {"ComboDetailLine", 997, 2, false},
    {"QuantityPromotionAddOn", 998, 3, true},
};
INSTANTIATE_TEST_SUITE_P(DishOrder, FullOrder, ::testing::ValuesIn(kFullOrders),
                         [](const ::testing::TestParamInfo<FullOrderCase> &info) { return info.param.name; });

} // namespace
