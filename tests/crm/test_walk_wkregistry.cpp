// The open to-do board from the launcher's button 3: its filters, and the dialog on a row writing its fields (the
// handler, urgency, closing tick) and never the number, entry date or entry time; the closed item leaves the board.
// The to-do report: today's items by default, a first date after the last, handler, subject, and the date order.

#include "callfixture.h"

#include "crm/boarddialogs.h"
#include "crm/pdwkmsg.h"
#include "crm/registry.h"
#include "crm/todoboxes.h"
#include "documents/periodlist.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/mainframe.h"
#include "framework/pchoice.h"
#include "framework/sgrid.h"
#include "navigation/funstga.h"
#include "navigation/navigation.h"
#include "runtime/dates.h"
#include "support/whenopen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace Qt::StringLiterals;
using testsupport::click;

// Both tests work on the same four items, W1 to W4. One changes an item through the board, the
// other only reads them through the report. GoogleTest builds a new fixture for each test, so the
// box count starts from zero in both.
class ToDoBoardTest : public calltest::CallTest
{
protected:
    void SetUp() override
    {
        CallTest::SetUp();
        add(u"SALES"_s, {{u"salesno"_s, u"S02"_s}, {u"salesname"_s, u"陳業務"_s}});
        // The rows are stored out of date order on purpose: by entry date they run W4, W3, W1, W2,
        // so a list in stored order would fail the checks. W1 goes in first because the board test
        // reads it back as recno 1, and it is the only item with an urgency other than 0.
        const std::tuple<const char16_t *, QDate, const char16_t *, const char16_t *, const char16_t *, int> stored[] =
            {
                {u"W1", QDate(2026, 12, 20), u"回電客戶", u"電話", u"S01", 4},
                {u"W2", QDate(2026, 12, 21), u"送樣品", u"業務", u"S02", 0},
                {u"W3", QDate(2026, 2, 1), u"回覆報價", u"電話", u"S01", 0},
                {u"W4", QDate(2026, 1, 2), u"回覆", u"電話", u"S01", 0},
            };
        for (const auto &[no, date, subject, kind, handler, urgency] : stored)
            add(u"WKMSG"_s, {{u"tradeno"_s, QString::fromUtf16(no)},
                             {u"tradedate"_s, date},
                             {u"tradetime"_s, u"09:00:00"_s},
                             {u"wksub"_s, QString::fromUtf16(subject)},
                             {u"kindno"_s, QString::fromUtf16(kind)},
                             {u"salesno"_s, QString::fromUtf16(handler)},
                             {u"impmark"_s, urgency}});
    }
    // Reads the item numbers from column 4 of the grid's model, top to bottom, so the result
    // checks the row order as well as the content.
    static QStringList numbers(crm::OpenBoard *b)
    {
        QStringList out;
        framework::CursorModel *m = b->grid()->cursorModel();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->text(r, 4).trimmed();
        return out;
    }
    // Rewrites all four filters on every call, so nothing carries over from the query before. An
    // empty string clears its box, and "0" in the days box keeps every entry date.
    static QStringList query(crm::OpenBoard *b, const QString &sales, const QString &subject, const QString &kind,
                             const QString &days)
    {
        testsupport::retype(b->salesBox()->lineEdit(), sales);
        testsupport::retype(b->textBox(0)->text1(), subject);
        testsupport::retype(b->textBox(1)->text1(), kind);
        testsupport::retype(b->daysBox()->text1(), days);
        click(b->queryButton());
        return numbers(b);
    }
    testsupport::RealMessageBoxes boxes;
};

