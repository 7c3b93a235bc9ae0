// The server-only tiles on the run's PostgreSQL: thobjs and gobjs always on the server connection, thobjp's people
// count asked on the server road only. The server's tables are made by the schema statements and filled from the
// local fixture. A sale typed on the retail host (a customer code with a quote in it) gives the same lines by thobj
// on the local tables, by thobj on the server road and by thobjs; a lending board by gobj and by gobjs shows the
// same tiles; without a connection, on a refused statement, a server that does not answer and a stopped server the
// touch ends with the channel message and what it changed before stays.
#include "retailfixture.h"
#include "serverfixture.h"

#include "engine/cursor.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "platform/sqlserver.h"
#include "runtime/dates.h"
#include "runtime/sqlaccess.h"
#include "support/keyboard.h"
#include "support/pgserver.h"
#include "support/servertables.h"
#include "support/whenopen.h"
#include "touchkit/lending/gobj.h"
#include "touchkit/lending/lendingforms.h"
#include "touchkit/lending/tslend.h"
#include "touchkit/retail/goodstiles.h"
#include "touchkit/retail/profile.h"
#include "touchkit/retail/tsretail.h"

namespace touchtest {
namespace {

using namespace touchkit::retail;
using testsupport::PgServer;

const QString kChannel = u"S無法建立通道,請重新進入系統"_s;

// Every table the retail and lending tiles read.
const char *const kTables[] = {"GOODS", "TSGOODS", "CTM",        "ENDSALES",   "CGITEM",
                               "BOM",   "BITEM",   "PROMOTION1", "PROMOTION2", "HOLITEM"};

class ServerTiles : public OnServer<RetailTest>
{
protected:
    ServerTiles() : OnServer(tableNames(kTables)) {}
    void SetUp() override
    {
        RetailTest::SetUp();
        goods(u"G1"_s, {{u"kindno"_s, u"K1"_s}, {u"listprice1"_s, 90}, {u"cost"_s, 30}, {u"scost"_s, 25}},
              {{u"cobmk"_s, 1}, {u"peoplemk"_s, 1}});
        goods(u"PA"_s, {{u"kindno"_s, u"K1"_s}});
        billOfMaterials(u"G1"_s, {{u"PA"_s, dec("2")}});
        insert(u"CTM"_s, {{u"ctmno"_s, u"C01"_s}, {u"outside"_s, 1}});
        insert(u"CTM"_s, {{u"ctmno"_s, u"C'01"_s}, {u"outside"_s, 1}});
        insert(u"CTM"_s, {{u"ctmno"_s, u"M002"_s}, {u"ctmname"_s, u"李大同"_s}});
        // The customer with the quote has a price of its own: it is found only by the code as typed.
        insert(u"CGITEM"_s, {{u"goodno"_s, u"G1"_s}, {u"ctmno"_s, u"C01"_s}, {u"saleprice"_s, 70}});
        insert(u"CGITEM"_s, {{u"goodno"_s, u"G1"_s}, {u"ctmno"_s, u"C'01"_s}, {u"saleprice"_s, 65}});
        goods(u"LEND01"_s, {{u"kindno"_s, u"LD"_s}, {u"goodname"_s, u"投影機"_s}});
        goods(u"LEND02"_s, {{u"kindno"_s, u"LD"_s}, {u"goodname"_s, u"帳篷"_s}},
              {{u"ctmno"_s, u"M002"_s}, {u"btradeno"_s, u"B7"_s}, {u"bedate"_s, QDate(2026, 6, 30)}});
        side->hostBoxes.customer = u"C01"_s;
        side->hostBoxes.taxKind = u"三聯"_s;
        mark('1', 274, u"1"_s);

        connectShared();
    }
};

// A sale on the retail host as the clerk makes it: a new order (Alt+A), the customer code C'01 and the tax kind
// typed, G1 touched twice; the lines of opitem_v (the fields every tile writes) and the host's totals.
QStringList typedSale(const QString &tileClass, bool serverRoad)
{
    auto *w = new tsretail(nullptr, 6, 12, tileClass);
    w->psqlquery = serverRoad;
    if (!w->open())
        return {u"not opened"_s};
    EXPECT_TRUE(testsupport::activate(w));
    testsupport::alt('A');
    testsupport::retype(w->findChild<framework::fgetkey *>(u"fgetkey2"_s)->text1(), u"C'01"_s);
    testsupport::retype(w->findChild<framework::getkey *>(u"getkey11"_s)->text1(), u"三聯"_s);
    auto *tile = w->container(u"goodctn"_s)->tileAs<GoodsTile>(1);
    EXPECT_EQ(tile->pgoodno.trimmed(), u"G1"_s);
    testsupport::click(tile->touchArea());
    testsupport::click(tile->touchArea());
    QStringList out;
    engine::ViewCursor *lines = w->session()->viewCursor(u"opitem_v"_s);
    for (int row = 0; row < lines->rowCount(); ++row) {
        QStringList fields;
        for (const char *f : {"line_no", "pkno", "goodno", "okind", "tradeqty", "saleprice", "cost"}) {
            const QVariant v = lines->valueAt(row, lines->fieldIndex(QString::fromLatin1(f)));
            const auto d = engine::toDecimal(v);
            fields << (d && v.typeId() != QMetaType::QString ? d->toString(0) : v.toString().trimmed());
        }
        out << fields.join(u' ');
    }
    out << testsupport::boxText(w, u"getkey6"_s) + u" / "_s + testsupport::boxText(w, u"getkey7"_s);
    w->release();
    return out;
}

TEST_F(ServerTiles, ATypedSaleGivesTheSameLinesOnBothRoads)
{
    setDecimals(0, 0, 0);
    // The customer price list and the parts, for thobj and for thobjs.
    mark('3', 133, u"4"_s);
    mark('7', 84, u"1"_s);
    mark('4', 79, u"4"_s);
    const QStringList expected{u"1 1 G1  1 65 25"_s, u"2 2 PA 附 2 0 0"_s, u"3 3 G1  1 65 25"_s, u"4 4 PA 附 2 0 0"_s,
                               u"130 / 7"_s};
    const QStringList local = typedSale(u"thobj"_s, false);
    EXPECT_EQ(local, expected) << local.join(u" | ").toStdString();
    EXPECT_EQ(typedSale(u"thobj"_s, true), local) << m_ui.texts().join(u'|').toStdString();
    // thobjs on a host whose road is the local one: on the server all the same.
    EXPECT_EQ(typedSale(u"thobjs"_s, false), local);
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
}

// thobjs's own settings on the server: 4/79 the price mode, every touch a new line with gamount, parts without the
// main goods code, 4/80 "1" only for the pole display, 6/378 "00" 30 bytes, five dealer levels.
TEST_F(ServerTiles, TheServerTileUnderItsOwnSettings)
{
    setDecimals(0, 0, 0);
    mark('4', 79, u"1"_s);
    mark('4', 81, u"1"_s);
    touch(thobjsProfile(), u"G1"_s);
    const TouchResult r = touch(thobjsProfile(), u"G1"_s);
    EXPECT_EQ(r.ran, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 13, 18, 20, 21, 23, 25}));
    EXPECT_EQ(lineTexts(),
              (QStringList{u"1 G1 1x90  g0 "_s, u"2 PA 2x0 附 g0 "_s, u"3 G1 1x90  g0 "_s, u"4 PA 2x0 附 g0 "_s}))
        << lineTexts().join(u" | ").toStdString();
    EXPECT_EQ(side->shown.quantity, dec("6"));
    EXPECT_EQ(side->shown.amount, dec("180"));
    EXPECT_EQ(side->shown.tax, dec("9"));
    EXPECT_EQ(side->shown.total, dec("189"));
    EXPECT_EQ(side->edits, 2);
    EXPECT_FALSE(side->data().serverRoad()) << "the host's road given back";

