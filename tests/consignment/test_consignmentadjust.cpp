// The adjustment windows of the consignment prints, reports and document windows, opened by their registered
// names as the print bars' and toolbars' adjust buttons open them.

#include "database/rulesfixture.h"
#include "masters/mastersfixture.h"

#include "consignment/adjustmembers.h"
#include "documents/adjustfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using documents::AdjustWindow;

namespace {

// Windows are opened by name through the fixture, which collects the files they open in edited and
// the messages they show in ui. The helpers here add the layout files, the list of visible buttons
// and the run through the check boxes.
class ConsignmentAdjust : public adjusttest::AdjustTest<masterstest::MastersTest>
{
protected:
    void SetUp() override
    {
        AdjustTest::SetUp();
        consignment::registerAdjustWindows();
    }
    void writeLayouts(const QStringList &names)
    {
        const QString rpt = QDir(m_program.path()).filePath(u"rpt"_s);
        QDir().mkpath(rpt);
        // Every name gets a copy of the same demo layout. The tests look only at which file name
        // is opened, so the content does not matter, but the file must exist or the window reports
        // it missing.
        for (const QString &name : names)
            ASSERT_TRUE(QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/rpdemo.json"),
                                    QDir(rpt).filePath(name + u".json"_s)));
    }
    // The captions of the group's shown buttons.
    static QStringList shownCaptions(framework::opkey *group)
    {
        QStringList out;
        // Buttons are numbered from 1. isHidden tells whether the button itself was hidden,
        // whatever the state of its parent, so the result does not depend on the window being on
        // screen.
        for (int i = 1; i <= group->buttonCount(); ++i)
            if (!group->button(i)->isHidden())
                out << group->button(i)->text();
        return out;
    }
    // The layouts confirm opens with each state of the check boxes in turn (ticked as the user ticks them).
    QStringList layoutsOpened(const QString &name, const QList<QList<int>> &tickings)
    {
        // mid(4) cuts the "scr_" prefix, so "scr_pcabinet" is opened with the argument "pcabinet".
        AdjustWindow *w = openNamed<AdjustWindow>(name, {name.mid(4)});
        EXPECT_TRUE(w);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a window that did not
        // open ends here with an empty list, which the caller's comparison then reports.
        if (!w)
            return {};
        edited.clear();
        for (const QList<int> &ticks : tickings) {
            // The numbers count boxes from 1, and a click toggles. The state carries over from one
            // entry to the next: {{}, {1}, {1}} confirms unticked, ticked and unticked again.
            for (int t : ticks)
                w->checks().at(t - 1)->click();
            w->confirmButton()->click();
        }
        w->closeButton()->click();
        return edited;
    }
};

