// The clerk's walk through incoming calls on the simulated caller-ID box, by clicks and keys: a call from a number
// in a customer's phone group pops up at its line's corner with its missed-call row stored at once; a second call on
// that line waits on the box until the first pop-up closes; the answer opens the customer window on the message,
// whose "留言" completes that row; an unknown number goes through the unidentified-caller window; with message
// numbers typed by hand no row is written and the windows open modal.

#include "callfixture.h"

#include "crm/addmsg.h"
#include "crm/opentel.h"
#include "crm/tunknow.h"
#include "framework/cmdmenu.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/mainframe.h"
#include "masters/partner.h"
#include "navigation/funstga.h"
#include "navigation/navigation.h"
#include "platform/callerid.h"
#include "support/whenopen.h"

#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace Qt::StringLiterals;
using testsupport::click;
using testsupport::enter;

class CallWalkTest : public calltest::CallTest
{
protected:
    void SetUp() override
    {
        CallTest::SetUp();
        platform::setCallerIdDeviceFactory([this] {
            auto box = std::make_unique<platform::SimulatedCallerIdDevice>();
            m_box = box.get();
            return box;
        });
        mark(u'5', 1, u"2"_s);
        mark(u'5', 146, u"4"_s);
        mark(u'5', 147, u"15"_s);
        m_frame = new framework::MainFrame;
        m_frame->resize(1200, 800);
        m_frame->show();
        m_launcher = navigation::openLauncher(u"001"_s, m_frame);
        ASSERT_TRUE(m_launcher && m_box);
        m_launcher->timer()->stop(); // the walk rings and ticks itself
    }
    void TearDown() override
    {
        CallTest::TearDown();
        delete m_frame.data();
        platform::setCallerIdDeviceFactory({});
    }
    // A call on a line and the timer's next tick; the pop-up it opened, when one did.
    crm::opentel *ring(int line, const QString &number)
    {
        if (!number.isEmpty())
            m_box->queueCall(line, number);
        m_launcher->tick();
        return qobject_cast<crm::opentel *>(framework::stdforms::openWindow(u"opentel%1"_s.arg(line)));
    }
    static QString boxOf(crm::opentel *w, const char16_t *name) { return w->box(QString::fromUtf16(name))->text(); }
    // "留言" of the message entry by keys: salesperson, text, then its button.
    static void writeMessage(framework::stdforms *w, const QString &text)
    {
        click(w->findChild<framework::fgetkey *>(u"salesno"_s)->text1());
        enter(u"S01"_s);
        click(w->findChild<framework::textget *>(u"askmemo"_s));
        testsupport::type(text);
        click(w->findChild<QPushButton *>(u"msgbtn"_s));
    }

    testsupport::RealMessageBoxes boxes;
    platform::SimulatedCallerIdDevice *m_box = nullptr;
    QPointer<framework::MainFrame> m_frame;
    QPointer<navigation::funstga> m_launcher;
};

