// The supplier statements `psupde` (by line) and `psupde3` (by document) and the payables summary `ptsupde`,
// opened from the main menu and run from their print bars as the clerk runs them: which suppliers get a statement
// and which rows, the previous balance, returns and the month's totals; F4 while a statement is output; the page
// total counted in the pass that prints; the summary's raw data export.

#include "masters/windowfixture.h"

#include "database/rules/tablerows.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "masters/searchwindows.h"
#include "payables/payableswindows.h"
#include "payables/psupde.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "support/fakemessageui.h"
#include "support/keyboard.h"
#include "support/statementlog.h"
#include "support/whenopen.h"

#include "engine/value.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace Qt::StringLiterals;
using payables::SupplierStatement;
using testsupport::num;

class SupplierStatementsTest : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        masters::registerSearchWindows();
        payables::registerWindows();
        for (int pos : {250, 251, 252})
            mark(u'1', pos, u"0"_s);
        runtime::env().setClock([] { return QDateTime(QDate(2024, 10, 15), QTime(9, 0)); });
        runtime::env()._xtoday = QDate(2024, 10, 15);
        ASSERT_TRUE(testsupport::useProgramFolder(m_program, {"rpt", "tmp", "prg"}));
        for (const char *name : {"rpsupde", "rpsupde3", "rptsupde"})
            QFile::copy(u"%1/rpt/%2.json"_s.arg(QStringLiteral(VEZIZ_SOURCE_DIR), QString::fromLatin1(name)),
                        m_program.filePath(u"rpt/%1.json"_s.arg(QString::fromLatin1(name))));
        framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
        framework::reportPrinter().setOutputFileName(m_program.filePath(u"out.pdf"_s));
        framework::setDesktopOpener([this](const QString &f) {
            m_opened << f;
            return true;
        });
        for (const char *s : {"S1", "S2", "S3", "S4"})
            add(u"SUP"_s, {{u"supno"_s, QString::fromLatin1(s)}, {u"supname"_s, u"廠商"_s + QString::fromLatin1(s)}});
        add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s}, {u"goodname"_s, u"螺絲"_s}});
    }
    void TearDown() override
    {
        framework::setDesktopOpener({});
        WindowTest::TearDown();
    }
    void purchase(const char *tradeno, const char *supno, const char *month, QDate date, const char *tamount,
                  const char *paid, const char *exrate = "1", int taxmark = 1, const char *amount = "0",
                  const char *tax = "0")
    {
        add(u"INP"_s, {{u"tradeno"_s, QString::fromLatin1(tradeno)},
                       {u"supno"_s, QString::fromLatin1(supno)},
                       {u"monthsec"_s, QString::fromLatin1(month)},
                       {u"tradedate"_s, date},
                       {u"tamount"_s, num(tamount)},
                       {u"amount"_s, num(amount)},
                       {u"tax"_s, num(tax)},
                       {u"taxmark"_s, taxmark},
                       {u"taxrate"_s, num("5")},
                       {u"moneypay"_s, num(paid)},
                       {u"exrate"_s, num(exrate)}});
        add(u"IPITEM"_s, {{u"tradeno"_s, QString::fromLatin1(tradeno)},
                          {u"supno"_s, QString::fromLatin1(supno)},
                          {u"tradedate"_s, date},
                          {u"goodno"_s, u"G1"_s},
                          {u"tradeqty"_s, num("1")},
                          {u"saleprice"_s, num(tamount)}});
    }
    void purchaseReturn(const char *tradeno, const char *supno, const char *month, QDate date, const char *tamount,
                        int paymark)
    {
        add(u"INPBACK"_s, {{u"tradeno"_s, QString::fromLatin1(tradeno)},
                           {u"supno"_s, QString::fromLatin1(supno)},
                           {u"monthsec"_s, QString::fromLatin1(month)},
                           {u"tradedate"_s, date},
                           {u"tamount"_s, num(tamount)},
                           {u"taxmark"_s, 2},
                           {u"taxrate"_s, num("5")},
                           {u"paymark"_s, paymark}});
        add(u"IBITEM"_s, {{u"tradeno"_s, QString::fromLatin1(tradeno)},
                          {u"supno"_s, QString::fromLatin1(supno)},
                          {u"tradedate"_s, date},
                          {u"goodno"_s, u"G1"_s},
                          {u"tradeqty"_s, num("1")},
                          {u"saleprice"_s, num(tamount)}});
    }
    // The data used by most cases: S1 nothing; S2 rows of the month and a previous balance of 0 (an earlier purchase
    // paid in full), a settled purchase of the month, a tax-included one, an open and an offset return; S3 only an
    // earlier foreign purchase (100, 40 paid, rate 2.5) and an earlier offset return; S4 only an open return.
    void addDocuments()
    {
        purchase("P01", "S2", "2409", QDate(2024, 9, 5), "500", "500");
        purchase("P02", "S2", "2410", QDate(2024, 10, 9), "300", "100", "1", 1, "286", "14");
        purchase("P03", "S2", "2410", QDate(2024, 10, 2), "80", "80");
        purchase("P04", "S2", "2410", QDate(2024, 10, 3), "105", "0", "1", 2, "105", "0");
        purchaseReturn("R01", "S2", "2410", QDate(2024, 10, 4), "105", 1);
        purchaseReturn("R02", "S2", "2410", QDate(2024, 10, 5), "60", 2);
        purchase("P05", "S3", "2408", QDate(2024, 8, 1), "100", "40", "2.5");
        purchaseReturn("R03", "S3", "2408", QDate(2024, 8, 2), "50", 2);
        purchaseReturn("R04", "S4", "2410", QDate(2024, 10, 6), "10", 1);
    }
    template <typename W> W *openReport(const QString &prompt)
    {
        auto *w = testsupport::openFromMenu<W>(u"mmenu"_s, prompt);
        EXPECT_TRUE(w) << prompt.toStdString();
        return w;
    }
    static void press(payables::SupplierReportWindow *w, const char *button)
    {
        testsupport::click(w->printBar()->button(QString::fromLatin1(button)));
    }
    // A statement's rows as "tradeno/clsmark/tamount".
    static QStringList rowsOf(const SupplierStatement &s)
    {
        QStringList out;
        for (size_t r = 0; r < s.rows.rows.size(); ++r)
            out << s.rows.at(r, u"tradeno"_s).toString().trimmed() + u'/' +
                       s.rows.at(r, u"clsmark"_s).toString().trimmed() + u'/' +
                       testsupport::plainNumber(database::rules::detail::number(s.rows.at(r, u"tamount"_s)).toString());
        return out;
    }
    static QString value(const SupplierStatement &s, const char *name)
    {
        return testsupport::plainNumber(
            engine::toDecimal(s.values.value(QString::fromLatin1(name))).value_or(engine::Decimal()).toString());
    }
    int workTables()
    {
        return db().scalar(u"SELECT count(*) FROM xtemp.sqlite_master WHERE type = 'table' AND "
                           u"substr(name, 1, 7) <> 'sqlite_'"_s)
                   .toInt() +
               db().scalar(u"SELECT count(*) FROM temp.sqlite_master WHERE type = 'table' AND "
                           u"substr(name, 1, 7) <> 'sqlite_'"_s)
                   .toInt();
    }

    QTemporaryDir m_program;
    QStringList m_opened;
};