TEST_F(ConsignmentAdjust, EachMemberShowsItsItems)
{
    const QString report = u"報表格式調整(Report)"_s, screen = u"欄位名稱調整(Screen)"_s,
                  exportItem = u"匯出程式調整(Export)"_s;
    const QStringList three{report, screen, exportItem};
    const struct
    {
        const char *name;
        const char *caption;
        QStringList items;
        QStringList checks; // shown check boxes
        // Hidden boxes are counted apart from the shown captions, so a box that is present but not
        // offered to the user still has to be accounted for in the table.
        int hiddenChecks;
    } cases[] = {
        {"scr_pcabinet", "調整處理視窗", three, {u"不印單價"_s}, 0},
        {"scr_pcabcolor", "調整處理視窗", three, {}, 0},
        {"scr_pupob", "調整處理視窗", three, {}, 0},
        {"scr_pupobcolor", "調整處理視窗", three, {}, 0},
        {"scr_pupoi", "調整處理視窗", three, {}, 0},
        {"scr_pupoicolor", "調整處理視窗", three, {}, 0},
        {"scr_pctmqty", "調整處理視窗", three, {}, 1},
        {"scr_pdaycb", "調整處理視窗", three, {}, 1},
        {"scr_pdayub", "調整處理視窗", three, {}, 1},
        {"scr_pdayupoi", "調整處理視窗", three, {}, 1},
        {"scr_pgctmio", "調整處理視窗", three, {u"連續"_s, u"橫式"_s}, 0},
        {"scr_psalesupoi", "調整處理視窗", three, {}, 0},
        {"scr_cabinet", "調整劃面", {screen, screen}, {}, 0},
        {"scr_upob", "調整劃面", {screen, screen}, {}, 0},
        {"scr_upoi", "調整劃面", {screen}, {}, 0},
        {"scr_pctmgck", "調整處理視窗", three, {}, 0},
        {"scr_pctmgckcor", "調整處理視窗", three, {}, 0},
        {"scr_ctmgck", "調整劃面", {screen, screen}, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AdjustWindow *w = openNamed<AdjustWindow>(QString::fromLatin1(c.name));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(shownCaptions(w->items()), c.items);
        // The first item is chosen from the start. layoutsOpened relies on this: it confirms
        // without choosing an item and expects the layout to open.
        EXPECT_EQ(w->items()->value(), 1);
        QStringList shown;
        int hidden = 0;
        for (framework::chkbox *b : w->checks()) {
            EXPECT_FALSE(b->isChecked());
            if (b->isHidden())
                ++hidden;
            else
                shown << b->text();
        }
        EXPECT_EQ(shown, c.checks);
        EXPECT_EQ(hidden, c.hiddenChecks);
        w->closeButton()->click();
    }
}

TEST_F(ConsignmentAdjust, TheCheckBoxesChooseTheLayoutAndTheTwoOfTheMovementReportExcludeEachOther)
{
    // rpupob is left out of this list because the end of the test needs a window whose layout does
    // not exist.
    writeLayouts({u"rpcabinet"_s, u"rpcabinet2"_s, u"rpgctmio"_s, u"rpgctmio2"_s, u"rpgctmio3"_s, u"rpupobcolor"_s,
                  u"rpsaltot"_s, u"rpctmqty"_s});
    // The tick for printing without prices switches to rpcabinet2, and the third confirm, after
    // the box is clicked again, is back at rpcabinet.
    EXPECT_EQ(layoutsOpened(u"scr_pcabinet"_s, {{}, {1}, {1}}),
              (QStringList{u"rpcabinet.json"_s, u"rpcabinet2.json"_s, u"rpcabinet.json"_s}));
    // 橫式, then 連續 (which unticks 橫式), then 連續 again (neither).
    EXPECT_EQ(layoutsOpened(u"scr_pgctmio"_s, {{2}, {1}, {1}}),
              (QStringList{u"rpgctmio3.json"_s, u"rpgctmio2.json"_s, u"rpgctmio.json"_s}));
    EXPECT_EQ(layoutsOpened(u"scr_pupobcolor"_s, {{}}), QStringList{u"rpupobcolor.json"_s});
    // The layout name does not always follow the window name: psalesupoi opens rpsaltot.
    EXPECT_EQ(layoutsOpened(u"scr_psalesupoi"_s, {{}}), QStringList{u"rpsaltot.json"_s});
    EXPECT_EQ(layoutsOpened(u"scr_pctmqty"_s, {{}}), QStringList{u"rpctmqty.json"_s}) << "the hidden box unticked";
    // No message may have come up so far, as the count of exactly one further down is meant for
    // the missing layout alone.
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();

    // A layout missing is reported and not created.
    EXPECT_TRUE(layoutsOpened(u"scr_pupob"_s, {{}}).isEmpty());
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts().at(0).contains(u"rpupob"_s)) << ui.texts().at(0).toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(m_program.path()).filePath(u"rpt/rpupob.json"_s)));
}

