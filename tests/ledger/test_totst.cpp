// The stock value by date and the chart's print, driven as a clerk does: dates and values typed in the grid,
// saved and refused; the print's selection and what it hands to the layout.

#include "ledgerfixture.h"

#include "framework/basiccontrols.h"
#include "framework/cmdmenu2.h"
#include "framework/keyboxes.h"
#include "framework/mainframe.h"
#include "framework/pchoice.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "framework/xbrowse.h"
#include "ledger/items.h"
#include "ledger/pitems.h"
#include "ledger/totst.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using ledger::totst;
using ledgertest::LedgerTest;
using ledgertest::typeInto;

namespace {

class TotstWindow : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        runtime::Settings::instance().setMark(u'1', 31, 1, u"2"_s); // dates as year/month/day
        add(u"TOTST"_s, {{u"datadate"_s, QDate(2024, 6, 30)}, {u"stvalue"_s, ledgertest::dec("800")}});
    }
    totst *open()
    {
        auto *w = qobject_cast<totst *>(framework::createWindow(u"totst"_s));
        EXPECT_TRUE(w);
        if (!w)
            return nullptr;
        EXPECT_TRUE(w->open({12, 2}));
        testsupport::activate(w);
        return w;
    }
    std::string stored()
    {
        QStringList out;
        engine::Statement st = db().prepare(u"SELECT datadate, stvalue FROM TOTST ORDER BY datadate, recno"_s);
        while (st.step())
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))) + u'=' +
                       QString::number(sqlite3_column_int64(st.get(), 1));
        return out.join(u' ').toStdString();
    }
};

TEST_F(TotstWindow, DatesTypedTwiceAreRefusedEmptyDatesDroppedAndTheRestSaved)
{
    totst *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"庫存總值建立處理"_s);
    using framework::cmdmenu2;
    for (cmdmenu2::Button b : {cmdmenu2::Edit, cmdmenu2::Save, cmdmenu2::Undo, cmdmenu2::Close})
        EXPECT_TRUE(w->cmdmenu1()->button(b)->isVisibleTo(w));
    for (cmdmenu2::Button b : {cmdmenu2::Print, cmdmenu2::Search, cmdmenu2::Adjust})
        EXPECT_FALSE(w->cmdmenu1()->button(b)->isVisibleTo(w));
    framework::sgrid *g = w->xbrowse1()->grid1();

    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    testsupport::click(w->xbrowse1()->scmdbtn1()); // a row after the stored one
    typeInto(g, 1, totst::ColDate, u"2024/12/31"_s);
    typeInto(g, 1, totst::ColValue, u"1200"_s);
    testsupport::click(w->xbrowse1()->scmdbtn1());
    typeInto(g, 2, totst::ColDate, u"2024/12/31"_s);
    EXPECT_EQ(m_ui.texts(), QStringList{u"W此日期已建立存貨"_s}) << "the second row of the date";
    EXPECT_EQ(g->activeRow(), 2);
    EXPECT_EQ(g->activeColumn(), int(totst::ColDate));

    // Saved while the date still stands twice: refused as well, nothing written.
    m_ui.reset();
    testsupport::alt('S');
    EXPECT_EQ(m_ui.texts(), QStringList{u"W此日期已建立存貨"_s});
    EXPECT_EQ(stored(), "2024-06-30=80000");
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);

    // The second date cleared: that row is dropped and the rest stored.
    m_ui.reset();
    typeInto(g, 2, totst::ColDate, QString());
    testsupport::alt('S');
    EXPECT_EQ(m_ui.texts(), QStringList{u"S存檔完畢!"_s});
    EXPECT_EQ(stored(), "2024-06-30=80000 2024-12-31=120000");
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
}

// A date cell takes the date format's mask as a date box does: eight digits make the date, an impossible date is
// refused with the date boxes' message and the cell kept for another.
TEST_F(TotstWindow, ADateCellTakesTheDateMaskAndRefusesAnImpossibleDate)
{
    totst *w = open();
    ASSERT_TRUE(w);
    framework::sgrid *g = w->xbrowse1()->grid1();
    testsupport::alt('E');
    testsupport::click(w->xbrowse1()->scmdbtn1());
    typeInto(g, 1, totst::ColDate, u"20241331"_s);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S日期有誤,請檢查!"_s});
    EXPECT_EQ(g->activeRow(), 1);
    EXPECT_EQ(g->activeColumn(), int(totst::ColDate));
    m_ui.reset();
    typeInto(g, 1, totst::ColDate, u"20241231"_s);
    EXPECT_EQ(w->xbrowse1()->model()->text(1, totst::ColDate), u"2024/12/31"_s);
    EXPECT_EQ(m_ui.texts(), QStringList{});
    testsupport::alt('S');
    EXPECT_EQ(stored(), "2024-06-30=80000 2024-12-31=0");
}

