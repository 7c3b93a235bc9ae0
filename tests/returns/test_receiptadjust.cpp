// The adjustment windows of the return window, its print, the receipt window and its print: each member's caption
// and items, the return layout the report item opens by the return print format read at OK, the program each item
// edits, and the messages of a missing program.

#include "documents/adjustfixture.h"
#include "framework/documentfixture.h"

#include "returns/pcashin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using namespace Qt::StringLiterals;
using documents::AdjustWindow;

class ReceiptAdjust : public adjusttest::AdjustTest<doctest::DocumentTest>
{
protected:
    void SetUp() override
    {
        AdjustTest::SetUp();
        QDir().mkpath(m_program.filePath(u"rpt"_s));
        for (const char16_t *name :
             {u"rpoutbackfmt", u"rpoutbackfmta5", u"rpoutbackfmt300", u"rpoutbackfmts", u"rpcashin"})
            QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + QString::fromUtf16(name) + u".json"_s,
                        m_program.filePath(u"rpt/"_s + QString::fromUtf16(name) + u".json"_s));
    }
    AdjustWindow *open(const QString &name, const QVariantList &args = {})
    {
        for (const documents::AdjustMember &m : returns::adjustMembers())
            if (m.name == name) {
                auto *w = new AdjustWindow(m);
                m_windows.push_back(w);
                EXPECT_TRUE(w->open(args));
                return w;
            }
        ADD_FAILURE() << name.toStdString();
        return nullptr;
    }
    void program(const QString &name)
    {
        QDir().mkpath(m_program.filePath(u"prg"_s));
        QFile f(m_program.filePath(u"prg/"_s + name + u".js"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("var a = 1;\n");
    }
};

TEST_F(ReceiptAdjust, EachMemberOffersItsItemsAndEditsWhatTheyName)
{
    for (const char *p : {"Scr_outpback", "Scr_poutpback", "ex_poutpback", "Scr_cashin", "Scr_pcashin", "ex_pcashin"})
        program(QString::fromLatin1(p));
    const QString screen = u"欄位名稱調整(Screen)"_s;
    const struct
    {
        const char *name, *caption;
        QStringList items;
        int initial;
        QStringList opened; // OK with each item in turn, the chosen one first
    } cases[] = {
        {"scr_outpback",
         "銷退單管理調整劃面",
         {u"銷退單格式調整(Report)"_s, screen},
         1,
         {u"rpoutbackfmt.json"_s, u"Scr_outpback.js"_s}},
        {"scr_poutpback",
         "調整劃面",
         {u"匯出程式調整(Export)"_s, screen},
         2,
         {u"Scr_poutpback.js"_s, u"ex_poutpback.js"_s}},
        {"scr_cashin", "應收沖帳管理調整劃面", {screen, screen}, 1, {u"Scr_cashin.js"_s, u"Scr_cashin.js"_s}},
        {"scr_pcashin",
         "調整處理視窗",
         {u"報表格式調整(Report)"_s, screen, u"匯出程式調整(Export)"_s},
         1,
         {u"rpcashin.json"_s, u"Scr_pcashin.js"_s, u"ex_pcashin.js"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AdjustWindow *w = open(QString::fromLatin1(c.name), {u"pcashin"_s});
        ASSERT_TRUE(w);
        EXPECT_EQ(w->caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(captions(w->items()), c.items);
        EXPECT_EQ(w->items()->value(), c.initial);
        edited.clear();
        ui.reset();
        // OK at once, then each other item.
        w->confirmButton()->click();
        for (int i = 1; i <= c.items.size(); ++i)
            if (i != c.initial) {
                w->items()->button(i)->click();
                w->confirmButton()->click();
            }
        EXPECT_EQ(edited, c.opened);
        EXPECT_TRUE(w->isVisible()) << "OK leaves the member open";
        for (const QString &t : ui.texts())
            EXPECT_EQ(t, u"S請按確定鈕開始編譯程式!"_s);
        w->closeButton()->click();
    }
}

// The return layout by the return print format as it stands when OK is pressed: "3" 尺寸式 opens rpoutbackfmts.
TEST_F(ReceiptAdjust, TheReturnLayoutFollowsThePrintFormatAtOk)
{
    AdjustWindow *w = open(u"scr_outpback"_s);
    ASSERT_TRUE(w);
    const std::pair<const char16_t *, const char *> cases[] = {{u"3", "rpoutbackfmts.json"},
                                                               {u"1", "rpoutbackfmta5.json"},
                                                               {u"2", "rpoutbackfmt300.json"},
                                                               {u"0", "rpoutbackfmt.json"}};
    for (const auto &[format, file] : cases) {
        runtime::Settings::instance().setMark(u'2', 163, 1, QString::fromUtf16(format));
        edited.clear();
        w->confirmButton()->click();
        EXPECT_EQ(edited, QStringList{QString::fromLatin1(file)});
    }
}

// A missing program is reported with its path and nothing is created or edited.
TEST_F(ReceiptAdjust, AMissingProgramIsReported)
{
    const struct
    {
        const char *window;
        int item;
        const char *program, *missing;
    } cases[] = {
        {"scr_outpback", 2, "scr_outpback", "S欄位名稱調整檔("},
        {"scr_poutpback", 1, "ex_poutpback", "S匯出檔("},
        {"scr_cashin", 2, "scr_cashin", "S欄位名稱調整檔("},
        {"scr_pcashin", 3, "ex_pcashin", "S匯出檔("},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        AdjustWindow *w = open(QString::fromLatin1(c.window));
        ASSERT_TRUE(w);
        okWithMissingProgram(w, c.item, QString::fromLatin1(c.program), c.missing);
        w->closeButton()->click();
    }
}

} // namespace
