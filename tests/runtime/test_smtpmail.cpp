/*
 * Sends mail through runtime::SendMailByGmail to a test SMTP server on loopback and compares three
 * views of the same send: the returned MailOutcome, the session the server recorded, and the boxes
 * caught by the fake message UI. Recorded data goes through partsOf, which cuts it up and hands
 * the pieces to parsePart; decodedHeader and fileNameOf then turn header values back to text.
 * Tests that send repeatedly reset the fake UI between sends, so box counts start from zero. The
 * TLS test makes its own certificate, and the SmtpPolicy tests call runtime helpers without a
 * server.
 */
#include "runtime/settings.h"
#include "runtime/smtpmail.h"
#include "support/smtptestserver.h"
#include "support/fakemessageui.h"
#include "support/runtimestate.h"
#include "support/waitlimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

using namespace Qt::StringLiterals;

namespace {

// One part of a received message: its headers (names in lower case) and its decoded content.
struct MimePart
{
    QMap<QByteArray, QByteArray> headers;
    QByteArray content;
};

// Splits at the first empty line into headers and body, and decodes the body when its encoding is
// exactly base64; a body in another encoding is returned as it stands. Without an empty line split
// is -1 and head is empty, so the part has neither headers nor content.
MimePart parsePart(const QByteArray &raw)
{
    MimePart p;
    const qsizetype split = raw.indexOf("\r\n\r\n");
    const QByteArray head = raw.left(split);
    QByteArray last;
    for (const QByteArray &line : head.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        // A line that starts with a blank or a tab continues the header before it. Its trimmed
        // text is joined on without a separator: "a;" followed by " b" is stored as "a;b".
        if ((l.startsWith(' ') || l.startsWith('\t')) && !last.isEmpty()) {
            p.headers[last] += l.trimmed();
            continue;
        }
        const qsizetype colon = l.indexOf(':');
        // With no colon, or with nothing before it, there is no header name. The line is skipped
        // and last stays on the previous header.
        if (colon <= 0)
            continue;
        // Lower-case names let the tests look headers up whatever case the sender used; the values
        // keep theirs. A header that occurs twice ends up with its later value.
        last = l.left(colon).toLower();
        p.headers[last] = l.mid(colon + 1).trimmed();
    }
    const QByteArray body = split < 0 ? QByteArray() : raw.mid(split + 4);
    p.content = p.headers.value("content-transfer-encoding") == "base64" ? QByteArray::fromBase64(body) : body;
    return p;
}

// The message's parts: the message itself, or the parts of a multipart message in order.
QList<MimePart> partsOf(const QByteArray &data)
{
    const MimePart top = parsePart(data);
    const QByteArray type = top.headers.value("content-type");
    // The boundary is recognised only in its quoted form; without it the message counts as a
    // single part.
    const qsizetype b = type.indexOf("boundary=\"");
    if (b < 0)
        return {top};
    // The 10 is the length of `boundary="`. For `multipart/mixed; boundary="xy"` b is 17, the text
    // starts at 27 and the closing quote is at 29, so 29 - 17 - 10 = 2 characters are taken and
    // the delimiter is "--xy".
    const QByteArray boundary = "--" + type.mid(b + 10, type.indexOf('"', b + 10) - b - 10);
    QList<MimePart> parts;
    const QList<QByteArray> pieces = top.content.split('\n');
    QByteArray current;
    bool inside = false;
    for (const QByteArray &line : pieces) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        if (l.startsWith(boundary)) {
            // A part is complete only when the next delimiter line arrives, so it is appended
            // here. Lines before the first delimiter and after the closing one ("--xy--") find
            // inside false and are dropped.
            if (inside)
                parts.append(parsePart(current));
            current.clear();
            inside = !l.endsWith("--");
            continue;
        }
        // The line break removed above goes back on, because parsePart looks for CRLF CRLF to find
        // the end of the headers. The CRLF this leaves behind the last body line is skipped by
        // base64 decoding.
        if (inside)
            current += l + "\r\n";
    }
    return parts;
}