TEST_F(ToDoBoardTest, WkregistryFiltersAndTheDialogsFields)
{
    auto *frame = new framework::MainFrame;
    frame->resize(1200, 800);
    frame->show();
    // A QPointer, since the launcher is opened on the frame and the frame is deleted at the end of
    // the test.
    QPointer<navigation::funstga> launcher = navigation::openLauncher(u"001"_s, frame);
    ASSERT_TRUE(launcher);
    // With the timer stopped, no timeout can run in the middle of the walk.
    launcher->timer()->stop();
    // The checks sit in a callback, where a failed ASSERT only leaves the callback. The flag is
    // set after the last check, so a board that never opened or a walk cut short fails the test
    // too.
    bool walked = false;
    testsupport::whenOpen(u"wkregistry"_s, [&](framework::stdforms *f) {
        auto *b = qobject_cast<crm::OpenBoard *>(f);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->caption(), u"待辦事項查詢系統"_s);
        EXPECT_EQ(numbers(b), (QStringList{u"W4"_s, u"W3"_s, u"W1"_s, u"W2"_s}));
        framework::CursorModel *m = b->grid()->cursorModel();
        // Row 2 is W1, stored with urgency 4; the cell's background is compared with an exact
        // colour.
        EXPECT_EQ(m->data(m->index(2, 8), Qt::BackgroundRole).value<QColor>(), QColor(255, 148, 40));
        EXPECT_EQ(query(b, u"S01"_s, {}, {}, u"0"_s), (QStringList{u"W4"_s, u"W3"_s, u"W1"_s}));
        // Part of a subject is enough: 回覆 finds W4 (回覆) and also W3 (回覆報價).
        EXPECT_EQ(query(b, {}, u"回覆"_s, {}, u"0"_s), (QStringList{u"W4"_s, u"W3"_s}));
        EXPECT_EQ(query(b, {}, {}, u"業務"_s, u"0"_s), QStringList{u"W2"_s});
        // One day keeps W1 alone, entered on 20 December; W2 of the 21st drops out, and so do the
        // much older W3 and W4.
        EXPECT_EQ(query(b, {}, {}, {}, u"1"_s), QStringList{u"W1"_s});
        // The filters combine: W1, W3 and W4 meet all three, while W2 meets none of them.
        EXPECT_EQ(query(b, u"S01"_s, u"回"_s, u"電話"_s, u"0"_s).size(), 3);
        // Clearing the filters also puts W1 back on row 2, where the click below expects it.
        EXPECT_EQ(query(b, {}, {}, {}, u"0"_s).size(), 4);

        // The dialog on W1: the number, entry date and time disabled; the handler, urgency and closing written.
        testsupport::whenOpen(u"newwkmsg"_s, [&](framework::stdforms *d) {
            auto *dialog = qobject_cast<crm::newwkmsg *>(d);
            ASSERT_TRUE(dialog);
            EXPECT_FALSE(dialog->boxes()->entryDate()->text1()->isEnabled());
            EXPECT_FALSE(dialog->boxes()->entryTime()->text1()->isEnabled());
            // Return leaves the box so that the name beside it follows the new number.
            testsupport::retype(dialog->boxes()->salesBox(1)->text1(), u"S02"_s);
            testsupport::key(Qt::Key_Return);
            EXPECT_EQ(dialog->boxes()->salesName(1)->text(), u"陳業務"_s);
            // Clicks near the left edge at half height, where the tick itself is drawn.
            click(dialog->boxes()->closed(), QPoint(6, dialog->boxes()->closed()->height() / 2));
            click(dialog->saveButton());
        });
        // The dialog's callback has to be registered before this click opens it.
        testsupport::clickCell(b->grid(), 2, 0);
        ASSERT_TRUE(boxes.waitForBoxes(1));
        EXPECT_EQ(boxes.texts().last().trimmed(), u"處理完成"_s);
        // Joined into one string, the fields show in a single comparison that the handler and
        // closing tick changed while the number, date and time stayed.
        EXPECT_EQ(cell(u"SELECT tradeno || '|' || tradedate || '|' || tradetime || '|' || salesno || '|' || okmark "
                       u"FROM WKMSG WHERE recno = 1"_s),
                  u"W1|2026-12-20|09:00:00|S02|1"_s);
        // No new query is made here: the board has reloaded by itself after the save.
        EXPECT_EQ(numbers(b), (QStringList{u"W4"_s, u"W3"_s, u"W2"_s}));
        walked = true;
        click(b->findChild<framework::scmdbtn *>(u"exitbtn"_s));
    });
    // The board's callback runs within this click, so the flag can be checked straight after it.
    click(launcher->findChild<QToolButton *>(u"module3"_s));
    EXPECT_TRUE(walked);
    delete frame;
}

TEST_F(ToDoBoardTest, PdwkmsgTodayByDefaultHandlerSubjectAndDateOrder)
{
    // Day first, 1 February reads 01/02 and 2 January 02/01, so sorting by the text would put W3
    // before W4.
    mark(u'1', 31, u"2"_s); // day/month/year
    auto *w = open<crm::pdwkmsg>(u"pdwkmsg"_s, {14, 20});
    ASSERT_TRUE(w);
    auto *dates = qobject_cast<framework::pchoice_x *>(w->range(0));
    ASSERT_TRUE(dates);
    EXPECT_EQ(dates->xbeginno()->text(), runtime::dtoc(QDate(2026, 12, 21)));
    EXPECT_EQ(dates->xendno()->text(), runtime::dtoc(QDate(2026, 12, 21)));
    // The work table as the print bar's run hands it to the layout, erased after.
    const auto run = [&] {
        QString error;
        QStringList out;
        std::unique_ptr<documents::ListTable> t = documents::runList(*w->session(), w->member(), w->inputs(), &error);
        EXPECT_TRUE(t) << error.toStdString();
        if (std::optional<documents::PrintRows> rows =
                t ? documents::listRows(*w->session(), w->member(), *t, &error) : std::nullopt)
            for (const QVariantList &row : rows->rows)
                out << row.value(0).toString().trimmed();
        return out;
    };
    EXPECT_EQ(run(), QStringList{u"W2"_s});
    // A first date after the last: nothing, "S無資料".
    testsupport::retype(dates->xbeginno(), runtime::dtoc(QDate(2026, 12, 22)));
    EXPECT_EQ(run(), QStringList());
    // The window's own run, unlike the lambda above, reports the empty result in a message box.
    w->run(1, 0, 0, QString());
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"無資料"_s);
    // The year: by the date itself (1 February after 2 January under day/month/year), then the number.
    testsupport::retype(dates->xbeginno(), runtime::dtoc(QDate(2026, 1, 1)));
    // The last date is still the default 21 December, so the range takes in all four items.
    EXPECT_EQ(run(), (QStringList{u"W4"_s, u"W3"_s, u"W1"_s, u"W2"_s}));
    click(w->handler()->text1());
    testsupport::enter(u"S01"_s);
    EXPECT_EQ(w->handlerName()->text(), u"林業務"_s);
    EXPECT_EQ(run(), (QStringList{u"W4"_s, u"W3"_s, u"W1"_s}));
    // The handler S01 stays set, so the subject narrows the three items already left.
    testsupport::retype(w->subject()->text1(), u"回覆"_s);
    EXPECT_EQ(run(), (QStringList{u"W4"_s, u"W3"_s}));
    // The repeated runs have left the stored items alone.
    EXPECT_EQ(rows(u"WKMSG"_s), 4);
}

} // namespace
