#include "searchfixture.h"

#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "masters/conditions.h"
#include "masters/sfmt.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

using searchtest::SearchTest;

class ConditionsTest : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        const struct
        {
            const char16_t *no, *id, *tel1, *fax2, *name, *addr;
        } ctm[] = {
            {u"C001", u"12345678", u"02-2345", u"", u"大同公司", u"台北市中山區"},
            {u"C002", u"12345678", u"03-1111", u"", u"小林商行", u"桃園市"},
            {u"C003", u"87654321", u"04-2222", u"0912-555", u"abc 貿易", u"台中市"},
            {u"C004", u"", u"05-3333", u"", u"ABC 貿易", u"台北市大安區"},
            {u"C005", u"", u"06-4444", u"", u"A*B 實業", u"高雄市"},
        };
        for (const auto &c : ctm)
            add(u"CTM"_s, {{u"ctmno"_s, QString::fromUtf16(c.no)},
                           {u"idno"_s, QString::fromUtf16(c.id)},
                           {u"tel1"_s, QString::fromUtf16(c.tel1)},
                           {u"fax2"_s, QString::fromUtf16(c.fax2)},
                           {u"ctmname"_s, QString::fromUtf16(c.name)},
                           {u"addressc"_s, QString::fromUtf16(c.addr)}});
    }

    // Opens a condition window, types into box `box` (0 the code box) and presses OK; `list` answers the
    // look-up list when one opens (it records the codes the list shows).
    std::optional<QString> search(const QString &window, const QList<std::pair<int, QString>> &typed,
                                  const std::function<void(framework::stdforms *)> &list = {},
                                  QStringList *listed = nullptr, const QString &preset = QString(10, u' '))
    {
        return call(window, {preset}, [&](framework::stdforms *w) {
            auto *f = static_cast<masters::sfmtwindow *>(w);
            for (const auto &[box, text] : typed) {
                QLineEdit *edit = f->boxText(box);
                edit->setFocus();
                typeText(edit, text);
            }
            // The look-up list, when OK opens one, is answered once it shows.
            QPointer<framework::stdforms> keep = w;
            QTimer::singleShot(0, w, [&, keep] {
                if (!keep || keep->isReleased())
                    return;
                framework::stdforms *l = framework::stdforms::openWindows().last();
                if (l == keep || !listOf(l))
                    return;
                if (listed)
                    *listed = shownCodes(listOf(l));
                if (list)
                    list(l);
                else
                    listOf(l)->command2()->click();
            });
            if (listed)
                listed->clear();
            f->okButton()->click();
        });
    }
};

TEST_F(ConditionsTest, TypedTextBecomesACaseSensitiveGlobPattern)
{
    using masters::Match;
    EXPECT_EQ(masters::globPattern(u"0912"_s, Match::StartsWith), u"0912*"_s);
    EXPECT_EQ(masters::globPattern(u"a%b_c"_s, Match::Contains), u"*a*b?c*"_s);
    EXPECT_EQ(masters::globPattern(u"A*B?[x]"_s, Match::Contains), u"*A[*]B[?][[]x]*"_s);
}

