// The carry-forward wizard, opened from the menu and driven by its buttons over a small period: open sales and
// purchases, returns offset and not, two currencies, a transfer and a count, documents on the cut-off and the day
// after. The tables afterwards, the backup, a recalculation finding the stock as before but for the balance goods,
// a second run to the same cut-off; a failed table rolling everything back; the refusals.

#include "masters/windowfixture.h"

#include "database/rules/stockrecalc.h"
#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/decimal.h"
#include "framework/inputboxes.h"
#include "inventory/clstran.h"
#include "inventory/inventorywindows.h"
#include "inventory/openingdocs.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "support/childprocess.h"
#include "support/datafolder.h"
#include "support/fakemessageui.h"
#include "support/holdwatch.h"
#include "support/keyboard.h"
#include "support/storedrows.h"
#include "support/toolbox.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <tuple>

using namespace Qt::StringLiterals;

// Another program on the data folder: holds its presence until told to leave.
TESTSUPPORT_CHILD(holdCarryForwardData)
{
    return testsupport::holdDataFolder(args.value(0) + u"/data"_s, args.value(0) + u"/tmpchild"_s);
}

namespace {

using namespace Qt::StringLiterals;
using inventory::clstran;
namespace detail = database::rules::detail;

const QStringList kSixteen{u"INP"_s,     u"IPITEM"_s, u"OUTP"_s,  u"OPITEM"_s, u"OUTBACK"_s, u"OBITEM"_s,
                           u"INPBACK"_s, u"IBITEM"_s, u"PREPO"_s, u"POITEM"_s, u"QUOT"_s,    u"QITEM"_s,
                           u"SGOODS"_s,  u"SGITEM"_s, u"TRAN"_s,  u"TRITEM"_s};

class ClstranTest : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        inventory::registerWindows();
        m_previousProgramFolder = runtime::env().programFolder();
        runtime::env().setProgramFolder(m_program.path());
        runtime::env().setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 30, 5)); });
        runtime::env()._xtoday = QDate(2026, 3, 14);
        mark(u'8', 1, u"SUP0"_s, 10);
        mark(u'8', 11, u"BAL"_s, 20);
        mark(u'1', 335, u"NTD"_s, 3);
        mark(u'1', 252, u"0"_s, 1);
        mark(u'1', 31, u"0"_s, 1);
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        runtime::env().setClock({});
        runtime::env().setProgramFolder(m_previousProgramFolder);
    }
    void sale(const char *no, const char *ctm, const QDate &d, const char *total, const char *paid = "0",
              const char *discount = "0", const char *cur = "NTD", const char *rate = "1")
    {
        add(u"OUTP"_s, {{u"tradeno"_s, QString::fromLatin1(no)},
                        {u"ctmno"_s, QString::fromLatin1(ctm)},
                        {u"stno"_s, u"A"_s},
                        {u"tradedate"_s, d},
                        {u"tamount"_s, num(total)},
                        {u"moneypay"_s, num(paid)},
                        {u"discount"_s, num(discount)},
                        {u"curtype"_s, QString::fromLatin1(cur)},
                        {u"exrate"_s, num(rate)}});
    }
    void itemLine(const QString &table, const char *no, const char *goodno, const char *qty, const QDate &d)
    {
        add(table, {{u"tradeno"_s, QString::fromLatin1(no)},
                    {u"goodno"_s, QString::fromLatin1(goodno)},
                    {u"tradeqty"_s, num(qty)},
                    {u"tradedate"_s, d}});
    }
    // The period of 11 cases, cut off on 2024-01-31.
    void period()
    {
        const QDate jan10(2024, 1, 10), cut(2024, 1, 31), feb1(2024, 2, 1);
        add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s}});
        sale("O1", "C1", jan10, "1000", "300", "50"); // open 650
        itemLine(u"OPITEM"_s, "O1", "G1", "2", jan10);
        sale("O2", "C2", jan10, "1000"); // with the return of 200 below: 800
        add(u"OUTBACK"_s, {{u"tradeno"_s, u"R2"_s},
                           {u"ctmno"_s, u"C2"_s},
                           {u"tradedate"_s, jan10},
                           {u"tamount"_s, num("200")},
                           {u"curtype"_s, u"NTD"_s},
                           {u"exrate"_s, num("1")}});
        add(u"OUTBACK"_s, {{u"tradeno"_s, u"R3"_s},
                           {u"ctmno"_s, u"C2"_s},
                           {u"tradedate"_s, jan10},
                           {u"tamount"_s, num("500")},
                           {u"paymark"_s, 2},
                           {u"curtype"_s, u"NTD"_s}});
        sale("O3", "C2", jan10, "500", "500"); // fully paid
        sale("O4", "C3", jan10, "100");
        sale("O5", "C3", jan10, "30", "0", "0", "USD", "31.5"); // a second currency
        sale("O6", "C4", cut, "10", "10");                      // on the cut-off: deleted
        itemLine(u"OPITEM"_s, "O6", "G1", "1", cut);
        sale("O7", "C4", feb1, "70"); // the day after: kept, and not in the balances
        itemLine(u"OPITEM"_s, "O7", "G1", "1", feb1);
        // Customers whose open documents cancel out or whose returns outweigh: documents for 0 and for −200.
        sale("O9", "C6", jan10, "100");
        sale("OA", "C7", jan10, "100");
        for (const auto &[no, ctm, total] : {std::tuple{"R6", "C6", "100"}, {"R7", "C7", "300"}})
            add(u"OUTBACK"_s, {{u"tradeno"_s, QString::fromLatin1(no)},
                               {u"ctmno"_s, QString::fromLatin1(ctm)},
                               {u"tradedate"_s, jan10},
                               {u"tamount"_s, num(total)},
                               {u"curtype"_s, u"NTD"_s}});
        // A sale made by consignment: its goods left with their placement, so it moves no stock here either.
        add(u"OUTP"_s, {{u"tradeno"_s, u"O8"_s},
                        {u"ctmno"_s, u"C5"_s},
                        {u"stno"_s, u"A"_s},
                        {u"tradedate"_s, jan10},
                        {u"stmark"_s, 1}});
        itemLine(u"OPITEM"_s, "O8", "G1", "4", jan10);
        add(u"INP"_s, {{u"tradeno"_s, u"P1"_s},
                       {u"supno"_s, u"S1"_s},
                       {u"stno"_s, u"A"_s},
                       {u"tradedate"_s, jan10},
                       {u"tamount"_s, num("1000")},
                       {u"curtype"_s, u"NTD"_s},
                       {u"exrate"_s, num("1")}});
        itemLine(u"IPITEM"_s, "P1", "G1", "10", jan10);
        add(u"TRITEM"_s, {{u"tradeno"_s, u"T1"_s},
                          {u"stno"_s, u"A"_s},
                          {u"istno"_s, u"B"_s},
                          {u"goodno"_s, u"G1"_s},
                          {u"tradeqty"_s, num("5")},
                          {u"tradedate"_s, QDate(2024, 1, 20)}});
        add(u"SGOODS"_s, {{u"tradeno"_s, u"K1"_s}, {u"stno"_s, u"A"_s}, {u"datadate"_s, QDate(2024, 2, 10)}});
        add(u"SGITEM"_s, {{u"tradeno"_s, u"K1"_s},
                          {u"stno"_s, u"A"_s},
                          {u"goodno"_s, u"G1"_s},
                          {u"tradeqty"_s, num("2")},
                          {u"mdate"_s, QDate(2024, 1, 1)}});
    }

    clstran *openFromMenu() { return testsupport::openFromMenu<clstran>(u"mmenu"_s, u"進銷存貨結轉作業"_s); }
    void cutoff(clstran *w, const QString &text) { testsupport::retype(w->dateBox()->text1(), text); }

    QStringList column(const QString &sql) { return testsupport::queryColumn(db(), sql); }
    std::string joined(const QString &sql) { return column(sql).join(u' ').toStdString(); }
    static std::string joined(const QStringList &list) { return list.join(u' ').toStdString(); }
    // Every row of the sixteen tables, as text: the data the runs may change.
    std::map<QString, QStringList> sixteen()
    {
        std::map<QString, QStringList> out;
        for (const QString &t : kSixteen) {
            QStringList cols;
            for (const engine::FieldDef &f : db().table(t)->fields)
                cols << f.name;
            out[t] = column(u"SELECT %1 FROM %2 ORDER BY recno"_s.arg(cols.join(u" || '|' || "_s), t));
        }
        return out;
    }
    // Stock figures as the recalculation rebuilds them (GOODS and DGOODS by key), committed.
    std::map<QString, qlonglong> recalculated()
    {
        QString error;
        EXPECT_TRUE(database::rules::recalculateStock(db(), &error)) << error.toStdString();
        std::map<QString, qlonglong> out;
        engine::Statement st = db().prepare(u"SELECT 'DGOODS:' || stno || '/' || goodno, quantity FROM DGOODS "
                                            "UNION ALL SELECT 'GOODS:' || goodno, quantity FROM GOODS"_s);
        while (st.step())
            out[QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)))] +=
                sqlite3_column_int64(st.get(), 1);
        return out;
    }
    QString backupFolder() const
    {
        const QStringList folders = QDir(m_program.filePath(u"bak"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return folders.isEmpty() ? QString() : m_program.filePath(u"bak/"_s + folders.first());
    }

    QTemporaryDir m_program;
    QString m_previousProgramFolder;
};

TEST_F(ClstranTest, CarriesThePeriodForwardIntoOpeningDocuments)
{
    period();
    const auto stockBefore = recalculated();
    const auto tablesBefore = sixteen();
    clstran *w = openFromMenu();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"資料帳款庫存結轉精靈處理"_s);
    EXPECT_EQ(w->dateBox()->value(), runtime::dtoc(QDate(2026, 3, 14)));
    cutoff(w, runtime::dtoc(QDate(2024, 1, 31)));
    testsupport::click(w->carryForwardButton());
    EXPECT_EQ(joined(m_ui.texts()),
              joined(QStringList{u"Y是否做資料結轉處理(Y/N)?"_s, u"S刪除完畢!請重新進入系統!"_s}));
    EXPECT_TRUE(w->isOpen());

    // The opening receivables per customer and currency, dated the cut-off, billed "1301", exempt.
    EXPECT_EQ(joined(u"SELECT ctmno || '/' || curtype || '/' || amount || '/' || tamount || '/' || exrate || '/' || "
                     "monthsec || '/' || taxmark || '/' || tradedate FROM OUTP WHERE tradeno <> 'O7' ORDER BY recno"_s),
              joined(QStringList{
                  u"C1/NTD/650000/650000/10000/1301/3/2024-01-31"_s, u"C2/NTD/800000/800000/10000/1301/3/2024-01-31"_s,
                  u"C3/NTD/100000/100000/10000/1301/3/2024-01-31"_s, u"C3/USD/30000/30000/315000/1301/3/2024-01-31"_s,
                  u"C6/NTD/0/0/10000/1301/3/2024-01-31"_s, u"C7/NTD/-200000/-200000/10000/1301/3/2024-01-31"_s}));
    EXPECT_EQ(joined(u"SELECT tradeno FROM OUTP WHERE tradeno = 'O7'"_s), "O7");
    EXPECT_EQ(
        joined(u"SELECT o.ctmno || '/' || i.goodno || '/' || i.tradeqty || '/' || i.saleprice || '/' || i.line_no "
               "FROM OPITEM i JOIN OUTP o ON o.tradeno = i.tradeno WHERE o.tradeno <> 'O7' ORDER BY i.recno"_s),
        joined(QStringList{u"C1/BAL/1000/6500000/10"_s, u"C2/BAL/1000/8000000/10"_s, u"C3/BAL/1000/1000000/10"_s,
                           u"C3/BAL/1000/300000/10"_s, u"C6/BAL/1000/0/10"_s, u"C7/BAL/1000/-2000000/10"_s}));
    // The opening stock per warehouse (dated today, lines on the cut-off), then the payable of S1.
    EXPECT_EQ(joined(u"SELECT stno || '/' || supno || '/' || curtype || '/' || tradedate || '/' || tamount FROM INP "
                     "ORDER BY recno"_s),
              joined(QStringList{u"A/SUP0/NTD/2026-03-14/0"_s, u"B/SUP0/NTD/2026-03-14/0"_s,
                                 u"/S1/NTD/2024-01-31/10000000"_s}));
    EXPECT_EQ(joined(u"SELECT h.stno || '/' || i.goodno || '/' || i.tradeqty || '/' || i.tradedate FROM IPITEM i JOIN "
                     "INP h ON h.tradeno = i.tradeno ORDER BY i.recno"_s),
              joined(QStringList{u"A/G1/2000/2024-01-31"_s, u"B/G1/5000/2024-01-31"_s, u"/BAL/1000/2024-01-31"_s}));
    EXPECT_TRUE(column(u"SELECT tradeno FROM OUTBACK UNION ALL SELECT tradeno FROM TRITEM"_s).isEmpty());
    // The count after the cut-off keeps its line, now dated by its header.
    EXPECT_EQ(joined(u"SELECT tradeno || '/' || mdate FROM SGITEM"_s), "K1/2024-02-10");

    // The backup holds the data as it was.
    const QString bak = backupFolder();
    ASSERT_FALSE(bak.isEmpty());
    EXPECT_EQ(QFileInfo(bak).fileName(), u"20260314_093005"_s);
    {
        ASSERT_TRUE(db().exec(u"ATTACH DATABASE ? AS xcopy"_s, {bak + u"/st.db"_s}));
        for (const QString &t : kSixteen)
            EXPECT_EQ(db().scalar(u"SELECT count(*) FROM xcopy."_s + t).toLongLong(), tablesBefore.at(t).size())
                << t.toStdString();
        sqlite3_exec(db().handle(), "DETACH DATABASE xcopy", nullptr, nullptr, nullptr);
    }
    EXPECT_TRUE(QFileInfo::exists(bak + u"/cs.db"_s));

    // A recalculation finds the stock as before, but for the balance goods: −1 per sale, +1 per payable.
    auto stockAfter = recalculated();
    EXPECT_EQ(stockAfter[u"DGOODS:/BAL"_s], -5000);
    stockAfter.erase(u"DGOODS:/BAL"_s);
    EXPECT_EQ(stockAfter, stockBefore);

    // A second run to the same cut-off rebuilds the balances from the first run's and keeps its stock purchases
    // (headers dated today, so their lines go with them); the first run's balance lines it deletes are carried in
    // one more opening-stock purchase at the blank warehouse.
    m_ui.reset();
    testsupport::click(w->carryForwardButton());
    EXPECT_EQ(joined(m_ui.texts()),
              joined(QStringList{u"Y是否做資料結轉處理(Y/N)?"_s, u"S刪除完畢!請重新進入系統!"_s}));
    EXPECT_EQ(
        joined(u"SELECT ctmno || '/' || curtype || '/' || amount FROM OUTP WHERE tradeno <> 'O7' ORDER BY recno"_s),
        "C1/NTD/650000 C2/NTD/800000 C3/NTD/100000 C3/USD/30000 C7/NTD/-200000"); // C6's 0 is not open
    EXPECT_EQ(joined(u"SELECT h.stno || '/' || i.goodno || '/' || i.tradeqty FROM IPITEM i JOIN INP h ON h.tradeno = "
                     "i.tradeno WHERE h.supno = 'SUP0' ORDER BY i.recno"_s),
              "A/G1/2000 B/G1/5000 /BAL/-5000");
    auto stockAgain = recalculated();
    EXPECT_EQ(stockAgain[u"DGOODS:/BAL"_s], -9000);
    stockAgain.erase(u"DGOODS:/BAL"_s);
    EXPECT_EQ(stockAgain, stockBefore);
}

