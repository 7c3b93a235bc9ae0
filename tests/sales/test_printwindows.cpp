// The sales print windows driven as the user drives them (offscreen): the sales window's print previewed, with and
// without prices; the five-line print; the data export; the batch print with a warehouse and F4.

#include "printfixture.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportoutput.h"
#include "runtime/dates.h"
#include "sales/batchreads.h"
#include "sales/pdayoutp.h"
#include "sales/poutput.h"
#include "support/whenopen.h"

#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

using namespace Qt::StringLiterals;
using framework::stdforms;
using testsupport::whenOpen;

// Drives the sales print windows offscreen through real mouse and key events and checks what they
// print, preview and export. A test stores settings and sales, arms a handler with whenOpen, then
// opens a window or clicks a button; the handler runs while that call is still on the stack, so it
// must be armed first and must close its window for the call to return. Afterwards the test
// compares the window's last table, values or run with the text of the previews, the PDF file or
// the exported files. Two tests go below the windows and run the layouts directly on print tables
// made in the host window's session.
class PrintWindowTest : public printtest::PdfPrintTest
{
protected:
    // Cleaning up here rather than at the end of the test that registers the name covers a test
    // left early by a failed ASSERT. A registration left behind would answer the customer query of
    // later tests. The call also runs after tests that registered nothing.
    void TearDown() override
    {
        framework::unregisterWindow(u"ctmsfmt"_s);
        PdfPrintTest::TearDown();
    }
    // The next `count` previews in turn: each one's text is recorded, `each` runs on it (1-based count), then it
    // is closed.
    void onPreviews(QStringList *texts, int count, std::function<void(stdforms *, int)> each = {})
    {
        // One handler serves one preview, and the next is armed only after the current one has
        // been told to close. The lambda keeps the pointer to the list, so the list must outlive
        // the last preview.
        whenOpen(u"rptview"_s, [this, texts, count, each](stdforms *v) {
            // The text is taken first, while the preview's document still exists; the click on the
            // exit button below ends the preview.
            texts->append(documentText(v->findChild<framework::PageView *>(u"pageview"_s)->document()));
            // The number passed is the length of the list, so it matches the count of previews
            // only when the list started empty. With a list already holding one text, the first
            // call would get 2.
            if (each)
                each(v, int(texts->size()));
            v->findChild<QPushButton *>(u"exitbtn"_s)->click();
            if (count > 1)
                onPreviews(texts, count - 1, each);
        });
    }
    static QPushButton *button(framework::prtseter *bar, const char *name)
    {
        return bar->button(QString::fromLatin1(name));
    }
};

