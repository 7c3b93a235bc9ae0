// The touch kit's server road on a real PostgreSQL: the server's tables made by the schema script and filled from
// the local fixture (the sample menu with the choices of two dishes, two books whose Big5 order is not their code
// points' order, a goods whose code holds a quote); every query of the kit giving the same rows on both roads; the
// demo host and a choice screen walked on both roads showing the same tiles; a refused statement, a stopped server
// and a server that does not answer each ending the touch with the channel message, what the touch had changed
// before staying.
#include "choicefixture.h"
#include "serverfixture.h"

#include "database/serverschema.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "framework/inputboxes.h"
#include "platform/sqlserver.h"
#include "runtime/env.h"
#include "runtime/sqlaccess.h"
#include "support/pgserver.h"
#include "support/scopedenv.h"
#include "support/servertables.h"
#include "support/whenopen.h"
#include "touchkit/choices/choicescreen.h"
#include "touchkit/choices/choicetiles.h"
#include "touchkit/menubook/menubook.h"
#include "touchkit/tables/touchdata.h"
#include "touchkit/tsorder.h"

#include <QTemporaryDir>

namespace {

using namespace touchtest;
using engine::Decimal;
using testsupport::PgServer;
using touchkit::ChoiceKind;
using touchkit::TileContainer;
using touchkit::TouchData;

const QString kChannel = u"S無法建立通道,請重新進入系統"_s;

// Every table the kit's queries read.
const char *const kTables[] = {"TSMENU", "TSMMK",  "TSMMG",  "TSMMGS",  "TSMMGT", "TSMMKT",  "TSMMGP",
                               "TSTST",  "TSTSTM", "TSTSTG", "TSTSTGI", "GOODS",  "TSGOODS", "TOUTP"};

class ServerRoadTouch : public OnServer<ChoiceTest>
{
protected:
    ServerRoadTouch() : OnServer(tableNames(kTables)) {}
    void SetUp() override
    {
        ChoiceTest::SetUp();
        // 乙 (Big5 A441) before 丁 (A442) in Big5, after it by code point (U+4E59, U+4E01).
        engine::DataSession s(db(), u"fixture"_s);
        const auto add = [&](const QString &table, const QVariantMap &values) {
            engine::TableCursor *c = s.useTable(table, table.toLower());
            QString err;
            ASSERT_TRUE(c && c->appendBlank(&err) && c->replace(values, &err)) << err.toStdString();
        };
        add(u"TSMENU"_s, {{u"tsmno"_s, u"丁"_s}, {u"tsmname"_s, u"丁單"_s}});
        add(u"TSMENU"_s, {{u"tsmno"_s, u"乙"_s}, {u"tsmname"_s, u"乙單"_s}});
        add(u"GOODS"_s, {{u"goodno"_s, u"O'B1"_s},
                         {u"gbarcode"_s, u"471'0001"_s},
                         {u"goodname"_s, u"引號品"_s},
                         {u"listprice"_s, QVariant::fromValue(Decimal::fromString(u"45.5"_s))}});
        add(u"TSGOODS"_s, {{u"goodno"_s, u"O'B1"_s}, {u"ctmno"_s, u"C'01"_s}, {u"cobmk"_s, 1}});
        add(u"TOUTP"_s, {{u"tradeno"_s, u"0000000041"_s}, {u"tradedate"_s, QDate(2026, 3, 7)}});
        s.closeAll();

        connectShared();
    }
    void setRoad(bool server) { runtime::Settings::instance().setMark(u'1', 88, 1, server ? u"1"_s : u"0"_s); }
    QString lastMessage() const { return m_ui.texts().isEmpty() ? QString() : m_ui.texts().constLast(); }
};

// --- every query, as text --------------------------------------------------------------------------------------

QString show(const Decimal &d)
{
    return d.toString();
}
QString show(int n)
{
    return QString::number(n);
}
QString show(bool b)
{
    return b ? u"true"_s : u"false"_s;
}
QString show(const QString &s)
{
    return u'[' + s + u']';
}
QString show(const touchkit::BookRow &r)
{
    return QStringList{show(r.tsmno), show(r.tsmname), show(r.tsmfont), QString::number(r.tsmcolor),
                       QString::number(r.tsmbcolor)}
        .join(u' ');
}
QString show(const touchkit::KindRow &r)
{
    return QStringList{show(r.tsmno),
                       show(r.mkdname),
                       show(r.tskfont),
                       show(r.pkno),
                       QString::number(r.tskcolor),
                       QString::number(r.tskbcolor)}
        .join(u' ');
}
QString show(const touchkit::DishRow &r)
{
    return QStringList{show(r.tsmno),
                       show(r.goodno),
                       show(r.goodname2),
                       show(r.tsgfont),
                       show(r.kpkno),
                       show(r.pkno),
                       show(r.listprice),
                       QString::number(r.tsgcolor),
                       QString::number(r.tsgbcolor)}
        .join(u' ');
}
QString show(const touchkit::KindLook &r)
{
    return QString::number(r.tskcolor) + u' ' + show(r.tskfont);
}
QString show(const touchkit::SizeRow &r)
{
    return QString::number(r.pkno) + u' ' + show(r.sizename) + u' ' + show(r.listprice);
}
QString show(const touchkit::ChoiceSetRow &r)
{
    return show(r.gtstno) + u' ' + show(r.caption);
}
QString show(const touchkit::ItemLimits &r)
{
    return u"%1/%2/%3"_s.arg(r.oneflag).arg(r.maxflag).arg(r.qtyflag);
}
QString show(const touchkit::ChoiceItemRow &r)
{
    return QStringList{show(r.gtstno),
                       show(r.caption),
                       show(r.gfontname),
                       QString::number(r.pkno),
                       show(r.addprice),
                       show(r.limits),
                       QString::number(r.bbackcolor),
                       QString::number(r.gfontcolor)}
        .join(u' ');
}
QString show(const touchkit::GroupRule &r)
{
    return QString::number(r.addmark) + u' ' + show(r.taddpri);
}
QString show(const touchkit::TouchGoods &g)
{
    QStringList out{show(g.goodno),    show(g.gbarcode), show(g.goodname), show(g.kindno),   show(g.photopath),
                    show(g.listprice), show(g.discrate), show(g.cost),     show(g.scost),    show(g.quantity),
                    show(g.safeqty),   show(g.stopmark), show(g.ctmno),    show(g.btradeno), show(g.limitprice),
                    show(g.stax),      show(g.pointqty), show(g.cobmk),    show(g.notaxmk),  show(g.staxmk),
                    show(g.shmark),    show(g.zmark),    show(g.prmark),   show(g.peoplemk), show(g.pgmark),
                    show(g.pointtype)};
    for (const auto *list : {&g.listprices6to9, &g.maxqty, &g.mprice})
        for (const Decimal &d : *list)
            out << show(d);
    return out.join(u' ');
}
template <typename T> QString show(const std::vector<T> &rows)
{
    QStringList out;
    for (const T &r : rows)
        out << show(r);
    return u'{' + out.join(u" | "_s) + u'}';
}
template <typename T> QString show(const std::optional<T> &v)
{
    return v ? show(*v) : u"none"_s;
}

// Every query of the kit over the fixture, each as "query: rows"; a failure as "query: failed <error>".
QStringList everyQuery(TouchData &d)
{
    QStringList out;
    QString error;
    const auto put = [&](const char *query, const auto &result) {
        out << QString::fromLatin1(query) + u": "_s + show(result) +
                   (error.isEmpty() ? QString() : u" failed "_s + error);
        error.clear();
    };
    const touchkit::ChoiceDish dish1{u"A"_s, 1, 1, u"0"_s}, dish2{u"A"_s, 1, 2, u"0"_s}, kindSets{u"A"_s, 1, 1, u"1"_s};
    put("countBooks", d.countBooks(&error));
    put("books", d.books(0, 100, &error));
    put("books page 2", d.books(2, 2, &error));
    put("countKinds", d.countKinds(u"A"_s, &error));
    put("kinds", d.kinds(u"A"_s, 0, 8, &error));
    put("kinds page 2", d.kinds(u"A"_s, 8, 8, &error));
    put("kindLook", d.kindLook(u"A"_s, 1, &error));
    put("kindLook none", d.kindLook(u"Z"_s, 1, &error));
    put("countDishes", d.countDishes(u"A"_s, 1, &error));
    for (int offset : {0, 8, 16})
        put("dishes", d.dishes(u"A"_s, 1, offset, 8, &error));
    put("dishes kind 2", d.dishes(u"A"_s, 2, 0, 8, &error));
    put("goodsListPrices",
        d.goodsListPrices({u"TSG001"_s, u"TSGNONE"_s, u"O'B1  "_s, u"TSG017"_s, u"TSG001"_s, u"TSG00"_s}, &error));
    put("goodsListPrices none", d.goodsListPrices({}, &error));
    for (const QString &code : {u"TSG003"_s, u"O'B1"_s, u"471'0001"_s, u"O'B"_s, u"x' OR '1'='1"_s})
        put("goods", d.goods(code, &error));
    put("sizes", d.sizes(dish1, &error));
    put("countChoiceSets seasoning", d.countChoiceSets(ChoiceKind::Seasoning, dish1, &error));
    put("countChoiceSets combo", d.countChoiceSets(ChoiceKind::Combo, dish2, &error));
    put("choiceSets seasoning", d.choiceSets(ChoiceKind::Seasoning, dish1, 0, 4, &error));
    put("choiceSets seasoning page 2", d.choiceSets(ChoiceKind::Seasoning, dish1, 4, 4, &error));
    put("choiceSets seasoning all", d.choiceSets(ChoiceKind::Seasoning, dish1, 0, -1, &error));
    put("choiceSets of the kind", d.choiceSets(ChoiceKind::Seasoning, kindSets, 0, -1, &error));
    put("choiceSets combo", d.choiceSets(ChoiceKind::Combo, dish2, 0, 4, &error));
    put("countChoiceItems", d.countChoiceItems(ChoiceKind::Seasoning, u"S1"_s, &error));
    put("choiceItems", d.choiceItems(ChoiceKind::Seasoning, u"S1"_s, 0, 4, &error));
    put("choiceItems page 3", d.choiceItems(ChoiceKind::Seasoning, u"S1"_s, 8, 4, &error));
    put("choiceItems combo", d.choiceItems(ChoiceKind::Combo, u"G1"_s, 0, 4, &error));
    put("itemLimits", d.itemLimits(ChoiceKind::Seasoning, u"S1"_s, 1, &error));
    put("itemLimits combo", d.itemLimits(ChoiceKind::Combo, u"G1"_s, 1, &error));
    put("itemLimits none", d.itemLimits(ChoiceKind::Combo, u"G1"_s, 9, &error));
    put("dishChoiceItems seasoning", d.dishChoiceItems(ChoiceKind::Seasoning, dish1, &error));
    put("dishChoiceItems combo", d.dishChoiceItems(ChoiceKind::Combo, dish2, &error));
    put("groupRule", d.groupRule(u"G2"_s, &error));
    put("groupRule none", d.groupRule(u"G9"_s, &error));
    put("nextOrderNumber", d.nextOrderNumber(&error));
    put("menuIsEmpty", d.menuIsEmpty(&error));
    return out;
}

TEST_F(ServerRoadTouch, EveryQueryGivesTheSameRowsOnBothRoads)
{
    TouchData data(db());
    const QStringList local = everyQuery(data);
    data.setServerRoad(true);
    const QStringList server = everyQuery(data);
    ASSERT_EQ(local.size(), server.size());
    for (int i = 0; i < local.size(); ++i)
        EXPECT_EQ(server.at(i).toStdString(), local.at(i).toStdString());

    // What the roads agree on: the books in Big5 order, a typed code with a quote found as typed (and a code that
    // would be SQL if it were pasted into the statement found nowhere), every padded key meeting its rows.
    data.setServerRoad(true);
    const auto books = data.books(0, 100);
    ASSERT_TRUE(books);
    QStringList codes;
    for (const touchkit::BookRow &b : *books)
        codes << b.tsmno.trimmed();
    EXPECT_EQ(codes, (QStringList{u"A"_s, u"B"_s, u"C"_s, u"乙"_s, u"丁"_s}));
    EXPECT_EQ(books->front().tsmno, u"A         "_s) << "codes as wide as the local field";
    const auto quoted = data.goods(u"O'B1"_s);
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->goodname.trimmed(), u"引號品"_s);
    EXPECT_EQ(quoted->ctmno.trimmed(), u"C'01"_s);
    EXPECT_EQ(quoted->listprice, Decimal::fromString(u"45.5"_s));
    QString error;
    EXPECT_FALSE(data.goods(u"x' OR '1'='1"_s, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(data.countDishes(u"A"_s, 1), 17);
    EXPECT_EQ(data.nextOrderNumber(), u"0000000042"_s);
    const auto items = data.dishChoiceItems(ChoiceKind::Combo, {u"A"_s, 1, 2, u"0"_s});
    ASSERT_TRUE(items);
    EXPECT_EQ(items->size(), 4u);
}

// --- the windows on both roads ----------------------------------------------------------------------------------

// What the demo host shows: each container's captions, the page state, the first dish tile's price.
QString screen(touchkit::tsorder &w)
{
    QStringList out;
    for (const char *name : {"menuctn", "kindctn", "goodctn"})
        out << shownCaptions(w.container(QString::fromLatin1(name))).join(u',');
    out << u"%1 %2 %3 %4 %5 %6"_s.arg(w.ptsmenuno, QString::number(w.ptskno), QString::number(w.ptsgno))
               .arg(w.ptskpage)
               .arg(w.ptsgpage)
               .arg(w.ptsgpagen);
    out << qobject_cast<touchkit::gmenubtn *>(w.container(u"goodctn"_s)->tile(1))->gprice()->text();
    return out.join(u" / "_s);
}

TEST_F(ServerRoadTouch, TheMenuBookAndAChoiceScreenShowTheSameTilesOnBothRoads)
{
    framework::registerWindow(u"tsbomadd1"_s, [] { return new touchkit::tsbomadd1(false, {5, 5, 5}); });
    std::vector<QStringList> walks;
    for (const bool server : {false, true}) {
        setRoad(server);
        auto *w = new touchkit::tsorder;
        ASSERT_TRUE(w->open());
        EXPECT_EQ(w->psqlquery, server);
        QStringList seen{screen(*w)};
        const auto point = [&](const char *name) {
            return qobject_cast<touchkit::pointbtn *>(w->container(QString::fromLatin1(name))->point1());
        };
        testsupport::click(point("kindctn")->nextbtn());
        seen << screen(*w);
        testsupport::click(point("goodctn")->nextbtn());
        testsupport::click(point("goodctn")->nextbtn());
        seen << screen(*w);
        testsupport::click(point("kindctn")->backbtn());
        touchTile(w->container(u"kindctn"_s)->tile(2));
        seen << screen(*w);
        for (int book : {2, 4, 1}) {
            touchTile(w->container(u"menuctn"_s)->tile(book));
            seen << screen(*w);
        }
        // The seasoning screen of dish 1: its size, set and item rows as they open.
        testsupport::Pending shown = testsupport::whenOpen(u"tsbomadd1"_s, [&](framework::stdforms *f) {
            auto *s = qobject_cast<touchkit::ChoiceScreen *>(f);
            ASSERT_TRUE(s);
            EXPECT_EQ(s->psqlquery, server);
            for (const char *row : {"menuctn", "menuctno", "menuctnoi"})
                seen << shownCaptions(s->container(QString::fromLatin1(row))).join(u',');
            seen << qobject_cast<touchkit::gmenubtns *>(s->container(u"menuctnoi"_s)->tile(1))->gprice()->text();
            testsupport::click(s->cancelButton());
        });
        touchkit::ChoiceScreenCall call;
        call.dish = {u"A"_s, 1, 1, u"0"_s};
        EXPECT_FALSE(touchkit::callChoiceScreen(u"tsbomadd1"_s, call, {}, w));
        EXPECT_TRUE(shown.ran());
        w->release();
        walks.push_back(seen);
    }
    EXPECT_EQ(walks[1], walks[0]);
    EXPECT_TRUE(walks[0].at(4).startsWith(u"中餐,西餐,飲料,乙單,丁單 / 主餐 / "_s)) << walks[0].at(4).toStdString();
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'\n').toStdString();
}

// --- failures ---------------------------------------------------------------------------------------------------

// A touch on book B: its kinds are read, then its dishes. The server fails at one of the two: the channel message,
// a false result, the book already current and what was filled before the failure still shown.
TEST_F(ServerRoadTouch, AFailedServerStatementEndsTheTouchWithTheMessageAndKeepsWhatItChanged)
{
    std::unique_ptr<PgServer> own; // the server that is stopped
    std::unique_ptr<platform::SqlServerConnection> locker;
    struct Case
    {
        const char *what;
        std::function<void()> before; // after the first fill, before the touch
        QStringList kindsShown;       // after the failed touch
    };
    const Case cases[] = {
        {"refused", [&] { serverExec(u"DROP TABLE ts_tsmmg"_s); }, {u"主餐"_s}},
        {"no answer",
         // Another workstation holds the dishes locked: the statement waits past the connection's timeout.
         [&] { lockBy(locker, u"ts_tsmmg"_s); },
         {u"主餐"_s}},
        {"server stopped", [&] { ASSERT_TRUE(own->stop()); }, {}},
    };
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
        setRoad(true);
        m_ui.reset();
        auto *w = new touchkit::tsorder;
        ASSERT_TRUE(w->open());
        ASSERT_EQ(shownCaptions(w->container(u"menuctn"_s)).size(), 5);
        c.before();
        auto *bookB = qobject_cast<touchkit::mmenubtn *>(w->container(u"menuctn"_s)->tile(2));
        touchTile(bookB);
        EXPECT_EQ(m_ui.texts(), QStringList{kChannel});
        EXPECT_EQ(w->ptsmenuno.trimmed(), u"B"_s);
        EXPECT_EQ(shownCaptions(w->container(u"kindctn"_s)), c.kindsShown);
        EXPECT_TRUE(shownCaptions(w->container(u"goodctn"_s)).isEmpty());
        EXPECT_EQ(shownCaptions(w->container(u"menuctn"_s)).size(), 5) << "the books stay";
        EXPECT_FALSE(touchkit::touchMenu(*w, *bookB));
        EXPECT_EQ(m_ui.texts().size(), 2);
        w->release();
        locker.reset();
    }
    runtime::Settings::instance().setMark(u'1', 84, 3, u"000"_s);
}

// No open connection on the server road is a failure like any other; the local road never asks for one.
TEST_F(ServerRoadTouch, WithoutAConnectionTheServerRoadFailsAndTheLocalRoadRuns)
{
    runtime::sqldisconnectAll();
    TouchData data(db());
    QString error;
    EXPECT_EQ(data.countBooks(&error), 5);
    EXPECT_TRUE(error.isEmpty());
    data.setServerRoad(true);
    EXPECT_FALSE(data.countBooks(&error));
    EXPECT_EQ(error, TouchData::serverFailureMessage());
    EXPECT_FALSE(touchkit::queryFailed(error));
    EXPECT_EQ(lastMessage(), kChannel);
    EXPECT_FALSE(touchkit::queryFailed(u"資料表損壞"_s));
    EXPECT_EQ(lastMessage(), u"W資料表損壞"_s);
}

} // namespace
