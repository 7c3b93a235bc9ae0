// The receipts-and-payments document `cash`, opened by name through the registry and walked by keys on its edge
// cases: a line added without entering its line number is dropped at save; an edit keeps the number whatever the
// date; a failed save keeps every entry; No to the delete question leaves the settlement and prepayment rows linked,
// Yes frees them with the document. Its finders by keys: Search (Alt+R) through `cashsfmt` and its list of lines
// `lookcash`, the browse button (Alt+M) through `lookcashbrs`; its print (Alt+P) through `pcashfmt` and `rpcashfmt`.

#include "ledgerfixture.h"

#include "documents/docsearchwindows.h"
#include "documents/voucherprint.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "framework/showgrid.h"
#include "framework/xbrowse.h"
#include "ledger/cash.h"
#include "ledger/pcashfmt.h"
#include "runtime/dates.h"
#include "support/printfolders.h"
#include "support/storedrows.h"
#include "support/whenopen.h"

#include <QLineEdit>
#include <QPushButton>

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
    // Three stored documents, out of number order: R002 of 5 March with one line, R001 of 1 March with two, R003 of
    // 1 February with none. A line keeps a customer's name that CTM no longer gives.
    void storeDocuments()
    {
        add(u"CTM"_s, {{u"ctmno"_s, u"C002"_s}, {u"ctmname"_s, u"客戶乙"_s}});
        const struct
        {
            const char16_t *no;
            QDate date;
        } heads[] = {{u"R002", QDate(2024, 3, 5)}, {u"R001", QDate(2024, 3, 1)}, {u"R003", QDate(2024, 2, 1)}};
        for (const auto &h : heads)
            add(u"CASH"_s, {{u"tradeno"_s, QString::fromUtf16(h.no)}, {u"datadate"_s, h.date}});
        const struct
        {
            const char16_t *no;
            int line;
            const char16_t *account, *memo, *customer, *name;
            const char *face;
        } rows[] = {
            {u"R002", 1, u"4101-000", u"貨款", u"C002", u"舊名", "500"},
            {u"R001", 2, u"4101-000", u"第二行", u"", u"", "0"},
            {u"R001", 1, u"1101-000", u"第一行", u"C001", u"客戶甲", "120"},
        };
        for (const auto &r : rows)
            add(u"CASHI"_s,
                {{u"tradeno"_s, QString::fromUtf16(r.no)},
                 {u"datadate"_s, QString::fromUtf16(r.no) == u"R002" ? QDate(2024, 3, 5) : QDate(2024, 3, 1)},
                 {u"line_no"_s, ledgertest::dec(QByteArray::number(r.line).constData())},
                 {u"itemno"_s, QString::fromUtf16(r.account)},
                 {u"rem"_s, QString::fromUtf16(r.memo)},
                 {u"ctmno"_s, QString::fromUtf16(r.customer)},
                 {u"ctmname"_s, QString::fromUtf16(r.name)},
                 {u"amount"_s, ledgertest::dec(r.face)},
                 {u"checkno"_s, u"CK"_s + QString::fromUtf16(r.no)},
                 {u"paybank"_s, u"台銀"_s},
                 {u"cashdate"_s, QDate(2024, 4, 30)}});
    }
    QString variable(cash *w, const QString &name) { return w->session()->variable(name).toString(); }
    // Alt+R in `window` (brought to the front first: the query that closed last leaves no window active), then
    // `inQuery` in the query that opens.
    static void search(QWidget *window, const std::function<void(QWidget *)> &inQuery)
    {
        testsupport::whenModalShows(inQuery);
        ASSERT_TRUE(testsupport::activate(window));
        testsupport::alt('R');
    }
    // In the list or browse grid that shows next: its caption, its headings and its rows (the listed columns joined by
    // "|") recorded; the `row`th chosen by a click and Enter, or the list quit by Esc when `row` is negative.
    // `before` runs first in the grid's window.
    struct Listed
    {
        QString caption;
        QStringList headings, rows;
    };
    static void inNextList(Listed *listed, int row, std::function<void(QWidget *)> before = {})
    {
        testsupport::whenModalShows([listed, row, before](QWidget *w) {
            if (before)
                before(w);
            auto *list = w->findChild<framework::showgrid *>();
            listed->caption = static_cast<framework::stdforms *>(w)->caption();
            for (int c = 0; c < list->model()->columnCount(); ++c)
                listed->headings << list->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            for (int r = 0; r < list->model()->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < list->model()->columnCount(); ++c)
                    cells << list->model()->text(r, c).trimmed();
                listed->rows << cells.join(u'|');
            }
            if (row < 0) {
                testsupport::key(Qt::Key_Escape);
                return;
            }
            testsupport::clickCell(list->grid1(), row, 0);
            testsupport::key(Qt::Key_Return);
        });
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