// The counter count's two prints: "實盤表" preset, the plain print's "預盤表" its own sheet, the colour print's the
// shortfall matrix.
TEST_F(ConsignmentAdjust, TheCountPrintsAdjustersChooseBetweenTheirTwoSheets)
{
    writeLayouts({u"rpctmgck"_s, u"rpctmgck2"_s, u"rpctmgckcor"_s});
    const struct
    {
        const char *name;
        QStringList opened; // as opened, then with "預盤表", then with "實盤表"
    } cases[] = {
        {"scr_pctmgck", {u"rpctmgck2.json"_s, u"rpctmgck.json"_s, u"rpctmgck2.json"_s}},
        {"scr_pctmgckcor", {u"rpctmgck2.json"_s, u"rpctmgckcor.json"_s, u"rpctmgck2.json"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        AdjustWindow *w = openNamed<AdjustWindow>(name, {name.mid(4)});
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->layouts());
        EXPECT_EQ(shownCaptions(w->layouts()), (QStringList{u"預盤表"_s, u"實盤表"_s}));
        edited.clear();
        // This confirm comes before any choice, so it shows which sheet is preset. The loop then
        // picks button 1 and button 2, and edited gathers all three openings in order.
        w->confirmButton()->click();
        for (int option : {1, 2}) {
            w->layouts()->button(option)->click();
            w->confirmButton()->click();
        }
        EXPECT_EQ(edited, c.opened);
        w->closeButton()->click();
    }
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
}

TEST_F(ConsignmentAdjust, TheProgramItemsReportAMissingProgramAndEditAnExistingOne)
{
    const QString prg = programFolder();
    const struct
    {
        const char *window;
        // Items count from 1 as on the window. scr_cabinet and scr_ctmgck have two items that lead
        // to the same program, so both appear twice with different item numbers.
        int item;
        const char *program;
        const char *missing;
    } cases[] = {
        {"scr_pcabinet", 2, "scr_pcabinet", "S欄位名稱調整檔("},
        {"scr_pcabinet", 3, "ex_pcabinet", "S匯出檔("},
        {"scr_pgctmio", 3, "ex_pgctmio", "S匯出檔("},
        {"scr_cabinet", 1, "scr_cabinet", "S欄位名稱調整檔("},
        {"scr_cabinet", 2, "scr_cabinet", "S欄位名稱調整檔("},
        {"scr_pctmgck", 2, "scr_pctmgck", "S欄位名稱調整檔("},
        {"scr_pctmgck", 3, "ex_pctmgck", "S匯出檔("},
        {"scr_pctmgckcor", 3, "ex_pctmgckcor", "S匯出檔("},
        {"scr_ctmgck", 1, "scr_ctmgck", "S欄位名稱調整檔("},
        {"scr_ctmgck", 2, "scr_ctmgck", "S欄位名稱調整檔("},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.program);
        const QString window = QString::fromLatin1(c.window);
        AdjustWindow *w = openNamed<AdjustWindow>(window, {window.mid(4)});
        ASSERT_TRUE(w);
        // The helper covers the case with no program yet and returns the path where it belongs;
        // the same window is then confirmed again with a file at that path.
        const QString path = okWithMissingProgram(w, c.item, QString::fromLatin1(c.program), c.missing);

        QDir().mkpath(prg);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("var a = 1;\n");
        // The file is closed before the confirm so that its text is on disk when the window looks
        // for it.
        f.close();
        // The message about the missing program is cleared here, otherwise it would stand in front
        // of the one expected from the second confirm.
        ui.reset();
        w->confirmButton()->click();
        EXPECT_EQ(edited, QStringList{QString::fromLatin1(c.program) + u".js"_s});
        EXPECT_EQ(ui.texts(), QStringList{u"S請按確定鈕開始編譯程式!"_s});
        w->closeButton()->click();
        // The next case may use the same program, as the two scr_cabinet cases do, and has to find
        // it missing again.
        QFile::remove(path);
    }
}

} // namespace