TEST_F(SupplierStatementsTest, EachStatementsSuppliersRowsAndFigures)
{
    addDocuments();
    auto *lines = openReport<payables::psupde>(u"應付對帳單明細表"_s);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->caption(), u"廠商應付對帳明細單"_s);
    EXPECT_EQ(lines->monthBox()->value(), runtime::getdebtm(31, QDate(2024, 10, 15))) << "today's billing month";
    EXPECT_EQ(lines->suppliers()->xbeginno()->text().trimmed(), u"S1"_s);
    EXPECT_EQ(lines->suppliers()->xendno()->text().trimmed(), u"S4"_s);
    testsupport::retype(lines->monthBox()->text1(), u"2410"_s);
    const int before = workTables();
    press(lines, "prtbtn");
    // Every supplier of the range, an empty statement too; the previous balance only when it is not 0; lines of
    // unpaid purchases and open returns by date.
    std::map<QString, QStringList> byLine;
    for (const SupplierStatement &s : lines->lastRun())
        byLine[s.supno] = rowsOf(s);
    EXPECT_EQ(byLine.size(), 4u);
    EXPECT_EQ(byLine[u"S1"_s], QStringList());
    EXPECT_EQ(byLine[u"S2"_s], (QStringList{u"P04//105"_s, u"R01/a/105"_s, u"P02//300"_s}));
    EXPECT_EQ(byLine[u"S3"_s], (QStringList{u"上期未付/u/150"_s}));
    EXPECT_EQ(byLine[u"S4"_s], (QStringList{u"R04/a/10"_s}));
    const SupplierStatement &s2 = lines->lastRun().at(1);
    EXPECT_EQ(s2.values.value(u"lcSupname"_s).toString().trimmed(), u"廠商S2"_s);
    EXPECT_EQ(value(s2, "lnPredebt"), u"0"_s);
    EXPECT_EQ(value(s2, "lnPredent"), u"305"_s);
    EXPECT_EQ(value(s2, "lnPredent1"), u"105"_s);
    EXPECT_EQ(value(lines->lastRun().at(3), "lnPredebt"), u"0"_s) << "S4's return is of the month";
    EXPECT_EQ(workTables(), before);

    auto *documents = openReport<payables::psupde3>(u"應付對帳單總計表"_s);
    ASSERT_TRUE(documents);
    testsupport::retype(documents->monthBox()->text1(), u"2410"_s);
    press(documents, "prtbtn");
    // Suppliers with a purchase and something to show: S2 with a previous row of 0, S3 its previous balance.
    ASSERT_EQ(documents->lastRun().size(), 2u);
    const SupplierStatement &d2 = documents->lastRun().at(0);
    EXPECT_EQ(rowsOf(d2), (QStringList{u"上期未付/u/0"_s, u"P04//105"_s, u"R01/a/105"_s, u"P02//300"_s}));
    // The month's totals count the settled purchase; the tax-included 105 splits into 100 and 5, the return into
    // −100 and −5; what was paid adds up over every purchase of the month.
    EXPECT_EQ(value(d2, "lnAmount"), u"286"_s);
    EXPECT_EQ(value(d2, "lnTax"), u"14"_s);
    EXPECT_EQ(value(d2, "lnTotpay"), u"180"_s);
    EXPECT_EQ(d2.values.value(u"lcMonthsec"_s).toString(), u"2410      "_s);
    EXPECT_EQ(rowsOf(documents->lastRun().at(1)), (QStringList{u"上期未付/u/150"_s}));
    EXPECT_EQ(workTables(), before);

    // A range without suppliers.
    testsupport::ScopedMessageUi ui;
    testsupport::retype(documents->suppliers()->xbeginno(), u"S4"_s);
    press(documents, "prtbtn");
    EXPECT_TRUE(documents->lastRun().empty());
    EXPECT_EQ(ui.texts(), QStringList{u"S無此查詢資料"_s});
}

