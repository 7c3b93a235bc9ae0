// The receipt print `pcashin` and the payment print `pcashout` (offscreen): the eight-column table of each side by
// what the document holds (sales only, returns only, both, none), a document or return no longer on file, the
// receipt's whole numbers and the payment's decimals with the totals of what was written, a balance settled further
// by a later payment; the window printing the number typed into its box, refusing or taking a number not on file,
// offering its opener's rights and leaving nothing in the opener's session; both layouts loaded and run.

#include "framework/documentfixture.h"

#include "documents/settlementprint.h"
#include "documents/settlementprintwindow.h"
#include "framework/keyboxes.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "payables/payableswindows.h"
#include "payables/pcashout.h"
#include "returns/pcashin.h"
#include "returns/returnswindows.h"
#include "runtime/dates.h"
#include "support/printfolders.h"
#include "support/whenopen.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QtTest/QTest>

namespace {

using namespace Qt::StringLiterals;
using documents::SettlementPrintTexts;
using documents::SettlementPrintWindow;
using framework::stdforms;

QVariant dec(const char *text)
{
    return doctest::dec(QString::fromLatin1(text));
}

// The settlement window as its print sees it: the header table open under the alias its number box looks in.
class SettlementHost : public stdforms
{
public:
    SettlementHost(engine::Database &db, const SettlementPrintTexts &t)
        : stdforms(t.side->setName), m_db(db), m_texts(t)
    {
    }

protected:
    void load() override
    {
        usePrivateSession(&m_db);
        session()->useTable(m_texts.side->headerTable, m_texts.side->numberAlias);
    }

private:
    engine::Database &m_db;
    const SettlementPrintTexts &m_texts;
};

class SettlementPrint : public doctest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        testsupport::usePrintFolders(m_program, {u"rpcashin"_s, u"rpcashout"_s});
        setDecimals(2);
        returns::registerWindows();
        payables::registerWindows();
        framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
        framework::reportPrinter().setOutputFileName(m_program.filePath(u"out.pdf"_s));
        add(u"CTM"_s, {{u"ctmno"_s, u"C1"_s}, {u"ctmname"_s, u"大同公司"_s}});
        add(u"SUP"_s, {{u"supno"_s, u"S1"_s}, {u"supname"_s, u"東元電機"_s}});
    }
    static void setDecimals(int amount)
    {
        runtime::Settings::instance().setMark(u'1', 252, 1, QString::number(amount));
    }
    static const SettlementPrintTexts &receipt() { return returns::receiptPrint(); }
    static const SettlementPrintTexts &payment() { return payables::paymentPrint(); }

    // A stored document of the side's documents or returns table.
    void document(const QString &table, const QString &number, const QDate &date, const QVariantMap &more)
    {
        QVariantMap v = more;
        v.insert(u"tradeno"_s, number);
        v.insert(u"tradedate"_s, date);
        add(table, v);
    }
    void sale(const QString &no, const char *tamount, const char *moneypay = "0", const char *discount = "0")
    {
        document(u"OUTP"_s, no, QDate(2026, 3, 1),
                 {{u"tamount"_s, dec(tamount)}, {u"moneypay"_s, dec(moneypay)}, {u"discount"_s, dec(discount)}});
    }
    void purchase(const QString &no, const char *tamount, const char *moneypay = "0")
    {
        document(u"INP"_s, no, QDate(2026, 3, 1), {{u"tamount"_s, dec(tamount)}, {u"moneypay"_s, dec(moneypay)}});
    }
    // A settlement of `t`'s side: its header, settled lines (number, tdis, tpay) and offset returns.
    struct Line
    {
        const char16_t *tradeno;
        const char *tdis, *tpay;
    };
    void settlement(const SettlementPrintTexts &t, const QString &number, const std::vector<Line> &lines,
                    const QStringList &returns = {})
    {
        const documents::SettlementSideTexts &s = *t.side;
        add(s.headerTable, {{u"cashino"_s, number},
                            {u"datadate"_s, QDate(2026, 3, 10)},
                            {s.partnerField, s.partnerTable == u"CTM"_s ? u"C1"_s : u"S1"_s},
                            {u"monthsec"_s, u"11503"_s},
                            {u"curtype"_s, u"NTD"_s},
                            {u"exrate"_s, dec("1")},
                            {u"cashpay"_s, dec("150")},
                            {u"totpay"_s, dec("150")}});
        for (const Line &l : lines)
            add(s.lineTable, {{u"cashino"_s, number},
                              {u"tradeno"_s, QString::fromUtf16(l.tradeno)},
                              {u"tdis"_s, dec(l.tdis)},
                              {u"tpay"_s, dec(l.tpay)}});
        for (const QString &r : returns)
            add(s.offsetTable, {{u"cashino"_s, number}, {u"tradeno"_s, r}, {u"cashmark"_s, true}});
    }
    // The table's rows as "field01|…|field06|field08", right-aligned amounts kept as written.
    static QStringList shown(const documents::PrintRows &t)
    {
        QStringList out;
        for (size_t r = 0; r < t.rows.size(); ++r) {
            QStringList cells;
            for (int c = 1; c <= 8; ++c)
                if (c != 7)
                    cells << engine::big5::rtrim(t.at(r, u"field%1"_s.arg(c, 2, 10, QChar(u'0'))).toString());
            out << cells.join(u'|');
        }
        return out;
    }
    static std::string lines(const QStringList &rows) { return rows.join(u'\n').toStdString(); }
    static QString w10(const char *n) { return QString::fromLatin1(n).rightJustified(10, u' '); }
    documents::PrintRows rows(const SettlementPrintTexts &t, const QString &number)
    {
        return documents::settlementPrintRows(db(), t, number, runtime::amountDecimals());
    }

    SettlementHost *openHost(const SettlementPrintTexts &t)
    {
        auto *h = new SettlementHost(db(), t);
        m_windows.push_back(h);
        EXPECT_TRUE(h->open());
        h->setPuserright(u"1111110000"_s);
        return h;
    }
    // Opens the print as the settlement window's print button does with `number`; `user` acts on it, then it is
    // quit.
    void withPrint(SettlementHost *host, const SettlementPrintTexts &t, const QString &number,
                   const std::function<void(SettlementPrintWindow *)> &user)
    {
        testsupport::Pending wait = testsupport::whenOpen(t.window, [&](stdforms *w) {
            auto *p = static_cast<SettlementPrintWindow *>(w);
            user(p);
            QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
        });
        framework::callDialog(t.window, {number}, host);
        EXPECT_TRUE(wait.ran());
    }
    static void typeNumber(SettlementPrintWindow *p, const QString &number)
    {
        QLineEdit *box = p->numberBox()->text1();
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, number);
        QTest::keyClick(box, Qt::Key_Tab);
    }
};

