// The sales side's period lists as a user meets them: every window from its bar of the sales sub-menu, its ranges
// typed, a preview recorded; the picking list and the deliveries compared value by value; the adjustment windows
// with their layouts and programs, scr_pdayos finding the export program of PDAYOS whatever its case.

#include "receivables/salesperiodfixture.h"

#include "documents/adjustwindows.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/programeditor.h"
#include "framework/reportwindows.h"
#include "receivables/salesperiodwindows.h"
#include "report/document.h"
#include "support/fakemessageui.h"
#include "support/keyboard.h"
#include "support/printfolders.h"
#include "support/whenopen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using namespace rectest;

// Walks the sales period windows through their real controls: a test opens a window, types into
// its boxes and clicks preview, then compares what the window kept of the run (rows, values,
// layout) with the sales that SetUp seeds. Previews are caught by a watcher that reads their text
// and closes them, so a test must know how many will open.
class SalesListWalk : public SalesListTest
{
protected:
    // W1 comes to 3 × 10 + 1 × 10 = 40 with tax 5, W2 to 4 × 10 + 2 × 10 = 60 with tax 7. W2 has
    // neither sender nor salesperson, which gives the deliveries their blank person and leaves W1
    // alone under S1. The expected figures in the tests below rest on these amounts.
    void SetUp() override
    {
        SalesListTest::SetUp();
        // The folders must exist before the layouts are put to use in them; a failure here ends
        // SetUp and keeps the test body from running.
        ASSERT_TRUE(testsupport::useProgramFolder(m_program, {"rpt", "tmp", "prg"}));
        testsupport::usePrintFolders(m_program, testsupport::shippedLayouts(u"rp*.json"_s));
        const QDate day(2024, 10, 8);
        sale("W1", "C01", day, "5", {{u"sender"_s, u"X1"_s}, {u"salesno"_s, u"S1"_s}});
        sale("W2", "C02", day, "7");
        saleLine("W1", "C01", day, "G2", "3", "10");
        saleLine("W1", "C01", day, "G5", "1", "10");
        saleLine("W2", "C02", day, "G1", "4", "10");
        saleLine("W2", "C02", day, "G5", "2", "10");
    }
    // Presses the preview button and returns the texts of the previews it opened, each closed again.
    QStringList previews(framework::prtseter *bar, int expected)
    {
        QStringList texts;
        // The watcher is set before the click so that the first preview is not missed. It holds
        // the address of the local list, so expected has to equal the number of previews the click
        // will open.
        record(&texts, expected);
        testsupport::click(bar->button(u"prvbtn"_s));
        // The window takes the keys again once the last preview has gone.
        EXPECT_TRUE(testsupport::activate(bar->window()));
        return texts;
    }
    // Handles one preview and then sets itself again with count - 1, so a count of 2 catches two
    // previews one after the other. Each adds a single entry, the text items of all its pages
    // joined by line breaks, which lets the size of the list count the previews.
    void record(QStringList *texts, int count)
    {
        testsupport::whenOpen(u"rptview"_s, [this, texts, count](framework::stdforms *v) {
            QStringList out;
            for (const report::Page &p : v->findChild<framework::PageView *>(u"pageview"_s)->document().pages)
                for (const report::PageItem &item : p.items)
                    if (item.kind == report::PageItem::Text)
                        out << item.text;
            texts->append(out.join(u'\n'));
            v->findChild<QPushButton *>(u"exitbtn"_s)->click();
            // Set again only after the exit click, so the next watcher waits for the following
            // preview and not for this one.
            if (count > 1)
                record(texts, count - 1);
        });
    }
    // Holds the rpt, tmp and prg folders of one test; the directory is removed with the fixture.
    QTemporaryDir m_program;
};

