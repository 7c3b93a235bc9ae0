// The placement and counter return prints driven as the clerk drives them (offscreen): the placement window's
// print button opens the plain print or the size matrix by settings 8/171; the print bar previews what the
// window holds or what is stored; the return prints over stored returns, filled to tens; every layout loads.

#include "cabinetfixture.h"

#include "consignment/consignmentprints.h"
#include "consignment/lookcqty.h"
#include "consignment/pcabinet.h"
#include "consignment/pctmqty.h"
#include "consignment/pgctmio.h"
#include "consignment/psalesupoi.h"
#include "consignment/upoi.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/pchoice.h"
#include "framework/reportwindows.h"
#include "framework/showgrid.h"
#include "masters/masterwindows.h"
#include "report/layout.h"
#include "support/toolbox.h"
#include "support/whenopen.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace {

using namespace cabinettest;
using framework::stdforms;
using testsupport::whenOpen;

// The list serves twice: SetUp copies these layouts into the program folder for the prints, and
// EveryLayoutLoads reads each one from the source tree. A new consignment layout has to be added
// here to be covered by either.
const QStringList kLayouts{u"rpcabinet"_s, u"rpcabinet2"_s, u"rpcabcolor"_s, u"rpupob"_s,      u"rpupobcolor"_s,
                           u"rpctmqty"_s,  u"rpctmqtys"_s,  u"rpdaycb"_s,    u"rpdaycbs"_s,    u"rpdayub"_s,
                           u"rpdayubs"_s,  u"rpdayupoi"_s,  u"rpdayupois"_s, u"rpgctmio"_s,    u"rpgctmio2"_s,
                           u"rpgctmio3"_s, u"rpsaltot"_s,   u"rpupoi"_s,     u"rpupoicolor"_s, u"rpctmgck"_s,
                           u"rpctmgck2"_s, u"rpctmgckcor"_s};

