// The transfer print `ptran` and the period transfer report `pdstno`: the print table and its page fill, the
// variables handed to the layouts, the report's conditions and orders, and both windows run to a PDF.

#include "inventoryfixture.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "inventory/pdstno.h"
#include "inventory/ptran.h"
#include "inventory/transferprint.h"
#include "runtime/dates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

namespace inventorytest {
namespace {

// Stores transfers straight into the tables and sends the report printer's output to a PDF in the
// program folder. The tests can so print without a real printer and take the size of the file as
// the sign that something was written.
class TransferPrintTest : public InventoryTest
{
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        QDir(m_program.path()).mkpath(u"rpt"_s);
        for (const char16_t *f : {u"rptran.json", u"rpdstno.json"})
            QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + QString::fromUtf16(f),
                        m_program.filePath(u"rpt/"_s + QString::fromUtf16(f)));
        m_pdf = m_program.filePath(u"out.pdf"_s);
        // Set for every test before a window can print; the windows print through this printer and
        // are not told of the file themselves.
        framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
        framework::reportPrinter().setOutputFileName(m_pdf);
    }

    // A stored transfer with `n` lines G1 … Gn from `stno` to `istno`, dated `date`.
    void transfer(const QString &tradeno, const QDate &date, const QString &stno, const QString &istno, int n,
                  const QVariantMap &head = {}, const QString &desc = {})
    {
        QVariantMap h{{u"tradeno"_s, tradeno}, {u"tradedate"_s, date}, {u"stno"_s, stno}};
        // Inserting a map replaces keys already there, so a value in `head` wins over the number,
        // date and warehouse set above.
        h.insert(head);
        add(u"TRAN"_s, h);
        // Stored out of line order: the print goes by line_no.
        for (int l = n; l >= 1; --l)
            add(u"TRITEM"_s, {{u"tradeno"_s, tradeno},
                              {u"tradedate"_s, date},
                              {u"stno"_s, stno},
                              {u"istno"_s, istno},
                              {u"goodno"_s, u"G%1"_s.arg(l)},
                              {u"line_no"_s, l},
                              {u"tradeqty"_s, dec("1")},
                              {u"desc2"_s, desc}});
    }
    // Trimmed, so that fields padded to their width compare equal to plain codes and a blank row
    // gives an empty string.
    static QStringList column(const documents::PrintRows &rows, const QString &field)
    {
        QStringList out;
        for (size_t r = 0; r < rows.rows.size(); ++r)
            out << rows.at(r, field).toString().trimmed();
        return out;
    }
    QString m_pdf;
};

TEST_F(TransferPrintTest, ThePrintTableIsFilledToThePageByItsLineCount)
{
    // Twelve lines on pages of 10 need two pages: 12 lines, the marker row at index 12 and 7 blank
    // rows make 20. Ten lines fill their page exactly and get neither marker nor blanks. A page
    // size of 0 means no filling, and T0, a head without lines, gives no rows instead of a blank
    // page.
    transfer(u"T12"_s, QDate(2026, 3, 1), u"A"_s, u"B"_s, 12);
    transfer(u"T10"_s, QDate(2026, 3, 1), u"A"_s, u"B"_s, 10);
    add(u"TRAN"_s, {{u"tradeno"_s, u"T0"_s}});
    const struct
    {
        QString number;
        int page;
        size_t rows;
        int marker; // where the marker row stands; -1: none
    } cases[] = {{u"T12"_s, 10, 20, 12}, {u"T10"_s, 10, 10, -1}, {u"T12"_s, 0, 12, -1}, {u"T0"_s, 10, 0, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number.toStdString() + "/" + std::to_string(c.page));
        const documents::PrintRows rows = inventory::transferPrintRows(db(), c.number, c.page);
        // An ASSERT, since the checks below index into the rows.
        ASSERT_EQ(rows.rows.size(), c.rows);
        const QStringList goods = column(rows, u"goodno"_s);
        EXPECT_EQ(goods.indexOf(documents::blankMarker()), c.marker);
        // first() must not be called on an empty list, which is what T0 gives.
        if (c.rows > 0) {
            EXPECT_EQ(goods.first(), u"G1"_s);
        }
        if (c.marker >= 0) {
            // The 7 is 20 rows less 12 lines and the marker. It fits the one case that has a
            // marker; another such case needs its own count.
            EXPECT_EQ(goods.mid(c.marker + 1), QStringList(7, QString()));
        }
    }
}

