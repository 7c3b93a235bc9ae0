// The receipts-and-payments document `cash`, opened by name through the registry and walked by keys on its edge
// cases: a line added without entering its line number is dropped at save; an edit keeps the number whatever the
// date; a failed save keeps every entry; No to the delete question leaves the settlement and prepayment rows linked,
// Yes frees them with the document.

#include "ledgerfixture.h"

#include "framework/cmdmenu.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/xbrowse.h"
#include "ledger/cash.h"
#include "runtime/dates.h"
#include "support/storedrows.h"

#include <QLineEdit>

namespace {

using namespace Qt::StringLiterals;
using ledger::cash;
using ledgertest::typeInto;

class CashWalk : public ledgertest::LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        testsupport::mark(u'1', 31, u"0"_s);  // era dates
        testsupport::mark(u'1', 252, u"0"_s); // whole amounts
        testsupport::mark(u'5', 371, u"2"_s); // era year, month, day and a serial
        runtime::env().setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 0)); });
        runtime::env()._xtoday = QDate(2024, 3, 5);
        add(u"COSTI"_s, {{u"itemno"_s, u"1101-000"_s}, {u"itemname"_s, u"現金"_s}});
        add(u"COSTI"_s, {{u"itemno"_s, u"4101-000"_s}, {u"itemname"_s, u"收入"_s}});
        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s}, {u"ctmname"_s, u"客戶甲"_s}});
    }
    void TearDown() override
    {
        LedgerTest::TearDown();
        runtime::env().setClock({});
    }
    cash *openByName()
    {
        auto *w = qobject_cast<cash *>(framework::createWindow(u"cash"_s));
        EXPECT_TRUE(w);
        if (!w || !w->open({}))
            return nullptr;
        EXPECT_TRUE(testsupport::activate(w));
        return w;
    }
    std::string stored(const QString &table, const QStringList &fields)
    {
        return testsupport::storedRows(db(), table, fields);
    }
    std::string headers() { return stored(u"CASH"_s, {u"tradeno"_s, u"datadate"_s, u"tpricea"_s, u"tpriceb"_s}); }
    std::string lines()
    {
        return stored(u"CASHI"_s, {u"tradeno"_s, u"datadate"_s, u"line_no"_s, u"itemno"_s, u"tpricea"_s, u"tpriceb"_s,
                                   u"ctmno"_s, u"ctmname"_s});
    }
    // New: today's number previewed in the closed number box; the first line typed from its line number on, a second
    // without an account, a third added by Down from a cell past its line number, which it never enters.
    void newDocumentWithTwoLines(cash *w)
    {
        testsupport::alt('A');
        ASSERT_EQ(w->pcondflag(), framework::CondAdding);
        EXPECT_EQ(w->numberBox()->value().trimmed(), u"1130305001"_s);
        EXPECT_FALSE(w->numberBox()->text1()->isEnabled());
        framework::sgrid *g = w->lineGrid()->grid1();
        testsupport::clickCell(g, 0, cash::ColLineNo);
        typeInto(g, 0, cash::ColAccount, u"1101-000"_s);
        typeInto(g, 0, cash::ColReceipt, u"100"_s);
        // The customer's Enter walks on into a new line's number: that line, numbered 2, gets no account.
        typeInto(g, 0, cash::ColCustomer, u"C001"_s);
        ASSERT_EQ(w->lineGrid()->model()->rowCount(), 2);
        // From its account cell Down adds a third line in that column, past its line number (0).
        testsupport::clickCell(g, 1, cash::ColAccount);
        testsupport::key(Qt::Key_Down);
        ASSERT_TRUE(testsupport::waitFor([&] { return w->lineGrid()->model()->rowCount() == 3; }));
        testsupport::enter(u"4101-000"_s);
        testsupport::clickCell(g, 2, cash::ColPayment);
        testsupport::enter(u"30"_s);
        EXPECT_EQ(w->totalBox(0)->text().trimmed(), u"100"_s);
        EXPECT_EQ(w->totalBox(1)->text().trimmed(), u"30"_s);
    }
    void save(Qt::Key answer = Qt::Key_Escape)
    {
        const int before = boxes.count();
        boxes.answer({{answer}});
        testsupport::alt('S');
        EXPECT_TRUE(boxes.waitForBoxes(before + 1)) << "Save shows a box";
    }

    testsupport::RealMessageBoxes boxes;
};

