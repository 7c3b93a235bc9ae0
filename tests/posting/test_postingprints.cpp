// The posting prints: the transfer voucher prints (the purchase side's from their run windows; one output per voucher,
// the last page filled to ten lines, nTotalpage, the layout by the voucher format, none for a transfer without lines,
// three vouchers with the page range 1-1 printed as the first page of each, all in one printer job), the template print
// (the fixed source names, an unknown source blank, a reversed range empty; through its window from the template
// window's print button, its range prefilled and previewed) and the transfer finders' query (today's transfers of every
// customer, a short customer code exact).

#include "postingfixture.h"

#include "documents/docsearch.h"
#include "documents/voucherprint.h"
#include "documents/voucherprintwindow.h"
#include "framework/keyboxes.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"

#include "framework/pchoice.h"
#include "posting/model.h"
#include "posting/postingprints.h"
#include "support/keyboard.h"
#include "support/previewtexts.h"
#include "support/printrows.h"
#include "support/whenopen.h"
#include <QPushButton>

#include <QtTest/QTest>

#include <QFile>
#include <QPrinter>

namespace postingtest {
namespace {

using documents::VoucherPrintKind;

int pdfPages(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = f.readAll();
    return int(data.count("/Type /Page\n") + data.count("/Type /Page ") + data.count("/Type /Page/") +
               data.count("/Type /Page>"));
}

// The sales run as its print sees it: its header and voucher-line views on the transfer shown, the chart open.
class RunHost : public framework::stdforms
{
public:
    explicit RunHost(engine::Database &db) : stdforms(u"outpacc"_s), m_db(db) {}

protected:
    void load() override
    {
        usePrivateSession(&m_db);
        session()->useView(u"OUTPACC_V"_s, u"outpacc_v"_s, engine::Buffering::Row);
        session()->useView(u"OUTPACC2_V"_s, u"outpacc2_v"_s, engine::Buffering::Table);
        session()->useTable(u"ITEMS"_s, u"items"_s)->setOrder(u"itemsn"_s);
        session()->cursor(u"outpacc_v"_s)->first();
        session()->viewCursor(u"outpacc2_v"_s)->requery();
        session()->setVariable(u"cTranno"_s, u"A00001    "_s);
    }

private:
    engine::Database &m_db;
};

class PostingPrints : public PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        runtime::env()._xtoday = QDate(2024, 3, 1);
        framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
        framework::reportPrinter().setOutputFileName(m_program.filePath(u"out.pdf"_s));
        add(u"ITEMS"_s, {{u"itemno"_s, u"1131-000"_s}, {u"itemname"_s, u"應收帳款"_s}});
        add(u"OUTPACC"_s, {{u"tranno"_s, u"A00001"_s}, {u"datadate"_s, QDate(2024, 3, 1)}});
    }
    // A voucher of `lines` lines in the transfer, lines stored last first.
    void voucher(const QString &accno, int lines)
    {
        for (int i = lines; i >= 1; --i)
            add(u"OUTPACC2"_s, {{u"tranno"_s, u"A00001"_s},
                                {u"accno"_s, accno},
                                {u"accdate"_s, QDate(2024, 2, 1)},
                                {u"line_no"_s, dec(i)},
                                {u"itemno"_s, u"1131-000"_s},
                                {u"memo"_s, u"M%1"_s.arg(i)},
                                {u"pricea"_s, dec(i)}});
    }
    QList<documents::VoucherPrint> prints(const QString &format)
    {
        engine::DataSession s(db());
        engine::ViewCursor *h = s.useView(u"OUTPACC_V"_s, u"outpacc_v"_s, engine::Buffering::Row);
        h->first();
        engine::ViewCursor *l = s.useView(u"OUTPACC2_V"_s, u"outpacc2_v"_s, engine::Buffering::Table);
        l->requery();
        return documents::transferVoucherPrints(db(), VoucherPrintKind::SalesPosting, l, format);
    }
};