const QString kSalesHeading = u"銷貨單號|銷貨日期|銷貨金額|未收款金額|本筆折讓金額|沖帳總額(含折讓)|"_s;
const QString kReturnsHeading = u"退貨單號|退貨日期|退貨金額|出貨單號|訂單單號||"_s;

// The receipt's sections by what it holds, every amount rounded to two decimals and then written whole in 10 (350.60
// prints 351), the totals those whole numbers; a sale or return no longer on file leaves its own columns blank.
TEST_F(SettlementPrint, TheReceiptPrintsTheSectionsItHoldsInWholeNumbers)
{
    sale(u"S1"_s, "350.60", "100", "0.40");
    document(u"OUTBACK"_s, u"B1"_s, QDate(2026, 3, 2),
             {{u"amount"_s, dec("120.50")}, {u"otradeno"_s, u"S1"_s}, {u"salcno"_s, u"O1"_s}});
    const QString d1 = runtime::dtoc(QDate(2026, 3, 1)), d2 = runtime::dtoc(QDate(2026, 3, 2));
    const QStringList sales{u"銷貨資料||||||01"_s, kSalesHeading,
                            u"S1|"_s + d1 + u'|' + w10("351") + u'|' + w10("250") + u'|' + w10("0") + u'|' +
                                w10("100") + u'|',
                            u"S9||||"_s + w10("1") + u'|' + w10("50") + u'|',
                            u"合計||"_s + w10("351") + u'|' + w10("250") + u'|' + w10("1") + u'|' + w10("150") + u'|'};
    const QStringList returned{u"退貨資料||||||01"_s, kReturnsHeading,
                               u"B1|"_s + d2 + u'|' + w10("121") + u"|S1|O1||"_s, u"B9||||||"_s,
                               u"合計||"_s + w10("121") + u"||||"_s};
    settlement(receipt(), u"R1"_s, {{u"S1", "0.40", "100"}, {u"S9", "0.50", "50"}});
    settlement(receipt(), u"R2"_s, {}, {u"B1"_s, u"B9"_s});
    settlement(receipt(), u"R3"_s, {{u"S1", "0.40", "100"}, {u"S9", "0.50", "50"}}, {u"B1"_s, u"B9"_s});
    settlement(receipt(), u"R4"_s, {});
    EXPECT_EQ(lines(shown(rows(receipt(), u"R1"_s))), lines(sales));
    EXPECT_EQ(lines(shown(rows(receipt(), u"R2"_s))), lines(returned)) << "returns only: 退貨資料 first";
    EXPECT_EQ(lines(shown(rows(receipt(), u"R3"_s))), lines(sales + returned));
    EXPECT_TRUE(rows(receipt(), u"R4"_s).rows.empty());
    EXPECT_TRUE(rows(receipt(), u"R404"_s).rows.empty());
}