// Every window from its bar, its customer range typed whole, previewed through its layout.
TEST_F(SalesListWalk, EachWindowFromItsBarPreviewsItsLayout)
{
    // rows is the size of the table after the preview. SetUp adds no quotations, returns or
    // receipts, so those three lists have 0 rows yet still open a preview. The picking list has 3,
    // because the four sale lines cover only the goods G1, G2 and G5.
    const struct
    {
        const char *prompt, *name, *caption;
        int rows;
    } windows[] = {
        {"期間客戶報價明細", "pdayqc", "客戶歷史報價明細列印", 0},
        {"期間客戶銷貨明細", "pdayoc", "客戶銷貨明細列印", 4},
        {"期間貨品銷貨明細", "pdayog", "貨品銷貨明細列印", 4},
        {"期間客戶銷退明細", "pdayob", "期間銷退資料列印", 0},
        {"期間收款沖帳明細", "pdayci", "期間收款明細表", 0},
        {"業務銷貨明細報表", "pdayos", "業務銷貨明細列印", 4},
        {"客戶最近銷售報表", "pdayoc3", "期間客戶最近銷貨單價明細表", 4},
        {"每日銷貨檢貨報表", "pdayoc2", "每日銷貨檢貨報表列印", 3},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.name);
        auto *window = testsupport::openFromMenu<documents::PeriodListWindow>(u"mmenu"_s, u8(w.prompt));
        ASSERT_TRUE(window);
        // Compared in lower case because the salesperson window calls itself PDAYOS while the
        // table holds pdayos.
        EXPECT_EQ(window->formSetName().toLower(), u8(w.name));
        EXPECT_EQ(window->caption(), u8(w.caption));
        // Only the ranges that select from ctm are typed; the others keep the values the window
        // opened with.
        for (framework::pchoice_w *codes : window->findChildren<framework::pchoice_w *>())
            if (codes->xbeginno()->pshowselect() == u"ctm"_s) {
                testsupport::retype(codes->xbeginno(), u"C01"_s);
                testsupport::retype(codes->xendno(), u"C02"_s);
            }
        const QStringList texts = previews(window->printBar(), 1);
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(int(window->lastTable().rows.size()), w.rows);
        // No option is touched, so the layout has to be the member's first.
        EXPECT_EQ(window->lastLayout(), window->member().layouts.value(0));
        window->release();
        // Carries out pending deferred deletions now, before the next window opens; the window
        // pointer must not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The picking list from its bar: the warehouses from blank, the customers' names above their columns, the cells.
TEST_F(SalesListWalk, ThePickingListValueByValue)
{
    auto *w = testsupport::openFromMenu<receivables::pdayoc2>(u"mmenu"_s, u"每日銷貨檢貨報表"_s);
    ASSERT_TRUE(w);
    // The cast is unchecked: it relies on the third range, index 2, being a pair of code boxes.
    EXPECT_TRUE(static_cast<framework::pchoice_w *>(w->range(2))->xbeginno()->text().trimmed().isEmpty());
    const QStringList texts = previews(w->printBar(), 1);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.first().contains(u"客戶C02"_s)) << texts.first().toStdString();
    // C01 fills N01 and C02 fills N02, while N03 has no customer and stays 0. Goods follow the
    // first customer who took them: G2 and G5 from C01, then G1, which only C02 took. G5 shows 1
    // and 2, one quantity from each document.
    EXPECT_EQ(testsupport::printRows(w->lastTable(), {u"goodno"_s, u"N01"_s, u"N02"_s, u"N03"_s, u"goodname"_s}),
              (QStringList{u"G2 3 0 0 螺帽"_s, u"G5 1 2 0 墊片"_s, u"G1 0 4 0 螺絲"_s}));
    EXPECT_EQ(w->lastValues().value(u"lcCn01"_s).toString().trimmed(), u"C01"_s);
    EXPECT_EQ(w->lastValues().value(u"lcN02"_s).toString().trimmed(), u"客戶C02"_s);
    EXPECT_EQ(w->lastValues().value(u"lcCn03"_s).toString(), QString());
    // A delivery person typed: only the documents whose sender holds it.
    testsupport::retype(w->sender()->text1(), u"X1"_s);
    // Only W1 has the sender X1, so G1 disappears and G5 keeps just the 1 of C01. The returned
    // text is not needed, but the call still closes the preview.
    previews(w->printBar(), 1);
    EXPECT_EQ(testsupport::printRows(w->lastTable(), {u"goodno"_s, u"N01"_s}), (QStringList{u"G2 3"_s, u"G5 1"_s}));
}

