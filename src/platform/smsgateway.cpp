#include "platform/smsgateway.h"

#include "engine/big5.h"
#include "platform/secretfile.h"
#include "runtime/env.h"
#include "runtime/settings.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace platform {

// --- the account's password ------------------------------------------------------------------------------

QString smsPasswordPath()
{
    return QFileInfo(runtime::env().settingsFilePath()).dir().filePath(u"sysinit.sms"_s);
}

QString readSmsPassword()
{
    return readSecretFile(smsPasswordPath());
}

bool writeSmsPassword(const QString &password, QString *error)
{
    return writeSecretFile(smsPasswordPath(), password, u"簡訊密碼檔"_s, error);
}

// --- requests ----------------------------------------------------------------------------------------------

QByteArray percentEncodeBig5(const QString &value)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const char c : engine::big5::encode(value)) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
            b == '_' || b == '~') {
            out += char(b);
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0x0f];
        }
    }
    return out;
}

QString gatewayAddress()
{
    return runtime::getNmark(u'5', kSmsGatewayAddressPos, kSmsGatewayAddressWidth).trimmed();
}

std::optional<QUrl> gatewayBase(const QString &address)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QUrl url(text.contains(u"://"_s) ? text : u"http://"_s + text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != u"http"_s && url.scheme() != u"https"_s))
        return std::nullopt;
    if (url.port() == -1)
        url.setPort(kSmsGatewayPort);
    url.setPath(QString());
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

std::optional<QUrl> balanceQueryUrl(const QString &address, const QString &account, const QString &password)
{
    std::optional<QUrl> url = gatewayBase(address);
    if (!url)
        return std::nullopt;
    url->setPath(u"/SmQueryGet.asp"_s);
    const QByteArray query =
        "username=" + percentEncodeBig5(account.trimmed()) + "&password=" + percentEncodeBig5(password.trimmed());
    url->setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

BalanceResult balanceFromPage(const QString &page)
{
    BalanceResult result;
    result.status = BalanceResult::Status::Ok;
    const QString key = u"AccountPoint"_s;
    const qsizetype at = page.indexOf(key);
    if (at < 0)
        return result;
    result.excerpt = page.mid(at, key.size() + 99);
    const QString marker = key + u'=';
    const qsizetype eq = result.excerpt.indexOf(marker);
    if (eq >= 0) {
        result.count = result.excerpt.mid(eq + marker.size());
        result.count.remove(u'\r');
        result.count.remove(u'\n');
    }
    return result;
}

BalanceResult queryBalance(int timeoutMs)
{
    return queryBalance(gatewayAddress(), runtime::getNmark(u'5', 53, 20), readSmsPassword(), timeoutMs);
}

namespace {

// One GET request by the gateway's client, waited for at most `timeoutMs` with the event loop running by `wait`.
// At most `limit` bytes of the page are read and the transfer is ended there, so a gateway (or whatever answers at
// its address) that sends without end costs no memory.
struct PageReply
{
    bool answered = false; // a status came back (not a failed or timed-out transfer)
    bool timedOut = false;
    int status = 0;
    QByteArray body;
};

PageReply getPage(const QUrl &url, int timeoutMs, qint64 limit, QEventLoop::ProcessEventsFlags wait)
{
    PageReply result;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    QNetworkReply *reply = manager.get(request);
    reply->setReadBufferSize(std::max<qint64>(limit, 1));
    bool capped = false;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        result.body += reply->read(limit - result.body.size());
        if (result.body.size() >= limit && !capped) {
            capped = true;
            reply->abort();
        }
    });
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, [&] {
        result.timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec(wait);
    timer.stop();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError)
        result.timedOut = result.timedOut || !capped;
    result.answered = (capped || reply->error() == QNetworkReply::NoError || result.status != 0) && !result.timedOut;
    if (result.answered && !capped)
        result.body += reply->read(limit - result.body.size());
    reply->deleteLater();
    return result;
}

} // namespace

BalanceResult queryBalance(const QString &address, const QString &account, const QString &password, int timeoutMs)
{
    BalanceResult result;
    const std::optional<QUrl> url = balanceQueryUrl(address, account, password);
    if (!url) {
        result.status = BalanceResult::Status::NoAddress;
        return result;
    }
    const PageReply page = getPage(*url, timeoutMs, kGatewayReplyLimit, QEventLoop::ExcludeUserInputEvents);
    if (!page.answered || page.status < 200 || page.status >= 300)
        return result; // Failed
    // The gateway answers in plain text; a page in the system's code page reads the same for its digits.
    return balanceFromPage(engine::big5::decode(page.body));
}

std::optional<QUrl> sendRequestUrl(const QString &address, const QString &account, const QString &password,
                                   const QString &number, const QString &text)
{
    std::optional<QUrl> url = gatewayBase(address);
    if (!url)
        return std::nullopt;
    url->setPath(u"/SmSendGet.asp"_s);
    const QByteArray query =
        "username=" + percentEncodeBig5(account.trimmed()) + "&password=" + percentEncodeBig5(password.trimmed()) +
        "&dstaddr=" + percentEncodeBig5(trimmedSmsText(number)) +
        "&DestName=&dlvtime=&vldtime=&smbody=" + percentEncodeBig5(trimmedSmsText(text)) + "&response=";
    url->setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

QString trimmedSmsText(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) == u' ')
        ++from;
    while (to > from && text.at(to - 1) == u' ')
        --to;
    return text.mid(from, to - from);
}

QString firstCharacterOutsideBig5(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString ch = text.at(i);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            ch += text.at(++i);
        if (ch == u"?"_s)
            continue;
        if (engine::big5::decode(engine::big5::encode(ch)) != ch)
            return ch;
    }
    return QString();
}

SendResult sendSms(const QString &number, const QString &text, int timeoutMs, QEventLoop::ProcessEventsFlags wait)
{
    return sendSms(gatewayAddress(), runtime::getNmark(u'5', 53, 20), readSmsPassword(), number, text, timeoutMs, wait);
}

SendResult sendSms(const QString &address, const QString &account, const QString &password, const QString &number,
                   const QString &text, int timeoutMs, QEventLoop::ProcessEventsFlags wait)
{
    SendResult result;
    const std::optional<QUrl> url = sendRequestUrl(address, account, password, number, text);
    if (!url) {
        result.status = SendResult::Status::NoAddress;
        result.reason = u"未設定簡訊主機位址"_s;
        return result;
    }
    // The gateway's page is not read: only its status counts.
    const PageReply page = getPage(*url, timeoutMs, 0, wait);
    if (!page.answered) {
        result.reason = page.timedOut ? u"簡訊主機未回應"_s : u"無法連線簡訊主機"_s;
        return result;
    }
    result.httpStatus = page.status;
    if (page.status >= 200 && page.status < 300) {
        result.status = SendResult::Status::Sent;
        return result;
    }
    result.status = SendResult::Status::Refused;
    result.reason = u"簡訊主機拒絕(%1)"_s.arg(page.status);
    return result;
}

} // namespace platform
