// The clerk's walk through the transfer window, opened from the menu and driven by keys and clicks: a new
// transfer under a settings string as a new data folder has it (continuous numbers, head "0"), lines scanned,
// typed and dropped, the save, the print preview, an edit of the from-warehouse, the delete; the stock checked
// after each step. And a save that fails because another workstation stored the typed number meanwhile.

#include "walkfixture.h"

#include "documents/docsearchwindows.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "framework/xbrowse.h"
#include "inventory/tran.h"
#include "runtime/dates.h"
#include "support/whenopen.h"

#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;
using inventory::tran;
using inventorywalk::enter;

class TranWalk : public inventorywalk::InventoryWalk
{
protected:
    void SetUp() override
    {
        // Continuous transfer numbers, head letter "0".
        setUpWalk(179, {u"rptran.json", u"rpdstno.json"});
        warehouses({u"A", u"B", u"C"});
        goods(u"G1"_s, "11", u"4711"_s);
        goods(u"G2"_s, "0");
        goods(u"G3"_s, "4");
        stock(u"A"_s, u"G1"_s, "10");
        stock(u"A"_s, u"G3"_s, "4");
        stock(u"B"_s, u"G1"_s, "1");
    }

    void goods(const QString &code, const char *quantity, const QString &barcode = {})
    {
        InventoryWalk::goods(code, quantity, {{u"unit"_s, u"個"_s}, {u"gbarcode"_s, barcode}});
    }
    // The nonzero stock.
    std::string stockText() { return InventoryWalk::stockText(true); }
    std::string linesText()
    {
        return rowsText(
            u"SELECT tradeno, stno, line_no / 10, goodno, tradeqty / 1000, istno FROM TRITEM ORDER BY line_no"_s);
    }
};

TEST_F(TranWalk, NewTransferScannedTypedSavedPrintedEditedAndDeleted)
{
    const std::string atStart = stockText();
    EXPECT_EQ(atStart, "G1:11 G3:4 A/G1:10 A/G3:4 B/G1:1");
    auto *w = openWalked<tran>(u"貨品調撥管理系統"_s);
    ASSERT_TRUE(w);
    framework::sgrid *grid = w->lineGrid()->grid1();

    ASSERT_NO_FATAL_FAILURE(startNumberedDocument(w, w->fromWarehouse(), u"A"_s));

    // Barcode mode: the to-warehouse B, one goods scanned twice.
    testsupport::alt('B');
    ASSERT_TRUE(w->barcodeMode());
    EXPECT_FALSE(w->lineGrid()->isEnabled());
    chooseWarehouse(w->barcodeToWarehouse(), u"B"_s);
    testsupport::click(w->barcodeBox()->text1());
    enter(u"4711"_s);
    enter(u"4711"_s);
    EXPECT_EQ(w->lastScanned()->text(), u"G1"_s);
    testsupport::alt('H');
    ASSERT_FALSE(w->barcodeMode());
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 1);

    // Typed: 5 of a goods without a stock row in A to B, a line to A itself, a line without a to-warehouse.
    // Enter passes the read-only name and unit cells.
    const QList<QStringList> typed{{u"G2"_s, u"5"_s, u"B"_s}, {u"G3"_s, u"1"_s, u"A"_s}, {u"G1"_s, u"3"_s}};
    for (int r = 0; r < typed.size(); ++r) {
        testsupport::clickCell(grid, r, tran::ColGoodno);
        testsupport::key(Qt::Key_Down);
        for (const QString &t : typed[r])
            enter(t);
    }
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 4);

    ASSERT_NO_FATAL_FAILURE(saveDecliningNext());
    EXPECT_EQ(linesText(), "000001:A:1:G1:2:B 000001:A:2:G2:5:B 000001:A:3:G3:1:A");
    EXPECT_EQ(stockText(), "G1:11 G3:4 A/G1:8 A/G2:-5 A/G3:4 B/G1:3 B/G2:5");
    // Every kept line has a key of its own, in line order, the header's imaxno the last given (a key given to a
    // line that was dropped is not given again).
    EXPECT_EQ(cell(u"SELECT COUNT(DISTINCT pkno) = 3 AND MAX(pkno) = (SELECT imaxno FROM TRAN) AND MIN(pkno) > 0 FROM "
                   u"TRITEM"_s),
              u"1"_s);
    EXPECT_EQ(cell(u"SELECT group_concat(goodno, ',') FROM (SELECT goodno FROM TRITEM ORDER BY pkno)"_s),
              u"G1,G2,G3"_s);

    // The print: its preview opened and closed by keys, the print window left.
    ASSERT_NO_FATAL_FAILURE(printPreviewed(u"ptran"_s));

    // The from-warehouse edited to C: A gets its stock back, C gives.
    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    chooseWarehouse(w->fromWarehouse(), u"C"_s);
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(linesText(), "000001:C:1:G1:2:B 000001:C:2:G2:5:B 000001:C:3:G3:1:A");
    EXPECT_EQ(stockText(), "G1:11 G3:4 A/G1:10 A/G3:5 B/G1:3 B/G2:5 C/G1:-2 C/G2:-5 C/G3:-1");

    // Deleted: the stock as at the start.
    deleteConfirmed();
    EXPECT_EQ(rows(u"TRAN"_s) + rows(u"TRITEM"_s), 0);
    EXPECT_EQ(stockText(), atStart);
    EXPECT_EQ(saveDeleteLog(), u"存檔/START 存檔/COMMIT 存檔/START 存檔/COMMIT 刪除/START 刪除/COMMIT"_s);
}