TEST_F(PostingPrints, VouchersFilledCountedAndLaidOutByFormat)
{
    voucher(u"V20"_s, 20);
    voucher(u"V11"_s, 11);
    voucher(u"V10"_s, 10);
    const struct
    {
        const char *format, *layout;
    } formats[] = {{"0", "rpaccfmt"}, {"1", "rpaccform"}, {"2", "rpaccfmta5"}, {"3", "rpaccfmt"}, {"9", "rpaccfmt"}};
    const QString filler = QString::fromUtf16(documents::kVoucherFillText);
    for (const auto &f : formats) {
        SCOPED_TRACE(f.format);
        const QList<documents::VoucherPrint> p = prints(QString::fromLatin1(f.format));
        ASSERT_EQ(p.size(), 3);
        // Ascending voucher numbers, each voucher's lines in line order.
        EXPECT_EQ(p[0].values.value(u"cAccno"_s).toString().trimmed(), u"V10"_s);
        EXPECT_EQ(p[1].values.value(u"cAccno"_s).toString().trimmed(), u"V11"_s);
        EXPECT_EQ(p[2].values.value(u"cAccno"_s).toString().trimmed(), u"V20"_s);
        for (const documents::VoucherPrint &v : p)
            EXPECT_EQ(v.layout, QString::fromLatin1(f.layout));
        EXPECT_EQ(p[0].rows.rows.size(), 10u) << "ten lines: no fill";
        EXPECT_EQ(p[2].rows.rows.size(), 20u);
        // Eleven lines: the marker and eight empty lines, two pages.
        ASSERT_EQ(p[1].rows.rows.size(), 20u);
        EXPECT_EQ(testsupport::printCell(p[1].rows, 0, u"memo"_s), u"M1"_s);
        EXPECT_EQ(testsupport::printCell(p[1].rows, 10, u"memo"_s), u"M11"_s);
        EXPECT_EQ(testsupport::printCell(p[1].rows, 11, u"memo"_s), filler.trimmed());
        EXPECT_EQ(testsupport::printCell(p[1].rows, 12, u"memo"_s), QString());
        EXPECT_EQ(p[1].values.value(u"nTotalpage"_s).toInt(), 2);
        EXPECT_EQ(p[1].values.value(u"cMemo"_s).toString().trimmed(), u"M1"_s);
        EXPECT_EQ(p[1].values.value(u"dIndate"_s).toDate(), QDate(2024, 3, 1)) << "the printing day";
        EXPECT_EQ(p[1].values.value(u"nTpricea"_s).value<engine::Decimal>(), engine::Decimal::fromInt(66));
    }
}

TEST_F(PostingPrints, ThreeVouchersPageOneEachInOneJobAndNoLinesNoOutput)
{
    auto *host = new RunHost(db());
    ASSERT_TRUE(host->open());
    host->setPuserright(u"1111110000"_s);
    const QString pdf = m_program.filePath(u"out.pdf"_s);
    // Prints once from the print window as the clerk does (page range 1-1) and hands back what it sent out.
    auto printOnce = [&] {
        int runs = -1;
        testsupport::Pending wait = testsupport::whenOpen(u"paccfmt"_s, [&](framework::stdforms *w) {
            auto *p = static_cast<documents::VoucherPrintWindow *>(w);
            EXPECT_EQ(p->caption(), u"銷貨資料轉帳傳票列印"_s);
            EXPECT_EQ(p->numberBox()->value().trimmed(), u"A00001"_s) << "the run's cTranno";
            EXPECT_EQ(p->formSetName(), u"paccfmt"_s);
            EXPECT_EQ(p->puserright(), host->puserright());
            p->run(1, 1, 1, QString());
            runs = int(p->lastVouchers().size());
            QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
        });
        framework::callDialog(u"poutpacc"_s, {u"A00001"_s}, host);
        EXPECT_TRUE(wait.ran());
        return runs;
    };
    // No lines: no voucher, no output.
    EXPECT_EQ(printOnce(), 0);
    EXPECT_FALSE(QFile::exists(pdf));

    voucher(u"V1"_s, 11);
    voucher(u"V2"_s, 11);
    voucher(u"V3"_s, 11);
    host->session()->viewCursor(u"outpacc2_v"_s)->requery();
    const QStringList aliases = host->session()->aliases();
    EXPECT_EQ(printOnce(), 3) << "one layout run per voucher";
    EXPECT_EQ(pdfPages(pdf), 3) << "the first page of each voucher, in one job; boxes: "
                                << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(host->session()->aliases(), aliases) << "the print tables are erased";
    host->release();
}

