#pragma once

#include "runtime/msgbox.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <initializer_list>

namespace testsupport {

// A message UI for tests: records every box and notice and answers boxes from a queue (the first button
// when the queue is empty). Install it for one test with ScopedMessageUi:
//
//     testsupport::ScopedMessageUi ui;
//     ui.answer({runtime::AnswerNo});
//     EXPECT_EQ(runtime::msgbox(u"Y存檔完成,是否繼續"_s), 7);
//     EXPECT_EQ(ui.messages().at(0).title, u"選擇視窗"_s);
class FakeMessageUi : public runtime::MessageUi
{
public:
    struct Message
    {
        QChar kind;
        QString title;
        QString text;
        runtime::MessageIcon icon;
        QList<int> buttons;
        bool english;
        int answer; // what the fake answered
    };
    struct Notice
    {
        QString text;
        bool pause;
    };

    // Answers for the next boxes, in order. An answer that is not one of the box's buttons fails the test.
    void answer(std::initializer_list<int> answers);
    const QList<Message> &messages() const { return m_messages; }
    const QList<Notice> &notices() const { return m_notices; }
    // Every box as its kind letter followed by its text ("W無此使用識別碼,請重新輸入"), in order.
    QStringList texts() const;
    // The notice on screen now (empty when none or cleared).
    QString currentNotice() const { return m_current; }
    int clearCount() const { return m_clears; }
    int pendingAnswers() const { return int(m_answers.size()); }
    // Cleared by reset() as the rest.
    void reset();
    // Runs each time a box has been answered, with it: a test acts while the box is up (another workstation
    // releases the lock whose message shows).
    std::function<void(const Message &)> onAnswered;

    int ask(const runtime::MessageRequest &request) override;
    void notice(const QString &text, bool pause) override;
    void clearNotice() override;

private:
    std::deque<int> m_answers;
    QList<Message> m_messages;
    QList<Notice> m_notices;
    QString m_current;
    int m_clears = 0;
};

// A FakeMessageUi that runs `onNotice` as each notice shows (to ask what a long run holds at that moment, say).
class WatchingMessageUi : public FakeMessageUi
{
public:
    std::function<void(const QString &)> onNotice;
    void notice(const QString &text, bool pause) override
    {
        FakeMessageUi::notice(text, pause);
        if (onNotice)
            onNotice(text);
    }
};

// Installs a FakeMessageUi for its lifetime and puts the previous UI back afterwards.
class ScopedMessageUi : public FakeMessageUi
{
public:
    ScopedMessageUi();
    ~ScopedMessageUi() override;
    ScopedMessageUi(const ScopedMessageUi &) = delete;
    ScopedMessageUi &operator=(const ScopedMessageUi &) = delete;

private:
    runtime::MessageUi *m_previous;
};

} // namespace testsupport
