// The customer displays' byte streams: golden bytes of every pole layout (with the examples of a 30- and a 20-byte
// display), names holding control bytes and characters Big5 lacks, odd widths and figures wider than their room;
// the framing and the port test over a recording port, a port that will not open, the numeric display's commands,
// the serial devices the settings name, and the host keeping the numeric display's port open.
#include "displayfake.h"
#include "touchfixture.h"

#include "engine/big5.h"
#include "runtime/env.h"
#include "touchkit/display/displayport.h"
#include "touchkit/display/polebytes.h"
#include "touchkit/tsorder.h"

namespace {

using namespace touchtest;
using touchkit::pole::Layout;
using touchkit::pole::Values;

QByteArray big5(const QString &s)
{
    return engine::big5::encode(s);
}
QString wide(int n)
{
    return QString(n, QChar(0x3000));
}
QByteArray blanks(int n)
{
    return QByteArray(n, ' ');
}

// 可樂 in a 40-byte name field, one of it at 35.
Values cola(int width, int amountDecimals = 0)
{
    Values v;
    v.name = engine::big5::pad(u"可樂"_s, 40);
    v.quantity = engine::Decimal::fromInt(1);
    v.amount = engine::Decimal::fromInt(35);
    v.total = engine::Decimal::fromInt(35);
    v.width = width;
    v.amountDecimals = amountDecimals;
    return v;
}

TEST(PoleBytes, LayoutsGolden)
{
    const QByteArray name30 = big5(u"可樂"_s + wide(13));
    const QByteArray figures30 = big5(u"Ｘ"_s + wide(4) + u"１"_s + wide(7) + u"３５"_s);
    const QByteArray subtotal30 = big5(u"小計："_s + wide(10) + u"３５"_s);
    const QByteArray figures20 = big5(u"Ｘ"_s + wide(4) + u"１"_s + wide(4));
    const QByteArray subtotal20 = big5(u"小計："_s + wide(5) + u"３５"_s);
    Values e = cola(20, 2);
    e.total = engine::Decimal::fromString(u"36.75"_s);
    Values e0 = cola(20);

    struct Case
    {
        const char *what;
        Layout layout;
        Values values;
        QList<QByteArray> texts;
    };
    const Case cases[] = {
        {"C1 30",
         Layout::C1,
         cola(30),
         {big5(u"可樂"_s) + blanks(12) + "X    1      35", big5(u"小計:"_s) + blanks(23) + "35"}},
        {"C2 30", Layout::C2, cola(30), {name30, figures30, subtotal30}},
        {"C3 20", Layout::C3, cola(20), {big5(u"可樂"_s + wide(18)), figures20, subtotal20}},
        {"C4 30", Layout::C4, cola(30), {name30, figures30, subtotal30}},
        {"C5 20", Layout::C5, cola(20), {big5(u"可樂"_s + wide(8)) + blanks(20), figures20, subtotal20}},
        {"E1 20", Layout::E1, e, {"PRICE:" + blanks(9) + "35.00", "TOTAL:" + blanks(9) + "36.75"}},
        // The half total has 10 bytes: a longer total is cut to its room.
        {"E2 20", Layout::E2, e, {"PRICE:" + blanks(9) + "35.00", "TOTAL:36.7"}},
        {"E2 20 fits", Layout::E2, e0, {"PRICE:" + blanks(12) + "35", "TOTAL:  35"}},
        {"E3 20",
         Layout::E3,
         e,
         {"PRICE:" + blanks(9) + "35.00" + blanks(20), blanks(20), "TOTAL:" + blanks(9) + "36.75"}},
        {"E4 20", Layout::E4, e, {"PRICE:" + blanks(9) + "35.00", "TOTAL:" + blanks(9) + "36.75" + blanks(40)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(touchkit::pole::layoutTexts(c.layout, c.values), c.texts);
    }

    // The numeric display: ESC "QA" 35.00 CR, then ESC "s1"; a total with "2".
    EXPECT_EQ(touchkit::pole::numericTexts(touchkit::pole::numericValue(engine::Decimal::fromInt(35), 2), '1'),
              (QList<QByteArray>{"\x1bQA35.00\r", "\x1bs1"}));
    EXPECT_EQ(
        touchkit::pole::numericTexts(touchkit::pole::numericValue(engine::Decimal::fromString(u"36.75"_s), 2), '2'),
        (QList<QByteArray>{"\x1bQA36.75\r", "\x1bs2"}));
}

TEST(PoleBytes, NamesCannotSendCommands)
{
    // ESC and CR become blanks, a character Big5 lacks two blanks; nothing below 32 and no "??" reaches the display.
    Values v = cola(30);
    v.name = u"可\x1bก樂\r\x7f"_s;
    EXPECT_EQ(touchkit::pole::displayName(v.name), u"可   樂  "_s);
    for (Layout layout : {Layout::C1, Layout::C2, Layout::C3, Layout::C4, Layout::C5}) {
        const QByteArray bytes = touchkit::pole::layoutTexts(layout, v).join();
        EXPECT_FALSE(bytes.contains("??"));
        for (char b : bytes)
            EXPECT_GE(uchar(b), 32u);
        EXPECT_NE(uchar(bytes.back()), 127u);
    }
    EXPECT_TRUE(touchkit::pole::layoutTexts(Layout::C1, v).first().startsWith(big5(u"可   樂  "_s)));
    EXPECT_TRUE(touchkit::pole::layoutTexts(Layout::C4, v).first().startsWith(big5(u"可"_s + wide(3) + u"樂"_s)));
    // A full-width form Big5 lacks (＂) is the double-byte blank.
    EXPECT_EQ(touchkit::pole::fullWidth(u"A\"1 "_s), u"Ａ"_s + wide(1) + u"１"_s + wide(1));
}

TEST(PoleBytes, OddWidthsAndWideFigures)
{
    // Every text is exactly its room and whole characters only: an odd W halves downwards, a double-byte character
    // cut by a slice leaves a blank, a figure wider than its room is cut.
    Values big = cola(21);
    big.name = engine::big5::pad(u"一二三四五六七八九十壹貳參肆伍陸柒捌玖拾"_s, 40);
    Values wideFigures = cola(20);
    wideFigures.quantity = engine::Decimal::fromInt(123456);
    wideFigures.amount = engine::Decimal::fromInt(123456789);
    wideFigures.total = engine::Decimal::fromString(u"123456789012345.67"_s);
    wideFigures.amountDecimals = 2;
    Values narrow = cola(9);
    for (const Values &v : {big, wideFigures, narrow}) {
        const int w = v.width, h = w / 2;
        const std::pair<Layout, QList<int>> rooms[] = {
            {Layout::C1, {w, w}},    {Layout::C2, {w, w, w}},     {Layout::C3, {2 * w, w, w}},
            {Layout::C4, {w, w, w}}, {Layout::C5, {2 * w, w, w}}, {Layout::E1, {w, w}},
            {Layout::E2, {w, h}},    {Layout::E3, {2 * w, w, w}}, {Layout::E4, {w, 3 * w}}};
        for (const auto &[layout, sizes] : rooms) {
            SCOPED_TRACE(testing::Message() << "W " << w << " layout " << int(layout));
            const QList<QByteArray> texts = touchkit::pole::layoutTexts(layout, v);
            ASSERT_EQ(texts.size(), sizes.size());
            for (int i = 0; i < texts.size(); ++i) {
                EXPECT_EQ(texts[i].size(), sizes[i]);
                EXPECT_TRUE(engine::big5::decodeStrict(texts[i])) << texts[i].toHex().toStdString();
            }
        }
    }
    // The slice at byte 22 of the odd C2 begins the figure line; the name's 11th character was halved to a blank.
    const QList<QByteArray> c2 = touchkit::pole::layoutTexts(Layout::C2, big);
    EXPECT_EQ(c2[0], big5(u"一二三四五六七八九十"_s) + " ");
    EXPECT_EQ(touchkit::pole::layoutTexts(Layout::C1, wideFigures)[0].right(14), QByteArray("X12345 1234567"));
    EXPECT_EQ(touchkit::pole::slice("  ab  ", 2, 3), QByteArray("b  "));
}

TEST(DisplayPort, FramingAndPortTest)
{
    testsupport::ScopedMessageUi ui;
    // The form feed, then each text; the handshaking off while writing and put back; the port closed.
    RecordingDisplayPort port(true, 2);
    EXPECT_TRUE(touchkit::writeLayout(port, 3, Layout::C2, cola(30)));
    EXPECT_EQ(port.events, (QStringList{u"commport 3"_s, u"handshaking 0"_s, u"open"_s, u"output"_s, u"output"_s,
                                        u"output"_s, u"output"_s, u"handshaking 2"_s, u"close"_s}));
    EXPECT_EQ(port.writes.first(), QByteArray("\x0c"));
    EXPECT_EQ(port.all().size(), 91);
    EXPECT_TRUE(touchkit::testDisplayPort(port, 3));

    // A port that will not open sends nothing and shows nothing.
    RecordingDisplayPort shut(false, 1);
    EXPECT_FALSE(touchkit::writeLayout(shut, 2, Layout::E1, cola(20)));
    EXPECT_TRUE(shut.writes.isEmpty());
    EXPECT_EQ(shut.handshaking(), 1);
    EXPECT_FALSE(touchkit::testDisplayPort(shut, 2));
    EXPECT_FALSE(touchkit::writeNumericDisplay(shut, u"35"_s, '1'));
    EXPECT_TRUE(shut.writes.isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());

    // Port n is the n-th device the settings name, under /dev only; the real port on a missing device opens not.
    const QString saved = runtime::env()._xcomports;
    runtime::env()._xcomports = u"/dev/ttyS0; /dev/serial/by-id/pole ;/etc/passwd;/dev/../etc/shadow"_s;
    EXPECT_EQ(touchkit::serialDevice(1), u"/dev/ttyS0"_s);
    EXPECT_EQ(touchkit::serialDevice(2), u"/dev/serial/by-id/pole"_s);
    EXPECT_EQ(touchkit::serialDevice(3), QString());
    EXPECT_EQ(touchkit::serialDevice(4), QString());
    EXPECT_EQ(touchkit::serialDevice(5), QString());
    EXPECT_EQ(touchkit::serialDevice(0), QString());
    runtime::env()._xcomports = u"/dev/veziz-no-such-tty"_s;
    std::unique_ptr<touchkit::CustomerDisplayPort> serial = touchkit::newSerialDisplayPort();
    EXPECT_FALSE(touchkit::testDisplayPort(*serial, 1));
    EXPECT_FALSE(touchkit::writeLayout(*serial, 1, Layout::C1, cola(20)));
    EXPECT_FALSE(touchkit::writeLayout(*serial, 3, Layout::C1, cola(20)));
    runtime::env()._xcomports = saved;
    EXPECT_TRUE(ui.messages().isEmpty());
}

class HostDisplay : public TouchTest
{
protected:
    void TearDown() override
    {
        touchkit::setDisplayPortFactory({});
        TouchTest::TearDown();
    }
};

TEST_F(HostDisplay, NumericPortKeptOpen)
{
    std::vector<RecordingDisplayPort *> made;
    touchkit::setDisplayPortFactory([&made] {
        auto port = std::make_unique<RecordingDisplayPort>();
        made.push_back(port.get());
        return port;
    });
    auto *host = new touchkit::tsorder;
    host->qvmscom2Port = 2;
    ASSERT_TRUE(host->open());
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(host->qvmscom2(), made.front());
    EXPECT_TRUE(made.front()->portOpen());
    EXPECT_EQ(made.front()->commPort(), 2);
    EXPECT_TRUE(touchkit::writeNumericDisplay(*host->qvmscom2(), u"35.00"_s, '1'));
    EXPECT_TRUE(touchkit::writeNumericDisplay(*host->qvmscom2(), u"36.75"_s, '2'));
    EXPECT_EQ(made.front()->all(), QByteArray("\x1bQA35.00\r\x1bs1\x1bQA36.75\r\x1bs2"));
    // The text display's port is made on first use and opened by each write only.
    EXPECT_TRUE(touchkit::writeLayout(host->qvmscom(), host->pdispport, Layout::E1, cola(20)));
    EXPECT_FALSE(host->qvmscom().portOpen());
    EXPECT_TRUE(made.front()->portOpen());
    RecordingDisplayPort *numeric = made.front();
    host->release();
    EXPECT_FALSE(numeric->portOpen());
}

} // namespace
