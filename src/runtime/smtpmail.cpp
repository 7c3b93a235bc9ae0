#include "runtime/smtpmail.h"

#include "runtime/msgbox.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QUrl>
#include <QUuid>

#include <curl/curl.h>

#include <cstring>
#include <mutex>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

constexpr int kAttachmentSlots = 99;

enum Step { StepServer = 1, StepMessage = 2, StepAttachments = 3, StepSend = 4 };

MailOutcome failure(int step, int number, const QString &text)
{
    MailOutcome o;
    o.errorLine = step;
    o.errorNumber = number;
    o.errorText = text;
    return o;
}

// The address itself: the part inside angle brackets when there are any. Empty when it is not a plain
// address (blanks, control characters or brackets inside, no "@"), so no text can add a command or a header.
QString bareAddress(const QString &given)
{
    QString a = given.trimmed();
    for (const QChar c : a)
        if (c.category() == QChar::Other_Control)
            return QString(); // a display name may hold blanks, never a line break
    const qsizetype open = a.lastIndexOf(u'<');
    if (open >= 0 && a.endsWith(u'>'))
        a = a.mid(open + 1, a.size() - open - 2).trimmed();
    if (a.isEmpty() || !a.contains(u'@'))
        return QString();
    for (const QChar c : a)
        if (c.isSpace() || c.category() == QChar::Other_Control || c == u'<' || c == u'>' || c == u',' || c == u';')
            return QString();
    return a;
}

bool hasLineBreak(const QString &s)
{
    return s.contains(u'\r') || s.contains(u'\n');
}

// A header value in RFC 2047 form when it is not plain ASCII.
QByteArray headerText(const QString &text)
{
    bool ascii = true;
    for (const QChar c : text)
        if (c.unicode() > 126 || c.unicode() < 32)
            ascii = false;
    if (ascii)
        return text.toLatin1();
    QByteArray out;
    // Encoded words of at most 45 bytes of UTF-8 each, never splitting a character.
    QString chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toUtf8().toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString ch = text.at(i);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            ch += text.at(++i);
        if ((chunk + ch).toUtf8().size() > 45)
            flush();
        chunk += ch;
    }
    flush();
    return out;
}

// The file-name parameter of an attachment's headers (`filename` or `name`): a plain ASCII name as a quoted
// string; any other (non-ASCII, or holding a quote, a backslash or a control character that would end or break
// the quoted string) in the RFC 2231 form, UTF-8 percent-encoded, which no byte of the name can escape.
QByteArray fileNameParameter(const QByteArray &parameter, const QString &name)
{
    bool plain = true;
    for (const QChar c : name)
        if (c.unicode() > 126 || c.unicode() < 32 || c == u'"' || c == u'\\')
            plain = false;
    if (plain)
        return parameter + "=\"" + name.toLatin1() + '"';
    return parameter + "*=UTF-8''" + name.toUtf8().toPercentEncoding("!#$&+-.^_`|~");
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray b = data.toBase64();
    QByteArray out;
    out.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76)
        out += b.mid(i, 76) + "\r\n";
    return out;
}

struct Upload
{
    QByteArray data;
    qsizetype offset = 0;
};

size_t readUpload(char *buffer, size_t size, size_t count, void *user)
{
    auto *u = static_cast<Upload *>(user);
    const size_t room = size * count;
    const size_t left = size_t(u->data.size() - u->offset);
    const size_t n = std::min(room, left);
    std::memcpy(buffer, u->data.constData() + u->offset, n);
    u->offset += qsizetype(n);
    return n;
}

void wipe(QByteArray &secret)
{
    secret.fill('\0');
    secret.clear();
}

bool isLoopback(const QString &host)
{
    const QString h = host.trimmed().toLower();
    if (h == u"localhost"_s)
        return true;
    const QHostAddress a(h.startsWith(u'[') && h.endsWith(u']') ? h.mid(1, h.size() - 2) : h);
    return !a.isNull() && a.isLoopback();
}

