// The period-end closing without its window: the closing's cases (perpetual and periodic inventory, a period across
// two years, a real account turning to the credit side, accounts the chart lacks, vouchers after the end), its
// refusals, a failure at each of its writes, another program on the ledger, and the hold of the data folder.

#include "ledgerfixture.h"

#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "ledger/ledgerclose.h"
#include "ledger/totst.h"
#include "maintenance/core/datamaint.h"
#include "runtime/dates.h"
#include "support/childprocess.h"
#include "support/holdwatch.h"
#include "support/storedrows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;
using ledger::ClosingOutcome;
using ledgertest::dec;

// Another program on the data folder: holds its presence until told to leave.
TESTSUPPORT_CHILD(holdLedgerData)
{
    return testsupport::holdDataFolder(args.value(0) + u"/data"_s, args.value(0) + u"/tmpchild"_s);
}

namespace {

struct Line
{
    const char *itemno, *debit, *credit;
};

class Closing : public ledgertest::LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        baseChart();
    }
    void baseChart()
    {
        mark(u'1', 31, u"0"_s); // era dates
        account(u"1101-000"_s, u"現金"_s);
        account(u"3218-000"_s, u"上期損益"_s);
        account(u"3219-000"_s, u"本期損益"_s);
        account(u"4101-000"_s, u"銷貨收入"_s);
        account(u"6101-000"_s, u"薪資支出"_s);
    }
    static void mark(QChar key, int pos, const QString &value)
    {
        runtime::Settings::instance().setMark(key, pos, int(value.size()), value);
    }
    void voucher(const char *no, const QDate &date, std::initializer_list<Line> lines, bool cash = false)
    {
        const QString accno = QString::fromLatin1(no);
        add(cash ? u"CASHACC"_s : u"ACC"_s, {{u"accno"_s, accno}, {u"accdate"_s, date}, {u"indate"_s, date}});
        int n = 0;
        for (const Line &l : lines)
            add(cash ? u"CACITEM"_s : u"ACITEM"_s,
                {{u"accno"_s, accno},
                 {u"accdate"_s, date},
                 {u"itemno"_s, QString::fromLatin1(l.itemno)},
                 {u"pricea"_s, dec(l.debit)},
                 {u"priceb"_s, dec(l.credit)},
                 {u"line_no"_s, QVariant::fromValue(engine::Decimal::fromInt(++n))}});
    }
    void stock(const QDate &date, const char *value)
    {
        add(u"TOTST"_s, {{u"datadate"_s, date}, {u"stvalue"_s, dec(value)}});
    }
    void removeAccount(const char *code)
    {
        ASSERT_TRUE(db().exec(u"DELETE FROM ITEMS WHERE itemno = ?"_s, {QString::fromLatin1(code)}));
    }
    // The year's vouchers of the closing's cases: revenue of 1,000 and expenses of 400, and one after the year.
    void year()
    {
        voucher("A113000001", QDate(2024, 1, 1), {{"1101-000", "1000", "0"}, {"4101-000", "0", "1000"}});
        voucher("A113000002", QDate(2024, 12, 31), {{"6101-000", "400", "0"}, {"1101-000", "0", "400"}});
        voucher("A114000001", QDate(2025, 1, 2), {{"6101-000", "10", "0"}, {"1101-000", "0", "10"}});
    }

    QStringList column(const QString &sql) { return testsupport::queryColumn(db(), sql); }
    std::string joined(const QString &sql) { return column(sql).join(u' ').toStdString(); }
    // Every row of every ledger table, with its recno: what a closing that does not happen must leave.
    std::map<QString, QStringList> ledger()
    {
        std::map<QString, QStringList> out;
        for (const engine::TableDef &t : db().catalogue(u"GA"_s).tables) {
            QStringList cols{u"recno"_s};
            for (const engine::FieldDef &f : t.fields)
                cols << f.name;
            out[t.name] = column(u"SELECT %1 FROM %2 ORDER BY recno"_s.arg(cols.join(u" || '|' || "_s), t.name));
        }
        return out;
    }
    ledger::ClosingResult close(const QDate &end) { return ledger::closePeriod(db(), end, m_program.path()); }
    QStringList backups() const
    {
        return QDir(m_program.filePath(u"bak"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
    static std::string texts(const QStringList &list) { return list.join(u" | "_s).toStdString(); }
    // Voucher rows of a snapshot (recno, accno, accdate first) dated up to the end of 2024, and those after it.
    static std::pair<QStringList, QStringList> byEnd(const QStringList &rows)
    {
        std::pair<QStringList, QStringList> out;
        for (const QString &r : rows)
            (r.section(u'|', 2, 2) <= u"2024-12-31"_s ? out.first : out.second) << r;
        return out;
    }
};

const QString kDone = u"S結轉開帳作業完成,請重新進入系統"_s;

// The closing's cases, each from its own vouchers and chart to the chart it leaves, code by code as
// "code:name:sign:class:debit:credit".
TEST_F(Closing, TheCasesOfTheClosingLeaveTheChartTheyShould)
{
    struct Case
    {
        const char *name;
        std::function<void()> setUp;
        std::string chart;
    };
    const std::vector<Case> cases{
        // Revenue 1,000 and expenses 400: the closing line credits the current profit with 600, which moves on.
        {"perpetual", [] {},
         "1101-000:現金::11:600.00:0.00 3218-000:上期損益::32:0.00:600.00 3219-000:本期損益::32:0.00:0.00 "
         "4101-000:銷貨收入::41:0.00:0.00 6101-000:薪資支出::61:0.00:0.00"},
        // The opening- and closing-inventory accounts count in the profit like any nominal account, so the new
        // openings balance: N = 400 − 1,000 + 200 − 50.
        {"perpetual with the inventory accounts",
         [this] {
             account(u"5110-000"_s, u"期初存貨"_s);
             account(u"5210-000"_s, u"期末存貨"_s);
             voucher("A113000003", QDate(2024, 6, 1), {{"5110-000", "200", "0"}, {"1101-000", "0", "200"}});
             voucher("A113000004", QDate(2024, 6, 2), {{"1101-000", "50", "0"}, {"5210-000", "0", "50"}});
         },
         "1101-000:現金::11:450.00:0.00 3218-000:上期損益::32:0.00:450.00 3219-000:本期損益::32:0.00:0.00 "
         "4101-000:銷貨收入::41:0.00:0.00 5110-000:期初存貨::51:0.00:0.00 5210-000:期末存貨::52:0.00:0.00 "
         "6101-000:薪資支出::61:0.00:0.00"},
        // Periodic: N = 400 − 1,000 + 300 − 500 = −800, a profit of 800; the inventory account opens at the
        // closing value.
        {"periodic 300/500",
         [this] {
             mark(u'3', 241, u"1"_s);
             account(u"1201-000"_s, u"商品存貨"_s, "300");
             ASSERT_TRUE(db().exec(u"UPDATE ITEMS SET remainb = 30000 WHERE itemno = '3218-000'"_s));
             stock(QDate(2023, 12, 31), "300");
             stock(QDate(2024, 12, 31), "500");
             stock(QDate(2025, 1, 31), "700");
         },
         "1101-000:現金::11:600.00:0.00 1201-000:商品存貨::12:500.00:0.00 3218-000:上期損益::32:0.00:1100.00 "
         "3219-000:本期損益::32:0.00:0.00 4101-000:銷貨收入::41:0.00:0.00 6101-000:薪資支出::61:0.00:0.00"},
        // A real account with an opening debit of 100 and a credit of 150 in the period opens at a credit of 50.
        {"a real account turns to the credit side",
         [this] {
             ASSERT_TRUE(db().exec(u"UPDATE ITEMS SET remaina = 10000 WHERE itemno = '1101-000'"_s));
             ASSERT_TRUE(db().exec(u"UPDATE ITEMS SET remainb = 10000 WHERE itemno = '3218-000'"_s));
             voucher("A113000003", QDate(2024, 3, 1), {{"6101-000", "750", "0"}, {"1101-000", "0", "750"}});
         },
         // 1101: 100 + 1,000 − 400 − 750 = −50; the loss of 150 takes the prior profit from 100 credit to 50 debit.
         "1101-000:現金::11:0.00:50.00 3218-000:上期損益::32:50.00:0.00 3219-000:本期損益::32:0.00:0.00 "
         "4101-000:銷貨收入::41:0.00:0.00 6101-000:薪資支出::61:0.00:0.00"},
        // A real account the chart lacks is added; a nominal one leaves no trace; the profit accounts come back
        // under their own names and class 32.
        {"accounts the chart lacks",
         [this] {
             removeAccount("3218-000");
             removeAccount("3219-000");
             voucher("A113000003", QDate(2024, 5, 1), {{"1102-000", "70", "0"}, {"4999-000", "0", "70"}});
         },
         "1101-000:現金::11:600.00:0.00 1102-000:** Unknown **:::70.00:0.00 3218-000:上期損益::32:0.00:670.00 "
         "3219-000:本期損益::32:0.00:0.00 4101-000:銷貨收入::41:0.00:0.00 6101-000:薪資支出::61:0.00:0.00"},
        // With the accounts of the settings ("可修改預設值") the profit accounts are theirs, of their own class.
        {"the profit accounts of the settings",
         [this] {
             mark(u'3', 300, u"1"_s);
             mark(u'3', 317, u"3301"_s);
             mark(u'3', 321, u"3302"_s);
         },
         "1101-000:現金::11:600.00:0.00 3218-000:上期損益::32:0.00:0.00 3219-000:本期損益::32:0.00:0.00 "
         "3301-000:本期損益::33:0.00:0.00 3302-000:上期損益::33:0.00:600.00 4101-000:銷貨收入::41:0.00:0.00 "
         "6101-000:薪資支出::61:0.00:0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const engine::TableDef &t : db().catalogue(u"GA"_s).tables)
            if (t.name != u"KIND"_s) {
                ASSERT_TRUE(db().exec(u"DELETE FROM "_s + t.name));
            }
        runtime::Settings::instance().resetToDefaults();
        baseChart();
        year();
        ASSERT_NO_FATAL_FAILURE(c.setUp());
        const auto before = ledger();
        m_ui.reset();
        const ledger::ClosingResult r = close(QDate(2024, 12, 31));
        EXPECT_EQ(r.outcome, ClosingOutcome::Done) << texts(r.messages);
        EXPECT_EQ(m_ui.texts(), QStringList{kDone});
        EXPECT_EQ(chart(), c.chart);

        // The vouchers after the end stay as they were, rows and all; the period's are in history.
        auto after = ledger();
        for (const QString &t : {u"ACC"_s, u"ACITEM"_s}) {
            const auto [period, later] = byEnd(before.at(t));
            EXPECT_EQ(after[t], later) << t.toStdString();
            EXPECT_EQ(after[u'H' + t].size(), period.size()) << t.toStdString();
        }
        // The history lines by field name: the line number carried over to its field without decimals.
        EXPECT_EQ(joined(u"SELECT accno || '/' || itemno || '/' || pricea || '/' || priceb || '/' || line_no FROM "
                         "HACITEM ORDER BY recno LIMIT 2"_s),
                  "A113000001/1101-000/100000/0/1 A113000001/4101-000/0/100000/2");
        // The chart as the period started, under the era year.
        QStringList started;
        for (const QString &r : before.at(u"ITEMS"_s))
            started << r.section(u'|', 1, 1) + u'/' + r.section(u'|', 5, 6);
        EXPECT_EQ(joined(u"SELECT itemno || '/' || remaina || '|' || remainb FROM HITEMS ORDER BY recno"_s),
                  started.join(u' ').toStdString());
        EXPECT_EQ(joined(u"SELECT DISTINCT itemyear FROM HITEMS"_s), "0113");
    }
}

// Under periodic inventory the counted values of the period go to history and TOTST starts with the closing value,
// dated the day before the end, which the stock value window then lists first.
TEST_F(Closing, PeriodicInventoryLeavesTheClosingValueFirst)
{
    mark(u'3', 241, u"1"_s);
    mark(u'1', 31, u"2"_s); // Western years
    year();
    stock(QDate(2023, 12, 31), "300");
    stock(QDate(2024, 6, 30), "450");
    stock(QDate(2024, 12, 31), "500");
    stock(QDate(2025, 1, 31), "700");
    ASSERT_EQ(close(QDate(2024, 12, 31)).outcome, ClosingOutcome::Done) << texts(m_ui.texts());
    EXPECT_EQ(joined(u"SELECT datadate || '=' || stvalue FROM TOTST ORDER BY datadate"_s),
              "2024-12-30=50000 2025-01-31=70000");
    EXPECT_EQ(joined(u"SELECT datadate || '=' || stvalue FROM HTOTST ORDER BY recno"_s),
              "2023-12-31=30000 2024-06-30=45000 2024-12-31=50000");
    EXPECT_EQ(joined(u"SELECT DISTINCT itemyear FROM HITEMS"_s), "2024");

    auto *w = qobject_cast<ledger::totst *>(framework::createWindow(u"totst"_s));
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->open({12, 2}));
    framework::CursorModel *model = w->xbrowse1()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->value(0, u"datadate"_s).toDate(), QDate(2024, 12, 30));
    EXPECT_EQ(model->value(0, u"stvalue"_s).value<engine::Decimal>(), engine::Decimal::fromInt(500));
}

// The cash vouchers dated up to the end are deleted without a copy; later ones stay.
TEST_F(Closing, CashVouchersOfThePeriodAreDeleted)
{
    year();
    voucher("C113000001", QDate(2024, 4, 1), {{"1101-000", "0", "5"}, {"6101-000", "5", "0"}}, true);
    voucher("C114000001", QDate(2025, 1, 3), {{"1101-000", "0", "7"}, {"6101-000", "7", "0"}}, true);
    ASSERT_EQ(close(QDate(2024, 12, 31)).outcome, ClosingOutcome::Done);
    EXPECT_EQ(joined(u"SELECT accno FROM CASHACC"_s), "C114000001");
    EXPECT_EQ(joined(u"SELECT DISTINCT accno FROM CACITEM"_s), "C114000001");
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM HACC WHERE accno LIKE 'C%'"_s), 0);
}

// What is refused before the data folder is held: nothing is copied and nothing changes.
TEST_F(Closing, RefusalsChangeNothing)
{
    struct Case
    {
        const char *name;
        std::function<void()> setUp;
        QDate end;
        QStringList texts;
    };
    const std::vector<Case> cases{
        {"no voucher lines",
         [this] { ASSERT_TRUE(db().exec(u"DELETE FROM ACITEM"_s)); },
         QDate(2024, 12, 31),
         {u"S傳票無資料,無法進行結轉開帳"_s}},
        {"no end", [] {}, QDate(), {u"S請輸入結轉截止日期"_s}},
        {"an end before the start", [] {}, QDate(2023, 12, 31), {u"S結轉截止日期不可早於起始日期"_s}},
        {"across two years", [] {}, QDate(2025, 1, 2), {u"S不可跨年度結轉，請先結轉上一年度"_s}},
        {"periodic, an end after the latest line",
         [this] {
             mark(u'3', 241, u"1"_s);
             ASSERT_TRUE(db().exec(u"DELETE FROM ACITEM WHERE accdate > '2024-06-30'"_s));
         },
         QDate(2024, 12, 31),
         {u"S結轉截止日期晚於最後傳票日期,無法進行結轉開帳"_s}},
        {"periodic, no stock values",
         [this] {
             mark(u'3', 241, u"1"_s);
             ASSERT_TRUE(db().exec(u"DELETE FROM TOTST"_s));
         },
         QDate(2024, 12, 31),
         {u"S檔內無存貨總值資料"_s}},
        {"periodic, neither value on its date",
         [this] {
             mark(u'3', 241, u"1"_s);
             ASSERT_TRUE(db().exec(u"DELETE FROM TOTST"_s));
             stock(QDate(2024, 1, 1), "300");
         },
         QDate(2024, 12, 31),
         {u"S0112.12.31未建立存貨總值,無法進行結轉開帳"_s, u"S0113.12.31未建立存貨總值,無法進行結轉開帳"_s}},
        {"periodic, no closing value",
         [this] {
             mark(u'3', 241, u"1"_s);
             ASSERT_TRUE(db().exec(u"DELETE FROM TOTST"_s));
             stock(QDate(2023, 12, 31), "300");
         },
         QDate(2024, 12, 31),
         {u"S0113.12.31未建立存貨總值,無法進行結轉開帳"_s}},
    };
    // The year starts in 2024: a line of 2025 makes the later end reach the next year.
    year();
    stock(QDate(2023, 12, 31), "300");
    stock(QDate(2024, 12, 31), "500");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        runtime::Settings::instance().resetToDefaults();
        mark(u'1', 31, u"0"_s);
        ASSERT_TRUE(db().begin());
        ASSERT_NO_FATAL_FAILURE(c.setUp());
        const auto before = ledger();
        m_ui.reset();
        const ledger::ClosingResult r = close(c.end);
        EXPECT_EQ(r.outcome, ClosingOutcome::Refused);
        EXPECT_EQ(m_ui.texts(), c.texts);
        EXPECT_EQ(ledger(), before);
        EXPECT_TRUE(backups().isEmpty());
        db().rollback();
    }
}