// Most tests follow one pattern: store or type the data, register a handler for the print window
// with whenOpen, press the key that opens it, and check inside the handler what the preview used.
// The helpers take care of the placement, the preview and reading a column.
class ConsignmentPrints : public CabinetTest
{
protected:
    void SetUp() override
    {
        CabinetTest::SetUp();
        ASSERT_TRUE(m_program.isValid());
        // The print tables are made in tmp under this folder, which is why the tests can end by
        // checking that no file is left in it.
        testsupport::useProgramFolder(m_program, {"tmp", "prg", "rpt"});
        for (const QString &f : kLayouts)
            QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + f + u".json"_s,
                        m_program.filePath(u"rpt/"_s + f + u".json"_s));
        // The names carry the goods number, so a test can tell which goods a matrix row took its
        // name from. The price of 100 gives the amounts expected in the matrix totals.
        for (const char *g : {"A01-RED-S", "A01-RED-M", "A01-BLU-S"})
            add(u"GOODS"_s, {{u"goodno"_s, QString::fromLatin1(g)},
                             {u"goodname"_s, u"衫"_s + QString::fromLatin1(g)},
                             {u"listprice"_s, num("100")},
                             {u"quantity"_s, num("50")}});
    }

    // A placement typed and saved by keys: customer C001, warehouse W2, the goods with their quantities.
    cabinet *savedPlacement(const QList<std::pair<QString, QString>> &lines)
    {
        cabinet *w = openCabinet();
        // The callers that go on to use the window check for null themselves, since an ASSERT
        // cannot leave a function that returns a pointer.
        if (!w)
            return nullptr;
        testsupport::alt('A');
        EXPECT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
        enter(u"C001"_s);
        EXPECT_TRUE(testsupport::enterTo(u"stno"_s));
        enter(u"W2"_s);
        for (int r = 0; r < lines.size(); ++r) {
            // Row r does not exist yet when r is above 0. The cell of the row before it is clicked
            // first so that Down starts from the last line and appends one.
            if (r > 0) { // Down past the last line appends the next one
                testsupport::clickCell(w->lineGrid()->grid1(), r - 1, cabinet::ColGoodno);
                testsupport::key(Qt::Key_Down);
            }
            testsupport::clickCell(w->lineGrid()->grid1(), r, cabinet::ColGoodno);
            enter(lines[r].first);
            testsupport::clickCell(w->lineGrid()->grid1(), r, cabinet::ColQty);
            enter(lines[r].second);
        }
        // The answer has to be ready before Alt+S, because a box that comes up during the save is
        // answered while the key press is still being handled.
        boxes.answer({{Qt::Key_Escape}});
        testsupport::alt('S');
        // Being back in browsing is the sign that the save went through. If it did not, the texts
        // of the boxes shown are printed as the reason.
        EXPECT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
        return w;
    }
    // The report windows are opened as several classes, so this takes any window with a
    // printBar(); preview below does the same for a ConsignmentPrint.
    template <typename W> int previewOf(W *p)
    {
        bool shown = false;
        int pages = 0;
        // The handler is registered before the click, as the preview opens during it. It notes the
        // page count and presses exit, so that both locals are filled when the click returns.
        whenOpen(u"rptview"_s, [&shown, &pages](stdforms *v) {
            shown = true;
            pages = int(v->findChild<framework::PageView *>(u"pageview"_s)->document().pages.size());
            v->findChild<QPushButton *>(u"exitbtn"_s)->click();
        });
        QTest::mouseClick(p->printBar()->button(u"prvbtn"_s), Qt::LeftButton);
        // A print that finds nothing or refuses its input shows a box instead of the preview, so
        // the box texts are given as the explanation.
        EXPECT_TRUE(shown) << boxes.texts().join(u'|').toStdString();
        return pages;
    }
    // Presses the preview button of an open print and closes the preview when it opens; the pages previewed.
    int preview(consignment::ConsignmentPrint *p)
    {
        bool shown = false;
        int pages = 0;
        whenOpen(u"rptview"_s, [&shown, &pages](stdforms *v) {
            shown = true;
            pages = int(v->findChild<framework::PageView *>(u"pageview"_s)->document().pages.size());
            v->findChild<QPushButton *>(u"exitbtn"_s)->click();
        });
        QTest::mouseClick(p->printBar()->button(u"prvbtn"_s), Qt::LeftButton);
        EXPECT_TRUE(shown) << boxes.texts().join(u'|').toStdString();
        return pages;
    }
    static QStringList column(const documents::PrintRows &t, const QString &field)
    {
        QStringList out;
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const QVariant v = t.at(i, field);
            // Decimals are turned into plain number text and everything else is trimmed, so the
            // expected values can be written as short strings without padding.
            out << (v.userType() == qMetaTypeId<engine::Decimal>() ? plainNumber(v.value<Decimal>().toString())
                                                                   : v.toString().trimmed());
        }
        return out;
    }
    void addReturn(const QString &upno, int lines)
    {
        // Salesperson S9 is not stored in SALES by any test here, which gives the return print a
        // number without a name to look up.
        add(u"UPOB"_s, {{u"upno"_s, upno},
                        {u"ctmno"_s, u"C001"_s},
                        {u"salesno"_s, u"S9"_s},
                        {u"rem"_s, u"退回"_s},
                        {u"totqty"_s, num("1")}});
        // Odd lines are A01-RED-S and even ones NOSUCH, which GOODS does not hold. The quantity is
        // the line's own count, so the sum shows how many lines were read: 10 lines give 55, 11
        // give 66.
        for (int i = 1; i <= lines; ++i)
            add(u"UPITEM"_s, {{u"upno"_s, upno},
                              {u"ctmno"_s, u"C001"_s},
                              {u"stno"_s, u"W2"_s},
                              {u"line_no"_s, num("1")},
                              {u"goodno"_s, i % 2 ? u"A01-RED-S"_s : u"NOSUCH"_s},
                              {u"tradeqty"_s, QVariant::fromValue(Decimal::fromInt(i))},
                              {u"saleprice2"_s, num("100")}});
    }

    QTemporaryDir m_program;
};

TEST_F(ConsignmentPrints, EveryLayoutLoads)
{
    for (const QString &name : kLayouts) {
        report::LayoutError e;
        EXPECT_TRUE(report::loadLayout(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + name + u".json"_s, &e))
            << name.toStdString() << " " << e.text().toStdString();
    }
}

