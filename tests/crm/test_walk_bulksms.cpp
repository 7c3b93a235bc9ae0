// The bulk SMS windows walked by keys from the menu: the text checked before anything is sent, one request per row
// with the number edited in the list, each row's outcome shown (a refusal of the gateway shown failed on its row, no
// box for it), one message at the end, and the stop button ending a run after the current row.

#include "messagingfixture.h"

#include "crm/bulklist.h"
#include "crm/messaging.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "support/keyboard.h"

namespace {

using namespace crmtest;
using testsupport::click;
using testsupport::type;

class BulkSmsWalk : public MessagingTest
{
protected:
    void SetUp() override
    {
        MessagingTest::SetUp();
        crm::BulkListWindow::setAnswerWait(5000);
        useGateway(m_server);
        m_server.answer(200, "ok");
    }
    void TearDown() override
    {
        crm::BulkListWindow::setAnswerWait(crm::kSmsAnswerWaitMs);
        MessagingTest::TearDown();
    }
    void customers(int n)
    {
        for (int i = 1; i <= n; ++i)
            add(u"CTM"_s, {{u"ctmno"_s, u"C%1"_s.arg(i, 3, 10, QChar(u'0'))},
                           {u"ctmname"_s, u"客戶%1"_s.arg(i)},
                           {u"mobtel"_s, u"0911-000%1"_s.arg(i, 3, 10, QChar(u'0'))}});
    }
    static QStringList column(crm::BulkListWindow *w, const QString &field)
    {
        QStringList out;
        for (const QVariantMap &r : w->listedRows()) {
            const QVariant v = r.value(field);
            out << (field == u"sendmark"_s ? v.value<engine::Decimal>().toString() : v.toString().trimmed());
        }
        return out;
    }
    static void press(crm::BulkListWindow *w, QPushButton *button)
    {
        ASSERT_TRUE(testsupport::activate(w));
        click(button);
    }
    static void retypeText(crm::BulkListWindow *w, const QString &text)
    {
        ASSERT_TRUE(testsupport::activate(w));
        click(w->textBox());
        w->textBox()->selectAll();
        testsupport::key(Qt::Key_Delete);
        type(text);
    }