TEST_F(CashWalk, ALineNeverNumberedIsDroppedAndAnEditKeepsTheNumber)
{
    cash *w = openByName();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"收支帳款管理系統"_s);
    newDocumentWithTwoLines(w);
    save();
    EXPECT_EQ(boxes.texts().last(), u"存檔完畢!是否繼續"_s);
    EXPECT_EQ(headers(), "1130305001:2024-03-05:100:0");
    EXPECT_EQ(lines(), "1130305001:2024-03-05:1:1101-000:100:0:C001:客戶甲");
    EXPECT_EQ(stored(u"CASHSEQNO"_s, {u"seqno"_s}), "1130305001");
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing);

    // Edited to another month: the number stays.
    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    testsupport::retype(w->dateBox()->text1(), runtime::dtoc(QDate(2024, 4, 1)));
    testsupport::key(Qt::Key_Return);
    save();
    EXPECT_EQ(headers(), "1130305001:2024-04-01:100:0");
    EXPECT_EQ(lines(), "1130305001:2024-04-01:1:1101-000:100:0:C001:客戶甲");
    EXPECT_EQ(stored(u"CASHSEQNO"_s, {u"seqno"_s}), "1130305001");
}

// A save the database refuses keeps the document as typed, still adding; the next save goes through.
TEST_F(CashWalk, AFailedSaveKeepsEveryEntry)
{
    cash *w = openByName();
    ASSERT_TRUE(w);
    newDocumentWithTwoLines(w);
    ASSERT_TRUE(
        db().exec(u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON rc.CASHI BEGIN SELECT RAISE(ABORT, 'no'); END"_s));
    save(Qt::Key_Return);
    EXPECT_TRUE(boxes.texts().last().startsWith(u"存檔不成功"_s)) << boxes.texts().last().toStdString();
    EXPECT_EQ(headers(), "");
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(w->lineGrid()->model()->rowCount(), 1);
    EXPECT_EQ(w->lineGrid()->model()->value(0, u"ctmname"_s).toString().trimmed(), u"客戶甲"_s);
    ASSERT_TRUE(db().exec(u"DROP TRIGGER temp.refuse"_s));
    save();
    EXPECT_EQ(boxes.texts().last(), u"存檔完畢!是否繼續"_s);
    // The number the failed save took stays used.
    EXPECT_EQ(headers(), "1130305002:2024-03-05:100:0");
}

// The delete: No leaves the document and the rows it took; Yes deletes it and frees them.
TEST_F(CashWalk, TheDeleteFreesTheSettledAndPrepaidNumbersOnlyWhenAnswered)
{
    add(u"CASH"_s, {{u"tradeno"_s, u"R001"_s},
                    {u"datadate"_s, QDate(2024, 3, 1)},
                    {u"cashino2"_s, u"S01"_s},
                    {u"cashino"_s, u"P01"_s}});
    add(u"CASHI"_s, {{u"tradeno"_s, u"R001"_s}, {u"line_no"_s, ledgertest::dec("1")}, {u"itemno"_s, u"1101-000"_s}});
    add(u"RCASHIN"_s, {{u"cashino"_s, u"S01"_s}, {u"cashno"_s, u"R001"_s}});
    add(u"RCASHIN"_s, {{u"cashino"_s, u"S01"_s}, {u"cashno"_s, u"R999"_s}});
    add(u"PREOUT"_s, {{u"cashino"_s, u"P01"_s}, {u"cashno"_s, u"R001"_s}});
    cash *w = openByName();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->settlementBox()->text().trimmed(), u"S01"_s);
    EXPECT_EQ(w->prepaymentBox()->text().trimmed(), u"P01"_s);
    const int before = boxes.count();
    boxes.answer({{Qt::Key_N}});
    testsupport::alt('D');
    ASSERT_TRUE(boxes.waitForBoxes(before + 1));
    EXPECT_EQ(boxes.texts().last(), u"是否確定刪除?"_s);
    EXPECT_EQ(stored(u"CASH"_s, {u"tradeno"_s}), "R001");
    EXPECT_EQ(stored(u"RCASHIN"_s, {u"cashino"_s, u"cashno"_s}), "S01:R001 S01:R999");
    EXPECT_EQ(stored(u"PREOUT"_s, {u"cashino"_s, u"cashno"_s}), "P01:R001");

    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('D');
    ASSERT_TRUE(boxes.waitForBoxes(before + 2));
    EXPECT_EQ(stored(u"CASH"_s, {u"tradeno"_s}), "");
    EXPECT_EQ(stored(u"CASHI"_s, {u"tradeno"_s}), "");
    EXPECT_EQ(stored(u"RCASHIN"_s, {u"cashino"_s, u"cashno"_s}), "S01: S01:R999");
    EXPECT_EQ(stored(u"PREOUT"_s, {u"cashino"_s, u"cashno"_s}), "P01:");
}

} // namespace
