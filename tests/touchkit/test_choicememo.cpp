// The choices without their tiles: the choice key and the fixed-width seasoning and combo memos, the item touches
// with their limits counted in the memo (so a page turn cannot get round them), the keypad's quantities, the texts
// and extra prices, and the touch tables' reads of a dish's sizes, sets and items.
#include "choicefixture.h"

#include "engine/big5.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "runtime/masks.h"
#include "support/toolbox.h"
#include "touchkit/choices/choicememo.h"
#include "touchkit/choices/choicetiles.h"
#include "touchkit/choices/choicetouch.h"

namespace {

using namespace touchtest;
using touchkit::choiceKey;
using touchkit::ComboMemo;
using touchkit::ItemLimits;
using touchkit::SeasoningMemo;

// Each entry is a comma followed by its key, the first one included. The memo is put together here
// without SeasoningMemo::added, so the expected strings do not lean on the code under test. Pairs
// stay in the order given and a repeated pair would stand twice.
QString seasonings(std::initializer_list<std::pair<const char *, int>> keys)
{
    QString memo;
    for (const auto &[set, pkno] : keys)
        memo += u","_s + choiceKey(QString::fromUtf8(set), pkno);
    return memo;
}

TEST(ChoiceMemo, KeysAndEntries)
{
    // The set code padded or cut to 20 bytes, the key right-aligned in 10.
    struct Case
    {
        QString set;
        qint64 pkno;
        QString key;
    };
    const QString twenty = u"ABCDEFGHIJKLMNOPQRST"_s;
    for (const Case &c : {
             // Every expected key is 20 + 10 bytes. 調味 takes four bytes in Big5, so 16 blanks fill
             // its set code, and 1234567890 fills the number's ten columns without a blank before
             // it.
             Case{u"S1"_s, 7, u"S1"_s + QString(18, u' ') + u"         7"_s},
             Case{twenty.left(19), 12, twenty.left(19) + u" "_s + u"        12"_s},
             Case{twenty, 12, twenty + u"        12"_s},
             Case{twenty + u"U"_s, 12, twenty + u"        12"_s},
             Case{u"調味"_s, 1234567890, u"調味"_s + QString(16, u' ') + u"1234567890"_s},
         }) {
        SCOPED_TRACE(c.set.toStdString());
        EXPECT_EQ(choiceKey(c.set, c.pkno), c.key);
        // The width is counted in Big5 bytes, not in QString characters: the 調味 key has 28
        // characters and still measures 30. Cutting a memo by character count would go wrong on
        // such a key.
        EXPECT_EQ(engine::big5::width(choiceKey(c.set, c.pkno)), 30);
    }
    // A size carries no set code, just its number right-aligned in 10.
    EXPECT_EQ(touchkit::sizeChoice(85), u"        85"_s);

    // A pkno in two sets: only the set's own key is chosen; an empty memo holds nothing.
    const QString memo = seasonings({{"S1", 7}, {"調味", 3}});
    EXPECT_TRUE(SeasoningMemo::holds(memo, choiceKey(u"S1"_s, 7)));
    EXPECT_FALSE(SeasoningMemo::holds(memo, choiceKey(u"S2"_s, 7)));
    EXPECT_TRUE(SeasoningMemo::holds(memo, choiceKey(u"調味"_s, 3)));
    EXPECT_FALSE(SeasoningMemo::holds(QString(), choiceKey(u"S1"_s, 7)));
    EXPECT_TRUE(SeasoningMemo::entries(QString()).empty());
    // Taking a key out of an empty memo changes nothing.
    EXPECT_EQ(SeasoningMemo::removed(QString(), choiceKey(u"S1"_s, 7)), QString());
    // Set codes of 20 and 21 characters make one key.
    EXPECT_TRUE(SeasoningMemo::holds(seasonings({{"ABCDEFGHIJKLMNOPQRSTU", 1}}), choiceKey(twenty, 1)));
}

TEST(ChoiceMemo, AppendTakeBackAndOverwrite)
{
    // a and b share the set, a and c share the number, so a comparison by just one half of the key
    // would fail below.
    const QString a = choiceKey(u"S1"_s, 1), b = choiceKey(u"S1"_s, 2), c = choiceKey(u"S2"_s, 1);
    // Seasonings: appended at the end once, taken back wherever they stand.
    QString memo = SeasoningMemo::added(SeasoningMemo::added(QString(), a), b);
    EXPECT_EQ(memo, u","_s + a + u","_s + b);
    // Adding a key the memo already holds returns the memo as it was; the entry is neither doubled
    // nor moved to the end.
    EXPECT_EQ(SeasoningMemo::added(memo, a), memo);
    memo = SeasoningMemo::added(memo, c);
    EXPECT_EQ(SeasoningMemo::removed(memo, b), u","_s + a + u","_s + c);
    EXPECT_EQ(SeasoningMemo::countOfSet(memo, u"S1"_s), 2);
    // The key given as third argument is left out of the count: S1 holds a and b, so without a
    // there is 1.
    EXPECT_EQ(SeasoningMemo::countOfSet(memo, u"S1"_s, a), 1);
    // The third argument is the key that stays: a goes as the set's other entry, b is kept, and c
    // is untouched because it belongs to S2.
    EXPECT_EQ(SeasoningMemo::withoutSet(memo, u"S1"_s, b), u","_s + b + u","_s + c);

    // Combo entries: the quantity right-aligned in 5, overwritten in place, 0 kept as 0.
    QString combo = ComboMemo::set(ComboMemo::set(QString(), a, 3), c, 12);
    // A combo entry is 36 bytes: the comma, the key's 30 and the quantity's 5. Nothing but
    // position separates the key from the quantity, so both widths have to hold.
    EXPECT_EQ(combo, u","_s + a + u"    3,"_s + c + u"   12"_s);
    const QString overwritten = ComboMemo::set(combo, a, 99999);
    // 99999 fills all five columns, so the next entry's comma follows without a blank. One digit
    // more would shift every entry after it.
    EXPECT_EQ(overwritten, u","_s + a + u"99999,"_s + c + u"   12"_s);
    EXPECT_EQ(ComboMemo::quantity(overwritten, c), 12);
    const QString zero = ComboMemo::set(combo, c, 0);
    // A quantity of 0 does not remove the entry; an item chosen with 0 is still chosen.
    EXPECT_TRUE(ComboMemo::holds(zero, c));
    EXPECT_EQ(ComboMemo::quantity(zero, c), 0);
    // The comma and the quantity go with the key, whether the entry stands first or last, so what
    // is left still starts with a comma.
    EXPECT_EQ(ComboMemo::removed(combo, a), u","_s + c + u"   12"_s);
    EXPECT_EQ(ComboMemo::removed(combo, c), u","_s + a + u"    3"_s);
    // A blank quantity reads 0.
    EXPECT_EQ(ComboMemo::quantity(u","_s + a + u"     "_s, a), 0);
}

TEST(ChoiceMemo, KeypadQuantities)
{
    // Whole numbers from 0 to 99999 are taken, blanks around them ignored; the upper bound is what
    // fits the memo's five columns. Anything else gives nullopt, which keeps an empty or malformed
    // text apart from a typed 0.
    const std::pair<const char16_t *, std::optional<int>> cases[] = {{u"0", 0},
                                                                     {u"3", 3},
                                                                     {u" 12 ", 12},
                                                                     {u"99999", 99999},
                                                                     {u"100000", std::nullopt},
                                                                     {u"3.5", std::nullopt},
                                                                     {u"-1", std::nullopt},
                                                                     {u"", std::nullopt},
                                                                     {u"1e3", std::nullopt}};
    for (const auto &[text, quantity] : cases) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_EQ(ComboMemo::parseQuantity(QString::fromUtf16(text)), quantity);
    }
}