TEST_F(ConditionsTest, TheCustomerWindowTakesTheFirstFilledBoxAndListsSeveralMatches)
{
    struct Case
    {
        const char *name;
        QList<std::pair<int, QString>> typed; // box (0 code, 1 tax id, 2 telephone, 3 name, 4 address), text
        QString expected;
        QStringList listed; // the rows of the list, when one opens (quit answers it)
    };
    const QString blank(10, u' ');
    const Case cases[] = {
        {"every box blank", {}, blank, {}},
        {"the code wins", {{0, u"C004"_s}, {1, u"12345678"_s}}, u"C004      "_s, {}},
        {"tax id of two customers: the first, no list", {{1, u"12345678"_s}, {3, u"林"_s}}, u"C001      "_s, {}},
        {"tax id not on file", {{1, u"99999999"_s}}, blank, {}},
        {"a second fax only", {{2, u"0912"_s}}, u"C003      "_s, {}},
        {"a name found once", {{3, u"林"_s}}, u"C002      "_s, {}},
        {"letter case counts", {{3, u"abc"_s}}, u"C003      "_s, {}},
        {"a name found several times, list quit", {{3, u"貿易"_s}}, blank, {u"C004"_s, u"C003"_s}},
        {"%% matches everybody", {{3, u"%"_s}}, blank, {u"C005"_s, u"C004"_s, u"C003"_s, u"C001"_s, u"C002"_s}},
        {"_ is one character", {{3, u"A_B"_s}}, u"C005      "_s, {}},
        {"* is taken as typed", {{3, u"C*"_s}}, blank, {}},
        // 大 (A46A) sorts before 中 (A4A4).
        {"address over all five, by address", {{4, u"台北"_s}}, blank, {u"C004"_s, u"C001"_s}},
        {"nothing found", {{3, u"不存在"_s}}, blank, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList listed;
        const std::optional<QString> got = search(u"ctmsfmt"_s, c.typed, {}, &listed);
        EXPECT_EQ(got.value_or(u"?"_s), c.expected);
        EXPECT_EQ(listed, c.listed);
    }
    // The list's pick is the answer.
    const std::optional<QString> picked =
        search(u"ctmsfmt"_s, {{3, u"貿易"_s}}, [](framework::stdforms *l) { doubleClick(listOf(l), 1, 1); });
    EXPECT_EQ(picked.value_or(QString()), u"C003      "_s);
}

TEST_F(ConditionsTest, ACodeNotOnFileKeepsTheWindowOpenAndTheTaxIdSearchLeavesTheCallersOrder)
{
    engine::TableCursor *ctm = session().useTable(u"CTM"_s, u"ctm"_s);
    ctm->setOrder(u"ctmn"_s);
    ctm->last();
    bool stayed = false;
    const std::optional<QString> got = call(u"ctmsfmt"_s, {QString(10, u' ')}, [&](framework::stdforms *w) {
        auto *f = static_cast<masters::sfmtwindow *>(w);
        f->boxText(0)->setFocus();
        typeText(f->boxText(0), u"X99"_s);
        f->okButton()->click();
        stayed = !w->isReleased();
        f->boxText(0)->clear();
        f->boxText(1)->setFocus();
        typeText(f->boxText(1), u"87654321"_s);
        f->okButton()->click();
    });
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(ui.texts().join(u'|').contains(u"此資料不在檔內"_s));
    EXPECT_EQ(got.value_or(QString()), u"C003      "_s);
    EXPECT_EQ(ctm->order(), u"ctmn"_s);
    EXPECT_TRUE(ctm->seek({u"C003"_s}));
}

TEST_F(ConditionsTest, TheSupplierWindowAlwaysListsAndItsListQuitsWithNoshow)
{
    add(u"SUP"_s, {{u"supno"_s, u"S01"_s}, {u"supname"_s, u"東元"_s}, {u"idno"_s, u"11112222"_s}});
    add(u"SUP"_s, {{u"supno"_s, u"S02"_s}, {u"supname"_s, u"西元"_s}, {u"idno"_s, u"11112222"_s}});
    QStringList listed;
    // One row: the list opens all the same.
    EXPECT_EQ(search(u"supssfmt"_s, {{3, u"東"_s}}, {}, &listed).value_or(QString()), u"NOSHOW"_s);
    EXPECT_EQ(listed, QStringList{u"S01"_s});
    // An empty list: quit "NOSHOW", OK blanks.
    EXPECT_EQ(search(u"supssfmt"_s, {{3, u"北元"_s}}, {}, &listed).value_or(QString()), u"NOSHOW"_s);
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_EQ(search(u"supssfmt"_s, {{3, u"北元"_s}}, [](framework::stdforms *l) { listOf(l)->command1()->click(); })
                  .value_or(QString()),
              QString(10, u' '));
    // Tax id: the first in table order, no list.
    EXPECT_EQ(search(u"supssfmt"_s, {{1, u"11112222"_s}}, {}, &listed).value_or(QString()), u"S01       "_s);
}

TEST_F(ConditionsTest, TheGoodsWindowSaysWhenNothingMatchesAndTakesOneBoxAtATime)
{
    add(u"SUP"_s, {{u"supno"_s, u"S01"_s}});
    add(u"SUP"_s, {{u"supno"_s, u"S02"_s}});
    add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s}, {u"goodname"_s, u"螺絲"_s}, {u"supno"_s, u"S01"_s}});
    add(u"GOODS"_s, {{u"goodno"_s, u"G2"_s}, {u"goodname"_s, u"螺帽"_s}, {u"supno"_s, u"S01"_s}});
    add(u"GOODS"_s, {{u"goodno"_s, u"G3"_s}, {u"goodname"_s, u"墊片"_s}, {u"supno"_s, u"S02"_s}});
    const QString preset;
    QStringList listed;
    EXPECT_EQ(search(u"goodsfmt"_s, {{1, u"彈簧"_s}}, {}, &listed, preset).value_or(u"?"_s), preset);
    EXPECT_EQ(ui.texts(), QStringList{u"W查無此資料"_s});
    // Quitting the goods list gives ten blanks, not twenty.
    EXPECT_EQ(search(u"goodsfmt"_s, {{1, u"螺"_s}}, {}, &listed, preset).value_or(u"?"_s), QString(10, u' '));
    EXPECT_EQ(listed, (QStringList{u"G2"_s, u"G1"_s}));
    // By main supplier: one item comes back at once.
    EXPECT_EQ(search(u"goodsfmt"_s, {{3, u"S02"_s}}, {}, &listed, preset).value_or(u"?"_s), u"G3"_s.leftJustified(20));

    // Typing into one box disables the others until it is emptied.
    call(u"goodsfmt"_s, {preset}, [&](framework::stdforms *w) {
        auto *f = static_cast<masters::sfmtwindow *>(w);
        f->boxText(2)->setFocus();
        typeText(f->boxText(2), u"M"_s);
        EXPECT_FALSE(f->box(0)->isEnabled());
        EXPECT_FALSE(f->box(5)->isEnabled());
        QTest::keyClick(f->boxText(2), Qt::Key_Backspace);
        EXPECT_TRUE(f->box(0)->isEnabled());
        f->quitButton()->click();
    });
}

} // namespace
