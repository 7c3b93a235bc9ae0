// The partners' posting accounts `ctmitem` and `supitem` by keys, opened from the menu: a code not on file is refused
// in its cell; a row without a partner is dropped at save; a partner standing twice refuses the save, naming the
// code, with nothing written and every entry kept; a save the database refuses writes nothing, neither the change
// nor the new row, and keeps every entry for another try.

#include "postingfixture.h"

#include "framework/cmdmenu2.h"
#include "framework/sgrid.h"

#include "framework/xbrowse.h"
#include "posting/partneritem.h"
#include "support/storedrows.h"
#include <QPushButton>

namespace postingtest {
namespace {

using testsupport::enter;

struct Member
{
    const char *bar;
    QString master, code, table;
};

class PartnerItemWalk : public PostingTest, public ::testing::WithParamInterface<Member>
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        const Member &m = GetParam();
        add(m.master, {{m.code, u"P01"_s}});
        add(m.master, {{m.code, u"P02"_s}});
        add(u"ITEMS"_s, {{u"itemno"_s, u"1131-001"_s}});
    }
    std::string stored() { return testsupport::storedRows(db(), GetParam().table, {GetParam().code, u"itemno1"_s}); }
    // A row typed from its partner cell on: the partner, then the first account.
    static void typeRow(posting::partneritem *w, int row, const QString &partner, const QString &account)
    {
        testsupport::clickCell(w->xbrowse1()->grid1(), row, posting::partneritem::ColPartner);
        enter(partner);
        testsupport::clickCell(w->xbrowse1()->grid1(), row, posting::partneritem::ColAccount1);
        enter(account);
    }
    testsupport::RealMessageBoxes boxes;
};

TEST_P(PartnerItemWalk, UnknownBlankAndRepeatedCodes)
{
    auto *w = testsupport::openFromMenu<posting::partneritem>(u"mmenu"_s, QString::fromUtf8(GetParam().bar));
    ASSERT_TRUE(w);
    testsupport::click(w->cmdmenu1()->button(framework::cmdmenu2::Edit));
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);

    // A partner not on file is refused in its cell.
    boxes.answer({{Qt::Key_Return}});
    typeRow(w, 0, u"NONE"_s, QString());
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"此資料不在檔內"_s);
    EXPECT_TRUE(w->xbrowse1()->model()->text(0, posting::partneritem::ColPartner).trimmed().isEmpty());

    // P01 twice: the save is refused naming it, nothing written, the rows kept.
    typeRow(w, 0, u"P01"_s, u"1131-001"_s);
    testsupport::key(Qt::Key_Down);
    typeRow(w, 1, u"P01"_s, QString());
    boxes.answer({{Qt::Key_Return}});
    testsupport::click(w->cmdmenu1()->button(framework::cmdmenu2::Save));
    ASSERT_TRUE(boxes.waitForBoxes(2));
    EXPECT_TRUE(boxes.texts().last().contains(u"P01"_s)) << boxes.texts().last().toStdString();
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
    EXPECT_EQ(w->xbrowse1()->model()->rowCount(), 2);

    // The second row's partner blanked: dropped at save, the first stored.
    typeRow(w, 1, u" "_s, QString());
    boxes.answer({{Qt::Key_Return}});
    testsupport::click(w->cmdmenu1()->button(framework::cmdmenu2::Save));
    ASSERT_TRUE(boxes.waitForBoxes(3));
    EXPECT_EQ(boxes.texts().last(), u"存檔完畢!"_s);
    EXPECT_EQ(stored(), "P01:1131-001");
}

TEST_P(PartnerItemWalk, AFailedSaveWritesNothingAndKeepsEveryEntry)
{
    const Member &m = GetParam();
    add(u"ITEMS"_s, {{u"itemno"_s, u"1131-002"_s}});
    add(m.table, {{m.code, u"P02"_s}, {u"itemno1"_s, u"1131-001"_s}});
    ASSERT_TRUE(db().exec(u"CREATE TEMP TRIGGER refuse_p01 BEFORE INSERT ON %1 WHEN NEW.%2 = 'P01' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s.arg(m.table, m.code)));
    auto *w = testsupport::openFromMenu<posting::partneritem>(u"mmenu"_s, QString::fromUtf8(m.bar));
    ASSERT_TRUE(w);
    testsupport::click(w->cmdmenu1()->button(framework::cmdmenu2::Edit));
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    // The stored row's account changed, a new row added below it.
    testsupport::clickCell(w->xbrowse1()->grid1(), 0, posting::partneritem::ColAccount1);
    enter(u"1131-002"_s);
    testsupport::key(Qt::Key_Down);
    typeRow(w, 1, u"P01"_s, u"1131-001"_s);

    boxes.answer({{Qt::Key_Return}});
    testsupport::click(w->cmdmenu1()->button(framework::cmdmenu2::Save));
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"存檔不成功!請重存!"_s);
    EXPECT_EQ(stored(), "P02:1131-001") << "neither the change nor the new row";
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
    const framework::CursorModel *rows = w->xbrowse1()->model();
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->text(0, posting::partneritem::ColAccount1).trimmed(), u"1131-002"_s);
    EXPECT_EQ(rows->text(1, posting::partneritem::ColPartner).trimmed(), u"P01"_s);
    EXPECT_EQ(rows->text(1, posting::partneritem::ColAccount1).trimmed(), u"1131-001"_s);

    // The database takes it again: the same entries saved as they stand.
    ASSERT_TRUE(db().exec(u"DROP TRIGGER refuse_p01"_s));
    boxes.answer({{Qt::Key_Return}});
    testsupport::click(w->cmdmenu1()->button(framework::cmdmenu2::Save));
    ASSERT_TRUE(boxes.waitForBoxes(2));
    EXPECT_EQ(boxes.texts().last(), u"存檔完畢!"_s);
    EXPECT_EQ(stored(), "P02:1131-002 P01:1131-001");
}

INSTANTIATE_TEST_SUITE_P(Partners, PartnerItemWalk,
                         ::testing::Values(Member{"客戶科目設定", u"CTM"_s, u"ctmno"_s, u"CTMITEM"_s},
                                           Member{"廠商科目設定", u"SUP"_s, u"supno"_s, u"SUPITEM"_s}),
                         [](const ::testing::TestParamInfo<Member> &info) { return info.param.code.toStdString(); });

} // namespace
} // namespace postingtest
