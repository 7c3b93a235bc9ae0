// The windows that find a sales return, opened by their names as the return window opens them: the number search
// `seekoutpback`, the query `outpbacksfmt` with its list `lookoutpback`, and the browse grid `lookoutbbrs` over the
// browse list with the ledger's vouchers.

#include "returnsfixture.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "runtime/dates.h"

#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

using documents::DocKind;
using returntest::dec;
using returntest::ReturnTest;

class ReturnFinding : public ReturnTest
{
protected:
    void SetUp() override
    {
        ReturnTest::SetUp();
        customer(u"C001"_s, u"大同公司"_s);
        customer(u"C002"_s, u"乙商行"_s);
        add(u"SALES"_s, {{u"salesno"_s, u"E1"_s}, {u"salesname"_s, u"王小明"_s}});
        const struct
        {
            const char16_t *no;
            QDate date;
            const char16_t *ctm, *acc, *month, *recp, *sale;
            int taxmark;
        } docs[] = {
            {u"B0003", QDate(2025, 12, 31), u"C002", u"V002", u"11412", u"R3", u"S0001", 1},
            {u"B0001", QDate(2026, 3, 14), u"C001", u"", u"11503", u"R1", u"S0009", 2},
            {u"B0004", QDate(2026, 3, 14), u"C001", u"V001", u"11501", u"R4", u"S0001", 3},
            // A return whose customer was deleted.
            {u"B0002", QDate(2026, 1, 5), u"C099", u"V404", u"11502", u"R2", u"S0005", 1},
        };
        for (const auto &d : docs)
            header(QString::fromUtf16(d.no), d.date, QString::fromUtf16(d.ctm),
                   {{u"accno"_s, QString::fromUtf16(d.acc)},
                    {u"taxmark"_s, d.taxmark},
                    {u"salesno"_s, u"E1"_s},
                    {u"amount"_s, dec("1000")},
                    {u"tax"_s, dec("50")},
                    {u"tamount"_s, dec("1050")},
                    {u"monthsec"_s, QString::fromUtf16(d.month)},
                    {u"recpno"_s, QString::fromUtf16(d.recp)},
                    {u"otradeno"_s, QString::fromUtf16(d.sale)}});
    }
};

// The search pages OUTPBACK_SV from its start value in number order, names a deleted customer blank and shows the
// total with tax; a pick hands back the number, quit "NOSHOW".
TEST_F(ReturnFinding, TheSearchWindow)
{
    QString caption;
    QStringList shown, names, headings, amounts;
    std::optional<QString> got = call(u"seekoutpback"_s, {u"B0002"_s, 3, 5}, [&](framework::stdforms *w) {
        caption = w->caption();
        framework::showgrid *list = listOf(w);
        shown = shownCodes(list);
        names = columnOf(list, 3);
        headings = headers(list);
        amounts = columnOf(list, 4);
        list->grid1()->activateCell(1, 0);
        list->command1()->click();
    });
    EXPECT_EQ(caption, u"客戶退貨單查詢視窗"_s);
    EXPECT_EQ(shown, (QStringList{u"B0002"_s, u"B0003"_s, u"B0004"_s}));
    EXPECT_EQ(names, (QStringList{QString(), u"乙商行"_s, u"大同公司"_s}));
    EXPECT_EQ(headings,
              (QStringList{u"退貨單號"_s, u"退貨日期"_s, u"客戶代號"_s, u"客戶名稱"_s, u"銷貨金額"_s, u"發票號碼"_s}));
    EXPECT_EQ(amounts.value(0), documents::amountText(engine::Decimal::fromInt(1050)).trimmed());
    EXPECT_EQ(got.value_or(QString()).trimmed(), u"B0003"_s);
    got = call(u"seekoutpback"_s, {QString(), 3, 5}, [&](framework::stdforms *w) { listOf(w)->command2()->click(); });
    EXPECT_EQ(got.value_or(QString()), u"NOSHOW"_s);
}

