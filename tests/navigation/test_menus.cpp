#include "navfixture.h"

#include "navigation/menus.h"
#include "navigation/navigation.h"
#include "platform/dbf.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <set>

using namespace Qt::StringLiterals;
using navigation::BarDef;
using navigation::BarKind;
using navigation::MenuDef;
using navtest::openings;

namespace {

// Searches depth first, each bar before its children, and gives the first match or null. Bars
// without testCell are passed over, though their children are still searched. The result points
// into the list given, so that list must outlive it.
const BarDef *findBar(const QList<BarDef> &bars, int pad, int bar)
{
    for (const BarDef &b : bars) {
        if (b.pad == pad && b.bar == bar && b.testCell)
            return &b;
        if (const BarDef *c = findBar(b.children, pad, bar))
            return c;
    }
    return nullptr;
}
// Goes by the pad number stored in each bar, not by the pad's place in the menu, as the two can
// differ: the fourth pad of mmenu1 holds bars of pad 5. An unknown menu name gives null, the same
// as a missing cell.
const BarDef *findBar(const QString &menu, int pad, int bar)
{
    const MenuDef *m = navigation::menuDef(menu);
    if (!m)
        return nullptr;
    for (const navigation::PadDef &p : m->pads)
        if (const BarDef *b = findBar(p.bars, pad, bar))
            return b;
    return nullptr;
}
// Gathers the numbers of a whole pad, sub-menus included. As the result is a set, a number carried
// by two bars shows up once.
void collectNumbers(const QList<BarDef> &bars, std::set<int> &out)
{
    for (const BarDef &b : bars) {
        if (b.testCell)
            out.insert(b.bar);
        collectNumbers(b.children, out);
    }
}
// padIndex counts from 0 while cells count from 1, so index 13 of mmenu is its pad 14. The menu
// must exist and the index must be in range; neither is tested here.
std::set<int> numbers(const QString &menu, int padIndex)
{
    std::set<int> out;
    collectNumbers(navigation::menuDef(menu)->pads.at(padIndex).bars, out);
    return out;
}
// Both ends are included. For example range(1, 13, {12}) gives 1 to 11 and 13.
std::set<int> range(int first, int last, std::initializer_list<int> without = {})
{
    std::set<int> out;
    for (int i = first; i <= last; ++i)
        out.insert(i);
    for (int i : without)
        out.erase(i);
    return out;
}

// Fixture for the menu cases. It installs no menu itself: a case calls install() first, and may
// call it again to change to another menu.
class MenuTest : public navtest::NavigationTest
{
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        m_frame = new framework::MainFrame;
        m_frame->show();
    }
    void TearDown() override
    {
        NavigationTest::TearDown();
        delete m_frame.data();
    }
    // Dereferences the definition without a test, so only names of existing menus may be passed.
    void install(const QString &menu) { navigation::installMenu(m_frame->menuBar(), *navigation::menuDef(menu)); }
    // The action of a bar, its pop-up (and the sub-menu it lies in) shown first, as when the user opens it.
    QAction *bar(const QString &name)
    {
        QAction *a = m_frame->menuBar()->findChild<QAction *>(name);
        EXPECT_TRUE(a) << name.toStdString();
        if (!a)
            return nullptr;
        // The parents are walked from the bar outwards and each menu is put in front, so the
        // outermost pop-up is shown first, in the order a user would open them.
        QList<QMenu *> chain;
        for (QObject *o = a->parent(); o; o = o->parent())
            if (auto *m = qobject_cast<QMenu *>(o))
                chain.prepend(m);
        for (QMenu *m : chain) {
            // Showing a pop-up emits its aboutToShow signal, the moment at which a menu can bring
            // its bars up to date. Hiding it at once keeps it from staying open and catching later
            // input.
            m->popup(QPoint(0, 0));
            m->hide();
        }
        return a;
    }
    bool enabled(const QString &name)
    {
        // A missing bar gives false as well, but bar() has then already recorded a failure, so it
        // cannot pass for a disabled one.
        QAction *a = bar(name);
        return a && a->isEnabled();
    }
    // Chooses an enabled bar as the user does.
    void choose(const QString &name)
    {
        // The assertion is needed because triggering a disabled action does nothing, and the case
        // would then fail later with a less telling message.
        QAction *a = bar(name);
        ASSERT_TRUE(a && a->isEnabled()) << name.toStdString();
        a->trigger();
    }
    QPointer<framework::MainFrame> m_frame;
};

