// The cheque prints opened from the menu and run from their print bars: which cheques each selects, in which order,
// with which variables; the empty selections' messages; the sign-for receipts' one run per cheque in one printer
// job; the overprint of the number in its box.

#include "masters/windowfixture.h"

#include "cheques/chequeprints.h"
#include "cheques/chequeswindows.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "masters/searchwindows.h"
#include "masters/sfmt.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "support/keyboard.h"
#include "support/printrows.h"
#include "support/whenopen.h"

#include <QFile>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using namespace Qt::StringLiterals;
using testsupport::num;
using testsupport::retype;

class ChequePrintsTest : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        masters::registerSearchWindows();
        cheques::registerWindows();
        runtime::env().setClock([] { return QDateTime(QDate(2024, 5, 10), QTime(9, 0)); });
        runtime::env()._xtoday = QDate(2024, 5, 10);
        ASSERT_TRUE(testsupport::useProgramFolder(m_program, {"rpt", "tmp", "prg"}));
        for (const char *name : {"rpckin", "rpckout", "rpckage", "rpchksign2", "rpchksign3", "rpcheckout"})
            QFile::copy(u"%1/rpt/%2.json"_s.arg(QStringLiteral(VEZIZ_SOURCE_DIR), QString::fromLatin1(name)),
                        m_program.filePath(u"rpt/%1.json"_s.arg(QString::fromLatin1(name))));
        framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
        framework::reportPrinter().setOutputFileName(pdf());
        for (const char *c : {"C1", "C2", "C3"})
            add(u"CTM"_s, {{u"ctmno"_s, QString::fromLatin1(c)}, {u"ctmname"_s, u"客戶"_s + QString::fromLatin1(c)}});
        add(u"SUP"_s, {{u"supno"_s, u"S1"_s}, {u"supname"_s, u"廠商一"_s}});
        add(u"ACCOUNT"_s, {{u"accno"_s, u"B1"_s}, {u"accname"_s, u"一銀"_s}, {u"bkaccno"_s, u"123-456"_s}});
    }
    QString pdf() const { return m_program.filePath(u"out.pdf"_s); }
    void received(const char *no, QDate due, int state, const char *ctm, QDate pdue = {}, const char *acc = "B1")
    {
        add(u"CHECKIN"_s, {{u"checkno"_s, QString::fromLatin1(no)},
                           {u"cashdate"_s, due},
                           {u"datadate"_s, due.addDays(-30)},
                           {u"pcashdate"_s, pdue.isValid() ? pdue : due},
                           {u"outchk"_s, state},
                           {u"ctmno"_s, QString::fromLatin1(ctm)},
                           {u"accno"_s, QString::fromLatin1(acc)},
                           {u"amount"_s, num("100")}});
    }
    void issued(const char *no, QDate issue, QDate due, int state, const char *rem = "")
    {
        add(u"CHECKOUT"_s, {{u"checkno"_s, QString::fromLatin1(no)},
                            {u"datadate"_s, issue},
                            {u"cashdate"_s, due},
                            {u"outchk"_s, state},
                            {u"supno"_s, u"S1"_s},
                            {u"accno"_s, u"B1"_s},
                            {u"remark"_s, QString::fromUtf8(rem)},
                            {u"amount"_s, num("250")}});
    }
    static void press(framework::prtseter *bar, const char *button)
    {
        testsupport::click(bar->button(QString::fromLatin1(button)));
    }
    static void choose(framework::opkey *group, int option) { group->button(option)->click(); }
    // A modal print opened with the menu's rights cell, driven by `body` from inside its own event loop.
    template <typename W> void runModal(const QString &name, const QVariantList &cell, std::function<void(W *)> body)
    {
        bool ran = false;
        testsupport::whenOpen(name, [&](framework::stdforms *f) {
            auto *w = qobject_cast<W *>(f);
            EXPECT_TRUE(w);
            if (w)
                body(w);
            ran = true;
            f->release();
        });
        framework::callWindow(name, cell, nullptr);
        EXPECT_TRUE(ran);
    }
    static QStringList listed(const cheques::ChequeRun &run, const QStringList &fields)
    {
        return testsupport::printRows(run.rows, fields);
    }
    // The pages of the last printer job.
    int printedPages() const
    {
        QFile f(pdf());
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray data = f.readAll();
        return int(data.count("/Type /Page\n") + data.count("/Type /Page ") + data.count("/Type /Page/") +
                   data.count("/Type /Page>"));
    }
    QTemporaryDir m_program;
};

