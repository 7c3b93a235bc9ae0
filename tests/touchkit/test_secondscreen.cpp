// Showing the order after a dish order: the pole layouts by 8/396 × 7/367 and the width of 8/397 on a recording port,
// a port that fails its test showing nothing, the second screen's summary ("2 X 120=240", the amount due = tax +
// amount) and its list of lines (only with 3/91 "2" and 8/390 "1"; refreshing, removing a refused dish's row),
// the second-screen program's start through autoexit, and the folder of the exchange file.
#include "displayfake.h"
#include "touchfixture.h"

#include "engine/big5.h"
#include "framework/inputboxes.h"
#include "runtime/env.h"
#include "support/toolbox.h"
#include "touchkit/display/secondscreen.h"
#include "touchkit/tsorder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using namespace touchtest;
using engine::Decimal;
using testsupport::dec;
using testsupport::mark;
using touchkit::ScreenLine;
using touchkit::SecondScreen;
using touchkit::ShownLine;
using touchkit::pole::Layout;

// Two 可樂 of size 大 with 辣 at 120, the name in its 60-byte field.
ShownLine cola()
{
    return {engine::big5::pad(u"可樂"_s, 60), u"大/辣"_s, dec("2"), dec("120")};
}

class ShowOrder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime::Settings::instance().resetToDefaults();
        ASSERT_TRUE(m_dir.isValid());
    }
    QString file() const { return m_dir.filePath(u"scr2.db"_s); }
    SecondScreen screen() const { return SecondScreen(file(), SecondScreen::dishOrderListsLines()); }
    // The writes after the port test's open and close: the form feed, then the layout's texts.
    void show(touchtest::RecordingDisplayPort &port)
    {
        SecondScreen s = screen();
        touchkit::showOrder(port, 1, s, cola(), 3, dec("240"), dec("12"));
    }

    testsupport::ScopedRuntimeState m_state;
    QTemporaryDir m_dir;
};

TEST_F(ShowOrder, PoleLayoutByLanguageAndKind)
{
    struct Case
    {
        const char *language, *kind, *width;
        std::optional<Layout> layout;
        int w;
    };
    const Case cases[] = {
        {"0", "0", "  ", Layout::C1, 30},   {"0", "1", "00", Layout::C4, 30}, {"0", "2", "20", Layout::C5, 20},
        {"0", "3", "20", std::nullopt, 20}, {"1", "1", "20", Layout::E2, 20}, {"1", "2", "20", Layout::E4, 20},
        {"1", "3", "20", Layout::E1, 20},   {"E", "0", "  ", Layout::E1, 30},
    };
    mark(u'3', 91, u"1"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.language) + "/" + c.kind + "/" + c.width);
        mark(u'8', 396, QString::fromLatin1(c.language));
        mark(u'7', 367, QString::fromLatin1(c.kind));
        mark(u'8', 397, QString::fromLatin1(c.width));
        touchtest::RecordingDisplayPort port;
        show(port);
        QList<QByteArray> expected;
        if (c.layout) {
            touchkit::pole::Values v;
            v.name = cola().goodname2;
            v.quantity = dec("2");
            v.amount = dec("240");
            v.total = dec("252");
            v.width = c.w;
            expected = touchkit::pole::layoutTexts(*c.layout, v);
            expected.prepend(QByteArray(1, touchkit::pole::kFormFeed));
        }
        EXPECT_EQ(port.writes, expected);
        // The port test opened and closed the port before anything was sent.
        ASSERT_GE(port.events.size(), 2);
        EXPECT_TRUE(port.events.contains(u"open"_s));
    }
    // The pole display writes nothing into the second screen's file.
    EXPECT_FALSE(QFileInfo::exists(file()));
}

TEST_F(ShowOrder, AFailedPortTestShowsNothing)
{
    mark(u'3', 91, u"1"_s);
    mark(u'8', 396, u"0"_s);
    mark(u'7', 367, u"0"_s);
    touchtest::RecordingDisplayPort port(false);
    testsupport::ScopedMessageUi ui;
    show(port);
    EXPECT_TRUE(port.writes.isEmpty());
    EXPECT_TRUE(ui.texts().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(file()));
}