// Search: a number on file typed into `cashsfmt` shows that document (into lcTradeno too), one not on file is
// refused by its box; a blank number lists the lines of the documents dated in the range (both today at first) in
// number order, a document without lines as one row; the chosen row's document is shown, a quit list shows the first
// document, a cancelled query changes nothing.
TEST_F(CashWalk, TheSearchByNumberOrByTheLinesOfADateRange)
{
    storeDocuments();
    cash *w = openByName();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"R001"_s) << "the first by number";

    QString caption, from, to;
    search(w, [&](QWidget *q) {
        auto *query = static_cast<documents::docquery *>(q);
        caption = query->caption();
        from = query->fromBox()->text();
        to = query->toBox()->text();
        testsupport::click(query->numberBox()->text1());
        testsupport::type(u"R002"_s);
        testsupport::key(Qt::Key_Tab);
        EXPECT_FALSE(query->fromBox()->isEnabled()) << "a number disables the dates";
        testsupport::click(query->okButton());
    });
    EXPECT_EQ(caption, u"收支帳款查詢處理"_s);
    EXPECT_EQ(from, runtime::dtoc(QDate(2024, 3, 5)));
    EXPECT_EQ(to, from);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"R002"_s);
    EXPECT_EQ(variable(w, u"lcTradeno"_s), u"R002      "_s);
    EXPECT_EQ(w->lineGrid()->model()->rowCount(), 1);

    // A number not on file: the box's own refusal, then a cancel.
    const int before = boxes.count();
    boxes.answer({{Qt::Key_Return}});
    search(w, [&](QWidget *q) {
        auto *query = static_cast<documents::docquery *>(q);
        testsupport::click(query->numberBox()->text1());
        testsupport::type(u"R999"_s);
        testsupport::key(Qt::Key_Tab);
        EXPECT_TRUE(boxes.waitForBoxes(before + 1));
        testsupport::click(query->cancelButton());
    });
    EXPECT_EQ(boxes.texts().value(before), u"此資料不在檔內"_s);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"R002"_s) << "a cancel changes nothing";
    EXPECT_EQ(variable(w, u"lcTradeno"_s), u"NOSHOW    "_s);

    const struct
    {
        const char *name;
        QDate from;
        int row; // -1: the list quit
        QStringList numbers;
        const char16_t *shown;
    } cases[] = {
        {"February on: R003 without lines is one row; the list quit shows the first document",
         QDate(2024, 2, 1),
         -1,
         {u"R001"_s, u"R001"_s, u"R002"_s, u"R003"_s},
         u"R001"},
        {"the range of March: R001's two lines in line order, then R002's; R002 chosen",
         QDate(2024, 3, 1),
         2,
         {u"R001"_s, u"R001"_s, u"R002"_s},
         u"R002"},
        {"a start after the end lists nothing; its quit shows the first document", QDate(2024, 3, 6), -1, {}, u"R001"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Listed listed;
        search(w, [&](QWidget *q) {
            auto *query = static_cast<documents::docquery *>(q);
            inNextList(&listed, c.row);
            testsupport::retype(query->fromBox(), runtime::dtoc(c.from));
            testsupport::click(query->okButton());
        });
        QStringList numbers;
        for (const QString &r : std::as_const(listed.rows))
            numbers << r.section(u'|', 0, 0);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(w->numberBox()->value().trimmed(), QString::fromUtf16(c.shown));
        if (c.row == 2) {
            EXPECT_EQ(listed.caption, u"收支帳款資料瀏覽"_s);
            EXPECT_EQ(listed.headings,
                      (QStringList{u"收支單號"_s, u"傳票日期"_s, u"科目代號"_s, u"科目名稱"_s, u"摘要說明"_s,
                                   u"票面金額"_s, u"兌現日期"_s, u"付款銀行"_s, u"支票號碼"_s}));
            EXPECT_EQ(listed.rows.value(0), u"R001|%1|1101-000|現金|第一行|120|%2|台銀|CKR001"_s.arg(
                                                runtime::dtoc(QDate(2024, 3, 1)), runtime::dtoc(QDate(2024, 4, 30))));
        }
        if (!c.numbers.isEmpty() && c.row < 0) {
            EXPECT_EQ(listed.rows.value(3),
                      u"R003|%1||||0|%2||"_s.arg(runtime::dtoc(QDate(2024, 2, 1)), runtime::dtoc(QDate()).trimmed()));
        }
    }
}

