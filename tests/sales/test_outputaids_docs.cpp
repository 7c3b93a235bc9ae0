// The sales window's buttons that open the search, customer query and print windows, driven as the user drives
// them (offscreen) with the real windows: Search lands on the sale chosen in the list, "....." fills the customer
// from a telephone search, Print previews the saved sale with and without prices, and the open balance shows the
// sale just saved.

#include "outputaidsfixture.h"

#include "documents/docsearchwindows.h"
#include "documents/outpcsfmt.h"
#include "engine/value.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/reportwindows.h"
#include "runtime/msgbox.h"
#include "sales/poutput.h"
#include "support/whenopen.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using framework::cmdmenu;
using framework::stdforms;
using outputtest::dec;
using sales::output;
using testsupport::whenOpen;

namespace {

// Drives the sales window and the windows it opens as one flow, on goods, stock and customers
// seeded before the test starts. A test registers a handler for a window by its name or type, then
// clicks the button that opens it. The handler works that window and closes it, and the checks
// after the click read what it stored in the test's local variables. The order therefore matters:
// a handler has to be registered before its click, and where one window leads to a second, the
// inner handler is registered inside the outer one.
class OutputDocs : public outputaidstest::OutputAidsTest
{
protected:
    // The three prices are chosen to add up to a round sum: 333 + 333 + 334 = 1000, on which a tax
    // of 5 percent is exactly 50. The stock in W1 covers the one piece of each goods that saveSale
    // sells.
    void SetUp() override
    {
        OutputAidsTest::SetUp();
        addGoods(u"G1"_s, "333", "100");
        addGoods(u"G2"_s, "333", "50");
        addGoods(u"G3"_s, "334", "20");
        addStock(u"W1"_s, u"G1"_s, "100");
        addStock(u"W1"_s, u"G2"_s, "50");
        addCustomer(u"C1"_s);
        addCustomer(u"C2"_s);
        // C3 is written field by field because the telephone search needs a known number and name
        // to find and to fill in.
        add(u"CTM"_s, {{u"ctmno"_s, u"C3"_s}, {u"ctmname"_s, u"丙商行"_s}, {u"tel1"_s, u"03-5550001"_s}});
    }

