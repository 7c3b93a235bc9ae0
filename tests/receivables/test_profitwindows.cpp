// The gross-profit and totals windows as the user drives them from the main menu: their boxes preset, ranges and
// choices typed and clicked, a preview whose pages are read back, the empty selection's message; the modal
// windows driven from inside their own event loop.

#include "profitfixture.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportwindows.h"
#include "navigation/menus.h"
#include "receivables/profitwindows.h"
#include "runtime/dates.h"
#include "support/previewkeys.h"
#include "support/whenopen.h"

#include <QPushButton>

namespace {

using namespace rectest;
using framework::stdforms;

class ProfitWindows : public ProfitTest
{
protected:
    void SetUp() override
    {
        ProfitTest::SetUp();
        for (const char *c : {"C1", "C2"})
            addCustomer(QString::fromLatin1(c));
        add(u"SALES"_s, {{u"salesno"_s, u"P1"_s}, {u"salesname"_s, u"王業務"_s}});
        add(u"STOCK"_s, {{u"stno"_s, u"W1"_s}, {u"stname"_s, u"總倉"_s}});
        add(u"STOCK"_s, {{u"stno"_s, u"W2"_s}, {u"stname"_s, u"門市"_s}});
        sale("S1", "C1", 3, "5", {{"G1", "2", "50", "10"}}, "P1", "W1");
        sale("S2", "C2", 3, "5", {{"G2", "1", "100", "30"}}, "P1", "W2");
        salesReturn("R1", "C1", 3, "5", {{"G1", "1", "50", "10"}}, "P1", "W1");
    }
    static void tick(QWidget *box) { testsupport::click(box, QPoint(8, box->height() / 2)); }
    // A code range retyped by keys, each box left with Enter.
    static void retypeCodes(framework::RangePair *range, const QString &from, const QString &to)
    {
        auto *codes = qobject_cast<framework::pchoice_w *>(range);
        ASSERT_TRUE(codes);
        testsupport::retype(codes->xbeginno(), from);
        testsupport::key(Qt::Key_Return);
        testsupport::retype(codes->xendno(), to);
        testsupport::key(Qt::Key_Return);
    }
    // Alt+V: the texts the preview's pages hold; the window is in front again afterwards.
    QStringList preview(QWidget *window) { return testsupport::previewByKey(window, boxes); }
    // A modal window's bar of the main menu, run while `drive` works the window; false when it did not open.
    bool runModal(const QString &prompt, const QString &name, std::function<void(stdforms *)> drive)
    {
        // The bars stand in the pad's sub-menu of the sales wizards.
        const navigation::BarDef *bar = nullptr;
        std::function<void(const QList<navigation::BarDef> &)> find = [&](const QList<navigation::BarDef> &bars) {
            for (const navigation::BarDef &b : bars) {
                if (b.prompt.trimmed() == prompt && b.window == name)
                    bar = &b;
                find(b.children);
            }
        };
        for (const navigation::PadDef &pad : navigation::menuDef(u"mmenu"_s)->pads)
            find(pad.bars);
        EXPECT_TRUE(bar) << prompt.toStdString();
        if (!bar)
            return false;
        bool seen = false;
        testsupport::whenOpen(name, [&](stdforms *w) {
            seen = true;
            drive(w);
            w->release();
        });
        navigation::runBar(*bar);
        return seen;
    }
    testsupport::RealMessageBoxes boxes;
};

TEST_F(ProfitWindows, CustomerProfitRankedByRateAndTheEmptyRange)
{
    auto *w = testsupport::openFromMenu<receivables::GroupProfitWindow>(u"mmenu"_s, u"銷貨毛利統計明細"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"客戶毛利總計分析表"_s);
    auto *dates = qobject_cast<framework::pchoice_x *>(w->range(1));
    ASSERT_TRUE(dates);
    EXPECT_EQ(dates->xbeginno()->text(), runtime::dtoc(kDay));
    EXPECT_EQ(w->options()->value(), 1);
    retypeCodes(w->range(0), u"C1"_s, u"C2"_s);
    // C1: 100 − 50 sold less returned at cost 20 − 10, margin 40 (rate 80); C2: 100 at 30, margin 70 (rate 70).
    QStringList texts = preview(w);
    EXPECT_EQ(w->lastLayout(), u"rpctmtotc"_s);
    EXPECT_EQ(cells(w->lastTable(), {u"ctmno"_s, u"saleprice"_s, u"saleprice2"_s, u"pqty1"_s}),
              (QStringList{u"C2 100 30 70"_s, u"C1 50 10 80"_s}));
    EXPECT_TRUE(texts.contains(u"C2 客戶C2"_s)) << texts.join(u'|').toStdString();
    tick(w->options()->button(2));
    texts = preview(w);
    EXPECT_EQ(cells(w->lastTable(), {u"ctmno"_s}), (QStringList{u"C1"_s, u"C2"_s}));
    EXPECT_EQ(testsupport::plainNumber(w->lastValues().value(u"nTotprof"_s).value<engine::Decimal>().toString()),
              u"110"_s);
    retypeCodes(w->range(0), u"C2"_s, u"C1"_s);
    testsupport::alt('V');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"無此資料"_s);
    EXPECT_TRUE(w->lastTable().rows.empty());
}

