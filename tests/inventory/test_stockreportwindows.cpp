// The stock report windows as the clerk runs them: opened by their menu names, the choices ticked and typed, the
// preview opened and closed; the table and variables handed to the report output checked, and every default
// layout loaded.

#include "inventoryfixture.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportwindows.h"
#include "inventory/stockreportwindow.h"
#include "report/layout.h"
#include "runtime/dates.h"
#include "support/printrows.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest/QTest>

namespace inventorytest {
namespace {

using framework::stdforms;
using testsupport::printRows;
using testsupport::whenOpen;

// Base names, without folder or extension: SetUp copies these files into the program folder,
// EveryLayoutLoads parses them from the source folder, and a window's lastLayout() answers in the
// same form. A layout missing from this list is covered by neither.
const QStringList kLayouts{u"rpdgqty"_s, u"rpdgqtyw"_s, u"rpdgqty2"_s, u"rpgio"_s,      u"rpmonthg"_s,
                           u"rpgqty"_s,  u"rpdgtot"_s,  u"rpdgtot1"_s, u"rpgsaftqty"_s};

class StockReportWindows : public InventoryTest
{
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        // QFile::copy creates no folders, so rpt has to exist before the loop.
        QDir(m_program.path()).mkpath(u"rpt"_s);
        for (const QString &f : kLayouts)
            QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + f + u".json"_s,
                        m_program.filePath(u"rpt/"_s + f + u".json"_s));
        warehouse(u"A"_s, u"甲倉"_s);
        warehouse(u"B"_s, u"乙倉"_s);
        goods(u"G1"_s);
        goods(u"G2"_s);
    }
    // The preview of the print bar opened and closed; false when none opened.
    bool previewed(inventory::StockReportWindow *w)
    {
        // The handler has to be registered before the click below, because that click opens the
        // rptview window. The handler closes it through exitbtn, and `shown` stays false when no
        // such window came up.
        bool shown = false;
        whenOpen(u"rptview"_s, [&](stdforms *v) {
            shown = true;
            v->findChild<QPushButton *>(u"exitbtn"_s)->click();
        });
        QTest::mouseClick(w->printBar()->button(u"prvbtn"_s), Qt::LeftButton);
        gridtest::activate(w); // back to the report window, as the clerk is after closing the preview
        return shown;
    }
};

TEST_F(StockReportWindows, EveryLayoutLoads)
{
    for (const QString &name : kLayouts) {
        report::LayoutError e;
        // An EXPECT, so that one broken layout does not keep the later ones from being tried.
        EXPECT_TRUE(report::loadLayout(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + name + u".json"_s, &e))
            << name.toStdString() << " " << e.text().toStdString();
    }
}

TEST_F(StockReportWindows, TheRecomputedStockPreviewsAsAtTheEndDate)
{
    // The two records share no goods: G1 has a transfer line but no DGOODS row, G2 has a DGOODS
    // row but no movement. The goods printed therefore tell whether the table came from the stored
    // stock or from the movements.
    add(u"TRITEM"_s, {{u"tradeno"_s, u"T1"_s},
                      {u"tradedate"_s, QDate(2026, 3, 10)},
                      {u"goodno"_s, u"G1"_s},
                      {u"stno"_s, u"A"_s},
                      {u"istno"_s, u"B"_s},
                      {u"tradeqty"_s, dec("5")}});
    add(u"DGOODS"_s, {{u"stno"_s, u"A"_s}, {u"goodno"_s, u"G2"_s}, {u"quantity"_s, dec("4")}});
    auto *w = testsupport::openFromMenu<inventory::pdgqty>(u"mmenu"_s, u"貨品分倉庫存明細報表"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"貨品分倉庫存列印"_s);
    EXPECT_EQ(w->endDateBox()->value(), runtime::dtoc(QDate(2026, 3, 14)));
    // Ticking the weight clears and disables "不印小計".
    w->noSubtotalsBox()->setChecked(true);
    // Clicks near the left edge, where a check box has its indicator. Without a position
    // mouseClick aims at the centre, which in a wide box can lie beyond the label.
    QTest::mouseClick(w->weightBox(), Qt::LeftButton, {}, QPoint(4, w->weightBox()->height() / 2));
    EXPECT_FALSE(w->noSubtotalsBox()->isChecked());
    EXPECT_FALSE(w->noSubtotalsBox()->isEnabled());
    QTest::mouseClick(w->weightBox(), Qt::LeftButton, {}, QPoint(4, w->weightBox()->height() / 2));
    EXPECT_TRUE(w->noSubtotalsBox()->isEnabled());

    // On failure the messages recorded so far are printed, as they usually tell why no preview
    // opened.
    ASSERT_TRUE(previewed(w)) << ui.texts().join(u'|').toStdString();
    EXPECT_EQ(printRows(w->lastTable(), {u"goodno"_s, u"stno"_s, u"quantity"_s, u"stname"_s}),
              QStringList{u"G2 A 4 甲倉"_s}) << "the stored stock";
    w->recomputeBox()->setChecked(true);
    testsupport::retype(w->endDateBox()->text1(), runtime::dtoc(QDate(2026, 3, 10)));
    testsupport::key(Qt::Key_Tab);
    ASSERT_TRUE(previewed(w)) << ui.texts().join(u'|').toStdString();
    EXPECT_EQ(w->lastLayout(), u"rpdgqty"_s);
    // The transfer of 5 counts as -5 in A (stno) and 5 in B (istno). It is dated 10 March, the end
    // date itself, so that day is included. G2's stored 4 is gone because no movement backs it.
    EXPECT_EQ(printRows(w->lastTable(), {u"goodno"_s, u"stno"_s, u"quantity"_s, u"gwunit"_s}),
              (QStringList{u"G1 A -5 個"_s, u"G1 B 5 個"_s}));
    EXPECT_EQ(w->lastValues().value(u"cK"_s).toString(), u"全部"_s);
    EXPECT_EQ(w->lastValues().value(u"cUnit"_s).toString(), u"單位"_s);
    EXPECT_EQ(w->lastValues().value(u"dEnddate"_s).toDate(), QDate(2026, 3, 10));
    // The day before the transfer: nothing, and a message instead of a preview.
    testsupport::retype(w->endDateBox()->text1(), runtime::dtoc(QDate(2026, 3, 9)));
    testsupport::key(Qt::Key_Tab);
    w->run(2, 0, 0, QString());
    // With no message recorded the index is -1, for which value() gives an empty string: the check
    // fails instead of reading outside the list.
    EXPECT_EQ(ui.texts().value(ui.texts().size() - 1), u"W無此資料"_s);
}

