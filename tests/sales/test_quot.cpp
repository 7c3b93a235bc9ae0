// The quotation window driven as a user does: a new quotation with its continuous number, customer and lines,
// the save and its figures, the copy of another quotation while editing, the delete; typed numbers and two
// windows typing the same one; the copy and print dialogs.

#include "quotfixture.h"

#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/reportoutput.h"
#include "report/document.h"
#include "runtime/activitylog.h"
#include "runtime/env.h"
#include "support/activitylogrows.h"

#include "documents/bulkfilldialog.h"
#include "documents/qtycalculator.h"
#include "runtime/tables.h"
#include "sales/pquot.h"
#include "sales/quotdialogs.h"
#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace quottest {
namespace {

using framework::cmdmenu;
using sales::QuotWindow;

class QuotWindowTest : public QuotTest
{
protected:
    // The lines typed into the grid, each goods, quantity and price.
    void typeLines(QuotWindow *w, const QList<std::tuple<QString, QString, QString>> &lines)
    {
        framework::sgrid *g = w->browse()->grid1();
        int row = 0;
        for (const auto &[goods, qty, price] : lines) {
            if (row > 0)
                w->browse()->appendRow();
            // Passing through the number cell numbers the line.
            g->setFocus(Qt::OtherFocusReason);
            g->activateCell(row, QuotWindow::ColLineNo);
            masterstest::typeCell(g, row, QuotWindow::ColGoods, goods);
            masterstest::typeCell(g, row, QuotWindow::ColQty, qty);
            masterstest::typeCell(g, row, QuotWindow::ColPrice, price);
            ++row;
        }
    }
    void enterCustomer(QuotWindow *w, const QString &code)
    {
        testsupport::retype(w->customerBox()->text1(), code, testsupport::Reach::Focus);
        ASSERT_TRUE(w->customerBox()->valid());
    }
    std::string unchanged()
    {
        return stored(u"GOODS"_s, {u"goodno"_s, u"quantity"_s, u"lastout"_s}) + "|" +
               stored(u"DGOODS"_s, {u"goodno"_s, u"stno"_s, u"quantity"_s}) + "|" +
               stored(u"CTM"_s, {u"ctmno"_s, u"usecredit"_s});
    }
};

TEST_F(QuotWindowTest, NewSaveEditCopyAndDeleteAsAUser)
{
    addQuotation(u"Q80001"_s, u"C002"_s, QDate(2026, 2, 1), {{u"G2"_s, u"2"_s, u"20"_s}, {u"G3"_s, u"1"_s, u"30"_s}},
                 {{u"vaidity"_s, u"一個月"_s}, {u"amount"_s, dec(u"70"_s)}});
    const std::string before = unchanged();
    QuotWindow *w = openQuot();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"客戶報價管理系統"_s);
    EXPECT_EQ(w->header()->text(u"quotno"_s), u"Q80001"_s);

