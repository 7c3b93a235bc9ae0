// The adjustment windows "調整處理視窗" of the receivables reports, one table over the members: OK at once opens the
// first layout, each layout choice (an option group, or pdcgpro's check box "印成本") its own; the caption and export
// programs missing are reported and nothing is made; a missing layout is reported; the window stays open.

#include "profitfixture.h"

#include "documents/adjustwindows.h"
#include "framework/basiccontrols.h"
#include "framework/programeditor.h"

#include <QFileInfo>

namespace {

using namespace rectest;

class ReportAdjusters : public ProfitTest
{
protected:
    void SetUp() override
    {
        ProfitTest::SetUp();
        framework::setProgramEditor([this](const QString &path) { m_edited << QFileInfo(path).fileName(); });
    }
    void TearDown() override
    {
        framework::setProgramEditor({});
        ProfitTest::TearDown();
    }
    QStringList confirmed(documents::AdjustWindow *w)
    {
        m_edited.clear();
        w->confirmButton()->click();
        return m_edited;
    }
    QString program(const QString &name) const { return QDir(m_program.filePath(u"prg"_s)).filePath(name + u".js"_s); }
    QStringList m_edited;
};

TEST_F(ReportAdjusters, EachMemberOffersItsWindowsLayoutsAndPrograms)
{
    const struct
    {
        const char *window;
        QStringList layouts; // by choice: the option group's items, or the check box unticked and ticked
        QStringList options; // the option group's captions; empty: none
        bool check = false;  // the check box "印成本" chooses instead
    } members[] = {
        {"pctmde", {u"rpctmdel"_s}, {}},
        {"pctmde3", {u"rpctmde3"_s}, {}},
        {"pctmded", {u"rpctmded"_s, u"rpctmdedt"_s}, {u"明細表"_s, u"總表"_s}},
        {"ptctmde1", {u"rptctmde2"_s, u"rptctmde3"_s}, {u"格式一"_s, u"格式二"_s}},
        {"ptctmde2", {u"rptctmde4"_s, u"rptctmde5"_s}, {u"有小計"_s, u"無小計"_s}},
        {"ptctmde", {u"rptctmde1"_s}, {}},
        {"pprofit", {u"rpprofit"_s}, {}},
        {"pdcgpro", {u"rpdcgpro"_s, u"rpdcgpro2"_s}, {}, true},
        {"pctmtotc", {u"rpctmtotc"_s}, {}},
        {"psaltot1", {u"rpsaltot1"_s, u"rpsaltot2"_s}, {u"顯示成本"_s, u"不顯示成本"_s}},
        {"poutptot", {u"rpoutptot"_s}, {}},
    };
    for (const auto &m : members) {
        const QString window = QString::fromLatin1(m.window);
        SCOPED_TRACE(m.window);
        // Opened under a name in another case, as the print bar may hand it over.
        auto *w = open<documents::AdjustWindow>(u"SCR_"_s + window.toUpper(), {window.toUpper()});
        ASSERT_TRUE(w);
        EXPECT_EQ(w->caption(), u"調整處理視窗"_s);
        EXPECT_EQ(w->items()->buttonCount(), 3);
        EXPECT_EQ(w->items()->button(1)->text(), u"報表格式調整(Report)"_s);
        EXPECT_EQ(confirmed(w), QStringList{m.layouts.first() + u".json"_s}) << "OK at once";
        if (m.check) {
            ASSERT_EQ(w->checks().size(), 1);
            EXPECT_EQ(w->checks().first()->text(), u"印成本"_s);
            w->checks().first()->click();
            EXPECT_EQ(confirmed(w), QStringList{m.layouts.at(1) + u".json"_s});
        } else if (!m.options.isEmpty()) {
            ASSERT_TRUE(w->layouts());
            QStringList captions;
            for (int i = 1; i <= w->layouts()->buttonCount(); ++i)
                captions << w->layouts()->button(i)->text();
            EXPECT_EQ(captions, m.options);
            w->layouts()->button(2)->click();
            EXPECT_EQ(confirmed(w), QStringList{m.layouts.at(1) + u".json"_s});
        } else {
            EXPECT_FALSE(w->layouts());
            EXPECT_TRUE(w->checks().isEmpty());
        }
        // The programs were never made: each reported under its path, nothing opened or made.
        m_ui.reset();
        w->items()->button(2)->click();
        EXPECT_EQ(confirmed(w), QStringList());
        w->items()->button(3)->click();
        EXPECT_EQ(confirmed(w), QStringList());
        EXPECT_EQ(m_ui.texts(), (QStringList{u"S欄位名稱調整檔("_s + program(w->formSetName()) + u"),不存在"_s,
                                             u"S匯出檔("_s + program(u"ex_"_s + window.toUpper()) + u"),不存在"_s}));
        EXPECT_FALSE(QFileInfo::exists(program(u"ex_"_s + window)));
        EXPECT_TRUE(w->isVisible()) << "OK leaves the window open";
        w->release();
    }
}

// A layout the installation lacks is reported when OK opens it, and nothing is created.
TEST_F(ReportAdjusters, AMissingLayoutIsReportedAndNothingIsMade)
{
    const QString layout = m_program.filePath(u"rpt/rpctmtotc.json"_s);
    ASSERT_TRUE(QFile::remove(layout));
    auto *w = open<documents::AdjustWindow>(u"scr_pctmtotc"_s, {u"pctmtotc"_s});
    ASSERT_TRUE(w);
    m_ui.reset();
    EXPECT_EQ(confirmed(w), QStringList());
    EXPECT_EQ(m_ui.texts(), QStringList{u"W報表格式檔不存在:rpt/rpctmtotc.json"_s});
    EXPECT_FALSE(QFileInfo::exists(layout));
    EXPECT_TRUE(w->isVisible());
}

} // namespace
