// The single-voucher prints `paccfmt`, `phacc` and `pcashacc` (offscreen): the table and the values each hands to
// its layout by the voucher format (getNmark('3',244,1)) for vouchers of 10, 11 and no lines, the cash voucher's own
// lines without the cash line of its ledger copy; the windows opened by name from a voucher window's session, showing
// its number, offering its rights and leaving its session as it was; the eight shipped layouts, ten lines a page.

#include "ledgerfixture.h"

#include "documents/documentlines.h"
#include "documents/voucherprint.h"
#include "documents/voucherprintwindow.h"
#include "framework/keyboxes.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "runtime/masks.h"
#include "support/printfolders.h"
#include "support/whenopen.h"

#include <QPrinter>
#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;
using documents::VoucherPrintKind;
using ledgertest::dec;

const QString kFiller = QString::fromUtf16(documents::kVoucherFillText);

// A voucher window as its print sees it: the header and line views of its kind open in a private session, on the
// voucher `number` (the first when empty).
class VoucherHost : public framework::stdforms
{
public:
    VoucherHost(engine::Database &db, VoucherPrintKind kind, QString number)
        : stdforms(u"acc"_s), m_db(db), m_kind(kind), m_number(std::move(number))
    {
    }

protected:
    void load() override
    {
        usePrivateSession(&m_db);
        const documents::VoucherPrintSpec &spec = documents::voucherPrintSpec(m_kind);
        const framework::DocumentViews views =
            documents::documentViews(*session(), {spec.headerAlias.toUpper(), spec.headerAlias},
                                     {{spec.linesAlias.toUpper(), spec.linesAlias}}, u"accno"_s);
        engine::Cursor *header = session()->cursor(spec.headerAlias);
        for (bool more = header->first(); more && !m_number.isEmpty(); more = header->next())
            if (header->text(u"accno"_s) == m_number)
                break;
        if (auto *lines = session()->viewCursor(spec.linesAlias))
            lines->requery();
        session()->setVariable(u"cAccno"_s, m_number.leftJustified(10));
    }

private:
    engine::Database &m_db;
    VoucherPrintKind m_kind;
    QString m_number;
};