    w->toolbar()->click(cmdmenu::New);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"Q00001"_s);
    EXPECT_FALSE(w->numberBox()->isEnabled());
    EXPECT_EQ(plain(w->header()->number(u"taxmark"_s)), u"1"_s);
    EXPECT_EQ(w->header()->text(u"curtype"_s), u"NTD"_s);
    // The number box takes no entry: New starts at the date box, which takes the working date as it is entered.
    EXPECT_TRUE(w->box(u"datadate"_s)->hasFocus());
    EXPECT_EQ(w->header()->date(u"datadate"_s), QDate(2026, 3, 14));
    enterCustomer(w, u"C001"_s);
    EXPECT_EQ(w->box(u"addresss"_s)->text(), u"台北市一路1號"_s);
    EXPECT_EQ(w->box(u"payment"_s)->text(), u"月結 30天期票,結帳日:25"_s);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"Q00001"_s);
    EXPECT_EQ(w->findChild<QLineEdit *>(u"ctmname"_s)->text(), u"大華公司"_s);
    typeLines(w, {{u"G1"_s, u"1"_s, u"10"_s}, {u"G2"_s, u"1"_s, u"10"_s}, {u"G3"_s, u"1"_s, u"10"_s}});
    EXPECT_EQ(w->box(u"amount"_s)->text(), u"30"_s);
    EXPECT_EQ(w->box(u"tax"_s)->text(), u"2"_s);

    ui.answer({runtime::AnswerNo});
    w->toolbar()->click(cmdmenu::Save);
    ASSERT_EQ(ui.texts().last(), u"Y存檔完畢!是否繼續"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(stored(u"QUOT"_s, {u"quotno"_s, u"ctmno"_s, u"amount"_s, u"tax"_s, u"tamount"_s, u"totcost"_s,
                                 u"totprofit"_s, u"prate"_s, u"datadate"_s}),
              "Q80001:C002:70:0:0:0:0:0:2026-02-01 Q00001:C001:30:2:32:12:18:0.6:2026-03-14");
    EXPECT_EQ(stored(u"QITEM"_s, {u"quotno"_s, u"line_no"_s, u"goodno"_s, u"taxamt"_s, u"cost"_s, u"profit"_s}),
              "Q80001:1:G2:0:0:0 Q80001:2:G3:0:0:0 Q00001:1:G1:0:4:6 Q00001:2:G2:1:4:6 Q00001:3:G3:1:4:6");
    EXPECT_EQ(db().scalar(u"SELECT quoseqno FROM STSEQNO"_s).toString().trimmed(), u"Q00001"_s);
    EXPECT_EQ(unchanged(), before);

    // Editing: the copy of another quotation keeps the number.
    w->toolbar()->click(cmdmenu::Edit);
    testsupport::whenOpen(u"quotadd"_s, [](framework::stdforms *d) {
        auto *dialog = static_cast<sales::quotadd *>(d);
        testsupport::retype(dialog->numberBox()->text1(), u"Q80001"_s, testsupport::Reach::Focus);
        dialog->ok();
    });
    w->copyOlder();
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"Q00001"_s);
    EXPECT_EQ(w->header()->text(u"ctmno"_s), u"C002"_s);
    ui.answer({runtime::AnswerNo});
    w->toolbar()->click(cmdmenu::Save);
    EXPECT_EQ(stored(u"QUOT"_s, {u"quotno"_s, u"ctmno"_s, u"vaidity"_s, u"amount"_s}),
              "Q80001:C002:一個月:70 Q00001:C002:一個月:70");
    EXPECT_EQ(stored(u"QITEM"_s, {u"quotno"_s, u"line_no"_s, u"goodno"_s, u"ctmno"_s}),
              "Q80001:1:G2:C002 Q80001:2:G3:C002 Q00001:1:G2:C002 Q00001:2:G3:C002");

    // Delete: the question, then header and lines are gone.
    ui.answer({runtime::AnswerYes});
    w->toolbar()->click(cmdmenu::Delete);
    EXPECT_TRUE(ui.texts().last().contains(u"是否確定刪除?"_s));
    EXPECT_EQ(stored(u"QUOT"_s, {u"quotno"_s}), "Q80001");
    EXPECT_EQ(stored(u"QITEM"_s, {u"quotno"_s}), "Q80001 Q80001");
    EXPECT_EQ(unchanged(), before);
}

// With the activity log on, a quotation's New, save and delete write no rows of their own (the opening does).
TEST_F(QuotWindowTest, SaveAndDeleteWriteNoLogRows)
{
    mark(u'1', 104, u"1"_s);
    ASSERT_TRUE(runtime::Crtqvlog());
    QuotWindow *w = openQuot();
    const QStringList opened = testsupport::activityLogColumn("cmdname");
    EXPECT_FALSE(opened.isEmpty());
    w->toolbar()->click(cmdmenu::New);
    enterCustomer(w, u"C002"_s);
    typeLines(w, {{u"G1"_s, u"1"_s, u"10"_s}});
    ui.answer({runtime::AnswerNo});
    w->toolbar()->click(cmdmenu::Save);
    ASSERT_EQ(stored(u"QUOT"_s, {u"quotno"_s}), "Q00001");
    ui.answer({runtime::AnswerYes});
    w->toolbar()->click(cmdmenu::Delete);
    EXPECT_EQ(stored(u"QUOT"_s, {u"quotno"_s}), "");
    EXPECT_EQ(testsupport::activityLogColumn("cmdname"), opened);
}