TEST_F(PrintWindowTest, TheSalesWindowsPrintPreviewsTheSaleWithAndWithoutPrices)
{
    // The user may not export from the sales window (rights flag 6 of its pad and bar).
    setMark(40, u"1"_s);
    setMark(282, u"1"_s); // 單尾三行: the footer lines print
    // The sixth character is the 0 that withholds the export. The pair 14, 66 must be the same one
    // given to openHost below, because the print window is expected to hide its export button
    // through the host's rights.
    runtime::env().setUr(14, 66, u"1111101111"_s);
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s, lines(2));
    addSale(u"A002"_s, u"C001"_s, QDate(2026, 3, 2), u"W1"_s, lines(11));
    auto *host = openHost(u"A002"_s, {14, 66});
    // Taken before the print so that a table left open in the shared session shows up as an extra
    // alias in the comparison at the end.
    const QStringList aliases = host->session()->aliases();
    // Position 5 is neither the first nor the last of the eleven lines, so a print that walks this
    // cursor and does not restore it is noticed by the check at the end.
    host->session()->viewCursor(u"opitem_v"_s)->goPosition(5); // the sales window's grid on its sixth line

    QStringList previews;
    documents::PrintRows priced, unpriced;
    QVariantMap pricedValues, unpricedValues;
    // The handler fills the locals above by reference. They are read only after callWindow has
    // returned, which happens once the handler has clicked the exit button.
    whenOpen(u"poutput"_s, [&](stdforms *w) {
        auto *p = static_cast<sales::poutput *>(w);
        EXPECT_EQ(w->caption(), u"銷貨單列印選擇"_s);
        // The print window works in the host's own session, which is why the aliases and the
        // cursor position have to be checked afterwards.
        EXPECT_EQ(w->session(), host->session());
        EXPECT_EQ(p->numberBox()->value().trimmed(), u"A002"_s);
        EXPECT_FALSE(p->numberBox()->isEnabled());
        EXPECT_FALSE(p->noPriceBox()->isChecked());
        EXPECT_TRUE(button(p->printBar(), "exportbtn")->isHidden()) << "the sales window's rights, not all rights";
        EXPECT_FALSE(button(p->printBar(), "prvbtn")->isHidden());
        // Armed anew before each preview click, since a handler is used up by the one preview it
        // closes.
        onPreviews(&previews, 1);
        QTest::mouseClick(button(p->printBar(), "prvbtn"), Qt::LeftButton);
        // Copied now, because the second preview replaces what lastTable and lastValues return.
        priced = p->lastTable();
        pricedValues = p->lastValues();
        QTest::mouseClick(p->noPriceBox(), Qt::LeftButton);
        EXPECT_TRUE(p->noPriceBox()->isChecked());
        onPreviews(&previews, 1);
        QTest::mouseClick(button(p->printBar(), "prvbtn"), Qt::LeftButton);
        unpriced = p->lastTable();
        unpricedValues = p->lastValues();
        QTest::mouseClick(button(p->printBar(), "exitbtn"), Qt::LeftButton);
    });
    framework::callWindow(u"poutput"_s, {}, host);

    ASSERT_EQ(previews.size(), 2) << ui.texts().join(u'|').toStdString();
    // Eleven lines: the marker and eight empty rows make two pages of ten.
    ASSERT_EQ(priced.rows.size(), 20u);
    // Rows count from zero: the eleven goods lines take 0 to 10, so the marker stands at 11.
    EXPECT_EQ(column(priced, u"goodno"_s).at(11), documents::blankMarker());
    EXPECT_EQ(column(priced, u"saleprice"_s).at(0), u"10"_s);
    // Only the eleven goods lines are compared. Without prices their price is the text 0, not an
    // empty one.
    EXPECT_EQ(column(unpriced, u"saleprice"_s).mid(0, 11), QStringList(11, u"0"_s));
    EXPECT_EQ(pricedValues.value(u"cTradeno"_s).toString().trimmed(), u"A002"_s);
    EXPECT_EQ(pricedValues.value(u"cCapprice"_s).toString(), u"壹仟參佰陸拾壹圓整"_s);
    // The amount in words is left empty rather than written out as zero; an empty and a null
    // QString compare equal here.
    EXPECT_EQ(unpricedValues.value(u"cCapprice"_s).toString(), QString());
    for (const char16_t *shown : {u"A002", u"甲商行", u"螺絲", u"螺帽", u"***以下空白***", u"李業務", u"12345678"})
        EXPECT_TRUE(previews.at(0).contains(QString::fromUtf16(shown))) << QString::fromUtf16(shown).toStdString();
    EXPECT_TRUE(previews.at(0).contains(u"壹仟參佰陸拾壹圓整"_s)) << previews.at(0).toStdString();
    EXPECT_TRUE(previews.at(0).contains(u"貨物簽收後概不退換"_s));
    EXPECT_FALSE(previews.at(1).contains(u"壹仟參佰陸拾壹圓整"_s));
    EXPECT_TRUE(previews.at(1).contains(u"螺絲"_s));
    // Nothing of the print stays in the sales window's session or the database.
    EXPECT_EQ(host->session()->aliases(), aliases);
    // Still the sixth line, although building the print table had to read all eleven.
    EXPECT_EQ(host->session()->viewCursor(u"opitem_v"_s)->position(), 5);
    // No recorded text may begin with W. On failure the whole list is shown, since the other texts
    // often tell what went wrong before.
    EXPECT_TRUE(ui.texts().filter(QRegularExpression(u"^W"_s)).isEmpty()) << ui.texts().join(u'|').toStdString();
}