// pckin: the defaults cover every due date and customer, state "已  兌": the cashed cheques by due date and number;
// "全  部" takes the bounced one too; basis 3 chooses and shows by the expected cashing date.
TEST_F(ChequePrintsTest, PckinStatesBasisAndOrder)
{
    received("K3", QDate(2024, 5, 1), 2, "C1");
    received("K1", QDate(2024, 5, 1), 2, "C2");
    received("K2", QDate(2024, 4, 1), 3, "C1", QDate(2024, 6, 9));
    received("K4", QDate(2024, 5, 20), 1, "C3", QDate(2024, 5, 25));
    auto *w = testsupport::openFromMenu<cheques::pck>(u"mmenu"_s, u"期間應收票據查詢"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"期間應收票據列印"_s);
    EXPECT_EQ(runtime::ctod(w->period()->xbeginno()->text()), QDate(2024, 4, 1));
    EXPECT_EQ(runtime::ctod(w->period()->xendno()->text()), QDate(2024, 5, 20));
    EXPECT_EQ(w->partners()->xbeginno()->text().trimmed(), u"C1"_s);
    EXPECT_EQ(w->partners()->xendno()->text().trimmed(), u"C3"_s);
    press(w->printBar(), "prtbtn");
    const QStringList fields{u"checkno"_s, u"cashdate"_s, u"ctmname"_s, u"accname"_s};
    EXPECT_EQ(listed(w->lastRun(), fields),
              (QStringList{u"K1 2024-05-01 客戶C2 一銀"_s, u"K3 2024-05-01 客戶C1 一銀"_s}));
    EXPECT_EQ(w->lastRun().layout, u"rpckin"_s);
    EXPECT_EQ(w->lastRun().values.value(u"cType"_s).toString(), u"已兌"_s);
    EXPECT_EQ(w->lastRun().values.value(u"cType1"_s).toString(), u"依兌現日期"_s);
    EXPECT_EQ(w->lastRun().values.value(u"cOutchk"_s).toInt(), 2);

    choose(w->stateOption(), 3);
    press(w->printBar(), "prtbtn");
    EXPECT_EQ(listed(w->lastRun(), {u"checkno"_s}), (QStringList{u"K2"_s, u"K1"_s, u"K3"_s, u"K4"_s}));

    // Basis 3: K2's expected date 2024-06-09 is past the period's end; K4's shows in the due-date column.
    choose(w->basisOption(), 3);
    press(w->printBar(), "prtbtn");
    EXPECT_EQ(listed(w->lastRun(), {u"checkno"_s, u"cashdate"_s}),
              (QStringList{u"K1 2024-05-01"_s, u"K3 2024-05-01"_s}));
    retype(w->period()->xendno(), runtime::dtoc(QDate(2024, 6, 30)));
    press(w->printBar(), "prtbtn");
    EXPECT_EQ(listed(w->lastRun(), {u"checkno"_s, u"cashdate"_s}),
              (QStringList{u"K1 2024-05-01"_s, u"K3 2024-05-01"_s, u"K4 2024-05-25"_s, u"K2 2024-06-09"_s}));
    EXPECT_EQ(w->lastRun().values.value(u"nPtype"_s).toInt(), 3);
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
}