TEST_F(ProfitWindows, GoodsProfitPreviewed)
{
    auto *w = testsupport::openFromMenu<receivables::pprofit>(u"mmenu"_s, u"貨品銷貨毛利分析"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"鎖貨毛利分析表列印"_s);
    retypeCodes(w->range(0), u"G1"_s, u"G2"_s);
    const QStringList texts = preview(w);
    EXPECT_EQ(w->lastLayout(), u"rpprofit"_s);
    EXPECT_EQ(cells(w->lastTable(), {u"goodno"_s, u"tradeqty"_s, u"saleprice"_s, u"saleprice2"_s, u"cost"_s}),
              (QStringList{u"G1 1 50 10 10"_s, u"G2 1 100 30 30"_s}));
    EXPECT_TRUE(texts.contains(u"G1 螺絲"_s)) << texts.join(u'|').toStdString();
}

// poutptot opens on today, which has no document; the dates typed select the month's.
TEST_F(ProfitWindows, PeriodTotalsFromTodayToTheTypedDates)
{
    auto *w = testsupport::openFromMenu<receivables::poutptot>(u"mmenu"_s, u"期間銷貨總計報表"_s);
    ASSERT_TRUE(w);
    auto *dates = qobject_cast<framework::pchoice_x *>(w->range(0));
    ASSERT_TRUE(dates);
    EXPECT_EQ(dates->xbeginno()->text(), runtime::dtoc(runtime::env()._xtoday));
    EXPECT_FALSE(w->monthFrom()->isVisible());
    testsupport::alt('V');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"查無資料"_s);
    testsupport::retype(dates->xbeginno(), runtime::dtoc(QDate(2025, 7, 1)));
    testsupport::key(Qt::Key_Return);
    const QStringList texts = preview(w);
    EXPECT_EQ(w->lastLayout(), u"rpoutptot"_s);
    EXPECT_EQ(cells(w->lastTable(), {u"ctmno"_s, u"ctmname"_s}), (QStringList{u"C1 客戶C1"_s, u"C2 客戶C2"_s}));
    tick(w->options()->button(2));
    EXPECT_TRUE(w->monthFrom()->isVisible());
    EXPECT_FALSE(dates->isVisible());
}

// psaltot1 (modal): with returns and without the cost columns.
TEST_F(ProfitWindows, SalespersonProfitWithReturnsWithoutCosts)
{
    EXPECT_TRUE(runModal(u"業務銷售利潤統計"_s, u"psaltot1"_s, [&](stdforms *form) {
        auto *w = qobject_cast<receivables::GroupProfitWindow *>(form);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->caption(), u"業務銷售利潤統計表"_s);
        EXPECT_FALSE(w->withReturns()->isChecked());
        retypeCodes(w->range(0), u"P1"_s, u"P1"_s);
        preview(w);
        EXPECT_EQ(w->lastLayout(), u"rpsaltot1"_s);
        EXPECT_EQ(cells(w->lastTable(), {u"salesno"_s, u"saleprice"_s, u"saleprice2"_s}), QStringList{u"P1 200 50"_s});
        tick(w->withReturns());
        tick(w->format()->button(2));
        const QStringList texts = preview(w);
        EXPECT_EQ(w->lastLayout(), u"rpsaltot2"_s);
        // The return at the goods' cost 7, not its stored 10.
        EXPECT_EQ(cells(w->lastTable(), {u"salesno"_s, u"saleprice"_s, u"saleprice2"_s}), QStringList{u"P1 150 43"_s});
        EXPECT_TRUE(texts.contains(u"P1 王業務"_s)) << texts.join(u'|').toStdString();
    }));
}

// pdcgpro (modal): the goods previewed; with "印成本" printed, one output per warehouse in ascending code.
TEST_F(ProfitWindows, GoodsSalesPerGoodsAndPerWarehouse)
{
    EXPECT_TRUE(runModal(u"貨品銷貨總計報表"_s, u"pdcgpro"_s, [&](stdforms *form) {
        auto *w = qobject_cast<receivables::pdcgpro *>(form);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->caption(), u"貨品銷貨總計報表"_s);
        auto *stock = qobject_cast<framework::pchoice_w *>(w->range(3));
        ASSERT_TRUE(stock);
        EXPECT_EQ(stock->xbeginno()->text().trimmed(), QString()) << "every warehouse up to the last";
        EXPECT_EQ(stock->xendno()->text().trimmed(), u"W2"_s);
        retypeCodes(w->range(2), u"G1"_s, u"G2"_s);
        const QStringList texts = preview(w);
        EXPECT_EQ(w->lastLayout(), u"rpdcgpro"_s);
        EXPECT_EQ(cells(w->lastTable(), {u"goodno"_s, u"tradeqty"_s, u"gamount"_s}),
                  (QStringList{u"G1 2 100"_s, u"G2 1 100"_s}));
        EXPECT_TRUE(texts.contains(u"G1 螺絲"_s)) << texts.join(u'|').toStdString();
        tick(w->withReturns());
        tick(w->withCost());
        testsupport::click(w->printBar()->button(u"prtbtn"_s));
        QStringList outputs;
        for (const receivables::WarehouseSales &s : w->lastWarehouses())
            outputs << s.stno.trimmed() + u' ' + s.stname + u' ' +
                           cells(s.rows, {u"goodno"_s, u"tradeqty"_s, u"gamount"_s}).join(u',');
        EXPECT_EQ(outputs, (QStringList{u"W1 總倉 G1 1 7"_s, u"W2 門市 G2 1 20"_s}));
        EXPECT_TRUE(QFile::exists(m_program.filePath(u"out.pdf"_s)));
    }));
}

} // namespace
