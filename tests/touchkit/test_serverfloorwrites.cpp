// The floor commands' writes on the server road, on a real PostgreSQL: each command (clearing, reserving, merging,
// moving, splitting and undoing it, the merged tables brought in line, the tile over area rows' move, the settings
// mode's save) driven by touches on both roads from the same rows, leaving the same rows; a statement the server
// refuses in the middle of a command leaving every row as it was with the channel message, a false result and the
// timer stopped; a table taken by another station before the write refused; no connection writing nothing anywhere.
#include "floorfixture.h"
#include "serverfixture.h"

#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"
#include "touchkit/floor/floorcommands.h"

#include <cctype>
#include <functional>

namespace {

using namespace touchtest;
using touchkit::SplitPiece;
using touchkit::tsfloor;

const QString kChannel = u"S無法建立通道,請重新進入系統"_s;
const char *const kTables[] = {"TSTABLE", "TSAREA", "PSUSERMARK", "TOUTP", "SALES"};

SplitPiece piece(const QString &number, int left)
{
    SplitPiece p;
    p.tableno = number;
    p.left = engine::Decimal::fromInt(left);
    p.top = engine::Decimal::fromInt(200);
    p.width = engine::Decimal::fromInt(40);
    p.height = engine::Decimal::fromInt(50);
    p.seats = 2;
    p.usetime = 120;
    return p;
}

// A value as both roads' rows compare: texts without trailing blanks, numbers at one scale.
QString canonical(const QVariant &v)
{
    if (v.typeId() != QMetaType::QString)
        if (const auto d = engine::toDecimal(v))
            return d->toString(6);
    return v.toString().trimmed();
}

class ServerFloorWrites : public OnServer<FloorTest>
{
protected:
    ServerFloorWrites() : OnServer(tableNames(kTables)) {}

    // The rows of the fixture every case starts from: A1 dining with its order, A3 and A7 merged into A1 (A1 the
    // main table, holding another station's stale mark), A10 reserved, B1 dining with its order, B3 and AB50 free;
    // the server's tables copied from them, the floor of one row per area with its own copy.
    void SetUp() override
    {
        OnServer::SetUp();
        setTable(u"A"_s, u"A1"_s,
                 u"nowcond = ?, intime = '10:00', inpeople = 4, tamount = 10000000, prncond = 1, usetime = 120, "
                 "tablebind = 1, opmark = 1, opuser = 'OLD'"_s,
                 {u"用餐中"_s});
        setTable(u"A"_s, u"A3"_s, u"tablebind = 1, btableno = 'A1'"_s, {});
        setTable(u"A"_s, u"A7"_s, u"tablebind = 1, btableno = 'A1'"_s, {});
        setTable(u"A"_s, u"A10"_s, u"nowcond = ?"_s, {u"保留中"_s});
        setTable(u"B"_s, u"B1"_s, u"intime = '11:00', inpeople = 3, tamount = 4500000"_s, {});
        addOrder(u"0000000001"_s, u"A1"_s);
        addOrder(u"0000000002"_s, u"B1"_s);
        connectShared();
        serverExec(u"INSERT INTO ts_tstable SELECT * FROM st_tstable"_s);
        serverExec(u"CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
                   "$$ BEGIN RAISE EXCEPTION 'refused by the test'; END $$"_s);
    }
    static runtime::SqlConnection *connection() { return runtime::sqlConnection(runtime::currentSqlHandle()); }

    // Every row of the floor's tables, one a line in one order: TSTABLE (or the server's table of area rows),
    // TSAREA, TOUTP.
    std::string rowsOf(bool server, bool areaRows = false)
    {
        QStringList out;
        const struct
        {
            const char *table, *server, *order;
        } tables[] = {{"TSTABLE", areaRows ? "ts_tstable" : "st_tstable", "areano, pkno, tableno"},
                      {"TSAREA", "st_tsarea", "areano"},
                      {"TOUTP", "st_toutp", "tradeno"}};
        for (const auto &t : tables) {
            // Of the orders, the table each stands at.
            QStringList fields{u"tradeno"_s, u"deskno"_s};
            if (qstrcmp(t.table, "TOUTP") != 0) {
                fields.clear();
                for (const engine::FieldDef &f : db().table(QString::fromLatin1(t.table))->fields)
                    fields << f.name;
            }
            const QString order = u"ORDER BY "_s + QString::fromLatin1(t.order);
            std::vector<QVariantList> rows;
            if (server) {
                runtime::SqlRows got;
                const QString sql =
                    u"SELECT %1 FROM %2 %3"_s.arg(fields.join(u", "_s), QString::fromLatin1(t.server), order);
                EXPECT_TRUE(connection()->run(sql, {}, &got)) << connection()->lastError().toStdString();
                for (const auto &r : got.rows)
                    rows.emplace_back(r.begin(), r.end());
            } else {
                QString err;
                rows = database::rules::detail::selectRows(db(), QString::fromLatin1(t.table), fields, order, {}, &err)
                           .value_or(std::vector<QVariantList>{});
            }
            for (const QVariantList &r : rows) {
                QStringList values;
                for (const QVariant &v : r)
                    values << canonical(v);
                out << QString::fromLatin1(t.table) + u": "_s + values.join(u'|');
            }
        }
        return out.join(u'\n').toStdString();
    }

