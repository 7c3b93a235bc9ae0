#include "documentfixture.h"

#include "runtime/beep.h"
#include "runtime/msgbox.h"

using namespace Qt::StringLiterals;
using framework::fpointer;

namespace {

using doctest::DocumentTest;
using doctest::DocWindow;
using doctest::navMap;

class NavigationTest : public DocumentTest
{
};

TEST_F(NavigationTest, ButtonModesSetTheFourMoves)
{
    fpointer bar;
    const std::pair<int, const char16_t *> cases[] = {
        {1, u"00111"}, {2, u"11001"}, {3, u"11111"}, {0, u"11111"}, {4, u"11111"},
    };
    for (const auto &[mode, expected] : cases) {
        bar.onoffbtn(3);
        bar.onoffbtn(mode); // modes other than 1 to 3 change nothing
        EXPECT_EQ(navMap(&bar), QString::fromUtf16(expected)) << mode;
    }
    bar.setControlsEnabled(false);
    bar.onoffbtn(3);
    EXPECT_EQ(navMap(&bar), u"11110"_s); // the browse button is not touched
    EXPECT_EQ(bar.button(fpointer::Top)->text(), u"首筆&I"_s);
    EXPECT_EQ(bar.button(fpointer::Browse)->toolTip(), u"瀏灠"_s);
}

TEST_F(NavigationTest, BrowseButtonIsHiddenBySettingAndDoesNothingByItself)
{
    {
        fpointer bar;
        bar.show();
        EXPECT_TRUE(bar.button(fpointer::Browse)->isVisible());
    }
    runtime::Settings::instance().setMark(u'1', 29, 1, u"!"_s);
    runtime::Settings::instance().setMark(u'0', 97, 1, u"!"_s);
    fpointer bar;
    bar.show();
    EXPECT_FALSE(bar.button(fpointer::Browse)->isVisible());
    EXPECT_EQ(bar.button(fpointer::End)->toolTip(), u"End data"_s);
    bar.button(fpointer::Browse)->click(); // no window handler: nothing
    int browsed = 0;
    bar.setClickHandler(fpointer::Browse, [&] { ++browsed; });
    bar.click(fpointer::Browse);
    EXPECT_EQ(browsed, 1);
}

TEST_F(NavigationTest, EmptyHeaderReportsItAndLeavesTheButtons)
{
    DocWindow *w = openWindow();
    w->pointer->onoffbtn(3);
    struct Case
    {
        fpointer::Button button;
        QString text;
        runtime::MessageIcon icon;
    };
    const Case cases[] = {
        {fpointer::Top, u"檔內無任何資料"_s, runtime::MessageIcon::Information},
        {fpointer::End, u"檔內無任何資料"_s, runtime::MessageIcon::Information},
        {fpointer::Back, u"檔內無任何資料"_s, runtime::MessageIcon::Exclamation},
        {fpointer::Next, u"檔內無任何資料"_s, runtime::MessageIcon::Exclamation},
    };
    for (const Case &c : cases) {
        ui.reset();
        w->pointer->button(c.button)->click();
        ASSERT_EQ(ui.messages().size(), 1) << int(c.button);
        EXPECT_EQ(ui.messages().first().text, c.text);
        EXPECT_EQ(ui.messages().first().icon, c.icon);
        EXPECT_EQ(ui.messages().first().title, u"訊息視窗"_s);
        EXPECT_EQ(navMap(w->pointer), u"11111"_s);
    }
}

TEST_F(NavigationTest, TheEndsSayWhereTheyAreAndSwitchTheirButtonsOff)
{
    addSales(3);
    DocWindow *w = openWindow();
    w->pointer->button(fpointer::Back)->click();
    EXPECT_EQ(ui.texts(), QStringList{u"S已最上一筆"_s});
    EXPECT_EQ(ui.messages().first().icon, runtime::MessageIcon::Exclamation);
    EXPECT_EQ(w->currentNumber(), u"A001"_s);
    EXPECT_EQ(navMap(w->pointer), u"00111"_s);

    ui.reset();
    w->pointer->button(fpointer::End)->click();
    EXPECT_TRUE(ui.texts().isEmpty());
    EXPECT_EQ(w->shownNumber(), u"A003"_s);
    EXPECT_EQ(w->remark->text(), u"單據3"_s);
    EXPECT_EQ(navMap(w->pointer), u"11001"_s);
    w->pointer->button(fpointer::Next)->setEnabled(true);
    w->pointer->button(fpointer::Next)->click();
    EXPECT_EQ(ui.texts(), QStringList{u"S已最後一筆"_s});
    EXPECT_EQ(w->currentNumber(), u"A003"_s);
    EXPECT_EQ(navMap(w->pointer), u"11001"_s);

    ui.reset();
    w->pointer->button(fpointer::Back)->click();
    EXPECT_EQ(w->currentNumber(), u"A002"_s);
    EXPECT_EQ(navMap(w->pointer), u"11111"_s);
    w->pointer->button(fpointer::Top)->click();
    EXPECT_EQ(w->currentNumber(), u"A001"_s);
    EXPECT_EQ(navMap(w->pointer), u"00111"_s);
    EXPECT_TRUE(ui.texts().isEmpty());
}

TEST_F(NavigationTest, TheEndsAndAnEmptyListBeep)
{
    int beeps = 0;
    runtime::setBeepHandler([&beeps] { ++beeps; });
    struct Restore
    {
        ~Restore() { runtime::setBeepHandler({}); }
    } restore;
    DocWindow *w = openWindow();
    w->pointer->moveNext(); // no row at all
    EXPECT_EQ(beeps, 1);
    addSales(2);
    w->header()->requery();
    w->header()->first();
    w->pointer->moveNext();
    EXPECT_EQ(beeps, 1); // an ordinary move is silent
    w->pointer->moveNext();
    w->pointer->movePrevious();
    w->pointer->movePrevious();
    EXPECT_EQ(beeps, 3); // past the last and past the first
}

TEST_F(NavigationTest, OneRowEndsBothWays)
{
    addSales(1);
    DocWindow *w = openWindow();
    w->pointer->moveNext();
    EXPECT_EQ(navMap(w->pointer), u"11001"_s);
    w->pointer->movePrevious();
    EXPECT_EQ(navMap(w->pointer), u"00111"_s);
    EXPECT_EQ(ui.texts(), (QStringList{u"S已最後一筆"_s, u"S已最上一筆"_s}));
    EXPECT_EQ(w->currentNumber(), u"A001"_s);
}

TEST_F(NavigationTest, MovesFollowTheRowsOtherWorkstationsSaved)
{
    add(u"OUTP"_s, {{u"tradeno"_s, u"A001"_s}});
    add(u"OUTP"_s, {{u"tradeno"_s, u"A003"_s}});
    add(u"OUTP"_s, {{u"tradeno"_s, u"A005"_s}});
    add(u"OUTP"_s, {{u"tradeno"_s, u"A007"_s}});
    DocWindow *w = openWindow();
    std::unique_ptr<engine::Database> other = m_folder.openAnother();

    // A row saved elsewhere between the current one and the next is reached by Next.
    add(*other, u"OUTP"_s, {{u"tradeno"_s, u"A002"_s}});
    w->pointer->moveNext();
    EXPECT_EQ(w->currentNumber(), u"A002"_s);

    // The current row removed elsewhere: the next greater key takes its place.
    w->pointer->moveNext(); // A003
    ASSERT_TRUE(other->exec(u"DELETE FROM OUTP WHERE tradeno = 'A003'"_s));
    w->pointer->moveNext();
    EXPECT_EQ(w->currentNumber(), u"A007"_s) << "Next moves on from A005, which took A003's place";
    EXPECT_TRUE(ui.texts().isEmpty());

    w->pointer->moveFirst();
    w->pointer->moveNext(); // A002
    ASSERT_TRUE(other->exec(u"DELETE FROM OUTP WHERE tradeno = 'A002'"_s));
    w->pointer->movePrevious();
    EXPECT_EQ(w->currentNumber(), u"A001"_s);

    // Everything at and after the current row gone: Next ends on the last row, Previous finds none.
    w->pointer->moveLast(); // A007
    ASSERT_TRUE(other->exec(u"DELETE FROM OUTP WHERE tradeno >= 'A002'"_s));
    ui.reset();
    w->pointer->moveNext();
    EXPECT_EQ(w->currentNumber(), u"A001"_s);
    EXPECT_EQ(ui.texts(), QStringList{u"S已最後一筆"_s});
    w->pointer->moveLast();
    ASSERT_TRUE(other->exec(u"DELETE FROM OUTP"_s));
    ui.reset();
    w->pointer->movePrevious();
    EXPECT_EQ(ui.texts(), QStringList{u"S檔內無任何資料"_s});
}

TEST_F(NavigationTest, DetailViewsShowTheNewHeadersLinesFromTheFirst)
{
    addSales(2, 3);
    DocWindow *w = openWindow();
    w->session()->useView(u"OPITEM_V"_s, u"opitem2"_s, engine::Buffering::Table);
    w->pointer->setPitemtable(2, QString()); // empty names are skipped
    w->pointer->setPitemtable(3, u"opitem2"_s);
    w->pointer->moveNext();
    EXPECT_EQ(w->lineGoods(), (QStringList{u"G21"_s, u"G22"_s, u"G23"_s}));
    EXPECT_EQ(w->lines()->position(), 0);
    engine::ViewCursor *third = w->session()->viewCursor(u"opitem2"_s);
    EXPECT_EQ(third->text(u"goodno"_s), u"G21"_s);
    EXPECT_EQ(third->rowCount(), 3);
}

TEST_F(NavigationTest, TableHeaderMovesInItsTagOrder)
{
    add(u"CTM"_s, {{u"ctmno"_s, u"C2"_s}});
    add(u"CTM"_s, {{u"ctmno"_s, u"C1"_s}});
    DocWindow *w = openWindow(false);
    engine::TableCursor *ctm = w->session()->useTable(u"CTM"_s);
    ASSERT_TRUE(ctm && ctm->setOrder(u"ctmn"_s));
    w->pointer->setPtablename(u"CTM"_s);
    w->pointer->setPmainkey(u"ctmno"_s);
    w->pointer->setPotom(false);
    w->pointer->moveFirst();
    EXPECT_EQ(ctm->text(u"ctmno"_s), u"C1"_s);
    w->pointer->moveNext();
    EXPECT_EQ(ctm->text(u"ctmno"_s), u"C2"_s);
    w->pointer->moveNext();
    EXPECT_EQ(ui.texts(), QStringList{u"S已最後一筆"_s});
    EXPECT_EQ(ctm->text(u"ctmno"_s), u"C2"_s);
}

} // namespace