// The remark handed over is the one typed (`rem`); the older `remark` only when nothing was typed. A salesperson
// not on file gives ten blanks.
TEST_F(TransferPrintTest, TheVariablesTakeTheTypedRemark)
{
    add(u"SALES"_s, {{u"salesno"_s, u"S1"_s}, {u"salesname"_s, u"王小明"_s}});
    transfer(u"T1"_s, QDate(2026, 3, 1), u"A"_s, u"B"_s, 1,
             {{u"rem"_s, u"請小心搬運"_s}, {u"remark"_s, u"舊欄"_s}, {u"salesno"_s, u"S1"_s}});
    transfer(u"T2"_s, QDate(2026, 3, 2), u"A"_s, u"B"_s, 1, {{u"remark"_s, u"舊欄"_s}, {u"salesno"_s, u"S9"_s}});
    engine::DataSession s(db());
    engine::ViewCursor *h = s.useView(u"TRAN_V"_s);
    ASSERT_TRUE(h && h->first());
    // The values come from the cursor's current row, so the cursor has to stand on the transfer
    // before the call, and the map has to be fetched again after next().
    QVariantMap v = inventory::transferPrintValues(db(), *h);
    EXPECT_EQ(v.value(u"cRem"_s).toString(), u"請小心搬運"_s);
    EXPECT_EQ(v.value(u"cSalesname"_s).toString(), u"王小明"_s);
    EXPECT_EQ(v.value(u"cTradeno"_s).toString(), u"T1        "_s);
    // Ten blanks although the line goes to B: the head was stored without an istno, and the line's
    // is not used in its place.
    EXPECT_EQ(v.value(u"cIstno"_s).toString(), QString(10, u' '));
    ASSERT_TRUE(h->next());
    v = inventory::transferPrintValues(db(), *h);
    EXPECT_EQ(v.value(u"cRem"_s).toString().trimmed(), u"舊欄"_s);
    EXPECT_EQ(v.value(u"cSalesname"_s).toString(), QString(10, u' '));
}