// A failure at any of the closing's writes rolls every one back: the ledger is as it was, the backup stays.
TEST_F(Closing, AFailureAtEachStepLeavesTheLedgerAsItWas)
{
    mark(u'3', 241, u"1"_s);
    year();
    account(u"1201-000"_s, u"商品存貨"_s);
    removeAccount("3218-000");
    voucher("A113000003", QDate(2024, 5, 1), {{"1102-000", "70", "0"}, {"4101-000", "0", "70"}});
    voucher("C113000001", QDate(2024, 4, 1), {{"1101-000", "0", "5"}, {"6101-000", "5", "0"}}, true);
    stock(QDate(2023, 12, 31), "300");
    stock(QDate(2024, 12, 31), "500");
    const auto before = ledger();
    // Each write of the closing, refused in turn.
    const std::vector<std::pair<const char *, const char *>> steps{
        {"UPDATE", "ITEMS"},   {"INSERT", "ITEMS"},  {"INSERT", "HITEMS"}, {"INSERT", "HACC"},
        {"INSERT", "HACITEM"}, {"DELETE", "ACITEM"}, {"DELETE", "ACC"},    {"DELETE", "CASHACC"},
        {"DELETE", "CACITEM"}, {"INSERT", "HTOTST"}, {"DELETE", "TOTST"},  {"INSERT", "TOTST"},
    };
    int run = 0;
    for (const auto &[op, table] : steps) {
        const QString step = QString::fromLatin1(op) + u' ' + QString::fromLatin1(table);
        SCOPED_TRACE(step.toStdString());
        ASSERT_TRUE(db().exec(u"CREATE TEMP TRIGGER refuse BEFORE %1 ON ga.%2 BEGIN SELECT RAISE(ABORT, 'refused'); "
                              u"END"_s.arg(QString::fromLatin1(op), QString::fromLatin1(table))));
        m_ui.reset();
        const ledger::ClosingResult r = close(QDate(2024, 12, 31));
        ASSERT_TRUE(db().exec(u"DROP TRIGGER temp.refuse"_s));
        EXPECT_EQ(r.outcome, ClosingOutcome::Failed);
        ASSERT_EQ(m_ui.texts().size(), 1);
        EXPECT_TRUE(m_ui.texts().at(0).startsWith(u"W結轉開帳不成功,資料未變更:"_s)) << texts(m_ui.texts());
        EXPECT_TRUE(m_ui.texts().at(0).contains(u"refused"_s)) << texts(m_ui.texts());
        EXPECT_EQ(ledger(), before);
        EXPECT_EQ(backups().size(), ++run) << "a backup made before each try";
    }
    // Without a refusal the same closing goes through.
    m_ui.reset();
    EXPECT_EQ(close(QDate(2024, 12, 31)).outcome, ClosingOutcome::Done) << texts(m_ui.texts());
}

