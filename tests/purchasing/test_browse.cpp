// The browse lists of requisitions, purchases and purchase returns over the browse cursor their windows make:
// columns, every sort key, dates sorted by their text as shown, the quick search, the vouchers from the ledger.

#include "purchasefindfixture.h"

#include "documents/docsearch.h"
#include "documents/docsearchwindows.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "runtime/dates.h"
#include "runtime/tables.h"

using namespace Qt::StringLiterals;

namespace {

using documents::DocKind;
using purchasetest::dec;
using purchasetest::PurchaseTest;

class PurchaseBrowseTest : public PurchaseTest
{
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        supplier(u"S01"_s, u"乙五金"_s);
        supplier(u"S02"_s, u"甲商行"_s);
        add(u"SALES"_s, {{u"salesno"_s, u"E1"_s}, {u"salesname"_s, u"王小明"_s}});
        const struct
        {
            const char16_t *no;
            QDate date;
            const char16_t *sup, *acc, *month, *recp, *returned;
            int taxmark;
        } docs[] = {
            {u"P0003", QDate(2025, 12, 31), u"S02", u"V002", u"11412", u"R3", u"P0001", 1},
            {u"P0001", QDate(2026, 3, 14), u"S01", u"", u"11503", u"R1", u"P0009", 2},
            {u"P0004", QDate(), u"S01", u"V001", u"11501", u"R4", u"P0001", 3},
            {u"P0002", QDate(2026, 1, 5), u"S99", u"V404", u"11502", u"R2", u"P0005", 1},
        };
        for (const auto &d : docs) {
            const QVariantMap more{{u"accno"_s, QString::fromUtf16(d.acc)},
                                   {u"taxmark"_s, d.taxmark},
                                   {u"salesno"_s, u"E1"_s},
                                   {u"amount"_s, dec("1000")},
                                   {u"tax"_s, dec("50")},
                                   {u"tamount"_s, dec("1050")},
                                   {u"monthsec"_s, QString::fromUtf16(d.month)},
                                   {u"recpno"_s, QString::fromUtf16(d.recp)}};
            document(u"INP"_s, QString::fromUtf16(d.no), d.date, QString::fromUtf16(d.sup), more);
            QVariantMap back = more;
            back.insert(u"otradeno"_s, QString::fromUtf16(d.returned));
            document(u"INPBACK"_s, QString::fromUtf16(d.no), d.date, QString::fromUtf16(d.sup), back);
            document(u"PREPO"_s, QString::fromUtf16(d.no), d.date, QString::fromUtf16(d.sup),
                     {{u"taxmark"_s, d.taxmark}, {u"amount"_s, dec("1000")}, {u"payment"_s, u"月結"_s}});
        }
    }

    static QStringList headers(documents::docbrowse *b)
    {
        QStringList out;
        const framework::CursorModel *m = b->showgrid1()->model();
        for (int c = 0; c < m->columnCount(); ++c)
            out << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return out;
    }
};