TEST_F(PrintWindowTest, TheFiveLinePrintTakesTheNumberAsItsArgumentAndPrintsTheRemarkRows)
{
    setMark(256, u"2"_s);
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s, lines(3), {{u"remark"_s, u"月底付款"_s}});
    auto *host = openHost(u"A001"_s);
    whenOpen(u"poutput1"_s, [&](stdforms *w) {
        auto *p = static_cast<sales::poutput *>(w);
        // The argument comes through unchanged, padding included: four characters and six spaces
        // make ten.
        EXPECT_EQ(p->numberBox()->value(), u"A001      "_s);
        // This window has no box for leaving out prices, so code shared with the other print
        // window must allow for a null pointer here.
        EXPECT_EQ(p->noPriceBox(), nullptr);
        QTest::mouseClick(button(p->printBar(), "prtbtn"), Qt::LeftButton);
        EXPECT_EQ(p->lastLayout(), u"rpoutfmt7s"_s);
        // The remark column runs down the rows beside the goods: two fixed remark texts first,
        // then the sale's own remark in the third row, and nothing in the fourth.
        EXPECT_EQ(column(p->lastTable(), u"rem"_s).mid(0, 4),
                  (QStringList{u"備註1"_s, u"備註2"_s, u"月底付款"_s, QString()}));
        QTest::mouseClick(button(p->printBar(), "exitbtn"), Qt::LeftButton);
    });
    framework::callWindow(u"poutput1"_s, {u"A001      "_s}, host);
    // QFileInfo gives size 0 for a file that does not exist, so this fails both for a missing and
    // for an empty PDF.
    EXPECT_GT(QFileInfo(m_pdf).size(), 0);
}

TEST_F(PrintWindowTest, TheDataExportRunsTheSitesExportProgramOverThePrintTable)
{
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s, lines(2));
    // The program is found by the window's name after the prefix ex_, so it has to be on disk
    // before the export button is clicked.
    QFile prg(m_program.filePath(u"prg/ex_poutput.js"_s));
    ASSERT_TRUE(prg.open(QIODevice::WriteOnly));
    prg.write("stdrptexport();\n");
    // Closing flushes the buffered text; until then another reader of the file could find it
    // empty.
    prg.close();
    auto *host = openHost(u"A001"_s);
    whenOpen(u"poutput"_s, [&](stdforms *w) {
        auto *p = static_cast<sales::poutput *>(w);
        QTest::mouseClick(button(p->printBar(), "exportbtn"), Qt::LeftButton);
        QTest::mouseClick(button(p->printBar(), "exitbtn"), Qt::LeftButton);
    });
    framework::callWindow(u"poutput"_s, {}, host);
    // An ASSERT, because the next line takes the first opened file and would index an empty list.
    ASSERT_EQ(m_opened.size(), 1) << ui.texts().join(u'|').toStdString();
    QFile csv(m_opened.at(0));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString exported = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(exported.contains(u"***以下空白***"_s)) << exported.toStdString();
    // Once for each of the two goods lines: the marker row is exported too, but without the sale's
    // number.
    EXPECT_EQ(exported.count(u"A001"_s), 2) << exported.toStdString();
}