// The deliveries: one preview per person, the blank one first, each with its own totals; the totals list of
// headers with nTaxamt and nAmtamt 0; nothing selected: "S無資料".
TEST_F(SalesListWalk, TheDeliveriesOnePreviewPerPerson)
{
    auto *w = testsupport::openFromMenu<receivables::pdsender>(u"mmenu"_s, u"送貨人員送貨明細"_s);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->options()) << "the check box chooses the list, not an option group";
    // Two previews, because W2 has no sender and W1 has X1.
    EXPECT_EQ(previews(w->printBar(), 2).size(), 2);
    ASSERT_EQ(w->lastRun().size(), 2u);
    // Both entries are checked before the next preview, which starts a new run.
    const auto &blank = w->lastRun().at(0), &x1 = w->lastRun().at(1);
    EXPECT_EQ(blank.sender, QString());
    EXPECT_EQ(x1.sender, u"X1"_s);
    EXPECT_EQ(testsupport::printRows(blank.rows, {u"tradeno"_s, u"goodno"_s, u"tax"_s}),
              (QStringList{u"W2 G1 0"_s, u"W2 G5 7"_s}));
    EXPECT_EQ(testsupport::printRows(x1.rows, {u"tradeno"_s, u"goodno"_s, u"tax"_s}),
              (QStringList{u"W1 G2 0"_s, u"W1 G5 5"_s}));
    // The tax is counted once for the document, 0 + 5 over its two lines, and the amount is 3 × 10
    // + 1 × 10 = 40.
    EXPECT_EQ(x1.values.value(u"nTaxamt"_s).value<engine::Decimal>().toString(), u"5"_s);
    EXPECT_EQ(x1.values.value(u"nAmtamt"_s).value<engine::Decimal>().toString(), u"40"_s);
    EXPECT_EQ(x1.layout, u"rpdsender"_s);

    // Switches from the lines to the headers: W1 then shows once with its whole tax of 5, where
    // the detail list had two rows.
    testsupport::click(w->totals());
    EXPECT_EQ(previews(w->printBar(), 2).size(), 2);
    ASSERT_EQ(w->lastRun().size(), 2u);
    EXPECT_EQ(w->lastRun().at(1).layout, u"rpdsendert"_s);
    EXPECT_EQ(testsupport::printRows(w->lastRun().at(1).rows, {u"tradeno"_s, u"tax"_s}), QStringList{u"W1 5"_s});
    EXPECT_EQ(w->lastRun().at(1).values.value(u"nTaxamt"_s).toInt(), 0);
    EXPECT_EQ(w->lastRun().at(1).values.value(u"nAmtamt"_s).toInt(), 0);

    testsupport::ScopedMessageUi ui;
    testsupport::retype(w->sender()->text1(), u"x1"_s);
    // Clicked directly and not through previews, since the message comes instead of a preview and
    // a watcher would wait for nothing. The lower case x1 does not match X1.
    testsupport::click(w->printBar()->button(u"prvbtn"_s));
    EXPECT_EQ(ui.texts(), QStringList{u"S無資料"_s});
    // The empty selection also replaces the two persons of the run before.
    EXPECT_TRUE(w->lastRun().empty());
}

// The salesperson's box names the salesperson it holds as the focus leaves it; nothing selected: "S無資料".
TEST_F(SalesListWalk, TheSalespersonsBox)
{
    auto *w = testsupport::openFromMenu<receivables::pdayos>(u"mmenu"_s, u"業務銷貨明細報表"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->formSetName(), u"PDAYOS"_s);
    testsupport::retype(w->salesperson()->text1(), u"S1"_s);
    testsupport::key(Qt::Key_Tab); // the name shows as the focus leaves the box
    EXPECT_EQ(w->salesName()->text().trimmed(), u"甲"_s);
    previews(w->printBar(), 1);
    EXPECT_EQ(testsupport::printRows(w->lastTable(), {u"tradeno"_s, u"tax"_s}), (QStringList{u"W1 0"_s, u"W1 5"_s}));
    EXPECT_EQ(w->lastValues().value(u"nTaxamt"_s).value<engine::Decimal>().toString(), u"5"_s);
    testsupport::ScopedMessageUi ui;
    // S10 is a known salesperson without sales here, so the box still finds the name while the
    // list comes up empty.
    testsupport::retype(w->salesperson()->text1(), u"S10"_s);
    testsupport::key(Qt::Key_Tab);
    EXPECT_EQ(w->salesName()->text().trimmed(), u"乙"_s);
    testsupport::click(w->printBar()->button(u"prvbtn"_s));
    EXPECT_EQ(ui.texts(), QStringList{u"S無資料"_s});
}

// Puts a recorder in place of the program editor, so that confirming an adjuster yields the file
// names it would have opened.
class SalesListAdjust : public SalesListWalk
{
protected:
    void SetUp() override
    {
        SalesListWalk::SetUp();
        framework::setProgramEditor([this](const QString &path) { m_edited << QFileInfo(path).fileName(); });
    }
    void TearDown() override
    {
        // The recorder captures this fixture, so it is taken out before the fixture goes away.
        framework::setProgramEditor({});
        SalesListWalk::TearDown();
    }
    // Returns the files of this one click only, since the record is cleared first; an empty list
    // means that nothing was opened for editing.
    QStringList confirmed(documents::AdjustWindow *w)
    {
        m_edited.clear();
        w->confirmButton()->click();
        return m_edited;
    }
    QStringList m_edited;
};

