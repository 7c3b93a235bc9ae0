/*
 * Runs a modal window that sends one text message to one mobile number. The constructor builds the
 * boxes and wires the buttons, Init() then fills in the number handed over by the opener, and
 * send() does the work when the send button is pressed. send() checks the entries before it calls
 * the gateway, and closes the window only after a confirmed send. The wait limit is shared by all
 * windows of this class.
 */
#include "crm/addmsg2.h"

#include "crm/messaging.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "platform/smsgateway.h"
#include "runtime/msgbox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace crm {

namespace {

// A function-local static, so a value given to setAnswerWait() holds for every later send of this
// window class until it is set again.
int &answerWait()
{
    static int ms = kSmsAnswerWaitMs;
    return ms;
}

} // namespace

void addmsg2::setAnswerWait(int ms)
{
    answerWait() = ms;
}

addmsg2::addmsg2() : stdforms(u"addmsg2"_s)
{
    setCaption(u"發送簡訊視窗"_s);
    setWindowModality(Qt::ApplicationModal);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    m_number = new framework::getkey(u"手機號碼"_s, this);
    m_number->setObjectName(u"getkey1"_s);
    m_number->text1()->setMaxLength(20);
    layout->addWidget(m_number);
    m_text = new framework::textget(this);
    m_text->setObjectName(u"textget1"_s);
    m_text->setAccessibleName(u"簡訊內容"_s);
    m_text->penablephrase = true;
    layout->addWidget(new QLabel(u"簡訊內容"_s, this));
    layout->addWidget(m_text, 1);
    auto *buttons = new QHBoxLayout;
    m_send = new framework::scmdbtn(u"傳送"_s, this);
    m_send->setObjectName(u"sendbtn"_s);
    auto *exit = new framework::scmdbtn(u"離開"_s, this);
    exit->setObjectName(u"exitbtn"_s);
    buttons->addStretch(1);
    buttons->addWidget(m_send);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(m_send, &QPushButton::clicked, this, &addmsg2::send);
    connect(exit, &QPushButton::clicked, this, &stdforms::release);
    resize(420, 260);
}

// QVariantList::value(0) yields an invalid QVariant for an empty list, so an opener that passes no
// argument gets a blank number box.
bool addmsg2::Init(const QVariantList &args)
{
    // Its own opening: no rights string is consulted.
    m_number->setValue(args.value(0).toString().trimmed());
    setPcondflag(framework::CondEditing);
    m_number->text1()->setFocus(Qt::OtherFocusReason);
    return true;
}

// Each failed check returns before the gateway is called and leaves the window open, so the clerk
// can correct the entry and press again.
void addmsg2::send()
{
    const QString number = m_number->value();
    const QString text = m_text->toPlainText();
    if (number.trimmed().isEmpty() || platform::trimmedSmsText(text).trimmed().isEmpty()) {
        runtime::msgbox(u"S 手機號碼或是簡訊內容未輸入"_s);
        return;
    }
    if (const QString refusal = smsTextRefusal(text); !refusal.isEmpty()) {
        runtime::msgbox(refusal);
        return;
    }
    if (!smsGatewayHasRequest()) {
        runtime::msgbox(noRequestMessage());
        return;
    }
    // Sent only on the gateway's answer: a refusal or no answer in time is a failure, the entries kept.
    const platform::SendResult r = platform::sendSms(number, text, answerWait());
    if (r.status != platform::SendResult::Status::Sent) {
        runtime::msgbox(u"S 傳送有誤,請檢查"_s);
        return;
    }
    runtime::msgbox(u"S已成功傳送"_s);
    m_text->clear();
    release();
}

} // namespace crm
