// The clerk's walk through the three master windows (customers, suppliers, goods), end to end, by keys alone:
// a record added and saved, found again through the search window, its name changed and saved, deleted with
// its question; the table checked after each step. Later master windows copy this walk.

#include "mastersfixture.h"

#include "masters/listwindows.h"
#include "masters/masterwindows.h"
#include "masters/partner.h"
#include "masters/searchwindows.h"
#include "support/keyboard.h"

namespace masterstest {
namespace {

struct Master
{
    const char16_t *bar;   // the main menu's bar
    const char16_t *table; // the table the window keeps
    const char16_t *codeField, *nameField;
};

void PrintTo(const Master &m, std::ostream *out)
{
    *out << QString::fromUtf16(m.table).toStdString();
}

const Master kMasters[] = {
    {u"客戶基本資料管理系統", u"CTM", u"ctmno", u"ctmname"},
    {u"廠商基本資料管理系統", u"SUP", u"supno", u"supname"},
    {u"貨品基本資料管理系統", u"GOODS", u"goodno", u"goodname"},
};

class MasterWalk : public MastersTest, public ::testing::WithParamInterface<Master>
{
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        masters::registerMasterWindows();
        masters::registerSearchWindows();
        masters::registerListWindows();
        // One record on file before the walk, to be found between.
        add(table(), {{code(), u"A001"_s}, {name(), u"舊資料"_s}});
    }
    void TearDown() override
    {
        for (framework::stdforms *w : framework::stdforms::openWindows())
            w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MastersTest::TearDown();
    }
    QString table() const { return QString::fromUtf16(GetParam().table); }
    QString code() const { return QString::fromUtf16(GetParam().codeField); }
    QString name() const { return QString::fromUtf16(GetParam().nameField); }
    std::string rows() { return stored(table(), {code(), name()}); }
    static void find(const QString &text)
    {
        testsupport::answerSearch(text);
        testsupport::alt('R');
    }

    testsupport::RealMessageBoxes boxes;
};

TEST_P(MasterWalk, AddedSavedFoundEditedAndDeleted)
{
    auto *w = testsupport::openFromMenu<masters::MasterForm>(u"mmenu"_s, QString::fromUtf16(GetParam().bar));
    ASSERT_TRUE(w);
    auto codeShown = [w] { return w->codeBox()->value().trimmed(); };

    // Alt+A: the code, Enter to the name, the name; Alt+S and no next record.
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey1"_s)) << "New puts the focus into the code box";
    testsupport::type(u"N001"_s);
    ASSERT_TRUE(testsupport::enterTo(u"get"_s + name())) << "Enter goes on to the name box";
    testsupport::type(u"新資料"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(boxes.texts().last(), u"存檔完畢!是否繼續"_s);
    EXPECT_EQ(rows(), "A001:舊資料 N001:新資料");

    // Found through the search window, the other record first.
    find(u"A001"_s);
    EXPECT_EQ(codeShown(), u"A001"_s);
    find(u"N001"_s);
    EXPECT_EQ(codeShown(), u"N001"_s);

    // Alt+E: the name typed over; Alt+S.
    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    testsupport::retype(w->findChild<QWidget *>(u"get"_s + name())->findChild<QLineEdit *>(), u"改過的名稱"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(rows(), "A001:舊資料 N001:改過的名稱");

    // Alt+D with its question answered Yes (Y, the button's letter).
    const int asked = boxes.count();
    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('D');
    EXPECT_GT(boxes.count(), asked) << "the delete asks first";
    EXPECT_EQ(rows(), "A001:舊資料");
}

INSTANTIATE_TEST_SUITE_P(Masters, MasterWalk, ::testing::ValuesIn(kMasters),
                         [](const ::testing::TestParamInfo<Master> &i) {
                             return QString::fromUtf16(i.param.table).toStdString();
                         });

} // namespace
} // namespace masterstest