TEST_F(ConsignmentPrints, ThePlacementPrintPrintsTheLinesAsTheWindowHoldsThem)
{
    // The user may not set up the printer in the placement window: neither in its print.
    mark(u'1', 40, u"1"_s); // login on
    // The single 0 in the rights string takes away the printer setup button; the export button,
    // checked right after it, stays.
    runtime::env().setUr(2, 1, u"1111011111"_s);
    cabinet *w = savedPlacement({{u"G1"_s, u"3"_s}, {u"G2"_s, u"2"_s}});
    ASSERT_TRUE(w);
    // The window holds the lines as 2, 1 (not saved).
    engine::ViewCursor *lines = w->session()->viewCursor(u"cabitem_v"_s);
    ASSERT_TRUE(lines->first());
    lines->setValue(u"line_no"_s, 2);
    ASSERT_TRUE(lines->next());
    lines->setValue(u"line_no"_s, 1);

    bool opened = false;
    // Everything is checked inside the handler, which runs only if a window of this name opens.
    // Without the opened flag a print that did not come up would pass unnoticed. An ASSERT in here
    // leaves the handler, not the test.
    whenOpen(u"pcabinet"_s, [&](stdforms *f) {
        opened = true;
        auto *p = qobject_cast<consignment::pcabinet *>(f);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->caption(), u"寄櫃單列印"_s);
        // Sharing the session is what lets the print see the unsaved lines.
        EXPECT_EQ(p->session(), w->session());
        EXPECT_EQ(p->numberBox()->value().trimmed(), u"A00001"_s);
        EXPECT_FALSE(p->numberBox()->isEnabled());
        EXPECT_FALSE(p->noPriceBox()->isChecked());
        EXPECT_FALSE(p->byLineBox()->isChecked());
        EXPECT_TRUE(p->printBar()->button(u"prtsetbtn"_s)->isHidden()) << "the placement window's rights";
        EXPECT_FALSE(p->printBar()->button(u"exportbtn"_s)->isHidden());
        preview(p);
        // With the line number box unticked the rows come in the order held, G1 then G2, although
        // their line numbers are now 2 and 1.
        EXPECT_EQ(column(p->lastTable(), u"goodno"_s), (QStringList{u"G1"_s, u"G2"_s}));
        EXPECT_EQ(column(p->lastTable(), u"tradeqty"_s), (QStringList{u"3"_s, u"2"_s}));
        EXPECT_EQ(p->lastLayout(), u"rpcabinet"_s);
        EXPECT_EQ(p->lastValues().value(u"cCtmname"_s).toString().trimmed(), u"客戶C001"_s);
        EXPECT_EQ(p->lastValues().value(u"cCabino"_s).toString().trimmed(), u"A00001"_s);
        EXPECT_EQ(p->lastValues().value(u"cAddresss"_s).toString().trimmed(), u"台北市一路"_s);
        // The click goes 8 pixels in from the left at half height, where the tick square is. The
        // casts give the two boxes one common type, which the list in the loop needs.
        for (QWidget *box : {static_cast<QWidget *>(p->noPriceBox()), static_cast<QWidget *>(p->byLineBox())})
            testsupport::click(box, QPoint(8, box->height() / 2)); // on the tick box
        EXPECT_TRUE(p->noPriceBox()->isChecked());
        EXPECT_TRUE(p->byLineBox()->isChecked());
        preview(p);
        // Line number 1 was given to G2, so it now comes first. The change to rpcabinet2 comes
        // from the other box, the one that leaves out the prices.
        EXPECT_EQ(column(p->lastTable(), u"goodno"_s), (QStringList{u"G2"_s, u"G1"_s})) << "by line number";
        EXPECT_EQ(p->lastLayout(), u"rpcabinet2"_s);
        QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
    });
    testsupport::alt('P');
    EXPECT_TRUE(opened);
    // Every print table the runs made is gone.
    EXPECT_TRUE(QDir(m_program.filePath(u"tmp"_s)).entryList(QDir::Files).isEmpty());
}