// F6 from the header lands on the goods code of the line (not on the line number, where a typed code would be
// lost), and Enter walks the cells that take input.
TEST_F(TranWalk, F6EntersTheLinesAtTheGoodsCode)
{
    auto *w = openWalked<tran>(u"貨品調撥管理系統"_s);
    ASSERT_TRUE(w);
    framework::sgrid *grid = w->lineGrid()->grid1();
    ASSERT_NO_FATAL_FAILURE(startNumberedDocument(w, w->fromWarehouse(), u"A"_s));
    testsupport::click(w->dateBox()->text1());
    testsupport::key(Qt::Key_F6);
    ASSERT_TRUE(testsupport::waitFor([grid] { return grid->hasFocus() || testsupport::cellEditor(grid); }));
    EXPECT_EQ(grid->activeColumn(), tran::ColGoodno);
    for (const QString &t : {u"G1"_s, u"2"_s, u"B"_s})
        enter(t);
    framework::CursorModel *m = w->lineGrid()->model();
    EXPECT_EQ(m->value(0, u"goodno"_s).toString().trimmed(), u"G1"_s);
    EXPECT_EQ(m->value(0, u"tradeqty"_s).value<engine::Decimal>().toString(0), u"2"_s);
    EXPECT_EQ(m->value(0, u"istno"_s).toString().trimmed(), u"B"_s);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

// Typed numbers: another workstation stores the number typed while the clerk enters the transfer. The save fails
// inside its transaction: nothing moves, the window stays in adding with every entry.
TEST_F(TranWalk, ASaveFailingOnANumberStoredMeanwhileKeepsTheEntries)
{
    mark(u'5', 179, u"1"_s);
    auto *w = openWalked<tran>(u"貨品調撥管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_TRUE(w->numberBox()->text1()->isEnabled());
    testsupport::click(w->numberBox()->text1());
    testsupport::type(u"T1"_s);
    testsupport::click(w->dateBox()->text1());
    chooseWarehouse(w->fromWarehouse(), u"A"_s);
    testsupport::clickCell(w->lineGrid()->grid1(), 0, tran::ColGoodno);
    for (const QString &t : {u"G1"_s, u"4"_s, u"B"_s})
        enter(t);
    {
        auto other = m_folder.openAnother();
        ASSERT_TRUE(other && other->exec(u"INSERT INTO TRAN (tradeno, stno) VALUES ('T1', 'X')"_s));
    }
    const std::string before = stockText();
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"存檔不成功,請重存!"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(stockText(), before);
    EXPECT_EQ(rows(u"TRITEM"_s), 0);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"T1"_s);
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 1);
    EXPECT_EQ(w->lineGrid()->model()->value(0, u"goodno"_s).toString().trimmed(), u"G1"_s);
    EXPECT_EQ(w->fromWarehouse()->value().section(u' ', 0, 0), u"A"_s);
    EXPECT_EQ(saveDeleteLog(), u"存檔/START 存檔/REVERT"_s);
}

} // namespace