    side->sale = Sale{};
    mark('4', 79, u"4"_s);
    mark('4', 80, u"2"_s);
    mark('6', 376, u"1"_s);
    touch(thobjsProfile(), u"G1"_s);
    ASSERT_EQ(side->lines().size(), 2u);
    EXPECT_EQ(side->lines()[0].saleprice, dec("70"));
    EXPECT_EQ(side->lines()[0].gamount, dec("70"));
    EXPECT_TRUE(side->poles.empty()) << "4/80 \"2\" sends nothing";
    mark('4', 80, u"1"_s);
    mark('6', 378, u"00"_s);
    touch(thobjsProfile(), u"G1"_s);
    ASSERT_EQ(side->poles.size(), 1u);
    EXPECT_EQ(side->poles[0].first, touchkit::pole::Layout::C2);
    EXPECT_EQ(side->poles[0].second.width, 30);
    // A customer of level 7 pays the list price under mode 1 (five levels only).
    serverExec(u"UPDATE st_ctm SET outside = 7"_s);
    mark('4', 79, u"1"_s);
    touch(thobjsProfile(), u"G1"_s);
    EXPECT_EQ(side->lines()[4].saleprice, dec("100"));
}

// thobjp asks peopleadd for a goods whose peoplemk is 1 when 5/123 is "1", on the server road only.
TEST_F(ServerTiles, ThePeopleCountIsAskedOnTheServerRoadOnly)
{
    side->peopleReply = 4;
    struct Case
    {
        bool server;
        const char *people, *goods;
        int asked, peopleqty;
    } cases[] = {
        {false, "1", "G1", 0, 0}, {true, "1", "G1", 1, 4}, {true, "0", "G1", 0, 0}, {true, "1", "PA", 0, 0}, // no mark
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.goods) + (c.server ? " server " : " local ") + c.people);
        side->sale = Sale{};
        side->peopleAsked = 0;
        side->data().setServerRoad(c.server);
        mark('5', 123, QString::fromLatin1(c.people));
        touch(thobjpProfile(), QString::fromLatin1(c.goods));
        EXPECT_EQ(side->peopleAsked, c.asked);
        ASSERT_EQ(side->lines().size(), 1u);
        EXPECT_EQ(side->lines()[0].peopleqty, c.peopleqty);
    }
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
}