// The purchase side's prints from their run windows' Print (Alt+P): the run's cTranno shown, the form set shared as
// the runs share it, one layout run per voucher of the transfer shown, the first page of each in one job.
TEST_F(PostingPrints, PurchaseSidePrintsFromTheirRunWindows)
{
    const struct
    {
        const char16_t *menu, *header, *lines, *document, *tranno, *formSet, *caption;
        bool numberTakesInput;
    } runs[] = {
        {u"進貨轉帳處理", u"INPACC", u"INPACC2", u"tradeno", u"C00001", u"pcashoacc", u"進貨轉帳列印視窗", false},
        {u"進退轉帳處理", u"INPBACC", u"INPBACC2", u"tradeno", u"D00001", u"paccfmt", u"進貨退出資料轉帳傳票列印",
         true},
        {u"付款沖帳轉帳", u"CASHOACC", u"CASHOAC2", u"cashino", u"F00001", u"pcashoacc", u"應付轉帳列印視窗", false},
    };
    const QString pdf = m_program.filePath(u"out.pdf"_s);
    for (const auto &r : runs) {
        SCOPED_TRACE(QString::fromUtf16(r.header).toStdString());
        QFile::remove(pdf);
        const QString tranno = QString::fromUtf16(r.tranno);
        add(QString::fromUtf16(r.header), {{u"tranno"_s, tranno}, {u"datadate"_s, QDate(2024, 3, 1)}});
        for (const char16_t *accno : {u"V2", u"V1"})
            for (int i = 1; i <= 11; ++i)
                add(QString::fromUtf16(r.lines), {{u"tranno"_s, tranno},
                                                  {QString::fromUtf16(r.document), u"P1"_s},
                                                  {u"accno"_s, QString::fromUtf16(accno)},
                                                  {u"accdate"_s, QDate(2024, 2, 1)},
                                                  {u"line_no"_s, dec(i)},
                                                  {u"itemno"_s, u"1131-000"_s},
                                                  {u"memo"_s, u"M%1"_s.arg(i)},
                                                  {u"pricea"_s, dec(i)}});
        auto *w = testsupport::openFromMenu<framework::stdforms>(u"mmenu"_s, QString::fromUtf16(r.menu));
        ASSERT_TRUE(w);
        int runs = -1;
        testsupport::Pending wait = testsupport::whenOpen(QString::fromUtf16(r.formSet), [&](framework::stdforms *f) {
            auto *p = static_cast<documents::VoucherPrintWindow *>(f);
            EXPECT_EQ(p->caption(), QString::fromUtf16(r.caption));
            EXPECT_EQ(p->numberBox()->value().trimmed(), tranno) << "the run's cTranno";
            EXPECT_EQ(p->numberBox()->isEnabled(), r.numberTakesInput);
            p->run(1, 1, 1, QString());
            runs = int(p->lastVouchers().size());
            QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
        });
        testsupport::alt('P');
        ASSERT_TRUE(testsupport::waitFor([&] { return wait.ran(); }));
        EXPECT_EQ(runs, 2) << "one layout run per voucher";
        EXPECT_EQ(pdfPages(pdf), 2) << m_ui.texts().join(u'|').toStdString();
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PostingPrints, TemplatePrintNamesTheSources)
{
    add(u"MODEL"_s, {{u"modelno"_s, u"01"_s}, {u"mname"_s, u"銷貨"_s}});
    add(u"MODELI"_s,
        {{u"modelno"_s, u"01"_s}, {u"itemno"_s, u"1131-000"_s}, {u"dbno1"_s, dec(3)}, {u"dbno2"_s, dec(0)}});
    add(u"MODELI"_s,
        {{u"modelno"_s, u"01"_s}, {u"itemno"_s, u"4111-000"_s}, {u"dbno1"_s, dec(21)}, {u"dbno2"_s, dec(14)}});
    engine::DataSession s(db());
    const documents::PrintRows rows = posting::templatePrintRows(s, u"01"_s, u"01"_s);
    EXPECT_EQ(testsupport::printRows(rows, {u"modelno"_s, u"mname"_s, u"itemno"_s, u"dbname1"_s, u"dbname2"_s}),
              (QStringList{u"01 銷貨 1131-000 單別總額 "_s, u"01 銷貨 4111-000 總額(不含現金) "_s}));
    EXPECT_TRUE(posting::templatePrintRows(s, u"02"_s, u"01"_s).rows.empty()) << "from above to: an empty table";
}

// From the template window by its print button: the range holds the first and the last code, the preview shows the
// lines with the fixed names of their sources, an unknown source (14) and none (0) blank, the accounts' names through
// the chart.
TEST_F(PostingPrints, TemplatePrintWindowNamesKnownSourcesAndLeavesAnUnknownBlank)
{
    testsupport::RealMessageBoxes boxes;
    add(u"ITEMS"_s, {{u"itemno"_s, u"4111-000"_s}, {u"itemname"_s, u"銷貨收入"_s}});
    add(u"MODEL"_s, {{u"modelno"_s, u"01"_s}, {u"mname"_s, u"銷貨"_s}});
    add(u"MODEL"_s, {{u"modelno"_s, u"04"_s}, {u"mname"_s, u"銷退"_s}});
    add(u"MODELI"_s,
        {{u"modelno"_s, u"01"_s}, {u"itemno"_s, u"1131-000"_s}, {u"dbno1"_s, dec(3)}, {u"dbno2"_s, dec(0)}});
    add(u"MODELI"_s,
        {{u"modelno"_s, u"01"_s}, {u"itemno"_s, u"4111-000"_s}, {u"dbno1"_s, dec(14)}, {u"dbno2"_s, dec(1)}});
    add(u"MODELI"_s,
        {{u"modelno"_s, u"04"_s}, {u"itemno"_s, u"1131-000"_s}, {u"dbno1"_s, dec(12)}, {u"dbno2"_s, dec(21)}});
    auto *w = testsupport::openFromMenu<posting::model>(u"mmenu"_s, u"傳票分錄設定"_s);
    ASSERT_TRUE(w);

    QString from, to;
    QStringList preview;
    documents::PrintRows rows;
    testsupport::Pending print = testsupport::whenClassShown<posting::postingprint>([&](posting::postingprint *p) {
        EXPECT_EQ(p->caption(), u"傳票分錄設定資料列印"_s);
        from = p->range()->xbeginno()->text().trimmed();
        to = p->range()->xendno()->text().trimmed();
        preview = testsupport::previewTexts(p);
        rows = p->lastTable();
        testsupport::click(p->printBar()->button(u"exitbtn"_s));
    });
    testsupport::alt('P');
    ASSERT_TRUE(testsupport::waitFor([&] { return print.ran(); }));
    EXPECT_EQ(from, u"01"_s);
    EXPECT_EQ(to, u"04"_s);
    EXPECT_EQ(
        testsupport::printRows(rows, {u"modelno"_s, u"itemno"_s, u"dbname1"_s, u"dbname2"_s}),
        (QStringList{u"01 1131-000 單別總額 "_s, u"01 4111-000  單別未稅額"_s, u"04 1131-000 盤虧 總額(不含現金)"_s}));
    for (const QString &text : {u"銷貨收入"_s, u"單別未稅額"_s, u"總額(不含現金)"_s})
        EXPECT_TRUE(preview.contains(text)) << text.toStdString() << "\n" << preview.join(u'|').toStdString();
}

TEST_F(PostingPrints, TransferQueryTodayAndAnExactShortCustomer)
{
    add(u"CTM"_s, {{u"ctmno"_s, u"C1"_s}, {u"ctmname"_s, u"甲"_s}});
    add(u"OUTPACC"_s, {{u"tranno"_s, u"A00002"_s}, {u"datadate"_s, QDate(2024, 3, 1)}, {u"ctmno"_s, u"C1"_s}});
    add(u"OUTPACC"_s, {{u"tranno"_s, u"A00003"_s}, {u"datadate"_s, QDate(2024, 3, 1)}, {u"ctmno"_s, u"C10"_s}});
    add(u"OUTPACC"_s, {{u"tranno"_s, u"A00004"_s}, {u"datadate"_s, QDate(2024, 2, 1)}, {u"ctmno"_s, u"C1"_s}});
    engine::DataSession s(db());
    auto numbers = [&](const QString &customer) {
        documents::DocumentQuery q;
        q.from = q.to = QDate(2024, 3, 1);
        q.customer = customer;
        QStringList out;
        engine::ViewCursor *c = documents::openDocumentQuery(s, documents::DocKind::SalesTransfer, q, u"q"_s);
        for (bool more = c && c->first(); more; more = c->next())
            out << c->text(u"tranno"_s).trimmed() + u':' + c->text(u"ctmname"_s).trimmed();
        s.close(u"q"_s);
        return out;
    };
    // Every customer, those not on file too (the run's blank customer, C10).
    EXPECT_EQ(numbers(QString()), (QStringList{u"A00001:"_s, u"A00002:甲"_s, u"A00003:"_s}));
    EXPECT_EQ(numbers(u"C1"_s), (QStringList{u"A00002:甲"_s}));
}

} // namespace
} // namespace postingtest