TEST_F(ConsignmentPrints, ThePlacementMatrixPrintsTheStoredLinesByItemAndColour)
{
    // With 8/171 set to "1" the same Alt+P opens pcabcolor instead of pcabinet.
    mark(u'8', 171, u"1"_s);
    cabinet *w = savedPlacement({{u"A01-RED-S"_s, u"2"_s}, {u"A01-RED-M"_s, u"3"_s}, {u"A01-BLU-S"_s, u"1"_s}});
    ASSERT_TRUE(w);
    bool opened = false;
    whenOpen(u"pcabcolor"_s, [&](stdforms *f) {
        opened = true;
        auto *p = qobject_cast<consignment::pcabcolor *>(f);
        ASSERT_TRUE(p);
        preview(p);
        // The last part of the goods number is the size, so three lines become two rows. They are
        // sorted, BLU before RED, although RED was typed first.
        EXPECT_EQ(column(p->lastTable(), u"citemno"_s), (QStringList{u"A01-BLU"_s, u"A01-RED"_s}));
        // The first size column is M: BLU has none and prints 0, RED has 3. The second is S with 1
        // and 2. The headings lcFs1 and lcFs2 below confirm this order.
        EXPECT_EQ(column(p->lastTable(), u"sizeq1"_s), (QStringList{u"0"_s, u"3"_s}));
        EXPECT_EQ(column(p->lastTable(), u"sizeq2"_s), (QStringList{u"1"_s, u"2"_s}));
        // The RED row takes the name of A01-RED-S, not of A01-RED-M, even though M is the first
        // size column.
        EXPECT_EQ(column(p->lastTable(), u"goodname"_s), (QStringList{u"衫A01-BLU-S"_s, u"衫A01-RED-S"_s}));
        const QVariantMap v = p->lastValues();
        EXPECT_EQ(v.value(u"lcFs1"_s).toString(), u"M"_s);
        EXPECT_EQ(v.value(u"lcFs2"_s).toString(), u"S"_s);
        // The total is 2 + 3 + 1 = 6 pieces, and at 100 each the amount is 600.
        EXPECT_EQ(plainNumber(v.value(u"nTotq1"_s).value<Decimal>().toString()), u"6"_s);
        EXPECT_EQ(plainNumber(v.value(u"nTotm1"_s).value<Decimal>().toString()), u"600"_s);
        EXPECT_EQ(p->lastLayout(), u"rpcabcolor"_s);
        QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
    });
    testsupport::alt('P');
    EXPECT_TRUE(opened);
    EXPECT_TRUE(QDir(m_program.filePath(u"tmp"_s)).entryList(QDir::Files).isEmpty());
}

