// The sales window while a sale is entered: the warnings that never refuse, the log rows of each act, the next
// sale after "Y存檔完成,是否繼續", numbering by date and by the style read at opening, the address shortcuts.

#include "outputfixture.h"

#include "support/keyboard.h"

#include "framework/basiccontrols.h"
#include "framework/sgrid.h"
#include "runtime/dates.h"
#include "runtime/msgbox.h"
#include "runtime/numbering.h"
#include "support/activitylogrows.h"

using namespace Qt::StringLiterals;
using framework::cmdmenu;
using outputtest::dec;

namespace {

// Each test starts from the same small stock of records, one goods, its stock in one warehouse and
// one customer, so the numbers, prices and costs the tests expect can be traced back to SetUp.
class OutputEntry : public outputtest::OutputTest
{
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        // With 10 in stock and a safety stock of 8, a sale of 2 leaves exactly 8 and a sale of 3
        // leaves 7. The cost of 60 puts a price of 59 just below it.
        addGoods(u"G1"_s, "100", "10", "8", "60"); // stock 10, safety stock 8, standard cost 60
        addStock(u"W1"_s, u"G1"_s, "10");
        addCustomer(u"C1"_s);
    }
    // Returns null when the window did not open, so a caller must assert the pointer before using
    // it. Otherwise the window comes back with New already clicked.
    sales::output *newSale()
    {
        sales::output *w = openOutput();
        if (w)
            click(w, cmdmenu::New);
        return w;
    }
};