class VoucherPrint : public ledgertest::LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        testsupport::usePrintFolders(m_program, documents::voucherPrintLayouts());
        framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
        framework::reportPrinter().setOutputFileName(m_program.filePath(u"out.pdf"_s));
        runtime::Settings::instance().setMark(u'3', 242, 1, u"2"_s);
        account(u"1101-000"_s, u"現金"_s);
        account(u"6112-000"_s, u"文具用品"_s);
        voucher(u"ACC"_s, u"ACITEM"_s, u"V10"_s, 10);
        voucher(u"ACC"_s, u"ACITEM"_s, u"V11"_s, 11);
        voucher(u"ACC"_s, u"ACITEM"_s, u"V0"_s, 0);
        voucher(u"HACC"_s, u"HACITEM"_s, u"H3"_s, 3);
        // A cash voucher of 11 payments, and its ledger copy with the balancing cash line as a twelfth.
        voucher(u"CASHACC"_s, u"CACITEM"_s, u"C11"_s, 11);
        voucher(u"ACC"_s, u"ACITEM"_s, u"C11"_s, 11, true);
    }
    void TearDown() override
    {
        for (VoucherHost *h : m_hosts)
            if (h)
                h->release();
        LedgerTest::TearDown();
    }

    // A voucher of `lines` lines of 10.25 each (payments or debits), dated 2024-01-05, entered 2024-01-06.
    void voucher(const QString &header, const QString &items, const QString &number, int lines, bool cashLine = false)
    {
        const engine::Decimal each = engine::Decimal::fromString(u"10.25"_s);
        const engine::Decimal total = each * engine::Decimal::fromInt(lines);
        add(header, {{u"accno"_s, number},
                     {u"accdate"_s, QDate(2024, 1, 5)},
                     {u"indate"_s, QDate(2024, 1, 6)},
                     {u"memo"_s, u"文具採購"_s},
                     {u"titleno"_s, u"T1"_s},
                     {u"pno"_s, dec("2")},
                     {u"checkman"_s, u"王小明"_s},
                     {u"acsource"_s, u"SRC"_s},
                     {u"tradeno"_s, u"S0001"_s},
                     {u"tpricea"_s, QVariant::fromValue(total)},
                     {u"tpriceb"_s, QVariant::fromValue(total)}});
        for (int i = 1; i <= lines; ++i)
            add(items, {{u"accno"_s, number},
                        {u"line_no"_s, QVariant::fromValue(engine::Decimal::fromInt(i))},
                        {u"itemno"_s, u"6112-000"_s},
                        {u"memo"_s, u"第%1筆"_s.arg(i)},
                        {u"pricea"_s, QVariant::fromValue(each)}});
        if (cashLine)
            add(items, {{u"accno"_s, number},
                        {u"line_no"_s, QVariant::fromValue(engine::Decimal::fromInt(lines + 1))},
                        {u"itemno"_s, u"1101-000"_s},
                        {u"memo"_s, u"文具採購"_s},
                        {u"priceb"_s, QVariant::fromValue(total)}});
    }

    VoucherHost *openHost(VoucherPrintKind kind, const QString &number)
    {
        auto *h = new VoucherHost(db(), kind, number);
        m_hosts.push_back(h);
        EXPECT_TRUE(h->open());
        h->setPuserright(u"1111110000"_s);
        return h;
    }
    // What the kind's print hands over for the voucher shown by a host, under the format.
    documents::VoucherPrint printed(VoucherPrintKind kind, const QString &number, const QString &format)
    {
        VoucherHost *h = openHost(kind, number);
        const documents::VoucherPrintSpec &spec = documents::voucherPrintSpec(kind);
        return documents::voucherPrint(db(), kind, h->session()->cursor(spec.headerAlias),
                                       h->session()->cursor(spec.linesAlias), format);
    }
    static QStringList column(const documents::PrintRows &t, const QString &field)
    {
        QStringList out;
        for (size_t r = 0; r < t.rows.size(); ++r)
            out << engine::big5::rtrim(t.at(r, field).toString());
        return out;
    }

    std::vector<QPointer<VoucherHost>> m_hosts;
};