// F4 typed while the second statement is previewed: that statement completes, the third is never made, and the
// run leaves neither a work table nor a copy behind.
TEST_F(SupplierStatementsTest, FourWhileTheSecondStatementIsOutputEndsTheRunAfterIt)
{
    addDocuments();
    auto *w = openReport<payables::psupde>(u"應付對帳單明細表"_s);
    ASSERT_TRUE(w);
    testsupport::retype(w->monthBox()->text1(), u"2410"_s);
    const int before = workTables();
    const QStringList aliases = w->session()->aliases();
    QStringList previews;
    std::function<void(framework::stdforms *)> onPreview = [&](framework::stdforms *v) {
        previews << QString::number(previews.size() + 1);
        if (previews.size() == 2)
            QTest::keyClick(v, Qt::Key_F4);
        testsupport::click(v->findChild<QPushButton *>(u"exitbtn"_s));
        if (previews.size() == 1)
            testsupport::whenOpen(u"rptview"_s, onPreview);
    };
    testsupport::whenOpen(u"rptview"_s, onPreview);
    press(w, "prvbtn");
    EXPECT_EQ(previews.size(), 2);
    ASSERT_EQ(w->lastRun().size(), 2u);
    EXPECT_EQ(w->lastRun().back().supno, u"S2"_s);
    EXPECT_EQ(w->session()->aliases(), aliases);
    EXPECT_EQ(workTables(), before);
}