TEST_F(OutputEntry, TheWarningsShowButNeverRefuse)
{
    struct Case
    {
        const char *name;
        bool edit;
        const char *suppressStock; // getmark(372,1)
        const char *suppressCost;  // getmark(373,1)
        const char *qty;
        const char *price;
        // The complete list of messages expected from typing the line, in order. An empty list
        // means that no message at all may appear.
        QStringList shown;
    };
    const QString safety = u"S注意!銷貨後,庫存量將小於安全庫存"_s;
    const QString belowCost = u"S銷貨價低於標準成本"_s;
    // The cases sit on both sides of each limit: 10 - 2 = 8 is not below the safety stock while 10
    // - 3 = 7 is, and a price of 59 is below the cost of 60 while 100 is not. Each switch is then
    // tried with values that would otherwise warn.
    const QList<Case> cases{
        {"stock stays at the safety stock", false, "0", "0", "2", "100", {}},
        {"below the safety stock while adding", false, "0", "0", "3", "100", {safety}},
        {"safety warning switched off", false, "1", "0", "3", "100", {}},
        {"below cost", false, "0", "0", "1", "59", {belowCost}},
        {"below-cost warning switched off", false, "0", "1", "1", "59", {}},
        {"editing: no safety warning, the cost warning stays", true, "0", "0", "3", "59", {belowCost}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mark(u'1', 372, QString::fromLatin1(c.suppressStock));
        mark(u'1', 373, QString::fromLatin1(c.suppressCost));
        sales::output *w = newSale();
        ASSERT_TRUE(w);
        // An edit needs a stored sale first, so one is saved, and the No to the question about
        // continuing leaves the window browsing, from where Edit can start. The 3 typed afterwards
        // would leave at most 7 of 10, so a missing safety warning comes from the editing state
        // and not from the quantity.
        if (c.edit) {
            typeLine(w, u"G1"_s, "1");
            m_ui.answer({runtime::AnswerNo});
            ASSERT_TRUE(w->saveDocument());
            click(w, cmdmenu::Edit);
            ASSERT_EQ(w->pcondflag(), framework::CondEditing);
        }
        // Forgets the messages so far, among them the question of the save in the editing case, so
        // that the list compared below holds only what typing the line brings up.
        m_ui.reset();
        typeLine(w, u"G1"_s, c.qty, c.price);
        EXPECT_EQ(m_ui.texts(), c.shown);
        framework::CursorModel *m = lines(w);
        // The line just typed is the last row. Its quantity must still be there after a warning,
        // which is what shows that the warning did not refuse it.
        EXPECT_EQ(outputtest::detail::number(m->value(m->rowCount() - 1, u"tradeqty"_s)), dec(c.qty))
            << "the value stands";
        EXPECT_EQ(outputtest::detail::number(m->value(m->rowCount() - 1, u"cost"_s)), dec("60"));
        closeWindow(w);
        // The cases share one database, so the sale saved by the editing case is removed before
        // the next one begins.
        db().exec(u"DELETE FROM OUTP"_s);
        db().exec(u"DELETE FROM OPITEM"_s);
    }
}

TEST_F(OutputEntry, EachActWritesItsLogRows)
{
    mark(u'1', 104, u"1"_s);
    runtime::env().setProgramFolder(m_folder.path());
    sales::output *w = newSale();
    ASSERT_TRUE(w);
    typeLine(w, u"G1"_s, "1");
    m_ui.answer({runtime::AnswerNo});
    ASSERT_TRUE(w->saveDocument());
    click(w, cmdmenu::Edit);
    click(w, cmdmenu::Undo);
    // Answering No to the delete question is what makes the log end in ABORT; the sale itself
    // stays stored.
    m_ui.answer({runtime::AnswerNo});
    click(w, cmdmenu::Delete);
    const QStringList acts = testsupport::activityLogColumn("cmdname");
    const QStringList marks = testsupport::activityLogColumn("okmark");
    // Act and mark are joined by position into one text for each row, such as 存檔/COMMIT. An act
    // logged without a mark ends in the bare slash.
    QStringList rows;
    for (int i = 0; i < acts.size(); ++i)
        rows << acts.at(i) + u"/"_s + marks.value(i);
    // New and Edit write one row each, while the save, the undo and the delete write two each,
    // which makes eight. The checks below pick rows by their place in this list, so a change in
    // the order moves their indexes too.
    const QStringList expected{u"新增/"_s, u"存檔/START"_s, u"存檔/COMMIT"_s, u"修改/"_s,
                               u"放棄/"_s, u"放棄/"_s,      u"刪除/START"_s,  u"刪除/ABORT"_s};
    EXPECT_EQ(rows.join(u'|').toStdString(), expected.join(u'|').toStdString());
    // The save's rows carry the head letter and the numbering style.
    EXPECT_TRUE(testsupport::activityLogColumn("transnote").value(1).contains(u"A#0"_s) &&
                testsupport::activityLogColumn("transnote").value(2).contains(u"A#0"_s))
        << testsupport::activityLogColumn("transnote").join(u'|').toStdString();
    // Row 3 is the Edit row, and it names the sale the save has just numbered.
    EXPECT_EQ(testsupport::activityLogColumn("tradeno").value(3), u"A00001"_s);
}

TEST_F(OutputEntry, YesToContinueStartsTheNextSaleWithANewPreview)
{
    sales::output *w = newSale();
    ASSERT_TRUE(w);
    typeLine(w, u"G1"_s, "1");
    // Yes makes saveDocument itself go on to the next sale, with no further click on New.
    m_ui.answer({runtime::AnswerYes});
    ASSERT_TRUE(w->saveDocument());
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    // A00002 is only a preview at this point: the lines are empty and the sales table still holds
    // A00001 alone.
    EXPECT_EQ(keyBox(w, "fgetkey1")->value(), u"A00002"_s);
    EXPECT_EQ(lines(w)->rowCount(), 0);
    EXPECT_EQ(cell(u"SELECT tradeno FROM OUTP"_s).trimmed(), u"A00001"_s);
    closeWindow(w);
}

TEST_F(OutputEntry, DateNumbersArePreviewedWhenTheDateIsLeftAndTakenAtTheSave)
{
    struct Case
    {
        const char *setting;
        runtime::NumberStyle style;
        // The counting part that follows the date prefix for the first sale of the day; its width
        // depends on the style, two digits for the first case and three for the second.
        const char16_t *serial;
    };
    // A setting above the highest date style numbers as the highest.
    const Case cases[] = {{"2", runtime::NumberStyle::Date, u"01"}, {"7", runtime::NumberStyle::ShortYearDate, u"001"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        // Both the sales and the last number taken are cleared, so that each case counts from 1
        // again.
        db().exec(u"DELETE FROM OUTP"_s);
        db().exec(u"DELETE FROM OSEQNO"_s);
        // The setting has to be in place before the window opens, because the window keeps the
        // style it read at opening.
        mark(u'1', 241, QString::fromLatin1(c.setting));
        sales::output *w = newSale();
        ASSERT_TRUE(w);
        auto *date = w->findChild<framework::getkey *>(u"tradedate"_s);
        EXPECT_EQ(runtime::getdate(date->value()), QDate(2025, 7, 10)) << "New puts the working date in";
        EXPECT_FALSE(keyBox(w, "fgetkey1")->text1()->isEnabled());
        // The prefix comes from the same runtime function that builds numbers, so this checks that
        // the window picks the right style, date and serial, not how a prefix is spelled.
        const QString expected = runtime::periodPrefix(c.style, QDate(2025, 7, 10)) + QString::fromUtf16(c.serial);
        // Called directly in place of moving the focus out of the date box. The preview must be
        // there before any line is typed or anything is saved.
        ASSERT_TRUE(w->dateLeft());
        EXPECT_EQ(keyBox(w, "fgetkey1")->value(), expected);
        typeLine(w, u"G1"_s, "1");
        m_ui.answer({runtime::AnswerNo});
        ASSERT_TRUE(w->saveDocument());
        EXPECT_EQ(cell(u"SELECT tradeno FROM OUTP"_s).trimmed(), expected);
        // The save also records the number as the last one taken, so the preview, the stored sale
        // and this row must all agree.
        EXPECT_EQ(cell(u"SELECT seqno FROM OSEQNO"_s).trimmed(), expected);
        closeWindow(w);
    }
}

TEST_F(OutputEntry, TheStyleReadAtOpeningHoldsUntilTheWindowOpensAgain)
{
    // Opened without New, so that the setting can change between the opening and the first sale.
    // With newSale the new sale would have begun before the change.
    sales::output *w = openOutput();
    ASSERT_TRUE(w);
    mark(u'1', 241, u"1"_s); // typed, from now on
    click(w, cmdmenu::New);
    EXPECT_EQ(keyBox(w, "fgetkey1")->value(), u"A00001"_s);
    EXPECT_FALSE(keyBox(w, "fgetkey1")->text1()->isEnabled());
    closeWindow(w);
    // The same pointer is used for a freshly opened window, which reads the setting anew: the
    // number box is now blank and can be typed in.
    w = newSale();
    ASSERT_TRUE(w);
    EXPECT_TRUE(keyBox(w, "fgetkey1")->value().trimmed().isEmpty());
    EXPECT_TRUE(keyBox(w, "fgetkey1")->text1()->isEnabled());
    closeWindow(w);
}

TEST_F(OutputEntry, AddressShortcutsTakeTheCustomersAddresses)
{
    sales::output *w = newSale();
    ASSERT_TRUE(w);
    chooseCustomer(w, u"C1"_s);
    auto *address = w->findChild<framework::getkey *>(u"addresss"_s);
    EXPECT_TRUE(address->toolTip().startsWith(u"#1台北市一路C1#2"_s)) << address->toolTip().toStdString();
    // The customer has a first address but no second, so #2 gives an empty box and #1 the address.
    // The last text is neither shortcut and stays as an ordinary address.
    for (const auto &[typed, result] :
         {std::pair{u"#2"_s, u""_s}, {u"#1"_s, u"台北市一路C1"_s}, {u"#9 巷口"_s, u"#9 巷口"_s}}) {
        address->setValue(typed);
        w->addressLeft();
        EXPECT_EQ(address->value(), result) << typed.toStdString();
    }
    closeWindow(w);
}

// Enter in the row's last cell that takes input (the price while the costs are hidden, else the cost) goes to the
// next line's goods code: a new line below the last, the line below when there is one. Enter in an earlier cell
// moves along the row, past the total that takes nothing.
TEST_F(OutputEntry, EnterInTheLastEntryCellMovesToTheNextLinesGoodsCode)
{
    struct Case
    {
        const char *costs; // getmark(272,1)
        int column;
        int next; // the column Enter moves to on the same row; -1: the next line's goods code
    };
    // With the costs hidden the price is the last cell for input, and with them shown it is the
    // cost. Each setting is tried once from its last cell and once from an earlier one.
    const Case cases[] = {{"0", sales::output::ColPrice, -1},
                          {"0", sales::output::ColQty, sales::output::ColPrice},
                          {"1", sales::output::ColCost, -1},
                          {"1", sales::output::ColPrice, sales::output::ColCost}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        mark(u'1', 272, QString::fromLatin1(c.costs));
        sales::output *w = newSale();
        ASSERT_TRUE(w);
        typeLine(w, u"G1"_s, "1");
        framework::sgrid *g = w->lineGrid()->grid1();
        // The key goes to whichever widget has the focus, so the grid must really hold it before
        // Enter is sent.
        g->setFocus();
        ASSERT_TRUE(testsupport::waitFor([g] { return g->hasFocus(); }));
        g->setCurrentIndex(lines(w)->index(0, c.column));
        testsupport::key(Qt::Key_Return);
        if (c.next >= 0) {
            EXPECT_EQ(g->currentIndex(), lines(w)->index(0, c.next));
        } else {
            EXPECT_EQ(lines(w)->rowCount(), 2);
            EXPECT_EQ(g->currentIndex(), lines(w)->index(1, int(sales::output::ColGoodno)));
            // Enter is pressed again from the first row, now that a second one exists: the cursor
            // must move down to it, and the count stays at 2 instead of growing to 3.
            g->setCurrentIndex(lines(w)->index(0, c.column));
            testsupport::key(Qt::Key_Return);
            EXPECT_EQ(lines(w)->rowCount(), 2);
            EXPECT_EQ(g->currentIndex(), lines(w)->index(1, int(sales::output::ColGoodno)));
        }
        closeWindow(w);
    }
}

TEST_F(OutputEntry, TheCustomerFillsTheHeaderAndTheCurrencyItsRate)
{
    addCustomer(u"C2"_s);
    // C3 is given terms unlike those of the other customers, so the payment text shows whose
    // record was used. The days are padded to three places: 7 shows as two spaces and 7, 30 as one
    // space and 30.
    add(u"CTM"_s, {{u"ctmno"_s, u"C3"_s},
                   {u"paytype"_s, num("1")},
                   {u"payday"_s, num("7")},
                   {u"paytrem"_s, u"現金"_s},
                   {u"debtday"_s, num("5")}});
    add(u"CURRENCY"_s, {{u"curtype"_s, u"USD"_s}, {u"exrate"_s, num("30.5")}});
    mark(u'1', 278, u"1"_s);
    sales::output *w = newSale();
    ASSERT_TRUE(w);
    auto box = [w](const char16_t *name) { return w->findChild<framework::getkey *>(QString::fromUtf16(name)); };
    chooseCustomer(w, u"C3"_s);
    EXPECT_EQ(box(u"payment")->value(), u"貨到  7天現金,結帳日:5"_s);
    // Kept as it is instead of being spelled out, so that it can be compared after the second
    // customer is chosen.
    const QString month = box(u"monthsec")->value();
    EXPECT_FALSE(month.trimmed().isEmpty());
    // A second customer overwrites the payment text only; the month, address and salesperson already there stay.
    box(u"addresss")->text1()->setText(u"自取"_s);
    // Setting the text of a line edit from code does not send editingFinished, so the signal is
    // sent by hand to have the box take the text as it would from a clerk.
    Q_EMIT box(u"addresss")->text1()->editingFinished();
    chooseCustomer(w, u"C2"_s);
    EXPECT_EQ(box(u"payment")->value(), u"月結 30天期票,結帳日:25"_s);
    EXPECT_EQ(box(u"monthsec")->value(), month);
    EXPECT_EQ(box(u"addresss")->value(), u"自取"_s);
    EXPECT_EQ(w->findChild<QLineEdit *>(u"ctmname"_s)->text(), u"客戶C2"_s);

    // The currency's rate goes into a rate of 0 only.
    auto *currency = w->findChild<framework::combo *>(u"curtype"_s);
    box(u"exrate")->setValue(u"0"_s);
    Q_EMIT box(u"exrate")->text1()->editingFinished();
    currency->setValue(u"USD"_s);
    w->currencyLeft();
    EXPECT_EQ(box(u"exrate")->value(), u"30.5000"_s);
    box(u"exrate")->setValue(u"31"_s);
    Q_EMIT box(u"exrate")->text1()->editingFinished();
    w->currencyLeft();
    // Read from the cursor and not from the box, which shows that the typed 31 reached the sale's
    // row and that the currency's 30.5 did not replace it.
    EXPECT_EQ(w->session()->viewCursor(u"outp_v"_s)->number(u"exrate"_s), dec("31"));
    closeWindow(w);
}

TEST_F(OutputEntry, ATypedTaxStandsUnlessItIsZeroUnderTaxAdded)
{
    mark(u'2', 121, u"1"_s);
    sales::output *w = newSale();
    ASSERT_TRUE(w);
    auto *tax = w->findChild<framework::getkey *>(u"tax"_s);
    EXPECT_TRUE(tax->text1()->isEnabled());
    typeLine(w, u"G1"_s, "10", "100"); // amount 1,000
    // The tax of 50 is 5% of the amount of 1,000.
    EXPECT_EQ(tax->value(), u"50"_s);
    tax->setValue(u"48"_s);
    Q_EMIT tax->text1()->editingFinished();
    // The total follows the typed tax at once: 1,000 + 48 = 1,048.
    EXPECT_EQ(w->findChild<framework::getkey *>(u"tamount"_s)->value(), u"1048"_s);
    w->applyHeaderTax();
    EXPECT_EQ(tax->value(), u"48"_s) << "a typed tax stands";
    tax->setValue(u"0"_s);
    Q_EMIT tax->text1()->editingFinished();
    w->applyHeaderTax();
    EXPECT_EQ(tax->value(), u"50"_s) << "0 under tax added is computed";
    m_ui.answer({runtime::AnswerNo});
    ASSERT_TRUE(w->saveDocument());
    EXPECT_EQ(cell(u"SELECT tax FROM OUTP"_s), u"50"_s);
}

TEST_F(OutputEntry, TheOpenBalanceTakesThePlaceOfTheMobilePhoneWhenTheSiteAsksForIt)
{
    for (const bool unpay : {false, true}) {
        auto *w = qobject_cast<sales::output *>(framework::createWindow(u"output"_s));
        ASSERT_TRUE(w);
        // The property must be set after the window is created and before it is opened, which is
        // why openOutput is not used here.
        w->setProperty("pshowunpay", unpay); // what a site's start program may set
        ASSERT_TRUE(w->open({14, 66}));
        // isVisibleTo asks whether the box would show along with its window, so the result does
        // not hang on the window being on the screen. Just one of the two boxes may show.
        EXPECT_EQ(w->findChild<framework::getkey *>(u"unpay"_s)->isVisibleTo(w), unpay);
        EXPECT_EQ(w->findChild<QLineEdit *>(u"mobtel"_s)->isVisibleTo(w), !unpay);
        closeWindow(w);
    }
}

// The goods search window as the test answers it: hands back the code it was told, or NOSHOW.
class GoodsChoice : public framework::stdforms
{
public:
    // Static, because the window is made by the registry's factory and the test never holds the
    // object: the answer is laid down before the search, and the arguments can still be read after
    // it.
    static inline QString answer;
    static inline QVariantList asked;
    GoodsChoice() : stdforms(u"seekgood"_s) {}

protected:
    bool Init(const QVariantList &args) override
    {
        asked = args;
        setPkeyvalue(answer);
        return false; // answered at once, never shown
    }
};

TEST_F(OutputEntry, TheGoodsSearchFillsTheLineAsATypedCode)
{
    framework::registerWindow(u"seekgood"_s, [] { return new GoodsChoice; });
    sales::output *w = newSale();
    ASSERT_TRUE(w);
    framework::xbrowse *g = w->lineGrid();
    // The search fills a line that already exists, so an empty row 0 is added first.
    g->when();
    g->appendRow();
    // NOSHOW stands for a search that chose nothing: searchGoods returns false and the goods code
    // stays blank.
    GoodsChoice::answer = u"NOSHOW"_s;
    EXPECT_FALSE(w->searchGoods(0));
    EXPECT_TRUE(lines(w)->value(0, u"goodno"_s).toString().trimmed().isEmpty());
    GoodsChoice::answer = u"G1"_s;
    ASSERT_TRUE(w->searchGoods(0));
    EXPECT_EQ(GoodsChoice::asked.value(1).toInt(), 5);
    EXPECT_EQ(lines(w)->value(0, u"goodno"_s).toString().trimmed(), u"G1"_s);
    EXPECT_EQ(outputtest::detail::number(lines(w)->value(0, u"saleprice"_s)), dec("100"));
    EXPECT_EQ(outputtest::detail::number(lines(w)->value(0, u"cost"_s)), dec("60"));
    closeWindow(w);
    framework::unregisterWindow(u"seekgood"_s);
}

// A line dialog as the test answers it: its reply, and a session variable it leaves for the opener.
class LineDialog : public framework::stdforms
{
public:
    // With no variable name the dialog only replies. An empty reply is how the test plays a
    // cancelled price dialog.
    LineDialog(const QString &name, QString reply, QString variable = {}, QString value = {})
        : stdforms(name), m_reply(std::move(reply)), m_variable(std::move(variable)), m_value(std::move(value))
    {
    }

protected:
    bool Init(const QVariantList &) override
    {
        if (!m_variable.isEmpty())
            session()->setVariable(m_variable, m_value);
        setPkeyvalue(m_reply);
        return false;
    }

private:
    QString m_reply, m_variable, m_value;
};

TEST_F(OutputEntry, TheLineDialogsChangeTheLineTheirRepliesName)
{
    addGoods(u"G2"_s, "200", "10");
    // The goods dialog hands its choice over in the session variable and replies with nothing,
    // while the price and cost dialogs put their values in the reply itself.
    framework::registerWindow(u"getgoods"_s,
                              [] { return new LineDialog(u"getgoods"_s, {}, u"cSelgoodno"_s, u"G2"_s); });
    // The spaces count: after the Y come a number 14 characters wide and one 10 wide, here the
    // price 120 and the discount rate 80. The cost reply below has the same layout.
    framework::registerWindow(u"getprice"_s,
                              [] { return new LineDialog(u"getprice"_s, u"Y      120.0000   80.0000"_s); });
    framework::registerWindow(u"getcost"_s,
                              [] { return new LineDialog(u"getcost"_s, u"Y       70.0000   90.0000"_s); });
    sales::output *w = newSale();
    ASSERT_TRUE(w);
    typeLine(w, u"G1"_s, "1");
    using C = sales::output;
    ASSERT_TRUE(w->lineAid(0, C::ColGoodno));
    EXPECT_EQ(lines(w)->value(0, u"goodno"_s).toString().trimmed(), u"G2"_s);
    // G2 is listed at 200, so the 100 here can only be what the line already held.
    EXPECT_EQ(outputtest::detail::number(lines(w)->value(0, u"saleprice"_s)), dec("100"))
        << "the price stays from the earlier goods";
    ASSERT_TRUE(w->lineAid(0, C::ColPrice));
    EXPECT_EQ(outputtest::detail::number(lines(w)->value(0, u"saleprice"_s)), dec("120"));
    EXPECT_EQ(outputtest::detail::number(lines(w)->value(0, u"discrate"_s)), dec("80"));
    // One piece at 120 makes 120; the rate of 80 is stored on the line but not taken off the price
    // again, which would give 96.
    EXPECT_EQ(w->findChild<framework::getkey *>(u"amount"_s)->value(), u"120"_s);
    ASSERT_TRUE(w->lineAid(0, C::ColCost));
    EXPECT_EQ(outputtest::detail::number(lines(w)->value(0, u"cost"_s)), dec("70"));
    EXPECT_EQ(w->findChild<framework::getkey *>(u"costamt"_s)->value(), u"70"_s);
    // A cancelled dialog changes nothing.
    framework::registerWindow(u"getprice"_s, [] { return new LineDialog(u"getprice"_s, QString()); });
    EXPECT_FALSE(w->lineAid(0, C::ColPrice));
    EXPECT_EQ(outputtest::detail::number(lines(w)->value(0, u"saleprice"_s)), dec("120"));
    closeWindow(w);
    for (const QString &n : {u"getgoods"_s, u"getprice"_s, u"getcost"_s})
        framework::unregisterWindow(n);
}

TEST_F(OutputEntry, AWindowNotYetInThisVersionAnswersWithTheRegistrysMessage)
{
    for (const QString &name : {u"outpsfmt"_s, u"poutput"_s})
        framework::unregisterWindow(name);
    sales::output *w = openOutput();
    ASSERT_TRUE(w);
    m_ui.reset();
    click(w, cmdmenu::Search);
    click(w, cmdmenu::Print);
    const QString missing = framework::missingWindowText();
    // One message is expected for each of the two clicks. The first character is kept and the
    // blanks around the rest are cut, to match the form in which the texts are recorded.
    EXPECT_EQ(m_ui.texts(),
              (QStringList{missing.left(1) + missing.mid(1).trimmed(), missing.left(1) + missing.mid(1).trimmed()}));
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    closeWindow(w);
}

TEST_F(OutputEntry, InBarcodeModeABarcodeWinsOverTheSameTextAsACode)
{
    add(u"GOODS"_s, {{u"goodno"_s, u"G9"_s}, {u"gbarcode"_s, u"4710001"_s}, {u"listprice"_s, num("90")}});
    // The code of this goods is the same text as the barcode of G9, so one typed text fits two
    // records and only the mode decides between them.
    addGoods(u"4710001"_s, "50", "0");
    for (const auto &[mode, goods] : {std::pair{"1", u"G9"_s}, {"0", u"4710001"_s}}) {
        SCOPED_TRACE(mode);
        mark(u'1', 248, QString::fromLatin1(mode));
        sales::output *w = newSale();
        ASSERT_TRUE(w);
        typeLine(w, u"4710001"_s, "1");
        const int row = lines(w)->rowCount() - 1;
        EXPECT_EQ(lines(w)->value(row, u"goodno"_s).toString().trimmed(), goods);
        // The two prices differ, 90 against 50, so this shows that the line was filled from the
        // chosen record and did not just get its code.
        EXPECT_EQ(outputtest::detail::number(lines(w)->value(row, u"saleprice"_s)),
                  dec(goods == u"G9"_s ? "90" : "50"));
        closeWindow(w);
    }
}

} // namespace
