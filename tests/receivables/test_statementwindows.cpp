// The statement windows as the user drives them: opened from their menus with their boxes preset, a run over ten
// customers of whom three have something to show (numbered 1 to 3), each table read once whatever the number of
// customers, F4 typed while the second statement is previewed, the period statement's message for a single
// customer, and the walk through `pctmde` for two customers by keys, printed to the recording printer.

#include "receivablesfixture.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportwindows.h"
#include "receivables/statementwindows.h"
#include "runtime/dates.h"
#include "support/statementlog.h"
#include "support/whenopen.h"

#include <QFileInfo>
#include <QPushButton>

namespace {

using namespace rectest;
using framework::stdforms;
using receivables::StatementWindow;

class StatementWindows : public ReceivablesTest
{
protected:
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        for (int i = 1; i <= 10; ++i)
            addCustomer(u"C%1"_s.arg(i, 2, 10, QLatin1Char('0')));
        m_month = runtime::getdebtm(31, runtime::env()._xtoday);
    }
    // A sale of the current billing month with one line.
    void sale(const QString &tradeno, const QString &ctmno, const char *amount)
    {
        addSale({tradeno, ctmno, m_month, QDate(2025, 7, 1), amount, "0", {{"G1", "1", amount}}});
    }
    int tempTables()
    {
        return db()
            .scalar(
                u"SELECT count(*) FROM xtemp.sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'"_s)
            .toInt();
    }
    // The customer range retyped by keys.
    static void retypeRange(StatementWindow *w, const QString &from, const QString &to)
    {
        EXPECT_TRUE(testsupport::activate(w));
        testsupport::retype(w->customers()->xbeginno(), from);
        testsupport::key(Qt::Key_Return);
        testsupport::retype(w->customers()->xendno(), to);
        testsupport::key(Qt::Key_Return);
    }
    static QStringList customersOf(const StatementWindow *w)
    {
        QStringList out;
        for (const receivables::Statement &s : w->lastRun())
            out << s.ctmno;
        return out;
    }
    testsupport::RealMessageBoxes boxes;
    QString m_month;
};

TEST_F(StatementWindows, TheMenusOpenThemWithTheirBoxesPreset)
{
    auto *w = testsupport::openFromMenu<StatementWindow>(u"mmenu"_s, u"應收對帳單明細表"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"客戶對帳單明細查詢列印"_s);
    EXPECT_EQ(w->monthBox()->value(), m_month);
    EXPECT_EQ(w->customers()->xbeginno()->text().trimmed(), u"C01"_s);
    EXPECT_EQ(w->customers()->xendno()->text().trimmed(), u"C10"_s);
    EXPECT_TRUE(w->findChild<QWidget *>(u"Slabel1"_s));
    w->release();
    auto *totals = testsupport::openFromMenu<StatementWindow>(u"mmenu1"_s, u"應收對帳單總計表"_s);
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals->kind(), receivables::StatementKind::Documents);
    totals->release();
    // Every menu bar of the statements and analyses opens its window.
    const struct
    {
        const char16_t *menu, *prompt, *window;
    } bars[] = {{u"mmenux", u"應收對帳單明細表", u"pctmde"},     {u"mmenux", u"應收對帳單總計表", u"pctmde3"},
                {u"mmenux", u"應收帳款統計分析", u"ptctmde1"},   {u"mmenux", u"期間應收帳款明細", u"ptctmde2"},
                {u"mmenux", u"客戶應收對帳總表", u"ptctmde"},    {u"ctmdemenu", u"應收對帳單明細表", u"pctmde"},
                {u"ctmdemenu", u"應收對帳單總計表", u"pctmde3"}, {u"mmenu1", u"客戶應收對帳總表", u"ptctmde"}};
    for (const auto &b : bars) {
        stdforms *opened = testsupport::openFromMenu(QString::fromUtf16(b.menu), QString::fromUtf16(b.prompt));
        ASSERT_TRUE(opened) << QString::fromUtf16(b.prompt).toStdString();
        EXPECT_EQ(opened->formSetName(), QString::fromUtf16(b.window));
        opened->release();
    }
    // The period statement has no menu entry: opened by its name, its dates at the working date.
    auto *period = open<StatementWindow>(u"pctmded"_s, {});
    ASSERT_TRUE(period);
    EXPECT_EQ(period->period()->xbeginno()->text(), runtime::dtoc(QDate(2025, 7, 10)));
    EXPECT_EQ(period->period()->xendno()->text(), runtime::dtoc(QDate(2025, 7, 10)));
    EXPECT_EQ(period->formatChoice()->value(), 1);
}

