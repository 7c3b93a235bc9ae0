/*
 * Exercises the report output code from the print bar to the finished file. A fixture sets up a
 * program folder with one layout, a session with twenty rows and a report printer that writes to a
 * PDF; tests hand these to the output procedures through a shared ReportCall. Results are read
 * back from the files written, with pdfinfo, pdftotext and unzip as outside witnesses, and from
 * the recorded messages and notices. Windows that block their caller are answered by callbacks
 * registered with whenOpen, so each registration has to come before the call that opens the
 * window.
 */
#include "formtestsupport.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/filechooser.h"
#include "framework/mainframe.h"
#include "framework/programeditor.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "report/renderer.h"
#include "runtime/activitylog.h"
#include "runtime/env.h"
#include "runtime/mail.h"
#include "runtime/settings.h"
#include "runtime/tables.h"
#include "support/datafolder.h"
#include "support/fakemessageui.h"
#include "support/keyboard.h"
#include "support/runtimestate.h"
#include "support/toolbox.h"
#include "support/whenopen.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;
using framework::stdforms;

// GoogleTest finds this printer by argument-dependent lookup, which searches the namespace QString
// belongs to. It therefore stands in the global namespace; inside the unnamed one below it would
// not be found that way and failures would print QString badly.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A layout of 5 mm lines on a page that holds nine of them below a 5 mm page header.
const QByteArray kLayout = R"({
  "page": {"width": 100, "height": 60, "margins": {"left": 5, "top": 5, "right": 5, "bottom": 5}},
  "variables": [{"name": "tot", "kind": "sum", "expr": "amount"}],
  "bands": [
    {"type": "pageHeader", "height": 5, "objects": [
      {"type": "field", "x": 0, "y": 0, "width": 90, "height": 5, "expr": "'第' + _pageno + '頁/共' + nTotpage + '頁'"}]},
    {"type": "detail", "height": 5, "objects": [
      {"type": "field", "x": 0, "y": 0, "width": 40, "height": 5, "expr": "goodname"},
      {"type": "field", "x": 50, "y": 0, "width": 40, "height": 5, "expr": "amount", "format": "0.00"}]},
    {"type": "summary", "height": 5, "objects": [
      {"type": "field", "x": 0, "y": 0, "width": 40, "height": 5, "expr": "'合計' + tot"}]}
  ]
})";

using testsupport::whenOpen;

// A name that is not found is recorded as a failure but null is still returned, because the fatal
// ASSERT macros cannot be used in a function that returns a value. Callers use the pointer at
// once, so the name has to exist in the window passed.
QPushButton *buttonOf(QWidget *w, const QString &name)
{
    QPushButton *b = w->findChild<QPushButton *>(name);
    EXPECT_NE(b, nullptr) << name.toStdString();
    return b;
}

// Asks pdfinfo for the page count. The result is -1 when its output has no "Pages:" line, which is
// also what a file that does not exist gives; tests use that to show that nothing was printed.
int pdfPages(const QString &file)
{
    QProcess p;
    p.start(u"pdfinfo"_s, {file});
    p.waitForFinished(20000);
    // The label is six characters long, so mid(6) leaves the padded number: "Pages:   3" becomes
    // "3" after trimming.
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(u"Pages:"_s))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// A report window: a print bar whose run hook hands the rows to xReport2, as every report window does.
class ReportWindow : public stdforms
{
public:
    // The form name ptest matters to the tests: the export button derives the program name
    // ex_ptest from it.
    explicit ReportWindow(engine::DataSession *session) : stdforms(u"ptest"_s)
    {
        setCaption(u"測試報表"_s);
        useSession(session);
        auto *v = new QVBoxLayout(this);
        bar = new framework::prtseter(this);
        // The bar's name decides how rights take effect. Under this name a denied button is
        // already hidden once the window has opened; under prtseter3, used by a later test, it
        // stays visible until it takes the focus.
        bar->setObjectName(u"prtseter1"_s);
        bar->setLayouts({u"rptest"_s});
        v->addWidget(bar);
        // The hook only records its arguments and prints nothing, so a test of the bar sees
        // exactly what a click would have asked for.
        bar->setRunHook([this](int mode, int first, int last, const QString &program) {
            calls << u"%1,%2,%3,%4"_s.arg(mode).arg(first).arg(last).arg(program);
            busyDuringCall = bar->busyPicture()->isVisible();
        });
    }
    // A child of the window and deleted with it, so it must not be used once the window's deferred
    // deletion has run.
    framework::prtseter *bar;
    // One entry for each hook call, in order, as mode, first page, last page and program. It is
    // not cleared between clicks.
    QStringList calls;
    // Sampled while the hook runs, since the busy picture is hidden again by the time the click
    // returns. It holds the value of the latest call.
    bool busyDuringCall = false;
};

// Common ground for the tests that need data. Each test gets its own folder, database and session,
// but the settings, the report printer and the framework's hooks are reached through global
// functions, so SetUp gives them known values and TearDown takes back the hooks it knows of.
class ReportOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Layouts are read from rpt, programs from prg, and generated files go to tmp. A fatal
        // failure here keeps GoogleTest from running the test body on a half-built fixture.
        ASSERT_TRUE(testsupport::useProgramFolder(m_program, {"tmp", "rpt", "prg"}));
        // Fixed starting values for the switches, so that a test changes just those it is about.
        // It has to do so before the window or procedure that reads them is used.
        runtime::Settings::instance().setMark(u'1', 104, 1, u"0"_s);
        runtime::Settings::instance().setMark(u'0', 97, 1, u" "_s);
        runtime::Settings::instance().setMark(u'1', 40, 1, u"0"_s);
        runtime::Settings::instance().setMark(u'1', 112, 1, u" "_s);
        writeFile(u"rpt/rptest.json"_s, kLayout);
        m_session = std::make_unique<engine::DataSession>(m_data.db(), u"rpt"_s);
        // The cursor is later found under the alias rows, the last part of the table's path.
        engine::TableCursor *c = runtime::createdbf(*m_session, m_program.filePath(u"tmp/rows"_s),
                                                    {u"goodname C(20)"_s, u"amount N(10,2)"_s});
        ASSERT_NE(c, nullptr);
        // The numbers are chosen to be checked by hand. Twenty rows at nine a page fill pages of
        // 9, 9 and 2 with the summary after them, so three pages in all, and the amounts 1 to 20
        // add up to 210.
        for (int i = 1; i <= 20; ++i)
            c->append({u"貨品%1"_s.arg(i), QVariant::fromValue(engine::Decimal::fromInt(i))});
        c->first();
        // A plain pointer: the session stays owned by m_session and has to outlive every use of
        // call.
        call.session = m_session.get();
        call.alias = u"rows"_s;
        framework::registerReportWindows();
        // Records the file instead of starting a desktop program, and reports success. It captures
        // the fixture, so it must be removed before the fixture is destroyed.
        framework::setDesktopOpener([this](const QString &f) {
            opened << f;
            return true;
        });
        pdf = m_program.filePath(u"printed.pdf"_s);
        // The report printer is one shared object, and a test may point it elsewhere or at a
        // folder that does not exist. Setting format and file name again before each test keeps
        // that from reaching the next one.
        framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
        framework::reportPrinter().setOutputFileName(pdf);
    }
    void TearDown() override
    {
        // The functions installed by SetUp and by the tests capture the fixture or local
        // variables. They are cleared while the fixture still exists, so that no later call
        // reaches a dead object.
        framework::setDesktopOpener({});
        framework::setProgramEditor({});
        framework::setPageSetupRunner({});
        // After a page set-up, reports use the chosen paper instead of the layout's. Without this
        // call that choice could carry over into the next test's page counts.
        framework::setPaperFromLayouts();
        framework::setFileChooser(nullptr);
        // Released windows wait for a deferred deletion. Running it now destroys them while the
        // session they were given is still alive; the members go only after TearDown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Writes a file below the program folder and replaces what was there. The file is closed on
    // return, so a program or layout written this way can be read by the next call. A failed open
    // ends only this helper, not the test that called it.
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(m_program.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString path(const QString &name) const { return m_program.filePath(name); }

    // The order of these members counts, as they are destroyed from the last to the first: the
    // session goes before the data folder whose database it uses, and the runtime state goes last.
    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi ui;
    QTemporaryDir m_program;
    testsupport::TempDataFolder m_data;
    std::unique_ptr<engine::DataSession> m_session;
    framework::ReportCall call;
    QStringList opened;
    QString pdf;
};

} // namespace