TEST_F(ConsignmentPrints, TheReturnPrintFillsToTensAndItsMatrixTakesAnotherNumber)
{
    addReturn(u"R10"_s, 10);
    addReturn(u"R11"_s, 11);
    cabinet *w = openCabinet();
    ASSERT_TRUE(w);
    // Ten lines fill the page exactly and get no filler; eleven are filled up to twenty.
    for (const auto &[number, rows] : {std::pair{u"R10"_s, 10}, {u"R11"_s, 20}}) {
        bool opened = false;
        whenOpen(u"pupob"_s, [&](stdforms *f) {
            opened = true;
            auto *p = qobject_cast<consignment::pupob *>(f);
            ASSERT_TRUE(p);
            EXPECT_EQ(p->caption(), u"貨品退回列印"_s);
            EXPECT_FALSE(p->numberBox()->isEnabled());
            // The preview has to run first, because lastTable and lastValues below describe the
            // last run.
            EXPECT_EQ(preview(p), rows / 10) << "ten line rows a page";
            const QStringList goods = column(p->lastTable(), u"goodno"_s);
            EXPECT_EQ(goods.size(), rows) << number.toStdString();
            // Of the nine rows added to the eleven lines only one holds the marker. It is the
            // first of them, at index 11 counted from 0, right after the last real line.
            EXPECT_EQ(goods.count(documents::blankMarker()), rows == 20 ? 1 : 0);
            if (rows == 20) {
                EXPECT_EQ(goods.indexOf(documents::blankMarker()), 11);
            }
            EXPECT_EQ(column(p->lastTable(), u"goodname"_s).mid(0, 2), (QStringList{u"衫A01-RED-S"_s, QString()}))
                << "goods missing from GOODS print an empty name";
            EXPECT_EQ(p->lastValues().value(u"cCtmname"_s).toString().trimmed(), u"客戶C001"_s);
            EXPECT_EQ(p->lastValues().value(u"cRem"_s).toString().trimmed(), u"退回"_s);
            EXPECT_EQ(p->lastValues().value(u"cSalesname"_s).toString().trimmed(), QString()) << "no such salesperson";
            QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
        });
        framework::callWindow(u"pupob"_s, {number}, w);
        EXPECT_TRUE(opened);
    }

    // The matrix print: another number typed into its box.
    bool opened = false;
    whenOpen(u"pupobcolor"_s, [&](stdforms *f) {
        opened = true;
        auto *p = qobject_cast<consignment::pupob *>(f);
        ASSERT_TRUE(p);
        // Unlike the plain print, the matrix print lets the user change the number it was opened
        // with.
        EXPECT_TRUE(p->numberBox()->isEnabled());
        p->numberBox()->text1()->setFocus();
        // Selecting everything first makes the typed number replace R10 instead of being added to
        // it, and Tab leaves the box so that the new number is taken before the preview.
        testsupport::key(Qt::Key_A, Qt::ControlModifier);
        testsupport::type(u"R11"_s);
        testsupport::key(Qt::Key_Tab);
        preview(p);
        // Eleven lines: six of A01-RED-S (1+3+…+11 = 36), five of NOSUCH (2+…+10 = 30).
        EXPECT_EQ(column(p->lastTable(), u"citemno"_s), (QStringList{u"A01-RED"_s, u"NOSUCH"_s}));
        // 36 + 30 = 66 belongs to R11. The print was opened with R10, whose lines would add up to
        // 55, so this also shows that the typed number was used.
        EXPECT_EQ(plainNumber(p->lastValues().value(u"nTotq1"_s).value<Decimal>().toString()), u"66"_s);
        EXPECT_EQ(p->lastLayout(), u"rpupobcolor"_s);
        QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
    });
    framework::callWindow(u"pupobcolor"_s, {u"R10"_s}, w);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(QDir(m_program.filePath(u"tmp"_s)).entryList(QDir::Files).isEmpty());
}

