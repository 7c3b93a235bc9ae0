// The windows that find a receipt and a payment, opened by their names as the settlement windows open them: the
// pickers `seekcashin` / `seekcashout`, the queries `cashinsfmt` / `cashoutsfmt` with their lists `lookcashin` /
// `lookcashout`, and the browse grids `lookcashibrs` / `lookcashobrs` over the browse list with the ledger's vouchers.

#include "documents/findfixture.h"

#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"
#include "framework/showgrid.h"
#include "payables/payableswindows.h"
#include "returns/returnswindows.h"
#include "runtime/dates.h"

#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

using documents::DocKind;
using findtest::dec;

// What differs between the two sides in these tests.
struct Side
{
    DocKind kind;
    QString partnerTable, partnerCode, partnerName;
    QString seek, query, list, browse;
    QString seekCaption, queryCaption, listCaption, browseCaption;
    QStringList seekHeaders, listHeaders;
    std::string name;
};

const Side kReceipt{DocKind::Receipt,
                    u"CTM"_s,
                    u"ctmno"_s,
                    u"ctmname"_s,
                    u"seekcashin"_s,
                    u"cashinsfmt"_s,
                    u"lookcashin"_s,
                    u"lookcashibrs"_s,
                    u"收款沖帳查詢"_s,
                    u"收款沖帳查詢處理"_s,
                    u"收款沖帳瀏覽視窗"_s,
                    u"應收沖帳資料瀏覽"_s,
                    {u"沖款單號"_s, u"沖帳日期"_s, u"客戶代號"_s, u"客  戶  名  稱"_s, u"沖抵帳款額"_s},
                    {u"收款單號"_s, u"沖帳日期"_s, u"客戶代號"_s, u"客  戶  名  稱"_s, u"沖帳金額"_s},
                    "receipt"};
const Side kPayment{DocKind::Payment,
                    u"SUP"_s,
                    u"supno"_s,
                    u"supname"_s,
                    u"seekcashout"_s,
                    u"cashoutsfmt"_s,
                    u"lookcashout"_s,
                    u"lookcashobrs"_s,
                    u"付款沖帳查詢"_s,
                    u"付款沖帳查詢處理"_s,
                    u"付款沖帳瀏覽視窗"_s,
                    u"應付沖帳資料瀏覽"_s,
                    {u"沖款單號"_s, u"沖帳日期"_s, u"廠商代號"_s, u"廠  商  名  稱"_s, u"沖抵帳款額"_s},
                    {u"付款單號"_s, u"沖帳日期"_s, u"廠商代號"_s, u"廠  商  名  稱"_s, u"沖帳金額"_s},
                    "payment"};

class CashFinding : public findtest::FindTest, public ::testing::WithParamInterface<Side>
{
protected:
    void SetUp() override
    {
        FindTest::SetUp();
        returns::registerWindows();
        payables::registerWindows();
        const Side &s = side();
        add(s.partnerTable, {{s.partnerCode, u"P001"_s}, {s.partnerName, u"大同公司"_s}});
        add(s.partnerTable, {{s.partnerCode, u"P002"_s}, {s.partnerName, u"乙商行"_s}});
        const struct
        {
            const char16_t *no;
            QDate date;
            const char16_t *partner, *acc, *month, *check;
            const char *total;
        } docs[] = {
            {u"B0003", QDate(2025, 12, 31), u"P002", u"V002", u"11412", u"CK3", "300"},
            {u"A0001", QDate(2026, 3, 14), u"P001", u"", u"11503", u"", "1000"},
            {u"C0004", QDate(2026, 3, 14), u"P001", u"V001", u"11501", u"CK1", "450.5"},
            // A document whose partner was deleted.
            {u"B0002", QDate(2026, 1, 5), u"P099", u"V404", u"11502", u"CK2", "20"},
        };
        const engine::TableDef *header = db().table(documents::docSpec(s.kind).table);
        ASSERT_TRUE(header);
        for (const auto &d : docs)
            add(header->name, {{u"cashino"_s, QString::fromUtf16(d.no)},
                               {u"datadate"_s, d.date},
                               {s.partnerCode, QString::fromUtf16(d.partner)},
                               {u"accno"_s, QString::fromUtf16(d.acc)},
                               {u"monthsec"_s, QString::fromUtf16(d.month)},
                               {u"checkno"_s, QString::fromUtf16(d.check)},
                               {u"cashpay"_s, dec(d.total)},
                               {u"totpay"_s, dec(d.total)},
                               {u"outplace"_s, QString::fromUtf16(d.no) == u"C0004"_s}});
    }
    static const Side &side() { return GetParam(); }
    bool receipt() const { return side().kind == DocKind::Receipt; }
    QString cashino() { return session().variable(u"cCashino"_s).toString(); }
};

