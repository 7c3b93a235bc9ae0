// The voucher finders walked by keys and clicks as a clerk uses them from a voucher window: the picker moved by the
// arrow keys and taken with Enter or left with Esc, the query with a typed number or a date range and its list, and
// the browse grid sorted, searched and chosen from; each for the transfer and the cash vouchers, the browse also for
// the history vouchers.

#include "ledgerfixture.h"
#include "masters/searchfixture.h"

#include "documents/docsearch.h"
#include "documents/docsearchwindows.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/showgrid.h"
#include "runtime/dates.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using documents::DocKind;
using ledgertest::dec;

namespace {

// A voucher window as its finders see it: a window with a private session of its own.
using searchtest::Opener;

class VoucherFindWalk : public ledgertest::LedgerTest, public ::testing::WithParamInterface<DocKind>
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        runtime::env().setClock([] { return QDateTime(QDate(2024, 1, 31), QTime(9, 30)); });
        runtime::env()._xtoday = QDate(2024, 1, 31);
        const struct
        {
            const char16_t *no;
            QDate date;
            const char16_t *memo;
        } vouchers[] = {
            {u"A2401002", QDate(2024, 1, 31), u"Salary"},
            {u"A2312001", QDate(2023, 12, 28), u"Year end"},
            {u"A2401001", QDate(2024, 1, 5), u"Rent"},
            {u"B2401001", QDate(2024, 1, 5), u"Receipts"},
        };
        for (const auto &v : vouchers)
            add(spec().table, {{u"accno"_s, QString::fromUtf16(v.no)},
                               {u"accdate"_s, v.date},
                               {u"indate"_s, v.date},
                               {u"memo"_s, QString::fromUtf16(v.memo)},
                               {u"tpricea"_s, dec("100")},
                               {u"tpriceb"_s, dec("100")}});
        m_opener = new Opener(db());
        ASSERT_TRUE(m_opener->open());
        ASSERT_TRUE(testsupport::activate(m_opener));
    }
    void TearDown() override
    {
        if (m_opener)
            m_opener->release();
        LedgerTest::TearDown();
        runtime::env().setClock({});
    }
    static const documents::DocSpec &spec() { return documents::docSpec(GetParam()); }
    QString accno() { return m_opener->session()->variable(u"cAccno"_s).toString(); }
    static framework::showgrid *listOf(QWidget *w) { return w->findChild<framework::showgrid *>(); }
    static QString current(framework::showgrid *list)
    {
        const int row = list->grid1()->activeRow();
        return row < 0 ? QString() : list->model()->text(row, 0).trimmed();
    }

    QPointer<Opener> m_opener;
};

// The picker opened at a start number: Down and Enter take the second voucher from it, Esc hands back "NOSHOW".
TEST_P(VoucherFindWalk, ThePickerByKeys)
{
    QString first;
    testsupport::whenModalShows([&](QWidget *w) {
        first = current(listOf(w));
        testsupport::key(Qt::Key_Down);
        testsupport::key(Qt::Key_Return);
    });
    std::optional<QString> got = framework::callWindow(spec().seekWindow, {u"A2401"_s, 3, 5}, m_opener);
    EXPECT_EQ(first, u"A2401001"_s);
    EXPECT_EQ(got.value_or(QString()).trimmed(), u"A2401002"_s);

    testsupport::whenModalShows([](QWidget *) { testsupport::key(Qt::Key_Escape); });
    got = framework::callWindow(spec().seekWindow, {u"B"_s, 3, 5}, m_opener);
    EXPECT_EQ(got.value_or(QString()).trimmed(), u"NOSHOW"_s);
}