// Compares the prompts in order, then the numbers found on selected pads. A gap is part of the
// expectation: a bar that took up number 12 on the last pad of mmenu would fail just as a lost one
// would.
TEST_F(MenuTest, EveryMenuHasItsPadsAndItsRunningNumbers)
{
    struct Case
    {
        const char16_t *menu;
        QStringList pads;
    };
    const Case cases[] = {
        {u"mmenu",
         {u"進貨"_s, u"寄售"_s, u"應付"_s, u"庫存"_s, u"基本"_s, u"條碼"_s, u"業績"_s, u"統計"_s, u"分錄"_s, u"傳票"_s,
          u"財報"_s, u"科目"_s, u"結轉"_s, u"選購"_s, u"維護"_s}},
        {u"mmenu1",
         {u"進貨管理"_s, u"寄售管理"_s, u"應付帳款"_s, u"庫存管理"_s, u"基本資料"_s, u"標籤條碼"_s, u"業績管理"_s,
          u"統計分析"_s, u"選購精靈"_s, u"系統維護"_s}},
        {u"mmenu2", {u"傳票管理"_s, u"財務報表"_s, u"基本資料"_s, u"年度結轉"_s, u"選購精靈"_s, u"系統維護"_s}},
        {u"mmenux",
         {u"銷貨管理"_s, u"進貨管理"_s, u"基本資料"_s, u"傳票管理"_s, u"自動分錄"_s, u"選購精靈"_s, u"系統維護"_s}},
    };
    for (const Case &c : cases) {
        const MenuDef *m = navigation::menuDef(QString::fromUtf16(c.menu));
        ASSERT_TRUE(m);
        QStringList pads;
        for (const navigation::PadDef &p : m->pads)
            pads << p.prompt;
        EXPECT_EQ(pads, c.pads) << QString::fromUtf16(c.menu).toStdString();
    }
    // The running numbers of the module and maintenance pads, with the numbers no bar carries.
    EXPECT_EQ(numbers(u"mmenu"_s, 13), range(1, 90));
    EXPECT_EQ(numbers(u"mmenu"_s, 14), range(1, 13, {12}));
    EXPECT_EQ(numbers(u"mmenu1"_s, 8), range(1, 84, {77}));
    EXPECT_EQ(numbers(u"mmenu1"_s, 9), range(1, 12, {11}));
    EXPECT_EQ(numbers(u"mmenu2"_s, 4), range(1, 38));
    EXPECT_EQ(numbers(u"mmenu2"_s, 5), range(1, 10, {8, 9}));
    EXPECT_EQ(numbers(u"mmenux"_s, 0), range(1, 25));
    EXPECT_EQ(numbers(u"mmenux"_s, 2), range(1, 19));
    EXPECT_EQ(numbers(u"mmenux"_s, 5), range(1, 7, {3}));
    EXPECT_EQ(numbers(u"mmenux"_s, 6), range(1, 13, {12}));
    // The consignment layout's stock reports use the cells of row 5.
    EXPECT_EQ(numbers(u"mmenu1"_s, 3), range(1, 6));
    EXPECT_EQ(navigation::menuDef(u"mmenu1"_s)->pads.at(3).bars.at(0).pad, 5);
}