// An RFC 2047 header value back to text.
QString decodedHeader(const QByteArray &value)
{
    QString out;
    // The prefix "=?UTF-8?B?" is 10 characters and the suffix "?=" is 2, hence size - 12:
    // "=?UTF-8?B?QQ==?=" has 16 characters, the 4 in the middle are "QQ==", and the result is "A".
    // Blanks between words are dropped, so a blank in the text survives only inside an encoded
    // word.
    for (const QByteArray &word : value.split(' ')) {
        if (word.startsWith("=?UTF-8?B?") && word.endsWith("?="))
            out += QString::fromUtf8(QByteArray::fromBase64(word.mid(10, word.size() - 12)));
        else
            out += QString::fromUtf8(word);
    }
    return out;
}

// An attachment's file name from its header: the quoted `name="…"` or the RFC 2231 `name*=UTF-8''…` form,
// exactly one of them; empty when the header has neither.
QString fileNameOf(const QByteArray &header, const QByteArray &parameter)
{
    const qsizetype plain = header.indexOf("; " + parameter + "=\"");
    const qsizetype extended = header.indexOf("; " + parameter + "*=UTF-8''");
    // True when both forms are present or both are absent; either way no single name can be given.
    if ((plain < 0) == (extended < 0))
        return QString();
    if (plain >= 0) {
        // Steps over "; ", the parameter and `="`, which is the parameter's length plus 4: 12 for
        // filename, 8 for name.
        const qsizetype from = plain + parameter.size() + 4;
        const qsizetype to = header.indexOf('"', from);
        return to < 0 ? QString() : QString::fromLatin1(header.mid(from, to - from));
    }
    // Here "; " and "*=UTF-8''" surround the parameter, 2 + 9 = 11 characters. The value runs to
    // the end of the header, so this form has to be its last parameter.
    const qsizetype from = extended + parameter.size() + 11;
    const QByteArray value = header.mid(from);
    // A correctly encoded name carries these three as %20, %3B and %22. Finding one raw means the
    // name was not fully encoded or that more header text follows it.
    if (value.contains(' ') || value.contains(';') || value.contains('"'))
        return QString();
    return QString::fromUtf8(QByteArray::fromPercentEncoding(value));
}

// Starts from the default options and lets the callback change them, so a server can be set up in
// one declaration. The callback has finished before this returns, so it may capture a test's
// locals by reference.
smtptest::Server::Options serverOptions(const std::function<void(smtptest::Server::Options &)> &set)
{
    smtptest::Server::Options o;
    set(o);
    return o;
}

// A self-signed certificate for 127.0.0.1 (its own authority) and its key, both PEM.
struct TestCertificate
{
    QByteArray certificate, key;
};

