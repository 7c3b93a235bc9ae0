// The adjustment windows of the sales windows and prints, opened by their registered names as the toolbar's and
// the print bars' adjust buttons open them.

#include "database/rulesfixture.h"
#include "masters/mastersfixture.h"

#include "documents/adjustfixture.h"
#include "sales/saleswindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

using namespace Qt::StringLiterals;
using documents::AdjustWindow;

namespace {

// Tests confirm windows opened by name, then compare `edited`, the file names handed to the
// editor, and `ui`, the messages shown. Both accumulate across presses, so a step that compares
// them exactly must start from emptied ones.
class AdjustWindowsTest : public adjusttest::AdjustTest<masterstest::MastersTest>
{
protected:
    void SetUp() override
    {
        AdjustTest::SetUp();
        sales::registerAdjustWindows();
    }
    // Opening with WriteOnly truncates, so a second call for the same file replaces its text. The
    // file closes when `f` leaves scope, so the text is on disk before a window reads it. A failed
    // ASSERT leaves only this helper, not the calling test.
    void writeProgram(const QString &file, const QByteArray &text)
    {
        QDir().mkpath(programFolder());
        QFile f(QDir(programFolder()).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Every layout a sales or quotation adjustment may open, as valid layouts of the layout folder.
    void writeLayouts()
    {
        const QString rpt = QDir(m_program.path()).filePath(u"rpt"_s);
        QDir().mkpath(rpt);
        const QString model = QStringLiteral(VEZIZ_SOURCE_DIR) + u"/rpt/rpdemo.json"_s;
        // QFile::copy does not overwrite and returns false when the target exists, so this can run
        // only once per layout folder.
        for (const char *name : {"rpoutfmt7", "rpoutfmt7s", "rpoutfmt7w", "rpoutfmt8", "rpoutfmt9", "rpoutfmta4",
                                 "rpoutfmta5", "rpoutfmth2", "rpoutfmts300", "rpquot", "rpquotf"})
            ASSERT_TRUE(QFile::copy(model, QDir(rpt).filePath(QString::fromLatin1(name) + u".json"_s))) << name;
    }
    AdjustWindow *open(const QString &name, const QVariantList &args = {})
    {
        return openNamed<AdjustWindow>(name, args);
    }
};

struct MemberCase
{
    const char *name;
    const char *caption;
    QStringList items;
    // Counted from 1: scr_poutput starts on 2, its screen item, while the others with a report
    // first start on 1.
    int initial;
};

TEST_F(AdjustWindowsTest, EachWindowShowsItsItemsAndStartsOnItsInitialChoice)
{
    const QString report = u"報表格式調整(Report)"_s, screen = u"欄位名稱調整(Screen)"_s,
                  exportItem = u"匯出程式調整(Export)"_s, salesReport = u"銷貨單格式調整(Report)"_s;
    const MemberCase cases[] = {
        {"scr_output", "銷貨單管理調整劃面", {salesReport, screen}, 1},
        {"scr_output1", "銷貨單管理調整劃面", {salesReport, screen}, 1},
        {"scr_quot", "調整視窗", {screen, screen}, 1},
        {"scr_pquot", "調整處理視窗", {report, screen, exportItem}, 1},
        {"scr_poutput", "調整劃面", {exportItem, screen}, 2},
        {"scr_poutput1", "調整劃面", {exportItem, screen}, 2},
        {"scr_pdayoutp", "調整處理視窗", {report, screen, exportItem}, 1},
    };
    for (const MemberCase &c : cases) {
        SCOPED_TRACE(c.name);
        AdjustWindow *w = open(QString::fromLatin1(c.name));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->pcondflag(), framework::CondEditing);
        EXPECT_EQ(captions(w->items()), c.items);
        EXPECT_EQ(w->items()->value(), c.initial);
        // Only the quotation print has the second group; for the other windows `layouts()` is null
        // and must not be used. The std::string makes this a comparison of text rather than of
        // pointers.
        EXPECT_EQ(w->layouts() != nullptr, std::string(c.name) == "scr_pquot");
        EXPECT_TRUE(w->confirmButton()->text().isEmpty());
        w->closeButton()->click();
        EXPECT_FALSE(w->isOpen());
    }
}

// The two marks are one character each; the last two fields are layout names without `.json`.
struct LayoutCase
{
    const char *ruling;   // getmark(256,1)
    const char *format;   // getmark(282,1)
    const char *sales;    // scr_output and scr_pdayoutp
    const char *fiveLine; // scr_output1
};

TEST_F(AdjustWindowsTest, TheReportItemOpensTheLayoutOfThePrintSettings)
{
    writeLayouts();
    // A ruling of 2 wins over the format: format 9 gives rpoutfmta4 with ruling 0 but rpoutfmt7s
    // with ruling 2. Otherwise scr_output1 stays on rpoutfmt7 whatever the format.
    const LayoutCase cases[] = {
        {"0", "0", "rpoutfmt7", "rpoutfmt7"},   {"0", "1", "rpoutfmt7", "rpoutfmt7"},
        {"0", "2", "rpoutfmt8", "rpoutfmt7"},   {"1", "3", "rpoutfmts300", "rpoutfmt7"},
        {"0", "4", "rpoutfmta5", "rpoutfmt7"},  {"0", "5", "rpoutfmt7w", "rpoutfmt7"},
        {"0", "6", "rpoutfmt7", "rpoutfmt7"},   {"0", "7", "rpoutfmth2", "rpoutfmt7"},
        {"0", "8", "rpoutfmt9", "rpoutfmt7"},   {"0", "9", "rpoutfmta4", "rpoutfmt7"},
        {"2", "9", "rpoutfmt7s", "rpoutfmt7s"}, // pre-printed forms, whatever the format
        {"2", "6", "rpoutfmt7s", "rpoutfmt7s"},
    };
    // The windows are opened once, before the marks change, so the loop passes only if each press
    // reads the settings afresh instead of keeping what held at opening.
    AdjustWindow *output = open(u"scr_output"_s);
    AdjustWindow *output1 = open(u"scr_output1"_s);
    AdjustWindow *batch = open(u"scr_pdayoutp"_s, {u"pdayoutp"_s});
    ASSERT_TRUE(output && output1 && batch);
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(std::string(c.ruling) + "/" + c.format);
        rulestest::setMark(u'1', 256, c.ruling);
        rulestest::setMark(u'1', 282, c.format);
        const QStringList sales = *c.sales ? QStringList{QString::fromLatin1(c.sales) + u".json"_s} : QStringList();
        for (AdjustWindow *w : {output, batch}) {
            // Both windows record into the same lists, so what the previous one left would spoil
            // the comparison.
            edited.clear();
            ui.reset();
            w->confirmButton()->click(); // the first item is the report; it may be pressed any number of times
            w->confirmButton()->click();
            // Two presses give the name twice: for ruling 0 and format 2, rpoutfmt8.json followed
            // by rpoutfmt8.json.
            EXPECT_EQ(edited, sales + sales);
            EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u' ').toStdString(); // loaded without a fault
        }
        edited.clear();
        output1->confirmButton()->click();
        EXPECT_EQ(edited, QStringList{QString::fromLatin1(c.fiveLine) + u".json"_s});
    }