TEST(ChoiceMemo, ChoiceStateRoundTrip)
{
    // The fields get differing values so that two swapped ones would show. The memos hold commas
    // and padding blanks and one price has four decimals; all of it must come back unchanged.
    touchkit::ChoiceState s;
    s.lcSmemo = touchkit::sizeChoice(1);
    s.lcSmemon = u"大"_s;
    s.lnSizeprice = engine::Decimal::fromString(u"85"_s);
    s.lcOmemo = seasonings({{"S1", 1}});
    s.lcOmemon = u"辣1(+12)"_s;
    s.lnOaddprice = engine::Decimal::fromString(u"12.3"_s);
    s.lcPmemo = ComboMemo::set(QString(), choiceKey(u"G1"_s, 1), 3);
    s.lnPaddprice = engine::Decimal::fromString(u"0.0001"_s);
    EXPECT_EQ(touchkit::ChoiceState::fromReply(s.toReply()), s);
    // An empty reply gives no state at all, rather than a state with empty fields.
    EXPECT_FALSE(touchkit::ChoiceState::fromReply(QString()));
}

// An item touch on set S1 (or group G1): the memo before, the item touched, its limits; refused or the memo after.
TEST(ChoiceTouch, ItemTouches)
{
    struct Case
    {
        const char *what;
        std::initializer_list<std::pair<const char *, int>> before;
        int touched;
        ItemLimits limits;
        bool refused;
        std::initializer_list<std::pair<const char *, int>> after;
    };
    // In the limits the first number is the single choice, the second the most per set, the third
    // whether a quantity is asked. With a most of 2 and S1 holding 1 and 2, touching 9 is refused;
    // touching 5 in a memo of three is a take-back and passes. The cases stay in a plain array
    // because an initializer_list does not own its elements: copied into a vector, the lists would
    // dangle.
    const Case cases[] = {
        {"chosen", {}, 3, {}, false, {{"S1", 3}}},
        {"taken back", {{"S1", 3}, {"S2", 3}}, 3, {}, false, {{"S2", 3}}},
        {"max 2 reached on another page", {{"S1", 1}, {"S1", 2}}, 9, {0, 2, 0}, true, {{"S1", 1}, {"S1", 2}}},
        {"max 2 counts its own set only",
         {{"S2", 1}, {"S2", 2}, {"S1", 1}},
         9,
         {0, 2, 0},
         false,
         {{"S2", 1}, {"S2", 2}, {"S1", 1}, {"S1", 9}}},
        {"max 2 never refuses a take-back", {{"S1", 1}, {"S1", 2}}, 2, {0, 2, 0}, false, {{"S1", 1}}},
        {"max 2 over a memo of 3", {{"S1", 1}, {"S1", 2}, {"S1", 5}}, 5, {0, 2, 0}, false, {{"S1", 1}, {"S1", 2}}},
        {"single choice drops the set's others on every page",
         {{"S1", 1}, {"S2", 1}, {"S1", 8}},
         3,
         {1, 0, 0},
         false,
         {{"S2", 1}, {"S1", 3}}},
        {"single choice takes itself back", {{"S1", 3}, {"S1", 4}}, 3, {1, 0, 0}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const touchkit::ItemTouch t = touchkit::touchSeasoning(seasonings(c.before), u"S1"_s, c.touched, c.limits);
        EXPECT_EQ(t.refused, c.refused);
        // The whole memo is compared, so a refusal must leave it unchanged and a newly chosen item
        // must stand last.
        EXPECT_EQ(t.memo, seasonings(c.after));
        // The limit means something just for a refusal, where it is the number the message names.
        if (c.refused) {
            EXPECT_EQ(t.limit, c.limits.maxflag);
        }
    }
    EXPECT_EQ(touchkit::limitMessage(2), u"S 最多只能選2項"_s);

    // Combo: the quantity asked only when choosing an item that asks one; a take-back asks nothing.
    int asked = 0;
    // Counts its calls, so the checks below can tell a quantity that was asked from one that was
    // filled in.
    const auto ask = [&asked] {
        ++asked;
        return 3;
    };
    const QString k1 = choiceKey(u"G1"_s, 1);
    touchkit::ItemTouch t = touchkit::touchCombo(QString(), u"G1"_s, 1, {0, 0, 1}, ask);
    EXPECT_EQ(t.memo, u","_s + k1 + u"    3"_s);
    EXPECT_EQ(asked, 1);
    t = touchkit::touchCombo(t.memo, u"G1"_s, 1, {0, 0, 1}, ask);
    // The second touch removes the entry whole, although its quantity was 3, and the count of
    // questions stays at 1.
    EXPECT_EQ(t.memo, QString());
    EXPECT_EQ(asked, 1);
    // Without the quantity flag the item goes in with 1 and the keypad is not asked.
    EXPECT_EQ(touchkit::touchCombo(QString(), u"G1"_s, 2, {}, ask).memo, u","_s + choiceKey(u"G1"_s, 2) + u"    1"_s);
    const auto zero = [] { return 0; };
    // An answer of 0 is stored as 0 and not raised to the 1 of an item that asks nothing.
    EXPECT_EQ(ComboMemo::quantity(touchkit::touchCombo(QString(), u"G1"_s, 1, {0, 0, 1}, zero).memo, k1), 0);
    const QString two = ComboMemo::set(ComboMemo::set(QString(), k1, 1), choiceKey(u"G1"_s, 2), 1);
    EXPECT_TRUE(touchkit::touchCombo(two, u"G1"_s, 3, {0, 2, 0}, ask).refused);

    // Sizes: one at most; the chosen one touched again is taken back.
    EXPECT_EQ(touchkit::touchSize(QString(), 1), touchkit::sizeChoice(1));
    EXPECT_EQ(touchkit::touchSize(touchkit::sizeChoice(1), 2), touchkit::sizeChoice(2));
    EXPECT_EQ(touchkit::touchSize(touchkit::sizeChoice(1), 1), QString());
}

TEST(ChoiceTouch, TextsAndExtraPrices)
{
    // The caption gets trailing blanks, which the texts below must not show, and the set code is
    // padded because the memo's keys hold it padded.
    const auto item = [](const char *set, int pkno, const char16_t *caption, const char *price) {
        touchkit::ChoiceItemRow r;
        r.gtstno = touchkit::TouchData::padSet(QString::fromUtf8(set));
        r.pkno = pkno;
        r.caption = QString::fromUtf16(caption) + u"   "_s;
        r.addprice = engine::Decimal::fromString(QString::fromUtf8(price));
        return r;
    };
    const std::vector<touchkit::ChoiceItemRow> items{item("S1", 1, u"辣1", "12.3"), item("S1", 2, u"辣2", "0"),
                                                     item("S2", 1, u"加蛋", "12.5")};
    // 12.3 is listed (+12) and adds 12.3; the order is the items', not the memo's.
    touchkit::ChoiceText t = touchkit::seasoningText(items, seasonings({{"S2", 1}, {"S1", 2}, {"S1", 1}}));
    // Rounding to whole numbers touches the listed price alone: 12.5 shows as +13, yet the total
    // is 12.3 + 0 + 12.5 = 24.8. An item without an extra price gets no brackets.
    EXPECT_EQ(t.text, u"辣1(+12),辣2,加蛋(+13)"_s);
    EXPECT_EQ(t.total, engine::Decimal::fromString(u"24.8"_s));
    EXPECT_EQ(touchkit::seasoningText(items, QString()).text, QString());

    const std::vector<touchkit::ChoiceItemRow> combo{item("G1", 1, u"雞腿", "10"), item("G1", 2, u"湯", "0.3333")};
    const QString memo = ComboMemo::set(ComboMemo::set(QString(), choiceKey(u"G1"_s, 1), 3), choiceKey(u"G1"_s, 2), 3);
    t = touchkit::comboText(combo, memo, {1, {}}, 2);
    // With the first field at 1 the extra price counts per piece: 10 x 3 = 30 and 0.3333 x 3 =
    // 0.9999, listed as +1. The total comes out rounded, 31 and not 30.9999.
    EXPECT_EQ(t.text, u"雞腿(+30),湯(+1)"_s);
    EXPECT_EQ(t.total, engine::Decimal::fromString(u"31"_s));
    t = touchkit::comboText(combo, memo, {0, {}}, 2);
    // With the first field at 0 the quantity of 3 is ignored and the total stays unrounded at
    // 10.3333. The soup still gets its +0, since its price is small but not zero.
    EXPECT_EQ(t.text, u"雞腿(+10),湯(+0)"_s);
    EXPECT_EQ(t.total, engine::Decimal::fromString(u"10.3333"_s));
    // A fixed combo price stands whatever is chosen, also nothing.
    t = touchkit::comboText(combo, QString(), {0, engine::Decimal::fromInt(50)}, 2);
    EXPECT_EQ(t.text, QString());
    EXPECT_EQ(t.total, engine::Decimal::fromInt(50));
}

TEST(ChoiceTileRefresh, PriceNoteAndMark)
{
    testsupport::ScopedRuntimeState state;
    runtime::Settings::instance().resetToDefaults();
    testsupport::mark(u'1', 250, u"1"_s);
    testsupport::mark(u'1', 251, u"2"_s);
    // The tile formats with the public decimals, so they are refreshed after the marks are set and
    // before the first refresh of the tile: one decimal for quantities, two for prices.
    runtime::refreshPublicDecimals();
    touchkit::gmenubtns tile;
    struct Case
    {
        int pmode;
        const char *price;
        int qty;
        bool chosen;
        const char16_t *priceText, *note;
    };
    // Mode 0 writes the price with NT$, modes 1 and 2 with a plus sign, and a price of 0 leaves
    // the text empty. One tile serves all rows, so each refresh must also clear what the row
    // before it wrote.
    for (const Case &c : {Case{0, "85", 0, true, u"NT$85.00", u""}, Case{1, "12.3", 0, false, u"+12.30", u""},
                          Case{2, "10", 3, true, u"+10.00", u"X3.0"}, Case{2, "0", 0, true, u"", u""},
                          Case{0, "0", 0, false, u"", u""}}) {
        SCOPED_TRACE(testing::Message() << c.pmode << " " << c.price);
        tile.pmode = c.pmode;
        tile.pprice = engine::Decimal::fromString(QString::fromUtf8(c.price));
        tile.pqty = c.qty;
        tile.pselect = c.chosen;
        tile.refresh();
        EXPECT_EQ(tile.gprice()->text(), QString::fromUtf16(c.priceText));
        EXPECT_EQ(tile.gnote()->text(), QString::fromUtf16(c.note));
        EXPECT_EQ(tile.chkbox1()->isChecked(), c.chosen);
    }
    // Another mode leaves the price as it was.
    tile.pmode = 7;
    tile.pprice = engine::Decimal::fromInt(1);
    tile.refresh();
    // The text is empty because the last row above blanked it, not because mode 7 clears it; a row
    // with a price added at the end would change what is expected here.
    EXPECT_EQ(tile.gprice()->text(), QString());
}

TEST_F(ChoiceTest, DishChoicesRead)
{
    touchkit::TouchData data(db());
    const touchkit::ChoiceDish dish{u"A"_s, 1, 1, u"0"_s};
    const auto sizes = data.sizes(dish);
    ASSERT_TRUE(sizes);
    ASSERT_EQ(sizes->size(), 2u);
    EXPECT_EQ(sizes->at(0).sizename.trimmed(), u"大"_s);
    EXPECT_EQ(sizes->at(0).listprice, engine::Decimal::fromInt(85));
    EXPECT_EQ(data.countChoiceSets(touchkit::ChoiceKind::Seasoning, dish), 6);
    const auto sets = data.choiceSets(touchkit::ChoiceKind::Seasoning, dish, 4, 4);
    ASSERT_TRUE(sets);
    // Of the six sets, four are skipped and up to four read, which leaves the fifth and sixth.
    ASSERT_EQ(sets->size(), 2u);
    EXPECT_EQ(sets->at(0).caption.trimmed(), u"配料5"_s);
    // The kind's sets when the source is not "0"; a set without its TSTST row has an empty caption.
    exec(u"INSERT INTO TSMMKT (tsmno, kpkno, gtstno, line_no) VALUES ('A', 1, 'NOCAPTION', 10)"_s);
    const auto kindSets = data.choiceSets(touchkit::ChoiceKind::Seasoning, {u"A"_s, 1, 1, u"1"_s}, 0, 4);
    ASSERT_TRUE(kindSets);
    // With source "1" the row just inserted is the one set found; the dish's own six are not mixed
    // in.
    ASSERT_EQ(kindSets->size(), 1u);
    EXPECT_EQ(kindSets->at(0).caption, QString());
    // Items by line order, limits by key (zeros for a key the set lacks), the dish's items set by set.
    const auto page3 = data.choiceItems(touchkit::ChoiceKind::Seasoning, u"S1"_s, 8, 4);
    ASSERT_TRUE(page3);
    // Eight items are skipped and the ninth is the last, so the page holds one row instead of
    // four.
    ASSERT_EQ(page3->size(), 1u);
    EXPECT_EQ(page3->at(0).caption.trimmed(), u"辣9"_s);
    EXPECT_EQ(data.itemLimits(touchkit::ChoiceKind::Seasoning, u"S1"_s, 3)->maxflag, 2);
    EXPECT_EQ(data.itemLimits(touchkit::ChoiceKind::Combo, u"G1"_s, 1)->qtyflag, 1);
    // An unknown key gives limits of zero rather than no result, so it reads as an item without
    // restrictions.
    EXPECT_EQ(data.itemLimits(touchkit::ChoiceKind::Combo, u"G1"_s, 99)->qtyflag, 0);
    const auto all = data.dishChoiceItems(touchkit::ChoiceKind::Seasoning, dish);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 14u);
    // S1 has nine items, at 0 to 8, so index 9 is the first item of the set after it.
    EXPECT_EQ(all->at(9).caption.trimmed(), u"加蛋"_s);
    const auto group = data.groupRule(u"G2"_s);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->taddpri, engine::Decimal::fromInt(50));
    // A group that is not found still yields a rule, with addmark 0.
    EXPECT_EQ(data.groupRule(u"NONE"_s)->addmark, 0);
}

} // namespace
