// The period lists of the purchasing side over the kit's list run: one table of cases over the member table
// (ranges, orders by calendar date, the header tax on the last line, a line whose goods or header is missing,
// reversed and empty selections), the run's contains and prefix conditions and the package format on a small
// member of their own, and a walk from the main menu through every window to its printed layout.

#include "masters/windowfixture.h"

#include "documents/adjustwindows.h"
#include "documents/periodlist.h"
#include "documents/periodlistwindow.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/programeditor.h"
#include "framework/reportprinter.h"
#include "framework/reportwindows.h"
#include "masters/searchwindows.h"
#include "navigation/menus.h"
#include "payables/payableswindows.h"
#include "payables/periodlists.h"
#include "payables/purchasetotals.h"
#include "payables/purchasetotalwindows.h"
#include "report/layout.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "support/fakemessageui.h"
#include "support/keyboard.h"
#include "support/printfolders.h"
#include "support/printrows.h"
#include "support/whenopen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

using namespace Qt::StringLiterals;
using documents::ListCondition;
using documents::ListInputs;
using documents::ListMember;
using testsupport::num;

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

class PeriodListsTest : public masterstest::WindowTest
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
        for (const char *code : {"S1", "S2"})
            add(u"SUP"_s, {{u"supno"_s, s(code)}, {u"supname"_s, u"廠商"_s + s(code)}});
        add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s}, {u"goodname"_s, u"螺絲"_s}, {u"unit"_s, u"個"_s}});
        add(u"GOODS"_s, {{u"goodno"_s, u"G2"_s}, {u"goodname"_s, u"螺帽"_s}, {u"unit"_s, u"盒"_s}});
        // P01 three lines, P02 one line dated earlier, P03 a line of a goods and a header on file nowhere; the
        // return R01 one line; requisition lines of two requisitions; payments, one of the year before.
        header(u"INP"_s, "P01", "S1", QDate(2024, 10, 3), "15");
        header(u"INP"_s, "P02", "S2", QDate(2024, 10, 1), "5");
        line(u"IPITEM"_s, "P01", "S1", QDate(2024, 10, 3), "G1", "Red box");
        line(u"IPITEM"_s, "P01", "S1", QDate(2024, 10, 3), "G2", "red box");
        line(u"IPITEM"_s, "P01", "S1", QDate(2024, 10, 3), "G1", "");
        line(u"IPITEM"_s, "P02", "S2", QDate(2024, 10, 1), "G1", "box Red");
        line(u"IPITEM"_s, "P03", "S2", QDate(2024, 10, 5), "GX", "");
        header(u"INPBACK"_s, "R01", "S1", QDate(2024, 10, 4), "2");
        line(u"IBITEM"_s, "R01", "S1", QDate(2024, 10, 4), "G1", "");
        add(u"PREPO"_s, {{u"prepono"_s, u"Q01"_s}, {u"datadate"_s, QDate(2024, 9, 30)}});
        add(u"PREPO"_s, {{u"prepono"_s, u"Q02"_s}, {u"datadate"_s, QDate(2024, 10, 2)}});
        requisition("Q02", QDate(2024, 10, 2), "S1", "G1");
        requisition("Q01", QDate(2024, 10, 6), "S2", "G2");
        requisition("Q01", QDate(2024, 10, 1), "S2", "G1");
        payment("C1", QDate(2024, 10, 2), "S2");
        payment("C2", QDate(2024, 10, 2), "S1");
        payment("C3", QDate(2024, 10, 1), "S2");
        payment("C0", QDate(2023, 12, 31), "S9");
    }
    void header(const QString &table, const char *no, const char *sup, QDate date, const char *tax)
    {
        add(table, {{u"tradeno"_s, s(no)}, {u"supno"_s, s(sup)}, {u"tradedate"_s, date}, {u"tax"_s, num(tax)}});
    }
    void line(const QString &table, const char *no, const char *sup, QDate date, const char *goods, const char *rem,
              const char *qty = "2", const char *price = "10", const char *exrate = "1")
    {
        add(table, {{u"tradeno"_s, s(no)},
                    {u"supno"_s, s(sup)},
                    {u"tradedate"_s, date},
                    {u"goodno"_s, s(goods)},
                    {u"tradeqty"_s, num(qty)},
                    {u"pqty4"_s, num(qty)},
                    {u"saleprice"_s, num(price)},
                    {u"exrate"_s, num(exrate)},
                    {u"rem"_s, s(rem)}});
    }
    void totalsHeader(const QString &table, const char *no, const char *sup, QDate date, const char *month,
                      const char *amount, const char *tax, const char *exrate = "0")
    {
        add(table, {{u"tradeno"_s, s(no)},
                    {u"supno"_s, s(sup)},
                    {u"tradedate"_s, date},
                    {u"monthsec"_s, s(month)},
                    {u"amount"_s, num(amount)},
                    {u"tax"_s, num(tax)},
                    {u"exrate"_s, num(exrate)}});
    }
    void requisition(const char *no, QDate date, const char *sup, const char *goods)
    {
        add(u"POITEM"_s, {{u"prepono"_s, s(no)}, {u"datadate"_s, date}, {u"supno"_s, s(sup)}, {u"goodno"_s, s(goods)}});
    }
    void payment(const char *no, QDate date, const char *sup)
    {
        add(u"CASHOUT"_s, {{u"cashino"_s, s(no)}, {u"datadate"_s, date}, {u"supno"_s, s(sup)}});
    }
    // The rows a run of `member` puts into its work table, each as the cells of `fields`.
    std::optional<QStringList> run(const ListMember &member, const ListInputs &in, const QStringList &fields,
                                   QString *layout = nullptr)
    {
        QString error;
        engine::DataSession &session = db().defaultSession();
        std::unique_ptr<documents::ListTable> table = documents::runList(session, member, in, &error);
        EXPECT_TRUE(table) << error.toStdString();
        if (!table)
            return std::nullopt;
        if (layout)
            *layout = table->layout();
        std::optional<documents::PrintRows> rows = documents::listRows(session, member, *table, &error);
        EXPECT_TRUE(rows) << error.toStdString();
        EXPECT_EQ(qint64(rows ? rows->rows.size() : 0), table->rows());
        return rows ? std::optional(testsupport::printRows(*rows, fields)) : std::nullopt;
    }
    int workTables()
    {
        return db()
            .scalar(
                u"SELECT count(*) FROM temp.sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'"_s)
            .toInt();
    }
    static const ListMember &member(const char *name)
    {
        for (const auto &[m, spec] : payables::periodLists())
            if (m.name == QString::fromLatin1(name))
                return m;
        static ListMember none;
        ADD_FAILURE() << name;
        return none;
    }
};