    // The quotation print: the second group chooses the ordinary or the photo layout.
    AdjustWindow *quotation = open(u"scr_pquot"_s, {u"pquot"_s});
    ASSERT_TRUE(quotation);
    edited.clear();
    quotation->confirmButton()->click();
    // `edited` is not cleared between the presses, so the final list shows both the layouts and
    // their order: ordinary first, photo second.
    quotation->layouts()->button(2)->click();
    quotation->confirmButton()->click();
    EXPECT_EQ(edited, (QStringList{u"rpquot.json"_s, u"rpquotf.json"_s}));
    // Opening layouts from these windows must leave the sales table untouched.
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM OUTP"_s).toInt(), 0);
}

TEST_F(AdjustWindowsTest, AMissingLayoutIsReportedAndNotCreated)
{
    // Format 9 leads to rpoutfmta4, and `writeLayouts` is not called here, so that file is absent.
    rulestest::setMark(u'1', 282, "9");
    AdjustWindow *w = open(u"scr_output"_s);
    ASSERT_TRUE(w);
    w->confirmButton()->click();
    EXPECT_TRUE(edited.isEmpty());
    // ASSERT rather than EXPECT, because the next line reads the first message.
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts().at(0).contains(u"rpoutfmta4"_s)) << ui.texts().at(0).toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(m_program.path()).filePath(u"rpt/rpoutfmta4.json"_s)));
}

struct ProgramCase
{
    const char *window;
    QVariantList args;
    int item;            // the option confirmed
    const char *program; // the program it edits
    const char *missing; // the head of the message when that program is missing
};

