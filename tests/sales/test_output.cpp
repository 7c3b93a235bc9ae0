// The sales window as the user works it: opened by its menu name, a new sale typed, saved, edited to another
// warehouse and customer, deleted; a save that fails; the input it refuses.

#include "outputfixture.h"

#include "framework/basiccontrols.h"
#include "masters/masterwindows.h"
#include "masters/newmaster.h"
#include "runtime/dates.h"
#include "runtime/msgbox.h"
#include "support/keyboard.h"
#include "support/whenopen.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using framework::cmdmenu;
using outputtest::dec;

namespace {

// A message as the message box records it: the kind letter, then the text without its surrounding blanks.
QString shown(const QString &message)
{
    return message.left(1) + message.mid(1).trimmed();
}

class OutputWindow : public outputtest::OutputTest
{
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        addGoods(u"G1"_s, "333", "100");
        addGoods(u"G2"_s, "333", "50");
        addGoods(u"G3"_s, "334", "20");
        addStock(u"W1"_s, u"G1"_s, "100");
        addStock(u"W1"_s, u"G2"_s, "50");
        addStock(u"W2"_s, u"G3"_s, "20"); // no row of G3 in W1
        addCustomer(u"C1"_s);
        addCustomer(u"C2"_s);
    }

    // New, customer C1, warehouse W1, the three lines at their list prices.
    sales::output *enterSale(const QVariantList &args = {14, 66})
    {
        sales::output *w = openOutput(args);
        if (!w)
            return nullptr;
        click(w, cmdmenu::New);
        chooseCustomer(w, u"C1"_s);
        w->findChild<framework::combo *>(u"stno"_s)->setValue(u"W1"_s);
        typeLine(w, u"G1"_s, "1");
        typeLine(w, u"G2"_s, "1");
        typeLine(w, u"G3"_s, "1");
        return w;
    }

    QStringList storedLines(const QString &tradeno)
    {
        QStringList out;
        const auto rows =
            outputtest::detail::selectRows(db(), u"OPITEM"_s, {u"line_no"_s, u"goodno"_s, u"taxamt"_s, u"taxrate"_s},
                                           u"WHERE tradeno = ? ORDER BY line_no"_s, {tradeno}, nullptr);
        for (const QVariantList &r : *rows)
            out << u"%1 %2 %3 %4"_s.arg(
                outputtest::detail::number(r.at(0)).toString(0), outputtest::detail::trimmed(r.at(1)),
                outputtest::detail::number(r.at(2)).toString(0), outputtest::detail::number(r.at(3)).toString(0));
        return out;
    }
};