QVariantList codes(const char *from, const char *to)
{
    return {s(from), s(to)};
}
QVariantList days(QDate from, QDate to)
{
    return {from, to};
}

const QDate kFirst(2023, 1, 1), kLast(2024, 12, 31);

TEST_F(PeriodListsTest, EachMembersSelectionOrderAndTaxOnTheLastLine)
{
    struct Case
    {
        const char *member;
        QHash<QString, QVariantList> values;
        int option;
        QStringList fields;
        QStringList rows;
        const char *layout;
    };
    const QStringList lineFields{u"tradeno"_s, u"goodno"_s, u"goodname"_s, u"gunit"_s, u"tax"_s};
    const QHash<QString, QVariantList> all{
        {u"sup"_s, codes("S1", "S2")}, {u"goods"_s, codes("G0", "GZ")}, {u"date"_s, days(kFirst, kLast)}};
    auto with = [&](const char *input, QVariantList v) {
        QHash<QString, QVariantList> h = all;
        h[s(input)] = std::move(v);
        return h;
    };
    const std::vector<Case> cases = {
        // By date then number; only P01's last line keeps its tax; a line whose goods and header are missing is
        // kept with an empty name, goods unit and tax.
        {"pdayia",
         all,
         1,
         lineFields,
         {u"P02 G1 螺絲 個 5"_s, u"P01 G1 螺絲 個 0"_s, u"P01 G2 螺帽 盒 0"_s, u"P01 G1 螺絲 個 15"_s, u"P03 GX   0"_s},
         "rpdayia"},
        {"pdayia",
         with("sup", codes("S1", "S1")),
         1,
         lineFields,
         {u"P01 G1 螺絲 個 0"_s, u"P01 G2 螺帽 盒 0"_s, u"P01 G1 螺絲 個 15"_s},
         "rpdayia"},
        // A reversed range selects nothing.
        {"pdayia", with("date", days(kLast, kFirst)), 1, lineFields, {}, "rpdayia"},
        // A return of one line keeps its header's tax on it.
        {"pdayib", all, 1, lineFields, {u"R01 G1 螺絲 個 2"_s}, "rpdayib"},
        {"pdayib", with("goods", codes("G2", "G2")), 1, lineFields, {}, "rpdayib"},
        // Goods by goods: every line its document's whole tax.
        {"pdayig",
         all,
         1,
         {u"goodno"_s, u"tradedate"_s, u"tradeno"_s, u"tax"_s},
         {u"G1 2024-10-01 P02 5"_s, u"G1 2024-10-03 P01 15"_s, u"G1 2024-10-03 P01 15"_s, u"G2 2024-10-03 P01 15"_s,
          u"GX 2024-10-05 P03 0"_s},
         "rpdayig"},
        // Requisitions by number, a requisition's lines by their own date, which the dates filter.
        {"pdayprepo", all, 1, {u"prepono"_s, u"goodno"_s}, {u"Q01 G1"_s, u"Q01 G2"_s, u"Q02 G1"_s}, "rpdayprepo"},
        {"pdayprepo",
         with("date", days(QDate(2024, 10, 2), QDate(2024, 10, 6))),
         1,
         {u"prepono"_s, u"goodno"_s},
         {u"Q01 G2"_s, u"Q02 G1"_s},
         "rpdayprepo"},
        // Payments by calendar date (the year before first), equal dates in stored order or by supplier; the
        // supplier missing from SUP keeps the payment with an empty name.
        {"pdaysis", all, 1, {u"cashino"_s, u"supname"_s}, {u"C3 廠商S2"_s, u"C1 廠商S2"_s, u"C2 廠商S1"_s}, "rpdaysid"},
        {"pdaysis",
         with("sup", codes("", "S9")),
         1,
         {u"cashino"_s, u"supname"_s},
         {u"C0 "_s, u"C3 廠商S2"_s, u"C1 廠商S2"_s, u"C2 廠商S1"_s},
         "rpdaysid"},
        {"pdaysis", all, 2, {u"cashino"_s}, {u"C3"_s, u"C2"_s, u"C1"_s}, "rpdaysis"},
        {"pdaysis", all, 3, {u"cashino"_s}, {u"C3"_s, u"C2"_s, u"C1"_s}, "rpdaysig"},
        {"pdaysis", all, 4, {u"cashino"_s}, {u"C3"_s, u"C1"_s, u"C2"_s}, "rpdaysick"},
    };
    const int before = workTables();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.member) + " option " + std::to_string(c.option));
        QString layout;
        const auto rows = run(member(c.member), {c.values, c.option}, c.fields, &layout);
        ASSERT_TRUE(rows);
        EXPECT_EQ(*rows, c.rows);
        EXPECT_EQ(layout, s(c.layout));
        EXPECT_EQ(workTables(), before) << "the work table goes with the run";
    }
}

