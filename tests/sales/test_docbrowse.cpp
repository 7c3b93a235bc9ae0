#include "docsearchfixture.h"

#include "documents/docsearch.h"
#include "documents/docsearchwindows.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "runtime/dates.h"
#include "runtime/masks.h"
#include "runtime/tables.h"
#include "support/browsecopy.h"

using namespace Qt::StringLiterals;

namespace {

using docsearchtest::dec;
using docsearchtest::DocSearchTest;

class DocBrowseTest : public DocSearchTest
{
protected:
    void SetUp() override
    {
        DocSearchTest::SetUp();
        customer(u"C01"_s, u"大同公司"_s);
        customer(u"C02"_s, u"小林商行"_s);
        add(u"SALES"_s, {{u"salesno"_s, u"S1"_s}, {u"salesname"_s, u"王小明"_s}});
        const struct
        {
            const char16_t *no;
            QDate date;
            const char16_t *ctm, *acc;
            int taxmark;
        } docs[] = {
            {u"A0003", QDate(2025, 12, 31), u"C02", u"V002", 1},
            {u"A0001", QDate(2026, 3, 14), u"C01", u"", 2},
            {u"A0004", QDate(), u"C01", u"V001", 3},
            {u"A0002", QDate(2026, 1, 5), u"C99", u"V404", 1},
        };
        for (const auto &d : docs) {
            sale(QString::fromUtf16(d.no), d.date, QString::fromUtf16(d.ctm),
                 {{u"accno"_s, QString::fromUtf16(d.acc)},
                  {u"taxmark"_s, d.taxmark},
                  {u"salesno"_s, u"S1"_s},
                  {u"amount"_s, dec("100.5")},
                  {u"tamount"_s, dec("105.5")}});
            quotation(QString::fromUtf16(d.no), d.date, QString::fromUtf16(d.ctm), {{u"taxmark"_s, d.taxmark}});
        }
    }
};

// Dates sort by their text as shown: in time order under the era and year-first formats, in the order of the
// text under month-first and day-first; the empty date first. The quick find matches the shown text.
TEST_F(DocBrowseTest, DateSortKeysFollowTheDateFormat)
{
    const struct
    {
        const char *format;
        QStringList order; // by 銷貨日期
        const char16_t *find;
        const char16_t *found;
    } cases[] = {
        {"0", {u"A0004"_s, u"A0003"_s, u"A0002"_s, u"A0001"_s}, u"0115.01", u"A0002"},
        {"1", {u"A0004"_s, u"A0002"_s, u"A0001"_s, u"A0003"_s}, u"03/", u"A0001"},
        {"2", {u"A0004"_s, u"A0003"_s, u"A0002"_s, u"A0001"_s}, u"2026/02", u"A0001"},
        {"3", {u"A0004"_s, u"A0002"_s, u"A0001"_s, u"A0003"_s}, u"14/03/2026", u"A0001"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        runtime::Settings::instance().setMark(u'1', 31, 1, QString::fromLatin1(c.format));
        for (const documents::DocKind kind : {documents::DocKind::Sales, documents::DocKind::Quotation})
            browse(kind, [&](documents::docbrowse *b) {
                b->sortBy(1);
                EXPECT_EQ(column(b, 0), c.order);
                find(b, QString::fromUtf16(c.find));
                EXPECT_EQ(current(b), QString::fromUtf16(c.found));
                EXPECT_EQ(b->showgrid1()->grid1()->activeColumn(), 1);
                b->showgrid1()->command2()->click();
            });
    }
    // The SQL key and the shown date agree for every format.
    for (const QChar format : {u'0', u'1', u'2', u'3'})
        for (const QDate &d : {QDate(2026, 3, 14), QDate(1999, 12, 1), QDate(2025, 1, 31)}) {
            const QString shown =
                db().scalar(u"SELECT "_s + documents::dateKeySql(u"'%1'"_s.arg(d.toString(Qt::ISODate)), format))
                    .toString();
            EXPECT_EQ(shown, runtime::dtoc(d, format)) << d.toString(Qt::ISODate).toStdString();
        }
    EXPECT_EQ(db().scalar(u"SELECT "_s + documents::dateKeySql(u"''"_s, u'1')).toString(), QString());
}

TEST_F(DocBrowseTest, TheSalesColumnsWithTheVouchersOfTheLedger)
{
    runtime::Settings::instance().setMark(u'1', 252, 1, u"1"_s);
    runtime::refreshPublicDecimals();
    // Without the ledger's voucher table the voucher columns stay empty.
    browse(documents::DocKind::Sales, [&](documents::docbrowse *b) {
        EXPECT_EQ(b->caption(), u"客戶銷貨資料瀏覽"_s);
        EXPECT_EQ(b->showgrid1()->model()->columnCount(), 19);
        EXPECT_EQ(column(b, 15), (QStringList{u""_s, u"V404"_s, u"V002"_s, u"V001"_s}));
        EXPECT_EQ(column(b, 18), (QStringList{u""_s, u""_s, u""_s, u""_s}));
        b->showgrid1()->command2()->click();
    });
    ledger(u"銷貨轉帳"_s);
    QStringList header;
    const std::optional<QString> got = browse(documents::DocKind::Sales, [&](documents::docbrowse *b) {
        framework::CursorModel *m = b->showgrid1()->model();
        for (int c = 0; c < m->columnCount(); ++c)
            header << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(column(b, 0), (QStringList{u"A0001"_s, u"A0002"_s, u"A0003"_s, u"A0004"_s}));
        EXPECT_EQ(column(b, 3), (QStringList{u"大同公司"_s, u""_s, u"小林商行"_s, u"大同公司"_s}));
        EXPECT_EQ(column(b, 7), (QStringList{u"二聯"_s, u"三聯"_s, u"三聯"_s, u"零稅"_s}));
        EXPECT_EQ(m->text(0, 10), u"100.5"_s.rightJustified(14));
        EXPECT_EQ(m->text(0, 14), u"王小明"_s);
        EXPECT_EQ(column(b, 16), (QStringList{runtime::dtoc(QDate()), runtime::dtoc(QDate()),
                                              runtime::dtoc(QDate(2026, 1, 9)), runtime::dtoc(QDate(2026, 2, 1))}));
        EXPECT_EQ(column(b, 18), (QStringList{u""_s, u""_s, u"月結"_s, u"銷貨轉帳"_s}));
        // By entry date: the sales without a voucher first (a voucher number not in the ledger has none).
        b->sortBy(8);
        EXPECT_EQ(b->sortBox()->currentText(), u"登入日期"_s);
        EXPECT_EQ(column(b, 0), (QStringList{u"A0001"_s, u"A0002"_s, u"A0003"_s, u"A0004"_s}));
        b->sortBy(9); // 主要摘要
        EXPECT_EQ(column(b, 0), (QStringList{u"A0001"_s, u"A0002"_s, u"A0003"_s, u"A0004"_s}));
        b->sortBy(6); // 傳票編號
        EXPECT_EQ(column(b, 0), (QStringList{u"A0001"_s, u"A0004"_s, u"A0003"_s, u"A0002"_s}));
        EXPECT_EQ(b->sortColumn(), 15);
        doubleClick(b->showgrid1(), 2, 1);
    });
    EXPECT_EQ(header,
              (QStringList{u"銷貨單號"_s, u"銷貨日期"_s, u"客戶代號"_s, u"客戶名稱"_s, u"帳款月份"_s, u"發票號碼"_s,
                           u"出貨庫別"_s, u"加值稅"_s, u"幣別"_s, u"匯率"_s, u"金額小計"_s, u"營業稅"_s, u"銷貨總計"_s,
                           u"業務代號"_s, u"業務人員"_s, u"傳票編號"_s, u"傳票日期"_s, u"登入日期"_s, u"主要摘要"_s}));
    EXPECT_EQ(got.value_or(QString()), u"A0003     "_s);
}

// The sorted column is marked; an entry that names no sort field marks none and keeps the order; the quick
// find moves to the first key at or after the text, the first row when it is empty, past the last row when
// nothing follows (a pick there hands back blanks, as quit does).
TEST_F(DocBrowseTest, HighlightTypedEntriesAndQuickFind)
{
    const std::optional<QString> pastTheLast = browse(documents::DocKind::Sales, [&](documents::docbrowse *b) {
        framework::CursorModel *m = b->showgrid1()->model();
        EXPECT_EQ(b->sortColumn(), 0);
        EXPECT_EQ(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(128, 255, 128));
        EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(236, 236, 255));
        b->sortBy(3); // 客戶名稱: the missing customer's blank name first
        EXPECT_EQ(column(b, 0), (QStringList{u"A0002"_s, u"A0001"_s, u"A0004"_s, u"A0003"_s}));
        EXPECT_EQ(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        EXPECT_EQ(m->headerData(3, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(236, 236, 255));
        find(b, u"小"_s);
        EXPECT_EQ(current(b), u"A0003"_s);
        b->sortByText(u"不是欄位"_s);
        EXPECT_EQ(b->sortColumn(), -1);
        EXPECT_EQ(m->headerData(3, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(236, 233, 216));
        EXPECT_EQ(column(b, 0), (QStringList{u"A0002"_s, u"A0001"_s, u"A0004"_s, u"A0003"_s}));
        EXPECT_EQ(current(b), u"A0002"_s);
        b->sortByText(u"銷貨單號"_s);
        find(b, u"A0002"_s);
        EXPECT_EQ(current(b), u"A0002"_s);
        find(b, u"A00025"_s);
        EXPECT_EQ(current(b), u"A0003"_s);
        find(b, QString());
        EXPECT_EQ(current(b), u"A0001"_s);
        find(b, u"Z"_s);
        EXPECT_EQ(current(b), u"(past the last)"_s);
        b->showgrid1()->command1()->click();
    });
    EXPECT_EQ(pastTheLast.value_or(u"?"_s), QString(10, u' '));
    EXPECT_EQ(browse(documents::DocKind::Sales, [](documents::docbrowse *b) { b->showgrid1()->command2()->click(); })
                  .value_or(u"?"_s),
              QString(10, u' '));
}

TEST_F(DocBrowseTest, TheQuotationBrowseColumnsAndSorts)
{
    QStringList header, sorts;
    browse(documents::DocKind::Quotation, [&](documents::docbrowse *b) {
        framework::CursorModel *m = b->showgrid1()->model();
        EXPECT_EQ(b->caption(), u"客戶報價資料瀏覽"_s);
        EXPECT_EQ(b->findBox()->caption(), u"速        查"_s);
        for (int c = 0; c < m->columnCount(); ++c)
            header << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        for (int i = 0; i < b->sortBox()->count(); ++i)
            sorts << b->sortBox()->itemText(i);
        EXPECT_EQ(column(b, 8), (QStringList{u"二聯"_s, u"三聯"_s, u"三聯"_s, u"零稅"_s}));
        b->sortBy(2);
        EXPECT_EQ(column(b, 0), (QStringList{u"A0001"_s, u"A0004"_s, u"A0003"_s, u"A0002"_s}));
        b->showgrid1()->command2()->click();
    });
    EXPECT_EQ(header, (QStringList{u"報價單號"_s, u"報價日期"_s, u"客戶代號"_s, u"客戶名稱"_s, u"有效日期"_s,
                                   u"付款方式"_s, u"幣別"_s, u"匯率NT$"_s, u"稅別"_s, u"報價小計"_s, u"稅金"_s,
                                   u"合計"_s, u"成本小計"_s, u"毛利"_s, u"毛利率"_s}));
    EXPECT_EQ(sorts, (QStringList{u"報價單號"_s, u"報價日期"_s, u"客戶代號"_s, u"客戶名稱"_s}));
}

// Each sales and quotation browse shows, in every order and under every date format, the rows the copy it used to
// show gave, and its quick find lands where the copy's did: over more than a page of documents, with dates tied,
// empty and years apart (month-first and day-first text out of time order), customers' Big5 names shared,
// missing and blank, vouchers found and not, numbers stored out of number order; and with dates before the era's
// first year, whose era text no longer follows the order of time.
TEST_F(DocBrowseTest, EveryOrderAndQuickFindIsTheOneTheCopyGave)
{
    ledger(u"銷貨轉帳"_s);
    customer(u"C03"_s, u"大同公司"_s); // the name C01 has too
    customer(u"C04"_s, QString());
    customer(u"C05"_s, u"ＡＢＣ商行"_s); // full-width letters: before the Chinese in Big5, after them in Unicode
    customer(u"C06"_s, u"王記"_s);       // before 小 and 林 in Big5, after them in Unicode
    customer(u"C07"_s, u"林記"_s);
    customer(u"C02"_s, u"乙記"_s); // a second row of C02: the sales show the first row's name, in every order
    const QStringList customers = {u"C01"_s,  u"C02"_s, u"C03"_s, u"C04"_s, u"C99"_s,
                                   QString(), u"C05"_s, u"C06"_s, u"C07"_s};
    const QStringList vouchers = {u"V001"_s, u"V002"_s, QString(), u"V404"_s, u"V001"_s};
    for (int i = 0; i < 160; ++i) {
        const QString no = u"B%1"_s.arg(i * 53 % 160, 3, 10, QChar(u'0'));
        const QDate date = i % 11 == 0 ? QDate() : QDate(2024, 11, 20).addDays(i % 23 * 37);
        const QString ctm = customers[i % customers.size()];
        sale(no, date, ctm, {{u"accno"_s, vouchers[i % vouchers.size()]}, {u"monthsec"_s, date.toString(u"yyyyMM"_s)}});
        quotation(no, date, ctm, {});
    }
    // Dates typed as each format shows them (and one past a date's width); for the other keys a few texts.
    const QStringList dateFinds = {u"0115"_s,  u"0115.01.05"_s, u"0113.12.31"_s, u"0115.01.051"_s, u"01/"_s,
                                   u"03/14"_s, u"2026/0"_s,     u"2025/12/31"_s, u"14/03"_s,       u"3"_s,
                                   u"-"_s,     u"9"_s,          QString()};
    const QStringList otherFinds = {u"大"_s, u"小林"_s,     u"V00"_s,    u"B1"_s, u"2025"_s,
                                    u"z"_s,  u"大同公司"_s, u"ＡＢＣ"_s, u"乙"_s};
    auto quickFind = [](documents::docbrowse *b, const QString &text) {
        b->findBox()->text1()->setText(text);
        Q_EMIT b->findBox()->text1()->editingFinished();
    };
    // Every order under the era format; the date orders under every format, and under the era and year-first
    // formats once more with dates before the era's first year.
    const struct
    {
        QChar format;
        bool early, datesOnly;
    } runs[] = {{u'0', false, false}, {u'1', false, true}, {u'2', false, true},
                {u'3', false, true},  {u'0', true, true},  {u'2', true, true}};
    for (const auto &run : runs) {
        SCOPED_TRACE(QString(run.format).toStdString() + (run.early ? " with dates before 1912" : ""));
        if (run.early && !db().scalar(u"SELECT 1 FROM OUTP WHERE tradeno = 'Z0001'"_s).isValid())
            for (const auto &[no, date] :
                 {std::pair{u"Z0001"_s, QDate(1911, 6, 30)},
                  {u"Z0002"_s, QDate(1899, 1, 1)},
                  {u"Z0003"_s, QDate(1905, 3, 1)}}) { // era text: 1905's "-006" before 1899's "-012"
                sale(no, date, u"C01"_s);
                quotation(no, date, u"C01"_s);
            }
        runtime::Settings::instance().setMark(u'1', 31, 1, QString(run.format));
        for (const documents::DocKind kind : {documents::DocKind::Sales, documents::DocKind::Quotation}) {
            const std::optional<masters::BrowseList> list = documents::documentBrowseList(db(), kind);
            ASSERT_TRUE(list);
            testsupport::OldBrowseCopy copy(session(), *list, u"OLDCOPY"_s);
            ASSERT_TRUE(copy.ok()) << copy.error().toStdString();
            const QString number = documents::docSpec(kind).key;
            browse(kind, [&](documents::docbrowse *b) {
                const QList<documents::BrowseSort> sorts = documents::browseSorts(kind);
                for (int choice = 0; choice < sorts.size(); ++choice) {
                    const QString key = sorts[choice].key;
                    const bool date = key.startsWith(u"skey_"_s);
                    if (run.datesOnly && !date)
                        continue;
                    SCOPED_TRACE(key.toStdString());
                    b->sortBy(choice);
                    EXPECT_EQ(column(b, 0), copy.order(key, number));
                    for (const QString &text : date ? dateFinds : otherFinds) {
                        quickFind(b, text);
                        EXPECT_EQ(current(b), copy.seek(key, text, number)) << text.toStdString();
                        // The customer's name seeks from the customers' side: the rows around the one found, above
                        // and below it, are still the list in its order.
                        if (key == u"ctmname"_s) {
                            EXPECT_EQ(column(b, 0), copy.order(key, number)) << text.toStdString();
                        }
                    }
                }
                b->showgrid1()->command2()->click();
            });
        }
    }
}

// The requisition and purchase return browses sorted by the supplier's name seek from the suppliers' side
// (the documents' partner index): the whole list after each find and the row found are those of the copy the browse
// used to show, over more than a page of documents whose partners share names, are missing, blank or have a second
// row of their code.
TEST_F(DocBrowseTest, TheSupplierNameOrderIsTheOneTheCopyGave)
{
    using documents::DocKind;
    for (const auto &[code, name] : {std::pair{u"S01"_s, u"大同公司"_s},
                                     {u"S02"_s, u"小林商行"_s},
                                     {u"S03"_s, u"大同公司"_s},
                                     {u"S04"_s, QString()},
                                     {u"S06"_s, u"王記"_s},
                                     {u"S02"_s, u"乙記"_s}})
        add(u"SUP"_s, {{u"supno"_s, code}, {u"supname"_s, name}});
    const QStringList finds = {u"大"_s, u"小林"_s, u"z"_s, u"大同公司"_s, u"乙"_s, u"王"_s};
    for (const DocKind kind : {DocKind::Requisition, DocKind::PurchaseReturn}) {
        const documents::DocSpec &spec = documents::docSpec(kind);
        const documents::PartnerSpec &partner = documents::partnerSpec(kind);
        SCOPED_TRACE(spec.table.toStdString());
        documents::registerDocumentSearchWindows(kind);
        const QStringList codes = {u"S01"_s, u"S02"_s, u"S03"_s, u"S04"_s, u"S99"_s, QString(), u"S06"_s};
        for (int i = 0; i < 160; ++i)
            add(spec.table, {{spec.key, u"B%1"_s.arg(i * 53 % 160, 3, 10, QChar(u'0'))},
                             {spec.dateField, QDate(2026, 1, 1).addDays(i % 23)},
                             {partner.code, codes[i % codes.size()]}});
        const std::optional<masters::BrowseList> list = documents::documentBrowseList(db(), kind);
        ASSERT_TRUE(list);
        testsupport::OldBrowseCopy copy(session(), *list, u"OLDCOPY"_s);
        ASSERT_TRUE(copy.ok()) << copy.error().toStdString();
        browse(kind, [&](documents::docbrowse *b) {
            const QList<documents::BrowseSort> sorts = documents::browseSorts(kind);
            for (int choice = 0; choice < sorts.size(); ++choice) {
                if (sorts[choice].key != partner.name)
                    continue;
                b->sortBy(choice);
                EXPECT_EQ(column(b, 0), copy.order(partner.name, spec.key));
                for (const QString &text : finds) {
                    find(b, text);
                    EXPECT_EQ(current(b), copy.seek(partner.name, text, spec.key)) << text.toStdString();
                    EXPECT_EQ(column(b, 0), copy.order(partner.name, spec.key)) << text.toStdString();
                }
            }
            b->showgrid1()->command2()->click();
        });
    }
}

// The document window's side: the browse button's protocol and the search button's, typed.
TEST_F(DocBrowseTest, TheDocumentWindowsBrowseAndSearchButtons)
{
    QTimer::singleShot(0, [] {
        auto *b = qobject_cast<documents::docbrowse *>(framework::stdforms::openWindows().last());
        ASSERT_TRUE(b);
        QTest::keyClick(b->showgrid1()->grid1(), Qt::Key_Down);
        QTest::keyClick(b->showgrid1()->grid1(), Qt::Key_Return);
    });
    EXPECT_EQ(documents::browseDocuments(documents::DocKind::Sales, opener).value_or(QString()), u"A0002     "_s);
    QTimer::singleShot(0, [] {
        auto *b = qobject_cast<documents::docbrowse *>(framework::stdforms::openWindows().last());
        ASSERT_TRUE(b);
        b->showgrid1()->command2()->click();
    });
    EXPECT_FALSE(documents::browseDocuments(documents::DocKind::Quotation, opener).has_value());
    QStringList left = session().aliases();
    left.sort();
    EXPECT_EQ(left, (QStringList{u"ctm"_s, u"opitem_v"_s, u"outp_v"_s, u"qitem_v"_s, u"quot_v"_s}));

    // The search button: the query by number hands the number over; a cancel hands nothing.
    QTimer::singleShot(0, [] {
        auto *q = qobject_cast<documents::docquery *>(framework::stdforms::openWindows().last());
        ASSERT_TRUE(q);
        enter(q->numberBox()->text1(), u"A0004"_s);
        q->okButton()->click();
    });
    EXPECT_EQ(documents::queryDocument(documents::DocKind::Sales, opener).value_or(QString()), u"A0004     "_s);
    QTimer::singleShot(0, [] {
        auto *q = qobject_cast<documents::docquery *>(framework::stdforms::openWindows().last());
        ASSERT_TRUE(q);
        q->cancelButton()->click();
    });
    EXPECT_FALSE(documents::queryDocument(documents::DocKind::Quotation, opener).has_value());
}

} // namespace