TEST_F(OutputWindow, NewSaleEditToAnotherWarehouseAndCustomerThenDelete)
{
    sales::output *w = enterSale();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(keyBox(w, "fgetkey1")->value(), u"A00001"_s);
    EXPECT_FALSE(keyBox(w, "fgetkey1")->text1()->isEnabled()) << "continuous numbers are not typed";
    EXPECT_TRUE(w->findChild<QPushButton *>(u"ctmquery"_s)->isEnabled());
    EXPECT_EQ(w->findChild<framework::getkey *>(u"payment"_s)->value(), u"月結 30天期票,結帳日:25"_s);
    EXPECT_EQ(w->findChild<QLineEdit *>(u"ctmname"_s)->text(), u"客戶C1"_s);
    EXPECT_EQ(w->findChild<framework::getkey *>(u"addresss"_s)->value(), u"台北市一路C1"_s);
    // The header tax rule runs as the lines come in.
    EXPECT_EQ(w->findChild<framework::getkey *>(u"amount"_s)->value(), u"1000"_s);
    EXPECT_EQ(w->findChild<framework::getkey *>(u"tax"_s)->value(), u"50"_s);
    EXPECT_EQ(w->findChild<framework::getkey *>(u"tamount"_s)->value(), u"1050"_s);

    m_ui.answer({runtime::AnswerNo}); // "Y存檔完成,是否繼續"
    ASSERT_TRUE(w->saveDocument()) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(m_ui.texts().last(), u"Y存檔完成,是否繼續"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_FALSE(w->findChild<QPushButton *>(u"ctmquery"_s)->isEnabled()) << "the customer query ends with the save";
    EXPECT_TRUE(w->findChild<QPushButton *>(u"cashbtn"_s)->isEnabled());
    EXPECT_EQ(cell(u"SELECT tax FROM OUTP WHERE tradeno = 'A00001'"_s), u"50"_s);
    EXPECT_EQ(figure(u"SELECT tamount FROM OUTP"_s, {}, 3), dec("1050"));
    EXPECT_EQ(cell(u"SELECT monthsec FROM OUTP"_s).trimmed().toStdString(),
              runtime::getdebtm(25, QDate(2025, 7, 10)).toStdString());
    EXPECT_EQ(storedLines(u"A00001"_s), (QStringList{u"1 G1 16 5"_s, u"2 G2 17 5"_s, u"3 G3 17 5"_s}));
    EXPECT_EQ(goodsQty(u"G1"_s), dec("99"));
    EXPECT_EQ(goodsQty(u"G3"_s), dec("19"));
    EXPECT_EQ(stockQty(u"W1"_s, u"G1"_s), dec("99"));
    EXPECT_EQ(stockQty(u"W1"_s, u"G3"_s), dec("-1")) << "the missing row is appended";
    EXPECT_EQ(credit(u"C1"_s), dec("1050"));
    EXPECT_EQ(cell(u"SELECT outseqno FROM STSEQNO"_s).trimmed(), u"A00001"_s);

    // Edit: another warehouse and another customer.
    click(w, cmdmenu::Edit);
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    EXPECT_TRUE(w->findChild<QPushButton *>(u"ctmquery"_s)->isEnabled());
    EXPECT_TRUE(w->findChild<QPushButton *>(u"cashbtn"_s)->isEnabled()) << "it says why it does nothing";
    chooseCustomer(w, u"C2"_s);
    w->findChild<framework::combo *>(u"stno"_s)->setValue(u"W2"_s);
    ASSERT_TRUE(w->saveDocument()) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(stockQty(u"W1"_s, u"G1"_s), dec("100"));
    EXPECT_EQ(stockQty(u"W1"_s, u"G3"_s), dec("0"));
    EXPECT_EQ(stockQty(u"W2"_s, u"G1"_s), dec("-1"));
    EXPECT_EQ(stockQty(u"W2"_s, u"G3"_s), dec("19"));
    EXPECT_EQ(goodsQty(u"G1"_s), dec("99"));
    EXPECT_EQ(credit(u"C1"_s), dec("0")) << "the first customer gets its credit back";
    EXPECT_EQ(credit(u"C2"_s), dec("1050"));
    EXPECT_EQ(rows(u"OPITEM"_s), 3);

    // Delete, declined then confirmed.
    m_ui.answer({runtime::AnswerNo});
    click(w, cmdmenu::Delete);
    EXPECT_EQ(rows(u"OUTP"_s), 1);
    m_ui.answer({runtime::AnswerYes});
    click(w, cmdmenu::Delete);
    EXPECT_EQ(m_ui.texts().last(), u"Y確定刪除本筆資料"_s);
    EXPECT_EQ(rows(u"OUTP"_s), 0);
    EXPECT_EQ(rows(u"OPITEM"_s), 0);
    for (const auto &[g, q] : {std::pair{u"G1"_s, "100"}, {u"G2"_s, "50"}, {u"G3"_s, "20"}})
        EXPECT_EQ(goodsQty(g), dec(q)) << g.toStdString();
    EXPECT_EQ(stockQty(u"W2"_s, u"G3"_s), dec("20"));
    EXPECT_EQ(stockQty(u"W2"_s, u"G1"_s), dec("0"));
    EXPECT_EQ(credit(u"C2"_s), dec("0"));
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
}

TEST_F(OutputWindow, AFailedSaveMovesNothingKeepsTheEntriesAndSavesAgain)
{
    mark(u'1', 241, u"1"_s); // numbers typed
    sales::output *w = openOutput();
    ASSERT_TRUE(w);
    click(w, cmdmenu::New);
    testsupport::retype(keyBox(w, "fgetkey1")->text1(), u"T001"_s, testsupport::Reach::Focus);
    keyBox(w, "fgetkey1")->valid();
    chooseCustomer(w, u"C1"_s);
    w->findChild<framework::combo *>(u"stno"_s)->setValue(u"W1"_s);
    typeLine(w, u"G1"_s, "2");
    typeLine(w, u"G2"_s, "1");
    // Another workstation stores the same number meanwhile.
    auto other = m_folder.openAnother();
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->exec(u"INSERT INTO OUTP (tradeno, ctmno) VALUES ('T001', 'C9')"_s));

    EXPECT_FALSE(w->saveDocument());
    EXPECT_EQ(m_ui.texts().last(), u"W此編號已存在檔內"_s) << "the number stored meanwhile is named";
    EXPECT_EQ(m_ui.texts().size(), 1);
    EXPECT_EQ(rows(u"OUTP"_s), 1);
    EXPECT_EQ(rows(u"OPITEM"_s), 0);
    EXPECT_EQ(goodsQty(u"G1"_s), dec("100"));
    EXPECT_EQ(stockQty(u"W1"_s, u"G1"_s), dec("100"));
    EXPECT_EQ(credit(u"C1"_s), dec("0"));
    EXPECT_EQ(w->pcondflag(), framework::CondAdding) << "the entries stay for another save";
    EXPECT_EQ(lines(w)->rowCount(), 2);
    EXPECT_EQ(w->findChild<QLineEdit *>(u"ctmname"_s)->text(), u"客戶C1"_s);

    testsupport::retype(keyBox(w, "fgetkey1")->text1(), u"T002"_s, testsupport::Reach::Focus);
    keyBox(w, "fgetkey1")->valid();
    m_ui.answer({runtime::AnswerNo});
    ASSERT_TRUE(w->saveDocument()) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(rows(u"OPITEM"_s), 2);
    EXPECT_EQ(goodsQty(u"G1"_s), dec("98"));
    EXPECT_EQ(credit(u"C1"_s), dec("1049"));
}