// The query: a number fills and disables the customer and the dates and is handed back; a number not on file is
// refused and empties them; without a number the returns of the dates (and customer) whose customer is on file are
// listed by date in `lookoutpback`, the subtotal as "銷貨金額"; an empty list hands back nothing; quit "NOSHOW".
TEST_F(ReturnFinding, TheQueryAndItsList)
{
    std::optional<QString> got = query(u"outpbacksfmt"_s, [&](documents::docquery *q) {
        EXPECT_EQ(q->caption(), u"客戶退貨查詢處理"_s);
        EXPECT_EQ(q->fromBox()->text(), runtime::dtoc(QDate(2026, 3, 14)));
        enter(q->numberBox()->text1(), u"B0003"_s);
        QTest::keyClick(q->numberBox()->text1(), Qt::Key_Tab);
        EXPECT_EQ(q->customerBox()->value().trimmed(), u"C002"_s);
        EXPECT_EQ(q->customerName()->text().trimmed(), u"乙商行"_s);
        EXPECT_EQ(q->fromBox()->text(), runtime::dtoc(QDate(2025, 12, 31)));
        EXPECT_EQ(q->toBox()->text(), runtime::dtoc(QDate(2025, 12, 31)));
        EXPECT_FALSE(q->customerBox()->isEnabled());
        EXPECT_FALSE(q->fromBox()->isEnabled());
        // Not on file: the framework's message, the customer and the dates emptied, the focus kept.
        ui.reset();
        enter(q->numberBox()->text1(), u"B9999"_s);
        QTest::keyClick(q->numberBox()->text1(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(ui.texts().join(u'|').contains(u"此資料不在檔內"_s)) << ui.texts().join(u'|').toStdString();
        EXPECT_EQ(q->customerBox()->value().trimmed(), QString());
        EXPECT_FALSE(runtime::ctod(q->fromBox()->text()).isValid());
        EXPECT_FALSE(runtime::ctod(q->toBox()->text()).isValid());
        EXPECT_EQ(QApplication::focusWidget(), q->numberBox()->text1());
        enter(q->numberBox()->text1(), u"B0003"_s);
    });
    EXPECT_EQ(got.value_or(QString()), u"B0003     "_s);

    const struct
    {
        const char *name;
        QDate from, to;
        const char16_t *ctm;
        QStringList listed;
    } cases[] = {
        {"the dates, only customers on file, by date",
         QDate(2025, 12, 1),
         QDate(2026, 3, 31),
         u"",
         {u"B0003"_s, u"B0001"_s, u"B0004"_s}},
        {"one customer", QDate(2025, 12, 1), QDate(2026, 3, 31), u"C002", {u"B0003"_s}},
        {"a customer whose returns are all outside the dates", QDate(2026, 1, 1), QDate(2026, 3, 1), u"C001", {}},
        {"reversed dates", QDate(2026, 3, 31), QDate(2025, 12, 1), u"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList listed, headings;
        QString caption;
        got = query(
            u"outpbacksfmt"_s,
            [&](documents::docquery *q) {
                enter(q->fromBox(), runtime::dtoc(c.from));
                enter(q->toBox(), runtime::dtoc(c.to));
                enter(q->customerBox()->text1(), QString::fromUtf16(c.ctm));
            },
            nullptr,
            [&](framework::stdforms *l) {
                caption = l->caption();
                listed = shownCodes(listOf(l));
                headings = headers(listOf(l));
                listOf(l)->command1()->click(); // OK: the current row, none on an empty list
            });
        EXPECT_EQ(caption, u"退貨單據瀏覽"_s);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(headings.value(4), u"銷貨金額"_s);
        EXPECT_EQ(got.value_or(u"<none>"_s),
                  c.listed.isEmpty() ? QString(10, u' ') : c.listed.first().leftJustified(10));
    }
    // The list's amount is the subtotal without tax.
    QStringList amounts;
    query(
        u"outpbacksfmt"_s,
        [&](documents::docquery *q) {
            enter(q->fromBox(), runtime::dtoc(QDate(2025, 12, 1)));
            enter(q->customerBox()->text1(), u"C002"_s);
        },
        nullptr,
        [&](framework::stdforms *l) {
            amounts = columnOf(listOf(l), 4);
            listOf(l)->command2()->click();
        });
    EXPECT_EQ(amounts, QStringList{documents::amountText(engine::Decimal::fromInt(1000)).trimmed()});
    got = call(u"outpbacksfmt"_s, {QString(10, u' ')},
               [](framework::stdforms *w) { static_cast<documents::docquery *>(w)->cancelButton()->click(); });
    EXPECT_EQ(got.value_or(QString()), u"NOSHOW    "_s);
}

// The browse grid: twenty columns, eleven sorts, the sort column marked and no row highlighted; the deleted
// customer's return with an empty name; the voucher columns from the ledger, unposted first.
TEST_F(ReturnFinding, TheBrowseGridColumnsAndSorts)
{
    ledger(u"銷退轉帳"_s);
    const QStringList expected{u"銷退單號"_s, u"銷退日期"_s, u"客戶代號"_s, u"客戶名稱"_s, u"帳款月份"_s,
                               u"發票號碼"_s, u"出貨庫別"_s, u"加值稅"_s,   u"幣別"_s,     u"匯率"_s,
                               u"金額小計"_s, u"營業稅"_s,   u"銷貨總計"_s, u"業務代號"_s, u"業務人員"_s,
                               u"出貨單號"_s, u"傳票編號"_s, u"傳票日期"_s, u"登入日期"_s, u"主要摘要"_s};
    const QStringList all{u"B0001"_s, u"B0002"_s, u"B0003"_s, u"B0004"_s};
    // Sort → the order of the numbers; the unposted B0001 and the voucher not on file (B0002) first by voucher.
    const QMap<QString, QStringList> orders{
        {u"銷退單號"_s, all},
        {u"銷退日期"_s, {u"B0003"_s, u"B0002"_s, u"B0001"_s, u"B0004"_s}},
        {u"客戶代號"_s, {u"B0001"_s, u"B0004"_s, u"B0003"_s, u"B0002"_s}},
        {u"帳款月份"_s, {u"B0003"_s, u"B0004"_s, u"B0002"_s, u"B0001"_s}},
        {u"發票號碼"_s, all},
        {u"出貨單號"_s, {u"B0003"_s, u"B0004"_s, u"B0002"_s, u"B0001"_s}},
        {u"傳票編號"_s, {u"B0001"_s, u"B0004"_s, u"B0003"_s, u"B0002"_s}},
        {u"傳票日期"_s, {u"B0001"_s, u"B0002"_s, u"B0003"_s, u"B0004"_s}},
        {u"登入日期"_s, {u"B0001"_s, u"B0002"_s, u"B0003"_s, u"B0004"_s}},
        {u"主要摘要"_s, {u"B0001"_s, u"B0002"_s, u"B0003"_s, u"B0004"_s}},
    };
    browse(DocKind::SalesReturn, [&](documents::docbrowse *b) {
        EXPECT_EQ(b->caption(), u"客戶銷貨退回資料瀏覽"_s);
        EXPECT_EQ(headers(b->showgrid1()), expected);
        EXPECT_EQ(b->sortBox()->count(), 11);
        EXPECT_EQ(current(b), u"B0001"_s);
        const framework::CursorModel *m = b->showgrid1()->model();
        const QList<documents::BrowseSort> sorts = documents::browseSorts(DocKind::SalesReturn);
        for (int i = 0; i < sorts.size(); ++i) {
            SCOPED_TRACE(sorts[i].caption.toStdString());
            b->sortBy(i);
            EXPECT_EQ(b->sortColumn(), sorts[i].column);
            EXPECT_EQ(expected.value(sorts[i].column), sorts[i].caption);
            EXPECT_EQ(m->data(m->index(1, sorts[i].column), Qt::BackgroundRole).value<QColor>(), QColor(128, 255, 128));
            // The current row is not highlighted: a cell outside the sort column is white on every row.
            const int other = sorts[i].column == 0 ? 1 : 0;
            EXPECT_EQ(m->data(m->index(0, other), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
            if (orders.contains(sorts[i].caption)) {
                EXPECT_EQ(column(b, 0), orders.value(sorts[i].caption));
            }
        }
        b->sortBy(0);
        EXPECT_EQ(column(b, 3), (QStringList{u"大同公司"_s, QString(), u"乙商行"_s, u"大同公司"_s}));
        EXPECT_EQ(column(b, 7), (QStringList{u"二聯"_s, u"三聯"_s, u"三聯"_s, u"零稅"_s}));
        EXPECT_EQ(column(b, 14).value(0), u"王小明"_s);
        EXPECT_EQ(column(b, 17), (QStringList{runtime::dtoc(QDate()), runtime::dtoc(QDate()),
                                              runtime::dtoc(QDate(2026, 1, 9)), runtime::dtoc(QDate(2026, 2, 1))}));
        EXPECT_EQ(column(b, 19), (QStringList{QString(), QString(), u"月結"_s, u"銷退轉帳"_s}));
        b->showgrid1()->command2()->click();
    });
}

// The return date sorts by its text as shown (month first: by the month's text, not by the date); the quick find
// moves to the first key equal or after the text, past the end when none is; on a voucher date it reads the text
// as a date in the settings' format, and a text that is no date finds nothing; choosing hands back the number.
TEST_F(ReturnFinding, DateSortsAndTheQuickFind)
{
    ledger(u"銷退轉帳"_s);
    runtime::Settings::instance().setMark(u'1', 31, 1, u"1"_s);
    browse(DocKind::SalesReturn, [&](documents::docbrowse *b) {
        b->sortByText(u"銷退日期"_s);
        // 01/05/2026, 03/14/2026 (two), 12/31/2025.
        EXPECT_EQ(column(b, 0), (QStringList{u"B0002"_s, u"B0001"_s, u"B0004"_s, u"B0003"_s}));
        find(b, u"03/"_s);
        EXPECT_EQ(current(b), u"B0001"_s);
        find(b, u"13/"_s);
        EXPECT_EQ(current(b), u"(past the last)"_s);
        b->showgrid1()->command2()->click();
    });
    runtime::Settings::instance().setMark(u'1', 31, 1, u"2"_s);
    const struct
    {
        const char *name;
        const char16_t *sort, *text, *current;
    } cases[] = {
        {"a voucher date", u"傳票日期", u"2026/01/20", u"B0004"},
        {"a voucher date equal", u"登入日期", u"2026/01/10", u"B0003"},
        {"no date", u"傳票日期", u"abc", u"(past the last)"},
        {"after every voucher date", u"傳票日期", u"2027/01/01", u"(past the last)"},
        {"a number", u"銷退單號", u"B00025", u"B0003"},
        {"past the last number", u"銷退單號", u"C", u"(past the last)"},
        {"empty: the first row", u"銷退單號", u"", u"B0001"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [at, got] = quickFound(DocKind::SalesReturn, QString::fromUtf16(c.sort), QString::fromUtf16(c.text));
        EXPECT_EQ(at, QString::fromUtf16(c.current));
        const QString shown = QString::fromUtf16(c.current);
        EXPECT_EQ(got.value_or(QString()), shown.startsWith(u'(') ? QString(10, u' ') : shown.leftJustified(10));
    }
}

// Without the ledger's ACC the voucher columns are empty, as for every posted kind.
TEST_F(ReturnFinding, VoucherColumnsWithoutTheLedger)
{
    browse(DocKind::SalesReturn, [&](documents::docbrowse *b) {
        b->sortByText(u"傳票日期"_s);
        EXPECT_EQ(column(b, 17), QStringList(4, runtime::dtoc(QDate())));
        EXPECT_EQ(column(b, 19), QStringList(4, QString()));
        b->showgrid1()->command2()->click();
    });
}

} // namespace