// --- the print bar ---------------------------------------------------------------------------------------

TEST_F(ReportOutputTest, ThePrintBarTurnsEachButtonIntoOneHookCall)
{
    // The window is not owned by the test's pointer. It goes away through its exit button or
    // release(), followed by the deferred deletion.
    auto *w = new ReportWindow(m_session.get());
    ASSERT_TRUE(w->open());
    for (const char16_t *name : {u"prtbtn", u"prvbtn", u"trsbtn", u"exportbtn"})
        QTest::mouseClick(w->bar->button(QString::fromUtf16(name)), Qt::LeftButton);
    // Print, preview, convert and export arrive as modes 1, 2, 3 and 6. The pages 0,0 ask for the
    // whole report, and of these four only export passes a program, ex_ followed by the form name.
    EXPECT_EQ(w->calls, (QStringList{u"1,0,0,"_s, u"2,0,0,"_s, u"3,0,0,"_s, u"6,0,0,ex_ptest"_s}));
    EXPECT_TRUE(w->busyDuringCall);
    EXPECT_FALSE(w->bar->busyPicture()->isVisible());
    EXPECT_EQ(w->bar->button(u"prtbtn"_s)->text(), u"印表列印(&W)"_s);
    EXPECT_EQ(w->bar->button(u"prtbtn"_s)->toolTip(), u"按左鍵列印至印表機,按右鍵可選擇列印頁數"_s);
    // Leaving is logged with the window's caption when the activity log is on and exists.
    runtime::Settings::instance().setMark(u'1', 104, 1, u"1"_s);
    ASSERT_TRUE(runtime::Crtqvlog());
    QTest::mouseClick(w->bar->button(u"exitbtn"_s), Qt::LeftButton);
    // The pointer can still be read here, because leaving marks the window as released and the
    // object itself waits for the deferred deletion.
    EXPECT_TRUE(w->isReleased());
    EXPECT_EQ(runtime::activityLogRows(), 1);
}

// Puts several independent reasons for hiding a button into one window. The switches and the
// rights are in place before the window opens, and open({14, 66}) names the same pair the rights
// were stored under.
TEST_F(ReportOutputTest, SwitchesAndRightsHideButtonsAndEnglishCaptionsKeepTheirKeys)
{
    runtime::Settings::instance().setMark(u'0', 97, 1, u"!"_s);
    runtime::Settings::instance().setMark(u'1', 111, 1, u"1"_s);
    runtime::Settings::instance().setMark(u'1', 108, 1, u"!"_s);
    runtime::Settings::instance().setMark(u'1', 40, 1, u"1"_s);
    // The leading blank makes the trimming visible. Trimmed, the second flag is "0" and print is
    // hidden; untrimmed, the "0" would be the third character and preview would be hidden instead,
    // which the checks below would catch.
    runtime::env().setUr(14, 66, u" 1011111111"_s); // trimmed: flag 2 (print) is "0"
    auto *w = new ReportWindow(m_session.get());
    ASSERT_TRUE(w->open({14, 66}));
    const QStringList captions{u"Print(&W)"_s,      u"Preview(&V)"_s, u"Convert(&T)"_s, u"Print Set(&X)"_s,
                               u"DataExprot(&E)"_s, u"Modify(&G)"_s,  u"Exit(&H)"_s};
    const QStringList names{u"prtbtn"_s,    u"prvbtn"_s,    u"trsbtn"_s, u"prtsetbtn"_s,
                            u"exportbtn"_s, u"prgsetbtn"_s, u"exitbtn"_s};
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(w->bar->button(names.at(i))->text(), captions.at(i));
    // isHidden asks for the button's own state, so the answer does not depend on whether the
    // window around it is on the screen.
    EXPECT_TRUE(w->bar->button(u"prtbtn"_s)->isHidden());    // rights flag 2
    EXPECT_TRUE(w->bar->button(u"prgsetbtn"_s)->isHidden()); // 1/111 "1"
    EXPECT_TRUE(w->bar->button(u"exportbtn"_s)->isHidden()); // 1/108 "!"
    EXPECT_FALSE(w->bar->button(u"prvbtn"_s)->isHidden());
    w->release();
}

// The other way of applying rights: the denied button is still there after opening and disappears
// when it takes the focus.
TEST_F(ReportOutputTest, ABarOfAnotherNameTestsARightWhenItsButtonTakesTheFocus)
{
    runtime::Settings::instance().setMark(u'1', 40, 1, u"1"_s);
    runtime::env().setUr(14, 66, u"1101111111"_s); // flag 3 (preview) is "0"
    auto *w = new ReportWindow(m_session.get());
    // Renamed before open, so that the bar already has its other name when the rights are applied.
    w->bar->setObjectName(u"prtseter3"_s);
    ASSERT_TRUE(w->open({14, 66}));
    // Focus events are delivered only in the active window. Without this wait setFocus might have
    // no effect yet and the check would test nothing.
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QPushButton *preview = w->bar->button(u"prvbtn"_s);
    EXPECT_FALSE(preview->isHidden());
    preview->setFocus();
    // Lets the pending events run, so that the bar has dealt with the focus change before its
    // result is read.
    fwtest::settle();
    EXPECT_TRUE(preview->isHidden());
    EXPECT_FALSE(preview->isEnabled());
    // The counterpart: the rights text holds a single "0", so another button may take the focus
    // and stays.
    w->bar->button(u"trsbtn"_s)->setFocus();
    fwtest::settle();
    EXPECT_FALSE(w->bar->button(u"trsbtn"_s)->isHidden());
    w->release();
}

