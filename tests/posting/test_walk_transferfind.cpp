// The transfers' finders walked by keys and clicks as a clerk uses them from a posting run, one table of cases for
// each of the six runs (the purchase side's with the supplier in the customer's place): the search-condition window
// with a number typed (its customer, name and dates filled and closed), cleared (the boxes open again, holding what was
// filled), not on file (pointed out, the boxes emptied, handed back all the same), "查詢" pressed at once (today's
// transfers of every customer), a range from above to, a customer code shorter than ten, "取消"; its list quit or empty
// (ten blanks); and the browse grid sorted by name (a customer not on file first), by the month-first date with a quick
// search, and searched above every key.

#include "postingfixture.h"

#include "documents/docsearch.h"
#include "documents/docsearchwindows.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "masters/searchfixture.h"
#include "runtime/dates.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>

namespace postingtest {
namespace {

using documents::DocKind;

// The transfers of every case, by the number's tail: today's of C1, of every customer (blank) and of C10; one of
// C1 in February; one of a customer not on file in December.
const struct
{
    const char16_t *tail;
    QDate date;
    const char16_t *customer;
} kTransfers[] = {
    {u"00001", QDate(2024, 3, 1), u"C1"}, {u"00002", QDate(2024, 3, 1), u""},    {u"00003", QDate(2024, 3, 1), u"C10"},
    {u"00004", QDate(2024, 2, 1), u"C1"}, {u"00005", QDate(2023, 12, 5), u"C9"},
};

class TransferFindWalk : public PostingTest, public ::testing::WithParamInterface<DocKind>
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // Today, as the windows' start-up sets it.
        runtime::env().setClock([] { return QDateTime(QDate(2024, 3, 1), QTime(9, 30)); });
        runtime::env()._xtoday = QDate(2024, 3, 1);
        const documents::PartnerSpec &p = documents::partnerSpec(GetParam());
        add(p.table, {{p.code, u"C1"_s}, {p.name, u"甲"_s}});
        add(p.table, {{p.code, u"C10"_s}, {p.name, u"乙"_s}});
        for (const auto &t : kTransfers)
            add(spec().table, {{u"tranno"_s, number(t.tail)},
                               {u"datadate"_s, t.date},
                               {p.code, QString::fromUtf16(t.customer)},
                               {u"bdate"_s, t.date.addDays(-10)},
                               {u"edate"_s, t.date}});
        m_opener = new searchtest::Opener(db());
        ASSERT_TRUE(m_opener->open());
        ASSERT_TRUE(testsupport::activate(m_opener));
    }
    void TearDown() override
    {
        if (m_opener)
            m_opener->release();
        PostingTest::TearDown();
        runtime::env().setClock({});
    }
    static const documents::DocSpec &spec() { return documents::docSpec(GetParam()); }
    // A transfer number of the run: its head letter and the tail.
    static QString number(const char16_t *tail)
    {
        const QChar head = GetParam() == DocKind::SalesTransfer            ? u'A'
                           : GetParam() == DocKind::SalesReturnTransfer    ? u'B'
                           : GetParam() == DocKind::PurchaseTransfer       ? u'C'
                           : GetParam() == DocKind::PurchaseReturnTransfer ? u'D'
                           : GetParam() == DocKind::PaymentTransfer        ? u'F'
                                                                           : u'E';
        return head + QString::fromUtf16(tail);
    }
    static QString padded(const char16_t *tail) { return number(tail).leftJustified(10); }
    QString tranno() { return m_opener->session()->variable(u"cTranno"_s).toString(); }
    static QString current(framework::showgrid *list)
    {
        const int row = list->grid1()->activeRow();
        return row < 0 ? u"(none)"_s : list->model()->text(row, 0).trimmed();
    }
    static QStringList column(framework::showgrid *list, int c)
    {
        QStringList out;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            out << list->model()->text(r, c).trimmed();
        return out;
    }

    QPointer<searchtest::Opener> m_opener;
};

// What the clerk does in the list the query opens: quit it, take its current row with Enter, or press its OK.
enum class InList { None, Quit, Enter, Ok };

struct QueryCase
{
    const char *name;
    // Keys and clicks in the query window before "查詢" (or "取消") is clicked.
    std::function<void(documents::docquery *)> steps;
    bool cancel;
    InList list;
    QStringList listed; // the list's numbers by tail, sorted (the day's transfers come in no defined order)
    const char16_t *reply;
};

