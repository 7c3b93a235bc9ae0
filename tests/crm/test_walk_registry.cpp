// The clerk's walk through the open-message board, opened from the launcher's button 6: the rows in their palette,
// each filter alone and together, then the dialog on a row by a click on its "結案" cell: closing it, a cancelled
// change, a reply another workstation changed meanwhile, a row deleted meanwhile, the history with a blank name.

#include "callfixture.h"

#include "crm/addmsg.h"
#include "crm/boarddialogs.h"
#include "crm/registry.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/mainframe.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "navigation/funstga.h"
#include "navigation/navigation.h"
#include "support/whenopen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace Qt::StringLiterals;
using testsupport::click;

// Seeds three open messages and the launcher for one long walk, which runs inside the board's open
// callback. The steps share the table and the count of message boxes, so they depend on their
// order: M1 is closed first, M2 is changed elsewhere next, and M3 is deleted last.
class RegistryWalkTest : public calltest::CallTest
{
protected:
    void SetUp() override
    {
        CallTest::SetUp();
        mark(u'5', 1, u"1"_s);
        // Only S02 is added here. The name 林業務 expected for S01 on the board has to come from the
        // base fixture's own rows.
        add(u"SALES"_s, {{u"salesno"_s, u"S02"_s}, {u"salesname"_s, u"陳業務"_s}});
        struct Row
        {
            const char16_t *no;
            QDate date;
            // sales goes into salesno, the salesperson the message is forwarded to; tsales goes
            // into tsalesno, the one who entered it. M1 and M2 hold them crosswise, so a mix-up of
            // the two fields shows in the salesperson filter and in the name column.
            const char16_t *time, *tel, *name, *sales, *tsales, *memo;
            int impmark;
        };
        // The rows differ so that each filter can tell them apart. Against the walk's day of
        // 2026-12-21, M1 is one day old, M2 two days and M3 none. M2 alone has importance 9, and
        // M1 alone has the missed-call text.
        const Row stored[] = {
            {u"M1", QDate(2026, 12, 20), u"09:00:00", u"02-1234", u"大華商行", u"S01", u"S02", u"未接來電", 0},
            {u"M2", QDate(2026, 12, 19), u"10:00", u"03-5555", u"小華", u"S02", u"S01", u"請回電", 9},
            {u"M3", QDate(2026, 12, 21), u"08:00:00", u"02-1299", u"大華二店", u"S01", u"S01", u"詢價", 0},
        };
        for (const Row &r : stored)
            add(u"SVEVENT"_s, {{u"tradeno"_s, QString::fromUtf16(r.no)},
                               {u"tradedate"_s, r.date},
                               {u"tradetime"_s, QString::fromUtf16(r.time)},
                               {u"tel"_s, QString::fromUtf16(r.tel)},
                               {u"ctmname"_s, QString::fromUtf16(r.name)},
                               {u"salesno"_s, QString::fromUtf16(r.sales)},
                               {u"tsalesno"_s, QString::fromUtf16(r.tsales)},
                               {u"askmemo"_s, QString::fromUtf16(r.memo)},
                               {u"wksos"_s, u"舊回覆"_s},
                               {u"impmark"_s, r.impmark}});
        m_frame = new framework::MainFrame;
        m_frame->resize(1200, 800);
        m_frame->show();
        m_launcher = navigation::openLauncher(u"001"_s, m_frame);
        ASSERT_TRUE(m_launcher);
        // The walk runs in nested windows with their own event handling, so a launcher timer left
        // running could fire in the middle of a step.
        m_launcher->timer()->stop();
    }
    void TearDown() override
    {
        CallTest::TearDown();
        // The QPointer turns null if the frame is already gone, and deleting null does nothing.
        delete m_frame.data();
    }
    static QStringList numbers(crm::OpenBoard *b)
    {
        QStringList out;
        framework::CursorModel *m = b->grid()->cursorModel();
        // Column 4 holds the message number. The list keeps the grid's order, so comparisons check
        // the sorting as well as the selection.
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->text(r, 4).trimmed();
        return out;
    }
    static QColor background(crm::OpenBoard *b, int row, int column)
    {
        framework::CursorModel *m = b->grid()->cursorModel();
        return m->data(m->index(row, column), Qt::BackgroundRole).value<QColor>();
    }
    // The filters typed, then "查詢資料".
    static QStringList query(crm::OpenBoard *b, const QString &sales, const QString &tel, const QString &name,
                             const QString &days)
    {
        // All four boxes are retyped on each call, an empty string clearing its box, so no filter
        // is left over from the query before. The rows are read right after the click.
        testsupport::retype(b->salesBox()->lineEdit(), sales);
        testsupport::retype(b->textBox(0)->text1(), tel);
        testsupport::retype(b->textBox(1)->text1(), name);
        testsupport::retype(b->daysBox()->text1(), days);
        click(b->queryButton());
        return numbers(b);
    }
    // The dialog on the row of `number`, driven by `walk`.
    static void onRow(crm::OpenBoard *b, const QString &number, std::function<void(crm::newsvevent *)> walk)
    {
        // The row is looked up at each call because the board shrinks during the walk: M2 is row 0
        // and M3 row 2 at first, but M3 is row 1 once M1 is closed. A number not shown gives -1
        // and fails the next check.
        const int row = int(numbers(b).indexOf(number));
        ASSERT_GE(row, 0) << number.toStdString();
        // The callback is registered before the click that opens the dialog. It holds its own copy
        // of walk, so it doesn't depend on this function's parameter staying alive.
        testsupport::whenOpen(u"newsvevent"_s,
                              [walk](framework::stdforms *d) { walk(qobject_cast<crm::newsvevent *>(d)); });
        testsupport::clickCell(b->grid(), row, 0);
    }
    static framework::textget *memo(crm::newsvevent *d, const QString &name)
    {
        return d->findChild<framework::textget *>(name);
    }
    QString stored(const QString &number, const QString &field)
    {
        // A column name can't be a bound parameter, so the field is put into the SQL text, while
        // the number is bound.
        return cell(u"SELECT \"%1\" FROM SVEVENT WHERE tradeno = ?"_s.arg(field), {number});
    }

