// The placement's and the return's line dialogs opened from a document window's session: the line remarks and the
// long remark by the window's state, and the bulk fill of placement lines priced from the customer's counter.
#include "consignmentwindowfixture.h"

#include "consignment/ctmgckrules.h"
#include "consignment/linedialogs.h"
#include "consignment/placementrules.h"
#include "consignment/upobrules.h"
#include "documents/bulkfilldialog.h"
#include "documents/remark.h"
#include "documents/taxrate.h"
#include "engine/decimal.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "support/keyboard.h"
#include "support/toolbox.h"
#include "support/whenopen.h"

#include <QPlainTextEdit>

using namespace Qt::StringLiterals;
using engine::Decimal;
using testsupport::num;

namespace {

Decimal dec(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

class LineDialogs : public consignmenttest::ConsignmentWindowTest
{
protected:
    void SetUp() override
    {
        ConsignmentWindowTest::SetUp();
        m_placement = consignment::placementViews(session());
        m_return = consignment::counterReturnViews(session());
        header()->appendRow();
        header()->setValue(u"cabino"_s, u"A1"_s);
        header()->setValue(u"ctmno"_s, u"C1"_s);
    }
    engine::ViewCursor *header() { return session().viewCursor(m_placement.header); }
    engine::ViewCursor *lines() { return m_placement.detail(1); }
    void line(const QString &goodno, const char *quantity, const QString &rem = {})
    {
        lines()->appendRow();
        lines()->setValue(u"goodno"_s, goodno);
        lines()->setValue(u"tradeqty"_s, num(quantity));
        lines()->setValue(u"rem"_s, rem);
    }
    // What the lines hold: goods, quantity, list price, discount, unit price per line, in order.
    QStringList shownLines()
    {
        QStringList out;
        for (bool more = lines()->first(); more; more = lines()->next())
            out << u"%1 %2 %3 %4 %5 %6"_s.arg(
                lines()->number(u"line_no"_s).toString(0), lines()->text(u"goodno"_s).trimmed(),
                lines()->number(u"tradeqty"_s).toString(0), lines()->number(u"saleprice"_s).toString(0),
                lines()->number(u"discrate"_s).toString(0), lines()->number(u"saleprice2"_s).toString(0));
        return out;
    }
    // The bulk fill from the window in `state`: `user` acts on the dialog.
    documents::BulkFillOutcome bulkFill(int state, const std::function<void(documents::goodadd *)> &user)
    {
        opener->setPcondflag(state);
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<documents::goodadd *>(framework::stdforms::openWindows().last());
            ASSERT_TRUE(d && testsupport::activate(d));
            user(d);
        });
        return documents::runBulkFill(opener,
                                      consignment::placementBulkFill(m_placement.header, m_placement.details[0]));
    }
    // The quantity typed into every listed row of the dialog's list.
    void typeQuantities(documents::goodadd *d, const char *quantity)
    {
        const QString list = session().variable(u"cOldaliasy"_s).toString();
        ASSERT_TRUE(db().exec(u"UPDATE \"%1\" SET tradeqty = ?"_s.arg(session().tableCursor(list)->tableName()),
                              {qlonglong(dec(quantity).unitsAt(3))}));
        Q_UNUSED(d);
    }

    framework::DocumentViews m_placement, m_return;
};

