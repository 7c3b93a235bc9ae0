// The copy into a sale from a customer's quotation (the header has a customer) or from a named quotation or
// earlier sale (no customer yet), on the sales views of a host window's session.

#include "quotfixture.h"

#include "framework/cursormodel.h"
#include "framework/showgrid.h"
#include "runtime/dates.h"
#include "sales/quotdialogs.h"
#include "sales/salecopy.h"

namespace quottest {
namespace {

using sales::SaleCopyResult;

// Each test starts from a new sale that is being added in a host window. The copy works on that
// window's session, and the tests read the results back through the same header and line views, so
// nothing has to be saved to be checked.
class SaleCopyTest : public QuotTest
{
protected:
    void SetUp() override
    {
        QuotTest::SetUp();
        host = openWindow();
        ASSERT_TRUE(host);
        // The copy is handed the window's state and answers NotEditing once the entry has been
        // undone, so a new sale has to be opened before any test fills in the header.
        host->toolbar->click(framework::cmdmenu::New);
        ASSERT_EQ(host->pcondflag(), framework::CondAdding);
    }
    engine::ViewCursor *header() { return host->header(); }
    engine::ViewCursor *lines() { return host->lines(); }
    // Leaves line_no unset; the numbers the first test checks later are those of the copied lines.
    void saleLine(const QString &goods, const QString &qty, const QString &price)
    {
        lines()->appendRow();
        lines()->setValue(u"goodno"_s, goods);
        lines()->setValue(u"tradeqty"_s, dec(qty));
        lines()->setValue(u"saleprice"_s, dec(price));
    }
    std::string column(const QString &field) { return lineColumn(lines(), field); }
    // Runs the copy with scripted answers in place of the windows. With a customer on the header
    // the copy asks pickQuotation and so uses `pick`; without one it asks chooseSource and uses
    // `quotno` and `tradeno`. A test therefore sets or clears ctmno first to select the path.
    SaleCopyResult copy(const QString &pick, const QString &quotno = {}, const QString &tradeno = {})
    {
        sales::SaleCopyDialogs d;
        d.pickQuotation = [this, pick](const QString &alias) {
            // Counted inside the callback, while the copy has its list open; -1 means that no
            // cursor has the alias it passed.
            listed = host->session()->cursor(alias) ? host->session()->cursor(alias)->rowCount() : -1;
            return pick;
        };
        d.chooseSource = [quotno, tradeno](QString *q, QString *t) {
            *q = quotno;
            *t = tradeno;
        };
        return sales::copyIntoSale(*host->session(), host->pcondflag(), d);
    }
    doctest::DocWindow *host = nullptr;
    // Holds the count from the last pickQuotation call and keeps it when a copy ends without
    // asking for a pick.
    qint64 listed = 0;
};

TEST_F(SaleCopyTest, CustomersQuotationNoThenYes)
{
    // Ten characters more than the 60 that are expected in the sale line's rem.
    const QString note = QString(70, u'n');
    addQuotation(u"Q1"_s, u"C001"_s, QDate(2026, 2, 1), {{u"G2"_s, u"3"_s, u"12.34567"_s}, {u"G3"_s, u"1"_s, u"5"_s}},
                 {{u"udfkey1"_s, u"甲"_s}, {u"addresss"_s, QString()}});
    // A line under Q0, for which no quotation is added here. The count of 1 checked below shows
    // that it gives the customer's list no further row.
    add(u"QITEM"_s, {{u"quotno"_s, u"Q0"_s}, {u"goodno"_s, u"G1"_s}});
    header()->setValue(u"ctmno"_s, u"C001"_s);
    header()->setValue(u"addresss"_s, u"原地址"_s);
    // Tax and total get values that the lines could never add up to, so a recalculation by the
    // copy would show.
    header()->setValue(u"tax"_s, dec(u"99"_s));
    header()->setValue(u"tamount"_s, dec(u"999"_s));
    {
        // Sets the remark and cost on the stored G2 line through a session of its own, which ends
        // with this block, before the copy reads the quotation.
        engine::DataSession s(db());
        engine::TableCursor *t = s.useTable(u"QITEM"_s);
        for (bool more = t->first(); more; more = t->next())
            if (t->text(u"quotno"_s) == u"Q1"_s && t->text(u"goodno"_s) == u"G2"_s)
                t->replace({{u"gnote15"_s, note}, {u"cost"_s, dec(u"1.23456"_s)}});
    }
    saleLine(u"G1"_s, u"1"_s, u"10"_s);

    // No: neither the header nor the lines change.
    ui.answer({runtime::AnswerNo});
    EXPECT_EQ(copy(u"Q1"_s), SaleCopyResult::LinesKept);
    EXPECT_EQ(ui.texts().last(), u"Y目前銷貨明細中有資料,是否刪除"_s);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(column(u"goodno"_s), "G1");
    EXPECT_EQ(header()->text(u"addresss"_s), u"原地址"_s);
    EXPECT_EQ(header()->text(u"udfkey1"_s), QString());

    // Yes: the quotation's lines, user fields and (blank) address; the subtotal recomputed, tax and total not.
    ui.answer({runtime::AnswerYes});
    // The number comes padded to ten characters, as the list window returns it, and must still
    // find Q1.
    EXPECT_EQ(copy(u"Q1        "_s), SaleCopyResult::Copied);
    EXPECT_EQ(column(u"goodno"_s), "G2 G3");
    EXPECT_EQ(column(u"line_no"_s), "1 2");
    // Prices and costs arrive rounded to four decimals: 12.34567 becomes 12.3457 and 1.23456
    // becomes 1.2346.
    EXPECT_EQ(column(u"saleprice"_s), "12.3457 5");
    EXPECT_EQ(column(u"cost"_s), "1.2346 0");
    // The values of the two lines are joined by a blank; the second remark is empty, so the text
    // ends in that blank.
    EXPECT_EQ(column(u"rem"_s), QString(60, u'n').toStdString() + " ");
    EXPECT_EQ(column(u"ctmno"_s), "C001 C001");
    // With the customer already on the header, the quotation's blank address replaces the one
    // typed. The named path below fills a blank address from the customer instead.
    EXPECT_EQ(header()->text(u"addresss"_s), QString());
    EXPECT_EQ(header()->text(u"udfkey1"_s), u"甲"_s);
    EXPECT_EQ(header()->text(u"ctmno"_s), u"C001"_s);
    // 3 × 12.3457 = 37.0371, plus 1 × 5, gives 42.0371, shown as 42.
    EXPECT_EQ(plain(header()->number(u"amount"_s)), u"42"_s);
    EXPECT_EQ(plain(header()->number(u"tax"_s)), u"99"_s);
    EXPECT_EQ(plain(header()->number(u"tamount"_s)), u"999"_s);
    // Nothing is stored until the sale's own save.
    EXPECT_EQ(stored(u"OPITEM"_s, {u"goodno"_s}), "");

    // A sale whose first line is blank is replaced without a question; nothing chosen changes nothing.
    lines()->first();
    lines()->setValue(u"goodno"_s, QString());
    const int asked = int(ui.texts().size());
    EXPECT_EQ(copy(u"Q1"_s), SaleCopyResult::Copied);
    EXPECT_EQ(int(ui.texts().size()), asked);
    EXPECT_EQ(copy(u"  "_s), SaleCopyResult::NothingChosen);
    EXPECT_EQ(column(u"goodno"_s), "G2 G3");
}

TEST_F(SaleCopyTest, CustomerWithoutQuotationsAndOutsideEditing)
{
    header()->setValue(u"ctmno"_s, u"C002"_s);
    EXPECT_EQ(copy(u"Q1"_s), SaleCopyResult::NoQuotations);
    EXPECT_EQ(ui.texts().last(), u"S報價單資料中,並無此客戶的資料"_s);
    // A refused copy must leave no list cursor behind in the host's session.
    EXPECT_FALSE(host->session()->cursor(QString::fromUtf16(sales::kQuotationList)));
    host->toolbar->click(framework::cmdmenu::Undo);
    EXPECT_EQ(copy(u"Q1"_s), SaleCopyResult::NotEditing);
}

TEST_F(SaleCopyTest, NamedEarlierSaleOrQuotation)
{
    add(u"OUTP"_s, {{u"tradeno"_s, u"S001"_s},
                    {u"ctmno"_s, u"C002"_s},
                    {u"tradedate"_s, QDate(2026, 1, 20)},
                    {u"recpno"_s, u"AB12345678"_s},
                    {u"stno"_s, u"W1"_s},
                    {u"taxmark"_s, dec(u"2"_s)},
                    {u"monthsec"_s, u"11501"_s},
                    {u"payment"_s, u"現金"_s},
                    {u"addresss"_s, u"舊址"_s}});
    add(u"OPITEM"_s, {{u"tradeno"_s, u"S001"_s},
                      {u"line_no"_s, dec(u"1"_s)},
                      {u"goodno"_s, u"G3"_s},
                      {u"tradeqty"_s, dec(u"2"_s)},
                      {u"saleprice"_s, dec(u"7"_s)},
                      {u"recpno"_s, u"AB12345678"_s}});
    addQuotation(u"Q5"_s, u"C001"_s, QDate(2026, 2, 1), {{u"G1"_s, u"1"_s, u"10"_s}},
                 {{u"payment"_s, QString(40, u'p')}, {u"curtype"_s, u"USD"_s}, {u"exrate"_s, dec(u"30"_s)}});

    EXPECT_EQ(copy({}, u"NOPE"_s), SaleCopyResult::NotFound);
    EXPECT_EQ(ui.texts().last(), u"S無資料"_s);
    // Both numbers empty is what quitting the choice window returns; it counts as no choice, not
    // as a number that was not found.
    EXPECT_EQ(copy({}, QString(), QString()), SaleCopyResult::NothingChosen);
    EXPECT_EQ(header()->text(u"ctmno"_s), QString());

    EXPECT_EQ(copy({}, QString(), u"S001"_s), SaleCopyResult::Copied);
    EXPECT_EQ(header()->text(u"ctmno"_s), u"C002"_s);
    EXPECT_EQ(header()->date(u"tradedate"_s), QDate(2026, 1, 20));
    EXPECT_EQ(header()->text(u"recpno"_s), u"AB12345678"_s);
    EXPECT_EQ(header()->text(u"stno"_s), u"W1"_s);
    EXPECT_EQ(plain(header()->number(u"taxmark"_s)), u"2"_s);
    EXPECT_EQ(header()->text(u"monthsec"_s), u"11501"_s);
    EXPECT_EQ(header()->text(u"addresss"_s), u"舊址"_s);
    EXPECT_EQ(column(u"goodno"_s), "G3");
    // The copied line still carries the number of the sale it came from.
    EXPECT_EQ(column(u"tradeno"_s), "S001");
    EXPECT_EQ(column(u"recpno"_s), "AB12345678");
    EXPECT_EQ(plain(header()->number(u"amount"_s)), u"14"_s);

    // A quotation of another customer: its customer, currency and the first 30 characters of its payment; the
    // customer's address for the blank one, and the billing month from the customer's closing day.
    header()->setValue(u"ctmno"_s, QString());
    header()->setValue(u"monthsec"_s, QString());
    header()->setValue(u"tradedate"_s, QDate(2026, 3, 26));
    // The G3 line from the copy before is still there, so the question about deleting lines needs
    // an answer.
    ui.answer({runtime::AnswerYes});
    EXPECT_EQ(copy({}, u"Q5"_s), SaleCopyResult::Copied);
    EXPECT_EQ(header()->text(u"ctmno"_s), u"C001"_s);
    EXPECT_EQ(header()->text(u"curtype"_s), u"USD"_s);
    EXPECT_EQ(plain(header()->number(u"exrate"_s)), u"30"_s);
    EXPECT_EQ(header()->text(u"payment"_s), QString(30, u'p'));
    EXPECT_EQ(header()->text(u"addresss"_s), u"台北市一路1號"_s);
    EXPECT_EQ(header()->text(u"monthsec"_s), runtime::getdebtm(25, QDate(2026, 3, 26)).trimmed());
    // Left from the copy of S001; copying a quotation does not clear it.
    EXPECT_EQ(header()->text(u"stno"_s), u"W1"_s);
    EXPECT_EQ(column(u"goodno"_s), "G1");
}

// The two choice windows as the copy opens them by name over the host's session.
TEST_F(SaleCopyTest, ChoiceWindows)
{
    addQuotation(u"Q1"_s, u"C001"_s, QDate(2026, 2, 1), {{u"G1"_s, u"1"_s, u"10"_s}});
    addQuotation(u"Q2"_s, u"C001"_s, QDate(2026, 1, 1), {{u"G2"_s, u"1"_s, u"20"_s}});
    add(u"OUTP"_s, {{u"tradeno"_s, u"S001"_s}, {u"ctmno"_s, u"C002"_s}});
    const sales::SaleCopyDialogs dialogs = sales::saleCopyDialogs(host);

    // Both numbers: refused, the window stays; one cleared: chosen.
    testsupport::whenOpen(u"choiceqt"_s, [this](framework::stdforms *w) {
        auto *c = static_cast<sales::choiceqt *>(w);
        c->quotationBox()->setValue(u"Q1"_s);
        c->saleBox()->setValue(u"S001"_s);
        c->ok();
        EXPECT_EQ(ui.texts().last(), u"S報價單與銷貨單只能選擇一個,不可都有資料"_s);
        EXPECT_TRUE(c->isOpen());
        c->quotationBox()->setValue(QString());
        c->ok();
    });
    QString q, t;
    dialogs.chooseSource(&q, &t);
    // After OK the number left blank comes back as ten blanks, while quitting returns empty texts
    // for both. Code that tests for a choice has to trim first.
    EXPECT_EQ(q, QString(10, u' '));
    EXPECT_EQ(t, u"S001      "_s);
    testsupport::whenOpen(u"choiceqt"_s, [](framework::stdforms *w) { static_cast<sales::choiceqt *>(w)->quit(); });
    dialogs.chooseSource(&q, &t);
    EXPECT_EQ(q, QString());
    EXPECT_EQ(t, QString());

    // The customer's list, oldest first: the chosen row's number in 10 characters; quit gives an empty text.
    header()->setValue(u"ctmno"_s, u"C001"_s);
    testsupport::whenOpen(u"lookquot1"_s, [](framework::stdforms *w) {
        auto *l = static_cast<sales::lookquot1 *>(w);
        EXPECT_EQ(l->list()->model()->rowCount(), 2);
        // Q2 is stored second but dated a month earlier, so it leads the list; row 1 is then Q1,
        // whose line G1 is expected after the copy.
        EXPECT_EQ(l->list()->model()->text(0, 0), u"Q2"_s);
        EXPECT_EQ(l->list()->model()->text(0, 3), u"大華公司"_s);
        l->list()->model()->setCurrentRow(1);
        l->choose();
    });
    EXPECT_EQ(sales::copyIntoSale(*host->session(), host->pcondflag(), dialogs), SaleCopyResult::Copied);
    EXPECT_EQ(column(u"goodno"_s), "G1");
    // Closing the window by release, without choose, counts as no choice, even with a Yes ready
    // for the question about the G1 line.
    testsupport::whenOpen(u"lookquot1"_s, [](framework::stdforms *w) { w->release(); });
    ui.answer({runtime::AnswerYes});
    EXPECT_EQ(sales::copyIntoSale(*host->session(), host->pcondflag(), dialogs), SaleCopyResult::NothingChosen);
}

} // namespace
} // namespace quottest
