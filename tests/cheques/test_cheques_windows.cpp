// The payable side of the notes windows and the bank account window, by keys: the payee that the supplier box
// rewrites, the print opened with the number; an account code repeated or blank refused, the currency's rate taken
// only into a rate of 0, the query window's code shown.

#include "chequesfixture.h"

#include "cheques/account.h"
#include "cheques/checkin.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/fpointer.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "masters/browsegrids.h"
#include "runtime/dates.h"
#include "support/whenopen.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace chequestest {
namespace {

using testsupport::enter;

QLineEdit *box(framework::stdforms *w, const QString &field)
{
    return w->findChild<framework::getkey *>(u"get"_s + field)->text1();
}

// A stand-in of the payable cheque print: records what it was opened with.
class PrintStandIn : public framework::stdforms
{
public:
    static inline QVariantList opened;
    PrintStandIn() : stdforms(u"pcheckout"_s) {}

protected:
    bool Init(const QVariantList &args) override
    {
        opened = args;
        release();
        return true;
    }
};

using ChequeWindows = ChequesTest;

TEST_F(ChequeWindows, ThePayablesSupplierBoxRewritesThePayeeAndPrintTakesTheNumber)
{
    framework::registerWindow(u"pcheckout"_s, [] { return new PrintStandIn; });
    auto *w = testsupport::openFromMenu<cheques::NotesWindow>(u"mmenu"_s, u"應付票據處理系統"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"應付票據處理"_s);
    EXPECT_EQ(w->stateBox()->button(3)->text(), u"作廢"_s);

    testsupport::alt('A');
    ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey1"_s));
    enter(u"P1"_s);
    // The date issued takes the working date when entered empty.
    testsupport::click(box(w, u"datadate"_s));
    EXPECT_EQ(box(w, u"datadate"_s)->text(), runtime::dtoc(QDate(2025, 3, 15)));
    testsupport::retype(box(w, u"chksname"_s), u"某某人"_s);
    testsupport::key(Qt::Key_Return);
    // Passing through the supplier box puts its name, cut to 40 bytes, over the typed payee.
    testsupport::retype(w->partnerBox()->text1(), u"V001"_s);
    testsupport::key(Qt::Key_Return);
    const QString cut = u"甲乙丙丁戊己庚辛壬癸甲乙丙丁戊己庚辛壬癸"_s;
    EXPECT_EQ(w->partnerNameBox()->text(), cut + u"甲乙丙"_s);
    EXPECT_EQ(box(w, u"chksname"_s)->text(), cut);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"CHECKOUT"_s, {u"checkno"_s, u"cashino"_s, u"supno"_s, u"chksname"_s, u"outchk"_s}),
              "P1:0000:V001:" + cut.toStdString() + ":1");

    testsupport::click(w->toolbar()->button(framework::cmdmenu::Print));
    ASSERT_EQ(PrintStandIn::opened.size(), 1);
    EXPECT_EQ(PrintStandIn::opened.first().toString().trimmed(), u"P1"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
}