    // A sale of C1 in W1 typed into the window: 333, 333 and 334, tax 50, total 1,050; saved.
    output *saveSale(const QVariantList &args = {14, 66}, bool showUnpay = false)
    {
        auto *w = qobject_cast<output *>(framework::createWindow(u"output"_s));
        if (!w)
            return nullptr;
        // Set between creation and open(), so the value is already in place when the window starts
        // up.
        w->setProperty("pshowunpay", showUnpay); // what a site's start program may set
        EXPECT_TRUE(w->open(args));
        // Qt gives the keyboard focus to the active window, so the window is made active before
        // anything is typed into it.
        w->activateWindow();
        QApplication::setActiveWindow(w);
        click(w, cmdmenu::New);
        chooseCustomer(w, u"C1"_s);
        w->findChild<framework::combo *>(u"stno"_s)->setValue(u"W1"_s);
        typeLine(w, u"G1"_s, "1");
        typeLine(w, u"G2"_s, "1");
        typeLine(w, u"G3"_s, "1");
        // Queued before the save, because saveDocument asks its question before it returns. The
        // answer No ends the entry, which leaves the window browsing the sale just saved.
        m_ui.answer({runtime::AnswerNo}); // "Y存檔完成,是否繼續"
        EXPECT_TRUE(w->saveDocument()) << m_ui.texts().join(u'|').toStdString();
        return w;
    }
    // A stored sale of a customer with one line.
    void storedSale(const QString &tradeno, const QString &ctmno, const QDate &date, const QString &goodno)
    {
        // Header and line are written straight to the tables and are tied together by the same
        // tradeno, date and customer. Quantity 1 and price 10 are fixed, so tests tell the sales
        // apart by their goods.
        add(u"OUTP"_s, {{u"tradeno"_s, tradeno}, {u"tradedate"_s, date}, {u"ctmno"_s, ctmno}, {u"stno"_s, u"W1"_s}});
        add(u"OPITEM"_s, {{u"tradeno"_s, tradeno},
                          {u"tradedate"_s, date},
                          {u"ctmno"_s, ctmno},
                          {u"line_no"_s, num("1")},
                          {u"goodno"_s, goodno},
                          {u"tradeqty"_s, num("1")},
                          {u"saleprice"_s, num("10")}});
    }
    // Picks row `row` of a pick list with a double-click on its first column.
    static void pick(framework::showgrid *list, int row)
    {
        // A row that is not in the list fails here, before an invalid cell is double-clicked. The
        // assertion leaves pick alone; the calling handler carries on.
        ASSERT_LT(row, list->model()->rowCount());
        doubleClick(list->grid1(), row, 0);
    }
    // The text of the next preview, which is then closed.
    static void onPreview(QString *text)
    {
        // Serves one preview, so it is called again before the next. The handler runs after
        // onPreview has returned and writes through the pointer, so the string must still exist
        // then. The text is taken before the exit button closes the preview.
        whenOpen(u"rptview"_s, [text](stdforms *v) {
            *text = documentText(v->findChild<framework::PageView *>(u"pageview"_s)->document());
            v->findChild<QPushButton *>(u"exitbtn"_s)->click();
        });
    }
    static QString documentText(const report::Document &doc)
    {
        // Collects the text items page by page in their stored order and skips other kinds, so a
        // test can look for a printed word without knowing its position.
        QStringList out;
        for (const report::Page &p : doc.pages)
            for (const report::PageItem &item : p.items)
                if (item.kind == report::PageItem::Text)
                    out << item.text;
        return out.join(u'\n');
    }
};

TEST_F(OutputDocs, PrintPreviewsTheSavedSaleWithAndWithoutPrices)
{
    output *w = saveSale();
    ASSERT_TRUE(w);
    ASSERT_EQ(keyBox(w, "fgetkey1")->value().trimmed(), u"A00001"_s);

    QString priced, unpriced;
    std::vector<engine::Decimal> pricedPrices, unpricedPrices;
    QVariantMap pricedValues, unpricedValues;
    whenOpen(u"poutput"_s, [&](stdforms *f) {
        // The cast is unchecked and relies on the window name given to whenOpen.
        auto *p = static_cast<sales::poutput *>(f);
        EXPECT_EQ(f->session(), w->session()) << "the print works on the sales window's views";
        EXPECT_EQ(p->numberBox()->value().trimmed(), u"A00001"_s);
        QPushButton *preview = p->printBar()->button(u"prvbtn"_s);
        onPreview(&priced);
        QTest::mouseClick(preview, Qt::LeftButton);
        // Read after the first preview has closed and before the second one replaces the table. A
        // price that is not a number becomes -1, so it cannot pass for the zero expected without
        // prices.
        for (size_t i = 0; i < p->lastTable().rows.size(); ++i)
            pricedPrices.push_back(engine::toDecimal(p->lastTable().at(i, u"saleprice"_s)).value_or(dec("-1")));
        pricedValues = p->lastValues();
        // The same print window is used again with the box ticked, so the two runs differ in the
        // price option alone.
        QTest::mouseClick(p->noPriceBox(), Qt::LeftButton);
        onPreview(&unpriced);
        QTest::mouseClick(preview, Qt::LeftButton);
        for (size_t i = 0; i < p->lastTable().rows.size(); ++i)
            unpricedPrices.push_back(engine::toDecimal(p->lastTable().at(i, u"saleprice"_s)).value_or(dec("-1")));
        unpricedValues = p->lastValues();
        // Closes the print window, so that the click on Print in the sales window can finish and
        // the checks below can run.
        QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
    });
    click(w, cmdmenu::Print);

    // Three lines and the blank marker fill the page of ten.
    ASSERT_EQ(pricedPrices.size(), 10u);
    EXPECT_EQ(pricedPrices.at(2), dec("334"));
    // The first three rows are the goods lines; the rows after them hold the marker and blanks, so
    // their prices say nothing about the option.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(unpricedPrices.at(i).isZero()) << i;
    EXPECT_EQ(pricedValues.value(u"cTradeno"_s).toString().trimmed(), u"A00001"_s);
    EXPECT_EQ(pricedValues.value(u"cCtmname"_s).toString().trimmed(), u"客戶C1"_s);
    // The total in Chinese capital numerals: one thousand and fifty, from 1000 plus the tax of 50.
    // Without prices the words must be empty as well, or the total would still show.
    EXPECT_EQ(pricedValues.value(u"cCapprice"_s).toString(), u"壹仟伍拾圓整"_s);
    EXPECT_EQ(unpricedValues.value(u"cCapprice"_s).toString(), QString());
    for (const char16_t *shown : {u"A00001", u"客戶C1", u"貨品G1", u"貨品G3", u"***以下空白***"})
        EXPECT_TRUE(priced.contains(QString::fromUtf16(shown))) << QString::fromUtf16(shown).toStdString();
    EXPECT_TRUE(priced.contains(u"壹仟伍拾圓整"_s)) << priced.toStdString();
    EXPECT_FALSE(unpriced.contains(u"壹仟伍拾圓整"_s));
    EXPECT_TRUE(unpriced.contains(u"貨品G2"_s));
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    closeWindow(w);
}

TEST_F(OutputDocs, SearchLandsOnTheSaleChosenInTheList)
{
    storedSale(u"A00001"_s, u"C1"_s, QDate(2025, 7, 1), u"G1"_s);
    storedSale(u"A00002"_s, u"C2"_s, QDate(2025, 7, 2), u"G2"_s);
    storedSale(u"A00003"_s, u"C2"_s, QDate(2025, 7, 3), u"G3"_s);
    output *w = openOutput();
    ASSERT_TRUE(w);
    // The window opens on the sale of C1, which the search below leaves out, so ending on A00003
    // proves that the window moved.
    ASSERT_EQ(keyBox(w, "fgetkey1")->value().trimmed(), u"A00001"_s);

    QStringList listed;
    whenShown<documents::docquery>([&](documents::docquery *q) {
        // Emptied so that a preset lower limit cannot hide the stored sales.
        testsupport::retype(q->fromBox(), QString(), testsupport::Reach::Focus);
        testsupport::retype(q->customerBox()->text1(), u"C2"_s, testsupport::Reach::Focus);
        // The list opens from the OK button, so its handler has to be in place before that click.
        whenShown<documents::doclist>([&](documents::doclist *l) {
            for (int r = 0; r < l->showgrid1()->model()->rowCount(); ++r)
                listed << l->showgrid1()->model()->text(r, 0).trimmed();
            // Rows count from 0, so row 1 is the second sale of C2, A00003. Taking the second row
            // shows that the choice counts and not just the first hit.
            pick(l->showgrid1(), 1);
        });
        q->okButton()->click();
    });
    click(w, cmdmenu::Search);
    EXPECT_EQ(listed, (QStringList{u"A00002"_s, u"A00003"_s}));
    EXPECT_EQ(keyBox(w, "fgetkey1")->value().trimmed(), u"A00003"_s);
    EXPECT_EQ(keyBox(w, "fgetkey2")->value().trimmed(), u"C2"_s);
    // Goods G3, quantity 1 and price 10 are the values storedSale wrote for A00003.
    EXPECT_EQ(lineTexts(w), QStringList{u"G3:1:10:0"_s}) << "the chosen sale's lines";

    // A cancelled search stays on the sale shown.
    whenShown<documents::docquery>([](documents::docquery *q) { q->cancelButton()->click(); });
    click(w, cmdmenu::Search);
    EXPECT_EQ(keyBox(w, "fgetkey1")->value().trimmed(), u"A00003"_s);
    closeWindow(w);
}

TEST_F(OutputDocs, TheCustomerButtonFillsTheCustomerFromATelephoneSearch)
{
    output *w = openOutput();
    ASSERT_TRUE(w);
    click(w, cmdmenu::New);
    QStringList listed;
    whenOpen(u"outpcsfmt"_s, [&](stdforms *f) {
        auto *q = static_cast<documents::outpcsfmt *>(f);
        // The beginning of a number is enough: 03-555 finds 03-5550001, which belongs to C3.
        testsupport::retype(q->boxText(2), u"03-555"_s, testsupport::Reach::Focus);
        whenOpen(u"lookctm"_s, [&](stdforms *l) {
            framework::showgrid *list = l->findChild<framework::showgrid *>();
            for (int r = 0; r < list->model()->rowCount(); ++r)
                listed << list->model()->text(r, 0).trimmed();
            pick(list, 0);
        });
        q->okButton()->click();
    });
    QTest::mouseClick(w->findChild<QPushButton *>(u"ctmquery"_s), Qt::LeftButton);
    EXPECT_EQ(listed, QStringList{u"C3"_s});
    EXPECT_EQ(keyBox(w, "fgetkey2")->value().trimmed(), u"C3"_s);
    EXPECT_EQ(w->findChild<QLineEdit *>(u"ctmname"_s)->text(), u"丙商行"_s);
    EXPECT_EQ(w->findChild<QLineEdit *>(u"tel1"_s)->text(), u"03-5550001"_s);
    // The boxes could show the customer while the record behind them stayed empty, so the header
    // view is checked too.
    EXPECT_EQ(w->session()->viewCursor(u"outp_v"_s)->text(u"ctmno"_s).trimmed(), u"C3"_s);
    closeWindow(w);
}

TEST_F(OutputDocs, TheOpenBalanceShowsTheSaleJustSaved)
{
    // The second argument switches the open balance on; the other tests leave it off.
    output *w = saveSale({14, 66}, true);
    ASSERT_TRUE(w);
    // The stored total is checked first. This sale is the one sale on file, so the balance shown
    // must equal its 1050.
    EXPECT_EQ(figure(u"SELECT tamount FROM OUTP"_s, {}, 3), dec("1050"));
    EXPECT_EQ(w->findChild<framework::getkey *>(u"unpay"_s)->value(), u"1050"_s);
    closeWindow(w);
}

} // namespace