TEST_F(StockReportWindows, TheGoodsMovementsOfTheCodeTypedPreview)
{
    add(u"INP"_s, {{u"tradeno"_s, u"I1"_s}, {u"tradedate"_s, QDate(2026, 3, 1)}, {u"stno"_s, u"A"_s}});
    // The receipt line carries no warehouse; A stands only in its INP head.
    add(u"IPITEM"_s, {{u"tradeno"_s, u"I1"_s},
                      {u"tradedate"_s, QDate(2026, 3, 1)},
                      {u"goodno"_s, u"G1"_s},
                      {u"tradeqty"_s, dec("10")}});
    add(u"TRITEM"_s, {{u"tradeno"_s, u"T1"_s},
                      {u"tradedate"_s, QDate(2026, 3, 14)},
                      {u"goodno"_s, u"G1"_s},
                      {u"stno"_s, u"A"_s},
                      {u"istno"_s, u"B"_s},
                      {u"tradeqty"_s, dec("4")}});
    auto *w = testsupport::openFromMenu<inventory::pgio>(u"mmenu"_s, u"貨品進出狀況明細報表"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"貨品進出狀況列印"_s);
    // Run with the goods box still empty, so the window must refuse before it gathers any rows.
    w->run(2, 0, 0, QString());
    EXPECT_EQ(ui.texts().value(ui.texts().size() - 1), u"W貨品代號未輸入!"_s);
    // A code not on file is refused by the box.
    testsupport::retype(w->goodsBox()->text1(), u"G9"_s);
    testsupport::key(Qt::Key_Tab);
    EXPECT_TRUE(ui.texts().join(u'|').contains(u"此資料不在檔內"_s)) << ui.texts().join(u'|').toStdString();
    testsupport::retype(w->goodsBox()->text1(), u"G1"_s);
    testsupport::key(Qt::Key_Tab);
    EXPECT_EQ(w->goodsNameBox()->text(), u"貨品G1"_s);
    ASSERT_TRUE(previewed(w)) << ui.texts().join(u'|').toStdString();
    EXPECT_EQ(w->lastLayout(), u"rpgio"_s);
    // The receipt of 10 on 1 March is summed into one opening row dated 13 March, with no
    // warehouse. The transfer of 4 gives two rows, 4 into B and -4 out of A. For these rows goodno
    // holds the kind of movement, not a goods code.
    EXPECT_EQ(printRows(w->lastTable(), {u"tradedate"_s, u"goodno"_s, u"stno"_s, u"tradeqty"_s}),
              (QStringList{u"2026-03-13 上期庫存  10"_s, u"2026-03-14 調入 B 4"_s, u"2026-03-14 調出 A -4"_s}));
    EXPECT_EQ(w->lastValues().value(u"lcGoodname"_s).toString().trimmed(), u"貨品G1"_s);
    // The code is handed over at its full width: the two characters of G1 padded to 20.
    EXPECT_EQ(w->lastValues().value(u"lcGoodno"_s).toString().size(), 20);
    // One warehouse: its rows only.
    w->warehouseBox()->setCurrentIndex(w->warehouseBox()->findData(u"A"_s));
    ASSERT_TRUE(previewed(w));
    // Of the three rows before, B's incoming one and the opening row without a warehouse both drop
    // out.
    EXPECT_EQ(printRows(w->lastTable(), {u"goodno"_s, u"stno"_s}), QStringList{u"調出 A"_s});
    EXPECT_EQ(w->lastValues().value(u"lcStockno"_s).toString(), u"A"_s);
}

TEST_F(StockReportWindows, AnEmptyPeriodSummaryPreviewsWithoutAMessage)
{
    auto *w = testsupport::openFromMenu<inventory::pmonthg>(u"mmenu"_s, u"貨品存貨進銷存明細表"_s);
    ASSERT_TRUE(w);
    // Messages recorded while the window opened do not count; the check at the end looks at later
    // ones.
    const qsizetype before = ui.texts().size();
    // Unlike the stock list above, this report opens its preview with no rows at all.
    ASSERT_TRUE(previewed(w));
    EXPECT_TRUE(w->lastTable().rows.empty());
    EXPECT_EQ(w->lastValues().value(u"lnChk"_s).toInt(), 1);
    // contains() on a list compares whole entries, so the leading W belongs to the text looked
    // for.
    EXPECT_FALSE(ui.texts().mid(before).contains(u"W無此資料"_s));
}

} // namespace
} // namespace inventorytest
