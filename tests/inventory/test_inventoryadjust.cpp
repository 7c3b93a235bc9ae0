// The adjustment windows of the inventory windows and reports: each member's items and layout choices, the
// layout each choice opens (the stock value list's following its print window), and the program items.

#include "inventoryfixture.h"

#include "documents/adjustfixture.h"
#include "framework/reportwindows.h"
#include "inventory/goodslistwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest/QTest>

namespace inventorytest {
namespace {

using documents::AdjustWindow;
using testsupport::whenOpen;

// Opens adjustment windows by name, works their items and layout choices, and compares the file
// names gathered in edited with the expected ones. SetUp first puts a report file under each
// layout name into the rpt folder of the test's program folder. Messages gather in ui, so a test
// can require that none was shown or read the text of one. The program items are tested apart,
// because each needs its script first missing and then present.
class InventoryAdjust : public adjusttest::AdjustTest<InventoryTest>
{
protected:
    void SetUp() override
    {
        AdjustTest::SetUp();
        const QString rpt = QDir(m_program.path()).filePath(u"rpt"_s);
        // QFile::copy does not create folders, so rpt has to exist before the loop. The tests
        // compare only file names, which is why one demo report can serve as the content of every
        // layout.
        QDir().mkpath(rpt);
        for (const char16_t *name :
             {u"rpgqty", u"rpdgqty", u"rpdgqtyw", u"rpdgqty2", u"rpgio", u"rpmonthg", u"rpdgtot", u"rpdgtot1",
              u"rpgsaftqty", u"rpchkst", u"rpchkstm", u"rpchkst1", u"rpchkst1m", u"rptran", u"rpdstno"})
            QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/rpdemo.json"),
                        QDir(rpt).filePath(QString::fromUtf16(name) + u".json"_s));
    }
};

TEST_F(InventoryAdjust, EachMemberShowsItsItemsAndOpensTheLayoutOfItsChoice)
{
    const QString screen = u"欄位名稱調整(Screen)"_s;
    const QStringList three{u"報表格式調整(Report)"_s, screen, u"匯出程式調整(Export)"_s};
    const struct
    {
        const char *name, *caption;
        QStringList items, layoutOptions;
        // Counted from 1 like the option group's value, and compared only when the window has a
        // layout group.
        int initialLayout;
        QStringList opened; // confirm with each layout option in turn (the first alone without options)
    } cases[] = {
        {"scr_pgqty", "調整處理視窗", three, {}, 0, {u"rpgqty.json"_s}},
        {"scr_pdgqty",
         "調整處理視窗",
         three,
         {u"庫存表"_s, u"重量表"_s, u"不印小計"_s},
         1,
         {u"rpdgqty.json"_s, u"rpdgqtyw.json"_s, u"rpdgqty2.json"_s}},
        {"scr_pgio", "調整處理視窗", three, {}, 0, {u"rpgio.json"_s}},
        {"scr_pmonthg", "調整處理視窗", three, {}, 0, {u"rpmonthg.json"_s}},
        {"scr_pgsaftqty", "調整處理視窗", three, {}, 0, {u"rpgsaftqty.json"_s}},
        {"scr_pchkstock",
         "調整處理視窗",
         three,
         {u"預盤表"_s, u"實盤表"_s},
         2,
         {u"rpchkst.json"_s, u"rpchkst1.json"_s}},
        {"scr_ptran", "調整處理視窗", three, {}, 0, {u"rptran.json"_s}},
        {"scr_pdstno", "調整處理視窗", three, {}, 0, {u"rpdstno.json"_s}},
        {"scr_chkstock", "調整視窗", {screen, screen}, {}, 0, {}},
        {"scr_tran", "調整視窗", {screen, screen}, {}, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        // mid(4) cuts off "scr_", so scr_pgqty is opened with pgqty as its parameter.
        auto *w = openNamed<AdjustWindow>(name, {name.mid(4)});
        ASSERT_TRUE(w);
        EXPECT_EQ(w->caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(captions(w->items()), c.items);
        // Item 1 starts chosen, so the confirm clicks below need no click on an item first.
        EXPECT_EQ(w->items()->value(), 1);
        EXPECT_EQ(captions(w->layouts()), c.layoutOptions);
        if (w->layouts()) {
            EXPECT_EQ(w->layouts()->value(), c.initialLayout);
        }
        edited.clear();
        // Only a member whose first item is the report layout is confirmed here. For scr_chkstock
        // and scr_tran item 1 is a screen program, so edited stays empty like their expected list.
        if (c.items.first() == three.first()) {
            // One confirm for each layout option, or a single one without options, since max(1, 0)
            // is 1. The buttons are numbered from 1: scr_pdgqty runs i = 1 to 3 and must open its
            // three layouts in that order.
            for (int i = 1; i <= std::max<qsizetype>(1, c.layoutOptions.size()); ++i) {
                if (w->layouts())
                    w->layouts()->button(i)->click();
                w->confirmButton()->click();
            }
        }
        EXPECT_EQ(edited, c.opened);
        EXPECT_TRUE(w->isVisible()) << "the member stays open";
        w->closeButton()->click();
    }
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
}

TEST_F(InventoryAdjust, TheCountPrintsBrandTickChoosesTheBrandLayouts)
{
    auto *w = openNamed<AdjustWindow>(u"scr_pchkstock"_s, {u"pchkstock"_s});
    ASSERT_TRUE(w);
    ASSERT_EQ(w->checks().size(), 1);
    EXPECT_EQ(w->checks().at(0)->text(), u"廠牌"_s);
    EXPECT_FALSE(w->checks().at(0)->isChecked());
    // The window starts on option 2, so the tick and the first confirm give rpchkst1m. Option 1
    // then gives rpchkstm, and a confirm with nothing changed opens the same file again.
    w->checks().at(0)->click();
    w->confirmButton()->click();
    w->layouts()->button(1)->click();
    w->confirmButton()->click();
    w->confirmButton()->click();
    EXPECT_EQ(edited, (QStringList{u"rpchkst1m.json"_s, u"rpchkstm.json"_s, u"rpchkstm.json"_s}));
}

TEST_F(InventoryAdjust, TheStockValueAdjusterFollowsThePrintWindowsFormat)
{
    auto *report = openNamed<inventory::pdgtot>(u"pdgtot"_s, {4, 3});
    ASSERT_TRUE(report);
    // Clicks the print bar's setting button once and returns the names opened by that click. The
    // handler is registered before the click that brings the window up, and it confirms and closes
    // the window itself. The opened flag tells a window that never came from one that opened no
    // layout.
    const auto adjustOnce = [&] {
        edited.clear();
        bool opened = false;
        whenOpen(u"scr_pdgtot"_s, [&](framework::stdforms *f) {
            opened = true;
            auto *w = static_cast<AdjustWindow *>(f);
            w->confirmButton()->click();
            w->closeButton()->click();
        });
        QTest::mouseClick(report->printBar()->button(u"prgsetbtn"_s), Qt::LeftButton);
        EXPECT_TRUE(opened);
        return edited;
    };
    EXPECT_EQ(adjustOnce(), QStringList{u"rpdgtot.json"_s});
    // The choice is made in the print window and none in the adjuster, so the changed name shows
    // that the adjuster takes over the report's format.
    report->layoutChoice()->button(2)->click();
    EXPECT_EQ(adjustOnce(), QStringList{u"rpdgtot1.json"_s});
}

TEST_F(InventoryAdjust, TheProgramItemsReportAMissingProgramAndEditAnExistingOne)
{
    const QString prg = programFolder();
    // Both items of scr_chkstock lead to the same program, while items 2 and 3 of scr_pgio lead to
    // the screen program and to the export program with its ex_ prefix.
    const struct
    {
        const char *window;
        int item;
        const char *program, *missing;
    } cases[] = {
        {"scr_pgio", 2, "scr_pgio", "S欄位名稱調整檔("},
        {"scr_pgio", 3, "ex_pgio", "S匯出檔("},
        {"scr_chkstock", 1, "scr_chkstock", "S欄位名稱調整檔("},
        {"scr_chkstock", 2, "scr_chkstock", "S欄位名稱調整檔("},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.program);
        const QString window = QString::fromLatin1(c.window);
        auto *w = openNamed<AdjustWindow>(window, {window.mid(4)});
        ASSERT_TRUE(w);
        // Has to run while the script does not exist yet. It returns the path at which the script
        // is then created, and the confirms below rely on the item it leaves chosen, since none is
        // clicked again.
        const QString path = okWithMissingProgram(w, c.item, QString::fromLatin1(c.program), c.missing);
        // Opening a file for writing creates the file but not its folder.
        QDir().mkpath(prg);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("var a = 1;\n");
        f.close();
        // The missing-program message has to go, because the text at index 0 is read below.
        ui.reset();
        w->confirmButton()->click();
        w->confirmButton()->click(); // twice in a row: the same file again
        EXPECT_EQ(edited,
                  (QStringList{QString::fromLatin1(c.program) + u".js"_s, QString::fromLatin1(c.program) + u".js"_s}));
        EXPECT_EQ(ui.texts().value(0), u"S請按確定鈕開始編譯程式!"_s);
        w->closeButton()->click();
        // Two cases share scr_chkstock; a script left behind would no longer be missing for the
        // second.
        QFile::remove(path);
    }
}

} // namespace
} // namespace inventorytest