// The consignment sale's print button: the plain print (8/173 not "1") of the stored lines with goods name and
// unit and the sale's sales number, then the size matrix split by the separator of 8/160, whatever 7/378 holds.
TEST_F(ConsignmentPrints, TheConsignmentSalePrintsTheStoredLinesOrTheirSizeMatrix)
{
    mark(u'8', 160, u"/"_s);
    mark(u'7', 378, u"-"_s);
    add(u"GOODS"_s, {{u"goodno"_s, u"T10/BLK/XL"_s}, {u"goodname"_s, u"T恤"_s}, {u"unit"_s, u"件"_s}});
    add(u"UPOI"_s, {{u"upno"_s, u"U1"_s},
                    {u"ctmno"_s, u"C001"_s},
                    {u"tradeno"_s, u"S77"_s},
                    {u"remark"_s, u"月結"_s},
                    {u"tamount"_s, num("630")}});
    // The second line has no GOODS record, so its name and unit must come out empty while the line
    // itself stays in the print.
    for (const auto &[goods, qty] : {std::pair{u"T10/BLK/XL"_s, "2"}, std::pair{u"NOSUCH"_s, "1"}})
        add(u"UPOITEM"_s,
            {{u"upno"_s, u"U1"_s}, {u"goodno"_s, goods}, {u"tradeqty"_s, num(qty)}, {u"saleprice2"_s, num("210")}});
    auto *w = testsupport::openFromMenu<consignment::upoi>(u"mmenu"_s, u"寄售銷貨處理系統"_s);
    ASSERT_TRUE(w);
    // The same sale window serves both rounds. The setting is changed between them, so it has to
    // be read at each press of the print key and not once when the window opens.
    for (const bool matrix : {false, true}) {
        SCOPED_TRACE(matrix);
        mark(u'8', 173, matrix ? u"1"_s : u"0"_s);
        bool opened = false;
        const testsupport::Pending printed = whenOpen(matrix ? u"pupoicolor"_s : u"pupoi"_s, [&](stdforms *f) {
            opened = true;
            // Both window names give an object that casts to pupoi, so one handler can check the
            // plain print and the matrix.
            auto *p = qobject_cast<consignment::pupoi *>(f);
            ASSERT_TRUE(p);
            EXPECT_EQ(p->caption(), u"寄售銷貨單列印"_s);
            EXPECT_EQ(p->numberBox()->value().trimmed(), u"U1"_s);
            EXPECT_FALSE(p->numberBox()->isEnabled());
            preview(p);
            EXPECT_EQ(p->lastValues().value(u"cCtmname"_s).toString().trimmed(), u"客戶C001"_s);
            if (matrix) {
                // Splitting at "/" leaves T10/BLK with XL as the size. NOSUCH has no separator and
                // stays whole as its own row.
                EXPECT_EQ(column(p->lastTable(), u"citemno"_s), (QStringList{u"NOSUCH"_s, u"T10/BLK"_s}));
                // The sales number goes only to the plain print; the matrix is not even given an
                // empty value for it.
                EXPECT_FALSE(p->lastValues().contains(u"cTradeno"_s));
                EXPECT_EQ(p->lastLayout(), u"rpupoicolor"_s);
            } else {
                EXPECT_EQ(column(p->lastTable(), u"goodname"_s), (QStringList{u"T恤"_s, QString()}));
                EXPECT_EQ(column(p->lastTable(), u"unit"_s), (QStringList{u"件"_s, QString()}));
                EXPECT_EQ(p->lastValues().value(u"cTradeno"_s).toString().trimmed(), u"S77"_s);
                EXPECT_EQ(p->lastValues().value(u"cRemark"_s).toString().trimmed(), u"月結"_s);
                EXPECT_EQ(p->lastLayout(), u"rpupoi"_s);
            }
            QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
        });
        testsupport::alt('P');
        // The wait stays inside the round because the handler refers to opened and matrix, which
        // are gone when the round ends.
        ASSERT_TRUE(testsupport::waitFor([&] { return opened; }));
    }
    EXPECT_TRUE(QDir(m_program.filePath(u"tmp"_s)).entryList(QDir::Files).isEmpty());
}

// The reports from the consignment menu: an empty period says so; the placement lines of the period and ranges
// previewed; the counter stock by goods.
TEST_F(ConsignmentPrints, TheReportsListWhatTheirRangesSelect)
{
    auto *lines = testsupport::openFromMenu<consignment::LineReportWindow>(u"mmenu"_s, u"寄售上櫃明細報表"_s);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->caption(), u"寄售上櫃明細表"_s);
    // The start of the period comes from the stored placements; with none there is no date to
    // offer, and the box does not hold a valid one.
    EXPECT_FALSE(runtime::ctod(lines->period()->xbeginno()->text()).isValid()) << "no placement yet";
    boxes.answer({{Qt::Key_Return}});
    QTest::mouseClick(lines->printBar()->button(u"prvbtn"_s), Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{u"無資料"_s});
    // The window is closed and opened again below, because the ranges offered come from the data
    // present at opening and the placement is stored only afterwards.
    lines->release();

    add(u"SALES"_s, {{u"salesno"_s, u"S1"_s}, {u"salesname"_s, u"業務一"_s}});
    savedPlacement({{u"G1"_s, u"3"_s}, {u"G2"_s, u"2"_s}});
    lines = testsupport::openFromMenu<consignment::LineReportWindow>(u"mmenu"_s, u"寄售上櫃明細報表"_s);
    ASSERT_TRUE(lines);
    // The period now starts on the day of the placement just saved, and the customer range ends at
    // C002, although the placement is for C001.
    EXPECT_EQ(lines->period()->xbeginno()->text(), runtime::dtoc(QDate(2026, 12, 21)));
    EXPECT_EQ(lines->customers()->xendno()->text().trimmed(), u"C002"_s);
    EXPECT_EQ(lines->salespeople()->xbeginno()->text().trimmed(), QString());
    EXPECT_EQ(lines->salespeople()->xendno()->text().trimmed(), u"S1"_s);
    // Only G2: the goods range typed from the keyboard.
    lines->goods()->xbeginno()->setFocus();
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    // The start of the goods range is replaced by G2, which leaves out G1 of the same placement,
    // so one row is expected.
    enter(u"G2"_s);
    EXPECT_EQ(previewOf(lines), 1);
    EXPECT_EQ(column(lines->lastTable(), u"goodno"_s), QStringList{u"G2"_s});
    EXPECT_EQ(column(lines->lastTable(), u"ctmname"_s), QStringList{u"客戶C001"_s});
    EXPECT_EQ(lines->lastLayout(), u"rpdaycb"_s);
    lines->release();

    auto *stock = testsupport::openFromMenu<consignment::pctmqty>(u"mmenu"_s, u"客戶寄售庫存報表"_s);
    ASSERT_TRUE(stock);
    // The second choice of the order box lists the stock by goods.
    testsupport::click(stock->orderBox()->button(2));
    EXPECT_EQ(previewOf(stock), 1);
    EXPECT_EQ(column(stock->lastTable(), u"goodno"_s), (QStringList{u"G1"_s, u"G2"_s}));
    // The quantities are those of the placement saved above: saving it is what put 3 and 2 on the
    // customer's counter.
    EXPECT_EQ(column(stock->lastTable(), u"tradeqty"_s), (QStringList{u"3"_s, u"2"_s}));
    EXPECT_TRUE(QDir(m_program.filePath(u"tmp"_s)).entryList(QDir::Files).isEmpty());
}