// A balance too wide for its field refuses the closing, naming the field; nothing changes.
TEST_F(Closing, ABalanceTooWideForItsFieldIsRefused)
{
    year();
    ASSERT_TRUE(db().exec(u"UPDATE ITEMS SET remaina = 9999999999900 WHERE itemno = '1101-000'"_s));
    const auto before = ledger();
    EXPECT_EQ(close(QDate(2024, 12, 31)).outcome, ClosingOutcome::Failed);
    ASSERT_EQ(m_ui.texts().size(), 1);
    EXPECT_TRUE(m_ui.texts().at(0).contains(u"ITEMS.remaina"_s)) << texts(m_ui.texts());
    EXPECT_EQ(ledger(), before);
}

// The backup is made before anything changes and holds the ledger as it was.
TEST_F(Closing, TheBackupHoldsTheLedgerAsItWas)
{
    year();
    const auto before = ledger();
    const ledger::ClosingResult r = close(QDate(2024, 12, 31));
    ASSERT_EQ(r.outcome, ClosingOutcome::Done);
    ASSERT_EQ(backups().size(), 1);
    EXPECT_EQ(r.backupFolder, m_program.filePath(u"bak/"_s + backups().first()));
    ASSERT_TRUE(db().exec(u"ATTACH DATABASE ? AS xcopy"_s, {r.backupFolder + u"/ga.db"_s}));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM xcopy.ACITEM"_s).toLongLong(), before.at(u"ACITEM"_s).size());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM xcopy.HACITEM"_s).toLongLong(), 0);
    sqlite3_exec(db().handle(), "DETACH DATABASE xcopy", nullptr, nullptr, nullptr);
}

