// The windows that find a voucher, opened by their names as the voucher windows open them: the pickers `seekacc`,
// `seekcashacc`, `seekhacc` from a start value, the queries `accsfmt`, `cashaccsfmt`, `haccsfmt` with their lists
// `lookacc`, `lookcashacc`, `lookhacc` (a number on file or a date range, the list a snapshot), and the browse grids
// `lookaccbrs`, `lookcaccbrs`, `lookhaccbrs`: four sorts (the dates by their displayed text, equal keys in stored
// order), the quick find to the nearest following row, the choice and the quit.

#include "documents/findfixture.h"

#include "database/builders.h"
#include "framework/keyboxes.h"
#include "framework/showgrid.h"
#include "ledger/ledgerwindows.h"
#include "runtime/dates.h"
#include "support/keyboard.h"

#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

using documents::DocKind;
using findtest::dec;

// A kind by its table's name.
std::string kindName(DocKind kind)
{
    return documents::docSpec(kind).table.toStdString();
}

class VoucherFinding : public findtest::FindTest, public ::testing::WithParamInterface<DocKind>
{
protected:
    void SetUp() override
    {
        FindTest::SetUp();
        QString error;
        ASSERT_TRUE(database::createMissingDatabases(db(), {}, &error)) << error.toStdString();
        ledger::registerWindows();
        runtime::Settings::instance().setMark(u'3', 242, 1, u"2"_s);
        // Stored out of number order: two vouchers share a date, two an entry date, two a memo.
        const struct
        {
            const char16_t *no;
            QDate date, entered;
            const char16_t *memo;
            const char *total;
        } vouchers[] = {
            {u"A2402001", QDate(2024, 2, 1), QDate(2024, 1, 31), u"Rent", "300"},
            {u"A2401002", QDate(2024, 1, 31), QDate(2024, 1, 31), u"Salary", "5000"},
            {u"B2401001", QDate(2024, 1, 5), QDate(2024, 1, 6), u"Receipts 收款", "12345.68"},
            {u"A2312001", QDate(2023, 12, 28), QDate(2024, 1, 2), u"Year end", "1000"},
            {u"A2401001", QDate(2024, 1, 5), QDate(2024, 1, 5), u"Rent", "300.5"},
        };
        for (const auto &v : vouchers)
            add(table(), {{u"accno"_s, QString::fromUtf16(v.no)},
                          {u"accdate"_s, v.date},
                          {u"indate"_s, v.entered},
                          {u"memo"_s, QString::fromUtf16(v.memo)},
                          {u"pno"_s, dec("1")},
                          {u"titleno"_s, u"T1"_s},
                          {u"tpricea"_s, dec(v.total)},
                          {u"tpriceb"_s, dec(v.total)}});
    }
    static const documents::DocSpec &spec() { return documents::docSpec(GetParam()); }
    static QString table() { return spec().table; }
    QString accno() { return session().variable(u"cAccno"_s).toString(); }
    static QString date(int y, int m, int d) { return runtime::dtoc(QDate(y, m, d)); }
};

class VoucherSearch : public VoucherFinding
{
};