// The picker pages the search view from its start value in number order ("B": every number from B on), names a
// deleted partner blank and shows the total in the amount mask; a pick hands back the number, quit "NOSHOW".
TEST_P(CashFinding, ThePickerFromItsStartValue)
{
    const struct
    {
        const char16_t *start;
        QStringList shown;
    } cases[] = {
        {u"", {u"A0001"_s, u"B0002"_s, u"B0003"_s, u"C0004"_s}},
        {u"B", {u"B0002"_s, u"B0003"_s, u"C0004"_s}},
        {u"B0003", {u"B0003"_s, u"C0004"_s}},
        {u"D", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.start).toStdString());
        QString caption;
        QStringList shown, names, headings, totals;
        const std::optional<QString> got =
            call(side().seek, {QString::fromUtf16(c.start), 3, 5}, [&](framework::stdforms *w) {
                caption = w->caption();
                framework::showgrid *list = listOf(w);
                shown = shownCodes(list);
                names = columnOf(list, 3);
                headings = headers(list);
                totals = columnOf(list, 4);
                if (list->model()->rowCount() > 0) {
                    list->grid1()->activateCell(0, 0);
                    list->command1()->click();
                } else {
                    list->command2()->click();
                }
            });
        EXPECT_EQ(caption, side().seekCaption);
        EXPECT_EQ(headings, side().seekHeaders);
        EXPECT_EQ(shown, c.shown);
        if (c.shown.value(0) == u"B0002"_s) {
            EXPECT_EQ(names, (QStringList{QString(), u"乙商行"_s, u"大同公司"_s}));
            EXPECT_EQ(totals.value(2), documents::amountText(engine::Decimal::fromString(u"450.5"_s)).trimmed());
        }
        EXPECT_EQ(got.value_or(QString()).trimmed(), c.shown.isEmpty() ? u"NOSHOW"_s : c.shown.first());
    }
}