TEST_F(ChequeWindows, AnAccountCodeRepeatedOrBlankIsRefusedAndARateOfZeroTakesTheCurrencys)
{
    add(u"CURRENCY"_s, {{u"curtype"_s, u"USD"_s}, {u"exrate"_s, num("30.5")}});
    auto *w = testsupport::openFromMenu<cheques::account>(u"mmenu"_s, u"銀行基本資料建立"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"銀行基本資料管理系統"_s);
    EXPECT_FALSE(w->toolbar()->button(framework::cmdmenu::Print)->isVisible());

    testsupport::alt('A');
    ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey1"_s));
    enter(u"A1"_s);
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"此編號已存在檔內"_s);
    testsupport::retype(w->codeBox()->text1(), u"A2"_s);
    testsupport::key(Qt::Key_Return);
    testsupport::retype(box(w, u"accname"_s), u"第一銀行"_s);
    testsupport::key(Qt::Key_Return);
    // A rate of 0 takes the currency's; a rate typed since stays when the currency is chosen again.
    testsupport::retype(w->currencyBox()->lineEdit(), u"USD"_s);
    testsupport::key(Qt::Key_Tab);
    EXPECT_EQ(testsupport::plainNumber(box(w, u"exrate"_s)->text()), u"30.5"_s);
    testsupport::retype(box(w, u"exrate"_s), u"31"_s);
    testsupport::key(Qt::Key_Return);
    testsupport::retype(w->currencyBox()->lineEdit(), u"USD"_s);
    testsupport::key(Qt::Key_Tab);
    EXPECT_EQ(testsupport::plainNumber(box(w, u"exrate"_s)->text()), u"31"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"ACCOUNT"_s, {u"accno"_s, u"accname"_s, u"curtype"_s, u"exrate"_s}),
              "A1:台灣銀行::0 A2:第一銀行:USD:31");

    // The query window's code shows that account.
    testsupport::answerSearch(u"A1"_s);
    testsupport::alt('R');
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"A1"_s);

    // The browse list over every account, sorted by code: the account chosen there is shown.
    QStringList sorts;
    // The browse grid keeps the masters' form-set name: it is told by its class.
    testsupport::whenShown([] { return testsupport::shownWindow<masters::lookbrs>(); },
                           [&](QWidget *b) {
                               auto *list = qobject_cast<masters::lookbrs *>(b);
                               for (int i = 0; i < list->sortBox()->count(); ++i)
                                   sorts << list->sortBox()->itemText(i);
                               // A click and a double-click on the second account's number take its code.
                               QAbstractItemView *grid = list->showgrid1()->grid1();
                               const QPoint at = grid->visualRect(grid->model()->index(1, 1)).center();
                               QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
                               QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
                           },
                           u"lookaccountbrs"_s);
    testsupport::click(w->pointer()->button(framework::fpointer::Browse));
    EXPECT_EQ(sorts.join(u' '), u"帳戶代號 帳號 類別 銀行全稱 銀行簡稱 科目代號 銀行地址 電話"_s);
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"A2"_s);

    // A blank code is refused at the save, the entries kept.
    ASSERT_TRUE(testsupport::activate(w));
    const int before = boxes.count();
    testsupport::alt('A');
    ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey1"_s));
    testsupport::retype(box(w, u"accname"_s), u"無代號"_s);
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(before + 1));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"帳戶代號無法為空白,故不可存檔"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(box(w, u"accname"_s)->text(), u"無代號"_s);
    EXPECT_EQ(stored(u"ACCOUNT"_s, {u"accno"_s, u"accname"_s}), "A1:台灣銀行 A2:第一銀行");
}

// lookaccountbrs from the account window's browse button: a double-click on any of its eight columns chooses that
// row's account, which the window then shows.
TEST_F(ChequeWindows, ADoubleClickOnAnyColumnOfTheAccountBrowseChoosesTheAccount)
{
    add(u"ACCOUNT"_s, {{u"accno"_s, u"A2"_s}, {u"accname"_s, u"第一銀行"_s}, {u"tel"_s, u"02-1234"_s}});
    add(u"ACCOUNT"_s, {{u"accno"_s, u"A3"_s}, {u"accname"_s, u"土地銀行"_s}});
    auto *w = testsupport::openFromMenu<cheques::account>(u"mmenu"_s, u"銀行基本資料建立"_s);
    ASSERT_TRUE(w);
    for (int column = 0; column < 8; ++column) {
        SCOPED_TRACE(column);
        // Rows 1 and 2 in turn, so each choice moves the window.
        const int row = 1 + column % 2;
        testsupport::whenShown([] { return testsupport::shownWindow<masters::lookbrs>(); },
                               [&](QWidget *b) {
                                   auto *list = qobject_cast<masters::lookbrs *>(b);
                                   testsupport::chooseByDoubleClick(list, list->showgrid1(), row, column);
                               },
                               u"lookaccountbrs"_s);
        testsupport::click(w->pointer()->button(framework::fpointer::Browse));
        EXPECT_EQ(w->codeBox()->value().trimmed(), row == 1 ? u"A2"_s : u"A3"_s);
        ASSERT_TRUE(testsupport::activate(w));
    }
}

} // namespace
} // namespace chequestest