// From its presence test to its end the run holds the data folder: a program starting meanwhile finds the hold (and
// ends, as the start-up's test shows); once the run has ended, the next start finds none.
TEST_F(ClstranTest, ARunHoldsTheDataFolderToItsEnd)
{
    period();
    testsupport::HoldWatch ui(m_folder.path() + u"/data"_s);
    clstran *w = openFromMenu();
    ASSERT_TRUE(w);
    cutoff(w, runtime::dtoc(QDate(2024, 1, 31)));
    testsupport::click(w->carryForwardButton());
    EXPECT_EQ(ui.texts().value(1), u"S刪除完畢!請重新進入系統!"_s);
    const QStringList held = ui.noticesHeld();
    EXPECT_EQ(held.value(0), u"資料庫離線檢查中,請稍後!"_s);
    EXPECT_TRUE(held.contains(u"資料備份中......,請稍後!"_s));
    EXPECT_TRUE(held.contains(u"應付未付帳處理中......."_s));
    EXPECT_FALSE(ui.held());
}

// The billing month of the opening balances: two digits of the (era or Western) year and two of the month.
TEST(OpeningBillingMonth, EraOrWesternYear)
{
    EXPECT_EQ(inventory::openingBillingMonth(QDate(2024, 1, 31), true), u"1301"_s);
    EXPECT_EQ(inventory::openingBillingMonth(QDate(2024, 1, 31), false), u"2401"_s);
    EXPECT_EQ(inventory::openingBillingMonth(QDate(2011, 12, 1), true), u"0012"_s);
}