// What selects nothing shows "W無此資料" and hands nothing over: a reversed period, a reversed customer range, a bank
// no cheque carries; a blank end code takes only cheques without a customer.
TEST_F(ChequePrintsTest, PckinSelectionsOfNothing)
{
    received("K1", QDate(2024, 5, 1), 2, "C2");
    received("K9", QDate(2024, 5, 2), 2, "");
    add(u"ACCOUNT"_s, {{u"accno"_s, u"B2"_s}, {u"accname"_s, u"二銀"_s}});
    auto *w = testsupport::openFromMenu<cheques::pck>(u"mmenu"_s, u"期間應收票據查詢"_s);
    ASSERT_TRUE(w);
    struct Case
    {
        const char *name;
        std::function<void()> set, undo;
    };
    const QString from = w->period()->xbeginno()->text(), to = w->period()->xendno()->text();
    const std::vector<Case> cases{
        {"reversed period", [&] { retype(w->period()->xendno(), runtime::dtoc(QDate(2024, 4, 30))); },
         [&] { retype(w->period()->xendno(), to); }},
        {"reversed codes",
         [&] {
             retype(w->partners()->xbeginno(), u"C3"_s);
             retype(w->partners()->xendno(), u"C1"_s);
         },
         [&] { retype(w->partners()->xbeginno(), QString()); }},
        {"a bank no cheque carries", [&] { retype(w->bankBox()->text1(), u"B2"_s); },
         [&] { retype(w->bankBox()->text1(), QString()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_ui.reset();
        c.set();
        press(w->printBar(), "prtbtn");
        EXPECT_EQ(m_ui.texts(), QStringList{u"W無此資料"_s});
        EXPECT_TRUE(w->lastRun().layout.isEmpty());
        c.undo();
    }
    EXPECT_EQ(from, w->period()->xbeginno()->text());
    retype(w->partners()->xendno(), QString());
    press(w->printBar(), "prtbtn");
    EXPECT_EQ(listed(w->lastRun(), {u"checkno"_s}), QStringList{u"K9"_s});
}

// pckout: its own state words and sort option; the selection by the chosen date alone.
TEST_F(ChequePrintsTest, PckoutSortsByTheChosenDate)
{
    issued("P1", QDate(2024, 4, 20), QDate(2024, 5, 3), 2);
    issued("P2", QDate(2024, 4, 10), QDate(2024, 5, 5), 2);
    auto *w = testsupport::openFromMenu<cheques::pck>(u"mmenu"_s, u"期間應付票據查詢"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"期間應付票據報表列印"_s);
    ASSERT_TRUE(w->sortOption());
    EXPECT_EQ(w->stateOption()->button(2)->text(), u"已兌"_s);
    press(w->printBar(), "prtbtn");
    EXPECT_EQ(listed(w->lastRun(), {u"checkno"_s, u"supname"_s}), (QStringList{u"P1 廠商一"_s, u"P2 廠商一"_s}));
    choose(w->sortOption(), 2);
    press(w->printBar(), "prtbtn");
    EXPECT_EQ(listed(w->lastRun(), {u"checkno"_s}), (QStringList{u"P2"_s, u"P1"_s}));
    EXPECT_EQ(w->lastRun().values.value(u"cStore"_s).toString(), u"依付票日期"_s);
    EXPECT_FALSE(w->lastRun().values.contains(u"cQtydec"_s));
}

// A right click on either customer box of pckin opens the customer query window "客戶主檔查詢視窗": the customer it
// finds (here by name) goes into the box clicked; quit leaves the box as it was. pckout's supplier range opens no
// window: a right click on its end box copies the start code.
TEST_F(ChequePrintsTest, RightClicksOnThePartnerRanges)
{
    add(u"SUP"_s, {{u"supno"_s, u"S2"_s}, {u"supname"_s, u"廠商二"_s}});
    auto *w = testsupport::openFromMenu<cheques::pck>(u"mmenu"_s, u"期間應收票據查詢"_s);
    ASSERT_TRUE(w);
    framework::bgetkey *from = w->partners()->xbeginno(), *to = w->partners()->xendno();
    EXPECT_EQ(to->toolTip(), u"按滑鼠二下可瀏覽資料,按滑鼠右鍵可查詢客戶資料"_s);
    int queries = 0;
    const auto byName = [&](const QString &name) {
        testsupport::whenClassShown<masters::sfmtwindow>([&, name](masters::sfmtwindow *q) {
            ++queries;
            EXPECT_EQ(q->caption(), u"客戶主檔查詢視窗"_s);
            q->boxText(3)->setFocus();
            testsupport::type(name);
            testsupport::click(q->okButton());
        });
    };
    byName(u"客戶C2"_s);
    QTest::mouseClick(from, Qt::RightButton);
    EXPECT_EQ(from->text().trimmed(), u"C2"_s);
    EXPECT_EQ(to->text().trimmed(), u"C3"_s) << "the end box keeps its code";
    byName(u"客戶C1"_s);
    QTest::mouseClick(to, Qt::RightButton);
    EXPECT_EQ(to->text().trimmed(), u"C1"_s);
    // Quit: the box stays as it was.
    testsupport::whenClassShown<masters::sfmtwindow>([&](masters::sfmtwindow *q) {
        ++queries;
        testsupport::click(q->quitButton());
    });
    QTest::mouseClick(from, Qt::RightButton);
    EXPECT_EQ(from->text().trimmed(), u"C2"_s);
    EXPECT_EQ(queries, 3);
    w->release();

    auto *out = testsupport::openFromMenu<cheques::pck>(u"mmenu"_s, u"期間應付票據查詢"_s);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->partners()->xbeginno()->text().trimmed(), u"S1"_s);
    EXPECT_EQ(out->partners()->xendno()->text().trimmed(), u"S2"_s);
    QTest::mouseClick(out->partners()->xendno(), Qt::RightButton);
    EXPECT_EQ(out->partners()->xendno()->text().trimmed(), u"S1"_s);
    EXPECT_EQ(queries, 3);
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
}

// pckage: today and "已兌" by default; a cheque due on the start date is listed; "全部" never lists a bounced one;
// nothing selected: "S無此期間資料".
TEST_F(ChequePrintsTest, PckageByStartDateAndType)
{
    received("K1", QDate(2024, 5, 10), 2, "C1");
    received("K2", QDate(2024, 5, 9), 2, "C1");
    received("K3", QDate(2024, 5, 12), 1, "C1");
    received("K4", QDate(2024, 5, 11), 3, "C1");
    auto *w = testsupport::openFromMenu<cheques::pckage>(u"mmenu"_s, u"應收票齡分析總表"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"應收票齡分析表"_s);
    EXPECT_EQ(runtime::ctod(w->startBox()->value()), QDate(2024, 5, 10));
    press(w->printBar(), "prtbtn");
    EXPECT_EQ(listed(w->lastRun(), {u"checkno"_s}), QStringList{u"K1"_s});
    EXPECT_EQ(w->lastRun().values.value(u"dInitdate"_s).toDate(), QDate(2024, 5, 10));
    choose(w->typeOption(), 3);
    press(w->printBar(), "prtbtn");
    EXPECT_EQ(listed(w->lastRun(), {u"checkno"_s}), (QStringList{u"K1"_s, u"K3"_s}));
    EXPECT_EQ(w->lastRun().values.value(u"nPtype"_s).toInt(), 3);
    retype(w->startBox()->text1(), runtime::dtoc(QDate(2024, 6, 1)));
    press(w->printBar(), "prtbtn");
    EXPECT_EQ(m_ui.texts(), QStringList{u"S無此期間資料"_s});
}

// pchksign over three cheques, a void one too: "一般" runs the receipt three times by number, each with its cheque's
// values (2024-05-07 year first: "2024", "05", "07"; in the era: "0113"), printed as one job of three pages;
// "2張" runs once; a blank end number takes only blank numbers: "W無此資料".
TEST_F(ChequePrintsTest, PchksignOneRunPerChequeInOneJob)
{
    issued("Q3", QDate(2024, 5, 9), QDate(2024, 6, 9), 1);
    issued("Q1", QDate(2024, 5, 7), QDate(2024, 6, 30), 3, "作廢");
    issued("Q2", QDate(2024, 5, 8), QDate(2024, 6, 8), 2);
    mark(u'1', 31, u"2"_s);
    runModal<cheques::pchksign>(u"pchksign"_s, {14, 62}, [&](cheques::pchksign *w) {
        EXPECT_EQ(w->caption(), u"票據簽收單列印"_s);
        EXPECT_EQ(w->numbers()->xbeginno()->text().trimmed(), u"Q1"_s);
        EXPECT_EQ(w->numbers()->xendno()->text().trimmed(), u"Q3"_s);
        press(w->printBar(), "prtbtn");
        ASSERT_EQ(w->lastRuns().size(), 3);
        QStringList numbers;
        for (const cheques::ChequeRun &r : w->lastRuns()) {
            EXPECT_EQ(r.layout, u"rpchksign2"_s);
            numbers << r.values.value(u"lcCheckno"_s).toString().trimmed();
        }
        EXPECT_EQ(numbers, (QStringList{u"Q1"_s, u"Q2"_s, u"Q3"_s}));
        const QVariantMap first = w->lastRuns().first().values;
        EXPECT_EQ(first.value(u"lcYear"_s).toString(), u"2024"_s);
        EXPECT_EQ(first.value(u"lcMonth"_s).toString(), u"05"_s);
        EXPECT_EQ(first.value(u"lcDay"_s).toString(), u"07"_s);
        EXPECT_EQ(first.value(u"lcDMonth"_s).toString(), u"06"_s);
        EXPECT_EQ(first.value(u"lcSupname"_s).toString(), u"廠商一"_s);
        EXPECT_EQ(first.value(u"lcAccname"_s).toString(), u"一銀"_s);
        EXPECT_EQ(first.value(u"lcBkaccno"_s).toString(), u"123-456"_s);
        EXPECT_EQ(first.value(u"lcRemark"_s).toString().trimmed(), u"作廢"_s);
        EXPECT_EQ(first.value(u"cBcheckno"_s).toString(), u"Q1        "_s);
        EXPECT_EQ(printedPages(), 3);
        EXPECT_EQ(cheques::yearText(QDate(2024, 5, 7), u'0'), u"0113"_s);

        choose(w->typeOption(), 2);
        press(w->printBar(), "prtbtn");
        ASSERT_EQ(w->lastRuns().size(), 1);
        EXPECT_EQ(w->lastRuns().first().layout, u"rpchksign3"_s);
        EXPECT_EQ(w->lastRuns().first().rows.rows.size(), 3u);

        retype(w->numbers()->xendno(), QString());
        press(w->printBar(), "prtbtn");
        EXPECT_EQ(m_ui.texts(), QStringList{u"W無此資料"_s});
        EXPECT_TRUE(w->lastRuns().isEmpty());
    });
}

// pcheckout prints the cheques of the number in its box, also after the number was changed there; a number not on
// file prints the layout over no rows without a message.
TEST_F(ChequePrintsTest, PcheckoutPrintsTheNumberInItsBox)
{
    issued("Q1", QDate(2024, 5, 7), QDate(2024, 6, 30), 1);
    issued("Q2", QDate(2024, 5, 8), QDate(2024, 6, 8), 1);
    runModal<cheques::pchksign>(u"pchksign"_s, {14, 62}, [&](cheques::pchksign *opener) {
        bool ran = false;
        testsupport::whenOpen(u"pcheckout"_s, [&](framework::stdforms *f) {
            auto *w = qobject_cast<cheques::pcheckout *>(f);
            ASSERT_TRUE(w);
            EXPECT_EQ(w->caption(), u"應付票據列印"_s);
            EXPECT_EQ(w->numberBox()->value().trimmed(), u"Q1"_s);
            press(w->printBar(), "prtbtn");
            EXPECT_EQ(testsupport::printRows(w->lastTable(), {u"checkno"_s}), QStringList{u"Q1"_s});
            EXPECT_EQ(w->lastLayout(), u"rpcheckout"_s);
            EXPECT_TRUE(w->lastValues().contains(u"cBomdec"_s));
            retype(w->numberBox()->text1(), u"Q2"_s);
            press(w->printBar(), "prtbtn");
            EXPECT_EQ(testsupport::printRows(w->lastTable(), {u"checkno"_s}), QStringList{u"Q2"_s});
            retype(w->numberBox()->text1(), u"ZZ"_s);
            press(w->printBar(), "prtbtn");
            EXPECT_TRUE(w->lastTable().rows.empty());
            EXPECT_EQ(w->lastLayout(), u"rpcheckout"_s);
            EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
            ran = true;
            w->release();
        });
        framework::callWindow(u"pcheckout"_s, {u"Q1"_s}, opener);
        EXPECT_TRUE(ran);
    });
}

} // namespace
