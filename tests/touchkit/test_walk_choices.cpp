// The choice screens walked by touches and keys, opened through the registry as the dish tile opens them:
// tsbomadd1 over a dish with sizes 85 and 0 and a seasoning set of 9 items at N 5 with at most 2 of them (a size
// chosen and taken back, two items, the third refused, the limit holding on page 3, the marks back on page 1, the
// set row paged, another set opened and the first again, confirmed by Alt+O: the state returned); tsbomadd2 with a
// quantity asked on the keypad (a quantity it refuses, then 3; 0 later), a group of fixed price 50; a cancel returning
// nothing; the mobile screens registered.
#include "choicefixture.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "support/keyboard.h"
#include "support/whenopen.h"
#include "touchkit/choices/choicerows.h"
#include "touchkit/choices/choicescreen.h"
#include "touchkit/choices/choicetiles.h"
#include "touchkit/choices/tqtyadd.h"
#include "touchkit/host/tshost.h"
#include "touchkit/tsorder.h"

namespace {

using namespace touchtest;
using touchkit::choiceKey;
using touchkit::ChoiceScreen;
using touchkit::gmenubtns;
using touchkit::pointbtn;
using touchkit::TileContainer;

class ChoiceWalk : public ChoiceTest
{
protected:
    void SetUp() override
    {
        ChoiceTest::SetUp();
        m_host = new touchkit::tsorder;
        ASSERT_TRUE(m_host->open());
    }
    static QStringList shown(TileContainer *c) { return shownCaptions(c); }
    static gmenubtns *item(TileContainer *c, int n) { return c->tileAs<gmenubtns>(n); }
    static pointbtn *point(TileContainer *c) { return qobject_cast<pointbtn *>(c->point1()); }
    static void touch(QWidget *tile) { touchTile(tile); }
    static QList<bool> checks(TileContainer *c)
    {
        QList<bool> out;
        for (int i = 1; i <= c->tileCount(); ++i)
            if (auto *t = c->tileAs<gmenubtns>(i); t && !t->isHidden())
                out << t->chkbox1()->isChecked();
        return out;
    }
    static QString seasonings(std::initializer_list<std::pair<const char *, int>> keys)
    {
        QString memo;
        for (const auto &[set, pkno] : keys)
            memo += u","_s + choiceKey(QString::fromUtf8(set), pkno);
        return memo;
    }
    std::optional<touchkit::ChoiceState> call(const QString &name, int dish)
    {
        touchkit::ChoiceScreenCall c;
        c.dish = {u"A"_s, 1, dish, u"0"_s};
        return touchkit::callChoiceScreen(name, c, {}, m_host);
    }
    QString lastMessage() const { return m_ui.texts().isEmpty() ? QString() : m_ui.texts().constLast(); }