// One line of 100,000 × 100,000 makes a subtotal wider than OUTP.amount N(14,3): the save is refused naming it
// before the number is taken, nothing is stored and the customer's used credit stays; the entries stay. The cell
// refuses such a price as it is typed; the line here gets it as a line the cell never saw does (copied from another
// document, written by a site program), so the save is the guard.
TEST_F(OutputWindow, ASubtotalWiderThanItsFieldRefusesTheSave)
{
    sales::output *w = openOutput();
    ASSERT_TRUE(w);
    click(w, cmdmenu::New);
    chooseCustomer(w, u"C1"_s);
    w->findChild<framework::combo *>(u"stno"_s)->setValue(u"W1"_s);
    typeLine(w, u"G1"_s, "100000", "1");
    engine::Cursor *line = lines(w)->cursor();
    ASSERT_TRUE(line && line->first());
    ASSERT_TRUE(line->setValue(u"saleprice"_s, QVariant::fromValue(dec("100000"))));
    EXPECT_FALSE(w->saveDocument());
    ASSERT_FALSE(m_ui.texts().isEmpty());
    EXPECT_EQ(m_ui.texts().last(), u"S金額小計的數值超過欄位寬度,故不可存檔"_s);
    EXPECT_EQ(rows(u"OUTP"_s) + rows(u"OPITEM"_s), 0);
    EXPECT_EQ(goodsQty(u"G1"_s), dec("100"));
    EXPECT_EQ(credit(u"C1"_s), dec("0"));
    EXPECT_EQ(cell(u"SELECT COUNT(*) FROM STSEQNO WHERE outseqno <> ''"_s), u"0"_s) << "no number taken";
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(lines(w)->value(0, u"goodno"_s).toString().trimmed(), u"G1"_s);
    EXPECT_EQ(outputtest::detail::number(lines(w)->value(0, u"saleprice"_s)), dec("100000"));
}