    // Counts boxes over the whole test, which is why the waits below ask for 1, 2 and 3. A new
    // message box earlier in the walk shifts the later counts.
    testsupport::RealMessageBoxes boxes;
    QPointer<framework::MainFrame> m_frame;
    QPointer<navigation::funstga> m_launcher;
};

TEST_F(RegistryWalkTest, FiltersPaletteAndTheDialogsWrites)
{
    // A failed ASSERT inside a callback leaves only that callback, not the test. The flag is set
    // near the end of the walk, so a walk cut short or never started still fails.
    bool walked = false;
    testsupport::whenOpen(u"registry"_s, [&](framework::stdforms *f) {
        auto *b = qobject_cast<crm::OpenBoard *>(f);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->caption(), u"電話留言查詢系統"_s);
        EXPECT_EQ(b->todayBox()->value().trimmed().isEmpty(), false);
        EXPECT_EQ(numbers(b), (QStringList{u"M2"_s, u"M1"_s, u"M3"_s}));
        // The palette on every cell: importance 9 red, a missed call without importance, a plain row white.
        for (int column : {0, 4, 9}) {
            EXPECT_EQ(background(b, 0, column), QColor(255, 0, 0));
            EXPECT_EQ(background(b, 1, column), QColor(186, 254, 239));
            EXPECT_EQ(background(b, 2, column), QColor(255, 255, 255));
        }
        EXPECT_EQ(b->grid()->cursorModel()->text(0, 5), u"林業務"_s); // entered by S01
        // Each filter alone: forwarded to S01 (M2 was only entered by S01), a telephone part, a name part, ages.
        EXPECT_EQ(query(b, u"S01"_s, {}, {}, u"0"_s), (QStringList{u"M1"_s, u"M3"_s}));
        EXPECT_EQ(query(b, {}, u"-12"_s, {}, u"0"_s), (QStringList{u"M1"_s, u"M3"_s}));
        EXPECT_EQ(query(b, {}, {}, u"大華"_s, u"0"_s), (QStringList{u"M1"_s, u"M3"_s}));
        // A number of days selects that exact age: 1 gives only M1 of 12-20, not the newer M3. 0
        // switches the filter off.
        EXPECT_EQ(query(b, {}, {}, {}, u"1"_s), QStringList{u"M1"_s});
        EXPECT_EQ(query(b, {}, {}, {}, u"2"_s), QStringList{u"M2"_s});
        EXPECT_EQ(query(b, {}, {}, {}, u"0"_s).size(), 3);
        // Together.
        EXPECT_EQ(query(b, u"S01"_s, u"1299"_s, u"大華"_s, u"0"_s), QStringList{u"M3"_s});
        // M3 has the telephone but belongs to S01, and M2 belongs to S02 but has 03-5555, so no
        // row meets both filters.
        EXPECT_EQ(query(b, u"S02"_s, u"1299"_s, {}, u"0"_s), QStringList());
        // Clears the filters so that the dialogs below find all three rows on the board.
        EXPECT_EQ(query(b, {}, {}, {}, u"0"_s).size(), 3);
        EXPECT_EQ(rows(u"SVEVENT"_s), 3);

        // Closing M1: ticked, saved; it leaves the board.
        onRow(b, u"M1"_s, [&](crm::newsvevent *d) {
            ASSERT_TRUE(d);
            EXPECT_EQ(d->pcondflag(), framework::CondEditing);
            EXPECT_FALSE(d->findChild<framework::getkey *>(u"gettradeno"_s)->text1()->isEnabled());
            // The click is aimed near the left edge at mid-height, where the tick is drawn, and
            // not at the middle of the control.
            click(d->closedBox(), QPoint(6, d->closedBox()->height() / 2));
            click(d->saveButton());
        });
        ASSERT_TRUE(boxes.waitForBoxes(1));
        EXPECT_EQ(boxes.texts().last().trimmed(), u"處理完成"_s);
        EXPECT_EQ(stored(u"M1"_s, u"clsmark"_s), u"1"_s);
        // The walk only ticks the box; the closing date is filled in without being typed.
        EXPECT_EQ(stored(u"M1"_s, u"clsdate"_s), u"2026-12-21"_s);
        EXPECT_EQ(numbers(b), (QStringList{u"M2"_s, u"M3"_s}));
        EXPECT_EQ(b->pcondflag(), framework::CondEditing);

        // A changed reply cancelled: the table as it was.
        onRow(b, u"M2"_s, [&](crm::newsvevent *d) {
            click(memo(d, u"wksos"_s));
            testsupport::type(u"新回覆"_s);
            click(d->cancelButton());
        });
        EXPECT_EQ(stored(u"M2"_s, u"wksos"_s), u"舊回覆"_s);

        // A reply changed by another workstation meanwhile: refused, the entries kept.
        auto other = m_folder.openAnother();
        onRow(b, u"M2"_s, [&](crm::newsvevent *d) {
            click(memo(d, u"wksos"_s));
            testsupport::type(u"我的回覆"_s);
            QString err;
            // The update comes after the dialog has loaded the old reply and before Save, so the
            // stored reply no longer matches what the dialog read.
            ASSERT_TRUE(other->exec(u"UPDATE SVEVENT SET wksos = '別處回覆' WHERE tradeno = 'M2'"_s, {}, &err));
            click(d->saveButton());
            ASSERT_TRUE(boxes.waitForBoxes(2));
            EXPECT_EQ(boxes.texts().last().trimmed(), u"資料已被其他使用者變更或刪除"_s);
            EXPECT_FALSE(d->isReleased());
            EXPECT_TRUE(memo(d, u"wksos"_s)->toPlainText().contains(u"我的回覆"_s));
            // The refused save leaves the dialog open, so it has to be cancelled for the walk to
            // go on.
            click(d->cancelButton());
        });
        EXPECT_EQ(stored(u"M2"_s, u"wksos"_s), u"別處回覆"_s);

        // A row deleted meanwhile is told; nothing is written.
        onRow(b, u"M3"_s, [&](crm::newsvevent *d) {
            QString err;
            // Deleted while the dialog is open, so Save finds no row to update. The count of 2
            // afterwards shows that M3 was not inserted again.
            ASSERT_TRUE(other->exec(u"DELETE FROM SVEVENT WHERE tradeno = 'M3'"_s, {}, &err));
            click(memo(d, u"wksos"_s));
            testsupport::type(u"x"_s);
            click(d->saveButton());
            ASSERT_TRUE(boxes.waitForBoxes(3));
            EXPECT_EQ(boxes.texts().last().trimmed(), u"此留言記錄已被刪除,無法存檔"_s);
            click(d->cancelButton());
        });
        EXPECT_EQ(rows(u"SVEVENT"_s), 2);
        // M1 is still in the table but closed, so the board shows M2 alone.
        EXPECT_EQ(numbers(b), QStringList{u"M2"_s});

        // "留言記錄" with a blank name: every message.
        onRow(b, u"M2"_s, [&](crm::newsvevent *d) {
            testsupport::retype(d->findChild<framework::getkey *>(u"getctmname"_s)->text1(), QString());
            testsupport::whenClassShown<crm::looksvev1>([](crm::looksvev1 *l) {
                // Two rows, M1 and M2: the history includes closed messages, which the board
                // leaves out.
                EXPECT_EQ(l->showgrid1()->model()->rowCount(), 2);
                testsupport::key(Qt::Key_Escape);
            });
            click(d->findChild<framework::scmdbtn *>(u"historybtn"_s));
            click(d->cancelButton());
        });
        // The name was blanked only in the dialog, and Cancel dropped that change.
        EXPECT_EQ(stored(u"M2"_s, u"ctmname"_s), u"小華"_s);
        walked = true;
        click(b->findChild<framework::scmdbtn *>(u"exitbtn"_s));
    });
    // The whole walk runs during this click, so its callback must be registered beforehand and the
    // flag can be checked straight after.
    click(m_launcher->findChild<QToolButton *>(u"module6"_s));
    EXPECT_TRUE(walked);
}

} // namespace