// The kit's text conditions on a member of the test's own: a contains-test exact and case-sensitive, a prefix by
// comparison (an underscore or a percent sign is no pattern), blank values selecting everything; and the line
// amount, by base units or, under the sales print format "6", package quantity at package price.
TEST_F(PeriodListsTest, TextConditionsAndThePackageFormat)
{
    ListMember m;
    m.name = u"test"_s;
    m.source = u"IPITEM"_s;
    m.conditions = {{ListCondition::Contains, u"rem"_s, u"l.rem"_s},
                    {ListCondition::Prefix, u"goods"_s, u"l.goodno"_s}};
    const struct
    {
        const char *rem, *goods;
        QStringList rows;
    } cases[] = {
        {"Red", "", {u"G1 Red box"_s, u"G1 box Red"_s}},
        {"red", "", {u"G2 red box"_s}},
        {"", "G1", {u"G1 Red box"_s, u"G1 "_s, u"G1 box Red"_s}},
        {"", "", {u"G1 Red box"_s, u"G2 red box"_s, u"G1 "_s, u"G1 box Red"_s, u"GX "_s}},
        {"box", "G2", {u"G2 red box"_s}},
        {"", "G_", {}},
        {"", "G%", {}},
        {"%", "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.rem) + "/" + c.goods);
        const auto rows = run(m, {{{u"rem"_s, {s(c.rem)}}, {u"goods"_s, {s(c.goods)}}}, 1}, {u"goodno"_s, u"rem"_s});
        ASSERT_TRUE(rows);
        EXPECT_EQ(*rows, c.rows);
    }

    add(u"OPITEM"_s, {{u"tradeno"_s, u"T1"_s},
                      {u"tradeqty"_s, num("24")},
                      {u"saleprice"_s, num("10")},
                      {u"pqty1"_s, num("2")},
                      {u"saleprice2"_s, num("120")}});
    ListMember sales;
    sales.name = u"sales"_s;
    sales.source = u"OPITEM"_s;
    sales.columns = {{u"iamount"_s, {}, {}, {}, {u"iamount"_s, engine::FieldType::Numeric, 16, 3}}};
    sales.lineAmount = u"iamount"_s;
    sales.packageFormat = true;
    const QStringList fields{u"tradeqty"_s, u"saleprice"_s, u"iamount"_s};
    EXPECT_EQ(run(sales, {}, fields), QStringList{u"24 10 240"_s});
    mark(u'1', 282, u"6"_s);
    EXPECT_EQ(run(sales, {}, fields), QStringList{u"2 120 240"_s});
    sales.packageFormat = false;
    EXPECT_EQ(run(sales, {}, fields), QStringList{u"24 10 240"_s}) << "a member without the package format";
}

// ptdayi: one row per goods in code order, amounts local values rounded line by line; with returns a goods bought
// and returned in full totals 0 and 0, a goods only returned negative totals.
TEST_F(PeriodListsTest, GoodsTotalsWithAndWithoutReturns)
{
    line(u"IPITEM"_s, "P04", "S1", QDate(2024, 10, 8), "G3", "");
    line(u"IBITEM"_s, "R02", "S1", QDate(2024, 10, 9), "G3", "");
    line(u"IBITEM"_s, "R03", "S2", QDate(2024, 10, 9), "G4", "");
    // 1 × 3 at 2.5 is 7.5, rounded to 8 on each line.
    line(u"IPITEM"_s, "P05", "S2", QDate(2024, 10, 9), "G5", "", "1", "3", "2.5");
    line(u"IPITEM"_s, "P05", "S2", QDate(2024, 10, 9), "G5", "", "1", "3", "2.5");
    payables::GoodsTotalsInputs in{u"S1"_s, u"S2"_s, u"G0"_s, u"GZ"_s, kFirst, kLast, false};
    const QStringList fields{u"goodno"_s, u"tradeqty"_s, u"pqty4"_s, u"saleprice"_s, u"goodname"_s};
    auto totals = [&] {
        QString error;
        const auto rows = payables::goodsTotals(db().defaultSession(), in, &error);
        EXPECT_TRUE(rows) << error.toStdString();
        return rows ? testsupport::printRows(*rows, fields) : QStringList();
    };
    EXPECT_EQ(totals(), (QStringList{u"G1 6 6 60 螺絲"_s, u"G2 2 2 20 螺帽"_s, u"G3 2 2 20 "_s, u"G5 2 2 16 "_s,
                                     u"GX 2 2 20 "_s}));
    in.withReturns = true;
    EXPECT_EQ(totals(), (QStringList{u"G1 4 4 40 螺絲"_s, u"G2 2 2 20 螺帽"_s, u"G3 0 0 0 "_s, u"G4 -2 -2 -20 "_s,
                                     u"G5 2 2 16 "_s, u"GX 2 2 20 "_s}));
    in.dateFrom = kLast;
    in.dateTo = kFirst;
    EXPECT_EQ(totals(), QStringList()) << "a reversed range";
}

// pinptot: purchases and returns of a supplier in one row (net tax 4), the headers' amounts as stored at their
// rates; by billing month a purchase dated in the period but billed to another month is left out; a supplier not
// on file keeps its row with an empty name.
TEST_F(PeriodListsTest, SupplierTotalsByDateAndByMonth)
{
    add(u"SUP"_s, {{u"supno"_s, u"T1"_s}, {u"supname"_s, u"甲廠"_s}});
    totalsHeader(u"INP"_s, "X1", "T1", QDate(2024, 11, 5), "2411", "100", "5");
    totalsHeader(u"INPBACK"_s, "Y1", "T1", QDate(2024, 11, 6), "2411", "20", "1");
    totalsHeader(u"INP"_s, "X2", "T9", QDate(2024, 11, 7), "2412", "50", "3", "2");
    payables::SupplierTotalsInputs in;
    in.dateFrom = QDate(2024, 11, 1);
    in.dateTo = QDate(2024, 11, 30);
    in.monthFrom = in.monthTo = u"2411"_s;
    in.supFrom = u"T1"_s;
    in.supTo = u"T9"_s;
    const QStringList fields{u"supno"_s,   u"supname"_s, u"inpamt"_s, u"inptax"_s,
                             u"inpbamt"_s, u"inpbtax"_s, u"intax"_s,  u"monthsec"_s};
    auto totals = [&] {
        QString error;
        const auto rows = payables::supplierTotals(db().defaultSession(), in, &error);
        EXPECT_TRUE(rows) << error.toStdString();
        return rows ? testsupport::printRows(*rows, fields) : QStringList();
    };
    EXPECT_EQ(totals(), (QStringList{u"T1 甲廠 100 5 20 1 4 2411"_s, u"T9  100 6 0 0 6 2412"_s}));
    in.byMonth = true;
    EXPECT_EQ(totals(), (QStringList{u"T1 甲廠 100 5 20 1 4 2411"_s}));
    in.supFrom = u"T9"_s;
    in.supTo = u"T1"_s;
    EXPECT_EQ(totals(), QStringList()) << "a reversed range";
}

// The totals windows from their menu bars: ptdayi modal with "含退貨", pinptot's choice between the dates and the
// billing months, each printing its layout, or its message when nothing is selected.
TEST_F(PeriodListsTest, TheTotalsWindowsFromTheirMenus)
{
    QTemporaryDir program;
    ASSERT_TRUE(testsupport::useProgramFolder(program, {"rpt", "tmp", "prg"}));
    testsupport::usePrintFolders(program, {u"rptdayi"_s, u"rpinptot"_s});
    framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    framework::reportPrinter().setOutputFileName(program.filePath(u"out.pdf"_s));
    bool seen = false;
    testsupport::whenOpen(u"ptdayi"_s, [&](framework::stdforms *form) {
        auto *w = qobject_cast<payables::ptdayi *>(form);
        ASSERT_TRUE(w);
        seen = true;
        EXPECT_EQ(w->caption(), u"期間進貨總計報表"_s);
        EXPECT_FALSE(w->withReturns()->isChecked());
        testsupport::click(w->printBar()->button(u"prtbtn"_s));
        EXPECT_EQ(testsupport::printRows(w->lastTable(), {u"goodno"_s, u"tradeqty"_s}),
                  (QStringList{u"G1 6"_s, u"G2 2"_s}));
        testsupport::click(w->withReturns());
        // The dates start at the purchases' latest date; the return is of the day after.
        testsupport::retype(static_cast<framework::pchoice_x *>(w->range(2))->xendno(),
                            runtime::dtoc(QDate(2024, 10, 31)));
        testsupport::click(w->printBar()->button(u"prtbtn"_s));
        EXPECT_EQ(testsupport::printRows(w->lastTable(), {u"goodno"_s, u"tradeqty"_s}),
                  (QStringList{u"G1 4"_s, u"G2 2"_s}));
        testsupport::ScopedMessageUi ui;
        testsupport::retype(static_cast<framework::pchoice_w *>(w->range(1))->xbeginno(), u"G2"_s);
        testsupport::retype(static_cast<framework::pchoice_w *>(w->range(1))->xendno(), u"G1"_s);
        testsupport::click(w->printBar()->button(u"prtbtn"_s));
        EXPECT_EQ(ui.texts(), QStringList{u"S無資料"_s});
        w->release();
    });
    // The modal window opened by its bar, which returns once the window is closed.
    const navigation::BarDef *bar = nullptr;
    for (const navigation::PadDef &pad : navigation::menuDef(u"mmenu"_s)->pads)
        for (const navigation::BarDef &b : pad.bars)
            if (b.window == u"ptdayi"_s)
                bar = &b;
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->prompt.trimmed(), u"貨品進貨總計報表"_s);
    EXPECT_EQ(bar->args(), (QVariantList{8, 1}));
    navigation::runBar(*bar);
    EXPECT_TRUE(seen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    totalsHeader(u"INP"_s, "X1", "S1", QDate(2024, 10, 15), "2410", "100", "5");
    totalsHeader(u"INP"_s, "X2", "S2", QDate(2024, 10, 15), "2409", "50", "3");
    auto *w = testsupport::openFromMenu<payables::pinptot>(u"mmenu"_s, u"廠商進貨總計報表"_s);
    ASSERT_TRUE(w);
    auto *dates = static_cast<framework::pchoice_x *>(w->range(0));
    EXPECT_EQ(runtime::ctod(dates->xbeginno()->text()), QDate(2024, 10, 15)) << "today";
    EXPECT_EQ(runtime::ctod(dates->xendno()->text()), QDate(2024, 10, 15));
    EXPECT_EQ(w->monthFrom()->value(), runtime::getdebtm(31, QDate(2024, 10, 15)));
    EXPECT_TRUE(dates->isVisible());
    EXPECT_FALSE(w->monthFrom()->isVisible());
    testsupport::click(w->printBar()->button(u"prtbtn"_s));
    EXPECT_EQ(testsupport::printRows(w->lastTable(), {u"supno"_s, u"inpamt"_s}),
              (QStringList{u"S1 100"_s, u"S2 50"_s}));
    testsupport::click(w->options()->button(2));
    EXPECT_FALSE(dates->isVisible());
    EXPECT_TRUE(w->monthFrom()->isVisible());
    testsupport::retype(w->monthFrom()->text1(), u"2410"_s);
    testsupport::retype(w->monthTo()->text1(), u"2410"_s);
    testsupport::click(w->printBar()->button(u"prtbtn"_s));
    EXPECT_EQ(testsupport::printRows(w->lastTable(), {u"supno"_s, u"inpamt"_s}), QStringList{u"S1 100"_s});
    testsupport::ScopedMessageUi ui;
    testsupport::retype(w->monthFrom()->text1(), u"2412"_s);
    testsupport::retype(w->monthTo()->text1(), u"2412"_s);
    testsupport::click(w->printBar()->button(u"prtbtn"_s));
    EXPECT_EQ(ui.texts(), QStringList{u"S查無資料"_s});
    EXPECT_TRUE(w->lastTable().rows.empty());
}

// Every window from its menu bar: its caption, the ranges preset to the smallest and the greatest code and the
// earliest and latest date, ranges typed, the printer button through a PDF file; the window's layout reads the
// relations its member names; an empty selection either shows the member's message and outputs nothing or
// outputs the layout without rows.
TEST_F(PeriodListsTest, EachWindowFromItsMenuPrintsItsLayout)
{
    QTemporaryDir program;
    ASSERT_TRUE(testsupport::useProgramFolder(program, {"rpt", "tmp", "prg"}));
    testsupport::usePrintFolders(program, testsupport::shippedLayouts(u"rpday*.json"_s));
    const QString pdf = program.filePath(u"out.pdf"_s);
    framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    framework::reportPrinter().setOutputFileName(pdf);
    const struct
    {
        const char *prompt, *name, *caption;
        int rows;
        const char *empty; // the message of an empty selection, as the box shows it
    } windows[] = {
        // The dates start at the requisitions' own dates and filter the lines' dates: Q01's later line stays out.
        {"期間請購明細報表", "pdayprepo", "期間廠商採購明細列印", 2, nullptr},
        // The dates start at the purchases' latest date: P03's line, of a later date and no header, stays out.
        {"期間進貨明細報表", "pdayia", "期間進貨資料列印", 4, nullptr},
        {"期間貨品進貨明細", "pdayig", "貨品進貨明細列印", 4, nullptr},
        {"期間進退明細報表", "pdayib", "期間進貨退出資料列印", 1, "S查無資料"},
        {"期間付款沖帳明細", "pdaysis", "期間付款明細表", 3, nullptr},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.name);
        auto *window = testsupport::openFromMenu<documents::PeriodListWindow>(u"mmenu"_s, s(w.prompt));
        ASSERT_TRUE(window);
        EXPECT_EQ(window->formSetName().toLower(), s(w.name));
        EXPECT_EQ(window->caption(), s(w.caption));
        const ListMember &m = window->member();
        for (const QString &layoutName : m.layouts) {
            const auto layout = report::loadLayout(program.filePath(u"rpt/%1.json"_s.arg(layoutName)));
            ASSERT_TRUE(layout) << layoutName.toStdString();
            QStringList relations;
            for (const report::Relation &r : layout->relations)
                relations << r.table.toUpper() + u':' + r.key;
            EXPECT_EQ(relations, m.relations) << layoutName.toStdString();
        }
        // The ranges as they open: from the smallest to the greatest code, from the earliest to the latest date.
        for (int i = 0; i < 3; ++i) {
            framework::RangePair *r = i < int(m.conditions.size()) ? window->range(i) : nullptr;
            if (auto *codes = qobject_cast<framework::pchoice_w *>(r)) {
                EXPECT_FALSE(codes->xbeginno()->text().trimmed().isEmpty());
                EXPECT_LE(codes->xbeginno()->text(), codes->xendno()->text());
            } else if (auto *dates = qobject_cast<framework::pchoice_x *>(r)) {
                EXPECT_TRUE(runtime::ctod(dates->xbeginno()->text()).isValid());
                EXPECT_LE(runtime::ctod(dates->xbeginno()->text()), runtime::ctod(dates->xendno()->text()));
            }
        }
        QFile::remove(pdf);
        // The supplier range typed whole.
        for (int i = 0; i < int(m.conditions.size()); ++i)
            if (auto *codes = qobject_cast<framework::pchoice_w *>(window->range(i));
                codes && codes->xbeginno()->pshowselect() == u"sup"_s) {
                testsupport::retype(codes->xbeginno(), u"S1"_s);
                testsupport::retype(codes->xendno(), u"S2"_s);
            }
        testsupport::click(window->printBar()->button(u"prtbtn"_s));
        EXPECT_EQ(int(window->lastTable().rows.size()), w.rows);
        EXPECT_EQ(window->lastLayout(), m.layouts.value(0));
        EXPECT_TRUE(QFile::exists(pdf));

        // Nothing in the range.
        QFile::remove(pdf);
        testsupport::ScopedMessageUi ui;
        for (int i = 0; i < int(m.conditions.size()); ++i)
            if (auto *codes = qobject_cast<framework::pchoice_w *>(window->range(i));
                codes && codes->xbeginno()->pshowselect() == u"sup"_s) {
                testsupport::retype(codes->xbeginno(), u"S2"_s);
                testsupport::retype(codes->xendno(), u"S1"_s);
            }
        testsupport::click(window->printBar()->button(u"prtbtn"_s));
        EXPECT_TRUE(window->lastTable().rows.empty());
        EXPECT_EQ(ui.texts(), w.empty ? QStringList{s(w.empty)} : QStringList());
        EXPECT_EQ(QFile::exists(pdf), !w.empty);
        window->release();
    }
}

} // namespace

