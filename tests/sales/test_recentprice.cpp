// The recent-price lists of the sales and quotation lines: every earlier line of the customer and goods,
// newest first, and a pick told apart from no choice (a chosen price may be 0).

#include "goodspicksfixture.h"

#include "documents/recentprice.h"

namespace pickstest {
namespace {

class RecentPriceTest : public PicksTest
{
protected:
    void SetUp() override
    {
        PicksTest::SetUp();
        customer(u"C001"_s, u"大同行"_s);
        goods(u"G01"_s, u"螺絲"_s, "100");
        goods(u"G02"_s, u"螺帽"_s, "200");
    }
    // The list's rows as "number:price" in their order.
    static QString listed(engine::DataSession &s, const QString &alias, const QString &number)
    {
        QStringList out;
        engine::Cursor *c = s.cursor(alias);
        for (bool more = c->first(); more; more = c->next())
            out << c->text(number) + u':' + plain(c->number(u"saleprice"_s));
        return out.join(u' ');
    }
    // Picks row `row` of the open list with OK (row -1: quit instead).
    static void pickRow(int row)
    {
        whenOpen<documents::lookprice>([row](documents::lookprice *d) {
            framework::showgrid *list = d->showgrid1();
            if (row < 0) {
                if (list->model()->rowCount() > 1)
                    list->grid1()->activateCell(1, 0);
                QTest::mouseClick(list->command2(), Qt::LeftButton);
                return;
            }
            list->grid1()->activateCell(row, 0);
            QTest::mouseClick(list->command1(), Qt::LeftButton);
        });
    }
};

TEST_F(RecentPriceTest, ListsEveryEarlierLineOfTheCustomerAndGoodsNewestFirst)
{
    // More lines than a page of a list holds, on dates out of order; the same date twice (the later stored
    // first); other customers and goods left out.
    for (int i = 0; i < 130; ++i)
        saleLine(u"T%1"_s.arg(i, 3, 10, QChar(u'0')), QDate(2025, 1, 1).addDays((i * 37) % 130), u"C001"_s, u"G01"_s,
                 QByteArray::number(i).constData());
    saleLine(u"X001"_s, QDate(2025, 1, 1).addDays(129), u"C001"_s, u"G01"_s, "7");
    saleLine(u"X002"_s, QDate(2026, 1, 1), u"C002"_s, u"G01"_s, "8");
    saleLine(u"X003"_s, QDate(2026, 1, 1), u"C001"_s, u"G02"_s, "9");
    engine::DataSession s(db());
    const QString alias = documents::buildRecentPriceList(s, documents::PriceHistory::Sales, u"C001"_s, u"G01"_s);
    ASSERT_FALSE(alias.isEmpty());
    EXPECT_EQ(s.variable(u"cTfile"_s).toString(), alias);
    engine::Cursor *c = s.cursor(alias);
    EXPECT_EQ(c->rowCount(), 131);
    QDate previous(9999, 1, 1);
    bool ordered = true;
    for (bool more = c->first(); more; more = c->next()) {
        ordered = ordered && c->date(u"tradedate"_s) <= previous;
        previous = c->date(u"tradedate"_s);
    }
    EXPECT_TRUE(ordered);
    c->first();
    EXPECT_EQ(c->text(u"tradeno"_s), u"X001"_s); // stored after T the line of the same date
    EXPECT_EQ(c->text(u"ctmname"_s), u"大同行"_s);
    c->next();
    EXPECT_EQ(c->date(u"tradedate"_s), QDate(2025, 1, 1).addDays(129));

    // A customer not in the master shows without a name; a blank customer has no earlier lines.
    saleLine(u"Y001"_s, QDate(2026, 2, 1), u"C009"_s, u"G02"_s, "5");
    const QString gone = documents::buildRecentPriceList(s, documents::PriceHistory::Sales, u"C009"_s, u"G02"_s);
    EXPECT_EQ(listed(s, gone, u"tradeno"_s), u"Y001:5"_s);
    EXPECT_EQ(s.cursor(gone)->text(u"ctmname"_s), QString());
    const QString blank = documents::buildRecentPriceList(s, documents::PriceHistory::Sales, QString(), u"G02"_s);
    EXPECT_EQ(s.cursor(blank)->rowCount(), 0);
}

TEST_F(RecentPriceTest, PickQuitAndEmptyListAreToldApart)
{
    saleLine(u"S001"_s, QDate(2026, 3, 1), u"C001"_s, u"G01"_s, "90");
    saleLine(u"S002"_s, QDate(2026, 4, 1), u"C001"_s, u"G01"_s, "0");
    saleLine(u"S003"_s, QDate(2026, 2, 1), u"C001"_s, u"G01"_s, "80");
    add(u"OUTP"_s, {{u"tradeno"_s, u"S009"_s}, {u"ctmno"_s, u"C001"_s}});
    HostWindow *host = openHost(false, u"S009"_s);
    struct Case
    {
        const char *name;
        const char16_t *goods;
        int row; // -1 quit
        bool chosen;
        const char *price;
    } cases[] = {
        {"the second newest", u"G01", 1, true, "90"},
        {"a chosen price of 0", u"G01", 0, true, "0"},
        {"quit after moving", u"G01", -1, false, "0"},
        {"OK on an empty list", u"G02", 0, false, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        host->session()->setVariable(u"nSaleprice"_s, dec("55"));
        pickRow(c.row);
        const documents::RecentPricePick pick =
            documents::pickRecentPrice(host, documents::PriceHistory::Sales, u"C001"_s, QString::fromUtf16(c.goods));
        EXPECT_EQ(pick.chosen, c.chosen);
        EXPECT_EQ(plain(pick.price).toStdString(), c.price);
        // The window's variable: 0 before the list opens, the chosen price after a pick.
        EXPECT_EQ(plain(*engine::toDecimal(host->session()->variable(u"nSaleprice"_s))).toStdString(), c.price);
        // The list is closed again.
        EXPECT_FALSE(host->session()->isUsed(host->session()->variable(u"cTfile"_s).toString()));
    }
}

TEST_F(RecentPriceTest, QuotationListTakesTheQuotedPriceByEnter)
{
    quoteLine(u"Q001"_s, QDate(2026, 3, 1), u"C001"_s, u"G01"_s, "77.5");
    quoteLine(u"Q002"_s, QDate(2026, 1, 1), u"C001"_s, u"G01"_s, "70");
    add(u"QUOT"_s, {{u"quotno"_s, u"Q009"_s}, {u"ctmno"_s, u"C001"_s}});
    HostWindow *host = openHost(true, u"Q009"_s);
    whenOpen<documents::lookprice>([](documents::lookprice *d) {
        EXPECT_EQ(d->windowTitle(), u"客戶最近報價單價"_s);
        EXPECT_EQ(d->formSetName(), u"lookcqpri"_s);
        framework::CursorModel *m = d->showgrid1()->model();
        EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), u"報價日期"_s);
        EXPECT_EQ(m->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), u"報價單價"_s);
        EXPECT_EQ(m->index(0, 4).data().toString().trimmed(), u"77.50"_s); // in the price decimals
        d->showgrid1()->grid1()->activateCell(0, 0);
        QTest::keyClick(d->showgrid1()->grid1(), Qt::Key_Return);
    });
    const documents::RecentPricePick pick =
        documents::pickRecentPrice(host, documents::PriceHistory::Quotations, u"C001"_s, u"G01"_s);
    EXPECT_TRUE(pick.chosen);
    EXPECT_EQ(plain(pick.price), u"77.5"_s);
}