// With the second screen the summary is written whether the port works or not; its list stays empty unless 8/390
// asks for it.
TEST_F(ShowOrder, SecondScreenSummary)
{
    mark(u'3', 91, u"2"_s);
    mark(u'8', 390, u"0"_s);
    for (bool opens : {false, true}) {
        QFile::remove(file());
        touchtest::RecordingDisplayPort port(opens);
        show(port);
        EXPECT_TRUE(port.writes.isEmpty());
        const auto s = screen().summary();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->line1, u"可樂大/辣"_s);
        EXPECT_EQ(s->line2, u"2 X 120=240"_s);
        EXPECT_EQ(s->line3, QString());
        EXPECT_EQ(s->itemcount, 3);
        EXPECT_EQ(s->tamount, dec("252"));
        EXPECT_EQ(s->cashpay, Decimal());
        EXPECT_EQ(s->retcash, Decimal());
        EXPECT_EQ(screen().lines()->size(), 0u);
        // A screen made by a write waits for its program to be started.
        EXPECT_EQ(screen().autoexit(), -1);
    }
    // Each number with its own decimals, trimmed; the amount due rounded to the amount decimals.
    const auto s = touchkit::summaryOf({u"茶"_s, {}, dec("2"), dec("35.5")}, 1, dec("71"), dec("3.555"), 3, 2, 0);
    EXPECT_EQ(s.line2, u"2.000 X 35.50=71"_s);
    EXPECT_EQ(s.tamount, dec("75"));
}

ScreenLine row(const char *name, qint64 pkno, const char *qty = "1")
{
    return {QString::fromUtf8(name), {}, {}, {}, dec(qty), dec("35"), 0, pkno, pkno};
}
QStringList names(const SecondScreen &s)
{
    QStringList out;
    for (const ScreenLine &l : s.lines().value_or(std::vector<ScreenLine>{}))
        out << u"%1 %2 %3"_s.arg(l.goodname2, l.tradeqty.toString(0)).arg(l.pkno);
    return out;
}

TEST_F(ShowOrder, LineListOnlyWhenTheScreenListsLines)
{
    const std::pair<const char *, const char *> off[] = {{"1", "1"}, {"2", "0"}};
    for (const auto &[use, list] : off) {
        mark(u'3', 91, QString::fromLatin1(use));
        mark(u'8', 390, QString::fromLatin1(list));
        SecondScreen s = screen();
        EXPECT_FALSE(s.listsLines());
        EXPECT_TRUE(s.addLine(row("麵", 1)));
        EXPECT_TRUE(s.addLines({row("附", 2)}));
        EXPECT_FALSE(QFileInfo::exists(file()));
    }
    mark(u'3', 91, u"2"_s);
    mark(u'8', 390, u"1"_s);
    SecondScreen s = screen();
    ASSERT_TRUE(s.listsLines());
    ASSERT_TRUE(s.addLine(row("麵", 1)));
    ASSERT_TRUE(s.addLines({row("-蛋", 2), row("-茶", 3)}));
    ASSERT_TRUE(s.addLine(row("飯", 4)));
    // A refresh finds its row by key; a key the list lacks changes nothing.
    ASSERT_TRUE(s.refreshLine(row("麵促", 1, "2")));
    ASSERT_TRUE(s.refreshLine(row("無", 9)));
    EXPECT_EQ(names(s), (QStringList{u"麵促 2 1"_s, u"-蛋 1 2"_s, u"-茶 1 3"_s, u"飯 1 4"_s}));
    // A refused dish's row goes with its line.
    ASSERT_TRUE(s.removeLine(4));
    EXPECT_EQ(names(s), (QStringList{u"麵促 2 1"_s, u"-蛋 1 2"_s, u"-茶 1 3"_s}));
    // Quotes in a name are a name.
    ASSERT_TRUE(s.addLine(row("x'); DROP TABLE scr2_datai; --", 5)));
    EXPECT_EQ(names(s).size(), 4);
}

