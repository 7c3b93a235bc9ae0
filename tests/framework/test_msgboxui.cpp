/*
 * Exercises the widget side of the program's message boxes and on-screen notices against real Qt
 * widgets. A leading letter in the text passed to msgbox picks the kind of box and is not shown,
 * so each test checks title, buttons, icon and answer for a given letter. Because a box holds its
 * caller until it is answered, the answering step is queued first and runs from inside the box's
 * own event loop. What the box looked like is copied into the fixture at that moment and checked
 * once the call has returned.
 */
#include "framework/msgboxui.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "support/runtimestate.h"
#include "support/whenopen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace runtime;

namespace {

// A copy of what a box showed, taken while it was open, so that the checks need no pointer to the
// box after it has been answered.
struct SeenBox
{
    QString title;
    QString text;
    QStringList buttons; // sorted: the platform lays them out in its own order
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool modal = false;
};

// Matches the whole label, including the "(&N)" shortcut part. Callers click the result without
// checking it, so a label that does not match means a null pointer call, not a failed expectation.
QAbstractButton *buttonWithText(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *b : box->buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

class MessageBoxUiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected Chinese titles and labels depend on the default settings; EnglishTitle
        // changes a mark only after this.
        Settings::instance().resetToDefaults();
        m_host = std::make_unique<QWidget>();
        m_host->resize(900, 600);
        m_host->show();
        m_ui.setHost(m_host.get());
        // Kept so that TearDown can put it back before m_ui, a member of this fixture, is
        // destroyed.
        m_previous = messageUi();
        setMessageUi(&m_ui);
    }
    void TearDown() override { setMessageUi(m_previous); }

    // When the next box is up, records what it shows and hands it to `act`, which answers it.
    void whenBoxShows(const std::function<void(QMessageBox *)> &act)
    {
        m_seen = SeenBox{};
        // Must be called before msgbox. The finder yields null until the active modal widget is a
        // message box, which is also what makes the static_cast below valid.
        testsupport::whenShown([] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); },
                               [this, act](QWidget *shown) {
                                   auto *box = static_cast<QMessageBox *>(shown);
                                   m_seen.title = box->windowTitle();
                                   m_seen.text = box->text();
                                   for (QAbstractButton *b : box->buttons())
                                       m_seen.buttons.append(b->text());
                                   m_seen.buttons.sort();
                                   m_seen.defaultButton =
                                       box->defaultButton() ? box->defaultButton()->text() : QString();
                                   m_seen.icon = box->icon();
                                   m_seen.modal = box->windowModality() == Qt::ApplicationModal;
                                   // Runs last because it closes the box. An `act` that leaves the
                                   // box open would keep msgbox from returning.
                                   act(box);
                               },
                               u"the message box"_s);
    }

    testsupport::ScopedRuntimeState m_state;
    // Declared before m_ui, so the host widget outlives the object that was given a pointer to it.
    std::unique_ptr<QWidget> m_host;
    framework::MessageBoxUi m_ui;
    MessageUi *m_previous = nullptr;
    SeenBox m_seen;
};