// Ten customers, three with a sale: three statements numbered 1 to 3, one printer job; each stored table read once
// for the run; no work table left. No sale in the range: "S無此查詢資料", nothing printed.
TEST_F(StatementWindows, TenCustomersThreeWithRowsGiveThreeNumberedStatements)
{
    sale(u"S1"_s, u"C02"_s, "10");
    sale(u"S2"_s, u"C05"_s, "20");
    sale(u"S3"_s, u"C09"_s, "30");
    addSale({u"S4"_s, u"C07"_s, u"0001"_s, QDate(2001, 1, 1), "5", "5"}); // settled long ago: nothing to show
    auto *w = open<StatementWindow>(u"pctmde"_s);
    ASSERT_TRUE(w);
    const int before = tempTables();
    StatementLog log(db());
    testsupport::click(w->printBar()->button(u"prtbtn"_s));
    EXPECT_EQ(customersOf(w), (QStringList{u"C02"_s, u"C05"_s, u"C09"_s}));
    QStringList numbers;
    for (const receivables::Statement &s : w->lastRun())
        numbers << s.values.value(u"nTotdebtno"_s).toString();
    EXPECT_EQ(numbers, (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(w->lastRun().at(1).values.value(u"nTotpage"_s).toInt(), -1) << "the output counts the pages itself";
    EXPECT_GT(QFileInfo(m_program.filePath(u"out.pdf"_s)).size(), 0);
    for (const char *table : {"OUTP", "OPITEM", "OUTBACK", "OBITEM"}) {
        const QString from = u" FROM "_s + QString::fromLatin1(table) + u' ';
        EXPECT_EQ(std::count_if(log.statements().begin(), log.statements().end(),
                                [&](const QString &sql) { return sql.contains(from); }),
                  1)
            << table;
    }
    EXPECT_EQ(tempTables(), before);

    retypeRange(w, u"C03"_s, u"C04"_s);
    testsupport::click(w->printBar()->button(u"prtbtn"_s));
    EXPECT_EQ(boxes.texts().last(), u"無此查詢資料"_s);
    EXPECT_TRUE(w->lastRun().empty());
}

// F4 typed while the second statement is previewed: that statement completes, no third follows, and no work table
// is left.
TEST_F(StatementWindows, F4WhileTheSecondStatementPrintsEndsTheRunAfterIt)
{
    sale(u"S1"_s, u"C01"_s, "10");
    sale(u"S2"_s, u"C02"_s, "20");
    sale(u"S3"_s, u"C03"_s, "30");
    auto *w = open<StatementWindow>(u"pctmde3"_s);
    ASSERT_TRUE(w);
    const QStringList aliases = w->session()->aliases();
    const int before = tempTables();
    int previews = 0;
    std::function<void(stdforms *)> onPreview;
    onPreview = [&](stdforms *v) {
        if (++previews == 2)
            QTest::keyClick(v, Qt::Key_F4);
        else
            testsupport::whenOpen(u"rptview"_s, onPreview);
        v->findChild<QPushButton *>(u"exitbtn"_s)->click();
    };
    testsupport::whenOpen(u"rptview"_s, onPreview);
    testsupport::click(w->printBar()->button(u"prvbtn"_s));
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(customersOf(w), (QStringList{u"C01"_s, u"C02"_s}));
    EXPECT_EQ(w->session()->aliases(), aliases);
    EXPECT_EQ(tempTables(), before);
}

// The period statement of a single customer with nothing to show says so; of a range it says nothing.
TEST_F(StatementWindows, ThePeriodStatementOfOneCustomerWithNothingSaysSo)
{
    addSale({u"S1"_s, u"C01"_s, u"2501"_s, QDate(2025, 1, 1), "10", "10", {{"G1", "1", "10"}}});
    auto *w = open<StatementWindow>(u"pctmded"_s, {});
    ASSERT_TRUE(w);
    retypeRange(w, u"C01"_s, u"C01"_s);
    testsupport::click(w->printBar()->button(u"prtbtn"_s));
    EXPECT_EQ(boxes.texts(), QStringList{u"查無資料"_s});
    retypeRange(w, u"C01"_s, u"C02"_s);
    testsupport::click(w->printBar()->button(u"prtbtn"_s));
    EXPECT_EQ(boxes.count(), 1);
}

// The clerk's walk: `pctmde` from the menu, the month and the customer range typed, Alt+W prints the two customers'
// statements to the printer, each with its own values.
TEST_F(StatementWindows, TheWalkPrintsTwoCustomersStatements)
{
    sale(u"S1"_s, u"C03"_s, "100");
    sale(u"S2"_s, u"C04"_s, "250");
    addSale({u"S0"_s, u"C04"_s, u"0001"_s, QDate(2001, 1, 1), "40", "0", {{"G1", "1", "40"}}});
    sale(u"S3"_s, u"C05"_s, "999");
    auto *w = testsupport::openFromMenu<StatementWindow>(u"mmenu"_s, u"應收對帳單明細表"_s);
    ASSERT_TRUE(w);
    testsupport::retype(w->monthBox()->text1(), m_month);
    testsupport::key(Qt::Key_Return);
    testsupport::retype(w->customers()->xbeginno(), u"C03"_s);
    testsupport::key(Qt::Key_Return);
    testsupport::retype(w->customers()->xendno(), u"C04"_s);
    testsupport::key(Qt::Key_Return);
    testsupport::alt('W');
    ASSERT_TRUE(testsupport::waitFor([w] { return w->lastRun().size() == 2; }))
        << boxes.texts().join(u'|').toStdString();
    const receivables::Statement &first = w->lastRun().at(0), &second = w->lastRun().at(1);
    EXPECT_EQ(first.values.value(u"lcCtmno"_s).toString().trimmed(), u"C03"_s);
    EXPECT_EQ(first.values.value(u"lcCtmname"_s).toString(), u"客戶C03"_s);
    EXPECT_EQ(text(first.values.value(u"lnPredent"_s)), u"100"_s);
    EXPECT_EQ(column(first.rows, u"tradeno"_s), QStringList{u"S1"_s});
    EXPECT_EQ(second.values.value(u"lcCtmno"_s).toString().trimmed(), u"C04"_s);
    EXPECT_EQ(text(second.values.value(u"lnPredebt"_s)), u"40"_s);
    EXPECT_EQ(column(second.rows, u"tradeno"_s), (QStringList{u"上期未收"_s, u"S2"_s}));
    EXPECT_EQ(text(second.values.value(u"nTotdebtno"_s)), u"2"_s);
    EXPECT_EQ(second.values.value(u"lcMonthsec"_s).toString(), engine::big5::pad(m_month, 10));
    EXPECT_GT(QFileInfo(m_program.filePath(u"out.pdf"_s)).size(), 0);
}

} // namespace

namespace {

// A counting probe: a layout whose title counts the runs of the layout in the batch's one expression engine and
// whose footer prints the page total. Each statement's output runs it once, the page total counted in that run.
TEST_F(StatementWindows, ALayoutPrintingThePageTotalRunsOncePerStatement)
{
    QFile probe(m_program.filePath(u"rpt/rpctmde3.json"_s));
    ASSERT_TRUE(probe.open(QIODevice::WriteOnly | QIODevice::Truncate));
    probe.write(R"json({"page": {"paper": "A4"}, "bands": [
        {"type": "title", "height": 10, "objects": [{"type": "field", "x": 0, "y": 0, "width": 90, "height": 5,
            "expr": "'run ' + (probeRuns = (typeof probeRuns == 'undefined' ? 0 : probeRuns) + 1)"}]},
        {"type": "detail", "height": 5, "objects": [{"type": "field", "x": 0, "y": 0, "width": 90, "height": 5, "expr": "tradeno"}]},
        {"type": "pageFooter", "height": 5, "objects": [{"type": "field", "x": 0, "y": 0, "width": 90, "height": 5,
            "expr": "'page ' + _pageno + '/' + nTotpage"}]}]})json");
    probe.close();
    sale(u"S1"_s, u"C01"_s, "10");
    sale(u"S2"_s, u"C02"_s, "20");
    auto *w = open<StatementWindow>(u"pctmde3"_s);
    ASSERT_TRUE(w);
    QStringList texts;
    std::function<void(stdforms *)> onPreview = [&](stdforms *v) {
        for (const report::Page &page : v->findChild<framework::PageView *>(u"pageview"_s)->document().pages)
            for (const report::PageItem &item : page.items)
                if (item.kind == report::PageItem::Text)
                    texts << item.text.trimmed();
        if (texts.size() < 6)
            testsupport::whenOpen(u"rptview"_s, onPreview);
        v->findChild<QPushButton *>(u"exitbtn"_s)->click();
    };
    testsupport::whenOpen(u"rptview"_s, onPreview);
    testsupport::click(w->printBar()->button(u"prvbtn"_s));
    EXPECT_EQ(boxes.texts().join(u"|"_s).toStdString(), "");
    EXPECT_EQ(texts, (QStringList{u"run 1"_s, u"S1"_s, u"page 1/1"_s, u"run 2"_s, u"S2"_s, u"page 1/1"_s}));
}

} // namespace