// The columns of each list and the order every sort key gives (the era date format, year first).
TEST_F(PurchaseBrowseTest, ColumnsAndEverySortKey)
{
    ledger(u"進貨轉帳"_s);
    const QStringList inpHeaders{u"進貨單號"_s, u"進貨日期"_s, u"廠商代號"_s, u"廠商名稱"_s, u"帳款月份"_s,
                                 u"發票號碼"_s, u"出貨庫別"_s, u"加值稅"_s,   u"幣別"_s,     u"匯率"_s,
                                 u"金額小計"_s, u"營業稅"_s,   u"進貨總計"_s, u"業務代號"_s, u"業務人員"_s,
                                 u"傳票編號"_s, u"傳票日期"_s, u"登入日期"_s, u"主要摘要"_s};
    QStringList backHeaders = inpHeaders;
    backHeaders[0] = u"進退單號"_s;
    backHeaders[1] = u"進退日期"_s;
    backHeaders[12] = u"進退總計"_s;
    backHeaders.insert(15, u"進貨單號"_s);
    const QStringList prepoHeaders{u"採購單號"_s, u"下單日期"_s, u"廠商代號"_s, u"廠商名稱"_s, u"付款條件"_s, u"幣別"_s,
                                   u"匯率"_s,     u"稅別"_s,     u"金額小計"_s, u"稅額"_s,     u"金額總計"_s};
    const QStringList all{u"P0001"_s, u"P0002"_s, u"P0003"_s, u"P0004"_s};
    // Sort key → the order of the numbers (ties in number order are not promised, so none is set up).
    const QMap<QString, QStringList> orders{
        {u"進貨單號"_s, all},
        {u"進退單號"_s, all},
        {u"採購單號"_s, all},
        {u"進貨日期"_s, {u"P0004"_s, u"P0003"_s, u"P0002"_s, u"P0001"_s}},
        {u"進退日期"_s, {u"P0004"_s, u"P0003"_s, u"P0002"_s, u"P0001"_s}},
        {u"下單日期"_s, {u"P0004"_s, u"P0003"_s, u"P0002"_s, u"P0001"_s}},
        {u"帳款月份"_s, {u"P0003"_s, u"P0004"_s, u"P0002"_s, u"P0001"_s}},
        {u"發票號碼"_s, all},
    };
    const struct
    {
        DocKind kind;
        QStringList headers;
        int sorts;
    } kinds[] = {{DocKind::Purchase, inpHeaders, 10},
                 {DocKind::PurchaseReturn, backHeaders, 11},
                 {DocKind::Requisition, prepoHeaders, 4}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(documents::docSpec(k.kind).browseWindow.toStdString());
        browse(k.kind, [&](documents::docbrowse *b) {
            EXPECT_EQ(b->caption(), documents::docSpec(k.kind).browseCaption);
            EXPECT_EQ(headers(b), k.headers);
            EXPECT_EQ(b->sortBox()->count(), k.sorts);
            EXPECT_EQ(b->findBox()->caption(), u"速        查"_s);
            EXPECT_EQ(current(b), u"P0001"_s) << "opens by number, the first current";
            const QList<documents::BrowseSort> sorts = documents::browseSorts(k.kind);
            for (int i = 0; i < sorts.size(); ++i) {
                SCOPED_TRACE(sorts[i].caption.toStdString());
                b->sortBy(i);
                EXPECT_EQ(b->sortColumn(), sorts[i].column);
                EXPECT_EQ(headers(b).value(sorts[i].column), sorts[i].caption);
                EXPECT_EQ(b->showgrid1()->grid1()->activeRow(), 0);
                const QStringList got = column(b, 0);
                EXPECT_EQ(got.size(), 4);
                // A return's "進貨單號" is the purchase it returns (checked below), not the purchase's own number.
                if (orders.contains(sorts[i].caption) && sorts[i].key != u"otradeno"_s) {
                    EXPECT_EQ(got, orders.value(sorts[i].caption));
                }
            }
            // The joined fields: a supplier not on file lists with a blank name; the tax kind in words.
            b->sortBy(0);
            EXPECT_EQ(column(b, 3), (QStringList{u"乙五金"_s, QString(), u"甲商行"_s, u"乙五金"_s}));
            EXPECT_EQ(column(b, 7), (QStringList{u"二聯"_s, u"三聯"_s, u"三聯"_s, u"零稅"_s}));
            b->showgrid1()->command2()->click();
        });
    }
    // A return's purchase groups the returns of one purchase together.
    browse(DocKind::PurchaseReturn, [&](documents::docbrowse *b) {
        b->sortByText(u"進貨單號"_s);
        EXPECT_EQ(column(b, 15), (QStringList{u"P0001"_s, u"P0001"_s, u"P0005"_s, u"P0009"_s}));
        b->showgrid1()->command2()->click();
    });
}