TEST_P(TransferFindWalk, TheQueryAndItsListByKeys)
{
    const QString blank(10, u' ');
    auto typeNumber = [](documents::docquery *q, const QString &text) {
        testsupport::retype(q->numberBox()->text1(), text);
        testsupport::key(Qt::Key_Tab);
    };
    const QueryCase cases[] = {
        {"a number typed fills and closes the customer and the dates",
         [&](documents::docquery *q) {
             typeNumber(q, number(u"00004"));
             EXPECT_EQ(q->customerBox()->value().trimmed(), u"C1"_s);
             EXPECT_EQ(q->customerName()->text().trimmed(), u"甲"_s);
             EXPECT_EQ(q->fromBox()->text(), runtime::dtoc(QDate(2024, 2, 1)));
             EXPECT_EQ(q->toBox()->text(), runtime::dtoc(QDate(2024, 2, 1)));
             EXPECT_FALSE(q->customerBox()->isEnabled());
             EXPECT_FALSE(q->fromBox()->isEnabled());
             EXPECT_FALSE(q->toBox()->isEnabled());
         },
         false,
         InList::None,
         {},
         u"00004"},
        {"a number cleared opens the boxes again, holding what it filled",
         [&](documents::docquery *q) {
             typeNumber(q, number(u"00004"));
             typeNumber(q, QString());
             EXPECT_TRUE(q->customerBox()->isEnabled());
             EXPECT_TRUE(q->fromBox()->isEnabled());
             EXPECT_EQ(q->customerBox()->value().trimmed(), u"C1"_s);
             EXPECT_EQ(q->fromBox()->text(), runtime::dtoc(QDate(2024, 2, 1)));
         },
         false,
         InList::Enter,
         {u"00004"_s},
         u"00004"},
        {"a number not on file is pointed out, the boxes emptied, and handed back",
         [&](documents::docquery *q) {
             typeNumber(q, number(u"09999"));
             EXPECT_EQ(m_ui.texts().value(m_ui.texts().size() - 1), u"S此資料不在檔內"_s)
                 << m_ui.texts().join(u'|').toStdString();
             EXPECT_TRUE(q->customerBox()->value().trimmed().isEmpty());
             EXPECT_TRUE(q->customerName()->text().trimmed().isEmpty());
             EXPECT_TRUE(q->fromBox()->text().remove(u'.').remove(u'/').trimmed().isEmpty());
             EXPECT_TRUE(q->toBox()->text().remove(u'.').remove(u'/').trimmed().isEmpty());
         },
         false,
         InList::None,
         {},
         u"09999"},
        {"查詢 at once lists today's transfers of every customer; quit gives ten blanks",
         [](documents::docquery *) {},
         false,
         InList::Quit,
         {u"00001"_s, u"00002"_s, u"00003"_s},
         nullptr},
        {"a from-date above the to-date lists nothing; OK on the empty list gives ten blanks",
         [](documents::docquery *q) {
             testsupport::retype(q->fromBox(), runtime::dtoc(QDate(2024, 3, 2)));
             testsupport::key(Qt::Key_Tab);
         },
         false,
         InList::Ok,
         {},
         nullptr},
        {"a customer code shorter than ten is that customer alone",
         [](documents::docquery *q) {
             testsupport::retype(q->customerBox()->text1(), u"C1"_s);
             testsupport::key(Qt::Key_Tab);
             EXPECT_EQ(q->customerName()->text().trimmed(), u"甲"_s);
         },
         false,
         InList::Enter,
         {u"00001"_s},
         u"00001"},
        {"取消 after a number hands back NOSHOW and four blanks",
         [&](documents::docquery *q) { typeNumber(q, number(u"00001")); },
         true,
         InList::None,
         {},
         u"NOSHOW"},
    };
    for (const QueryCase &c : cases) {
        SCOPED_TRACE(c.name);
        bool listOpened = false;
        QStringList listed;
        testsupport::whenModalShows([&](QWidget *w) {
            auto *q = static_cast<documents::docquery *>(w);
            EXPECT_EQ(q->caption(), spec().queryCaption);
            EXPECT_EQ(q->fromBox()->text(), runtime::dtoc(QDate(2024, 3, 1))) << "both dates start on today";
            c.steps(q);
            if (c.cancel) {
                testsupport::click(q->cancelButton());
                return;
            }
            if (c.list != InList::None)
                testsupport::whenModalShows([&](QWidget *l) {
                    listOpened = true;
                    auto *list = l->findChild<framework::showgrid *>();
                    for (const QString &n : column(list, 0))
                        listed << n.mid(1);
                    listed.sort();
                    if (c.list == InList::Quit)
                        testsupport::click(list->command2());
                    else if (c.list == InList::Ok)
                        testsupport::click(list->command1());
                    else
                        testsupport::key(Qt::Key_Return);
                });
            testsupport::click(q->okButton());
        });
        const std::optional<QString> got = framework::callDialog(spec().queryWindow, {}, m_opener);
        EXPECT_EQ(listOpened, c.list != InList::None);
        EXPECT_EQ(listed, c.listed);
        const QString reply = !c.reply                                   ? blank
                              : QString::fromUtf16(c.reply) == u"NOSHOW" ? u"NOSHOW    "_s
                                                                         : padded(c.reply);
        EXPECT_EQ(tranno(), reply) << "cTranno";
    }
}