// The second-screen program starts once: a missing file is made with its row at -1, the first claim sets 1 and
// empties the summary; the next claim does not start it again.
TEST_F(ShowOrder, TheProgramIsStartedOnce)
{
    SecondScreen s = screen();
    EXPECT_FALSE(s.autoexit());
    EXPECT_EQ(s.claimStart(), true);
    EXPECT_EQ(s.autoexit(), 1);
    ASSERT_TRUE(s.writeSummary({u"a"_s, u"b"_s, u"c"_s, 2, dec("10"), dec("1"), dec("2")}));
    EXPECT_EQ(s.claimStart(), false);
    EXPECT_EQ(s.summary()->line1, u"a"_s);
    EXPECT_EQ(s.autoexit(), 1);
}

TEST_F(ShowOrder, TheFolderOfTheExchangeFile)
{
    const QString data = m_dir.filePath(u"data"_s);
    runtime::env()._xscr2path = QString();
    EXPECT_EQ(touchkit::secondScreenFile(data), data + u"/scr2.db"_s);
    runtime::env()._xscr2path = u"screen"_s;
    EXPECT_EQ(touchkit::secondScreenFile(data), data + u"/scr2.db"_s);
    runtime::env()._xscr2path = m_dir.path() + u"/shared/"_s;
    EXPECT_EQ(touchkit::secondScreenFile(data), m_dir.path() + u"/shared/scr2.db"_s);
}

// On a host: the line opitem_v stands on (its name in the field's width), the count of stextbox8, the amount and
// tax of the boxes, the host's port; the second screen in the data folder.
class HostShowOrder : public TouchTest
{
};

TEST_F(HostShowOrder, TheLineTheBoxesAndThePortOfTheHost)
{
    std::vector<touchtest::RecordingDisplayPort *> made;
    touchkit::setDisplayPortFactory([&made] {
        auto port = std::make_unique<touchtest::RecordingDisplayPort>();
        made.push_back(port.get());
        return port;
    });
    auto *host = new touchkit::tsorder;
    ASSERT_TRUE(host->open());
    ASSERT_TRUE(host->newOrder());
    touchkit::OrderLine l;
    l.goodno = u"TSG001"_s;
    l.goodname2 = u"可樂"_s;
    l.tsmno = u"A"_s;
    l.tradeqty = dec("2");
    l.saleprice = dec("120");
    ASSERT_TRUE(host->appendLine(l));
    host->findChild<framework::getkey *>(u"getkey6"_s)->setValue(u"240"_s);
    host->findChild<framework::getkey *>(u"getkey7"_s)->setValue(u"12"_s);
    host->findChild<framework::stextbox *>(u"stextbox8"_s)->setText(u"1"_s);
    mark(u'3', 91, u"1"_s);
    mark(u'8', 396, u"0"_s);
    mark(u'7', 367, u"0"_s);
    touchkit::showOrder(*host);
    ASSERT_EQ(made.size(), 1u);
    touchkit::pole::Values v;
    v.name = cola().goodname2;
    v.quantity = dec("2");
    v.amount = dec("240");
    v.total = dec("252");
    v.width = 30;
    QList<QByteArray> expected = touchkit::pole::layoutTexts(Layout::C1, v);
    expected.prepend(QByteArray(1, touchkit::pole::kFormFeed));
    EXPECT_EQ(made.front()->writes, expected);

    mark(u'3', 91, u"2"_s);
    touchkit::showOrder(*host);
    const auto s = SecondScreen::forDishOrder(db().dataFolder()).summary();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->line2, u"2 X 120=240"_s);
    EXPECT_EQ(s->itemcount, 1);
    EXPECT_EQ(s->tamount, dec("252"));
    touchkit::setDisplayPortFactory({});
}

} // namespace