// Samples cells from the system menus and the pop-up menus against the window and page they must
// name. Nothing is opened; only the definitions are read.
TEST_F(MenuTest, EachCellOpensItsWindowAndPage)
{
    struct Case
    {
        const char16_t *menu;
        int pad, bar;
        const char16_t *window; // null: no bar has that cell
        int page;
    };
    // Pages other than 0 occur here only with advmark, where many cells share one window: in
    // mmenu, (14,6) is page 2 and (14,18) page 5.
    const Case cases[] = {
        {u"mmenu", 1, 1, u"prepo", 0},      {u"mmenu", 4, 6, u"pmonthg", 0},     {u"mmenu", 11, 4, u"pditem1", 0},
        {u"mmenu", 14, 1, u"advmark", 0},   {u"mmenu", 14, 6, u"advmark", 2},    {u"mmenu", 14, 14, u"advmark", 3},
        {u"mmenu", 14, 18, u"advmark", 5},  {u"mmenu", 14, 42, u"ctmgck", 0},    {u"mmenu", 14, 64, u"advmark", 16},
        {u"mmenu", 14, 90, u"poutptot", 0}, {u"mmenu", 15, 3, u"usermark", 0},   {u"mmenu", 15, 13, u"chkall", 0},
        {u"mmenu", 15, 12, nullptr, 0},     {u"mmenu1", 5, 1, u"pgqty", 0},      {u"mmenu1", 9, 18, u"advmark", 0},
        {u"mmenu1", 9, 33, u"advmark", 11}, {u"mmenu1", 9, 35, u"ctmgck", 0},    {u"mmenu1", 9, 76, u"pdayci", 0},
        {u"mmenu1", 9, 78, u"pctmtotc", 0}, {u"mmenu1", 9, 84, u"poutptot", 0},  {u"mmenu1", 9, 77, nullptr, 0},
        {u"mmenu1", 10, 12, u"chkall", 0},  {u"mmenu1", 4, 1, nullptr, 0},       {u"mmenu2", 5, 15, u"advmark", 0},
        {u"mmenu2", 5, 38, u"pchksign", 0}, {u"mmenu2", 6, 10, u"versview", 0},  {u"mmenux", 1, 16, u"pdcgpro", 0},
        {u"mmenux", 4, 3, u"acc", 0},       {u"mmenux", 6, 7, u"advmark", 3},    {u"mmenux", 6, 4, u"advmark", 2},
        {u"mmenux", 7, 5, u"setstmark", 0}, {u"sgsubmenu", 9, 4, u"outpacc", 0}, {u"gamenu", 11, 4, nullptr, 0},
        {u"gamenu", 11, 5, u"ptrial", 0},   {u"ctmdemenu", 1, 5, u"pctmde3", 0}, {u"gamenu2", 1, 10, u"passetb", 0},
    };
    for (const Case &c : cases) {
        // Names the menu and cell in a failure, for instance "mmenu (14,6)", since every row runs
        // through the same checks.
        const QString where = u"%1 (%2,%3)"_s.arg(QString::fromUtf16(c.menu)).arg(c.pad).arg(c.bar);
        const BarDef *b = findBar(QString::fromUtf16(c.menu), c.pad, c.bar);
        if (!c.window) {
            EXPECT_FALSE(b) << where.toStdString();
            // For a row without a window the check is that the search finds nothing, so there is
            // no bar to look at further.
            continue;
        }
        ASSERT_TRUE(b) << where.toStdString();
        EXPECT_EQ(b->resolvedWindow(), QString::fromUtf16(c.window)) << where.toStdString();
        EXPECT_EQ(b->page, c.page) << where.toStdString();
    }
}

// Each row sets login, rights and open window afresh and then reads the same bar. The menu is
// installed once, before the loop, so the bar has to follow these changes whenever its pop-up is
// shown.
TEST_F(MenuTest, ABarIsDisabledWhileItsWindowIsOpenOrTheRightsDenyItsCell)
{
    standIn(u"ctm"_s);
    install(u"mmenu"_s);
    struct Case
    {
        const char *why;
        bool login;
        QString cell; // null: no rights row
        bool open;
        bool enabled;
    };
    // Either reason alone disables the bar: a denied cell with no window open, or an open window
    // with full rights. A blank first flag does not count as a denial here, unlike at the
    // launcher's hot spots.
    const Case cases[] = {
        {"login off: rights are not read", false, u"0111111111"_s, false, true},
        {"login on, no rights row", true, QString(), false, true},
        {"login on, denied", true, u"0111111111"_s, false, false},
        {"login on, allowed", true, u"1000000000"_s, false, true},
        {"login on, a blank first flag is not a denial", true, u" 111111111"_s, false, true},
        {"login off, window open", false, QString(), true, false},
        {"login on, allowed, window open", true, u"1111111111"_s, true, false},
    };
    for (const Case &c : cases) {
        login(c.login);
        runtime::env().clearRights();
        if (!c.cell.isNull())
            right(5, 1, c.cell);
        // Null in the rows that open nothing, which the release below relies on.
        QPointer<framework::stdforms> w;
        if (c.open) {
            ASSERT_EQ(framework::openWindowNamed(u"ctm"_s), framework::WindowOpening::Opened);
            w = framework::stdforms::openWindow(u"ctm"_s);
        }
        EXPECT_EQ(enabled(u"bar_5_1"_s), c.enabled) << c.why;
        if (w)
            w->release();
        navtest::settle();
        // Closing the window enables the bar again the next time the pop-up is shown.
        if (c.open) {
            // Only the rows that opened a window are looked at again. Their rights allow the cell,
            // so the window was the one thing holding the bar back.
            EXPECT_TRUE(enabled(u"bar_5_1"_s)) << c.why;
        }
    }
    // Help, about and exit are never disabled, whatever the rights.
    login(true);
    // Denies a whole block of cells, 60 pads by 30 numbers, so that the three bars below cannot
    // owe their state to a cell that was left allowed.
    for (int pad = 1; pad <= 60; ++pad)
        for (int n = 1; n <= 30; ++n)
            right(pad, n, u"0000000000"_s);
    // The counter-check: an ordinary bar is disabled, so the denials did take effect.
    EXPECT_FALSE(enabled(u"bar_5_1"_s));
    EXPECT_TRUE(enabled(u"bar_help"_s));
    EXPECT_TRUE(enabled(u"bar_軟體版本說明"_s));
    EXPECT_TRUE(enabled(u"bar_exit"_s));
}