// The browse grid: sorted by the customer's name, the transfers without a customer on file (no name) come first and
// the column is highlighted; sorted by the date shown month first, a quick search finds the first date shown at or
// after the text; a quick search above every key leaves no row current, and OK then hands back nothing.
TEST_P(TransferFindWalk, TheBrowseByKeys)
{
    QStringList names;
    QString firstNumber;
    int sorted = -1;
    testsupport::whenModalShows([&](QWidget *w) {
        auto *b = static_cast<documents::docbrowse *>(w);
        EXPECT_EQ(b->sortColumn(), 0) << "opened on the number";
        testsupport::retype(b->sortBox()->lineEdit(), documents::partnerSpec(GetParam()).nameCaption);
        testsupport::key(Qt::Key_Tab);
        sorted = b->sortColumn();
        names = column(b->showgrid1(), 3);
        firstNumber = b->showgrid1()->model()->text(0, 0).trimmed();
        testsupport::click(b->showgrid1()->command1());
    });
    std::optional<QString> got = documents::browseDocuments(GetParam(), m_opener);
    EXPECT_EQ(sorted, 3);
    EXPECT_EQ(names, (QStringList{QString(), QString(), u"乙"_s, u"甲"_s, u"甲"_s}));
    EXPECT_EQ(got.value_or(QString()).trimmed(), firstNumber);
    EXPECT_EQ(tranno().trimmed(), firstNumber);

    runtime::Settings::instance().setMark(u'1', 31, 1, u"1"_s);
    QStringList dates;
    QString found;
    testsupport::whenModalShows([&](QWidget *w) {
        auto *b = static_cast<documents::docbrowse *>(w);
        testsupport::retype(b->sortBox()->lineEdit(), u"轉帳日期"_s);
        testsupport::key(Qt::Key_Tab);
        dates = column(b->showgrid1(), 1);
        testsupport::retype(b->findBox()->text1(), u"1"_s);
        testsupport::key(Qt::Key_Tab);
        found = current(b->showgrid1());
        testsupport::click(b->showgrid1()->command1());
    });
    got = documents::browseDocuments(GetParam(), m_opener);
    EXPECT_EQ(dates, (QStringList{u"02/01/2024"_s, u"03/01/2024"_s, u"03/01/2024"_s, u"03/01/2024"_s, u"12/05/2023"_s}))
        << "ordered by the date as shown, month first";
    EXPECT_EQ(found, number(u"00005"));
    EXPECT_EQ(tranno(), padded(u"00005"));

    testsupport::whenModalShows([&](QWidget *w) {
        auto *b = static_cast<documents::docbrowse *>(w);
        testsupport::retype(b->findBox()->text1(), u"Z"_s);
        testsupport::key(Qt::Key_Tab);
        found = current(b->showgrid1());
        testsupport::click(b->showgrid1()->command1());
    });
    got = documents::browseDocuments(GetParam(), m_opener);
    EXPECT_EQ(found, u"(none)"_s) << "every key is below the text";
    EXPECT_FALSE(got.has_value());
    EXPECT_EQ(tranno(), QString(10, u' '));
}

INSTANTIATE_TEST_SUITE_P(Runs, TransferFindWalk,
                         ::testing::Values(DocKind::SalesTransfer, DocKind::SalesReturnTransfer,
                                           DocKind::ReceiptTransfer, DocKind::PurchaseTransfer,
                                           DocKind::PurchaseReturnTransfer, DocKind::PaymentTransfer),
                         [](const ::testing::TestParamInfo<DocKind> &info) {
                             return documents::docSpec(info.param).table.toStdString();
                         });

} // namespace
} // namespace postingtest
