// The lending board on the run's PostgreSQL: gobjs names its members from the server's members me_meb where gobj
// keeps the customer master; a lending and a return by gobjs, typed into borrowadd and retboradd by keys, leave the
// server's rows and the tile as gobj leaves the local ones (and nothing local); an item another workstation lent
// meanwhile and a statement the server refuses keep every entry of the form, store nothing and leave the tile's
// state as it was.
#include "serverfixture.h"
#include "touchfixture.h"

#include "framework/inputboxes.h"
#include "runtime/dates.h"
#include "support/keyboard.h"
#include "support/whenopen.h"
#include "touchkit/lending/gobj.h"
#include "touchkit/lending/lendingforms.h"
#include "touchkit/lending/tslend.h"

namespace {

using namespace touchtest;
using touchkit::gobj;
using touchkit::LendingForm;
using touchkit::tslend;

const QString kChannel = u"S無法建立通道,請重新進入系統"_s;
const char *const kTables[] = {"GOODS", "TSGOODS", "CTM"};

class ServerLending : public OnServer<TouchTest>
{
protected:
    ServerLending() : OnServer(tableNames(kTables)) {}
    void SetUp() override
    {
        TouchTest::SetUp();
        exec(u"INSERT INTO GOODS (goodno, goodname, kindno) VALUES ('LEND01', '投影機', 'LD'), "
             "('LEND02', '帳篷', 'LD'), ('LEND03', '音響', 'LD')"_s);
        exec(u"INSERT INTO CTM (ctmno, ctmname) VALUES ('M001', '王小明'), ('M002', '李大同'), ('M003', '張三')"_s);
        exec(u"INSERT INTO TSGOODS (goodno, ctmno, btradeno, bedate) VALUES ('LEND02', 'M002', 'B7', '2026-06-30')"_s);
        connectShared();
    }
    // The board of the kind LD: gobj tiles on the host's road, or gobjs tiles on the server.
    tslend *board(bool serverTiles, bool hostOnServer = false)
    {
        auto *w = new tslend(nullptr, 4, serverTiles);
        w->psqlquery = hostOnServer;
        EXPECT_TRUE(w->open());
        EXPECT_TRUE(w->showKind(u"LD"_s));
        return w;
    }
    static QString shown(gobj *t)
    {
        QStringList out;
        for (int i = 1; i <= 4; ++i)
            if (!t->box(i)->isHidden())
                out << t->box(i)->text();
        return out.join(u'|') + (t->pgstatus ? u" free"_s : u" lent"_s);
    }
    // borrowadd answered as the clerk does: member, date and document typed box by box, stored by Alt+S; `then` runs
    // after it while the form may still be open.
    static testsupport::Pending lendTo(const QString &member, const QString &document,
                                       std::function<void(LendingForm *)> before = {},
                                       std::function<void(LendingForm *)> then = {})
    {
        return testsupport::whenOpen(u"borrowadd"_s, [=](framework::stdforms *f) {
            auto *b = qobject_cast<LendingForm *>(f);
            EXPECT_TRUE(testsupport::waitForFocus(u"getkey1"_s));
            testsupport::retype(b->box(1)->text1(), member);
            testsupport::retype(b->box(2)->text1(), u"01151231"_s);
            testsupport::retype(b->box(3)->text1(), document);
            if (before)
                before(b);
            testsupport::alt('S');
            if (then)
                then(b);
        });
    }
    // The lending fields of every TSGOODS row by goods code, locally and on the server, in one shape.
    QStringList localRows()
    {
        QStringList out;
        for (const char *g : {"LEND01", "LEND02", "LEND03"}) {
            const QVariant v = db().scalar(
                u"SELECT goodno || '|' || ctmno || '|' || btradeno || '|' || bedate FROM TSGOODS WHERE goodno = ?"_s,
                {QString::fromLatin1(g)});
            if (v.isValid())
                out << v.toString();
        }
        return out;
    }
    QStringList serverRows()
    {
        runtime::SqlRows rows;
        EXPECT_TRUE(runtime::sqlConnection(runtime::currentSqlHandle())
                        ->run(u"SELECT rtrim(goodno) || '|' || rtrim(ctmno) || '|' || rtrim(btradeno) || '|' || "
                              "coalesce(bedate::text, '') FROM ts_tsgoods ORDER BY goodno"_s,
                              {}, &rows));
        QStringList out;
        for (const auto &r : rows.rows)
            out << r.front().toString();
        return out;
    }
};

// gobj names a member from the customer master (on either road of its host), gobjs from the server's members: a
// member whose names differ there shows its own name on each board and after a lending; a member without a row of
// the members is blank on gobjs.
TEST_F(ServerLending, TheServerTilesNameTheMembersFromTheMembers)
{
    serverExec(u"INSERT INTO me_meb (ctmno, ctmname) VALUES ('M001', '王會員'), ('M002', '李會員')"_s);
    const QString until = runtime::dtoc(QDate(2026, 6, 30));
    for (const bool hostOnServer : {false, true}) {
        std::unique_ptr<tslend> local(board(false, hostOnServer));
        EXPECT_EQ(shown(local->tile(2)), u"LEND02|帳篷|M002/李大同|"_s + until + u" lent"_s);
    }
    std::unique_ptr<tslend> w(board(true));
    EXPECT_EQ(shown(w->tile(2)), u"LEND02|帳篷|M002/李會員|"_s + until + u" lent"_s);

    const QString lentUntil = runtime::dtoc(QDate(2026, 12, 31));
    testsupport::Pending toMember = lendTo(u"M001"_s, u"B1"_s);
    testsupport::click(w->tile(1)->touchArea());
    EXPECT_TRUE(toMember.ran());
    EXPECT_EQ(shown(w->tile(1)), u"LEND01|投影機|M001/王會員|"_s + lentUntil + u" lent"_s);
    testsupport::Pending toCustomer = lendTo(u"M003"_s, u"B2"_s);
    testsupport::click(w->tile(3)->touchArea());
    EXPECT_TRUE(toCustomer.ran());
    EXPECT_EQ(shown(w->tile(3)), u"LEND03|音響|M003/|"_s + lentUntil + u" lent"_s);
    w.reset();

    std::unique_ptr<tslend> again(board(false));
    testsupport::Pending locally =
        testsupport::whenOpen(u"retboradd"_s, [](framework::stdforms *) { testsupport::alt('O'); });
    testsupport::click(again->tile(2)->touchArea());
    EXPECT_TRUE(locally.ran());
    testsupport::Pending byGobj = lendTo(u"M001"_s, u"B3"_s);
    testsupport::click(again->tile(2)->touchArea());
    EXPECT_TRUE(byGobj.ran());
    EXPECT_EQ(shown(again->tile(2)), u"LEND02|帳篷|M001/王小明|"_s + lentUntil + u" lent"_s);
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
}

// The same lending and return typed on both boards: gobj stores into the local TSGOODS, gobjs into the server's, by
// the same fields and to the same rows (a row added for the goods that had none); the gobjs walk leaves the local
// rows alone, and its tiles end as gobj's do but for the name gobjs reads again after a return.
TEST_F(ServerLending, ALendingAndAReturnByGobjsStoreOnTheServerAsGobjLocally)
{
    serverExec(u"INSERT INTO me_meb SELECT * FROM st_ctm"_s);
    const QStringList before = localRows();
    const auto walk = [&](bool serverTiles) {
        std::unique_ptr<tslend> w(board(serverTiles));
        QStringList tiles;
        testsupport::Pending lend = lendTo(u"M001"_s, u"B000000001"_s);
        testsupport::click(w->tile(1)->touchArea());
        EXPECT_TRUE(lend.ran());
        tiles << shown(w->tile(1));
        testsupport::Pending back = testsupport::whenOpen(u"retboradd"_s, [](framework::stdforms *f) {
            auto *r = qobject_cast<LendingForm *>(f);
            EXPECT_EQ(r->box(2)->value(), u"M002"_s);
            EXPECT_EQ(r->box(3)->value(), u"B7"_s);
            testsupport::alt('O');
        });
        testsupport::click(w->tile(2)->touchArea());
        EXPECT_TRUE(back.ran());
        tiles << shown(w->tile(2));
        return tiles;
    };
    const QStringList local = walk(false);
    const QStringList lent{u"LEND01|M001|B000000001|2026-12-31"_s, u"LEND02|||"_s};
    EXPECT_EQ(localRows(), lent);
    const QString lentTile = u"LEND01|投影機|M001/王小明|"_s + runtime::dtoc(QDate(2026, 12, 31)) + u" lent"_s;
    EXPECT_EQ(local, (QStringList{lentTile, u"LEND02| free"_s}));

    exec(u"DELETE FROM TSGOODS"_s);
    exec(u"INSERT INTO TSGOODS (goodno, ctmno, btradeno, bedate) VALUES ('LEND02', 'M002', 'B7', '2026-06-30')"_s);
    ASSERT_EQ(localRows(), before);
    EXPECT_EQ(walk(true), (QStringList{lentTile, u"LEND02|帳篷 free"_s}));
    EXPECT_EQ(serverRows(), lent);
    EXPECT_EQ(localRows(), before) << "nothing local written by gobjs";
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
}

// An item another workstation lent on the server while the form was open, a lending and a return the server
// refuses: the message, every entry of the form kept, nothing stored, the tile as it was; the lending stored once the
// server takes it.
TEST_F(ServerLending, RefusedLendingsKeepTheFormAndStoreNothing)
{
    std::unique_ptr<tslend> w(board(true));
    const QStringList rows = serverRows();

    testsupport::Pending meanwhile = lendTo(
        u"M001"_s, u"B1"_s,
        [this](LendingForm *) {
            serverExec(u"INSERT INTO ts_tsgoods (goodno, ctmno, btradeno) VALUES ('LEND01', 'M003', 'X9')"_s);
        },
        [this](LendingForm *b) {
            EXPECT_EQ(m_ui.texts(), QStringList{u"W此物品已借給會員 M003,請重新整理"_s});
            EXPECT_TRUE(b->isOpen());
            EXPECT_EQ(b->box(1)->value(), u"M001"_s);
            EXPECT_EQ(b->box(3)->value(), u"B1"_s);
            testsupport::alt('U');
        });
    testsupport::click(w->tile(1)->touchArea());
    EXPECT_TRUE(meanwhile.ran());
    EXPECT_TRUE(w->tile(1)->pgstatus);
    EXPECT_EQ(serverRows(), QStringList{u"LEND01|M003|X9|"_s} + rows);

    m_ui.reset();
    serverExec(u"ALTER TABLE ts_tsgoods ADD CONSTRAINT refused CHECK (btradeno <> 'B8')"_s);
    testsupport::Pending refused = lendTo(u"M001"_s, u"B8"_s, {}, [this](LendingForm *b) {
        EXPECT_EQ(m_ui.texts(), QStringList{kChannel});
        EXPECT_TRUE(b->isOpen());
        EXPECT_EQ(b->box(1)->value(), u"M001"_s);
        EXPECT_EQ(runtime::ctod(b->box(2)->value()), QDate(2026, 12, 31));
        EXPECT_EQ(b->box(3)->value(), u"B8"_s);
        // Taken on the next try once the server allows it.
        serverExec(u"ALTER TABLE ts_tsgoods DROP CONSTRAINT refused"_s);
        testsupport::alt('S');
    });
    testsupport::click(w->tile(3)->touchArea());
    EXPECT_TRUE(refused.ran());
    EXPECT_FALSE(w->tile(3)->pgstatus);
    EXPECT_EQ(serverRows().constLast(), u"LEND03|M001|B8|2026-12-31"_s);

    m_ui.reset();
    serverExec(u"ALTER TABLE ts_tsgoods ADD CONSTRAINT refused CHECK (btradeno <> '')"_s);
    const QStringList lent = serverRows();
    testsupport::Pending back = testsupport::whenOpen(u"retboradd"_s, [this](framework::stdforms *f) {
        testsupport::alt('O');
        EXPECT_EQ(m_ui.texts(), QStringList{kChannel});
        EXPECT_TRUE(f->isOpen());
        testsupport::alt('C');
    });
    testsupport::click(w->tile(2)->touchArea());
    EXPECT_TRUE(back.ran());
    EXPECT_FALSE(w->tile(2)->pgstatus);
    EXPECT_EQ(shown(w->tile(2)), u"LEND02|帳篷|M002/|"_s + runtime::dtoc(QDate(2026, 6, 30)) + u" lent"_s);
    EXPECT_EQ(serverRows(), lent);
}

} // namespace