// Runs the page range window through its ways of being answered and compares the hook calls that
// result. An empty list means that the answer cancelled printing.
TEST_F(ReportOutputTest, ThePageRangeRightClickCallsTheHookWithThePagesTyped)
{
    struct Case
    {
        const char *name;
        // Runs inside the open range window and has to close it, since the right-click returns
        // only after that.
        std::function<void(stdforms *)> answer;
        QStringList calls;
    };
    // Builds an answer that picks the range option, checks the offered 1-100 and types its own
    // text. The text is captured by value because the answer runs long after the argument is gone;
    // an empty text leaves the field cleared.
    auto typed = [](const QString &text) {
        return [text](stdforms *p) {
            p->findChild<QRadioButton *>(u"Option2"_s)->click();
            auto *t = p->findChild<QLineEdit *>(u"Text1"_s);
            EXPECT_EQ(t->text().trimmed(), u"1-100"_s);
            t->clear();
            QTest::keyClicks(t, text);
            buttonOf(p, u"Command1"_s)->click();
        };
    };
    // Enter on a button reached by Tab presses that button (the window's Enter for its OK gives way to it).
    auto enterOn = [](const QString &button) {
        return [button](stdforms *p) {
            // At most eight steps, so a button that Tab cannot reach ends in the failed check
            // below instead of an endless loop.
            for (int i = 0; i < 8 && testsupport::focused() != buttonOf(p, button); ++i)
                testsupport::key(Qt::Key_Tab);
            ASSERT_EQ(testsupport::focused(), buttonOf(p, button));
            testsupport::key(Qt::Key_Return);
        };
    };
    // The bar passes on what was typed: 5 alone becomes 5,0 and 9 to 5 stays 9,5, with any
    // ordering left to the receiver. A cleared field counts as the whole report. Note the
    // difference between leaving by cancel or Escape, which prints nothing, and the close box,
    // which prints everything.
    const Case cases[] = {
        {"confirm at once", [](stdforms *p) { buttonOf(p, u"Command1"_s)->click(); }, {u"1,0,0,"_s}},
        {"Enter on the confirm button", enterOn(u"Command1"_s), {u"1,0,0,"_s}},
        {"Enter on the cancel button", enterOn(u"Command2"_s), {}},
        {"range option confirmed",
         [](stdforms *p) {
             p->findChild<QRadioButton *>(u"Option2"_s)->click();
             buttonOf(p, u"Command1"_s)->click();
         },
         {u"1,1,100,"_s}},
        {"range, then all",
         [](stdforms *p) {
             p->findChild<QRadioButton *>(u"Option2"_s)->click();
             p->findChild<QRadioButton *>(u"Option1"_s)->click();
             buttonOf(p, u"Command1"_s)->click();
         },
         {u"1,0,0,"_s}},
        {"5 to 9", typed(u"00005-00009"_s), {u"1,5,9,"_s}},
        {"5 alone", typed(u"5"_s), {u"1,5,0,"_s}},
        {"9 to 5", typed(u"00009-00005"_s), {u"1,9,5,"_s}},
        {"cleared", typed(QString()), {u"1,0,0,"_s}},
        {"cancel", [](stdforms *p) { buttonOf(p, u"Command2"_s)->click(); }, {}},
        {"escape", [](stdforms *p) { QTest::keyClick(p, Qt::Key_Escape); }, {}},
        {"close box", [](stdforms *p) { p->close(); }, {u"1,0,0,"_s}},
    };
    for (const Case &c : cases) {
        // A new window for every case, because calls would otherwise still hold the entries of the
        // case before.
        auto *w = new ReportWindow(m_session.get());
        ASSERT_TRUE(w->open());
        whenOpen(u"getppage"_s, [&](stdforms *p) {
            EXPECT_EQ(p->caption(), u"列印頁數選擇視窗"_s);
            c.answer(p);
        });
        // The event is built by hand because QTest's mouse clicks send press and release only and
        // do not produce a context menu event.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
        QApplication::sendEvent(w->bar->button(u"prtbtn"_s), &menu);
        EXPECT_EQ(w->calls, c.calls) << c.name;
        EXPECT_FALSE(w->isReleased()) << c.name;
        w->release();
        // Removes this case's window now, so that windows do not pile up until TearDown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The installed editor plays the user: it overwrites the file it is given and reports success,
// after which the framework has to check the result. The same is done once for a layout and once
// for a program.
TEST_F(ReportOutputTest, TheAdjustButtonOpensTheStandardAdjustmentAndReportsTheLayoutsFirstFault)
{
    auto *w = new ReportWindow(m_session.get());
    ASSERT_TRUE(w->open());
    // The new layout has its unknown object type on the fourth line, counted by the line breaks in
    // the text, and the message has to name that line.
    framework::setProgramEditor([this](const QString &file) {
        EXPECT_EQ(file, path(u"rpt/rptest.json"_s));
        writeFile(u"rpt/rptest.json"_s, "{\n \"bands\": [\n  {\"type\": \"detail\", \"height\": 5,\n"
                                        "   \"objects\": [{\"type\": \"bogus\"}]}\n ]\n}");
        return true;
    });
    whenOpen(u"scr_stdrpt"_s, [](stdforms *a) {
        buttonOf(a, u"rptbtn"_s)->click();
        buttonOf(a, u"exitbtn"_s)->click();
    });
    QTest::mouseClick(w->bar->button(u"prgsetbtn"_s), Qt::LeftButton);
    // The letter ahead of each recorded text tells the kind of message: W for a warning, S for a
    // completed task, Y for a question.
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_EQ(ui.texts().at(0), u"W報表格式檔有誤,請修正:rpt/rptest.json:4: unknown object type \"bogus\""_s);
    // A program with a syntax error is reported with its line too.
    framework::setProgramEditor([this](const QString &file) {
        EXPECT_TRUE(file.endsWith(u"prg/ex_ptest.js"_s));
        // The second line does not parse, hence the ":2:" in the message and the false result.
        writeFile(u"prg/ex_ptest.js"_s, "var a = 1;\nvar b = ;\n");
        return true;
    });
    EXPECT_FALSE(framework::adjustProgram(u"ex_ptest"_s));
    EXPECT_TRUE(ui.texts().last().startsWith(u"W程式有誤,請修正:prg/ex_ptest.js:2: "_s))
        << ui.texts().last().toStdString();
    w->release();
}

// --- xReport2 --------------------------------------------------------------------------------------------------

TEST_F(ReportOutputTest, PrintingCountsThePagesAndPrintsTheRange)
{
    // One call of xReport2 with its total, switch and range, and what must then be on paper.
    struct Case
    {
        // The value given as nTotpage. With the switch blank, -1 has the pages counted, while 25
        // and -3 appear in the header just as given. With the switch at "2" the given 25 gives way
        // to the counted 3. An invalid value stands for one that is not set at all.
        QVariant totpage;
        QString mark112;
        // A 0 in either place prints every page, so 2,0 and 5,0 both give three pages. A reversed
        // range is put in order: 3,2 prints pages 2 and 3. A range beyond the last page prints
        // nothing.
        int first, last;
        int printedPages;
        QString header; // of the first printed page
    };
    // 20 lines, 9 a page: three pages (the summary on the third).
    const Case cases[] = {
        {-1, u" "_s, 0, 0, 3, u"第1頁/共3頁"_s},  {25, u" "_s, 0, 0, 3, u"第1頁/共25頁"_s},
        {25, u"2"_s, 2, 0, 3, u"第1頁/共3頁"_s},  {-3, u" "_s, 3, 2, 2, u"第2頁/共-3頁"_s},
        {QVariant(), u" "_s, 5, 6, 0, QString()}, {u"x"_s, u"1"_s, 0, 3, 3, u"第1頁/共3頁"_s},
        {-1, u" "_s, 5, 0, 3, u"第1頁/共3頁"_s},  {-1, u" "_s, 2, 2, 1, u"第2頁/共3頁"_s},
    };
    for (const Case &c : cases) {
        runtime::Settings::instance().setMark(u'1', 112, 1, c.mark112);
        // The call is shared by all cases and a counted total is stored back into it, so the
        // values of the case before must go first.
        call.values.clear();
        if (c.totpage.isValid())
            call.values.insert(u"nTotpage"_s, c.totpage);
        // Without this the case that prints nothing would find the file of the case before and
        // count its pages.
        QFile::remove(pdf);
        framework::xReport2(call, 1, u"rptest"_s, c.first, c.last);
        if (c.printedPages == 0) {
            // Pages 5 to 6 of a three-page report: nothing to print.
            EXPECT_EQ(pdfPages(pdf), -1);
            continue;
        }
        EXPECT_EQ(pdfPages(pdf), c.printedPages) << c.first << "-" << c.last;
        // "-l 1" stops after the first printed page and "-" sends the text to standard output, so
        // a header on a later page cannot satisfy the check.
        QProcess text;
        text.start(u"pdftotext"_s, {u"-l"_s, u"1"_s, pdf, u"-"_s});
        text.waitForFinished(20000);
        EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(c.header)) << c.header.toStdString();
    }
    // The wait notice, and no count file left behind.
    EXPECT_EQ(ui.notices().first().text, u"報表資料整理中,請稍後!...."_s);
    EXPECT_EQ(QDir(path(u"tmp"_s)).entryList({u"*.vrp"_s}, QDir::Files), QStringList());
}

TEST_F(ReportOutputTest, ALayoutPrintsIntoAPdfFileWithoutADialog)
{
    // No window callback is registered here, so the conversion has to finish without asking
    // anything.
    EXPECT_TRUE(framework::bz_rpt2pdf(call, u"BZ"_s, u"rptest"_s, path(u"bz.pdf"_s)));
    EXPECT_EQ(pdfPages(path(u"bz.pdf"_s)), 3);
    // A printer name that is not taken for a PDF printer gives false, a message with that name,
    // and no file.
    EXPECT_FALSE(framework::bz_rpt2pdf(call, u"HP LaserJet"_s, u"rptest"_s, path(u"hp.pdf"_s)));
    EXPECT_EQ(ui.texts(), QStringList{u"W不是PDF印表機:HP LaserJet"_s});
    EXPECT_FALSE(QFile::exists(path(u"hp.pdf"_s)));
}

TEST_F(ReportOutputTest, AMissingLayoutOrAFailingPrinterIsReportedByName)
{
    framework::xReport2(call, 1, u"rpnone"_s);
    // A PDF cannot be created in a folder that does not exist, which stands in for a printer that
    // fails. The earlier call with the unknown layout must not keep this one from being tried.
    framework::reportPrinter().setOutputFileName(path(u"no/such/folder/x.pdf"_s));
    framework::xReport2(call, 1, u"rptest"_s);
    ASSERT_EQ(ui.texts().size(), 2);
    EXPECT_EQ(ui.texts().at(0), u"W報表格式檔不存在:rpt/rpnone.json"_s);
    EXPECT_TRUE(ui.texts().at(1).startsWith(u"W列印失敗,請檢查印表機:"_s)) << ui.texts().at(1).toStdString();
}

// Follows one export program through its life: not there, declined; not there, created from the
// template; there, and run. The steps build on each other and cannot be reordered.
TEST_F(ReportOutputTest, DataExportRunsTheProgramOrOffersTheRawExportOrANewProgram)
{
    // The template that is copied when the user has a program made. It does no more than call the
    // raw export.
    writeFile(u"prg/stdrptexport.js"_s, "stdrptexport();\n");
    // No program, No and No: nothing.
    ui.answer({runtime::AnswerNo, runtime::AnswerNo});
    // The two answers are used up in order: the first question offers the raw export, the second
    // offers to create the program.
    framework::xReport2(call, 6, u"rptest"_s, 0, 0, u"ex_ptest"_s);
    EXPECT_EQ(ui.texts(), (QStringList{u"Y匯出格式檔未製作,檔名:ex_ptest.js  !以原始資料匯出EXCEL"_s,
                                       u"Y自動產生匯出格式檔:ex_ptest.js"_s}));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(ui.notices().isEmpty()); // no wait notice and no count for an export
    // No and Yes: the template is copied under the program's name, nothing exported now.
    ui.reset();
    ui.answer({runtime::AnswerNo, runtime::AnswerYes});
    framework::xReport2(call, 6, u"rptest"_s, 0, 0, u"ex_ptest"_s);
    EXPECT_EQ(ui.texts().last(), u"S自生匯出格式檔:prg/ex_ptest.* 已完成,修改格式請至調整功能修改"_s);
    EXPECT_TRUE(QFile::exists(path(u"prg/ex_ptest.js"_s)));
    EXPECT_TRUE(opened.isEmpty());
    // Now the program runs: the raw CSV is written and opened.
    ui.reset();
    // The same call as before, but now the program exists, so no question is asked.
    framework::xReport2(call, 6, u"rptest"_s, 0, 0, u"ex_ptest"_s);
    EXPECT_TRUE(ui.texts().isEmpty());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.at(0).endsWith(u".csv"_s));
    // A program of its own reads the window's values and the work cursor.
    writeFile(u"prg/ex_pown.js"_s,
              "var c = work(); c.last(); setValue('lastGood', c.goodname.trim() + '/' + value('cTitle'));\n");
    call.setValue(u"cTitle"_s, u"月報"_s);
    framework::xReport2(call, 6, u"rptest"_s, 0, 0, u"ex_pown"_s);
    // The program stored lastGood and the test reads lastgood, so the names of values are found
    // without regard to case. The text holds the twentieth row because the program moved to the
    // last one.
    EXPECT_EQ(call.value(u"lastgood"_s).toString(), u"貨品20/月報"_s);
    // excelopen opens the file the export wrote, and nothing else: not a program, not a path that leads
    // out of the temporary folder, not a link to another file.
    const QString exported = opened.at(0);
    // Cleared after the path was copied, so that the list afterwards holds only what excelopen let
    // through.
    opened.clear();
    // The link lies in the temporary folder and ends in .csv, so neither its place nor its name
    // gives it away; only the file it leads to does.
    QFile::link(u"/bin/sh"_s, path(u"tmp/sheet.csv"_s));
    writeFile(u"prg/ex_open.js"_s, "excelopen(value('target'));\n");
    const QString targets[] = {exported, u"/bin/sh"_s, path(u"tmp/../prg/ex_open.js"_s), path(u"tmp/sheet.csv"_s),
                               QString()};
    for (const QString &target : targets) {
        ui.reset();
        call.setValue(u"target"_s, target);
        framework::xReport2(call, 6, u"rptest"_s, 0, 0, u"ex_open"_s);
    }
    EXPECT_EQ(opened, QStringList{QFileInfo(exported).canonicalFilePath()});
    // The messages are reset before each target, so this one belongs to the last, the empty name.
    EXPECT_EQ(ui.texts().size(), 1);
}