// Generates an elliptic-curve key, signs a certificate with that same key and writes both out as
// PEM. When either object cannot be created the result is empty, which the TLS test asserts
// against before using it.
TestCertificate makeCertificate()
{
    TestCertificate out;
    EVP_PKEY *key = EVP_EC_gen("P-256");
    X509 *x = X509_new();
    if (!key || !x)
        return out;
    // The version field counts from zero: 2 means X.509 v3, which the extensions added below
    // require.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // Valid from 60 seconds ago to 3600 seconds ahead, both counted from now.
    X509_gmtime_adj(X509_getm_notBefore(x), -60);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, key);
    X509_NAME *name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same name and the certificate is signed with its own key, which
    // makes it self-signed.
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    // A client that connects to an IP address checks it against the IP entries of the alternative
    // name. CA:TRUE lets the same certificate stand as the authority in the client's caFile.
    for (const auto &[nid, value] :
         {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        // X509_add_ext stores a copy, so ext still belongs to this loop and is freed here.
        X509_add_ext(x, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers the fields and extensions set above; a
    // change after it would make the certificate invalid.
    X509_sign(x, key, EVP_sha256());
    auto pem = [](const std::function<void(BIO *)> &write) {
        BIO *bio = BIO_new(BIO_s_mem());
        write(bio);
        char *data = nullptr;
        const long n = BIO_get_mem_data(bio, &data);
        // data points into the BIO's own buffer, so the bytes have to be copied before BIO_free
        // releases it.
        QByteArray bytes(data, n);
        BIO_free(bio);
        return bytes;
    };
    out.certificate = pem([&](BIO *b) { PEM_write_bio_X509(b, x); });
    out.key = pem([&](BIO *b) { PEM_write_bio_PrivateKey(b, key, nullptr, nullptr, 0, nullptr, nullptr); });
    X509_free(x);
    EVP_PKEY_free(key);
    return out;
}

// GoogleTest builds a new fixture for each test, so files and recorded boxes do not carry over
// from one test to the next. Within a test the boxes add up until m_ui.reset().
class SmtpMail : public ::testing::Test
{
protected:
    // The port is taken from the running server, so s must already exist. caFile and implicitTls
    // keep their defaults here; the TLS test sets them on the returned copy.
    runtime::SmtpServer serverFor(const smtptest::Server &s, const QString &account = {}, const QString &pwd = {})
    {
        runtime::SmtpServer server;
        server.host = u"127.0.0.1"_s;
        server.port = s.port();
        server.account = account;
        server.password = pwd;
        server.timeoutSeconds = 10;
        return server;
    }
    // f closes when the function returns, which writes out what it had buffered, so the content is
    // on disk before the path is used. A second file of the same name in one test replaces the
    // first.
    QString file(const QString &name, const QByteArray &content)
    {
        const QString path = QDir(m_dir.path()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
    QTemporaryDir m_dir;
};

// Follows one message from the recipient text to the envelope, the headers, the body and the
// success box.
TEST_F(SmtpMail, BodiesSubjectAndTheSendersBlindCopy)
{
    struct Case
    {
        QString body;
        QByteArray type;
    };
    // The body decides the content type: it is HTML when the text begins with <html> in either
    // case, while one leading blank makes it plain text. The last body holds a line with a single
    // dot, which ends the message in raw SMTP, so it must come back whole.
    const Case cases[] = {
        {u"<html><body>本月對帳單</body></html>"_s, "text/html; charset=utf-8"},
        {u"<HTML>大寫"_s, "text/html; charset=utf-8"},
        {u" <html> 前有空白"_s, "text/plain; charset=utf-8"},
        {u"您好:\r\n附上報價單。\r\n.\r\n第二段"_s, "text/plain; charset=utf-8"},
    };
    // A send uses one session, so the server is told to expect as many sessions as there are
    // cases.
    smtptest::Server server(
        serverOptions([&](smtptest::Server::Options &o) { o.maxSessions = int(std::size(cases)); }));
    int n = 0;
    for (const Case &c : cases) {
        m_ui.reset();
        const QString to = u"buyer@example.com; 會計 <acct@example.com>"_s;
        const runtime::MailOutcome o = runtime::SendMailByGmail(serverFor(server), u"sales@example.com"_s, to,
                                                                u"三月份對帳單 March statement"_s, c.body, QString());
        ASSERT_TRUE(o.ok) << o.errorText.toStdString();
        // n counts the sends so far: after the second case exactly two sessions must be recorded,
        // which also makes last() the session of this send.
        ASSERT_EQ(server.sessions().size(), ++n);
        const smtptest::Session s = server.sessions().last();
        EXPECT_TRUE(s.delivered);
        EXPECT_EQ(s.mailFrom, "sales@example.com");
        // The sender's blind copy: an envelope recipient that no header shows.
        EXPECT_EQ(s.rcptTo, (QList<QByteArray>{"buyer@example.com", "acct@example.com", "sales@example.com"}));
        const QList<MimePart> parts = partsOf(s.data);
        ASSERT_EQ(parts.size(), 1);
        const MimePart &p = parts.at(0);
        // The semicolon list is rewritten with commas and the display name is dropped. The success
        // box below still shows the recipients as they were typed.
        EXPECT_EQ(p.headers.value("to"), "buyer@example.com, acct@example.com");
        EXPECT_FALSE(p.headers.contains("bcc"));
        EXPECT_EQ(decodedHeader(p.headers.value("subject")), u"三月份對帳單 March statement"_s);
        EXPECT_EQ(p.headers.value("content-type"), c.type) << c.body.toStdString();
        EXPECT_EQ(QString::fromUtf8(p.content), c.body);
        ASSERT_EQ(m_ui.messages().size(), 1);
        EXPECT_EQ(m_ui.messages().at(0).title, u"傳送成功"_s);
        EXPECT_EQ(m_ui.messages().at(0).text, u"郵件已傳送成功至\n"_s + to);
        EXPECT_EQ(m_ui.messages().at(0).icon, runtime::MessageIcon::Information);
    }
}

TEST_F(SmtpMail, AttachmentListsEndAtTheFirstEmptyName)
{
    const QString a = file(u"quote.pdf"_s, QByteArray("%PDF-1.4 quote\x00\x01\x02", 19));
    const QString b = file(u"報價單.csv"_s, "goodno,qty\r\nA001,3\r\n");
    // A quote or a backslash in a name would end the quoted parameter and let the rest of the name pass as
    // further header text.
    const QString quoted = file(u"a\"b\\\" filename=x.exe.txt"_s, "q");
    const QString missing = QDir(m_dir.path()).filePath(u"missing.txt"_s);
    struct Case
    {
        QString list;
        QStringList attached;
    };
    const Case cases[] = {
        {a + u';' + missing + u';' + b, {a, b}}, // a missing file is passed over without a message
        {a + u";;"_s + b, {a}},                  // two separators in a row end the list
        {a + u';' + b + u';', {a, b}},
        {b, {b}},
        {quoted + u';' + a, {quoted, a}},
        {missing, {}},
        {QString(), {}},
    };
    smtptest::Server server(
        serverOptions([&](smtptest::Server::Options &o) { o.maxSessions = int(std::size(cases)); }));
    for (const Case &c : cases) {
        m_ui.reset();
        const runtime::MailOutcome o = runtime::SendMailByGmail(
            serverFor(server), u"sales@example.com"_s, u"buyer@example.com"_s, u"files"_s, u"see files"_s, c.list);
        ASSERT_TRUE(o.ok) << c.list.toStdString() << o.errorText.toStdString();
        EXPECT_EQ(o.attached, c.attached) << c.list.toStdString();
        // The success box is the only one, including for the cases with a missing file.
        EXPECT_EQ(m_ui.texts().size(), 1);
        const QList<MimePart> parts = partsOf(server.sessions().last().data);
        // Without attachments the message is a single part. Otherwise the text comes first and the
        // files follow in list order: two files give three parts, and attachment i is part i + 1.
        ASSERT_EQ(parts.size(), c.attached.isEmpty() ? 1 : c.attached.size() + 1) << c.list.toStdString();
        EXPECT_EQ(QString::fromUtf8(parts.at(0).content), u"see files"_s);
        for (int i = 0; i < c.attached.size(); ++i) {
            QFile f(c.attached.at(i));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(parts.at(i + 1).content, f.readAll());
            const QString name = QFileInfo(c.attached.at(i)).fileName();
            // The name is sent twice, as filename in the disposition and as name in the content
            // type, and both must decode to the file's own name.
            EXPECT_EQ(fileNameOf(parts.at(i + 1).headers.value("content-disposition"), "filename"), name);
            EXPECT_EQ(fileNameOf(parts.at(i + 1).headers.value("content-type"), "name"), name);
        }
    }
}

TEST_F(SmtpMail, LogInAndTheRealOutcome)
{
    smtptest::Server server(serverOptions([](smtptest::Server::Options &o) {
        o.user = "sales@example.com";
        o.password = "s3cret!";
        o.maxSessions = 2;
    }));
    runtime::MailOutcome o =
        runtime::SendMailByGmail(serverFor(server, u"sales@example.com"_s, u"s3cret!"_s), u"sales@example.com"_s,
                                 u"buyer@example.com"_s, u"hi"_s, u"body"_s, QString());
    ASSERT_TRUE(o.ok) << o.errorText.toStdString();
    EXPECT_EQ(server.sessions().at(0).authUser, "sales@example.com");
    EXPECT_TRUE(server.sessions().at(0).delivered);

    // A refused log-in is a failure, reported as one: nothing is delivered and the stop box says why.
    m_ui.reset();
    o = runtime::SendMailByGmail(serverFor(server, u"sales@example.com"_s, u"wrong"_s), u"sales@example.com"_s,
                                 u"buyer@example.com"_s, u"hi"_s, u"body"_s, QString());
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.errorLine, 4);
    // The error number of a failed transfer is the libcurl code itself, and the box repeats it.
    EXPECT_EQ(o.errorNumber, int(CURLE_LOGIN_DENIED));
    EXPECT_FALSE(server.sessions().at(1).delivered);
    ASSERT_EQ(m_ui.messages().size(), 1);
    const auto &box = m_ui.messages().at(0);
    EXPECT_EQ(box.title, u"傳送失敗"_s);
    EXPECT_EQ(box.icon, runtime::MessageIcon::Stop);
    const QStringList lines = box.text.split(u'\n');
    // The box has one line each for the number, the step and the message; asserting the count
    // keeps the at() calls below within range.
    ASSERT_EQ(lines.size(), 3);
    // The number is right-aligned in 10 columns: CURLE_LOGIN_DENIED is 67, so eight blanks come
    // before it.
    EXPECT_EQ(lines.at(0), u"錯誤代號: "_s + QString::number(int(CURLE_LOGIN_DENIED)).rightJustified(10));
    EXPECT_EQ(lines.at(1), u"錯誤行號: 4"_s);
    EXPECT_TRUE(lines.at(2).startsWith(u"錯誤訊息: "_s));
    EXPECT_FALSE(box.text.contains(u"wrong"_s)); // the password is never shown
}

TEST_F(SmtpMail, TlsWithTheCertificateChecked)
{
    // A missing TLS backend fails the test instead of skipping it, so the certificate check cannot
    // go untested unnoticed.
    if (!QSslSocket::supportsSsl())
        GTEST_FAIL() << "no TLS backend for the test server";
    const TestCertificate cert = makeCertificate();
    ASSERT_FALSE(cert.certificate.isEmpty());
    // The certificate is its own authority, so the same PEM serves as the server's certificate and
    // as the client's caFile.
    const QString ca = file(u"ca.pem"_s, cert.certificate);
    // STARTTLS where the plain server offers it, and TLS from the first byte (smtps).
    for (const bool implicit : {false, true}) {
        SCOPED_TRACE(implicit ? "smtps" : "STARTTLS");
        // Each pass builds its own server, so session 0 is the trusted send and session 1 the
        // refused one in both modes.
        smtptest::Server server(serverOptions([&](smtptest::Server::Options &o) {
            o.user = "sales@example.com";
            o.password = "s3cret!";
            o.maxSessions = 2;
            o.certificatePem = cert.certificate;
            o.keyPem = cert.key;
            o.implicitTls = implicit;
        }));

        // Trusting the site's authority: the session is encrypted before the password goes.
        runtime::SmtpServer trusted = serverFor(server, u"sales@example.com"_s, u"s3cret!"_s);
        trusted.caFile = ca;
        // Client and server must agree on this: with implicit TLS the handshake comes before any
        // SMTP text, with STARTTLS after the first exchange.
        trusted.implicitTls = implicit;
        m_ui.reset();
        runtime::MailOutcome o = runtime::SendMailByGmail(trusted, u"sales@example.com"_s, u"buyer@example.com"_s,
                                                          u"tls"_s, u"body"_s, QString());
        ASSERT_TRUE(o.ok) << o.errorText.toStdString();
        ASSERT_EQ(server.sessions().size(), 1);
        EXPECT_TRUE(server.sessions().at(0).tls);
        EXPECT_TRUE(server.sessions().at(0).authUnderTls);
        EXPECT_TRUE(server.sessions().at(0).delivered);

        // A certificate nobody vouches for is refused: nothing is sent.
        m_ui.reset();
        // A copy that differs only in caFile, so the refusal below can only come from the
        // certificate check. It also shows that the sender does not fall back to an unencrypted
        // session.
        runtime::SmtpServer untrusted = trusted;
        untrusted.caFile.clear();
        o = runtime::SendMailByGmail(untrusted, u"sales@example.com"_s, u"buyer@example.com"_s, u"tls"_s, u"body"_s,
                                     QString());
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.errorNumber, int(CURLE_PEER_FAILED_VERIFICATION)) << o.errorText.toStdString();
        // The server records the refused session once the client has hung up.
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.sessions().size() >= 2; }, testsupport::kEventTimeoutMs));
        ASSERT_EQ(server.sessions().size(), 2);
        // The handshake failed before any log-in, so the server never saw the account.
        EXPECT_TRUE(server.sessions().at(1).authUser.isEmpty());
        EXPECT_FALSE(server.sessions().at(1).delivered);
    }
}