    touchkit::tsorder *m_host = nullptr;
};

TEST_F(ChoiceWalk, SizesAndSeasoningsConfirmed)
{
    framework::registerWindow(u"tsbomadd1"_s, [] { return new touchkit::tsbomadd1(false, {5, 5, 5}); });
    const engine::Decimal price85 = engine::Decimal::fromInt(85);
    testsupport::Pending screen = testsupport::whenOpen(u"tsbomadd1"_s, [&](framework::stdforms *w) {
        auto *s = qobject_cast<ChoiceScreen *>(w);
        ASSERT_TRUE(s);
        TileContainer *sizes = s->container(u"menuctn"_s);
        TileContainer *sets = s->container(u"menuctno"_s);
        TileContainer *items = s->container(u"menuctnoi"_s);
        // The size row: 85 shown as the dish tiles show a price, 0 as nothing.
        EXPECT_EQ(shown(sizes), (QStringList{u"大"_s, u"小"_s}));
        EXPECT_EQ(item(sizes, 1)->gprice()->text(), touchkit::dishPriceText(price85));
        EXPECT_TRUE(item(sizes, 1)->gprice()->text().startsWith(u"NT$85"_s));
        EXPECT_EQ(item(sizes, 2)->gprice()->text(), QString());

        // Size 85 chosen, taken back by a second touch, chosen again.
        touch(item(sizes, 1));
        EXPECT_EQ(s->state.lcSmemo, touchkit::sizeChoice(1));
        EXPECT_EQ(s->textBox(1)->text(), u"大"_s);
        EXPECT_EQ(s->state.lnSizeprice, price85);
        touch(item(sizes, 1));
        EXPECT_EQ(s->state.lcSmemo, QString());
        EXPECT_EQ(s->textBox(1)->text(), QString());
        EXPECT_TRUE(s->state.lnSizeprice.isZero());
        EXPECT_EQ(checks(sizes), (QList<bool>{false, false}));
        touch(item(sizes, 1));
        EXPECT_EQ(checks(sizes), (QList<bool>{true, false}));

        // The first set opened with the screen: items 1–4 of 9 at N 5, three pages, point1 for the items.
        EXPECT_EQ(s->ptsgsno.trimmed(), u"S1"_s);
        EXPECT_EQ(shown(items), (QStringList{u"辣1"_s, u"辣2"_s, u"辣3"_s, u"辣4"_s}));
        EXPECT_TRUE(items->tile(5)->isHidden());
        EXPECT_EQ(s->ptsmpageoi, 3);
        EXPECT_EQ(s->ptsgxno, 1);
        ASSERT_FALSE(point(items)->isHidden());
        EXPECT_EQ(point(items)->ppmode, 3);
        EXPECT_EQ(item(items, 1)->gprice()->text(),
                  u"+"_s + touchkit::priceFigure(engine::Decimal::fromString(u"12.3"_s)));

        // Two items; the third refused with the set's limit, nothing changed.
        touch(item(items, 1));
        touch(item(items, 2));
        EXPECT_EQ(checks(items), (QList<bool>{true, true, false, false}));
        EXPECT_EQ(s->state.lcOmemon, u"辣1(+12),辣2"_s);
        EXPECT_EQ(s->state.lnOaddprice, engine::Decimal::fromString(u"12.3"_s));
        const QString twoChosen = s->state.lcOmemo;
        touch(item(items, 3));
        EXPECT_EQ(lastMessage(), u"S最多只能選2項"_s);
        EXPECT_EQ(s->state.lcOmemo, twoChosen);
        EXPECT_EQ(checks(items), (QList<bool>{true, true, false, false}));

        // Paged to 3: item 9 alone, and the limit holds there too; next on the last page shows it again.
        testsupport::click(point(items)->nextbtn());
        testsupport::click(point(items)->nextbtn());
        EXPECT_EQ(s->ptsmpageoin, 3);
        EXPECT_EQ(shown(items), QStringList{u"辣9"_s});
        const int messages = int(m_ui.texts().size());
        touch(item(items, 1));
        EXPECT_EQ(m_ui.texts().size(), messages + 1);
        EXPECT_EQ(s->state.lcOmemo, twoChosen);
        testsupport::click(point(items)->nextbtn());
        EXPECT_EQ(s->ptsmpageoin, 3);
        EXPECT_EQ(shown(items), QStringList{u"辣9"_s});
        // Back to page 1: the marks come back.
        testsupport::click(point(items)->backbtn());
        testsupport::click(point(items)->backbtn());
        EXPECT_EQ(s->ptsmpageoin, 1);
        EXPECT_EQ(checks(items), (QList<bool>{true, true, false, false}));

        // The set row: six sets at N 5, paged by its own control; the open set and its items stay.
        EXPECT_EQ(shown(sets), (QStringList{u"辣度"_s, u"配料2"_s, u"配料3"_s, u"配料4"_s}));
        EXPECT_EQ(point(sets)->ppmode, 2);
        testsupport::click(point(sets)->nextbtn());
        EXPECT_EQ(shown(sets), (QStringList{u"配料5"_s, u"配料6"_s}));
        EXPECT_EQ(s->ptsgsno.trimmed(), u"S1"_s);
        EXPECT_EQ(shown(items).size(), 4);
        testsupport::click(point(sets)->backbtn());
        EXPECT_EQ(shown(sets).first(), u"辣度"_s);

        // A touch on a set's caption only shows it sunken; its touch area opens it: another set, then the first
        // again with its choices marked.
        testsupport::click(sets->tileAs<touchkit::ChoiceSetTile>(2)->gname());
        EXPECT_EQ(s->ptsgsno.trimmed(), u"S1"_s);
        EXPECT_EQ(sets->tileAs<touchkit::ChoiceSetTile>(2)->frameShadow(), QFrame::Sunken);
        touch(sets->tile(2));
        EXPECT_EQ(shown(items), QStringList{u"加蛋"_s});
        EXPECT_TRUE(point(items)->isHidden());
        touch(item(items, 1));
        EXPECT_EQ(s->textBox(2)->text(), u"辣1(+12),辣2,加蛋(+5)"_s);
        EXPECT_EQ(s->state.lnOaddprice, engine::Decimal::fromString(u"17.3"_s));
        touch(sets->tile(1));
        EXPECT_EQ(s->ptsmpageoin, 1);
        EXPECT_EQ(checks(items), (QList<bool>{true, true, false, false}));

        // The size row's control changes nothing.
        ASSERT_TRUE(point(sizes));
        EXPECT_EQ(point(sizes)->ppmode, 1);
        EXPECT_TRUE(touchkit::turnRow(*s, *point(sizes), true));
        EXPECT_EQ(shown(sizes), (QStringList{u"大"_s, u"小"_s}));
        EXPECT_EQ(shown(items).size(), 4);

        testsupport::alt('O');
    });
    const std::optional<touchkit::ChoiceState> state = call(u"tsbomadd1"_s, 1);
    EXPECT_TRUE(screen.ran());
    ASSERT_TRUE(state);
    EXPECT_EQ(state->lcSmemo, touchkit::sizeChoice(1));
    EXPECT_EQ(state->lcSmemon, u"大"_s);
    EXPECT_EQ(state->lnSizeprice, price85);
    EXPECT_EQ(state->lcOmemo, seasonings({{"S1", 1}, {"S1", 2}, {"S2", 1}}));
    EXPECT_EQ(state->lcOmemon, u"辣1(+12),辣2,加蛋(+5)"_s);
    EXPECT_EQ(state->lnOaddprice, engine::Decimal::fromString(u"17.3"_s));
}

TEST_F(ChoiceWalk, ComboWithKeypadAndFixedPrice)
{
    const auto typeOnKeypad = [](touchkit::tqtyadd *q, const QString &digits) {
        testsupport::click(q->clearButton());
        for (QChar d : digits)
            testsupport::click(q->digit(d.digitValue()));
    };
    testsupport::Pending screen = testsupport::whenOpen(u"tsbomadd2"_s, [&](framework::stdforms *w) {
        auto *s = qobject_cast<ChoiceScreen *>(w);
        ASSERT_TRUE(s);
        TileContainer *groups = s->container(u"menuctnp"_s);
        TileContainer *items = s->container(u"menuctnpi"_s);
        EXPECT_EQ(shown(groups), (QStringList{u"主餐"_s, u"飲料"_s}));
        EXPECT_EQ(shown(items), (QStringList{u"雞腿"_s, u"排骨"_s}));
        EXPECT_EQ(item(items, 2)->gprice()->text(), QString());

        // 雞腿 asks its quantity: the keypad refuses 100000 and stays, then takes 3 by Enter.
        testsupport::Pending keypad = testsupport::whenOpen(u"tqtyadd"_s, [&](framework::stdforms *k) {
            auto *q = qobject_cast<touchkit::tqtyadd *>(k);
            ASSERT_TRUE(q);
            typeOnKeypad(q, u"100000"_s);
            testsupport::click(q->okButton());
            EXPECT_EQ(lastMessage(), u"S數量須為 0 到 99999 的整數"_s);
            EXPECT_FALSE(q->isReleased());
            typeOnKeypad(q, u"3"_s);
            testsupport::click(q->text1());
            testsupport::key(Qt::Key_Return);
        });
        touch(item(items, 1));
        EXPECT_TRUE(keypad.ran());
        EXPECT_EQ(checks(items), (QList<bool>{true, false}));
        EXPECT_EQ(item(items, 1)->pqty, 3);
        EXPECT_EQ(item(items, 1)->gnote()->text(), touchkit::quantityNote(3));
        EXPECT_TRUE(item(items, 1)->gnote()->text().startsWith(u"X3"_s));
        EXPECT_EQ(s->textBox(1)->text(), u"雞腿(+30)"_s);
        EXPECT_EQ(s->state.lnPaddprice, engine::Decimal::fromInt(30));
        touch(item(items, 2)); // no quantity asked
        EXPECT_EQ(s->state.lcPmemon, u"雞腿(+30),排骨"_s);

        // The group of fixed price 50: 50 after the touch; its addmark 0 counts 雞腿 once.
        touch(groups->tile(2));
        EXPECT_EQ(shown(items), (QStringList{u"紅茶"_s, u"咖啡"_s}));
        touch(item(items, 1));
        EXPECT_EQ(s->state.lnPaddprice, engine::Decimal::fromInt(50));
        EXPECT_EQ(s->state.lcPmemon, u"雞腿(+10),排骨,紅茶(+5)"_s);

        // Back in the first group 雞腿 shows its quantity again; taken back without a keypad, then chosen at 0:
        // chosen, no note.
        touch(groups->tile(1));
        EXPECT_EQ(checks(items), (QList<bool>{true, true}));
        EXPECT_EQ(item(items, 1)->gnote()->text(), touchkit::quantityNote(3));
        touch(item(items, 1));
        EXPECT_EQ(checks(items), (QList<bool>{false, true}));
        EXPECT_EQ(item(items, 1)->gnote()->text(), QString());
        testsupport::Pending zero = testsupport::whenOpen(u"tqtyadd"_s, [&](framework::stdforms *k) {
            auto *q = qobject_cast<touchkit::tqtyadd *>(k);
            ASSERT_TRUE(q);
            typeOnKeypad(q, u"0"_s);
            testsupport::click(q->okButton());
        });
        touch(item(items, 1));
        EXPECT_TRUE(zero.ran());
        EXPECT_EQ(checks(items), (QList<bool>{true, true}));
        EXPECT_EQ(item(items, 1)->pqty, 0);
        EXPECT_EQ(item(items, 1)->gnote()->text(), QString());
        // The screen in front again after its keypads closed, so its Alt+O reaches it.
        ASSERT_TRUE(testsupport::activate(s));
        testsupport::alt('O');
    });
    const std::optional<touchkit::ChoiceState> state = call(u"tsbomadd2"_s, 2);
    EXPECT_TRUE(screen.ran());
    ASSERT_TRUE(state);
    EXPECT_EQ(state->lcPmemo, u","_s + choiceKey(u"G1"_s, 2) + u"    1,"_s + choiceKey(u"G2"_s, 1) + u"    1,"_s +
                                  choiceKey(u"G1"_s, 1) + u"    0"_s);
    EXPECT_EQ(state->lcPmemon, u"雞腿,排骨,紅茶(+5)"_s);
    EXPECT_EQ(state->lnPaddprice, engine::Decimal::fromInt(5));
    EXPECT_TRUE(state->lcOmemo.isEmpty());
}

TEST_F(ChoiceWalk, GroupRowPaged)
{
    // A group row of 2 tiles: one group a page. Every page shows pkname; next gives the tiles the reset's look, back
    // keeps the look they had; the open group and its items stay.
    framework::registerWindow(u"tsbomadd2"_s, [] { return new touchkit::tsbomadd2(false, {5, 2, 5}); });
    testsupport::Pending screen = testsupport::whenOpen(u"tsbomadd2"_s, [&](framework::stdforms *w) {
        auto *s = qobject_cast<ChoiceScreen *>(w);
        ASSERT_TRUE(s);
        TileContainer *groups = s->container(u"menuctnp"_s);
        auto *tile = groups->tileAs<touchkit::ChoiceSetTile>(1);
        EXPECT_EQ(shown(groups), QStringList{u"主餐"_s});
        EXPECT_EQ(s->ptsmpagep, 2);
        ASSERT_FALSE(point(groups)->isHidden());
        const touchkit::TileLook reset = touchkit::resetLook(s->vars, touchkit::TileLevel::Kind);
        const touchkit::TileLook marked{255, u"AR PL UKai TW"_s, 20, 65280};
        tile->applyLook(marked);
        testsupport::click(point(groups)->nextbtn());
        EXPECT_EQ(shown(groups), QStringList{u"飲料"_s});
        EXPECT_EQ(tile->look(), reset);
        EXPECT_EQ(s->ptsmpagepn, 2);
        tile->applyLook(marked);
        testsupport::click(point(groups)->backbtn());
        EXPECT_EQ(shown(groups), QStringList{u"主餐"_s});
        EXPECT_EQ(tile->look(), marked);
        EXPECT_EQ(s->ptsgsno.trimmed(), u"G1"_s);
        EXPECT_EQ(shown(s->container(u"menuctnpi"_s)), (QStringList{u"雞腿"_s, u"排骨"_s}));
        testsupport::alt('C');
    });
    EXPECT_FALSE(call(u"tsbomadd2"_s, 2));
    EXPECT_TRUE(screen.ran());
}

TEST_F(ChoiceWalk, CancelReturnsNothing)
{
    for (const char *name : {"tsbomadd1", "tsbomadd2", "mtsbomadd1", "mtsbomadd2", "tqtyadd", "mtqtyadd"})
        EXPECT_TRUE(framework::isWindowRegistered(QString::fromLatin1(name))) << name;
    testsupport::Pending screen = testsupport::whenOpen(u"mtsbomadd1"_s, [&](framework::stdforms *w) {
        auto *s = qobject_cast<ChoiceScreen *>(w);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->isMobile());
        touch(item(s->container(u"menuctn"_s), 1));
        EXPECT_EQ(s->state.lcSmemon, u"大"_s);
        testsupport::alt('C');
    });
    touchkit::ChoiceScreenCall c;
    c.top = 0;
    c.left = 0;
    c.dish = {u"A"_s, 1, 1, u"0"_s};
    EXPECT_FALSE(touchkit::callChoiceScreen(u"mtsbomadd1"_s, c, {}, m_host));
    EXPECT_TRUE(screen.ran());
}

} // namespace