// Texts that a spreadsheet would take for a formula must arrive as text, while numbers remain
// numbers and the usual CSV quoting still holds.
TEST_F(ReportOutputTest, TheRawCsvKeepsFormulaTextsAsText)
{
    engine::TableCursor *c =
        runtime::createdbf(*m_session, path(u"tmp/csvrows"_s), {u"code C(10)"_s, u"note C(20)"_s, u"amt N(8,2)"_s});
    ASSERT_NE(c, nullptr);
    const QStringList notes{u"=1+1"_s, u"+SUM(A1)"_s, u"-2+3"_s, u"@cmd"_s, u"a,b"_s, u"說\"明"_s, u"plain"_s};
    // The amount is -150 with two decimals, so -1.50. It begins with a minus sign as the note
    // "-2+3" does, yet is expected without quotes or apostrophe, because it comes from a numeric
    // column.
    for (const QString &n : notes)
        c->append({u"A1"_s, n, QVariant::fromValue(engine::Decimal(-150, 2))});
    call.alias = u"csvrows"_s;
    const QString file = framework::stdrptexport(call);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(file.startsWith(path(u"tmp/"_s)));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The byte order mark is removed first, as it would otherwise stick to the first column name.
    // Lines end in CR LF.
    const QStringList lines = QString::fromUtf8(f.readAll()).remove(QChar(0xFEFF)).split(u"\r\n"_s);
    EXPECT_EQ(lines.at(0), u"code,note,amt"_s);
    // A note beginning with =, +, - or @ gets an apostrophe in front and is quoted. A comma only
    // calls for quotes, a quote inside is doubled, and a plain text is left alone.
    const QStringList want{u"A1,\"'=1+1\",-1.50"_s, u"A1,\"'+SUM(A1)\",-1.50"_s, u"A1,\"'-2+3\",-1.50"_s,
                           u"A1,\"'@cmd\",-1.50"_s, u"A1,\"a,b\",-1.50"_s,       u"A1,\"說\"\"明\",-1.50"_s,
                           u"A1,plain,-1.50"_s};
    // Just the seven rows after the heading; the empty piece that the last line end leaves behind
    // is not compared.
    EXPECT_EQ(lines.mid(1, 7), want);
    EXPECT_EQ(opened, QStringList{file});
    // The notice says where the file is.
    ASSERT_FALSE(ui.notices().isEmpty());
    EXPECT_EQ(ui.notices().last().text, u"檔案已存於:"_s + QFileInfo(file).absoluteFilePath());
}

// --- the preview and export window ------------------------------------------------------------------------