// Without an open connection the server tiles end with the channel message and write nothing.
TEST_F(ServerTiles, WithoutAConnectionTheServerTilesEndWithTheChannelMessage)
{
    runtime::sqldisconnectAll();
    const TouchResult r = touch(thobjsProfile(), u"G1"_s);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(side->writes, 0);
    EXPECT_EQ(m_ui.texts(), QStringList{kChannel});
    // thobj on the local tables runs as ever.
    EXPECT_TRUE(touch(thobjProfile(), u"G1"_s).written);

    m_ui.reset();
    auto *w = new touchkit::tslend(nullptr, 4, true);
    ASSERT_TRUE(w->open());
    EXPECT_FALSE(w->showKind(u"LD"_s));
    EXPECT_EQ(m_ui.texts(), QStringList{kChannel});
    EXPECT_TRUE(w->tile(1)->pgoodno.isEmpty());
    w->release();
}

// A thobjs touch whose parts statement fails keeps the line it made before (its key raised), the totals and the
// host's boxes as they were; a stopped server fails the touch's first statement: nothing of it written.
TEST_F(ServerTiles, AFailedStatementOfTheServerTileKeepsWhatItChangedBefore)
{
    std::unique_ptr<PgServer> own; // the server that is stopped
    std::unique_ptr<platform::SqlServerConnection> locker;
    struct Case
    {
        const char *what;
        std::function<void()> before; // after the first touch, before the failing one
        QStringList lines;
    } cases[] = {
        {"refused", [&] { serverExec(u"DROP TABLE st_bitem"_s); }, {u"1 PA 1x100  g0 "_s, u"2 G1 1x90  g0 "_s}},
        {"no answer",
         // Another workstation holds the parts locked: the statement waits past the connection's timeout.
         [&] { lockBy(locker, u"st_bitem"_s); },
         {u"1 PA 1x100  g0 "_s, u"2 G1 1x90  g0 "_s}},
        {"server stopped", [&] { ASSERT_TRUE(own->stop()); }, {u"1 PA 1x100  g0 "_s}},
    };
    setDecimals(0, 0, 0);
    mark('4', 79, u"1"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString what = QString::fromLatin1(c.what);
        if (what == u"no answer"_s) {
            runtime::Settings::instance().setMark(u'1', 84, 3, u"001"_s); // a one-second wait
            connectTo(*m_server);
        } else if (what == u"server stopped"_s) {
            QString err;
            own = PgServer::startPrivate(&err);
            ASSERT_TRUE(own) << err.toStdString();
            connectTo(*own);
        }
        side->sale = Sale{};
        m_ui.reset();
        ASSERT_TRUE(touch(thobjsProfile(), u"PA"_s).written);
        const Shown shown = side->shown;
        c.before();
        const TouchResult r = touch(thobjsProfile(), u"G1"_s);
        EXPECT_EQ(m_ui.texts(), QStringList{kChannel});
        EXPECT_EQ(lineTexts(), c.lines) << lineTexts().join(u" | ").toStdString();
        EXPECT_EQ(side->sale->imaxno, qint64(c.lines.size()));
        EXPECT_EQ(side->shown.amount, shown.amount) << "the totals are not refreshed";
        EXPECT_EQ(std::count(r.ran.begin(), r.ran.end(), int(Step::Totals)), 0);
        locker.reset();
    }
    runtime::Settings::instance().setMark(u'1', 84, 3, u"000"_s);
}