// The layouts print the page total: each statement's pages are made once, in the pass that counts them.
TEST_F(SupplierStatementsTest, APageTotalIsCountedInThePassThatPrints)
{
    addDocuments();
    auto *w = openReport<payables::psupde>(u"應付對帳單明細表"_s);
    ASSERT_TRUE(w);
    testsupport::retype(w->monthBox()->text1(), u"2410"_s);
    StatementLog log(db());
    press(w, "prtbtn");
    ASSERT_EQ(w->lastRun().size(), 4u);
    // The layout's pass reads the work table in one statement; positioning the cursor reads one row.
    const QRegularExpression workTable(u"^SELECT .* FROM \"_O[0-9A-F]{6}\" ORDER BY recno$"_s);
    QStringList reads;
    for (const QString &sql : log.statements())
        if (workTable.match(sql).hasMatch())
            reads << sql;
    EXPECT_EQ(reads.size(), 4) << reads.join(u'\n').toStdString();
}

// The summary's raw data export: no export program, so the table goes to the spreadsheet as it is — one row per
// supplier whose whole balance is not 0, the previous balance inside the month's unpaid.
TEST_F(SupplierStatementsTest, TheSummarysRawDataExport)
{
    addDocuments();
    purchase("P06", "S1", "2411", QDate(2024, 11, 1), "70", "20");
    purchase("P07", "S4", "2410", QDate(2024, 10, 1), "10", "0");
    testsupport::ScopedMessageUi ui;
    auto *w = openReport<payables::ptsupde>(u"應付帳款統計分析"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"廠商應付對帳總表"_s);
    for (const QLabel *label : w->findChildren<QLabel *>())
        EXPECT_NE(label->text(), u"(F4中斷查詢)"_s) << "the summary has no F4 break";
    testsupport::retype(w->monthBox()->text1(), u"2410"_s);
    ui.answer({runtime::AnswerYes});
    press(w, "exportbtn");
    ASSERT_EQ(m_opened.size(), 1);
    ASSERT_FALSE(ui.texts().isEmpty());
    EXPECT_TRUE(ui.texts().first().contains(u"匯出格式檔未製作,檔名:ex_ptsupde"_s)) << ui.texts().first().toStdString();
    QFile csv(m_opened.first());
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    QStringList got = QString::fromUtf8(csv.readAll()).split(QRegularExpression(u"\r?\n"_s), Qt::SkipEmptyParts);
    EXPECT_EQ(got, (QStringList{
                       u"supno,punpay,nowamo,nowback,nowpay,nextamo,nextback,nextpay,nowunpay,subtot"_s,
                       u"S1,0.000,0.000,0.000,0.000,70.000,0.000,20.000,0.000,50.000"_s,
                       u"S2,0.000,485.000,105.000,180.000,0.000,0.000,0.000,200.000,200.000"_s,
                       u"S3,150.000,0.000,0.000,0.000,0.000,0.000,0.000,150.000,150.000"_s,
                   }))
        << got.join(u'\n').toStdString();
}

} // namespace