// Yes after a new quotation's save starts the next one with its defaults and the next preview number; Yes after
// an edit edits again; Undo leaves nothing behind.
TEST_F(QuotWindowTest, ContinueAfterSaveAndUndo)
{
    QuotWindow *w = openQuot();
    w->toolbar()->click(cmdmenu::New);
    enterCustomer(w, u"C002"_s);
    typeLines(w, {{u"G2"_s, u"0"_s, u"20"_s}});
    ui.answer({runtime::AnswerYes});
    w->toolbar()->click(cmdmenu::Save);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"Q00002"_s);
    EXPECT_EQ(w->header()->text(u"curtype"_s), u"NTD"_s);
    EXPECT_EQ(w->header()->text(u"ctmno"_s), QString());
    // A line of quantity 0 is kept.
    EXPECT_EQ(stored(u"QITEM"_s, {u"quotno"_s, u"goodno"_s, u"tradeqty"_s}), "Q00001:G2:0");
    w->toolbar()->click(cmdmenu::Undo);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(stored(u"QUOT"_s, {u"quotno"_s}), "Q00001");
    EXPECT_EQ(w->header()->text(u"quotno"_s), u"Q00001"_s);
    w->toolbar()->click(cmdmenu::Edit);
    ui.answer({runtime::AnswerYes});
    w->toolbar()->click(cmdmenu::Save);
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
    EXPECT_EQ(w->header()->text(u"quotno"_s), u"Q00001"_s);
}

// Typed numbers: a blank number is refused; two windows typing the same new number: the second save fails
// inside its transaction and keeps what was entered.
TEST_F(QuotWindowTest, TypedNumbersBlankAndTakenMeanwhile)
{
    mark(u'1', 247, u"1"_s);
    QuotWindow *a = openQuot();
    a->toolbar()->click(cmdmenu::New);
    EXPECT_TRUE(a->numberBox()->isEnabled());
    a->toolbar()->click(cmdmenu::Save);
    EXPECT_EQ(ui.texts().last(), u"S報價單號無法為空白,故不可存檔"_s);
    EXPECT_EQ(a->pcondflag(), framework::CondAdding);
    a->toolbar()->click(cmdmenu::Undo);

    auto *b = new QuotWindow;
    m_windows.push_back(b);
    ASSERT_TRUE(b->open({14, 65}));
    for (QuotWindow *w : {a, b}) {
        gridtest::activate(w);
        w->toolbar()->click(cmdmenu::New);
        testsupport::retype(w->numberBox()->text1(), u"T100"_s, testsupport::Reach::Focus);
        ASSERT_TRUE(w->numberBox()->valid());
        typeLines(w, {{u"G1"_s, u"2"_s, u"10"_s}});
    }
    gridtest::activate(a);
    ui.answer({runtime::AnswerNo});
    a->toolbar()->click(cmdmenu::Save);
    EXPECT_EQ(ui.texts().last(), u"Y存檔完畢!是否繼續"_s);
    gridtest::activate(b);
    b->toolbar()->click(cmdmenu::Save);
    EXPECT_EQ(ui.texts().last(), u"W此編號已存在檔內"_s);
    EXPECT_EQ(stored(u"QUOT"_s, {u"quotno"_s, u"amount"_s}), "T100:20");
    EXPECT_EQ(stored(u"QITEM"_s, {u"quotno"_s, u"goodno"_s}), "T100:G1");
    // The entries stay for the user to correct.
    EXPECT_EQ(b->pcondflag(), framework::CondAdding);
    EXPECT_EQ(b->lines()->rowCount(), 1);
    EXPECT_EQ(b->lines()->text(u"goodno"_s), u"G1"_s);

    // While typing, a number on file is refused.
    b->toolbar()->click(cmdmenu::Undo);
    b->toolbar()->click(cmdmenu::New);
    testsupport::retype(b->numberBox()->text1(), u"T100"_s, testsupport::Reach::Focus);
    EXPECT_FALSE(b->numberBox()->valid());
    EXPECT_TRUE(ui.texts().last().contains(u"此編號已存在檔內"_s));
}