TEST_F(TransferPrintTest, ThePeriodReportsConditionsAndOrders)
{
    // T3 is stored first and T1 has the later date, so neither the stored order nor the number
    // order alone gives the expected lists. The descriptions AB and A tell a whole match from a
    // match on the beginning.
    transfer(u"T3"_s, QDate(2026, 3, 1), u"A"_s, u"B"_s, 2, {}, u"AB"_s);
    transfer(u"T1"_s, QDate(2026, 3, 2), u"A"_s, u"A"_s, 1, {}, u"A"_s);
    transfer(u"T2"_s, QDate(2026, 3, 1), u"C"_s, u"B"_s, 1);
    // Warehouse and date fit the query, but without a line T9 must not show up in any case: the
    // report lists lines, not heads.
    add(u"TRAN"_s, {{u"tradeno"_s, u"T9"_s}, {u"tradedate"_s, QDate(2026, 3, 1)}, {u"stno"_s, u"A"_s}});
    // Limits wide enough for all four lines, with no description set, which is no condition: T2
    // has none and is listed. A case then changes just what it tests.
    auto all = [] {
        inventory::PeriodTransferQuery q;
        q.stnoFrom = u"A"_s, q.stnoTo = u"C"_s, q.istnoFrom = u"A"_s, q.istnoTo = u"C"_s;
        q.dateFrom = QDate(2026, 3, 1), q.dateTo = QDate(2026, 3, 2);
        return q;
    };
    // In the first case the G1 lines lead: T2 and T3, both of 1 March, in number order, then T1 of
    // 2 March, and T3's G2 last. For the description, "A" with trailing blanks still finds T1 but
    // not T3's AB.
    const struct
    {
        const char *what;
        std::function<void(inventory::PeriodTransferQuery &)> set;
        QString rows; // tradeno/goodno in order
    } cases[] = {
        {"by goods, then date; equal keys in number order", [](auto &) {}, u"T2/G1 T3/G1 T1/G1 T3/G2"_s},
        {"by date, number and goods", [](auto &q) { q.order = 2; }, u"T2/G1 T3/G1 T3/G2 T1/G1"_s},
        {"a line to its own warehouse is listed", [](auto &q) { q.istnoTo = u"A"_s; }, u"T1/G1"_s},
        {"both limits of a range included", [](auto &q) { q.stnoFrom = q.stnoTo = u"C"_s; }, u"T2/G1"_s},
        {"the period's limits included", [](auto &q) { q.dateFrom = QDate(2026, 3, 2); }, u"T1/G1"_s},
        {"the description equal as a whole", [](auto &q) { q.desc2 = u"A   "_s; }, u"T1/G1"_s},
        {"a start after its end selects nothing", [](auto &q) { q.stnoFrom = u"B"_s, q.stnoTo = u"A"_s; }, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh query for each case, so that limits changed by one do not reach the next.
        inventory::PeriodTransferQuery q = all();
        c.set(q);
        const documents::PrintRows rows = inventory::periodTransferRows(db(), q);
        QStringList got;
        for (size_t r = 0; r < rows.rows.size(); ++r)
            got << rows.at(r, u"tradeno"_s).toString().trimmed() + u'/' + rows.at(r, u"goodno"_s).toString().trimmed();
        EXPECT_EQ(got.join(u' '), c.rows);
    }
}

// The print window from the transfer window's current transfer: the stored lines to the printer, the site
// program's page size; a transfer without stored lines tells "S無資料". Only program adjust follows the opener's
// rights.
TEST_F(TransferPrintTest, ThePrintWindowPrintsTheCurrentTransfer)
{
    QFile prg(m_program.filePath(u"prg/Scr_ptran.js"_s));
    QDir(m_program.path()).mkpath(u"prg"_s);
    ASSERT_TRUE(prg.open(QIODevice::WriteOnly));
    prg.write("ooKey.xpage_line = 10;\n");
    // Closed before the window opens, so that the line is on disk when the program is read.
    prg.close();
    transfer(u"T1"_s, QDate(2026, 3, 1), u"A"_s, u"B"_s, 12);
    add(u"TRAN"_s, {{u"tradeno"_s, u"T2"_s}});
    runtime::Settings::instance().setMark(u'1', 40, 1, u"1"_s); // login on: the rights flags count
    HostWindow *host = openHost();
    host->setPuserright(u"1101110111"_s);
    engine::ViewCursor *h = host->session()->viewCursor(inventory::kTransferHeader.toString());
    // The window prints the transfer its opener stands on, so the view is read again after the
    // records were added and placed on T1.
    ASSERT_TRUE(h->requery() && h->first());
    size_t printed = 0;
    // Both flags and `printed` start at the opposite of what is expected below, so the test fails
    // if the handler never runs.
    bool adjustHidden = false, previewHidden = true;
    // Registered before callWindow, which opens the window. The handler ends with exitbtn to close
    // it, and the results are checked after the call has returned.
    testsupport::whenClassShown<inventory::ptran>([&](inventory::ptran *p) {
        EXPECT_EQ(p->caption(), u"貨品調撥列印"_s);
        EXPECT_EQ(p->numberBox()->value().trimmed(), u"T1"_s);
        EXPECT_FALSE(p->numberBox()->isEnabled());
        EXPECT_EQ(p->xpageLine(), 10);
        adjustHidden = p->printBar()->button(u"prgsetbtn"_s)->isHidden();
        previewHidden = p->printBar()->button(u"prvbtn"_s)->isHidden();
        QTest::mouseClick(p->printBar()->button(u"prtbtn"_s), Qt::LeftButton);
        // Taken now, because the second print replaces lastTable(). Twelve lines with the site
        // program's page of 10 give 20 rows.
        printed = p->lastTable().rows.size();
        // The next transfer has no stored line.
        h->next();
        // The window was opened with T1, yet this print follows the opener's cursor, which now
        // stands on T2.
        QTest::mouseClick(p->printBar()->button(u"prtbtn"_s), Qt::LeftButton);
        EXPECT_TRUE(p->lastTable().rows.empty());
        QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
    });
    framework::callWindow(u"ptran"_s, {u"T1"_s}, host);
    EXPECT_EQ(printed, 20u);
    EXPECT_GT(QFileInfo(m_pdf).size(), 0);
    EXPECT_TRUE(adjustHidden);
    EXPECT_FALSE(previewHidden);
    // The whole list is compared: the first print must not have left a message either.
    EXPECT_EQ(ui.texts(), QStringList{u"S無資料"_s});
}

TEST_F(TransferPrintTest, TheReportWindowPrefillsItsRangesAndTellsAnEmptyResult)
{
    // Stored with the higher code first, so the prefilled range has to come from the order of the
    // codes, W1 to W2, and not from the order of storing.
    warehouse(u"W2"_s, u"二倉"_s);
    warehouse(u"W1"_s, u"一倉"_s);
    // The later transfer is stored first. The prefilled period runs from the earliest to the
    // latest date on file, 1 February to 5 March.
    transfer(u"T1"_s, QDate(2026, 3, 5), u"W1"_s, u"W2"_s, 2, {}, u"急"_s);
    transfer(u"T2"_s, QDate(2026, 2, 1), u"W2"_s, u"W1"_s, 1);
    auto *w = openNamed<inventory::pdstno>(u"pdstno"_s, {14, 51});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"期間調撥明細列印"_s);
    const inventory::PeriodTransferQuery q = w->query();
    EXPECT_EQ(q.stnoFrom.trimmed(), u"W1"_s);
    EXPECT_EQ(q.stnoTo.trimmed(), u"W2"_s);
    EXPECT_EQ(q.istnoFrom.trimmed(), u"W1"_s);
    EXPECT_EQ(q.istnoTo.trimmed(), u"W2"_s);
    EXPECT_EQ(q.dateFrom, QDate(2026, 2, 1));
    EXPECT_EQ(q.dateTo, QDate(2026, 3, 5));
    EXPECT_EQ(q.order, 1);
    w->run(1, 0, 0, QString());
    // T1's two lines and T2's one: the untouched prefilled ranges leave nothing out, and the empty
    // description box sets no condition.
    EXPECT_EQ(w->lastTable().rows.size(), 3u);
    EXPECT_GT(QFileInfo(m_pdf).size(), 0);
    EXPECT_EQ(w->lastValues().value(u"xBstno"_s).toString().trimmed(), u"W1"_s);
    EXPECT_EQ(w->lastValues().value(u"cPeriod"_s).toString(),
              runtime::dtoc(QDate(2026, 2, 1)) + u" 至 "_s + runtime::dtoc(QDate(2026, 3, 5)));
    // No line has this description; T1's lines have another and T2's has none. The run must then
    // replace the 3 rows of the first one by an empty table and tell so.
    testsupport::retype(w->descriptionBox(), u"不在"_s, testsupport::Reach::Focus);
    w->run(2, 0, 0, QString());
    EXPECT_TRUE(w->lastTable().rows.empty());
    EXPECT_EQ(ui.texts(), QStringList{u"W無此資料"_s});
}

} // namespace
} // namespace inventorytest