TEST_F(ReportOutputTest, ThePreviewWindowConvertsPrintsAndMakesPictures)
{
    call.values.insert(u"nTotpage"_s, -1);
    // Filled from inside the preview callback. Checked at the end, it shows that the callback ran
    // through to its last step, which the checks inside could not show if the window had not
    // opened.
    QStringList steps;
    // The whole session with the window takes place in this callback, since xReport2 below returns
    // only after the preview is closed. Further windows are answered by callbacks nested in it,
    // each registered just before its button is clicked.
    whenOpen(u"qvpreview"_s, [&](stdforms *pw) {
        auto *w = static_cast<framework::qvpreview *>(pw);
        EXPECT_EQ(w->caption(), u"報表預覽器 V1.0"_s);
        EXPECT_EQ(w->view()->document().pages.size(), 3);
        // PDF of pages 2 to 3: the dialog's default name, the range, a notice with the range.
        whenOpen(u"frmoptions"_s, [&](stdforms *o) {
            EXPECT_EQ(o->caption(), u"轉檔處理視窗"_s);
            EXPECT_EQ(o->findChild<QComboBox *>(u"Combo1"_s)->currentText(), u"PDF"_s);
            EXPECT_FALSE(o->findChild<QComboBox *>(u"Combo1"_s)->isEnabled());
            EXPECT_EQ(o->findChild<QLineEdit *>(u"Text2"_s)->text(), u"output.PDF"_s);
            // The PDF embeds its fonts: the hint claims no English-only output.
            EXPECT_EQ(o->findChild<QLabel *>(u"hint"_s)->text(), u"PDF轉檔內嵌字型,中文及英文內容皆與列印相同"_s);
            o->findChild<QRadioButton *>(u"Option2"_s)->click();
            // Digits only are typed; the range reads 002-003 in the notice checked at the end.
            QTest::keyClicks(o->findChild<QLineEdit *>(u"Text1"_s), u"002003"_s);
            buttonOf(o, u"Command1"_s)->click();
        });
        buttonOf(w, u"Command3"_s)->click();
        steps << u"pdf"_s;
        // Pictures of every page under the default name.
        whenOpen(u"frmoptions"_s, [&](stdforms *o) { buttonOf(o, u"Command1"_s)->click(); });
        buttonOf(w, u"Command6"_s)->click();
        // A cancelled spreadsheet writes nothing.
        whenOpen(u"frmoptions"_s, [&](stdforms *o) { buttonOf(o, u"Command2"_s)->click(); });
        buttonOf(w, u"Command5"_s)->click();
        // Print with the picker's range 3 to 0: page 3 only.
        whenOpen(u"getppage"_s, [&](stdforms *p) {
            EXPECT_EQ(p->caption(), u"列印頁數選擇視窗"_s);
            p->findChild<QRadioButton *>(u"Option2"_s)->click();
            auto *t = p->findChild<QLineEdit *>(u"Text1"_s);
            t->clear();
            // The preview takes a first page without a last one as that single page, so the PDF
            // ends up with one page. The print bar's hook treats the same entry as the whole
            // report.
            QTest::keyClicks(t, u"3"_s);
            buttonOf(p, u"Command1"_s)->click();
        });
        buttonOf(w, u"printbtn"_s)->click();
        // The own document format, opened again through the open button.
        whenOpen(u"frmoptions"_s, [&](stdforms *o) { buttonOf(o, u"Command1"_s)->click(); });
        buttonOf(w, u"vrpbtn"_s)->click();
        // Answers the open dialog with a fixed file and any save dialog with an empty name. It
        // lives on the stack of this callback, so it has to be taken out again before the callback
        // ends.
        struct Chooser : framework::FileChooser
        {
            QString file;
            QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return file; }
            QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
        } chooser;
        // The document that the step before has just written, so the two clicks together test
        // writing and reading back.
        chooser.file = path(u"output.vrp"_s);
        framework::setFileChooser(&chooser);
        buttonOf(w, u"Command1"_s)->click();
        EXPECT_EQ(w->view()->document().pages.size(), 3);
        // An XML document of one page: shown, and a later conversion still converts the layout.
        report::Document one = w->view()->document();
        // One page instead of three, so that the document shown can be told apart from the layout
        // in the conversion that follows.
        one.pages = {one.pages.at(0)};
        ASSERT_TRUE(report::saveDocumentXml(one, path(u"saved.XML"_s)));
        chooser.file = path(u"saved.XML"_s);
        buttonOf(w, u"Command1"_s)->click();
        framework::setFileChooser(nullptr);
        EXPECT_EQ(w->view()->document().pages.size(), 1);
        whenOpen(u"frmoptions"_s, [&](stdforms *o) { buttonOf(o, u"Command1"_s)->click(); });
        // Converted while the one-page document is on show; the text file must nevertheless hold
        // the three pages of the layout.
        buttonOf(w, u"txtbtn"_s)->click();
        // Puts the full report back, because the search below needs a second page to find its text
        // on.
        w->view()->setDocument(*report::renderReport(*report::loadLayout(path(u"rpt/rptest.json"_s)),
                                                     {m_session->cursor(u"rows"_s), m_session.get(), call.values}));
        EXPECT_EQ(w->view()->document().pages.size(), 3);
        w->view()->showPage(1);
        // Pages hold nine rows, so rows 10 to 18 are on the second page and the seventeenth is
        // found there.
        EXPECT_EQ(w->view()->find(u"貨品17"_s), 2);
        steps << u"done"_s;
        buttonOf(w, u"quitbtn"_s)->click();
    });
    framework::xReport2(call, 3, u"rptest"_s);
    EXPECT_EQ(steps, (QStringList{u"pdf"_s, u"done"_s}));
    // The call went in with -1 and comes back with the counted total.
    EXPECT_EQ(call.value(u"nTotpage"_s).toInt(), 3);
    EXPECT_EQ(pdfPages(path(u"output.PDF"_s)), 2);
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(QFile::exists(path(u"output%1.JPG"_s.arg(p)))) << p;
    EXPECT_FALSE(QFile::exists(path(u"output4.JPG"_s)));
    EXPECT_FALSE(QFile::exists(path(u"output.xlsx"_s)));
    QFile txt(path(u"output.TXT"_s));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    // A form feed stands between pages, so three pages have two of them.
    EXPECT_EQ(QString::fromUtf8(txt.readAll()).count(u'\f'), 2); // three pages of the layout
    EXPECT_EQ(pdfPages(pdf), 1);
    // One picture was written for each page, and the count in the message is padded to five
    // places.
    EXPECT_TRUE(ui.texts().contains(u"S轉檔完成,共轉    3張,主檔名為:"_s + path(u"output"_s) + u"1.JPG...."_s))
        << ui.texts().join(u'|').toStdString();
    // Each file written names itself with its full path.
    for (const QString &written : {u"output.PDF"_s, u"output.vrp"_s, u"output.TXT"_s})
        EXPECT_TRUE(std::any_of(ui.notices().begin(), ui.notices().end(), [&](const auto &n) {
            return n.text == u"檔案已存於:"_s + path(written);
        })) << written.toStdString();
    ASSERT_FALSE(ui.notices().isEmpty());
    EXPECT_TRUE(std::any_of(ui.notices().begin(), ui.notices().end(),
                            [](const auto &n) { return n.text == u"002-003"_s && n.pause; }));
}

// Checks which file ending belongs to each conversion code. XLS, DOC and VRP change to xlsx, odt
// and vrp; the other codes serve as the ending unchanged, capitals included.
TEST(ConversionNames, JpegMainNamesDropOnlyTheUpperCaseExtension)
{
    struct Case
    {
        QString code, suffix;
    };
    const Case cases[] = {{u"XLS"_s, u"xlsx"_s}, {u"DOC"_s, u"odt"_s}, {u"PDF"_s, u"PDF"_s}, {u"HTML"_s, u"HTML"_s},
                          {u"TXT"_s, u"TXT"_s},  {u"JPG"_s, u"JPG"_s}, {u"VRP"_s, u"vrp"_s}};
    for (const Case &c : cases)
        EXPECT_EQ(framework::conversionSuffix(c.code), c.suffix) << c.code.toStdString();
}

// --- xReport, getpageno, setprinter, genlnk ------------------------------------------------------------------