TEST_F(CallWalkTest, AKnownCallerPopsUpIsRecordedAnsweredAndItsMessageCompleted)
{
    crm::opentel *first = ring(2, u"0223456789"_s);
    ASSERT_TRUE(first);
    ASSERT_TRUE(testsupport::waitFor([&] { return first->isVisible(); }));
    // Line 2's corner: the launcher's top-right.
    const QWidget *frame = first->window() == first ? first : first->parentWidget();
    EXPECT_GT(frame->pos().x(), m_launcher->width() / 3);
    EXPECT_EQ(boxOf(first, u"kind"), u"客戶"_s);
    EXPECT_EQ(boxOf(first, u"code"), u"C001"_s);
    EXPECT_EQ(boxOf(first, u"name"), u"大華商行"_s);
    EXPECT_EQ(boxOf(first, u"number"), u"0223456789"_s);
    EXPECT_EQ(first->findChild<QPushButton *>(u"answerbtn"_s)->text(), u"接聽電話2"_s);
    EXPECT_EQ(first->pmsgtno(), u"M00001"_s);
    EXPECT_EQ(cell(u"SELECT ctmno || '|' || askmemo || '|' || tradetime || '|' || tel || '|' || fax || '|' || "
                   u"attention || '|' || email FROM SVEVENT WHERE tradeno = 'M00001'"_s),
              u"C001|未接來電|10:15|0223456789|02-9|王先生|a@b.tw"_s);
    EXPECT_TRUE(first->timer()->isActive());
    EXPECT_EQ(first->timer()->interval(), 15000);

    // The second call on line 2 waits on the box while the first pop-up shows: one window of that name.
    EXPECT_EQ(ring(2, u"0211112222"_s), first);
    EXPECT_EQ(rows(u"SVEVENT"_s), 1);
    click(first->hotSpot());
    ASSERT_TRUE(testsupport::waitFor([] { return !framework::stdforms::openWindow(u"opentel2"_s); }));
    EXPECT_EQ(flags(), u"0000/0"_s);
    crm::opentel *second = ring(2, QString());
    ASSERT_TRUE(second);
    EXPECT_EQ(boxOf(second, u"number"), u"0211112222"_s);
    EXPECT_EQ(boxOf(second, u"kind"), u"未知來電"_s);
    EXPECT_EQ(second->pmsgtno(), u"M00002"_s);
    click(second->hotSpot());
    ASSERT_TRUE(testsupport::waitFor([] { return !framework::stdforms::openWindow(u"opentel2"_s); }));

    // Answered: the customer window on C, modeless, with the message; the line taken.
    crm::opentel *third = ring(2, u"0223456789"_s);
    ASSERT_TRUE(third);
    ASSERT_EQ(third->pmsgtno(), u"M00003"_s);
    click(third->answerButton());
    auto *ctm = qobject_cast<masters::PartnerWindow *>(testsupport::waitForWindow(u"ctm"_s));
    ASSERT_TRUE(ctm);
    EXPECT_EQ(ctm->codeBox()->value().trimmed(), u"C001"_s);
    EXPECT_EQ(ctm->windowModality(), Qt::NonModal);
    EXPECT_EQ(ctm->pmsgtno(), u"M00003"_s);
    EXPECT_EQ(flags(), u"0100/1"_s);
    EXPECT_FALSE(framework::stdforms::openWindow(u"opentel2"_s));

    // Its "留言" completes that row: the typed text, the customer's main number, the call's moment kept.
    runtime::env().setClock([] { return QDateTime(QDate(2026, 12, 21), QTime(11, 0, 0)); });
    auto done = testsupport::whenOpen(u"addmsg"_s, [&](framework::stdforms *w) {
        EXPECT_EQ(static_cast<crm::addmsg *>(w)->pmsgtno(), u"M00003"_s);
        writeMessage(w, u"請回電"_s);
    });
    click(ctm->button(u"msgbtn"_s));
    EXPECT_TRUE(done.ran());
    EXPECT_EQ(boxes.texts().value(0).trimmed(), u"留言完成!"_s);
    EXPECT_EQ(rows(u"SVEVENT"_s), 3);
    EXPECT_EQ(cell(u"SELECT ctmno || '|' || askmemo || '|' || tradetime || '|' || tel || '|' || salesno || '|' || "
                   u"ctmname || '|' || address FROM SVEVENT WHERE tradeno = 'M00003'"_s),
              u"C001|請回電|10:15|02-1111|S01|大華商行|台北市"_s);
    EXPECT_EQ(ctm->pmsgtno(), QString());

    // Closing the customer window frees the lines.
    ctm->toolbar()->click(framework::cmdmenu::Close);
    EXPECT_EQ(flags(), u"0000/0"_s);
}

TEST_F(CallWalkTest, ThePopUpsAreWindowsWithoutATitleBarAtTheLaunchersCornersClosedByTimerAndButtons)
{
    mark(u'5', 147, u"01"_s);
    ASSERT_TRUE(testsupport::activate(m_frame));
    crm::opentel *w[4] = {};
    for (int line = 1; line <= 4; ++line) {
        w[line - 1] = ring(line, u"080%1"_s.arg(line));
        ASSERT_TRUE(w[line - 1]) << line;
        ASSERT_TRUE(testsupport::waitFor([&] { return w[line - 1]->isVisible(); })) << line;
    }
    // Each a window of its own without a title bar, over the main window.
    for (int line = 1; line <= 4; ++line) {
        crm::opentel *p = w[line - 1];
        EXPECT_TRUE(p->isWindow()) << line;
        EXPECT_TRUE(p->windowFlags().testFlag(Qt::FramelessWindowHint)) << line;
        EXPECT_EQ(p->windowType(), Qt::Tool) << line;
        EXPECT_EQ(p->parentWidget(), m_frame.data()) << line;
        // The keyboard stays with the main window.
        EXPECT_EQ(QApplication::activeWindow(), m_frame.data()) << line;
    }
    // At the launcher's corners: line 1 on its top-left, 2 right of it, 3 below it, 4 below 2 (the right ones kept
    // inside the main window's client area).
    const QRect launcher(m_launcher->mapToGlobal(QPoint()), m_launcher->size());
    const QRect area = framework::stdforms::placementArea(w[0]);
    const QPoint at[] = {w[0]->pos(), w[1]->pos(), w[2]->pos(), w[3]->pos()};
    // The launcher's place in whole character cells.
    EXPECT_LE((at[0] - launcher.topLeft()).manhattanLength(), w[0]->fontMetrics().averageCharWidth());
    EXPECT_EQ(at[1].y(), at[0].y());
    EXPECT_GT(at[1].x(), launcher.center().x() - w[1]->width());
    EXPECT_EQ(at[2].x(), at[0].x());
    EXPECT_GT(at[2].y(), at[0].y());
    EXPECT_EQ(at[3], QPoint(at[1].x(), at[2].y()));
    for (int line = 1; line <= 4; ++line)
        EXPECT_LE(w[line - 1]->frameGeometry().right(), area.right() + 1) << line;
    // Line 1 by its hot spot, line 2 by its answer, lines 3 and 4 by their timer.
    click(w[0]->hotSpot());
    auto unknown = testsupport::whenOpen(
        u"tunknow"_s, [](framework::stdforms *t) { click(t->findChild<QPushButton *>(u"exitbtn"_s)); });
    click(w[1]->answerButton());
    // The window the answer opened has the keyboard.
    EXPECT_TRUE(testsupport::waitFor([&] { return unknown.ran(); }));
    EXPECT_TRUE(testsupport::waitFor([] {
        for (int line = 1; line <= 4; ++line)
            if (framework::stdforms::openWindow(u"opentel%1"_s.arg(line)))
                return false;
        return true;
    }));
    EXPECT_EQ(flags(), u"0000/0"_s);
    EXPECT_EQ(rows(u"SVEVENT"_s), 4);
}