TEST_F(SmtpMail, ServerRefusalsAndNoServer)
{
    smtptest::Server server(serverOptions([](smtptest::Server::Options &o) {
        o.rejectRcpt = {"nobody@example.com"};
        o.maxSessions = 1;
    }));
    runtime::MailOutcome o =
        runtime::SendMailByGmail(serverFor(server), u"sales@example.com"_s, u"buyer@example.com,nobody@example.com"_s,
                                 u"hi"_s, u"x"_s, QString());
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.errorLine, 4);
    ASSERT_EQ(server.sessions().size(), 1);
    EXPECT_FALSE(server.sessions().at(0).delivered); // one refused recipient: nobody gets it

    // A port where nothing listens.
    quint16 closed = 0;
    {
        QTcpServer probe;
        // Port 0 lets the system pick a free port. The probe closes at the end of the block, which
        // leaves a port number that was just free and has no listener.
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closed = probe.serverPort();
    }
    runtime::SmtpServer none = serverFor(server);
    none.port = closed;
    m_ui.reset();
    o = runtime::SendMailByGmail(none, u"sales@example.com"_s, u"buyer@example.com"_s, u"hi"_s, u"x"_s, QString());
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.errorNumber, int(CURLE_COULDNT_CONNECT));
    EXPECT_EQ(m_ui.messages().at(0).title, u"傳送失敗"_s);
}