// Dates sort and are sought by their text as shown: month first follows the text, year first the calendar.
TEST_F(PurchaseBrowseTest, DateKeysFollowTheDateFormat)
{
    const struct
    {
        const char *format;
        QStringList order;
        const char16_t *find, *found;
    } cases[] = {
        {"1", {u"P0004"_s, u"P0002"_s, u"P0001"_s, u"P0003"_s}, u"03/", u"P0001"},
        {"2", {u"P0004"_s, u"P0003"_s, u"P0002"_s, u"P0001"_s}, u"2026/02", u"P0001"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        runtime::Settings::instance().setMark(u'1', 31, 1, QString::fromLatin1(c.format));
        for (const DocKind kind : {DocKind::Purchase, DocKind::PurchaseReturn, DocKind::Requisition})
            browse(kind, [&](documents::docbrowse *b) {
                b->sortBy(1);
                EXPECT_EQ(column(b, 0), c.order);
                find(b, QString::fromUtf16(c.find));
                EXPECT_EQ(current(b), QString::fromUtf16(c.found));
                b->showgrid1()->command2()->click();
            });
    }
}

// The quick search on the present key: equal, a leading part, past the end (no row current, OK a blank
// number), empty (the first row); quit writes nothing.
TEST_F(PurchaseBrowseTest, QuickSearchAndWhatTheListHandsBack)
{
    const struct
    {
        const char *name;
        int sort;
        const char16_t *text;
        const char16_t *current;
        QString handed;
    } cases[] = {
        {"equal", 0, u"P0003", u"P0003", u"P0003     "_s},
        {"a leading part of a code", 2, u"S9", u"P0002", u"P0002     "_s},
        {"the next greater", 0, u"P00025", u"P0003", u"P0003     "_s},
        {"past the end", 0, u"Q", u"(past the last)", QString(10, u' ')},
        {"empty: the first row", 0, u"", u"P0001", u"P0001     "_s},
        // By the supplier's name (the missing supplier's blank name first), sought from the suppliers' side.
        {"a supplier's name", 3, u"乙", u"P0001", u"P0001     "_s},
        {"a name between two: the next name's first row", 3, u"丙", u"P0003", u"P0003     "_s},
        {"past the last name", 3, u"龜", u"(past the last)", QString(10, u' ')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> got = browse(DocKind::Purchase, [&](documents::docbrowse *b) {
            b->sortBy(c.sort);
            QTest::keyClick(b->showgrid1()->grid1(), Qt::Key_Down);
            find(b, QString::fromUtf16(c.text));
            EXPECT_EQ(current(b), QString::fromUtf16(c.current));
            b->showgrid1()->command1()->click();
        });
        EXPECT_EQ(got.value_or(QString()), c.handed);
    }
    EXPECT_EQ(browse(DocKind::Purchase, [](documents::docbrowse *b) { b->showgrid1()->command2()->click(); })
                  .value_or(QString()),
              QString(10, u' '));
}

// Without the ledger's ACC the voucher columns are empty and still sort; with it they show the voucher, and an
// unposted document stays empty.
TEST_F(PurchaseBrowseTest, VoucherColumnsFromTheLedger)
{
    auto vouchers = [&] {
        QStringList out;
        browse(DocKind::Purchase, [&](documents::docbrowse *b) {
            b->sortByText(u"傳票日期"_s);
            EXPECT_EQ(b->sortColumn(), 16);
            out = column(b, 16);
            out << column(b, 18);
            b->showgrid1()->command2()->click();
        });
        return out;
    };
    const QString noDate = runtime::dtoc(QDate());
    EXPECT_EQ(vouchers(), (QStringList{noDate, noDate, noDate, noDate, QString(), QString(), QString(), QString()}));
    ledger(u"進貨轉帳"_s);
    const QStringList filled = vouchers();
    // By voucher date: the unposted P0001 and the voucher not on file (P0002) first, then V002 (P0003), V001.
    EXPECT_EQ(filled.mid(0, 4),
              (QStringList{noDate, noDate, runtime::dtoc(QDate(2026, 1, 9)), runtime::dtoc(QDate(2026, 2, 1))}));
    EXPECT_EQ(filled.mid(4), (QStringList{QString(), QString(), u"月結"_s, u"進貨轉帳"_s}));
}

} // namespace