// The picker lists the search view from its start value in number order with the total in the ledger's decimals;
// Enter on the number, a double click on the date, or OK hands back the number; quit "NOSHOW".
TEST_P(VoucherSearch, ThePickerFromItsStartValue)
{
    const struct
    {
        const char16_t *start;
        QStringList shown;
        int pick; // -1: quit; 0: Enter on the number; 1: a double click on the date
    } cases[] = {
        {u"", {u"A2312001"_s, u"A2401001"_s, u"A2401002"_s, u"A2402001"_s, u"B2401001"_s}, 0},
        {u"A2401", {u"A2401001"_s, u"A2401002"_s, u"A2402001"_s, u"B2401001"_s}, 1},
        {u"B", {u"B2401001"_s}, -1},
        {u"C", {}, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.start).toStdString());
        QString caption;
        QStringList shown, headings, totals;
        const std::optional<QString> got =
            call(spec().seekWindow, {QString::fromUtf16(c.start), 3, 5}, [&](framework::stdforms *w) {
                caption = w->caption();
                framework::showgrid *list = listOf(w);
                shown = shownCodes(list);
                headings = headers(list);
                totals = columnOf(list, 3);
                if (c.pick < 0) {
                    list->command2()->click();
                } else if (c.pick == 0) {
                    list->grid1()->activateCell(0, 0);
                    pressEnter(list);
                } else {
                    doubleClick(list, 1, 1);
                }
            });
        EXPECT_EQ(caption, spec().seekCaption);
        EXPECT_EQ(headings,
                  (QStringList{u"傳票編號"_s, u"傳票日期"_s, u"主       要       摘       要"_s, u"傳票總金額"_s}));
        EXPECT_EQ(shown, c.shown);
        if (!c.start[0]) {
            EXPECT_EQ(totals.value(4), u"12,345.68"_s);
        }
        const QString expected = c.pick < 0 ? u"NOSHOW"_s : c.shown.value(c.pick);
        EXPECT_EQ(got.value_or(QString()).trimmed(), expected);
    }
    // The totals in the ledger's decimals.
    runtime::Settings::instance().setMark(u'3', 242, 1, u"0"_s);
    QStringList totals;
    call(spec().seekWindow, {u"B"_s, 3, 5}, [&](framework::stdforms *w) {
        totals = columnOf(listOf(w), 3);
        listOf(w)->command2()->click();
    });
    EXPECT_EQ(totals, QStringList{u"12,346"_s});
}