TEST_F(OutputWindow, BadInputIsRefusedAndNothingIsWritten)
{
    struct Case
    {
        const char *name;
        QString style;
        std::function<void(sales::output *)> enter;
        QString message;
        bool withLine = true; // a good line of G1 entered first
        QString linesOn = {}; // the goods of the line the refusal leaves the lines on
    };
    const QList<Case> cases{
        {"blank number", u"1"_s, [](sales::output *) {}, u"S 銷貨單號無法為空白,故不可存檔"_s},
        {"empty date under date numbering", u"2"_s,
         [](sales::output *w) {
             auto *date = w->findChild<framework::getkey *>(u"tradedate"_s);
             testsupport::retype(date->text1(), QString(), testsupport::Reach::Focus);
             EXPECT_FALSE(w->dateLeft());
         },
         u"W銷貨日期未輸入"_s},
        {"unknown customer", u"0"_s,
         [](sales::output *w) {
             auto *box = keyBox(w, "fgetkey2");
             testsupport::retype(box->text1(), u"NOPE"_s, testsupport::Reach::Focus);
             EXPECT_FALSE(box->valid());
         },
         u"S 資料不存在,請重新輸入"_s},
        {"unknown goods", u"0"_s,
         [](sales::output *w) {
             framework::xbrowse *g = w->lineGrid();
             g->when();
             g->appendRow();
             framework::CursorModel *m = g->model();
             m->setData(m->index(m->rowCount() - 1, sales::output::ColGoodno), u"NOPE"_s, Qt::EditRole);
             EXPECT_TRUE(m->value(m->rowCount() - 1, u"goodno"_s).toString().trimmed().isEmpty());
         },
         u"S 資料不存在,請重新輸入"_s, false},
        {"goods removed after its line was entered", u"0"_s,
         [this](sales::output *w) {
             typeLine(w, u"G3"_s, "1");
             QString err;
             ASSERT_TRUE(db().exec(u"DELETE FROM GOODS WHERE goodno = 'G3'"_s, {}, &err)) << err.toStdString();
         },
         u"S 資料不存在,請重新輸入"_s, true, u"G3"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mark(u'1', 241, c.style);
        sales::output *w = openOutput();
        ASSERT_TRUE(w);
        click(w, cmdmenu::New);
        if (c.withLine)
            typeLine(w, u"G1"_s, "1");
        m_ui.reset();
        c.enter(w);
        if (c.withLine)
            w->saveDocument(); // the refused goods leaves an empty line and nothing to save
        EXPECT_EQ(m_ui.texts().value(0), shown(c.message)) << m_ui.texts().join(u'|').toStdString();
        if (!c.linesOn.isEmpty()) {
            EXPECT_EQ(w->session()->viewCursor(u"opitem_v"_s)->text(u"goodno"_s), c.linesOn);
        }
        EXPECT_EQ(rows(u"OUTP"_s), 0);
        EXPECT_EQ(goodsQty(u"G1"_s), dec("100"));
        closeWindow(w);
    }
}

TEST_F(OutputWindow, AShortWarehouseRefusesTheSaleBeforeItsNumberIsTaken)
{
    mark(u'2', 358, u"1"_s);
    sales::output *w = openOutput();
    ASSERT_TRUE(w);
    click(w, cmdmenu::New);
    chooseCustomer(w, u"C1"_s);
    w->findChild<framework::combo *>(u"stno"_s)->setValue(u"W1"_s);
    typeLine(w, u"G1"_s, "60");
    typeLine(w, u"G1"_s, "50"); // each line alone is covered, together they are not
    typeLine(w, u"G3"_s, "1");  // W1 has no row of G3
    m_ui.reset();
    EXPECT_FALSE(w->saveDocument());
    EXPECT_EQ(m_ui.texts(), (QStringList{u"S目前G1的庫存數為100不足"_s, u"S目前G3的庫存數不足"_s}));
    EXPECT_EQ(rows(u"OUTP"_s), 0);
    EXPECT_EQ(rows(u"STSEQNO"_s), 0) << "no number is taken for a refused sale";
    EXPECT_EQ(stockQty(u"W1"_s, u"G1"_s), dec("100"));
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    closeWindow(w);
}

TEST_F(OutputWindow, SettledPostedAndConsignmentSalesAreNotDeleted)
{
    struct Case
    {
        const char *name;
        std::vector<outputtest::detail::FieldValue> fields;
        QString message;
    };
    const QList<Case> cases{
        {"consignment sale before counter count",
         {{u"upno"_s, u"U1"_s}, {u"ctmgkno"_s, u"K1"_s}},
         u"S 若要刪除此單據,請將寄櫃銷貨單號:U1 刪除即可"_s},
        {"counter count", {{u"ctmgkno"_s, u"K1"_s}}, u"S 若要刪除此單據,請將寄櫃盤點單號:K1 刪除即可"_s},
        {"cash on the spot", {{u"moneypay"_s, num("100")}}, u"S 此銷貨單已沖帳或已轉帳,不可刪除"_s},
        {"discount", {{u"discount"_s, num("5")}}, u"S 此銷貨單已沖帳或已轉帳,不可刪除"_s},
        {"posted", {{u"accno"_s, u"V0001"_s}}, u"S 此銷貨單已沖帳或已轉帳,不可刪除"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(u"DELETE FROM OUTP"_s);
        std::vector<outputtest::detail::FieldValue> fields{{u"tradeno"_s, u"A00009"_s}, {u"ctmno"_s, u"C1"_s}};
        fields.insert(fields.end(), c.fields.begin(), c.fields.end());
        add(u"OUTP"_s, fields);
        sales::output *w = openOutput();
        ASSERT_TRUE(w);
        m_ui.reset();
        click(w, cmdmenu::Delete);
        EXPECT_EQ(m_ui.texts(), QStringList{shown(c.message)});
        EXPECT_EQ(rows(u"OUTP"_s), 1);
        closeWindow(w);
    }
}

TEST_F(OutputWindow, OpenedWithACustomerStartsANewSaleUnlessAddingIsDenied)
{
    sales::output *w = openOutput({2, 2, u"C1"_s});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(w->findChild<QLineEdit *>(u"ctmname"_s)->text(), u"客戶C1"_s);
    closeWindow(w);

    mark(u'1', 40, u"1"_s);
    runtime::env().setUr(2, 2, u"1011111111"_s);
    w = openOutput({2, 2, u"C1"_s});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_NE(w->windowModality(), Qt::ApplicationModal);
}

} // namespace

// The grid tells what a click on a column does, on its header and on every cell of it.
TEST_F(OutputWindow, TheLineColumnsTellWhatTheirClicksOpen)
{
    sales::output *w = enterSale();
    ASSERT_TRUE(w);
    const framework::CursorModel *m = w->lineGrid()->model();
    const struct
    {
        int column;
        QString tip;
    } cases[] = {{sales::output::ColName, u"按右鍵輸入貨品備註"_s},
                 {sales::output::ColQty, u"按右鍵可計算數量"_s},
                 {sales::output::ColPrice, u"點左鍵兩下可選擇客戶歷史銷貨價格"_s},
                 {sales::output::ColGoodno, QString()}};
    for (const auto &c : cases) {
        EXPECT_EQ(m->headerData(c.column, Qt::Horizontal, Qt::ToolTipRole).toString(), c.tip) << c.column;
        ASSERT_GT(m->rowCount(), 0);
        EXPECT_EQ(m->data(m->index(0, c.column), Qt::ToolTipRole).toString(), c.tip) << c.column;
    }
}

TEST_F(OutputWindow, TheCustomersShownFiguresCarryTheirCaptions)
{
    sales::output *w = openOutput({14, 66});
    ASSERT_TRUE(w);
    struct Shown
    {
        const char16_t *box, *caption;
    };
    for (const Shown &c :
         {Shown{u"ctmname", u"客戶名稱"}, Shown{u"attention", u"聯絡人"}, Shown{u"idno", u"統一編號"}}) {
        SCOPED_TRACE(QString::fromUtf16(c.box).toStdString());
        auto *box = w->findChild<QLineEdit *>(QString::fromUtf16(c.box));
        ASSERT_TRUE(box);
        // The caption is the label on the box's own row, before it.
        QStringList captions;
        for (auto *l : box->parentWidget()->findChildren<framework::slabel *>(Qt::FindDirectChildrenOnly))
            captions << l->text().trimmed();
        EXPECT_EQ(captions, QStringList{QString::fromUtf16(c.caption)});
    }
}

namespace {

// The cash button (Alt+F) in every state of the window opened from the menu: while adding or editing it
// says that it works only while browsing and opens nothing; browsing, it opens the cash dialog.
TEST_F(OutputWindow, TheCashButtonWorksOnlyWhileBrowsingAndSaysSo)
{
    mark(u'1', 243, u"0"_s); // receipts numbered continuously
    add(u"OUTP"_s, {{u"tradeno"_s, u"A00001"_s},
                    {u"ctmno"_s, u"C1"_s},
                    {u"tradedate"_s, QDate(2025, 7, 1)},
                    {u"amount"_s, num("1000")},
                    {u"tax"_s, num("50")},
                    {u"tamount"_s, num("1050")},
                    {u"stno"_s, u"W1"_s}});
    testsupport::RealMessageBoxes boxes;
    auto *w = testsupport::openFromMenu<sales::output>(u"mmenu"_s, u"銷貨資料管理系統"_s);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing);
    const QString refused = u"此功能在查詢狀態下才可以使用"_s;
    struct Case
    {
        char toolbarKey; // New or Edit
        int state;
    };
    for (const Case &c : {Case{'A', framework::CondAdding}, Case{'E', framework::CondEditing}}) {
        SCOPED_TRACE(c.toolbarKey);
        testsupport::alt(c.toolbarKey);
        ASSERT_EQ(w->pcondflag(), c.state);
        const int before = boxes.count();
        testsupport::alt('F');
        ASSERT_TRUE(boxes.waitForBoxes(before + 1));
        EXPECT_EQ(boxes.texts().last().trimmed(), refused);
        EXPECT_EQ(framework::stdforms::openWindow(u"getmoney"_s), nullptr);
        EXPECT_EQ(w->pcondflag(), c.state);
        // The box is gone: the user is back in the window (as its window manager gives it the focus again).
        QApplication::setActiveWindow(w->window());
        ASSERT_TRUE(testsupport::waitFor([] { return testsupport::focused() != nullptr; }));
        testsupport::alt('U');
        ASSERT_EQ(w->pcondflag(), framework::CondBrowsing);
    }
    // Browsing: the cash dialog opens on the sale; cancelled, it writes nothing.
    QString opened;
    testsupport::whenOpen(u"getmoney"_s, [&](framework::stdforms *d) {
        opened = d->caption();
        QApplication::setActiveWindow(d->window());
        testsupport::alt('N');
    });
    const int before = boxes.count();
    testsupport::alt('F');
    EXPECT_TRUE(testsupport::waitFor([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, u"結帳收款視窗"_s);
    EXPECT_FALSE(boxes.texts().mid(before).contains(refused));
    EXPECT_EQ(rows(u"CASHIN"_s), 0);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
}

} // namespace

namespace {

// A customer created from the sale's customer box whose first save the database refuses: the quick customer
// window says so and stays open with what the user typed; confirmed again, the customer is stored and the
// sale takes it.
TEST_F(OutputWindow, AQuickCustomerRefusedByTheDatabaseKeepsItsEntriesAndIsSavedAgain)
{
    masters::registerMasterWindows();
    mark(u'1', 338, u"1"_s); // the customer box offers to create what it does not find
    ASSERT_TRUE(db().exec(u"CREATE TRIGGER refuse BEFORE INSERT ON CTM BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
    testsupport::RealMessageBoxes boxes; // each box answered by Enter: Yes to the question
    auto *w = testsupport::openFromMenu<sales::output>(u"mmenu"_s, u"銷貨資料管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    bool keptAfterRefusal = false, closedAfterSave = false;
    testsupport::whenOpen(u"newctm"_s, [&](framework::stdforms *f) {
        auto *d = qobject_cast<masters::QuickMasterDialog *>(f);
        ASSERT_TRUE(d);
        QApplication::setActiveWindow(d->window());
        QLineEdit *name = d->findChild<framework::getkey *>(u"getctmname"_s)->text1();
        testsupport::click(name);
        testsupport::type(u"新客戶"_s);
        testsupport::click(d->confirmButton());
        keptAfterRefusal = d->isOpen() && d->pcondflag() == framework::CondAdding && name->text() == u"新客戶"_s &&
                           d->codeBox()->value().trimmed() == u"C900"_s;
        ASSERT_TRUE(db().exec(u"DROP TRIGGER refuse"_s));
        testsupport::click(d->confirmButton());
        closedAfterSave = d->isReleased();
    });
    testsupport::click(keyBox(w, "fgetkey2")->text1());
    testsupport::type(u"C900"_s);
    testsupport::key(Qt::Key_Tab);
    ASSERT_TRUE(testsupport::waitFor([&] { return closedAfterSave; }));
    EXPECT_TRUE(keptAfterRefusal);
    QStringList texts;
    for (const QString &t : boxes.texts())
        texts << t.trimmed();
    EXPECT_EQ(texts, (QStringList{u"資料不在檔內,是否新增?"_s, u"存檔不成功,請重試!"_s}));
    EXPECT_EQ(keyBox(w, "fgetkey2")->value().trimmed(), u"C900"_s);
    EXPECT_EQ(w->findChild<QLineEdit *>(u"ctmname"_s)->text().trimmed(), u"新客戶"_s);
    EXPECT_EQ(cell(u"SELECT ctmname FROM CTM WHERE ctmno = 'C900'"_s).trimmed(), u"新客戶"_s);
    EXPECT_EQ(rows(u"CTM"_s), 3);
}

} // namespace