// A warehouse with more goods than a purchase's line numbers reach (N(5,1): 999) gets a second purchase; a pair
// summing to zero or less keeps its line.
TEST_F(ClstranTest, AWarehouseOfManyGoodsTakesMorePurchases)
{
    std::vector<database::rules::StockMove> moves;
    for (int g = 0; g < 1000; ++g)
        moves.push_back({u"A"_s, QString::asprintf("G%04d", g), engine::Decimal::fromInt(g % 3 - 1)});
    moves.push_back({u"B"_s, u"G0001"_s, engine::Decimal::fromInt(0)});
    engine::DataSession s(db());
    QString error;
    const auto docs = inventory::buildOpeningDocuments(s, moves, {}, QDate(2024, 1, 31),
                                                       inventory::OpeningSettings::fromSettings(), &error);
    ASSERT_TRUE(docs) << error.toStdString();
    ASSERT_EQ(docs->stock.headers.size(), 3u);
    ASSERT_EQ(docs->stock.lines.size(), 1001u);
    auto field = [](const inventory::Row &row, const QString &name) {
        for (const auto &v : row)
            if (v.field == name)
                return v.value;
        return QVariant();
    };
    EXPECT_EQ(field(docs->stock.lines[998], u"line_no"_s).value<engine::Decimal>(), engine::Decimal::fromInt(999));
    EXPECT_EQ(field(docs->stock.lines[999], u"line_no"_s).value<engine::Decimal>(), engine::Decimal::fromInt(1));
    EXPECT_NE(field(docs->stock.lines[998], u"tradeno"_s), field(docs->stock.lines[999], u"tradeno"_s));
    EXPECT_EQ(field(docs->stock.headers[1], u"stno"_s).toString(), u"A"_s);
    EXPECT_EQ(field(docs->stock.lines[1000], u"tradeqty"_s).value<engine::Decimal>(), engine::Decimal());
}