namespace {

// The adjustment windows of the period lists and totals: the report item opens the member's layout (the one of
// the chosen option), the programs their files, a missing export program is reported and nothing is made.
class PeriodListAdjustTest : public PeriodListsTest
{
protected:
    void SetUp() override
    {
        PeriodListsTest::SetUp();
        ASSERT_TRUE(testsupport::useProgramFolder(m_program, {"rpt", "tmp", "prg"}));
        testsupport::usePrintFolders(m_program, testsupport::shippedLayouts(u"rp*.json"_s));
        framework::setProgramEditor([this](const QString &path) { m_edited << QFileInfo(path).fileName(); });
    }
    void TearDown() override
    {
        framework::setProgramEditor({});
        PeriodListsTest::TearDown();
    }
    QStringList confirmed(documents::AdjustWindow *w)
    {
        m_edited.clear();
        w->confirmButton()->click();
        return m_edited;
    }
    QTemporaryDir m_program;
    QStringList m_edited;
};

TEST_F(PeriodListAdjustTest, EachAdjusterOpensItsLayoutAndPrograms)
{
    const struct
    {
        const char *name;
        QStringList layouts; // by option
    } members[] = {
        {"scr_pdayprepo", {u"rpdayprepo"_s}},
        {"scr_pdayia", {u"rpdayia"_s}},
        {"scr_pdayib", {u"rpdayib"_s}},
        {"scr_pdaysis", {u"rpdaysid"_s, u"rpdaysis"_s, u"rpdaysig"_s, u"rpdaysick"_s}},
        {"scr_pdayig", {u"rpdayig"_s}},
        {"scr_ptdayi", {u"rptdayi"_s}},
        {"scr_pinptot", {u"rpinptot"_s}},
        {"scr_pcashout", {u"rpcashout"_s}},
        {"scr_psupde", {u"rpsupde"_s}},
        {"scr_psupde3", {u"rpsupde3"_s}},
        {"scr_ptsupde", {u"rptsupde"_s}},
    };
    testsupport::ScopedMessageUi ui;
    for (const auto &m : members) {
        SCOPED_TRACE(m.name);
        const QString target = s(m.name).mid(4);
        auto *w = open<documents::AdjustWindow>(s(m.name), {target.toUpper()});
        ASSERT_TRUE(w);
        EXPECT_EQ(w->caption(), u"調整處理視窗"_s);
        // OK at once: the first item on the first layout.
        EXPECT_EQ(confirmed(w), QStringList{m.layouts.first() + u".json"_s});
        if (m.layouts.size() > 1) {
            ASSERT_TRUE(w->layouts());
            EXPECT_EQ(w->layouts()->buttonCount(), int(m.layouts.size()));
            EXPECT_EQ(w->layouts()->button(4)->text(), u"票據"_s);
            for (int option = 1; option <= int(m.layouts.size()); ++option) {
                w->layouts()->button(option)->click();
                EXPECT_EQ(confirmed(w), QStringList{m.layouts.at(option - 1) + u".json"_s});
            }
        } else {
            EXPECT_FALSE(w->layouts());
        }
        // The export program that was never made, looked for under the window's name whatever its case.
        ui.reset();
        w->items()->button(3)->click();
        EXPECT_EQ(confirmed(w), QStringList());
        const QString path = QDir(m_program.filePath(u"prg"_s)).filePath(u"ex_"_s + target.toUpper() + u".js"_s);
        EXPECT_EQ(ui.texts(), QStringList{u"S匯出檔("_s + path + u"),不存在"_s});
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_TRUE(w->isVisible()) << "OK leaves the window open";
        w->release();
    }
}

// The payment window's adjuster "應付沖帳管理調整劃面" offers its caption program alone and edits it, or reports it
// missing, and stays open.
TEST_F(PeriodListAdjustTest, ThePaymentWindowsAdjusterEditsItsCaptionProgram)
{
    testsupport::ScopedMessageUi ui;
    auto *w = open<documents::AdjustWindow>(u"scr_cashout"_s, {});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"應付沖帳管理調整劃面"_s);
    ASSERT_EQ(w->items()->buttonCount(), 1);
    EXPECT_EQ(w->items()->button(1)->text(), u"欄位名稱調整(Screen)"_s);
    EXPECT_FALSE(w->layouts());
    const QString path = QDir(m_program.filePath(u"prg"_s)).filePath(u"scr_cashout.js"_s);
    EXPECT_EQ(confirmed(w), QStringList());
    EXPECT_EQ(ui.texts(), QStringList{u"S欄位名稱調整檔("_s + path + u"),不存在"_s});
    EXPECT_FALSE(QFileInfo::exists(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(confirmed(w), QStringList{u"scr_cashout.js"_s});
    EXPECT_TRUE(w->isVisible());
}

// The adjust button of a list's print bar opens the list's own adjuster.
TEST_F(PeriodListAdjustTest, ThePrintBarsAdjustButtonOpensTheListsAdjuster)
{
    auto *w = testsupport::openFromMenu<documents::PeriodListWindow>(u"mmenu"_s, u"期間付款沖帳明細"_s);
    ASSERT_TRUE(w);
    bool seen = false;
    testsupport::whenOpen(u"scr_pdaysis"_s, [&](framework::stdforms *form) {
        auto *adjust = qobject_cast<documents::AdjustWindow *>(form);
        ASSERT_TRUE(adjust);
        seen = true;
        EXPECT_EQ(adjust->pfuture2(), u"pdaysis"_s);
        EXPECT_EQ(confirmed(adjust), QStringList{u"rpdaysid.json"_s});
        adjust->closeButton()->click();
    });
    testsupport::click(w->printBar()->button(u"prgsetbtn"_s));
    EXPECT_TRUE(seen);
}

} // namespace
