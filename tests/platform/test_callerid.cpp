#include "platform/callerid.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::SimulatedCallerIdDevice;

namespace {

QString read(SimulatedCallerIdDevice &box, int line)
{
    QByteArray number(250, ' '), name(128, ' '), time(128, ' ');
    // The result is used as the count of characters placed in the number buffer; zero or less
    // becomes an empty string.
    const int n = box.AD101_GetCallerID(line, number, name, time);
    EXPECT_EQ(number.size(), 250);
    return n > 0 ? QString::fromLatin1(number.left(n)) : QString();
}

TEST(SimulatedCallerId, ANumberWaitsOnItsLineUntilCleared)
{
    SimulatedCallerIdDevice box;
    box.queueCall(1, u"0223456789"_s);
    box.queueCall(1, u"0911222333"_s);
    // Nothing is read from a box that was not initialised.
    EXPECT_EQ(read(box, 0), QString());
    ASSERT_EQ(box.AD101_InitDevice(0), 1);
    EXPECT_EQ(read(box, 0), u"0223456789"_s);
    // Reading does not consume the number: the second queued call shows only after a clear.
    EXPECT_EQ(read(box, 0), u"0223456789"_s);
    EXPECT_EQ(read(box, 1), QString());
    box.AD101_ClearCallerID(0);
    EXPECT_EQ(read(box, 0), u"0911222333"_s);
    box.AD101_ClearCallerID(0);
    EXPECT_EQ(read(box, 0), QString());
    EXPECT_EQ(read(box, 7), QString()); // no such line
    // A number longer than the caller's buffer is cut to it.
    box.queueCall(2, QString(300, u'9'));
    EXPECT_EQ(read(box, 1), QString(250, u'9'));
    box.AD101_FreeDevice();
    EXPECT_FALSE(box.isOpen());
    EXPECT_EQ(box.calls().at(1), u"AD101_InitDevice"_s); // after the read before it
    EXPECT_EQ(box.calls().last(), u"AD101_FreeDevice"_s);
}

TEST(SimulatedCallerId, AFeedFileRingsTheLinesItNamesAndIsConsumed)
{
    QTemporaryDir dir;
    const QString feed = QDir(dir.path()).filePath(u"callerid.sim"_s);
    SimulatedCallerIdDevice box(feed);
    ASSERT_EQ(box.AD101_InitDevice(0), 1);
    QFile f(feed);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# line number\n3 0287654321X\n\n9 bad-line\n1\n2 0912000111 # mobile\n 4 0223456789#\n#1 0299\n");
    // Closing flushes the buffered text, so the next read finds the whole feed.
    f.close();
    EXPECT_EQ(read(box, 2), u"0287654321X"_s);
    EXPECT_FALSE(QFile::exists(feed));
    EXPECT_EQ(read(box, 1), u"0912000111"_s);
    EXPECT_EQ(read(box, 3), u"0223456789#"_s); // the box's end-of-number character, for the number cleaning
    EXPECT_EQ(read(box, 0), QString());
}

TEST(SimulatedCallerId, ABoxThatIsNotConnectedRefusesToStart)
{
    SimulatedCallerIdDevice box;
    box.setInitResult(0);
    // With a call waiting, the empty read below comes from the refused start, not from an empty
    // queue.
    box.queueCall(1, u"123"_s);
    EXPECT_EQ(box.AD101_InitDevice(0), 0);
    EXPECT_EQ(read(box, 0), QString());
}

} // namespace
