// The copy of a stored requisition into the purchase being written, on the purchase's views: from the list of the
// header supplier's requisitions (the header keeps its terms) or from a typed number (the header takes the
// requisition's); the question about the lines before anything changes; the requisition only read.

#include "requisitionfixture.h"

#include "database/rules/billingmonth.h"
#include "purchasing/prepocopy.h"

namespace purchasetest {
namespace {

using purchasing::RequisitionCopyResult;
using FV = database::rules::detail::FieldValue;

// Runs copyRequisition on the purchase's views without a window: lambdas built in copy() stand in
// for the dialogs and record what was offered and how often the lines question came. SetUp stores
// two requisitions of S1 and appends a purchase header with terms of its own. A test sets the
// supplier or a line, calls copy() and compares the result code, the header and the line columns
// as text. Copies within one test build on each other, so their order matters.
class RequisitionCopy : public RequisitionDb
{
protected:
    void SetUp() override
    {
        RequisitionDb::SetUp();
        rulestest::setMark(u'3', 35, "02");
        // The 25 and the address are expected again in the test without a supplier, for the
        // billing month and the header's address.
        exec(u"INSERT INTO SUP (supno, supname, addresss, debtday) VALUES ('S1', '大同', '台中市一路1號', 25)"_s);
        const QString longRemark = u"備註"_s + QString(28, u'x'); // 32 bytes
        // R2 is older than R1; R1's lines are stored out of code order, with a remark wider than a purchase's.
        storeRequisition(
            u"R1"_s, u"S1"_s, QDate(2026, 3, 2),
            {{u"payment"_s, u"月結 30 天內期票"_s},
             {u"curtype"_s, u"USD"_s},
             {u"exrate"_s, num("30")},
             {u"taxrate"_s, num("0")},
             {u"tamount"_s, num("70")}},
            {{{u"goodno"_s, u"G3"_s}, {u"tradeqty"_s, num("2")}, {u"saleprice"_s, num("10")}, {u"rem"_s, longRemark}},
             {{u"goodno"_s, u"G1"_s},
              {u"tradeqty"_s, num("5")},
              {u"saleprice"_s, num("10")},
              {u"punit1"_s, u"箱"_s},
              {u"pquan1"_s, num("12")}}});
        storeRequisition(u"R2"_s, u"S1"_s, QDate(2026, 3, 1), {{u"taxrate"_s, num("7")}},
                         {{{u"goodno"_s, u"G2"_s}, {u"tradeqty"_s, num("1")}, {u"saleprice"_s, num("3")}}});
        m_stored = requisitionTables();
        header()->appendRow();
        // Currency, exchange rate and payment differ from R1's, so a kept header can be told from
        // a taken one. The tax rate of 5 equals what R1's stored 0 amounts to, so it takes R2's 7
        // to show that the rate is copied.
        header()->setValue(u"curtype"_s, u"NTD"_s);
        header()->setValue(u"exrate"_s, num("1"));
        header()->setValue(u"payment"_s, u"現金"_s);
        header()->setValue(u"taxrate"_s, num("5"));
    }
    std::string requisitionTables()
    {
        return rows(u"PREPO"_s, {u"prepono"_s, u"supno"_s, u"tamount"_s}) + " | " +
               rows(u"POITEM"_s, {u"prepono"_s, u"goodno"_s, u"rem"_s});
    }
    // Both ways of naming a requisition return the same number, so the header's supplier decides
    // which one is used. The fixed day 2026-03-09 keeps the billing month the same whenever the
    // test runs.
    RequisitionCopyResult copy(const QString &number, bool answer = true)
    {
        purchasing::RequisitionCopyDialogs d;
        d.pick = [this, number](const QString &alias) {
            engine::Cursor *c = m_session->cursor(alias);
            listed.clear();
            // A missing cursor or an empty list ends the walk at once and leaves listed empty.
            for (bool more = c && c->first(); more; more = c->next())
                listed << c->text(u"prepono"_s) + u':' + c->text(u"supname"_s);
            return number;
        };
        d.choose = [number] { return number; };
        d.replaceLines = [this, answer] {
            // Counts over the whole test and is not reset between copies.
            ++asked;
            return answer;
        };
        return purchasing::copyRequisition(m_views, framework::CondAdding, d, QDate(2026, 3, 9));
    }
    void purchaseLine(const QString &goods)
    {
        lines()->appendRow();
        lines()->setValue(u"goodno"_s, goods);
        lines()->setValue(u"tradeqty"_s, num("1"));
    }
    // Joins seven header fields with bars, the three numeric ones through plainNumber:
    // S1|NTD|1|現金|自取|5|70 after R1 is copied with the supplier set.
    std::string headerFields()
    {
        QStringList out;
        for (const QString &f :
             {u"supno"_s, u"curtype"_s, u"exrate"_s, u"payment"_s, u"addresss"_s, u"taxrate"_s, u"amount"_s})
            out << (f == u"exrate"_s || f == u"taxrate"_s || f == u"amount"_s
                        ? testsupport::plainNumber(header()->number(f).toString())
                        : header()->text(f));
        return out.join(u'|').toStdString();
    }