    AnsweredFloor *openOn(bool server, tsfloor::Tiles tiles = tsfloor::Tiles::Tables)
    {
        auto *w = new AnsweredFloor(nullptr, tiles);
        w->psqlquery = server;
        EXPECT_TRUE(w->open());
        w->dialog = [](const QString &name, const QVariantList &args) -> std::optional<QString> {
            // The table splits into its own piece and two more.
            if (name == u"sptable"_s) {
                const QString mother = args.value(0).toString();
                return touchkit::splitReply(
                    {piece(mother, 300), piece(mother + u"-1"_s, 345), piece(mother + u"-2"_s, 390)});
            }
            return QString();
        };
        return w;
    }
    // A trigger refusing the statements `event` (UPDATE, INSERT, DELETE) of the server table on the rows `when`.
    void refuseOn(const QString &table, const QString &event, const QString &when)
    {
        serverExec(u"CREATE TRIGGER refuse BEFORE %1 ON %2 FOR EACH ROW WHEN (%3) EXECUTE FUNCTION refuse()"_s.arg(
            event, table, when));
    }
};

// The last touch of a command, by a FloorCommands over the host as the host's tiles run it: its result.
bool touched(AnsweredFloor *w, int key, tsfloor::Tiles tiles)
{
    touchkit::FloorCommands commands(*w);
    touchkit::TableTile *t = w->tile(key);
    EXPECT_TRUE(t) << key;
    return t && (tiles == tsfloor::Tiles::AreaRows ? commands.touchAreaRow(*t) : commands.touch(*t));
}

// A command as a clerk gives it, from the fixture's rows: its touches up to the last step, and the last step (a
// touch, the host's action on the selection, the settings save) giving its result.
struct Command
{
    const char *name;
    std::function<void(AnsweredFloor *, testsupport::FakeMessageUi &)> before;
    std::function<bool(AnsweredFloor *)> last;
    // For the refused statement: the server table, the statement and the rows the trigger refuses, met after the
    // command has written something else.
    const char *table, *event, *when;
    tsfloor::Tiles tiles = tsfloor::Tiles::Tables;
    bool stopsTimer = true; // a touch of the ordering mode stops it; the settings mode's save does not
};

using Ui = testsupport::FakeMessageUi;

// The clerk's touches: a table's tile, a command button, an area button.
void tap(AnsweredFloor *w, int key)
{
    if (touchkit::TableTile *t = w->tile(key))
        testsupport::click(t->execbtn());
    else
        ADD_FAILURE() << "Tablebtn" << key;
}
void pick(AnsweredFloor *w, int command)
{
    testsupport::click(w->commandButton(command));
}
void area(AnsweredFloor *w, const char16_t *code)
{
    testsupport::click(w->areaButton(QString::fromUtf16(code)));
}
QLineEdit *settingsBox(tsfloor *w, int n)
{
    return w->findChild<framework::getkey *>(u"getkey%1"_s.arg(n))->text1();
}
bool acted(AnsweredFloor *w)
{
    return w->actOnSelection();
}
std::function<bool(AnsweredFloor *)> touching(int key, tsfloor::Tiles tiles = tsfloor::Tiles::Tables)
{
    return [key, tiles](AnsweredFloor *w) { return touched(w, key, tiles); };
}

const Command kCommands[] = {
    {"clearing the merge",
     [](AnsweredFloor *w, Ui &) {
         pick(w, 1);
         tap(w, 1);
     },
     acted, "st_toutp", "UPDATE", "true"},
    {"reserving",
     [](AnsweredFloor *w, Ui &) {
         pick(w, 2);
         tap(w, 7);
         tap(w, 3);
     },
     acted, "st_tstable", "UPDATE", "NEW.tableno = 'A3'"},
    {"merging for checkout",
     [](AnsweredFloor *w, Ui &) {
         area(w, u"B");
         pick(w, 6);
         tap(w, 1);
         tap(w, 3);
     },
     acted, "st_tstable", "UPDATE", "NEW.tableno = 'B3'"},
    {"moving B1 to AB50",
     [](AnsweredFloor *w, Ui &ui) {
         area(w, u"B");
         pick(w, 3);
         tap(w, 1);
         area(w, u"AB");
         ui.answer({runtime::AnswerYes});
     },
     touching(50), "st_tstable", "UPDATE", "NEW.tableno = 'AB50'"},
    {"splitting AB50",
     [](AnsweredFloor *w, Ui &) {
         area(w, u"AB");
         pick(w, 4);
     },
     touching(50), "st_tsarea", "UPDATE", "true"},
    {"splitting B3 and undoing it",
     [](AnsweredFloor *w, Ui &ui) {
         area(w, u"B");
         pick(w, 4);
         tap(w, 3);
         pick(w, 4);
         ui.answer({runtime::AnswerYes});
     },
     touching(3), "st_tstable", "DELETE", "OLD.tableno = 'B3-1'"},
    {"the merged tables brought in line", [](AnsweredFloor *w, Ui &) { pick(w, 0); }, touching(1), "st_tstable",
     "UPDATE", "NEW.tableno = 'A7'"},
    {"moving B1 to B3 over area rows",
     [](AnsweredFloor *w, Ui &ui) {
         area(w, u"B");
         pick(w, 3);
         tap(w, 1);
         ui.answer({runtime::AnswerYes});
     },
     touching(3, tsfloor::Tiles::AreaRows), "ts_tstable", "UPDATE", "NEW.tableno = 'B3'", tsfloor::Tiles::AreaRows},
    {"the settings mode's save",
     [](AnsweredFloor *w, Ui &) {
         testsupport::click(w->findChild<framework::scmdbtn *>(u"setbtn"_s));
         tap(w, 7);
         testsupport::retype(settingsBox(w, 10), u"333"_s);
         testsupport::retype(settingsBox(w, 8), u"包廂"_s);
     },
     [](AnsweredFloor *w) { return w->saveSettings(); }, "st_tstable", "UPDATE", "true", tsfloor::Tiles::Tables, false},
};

void PrintTo(const Command &c, std::ostream *out)
{
    *out << c.name;
}

class EachCommand : public ServerFloorWrites, public ::testing::WithParamInterface<Command>
{
protected:
    bool areaRows() const { return GetParam().tiles == tsfloor::Tiles::AreaRows; }
    std::unique_ptr<AnsweredFloor> before(bool server)
    {
        std::unique_ptr<AnsweredFloor> w(openOn(server, GetParam().tiles));
        GetParam().before(w.get(), m_ui);
        return w;
    }
};

TEST_P(EachCommand, LeavesTheSameRowsOnBothRoads)
{
    const std::string start = rowsOf(false);
    ASSERT_EQ(rowsOf(true, areaRows()), start);
    QStringList said[2];
    std::string rows[2];
    bool result[2] = {false, false}, timer[2] = {false, false};
    for (const bool server : {false, true}) {
        m_ui.reset();
        std::unique_ptr<AnsweredFloor> w = before(server);
        result[server] = GetParam().last(w.get());
        said[server] = texts();
        timer[server] = w->timer1()->isActive();
        rows[server] = rowsOf(server, areaRows());
    }
    EXPECT_TRUE(result[0]);
    EXPECT_EQ(result[1], result[0]);
    EXPECT_EQ(timer[1], timer[0]);
    EXPECT_EQ(said[1], said[0]) << said[0].join(u'|').toStdString();
    EXPECT_NE(rows[0], start) << "the command wrote its rows";
    EXPECT_EQ(rows[1], rows[0]);
    EXPECT_EQ(rowsOf(false), rows[0]) << "the server road wrote nothing locally";
}

TEST_P(EachCommand, ARefusedStatementLeavesEveryRowAsItWas)
{
    std::unique_ptr<AnsweredFloor> w = before(true);
    const std::string local = rowsOf(false), server = rowsOf(true, areaRows());
    const touchkit::FloorState state = w->floorState();
    refuseOn(QString::fromLatin1(GetParam().table), QString::fromLatin1(GetParam().event),
             QString::fromLatin1(GetParam().when));
    m_ui.reset();
    EXPECT_FALSE(GetParam().last(w.get()));
    ASSERT_FALSE(texts().isEmpty());
    EXPECT_EQ(texts().constLast(), kChannel) << texts().join(u'|').toStdString();
    EXPECT_TRUE(!GetParam().stopsTimer || !w->timer1()->isActive()) << "the timer stays stopped";
    EXPECT_EQ(rowsOf(true, areaRows()), server);
    EXPECT_EQ(rowsOf(false), local);
    // A move keeps its source, a selection its tables.
    EXPECT_EQ(w->floorState().poldpkno, state.poldpkno);
    EXPECT_EQ(w->floorState().ppklist, state.ppklist);
    // The connection is back in automatic mode: each statement a transaction of its own.
    runtime::SqlRows first, second;
    ASSERT_TRUE(connection()->run(u"SELECT txid_current()"_s, {}, &first));
    ASSERT_TRUE(connection()->run(u"SELECT txid_current()"_s, {}, &second));
    EXPECT_NE(first.rows.front().front(), second.rows.front().front());
}

TEST_P(EachCommand, WithoutAConnectionNothingIsWritten)
{
    std::unique_ptr<AnsweredFloor> w = before(true);
    const std::string local = rowsOf(false);
    runtime::sqldisconnectAll();
    m_ui.reset();
    EXPECT_FALSE(GetParam().last(w.get()));
    EXPECT_EQ(texts().value(texts().size() - 1), kChannel) << texts().join(u'|').toStdString();
    EXPECT_EQ(rowsOf(false), local);
}

INSTANTIATE_TEST_SUITE_P(Floor, EachCommand, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<Command> &info) {
                             std::string name;
                             for (const char *c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

// A target another station takes while the question is up is refused inside the write, as locally; a station
// holding the table list locked makes the move wait no longer than the connection's timeout, nothing written.
TEST_F(ServerFloorWrites, AMoveNeverGoesOntoATableTakenMeanwhile)
{
    std::unique_ptr<AnsweredFloor> w(openOn(true));
    area(w.get(), u"B");
    pick(w.get(), 3);
    tap(w.get(), 1);
    const testsupport::ServerLogin &l = m_tables.login();
    QString err;
    auto other = platform::SqlServerConnection::open({l.server, l.database, l.user, l.password}, &err);
    ASSERT_TRUE(other) << err.toStdString();
    m_ui.answer({runtime::AnswerYes});
    m_ui.onAnswered = [&](const Ui::Message &) {
        m_ui.onAnswered = nullptr;
        runtime::SqlRows done;
        EXPECT_TRUE(other->run(u"UPDATE st_tstable SET nowcond = ? WHERE tableno = 'B3'"_s, {u"用餐中"_s}, &done));
    };
    tap(w.get(), 3);
    EXPECT_EQ(texts().constLast(), u"W本桌不是空桌,無法執行換桌作業,請重新點選"_s);
    EXPECT_EQ(w->floorState().poldpkno, 1) << "the next move asks for a target only";
    runtime::SqlRows order;
    ASSERT_TRUE(connection()->run(u"SELECT deskno FROM st_toutp WHERE tradeno = '0000000002'"_s, {}, &order));
    EXPECT_EQ(order.rows.front().front().toString().trimmed(), u"B1"_s);

    // Another station holds the table list: the write waits one second, then ends with the channel message.
    runtime::Settings::instance().setMark(u'1', 84, 3, u"001"_s);
    connectTo(*m_server);
    serverExec(u"UPDATE st_tstable SET nowcond = '' WHERE tableno = 'B3'"_s);
    std::unique_ptr<platform::SqlServerConnection> locker;
    lockBy(locker, u"st_tstable"_s);
    m_ui.reset();
    m_ui.answer({runtime::AnswerYes});
    w->floorState().pcmdtype = 3; // the source still recorded
    EXPECT_FALSE(touched(w.get(), 3, tsfloor::Tiles::Tables));
    EXPECT_EQ(texts().constLast(), kChannel);
    locker.reset();
    EXPECT_EQ(rowsOf(true), rowsOf(false)) << "nothing moved";
    runtime::Settings::instance().setMark(u'1', 84, 3, u"000"_s);
}

} // namespace
