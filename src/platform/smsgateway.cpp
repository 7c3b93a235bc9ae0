#include "platform/smsgateway.h"

#include "engine/big5.h"
#include "runtime/env.h"
#include "runtime/settings.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

// --- the account's password ------------------------------------------------------------------------------

QString smsPasswordPath()
{
    return QFileInfo(runtime::env().settingsFilePath()).dir().filePath(u"sysinit.sms"_s);
}

QString readSmsPassword()
{
    const QByteArray path = QFile::encodeName(smsPasswordPath());
    struct stat st
    {
    };
    if (::stat(path.constData(), &st) != 0)
        return {};
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ::chmod(path.constData(), S_IRUSR | S_IWUSR);
    QFile file(smsPasswordPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

namespace {

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QString failure(const QString &path, int err)
{
    return u"簡訊密碼檔 %1 無法寫入: %2"_s.arg(QDir::toNativeSeparators(path),
                                               QString::fromLocal8Bit(std::strerror(err)));
}

} // namespace

bool writeSmsPassword(const QString &password, QString *error)
{
    const QString path = smsPasswordPath();
    const QByteArray target = QFile::encodeName(path);
    if (password.isEmpty()) {
        if (::unlink(target.constData()) != 0 && errno != ENOENT) {
            if (error)
                *error = failure(path, errno);
            return false;
        }
        return true;
    }
    QByteArray temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data()); // created 0600, whatever the umask
    if (fd < 0) {
        if (error)
            *error = failure(path, errno);
        return false;
    }
    int err = 0;
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || !writeAll(fd, password.toUtf8()) || ::fsync(fd) != 0)
        err = errno ? errno : EIO;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(temp.constData(), target.constData()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(temp.constData());
        if (error)
            *error = failure(path, err);
        return false;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int dirfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (dirfd >= 0) {
        ::fsync(dirfd);
        ::close(dirfd);
    }
    return true;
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

BalanceResult queryBalance(const QString &address, const QString &account, const QString &password, int timeoutMs)
{
    BalanceResult result;
    const std::optional<QUrl> url = balanceQueryUrl(address, account, password);
    if (!url) {
        result.status = BalanceResult::Status::NoAddress;
        return result;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(*url);
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = manager.get(request);
    // The balance stands at the top of a short page: the reply is read up to a bound and the transfer ended
    // there, so a gateway (or whatever answers at its address) that sends without end costs no memory.
    reply->setReadBufferSize(kGatewayReplyLimit);
    QByteArray body;
    bool capped = false;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        body += reply->read(kGatewayReplyLimit - body.size());
        if (body.size() >= kGatewayReplyLimit && !capped) {
            capped = true;
            reply->abort();
        }
    });
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool failed = !capped && reply->error() != QNetworkReply::NoError;
    if (failed || status < 200 || status >= 300) {
        reply->deleteLater();
        return result; // Failed
    }
    if (!capped)
        body += reply->read(kGatewayReplyLimit - body.size());
    reply->deleteLater();
    // The gateway answers in plain text; a page in the system's code page reads the same for its digits.
    return balanceFromPage(engine::big5::decode(body));
}

} // namespace platform