// The query: a number typed and OK clicked hands it back; a number not on file keeps the box; the dates of January
// typed over today's list the month, where Down and Enter choose; quit "NOSHOW" and four blanks.
TEST_P(VoucherFindWalk, TheQueryByKeys)
{
    testsupport::whenModalShows([&](QWidget *w) {
        auto *q = static_cast<documents::docquery *>(w);
        testsupport::click(q->numberBox()->text1());
        testsupport::type(u"A2404"_s);
        testsupport::key(Qt::Key_Tab);
        EXPECT_TRUE(testsupport::waitFor([&] { return q->numberBox()->text1()->hasFocus(); }));
        testsupport::retype(q->numberBox()->text1(), u"A2312001"_s);
        testsupport::key(Qt::Key_Tab);
        EXPECT_FALSE(q->fromBox()->isEnabled()) << "a number disables the dates";
        testsupport::click(q->okButton());
    });
    std::optional<QString> got = documents::queryDocument(GetParam(), m_opener);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S此資料不在檔內"_s});
    EXPECT_EQ(got.value_or(QString()), u"A2312001  "_s);
    EXPECT_EQ(accno(), u"A2312001  "_s);

    QStringList listed;
    testsupport::whenModalShows([&](QWidget *w) {
        auto *q = static_cast<documents::docquery *>(w);
        EXPECT_EQ(q->toBox()->text(), runtime::dtoc(QDate(2024, 1, 31)));
        testsupport::retype(q->fromBox(), runtime::dtoc(QDate(2024, 1, 1)));
        testsupport::key(Qt::Key_Tab);
        testsupport::whenModalShows([&](QWidget *list) {
            framework::showgrid *g = listOf(list);
            for (int r = 0; r < g->model()->rowCount(); ++r)
                listed << g->model()->text(r, 0).trimmed();
            testsupport::key(Qt::Key_Down);
            testsupport::key(Qt::Key_Return);
        });
        testsupport::click(q->okButton());
    });
    got = documents::queryDocument(GetParam(), m_opener);
    EXPECT_EQ(listed, (QStringList{u"A2401001"_s, u"A2401002"_s, u"B2401001"_s}));
    EXPECT_EQ(got.value_or(QString()), u"A2401002  "_s);
    EXPECT_EQ(accno(), u"A2401002  "_s);

    testsupport::whenModalShows(
        [](QWidget *w) { testsupport::click(static_cast<documents::docquery *>(w)->cancelButton()); });
    got = documents::queryDocument(GetParam(), m_opener);
    EXPECT_FALSE(got.has_value());
    EXPECT_EQ(accno(), u"NOSHOW    "_s);
}

INSTANTIATE_TEST_SUITE_P(Vouchers, VoucherFindWalk, ::testing::Values(DocKind::Voucher, DocKind::CashVoucher),
                         [](const ::testing::TestParamInfo<DocKind> &info) {
                             return documents::docSpec(info.param).table.toStdString();
                         });

class VoucherBrowseWalk : public VoucherFindWalk
{
};

// The browse: a number typed into the quick find and Tab put the list on it, Enter there chooses it; the sort typed
// into "排序欄位" orders by the memo, whose quick find and OK choose the nearest following; Esc quits with nothing.
TEST_P(VoucherBrowseWalk, TheBrowseByKeys)
{
    testsupport::whenModalShows([&](QWidget *w) {
        auto *b = static_cast<documents::docbrowse *>(w);
        testsupport::click(b->findBox()->text1());
        testsupport::type(u"A2401002"_s);
        testsupport::key(Qt::Key_Tab);
        EXPECT_EQ(current(b->showgrid1()), u"A2401002"_s);
        testsupport::key(Qt::Key_Return);
    });
    std::optional<QString> got = documents::browseDocuments(GetParam(), m_opener);
    EXPECT_EQ(got.value_or(QString()).trimmed(), u"A2401002"_s);
    EXPECT_EQ(accno().trimmed(), u"A2401002"_s);

    QString sorted;
    testsupport::whenModalShows([&](QWidget *w) {
        auto *b = static_cast<documents::docbrowse *>(w);
        testsupport::retype(b->sortBox()->lineEdit(), u"主要摘要"_s);
        testsupport::key(Qt::Key_Tab);
        sorted = b->showgrid1()->model()->text(0, 0).trimmed();
        testsupport::retype(b->findBox()->text1(), u"S"_s);
        testsupport::key(Qt::Key_Tab);
        testsupport::click(b->showgrid1()->command1());
    });
    got = documents::browseDocuments(GetParam(), m_opener);
    EXPECT_EQ(sorted, u"B2401001"_s) << "Receipts first";
    EXPECT_EQ(got.value_or(QString()).trimmed(), u"A2401002"_s) << "Salary";

    m_opener->session()->setVariable(u"cAccno"_s, u"A2312001  "_s);
    testsupport::whenModalShows([](QWidget *) { testsupport::key(Qt::Key_Escape); });
    got = documents::browseDocuments(GetParam(), m_opener);
    EXPECT_FALSE(got.has_value());
    EXPECT_EQ(accno(), QString(10, u' ')) << "the browse starts from a blank answer and leaves it so";
}

INSTANTIATE_TEST_SUITE_P(Vouchers, VoucherBrowseWalk,
                         ::testing::Values(DocKind::Voucher, DocKind::CashVoucher, DocKind::HistoryVoucher),
                         [](const ::testing::TestParamInfo<DocKind> &info) {
                             return documents::docSpec(info.param).table.toStdString();
                         });

} // namespace
