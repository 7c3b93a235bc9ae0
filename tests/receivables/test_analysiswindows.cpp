// The receivables analyses as the user drives them: ptctmde1's layout by the customer range, ptctmde2's order by
// date and number clearing the subtotals, and the walk through ptctmde with "含未交易客戶" ticked and an exclusion
// text typed, previewed; "S無資料" when no customer is left.

#include "receivablesfixture.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportwindows.h"
#include "receivables/analysiswindows.h"
#include "runtime/dates.h"
#include "support/previewkeys.h"
#include "support/whenopen.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace rectest;
using framework::stdforms;

class AnalysisWindows : public ReceivablesTest
{
protected:
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        m_month = runtime::getdebtm(31, runtime::env()._xtoday);
        for (const char *c : {"C1", "C2", "C3", "C4"})
            addCustomer(QString::fromLatin1(c), QString::fromLatin1(c) == u"C3"_s ? u"停用"_s : u"一般"_s);
        addSale({u"S1"_s, u"C1"_s, m_month, QDate(2025, 7, 1), "500", "200"});
        addSale({u"S2"_s, u"C2"_s, m_month, QDate(2025, 7, 2), "80", "80"});
        addReturn({u"R1"_s,
                   u"C2"_s,
                   m_month,
                   QDate(2025, 7, 3),
                   "105",
                   "0",
                   {},
                   {{u"amount"_s, num("100")}, {u"tax"_s, num("5")}}});
    }
    // A click on a check box or option button where its box is, as the clerk clicks it.
    static void tick(QWidget *box) { testsupport::click(box, QPoint(8, box->height() / 2)); }
    // Alt+V: the texts the preview's pages hold; the window is in front again afterwards.
    QStringList preview(QWidget *window) { return testsupport::previewByKey(window, boxes); }
    testsupport::RealMessageBoxes boxes;
    QString m_month;
};

TEST_F(AnalysisWindows, TheMonthRangeTakesTheSingleCustomersLayout)
{
    auto *w = testsupport::openFromMenu<receivables::ptctmde1>(u"mmenu"_s, u"應收帳款統計分析"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->monthFrom()->value(), m_month);
    EXPECT_EQ(w->monthTo()->value(), m_month);
    const QStringList texts = preview(w);
    EXPECT_EQ(w->lastLayout(), u"rptctmde2"_s);
    EXPECT_EQ(column(w->lastTable(), u"tradeno"_s), (QStringList{u"S1"_s, u"S2"_s, u"R1"_s}));
    EXPECT_TRUE(texts.contains(u"退貨未沖"_s)) << texts.join(u'|').toStdString();
    testsupport::retype(w->customers()->xbeginno(), u"C2"_s);
    testsupport::key(Qt::Key_Return);
    testsupport::retype(w->customers()->xendno(), u"C2"_s);
    testsupport::key(Qt::Key_Return);
    preview(w);
    EXPECT_EQ(w->lastLayout(), u"rptctmde3"_s);
    EXPECT_EQ(w->lastValues().value(u"lcCtmname"_s).toString(), u"客戶C2"_s);
    EXPECT_EQ(column(w->lastTable(), u"amount"_s), (QStringList{u"80"_s, u"-100"_s}));
    EXPECT_EQ(column(w->lastTable(), u"tamount"_s), (QStringList{u"80"_s, u"105"_s}));
}

// Choosing the order by date and number clears "依客戶小計"; ticked again, the report still has no subtotals.
TEST_F(AnalysisWindows, TheOrderByDateAndNumberHasNoSubtotals)
{
    auto *w = testsupport::openFromMenu<receivables::ptctmde2>(u"mmenu"_s, u"期間應收帳款明細"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->period()->xbeginno()->text(), runtime::dtoc(QDate(2025, 7, 1)));
    EXPECT_EQ(w->period()->xendno()->text(), runtime::dtoc(QDate(2025, 7, 2)));
    tick(w->subtotalsBox());
    ASSERT_TRUE(w->subtotalsBox()->isChecked());
    tick(w->stateChoice()->button(3));
    preview(w);
    EXPECT_EQ(w->lastLayout(), u"rptctmde4"_s);
    EXPECT_EQ(w->lastValues().value(u"cPtype"_s).toString(), u"全部"_s);
    tick(w->orderChoice()->button(3));
    EXPECT_FALSE(w->subtotalsBox()->isChecked());
    tick(w->subtotalsBox());
    preview(w);
    EXPECT_EQ(w->lastLayout(), u"rptctmde5"_s);
    EXPECT_EQ(column(w->lastTable(), u"tradeno"_s), (QStringList{u"S1"_s, u"S2"_s}))
        << "the return of 3 July lies after the period's last sale date";
}

// The walk: "含未交易客戶" ticked by its key shows the exclusion box under the user field's caption; the text typed
// there leaves out the customers whose user field 5 begins with it; the summary previewed in order 2.
TEST_F(AnalysisWindows, TheSummaryWalkWithTheCustomersWithoutTransactions)
{
    mark(u'2', 300, u"1"_s);
    mark(u'2', 288, u"狀態"_s, 8);
    auto *w = testsupport::openFromMenu<receivables::ptctmde>(u"mmenu"_s, u"客戶應收對帳總表"_s);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->exclusionBox()->isVisible());
    tick(w->untradedBox());
    EXPECT_TRUE(w->exclusionBox()->isVisible());
    EXPECT_TRUE(w->exclusionLabel()->isVisible());
    EXPECT_EQ(w->exclusionBox()->caption(), u"狀態"_s);
    testsupport::retype(w->exclusionBox()->text1(), u"停"_s);
    tick(w->orderChoice()->button(2));
    const QStringList texts = preview(w);
    EXPECT_EQ(w->lastLayout(), u"rptctmde1"_s);
    EXPECT_EQ(column(w->lastTable(), u"ctmno"_s), (QStringList{u"C1"_s, u"C2"_s, u"C4"_s}));
    EXPECT_EQ(column(w->lastTable(), u"upay"_s), (QStringList{u"0"_s, u"0"_s, u"1"_s}));
    EXPECT_EQ(column(w->lastTable(), u"subtot"_s), (QStringList{u"300"_s, u"-105"_s, u"0"_s}));
    EXPECT_EQ(column(w->lastTable(), u"nowunpay"_s), (QStringList{u"300"_s, u"-105"_s, u"0"_s}));
    EXPECT_TRUE(texts.contains(u"C4 客戶C4 *"_s)) << texts.join(u'|').toStdString();
    // Unticked, the box hides; a range with nothing left says so.
    tick(w->untradedBox());
    EXPECT_FALSE(w->exclusionBox()->isVisible());
    testsupport::retype(w->customers()->xbeginno(), u"C3"_s);
    testsupport::key(Qt::Key_Return);
    testsupport::retype(w->customers()->xendno(), u"C4"_s);
    testsupport::key(Qt::Key_Return);
    testsupport::alt('V');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"無資料"_s);
}

} // namespace
