// The bulk fill of document lines from goods: the list (two sources, ranges, name part, repeated fills), the
// line fill by the window tables (empty lines dropped, cost ÷ rate, price modes, blank reserve, renumbering,
// totals) and the dialogs driven offscreen from a host window.

#include "goodspicksfixture.h"

#include "documents/bulkfill.h"
#include "documents/bulkfilldialog.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "sales/goodspicks.h"

#include <QAbstractItemModel>

namespace pickstest {
namespace {

class BulkFillTest : public PicksTest
{
protected:
    void SetUp() override
    {
        PicksTest::SetUp();
        customer(u"C001"_s, u"大同行"_s);
        goods(u"A1"_s, u"舊貨"_s, "50");
        goods(u"A2"_s, u"舊貨二"_s, "60");
        goods(u"G01"_s, u"不鏽鋼螺絲"_s, "100", "300", "150");
        goods(u"G02"_s, u"不鏽鋼螺帽"_s, "200", "600", "90");
        goods(u"G03"_s, u"墊片"_s, "50", "30", "30");
        // The document: a kept line, a line without goods and a line of quantity 0.
        add(u"OUTP"_s, {{u"tradeno"_s, u"S001"_s}, {u"ctmno"_s, u"C001"_s}, {u"exrate"_s, dec("30")}});
        saleLine(u"S001"_s, QDate(2026, 5, 20), u"C001"_s, u"A1"_s, "50", "2", 1);
        saleLine(u"S001"_s, QDate(2026, 5, 20), u"C001"_s, QString(), "0", "0", 2);
        saleLine(u"S001"_s, QDate(2026, 5, 20), u"C001"_s, u"A2"_s, "60", "0", 3);
        add(u"QUOT"_s, {{u"quotno"_s, u"Q001"_s}, {u"ctmno"_s, u"C001"_s}, {u"exrate"_s, dec("30")}});
        quoteLine(u"Q001"_s, QDate(2026, 5, 20), u"C001"_s, u"A1"_s, "50", "2", 1);
        quoteLine(u"Q001"_s, QDate(2026, 5, 20), u"C001"_s, QString(), "0", "0", 2);
        quoteLine(u"Q001"_s, QDate(2026, 5, 20), u"C001"_s, u"A2"_s, "60", "0", 3);
        // Earlier prices of the customer: G01 last sold at 95, G02 last sold at 0; G01 last quoted at 88.
        saleLine(u"P001"_s, QDate(2026, 4, 1), u"C001"_s, u"G01"_s, "90");
        saleLine(u"P002"_s, QDate(2026, 5, 1), u"C001"_s, u"G01"_s, "95");
        saleLine(u"P003"_s, QDate(2026, 5, 2), u"C001"_s, u"G02"_s, "0");
        saleLine(u"P004"_s, QDate(2026, 5, 3), u"C002"_s, u"G03"_s, "40");
        quoteLine(u"R001"_s, QDate(2026, 5, 1), u"C001"_s, u"G01"_s, "88");
        runtime::Settings::instance().setMark(u'3', 35, 2, u" 2"_s);
    }

