// The clerk's walk through the stock count window, opened from the menu and driven by keys and clicks: a new count
// under a settings string as a new data folder has it, "代庫別" of the header's warehouse, a line typed, the save, an
// edit of a counted quantity, the delete; the stock checked after each step. And the refusals before a number is
// taken, and the data-collector import cancelled, run and merged.

#include "walkfixture.h"

#include "documents/ogoodadd.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "inventory/chkstock.h"
#include "inventory/chkstockin.h"
#include "inventory/pchkstock.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "support/whenopen.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace Qt::StringLiterals;
using inventory::chkstock;
using inventorywalk::enter;

class ChkstockWalk : public inventorywalk::InventoryWalk
{
protected:
    void SetUp() override
    {
        // Continuous count numbers, head letter "0".
        setUpWalk(152, {u"rpchkst.json", u"rpchkstm.json", u"rpchkst1.json", u"rpchkst1m.json"});
        warehouses({u"W", u"V"});
        goods(u"G"_s, "8");
        goods(u"H"_s, "0");
        stock(u"W"_s, u"G"_s, "8");
    }

    // The stock, zero rows too.
    std::string stockText() { return InventoryWalk::stockText(false); }
    // The stored lines as number:goods:warehouse:book:counted:difference:key, by key.
    std::string linesText()
    {
        return rowsText(u"SELECT tradeno, goodno, stno, baseqty / 10000, factqty / 10000, tradeqty / 10000, pkno "
                        u"FROM SGITEM ORDER BY pkno"_s);
    }
};

TEST_F(ChkstockWalk, NewCountLoadedTypedSavedEditedAndDeleted)
{
    auto *w = openWalked<chkstock>(u"貨品盤點管理系統"_s);
    ASSERT_TRUE(w);
    framework::sgrid *grid = w->lineGrid()->grid1();

    ASSERT_NO_FATAL_FAILURE(startNumberedDocument(w, w->warehouse(), u"W"_s));

    // "代庫別": W's stock of G, book = counted = 8.
    testsupport::click(w->warehouseLoadButton());
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 1);
    // G counted 10.
    testsupport::clickCell(grid, 0, chkstock::ColFact);
    enter(u"10"_s);
    // A line of H in W (no stock row: book 0) counted 10; Enter passes the read-only name cell, the book quantity
    // taken as it is.
    testsupport::clickCell(grid, 0, chkstock::ColGoodno);
    testsupport::key(Qt::Key_Down);
    for (const QString &t : {u"H"_s, u"W"_s, QString(), u"10"_s})
        enter(t);
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 2);

    ASSERT_NO_FATAL_FAILURE(saveDecliningNext());
    EXPECT_EQ(linesText(), "000001:G:W:8:10:2:1 000001:H:W:0:10:10:2");
    EXPECT_EQ(stockText(), "G:10 H:10 W/G:10 W/H:10");
    EXPECT_EQ(cell(u"SELECT chkstockno FROM SEQNO"_s), u"000001"_s);

    // The print: "實盤表" of W, its preview opened and closed by keys, the print window left.
    QString printed;
    ASSERT_NO_FATAL_FAILURE(printPreviewed(
        u"pchkstock"_s,
        [](QWidget *print) {
            auto *p = qobject_cast<inventory::pchkstock *>(print);
            ASSERT_TRUE(p);
            EXPECT_EQ(p->numberBox()->value().trimmed(), u"000001"_s);
            EXPECT_EQ(p->warehouseBox()->value().trimmed(), u"W"_s);
        },
        [&printed](QWidget *print) {
            if (auto *p = qobject_cast<inventory::pchkstock *>(print))
                printed = p->lastLayout() + u':' + QString::number(p->lastTable().rows.size());
        }));
    EXPECT_EQ(printed, u"rpchkst1:2"_s);

    // G counted 7 instead: −3 against the book.
    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    testsupport::clickCell(grid, 0, chkstock::ColFact);
    enter(u"7"_s);
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(linesText(), "000001:G:W:8:7:-1:1 000001:H:W:0:10:10:2");
    EXPECT_EQ(stockText(), "G:7 H:10 W/G:7 W/H:10");

    // Deleted: G as at the start, H's appended row back to 0.
    deleteConfirmed();
    EXPECT_EQ(rows(u"SGOODS"_s) + rows(u"SGITEM"_s), 0);
    EXPECT_EQ(stockText(), "G:8 H:0 W/G:8 W/H:0");
    EXPECT_EQ(saveDeleteLog().toStdString(), "存檔/COMMIT 存檔/COMMIT");
}