// The payment's amounts with the amount decimals (0: whole numbers; 2: two decimals), the totals the sums of the
// written values; a purchase settled further by a later payment shows its smaller balance as stored now.
TEST_F(SettlementPrint, ThePaymentWritesItsDecimalsAndTotalsWhatItWrote)
{
    purchase(u"P1"_s, "100.555", "50");
    purchase(u"P2"_s, "0.555");
    document(u"INPBACK"_s, u"K1"_s, QDate(2026, 3, 3),
             {{u"amount"_s, dec("20.125")}, {u"otradeno"_s, u"P1"_s}, {u"pono"_s, u"Q1"_s}});
    settlement(payment(), u"A1"_s, {{u"P1", "0.125", "50.005"}, {u"P2", "0", "0"}}, {u"K1"_s});
    const QString d1 = runtime::dtoc(QDate(2026, 3, 1)), d3 = runtime::dtoc(QDate(2026, 3, 3));
    const struct
    {
        int decimals;
        QStringList rows;
    } cases[] = {
        {0,
         {u"進貨資料||||||01"_s, u"進貨單號|進貨日期|進貨金額|未收款金額|本筆折讓金額|沖帳總額(含折讓)|"_s,
          u"P1|"_s + d1 + u"|101|51|0|50|"_s, u"P2|"_s + d1 + u"|1|1|0|0|"_s, u"合計||102|52|0|50|"_s,
          u"退貨資料||||||01"_s, u"退貨單號|退貨日期|退貨金額|進貨單號|採購單號||"_s, u"K1|"_s + d3 + u"|20|P1|Q1||"_s,
          u"合計||20||||"_s}},
        {2,
         {u"進貨資料||||||01"_s, u"進貨單號|進貨日期|進貨金額|未收款金額|本筆折讓金額|沖帳總額(含折讓)|"_s,
          u"P1|"_s + d1 + u"|100.56|50.56|0.13|50.01|"_s, u"P2|"_s + d1 + u"|0.56|0.56|0.00|0.00|"_s,
          u"合計||101.12|51.12|0.13|50.01|"_s, u"退貨資料||||||01"_s,
          u"退貨單號|退貨日期|退貨金額|進貨單號|採購單號||"_s, u"K1|"_s + d3 + u"|20.13|P1|Q1||"_s,
          u"合計||20.13||||"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.decimals);
        setDecimals(c.decimals);
        EXPECT_EQ(lines(shown(rows(payment(), u"A1"_s))), lines(c.rows));
    }
    // A later payment settles 30 more of P1: the print of A1 shows the balance left now.
    setDecimals(0);
    ASSERT_TRUE(db().exec(
        u"UPDATE INP SET moneypay = ? WHERE tradeno = 'P1'"_s,
        {qlonglong(engine::Decimal::fromInt(80).unitsAt(db().table(u"INP"_s)->field(u"moneypay"_s)->decimals))}));
    EXPECT_EQ(shown(rows(payment(), u"A1"_s)).at(2).toStdString(), (u"P1|"_s + d1 + u"|101|21|0|50|"_s).toStdString());
}

// The print window: the number passed at opening, another typed into the box printed instead, the header's values
// with the partner's name; the receipt's box refuses a number not on file, the payment's takes it and prints
// nothing ("S無資料"), as a receipt without lines does; the opener's rights; nothing left in the opener's session.
TEST_F(SettlementPrint, TheWindowPrintsTheNumberInItsBox)
{
    sale(u"S1"_s, "100");
    purchase(u"P1"_s, "80");
    settlement(receipt(), u"R1"_s, {{u"S1", "0", "100"}});
    settlement(receipt(), u"R2"_s, {{u"S1", "0", "40"}});
    settlement(receipt(), u"R3"_s, {});
    settlement(payment(), u"A1"_s, {{u"P1", "0", "80"}});

    SettlementHost *cashin = openHost(receipt());
    const QStringList aliases = cashin->session()->aliases();
    withPrint(cashin, receipt(), u"R1"_s, [&](SettlementPrintWindow *p) {
        EXPECT_EQ(p->caption(), u"應收沖帳資料列印"_s);
        EXPECT_EQ(p->puserright(), cashin->puserright()) << "the receipt window's rights";
        EXPECT_EQ(p->numberBox()->value().trimmed(), u"R1"_s);
        typeNumber(p, u"R2"_s);
        QTest::mouseClick(p->printBar()->button(u"prtbtn"_s), Qt::LeftButton);
        EXPECT_EQ(p->lastLayout(), u"rpcashin"_s);
        EXPECT_EQ(shown(p->lastTable()).at(2).section(u'|', 0, 0), u"S1"_s);
        EXPECT_EQ(shown(p->lastTable()).at(2).section(u'|', 5, 5), w10("40"));
        const QVariantMap v = p->lastValues();
        EXPECT_EQ(v.value(u"cCashino"_s).toString().trimmed(), u"R2"_s);
        EXPECT_EQ(v.value(u"cCtmno"_s).toString().trimmed(), u"C1"_s);
        EXPECT_EQ(v.value(u"cCtmname"_s).toString().trimmed(), u"大同公司"_s);
        EXPECT_EQ(v.value(u"dDatadate"_s).toDate(), QDate(2026, 3, 10));
        EXPECT_EQ(v.value(u"nTotpay"_s).value<engine::Decimal>(), engine::Decimal::fromInt(150));
        // A receipt not on file is refused by the box, which keeps the focus.
        ui.reset();
        typeNumber(p, u"R404"_s);
        EXPECT_EQ(ui.texts().value(0).toStdString(), "S此資料不在檔內");
        // A receipt without lines prints nothing.
        typeNumber(p, u"R3"_s);
        ui.reset();
        QTest::mouseClick(p->printBar()->button(u"prtbtn"_s), Qt::LeftButton);
        EXPECT_EQ(ui.texts(), QStringList{u"S無資料"_s});
        EXPECT_TRUE(p->lastLayout().isEmpty());
    });
    EXPECT_EQ(cashin->session()->aliases(), aliases) << "the print table is erased";

    SettlementHost *cashout = openHost(payment());
    withPrint(cashout, payment(), u"A1"_s, [&](SettlementPrintWindow *p) {
        EXPECT_EQ(p->caption(), u"應付沖帳資料列印"_s);
        QTest::mouseClick(p->printBar()->button(u"prtbtn"_s), Qt::LeftButton);
        EXPECT_EQ(p->lastLayout(), u"rpcashout"_s);
        EXPECT_EQ(p->lastValues().value(u"cSupname"_s).toString().trimmed(), u"東元電機"_s);
        ui.reset();
        typeNumber(p, u"A404"_s);
        EXPECT_TRUE(ui.texts().isEmpty()) << "a payment not on file is taken";
        QTest::mouseClick(p->printBar()->button(u"prtbtn"_s), Qt::LeftButton);
        EXPECT_EQ(ui.texts(), QStringList{u"S無資料"_s});
    });
}

// Both layouts load and run over their tables: every row printed once, the pages following one another.
TEST_F(SettlementPrint, BothLayoutsLoadAndPrintEveryRowOnce)
{
    SettlementHost *host = openHost(receipt());
    engine::DataSession &s = *host->session();
    for (const SettlementPrintTexts *t : {&receipt(), &payment()}) {
        const auto layout = framework::openLayout(t->layout);
        ASSERT_TRUE(layout) << t->layout.toStdString() << ui.texts().join(u' ').toStdString();
        for (const int n : {1, 80}) {
            SCOPED_TRACE(t->layout.toStdString() + " " + std::to_string(n));
            documents::PrintRows table;
            table.def = documents::settlementPrintDef();
            for (int i = 0; i < n; ++i) {
                QVariantList row = table.emptyRow();
                row[0] = u"N%1"_s.arg(i, 3, 10, QChar(u'0'));
                table.rows.push_back(row);
            }
            framework::ReportCall call;
            call.form = host;
            call.session = &s;
            call.values = documents::settlementPrintValues(db(), *t, u"R1"_s);
            call.alias = documents::makePrintTable(s, table, nullptr);
            ASSERT_FALSE(call.alias.isEmpty());
            const auto doc = framework::runLayout(call, *layout);
            documents::dropPrintTable(s, call.alias);
            ASSERT_TRUE(doc) << ui.texts().join(u'|').toStdString();
            QStringList printed;
            for (const report::Page &page : doc->pages)
                for (const report::PageItem &item : page.items)
                    if (item.kind == report::PageItem::Text && item.text.startsWith(u'N'))
                        printed << item.text;
            QStringList expected;
            for (int i = 0; i < n; ++i)
                expected << u"N%1"_s.arg(i, 3, 10, QChar(u'0'));
            EXPECT_EQ(printed, expected);
            EXPECT_EQ(doc->pages.size(), n == 1 ? 1u : 3u);
        }
    }
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
}

} // namespace