// A table whose share fails (OUTP refuses its new rows) rolls back every table; the flags name it.
TEST_F(ClstranTest, AFailedTableLeavesEveryTableAsItWas)
{
    period();
    const auto before = sixteen();
    ASSERT_TRUE(
        db().exec(u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.OUTP BEGIN SELECT RAISE(ABORT, 'x'); END"_s));
    clstran *w = openFromMenu();
    ASSERT_TRUE(w);
    cutoff(w, runtime::dtoc(QDate(2024, 1, 31)));
    testsupport::click(w->carryForwardButton());
    EXPECT_EQ(joined(m_ui.texts()),
              joined(QStringList{u"Y是否做資料結轉處理(Y/N)?"_s, u"S存檔不成功!請重存!(1101111111111111)"_s}));
    EXPECT_EQ(sixteen(), before);
    EXPECT_FALSE(backupFolder().isEmpty()); // the backup stays
    EXPECT_TRUE(w->isOpen());
}

// The deletion runs: each its own four tables, lines with their headers, nothing of the other side.
TEST_F(ClstranTest, TheDeletionRunsTakeOnlyTheirSide)
{
    period();
    clstran *w = openFromMenu();
    ASSERT_TRUE(w);
    cutoff(w, runtime::dtoc(QDate(2024, 1, 31)));
    const auto before = sixteen();
    testsupport::click(w->salesDeletionButton());
    EXPECT_EQ(joined(m_ui.texts()),
              joined(QStringList{u"Y是否做銷貨單資料刪除(Y/N)?"_s, u"S刪除完畢!請重新進入系統!"_s}));
    auto after = sixteen();
    EXPECT_EQ(after[u"OUTP"_s].size(), 1);
    EXPECT_EQ(after[u"OPITEM"_s].size(), 1);
    EXPECT_TRUE(after[u"OUTBACK"_s].isEmpty());
    for (const QString &t : {u"INP"_s, u"IPITEM"_s, u"TRITEM"_s, u"SGITEM"_s})
        EXPECT_EQ(after[t], before.at(t)) << t.toStdString();
    m_ui.reset();
    testsupport::click(w->purchaseDeletionButton());
    EXPECT_EQ(joined(m_ui.texts()),
              joined(QStringList{u"Y是否做進貨資料山除處理(Y/N)?"_s, u"S刪除完畢!請重新進入系統!"_s}));
    after = sixteen();
    EXPECT_TRUE(after[u"INP"_s].isEmpty());
    EXPECT_TRUE(after[u"IPITEM"_s].isEmpty());
    EXPECT_EQ(after[u"OUTP"_s].size(), 1);
}

// What stops a run before anything is copied or changed: No at the question, numbering typed by hand, no date, a
// folder for the backup that cannot be made; another program on the data closes the window.
TEST_F(ClstranTest, RefusalsChangeNothing)
{
    period();
    const auto before = sixteen();
    struct Case
    {
        const char *name;
        std::function<void()> setUp;
        QString date;
        QStringList texts;
        bool closes;
    };
    const std::vector<Case> cases{
        {"no",
         [&] { m_ui.answer({runtime::AnswerNo}); },
         runtime::dtoc(QDate(2024, 1, 31)),
         {u"Y是否做資料結轉處理(Y/N)?"_s},
         false},
        {"purchase numbering typed",
         [] { mark(u'1', 242, u"1"_s, 1); },
         runtime::dtoc(QDate(2024, 1, 31)),
         {u"Y是否做資料結轉處理(Y/N)?"_s, u"W進貨或銷貨單號設定為無法自動編號,無法產生期初單據,請先改為自動編號"_s},
         false},
        {"sales numbering by three-digit year",
         [] { mark(u'1', 241, u"4"_s, 1); },
         runtime::dtoc(QDate(2024, 1, 31)),
         {u"Y是否做資料結轉處理(Y/N)?"_s, u"W進貨或銷貨單號設定為無法自動編號,無法產生期初單據,請先改為自動編號"_s},
         false},
        {"no date", [] {}, QString(), {u"Y是否做資料結轉處理(Y/N)?"_s, u"W請輸入結轉日期"_s}, false},
    };
    for (const Case &c : cases) {
        m_ui.reset();
        runtime::Settings::instance().resetToDefaults();
        mark(u'8', 11, u"BAL"_s, 20);
        c.setUp();
        clstran *w = openFromMenu();
        ASSERT_TRUE(w) << c.name;
        cutoff(w, c.date);
        testsupport::click(w->carryForwardButton());
        EXPECT_EQ(m_ui.texts(), c.texts) << c.name;
        EXPECT_EQ(sixteen(), before) << c.name;
        EXPECT_TRUE(backupFolder().isEmpty()) << c.name;
        EXPECT_EQ(w->isOpen(), !c.closes) << c.name;
        w->release();
    }

    // A bak that cannot hold a folder: the backup fails, naming it, and nothing changes.
    ASSERT_TRUE(QFile(m_program.filePath(u"bak"_s)).open(QIODevice::WriteOnly));
    m_ui.reset();
    runtime::Settings::instance().resetToDefaults();
    clstran *w = openFromMenu();
    ASSERT_TRUE(w);
    cutoff(w, runtime::dtoc(QDate(2024, 1, 31)));
    testsupport::click(w->carryForwardButton());
    ASSERT_EQ(m_ui.texts().size(), 2);
    EXPECT_TRUE(m_ui.texts().at(1).startsWith(u"W資料備份失敗,資料未變更:"_s)) << m_ui.texts().at(1).toStdString();
    EXPECT_TRUE(m_ui.texts().at(1).contains(u"bak"_s));
    EXPECT_EQ(sixteen(), before);
    w->release();
    QFile::remove(m_program.filePath(u"bak"_s));

    // Another program on the data folder: the window says which database and closes.
    auto child = testsupport::startChild(u"holdCarryForwardData"_s, {m_folder.path()});
    ASSERT_TRUE(child);
    ASSERT_TRUE(testsupport::readLine(*child).value_or(QString()).startsWith(u"FILE"_s));
    m_ui.reset();
    w = openFromMenu();
    ASSERT_TRUE(w);
    cutoff(w, runtime::dtoc(QDate(2024, 1, 31)));
    testsupport::click(w->carryForwardButton());
    EXPECT_EQ(joined(m_ui.texts()),
              joined(QStringList{u"Y是否做資料結轉處理(Y/N)?"_s, u"W資料庫:ST使用中,請離線後,確認無使用者正在使用"_s}));
    EXPECT_TRUE(testsupport::waitFor([&] { return framework::stdforms::openWindows().isEmpty(); }));
    EXPECT_EQ(sixteen(), before);
    EXPECT_TRUE(backupFolder().isEmpty());
    testsupport::sendLine(*child, u"EXIT"_s);
    testsupport::waitForExit(*child);
    // The run released its hold: a later start would open the data.
    auto other = m_folder.openAnother();
    EXPECT_FALSE(other->dataFolderHeldByOther());
}

} // namespace