// The query: a number on file is handed back (into cAccno too) without a list, one not on file is refused by its box;
// the number box disables the dates while it holds a number. Without a number the vouchers of the dates are listed in
// number order, an empty list too; the list's quit hands back blanks, the query's "NOSHOW" and four blanks. The history
// vouchers' query starts from an empty date, its list's quit hands back "NOSHOW" and its own quit empty text.
TEST_P(VoucherSearch, TheQueryAndItsList)
{
    const bool history = GetParam() == DocKind::HistoryVoucher;
    std::optional<QString> got = query(spec().queryWindow, [&](documents::docquery *q) {
        EXPECT_EQ(q->caption(), history ? u"歷史傳票查詢處理"_s : u"會計傳票查詢處理"_s);
        EXPECT_EQ(runtime::ctod(q->fromBox()->text()), history ? QDate() : QDate(2026, 3, 14));
        EXPECT_EQ(q->toBox()->text(), date(2026, 3, 14));
        EXPECT_EQ(q->customerBox(), nullptr) << "no partner";
        enter(q->numberBox()->text1(), u"A2404"_s);
        ui.reset();
        QTest::keyClick(q->numberBox()->text1(), Qt::Key_Tab);
        EXPECT_EQ(ui.texts(), QStringList{u"S此資料不在檔內"_s});
        EXPECT_TRUE(testsupport::waitFor([&] { return q->numberBox()->text1()->hasFocus(); }))
            << "the box keeps the focus";
        enter(q->numberBox()->text1(), u"A2401002"_s);
        QTest::keyClick(q->numberBox()->text1(), Qt::Key_Tab);
        EXPECT_FALSE(q->fromBox()->isEnabled());
        EXPECT_FALSE(q->toBox()->isEnabled());
        q->numberBox()->text1()->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(q->fromBox()->isEnabled() && q->toBox()->isEnabled());
    });
    EXPECT_EQ(got.value_or(QString()), u"A2401002  "_s);
    EXPECT_EQ(accno(), u"A2401002  "_s);

    const struct
    {
        const char *name;
        QDate from, to;
        QStringList listed;
    } cases[] = {
        {"January, in number order",
         QDate(2024, 1, 1),
         QDate(2024, 1, 31),
         {u"A2401001"_s, u"A2401002"_s, u"B2401001"_s}},
        {"both ends included",
         QDate(2024, 1, 5),
         QDate(2024, 2, 1),
         {u"A2401001"_s, u"A2401002"_s, u"A2402001"_s, u"B2401001"_s}},
        {"an empty start: every voucher up to the end",
         QDate(),
         QDate(2024, 1, 31),
         {u"A2312001"_s, u"A2401001"_s, u"A2401002"_s, u"B2401001"_s}},
        {"no voucher in the dates", QDate(2024, 3, 1), QDate(2024, 3, 31), {}},
        {"reversed dates", QDate(2024, 1, 31), QDate(2024, 1, 1), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList listed;
        QString caption;
        got = query(
            spec().queryWindow,
            [&](documents::docquery *q) {
                enter(q->fromBox(), runtime::dtoc(c.from));
                enter(q->toBox(), runtime::dtoc(c.to));
            },
            &listed,
            [&](framework::stdforms *list) {
                caption = list->caption();
                listed = shownCodes(listOf(list));
                EXPECT_EQ(headers(listOf(list)), (QStringList{u"傳票編號 "_s, u"傳票日期"_s,
                                                              u"主     要     摘     要   "_s, u"傳票總金額"_s}));
                listOf(list)->command2()->click();
            });
        EXPECT_EQ(caption, spec().listCaption);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(got.value_or(u"(none)"_s), history ? u"NOSHOW"_s : QString(10, u' ')) << "a quit list";
    }
    // A voucher chosen in the list.
    got = query(
        spec().queryWindow,
        [&](documents::docquery *q) {
            enter(q->fromBox(), date(2024, 1, 1));
            enter(q->toBox(), date(2024, 1, 31));
        },
        nullptr,
        [&](framework::stdforms *list) {
            listOf(list)->grid1()->activateCell(2, 0);
            pressEnter(listOf(list));
        });
    EXPECT_EQ(got.value_or(QString()), u"B2401001  "_s);
    EXPECT_EQ(accno(), u"B2401001  "_s);
    // Quit.
    got = call(spec().queryWindow, {QString(10, u' ')},
               [](framework::stdforms *w) { static_cast<documents::docquery *>(w)->cancelButton()->click(); });
    EXPECT_EQ(got.value_or(u"(none)"_s), history ? QString() : u"NOSHOW    "_s);
    EXPECT_EQ(accno(), history ? QString() : u"NOSHOW    "_s);
}

// The list holds what matched when OK was pressed: a voucher of the dates stored while the list is open does not join
// it, however far the list is scrolled.
TEST_P(VoucherSearch, TheQueryListIsASnapshot)
{
    for (int i = 1; i <= 250; ++i)
        add(table(), {{u"accno"_s, u"N%1"_s.arg(i * 2, 4, 10, QChar(u'0'))}, {u"accdate"_s, QDate(2024, 5, 1)}});
    int rows = 0;
    QString last;
    query(
        spec().queryWindow,
        [&](documents::docquery *q) {
            enter(q->fromBox(), date(2024, 5, 1));
            enter(q->toBox(), date(2024, 5, 1));
        },
        nullptr,
        [&](framework::stdforms *list) {
            add(table(), {{u"accno"_s, u"N0401"_s}, {u"accdate"_s, QDate(2024, 5, 1)}});
            framework::showgrid *g = listOf(list);
            QTest::keyClick(g->grid1(), Qt::Key_End, Qt::ControlModifier);
            rows = g->model()->rowCount();
            QStringList all = shownCodes(g);
            last = all.value(all.size() - 1);
            EXPECT_FALSE(all.contains(u"N0401"_s));
            g->command2()->click();
        });
    EXPECT_EQ(rows, 250);
    EXPECT_EQ(last, u"N0500"_s);
}

INSTANTIATE_TEST_SUITE_P(Vouchers, VoucherSearch,
                         ::testing::Values(DocKind::Voucher, DocKind::CashVoucher, DocKind::HistoryVoucher),
                         [](const ::testing::TestParamInfo<DocKind> &info) { return kindName(info.param); });

class VoucherBrowse : public VoucherFinding
{
};

// The columns: seven, the cash voucher's eight with its company and its totals paid and received.
TEST_P(VoucherBrowse, TheColumns)
{
    QStringList headings, totals;
    QString caption;
    browse(GetParam(), [&](documents::docbrowse *b) {
        caption = b->caption();
        headings = headers(b->showgrid1());
        totals = column(b, int(headings.size()) - 1);
        b->showgrid1()->command2()->click();
    });
    EXPECT_EQ(caption, spec().browseCaption);
    QStringList expected{u"傳票編號"_s, u"傳票日期"_s, u"登入日期"_s, u"主要摘要"_s, u"憑證張數"_s};
    if (GetParam() == DocKind::CashVoucher)
        expected << u"公司代號"_s << u"支出金額"_s << u"收入金額"_s;
    else
        expected << u"借方總計"_s << u"貸方總計"_s;
    EXPECT_EQ(headings, expected);
    EXPECT_EQ(totals.value(4).trimmed(), u"12,345.68"_s);
}

// The four sorts: the dates by their displayed text (under the month-first format not by time), equal keys in stored
// order.
TEST_P(VoucherBrowse, TheSorts)
{
    const struct
    {
        const char *format;
        const char16_t *sort;
        QStringList order;
    } cases[] = {
        {"0", u"傳票編號", {u"A2312001"_s, u"A2401001"_s, u"A2401002"_s, u"A2402001"_s, u"B2401001"_s}},
        {"0", u"傳票日期", {u"A2312001"_s, u"B2401001"_s, u"A2401001"_s, u"A2401002"_s, u"A2402001"_s}},
        {"1", u"傳票日期", {u"B2401001"_s, u"A2401001"_s, u"A2401002"_s, u"A2402001"_s, u"A2312001"_s}},
        {"0", u"登入日期", {u"A2312001"_s, u"A2401001"_s, u"B2401001"_s, u"A2402001"_s, u"A2401002"_s}},
        {"0", u"主要摘要", {u"B2401001"_s, u"A2402001"_s, u"A2401001"_s, u"A2401002"_s, u"A2312001"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + QString::fromUtf16(c.sort).toStdString());
        runtime::Settings::instance().setMark(u'1', 31, 1, QString::fromLatin1(c.format));
        QStringList order;
        int sorted = -1;
        browse(GetParam(), [&](documents::docbrowse *b) {
            b->sortByText(QString::fromUtf16(c.sort));
            order = column(b, 0);
            sorted = b->sortColumn();
            b->showgrid1()->command2()->click();
        });
        for (QString &n : order)
            n = n.trimmed();
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(sorted, QStringList({u"傳票編號"_s, u"傳票日期"_s, u"登入日期"_s, u"主要摘要"_s})
                              .indexOf(QString::fromUtf16(c.sort)));
    }
}

// The quick find moves to the first row whose key equals the text, else to the nearest following row, else past the
// last (OK then hands back nothing); the choice goes into cAccno, a quit leaves it blank.
TEST_P(VoucherBrowse, TheQuickFindAndTheChoice)
{
    const struct
    {
        const char16_t *sort, *typed, *found;
    } cases[] = {
        {u"傳票編號", u"A2401", u"A2401001"},
        {u"傳票編號", u"A2401002", u"A2401002"},
        {u"傳票編號", u"C", u""},
        {u"傳票日期", u"0113.01.05", u"B2401001"},
        {u"傳票日期", u"0113.01.06", u"A2401002"},
        {u"傳票日期", u"0113.02", u"A2402001"},
        {u"傳票日期", u"0113.03", u""},
        {u"登入日期", u"0113.01.3", u"A2402001"},
        {u"主要摘要", u"S", u"A2401002"},
        {u"主要摘要", u"Rent", u"A2402001"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.sort).toStdString() + " " + QString::fromUtf16(c.typed).toStdString());
        session().setVariable(u"cAccno"_s, QString(10, u' ')); // as the voucher window sets it
        const auto [at, got] = quickFound(GetParam(), QString::fromUtf16(c.sort), QString::fromUtf16(c.typed));
        const QString found = QString::fromUtf16(c.found);
        EXPECT_EQ(at.trimmed(), found.isEmpty() ? u"(past the last)"_s : found);
        EXPECT_EQ(got.value_or(QString()).trimmed(), found);
        EXPECT_EQ(accno().trimmed(), found);
    }
    // A quit hands back the blanks it was given and leaves cAccno blank.
    session().setVariable(u"cAccno"_s, QString(10, u' '));
    const std::optional<QString> quit = browse(GetParam(), [](documents::docbrowse *b) {
        find(b, u"A2401002"_s);
        b->showgrid1()->command2()->click();
    });
    EXPECT_EQ(quit.value_or(u"(none)"_s), QString(10, u' '));
    EXPECT_EQ(accno(), QString(10, u' '));
}

INSTANTIATE_TEST_SUITE_P(Vouchers, VoucherBrowse,
                         ::testing::Values(DocKind::Voucher, DocKind::CashVoucher, DocKind::HistoryVoucher),
                         [](const ::testing::TestParamInfo<DocKind> &info) { return kindName(info.param); });

} // namespace