// The movement report from the menu: no goods bounds refused; the column listing of a placement previewed;
// ticking one listing box unticks the other.
TEST_F(ConsignmentPrints, TheMovementReportListsThePlacementsMovements)
{
    savedPlacement({{u"G1"_s, u"3"_s}});
    auto *w = testsupport::openFromMenu<consignment::pgctmio>(u"mmenu"_s, u"寄售貨進出狀況表"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"寄售貨品進出狀況列印"_s);
    EXPECT_EQ(w->period()->xendno()->text(), runtime::dtoc(QDate(2026, 12, 21)));
    EXPECT_TRUE(w->customers()->xbeginno()->text().trimmed().isEmpty());
    // The window may offer bounds by itself, so both are emptied to reach the refusal.
    for (framework::bgetkey *box : {w->goods()->xbeginno(), w->goods()->xendno()})
        box->clear();
    boxes.answer({{Qt::Key_Return}});
    QTest::mouseClick(w->printBar()->button(u"prvbtn"_s), Qt::LeftButton);
    // Only the last text is compared, since saving the placement at the start may have shown boxes
    // of its own.
    EXPECT_EQ(boxes.texts().last(), u"請輸入貨品代號"_s);
    w->goods()->xbeginno()->setText(u"G1"_s);
    w->goods()->xendno()->setText(u"G1"_s);
    // The boxes are clicked one after the other, continuous first. The second click has to take
    // the first tick away, so only landscape is left on.
    for (QWidget *box : {static_cast<QWidget *>(w->continuousBox()), static_cast<QWidget *>(w->landscapeBox())})
        testsupport::click(box, QPoint(8, box->height() / 2));
    EXPECT_FALSE(w->continuousBox()->isChecked());
    EXPECT_TRUE(w->landscapeBox()->isChecked());
    EXPECT_EQ(previewOf(w), 1);
    // Landscape chooses rpgctmio3. In that listing the one placement of 3 shows up in both qty1
    // and qty7.
    EXPECT_EQ(w->lastLayout(), u"rpgctmio3"_s);
    EXPECT_EQ(column(w->lastTable(), u"qty1"_s), QStringList{u"3"_s});
    EXPECT_EQ(column(w->lastTable(), u"qty7"_s), QStringList{u"3"_s});
    // Another click on the ticked box takes it off, so neither is on and the report falls back to
    // rpgctmio, which names the kind of movement in gmark2.
    testsupport::click(w->landscapeBox(), QPoint(8, w->landscapeBox()->height() / 2));
    EXPECT_EQ(previewOf(w), 1);
    EXPECT_EQ(w->lastLayout(), u"rpgctmio"_s);
    EXPECT_EQ(column(w->lastTable(), u"gmark2"_s), QStringList{u"寄售上櫃"_s});
    EXPECT_TRUE(QDir(m_program.filePath(u"tmp"_s)).entryList(QDir::Files).isEmpty());
}