QStringList shownBoxes(touchkit::gobj *t)
{
    QStringList out;
    for (int i = 1; i <= 4; ++i)
        if (!t->box(i)->isHidden())
            out << t->box(i)->text();
    return out;
}

QStringList board(touchkit::tslend *w)
{
    QStringList out;
    for (int n = 1; n <= 4; ++n)
        if (!w->tile(n)->isHidden())
            out << shownBoxes(w->tile(n)).join(u'|') + (w->tile(n)->pgstatus ? u" free"_s : u" lent"_s);
    return out;
}

// The lending board by gobj on the local tables and by gobjs on the server shows the same tiles; gobjs reads the
// name again after a return; a lending whose goods read fails on the server ends the touch false with the tile lent,
// its values as they were.
TEST_F(ServerTiles, ALendingBoardByGobjAndByGobjsShowsTheSameTiles)
{
    auto *local = new touchkit::tslend(nullptr, 4, false);
    ASSERT_TRUE(local->open());
    ASSERT_TRUE(local->showKind(u"LD"_s));
    const QStringList expected{u"LEND01|投影機 free"_s,
                               u"LEND02|帳篷|M002/李大同|"_s + runtime::dtoc(QDate(2026, 6, 30)) + u" lent"_s};
    EXPECT_EQ(board(local), expected);
    local->release();

    // The members named as the customers.
    serverExec(u"INSERT INTO me_meb SELECT * FROM st_ctm"_s);
    auto *w = new touchkit::tslend(nullptr, 4, true);
    ASSERT_TRUE(w->open());
    ASSERT_TRUE(w->showKind(u"LD"_s));
    ASSERT_TRUE(qobject_cast<touchkit::gobjs *>(w->tile(1)));
    EXPECT_EQ(board(w), expected);

    // Returned: free, the name read again from the server's goods.
    touchkit::gobj *tent = w->tile(2);
    testsupport::Pending back =
        testsupport::whenOpen(u"retboradd"_s, [](framework::stdforms *) { testsupport::alt('O'); });
    testsupport::click(tent->touchArea());
    EXPECT_TRUE(back.ran());
    EXPECT_TRUE(tent->pgstatus);
    EXPECT_EQ(shownBoxes(tent), (QStringList{u"LEND02"_s, u"帳篷"_s}));
    EXPECT_TRUE(tent->pctmno.isEmpty());

    // Lent, and the server refuses the goods read that follows.
    touchkit::gobj *projector = w->tile(1);
    testsupport::Pending lend = testsupport::whenOpen(u"borrowadd"_s, [this](framework::stdforms *f) {
        auto *b = qobject_cast<touchkit::LendingForm *>(f);
        testsupport::retype(b->box(1)->text1(), u"M002"_s);
        testsupport::retype(b->box(3)->text1(), u"B8"_s);
        // The lending is stored; the goods read after it is refused.
        serverExec(u"ALTER TABLE st_goods DROP COLUMN goodname"_s);
        testsupport::alt('S');
    });
    EXPECT_FALSE(projector->touch());
    EXPECT_TRUE(lend.ran());
    EXPECT_TRUE(m_ui.texts().contains(kChannel)) << m_ui.texts().join(u'|').toStdString();
    EXPECT_FALSE(projector->pgstatus);
    EXPECT_TRUE(projector->pctmno.isEmpty());
    EXPECT_TRUE(projector->ptradeno.isEmpty());
    EXPECT_EQ(projector->pgoodname, u"投影機"_s);
    w->release();
}

} // namespace
} // namespace touchtest