// Bad input is caught before a connection is opened. Step 1 covers the server settings (host, and
// an account without a password), step 2 the addresses and the subject.
TEST_F(SmtpMail, RefusedBeforeAnythingIsSent)
{
    struct Case
    {
        QString host, account, password, sender, recipients, subject;
        int step;
    };
    const QString ok = u"buyer@example.com"_s;
    // The rows with \r\n matter most: a line break let through would start a new SMTP command or a
    // new header, such as a further recipient. The row " ; , " holds separators only and so names
    // no recipient.
    const Case cases[] = {
        {QString(), {}, {}, u"a@example.com"_s, ok, u"s"_s, 1},
        {u"mail.example.com/x"_s, {}, {}, u"a@example.com"_s, ok, u"s"_s, 1},
        {u"127.0.0.1"_s, u"a@example.com"_s, QString(), u"a@example.com"_s, ok, u"s"_s, 1},
        {u"127.0.0.1"_s, {}, {}, u"no address"_s, ok, u"s"_s, 2},
        {u"127.0.0.1"_s, {}, {}, u"a@example.com\r\nRCPT TO:<x@y>"_s, ok, u"s"_s, 2},
        {u"127.0.0.1"_s, {}, {}, u"a@example.com"_s, u" ; , "_s, u"s"_s, 2},
        {u"127.0.0.1"_s, {}, {}, u"a@example.com"_s, u"b@example.com>\r\nDATA"_s, u"s"_s, 2},
        {u"127.0.0.1"_s, {}, {}, u"a@example.com"_s, ok, u"hello\r\nBcc: victim@example.com"_s, 2},
    };
    smtptest::Server server(serverOptions([](smtptest::Server::Options &o) {
        o.maxSessions = 1;
        o.idleMs = 2000;
    }));
    for (const Case &c : cases) {
        m_ui.reset();
        runtime::SmtpServer s = serverFor(server, c.account, c.password);
        s.host = c.host;
        const runtime::MailOutcome o = runtime::SendMailByGmail(s, c.sender, c.recipients, c.subject, u"x"_s, {});
        EXPECT_FALSE(o.ok) << c.sender.toStdString() << c.recipients.toStdString();
        EXPECT_EQ(o.errorLine, c.step) << c.sender.toStdString() << c.recipients.toStdString();
        // -1 stands apart from libcurl's codes, which are zero or positive: no transfer was
        // started.
        EXPECT_EQ(o.errorNumber, -1);
        ASSERT_EQ(m_ui.messages().size(), 1);
        EXPECT_EQ(m_ui.messages().at(0).title, u"傳送失敗"_s);
    }
    EXPECT_EQ(server.connections(), 0);
}