// The customer window's counter-stock button lists the customer's counter through lookcqty.
TEST_F(ConsignmentPrints, TheCustomerWindowListsItsCounterStock)
{
    // The customer window belongs to the masters, so its windows are registered here before the
    // menu can open it.
    masters::registerMasterWindows();
    // G2 is stored before G1 so that the expected order can come only from sorting by goods
    // number. The 9 pieces of C002 must not appear, as the list is for the customer shown.
    add(u"CGOODS"_s, {{u"ctmno"_s, u"C001"_s}, {u"goodno"_s, u"G2"_s}, {u"tradeqty"_s, num("4")}});
    add(u"CGOODS"_s, {{u"ctmno"_s, u"C001"_s}, {u"goodno"_s, u"G1"_s}, {u"tradeqty"_s, num("-1")}});
    add(u"CGOODS"_s, {{u"ctmno"_s, u"C002"_s}, {u"goodno"_s, u"G1"_s}, {u"tradeqty"_s, num("9")}});
    auto *w = testsupport::openFromMenu<stdforms>(u"mmenu"_s, u"客戶基本資料管理系統"_s);
    ASSERT_TRUE(w);
    QStringList listed;
    bool opened = false;
    whenOpen(u"lookcqty"_s, [&](stdforms *f) {
        opened = true;
        auto *l = qobject_cast<consignment::lookcqty *>(f);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->caption(), u"寄售庫存查詢"_s);
        framework::CursorModel *m = l->showgrid1()->model();
        // The rows are read through the grid's model, so these are the values the user sees. A
        // negative stock is listed like any other: G1:-1.
        for (int r = 0; r < m->rowCount(); ++r)
            listed << m->value(r, u"goodno"_s).toString().trimmed() + u':' +
                          plainNumber(m->value(r, u"tradeqty"_s).value<Decimal>().toString());
        testsupport::click(l->showgrid1()->command2());
    });
    testsupport::click(w->findChild<QPushButton *>(u"cgoodsbtn"_s));
    // The list may open after the click has returned, so the test waits for it before it looks at
    // what was read.
    ASSERT_TRUE(testsupport::waitFor([&opened] { return opened; })) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(listed, (QStringList{u"G1:-1"_s, u"G2:4"_s}));
}

// The sales totals from the menu with their defaults: every sale up to today; the heading word by the option.
TEST_F(ConsignmentPrints, TheSalesTotalsListOneRowPerSalesperson)
{
    add(u"SALES"_s, {{u"salesno"_s, u"S1"_s}, {u"salesname"_s, u"業務一"_s}});
    // Two sales to different customers share salesperson S1, so they must fall into one row: 500 +
    // 800 = 1300.
    for (const auto &[no, ctm, amount] : {std::tuple{"U1", "C001", "500"}, {"U2", "C002", "800"}})
        add(u"UPOI"_s, {{u"upno"_s, QString::fromLatin1(no)},
                        {u"tradedate"_s, QDate(2026, 12, 1)},
                        {u"ctmno"_s, QString::fromLatin1(ctm)},
                        {u"salesno"_s, u"S1"_s},
                        {u"tamount"_s, num(amount)}});
    auto *w = testsupport::openFromMenu<consignment::psalesupoi>(u"mmenu"_s, u"寄售業績統計表"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"業務寄售銷貨統計表"_s);
    EXPECT_EQ(w->period()->xendno()->text(), runtime::dtoc(QDate(2026, 12, 21)));
    testsupport::click(w->titleBox()->button(2));
    EXPECT_EQ(previewOf(w), 1);
    EXPECT_EQ(column(w->lastTable(), u"tamount"_s), QStringList{u"1300"_s});
    // The joined row has room for one customer number only, and it is C002, that of the second
    // sale.
    EXPECT_EQ(column(w->lastTable(), u"ctmno"_s), QStringList{u"C002"_s});
    EXPECT_EQ(w->lastLayout(), u"rpsaltot"_s);
}

} // namespace