TEST_F(PrintWindowTest, TheBatchPrintByWarehouseStopsAtF4AfterTheDocumentBeingPrinted)
{
    // The last value is the line number. It runs 1, 3, 2, so the order stored here differs from
    // the order expected in print, and a print that ignores it gives G1, G2, AB01S instead of G1,
    // AB01S, G2.
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s,
            {{u"G1"_s, u"1"_s, u"10"_s, 1}, {u"G2"_s, u"2"_s, u"20"_s, 3}, {u"AB01S"_s, u"3"_s, u"30"_s, 2}});
    // The only sale of warehouse W2; the run limited to W1 must pass over it, the run without a
    // warehouse must include it.
    addSale(u"A002"_s, u"C001"_s, QDate(2026, 3, 2), u"W2"_s, lines(1));
    addSale(u"A003"_s, u"C002"_s, QDate(2026, 3, 3), u"W1"_s, lines(2));
    addSale(u"A004"_s, u"C001"_s, QDate(2026, 3, 4), u"W1"_s, lines(3));
    addSale(u"A005"_s, u"C002"_s, QDate(2026, 3, 5), u"W1"_s, lines(4));

    ASSERT_EQ(framework::openWindowNamed(u"pdayoutp"_s, {14, 70}), framework::WindowOpening::Opened);
    auto *w = qobject_cast<sales::pdayoutp *>(stdforms::openWindow(u"pdayoutp"_s));
    ASSERT_TRUE(w);
    m_windows.push_back(w);
    // A second opening under the same name brings up the window already there instead of making
    // another.
    EXPECT_EQ(framework::openWindowNamed(u"pdayoutp"_s, {14, 70}), framework::WindowOpening::Raised);
    EXPECT_EQ(w->caption(), u"銷貨整批列印處理"_s);
    // Lets events posted while opening be handled before the prefilled boxes are read.
    QCoreApplication::processEvents();
    // The ranges open on every document.
    EXPECT_EQ(w->period()->xbeginno()->text().trimmed(), QString());
    // The end is prefilled with the date of the latest sale, in the form dtoc gives it, while the
    // start stays blank.
    EXPECT_EQ(w->period()->xendno()->text(), runtime::dtoc(QDate(2026, 3, 5)));
    EXPECT_EQ(w->numbers()->xbeginno()->text().trimmed(), QString());
    EXPECT_EQ(w->numbers()->xendno()->text().trimmed(), u"A005"_s);
    EXPECT_EQ(w->customers()->xendno()->text().trimmed(), u"C002"_s);
    EXPECT_EQ(w->warehouse()->currentText(), QString());
    EXPECT_EQ(w->warehouse()->count(), 2);

    // Warehouse W1, previews: F4 during the third document's preview ends the run after it.
    w->warehouse()->setEditText(u"W1"_s);
    // Taken with the window open but before the first run, so only tables made by a run can make a
    // difference.
    const QStringList aliases = w->session()->aliases();
    QStringList previews;
    // Exactly three previews are handled. W1 has four documents, A001, A003, A004 and A005, so the
    // F4 sent during the third must keep A005 from being previewed.
    onPreviews(&previews, 3, [](stdforms *v, int n) {
        if (n == 3)
            QTest::keyClick(v, Qt::Key_F4);
    });
    // The click returns only when the whole run has ended, previews included, so lastRun can be
    // read straight after it.
    QTest::mouseClick(button(w->printBar(), "prvbtn"), Qt::LeftButton);
    QStringList printed;
    for (const sales::BatchDocument &d : w->lastRun())
        printed << d.tradeno.trimmed();
    EXPECT_EQ(printed, (QStringList{u"A001"_s, u"A003"_s, u"A004"_s}));
    EXPECT_EQ(previews.size(), 3);
    EXPECT_TRUE(previews.at(1).contains(u"A003"_s));
    EXPECT_EQ(w->session()->aliases(), aliases) << "the run's tables are erased after F4 too";

    // Every warehouse to the printer: each document in turn, its lines in line-number order (kept as values).
    w->warehouse()->setEditText(QString());
    // Must be set before the click, because the rows compared below are read from lastRun after
    // the run's own tables are gone.
    w->setKeepRows(true);
    QTest::mouseClick(button(w->printBar(), "prtbtn"), Qt::LeftButton);
    printed.clear();
    for (const sales::BatchDocument &d : w->lastRun())
        printed << d.tradeno.trimmed();
    EXPECT_EQ(printed, (QStringList{u"A001"_s, u"A002"_s, u"A003"_s, u"A004"_s, u"A005"_s}));
    EXPECT_EQ(column(w->lastRun().front().rows, u"goodno"_s).mid(0, 3), (QStringList{u"G1"_s, u"AB01S"_s, u"G2"_s}));
    EXPECT_EQ(w->lastRun().front().layout, u"rpoutfmt7"_s);
    // Three goods lines and the marker make four rows; six empty ones fill the page of ten.
    EXPECT_EQ(w->lastRun().front().rows.rows.size(), 10u);
    EXPECT_GT(QFileInfo(m_pdf).size(), 0);
    EXPECT_EQ(w->session()->aliases(), aliases);
    EXPECT_TRUE(ui.texts().filter(QRegularExpression(u"^W"_s)).isEmpty()) << ui.texts().join(u'|').toStdString();
}