TEST_F(MessageBoxUiTest, QuestionBoxShowsItsTitleButtonsAndAnswers)
{
    whenBoxShows([](QMessageBox *box) { buttonWithText(box, u"否(&N)"_s)->click(); });
    int nchoice = 0;
    // This overload reports the answer twice, as the return value and through nchoice.
    EXPECT_EQ(msgbox(u"Y存檔完成,是否繼續"_s, nchoice), AnswerNo);
    EXPECT_EQ(nchoice, AnswerNo);
    EXPECT_EQ(m_seen.title, u"選擇視窗"_s);
    EXPECT_EQ(m_seen.text, u"存檔完成,是否繼續"_s);
    // Sorted by character code, not by screen order: 否 (U+5426) comes before 是 (U+662F).
    EXPECT_EQ(m_seen.buttons, (QStringList{u"否(&N)"_s, u"是(&Y)"_s}));
    EXPECT_EQ(m_seen.defaultButton, u"是(&Y)"_s);
    EXPECT_EQ(m_seen.icon, QMessageBox::Question);
    EXPECT_TRUE(m_seen.modal);

    // The first button is the default: Enter answers Yes.
    whenBoxShows([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(msgbox(u"Y是否繼續"_s), AnswerYes);
}

TEST_F(MessageBoxUiTest, TheBoxIsWideEnoughForItsWholeTitle)
{
    const QString title = u"這是一個很長的訊息視窗標題,比訊息本身還要寬得多"_s;
    int width = 0;
    whenBoxShows([&width](QMessageBox *box) {
        width = box->width();
        QTest::keyClick(box, Qt::Key_Return);
    });
    // The message is a single character, so the width has to come from the title.
    plainBox(title, u"好"_s);
    const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
    // The title is measured in the title bar font, with three font heights on top that the box
    // must exceed.
    EXPECT_GT(width, fm.horizontalAdvance(title) + 3 * fm.height());
}

TEST_F(MessageBoxUiTest, ClosingABoxWithCancelCountsAsCancel)
{
    whenBoxShows([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(msgbox(u"Z是否存檔"_s), AnswerCancel);
    EXPECT_EQ(m_seen.buttons, (QStringList{u"取消"_s, u"否(&N)"_s, u"是(&Y)"_s}));

    // Closed without any button being pressed, which must still come back as Cancel.
    whenBoxShows([](QMessageBox *box) { box->close(); });
    EXPECT_EQ(msgbox(u"X確定刪除"_s), AnswerCancel);
    EXPECT_EQ(m_seen.title, u"警示視窗"_s);
    EXPECT_EQ(m_seen.icon, QMessageBox::Critical);
}

TEST_F(MessageBoxUiTest, EveryButtonGivesItsAnswer)
{
    const struct
    {
        QString text;
        QString button;
        int answer;
    } cases[] = {
        {u"I讀取錯誤"_s, u"中止(&A)"_s, AnswerAbort},  {u"I讀取錯誤"_s, u"重試(&R)"_s, AnswerRetry},
        {u"I讀取錯誤"_s, u"略過(&I)"_s, AnswerIgnore}, {u"R印表機未就緒"_s, u"重試(&R)"_s, AnswerRetry},
        {u"X確定刪除"_s, u"確定"_s, AnswerOk},         {u"S完成"_s, u"確定"_s, AnswerOk},
    };
    for (const auto &c : cases) {
        whenBoxShows([&](QMessageBox *box) { buttonWithText(box, c.button)->click(); });
        EXPECT_EQ(msgbox(c.text), c.answer) << c.text.toStdString() << " " << c.button.toStdString();
    }
}

TEST_F(MessageBoxUiTest, EnglishTitle)
{
    Settings::instance().setMark(u'0', 97, 1, u"!"_s);
    // This box has a single button, so the first one is OK.
    whenBoxShows([](QMessageBox *box) { box->buttons().first()->click(); });
    EXPECT_EQ(msgbox(u"W無此使用識別碼"_s), AnswerOk);
    EXPECT_EQ(m_seen.title, u"Message window"_s);
    EXPECT_EQ(m_seen.buttons, QStringList{u"OK"_s});
    EXPECT_EQ(m_seen.icon, QMessageBox::Critical);
}

TEST_F(MessageBoxUiTest, Notices)
{
    // A pausing notice waits for a key and stays on the screen afterwards.
    QTimer::singleShot(0, [this] { QTest::keyClick(m_host.get(), Qt::Key_Space); });
    // The call returns only after the key queued above has arrived, so queuing it afterwards would
    // come too late.
    EXPECT_EQ(msgbox(u"D步驟一:檢查資料表"_s), NoAnswer);
    QLabel *notice = m_ui.noticeLabel();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(notice->isWindow()); // inside the main window: no title, no close box
    EXPECT_EQ(notice->text(), u"步驟一:檢查資料表"_s);
    const QFontMetrics fm(m_host->font());
    EXPECT_EQ(notice->pos(), QPoint(30 * fm.averageCharWidth(), 12 * fm.lineSpacing()));

    // A passing notice replaces it, returns at once and goes at the next click.
    EXPECT_EQ(msgbox(u"C封存異動記錄檔中,請稍後........."_s), NoAnswer);
    // The same label is reused, which is why `notice` can be checked through the rest of the test.
    EXPECT_EQ(m_ui.noticeLabel(), notice);
    EXPECT_EQ(notice->text(), u"封存異動記錄檔中,請稍後........."_s);
    EXPECT_TRUE(notice->isVisible());
    QTest::mouseClick(m_host.get(), Qt::LeftButton);
    EXPECT_FALSE(notice->isVisible());

    // A pausing notice is not removed by the key that ends its wait.
    QTimer::singleShot(0, [this] { QTest::mouseClick(m_host.get(), Qt::LeftButton); });
    msgbox(u"D步驟二"_s);
    EXPECT_TRUE(notice->isVisible());
    // Unlike the passing notice, this one also survives later input and goes only with
    // clearNotice.
    QTest::keyClick(m_host.get(), Qt::Key_A);
    EXPECT_TRUE(notice->isVisible());
    m_ui.clearNotice();
    EXPECT_FALSE(notice->isVisible());
}

} // namespace