TEST_F(TotstWindow, AFailedSaveSaysSoAndKeepsTheEntries)
{
    ASSERT_TRUE(
        db().exec(u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON ga.TOTST BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
    totst *w = open();
    ASSERT_TRUE(w);
    framework::sgrid *g = w->xbrowse1()->grid1();
    testsupport::alt('E');
    testsupport::click(w->xbrowse1()->scmdbtn1());
    typeInto(g, 1, totst::ColDate, u"2024/12/31"_s);
    testsupport::alt('S');
    EXPECT_EQ(m_ui.texts(), QStringList{u"W存檔不成功!請重存!"_s});
    EXPECT_EQ(stored(), "2024-06-30=80000");
    EXPECT_EQ(w->xbrowse1()->model()->rowCount(), 2);
    m_ui.reset();
    ASSERT_TRUE(db().exec(u"DROP TRIGGER refuse"_s));
    testsupport::alt('S');
    EXPECT_EQ(m_ui.texts(), QStringList{u"S存檔完畢!"_s});
    EXPECT_EQ(stored(), "2024-06-30=80000 2024-12-31=0");
}

// Opened from the menu over the main window (a modal window there), the window stays in front and active once its
// save's message box has closed, and takes the next keys.
TEST_F(TotstWindow, StaysInFrontOfTheMainWindowAfterTheSaveMessage)
{
    framework::MainFrame frame;
    frame.setGeometry(frame.screen()->availableGeometry());
    frame.show();
    ASSERT_TRUE(testsupport::activate(&frame));
    testsupport::RealMessageBoxes boxes;
    boxes.setHost(&frame);
    bool opened = false;
    testsupport::whenModalShows([&](QWidget *shown) {
        auto *w = qobject_cast<totst *>(shown);
        ASSERT_TRUE(w);
        opened = true;
        const auto closeAtEnd = qScopeGuard([w] {
            if (!w->isReleased())
                w->release();
        });
        framework::sgrid *g = w->xbrowse1()->grid1();
        const auto inFront = [w] { return QApplication::topLevelAt(w->geometry().center()) == w; };
        ASSERT_TRUE(testsupport::waitFor(inFront)) << "opened in front of the main window";
        // Saved three times: the desktop's choice of the window after the box is not the same every time.
        for (int row = 1; row <= 3; ++row) {
            SCOPED_TRACE(row);
            testsupport::alt('E');
            ASSERT_EQ(w->pcondflag(), framework::CondEditing) << "the keys reach the window";
            testsupport::click(w->xbrowse1()->scmdbtn1());
            typeInto(g, row, totst::ColDate, u"2024/12/%1"_s.arg(28 + row));
            testsupport::alt('S');
            ASSERT_TRUE(boxes.waitForBoxes(row));
            EXPECT_EQ(boxes.texts().last(), u"存檔完畢!"_s);
            EXPECT_TRUE(testsupport::waitFor([w] { return QApplication::activeWindow() == w; }))
                << "active: "
                << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                                 : std::string("none"));
            EXPECT_TRUE(testsupport::waitFor(inFront)) << "the window is in front of the main window";
        }
    });
    framework::openWindowNamed(u"totst"_s, {12, 2});
    EXPECT_TRUE(opened);
    EXPECT_EQ(stored(), "2024-06-30=80000 2024-12-29=0 2024-12-30=0 2024-12-31=0");
}

// The chart's print: the accounts of the range with a balance, or all of them, in code order, printed through the
// shipped layout with the ledger's decimals and the type chosen; nothing found, nothing printed.
TEST_F(TotstWindow, TheChartPrintSelectsTheRangeWithBalancesOrAll)
{
    QDir().mkpath(m_program.filePath(u"rpt"_s));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/rpitems.json"), m_program.filePath(u"rpt/rpitems.json"_s)));
    const QString pdf = m_program.filePath(u"chart.pdf"_s);
    framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    framework::reportPrinter().setOutputFileName(pdf);
    account(u"1101-000"_s, u"現金"_s, "500");
    account(u"1102-000"_s, u"銀行存款"_s, "300", "300");
    account(u"3101-000"_s, u"資本"_s, "0", "500");
    runtime::Settings::instance().setMark(u'3', 242, 1, u"2"_s);
    auto *chart = testsupport::openFromMenu<ledger::items>(u"mmenu"_s, u"會計科目管理系統"_s);
    ASSERT_TRUE(chart);
    struct Case
    {
        int type;
        const char *to;
        qint64 rows;
        const char *ptype;
    };
    for (const Case &c : {Case{1, "", 2, "有餘額"}, Case{2, "", 3, "全部"}, Case{2, "1102-000", 2, "全部"},
                          Case{1, "1102-000", 0, "有餘額"}}) {
        SCOPED_TRACE(c.to);
        m_ui.reset();
        QFile::remove(pdf);
        testsupport::whenModalShows([&](QWidget *w) {
            auto *print = qobject_cast<ledger::pitems *>(w);
            ASSERT_TRUE(print);
            EXPECT_EQ(print->caption(), u"會計科目資料列印"_s);
            EXPECT_EQ(print->range()->xbeginno()->text().trimmed(), u"1101-000"_s);
            EXPECT_EQ(print->range()->xendno()->text().trimmed(), u"3101-000"_s);
            if (*c.to)
                testsupport::retype(print->range()->xendno(), QString::fromLatin1(c.to));
            if (c.rows == 0)
                testsupport::retype(print->range()->xbeginno(), QString::fromLatin1(c.to));
            QWidget *option = print->typeGroup()->button(c.type);
            testsupport::click(option, QPoint(6, option->height() / 2)); // on the round mark
            EXPECT_EQ(print->typeGroup()->value(), c.type);
            testsupport::click(print->printBar()->button(u"prtbtn"_s));
            EXPECT_EQ(print->lastRows(), c.rows);
            if (c.rows > 0) {
                EXPECT_EQ(print->lastValues().value(u"cPtype"_s).toString(), QString::fromUtf8(c.ptype));
                EXPECT_EQ(print->lastValues().value(u"cPridec"_s).toString(), u"2"_s);
            }
            testsupport::click(print->printBar()->button(u"exitbtn"_s));
        });
        testsupport::alt('P');
        EXPECT_EQ(m_ui.texts(), c.rows ? QStringList{} : QStringList{u"W無此資料"_s});
        EXPECT_EQ(QFileInfo(pdf).size() > 0, c.rows > 0);
    }
}

} // namespace