// The batch print's period is read as its boxes show it, in every date format.
TEST_F(PrintWindowTest, TheBatchPrintsPeriodIsReadInEachDateFormat)
{
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s, lines(1));
    addSale(u"A002"_s, u"C001"_s, QDate(2026, 3, 25), u"W1"_s, lines(1));
    for (const QString &format : {u"0"_s, u"1"_s, u"2"_s, u"3"_s}) {
        SCOPED_TRACE(format.toStdString());
        // Set before the window opens, so the prefilled dates and the reading of the boxes work
        // with the same format.
        setMark(31, format);
        ASSERT_EQ(framework::openWindowNamed(u"pdayoutp"_s, {14, 70}), framework::WindowOpening::Opened);
        auto *w = qobject_cast<sales::pdayoutp *>(stdforms::openWindow(u"pdayoutp"_s));
        ASSERT_TRUE(w);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->bounds().dateTo, QDate(2026, 3, 25)) << "the prefilled end";
        // Written with dtoc, so the text follows the format of this pass; the window has to read
        // it back to the same day.
        w->period()->xbeginno()->setText(runtime::dtoc(QDate(2026, 3, 2)));
        EXPECT_EQ(w->bounds().dateFrom, QDate(2026, 3, 2));
        w->release();
        // Deferred deletions are not carried out by a plain processEvents at this loop level, so
        // they are sent explicitly. If the window lived on, the next pass would get Raised instead
        // of the Opened it asserts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PrintWindowTest, TheBatchPrintsCustomerBoxesOpenTheCustomerQueryOnARightClick)
{
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s, lines(1));
    // Answers the query without a user: as soon as it is started it sets its key value and
    // releases itself, so the right click returns with a customer chosen.
    struct Query : stdforms
    {
        Query() : stdforms(u"ctmsfmt"_s) {}
        bool Init(const QVariantList &) override
        {
            // The key is padded to ten characters; the box is expected to show it without the
            // trailing spaces.
            setPkeyvalue(u"C002      "_s);
            release();
            return true;
        }
    };
    // Registered before the click that looks the name up; TearDown removes it again.
    framework::registerWindow(u"ctmsfmt"_s, [] { return new Query; });
    sales::pdayoutp *w = openBatchPrint();
    ASSERT_TRUE(w);
    framework::bgetkey *from = w->customers()->xbeginno();
    EXPECT_EQ(from->toolTip(), u"按滑鼠二下可瀏覽資料,按滑鼠右鍵可查詢客戶資料"_s);
    QTest::mouseClick(from, Qt::RightButton);
    EXPECT_EQ(from->text(), u"C002"_s);
    // Numbers and codes not on file are refused by the boxes; stored ones pass.
    for (framework::bgetkey *box : {w->numbers()->xbeginno(), w->customers()->xendno()}) {
        box->setText(u"Z999"_s);
        EXPECT_EQ(box->valid(), 0);
        EXPECT_TRUE(ui.texts().last().contains(u"此資料不在檔內"_s)) << ui.texts().join(u'|').toStdString();
    }
    w->customers()->xendno()->setText(u"C001"_s);
    EXPECT_EQ(w->customers()->xendno()->valid(), 1);
    // The number panel's end box still takes the start on a right click.
    w->numbers()->xbeginno()->setText(u"A001"_s);
    // Here a right click copies the panel's start value, unlike in the customer boxes, where it
    // opens the query.
    QTest::mouseClick(w->numbers()->xendno(), Qt::RightButton);
    EXPECT_EQ(w->numbers()->xendno()->text(), u"A001"_s);
}

} // namespace