// Without the cost right the cost boxes and columns are hidden, but the save still stores cost and margin; the
// salesperson list writes the code and shows the name.
TEST_F(QuotWindowTest, WithoutTheCostRight)
{
    add(u"SALES"_s, {{u"salesno"_s, u"S1"_s}, {u"salesname"_s, u"王業務"_s}});
    mark(u'1', 40, u"1"_s);
    runtime::env()._xcostmark = u"0"_s;
    QuotWindow *w = openQuot();
    EXPECT_FALSE(w->costsShown());
    EXPECT_EQ(w->browse()->model()->columnCount(), 7);
    EXPECT_FALSE(w->findChild<framework::getkey *>(u"gettotcost"_s)->isVisible());
    EXPECT_FALSE(w->findChild<framework::getkey *>(u"getprate"_s)->isVisible());
    w->toolbar()->click(cmdmenu::New);
    auto *sales = w->findChild<framework::combo *>(u"salesno"_s);
    sales->setValue(u"S1"_s);
    EXPECT_EQ(w->header()->text(u"salesno"_s), u"S1"_s);
    EXPECT_EQ(w->findChild<QLineEdit *>(u"salesname"_s)->text(), u"王業務"_s);
    enterCustomer(w, u"C002"_s);
    typeLines(w, {{u"G1"_s, u"2"_s, u"10"_s}});
    ui.answer({runtime::AnswerNo});
    w->toolbar()->click(cmdmenu::Save);
    EXPECT_EQ(stored(u"QUOT"_s, {u"salesno"_s, u"amount"_s, u"totcost"_s, u"totprofit"_s, u"prate"_s}),
              "S1:20:8:12:0.6");
    EXPECT_EQ(stored(u"QITEM"_s, {u"cost"_s, u"profit"_s}), "4:6");
    runtime::env()._xcostmark.clear();
}

// The header boxes' own work: the document discount of price mode 4, the rate of a chosen currency, "#2", the
// conversion of tax-included prices.
TEST_F(QuotWindowTest, HeaderBoxes)
{
    mark(u'1', 245, u"4"_s);
    mark(u'1', 274, u"1"_s);
    mark(u'1', 278, u"1"_s);
    mark(u'1', 251, u"2"_s);
    runtime::Settings::instance().setMark(u'2', 121, 1, u"1"_s);
    add(u"CURRENCY"_s, {{u"curtype"_s, u"USD"_s}, {u"exrate"_s, dec(u"30.5"_s)}});
    addQuotation(u"Q50001"_s, u"C001"_s, QDate(2026, 1, 9),
                 {{u"G1"_s, u"1"_s, u"0"_s}, {u"G2"_s, u"1"_s, u"0"_s}, {u"G3"_s, u"2"_s, u"11"_s}},
                 {{u"taxmark"_s, dec(u"1"_s)}, {u"taxrate"_s, dec(u"5"_s)}});
    QuotWindow *w = openQuot();
    EXPECT_TRUE(w->findChild<framework::getkey *>(u"getdiscrate"_s)->isVisibleTo(w));
    EXPECT_TRUE(w->ownButton(u"pricebtn"_s)->isVisibleTo(w));
    w->toolbar()->click(cmdmenu::Edit);
    testsupport::retype(w->box(u"discrate"_s), u"90"_s, testsupport::Reach::Focus);
    w->leaveDiscount();
    // Level 3: 8 × 90 %; a level price of 0 gives 0; a line with a price keeps it.
    EXPECT_EQ(stored(u"QITEM"_s, {u"saleprice"_s}), "0 0 11");
    std::vector<std::string> prices;
    for (bool more = w->lines()->first(); more; more = w->lines()->next())
        prices.push_back(plain(w->lines()->number(u"saleprice"_s)).toStdString());
    EXPECT_EQ(prices, (std::vector<std::string>{"7.2", "0", "11"}));
    EXPECT_EQ(plain(w->header()->number(u"amount"_s)), u"29"_s);

    // A rate that is not 0 stays; a rate of 0 takes the chosen currency's.
    w->header()->setValue(u"exrate"_s, dec(u"1"_s));
    w->findChild<framework::combo *>(u"curtype"_s)->setValue(u"USD"_s);
    EXPECT_EQ(plain(w->header()->number(u"exrate"_s)), u"1"_s);
    w->findChild<framework::combo *>(u"curtype"_s)->setValue(u"NTD"_s);
    w->header()->setValue(u"exrate"_s, dec(u"0"_s));
    w->findChild<framework::combo *>(u"curtype"_s)->setValue(u"USD"_s);
    EXPECT_EQ(plain(w->header()->number(u"exrate"_s)), u"30.5"_s);

    testsupport::retype(w->box(u"addresss"_s), u"#2"_s, testsupport::Reach::Focus);
    w->leaveAddress();
    EXPECT_EQ(w->header()->text(u"addresss"_s), u"台北市二路2號"_s);

    // 7.2 + 0 + 22 = 29.2 with tax: prices without tax, the difference as the tax, the total kept.
    w->priceConversion();
    prices.clear();
    for (bool more = w->lines()->first(); more; more = w->lines()->next())
        prices.push_back(plain(w->lines()->number(u"saleprice"_s)).toStdString());
    EXPECT_EQ(prices, (std::vector<std::string>{"6.86", "0", "10.48"}));
    EXPECT_EQ(plain(w->header()->number(u"amount"_s)), u"28"_s);
    EXPECT_EQ(plain(w->header()->number(u"tamount"_s)), u"29"_s);
    EXPECT_EQ(plain(w->header()->number(u"taxmark"_s)), u"1"_s);
}