// The prices of a bulk-filled line: the counter's standard price and discount, else the list price and the
// customer's discount; a discount of 0 counts as 100; the unit price from both, as every other entry path.
TEST_F(LineDialogs, BulkFillPricesComeFromTheCounterOrTheListAndTheCustomer)
{
    add(u"CTM"_s, {{u"ctmno"_s, u"C1"_s}, {u"discrate"_s, num("80")}});
    add(u"CTM"_s, {{u"ctmno"_s, u"C0"_s}, {u"discrate"_s, num("0")}});
    add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s}, {u"listprice"_s, num("150")}});
    add(u"GOODS"_s, {{u"goodno"_s, u"G2"_s}, {u"listprice"_s, num("250")}});
    add(u"CGOODS"_s,
        {{u"ctmno"_s, u"C1"_s}, {u"goodno"_s, u"G1"_s}, {u"price"_s, num("120")}, {u"discrate"_s, num("90")}});
    add(u"CGOODS"_s,
        {{u"ctmno"_s, u"C2"_s}, {u"goodno"_s, u"G1"_s}, {u"price"_s, num("120")}, {u"discrate"_s, num("0")}});
    add(u"CGOODS"_s,
        {{u"ctmno"_s, u"C3"_s}, {u"goodno"_s, u"G1"_s}, {u"price"_s, num("0")}, {u"discrate"_s, num("90")}});
    const struct
    {
        const char16_t *ctmno, *goodno;
        const char *price, *discount, *unit;
    } cases[] = {
        {u"C1", u"G1", "120", "90", "108"},  // the counter, not the list price 150
        {u"C2", u"G1", "120", "100", "120"}, // the counter's discount 0
        {u"C3", u"G1", "0", "90", "0"},      // the counter's price 0: the list price is not used
        {u"C1", u"G2", "250", "80", "200"},  // no counter row: list price and customer discount
        {u"C0", u"G2", "250", "100", "250"}, // a customer discount of 0
        {u"", u"G2", "250", "100", "250"},   // no customer
        {u"C1", u"G9", "0", "80", "0"},      // a goods not on file
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.ctmno).toStdString() + "/" + QString::fromUtf16(c.goodno).toStdString());
        const consignment::CounterLinePrices p =
            consignment::bulkFillPrices(session(), QString::fromUtf16(c.ctmno), QString::fromUtf16(c.goodno), 2);
        EXPECT_EQ(p.saleprice, dec(c.price));
        EXPECT_EQ(p.discrate, dec(c.discount));
        EXPECT_EQ(p.saleprice2, dec(c.unit));
    }
}

// The dialog lists the goods of the range (appending on each press: one range twice lists it twice), ticks and
// unticks every row; confirmed, the ticked rows follow the lines kept (blank and zero lines gone), all numbered
// from 1, with the header's totals; a range from above to below lists nothing, and confirming nothing is
// "S 無資料代入" with the lines untouched.
TEST_F(LineDialogs, BulkFillAppendsTheTickedGoodsAfterTheKeptLines)
{
    add(u"CTM"_s, {{u"ctmno"_s, u"C1"_s}, {u"discrate"_s, num("80")}});
    add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s}, {u"listprice"_s, num("150")}});
    add(u"GOODS"_s, {{u"goodno"_s, u"G2"_s}, {u"listprice"_s, num("250")}});
    line(u"H1"_s, "2");
    line(QString(), "1");
    line(u"H2"_s, "0");
    QStringList listed;
    EXPECT_EQ(bulkFill(3,
                       [&](documents::goodadd *d) {
                           EXPECT_EQ(d->goodsRange()->xbeginno()->text().trimmed(), u"G1"_s);
                           EXPECT_EQ(d->goodsRange()->xendno()->text().trimmed(), u"G2"_s);
                           testsupport::click(d->fillButton());
                           testsupport::click(d->fillButton());
                           testsupport::click(d->selectAllButton());
                           testsupport::click(d->clearButton());
                           testsupport::click(d->selectAllButton());
                           typeQuantities(d, "3");
                           testsupport::click(d->okButton());
                       }),
              documents::BulkFillOutcome::Filled);
    EXPECT_EQ(shownLines(), (QStringList{u"1 H1 2 0 100 0"_s, u"2 G1 3 150 80 120"_s, u"3 G2 3 250 80 200"_s,
                                         u"4 G1 3 150 80 120"_s, u"5 G2 3 250 80 200"_s}));
    EXPECT_EQ(header()->number(u"tamount"_s), dec("1920"));
    EXPECT_EQ(header()->number(u"totqty"_s), dec("14"));

    // From-code above the to-code: nothing listed, nothing to confirm.
    ui.reset();
    EXPECT_EQ(bulkFill(3,
                       [&](documents::goodadd *d) {
                           testsupport::retype(d->goodsRange()->xbeginno(), u"G2"_s);
                           testsupport::retype(d->goodsRange()->xendno(), u"G1"_s);
                           testsupport::click(d->fillButton());
                           testsupport::click(d->okButton());
                       }),
              documents::BulkFillOutcome::NoData);
    EXPECT_EQ(ui.texts(), QStringList{u"S無資料代入"_s});
    EXPECT_EQ(lines()->rowCount(), 5);
    // A browsing window opens nothing.
    opener->setPcondflag(2);
    EXPECT_EQ(
        documents::runBulkFill(opener, consignment::placementBulkFill(m_placement.header, m_placement.details[0])),
        documents::BulkFillOutcome::NotEditing);
}