// Another program with the ledger open stops the closing before the backup, once; so does a run of another
// program holding the data folder.
TEST_F(Closing, AnotherProgramOnTheLedgerStopsItBeforeTheBackup)
{
    year();
    const auto before = ledger();
    const QStringList busy{maintenance::busyMessage(u"GA"_s)};
    EXPECT_EQ(busy.first(), u"W資料庫:GA使用中,請離線後,確認無使用者正在使用"_s);

    auto child = testsupport::startChild(u"holdLedgerData"_s, {m_folder.path()});
    ASSERT_TRUE(child);
    ASSERT_TRUE(testsupport::readLine(*child).value_or(QString()).startsWith(u"FILE"_s));
    EXPECT_EQ(close(QDate(2024, 12, 31)).outcome, ClosingOutcome::InUse);
    EXPECT_EQ(m_ui.texts(), busy);
    EXPECT_EQ(ledger(), before);
    EXPECT_TRUE(backups().isEmpty());
    testsupport::sendLine(*child, u"EXIT"_s);
    testsupport::waitForExit(*child);

    auto run = m_folder.openAnother();
    ASSERT_TRUE(run->holdDataFolder());
    m_ui.reset();
    EXPECT_EQ(close(QDate(2024, 12, 31)).outcome, ClosingOutcome::InUse);
    EXPECT_EQ(m_ui.texts(), busy);
    EXPECT_EQ(ledger(), before);
    EXPECT_TRUE(backups().isEmpty());
    run->releaseDataFolder();
    run.reset();
    // Once the other program has gone the closing runs and then lets the folder go.
    m_ui.reset();
    EXPECT_EQ(close(QDate(2024, 12, 31)).outcome, ClosingOutcome::Done) << texts(m_ui.texts());
    EXPECT_FALSE(m_folder.openAnother()->dataFolderHeldByOther());
}

// From its presence test to its end the closing holds the data folder: a program started meanwhile finds the hold
// and ends (the start-up's message); after it the next start finds none.
TEST_F(Closing, TheRunHoldsTheDataFolderToItsEnd)
{
    year();
    ledger::ClosingResult r;
    QStringList shown, held;
    {
        testsupport::HoldWatch watch(m_folder.path() + u"/data"_s);
        r = close(QDate(2024, 12, 31));
        shown = watch.noticesShown();
        held = watch.noticesHeld();
        EXPECT_FALSE(watch.held());
    }
    EXPECT_EQ(r.outcome, ClosingOutcome::Done);
    EXPECT_EQ(shown.size(), 3);
    EXPECT_EQ(held, shown);
}

} // namespace