// The settings window blocks all the bars listed for pad 14, not only the one it was opened from,
// while bars of pads 5 and 15 stay usable.
TEST_F(MenuTest, WhileTheSettingsWindowIsOpenTheWholeModulePadIsDisabled)
{
    standIn(u"advmark"_s);
    install(u"mmenu"_s);
    ASSERT_EQ(framework::openWindowNamed(u"advmark"_s, {14, 1}), framework::WindowOpening::Opened);
    QMenu *pad14 = m_frame->menuBar()->findChild<QMenu *>(u"pad14"_s);
    ASSERT_TRUE(pad14);
    EXPECT_FALSE(enabled(u"bar_14_1"_s));
    for (int n : {2, 5, 9, 13, 17, 21, 25, 27, 29, 32, 39, 43, 45, 48, 52, 63})
        EXPECT_FALSE(enabled(u"bar_14_%1"_s.arg(n))) << n;
    // The module windows inside the sub-menus test their own windows, but their sub-menus cannot be opened.
    EXPECT_TRUE(enabled(u"bar_5_1"_s));
    EXPECT_TRUE(enabled(u"bar_15_2"_s));
    framework::stdforms::openWindow(u"advmark"_s)->release();
    navtest::settle();
    // Bar 63 was among the disabled ones, so its return shows that the block ends with the window.
    EXPECT_TRUE(enabled(u"bar_14_63"_s));
}

// Follows what a bar hands over: pad and number as arguments, and the rights of that cell. It
// covers the exceptions too, with a page added or with nothing handed.
TEST_F(MenuTest, ABarOpensItsWindowWithItsPadAndNumberAndTheRightsOfThatCell)
{
    for (const char16_t *n : {u"ctm", u"advmark", u"clstran", u"versview"})
        standIn(QString::fromUtf16(n));
    login(true);
    right(5, 1, u"1010101010"_s);
    install(u"mmenu"_s);
    choose(u"bar_5_1"_s);
    ASSERT_EQ(openings().size(), 1);
    EXPECT_EQ(openings().at(0).name, u"ctm"_s);
    EXPECT_EQ(openings().at(0).args, (QVariantList{5, 1}));
    EXPECT_EQ(openings().at(0).userright, u"1010101010"_s);
    // The window sees its cell as two-character text: pad 5 becomes "05" and number 1 becomes
    // "01".
    EXPECT_EQ(openings().at(0).menucol, u"05"_s);
    EXPECT_EQ(openings().at(0).menurow, u"01"_s);
    // A settings bar hands the settings window its page as a third number; the about bar hands nothing.
    choose(u"bar_14_6"_s);
    // The 2 is the page that the table of cells above gives for (14,6).
    EXPECT_EQ(openings().last().args, (QVariantList{14, 6, 2}));
    framework::stdforms::openWindow(u"advmark"_s)->release();
    navtest::settle();
    choose(u"bar_軟體版本說明"_s);
    EXPECT_EQ(openings().last().name, u"versview"_s);
    EXPECT_TRUE(openings().last().args.isEmpty());
    // Without a cell there is no rights row to apply, and the window gets all ten rights even
    // though the login is on.
    EXPECT_EQ(openings().last().userright, u"1111111111"_s);

    // The consignment menu's about bar hands (12,13); the sales-purchase menu's closing bar hands nothing.
    install(u"mmenu1"_s);
    // versview is still open from the bar before and has to go, or the next choice would raise it
    // and the last record would still show the old, empty arguments.
    framework::stdforms::openWindow(u"versview"_s)->release();
    navtest::settle();
    choose(u"bar_軟體版本說明"_s);
    EXPECT_EQ(openings().last().args, (QVariantList{12, 13}));
    install(u"mmenux"_s);
    choose(u"bar_進銷存貨結轉作業"_s);
    EXPECT_EQ(openings().last().name, u"clstran"_s);
    EXPECT_TRUE(openings().last().args.isEmpty());
    choose(u"bar_結轉精靈參數設定"_s);
    EXPECT_EQ(openings().last().args, (QVariantList{6, 2, 1}));
}