    static QString listed(engine::DataSession &s, const QString &list)
    {
        QStringList out;
        engine::TableCursor *t = s.tableCursor(list);
        for (bool more = t->first(); more; more = t->next())
            out << t->text(u"goodno"_s);
        return out.join(u' ');
    }
    // Ticks a listed goods with a quantity (and optionally an overtyped list price).
    static void tick(engine::DataSession &s, const QString &list, const QString &code, const char *qty,
                     const char *price = nullptr)
    {
        engine::TableCursor *t = s.tableCursor(list);
        for (bool more = t->first(); more; more = t->next())
            if (t->text(u"goodno"_s) == code) {
                t->replace({{u"chktype"_s, 1}, {u"tradeqty"_s, dec(qty)}});
                if (price)
                    t->replace({{u"listprice"_s, dec(price)}});
                return;
            }
        ADD_FAILURE() << "not listed: " << code.toStdString();
    }
};

TEST_F(BulkFillTest, ListsGoodsByRangeAndNamePartAndAppendsOnEveryFill)
{
    engine::DataSession s(db());
    const QString list = documents::createBulkList(s);
    ASSERT_FALSE(list.isEmpty());
    documents::BulkListRequest r;
    r.goodsFrom = u"G01"_s;
    r.goodsTo = u"G02"_s;
    EXPECT_EQ(documents::fillBulkList(s, list, r), 2);
    EXPECT_EQ(listed(s, list), u"G01 G02"_s);
    // The name part is matched as text on the stored name: a pattern character matches only itself.
    r.goodsFrom.clear();
    r.goodsTo.clear();
    r.namePart = u" 螺 "_s.trimmed();
    EXPECT_EQ(documents::fillBulkList(s, list, r), 2);
    r.namePart = u"%"_s;
    EXPECT_EQ(documents::fillBulkList(s, list, r), 0);
    r.namePart = u"_"_s;
    EXPECT_EQ(documents::fillBulkList(s, list, r), 0);
    EXPECT_EQ(listed(s, list), u"G01 G02 G01 G02"_s);
    // Listed unticked, quantity 0, the goods' list price kept beside the one that may be overtyped.
    engine::TableCursor *t = s.tableCursor(list);
    t->first();
    EXPECT_TRUE(t->number(u"chktype"_s).isZero());
    EXPECT_TRUE(t->number(u"tradeqty"_s).isZero());
    EXPECT_EQ(plain(t->number(u"listprice"_s)), u"100"_s);
    EXPECT_EQ(plain(t->number(u"saleprice2"_s)), u"100"_s);
    EXPECT_EQ(plain(t->number(u"cost"_s)), u"300"_s);
    documents::clearBulkList(s, list);
    EXPECT_EQ(t->rowCount(), 0);
}

TEST_F(BulkFillTest, ListsTheCustomersSoldGoodsOncePerCodeInTheDateRange)
{
    engine::DataSession s(db());
    const QString list = documents::createBulkList(s);
    struct Case
    {
        const char16_t *ctm;
        QDate from, to;
        const char16_t *expected;
    } cases[] = {
        {u"C001", QDate(2026, 4, 1), QDate(2026, 5, 31), u"A1 A2 G01 G02"},
        {u"C001", QDate(2026, 4, 1), QDate(2026, 4, 30), u"G01"},
        {u"C001", QDate(2026, 5, 2), QDate(2026, 5, 2), u"G02"},
        {u"C002", QDate(2026, 1, 1), QDate(2026, 12, 31), u"G03"},
        {u"", QDate(2026, 1, 1), QDate(2026, 12, 31), u""}, // no customer on the header: nothing
    };
    for (const Case &c : cases) {
        documents::clearBulkList(s, list);
        documents::BulkListRequest r;
        r.source = documents::BulkSource::Sales;
        r.ctmno = QString::fromUtf16(c.ctm);
        r.dateFrom = c.from;
        r.dateTo = c.to;
        documents::fillBulkList(s, list, r);
        EXPECT_EQ(listed(s, list), QString::fromUtf16(c.expected)) << r.ctmno.toStdString();
    }
}

// The window tables over the same list: G01 ticked with its list price overtyped to 120, G02 with 250, G03 not.
TEST_F(BulkFillTest, FillsTheLinesByTheWindowTable)
{
    struct Case
    {
        const char *name;
        const documents::BulkFillTable &table;
        QChar mode, costBasis;
        const char *rows;
        const char *amount;
    } cases[] = {
        // Sales: empty and zero lines dropped, cost ÷ 30, the overtyped list price under mode 0.
        {"sales list price", sales::salesBulkFill(), u'0', u'1',
         "1:A1:2:50:0:0 2:G01:3:120:100:10 3:G02:1:250:200:20 4: 5:", "710"},
        // Standard cost by the setting.
        {"sales standard cost", sales::salesBulkFill(), u'0', u'0',
         "1:A1:2:50:0:0 2:G01:3:120:100:5 3:G02:1:250:200:3 4: 5:", "710"},
        // Last price: G01's latest sale; G02's latest was 0, so its list price as overtyped.
        {"sales last price", sales::salesBulkFill(), u'1', u'1',
         "1:A1:2:50:0:0 2:G01:3:95:100:10 3:G02:1:250:200:20 4: 5:", "635"},
        {"sales dealer mode", sales::salesBulkFill(), u'2', u'1',
         "1:A1:2:50:0:0 2:G01:3:0:100:10 3:G02:1:0:200:20 4: 5:", "100"},
        // Five-line window: the package price takes the mode, saleprice stays 0.
        {"five-line dealer mode", sales::fiveLineBulkFill(), u'2', u'1',
         "1:A1:2:50:0:0 2:G01:3:0:100:10 3:G02:1:0:200:20 4: 5:", "0"},
        {"five-line list price", sales::fiveLineBulkFill(), u'0', u'1',
         "1:A1:2:50:0:0 2:G01:3:0:120:10 3:G02:1:0:250:20 4: 5:", "0"},
        // Quotations keep zero-quantity lines, take the moving-average cost whatever the setting and the
        // customer's last quotation price.
        {"quotation last price", sales::quotationBulkFill(), u'1', u'0',
         "1:A1:2:50:0:0 2:A2:0:60:0:0 3:G01:3:88:100:10 4:G02:1:250:200:20 5: 6:", "614"},
        {"quotation discount mode", sales::quotationBulkFill(), u'4', u'0',
         "1:A1:2:50:0:0 2:A2:0:60:0:0 3:G01:3:0:100:10 4:G02:1:0:200:20 5: 6:", "100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        engine::DataSession s(db());
        const bool quotation = c.table.totals == documents::BulkTotals::Quotation;
        engine::ViewCursor *h = s.useView(quotation ? u"QUOT_V"_s : u"OUTP_V"_s, c.table.header);
        ASSERT_TRUE(h->locate(quotation ? u"quotno"_s : u"tradeno"_s, quotation ? u"Q001"_s : u"S001"_s));
        engine::ViewCursor *lines =
            s.useView(quotation ? u"QITEM_V"_s : u"OPITEM_V"_s, c.table.lines, engine::Buffering::Table);
        ASSERT_TRUE(lines->requery());
        const QString list = documents::createBulkList(s);
        documents::BulkListRequest r;
        r.goodsFrom = u"G01"_s;
        r.goodsTo = u"G03"_s;
        documents::fillBulkList(s, list, r);
        tick(s, list, u"G01"_s, "3", "120");
        tick(s, list, u"G02"_s, "1", "250");
        runtime::Settings::instance().setMark(u'1', c.table.priceModePosition, 1, QString(c.mode));
        runtime::Settings::instance().setMark(u'1', 328, 1, QString(c.costBasis));
        const documents::BulkFillResult result =
            documents::applyBulkFill(s, c.table, list, documents::bulkFillContext(s, c.table));
        EXPECT_EQ(linesText(lines), c.rows);
        EXPECT_EQ(result.appended, 2);
        EXPECT_EQ(result.blanks, 2);
        EXPECT_EQ(plain(h->number(u"amount"_s)).toStdString(), c.amount);
        if (quotation) {
            // profit = price − cost per line; totals of quantity × cost and × profit.
            EXPECT_EQ(plain(h->number(u"totcost"_s)), u"50"_s);
            EXPECT_EQ(plain(h->number(u"totprofit"_s)),
                      c.mode == u'1' ? u"564"_s : u"50"_s); // 2×50 + 3×78 + 1×230, or 2×50 + 3×(−10) + 1×(−20)
        }
        // Nothing is stored before the window saves.
        EXPECT_EQ(count(u"SELECT count(*) FROM opitem WHERE goodno = 'G01' AND tradeno = ''"_s), 0);
    }
}

TEST_F(BulkFillTest, ReserveOfBlankLinesFollowsTheSetting)
{
    struct Case
    {
        const char16_t *setting;
        int blanks;
    } cases[] = {{u"  ", 20}, {u"00", 20}, {u" 0", 20}, {u" 5", 5}, {u"99", 99}};
    for (const Case &c : cases) {
        runtime::Settings::instance().setMark(u'3', 35, 2, QString::fromUtf16(c.setting));
        EXPECT_EQ(documents::bulkFillReserve(), c.blanks) << QString::fromUtf16(c.setting).toStdString();
    }
}

// --- the dialogs, driven from the host window -------------------------------------------------------------------

// Ticks a row of the dialog's grid and types its quantity, as a user does.
void tickRow(documents::goodadd *d, int row, const QString &qty)
{
    QAbstractItemModel *m = d->grid()->model();
    ASSERT_TRUE(m->setData(m->index(row, 0), Qt::Checked, Qt::CheckStateRole));
    gridtest::typeCell(d->grid(), row, 4, qty);
}

TEST_F(BulkFillTest, SaleAtRateThirtyFillsTwoTickedGoodsAndFiveBlankLines)
{
    runtime::Settings::instance().setMark(u'3', 35, 2, u" 5"_s);
    runtime::Settings::instance().setMark(u'1', 271, 1, u"0"_s);
    runtime::Settings::instance().setMark(u'1', 328, 1, u"1"_s);
    HostWindow *host = openHost(false, u"S001"_s);
    bool afterTotals = false;
    whenOpen<documents::goodadd>([&](documents::goodadd *d) {
        EXPECT_EQ(d->windowTitle(), u"貨品基本檔整批代入"_s);
        EXPECT_TRUE(d->salesDialog());
        EXPECT_EQ(d->dateFrom()->text(), runtime::dtoc(QDate(2026, 5, 20)));
        // The range opens on the first and the last goods code.
        EXPECT_EQ(d->goodsRange()->xbeginno()->text().trimmed(), u"A1"_s);
        EXPECT_EQ(d->goodsRange()->xendno()->text().trimmed(), u"G03"_s);
        testsupport::retype(d->goodsRange()->xbeginno(), u"G01"_s, testsupport::Reach::Focus);
        testsupport::retype(d->goodsRange()->xendno(), u"G02"_s, testsupport::Reach::Focus);
        QTest::mouseClick(d->fillButton(), Qt::LeftButton);
        ASSERT_EQ(d->grid()->model()->rowCount(), 2);
        tickRow(d, 0, u"3"_s);
        tickRow(d, 1, u"4"_s);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    const documents::BulkFillOutcome outcome =
        documents::runBulkFill(host, sales::salesBulkFill(), [&] { afterTotals = true; });
    EXPECT_EQ(outcome, documents::BulkFillOutcome::Filled);
    EXPECT_TRUE(afterTotals);
    EXPECT_EQ(linesText(host->lines()), "1:A1:2:50:0:0 2:G01:3:100:100:10 3:G02:4:200:200:20 4: 5: 6: 7: 8:");
    EXPECT_EQ(plain(host->header()->number(u"amount"_s)), u"1200"_s);
    EXPECT_EQ(host->session()->variable(u"cCtmtemp"_s).toString(), u"C001      "_s);
    // The temporary list is gone.
    const QString list = host->session()->variable(u"cOldaliasy"_s).toString();
    EXPECT_FALSE(host->session()->isUsed(list));
    EXPECT_FALSE(db().isTempTable(list));
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
}

TEST_F(BulkFillTest, QuitOrAnEmptyListTellsNoDataAndLeavesTheLines)
{
    HostWindow *host = openHost(false, u"S001"_s);
    const std::string before = linesText(host->lines());
    // Quit after listing and ticking.
    whenOpen<documents::goodadd>([&](documents::goodadd *d) {
        QTest::mouseClick(d->fillButton(), Qt::LeftButton);
        tickRow(d, 0, u"1"_s);
        QTest::mouseClick(d->quitButton(), Qt::LeftButton);
    });
    EXPECT_EQ(documents::runBulkFill(host, sales::salesBulkFill()), documents::BulkFillOutcome::NoData);
    // OK with nothing listed.
    whenOpen<documents::goodadd>([&](documents::goodadd *d) { QTest::mouseClick(d->okButton(), Qt::LeftButton); });
    EXPECT_EQ(documents::runBulkFill(host, sales::salesBulkFill()), documents::BulkFillOutcome::NoData);
    EXPECT_EQ(ui.texts(), QStringList({u"S無資料代入"_s, u"S無資料代入"_s}));
    EXPECT_EQ(linesText(host->lines()), before);
    // Browsing: the button does nothing.
    host->setPcondflag(framework::CondBrowsing);
    EXPECT_EQ(documents::runBulkFill(host, sales::salesBulkFill()), documents::BulkFillOutcome::NotEditing);
    EXPECT_EQ(ui.texts().size(), 2);
}

TEST_F(BulkFillTest, RangeNamingAMissingCodeIsRefused)
{
    HostWindow *host = openHost(false, u"S001"_s);
    whenOpen<documents::goodadd>([&](documents::goodadd *d) {
        testsupport::retype(d->goodsRange()->xendno(), u"ZZZ"_s, testsupport::Reach::Focus);
        EXPECT_FALSE(d->fill());
        EXPECT_EQ(ui.texts().value(0).mid(1).trimmed(), u"此資料不在檔內"_s);
        EXPECT_EQ(d->grid()->model()->rowCount(), 0);
        // Corrected, the fill runs; twice over the same range lists every goods twice.
        testsupport::retype(d->goodsRange()->xendno(), u"G01"_s, testsupport::Reach::Focus);
        EXPECT_TRUE(d->fill());
        EXPECT_TRUE(d->fill());
        EXPECT_EQ(d->grid()->model()->rowCount(), 6);
        tickRow(d, 2, u"1"_s);
        tickRow(d, 5, u"1"_s);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    runtime::Settings::instance().setMark(u'3', 35, 2, u" 1"_s);
    EXPECT_EQ(documents::runBulkFill(host, sales::salesBulkFill()), documents::BulkFillOutcome::Filled);
    EXPECT_EQ(linesText(host->lines()), "1:A1:2:50:0:0 2:G01:1:100:100:10 3:G01:1:100:100:10 4:");
}

TEST_F(BulkFillTest, SalesHistoryWithNamePartFromTheDialog)
{
    HostWindow *host = openHost(false, u"S001"_s);
    whenOpen<documents::goodadd>([&](documents::goodadd *d) {
        d->sourceChoice()->setValue(2);
        // A date that is not one is refused.
        testsupport::retype(d->dateFrom(), u"1a5.13.45"_s, testsupport::Reach::Focus);
        EXPECT_FALSE(d->fill());
        EXPECT_EQ(ui.texts().value(0), u"S日期輸入錯誤,請重新輸入"_s);
        EXPECT_EQ(d->grid()->model()->rowCount(), 0);
        // The customer's sales of April: G01 only; then from 2 May to today with a name part: G02, after G01.
        testsupport::retype(d->dateFrom(), runtime::dtoc(QDate(2026, 4, 1)), testsupport::Reach::Focus);
        testsupport::retype(d->dateTo(), runtime::dtoc(QDate(2026, 4, 30)), testsupport::Reach::Focus);
        QTest::mouseClick(d->fillButton(), Qt::LeftButton);
        ASSERT_EQ(d->grid()->model()->rowCount(), 1);
        EXPECT_EQ(d->grid()->model()->index(0, 1).data().toString(), u"G01"_s);
        testsupport::retype(d->dateFrom(), runtime::dtoc(QDate(2026, 5, 2)), testsupport::Reach::Focus);
        testsupport::retype(d->dateTo(), runtime::dtoc(QDate(2026, 5, 20)), testsupport::Reach::Focus);
        testsupport::retype(d->namePart(), u"螺"_s, testsupport::Reach::Focus);
        QTest::mouseClick(d->fillButton(), Qt::LeftButton);
        ASSERT_EQ(d->grid()->model()->rowCount(), 2);
        EXPECT_EQ(d->grid()->model()->index(1, 1).data().toString(), u"G02"_s);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    // Listed but nothing ticked: the empty lines still go and the reserve follows.
    EXPECT_EQ(documents::runBulkFill(host, sales::salesBulkFill()), documents::BulkFillOutcome::Filled);
    EXPECT_EQ(linesText(host->lines()), "1:A1:2:50:0:0 2: 3:");
}

// The sale dates are read as the boxes show them, in every date format: April lists G01 only.
TEST_F(BulkFillTest, SaleDatesAreReadInEachDateFormat)
{
    for (const QString &format : {u"0"_s, u"1"_s, u"2"_s, u"3"_s}) {
        SCOPED_TRACE(format.toStdString());
        runtime::Settings::instance().setMark(u'1', 31, 1, format);
        HostWindow *host = openHost(false, u"S001"_s);
        QStringList codes;
        whenOpen<documents::goodadd>([&](documents::goodadd *d) {
            d->sourceChoice()->setValue(2);
            testsupport::retype(d->dateFrom(), runtime::dtoc(QDate(2026, 4, 1)), testsupport::Reach::Focus);
            testsupport::retype(d->dateTo(), runtime::dtoc(QDate(2026, 4, 30)), testsupport::Reach::Focus);
            EXPECT_TRUE(d->fill());
            for (int row = 0; row < d->grid()->model()->rowCount(); ++row)
                codes << d->grid()->model()->index(row, 1).data().toString();
            QTest::mouseClick(d->quitButton(), Qt::LeftButton);
        });
        documents::runBulkFill(host, sales::salesBulkFill());
        EXPECT_EQ(codes, QStringList{u"G01"_s});
    }
}

TEST_F(BulkFillTest, QuotationDialogHasOnlyTheCodeRange)
{
    runtime::Settings::instance().setMark(u'1', 245, 1, u"0"_s);
    HostWindow *host = openHost(true, u"Q001"_s);
    whenOpen<documents::goodadd>([&](documents::goodadd *d) {
        EXPECT_FALSE(d->salesDialog());
        EXPECT_FALSE(d->sourceChoice());
        EXPECT_FALSE(d->namePart());
        EXPECT_EQ(d->grid()->model()->headerData(4, Qt::Horizontal).toString(), u"本次報價數"_s);
        testsupport::retype(d->goodsRange()->xbeginno(), u"G03"_s, testsupport::Reach::Focus);
        QTest::mouseClick(d->fillButton(), Qt::LeftButton);
        ASSERT_EQ(d->grid()->model()->rowCount(), 1);
        tickRow(d, 0, u"0"_s);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    EXPECT_EQ(documents::runBulkFill(host, sales::quotationBulkFill()), documents::BulkFillOutcome::Filled);
    // A ticked row left at quantity 0 is a line of quantity 0; the quotation keeps its own zero line too.
    EXPECT_EQ(linesText(host->lines()), "1:A1:2:50:0:0 2:A2:0:60:0:0 3:G03:0:50:50:1 4: 5:");
}

} // namespace
} // namespace pickstest