// The line remarks edit the current line of the view they are given, only while the window adds or edits; the
// long remark shows the number in its caption and its text is kept only in states 1 and 3.
TEST_F(LineDialogs, RemarksFollowTheWindowsState)
{
    line(u"G1"_s, "1", u"舊"_s);
    QTimer::singleShot(0, [] {
        framework::stdforms *w = framework::stdforms::openWindows().last();
        auto *d = qobject_cast<documents::LineRemarkDialog *>(w);
        EXPECT_TRUE(testsupport::activate(w));
        ASSERT_TRUE(d);
        d->remarkBox()->setFocus();
        testsupport::retype(d->remarkBox(), u"易碎品"_s);
        testsupport::click(d->leaveButton());
    });
    EXPECT_TRUE(consignment::editCounterLineRemark(u"cabrem"_s, 3, m_placement.details[0], opener));
    EXPECT_EQ(lines()->text(u"rem"_s).trimmed(), u"易碎品"_s);
    EXPECT_FALSE(consignment::editCounterLineRemark(u"upobrem"_s, 2, m_return.details[0], opener));

    header()->setValue(u"rem2"_s, u"第一行"_s);
    for (const int state : {3, 2}) {
        SCOPED_TRACE(state);
        QString caption;
        QTimer::singleShot(0, [&] {
            framework::stdforms *w = framework::stdforms::openWindows().last();
            ASSERT_TRUE(testsupport::activate(w));
            caption = w->caption();
            auto *box = w->findChild<QPlainTextEdit *>();
            ASSERT_TRUE(box);
            box->setFocus();
            testsupport::key(Qt::Key_End, Qt::ControlModifier);
            testsupport::type(u"加註"_s);
            testsupport::click(w->findChild<QPushButton *>(u"Command1"_s));
        });
        EXPECT_EQ(consignment::editLongRemark(state, m_placement.header, u"rem2"_s, u"A1        "_s, opener),
                  state == 3);
        EXPECT_EQ(caption, u"A1 詳細備註說明"_s);
        EXPECT_EQ(header()->text(u"rem2"_s), u"第一行加註"_s);
    }
}

// The counter count's rate dialog edits the header's taxrate in place: the typed rate stays after quit too.
TEST_F(LineDialogs, TheCountsRateDialogKeepsTheTypedRateOnQuit)
{
    const framework::DocumentViews count = consignment::counterCountViews(session());
    engine::ViewCursor *h = session().viewCursor(count.header);
    h->appendRow();
    h->setValue(u"taxrate"_s, num("5"));
    for (const char *rate : {"8", "12.5"}) {
        SCOPED_TRACE(rate);
        const bool quit = QByteArray(rate) == "12.5";
        const testsupport::Pending shown =
            testsupport::whenClassShown<documents::PercentDialog>([&](documents::PercentDialog *p) {
                EXPECT_EQ(p->caption(), u"請輸入稅率"_s);
                testsupport::retype(p->rateBox(), QString::fromLatin1(rate));
                (quit ? p->buttons().quit : p->buttons().confirm)->click();
            });
        EXPECT_EQ(documents::editTaxRate(u"gettaxgck"_s, opener), dec(rate));
        EXPECT_TRUE(shown.ran());
        EXPECT_EQ(h->number(u"taxrate"_s), dec(rate));
    }
}

} // namespace