TEST_F(MenuTest, AFunctionThisVersionLacksShowsAMessageInsteadOfFailing)
{
    install(u"mmenu"_s);
    // With the name unregistered there is nothing to open, while the bar itself remains in the
    // menu.
    framework::unregisterWindow(u"pgqty"_s);
    choose(u"bar_4_1"_s);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S此項功能本版本尚未提供,敬請期待!"_s});
    EXPECT_TRUE(framework::stdforms::openWindows().isEmpty());
    // The bar stays usable.
    EXPECT_TRUE(enabled(u"bar_4_1"_s));
}

// Two bars have no fixed window. The sales bar goes by mark 282 and the password bar by mark 346,
// and each must be disabled by the window it currently leads to.
TEST_F(MenuTest, TheSalesAndPasswordBarsOpenTheWindowTheSettingsChooseAndTestThatWindow)
{
    for (const char16_t *n : {u"output", u"output1", u"setpass", u"usermark"})
        standIn(QString::fromUtf16(n));
    install(u"mmenu1"_s);
    struct Case
    {
        const char16_t *format;
        const char16_t *window;
    };
    // "7" is the value that leads to output1; "6" and "0" both lead to output. The menu is already
    // installed, so the mark has to be read when the bar is used.
    for (const Case &c : {Case{u"7", u"output1"}, Case{u"6", u"output"}, Case{u"0", u"output"}}) {
        navtest::setMark(u'1', 282, QString::fromUtf16(c.format));
        choose(u"bar_9_59"_s);
        EXPECT_EQ(openings().last().name, QString::fromUtf16(c.window));
        EXPECT_EQ(openings().last().args, (QVariantList{9, 59}));
        // The window it opens disables it; no second copy.
        EXPECT_FALSE(enabled(u"bar_9_59"_s)) << QString::fromUtf16(c.format).toStdString();
        framework::stdforms::openWindow(QString::fromUtf16(c.window))->release();
        navtest::settle();
    }
    // The same Case type serves again, with format now holding the value of the password mark.
    for (const Case &c : {Case{u"0", u"setpass"}, Case{u"1", u"usermark"}}) {
        navtest::setMark(u'2', 346, QString::fromUtf16(c.format));
        choose(u"bar_10_3"_s);
        EXPECT_EQ(openings().last().name, QString::fromUtf16(c.window));
        EXPECT_EQ(openings().last().args, (QVariantList{10, 3}));
        EXPECT_FALSE(enabled(u"bar_10_3"_s));
        framework::stdforms::openWindow(QString::fromUtf16(c.window))->release();
        navtest::settle();
    }
    // The other sales window being open does not stop the one the format chooses.
    navtest::setMark(u'1', 282, u"7"_s);
    // Opens output while the format points to output1. The bar tests only the window it would open
    // itself, so it stays enabled.
    ASSERT_EQ(framework::openWindowNamed(u"output"_s), framework::WindowOpening::Opened);
    EXPECT_TRUE(enabled(u"bar_9_59"_s));
}