// Position 97 of string 0 set to "!" switches to English, yet the mail boxes stay in Chinese.
TEST_F(SmtpMail, BoxesKeepTheirWordingInEnglishMode)
{
    runtime::Settings::instance().setMark(u'0', 97, 1, u"!"_s);
    smtptest::Server server(serverOptions([](smtptest::Server::Options &o) { o.maxSessions = 1; }));
    ASSERT_TRUE(
        runtime::SendMailByGmail(serverFor(server), u"a@example.com"_s, u"b@example.com"_s, u"s"_s, u"x"_s, {}).ok);
    ASSERT_EQ(m_ui.messages().size(), 1);
    EXPECT_EQ(m_ui.messages().at(0).title, u"傳送成功"_s);
    EXPECT_EQ(m_ui.messages().at(0).text, u"郵件已傳送成功至\nb@example.com"_s);
}

TEST(SmtpPolicy, PasswordsCrossTheNetworkOnlyInsideTls)
{
    struct Case
    {
        QString host;
        bool required;
    };
    const Case cases[] = {{u"127.0.0.1"_s, false},    {u"localhost"_s, false},       {u"::1"_s, false},
                          {u"[::1]"_s, false},        {u"mail.example.com"_s, true}, {u"192.0.2.1"_s, true},
                          {u"smtp.gmail.com"_s, true}};
    for (const Case &c : cases) {
        runtime::SmtpServer s;
        s.host = c.host;
        EXPECT_EQ(runtime::tlsRequired(s), c.required) << c.host.toStdString();
    }
}

