// The purchase window's search and browse buttons end to end, offscreen, keys and clicks only: the query
// window on a day's purchases, its list, a typed number, the browse list sorted by voucher and searched.

#include "purchasefindfixture.h"

#include "documents/docsearch.h"
#include "documents/docsearchwindows.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "support/keyboard.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace {

using documents::DocKind;
using purchasetest::PurchaseTest;

class PurchaseFindingTest : public PurchaseTest
{
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        supplier(u"S01"_s, u"大同五金"_s);
        document(u"INP"_s, u"P0002"_s, QDate(2026, 3, 14), u"S01"_s, {{u"accno"_s, u"V009"_s}});
        document(u"INP"_s, u"P0001"_s, QDate(2026, 3, 14), u"S01"_s, {{u"accno"_s, u"V002"_s}});
        document(u"INP"_s, u"P0003"_s, QDate(2026, 3, 1), u"S01"_s, {{u"accno"_s, u"V005"_s}});
        testsupport::activate(opener);
    }
};

// OK on today's purchases lists them in lookinp; Down and Enter pick the second, which comes back as the
// number to move to. A known number typed comes back at once.
TEST_F(PurchaseFindingTest, TheQueryWindowAndItsList)
{
    QStringList listed;
    QString listCaption;
    testsupport::whenModalShows([&](QWidget *window) {
        auto *q = qobject_cast<documents::docquery *>(window);
        ASSERT_TRUE(q);
        EXPECT_EQ(q->caption(), u"廠商進貨查詢處理"_s);
        testsupport::whenModalShows([&](QWidget *list) {
            auto *l = static_cast<framework::stdforms *>(list);
            listCaption = l->caption();
            listed = shownCodes(listOf(l));
            testsupport::key(Qt::Key_Down);
            testsupport::key(Qt::Key_Return);
        });
        testsupport::click(q->okButton());
    });
    EXPECT_EQ(documents::queryDocument(DocKind::Purchase, opener).value_or(QString()), u"P0002     "_s);
    EXPECT_EQ(listCaption, u"進貨單據瀏覽"_s);
    EXPECT_EQ(listed, (QStringList{u"P0001"_s, u"P0002"_s}));

    testsupport::answerSearch(u"P0003"_s);
    EXPECT_EQ(documents::queryDocument(DocKind::Purchase, opener).value_or(QString()), u"P0003     "_s);
}

// The browse list sorted by "傳票編號" in its sort box and searched: the voucher typed finds its purchase, OK
// hands back its number.
TEST_F(PurchaseFindingTest, TheBrowseListSortedByVoucherAndSearched)
{
    QStringList order;
    testsupport::whenModalShows([&](QWidget *window) {
        auto *b = qobject_cast<documents::docbrowse *>(window);
        ASSERT_TRUE(b);
        testsupport::retype(b->sortBox(), u"傳票編號"_s);
        testsupport::key(Qt::Key_Tab);
        for (int r = 0; r < b->showgrid1()->model()->rowCount(); ++r)
            order << b->showgrid1()->model()->text(r, 0);
        testsupport::retype(b->findBox()->text1(), u"V005"_s);
        testsupport::click(b->showgrid1()->command1());
    });
    EXPECT_EQ(documents::browseDocuments(DocKind::Purchase, opener).value_or(QString()), u"P0003     "_s);
    EXPECT_EQ(order, (QStringList{u"P0001"_s, u"P0003"_s, u"P0002"_s}));
}

} // namespace