// Shows one cell from two sides, the separate pop-up and the system menu. Both must agree on the
// rights and on the open window.
TEST_F(MenuTest, APopUpBarFollowsTheRightsAndOpenWindowsOfItsCell)
{
    standIn(u"outpacc"_s);
    login(true);
    right(9, 4, u"0111111111"_s);
    const MenuDef *def = navigation::menuDef(u"sgsubmenu"_s);
    ASSERT_TRUE(def);
    QMenu *pop = navigation::buildPopup(*def, m_frame);
    // Watches the pop-up without owning it, to see that closing it also destroys it.
    QPointer<QMenu> guard(pop);
    // The pop-up must be shown before its bars are read, as with the menu bar's pop-ups.
    pop->popup(QPoint(0, 0));
    QAction *a = pop->findChild<QAction *>(u"bar_9_4"_s);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(pop->findChild<QAction *>(u"bar_9_5"_s)->isEnabled());
    EXPECT_EQ(pop->actions().size(), 6); // no separator lines
    pop->close();
    navtest::settle();
    EXPECT_TRUE(guard.isNull()); // built afresh each time

    // The same cell in the system menu; and once allowed, the window being open disables both.
    install(u"mmenu"_s);
    EXPECT_FALSE(enabled(u"bar_9_4"_s));
    right(9, 4, u"1111111111"_s);
    ASSERT_EQ(framework::openWindowNamed(u"outpacc"_s, {9, 4}), framework::WindowOpening::Opened);
    EXPECT_FALSE(enabled(u"bar_9_4"_s));
    // The first pop-up destroyed itself when it closed, so a new one is built to read the changed
    // state.
    pop = navigation::buildPopup(*def, m_frame);
    pop->popup(QPoint(0, 0));
    EXPECT_FALSE(pop->findChild<QAction *>(u"bar_9_4"_s)->isEnabled());
    pop->close();
}

TEST_F(MenuTest, TheExitBarAsksAboutUnsavedEntriesBeforeEndingTheRun)
{
    standIn(u"input"_s);
    install(u"mmenu"_s);
    choose(u"bar_1_2"_s);
    QPointer<framework::stdforms> w = framework::stdforms::openWindow(u"input"_s);
    ASSERT_TRUE(w);
    // Puts the window in the adding state, which stands for an entry not yet saved; that is what
    // makes the exit bar ask.
    w->setPcondflag(framework::CondAdding);
    // The answer must be waiting before the bar is chosen. "No" calls the whole exit off: the
    // window stays open and the frame stays visible.
    m_ui.answer({runtime::AnswerNo});
    choose(u"bar_exit"_s);
    navtest::settle();
    ASSERT_EQ(m_ui.texts().size(), 1);
    EXPECT_TRUE(m_ui.texts().at(0).startsWith(u"Y「測試視窗 input」的資料尚未存檔"_s));
    EXPECT_TRUE(w && w->isOpen());
    EXPECT_TRUE(m_frame->isVisible());
    m_ui.answer({runtime::AnswerYes});
    choose(u"bar_exit"_s);
    navtest::settle();
    // After "yes" the window is destroyed and the frame hidden.
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(m_frame->isVisible());
}

TEST_F(MenuTest, TheHelpBarShowsTheTopicsOfTheHelpTable)
{
    navigation::registerWindows();
    install(u"mmenu"_s);
    choose(u"bar_help"_s);
    // Without its table the help gives a message naming it, and no empty window is left behind.
    EXPECT_EQ(m_ui.texts(), QStringList{u"S系統操作說明檔(HELPQV)不存在"_s});
    EXPECT_FALSE(framework::stdforms::openWindow(u"helpqv"_s));

    const QString table = QDir(m_program.path()).filePath(u"HELPQV.DBF"_s);
    ASSERT_TRUE(platform::DbfFile::create(table, {{u"topic"_s, u'C', 40, 0}, {u"details"_s, u'C', 200, 0}}));
    auto t = platform::DbfFile::open(table, true);
    ASSERT_TRUE(t->append({{u"topic"_s, u"銷貨單輸入"_s}, {u"details"_s, u"按新增鍵開始輸入銷貨單"_s}}));
    ASSERT_TRUE(t->append({{u"topic"_s, u"系統備份"_s}, {u"details"_s, u"每週備份一次"_s}}));
    // Closes the table before the help opens the same file.
    t.reset();
    choose(u"bar_help"_s);
    framework::stdforms *help = framework::stdforms::openWindow(u"helpqv"_s);
    ASSERT_TRUE(help);
    auto *topics = help->findChild<QListWidget *>(u"topics"_s);
    auto *details = help->findChild<QPlainTextEdit *>(u"details"_s);
    ASSERT_EQ(topics->count(), 2);
    // The first topic's text is there before anything has been selected.
    EXPECT_EQ(details->toPlainText(), u"按新增鍵開始輸入銷貨單"_s);
    topics->setCurrentRow(1);
    EXPECT_EQ(details->toPlainText(), u"每週備份一次"_s);
    // Never disabled: chosen again, the open help comes to the front.
    EXPECT_TRUE(enabled(u"bar_help"_s));
    choose(u"bar_help"_s);
    // The bar was enabled with the help open, and choosing it added no second window.
    EXPECT_EQ(framework::stdforms::openWindows().size(), 1);
    QTest::mouseClick(help->findChild<QPushButton *>(u"closebtn"_s), Qt::LeftButton);
    navtest::settle();
    EXPECT_FALSE(framework::stdforms::openWindow(u"helpqv"_s));
}

