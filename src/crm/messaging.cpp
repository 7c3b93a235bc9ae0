/*
 * Holds the checks made on a text message or a mail before it goes out, with the wording of their
 * refusals. The refusal functions test in a fixed order and return the first message that applies;
 * an empty string means the input passed. They keep no state, and only the gateway test reads a
 * setting.
 */
#include "crm/messaging.h"

#include "engine/big5.h"
#include "platform/smsgateway.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;

namespace crm {

namespace {

bool hasControl(const QString &text)
{
    // The line and paragraph separators are named singly because Unicode gives them categories of
    // their own, outside control and format.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return true;
    return false;
}

} // namespace

QString smsLengthMessage()
{
    return u"S 簡訊長度不可超過70個中文字或160個英數字"_s;
}

QString smsTextRefusal(const QString &text)
{
    const QString trimmed = platform::trimmedSmsText(text);
    if (engine::big5::width(trimmed) > platform::kSmsTextLimit)
        return smsLengthMessage();
    const QString lacking = platform::firstCharacterOutsideBig5(trimmed);
    // toUcs4() joins a surrogate pair into one code point, and short values are padded to four
    // digits: E9 is shown as U+00E9, 1F600 stays as it is.
    if (!lacking.isEmpty())
        return u"S 簡訊內容含有無法傳送的字元「%1」(U+%2),請修改"_s.arg(
            lacking, QString::number(lacking.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0'));
    return QString();
}

bool smsGatewayHasRequest()
{
    return runtime::getNmark(u'5', 52, 1) == u"0"_s;
}

QString noRequestMessage()
{
    return u"S 此簡訊ISP尚無傳送方式,請於簡訊精靈參數設定選擇ISP1"_s;
}

QString mailHeaderRefusal(const QString &subject, const QString &address)
{
    if (hasControl(subject))
        return u"郵件主旨不可含控制字元"_s;
    const QString a = address.trimmed();
    if (hasControl(a))
        return u"郵件地址不可含控制字元"_s;
    if (a.contains(u',') || a.contains(u';'))
        return u"郵件地址只可一個"_s;
    // The address is already trimmed, so a blank found here stands inside it.
    if (a.contains(u'<') || a.contains(u'>') || a.contains(u' ') || !a.contains(u'@'))
        return u"郵件地址有誤: "_s + a;
    return QString();
}

} // namespace crm

namespace crm {

QString missingAccountMessage(const QString &setting)
{
    return u"W郵件精靈參數設定未完成: "_s + setting + u"未設定"_s;
}

} // namespace crm