// A dialog of another area stood in for: it records what the quotation window handed it and answers.
class DialogStandIn : public framework::stdforms
{
public:
    DialogStandIn(const QString &name, std::function<QString(framework::stdforms *opener)> answer)
        : stdforms(name), m_answer(std::move(answer))
    {
    }

protected:
    bool Init(const QVariantList &) override
    {
        setPkeyvalue(m_answer(opener()));
        release();
        return true;
    }

private:
    std::function<QString(framework::stdforms *)> m_answer;
};

// The line dialogs: what the window hands them and how it reads their fixed-width replies; outside adding and
// editing the quantity calculator only shows.
TEST_F(QuotWindowTest, LineDialogReplies)
{
    addQuotation(u"Q60001"_s, u"C001"_s, QDate(2026, 1, 9), {{u"G1"_s, u"1"_s, u"8.5"_s}});
    QString handed;
    auto reg = [](const QString &name, std::function<QString(framework::stdforms *)> answer) {
        framework::registerWindow(name, [name, answer] { return new DialogStandIn(name, answer); });
    };
    reg(u"getqtqty"_s, [&handed](framework::stdforms *o) {
        handed = o->session()->variable(u"cQtgoodno"_s).toString();
        return u"Y"_s + u"12.000"_s.rightJustified(13) + u"1.000"_s.rightJustified(13) + u"2.000"_s.rightJustified(13) +
               u"0.000"_s.rightJustified(13) + u"10.0000"_s.rightJustified(10) + u"1.0000"_s.rightJustified(10);
    });
    reg(u"getcqpri"_s, [](framework::stdforms *) {
        return u"Y"_s + u"9.5000"_s.rightJustified(14) + u"95.0000"_s.rightJustified(10);
    });
    reg(u"getcost"_s, [](framework::stdforms *) {
        return u"Y"_s + u"3.2500"_s.rightJustified(14) + u"80.0000"_s.rightJustified(10);
    });
    QString pickedPrice = u"0"_s;
    reg(u"lookcqpri"_s, [&pickedPrice](framework::stdforms *o) {
        if (pickedPrice.isEmpty())
            return u"NOSHOW"_s;
        o->session()->setVariable(u"nSaleprice"_s, dec(pickedPrice));
        return u"Y"_s + (pickedPrice + u".0000"_s).rightJustified(14);
    });

    QuotWindow *w = openQuot();
    // Browsing: the calculator shows the line and changes nothing.
    w->cellRightClick(0, QuotWindow::ColQty);
    EXPECT_EQ(handed.size(), 105);
    EXPECT_TRUE(handed.startsWith(u"G1"_s));
    EXPECT_TRUE(handed.endsWith(u"2"_s));
    EXPECT_EQ(plain(w->lines()->number(u"tradeqty"_s)), u"1"_s);

    w->toolbar()->click(cmdmenu::Edit);
    w->cellRightClick(0, QuotWindow::ColQty);
    EXPECT_TRUE(handed.endsWith(u"3"_s));
    EXPECT_EQ(plain(w->lines()->number(u"tradeqty"_s)), u"12"_s);
    EXPECT_EQ(plain(w->lines()->number(u"pqty1"_s)), u"1"_s);
    EXPECT_EQ(plain(w->lines()->number(u"pquan1"_s)), u"10"_s);
    EXPECT_EQ(plain(w->header()->number(u"amount"_s)), u"102"_s);
    w->cellRightClick(0, QuotWindow::ColPrice);
    EXPECT_EQ(plain(w->lines()->number(u"saleprice"_s)), u"9.5"_s);
    EXPECT_EQ(plain(w->lines()->number(u"discrate"_s)), u"95"_s);
    EXPECT_EQ(plain(w->header()->number(u"amount"_s)), u"114"_s);
    w->cellRightClick(0, QuotWindow::ColCost);
    EXPECT_EQ(plain(w->lines()->number(u"cost"_s)), u"3.25"_s);
    EXPECT_EQ(plain(w->lines()->number(u"profit"_s)), u"6.25"_s);
    EXPECT_EQ(w->session()->variable(u"lcGoodno"_s).toString(), u"G1"_s.leftJustified(20));
    // A picked recent price of 0 is taken; quitting the list leaves the price.
    w->cellDoubleClick(0, QuotWindow::ColPrice);
    EXPECT_EQ(plain(w->lines()->number(u"saleprice"_s)), u"0"_s);
    w->lines()->setValue(u"saleprice"_s, dec(u"7"_s));
    pickedPrice.clear();
    w->cellDoubleClick(0, QuotWindow::ColPrice);
    EXPECT_EQ(plain(w->lines()->number(u"saleprice"_s)), u"7"_s);
    for (const QString &n : {u"getqtqty"_s, u"getcqpri"_s, u"getcost"_s, u"lookcqpri"_s})
        framework::unregisterWindow(n);
}