TEST_F(CallWalkTest, AnUnknownCallerGoesThroughTheUnidentifiedCallerWindow)
{
    crm::opentel *w = ring(1, u"0911000111"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(boxOf(w, u"kind"), u"未知來電"_s);
    EXPECT_EQ(cell(u"SELECT ctmno || '|' || ctmname || '|' || askmemo || '|' || tel || '|' || address FROM SVEVENT"_s),
              u"||未接來電|0911000111|"_s);
    click(w->answerButton());
    auto *t = qobject_cast<crm::tunknow *>(testsupport::waitForWindow(u"tunknow"_s));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->windowModality(), Qt::NonModal);
    EXPECT_EQ(t->pmsgtno(), u"M00001"_s);
    EXPECT_EQ(t->numberBox()->text(), u"0911000111"_s);
    EXPECT_EQ(flags(), u"1000/1"_s);
    click(t->box(1));
    testsupport::type(u"陌生人"_s);
    writeMessage(t, u"要報價"_s);
    ASSERT_TRUE(testsupport::waitFor([] { return !framework::stdforms::openWindow(u"tunknow"_s); }));
    EXPECT_EQ(boxes.texts().value(0).trimmed(), u"留言完成!"_s);
    EXPECT_EQ(rows(u"SVEVENT"_s), 1);
    EXPECT_EQ(cell(u"SELECT ctmno || '|' || ctmname || '|' || askmemo || '|' || tel || '|' || salesno FROM SVEVENT"_s),
              u"|陌生人|要報價|0911000111|S01"_s);
    EXPECT_EQ(flags(), u"0000/0"_s);
}

TEST_F(CallWalkTest, WithTypedNumbersNoRowIsWrittenAndTheAnswerOpensModal)
{
    mark(u'5', 49, u"1"_s);
    crm::opentel *w = ring(3, u"0223456789"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->pmsgtno(), QString());
    EXPECT_EQ(rows(u"SVEVENT"_s), 0);
    QString seen;
    auto closed = testsupport::whenOpen(u"ctm"_s, [&](framework::stdforms *ctm) {
        seen = u"%1 %2"_s.arg(ctm->windowModality() != Qt::NonModal).arg(flags());
        static_cast<masters::PartnerWindow *>(ctm)->toolbar()->click(framework::cmdmenu::Close);
    });
    click(w->answerButton());
    EXPECT_TRUE(closed.ran());
    // The flag was taken before the modal window opened; its close put every flag back.
    EXPECT_EQ(seen, u"1 0010/1"_s);
    EXPECT_EQ(flags(), u"0000/0"_s);
    EXPECT_EQ(rows(u"SVEVENT"_s), 0);
    // An unknown number: the unidentified-caller window opens modal and refuses a message.
    crm::opentel *u = ring(4, u"0800"_s);
    ASSERT_TRUE(u);
    auto refused = testsupport::whenOpen(u"tunknow"_s, [&](framework::stdforms *t) {
        EXPECT_NE(t->windowModality(), Qt::NonModal);
        writeMessage(t, u"x"_s);
        click(t->findChild<QPushButton *>(u"exitbtn"_s));
    });
    click(u->answerButton());
    EXPECT_TRUE(refused.ran());
    EXPECT_EQ(boxes.texts().value(0).trimmed(), u"留言單號要設定為流水號"_s);
    EXPECT_EQ(flags(), u"0000/0"_s);
}

} // namespace