TEST_F(MenuTest, OneWindowPerNameTheOpenOneComesToTheFront)
{
    standIn(u"goods"_s);
    // goods is opened before sup, so sup is in front. Only then does raising goods make a visible
    // difference to the active window.
    ASSERT_EQ(framework::openWindowNamed(u"goods"_s, {5, 3}), framework::WindowOpening::Opened);
    standIn(u"sup"_s);
    ASSERT_EQ(framework::openWindowNamed(u"sup"_s, {5, 2}), framework::WindowOpening::Opened);
    // Asked for in capitals, the open window is still found: the name is matched without regard to
    // letter case.
    EXPECT_EQ(framework::openWindowNamed(u"GOODS"_s, {5, 3}), framework::WindowOpening::Raised);
    EXPECT_EQ(framework::stdforms::openWindows().size(), 2);
    // Raising is not an opening, so the record stays at two.
    EXPECT_EQ(openings().size(), 2);
    EXPECT_EQ(m_frame->mdiArea()->activeSubWindow()->widget(), framework::stdforms::openWindow(u"goods"_s));

    // A window registered under another name than its form set's (the conversion sales window built on the
    // sales window's class) counts as open under the name it was opened by.
    framework::registerWindow(u"output1"_s, [] { return new navtest::StandIn(u"output"_s); });
    // The line above registers the window directly and not through standIn(), so its name is added
    // to the fixture's list by hand.
    m_registered << u"output1"_s;
    navtest::setMark(u'1', 282, u"7"_s);
    install(u"mmenu"_s);
    choose(u"bar_14_66"_s);
    // The record shows the form set's own name, output, though the bar asked for output1. The bar
    // must be disabled all the same, and asking for output1 again must raise this window.
    EXPECT_EQ(openings().last().name, u"output"_s);
    EXPECT_FALSE(enabled(u"bar_14_66"_s));
    EXPECT_EQ(framework::openWindowNamed(u"output1"_s), framework::WindowOpening::Raised);
    framework::stdforms::openWindow(u"output"_s)->release();
    navtest::settle();
    EXPECT_TRUE(enabled(u"bar_14_66"_s));
}

// Windows not yet registered do not fail this case. It checks that the list of missing ones is
// sound, and prints it for whoever runs the tests.
TEST_F(MenuTest, TheWindowsStillMissingAreListed)
{
    navigation::registerWindows();
    const QStringList all = navigation::navigationWindowNames();
    // Every bar's window, the launchers' own and the caller windows.
    for (const char16_t *n : {u"prepo", u"poutptot", u"output1", u"usermark", u"setpass", u"phrase", u"opentel4",
                              u"tunknow", u"wkregistry", u"pchksign", u"passetb", u"helpqv"})
        EXPECT_TRUE(all.contains(QString::fromUtf16(n))) << QString::fromUtf16(n).toStdString();
    const QStringList missing = navigation::missingNavigationWindows();
    // Both names are registered by registerWindows(), so neither may be reported as missing.
    EXPECT_FALSE(missing.contains(u"versview"_s));
    EXPECT_FALSE(missing.contains(u"funcsga8x6"_s));
    // The missing names must be part of the full list, so the report cannot name a window that no
    // menu or launcher uses.
    for (const QString &m : missing)
        EXPECT_TRUE(all.contains(m));
    std::printf("Windows the menus and launchers name that no window is registered under yet (%d of %d):\n%s\n",
                int(missing.size()), int(all.size()), qPrintable(missing.join(u' ')));
}

} // namespace