// Browse: every line with its account's name from COSTI and its customer's from CTM, sorted by the six columns; the
// quick find lands on the nearest following row; the chosen number comes back in cTradeno and is shown.
TEST_F(CashWalk, TheBrowseListsEveryLineWithItsNamesAndHandsBackTheNumberChosen)
{
    storeDocuments();
    cash *w = openByName();
    ASSERT_TRUE(w);
    Listed listed;
    QStringList sorts, found;
    inNextList(&listed, 0, [&](QWidget *b) {
        auto *browse = static_cast<documents::docbrowse *>(b);
        for (int i = 0; i < browse->sortBox()->count(); ++i)
            sorts << browse->sortBox()->itemText(i);
        // By customer name, then sought: "客戶乙" lands on R002's line, a text past every name past the last row.
        browse->sortBy(5);
        auto *list = browse->showgrid1();
        found << list->model()->text(0, 5).trimmed();
        testsupport::click(browse->findBox()->text1());
        testsupport::type(u"客戶乙"_s);
        testsupport::key(Qt::Key_Tab);
        found << list->model()->text(list->model()->currentRow(), 0).trimmed();
        // Back by number; the grid then takes the first row.
        browse->sortBy(0);
    });
    testsupport::alt('M');
    EXPECT_EQ(listed.caption, u"收支帳款資料瀏覽"_s);
    const QStringList six{u"收支單號"_s, u"傳票日期"_s, u"科目代號"_s, u"科目名稱"_s, u"客戶代號"_s, u"客戶名稱"_s};
    EXPECT_EQ(listed.headings, six);
    EXPECT_EQ(sorts, six);
    EXPECT_EQ(found, (QStringList{QString(), u"R002"_s})) << "the line without a customer first";
    // In number order, then as stored.
    const QString first = runtime::dtoc(QDate(2024, 3, 1)), fifth = runtime::dtoc(QDate(2024, 3, 5));
    EXPECT_EQ(listed.rows,
              (QStringList{u"R001|%1|4101-000|收入||"_s.arg(first), u"R001|%1|1101-000|現金|C001|客戶甲"_s.arg(first),
                           u"R002|%1|4101-000|收入|C002|客戶乙"_s.arg(fifth)}));
    EXPECT_EQ(variable(w, u"cTradeno"_s), u"R001      "_s);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"R001"_s);
    EXPECT_EQ(stored(u"CASHI"_s, {u"ctmname"_s}), "舊名  客戶甲") << "the browse only reads";
}

