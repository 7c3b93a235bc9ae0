/*
 * Checks the two number search windows, one for sales and one for quotations, and the texts they
 * show. The fixture stores the same numbers in both tables, so one loop can put both windows
 * through the same start values and ways of closing. Each run opens a window through call, reads
 * the rows while it is open and compares the answer afterwards. The remaining tests cover the
 * columns, the rounding of amounts, and a number box that takes its value from the search.
 */
#include "docsearchfixture.h"

#include "documents/docsearch.h"
#include "documents/docsearchwindows.h"
#include "framework/keyboxes.h"
#include "runtime/masks.h"

using namespace Qt::StringLiterals;

namespace {

using docsearchtest::dec;
using docsearchtest::DocSearchTest;

class DocSeekTest : public DocSearchTest
{
protected:
    // Each number is stored as a sale and as a quotation with matching totals: 123.5 and 6 tax
    // make 129.5, the quotation's amount. The column test relies on this to show that only the
    // sales window rounds.
    void SetUp() override
    {
        DocSearchTest::SetUp();
        customer(u"C01"_s, u"大同公司"_s);
        // Stored out of number order; C99 is not on file.
        const struct
        {
            const char16_t *no, *ctm;
        } docs[] = {{u"B0002", u"C01"}, {u"A0010", u"C01"}, {u"A0002", u"C99"}, {u"B0001", u"C01"}, {u"X0001", u"C01"}};
        for (const auto &d : docs) {
            sale(QString::fromUtf16(d.no), QDate(2026, 3, 1), QString::fromUtf16(d.ctm),
                 {{u"amount"_s, dec("123.5")}, {u"tax"_s, dec("6")}, {u"recpno"_s, u"INV"_s}});
            quotation(QString::fromUtf16(d.no), QDate(2026, 3, 1), QString::fromUtf16(d.ctm),
                      {{u"tamount"_s, dec("129.5")}, {u"salesno"_s, u"S1"_s}});
        }
        // A deleted document is gone from the tables and from the lists.
        db().exec(u"DELETE FROM OUTP WHERE tradeno = 'X0001'"_s);
        db().exec(u"DELETE FROM QUOT WHERE quotno = 'X0001'"_s);
    }
};

// Both number searches list from the start value on in number order and hand back the stored number, "NOSHOW"
// on quit and a blank number from OK on an empty list.
TEST_F(DocSeekTest, StartValuesPickQuitAndOkInBothSearches)
{
    const QStringList listed{u"A0002"_s, u"A0010"_s, u"B0001"_s, u"B0002"_s};
    struct Start
    {
        const char *name;
        QString value;
        int first; // index into `listed`; -1 an empty list
    };
    // The list begins at the first number not below the start value, and trailing blanks do not
    // count. "A001" leads to A0010 at index 1, and so does A0003, which lies between A0002 and
    // A0010. Nothing follows "Z", so that list is empty.
    const Start starts[] = {
        {"empty", QString(), 0},    {"blank", QString(10, u' '), 0},
        {"prefix", u"B"_s, 2},      {"prefix padded", u"A001      "_s, 1},
        {"between", u"A0003"_s, 1}, {"above the last", u"Z"_s, -1},
    };
    enum Action { Pick, Quit, Ok };
    for (const documents::DocKind kind : {documents::DocKind::Sales, documents::DocKind::Quotation}) {
        const documents::DocSpec &spec = documents::docSpec(kind);
        SCOPED_TRACE(spec.seekWindow.toStdString());
        for (const Start &s : starts)
            for (Action a : {Pick, Quit, Ok}) {
                SCOPED_TRACE(s.name);
                SCOPED_TRACE(a);
                QStringList shown;
                QString caption, name;
                const std::optional<QString> got = call(spec.seekWindow, {s.value, 3, 5}, [&](framework::stdforms *w) {
                    caption = w->caption();
                    framework::showgrid *list = listOf(w);
                    shown = shownCodes(list);
                    // An empty list has no row 0 to read the customer name from.
                    if (!shown.isEmpty())
                        name = list->model()->text(0, 3);
                    // With an empty list there is nothing to pick, so Pick falls through to the OK
                    // button and expects the same blank number as Ok.
                    if (a == Pick && !shown.isEmpty())
                        pressEnter(list);
                    else if (a == Quit)
                        list->command2()->click();
                    else
                        list->command1()->click();
                });
                // Stops the test here when no answer came, because the lines below dereference it.
                ASSERT_TRUE(got.has_value());
                EXPECT_EQ(caption, spec.seekCaption);
                // The index -1 stands for an empty list and is handled apart, since mid(-1) would
                // not return one.
                EXPECT_EQ(shown, s.first < 0 ? QStringList() : listed.mid(s.first));
                if (s.first == 0) {
                    EXPECT_EQ(name, QString()) << "A0002's customer is not on file";
                }
                // Quit answers with the bare six characters. Pick and OK give ten: the first
                // number shown, padded, or ten blanks when the list is empty.
                if (a == Quit)
                    EXPECT_EQ(*got, u"NOSHOW"_s);
                else
                    EXPECT_EQ(*got, (s.first < 0 ? QString() : listed[s.first]).leftJustified(10));
                EXPECT_FALSE(session().isUsed(spec.searchView)) << "the search view goes with the window";
            }
    }
}

TEST_F(DocSeekTest, TheColumnsOfBothSearchesAndTheDateColumnPicks)
{
    // The mark has to be set before the refresh and both before the windows open, since the
    // amounts below are expected with them in force.
    runtime::Settings::instance().setMark(u'1', 252, 1, u"1"_s);
    runtime::refreshPublicDecimals();
    QStringList sale, quot;
    const std::optional<QString> bySale = call(u"seekoutp"_s, {u"B"_s, 3, 5}, [&](framework::stdforms *w) {
        for (int c = 0; c < 6; ++c)
            sale << listOf(w)->model()->text(0, c) + u'|' +
                        listOf(w)->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        doubleClick(listOf(w), 1, 1); // the date of B0002
    });
    EXPECT_EQ(bySale.value_or(QString()), u"B0002     "_s);
    // Dates show in the Republic of China calendar, 1911 years behind: 2026 becomes 0115. The
    // amount is 123.5 plus 6, which is 129.5, rounded to 130 and set right in ten characters.
    EXPECT_EQ(sale, (QStringList{u"B0001|銷貨單號"_s, u"0115.03.01|銷貨日期"_s, u"C01|客戶代號"_s,
                                 u"大同公司|客戶名稱"_s, u"       130|銷貨金額"_s, u"INV|發票號碼"_s}));
    call(u"seekquot"_s, {u"B"_s, 3, 5}, [&](framework::stdforms *w) {
        for (int c = 0; c < 6; ++c)
            quot << listOf(w)->model()->text(0, c) + u'|' +
                        listOf(w)->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        listOf(w)->command2()->click();
    });
    // The quotation's amount keeps its decimal, 129.5 set right in fourteen characters, where the
    // sales search rounds the same total to 130.
    EXPECT_EQ(quot,
              (QStringList{u"B0001|報價單號"_s, u"0115.03.01|報價日期"_s, u"C01|客戶代號"_s, u"大同公司|客戶名稱"_s,
                           u"129.5"_s.rightJustified(14) + u"|報價金額"_s, u"S1|業務代號"_s}));
}

// Amount and tax are added before rounding, and halves go away from zero, so -10.5 becomes -11.
// 9999999999.4 rounds down and just fits ten characters; 9999999999.5 rounds up to eleven digits
// and shows as ten asterisks instead of a cut number.
TEST(DocSearchTexts, TheSalesAmountIsRoundedToWholeUnitsInTenCharacters)
{
    const struct
    {
        const char *amount, *tax, *shown;
    } cases[] = {{"123.5", "6", "       130"},
                 {"0", "0", "         0"},
                 {"-10.5", "0", "       -11"},
                 {"9999999999.4", "0", "9999999999"},
                 {"9999999999.5", "0", "**********"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(documents::seekAmountText(engine::Decimal::fromString(QString::fromLatin1(c.amount)),
                                            engine::Decimal::fromString(QString::fromLatin1(c.tax))),
                  QString::fromLatin1(c.shown));
    }
    // Only 1 and 2 have words of their own here; 0 gives the same word as 3.
    const struct
    {
        int taxmark;
        const char16_t *word;
    } words[] = {{1, u"三聯"}, {2, u"二聯"}, {3, u"零稅"}, {0, u"零稅"}};
    for (const auto &w : words)
        EXPECT_EQ(documents::taxWord(engine::Decimal::fromInt(w.taxmark)), QString::fromUtf16(w.word));
}

// A number box whose search window is the sales search takes the number picked there.
TEST_F(DocSeekTest, ASalesNumberBoxTakesTheNumberPickedInItsSearchWindow)
{
    auto *box = new framework::fgetkey(opener);
    framework::KeyBoxSettings k;
    // Names the window that the box opens for its search; the settings after it tie the box to the
    // sales table, its order and its key field.
    k.pshowform = u"seekoutp"_s;
    k.pshowselect = u"outp"_s;
    k.pshoworder = u"outpn"_s;
    k.pshowkey = u"tradeno"_s;
    box->setSettings(k);
    opener->setPcondflag(framework::CondEditing);
    // The search starts from the box's text, so the list holds B0001 and B0002. One step down and
    // OK then take the second.
    box->setValue(u"B"_s);
    // Queued first because openSearch returns only after the search window has closed.
    QTimer::singleShot(0, [] {
        framework::stdforms *w = framework::stdforms::openWindows().last();
        QTest::keyClick(w->findChild<framework::showgrid *>()->grid1(), Qt::Key_Down);
        w->findChild<framework::showgrid *>()->command1()->click();
    });
    box->openSearch();
    // The box takes the ten-character number as it was handed back, and counts as valid without
    // being typed in.
    EXPECT_EQ(box->value(), u"B0002     "_s);
    EXPECT_TRUE(box->valid());
}

} // namespace