namespace {

TEST_F(PrintWindowTest, EveryLayoutPrintsItsFilledPagesWithoutFault)
{
    setMark(348, u"01040505"_s, u'2');
    // Seven lines: more than one page of five rows, fewer than one of ten, so both page sizes are
    // told apart by the page count.
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s,
            {{u"AB01S"_s, u"2"_s, u"30"_s},
             {u"AB01M"_s, u"3"_s, u"30"_s},
             {u"G1"_s, u"1"_s, u"10"_s},
             {u"G2"_s, u"1"_s, u"10"_s},
             {u"G1"_s, u"4"_s, u"10"_s},
             {u"G2"_s, u"5"_s, u"10"_s},
             {u"G1"_s, u"6"_s, u"10"_s}});
    auto *host = openHost(u"A001"_s);
    engine::DataSession &s = *host->session();
    // Empty bounds limit nothing, so the one stored sale is selected.
    const auto headers = sales::selectBatchHeaders(db(), {});
    ASSERT_TRUE(headers);
    engine::Cursor &outp = *headersByNumber(s);
    ASSERT_TRUE(outp.first());
    // Ten formats, two rulings and two kinds of print make forty runs, each with a print table of
    // its own.
    for (const QChar format : u"0123456789"_s) {
        for (const QChar ruling : {u'0', u'2'}) {
            // Starts from the stored settings and replaces only format and ruling, so the
            // remaining settings are the same in all runs.
            sales::PrintSettings st = sales::PrintSettings::fromSettings();
            st.format = format;
            st.ruling = ruling;
            sales::PrintLookups lookups(db());
            sales::BatchReads reads(db(), headers, st, false);
            // Puts the reader on its first document; rows and variables below are those of the
            // current one.
            ASSERT_TRUE(reads.first());
            for (const sales::PrintKind kind : {sales::PrintKind::Single, sales::PrintKind::Batch}) {
                const bool single = kind == sales::PrintKind::Single;
                // The single print takes its rows from the host window's open cursors, the batch
                // print from its own reads of the database. Both must give a table the same
                // layouts can print.
                const documents::PrintRows rows =
                    single ? sales::documentPrintRows(db(), *s.cursor(u"outp_v"_s), *s.cursor(u"opitem_v"_s), kind, st,
                                                      false)
                           : reads.rows();
                framework::ReportCall call;
                call.form = host;
                call.session = &s;
                call.values = single ? lookups.variables(outp, kind, st, false) : reads.variables();
                // The table is opened in the host's session under the alias returned, and an empty
                // alias means it could not be made. The drop at the end of the pass keeps the
                // tables of forty runs from piling up.
                call.alias = documents::makePrintTable(s, rows, nullptr);
                ASSERT_FALSE(call.alias.isEmpty());
                const QString name = sales::printLayout(kind, st);
                const auto layout = framework::openLayout(name);
                ASSERT_TRUE(layout) << name.toStdString();
                const auto doc = framework::runLayout(call, *layout);
                ASSERT_TRUE(doc) << name.toStdString() << " " << ui.texts().join(u'|').toStdString();
                const int page = sales::pageSize(kind, st);
                const std::string what = name.toStdString() + " format " + char(format.unicode()) +
                                         (kind == sales::PrintKind::Batch ? " batch" : "");
                // A layout holds one filled page per page; the pre-printed form holds the ten rows of the plain
                // formats, so two filled pages of five share its sheet. Unfilled, the seven lines take one page, two
                // on the A5 sheet of five rows.
                const bool ownPages = ruling != u'2' || page == 10 || page == 0;
                const int unfilled = name == u"rpoutfmta5"_s ? 2 : 1;
                if (ownPages)
                    EXPECT_EQ(int(doc->pages.size()), page ? int(rows.rows.size()) / page : unfilled) << what;
                else
                    EXPECT_GE(int(doc->pages.size()), 1) << what;
                EXPECT_TRUE(documentText(*doc).contains(u"A001"_s)) << what;
                EXPECT_TRUE(documentText(*doc).contains(u"螺絲"_s)) << what;
                EXPECT_TRUE(documentText(*doc).contains(u"上衣"_s)) << what;
                documents::dropPrintTable(s, call.alias);
            }
        }
    }
    EXPECT_TRUE(ui.texts().filter(QRegularExpression(u"^W"_s)).isEmpty()) << ui.texts().join(u'|').toStdString();
}