    testsupport::ScopedMessageUi ui;
    QStringList listed;
    int asked = 0;
    std::string m_stored;
};

TEST_F(RequisitionCopy, FromTheSuppliersListTheHeaderKeepsItsTerms)
{
    header()->setValue(u"supno"_s, u"S1"_s);
    header()->setValue(u"addresss"_s, u"自取"_s);
    EXPECT_EQ(copy(u"R1"_s), RequisitionCopyResult::Copied);
    EXPECT_EQ(listed.join(u' ').toStdString(), "R2:大同 R1:大同") << "oldest first";
    EXPECT_EQ(asked, 0) << "no goods on the first line: no question";
    // Only the lines and the rate (a stored 0 in effect 5) come; the subtotal is summed.
    EXPECT_EQ(headerFields(), "S1|NTD|1|現金|自取|5|70");
    // The values are joined with spaces, so the two empty codes after G3 show as two trailing
    // spaces.
    EXPECT_EQ(column(lines(), u"goodno"_s), "G1 G3  ") << "goods-code order, then 3/35's blank lines";
    EXPECT_EQ(column(lines(), u"line_no"_s), "1 2 3 4");
    EXPECT_EQ(column(lines(), u"pquan1"_s), "12 0 0 0");
    // Position 1 is the second line, G3. 備註 counts as 4 and the 16 x bring it to 20; a failed move
    // gives an empty text, which fails the comparison.
    EXPECT_EQ(lines()->goPosition(1) ? lines()->text(u"rem"_s) : QString(), u"備註"_s + QString(16, u'x'))
        << "the remark cut to the purchase's 20 characters";
    EXPECT_EQ(column(lines(), u"pono"_s), "   ");
    EXPECT_EQ(requisitionTables(), m_stored);

    // A second copy asks before the lines go; No keeps them.
    EXPECT_EQ(copy(u"R2"_s, false), RequisitionCopyResult::LinesKept);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(column(lines(), u"goodno"_s), "G1 G3  ");
    EXPECT_EQ(copy(u"R2"_s), RequisitionCopyResult::Copied);
    EXPECT_EQ(column(lines(), u"goodno"_s), "G2  ");
    // The rate of 7 comes from R2 and the amount is 1 × 3 = 3; the other fields stay as they were.
    EXPECT_EQ(headerFields(), "S1|NTD|1|現金|自取|7|3");
}

TEST_F(RequisitionCopy, WithoutASupplierNoLeavesEverythingAndYesTakesTheHeader)
{
    purchaseLine(u"G9"_s);
    const std::string before = headerFields();
    EXPECT_EQ(copy(u"R1"_s, false), RequisitionCopyResult::LinesKept);
    EXPECT_EQ(headerFields(), before) << "the question comes before any header field changes";
    EXPECT_EQ(column(lines(), u"goodno"_s), "G9");

    EXPECT_EQ(copy(u"R1"_s), RequisitionCopyResult::Copied);
    EXPECT_EQ(headerFields(), "S1|USD|30|月結 30 天內期票|台中市一路1號|5|70");
    // 25 is S1's debtday, and the last date is the one copy() passes in.
    EXPECT_EQ(header()->text(u"monthsec"_s).trimmed(),
              database::rules::supplierBillingMonth(25, QDate(), QDate(2026, 3, 9)).trimmed());
    EXPECT_EQ(column(lines(), u"goodno"_s), "G1 G3  ");
    EXPECT_EQ(requisitionTables(), m_stored);
}

TEST_F(RequisitionCopy, NothingToCopy)
{
    // A supplier without requisitions; a number not on file; no choice.
    exec(u"INSERT INTO SUP (supno) VALUES ('S2')"_s);
    header()->setValue(u"supno"_s, u"S2"_s);
    // With goods on the line a copy that got far enough would ask, so asked staying 0 shows that
    // these cases end earlier.
    purchaseLine(u"G9"_s);
    const std::string before = headerFields();
    EXPECT_EQ(copy(u"R1"_s), RequisitionCopyResult::NoRequisitions);
    header()->setValue(u"supno"_s, QString());
    EXPECT_EQ(copy(u"R9"_s), RequisitionCopyResult::NotFound);
    // Blanks count as no choice and bring no message, hence two texts for three copies.
    EXPECT_EQ(copy(u"  "_s), RequisitionCopyResult::NothingChosen);
    EXPECT_EQ(ui.texts(), (QStringList{u"S請購單資料中,並無此客戶的資料"_s, u"S無資料"_s}));
    EXPECT_EQ(asked, 0);
    // The supplier goes back in first, as it is part of the text in before.
    header()->setValue(u"supno"_s, u"S2"_s);
    EXPECT_EQ(headerFields(), before);
    EXPECT_EQ(column(lines(), u"goodno"_s), "G9");
    // No dialog handler is set here: the state is checked before one would be needed.
    EXPECT_EQ(purchasing::copyRequisition(m_views, framework::CondBrowsing, {}, QDate()),
              RequisitionCopyResult::NotEditing);
}

} // namespace
} // namespace purchasetest