// The query: a number fills and disables the partner and the dates and is handed back (also into cCashino); entering
// the box enables them again. Without a number the documents of the dates (and partner) whose partner is on file are
// listed by date, an empty list too; the list's quit hands back blanks; the query's quit "NOSHOW" and four blanks.
TEST_P(CashFinding, TheQueryAndItsList)
{
    std::optional<QString> got = query(side().query, [&](documents::docquery *q) {
        EXPECT_EQ(q->caption(), side().queryCaption);
        EXPECT_EQ(q->fromBox()->text(), runtime::dtoc(QDate(2026, 3, 14)));
        EXPECT_EQ(q->toBox()->text(), runtime::dtoc(QDate(2026, 3, 14)));
        EXPECT_EQ(q->customerQueryButton()->isVisibleTo(q), receipt()) << "the receipt's customer query only";
        enter(q->numberBox()->text1(), u"B0003"_s);
        QTest::keyClick(q->numberBox()->text1(), Qt::Key_Tab);
        EXPECT_EQ(q->customerBox()->value().trimmed(), u"P002"_s);
        EXPECT_EQ(q->customerName()->text().trimmed(), u"乙商行"_s);
        EXPECT_EQ(q->fromBox()->text(), runtime::dtoc(QDate(2025, 12, 31)));
        EXPECT_EQ(q->toBox()->text(), runtime::dtoc(QDate(2025, 12, 31)));
        EXPECT_FALSE(q->customerBox()->isEnabled());
        EXPECT_FALSE(q->fromBox()->isEnabled());
        EXPECT_FALSE(q->toBox()->isEnabled());
        q->numberBox()->text1()->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(q->customerBox()->isEnabled() && q->fromBox()->isEnabled() && q->toBox()->isEnabled());
        // A document whose partner is gone is found by its number: an empty partner, its date.
        enter(q->numberBox()->text1(), u"B0002"_s);
        QTest::keyClick(q->numberBox()->text1(), Qt::Key_Tab);
        EXPECT_EQ(q->customerBox()->value().trimmed(), u"P099"_s);
        EXPECT_EQ(q->customerName()->text().trimmed(), QString());
        EXPECT_EQ(q->fromBox()->text(), runtime::dtoc(QDate(2026, 1, 5)));
    });
    EXPECT_EQ(got.value_or(QString()), u"B0002     "_s);
    EXPECT_EQ(cashino(), u"B0002     "_s);

    const struct
    {
        const char *name;
        QDate from, to;
        const char16_t *partner;
        QStringList listed;
    } cases[] = {
        {"the dates, only partners on file, by date",
         QDate(2025, 12, 1),
         QDate(2026, 3, 31),
         u"",
         {u"B0003"_s, u"A0001"_s, u"C0004"_s}},
        {"both ends included", QDate(2025, 12, 31), QDate(2026, 3, 14), u"", {u"B0003"_s, u"A0001"_s, u"C0004"_s}},
        {"one partner", QDate(2025, 12, 1), QDate(2026, 3, 31), u"P002", {u"B0003"_s}},
        {"a partner whose documents are all outside the dates", QDate(2026, 1, 1), QDate(2026, 3, 1), u"P001", {}},
        {"reversed dates", QDate(2026, 3, 31), QDate(2025, 12, 1), u"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList listed, headings, totals;
        QString caption;
        got = query(
            side().query,
            [&](documents::docquery *q) {
                enter(q->fromBox(), runtime::dtoc(c.from));
                enter(q->toBox(), runtime::dtoc(c.to));
                enter(q->customerBox()->text1(), QString::fromUtf16(c.partner));
            },
            nullptr,
            [&](framework::stdforms *l) {
                caption = l->caption();
                listed = shownCodes(listOf(l));
                headings = headers(listOf(l));
                totals = columnOf(listOf(l), 4);
                listOf(l)->command1()->click(); // OK: the current row, none on an empty list
            });
        EXPECT_EQ(caption, side().listCaption);
        EXPECT_EQ(headings, side().listHeaders);
        EXPECT_EQ(listed, c.listed);
        if (!c.listed.isEmpty()) {
            EXPECT_EQ(totals.value(0), documents::amountText(engine::Decimal::fromInt(300)).trimmed());
        }
        EXPECT_EQ(got.value_or(u"<none>"_s),
                  c.listed.isEmpty() ? QString(10, u' ') : c.listed.first().leftJustified(10));
    }
    // The list quit: blanks, so the settlement window stays where it was.
    got = query(
        side().query, [&](documents::docquery *q) { enter(q->fromBox(), runtime::dtoc(QDate(2025, 1, 1))); }, nullptr,
        [&](framework::stdforms *l) { listOf(l)->command2()->click(); });
    EXPECT_EQ(got.value_or(u"<none>"_s), QString(10, u' '));
    EXPECT_EQ(documents::readQueryReply(*got).kind, documents::QueryReply::Nothing);
    got = call(side().query, {QString(10, u' ')},
               [](framework::stdforms *w) { static_cast<documents::docquery *>(w)->cancelButton()->click(); });
    EXPECT_EQ(got.value_or(QString()), u"NOSHOW    "_s);
    EXPECT_EQ(cashino(), u"NOSHOW    "_s);
}

// A number not on file: the framework's message "此資料不在檔內" and the partner and dates emptied on both sides; the
// receipt's box keeps the focus and refuses it, the payment's takes it and OK hands it back.
TEST_P(CashFinding, ANumberNotOnFile)
{
    bool handedBack = false;
    const std::optional<QString> got = query(side().query, [&](documents::docquery *q) {
        enter(q->numberBox()->text1(), u"B0003"_s);
        QTest::keyClick(q->numberBox()->text1(), Qt::Key_Tab);
        ui.reset();
        enter(q->numberBox()->text1(), u"Z9999"_s);
        QTest::keyClick(q->numberBox()->text1(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(ui.texts().join(u'|').contains(u"此資料不在檔內"_s)) << ui.texts().join(u'|').toStdString();
        EXPECT_EQ(q->customerBox()->value().trimmed(), QString());
        EXPECT_FALSE(runtime::ctod(q->fromBox()->text()).isValid());
        EXPECT_FALSE(runtime::ctod(q->toBox()->text()).isValid());
        if (receipt()) {
            EXPECT_EQ(QApplication::focusWidget(), q->numberBox()->text1());
            enter(q->numberBox()->text1(), u"A0001"_s);
        } else {
            EXPECT_NE(QApplication::focusWidget(), q->numberBox()->text1());
            handedBack = true;
        }
    });
    EXPECT_EQ(got.value_or(QString()), receipt() ? u"A0001     "_s : u"Z9999     "_s);
    EXPECT_EQ(handedBack, !receipt());
}

// The browse grid: 24 columns, ten sorts, the sort column marked; the deleted partner's document with an empty name;
// the voucher columns from the ledger, documents without a voucher first on the voucher dates.
TEST_P(CashFinding, TheBrowseGridColumnsAndSorts)
{
    ledger(u"收付轉帳"_s);
    const QString partner = receipt() ? u"客戶"_s : u"廠商"_s;
    const QStringList expected{u"沖帳單號"_s, u"沖帳日期"_s, partner + u"代號"_s, partner + u"名稱"_s, u"帳款月份"_s,
                               u"幣別"_s,     u"匯率"_s,     u"本次收現"_s,       u"期票"_s,           u"折讓"_s,
                               u"預收"_s,     u"退貨"_s,     u"沖帳總計"_s,       u"支票號碼"_s,       u"收票日期"_s,
                               u"兌現日期"_s, u"付款銀行"_s, u"預估兌現天數"_s,   u"預估兌現日"_s,     u"外地"_s,
                               u"傳票編號"_s, u"傳票日期"_s, u"登入日期"_s,       u"主要摘要"_s};
    const QStringList all{u"A0001"_s, u"B0002"_s, u"B0003"_s, u"C0004"_s};
    const QMap<QString, QStringList> orders{
        {u"沖帳單號"_s, all},
        {u"沖帳日期"_s, {u"B0003"_s, u"B0002"_s, u"A0001"_s, u"C0004"_s}},
        {partner + u"代號"_s, {u"A0001"_s, u"C0004"_s, u"B0003"_s, u"B0002"_s}},
        {u"帳款月份"_s, {u"B0003"_s, u"C0004"_s, u"B0002"_s, u"A0001"_s}},
        {u"支票號碼"_s, {u"A0001"_s, u"C0004"_s, u"B0002"_s, u"B0003"_s}},
        {u"傳票編號"_s, {u"A0001"_s, u"C0004"_s, u"B0003"_s, u"B0002"_s}},
        {u"傳票日期"_s, {u"A0001"_s, u"B0002"_s, u"B0003"_s, u"C0004"_s}},
        {u"登入日期"_s, {u"A0001"_s, u"B0002"_s, u"B0003"_s, u"C0004"_s}},
        {u"主要摘要"_s, {u"A0001"_s, u"B0002"_s, u"B0003"_s, u"C0004"_s}},
    };
    browse(side().kind, [&](documents::docbrowse *b) {
        EXPECT_EQ(b->caption(), side().browseCaption);
        EXPECT_EQ(headers(b->showgrid1()), expected);
        EXPECT_EQ(b->sortBox()->count(), 10);
        EXPECT_EQ(current(b), u"A0001"_s);
        const framework::CursorModel *m = b->showgrid1()->model();
        const QList<documents::BrowseSort> sorts = documents::browseSorts(side().kind);
        for (int i = 0; i < sorts.size(); ++i) {
            SCOPED_TRACE(sorts[i].caption.toStdString());
            b->sortBy(i);
            EXPECT_EQ(b->sortColumn(), sorts[i].column);
            EXPECT_EQ(expected.value(sorts[i].column), sorts[i].caption);
            EXPECT_EQ(m->data(m->index(1, sorts[i].column), Qt::BackgroundRole).value<QColor>(), QColor(128, 255, 128));
            if (orders.contains(sorts[i].caption)) {
                EXPECT_EQ(column(b, 0), orders.value(sorts[i].caption));
            }
        }
        b->sortBy(0);
        EXPECT_EQ(column(b, 3), (QStringList{u"大同公司"_s, QString(), u"乙商行"_s, u"大同公司"_s}));
        EXPECT_EQ(column(b, 12).value(3).trimmed(),
                  documents::amountText(engine::Decimal::fromString(u"450.5"_s)).trimmed());
        EXPECT_EQ(m->data(m->index(3, 19), Qt::CheckStateRole).toInt(), int(Qt::Checked)) << "外地 ticked";
        EXPECT_EQ(m->data(m->index(0, 19), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        EXPECT_EQ(column(b, 21), (QStringList{runtime::dtoc(QDate()), runtime::dtoc(QDate()),
                                              runtime::dtoc(QDate(2026, 1, 9)), runtime::dtoc(QDate(2026, 2, 1))}));
        EXPECT_EQ(column(b, 23), (QStringList{QString(), QString(), u"月結"_s, u"收付轉帳"_s}));
        b->showgrid1()->command2()->click();
    });
}

// The quick find moves to the first key equal to or after the trimmed text, past the end when none is; on a voucher
// date it reads the text as a date in the settings' format; choosing hands back the number, also into cCashino.
TEST_P(CashFinding, TheQuickFind)
{
    ledger(u"收付轉帳"_s);
    // Month first: the date sorts by its text as shown, not by the date.
    runtime::Settings::instance().setMark(u'1', 31, 1, u"1"_s);
    browse(side().kind, [&](documents::docbrowse *b) {
        b->sortByText(u"沖帳日期"_s);
        EXPECT_EQ(column(b, 0), (QStringList{u"B0002"_s, u"A0001"_s, u"C0004"_s, u"B0003"_s}));
        find(b, u"03/"_s);
        EXPECT_EQ(current(b), u"A0001"_s);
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
        {"a number", u"沖帳單號", u" B00025 ", u"B0003"},
        {"past every number", u"沖帳單號", u"D", u"(past the last)"},
        {"empty: the first row", u"沖帳單號", u"", u"A0001"},
        {"the date by its shown text", u"沖帳日期", u"2026/02", u"A0001"},
        {"past every date", u"沖帳日期", u"2027", u"(past the last)"},
        {"a cheque number", u"支票號碼", u"CK2", u"B0002"},
        {"a voucher date", u"傳票日期", u"2026/01/20", u"C0004"},
        {"a voucher entry date equal", u"登入日期", u"2026/01/10", u"B0003"},
        {"no date", u"傳票日期", u"abc", u"(past the last)"},
        {"past every voucher date", u"傳票日期", u"2027/01/01", u"(past the last)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        session().setVariable(u"cCashino"_s, QString(10, u' '));
        const auto [at, got] = quickFound(side().kind, QString::fromUtf16(c.sort), QString::fromUtf16(c.text));
        EXPECT_EQ(at, QString::fromUtf16(c.current));
        const QString shown = QString::fromUtf16(c.current);
        const QString expected = shown.startsWith(u'(') ? QString(10, u' ') : shown.leftJustified(10);
        EXPECT_EQ(got.value_or(QString()), expected);
        EXPECT_EQ(cashino(), expected);
    }
}

// Without the ledger's ACC the voucher columns are empty.
TEST_P(CashFinding, VoucherColumnsWithoutTheLedger)
{
    browse(side().kind, [&](documents::docbrowse *b) {
        EXPECT_EQ(column(b, 21), QStringList(4, runtime::dtoc(QDate())));
        EXPECT_EQ(column(b, 22), QStringList(4, runtime::dtoc(QDate())));
        EXPECT_EQ(column(b, 23), QStringList(4, QString()));
        b->showgrid1()->command2()->click();
    });
}

INSTANTIATE_TEST_SUITE_P(BothSides, CashFinding, ::testing::Values(kReceipt, kPayment),
                         [](const ::testing::TestParamInfo<Side> &info) { return info.param.name; });

} // namespace