// Each layout's page holds exactly the rows of the fill of the formats printing with it, so no two filled pages
// share a sheet: a fill's rows make one page, one more row two, twice the rows two. The pre-printed form serves every
// format and holds the ten rows of the plain formats; the A5 layout the five of its batch.
TEST_F(PrintWindowTest, EachLayoutHoldsExactlyTheRowsOfItsFill)
{
    // Twenty lines give enough rows for the largest case, two fills of ten, so the resize below
    // only cuts rows off and never adds blank ones.
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s, lines(20));
    auto *host = openHost(u"A001"_s);
    engine::DataSession &s = *host->session();
    const documents::PrintRows all =
        sales::documentPrintRows(db(), *s.cursor(u"outp_v"_s), *s.cursor(u"opitem_v"_s), sales::PrintKind::Single,
                                 sales::PrintSettings::fromSettings(), false);
    sales::PrintLookups lookups(db());
    const QVariantMap values = lookups.variables(*s.cursor(u"outp_v"_s), sales::PrintKind::Single,
                                                 sales::PrintSettings::fromSettings(), false);
    // The fill is the number of rows on one page of that layout. A change to a layout's height or
    // row spacing has to keep to it.
    const struct
    {
        const char16_t *layout;
        size_t fill;
    } cases[] = {{u"rpoutfmt7", 10}, {u"rpoutfmt7s", 10}, {u"rpoutfmt7w", 10}, {u"rpoutfmt8", 5},
                 {u"rpoutfmt9", 10}, {u"rpoutfmta5", 5},  {u"rpoutfmth2", 5},  {u"rpoutfmts300", 10}};
    for (const auto &c : cases) {
        const QString name = QString::fromUtf16(c.layout);
        const auto layout = framework::openLayout(name);
        ASSERT_TRUE(layout) << name.toStdString();
        // For a fill of 5 the cases are 5 rows on one page, 6 on two and 10 on two. The first
        // fails if the page is too short, the second if it has room for one row more.
        for (const auto &[rows, pages] :
             std::vector<std::pair<size_t, size_t>>{{c.fill, 1}, {c.fill + 1, 2}, {2 * c.fill, 2}}) {
            SCOPED_TRACE(name.toStdString() + " " + std::to_string(rows));
            // A fresh copy for each case, because resize discards rows that a later, longer case
            // needs.
            documents::PrintRows t = all;
            t.rows.resize(rows);
            framework::ReportCall call;
            call.form = host;
            call.session = &s;
            call.values = values;
            call.alias = documents::makePrintTable(s, t, nullptr);
            ASSERT_FALSE(call.alias.isEmpty());
            const auto doc = framework::runLayout(call, *layout);
            ASSERT_TRUE(doc);
            EXPECT_EQ(doc->pages.size(), pages);
            documents::dropPrintTable(s, call.alias);
        }
    }
}

TEST_F(PrintWindowTest, TheWindowsAdjustmentProgramSetsThePageSizeOfThePlainFormats)
{
    // Found by the window's name after the prefix Scr_. It runs as the window opens, so the
    // handler already sees the changed value.
    QFile prg(m_program.filePath(u"prg/Scr_poutput.js"_s));
    ASSERT_TRUE(prg.open(QIODevice::WriteOnly));
    prg.write("ooKey.xpage_line = 8;\n");
    prg.close();
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s, lines(9));
    auto *host = openHost(u"A001"_s);
    QList<size_t> sizes;
    whenOpen(u"poutput"_s, [&](stdforms *w) {
        auto *p = static_cast<sales::poutput *>(w);
        EXPECT_EQ(p->xpageLine(), 8);
        for (const char *format : {"0", "2"}) {
            // Changed while the window stays open: the format is read at each print, not once at
            // opening.
            setMark(282, QString::fromLatin1(format));
            QTest::mouseClick(button(p->printBar(), "prtbtn"), Qt::LeftButton);
            sizes << p->lastTable().rows.size();
        }
        QTest::mouseClick(button(p->printBar(), "exitbtn"), Qt::LeftButton);
    });
    framework::callWindow(u"poutput"_s, {}, host);
    // Nine lines and the marker are ten rows. Format 0 uses the adjusted page of 8 and fills them
    // up to 16; format 2 keeps its own page size, for which ten rows are already full.
    EXPECT_EQ(sizes, (QList<size_t>{16, 10}));
}

} // namespace

namespace {

// Counts the pages with the external program pdfinfo, which must be on the path. It looks for the
// line starting with "Pages:", drops those six characters and reads the rest as a number, so
// "Pages:   5" gives 5. Without such a line, as when the program cannot be started, the result is
// -1, which no expected count equals.
int pdfPages(const QString &file)
{
    QProcess p;
    p.start(u"pdfinfo"_s, {file});
    p.waitForFinished(20000);
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(u"Pages:"_s))
            return line.mid(6).trimmed().toInt();
    return -1;
}