namespace {

// Refused before a number is taken: a blank typed number, then an empty date (also under continuous numbers,
// whose counter does not move). "代分倉" without a from-warehouse asks first; the barcode mode refuses an unknown
// code and stays on across a save.
TEST_F(TranWalk, RefusalsWarehouseFillAndBarcodeModeAcrossASave)
{
    auto *w = openWalked<tran>(u"貨品調撥管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_NO_FATAL_FAILURE(saveWithDateCleared(w));
    EXPECT_EQ(boxes.texts().last(), u"調撥日期未輸入"_s);
    EXPECT_EQ(cell(u"SELECT transeqno FROM STSEQNO"_s).trimmed(), QString());
    EXPECT_EQ(rows(u"TRAN"_s), 0);

    // "代分倉" without a from-warehouse: No stops with the warning; Yes loads the blank warehouse's rows (none).
    ASSERT_TRUE(testsupport::activate(w));
    boxes.answer({{Qt::Key_N}});
    testsupport::click(w->warehouseFillButton());
    ASSERT_TRUE(boxes.waitForBoxes(3));
    EXPECT_EQ(boxes.texts().mid(1), (QStringList{u"代入空白倉資料"_s, u"請輸入調出庫別"_s}));
    // With A: every line replaced by A's rows, zero and negative stock too.
    stock(u"A"_s, u"G2"_s, "-1");
    chooseWarehouse(w->fromWarehouse(), u"A"_s);
    testsupport::click(w->warehouseFillButton());
    EXPECT_EQ(w->lineGrid()->model()->rowCount(), 3);
    EXPECT_EQ(w->lineGrid()->model()->value(2, u"tradeqty"_s).value<engine::Decimal>(), engine::Decimal::fromInt(-1));

    testsupport::alt('B');
    chooseWarehouse(w->barcodeToWarehouse(), u"B"_s);
    testsupport::click(w->barcodeBox()->text1());
    enter(u"ZZZ"_s);
    ASSERT_TRUE(boxes.waitForBoxes(4));
    EXPECT_EQ(boxes.texts().last(), u"無此貨品條碼"_s);
    ASSERT_TRUE(testsupport::activate(w));
    testsupport::click(w->barcodeBox()->text1());
    enter(u"4711"_s);
    // "修改": the quantity of the goods scanned last, typed over.
    testsupport::alt('N');
    EXPECT_EQ(w->barcodeQuantity()->value(), u"11"_s);
    EXPECT_FALSE(w->barcodeBox()->text1()->isEnabled());
    testsupport::click(w->barcodeQuantity()->text1());
    w->barcodeQuantity()->text1()->selectAll();
    enter(u"6"_s);
    EXPECT_TRUE(w->barcodeBox()->text1()->isEnabled());
    testsupport::click(w->dateBox()->text1());
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    // The warehouse rows had no to-warehouse: only the scanned line (G1, typed over to 6, to B) is kept.
    EXPECT_EQ(linesText(), "000001:A:1:G1:6:B");
    EXPECT_TRUE(w->barcodeMode());
    EXPECT_FALSE(w->lineGrid()->isEnabled());
}

// Typed numbers: a blank number is refused before anything else.
TEST_F(TranWalk, ABlankTypedNumberIsRefused)
{
    mark(u'5', 179, u"1"_s);
    auto *w = openWalked<tran>(u"貨品調撥管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    testsupport::click(w->dateBox()->text1());
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"調撥單號無法為空白,故不可存檔"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(rows(u"TRAN"_s), 0);
}

} // namespace

namespace {

// The search and browse buttons: a transfer chosen in the query's list or the browse grid is shown; quitting the
// query's list shows the first transfer; cancelling the query changes nothing.
TEST_F(TranWalk, SearchAndBrowseMoveToTheTransferChosen)
{
    for (const char16_t *no : {u"T1", u"T2", u"T3"})
        add(u"TRAN"_s,
            {{u"tradeno"_s, QString::fromUtf16(no)}, {u"tradedate"_s, QDate(2026, 3, 14)}, {u"stno"_s, u"A"_s}});
    auto *w = openWalked<tran>(u"貨品調撥管理系統"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"T1"_s);
    auto query = [](const std::function<void(framework::stdforms *)> &inList, bool cancel) {
        // The kit's finding windows keep the framework's form-set name: they are told by their class.
        testsupport::whenClassShown<documents::docquery>([inList, cancel](documents::docquery *q) {
            if (cancel) {
                q->findChild<QPushButton *>(u"command2"_s)->click();
                return;
            }
            testsupport::whenClassShown<documents::doclist>([inList](documents::doclist *l) { inList(l); });
            q->findChild<QPushButton *>(u"command1"_s)->click();
        });
    };
    // Chosen in the list: the third row.
    query(
        [](framework::stdforms *l) {
            auto *list = l->findChild<framework::showgrid *>();
            list->grid1()->activateCell(2, 0);
            list->command1()->click();
        },
        false);
    w->searchDocument();
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"T3"_s);
    query({}, true);
    w->searchDocument();
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"T3"_s);
    query([](framework::stdforms *l) { l->findChild<framework::showgrid *>()->command2()->click(); }, false);
    w->searchDocument();
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"T1"_s);

    testsupport::whenClassShown<documents::docbrowse>([](documents::docbrowse *b) {
        auto *list = b->findChild<framework::showgrid *>();
        list->grid1()->activateCell(1, 0);
        list->command1()->click();
    });
    w->browseDocumentList();
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"T2"_s);
}

} // namespace