void showOutcome(const MailOutcome &o, const QString &recipients)
{
    // These two boxes have one wording, whatever the English switch says.
    if (o.ok) {
        plainBox(u"傳送成功"_s, u"郵件已傳送成功至\r"_s + recipients, MessageIcon::Information);
        return;
    }
    plainBox(u"傳送失敗"_s,
             u"錯誤代號: "_s + QString::number(o.errorNumber).rightJustified(10) + u"\r錯誤行號: "_s +
                 QString::number(o.errorLine) + u"\r錯誤訊息: "_s + o.errorText,
             MessageIcon::Stop);
}

} // namespace

MailOutcome sendMail(const SmtpServer &server, const QString &sender, const QString &recipients, const QString &subject,
                     const QString &body, const QString &attachments, bool copyToSender)
{
    // 1. The server and the account.
    const QString host = server.host.trimmed();
    if (host.isEmpty() || hasLineBreak(host) || host.contains(u'/') || host.contains(u' '))
        return failure(StepServer, -1, u"未設定郵件伺服器"_s);
    if (server.port < 1 || server.port > 65535)
        return failure(StepServer, -1, u"郵件伺服器的連接埠有誤: "_s + QString::number(server.port));
    if (!server.account.isEmpty() && server.password.isEmpty())
        return failure(StepServer, -1, u"帳號 "_s + server.account + u" 未提供密碼"_s);

    // 2. The addresses and the message.
    const QString from = bareAddress(sender);
    if (from.isEmpty())
        return failure(StepMessage, -1, u"寄件者地址有誤: "_s + sender);
    QStringList to;
    const QStringList given = QString(recipients).replace(u';', u',').split(u',', Qt::SkipEmptyParts);
    for (const QString &r : given) {
        if (r.trimmed().isEmpty())
            continue;
        const QString a = bareAddress(r);
        if (a.isEmpty())
            return failure(StepMessage, -1, u"收件者地址有誤: "_s + r.trimmed());
        to.append(a);
    }
    if (to.isEmpty())
        return failure(StepMessage, -1, u"未設定收件者"_s);
    if (hasLineBreak(subject))
        return failure(StepMessage, -1, u"郵件主旨不可含換行"_s);

    // 3. The attachments.
    struct Part
    {
        QString name;
        QByteArray data;
    };
    QList<Part> parts;
    MailOutcome outcome;
    for (const QString &name : attachmentNames(attachments)) {
        const QFileInfo info(name);
        if (!info.isFile())
            continue; // a named file that is missing is passed over
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly))
            return failure(StepAttachments, -1, u"附件無法讀取: "_s + name + u" ("_s + f.errorString() + u')');
        parts.append({info.fileName(), f.readAll()});
        outcome.attached.append(name);
    }

    const bool html = body.left(6).compare(u"<HTML>"_s, Qt::CaseInsensitive) == 0;
    const QByteArray bodyType = html ? "text/html; charset=utf-8" : "text/plain; charset=utf-8";
    QByteArray mime;
    mime += "From: " + from.toUtf8() + "\r\n";
    mime += "To: " + to.join(u", "_s).toUtf8() + "\r\n";
    mime += "Subject: " + headerText(subject) + "\r\n";
    mime += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    mime += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" +
            from.section(u'@', 1).toUtf8() + ">\r\n";
    mime += "MIME-Version: 1.0\r\n";
    if (parts.isEmpty()) {
        mime += "Content-Type: " + bodyType + "\r\nContent-Transfer-Encoding: base64\r\n\r\n";
        mime += base64Lines(body.toUtf8());
    } else {
        const QByteArray boundary = "=_part_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
        mime += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
        mime += "--" + boundary + "\r\nContent-Type: " + bodyType + "\r\nContent-Transfer-Encoding: base64\r\n\r\n";
        mime += base64Lines(body.toUtf8());
        for (const Part &p : parts) {
            mime += "--" + boundary + "\r\nContent-Type: application/octet-stream; " +
                    fileNameParameter("name", p.name) + "\r\n";
            mime += "Content-Transfer-Encoding: base64\r\n";
            mime += "Content-Disposition: attachment; " + fileNameParameter("filename", p.name) + "\r\n\r\n";
            mime += base64Lines(p.data);
        }
        mime += "--" + boundary + "--\r\n";
    }

    // 4. The exchange with the server.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL *curl = curl_easy_init();
    if (!curl)
        return failure(StepSend, CURLE_FAILED_INIT, u"無法啟動郵件傳送"_s);
    const bool implicitTls = server.implicitTls || server.port == 465;
    const QByteArray url =
        (implicitTls ? "smtps://" : "smtp://") + QUrl::toAce(host) + ":" + QByteArray::number(server.port);
    QByteArray account = server.account.toUtf8();
    QByteArray password = server.password.toUtf8();
    const QByteArray mailFrom = "<" + from.toUtf8() + ">";
    const QByteArray caFile = server.caFile.toLocal8Bit();
    curl_slist *rcpt = nullptr;
    for (const QString &a : to)
        rcpt = curl_slist_append(rcpt, ("<" + a.toUtf8() + ">").constData());
    if (copyToSender)
        rcpt = curl_slist_append(rcpt, mailFrom.constData()); // the sender's blind copy
    Upload upload{mime, 0};
    char errors[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(std::max(1, std::min(server.timeoutSeconds, 30))));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(std::max(1, server.timeoutSeconds)));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
    if (!implicitTls)
        curl_easy_setopt(curl, CURLOPT_USE_SSL,
                         long(!account.isEmpty() && tlsRequired(server) ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    if (!account.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, account.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, mailFrom.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    const CURLcode rc = curl_easy_perform(curl);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    wipe(password);
    wipe(account);
    if (rc != CURLE_OK) {
        const QString text =
            errors[0] ? QString::fromUtf8(errors).trimmed() : QString::fromUtf8(curl_easy_strerror(rc));
        MailOutcome o = failure(StepSend, int(rc), text);
        return o;
    }
    outcome.ok = true;
    return outcome;
}

QStringList attachmentNames(const QString &attachments)
{
    QStringList names;
    if (attachments.trimmed().isEmpty())
        return names;
    if (!attachments.contains(u';'))
        return {attachments.trimmed()};
    QStringList slots(kAttachmentSlots);
    M_Carray(attachments, u";"_s, slots);
    for (const QString &s : std::as_const(slots)) {
        if (s.trimmed().isEmpty())
            break;
        names.append(s.trimmed());
    }
    return names;
}

bool tlsRequired(const SmtpServer &server)
{
    return !isLoopback(server.host);
}

MailOutcome SendMailByGmail(const SmtpServer &server, const QString &sender, const QString &recipients,
                            const QString &subject, const QString &body, const QString &attachments)
{
    const MailOutcome o = sendMail(server, sender, recipients, subject, body, attachments, true);
    if (!o.ok)
        qWarning().noquote() << "mail not sent, step" << o.errorLine << "code" << o.errorNumber << o.errorText;
    showOutcome(o, recipients);
    return o;
}

void M_Carray(const QString &text, const QString &separator, QStringList &array)
{
    QString sep = separator.trimmed();
    if (sep.isEmpty())
        sep = u" "_s;
    qsizetype start = 0;
    bool used = false; // the pieces are used up
    for (QString &element : array) {
        if (used) {
            element.clear();
            continue;
        }
        const qsizetype end = text.indexOf(sep, start);
        if (end < 0) {
            element = text.mid(start);
            used = true;
        } else {
            element = text.mid(start, end - start);
            start = end + sep.size();
        }
    }
}

} // namespace runtime