TEST_F(PrintWindowTest, ABatchPrintedToOnePdfFileHoldsEveryDocumentsPagesInOrder)
{
    // Two pages, one page, two pages; each document counts its own pages.
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s, lines(12));
    // With the marker, the three sales have 13, 4 and 16 rows, filled to 20, 10 and 20: two, one
    // and two pages of ten, five in the file.
    addSale(u"A002"_s, u"C002"_s, QDate(2026, 3, 2), u"W1"_s, lines(3));
    addSale(u"A003"_s, u"C001"_s, QDate(2026, 3, 3), u"W1"_s, lines(15));
    sales::pdayoutp *w = openBatchPrint();
    ASSERT_TRUE(w);
    QTest::mouseClick(button(w->printBar(), "prtbtn"), Qt::LeftButton);
    ASSERT_EQ(w->lastRun().size(), 3u);
    const QStringList pages = pdfPageTexts(m_pdf);
    // The page count is checked twice, by pdfinfo and by the extracted texts, before the loop
    // indexes the five pages.
    ASSERT_EQ(pdfPages(m_pdf), 5);
    ASSERT_EQ(pages.size(), 5);
    // One entry per page of the file in print order. The page number and its total start again
    // with each document, though all of them share one print job.
    const struct
    {
        const char *tradeno, *pageOf;
        bool last;
    } expected[] = {{"A001", "1 / 2", false},
                    {"A001", "2 / 2", true},
                    {"A002", "1 / 1", true},
                    {"A003", "1 / 2", false},
                    {"A003", "2 / 2", true}};
    for (int i = 0; i < 5; ++i) {
        const QString &page = pages.at(i);
        EXPECT_TRUE(page.contains(QString::fromLatin1(expected[i].tradeno))) << i << page.toStdString();
        // The goods' names on each document's first page, read once for the whole batch.
        if (QByteArray(expected[i].pageOf).startsWith("1 /")) {
            EXPECT_TRUE(page.contains(u"螺絲"_s) && page.contains(u"螺帽"_s)) << i << page.toStdString();
        }
        EXPECT_TRUE(page.contains(QString::fromLatin1(expected[i].pageOf))) << i << page.toStdString();
        // The totals print on a document's last page only.
        EXPECT_EQ(page.contains(u"合計金額"_s), expected[i].last) << i << page.toStdString();
    }
    EXPECT_TRUE(ui.texts().filter(QRegularExpression(u"^W"_s)).isEmpty()) << ui.texts().join(u'|').toStdString();
}

TEST_F(PrintWindowTest, TheBatchPrintsPageRangeAndExportProgramApplyToEveryDocument)
{
    for (const char *no : {"A001", "A002", "A003"})
        addSale(QString::fromLatin1(no), u"C001"_s, QDate(2026, 3, 1), u"W1"_s, lines(12));
    // The batch window has an export program of its own, named after it, apart from the one of the
    // single print.
    QFile prg(m_program.filePath(u"prg/ex_pdayoutp.js"_s));
    ASSERT_TRUE(prg.open(QIODevice::WriteOnly));
    prg.write("stdrptexport();\n");
    prg.close();
    sales::pdayoutp *w = openBatchPrint();
    ASSERT_TRUE(w);

    // Twelve lines fill two pages; the range 1-1 prints the first of each document, all in the batch's one job.
    w->run(1, 0, 0, QString());
    EXPECT_EQ(pdfPages(m_pdf), 6);
    w->run(1, 1, 1, QString());
    // The range limits pages, not documents: all three are still in the run, with one page each.
    EXPECT_EQ(w->lastRun().size(), 3u);
    EXPECT_EQ(pdfPages(m_pdf), 3);

    // The export button runs the batch's export program once per document, over that document's table.
    QTest::mouseClick(button(w->printBar(), "exportbtn"), Qt::LeftButton);
    ASSERT_EQ(m_opened.size(), 3) << ui.texts().join(u'|').toStdString();
    for (int i = 0; i < 3; ++i) {
        QFile csv(m_opened.at(i));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        const QString exported = QString::fromUtf8(csv.readAll());
        // The files are opened in document order, so file i belongs to sale i + 1. Its number
        // stands on the twelve goods lines and not on the marker or the seven empty rows that fill
        // the table to twenty.
        EXPECT_EQ(exported.count(u"A00%1"_s.arg(i + 1)), 12) << exported.toStdString();
        EXPECT_TRUE(exported.contains(u"taxmark"_s));
    }
}

} // namespace