TEST_F(ReportOutputTest, ThePagePromptSwapsAReversedRange)
{
    // No page count: the prompt offers 100 pages; the user enters 8 to 3.
    whenOpen(u"getpageno"_s, [](stdforms *p) {
        EXPECT_EQ(p->findChild<QLabel *>(u"total"_s)->text(), u"總頁數:100"_s);
        EXPECT_EQ(p->findChild<QSpinBox *>(u"lnEndpageno"_s)->value(), 100);
        // The two fields accept a first page above the last; the order is settled only after the
        // OK button.
        p->findChild<QSpinBox *>(u"lnBegpageno"_s)->setValue(8);
        p->findChild<QSpinBox *>(u"lnEndpageno"_s)->setValue(3);
        buttonOf(p, u"okbtn"_s)->click();
    });
    framework::getpageno(call);
    // The corrected pages are stored in the call, where the report that follows can read them, and
    // the user is told of the change.
    EXPECT_EQ(call.value(u"lnBegpageno"_s).toInt(), 3);
    EXPECT_EQ(call.value(u"lnEndpageno"_s).toInt(), 8);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().at(0).title, u"訊息視窗"_s);
    EXPECT_EQ(ui.messages().at(0).text, u"頁數起迄輸入錯誤,電腦自動調整為從    3 至     8"_s);
}

TEST_F(ReportOutputTest, TheOlderOutputWritesTextAndSpreadsheetFiles)
{
    runtime::Settings::instance().setMark(u'1', 58, 1, u"0"_s);
    // Type 0 writes a text file to the temporary folder and names it in a notice.
    framework::xReport(call, 3, u"rptest"_s, 0);
    ASSERT_EQ(ui.notices().size(), 1);
    // The label ahead of the path is five characters long, so the rest of the notice is the file
    // name.
    const QString file = ui.notices().at(0).text.mid(5);
    EXPECT_TRUE(ui.notices().at(0).text.startsWith(u"檔案名稱:"_s));
    EXPECT_TRUE(file.startsWith(path(u"tmp/"_s)) && file.endsWith(u".txt"_s)) << file.toStdString();
    EXPECT_EQ(ui.texts().last(), u"S檔案名稱:"_s + file + u"  轉檔完成"_s);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(u"合計210"_s));
    // Type 1: the spreadsheet writer with the window's descriptors, opened on the desktop.
    call.values = {{u"nFieldn"_s, 2},
                   {u"cFldtype1"_s, u"C,0,0020,11,11,00,品名,goodname"_s},
                   {u"cFldtype2"_s, u"S,2,0012,11,11,00,金額,amount"_s},
                   {u"cFunction"_s, u"測試"_s},
                   {u"nMidcol"_s, 1},
                   {u"nHeadline"_s, 0},
                   {u"nContentline"_s, 1},
                   {u"nLinetype"_s, 3}};
    // The end row comes from a hook program that writes its own row and reads the writer's count.
    call.setValue(u"cEndprg"_s, u"pend"_s);
    writeFile(u"prg/pend.js"_s,
              "listdata(2, '#11,10,@筆數' + value('nCounter') + '#11,10,$' + value('nCounter') + '#', 2);\n");
    // The data rows come first and the hook program after them. By then nCounter has reached 20,
    // so the program's own row reads 筆數20.
    framework::xReport(call, 3, u"rptest"_s, 1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.at(0).endsWith(u".xlsx"_s));
    QProcess unzip;
    // An xlsx file is a zip archive that keeps its cell texts in this member, so the row can be
    // looked up without a spreadsheet program.
    unzip.start(u"unzip"_s, {u"-p"_s, opened.at(0), u"xl/sharedStrings.xml"_s});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    EXPECT_TRUE(QString::fromUtf8(unzip.readAllStandardOutput()).contains(u"筆數20"_s));
    EXPECT_EQ(ui.texts().size(), 1) << ui.texts().join(u'|').toStdString(); // only the text file's message
}

