/*
 * Stands in for interactive message boxes: ask() picks a reply, logs the box, runs the hook and
 * only then returns to the caller. Notices go into a history and a current text; clearNotice()
 * empties only the latter.
 */
#include "support/fakemessageui.h"

#include <gtest/gtest.h>

namespace testsupport {

void FakeMessageUi::answer(std::initializer_list<int> answers)
{
    m_answers.insert(m_answers.end(), answers.begin(), answers.end());
}

QStringList FakeMessageUi::texts() const
{
    QStringList out;
    for (const Message &m : m_messages)
        out.append(QString(m.kind) + m.text);
    return out;
}

void FakeMessageUi::reset()
{
    m_answers.clear();
    m_messages.clear();
    m_notices.clear();
    m_current.clear();
    m_clears = 0;
    onAnswered = nullptr;
}

int FakeMessageUi::ask(const runtime::MessageRequest &request)
{
    // With nothing queued, a request without buttons yields 0.
    int answer = request.buttons.isEmpty() ? 0 : request.buttons.first();
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
        // ADD_FAILURE does not stop the test: with buttons 6 and 7, a queued 1 is still recorded
        // and returned.
        if (!request.buttons.contains(answer))
            ADD_FAILURE() << "queued answer " << answer << " is not a button of the box \""
                          << request.text.toStdString() << "\"";
    }
    m_messages.append(
        Message{request.kind, request.title, request.text, request.icon, request.buttons, request.english, answer});
    if (onAnswered)
        onAnswered(m_messages.last());
    return answer;
}

void FakeMessageUi::notice(const QString &text, bool pause)
{
    m_notices.append(Notice{text, pause});
    m_current = text;
}

void FakeMessageUi::clearNotice()
{
    // Counts calls, even with no notice showing.
    ++m_clears;
    m_current.clear();
}

ScopedMessageUi::ScopedMessageUi() : m_previous(runtime::messageUi())
{
    runtime::setMessageUi(this);
}

ScopedMessageUi::~ScopedMessageUi()
{
    // Nested scopes must end in reverse order, since each puts back the UI it found.
    runtime::setMessageUi(m_previous);
}

} // namespace testsupport