// Print: `pcashfmt` shows the number from cTradeno in a disabled box, offers the opener's rights and prints the shown
// document's lines through rpcashfmt, eleven lines filled to twenty with the filler row after the last; the values
// are the lines' sums and pages; the print table is erased and cash's session is as it was.
TEST_F(CashWalk, ThePrintHandsTheShownDocumentFilledToPagesOfTen)
{
    testsupport::usePrintFolders(m_program, {u"rpcashfmt"_s});
    add(u"CASH"_s, {{u"tradeno"_s, u"R011"_s}, {u"datadate"_s, QDate(2024, 3, 1)}});
    for (int i = 1; i <= 11; ++i)
        add(u"CASHI"_s, {{u"tradeno"_s, u"R011"_s},
                         {u"line_no"_s, ledgertest::dec(QByteArray::number(i).constData())},
                         {u"itemno"_s, u"1101-000"_s},
                         {u"tpricea"_s, ledgertest::dec("10")},
                         {u"tpriceb"_s, ledgertest::dec(i == 1 ? "3" : "0")}});
    cash *w = openByName();
    ASSERT_TRUE(w);
    const QStringList aliases = w->session()->aliases();
    bool ran = false;
    documents::PrintRows table;
    QVariantMap values;
    QString layout, number, rights;
    bool enabled = true, adjust = false;
    testsupport::Pending wait = testsupport::whenOpen(u"pcashfmt"_s, [&](framework::stdforms *f) {
        auto *p = static_cast<ledger::pcashfmt *>(f);
        ran = true;
        EXPECT_EQ(p->caption(), u"收支帳款列印"_s);
        number = p->numberBox()->value().trimmed();
        enabled = p->numberBox()->isEnabled();
        rights = p->puserright();
        adjust = p->printBar()->button(u"prgsetbtn"_s)->isVisibleTo(p);
        QTest::mouseClick(p->printBar()->button(u"prtbtn"_s), Qt::LeftButton);
        table = p->lastTable();
        values = p->lastValues();
        layout = p->lastLayout();
        QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
    });
    testsupport::alt('P');
    ASSERT_TRUE(testsupport::waitFor([&] { return wait.ran(); }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(number, u"R011"_s);
    EXPECT_EQ(variable(w, u"cTradeno"_s).trimmed(), u"R011"_s);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(rights, w->puserright());
    EXPECT_TRUE(adjust);
    EXPECT_EQ(layout, u"rpcashfmt"_s);
    ASSERT_EQ(table.rows.size(), 20u);
    EXPECT_EQ(table.at(10, u"itemno"_s).toString().trimmed(), u"1101-000"_s) << "the eleventh line";
    EXPECT_EQ(table.at(11, u"rem"_s).toString().trimmed(), QString::fromUtf16(documents::kVoucherFillText));
    EXPECT_EQ(table.at(12, u"itemno"_s).toString().trimmed(), QString());
    EXPECT_EQ(values.value(u"cTradeno"_s).toString().trimmed(), u"R011"_s);
    EXPECT_EQ(values.value(u"nTpricea"_s).value<engine::Decimal>(), engine::Decimal::fromInt(110));
    EXPECT_EQ(values.value(u"nTpriceb"_s).value<engine::Decimal>(), engine::Decimal::fromInt(3));
    EXPECT_EQ(values.value(u"nTotalpage"_s).toInt(), 2);
    EXPECT_EQ(values.value(u"nTotpage"_s).toInt(), -1);
    EXPECT_EQ(values.value(u"cAmodec"_s).toString(), u"0"_s);
    EXPECT_EQ(w->session()->aliases(), aliases) << "the print table is erased";
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"R011"_s);

    // The shipped layout holds ten lines a page and reads nothing the print does not hand over.
    const auto shipped = framework::openLayout(u"rpcashfmt"_s);
    ASSERT_TRUE(shipped) << m_ui.texts().join(u' ').toStdString();
    for (const auto &[rows, pages] : std::vector<std::pair<size_t, size_t>>{{10, 1}, {11, 2}, {20, 2}}) {
        SCOPED_TRACE(rows);
        documents::PrintRows t = table;
        t.rows.resize(rows, t.emptyRow());
        framework::ReportCall call;
        call.form = w;
        call.session = w->session();
        call.values = values;
        call.alias = documents::makePrintTable(*w->session(), t, nullptr);
        ASSERT_FALSE(call.alias.isEmpty());
        const auto doc = framework::runLayout(call, *shipped);
        ASSERT_TRUE(doc) << m_ui.texts().join(u'|').toStdString();
        EXPECT_EQ(doc->pages.size(), pages);
        documents::dropPrintTable(*w->session(), call.alias);
    }
}

} // namespace