    GatewayServer m_server;
    testsupport::RealMessageBoxes boxes;
};

TEST_F(BulkSmsWalk, ThreeRowsTheGatewayRefusingTheSecondTheFirstAndThirdSent)
{
    customers(3);
    auto *w = testsupport::openFromMenu<crm::BulkListWindow>(u"mmenu"_s, u"客戶整批簡訊發送"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"客戶整批簡訊發送"_s);
    EXPECT_FALSE(w->subjectBox());
    press(w, w->queryButton());
    press(w, w->tickAllButton());
    // The number edited in the list is the one sent; the master keeps its own.
    framework::sgrid *grid = w->browse()->grid1();
    testsupport::doubleClickCell(grid, 2, 5);
    QWidget *editor = testsupport::cellEditor(grid);
    ASSERT_TRUE(editor);
    qobject_cast<QLineEdit *>(editor)->selectAll();
    testsupport::enter(u"0922 333 444"_s);

    // The text first: blank, then too long; nothing is sent for either.
    press(w, w->sendButton());
    retypeText(w, QString(161, u'a'));
    press(w, w->sendButton());
    EXPECT_TRUE(m_server.requests().isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList({u"簡訊內容未輸入"_s, u"簡訊長度不可超過70個中文字或160個英數字"_s}));

    m_server.answerEach([](int request) { return request == 1 ? 500 : 200; });
    retypeText(w, u"週年慶 9折"_s);
    press(w, w->sendButton());
    ASSERT_EQ(m_server.requests().size(), 3);
    EXPECT_TRUE(m_server.requests().at(0).contains("dstaddr=0911-000001&"));
    EXPECT_TRUE(m_server.requests().at(2).contains("dstaddr=0922%20333%20444&"));
    EXPECT_TRUE(m_server.requests().at(2).contains("smbody=%B6g%A6~%BCy%209%A7%E9&"));
    EXPECT_EQ(column(w, u"sendmark"_s), QStringList({u"0"_s, u"1"_s, u"0"_s}));
    EXPECT_EQ(column(w, u"sendnote"_s), QStringList({u"已傳送"_s, u"傳送失敗: 簡訊主機拒絕(500)"_s, u"已傳送"_s}));
    EXPECT_EQ(boxes.texts().mid(2), QStringList({u"簡訊傳送完成! 成功 2 筆, 失敗 1 筆"_s}));
    EXPECT_EQ(cell(u"SELECT mobtel FROM CTM WHERE ctmno = 'C003'"_s), u"0911-000003"_s);

    // Send again: the sent rows leave the list, the failed one is sent again.
    m_server.answerEach({});
    press(w, w->sendButton());
    EXPECT_EQ(column(w, u"ctmno"_s), QStringList{u"C002"_s});
    EXPECT_EQ(m_server.requests().size(), 4);
    EXPECT_EQ(column(w, u"sendnote"_s), QStringList{u"已傳送"_s});
}

TEST_F(BulkSmsWalk, AStopAfterTenOfFiftyLeavesTheRestTicked)
{
    customers(50);
    auto *w = testsupport::openFromMenu<crm::BulkListWindow>(u"mmenu"_s, u"客戶整批簡訊發送"_s);
    ASSERT_TRUE(w);
    press(w, w->queryButton());
    press(w, w->tickAllButton());
    retypeText(w, u"hello"_s);
    // The clerk presses the stop button while the tenth message waits for its answer.
    m_server.onRequest([w](int request) {
        if (request == 9) {
            EXPECT_TRUE(w->stopButton()->isEnabled());
            EXPECT_FALSE(w->exitButton()->isEnabled());
            click(w->stopButton());
        }
    });
    press(w, w->sendButton());
    EXPECT_EQ(m_server.requests().size(), 10);
    const QStringList ticks = column(w, u"sendmark"_s);
    EXPECT_EQ(ticks.mid(0, 10), QStringList(10, u"0"_s));
    EXPECT_EQ(ticks.mid(10), QStringList(40, u"1"_s));
    EXPECT_EQ(column(w, u"sendnote"_s).mid(9, 2), QStringList({u"已傳送"_s, QString()}));
    EXPECT_EQ(boxes.texts(), QStringList({u"簡訊傳送完成! 成功 10 筆, 失敗 0 筆, 已停止: 未傳送 40 筆"_s}));
    EXPECT_FALSE(w->stopButton()->isEnabled());
    EXPECT_TRUE(w->exitButton()->isEnabled());
    m_server.onRequest({});
}

TEST_F(BulkSmsWalk, TheSupplierWindowListsSuppliersAndItsExitLeavesNoWorkTable)
{
    add(u"SUP"_s, {{u"supno"_s, u"V001"_s}, {u"supname"_s, u"甲乙公司"_s}, {u"mobtel"_s, u"0933"_s}});
    auto *w = testsupport::openFromMenu<crm::BulkListWindow>(u"mmenu"_s, u"廠商整批簡訊發送"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"廠商整批簡訊發送"_s);
    EXPECT_FALSE(w->salesBox());
    press(w, w->queryButton());
    EXPECT_EQ(column(w, u"supno"_s), QStringList{u"V001"_s});
    EXPECT_EQ(w->browse()->model()->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), u"通知"_s);
    const QString work = w->pfuture1();
    ASSERT_TRUE(db().isTempTable(work));
    press(w, w->exitButton());
    EXPECT_FALSE(framework::stdforms::openWindow(u"smsgsup"_s));
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(u' ').toStdString();
    EXPECT_FALSE(db().isTempTable(work));
}

} // namespace
