// The profile table: one fixture touched through thobj, thobjpr and thobjp under each one's settings (thobjs, on
// the server only, in test_servertiles.cpp), which steps ran and the lines and boxes after; the points tile's short
// click; the English wording of the twins; the process road on a scripted picker, its table erased on every road.
#include "retailfixture.h"
#include "touchkit/retail/profile.h"

using namespace touchkit::retail;
using namespace Qt::StringLiterals;

namespace touchtest {
namespace {

// G1 costs 90 at price level 1, the level of customer C01, against a list price of 100, so a line
// at 90 shows that the level price was used. Its bill of materials asks for two PA per G1, which
// shows in the lines only under a profile that adds parts.
class RetailProfiles : public RetailTest
{
protected:
    void SetUp() override
    {
        RetailTest::SetUp();
        goods(u"G1"_s, {{u"listprice1"_s, 90}, {u"cost"_s, 30}, {u"scost"_s, 25}}, {{u"cobmk"_s, 1}});
        goods(u"PA"_s);
        billOfMaterials(u"G1"_s, {{u"PA"_s, dec("2")}});
        insert(u"CTM"_s, {{u"ctmno"_s, u"C01"_s}, {u"outside"_s, 1}});
        side->hostBoxes.customer = u"C01"_s;
        side->hostBoxes.taxKind = u"三聯"_s;
        mark('1', 274, u"1"_s);
    }
    // Two touches on G1 under the profile on a fresh sale.
    TouchResult twice(const Profile &p)
    {
        // A new sale keeps the lines and counters of the previous profile out of the sums. The
        // result handed back is that of the second touch, the one that raises the line the first
        // touch made.
        side->sale = Sale{};
        touch(p, u"G1"_s);
        return touch(p, u"G1"_s);
    }
};

TEST_F(RetailProfiles, EachTileUnderItsOwnSettings)
{
    // Each setting is a group character, a number and a value. For thobj the shown quantity is 6
    // because the part line counts too: 2 G1 and 2 × 2 PA; the amount stays 2 × 90 = 180 as the
    // part is priced 0. The twins add no parts, so they show 2.
    struct Case
    {
        const Profile *profile;
        std::vector<std::pair<char, std::pair<int, const char16_t *>>> settings;
        std::vector<int> ran;
        QStringList lines;
        const char *quantity, *amount;
    } cases[] = {
        {&thobjProfile(),
         {{'3', {133, u"1"}}, {'9', {393, u"1"}}, {'7', {84, u"1"}}, {'7', {255, u"1"}}},
         {1, 2, 3, 4, 6, 7, 8, 9, 10, 12, 13, 14, 17, 18, 20, 21, 23, 25},
         {u"1 G1 2x90  g0 "_s, u"2 PA 4x0 附 g0 G1"_s},
         "6",
         "180"},
        {&thobjprProfile(),
         {{'6', {352, u"1"}}, {'6', {333, u"1"}}, {'6', {377, u"1"}}},
         {1, 3, 4, 6, 7, 8, 10, 18, 20, 21, 23, 25},
         {u"1 G1 2x90  g1 "_s},
         "2",
         "180"},
        {&thobjpProfile(),
         {{'6', {32, u"1"}}, {'6', {34, u"1"}}, {'6', {33, u"1"}}},
         {1, 3, 4, 6, 7, 8, 10, 18, 20, 21, 23, 25},
         {u"1 G1 2x90  g0 "_s},
         "2",
         "180"},
    };
    for (const Case &c : cases) {
        // The settings are one shared instance, so without the reset a case would run under the
        // switches of the case before it. The decimals and the level switch 1/274 are set after it
        // for the same reason: what SetUp marked is gone by then.
        runtime::Settings::instance().resetToDefaults();
        setDecimals(0, 0, 0);
        mark('1', 274, u"1"_s);
        for (const auto &[key, at] : c.settings)
            mark(key, at.first, QString::fromUtf16(at.second));
        // The fixture's edit counter runs on through all cases, so the check below is on the
        // difference: one edit hook per touch, two touches.
        const int edits = side->edits;
        const TouchResult r = twice(*c.profile);
        const std::string tile = c.profile->tile.toStdString();
        EXPECT_EQ(r.ran, c.ran) << tile;
        EXPECT_EQ(lineTexts(), c.lines) << tile << ": " << lineTexts().join(u" | ").toStdString();
        EXPECT_EQ(side->shown.quantity, dec(c.quantity)) << tile;
        EXPECT_EQ(side->shown.amount, dec(c.amount)) << tile;
        // The kit's one tax rule under 三聯: 5 % of 180.
        EXPECT_EQ(side->shown.tax, dec("9")) << tile;
        EXPECT_EQ(side->shown.total, dec("189")) << tile;
        EXPECT_EQ(side->edits, edits + 2) << tile;
    }
}

// The twin answers in English once 0/97 is "!", and the tax kind is then matched by its English
// name. The Chinese name no longer starts the tax rule.
TEST_F(RetailProfiles, EnglishWordingOfTheTwins)
{
    mark('0', 97, u"!"_s);
    side->hostBoxes.taxKind = u"Plus_tax"_s;
    touch(thobjpProfile(), u"G1"_s);
    touch(thobjpProfile(), u"NOSUCH"_s);
    // The message passes with or without a blank after its leading S.
    EXPECT_TRUE(m_ui.texts().contains(u"SThe absence of such goods, please re-enter"_s) ||
                m_ui.texts().contains(u"S The absence of such goods, please re-enter"_s))
        << m_ui.texts().join(u'|').toStdString();
    // The unknown code adds no line but the totals still run: 5 % of the one G1 at 100.
    EXPECT_EQ(side->shown.tax, dec("5"));
    side->hostBoxes.taxKind = u"三聯"_s;
    touch(thobjpProfile(), u"G1"_s);
    // With no tax worked out, the box keeps the value the host gave.
    EXPECT_EQ(side->shown.tax, side->hostBoxes.tax);
}

// The points click sums points, not pieces, into the shown quantity. Type 3 takes points away and
// type 2 gives them: −50 + 10 + 10 = −30. The second P2 makes a line of its own instead of raising
// the first.
TEST_F(RetailProfiles, PointsTileShortClick)
{
    setDecimals(0, 0, 0);
    goods(u"P3"_s, {{u"listprice"_s, 60}}, {{u"pointtype"_s, 3}, {u"pointqty"_s, 50}});
    goods(u"P2"_s, {{u"listprice"_s, 20}, {u"gbarcode"_s, u"471P2"_s}}, {{u"pointtype"_s, 2}, {u"pointqty"_s, 10}});
    goods(u"OFF"_s, {{u"stopmark"_s, 1}});
    side->sale->taxrate = dec("0");
    mark('4', 67, u"1"_s);
    touchkit::retail::runPointsClick(*side, u"P3"_s);
    touchkit::retail::runPointsClick(*side, u"P2"_s);
    touchkit::retail::runPointsClick(*side, u"P2"_s);
    ASSERT_EQ(side->lines().size(), 3u);
    EXPECT_EQ(side->lines()[0].pointqty, dec("-50"));
    EXPECT_EQ(side->lines()[2].pointqty, dec("10"));
    EXPECT_EQ(side->shown.quantity, dec("-30"));
    // A stored rate of 0 counts as 5 under the kit's one rule: 100 × 5 %.
    EXPECT_EQ(side->shown.amount, dec("100"));
    EXPECT_EQ(side->shown.tax, dec("5"));
    EXPECT_EQ(side->poles.back().first, touchkit::pole::Layout::C2);
    EXPECT_EQ(side->poles.back().second.width, 30);
    mark('4', 70, u"1"_s);
    touchkit::retail::runPointsClick(*side, u"NOSUCH"_s);
    EXPECT_EQ(side->poles.back().first, touchkit::pole::Layout::E1);
    EXPECT_EQ(side->poles.back().second.width, 20);
    touchkit::retail::runPointsClick(*side, u"OFF"_s);
    // The points click looks goods up by their code alone, so P2's barcode ends in the same
    // message as an unknown code.
    touchkit::retail::runPointsClick(*side, u"471P2"_s);
    EXPECT_EQ(side->lines().size(), 3u);
    EXPECT_EQ(m_ui.texts(), (QStringList{u"S無此貨品,請重新輸入"_s, u"S此品項目前停用狀態,請選擇其它品項"_s,
                                         u"S無此貨品,請重新輸入"_s}))
        << m_ui.texts().join(u'|').toStdString();
}

// NOODLE is marked as processing goods by prmark. Its three process rows have the keys 3, 4 and 5,
// apart from their positions 1 to 3, so a test can tell whether a key or a position was stored.
class ProcessRoad : public RetailProfiles
{
protected:
    void SetUp() override
    {
        RetailProfiles::SetUp();
        goods(u"NOODLE"_s, {}, {{u"prmark"_s, 1}});
        for (int k = 1; k <= 3; ++k) {
            insert(u"PRBITEM"_s, {{u"pkno"_s, k + 2}, {u"goodno"_s, u"NOODLE"_s}, {u"mkno"_s, u"M%1"_s.arg(k)}});
            insert(u"MAKEI"_s, {{u"mkno"_s, u"M%1"_s.arg(k)}, {u"mkname"_s, u"加工%1"_s.arg(k)}});
        }
    }
    // Counts the tables in the temporary database without SQLite's own. Tests compare the count
    // before and after a touch, so tables that were there already don't matter.
    int processTables()
    {
        return db()
            .scalar(u"SELECT count(*) FROM xtemp.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"_s)
            .toInt();
    }
};

TEST_F(ProcessRoad, ChosenProcessesInOneGroupAndTheTableErasedOnEveryRoad)
{
    const int before = processTables();
    // Plays a user who ticks the first and third process and confirms with lnCancelmk 1. The ticks
    // go into the table behind the cursor, the quantity and amount into the pick itself.
    side->processPicker = [this](ProcessPick &pick) {
        engine::TableCursor *c = db().defaultSession().tableCursor(pick.cTaliasprbitem);
        ASSERT_TRUE(c);
        int n = 0;
        QString error;
        for (bool more = c->first(); more && !c->eof(); more = c->next())
            if (++n != 2)
                c->replace({{u"chomk"_s, 1}, {u"mkspec"_s, u"少辣"_s}}, &error);
        pick.lnPrtradeqty = dec("2");
        pick.lnPramount = dec("150");
        pick.lnCancelmk = 1;
    };
    mark('6', 333, u"1"_s);
    touch(thobjprProfile(), u"G1"_s);
    const TouchResult r = touch(thobjprProfile(), u"NOODLE"_s);
    EXPECT_EQ(side->pickers, QStringList{u"prbom1"_s});
    EXPECT_EQ(processTables(), before);
    // The processes take the quantity of their goods and its group, 2, but no price; the picked
    // amount of 150 stands on the NOODLE line alone.
    EXPECT_EQ(lineTexts(),
              (QStringList{u"1 G1 1x100  g1 "_s, u"2 NOODLE 2x150  g2 "_s, u"3  2x0 附 g2 "_s, u"4  2x0 附 g2 "_s}));
    // The keys of the ticked rows, each followed by a comma; row 2 with key 4 is left out.
    EXPECT_EQ(side->lines()[1].pklist1, u"3,5,"_s);
    EXPECT_EQ(side->lines()[2].goodname2, u"-加工1"_s);
    EXPECT_EQ(side->lines()[3].rem, u"少辣"_s);
    EXPECT_EQ(side->sale->imaxno, 4);
    EXPECT_EQ(side->sale->bmaxno, 2);
    // The current line is the NOODLE line, not the last process line added after it.
    EXPECT_EQ(side->currentPkno, 2);
    EXPECT_EQ(std::count(r.ran.begin(), r.ran.end(), 25), 0) << "no edit hook after processing goods";

    // A cancel adds nothing and leaves the keys; a picker that loses the table fails the touch; both erase it.
    side->processPicker = [](ProcessPick &pick) { pick.lnCancelmk = 0; };
    touch(thobjprProfile(), u"NOODLE"_s);
    // It confirms after closing the cursor, so the touch can fail only because of the lost table
    // and not because of a cancel.
    side->processPicker = [this](ProcessPick &pick) {
        db().defaultSession().close(pick.cTaliasprbitem);
        pick.lnCancelmk = 1;
    };
    touch(thobjprProfile(), u"NOODLE"_s);
    // Neither the cancelled nor the failed touch left a line or used up a key.
    EXPECT_EQ(side->lines().size(), 4u);
    EXPECT_EQ(side->sale->imaxno, 4);
    EXPECT_EQ(processTables(), before);
}

} // namespace
} // namespace touchtest
