#pragma once

#include <QString>

// The rules that the SMS and mail windows of customer relations share, without widgets: what a text message may
// hold, what a mail's headers may hold, and which gateway choice has a send request.
namespace crm {

// "S 簡訊長度不可超過70個中文字或160個英數字" for a text over 160 Big5 bytes once trimmed of blanks; a text holding a
// character the Big5 code page lacks (it would reach the gateway as "??") refused naming it; empty when the text
// may be sent. Emptiness is the caller's test: the windows word it differently.
QString smsTextRefusal(const QString &text);
QString smsLengthMessage();

// Only the first gateway choice (5/52 "0", "ISP1") has a send request.
bool smsGatewayHasRequest();
// What the windows say when another choice is set.
QString noRequestMessage();

// How long one send request waits for the gateway's answer.
constexpr int kSmsAnswerWaitMs = 15000;

// The refusal of a mail's subject and recipient before anything is sent (empty when they may go): a subject with
// any control character (a line break would start a header of its own), an address with one, an address that is
// not one plain address (several, separated by "," or ";", or with a display name in brackets), so the envelope's
// one recipient is the address the clerk sees.
QString mailHeaderRefusal(const QString &subject, const QString &address);

} // namespace crm

namespace crm {

// The message of a mail sent by the mail server without its account complete, naming the missing setting.
QString missingAccountMessage(const QString &setting);

} // namespace crm