// The caller fixes the array's size: surplus pieces are dropped and elements without a piece
// become empty.
TEST(SmtpPolicy, MCarraySplitsIntoAFixedArray)
{
    struct Case
    {
        QString text, separator;
        int size;
        QStringList pieces;
    };
    const Case cases[] = {
        {u"a;b;c"_s, u";"_s, 5, {u"a"_s, u"b"_s, u"c"_s, QString(), QString()}},
        {u"a;b;c"_s, u";"_s, 2, {u"a"_s, u"b"_s}},
        {u"whole text"_s, u","_s, 3, {u"whole text"_s, QString(), QString()}},
        {u"a b  c"_s, u""_s, 4, {u"a"_s, u"b"_s, QString(), u"c"_s}}, // an empty separator is one blank
        {u"x::y::"_s, u" :: "_s, 3, {u"x"_s, u"y"_s, QString()}},     // trimmed, and longer than one character
        {u";a"_s, u";"_s, 2, {QString(), u"a"_s}},
    };
    for (const Case &c : cases) {
        // Filled with "old" beforehand, so an element that the split leaves untouched shows up in
        // the comparison.
        QStringList array(c.size, u"old"_s);
        runtime::M_Carray(c.text, c.separator, array);
        EXPECT_EQ(array, c.pieces) << c.text.toStdString() << " / " << c.separator.toStdString();
    }
    // Names are trimmed and the list ends at the first empty one, so c.txt after ";;" is left out.
    EXPECT_EQ(runtime::attachmentNames(u"a.txt; b.txt ;;c.txt"_s), (QStringList{u"a.txt"_s, u"b.txt"_s}));
}

} // namespace