// The copy dialog refuses a number that is not on file and answers empty on quit; the print window works
// with the quotation window's rights.
TEST_F(QuotWindowTest, CopyDialogAndPrintRights)
{
    addQuotation(u"Q80001"_s, u"C002"_s, QDate(2026, 2, 1), {{u"G2"_s, u"2"_s, u"20"_s}});
    QuotWindow *w = openQuot();
    w->setPuserright(u"1111101111"_s);
    testsupport::whenOpen(u"quotadd"_s, [this](framework::stdforms *d) {
        auto *dialog = static_cast<sales::quotadd *>(d);
        testsupport::retype(dialog->numberBox()->text1(), u"NOPE"_s, testsupport::Reach::Focus);
        EXPECT_FALSE(dialog->numberBox()->valid());
        EXPECT_TRUE(ui.texts().last().contains(u"此資料不在檔內"_s));
        dialog->quit();
    });
    EXPECT_EQ(framework::callWindow(u"quotadd"_s, {}, w), QString());
    QString rights;
    testsupport::whenOpen(u"pquot"_s, [&rights](framework::stdforms *d) {
        rights = d->puserright();
        d->release();
    });
    w->printDocument();
    EXPECT_EQ(rights, u"1111101111"_s);
    // A dialog of this version's missing windows answers with the registry's message; nothing moves. (Other
    // tests of this program register the sales windows' query dialogs: taken away again here.)
    framework::unregisterWindow(u"quosfmt"_s);
    w->searchDocument();
    EXPECT_EQ(ui.texts().last(), framework::missingWindowText());
    EXPECT_EQ(w->header()->text(u"quotno"_s), u"Q80001"_s);
}

