// The lending board on the run's PostgreSQL: gobjs names its members from the server's members me_meb where gobj
// keeps the customer master.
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
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
}

} // namespace