// Follows a page set-up from the dialog to the printer, to the table that lists it, and to the
// next printed page.
TEST_F(ReportOutputTest, PageSetUpKeepsTheChoiceOnTheReportPrinterAndListsIt)
{
    // Takes the place of the dialog: changes the printer it is handed and returns true for a
    // confirmed choice.
    framework::setPageSetupRunner([](QPrinter &p) {
        p.setPageSize(QPageSize(QPageSize::A5));
        p.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    ASSERT_TRUE(framework::setprinter(*m_session));
    EXPECT_EQ(framework::reportPrinter().pageLayout().orientation(), QPageLayout::Landscape);
    engine::Cursor *t = m_session->cursor(u"csResult"_s);
    ASSERT_NE(t, nullptr);
    QStringList rows;
    for (bool ok = t->first(); ok; ok = t->next())
        rows << t->text(u"src"_s) + u"|"_s + t->text(u"name"_s) + u"|"_s + t->text(u"value"_s);
    ASSERT_EQ(rows.size(), 29);
    // The sheet is listed upright, 148 by 210 mm, although landscape was chosen; the orientation
    // has its own row. This width is in tenths of a millimetre, 1480, while the width among the
    // DEVMODE rows further down is given as 148.00.
    EXPECT_EQ(rows.at(0), u"PAGESETUPDLG|紙張寬(Paper width)|1480.00"_s);
    EXPECT_EQ(rows.at(14), u"DEVMODE|方向性(Orientation)|2.00"_s);
    EXPECT_EQ(rows.at(15), u"DEVMODE|頁號(Paper size)|11.00"_s);
    EXPECT_EQ(rows.at(16), u"DEVMODE|紙張長(Paper length)|2100.00"_s);
    EXPECT_EQ(rows.at(17), u"DEVMODE|紙張寬(Paper width)|148.00"_s);
    // The values in these rows depend on the printer in use, so only the group name is compared.
    EXPECT_TRUE(rows.at(25).startsWith(u"DEVNAMES|"_s));
    // Reports now print on that paper (A5 landscape: 595 × 420 points), no longer on the layout's.
    call.values.insert(u"nTotpage"_s, -3);
    framework::xReport2(call, 1, u"rptest"_s);
    QProcess info;
    info.start(u"pdfinfo"_s, {pdf});
    info.waitForFinished(20000);
    const QString pageInfo = QString::fromUtf8(info.readAllStandardOutput());
    // 210 mm are about 595 points and 148 mm about 420. The layout's own page of 100 by 60 mm
    // would come out at about 283 by 170.
    EXPECT_TRUE(pageInfo.contains(u"595 x 420 pts (A5)"_s)) << pageInfo.toStdString();
    // Cancelled: the table stays as it was.
    framework::setPageSetupRunner([](QPrinter &) { return false; });
    EXPECT_FALSE(framework::setprinter(*m_session));
    EXPECT_NE(m_session->cursor(u"csResult"_s), nullptr);
}

TEST_F(ReportOutputTest, DesktopEntriesAreWrittenForPlainNamesOnly)
{
    const QString desk = path(u"Desktop"_s);
    // The blanks around the name are dropped from the file name. The Desktop folder is not among
    // those SetUp makes, so a successful call has created it too.
    ASSERT_TRUE(framework::genlnk(u" 進銷存 "_s, u"/opt/my app/veziz_cs"_s, u"/opt/app.png"_s, u"/opt/app"_s, desk));
    QFile f(desk + u"/進銷存.desktop"_s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The program is quoted because its path holds a space; the other two entries are written as
    // they are.
    EXPECT_TRUE(text.contains(u"Exec=\"/opt/my app/veziz_cs\"\n"_s));
    EXPECT_TRUE(text.contains(u"Path=/opt/app\n"_s));
    EXPECT_TRUE(text.contains(u"Icon=/opt/app.png\n"_s));
    // A program path stays one argument, whatever it holds: the launcher reads quotes, $, `, ; and \ as syntax
    // and % as a field code, and the key file reads \ as an escape.
    struct Case
    {
        QString target, exec;
    };
    // Two layers of escaping are applied in turn. Inside quotes $ becomes \$, and the key file
    // then doubles the backslash, giving \\$; a backslash in the path becomes two and then four.
    // The C++ literals double each of them once more. A percent sign is doubled but does not call
    // for quotes by itself.
    const Case cases[] = {
        {u"/opt/100%/run"_s, u"Exec=/opt/100%%/run"_s},
        {u"/opt/a;rm -rf ~"_s, u"Exec=\"/opt/a;rm -rf ~\""_s},
        {u"/opt/$HOME/`id`"_s, u"Exec=\"/opt/\\\\$HOME/\\\\`id\\\\`\""_s},
        {u"/opt/a\"b"_s, u"Exec=\"/opt/a\\\\\"b\""_s},
        {u"/opt/a\\b"_s, u"Exec=\"/opt/a\\\\\\\\b\""_s},
        {u"/opt/50% off$"_s, u"Exec=\"/opt/50%% off\\\\$\""_s},
    };
    for (const Case &c : cases) {
        // Each case uses the same name, so every call has to replace the entry written by the one
        // before.
        ASSERT_TRUE(framework::genlnk(u"entry"_s, c.target, QString(), QString(), desk));
        QFile e(desk + u"/entry.desktop"_s);
        ASSERT_TRUE(e.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(e.readAll()).split(u'\n');
        // Compares the entire line, so anything extra around the expected text fails as well.
        EXPECT_TRUE(lines.contains(c.exec)) << c.target.toStdString() << " | " << lines.join(u'|').toStdString();
    }
    // A name that leads out of the folder and one that is blank are both refused, with false as
    // the result.
    EXPECT_FALSE(framework::genlnk(u"../evil"_s, u"/bin/true"_s, QString(), QString(), desk));
    EXPECT_FALSE(framework::genlnk(u"   "_s, u"/bin/true"_s, QString(), QString(), desk));
}

// The print bar hands its hook the pages as typed (a bound of 0 prints every page); the preview reads them by
// its own rules (a first page of 0 is page 1, a last page of 0 the first page).
TEST(PageScope, TheScopeTextsBecomePagesAndRanges)
{
    struct Case
    {
        // The text as the page range window leaves it. An empty text means the same as ALL, and
        // NOPRT means that nothing is to be printed.
        QString scope;
        bool print;
        int typedFirst, typedLast; // the print bar's hook
        int first, last;           // the preview's range (0, 0: every page)
    };
    // "9-    5" shows the two readings side by side: the hook gets 9,5 as typed, the preview gets
    // 5 to 9. Blanks before a number are accepted.
    const Case cases[] = {
        {u"ALL"_s, true, 0, 0, 0, 0}, {QString(), true, 0, 0, 0, 0}, {u"NOPRT"_s, false, 0, 0, 0, 0},
        {u"5-9"_s, true, 5, 9, 5, 9}, {u"5-"_s, true, 5, 0, 5, 5},   {u"9-    5"_s, true, 9, 5, 5, 9},
        {u"-"_s, true, 0, 0, 1, 1},   {u"3-0"_s, true, 3, 0, 3, 3},  {u"0-0"_s, true, 0, 0, 1, 1},
        {u"0-3"_s, true, 0, 3, 1, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scope.toStdString());
        const auto pages = framework::pageScopePages(c.scope);
        const auto range = framework::pageScopeRange(c.scope);
        // Both functions return no value for NOPRT. This is settled first, as reading an empty
        // result below would be undefined.
        ASSERT_EQ(pages.has_value(), c.print);
        ASSERT_EQ(range.has_value(), c.print);
        if (!c.print)
            continue;
        EXPECT_EQ(*pages, std::pair(c.typedFirst, c.typedLast));
        EXPECT_EQ(std::pair(range->first, range->last), std::pair(c.first, c.last));
        // Ties the typed pages to the printing rule: a 0 in either place selects everything. For
        // "0-3" the print bar therefore prints the whole report, while the preview takes pages 1
        // to 3.
        EXPECT_EQ(report::normalisedRange(pages->first, pages->second).all(), c.typedFirst == 0 || c.typedLast == 0);
    }
}

TEST_F(ReportOutputTest, PrintProgramsCallTheReportProcedures)
{
    // The program sets the total and prints page 2 through xReport2 itself, so the procedure is
    // entered a second time from within its own export mode.
    writeFile(u"prg/ex_pprint.js"_s, "setValue('nTotpage', -3);\nxReport2(1, 'rptest', 2, 2);\n");
    framework::xReport2(call, 6, u"rptest"_s, 0, 0, u"ex_pprint"_s);
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
    EXPECT_EQ(pdfPages(pdf), 1);
    // A failing program names its file and line.
    writeFile(u"prg/ex_pbad.js"_s, "var a = 1;\nnosuch();\n");
    // The unknown function is called on the second line, and the message has to carry that line
    // along with the file name.
    framework::xReport2(call, 6, u"rptest"_s, 0, 0, u"ex_pbad"_s);
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts().at(0).startsWith(u"W匯出程式prg/ex_pbad.js有誤,請修正"_s)) << ui.texts().at(0).toStdString();
    EXPECT_TRUE(ui.texts().at(0).contains(u"prg/ex_pbad.js:2: ReferenceError"_s)) << ui.texts().at(0).toStdString();
}

TEST_F(ReportOutputTest, ThePreviewOfModeTwoShowsThePagesAndPrintsThem)
{
    call.values.insert(u"nTotpage"_s, -1);
    // Stays 0 if the preview does not open, which the check after the call would then show.
    int pages = 0;
    whenOpen(u"rptview"_s, [&](stdforms *w) {
        auto *view = w->findChild<framework::PageView *>(u"pageview"_s);
        pages = int(view->document().pages.size());
        EXPECT_TRUE(ui.currentNotice().isEmpty()) << "the compiling notice gone as the preview shows";
        EXPECT_EQ(view->findChild<QLabel *>(u"pagestatus"_s)->text(), u"第 1 / 3 頁"_s);
        buttonOf(view, u"lastbtn"_s)->click();
        // The position is checked both on the view and on the preview widget inside it, since the
        // buttons have to keep the two in step.
        EXPECT_EQ(view->currentPage(), 3);
        buttonOf(view, u"prevbtn"_s)->click();
        EXPECT_EQ(view->findChild<QLabel *>(u"pagestatus"_s)->text(), u"第 2 / 3 頁"_s);
        QPrintPreviewWidget *preview = view->preview();
        EXPECT_EQ(preview->pageCount(), 3);
        EXPECT_EQ(preview->currentPage(), 2);
        // Opened fitted to the width; larger and smaller by steps, and fitted again.
        EXPECT_EQ(preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
        // Kept as the yardstick, because the fitted factor depends on the size of the window and
        // has no fixed value.
        const qreal fitted = preview->zoomFactor();
        buttonOf(view, u"zoominbtn"_s)->click();
        EXPECT_GT(preview->zoomFactor(), fitted);
        // Two steps, since the first one only takes back the enlargement above.
        buttonOf(view, u"zoomoutbtn"_s)->click();
        buttonOf(view, u"zoomoutbtn"_s)->click();
        EXPECT_LT(preview->zoomFactor(), fitted);
        buttonOf(view, u"fitbtn"_s)->click();
        EXPECT_EQ(preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
        // Printing leaves the preview open, so the exit button still has to be pressed before
        // xReport2 returns.
        buttonOf(w, u"prtbtn"_s)->click();
        buttonOf(w, u"exitbtn"_s)->click();
    });
    framework::xReport2(call, 2, u"rptest"_s);
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(pdfPages(pdf), 3);
}

// The preview windows open on the screen over the main window's client area: below its menu, their last
// column and their buttons within the screen's bottom and right edges.
TEST_F(ReportOutputTest, ThePreviewsOpenInsideTheScreenAndBelowTheMainWindowsMenu)
{
    framework::MainFrame frame;
    // The main window fills the available screen, so a preview placed badly would cross a screen
    // edge or cover the menu.
    frame.setGeometry(frame.screen()->availableGeometry());
    frame.show();
    // Positions on the screen are only reliable once the window has really been shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    auto *opener = new ReportWindow(m_session.get());
    ASSERT_TRUE(opener->open());
    const QRect screen = frame.screen()->availableGeometry();
    // Converted to screen coordinates, to be comparable with the previews' own frames.
    const QRect client(frame.mdiArea()->mapToGlobal(QPoint(0, 0)), frame.mdiArea()->size());
    std::vector<QRect> seen;
    // Serves both previews, which name their closing button differently. The frame, title bar
    // included, is copied while the window is open because it cannot be asked afterwards.
    const auto look = [&](stdforms *w) {
        seen.push_back(w->frameGeometry());
        buttonOf(w, w->formSetName() == u"rptview"_s ? u"exitbtn"_s : u"quitbtn"_s)->click();
    };
    call.values.insert(u"nTotpage"_s, -1);
    whenOpen(u"rptview"_s, look);
    framework::xReport2(call, 2, u"rptest"_s);
    whenOpen(u"qvpreview"_s, look);
    EXPECT_TRUE(framework::callWindow(u"qvpreview"_s, {u"rptest"_s, u"rows"_s}, opener).has_value());
    // Checked before the loop, which would pass without testing anything if no preview had opened.
    ASSERT_EQ(seen.size(), 2u);
    for (const QRect &r : seen) {
        EXPECT_TRUE(screen.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_GE(r.top(), client.top()) << "over the menu";
    }
    opener->release();
}

TEST_F(ReportOutputTest, ThePreviewWindowOpensByItsNameOnTheOpenersCursor)
{
    auto *opener = new ReportWindow(m_session.get());
    ASSERT_TRUE(opener->open());
    int pages = -1;
    whenOpen(u"qvpreview"_s, [&](stdforms *w) {
        pages = int(static_cast<framework::qvpreview *>(w)->view()->document().pages.size());
        // Mail with no mail client: the message, and the window stays.
        struct NoMail : runtime::MailLauncher
        {
            runtime::LaunchOutcome launch(const QString &, const QStringList &) override
            {
                return {runtime::LaunchOutcome::Status::NotFound, u"none"_s};
            }
        };
        runtime::setMailLauncher(std::make_unique<NoMail>());
        buttonOf(w, u"qvmailbtn"_s)->click();
        runtime::setMailLauncher(nullptr);
        buttonOf(w, u"quitbtn"_s)->click();
    });
    // Here no ReportCall is passed, only the layout, the alias and the window that opens the
    // preview, so the rows have to be reached through that window.
    EXPECT_TRUE(framework::callWindow(u"qvpreview"_s, {u"rptest"_s, u"rows"_s}, opener).has_value());
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(ui.texts(), QStringList{u"W電子郵件服務程式未安裝完整,請洽硬體資訊人員"_s});
    opener->release();
}

TEST_F(ReportOutputTest, ThePrinterButtonsRunThePageSetUpAndThePrinterChoice)
{
    // Declared ahead of the functions that count in them by reference; those functions must not be
    // called after this test has ended.
    int setups = 0, choices = 0;
    framework::setPageSetupRunner([&](QPrinter &) {
        ++setups;
        return true;
    });
    framework::setPrinterChooser([&](QPrinter &) {
        ++choices;
        return false;
    });
    auto *w = new ReportWindow(m_session.get());
    ASSERT_TRUE(w->open());
    QTest::mouseClick(w->bar->button(u"prtsetbtn"_s), Qt::LeftButton);
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(m_session->cursor(u"csResult"_s), nullptr);
    // With 1/85 "1" the system's own page set-up lists the choices in csResult.
    runtime::Settings::instance().setMark(u'1', 85, 1, u"1"_s);
    QTest::mouseClick(w->bar->button(u"prtsetbtn"_s), Qt::LeftButton);
    EXPECT_EQ(setups, 2);
    EXPECT_NE(m_session->cursor(u"csResult"_s), nullptr);
    // A left click runs the page set-up, a right click the choice of printer. The hook's list
    // stays empty, so neither of them prints.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
    QApplication::sendEvent(w->bar->button(u"prtsetbtn"_s), &menu);
    EXPECT_EQ(choices, 1);
    EXPECT_TRUE(w->calls.isEmpty());
    // TearDown does not reset this function, and it refers to a local counter, so it has to be
    // removed here.
    framework::setPrinterChooser({});
    w->release();
    // A printer the print system does not know is not taken.
    EXPECT_FALSE(framework::setReportPrinterName(u"no-such-printer"_s));
    // The refused name leaves the printer as it was, still writing to the test's PDF.
    EXPECT_EQ(framework::reportPrinter().outputFileName(), pdf);
}

TEST_F(ReportOutputTest, StoredPrinterSettingsAreRewrittenAndEmptied)
{
    // The doubled backslashes put \n into the JSON text, so the stored value has four lines. The
    // blanks around COPIES=0 are there to show that a rewritten line loses them.
    const QByteArray layout = "{\n  \"page\": {\"paper\": \"A4\",\n    \"printerSettings\": "
                              "\"DRIVER=x\\nPAPERSIZE=1\\n  COPIES=0  \\nPAPERLENGTH=2\"},\n"
                              "  \"bands\": [{\"type\": \"detail\", \"height\": 5}]\n}\n";
    writeFile(u"rpt/rpone.json"_s, layout);
    // A layout without any stored settings, which the batch reset has to get through as well.
    writeFile(u"rpt/rptwo.json"_s, "{\"bands\": [{\"type\": \"detail\", \"height\": 5}]}");
    const QString one = path(u"rpt/rpone.json"_s);
    // 1/92 "0": nothing is written.
    runtime::Settings::instance().setMark(u'1', 92, 1, u"0"_s);
    // Having nothing to do counts as success, and the stored text keeps even its blanks.
    EXPECT_TRUE(framework::set92pzno(one));
    EXPECT_EQ(framework::layoutPrinterSettings(one), u"DRIVER=x\nPAPERSIZE=1\n  COPIES=0  \nPAPERLENGTH=2"_s);
    runtime::Settings::instance().setMark(u'1', 92, 1, u"1"_s);
    // These are the values the rewritten lines must show: A5 gives size 11 and a length of 2100,
    // and the copies change from 0 to 1. DRIVER has no part in this and stays.
    framework::reportPrinter().setPageSize(QPageSize(QPageSize::A5));
    framework::reportPrinter().setCopyCount(1);
    ASSERT_TRUE(framework::set92pzno(one));
    // Only the lines there were are rewritten (no PAPERWIDTH= is added); the rest of the file is kept.
    EXPECT_EQ(framework::layoutPrinterSettings(one), u"DRIVER=x\nPAPERSIZE=11\nCOPIES=1\nPAPERLENGTH=2100"_s);
    // The rewritten file must still be a layout that loads, not merely contain the right settings.
    ASSERT_TRUE(report::loadLayout(one));
    // The batch reset from its window: every layout's settings emptied, a notice per layout, then the message.
    whenOpen(u"allrptset"_s, [](stdforms *w) {
        EXPECT_EQ(w->caption(), u"報表整批重置處理"_s);
        buttonOf(w, u"okbtn"_s)->click();
        buttonOf(w, u"exitbtn"_s)->click();
    });
    // Returns after the callback has pressed both buttons. No window opens it, so it has to work
    // on the layout folder alone.
    framework::callWindow(u"allrptset"_s, {}, nullptr);
    EXPECT_EQ(framework::layoutPrinterSettings(one), QString());
    ASSERT_TRUE(report::loadLayout(one));
    EXPECT_EQ(ui.notices().size(), 3); // rpone, rptest, rptwo
    // The notices carry a running number, starting at 1 and padded with blanks.
    EXPECT_EQ(ui.notices().at(0).text, u"整理報表中...請稍候!         1"_s);
    EXPECT_EQ(ui.texts().last(), u"S重置已完成"_s); // "S 重置已完成", the message trimmed
}