// The print table of the general layout is filled to whole pages; the photo layout never is; a customer not
// on file prints blanks.
TEST_F(QuotWindowTest, PrintTableFillAndValues)
{
    QList<std::tuple<QString, QString, QString>> lines;
    for (int i = 0; i < 16; ++i)
        lines.append({u"G1"_s, u"1"_s, u"10"_s});
    addQuotation(u"Q70001"_s, u"C999"_s, QDate(2026, 2, 1), lines, {{u"salesno"_s, u"S1"_s}});
    runtime::Settings::instance().setMark(u'3', 37, 2, u"15"_s);
    QuotWindow *w = openQuot();
    struct Row
    {
        int type;
        const char *fill;
        int rows;
        const char *layout;
    };
    for (const Row &r : {Row{1, "15", 30, "rpquot"}, Row{2, "15", 16, "rpquotf"}, Row{1, "00", 16, "rpquot"},
                         Row{1, "  ", 16, "rpquot"}}) {
        runtime::Settings::instance().setMark(u'3', 37, 2, QString::fromUtf8(r.fill));
        std::optional<sales::QuotationPrint> p = sales::buildQuotationPrint(*w->session(), r.type);
        ASSERT_TRUE(p);
        engine::Cursor *t = w->session()->cursor(p->alias);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->rowCount(), r.rows) << r.type << r.fill;
        EXPECT_EQ(p->layout.toStdString(), r.layout);
        if (r.rows == 30) {
            int n = 0;
            for (bool more = t->first(); more && n < 16; more = t->next())
                ++n;
            EXPECT_EQ(t->text(u"goodno"_s), u"***以下空白***"_s);
        }
        EXPECT_EQ(p->values.value(u"cQuotno"_s).toString().trimmed(), u"Q70001"_s);
        EXPECT_EQ(p->values.value(u"cCtmname"_s).toString(), QString(20, u' '));
        EXPECT_EQ(p->values.value(u"cSalesname"_s).toString(), QString(10, u' '));
        EXPECT_EQ(p->values.value(u"nPtype"_s).toInt(), r.type);
        runtime::erasetemp(*w->session(), p->file);
    }
}

// Both shipped layouts run over the print table with the window's values: lines, the end marker, the totals.
TEST_F(QuotWindowTest, ShippedLayoutsPrintTheQuotation)
{
    QDir().mkpath(m_program.filePath(u"rpt"_s));
    for (const QString &f : {u"rpquot.json"_s, u"rpquotf.json"_s})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + f, m_program.filePath(u"rpt/"_s + f)));
    addQuotation(u"Q70002"_s, u"C001"_s, QDate(2026, 2, 1), {{u"G1"_s, u"3"_s, u"10"_s}, {u"G2"_s, u"1"_s, u"20"_s}},
                 {{u"amount"_s, dec(u"50"_s)}, {u"tax"_s, dec(u"3"_s)}, {u"tamount"_s, dec(u"53"_s)}});
    runtime::Settings::instance().setMark(u'3', 37, 2, u"05"_s);
    QuotWindow *w = openQuot();
    for (int type : {1, 2}) {
        std::optional<sales::QuotationPrint> p = sales::buildQuotationPrint(*w->session(), type);
        ASSERT_TRUE(p);
        const std::optional<report::Layout> layout = framework::openLayout(p->layout);
        ASSERT_TRUE(layout) << p->layout.toStdString() << " " << ui.texts().join(u' ').toStdString();
        framework::ReportCall call{w, w->session(), p->alias, p->values};
        const std::optional<report::Document> doc = framework::runLayout(call, *layout);
        ASSERT_TRUE(doc) << ui.texts().join(u' ').toStdString();
        QStringList texts;
        for (const report::Page &page : doc->pages)
            for (const report::PageItem &item : page.items)
                texts << item.text;
        const QString all = texts.join(u'|');
        EXPECT_TRUE(all.contains(u"貨品G1"_s)) << type;
        EXPECT_TRUE(all.contains(u"大華公司"_s)) << type;
        EXPECT_TRUE(all.contains(u"53"_s)) << type;
        EXPECT_EQ(all.contains(u"***以下空白***"_s), type == 1);
        runtime::erasetemp(*w->session(), p->file);
    }
}