// Refused before a number is taken, nothing written: a blank typed number; an empty date, under continuous
// numbers too (the counter does not move).
TEST_F(ChkstockWalk, ABlankTypedNumberIsRefused)
{
    mark(u'5', 152, u"1"_s);
    auto *w = openWalked<chkstock>(u"貨品盤點管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_TRUE(w->numberBox()->text1()->isEnabled());
    testsupport::click(w->dateBox()->text1());
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"盤點單號無法為空白,故不可存檔"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(rows(u"SGOODS"_s), 0);
}

TEST_F(ChkstockWalk, AnEmptyDateIsRefusedBeforeANumberIsTaken)
{
    auto *w = openWalked<chkstock>(u"貨品盤點管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_NO_FATAL_FAILURE(saveWithDateCleared(w));
    EXPECT_EQ(boxes.texts().last(), u"盤點日期未輸入"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(rows(u"SGOODS"_s), 0);
    EXPECT_EQ(cell(u"SELECT chkstockno FROM SEQNO"_s).trimmed(), QString());
}

// SGOODS has no unique tag: a typed number another workstation stored meanwhile fails the save inside its
// transaction with "此編號已存在檔內"; nothing moves, the window stays in adding with every entry, the log says REVERT.
TEST_F(ChkstockWalk, ANumberStoredMeanwhileFailsTheSaveAndKeepsTheEntries)
{
    mark(u'5', 152, u"1"_s);
    auto *w = openWalked<chkstock>(u"貨品盤點管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    testsupport::click(w->numberBox()->text1());
    testsupport::type(u"K-2026-000001"_s);
    testsupport::click(w->dateBox()->text1());
    chooseWarehouse(w->warehouse(), u"W"_s);
    testsupport::click(w->warehouseLoadButton());
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 1);
    {
        auto other = m_folder.openAnother();
        ASSERT_TRUE(other && other->exec(u"INSERT INTO SGOODS (tradeno, stno) VALUES ('K-2026-000001', 'X')"_s));
    }
    const std::string before = stockText();
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"此編號已存在檔內"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(stockText(), before);
    EXPECT_EQ(rows(u"SGITEM"_s), 0);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"K-2026-000001"_s);
    EXPECT_EQ(w->lineGrid()->model()->rowCount(), 1);
    EXPECT_EQ(saveDeleteLog().toStdString(), "存檔/REVERT");
}

// The boxes' refusals: a typed number a stored count holds, a goods code on file by nothing (the line keeps no code).
TEST_F(ChkstockWalk, AStoredNumberAndAnUnknownGoodsCodeAreRefused)
{
    mark(u'5', 152, u"1"_s);
    mark(u'1', 325, u"0"_s);
    mark(u'1', 334, u"0"_s);
    add(u"SGOODS"_s, {{u"tradeno"_s, u"K-2026-000001"_s}});
    auto *w = openWalked<chkstock>(u"貨品盤點管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    testsupport::click(w->numberBox()->text1());
    testsupport::type(u"K-2026-000001"_s);
    testsupport::key(Qt::Key_Tab);
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"此編號已存在檔內"_s);
    ASSERT_TRUE(testsupport::activate(w));
    // The box keeps the focus until another number is typed.
    ASSERT_TRUE(testsupport::waitFor([w] { return w->numberBox()->text1()->hasFocus(); }));
    w->numberBox()->text1()->selectAll();
    testsupport::type(u"K2"_s);
    testsupport::key(Qt::Key_Tab);

    testsupport::clickCell(w->lineGrid()->grid1(), 0, chkstock::ColGoodno);
    enter(u"NOPE"_s);
    ASSERT_TRUE(boxes.waitForBoxes(2));
    EXPECT_EQ(boxes.texts().last(), u"資料不存在,請重新輸入"_s);
    EXPECT_EQ(w->lineGrid()->model()->value(0, u"goodno"_s).toString().trimmed(), QString());
}

// "代庫別" asks only when the first line has goods; a warehouse without stock rows leaves the lines with "無此資料".
TEST_F(ChkstockWalk, TheWarehouseLoadAsksOnlyWhenTheFirstLineHasGoods)
{
    auto *w = openWalked<chkstock>(u"貨品盤點管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    testsupport::click(w->dateBox()->text1());
    chooseWarehouse(w->warehouse(), u"V"_s);
    testsupport::click(w->warehouseLoadButton());
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts(), QStringList{u"無此資料"_s});
    ASSERT_TRUE(testsupport::activate(w));
    chooseWarehouse(w->warehouse(), u"W"_s);
    testsupport::click(w->warehouseLoadButton());
    EXPECT_EQ(boxes.count(), 1);
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 1);
    // The line's counted quantity typed over, then: No keeps it, Yes loads the stock again.
    testsupport::clickCell(w->lineGrid()->grid1(), 0, chkstock::ColFact);
    enter(u"3"_s);
    for (const Qt::Key answer : {Qt::Key_N, Qt::Key_Y}) {
        ASSERT_TRUE(testsupport::activate(w));
        boxes.answer({{answer}});
        testsupport::click(w->warehouseLoadButton());
        EXPECT_EQ(boxes.texts().last(), u"此盤點單已有資料,是否刪除重新抓入"_s);
        ASSERT_EQ(w->lineGrid()->model()->rowCount(), 1);
        EXPECT_EQ(w->lineGrid()->model()->value(0, u"factqty"_s).value<engine::Decimal>().toString(0),
                  answer == Qt::Key_N ? u"3"_s : u"8"_s);
    }
}

// The bulk button: the goods ticked in the picker come in with the header's warehouse and their stock there as book
// and counted quantity; a blank line goes.
TEST_F(ChkstockWalk, TheBulkPickerAddsTheTickedGoodsWithTheirStock)
{
    auto *w = openWalked<chkstock>(u"貨品盤點管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    testsupport::click(w->dateBox()->text1());
    chooseWarehouse(w->warehouse(), u"W"_s);
    testsupport::clickCell(w->lineGrid()->grid1(), 0, chkstock::ColGoodno); // a blank line
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 1);
    testsupport::whenClassShown<documents::ogoodadd>([](documents::ogoodadd *d) {
        QTest::mouseClick(d->fillButton(), Qt::LeftButton);
        QAbstractItemModel *m = d->grid()->model();
        ASSERT_EQ(m->rowCount(), 2);
        ASSERT_TRUE(m->setData(m->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        ASSERT_TRUE(m->setData(m->index(1, 0), Qt::Checked, Qt::CheckStateRole));
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    testsupport::click(w->bulkFillButton());
    ASSERT_TRUE(testsupport::waitFor([] { return !framework::stdforms::openWindow(u"ogoodadd"_s); }));
    const framework::CursorModel *m = w->lineGrid()->model();
    QStringList lines;
    for (int r = 0; r < m->rowCount(); ++r)
        lines << m->value(r, u"goodno"_s).toString().trimmed() + u'/' + m->value(r, u"stno"_s).toString().trimmed() +
                     u'/' + m->value(r, u"baseqty"_s).value<engine::Decimal>().toString(0) + u'/' +
                     m->value(r, u"factqty"_s).value<engine::Decimal>().toString(0);
    EXPECT_EQ(lines, (QStringList{u"G/W/8/8"_s, u"H/W/0/0"_s}));
}

// The read-barcode button: Cancel keeps the lines; Yes replaces them with the file's totals, keyed 1 … n.
TEST_F(ChkstockWalk, TheImportIsCancelledThenReplacesTheLines)
{
    mark(u'5', 154, u"1  5  1"_s);
    mark(u'5', 161, u"6  4  1"_s);
    mark(u'5', 168, u"10 2  1"_s);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"SCAN.TXT"_s);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("G       3W\r\nH       2W\r\nG       4W\r\nZZZZZ   1W\r\n");
    }
    auto *w = openWalked<chkstock>(u"貨品盤點管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    testsupport::click(w->dateBox()->text1());
    chooseWarehouse(w->warehouse(), u"W"_s);
    testsupport::click(w->warehouseLoadButton());
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 1);
    testsupport::clickCell(w->lineGrid()->grid1(), 0, chkstock::ColGoodno);

    for (const Qt::Key answer : {Qt::Key_Escape, Qt::Key_Y}) {
        boxes.answer({{answer}});
        testsupport::whenModalShows([&path](QWidget *in) {
            auto *form = qobject_cast<inventory::chkstockin *>(in);
            ASSERT_TRUE(form);
            EXPECT_EQ(form->fileBox()->value(), runtime::env()._xtemppath); // the temporary folder
            testsupport::retype(form->fileBox()->text1(), path);            // the file's name typed into its box
            EXPECT_EQ(form->fileBox()->value(), path);
            testsupport::click(form->importButton());
        });
        testsupport::click(w->readBarcodeButton());
        EXPECT_TRUE(testsupport::waitFor([] { return !framework::stdforms::openWindow(u"chkstockin"_s); }));
        ASSERT_TRUE(testsupport::activate(w));
    }
    EXPECT_TRUE(boxes.texts().contains(u"此盤點單已有資料,是否刪除重新抓入"_s))
        << boxes.texts().join(u'|').toStdString();
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 3);
    const framework::CursorModel *m = w->lineGrid()->model();
    const QStringList expected{u"G/7/1"_s, u"H/2/2"_s, u"ZZZZZ/1/3"_s};
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(m->value(r, u"goodno"_s).toString().trimmed() + u'/' +
                      m->value(r, u"factqty"_s).value<engine::Decimal>().toString(0) + u'/' +
                      m->value(r, u"pkno"_s).toString(),
                  expected.at(r));

    // Saved as imported: the code on file by no goods moves only its DGOODS row.
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stockText(), "G:7 H:2 W/G:7 W/H:2 W/ZZZZZ:1");
}

// No merges: the file's goods take their totals, a line of goods not in the file stays. The window keeps the count's
// own look: `getkey1` of 50 characters, "離開" (`quitbtn`) in the row of "匯入".
TEST_F(ChkstockWalk, TheImportAnsweredNoMergesIntoTheLines)
{
    mark(u'5', 154, u"1  5  1"_s);
    mark(u'5', 161, u"6  4  1"_s);
    mark(u'5', 168, u"10 2  1"_s);
    stock(u"W"_s, u"H"_s, "5");
    QTemporaryDir dir;
    const QString path = dir.filePath(u"SCAN.TXT"_s);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("G       3W\r\nZZZZZ   1W\r\nG       4W\r\n");
    }
    auto *w = openWalked<chkstock>(u"貨品盤點管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    testsupport::click(w->dateBox()->text1());
    chooseWarehouse(w->warehouse(), u"W"_s);
    testsupport::click(w->warehouseLoadButton());
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 2);
    testsupport::clickCell(w->lineGrid()->grid1(), 0, chkstock::ColGoodno);

    boxes.answer({{Qt::Key_N}});
    testsupport::whenModalShows([&path](QWidget *in) {
        auto *form = qobject_cast<inventory::chkstockin *>(in);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->fileBox()->objectName(), u"getkey1"_s);
        EXPECT_EQ(form->fileBox()->text1()->maxLength(), 50);
        EXPECT_EQ(form->quitButton()->objectName(), u"quitbtn"_s);
        EXPECT_EQ(form->quitButton()->y(), form->importButton()->y());
        form->fileBox()->setValue(path);
        testsupport::click(form->importButton());
    });
    testsupport::click(w->readBarcodeButton());
    EXPECT_TRUE(testsupport::waitFor([] { return !framework::stdforms::openWindow(u"chkstockin"_s); }));
    ASSERT_TRUE(testsupport::activate(w));
    const framework::CursorModel *m = w->lineGrid()->model();
    QStringList lines;
    for (int r = 0; r < m->rowCount(); ++r)
        lines << m->value(r, u"goodno"_s).toString().trimmed() + u'/' +
                     m->value(r, u"factqty"_s).value<engine::Decimal>().toString(0) + u'/' +
                     m->value(r, u"pkno"_s).toString();
    EXPECT_EQ(lines, (QStringList{u"G/7/1"_s, u"H/5/2"_s, u"ZZZZZ/1/3"_s})) << boxes.texts().join(u'|').toStdString();
}

} // namespace
