/*
 * Checks msgbox against a recording message UI: the first letter of a text picks title, icon and
 * buttons, and the rest is what the user sees. The fixture's m_ui guard installs itself as the
 * current UI, so each call lands there and is answered from a queue or with the first button.
 * Letters D and C give notices that wait for no answer, and unknown letters show nothing. Two
 * tests outside the fixture cover a missing UI and the nesting of the guards.
 */
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "support/fakemessageui.h"
#include "support/runtimestate.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace runtime;

namespace {

class Msgbox : public ::testing::Test
{
protected:
    // Titles depend on a setting that one test changes, so each test starts from the defaults.
    void SetUp() override { Settings::instance().resetToDefaults(); }
    // Declared before m_ui and therefore destroyed after it: the UI guard is undone first.
    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
};

struct KindCase
{
    QString text;
    // The upper-case letter, even when the text starts with a small one.
    QChar kind;
    QString title;
    MessageIcon icon;
    // In order; the first is what the fake returns when no answer is queued.
    QList<int> buttons;
};

TEST_F(Msgbox, KindLetterChoosesTheBox)
{
    const KindCase cases[] = {
        {u"S存檔完成"_s, u'S', u"訊息視窗"_s, MessageIcon::Information, {AnswerOk}},
        {u"W無此使用識別碼,請重新輸入"_s, u'W', u"警示視窗"_s, MessageIcon::Stop, {AnswerOk}},
        {u"X確定刪除"_s, u'X', u"警示視窗"_s, MessageIcon::Stop, {AnswerOk, AnswerCancel}},
        {u"Y存檔完成,是否繼續"_s, u'Y', u"選擇視窗"_s, MessageIcon::Question, {AnswerYes, AnswerNo}},
        {u"Z是否存檔"_s, u'Z', u"選擇視窗"_s, MessageIcon::Question, {AnswerYes, AnswerNo, AnswerCancel}},
        {u"R印表機未就緒"_s, u'R', u"訊息視窗"_s, MessageIcon::Question, {AnswerRetry, AnswerCancel}},
        {u"I讀取錯誤"_s, u'I', u"訊息視窗"_s, MessageIcon::Question, {AnswerAbort, AnswerRetry, AnswerIgnore}},
        {u"y小寫"_s, u'Y', u"選擇視窗"_s, MessageIcon::Question, {AnswerYes, AnswerNo}},
        {u"s小寫"_s, u'S', u"訊息視窗"_s, MessageIcon::Information, {AnswerOk}},
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Clears the previous row's box, so the count of one below holds for this row alone.
        m_ui.reset();
        int nchoice = -1;
        // Unanswered, the fake takes the first button, which is every box's default.
        EXPECT_EQ(msgbox(c.text, nchoice), c.buttons.first());
        EXPECT_EQ(nchoice, c.buttons.first());
        ASSERT_EQ(m_ui.messages().size(), 1);
        const auto &m = m_ui.messages().first();
        EXPECT_EQ(m.kind, c.kind);
        EXPECT_EQ(m.title, c.title);
        EXPECT_EQ(m.icon, c.icon);
        EXPECT_EQ(m.buttons, c.buttons);
        EXPECT_FALSE(m.english);
        EXPECT_EQ(m.text, c.text.mid(1));
    }
}

TEST_F(Msgbox, AnswersReachTheCaller)
{
    // Many of these answers are not the first button of their box, so returning the default would
    // fail here.
    const std::pair<QString, int> cases[] = {
        {u"Y是否繼續"_s, AnswerNo},     {u"Y是否繼續"_s, AnswerYes}, {u"Z是否存檔"_s, AnswerCancel},
        {u"X確定刪除"_s, AnswerCancel}, {u"R重試"_s, AnswerRetry},   {u"I錯誤"_s, AnswerIgnore},
        {u"I錯誤"_s, AnswerAbort},      {u"Z是否存檔"_s, AnswerNo},
    };
    for (const auto &[text, answer] : cases) {
        m_ui.answer({answer});
        int nchoice = 0;
        EXPECT_EQ(msgbox(text, nchoice), answer) << text.toStdString();
        EXPECT_EQ(nchoice, answer);
    }
    // Nothing left over means that each box used up exactly one queued answer.
    EXPECT_EQ(m_ui.pendingAnswers(), 0);
}

TEST_F(Msgbox, MessageText)
{
    EXPECT_EQ(msgbox(u"S"_s), AnswerOk); // the letter alone: an information box with an empty message
    msgbox(u"S 客戶代號無法為空白  "_s);
    msgbox(u"W第一行\r第二行"_s);
    msgbox(u"W第一行\r\n第二行"_s);
    // texts() puts the kind letter back in front of the trimmed message. Both \r and \r\n must end
    // as a single \n; replacing only the \r of a pair would leave two line breaks.
    EXPECT_EQ(m_ui.texts(),
              (QStringList{u"S"_s, u"S客戶代號無法為空白"_s, u"W第一行\n第二行"_s, u"W第一行\n第二行"_s}));
}

TEST_F(Msgbox, EnglishSwitchChangesOnlyTheTitles)
{
    Settings::instance().setMark(u'0', 97, 1, u"!"_s);
    ASSERT_TRUE(englishCaptions());
    for (const QString &text : {u"S訊息"_s, u"W警示"_s, u"X警示"_s, u"Y選擇"_s, u"Z選擇"_s, u"R重試"_s, u"I錯誤"_s})
        msgbox(text);
    ASSERT_EQ(m_ui.messages().size(), 7);
    for (const auto &m : m_ui.messages()) {
        EXPECT_EQ(m.title, u"Message window"_s);
        EXPECT_TRUE(m.english);
    }
    // Index 1 is the W text and index 4 the Z text: icons and button sets stay as they are in
    // Chinese.
    EXPECT_EQ(m_ui.messages().at(1).icon, MessageIcon::Stop);
    EXPECT_EQ(m_ui.messages().at(4).buttons, (QList<int>{AnswerYes, AnswerNo, AnswerCancel}));
    EXPECT_EQ(answerButtonText(AnswerYes, true), u"&Yes"_s);
    EXPECT_EQ(answerButtonText(AnswerYes, false), u"是(&Y)"_s);
}

TEST_F(Msgbox, OtherTextsShowNothing)
{
    // The letter has to be the very first character; a leading blank is not skipped, so " S" is no
    // information box.
    for (const QString &text : {u"Q不是種類"_s, QString(), u" S"_s, u"1數字"_s}) {
        // Starts at 9 so that the 0 checked below has to be written by msgbox.
        int nchoice = 9;
        EXPECT_EQ(msgbox(text, nchoice), NoAnswer) << text.toStdString();
        EXPECT_EQ(nchoice, 0);
    }
    EXPECT_TRUE(m_ui.messages().isEmpty());
    EXPECT_TRUE(m_ui.notices().isEmpty());
}

TEST_F(Msgbox, Notices)
{
    int nchoice = 5;
    EXPECT_EQ(msgbox(u"D步驟一"_s, nchoice), NoAnswer);
    EXPECT_EQ(nchoice, 0);
    EXPECT_EQ(m_ui.currentNotice(), u"步驟一"_s);
    // Small letters work for notices too, and only the D notice asks for a pause.
    EXPECT_EQ(msgbox(u"c封存異動記錄檔中,請稍後........."_s), NoAnswer);
    EXPECT_EQ(m_ui.currentNotice(), u"封存異動記錄檔中,請稍後........."_s); // the second replaces the first
    ASSERT_EQ(m_ui.notices().size(), 2);
    EXPECT_TRUE(m_ui.notices().at(0).pause);
    EXPECT_FALSE(m_ui.notices().at(1).pause);
    EXPECT_TRUE(m_ui.messages().isEmpty());
}

TEST(MsgboxWithoutUi, AnswersNothing)
{
    testsupport::ScopedRuntimeState state;
    MessageUi *previous = messageUi();
    // With no UI a question must come back as NoAnswer, not as its default button, so a caller
    // never takes silence for a yes.
    setMessageUi(nullptr);
    int nchoice = 3;
    EXPECT_EQ(msgbox(u"Y是否繼續"_s, nchoice), NoAnswer);
    EXPECT_EQ(nchoice, 0);
    EXPECT_EQ(msgbox(u"C請稍後"_s), NoAnswer);
    // EXPECT checks carry on after a failure, so this line is reached; an ASSERT above it could
    // leave later tests without their UI.
    setMessageUi(previous);
}

TEST(FakeMessageUi, GuardPutsThePreviousUiBack)
{
    MessageUi *before = messageUi();
    {
        // Guards nest like scopes: the inner one receives the message, and its end brings back the
        // outer one, which has seen nothing.
        testsupport::ScopedMessageUi outer;
        {
            testsupport::ScopedMessageUi inner;
            EXPECT_EQ(messageUi(), &inner);
            msgbox(u"S內"_s);
            EXPECT_EQ(inner.messages().size(), 1);
        }
        EXPECT_EQ(messageUi(), &outer);
        EXPECT_TRUE(outer.messages().isEmpty());
    }
    EXPECT_EQ(messageUi(), before);
}

} // namespace