// The sales window's double-click on a price cell: the pick goes into the line only when its price is 0.
TEST_F(RecentPriceTest, PickOnALinePricedZeroFillsItAndLeavesAPricedLine)
{
    saleLine(u"P001"_s, QDate(2026, 3, 1), u"C001"_s, u"G01"_s, "90");
    add(u"OUTP"_s, {{u"tradeno"_s, u"S009"_s}, {u"ctmno"_s, u"C001"_s}});
    HostWindow *host = openHost(false, u"S009"_s);
    // Two lines being entered: one still at price 0, one priced by the user.
    engine::ViewCursor *lines = host->lines();
    for (const char *price : {"0", "120"}) {
        lines->appendRow();
        lines->setValue(u"line_no"_s, lines->position() + 1);
        lines->setValue(u"goodno"_s, u"G01"_s);
        lines->setValue(u"tradeqty"_s, dec("1"));
        lines->setValue(u"saleprice"_s, dec(price));
    }
    for (bool more = lines->first(); more; more = lines->next()) {
        pickRow(0);
        const documents::RecentPricePick pick = documents::pickRecentPrice(
            host, documents::PriceHistory::Sales, host->header()->text(u"ctmno"_s), lines->text(u"goodno"_s));
        ASSERT_TRUE(pick.chosen);
        if (lines->number(u"saleprice"_s).isZero())
            lines->setValue(u"saleprice"_s, QVariant::fromValue(pick.price));
    }
    EXPECT_EQ(linesText(lines), "1:G01:1:90:0:0 2:G01:1:120:0:0");
}

} // namespace
} // namespace pickstest
