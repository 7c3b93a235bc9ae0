/*
 * Checks small lookups on text, bytes, environment variables, network interfaces and host names.
 * Most tests pass their input in directly, so results do not depend on the machine. Host names go
 * through a replaceable process-wide resolver: the HostLookup fixture captures the warnings shown
 * for failed lookups and clears the resolver after each test. A few checks use the real platform
 * on purpose.
 */
#include "runtime/netlookups.h"
#include "runtime/workstation.h"
#include "support/fakemessageui.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(NetLookups, GetMarkStrFields)
{
    struct Case
    {
        QString text;
        int n;
        QString field;
    };
    // Fields count from 1; field 0 and fields past the end are empty. Neighbouring separators
    // enclose an empty field rather than merging, and blanks are kept.
    const Case cases[] = {
        {u"a,b,c"_s, 1, u"a"_s},   {u"a,b,c"_s, 2, u"b"_s},  {u"a,b,c"_s, 3, u"c"_s},   {u"a,b,c"_s, 4, QString()},
        {u"a,,c"_s, 2, QString()}, {u"a,,c"_s, 3, u"c"_s},   {u"a,b,"_s, 2, u"b"_s},    {u"a,b,"_s, 3, QString()},
        {u" a , b"_s, 2, u" b"_s}, {u"a,b"_s, 0, QString()}, {QString(), 1, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(runtime::getMarkStr(c.text, u',', c.n), c.field) << c.text.toStdString() << " field " << c.n;
}

TEST(NetLookups, B2dwordFirstByteLowest)
{
    struct Case
    {
        QByteArray bytes;
        quint32 value;
    };
    // The length is given explicitly because the data holds zero bytes, at which a plain C string
    // would end. The lowest byte comes first: 02 01 is 2 + 1 * 256 = 258.
    const Case cases[] = {
        {QByteArray("\x01\x00\x00\x00", 4), 1u},
        {QByteArray("\x00\x00\x00\x01", 4), 16777216u},
        {QByteArray("\xff\xff\xff\xff", 4), 4294967295u},
        {QByteArray("\x7f\x00\x00\x01", 4), 0x0100007fu},
        {QByteArray("\x02\x01", 2), 258u}, // missing bytes count as 0
    };
    for (const Case &c : cases)
        EXPECT_EQ(runtime::b2dword(c.bytes), c.value) << c.bytes.toHex().constData();
}

TEST(NetLookups, RemoteSessionFromTheEnvironment)
{
    struct Case
    {
        QString name, value;
        bool remote;
    };
    // A DISPLAY value counts as remote only when a host name stands before the colon; nothing,
    // "unix" or a path there means a local screen. A variable holding only blanks counts as unset.
    const Case cases[] = {
        {QString(), QString(), false},
        {u"SSH_CONNECTION"_s, u"10.0.0.5 52311 10.0.0.9 22"_s, true},
        {u"SSH_CLIENT"_s, u"10.0.0.5 52311 22"_s, true},
        {u"SSH_TTY"_s, u"/dev/pts/3"_s, true},
        {u"XRDP_SESSION"_s, u"1"_s, true},
        {u"DISPLAY"_s, u":0"_s, false},
        {u"DISPLAY"_s, u":1.0"_s, false},
        {u"DISPLAY"_s, u"unix:0"_s, false},
        {u"DISPLAY"_s, u"/tmp/launch-x/org.xquartz:0"_s, false},
        {u"DISPLAY"_s, u"terminal7:0"_s, true},
        {u"SSH_TTY"_s, u"   "_s, false},
    };
    for (const Case &c : cases) {
        // Starts empty, so running the tests over SSH does not change the outcome.
        QProcessEnvironment e;
        if (!c.name.isEmpty())
            e.insert(c.name, c.value);
        EXPECT_EQ(runtime::ISTS(e), c.remote) << c.name.toStdString() << "=" << c.value.toStdString();
    }
}

TEST(NetLookups, OwnAddressIsTheFirstIpv4OfAnInterfaceThatIsUp)
{
    using runtime::InterfaceAddresses;
    const QHostAddress loop(u"127.0.0.1"_s), lan(u"192.168.1.20"_s), wifi(u"10.1.2.3"_s), v6(u"fe80::1"_s);
    // The first flag says the interface is up, the second that it is the loopback.
    const InterfaceAddresses lo{true, true, {loop}};
    const InterfaceAddresses down{false, false, {wifi}};
    const InterfaceAddresses v6only{true, false, {v6}};
    const InterfaceAddresses eth{true, false, {v6, lan}};
    // Each entry before eth is passed over for a different reason: loopback, down, no IPv4. Within
    // eth the IPv6 address is skipped as well.
    EXPECT_EQ(runtime::GetLoIp({lo, down, v6only, eth}), u"192.168.1.20"_s);
    EXPECT_EQ(runtime::GetLoIp({lo, down, v6only}), u"!!!!"_s);
    EXPECT_EQ(runtime::GetLoIp({}), u"!!!!"_s);
    // The workstation's own interfaces give an address or the mark, never anything else.
    const QString own = runtime::GetLoIp();
    EXPECT_TRUE(own == u"!!!!"_s || !QHostAddress(own).isNull()) << own.toStdString();
}

class HostLookup : public ::testing::Test
{
protected:
    // Also drops the test's lambda, which refers to local variables that are gone once the test
    // body has ended.
    void TearDown() override { runtime::setHostResolver({}); }
    testsupport::ScopedMessageUi m_ui;
};

TEST_F(HostLookup, LoopbackNamesResolveThroughThePlatform)
{
    // No resolver is set here, so the platform answers; the blanks around the address must be
    // trimmed first.
    EXPECT_EQ(runtime::GetHostIP(u" 127.0.0.1 "_s), u"127.0.0.1"_s);
    EXPECT_EQ(runtime::GetHostIP(u"localhost"_s), u"127.0.0.1"_s);
    EXPECT_TRUE(m_ui.messages().isEmpty());
}

TEST_F(HostLookup, FirstIpv4AnswerAndTheErrorText)
{
    QStringList asked;
    // An empty list stands for a name that cannot be resolved.
    runtime::setHostResolver([&](const QString &host) {
        asked.append(host);
        if (host == u"server1"_s)
            return QList<QHostAddress>{QHostAddress(u"2001:db8::7"_s), QHostAddress(u"192.0.2.7"_s),
                                       QHostAddress(u"192.0.2.8"_s)};
        if (host == u"mapped"_s)
            return QList<QHostAddress>{QHostAddress(u"::ffff:192.0.2.9"_s)};
        if (host == u"v6only"_s)
            return QList<QHostAddress>{QHostAddress(u"2001:db8::9"_s)};
        return QList<QHostAddress>{};
    });
    // The lambda compares the exact name, so the leading blanks must be gone before it is asked.
    // Of the three addresses the first IPv4 one wins, not the first in the list.
    EXPECT_EQ(runtime::GetHostIP(u"  server1"_s), u"192.0.2.7"_s);
    // An IPv4 address wrapped in IPv6 form counts as IPv4 and comes back in plain dotted form.
    EXPECT_EQ(runtime::GetHostIP(u"mapped"_s), u"192.0.2.9"_s);
    EXPECT_TRUE(m_ui.messages().isEmpty());

    for (const QString &name : {u"nosuchhost"_s, u"v6only"_s}) {
        m_ui.reset();
        const QString text = runtime::GetHostIP(name);
        // A host with only IPv6 addresses fails like an unknown one. The returned text is also the
        // warning shown, there with the letter W in front.
        EXPECT_EQ(text, u"0.0.0.0, host : "_s + name + u" 無法解析 IP 位址"_s);
        ASSERT_EQ(m_ui.texts().size(), 1);
        EXPECT_EQ(m_ui.texts().at(0), u"W"_s + text);
    }
    // Without a name the workstation's machine name is looked up.
    runtime::GetHostIP();
    // Only the name asked for matters here; the returned text is ignored.
    EXPECT_EQ(asked.last(), runtime::workstationMachine(runtime::workstationId()));
}

} // namespace
