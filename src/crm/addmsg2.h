#pragma once

#include "framework/stdforms.h"

namespace framework {
class getkey;
class scmdbtn;
class textget;
} // namespace framework

namespace crm {

// `addmsg2` "發送簡訊視窗": one text message to one mobile number through the SMS gateway, modal, in its opener's
// session. Opened with the number (blank from the launchers); "傳送" refuses an empty number or text ("S 手機號碼或
// 是簡訊內容未輸入"), a text over 160 Big5 bytes and a character Big5 lacks, then sends the one request and waits for
// the gateway's answer: a 2xx answer is "S已成功傳送" and the window closes; a refusal, no connection or no answer
// in time is "S 傳送有誤,請檢查" with the number and text kept. "離開" closes it without sending. Nothing is
// written to any table.
class addmsg2 : public framework::stdforms
{
    Q_OBJECT
public:
    addmsg2();
    framework::getkey *numberBox() const { return m_number; }
    framework::textget *textBox() const { return m_text; }
    framework::scmdbtn *sendButton() const { return m_send; }

    void send();

    // How long a send waits for the gateway (tests shorten it).
    static void setAnswerWait(int ms);

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::getkey *m_number;
    framework::textget *m_text;
    framework::scmdbtn *m_send;
};

} // namespace crm