// Each member by the voucher format: its layout, the lines filled to tens with the filler row (never under format "3"
// for the transfer and cash prints, always for the history print), and the counts it sets.
TEST_F(VoucherPrint, TheLinesAreFilledToTensByTheFormat)
{
    struct Case
    {
        const char *name;
        VoucherPrintKind kind;
        const char16_t *number, *format, *layout;
        size_t rows;
        int realLines; // -1: nTotrecno and nTotalpage not set
        int pages;
    };
    const Case cases[] = {
        {"ten lines: one page, no filler", VoucherPrintKind::Transfer, u"V10", u"0", u"rpaccfmt", 10, 10, 1},
        {"eleven lines: twenty rows", VoucherPrintKind::Transfer, u"V11", u"1", u"rpaccform", 20, 11, 2},
        {"no lines: nothing filled", VoucherPrintKind::Transfer, u"V0", u"2", u"rpaccfmta5", 0, 0, 0},
        {"A4: the real lines only, uncounted", VoucherPrintKind::Transfer, u"V11", u"3", u"rpaccfmta4", 11, -1, 0},
        {"another format: plain paper", VoucherPrintKind::Transfer, u"V11", u"9", u"rpaccfmt", 20, 11, 2},
        {"history: always rpaccfmt, always filled", VoucherPrintKind::History, u"H3", u"3", u"rpaccfmt", 10, 3, 1},
        {"cash: its own eleven lines", VoucherPrintKind::Cash, u"C11", u"0", u"rpcashaccfmt", 20, 11, 2},
        {"cash A4: unfilled, still counted", VoucherPrintKind::Cash, u"C11", u"3", u"rpcashaccfmtA4", 11, 11, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const documents::VoucherPrint p = printed(c.kind, QString::fromUtf16(c.number), QString::fromUtf16(c.format));
        EXPECT_EQ(p.layout, QString::fromUtf16(c.layout));
        ASSERT_EQ(p.rows.rows.size(), c.rows);
        const QStringList memos = column(p.rows, u"memo"_s), codes = column(p.rows, u"itemno"_s);
        const int real = c.realLines < 0 ? int(c.rows) : c.realLines;
        EXPECT_EQ(memos.count(kFiller), int(c.rows) > real ? 1 : 0);
        if (int(c.rows) > real) {
            EXPECT_EQ(memos.at(real), kFiller) << "the row after the last line";
            EXPECT_EQ(memos.mid(real + 1), QStringList(int(c.rows) - real - 1, QString())) << "then empty rows";
        }
        EXPECT_EQ(codes.mid(0, real), QStringList(real, u"6112-000"_s)) << "no cash line";
        EXPECT_EQ(p.values.contains(u"nTotrecno"_s), c.realLines >= 0);
        EXPECT_EQ(p.values.contains(u"nTotalpage"_s), c.realLines >= 0);
        if (c.realLines >= 0) {
            EXPECT_EQ(p.values.value(u"nTotrecno"_s).toInt(), c.realLines);
            EXPECT_EQ(p.values.value(u"nTotalpage"_s).toInt(), c.pages);
        }
        EXPECT_EQ(p.values.contains(u"cMemo"_s), c.kind != VoucherPrintKind::Cash);
    }
}

// The header's values and the lines' sums, in the ledger's decimals; a window showing no voucher hands over empty
// values and no lines.
TEST_F(VoucherPrint, TheHeaderValuesAndTheSums)
{
    runtime::Settings::instance().setMark(u'3', 242, 1, u"3"_s);
    const documents::VoucherPrint p = printed(VoucherPrintKind::Transfer, u"V11"_s, u"0"_s);
    const QVariantMap &v = p.values;
    EXPECT_EQ(v.value(u"cPridec"_s).toString(), u"3"_s);
    EXPECT_EQ(v.value(u"cPripic"_s).toString(), runtime::getimk(14, 3));
    EXPECT_EQ(v.value(u"cAccno"_s).toString(), u"V11"_s);
    EXPECT_EQ(v.value(u"cTitleno"_s).toString(), u"T1"_s);
    EXPECT_EQ(v.value(u"dAccdate"_s).toDate(), QDate(2024, 1, 5));
    EXPECT_EQ(v.value(u"dIndate"_s).toDate(), QDate(2024, 1, 6));
    EXPECT_EQ(v.value(u"nPno"_s).value<engine::Decimal>(), engine::Decimal::fromInt(2));
    EXPECT_EQ(v.value(u"cCheckman"_s).toString(), u"王小明"_s);
    EXPECT_EQ(v.value(u"cAcsource"_s).toString(), u"SRC"_s);
    EXPECT_EQ(v.value(u"cTradeno"_s).toString(), u"S0001"_s);
    EXPECT_EQ(v.value(u"cMemo"_s).toString(), u"文具採購"_s);
    EXPECT_EQ(v.value(u"nTpricea"_s).value<engine::Decimal>(), engine::Decimal::fromString(u"112.75"_s));
    EXPECT_EQ(v.value(u"nTpriceb"_s).value<engine::Decimal>(), engine::Decimal());

    const documents::VoucherPrint none =
        documents::voucherPrint(db(), VoucherPrintKind::Transfer, nullptr, nullptr, u"0"_s);
    EXPECT_TRUE(none.rows.rows.empty());
    EXPECT_EQ(none.values.value(u"cAccno"_s).toString(), QString());
    EXPECT_FALSE(none.values.value(u"dAccdate"_s).toDate().isValid());
    EXPECT_EQ(none.values.value(u"nTotrecno"_s).toInt(), 0);
}

// Each window opened by name as its voucher window's print button opens it: the number shown read-only, the
// opener's rights, the program-adjust button only on the history and cash prints; the print button prints the
// voucher the opener shows and erases its table.
TEST_F(VoucherPrint, TheWindowsPrintTheVoucherTheirOpenerShows)
{
    struct Case
    {
        VoucherPrintKind kind;
        const char16_t *number, *caption;
        QVariantList args;
        bool adjust;
    };
    const Case cases[] = {
        {VoucherPrintKind::Transfer, u"V11", u"傳票列印視窗", {}, false},
        {VoucherPrintKind::History, u"H3", u"歷史傳票列印視窗", {u"H3"_s}, true},
        {VoucherPrintKind::Cash, u"C11", u"現金傳票列印視窗", {u"C11       "_s}, true},
    };
    for (const Case &c : cases) {
        const documents::VoucherPrintSpec &spec = documents::voucherPrintSpec(c.kind);
        SCOPED_TRACE(spec.window.toStdString());
        VoucherHost *host = openHost(c.kind, QString::fromUtf16(c.number));
        const QStringList aliases = host->session()->aliases();
        bool ran = false;
        testsupport::Pending wait = testsupport::whenOpen(spec.window, [&](framework::stdforms *w) {
            auto *p = static_cast<documents::VoucherPrintWindow *>(w);
            ran = true;
            EXPECT_EQ(p->caption(), QString::fromUtf16(c.caption));
            EXPECT_EQ(p->numberBox()->value().trimmed(), QString::fromUtf16(c.number));
            EXPECT_FALSE(p->numberBox()->isEnabled());
            EXPECT_EQ(p->puserright(), host->puserright());
            EXPECT_EQ(p->printBar()->button(u"prgsetbtn"_s)->isVisibleTo(p), c.adjust);
            m_ui.reset();
            QTest::mouseClick(p->printBar()->button(u"prtbtn"_s), Qt::LeftButton);
            EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
            EXPECT_EQ(p->lastLayout(), spec.layouts.first());
            EXPECT_EQ(p->lastValues().value(u"cAccno"_s).toString(), QString::fromUtf16(c.number));
            EXPECT_EQ(p->lastTable().rows.size(), size_t(c.kind == VoucherPrintKind::History ? 10 : 20));
            QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
        });
        framework::callDialog(spec.window, c.args, host);
        EXPECT_TRUE(wait.ran());
        EXPECT_TRUE(ran);
        EXPECT_EQ(host->session()->aliases(), aliases) << "the print table is erased";
    }
}

// Each of the eight layouts loads and holds exactly ten lines a page: ten lines make one page, eleven two, twenty
// two; nothing it reads is missing from what its print hands over.
TEST_F(VoucherPrint, EachLayoutLoadsAndHoldsTenLinesAPage)
{
    for (const QString &name : documents::voucherPrintLayouts()) {
        SCOPED_TRACE(name.toStdString());
        const auto layout = framework::openLayout(name);
        ASSERT_TRUE(layout) << m_ui.texts().join(u' ').toStdString();
        const bool cash = name.startsWith(u"rpcash"_s);
        const VoucherPrintKind kind = cash ? VoucherPrintKind::Cash : VoucherPrintKind::Transfer;
        const QString format = QString::number(documents::voucherPrintSpec(kind).layouts.indexOf(name));
        VoucherHost *host = openHost(kind, cash ? u"C11"_s : u"V11"_s);
        const documents::VoucherPrintSpec &spec = documents::voucherPrintSpec(kind);
        const documents::VoucherPrint p = documents::voucherPrint(db(), kind, host->session()->cursor(spec.headerAlias),
                                                                  host->session()->cursor(spec.linesAlias), format);
        ASSERT_EQ(p.layout, name);
        for (const auto &[rows, pages] : std::vector<std::pair<size_t, size_t>>{{10, 1}, {11, 2}, {20, 2}}) {
            SCOPED_TRACE(rows);
            documents::PrintRows t = p.rows;
            t.rows.resize(rows, t.emptyRow());
            framework::ReportCall call;
            call.form = host;
            call.session = host->session();
            call.values = p.values;
            call.values[u"nTotpage"_s] = -1;
            call.alias = documents::makePrintTable(*host->session(), t, nullptr);
            ASSERT_FALSE(call.alias.isEmpty());
            const auto doc = framework::runLayout(call, *layout);
            ASSERT_TRUE(doc) << m_ui.texts().join(u'|').toStdString();
            EXPECT_EQ(doc->pages.size(), pages);
            documents::dropPrintTable(*host->session(), call.alias);
        }
    }
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
}

} // namespace