TEST_F(AdjustWindowsTest, ProgramItemsEditAndCompileAnExistingProgramAndReportAMissingOne)
{
    const char *screen = "S欄位名稱調整檔(";
    const char *exportLead = "S匯出檔(";
    // A screen item edits the program named like its window; an export item puts `ex_` in place of
    // `scr_`, so scr_pquot's item 3 edits ex_pquot. Both items of scr_quot lead to the same
    // program.
    const ProgramCase cases[] = {
        {"scr_output", {}, 2, "scr_output", screen},
        {"scr_output1", {}, 2, "scr_output1", screen},
        {"scr_quot", {}, 1, "scr_quot", screen},
        {"scr_quot", {}, 2, "scr_quot", screen},
        {"scr_pquot", {u"pquot"_s}, 2, "scr_pquot", screen},
        {"scr_pquot", {u"pquot"_s}, 3, "ex_pquot", exportLead},
        {"scr_poutput", {u"other"_s}, 1, "ex_poutput", exportLead}, // the argument is not used
        {"scr_poutput", {}, 2, "scr_poutput", screen},
        {"scr_poutput1", {}, 1, "ex_poutput1", exportLead},
        {"scr_pdayoutp", {u"pdayoutp"_s}, 2, "scr_pdayoutp", screen},
        {"scr_pdayoutp", {u"pdayoutp"_s}, 3, "ex_pdayoutp", exportLead},
    };
    for (const ProgramCase &c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.program);
        const QString program = QString::fromLatin1(c.program);
        AdjustWindow *w = open(QString::fromLatin1(c.window), c.args);
        ASSERT_TRUE(w);
        // The presses below choose no item themselves, so they depend on this step leaving
        // `c.item` selected.
        okWithMissingProgram(w, c.item, program, c.missing);

        // Present (found without regard to case): edited, then the notice and the compile.
        const QString file = program.left(1).toUpper() + program.mid(1) + u".js"_s;
        // The file is stored as Scr_output.js for the program scr_output, so on a case-sensitive
        // file system an exact name match would miss it.
        writeProgram(file, "var caption = 1;\n");
        ui.reset();
        w->confirmButton()->click();
        EXPECT_EQ(edited, QStringList{file});
        // Exactly one message: a program that compiles adds nothing after the notice.
        EXPECT_EQ(ui.texts(), QStringList{u"S請按確定鈕開始編譯程式!"_s});

        // A fault is reported with the line; the window stays open for another go.
        writeProgram(file, "var a = 1;\nvar b = ;\n");
        ui.reset();
        w->confirmButton()->click();
        // The notice comes first again, then the fault.
        ASSERT_EQ(ui.texts().size(), 2);
        EXPECT_TRUE(ui.texts().at(1).startsWith(u'W')) << ui.texts().at(1).toStdString();
        EXPECT_TRUE(ui.texts().at(1).contains(u":2:"_s)) << ui.texts().at(1).toStdString();
        EXPECT_TRUE(w->isOpen());
        w->closeButton()->click();
        // The next case may need the same program to be missing, as the second scr_quot case does.
        QFile::remove(QDir(programFolder()).filePath(file));
    }
}

TEST_F(AdjustWindowsTest, TheSalesWindowsAdjustButtonOpensItModallyOverTheOpener)
{
    // As a document toolbar's adjust button does: "Scr_" + the window's name, no arguments, waiting for it.
    writeProgram(u"Scr_output.js"_s, "var a = 1;\n");
    doctest::DocWindow *opener = openWindow();
    bool shown = false;
    // The timer must be set before `callWindow`, which does not return until the window closes.
    // The lambda runs inside that wait, finds the window by name, and its final click on the close
    // button lets the call return. Capturing `shown` by reference is sound because the test is
    // still inside the call.
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<AdjustWindow *>(framework::stdforms::openWindow(u"scr_output"_s));
        ASSERT_TRUE(w);
        shown = w->isModalWindow();
        w->items()->button(2)->click();
        w->confirmButton()->click();
        w->closeButton()->click();
    });
    // The name is given with a capital S, while the lambda looks for `scr_output`; both must reach
    // the same window.
    framework::callWindow(u"Scr_output"_s, {}, opener);
    EXPECT_TRUE(shown);
    EXPECT_EQ(edited, QStringList{u"Scr_output.js"_s});
}

} // namespace