// The quotation lines through the real line dialogs: a right click on the quantity opens the quotation
// calculator, whose make-up goes into the line; the bulk fill appends a ticked goods at its list price and
// moving-average cost, then the reserve of blank lines; the save keeps the two lines of goods.
TEST_F(QuotWindowTest, TheRealCalculatorAndBulkFillFillTheLines)
{
    sales::registerLineAidWindows();
    sales::registerGoodsPickWindows();
    addQuotation(u"Q90001"_s, u"C001"_s, QDate(2026, 3, 1), {{u"G1"_s, u"1"_s, u"10"_s}});
    QuotWindow *w = openQuot();
    ASSERT_TRUE(w);
    w->toolbar()->click(cmdmenu::Edit);
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);

    QString caption;
    testsupport::whenOpen(u"getqtqty"_s, [&caption](framework::stdforms *d) {
        auto *c = static_cast<documents::QtyCalculator *>(d);
        caption = c->caption();
        testsupport::retype(c->box(u"pqty2"_s), u"3"_s, testsupport::Reach::Focus);
        testsupport::retype(c->box(u"pquan2"_s), u"4"_s, testsupport::Reach::Focus);
        c->buttons().confirm->click();
    });
    w->cellRightClick(0, QuotWindow::ColQty);
    EXPECT_EQ(caption, u"報價數量計算"_s);
    EXPECT_EQ(plain(w->lines()->number(u"tradeqty"_s)), u"12"_s);
    EXPECT_EQ(plain(w->lines()->number(u"pqty2"_s)), u"3"_s);
    EXPECT_EQ(plain(w->lines()->number(u"pquan2"_s)), u"4"_s);
    EXPECT_EQ(plain(w->header()->number(u"amount"_s)), u"120"_s);

    testsupport::whenClassShown<documents::goodadd>([](documents::goodadd *g) {
        EXPECT_FALSE(g->salesDialog());
        g->activateWindow();
        QApplication::setActiveWindow(g);
        g->fill();
        ASSERT_EQ(g->grid()->model()->rowCount(), 3);
        QAbstractItemModel *m = g->grid()->model();
        ASSERT_TRUE(m->setData(m->index(1, 0), Qt::Checked, Qt::CheckStateRole));
        gridtest::typeCell(g->grid(), 1, 4, u"2"_s);
        g->ok();
    });
    w->findChild<QPushButton *>(u"bulkbtn"_s)->click();
    QCoreApplication::processEvents(); // the form's refresh
    EXPECT_EQ(w->browse()->model()->rowCount(), 2 + 20) << "two lines of goods and the reserve of twenty";
    ASSERT_TRUE(w->lines()->goPosition(1));
    EXPECT_EQ(w->lines()->text(u"goodno"_s).trimmed(), u"G2"_s);
    EXPECT_EQ(plain(w->lines()->number(u"saleprice"_s)), u"20"_s);
    EXPECT_EQ(plain(w->lines()->number(u"cost"_s)), u"6"_s);
    EXPECT_EQ(plain(w->header()->number(u"amount"_s)), u"160"_s);

    ui.answer({runtime::AnswerNo});
    w->toolbar()->click(cmdmenu::Save);
    EXPECT_EQ(stored(u"QITEM"_s, {u"quotno"_s, u"line_no"_s, u"goodno"_s, u"tradeqty"_s, u"saleprice"_s}),
              "Q90001:1:G1:12:10 Q90001:2:G2:2:20");
    EXPECT_EQ(stored(u"QUOT"_s, {u"quotno"_s, u"amount"_s}), "Q90001:160");
}

} // namespace
} // namespace quottest