TEST_F(SalesListAdjust, EachAdjusterOpensItsLayoutAndPrograms)
{
    // target is the name handed to the window and also forms the export file's name, so its case
    // matters: PDAYOS leads to ex_PDAYOS.js. Captions are given only where there is a choice of
    // layouts.
    const struct
    {
        const char *name, *target;
        QStringList layouts; // by option
        QStringList captions;
    } members[] = {
        {"scr_pdayqc", "pdayqc", {u"rpdayqc"_s}, {}},
        {"scr_pdayoc", "pdayoc", {u"rpdayoc"_s}, {}},
        {"scr_pdayob", "pdayob", {u"rpdayob"_s}, {}},
        {"scr_pdayci", "pdayci", {u"rpdayci"_s, u"rpdaycck"_s}, {u"一般"_s, u"票據"_s}},
        {"scr_pdayog", "pdayog", {u"rpdayog"_s}, {}},
        {"scr_pdayos", "PDAYOS", {u"rpdayos"_s}, {}},
        {"scr_pdayoc2", "pdayoc2", {u"rpdayoc2"_s}, {}},
        {"scr_pdayoc3", "pdayoc3", {u"rpdayoc3"_s}, {}},
        {"scr_pdsender", "pdsender", {u"rpdsender"_s, u"rpdsendert"_s}, {u"明細表"_s, u"總計表"_s}},
    };
    testsupport::ScopedMessageUi ui;
    for (const auto &m : members) {
        SCOPED_TRACE(m.name);
        auto *w = open<documents::AdjustWindow>(u8(m.name), {u8(m.target)});
        ASSERT_TRUE(w);
        EXPECT_EQ(w->caption(), u"調整處理視窗"_s);
        EXPECT_EQ(w->formSetName(), u8(m.name));
        // Confirming without choosing anything opens the first layout.
        EXPECT_EQ(confirmed(w), QStringList{m.layouts.first() + u".json"_s});
        if (m.layouts.size() > 1) {
            ASSERT_TRUE(w->layouts());
            // Button ids start at 1 and the lists at 0: option 2 of scr_pdayci is captions.at(1)
            // and opens rpdaycck.json.
            for (int option = 1; option <= int(m.layouts.size()); ++option) {
                EXPECT_EQ(w->layouts()->button(option)->text(), m.captions.at(option - 1));
                w->layouts()->button(option)->click();
                EXPECT_EQ(confirmed(w), QStringList{m.layouts.at(option - 1) + u".json"_s});
            }
        } else {
            EXPECT_FALSE(w->layouts());
        }
        // Drops earlier messages so that the comparison below sees only the one about the export
        // program.
        ui.reset();
        // The third item stands for the export program. None exists in prg, so the editor is not
        // called, the message names the full path and no file is created.
        w->items()->button(3)->click();
        EXPECT_EQ(confirmed(w), QStringList());
        const QString path = QDir(m_program.filePath(u"prg"_s)).filePath(u"ex_"_s + u8(m.target) + u".js"_s);
        EXPECT_EQ(ui.texts(), QStringList{u"S匯出檔("_s + path + u"),不存在"_s});
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_TRUE(w->isVisible()) << "OK leaves the window open";
        w->release();
    }
}

// scr_pdayos is handed PDAYOS and edits the salesperson details' export program whatever the case of its file.
TEST_F(SalesListAdjust, ThePdayosAdjusterFindsItsExportProgramWhateverItsCase)
{
    // Neither spelling equals ex_PDAYOS.js, the name built from the target: one differs in the
    // member's name, the other in the prefix. The editor must receive the name as it stands on
    // disk.
    for (const char *file : {"ex_pdayos.js", "EX_PDAYOS.js"}) {
        SCOPED_TRACE(file);
        const QString path = m_program.filePath(u"prg/"_s + u8(file));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("// export\n");
        f.close();
        testsupport::ScopedMessageUi ui;
        auto *w = open<documents::AdjustWindow>(u"scr_pdayos"_s, {u"PDAYOS"_s});
        ASSERT_TRUE(w);
        w->items()->button(3)->click();
        EXPECT_EQ(confirmed(w), QStringList{u8(file)});
        w->release();
        // Removed so that the second pass finds only its own spelling.
        QFile::remove(path);
    }
}

} // namespace
