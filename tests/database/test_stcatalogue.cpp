// Census of the main database ST: what the builder creates, in its order, with the counts saved data and
// the structure update rely on.
#include "censusfixture.h"
#include "database/builders.h"
#include "database/indexst.h"
#include "stsqlite.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace Qt::StringLiterals;
using engine::FieldType;

namespace {

using censustest::str;
using censustest::TableRow;

// The builder's table order with field counts and tags in creation order.
const std::vector<TableRow> kTables = {
    {"CTM", 95, {"ctmm", "ctmt", "ctmid", "ctmad", "ctmn"}},
    {"SALES", 2, {"salesn"}},
    {"ADDR", 6, {}},
    {"GOODS", 76, {"goodn", "goodna", "goodbc"}},
    {"GKIND", 2, {}},
    {"SUP", 53, {"supn", "supid"}},
    {"DGOODS", 3, {"dgoodsg", "dgoodsn"}},
    {"STOCK", 2, {"stockn"}},
    {"CURRENCY", 4, {"curtypen"}},
    {"SIG", 9, {"sign"}},
    {"QUOT", 60, {"quotn"}},
    {"QITEM", 78, {"qitemn"}},
    {"OUTP", 45, {"outpd", "outpn"}},
    {"OPITEM", 34, {"opitemn", "opitemng"}},
    {"SITEM", 105, {"sitemn", "sitemng", "sitemngp"}},
    {"PHRASE", 2, {}},
    {"STSEQNO", 24, {}},
    {"OSEQNO", 1, {}},
    {"OBITEM", 27, {"obitemn", "obitemng"}},
    {"OUTBACK", 28, {"outbd", "outbn"}},
    {"OBSEQNO", 1, {}},
    {"CASHIN", 23, {"cashind", "cashinn"}},
    {"CASHTRA", 4, {"cashtran"}},
    {"CASHTRB", 3, {"cashtrbn"}},
    {"CHISEQNO", 1, {}},
    {"PREPO", 40, {"prepon", "prepod"}},
    {"POITEM", 29, {"poitemn", "poitemng"}},
    {"INP", 39, {"inpd", "inpn"}},
    {"IPITEM", 27, {"ipitemn", "ipitemng"}},
    {"ISEQNO", 1, {}},
    {"INPBACK", 28, {"inpbd", "inpbn"}},
    {"IBITEM", 24, {"ibitemn", "ibitemng"}},
    {"IBSEQNO", 1, {}},
    {"CASHOTRA", 4, {"cashotran"}},
    {"CASHOTRB", 3, {"cashotrbn"}},
    {"CASHOUT", 22, {"cashoutd", "cashoutn"}},
    {"GUNIT", 2, {"gunitn", "gunitu"}},
    {"UNITCHG", 5, {"unitcp", "unitcn"}},
    {"USERITEM", 18, {}},
    {"USERMARK", 17, {}},
    {"SGOODS", 6, {"sgoodsn"}},
    {"SGITEM", 11, {"sgitemn"}},
    {"TRAN", 27, {"trann"}},
    {"TRITEM", 26, {"tritemn", "trgoodn"}},
};

// One expected row per view of the ST catalogue. The view test compares these rows with the
// catalogue by position and also compiles each view against its table; the notices test uses the
// names alone.
struct ViewRow
{
    const char *name;
    // Also settles whether the view must send updates: Search rows must not, the two other kinds
    // must.
    engine::ViewKind kind;
    // Counts the columns the compiled view returns, not the fields of its table. QUOT_SV has 61
    // where QUOT has 60, so one column must be a declared computed one; GUNIT_SV has 1 of GUNIT's
    // 2.
    int fields;
    // Not always the view's name without its suffix: OUTPBACK_V reads OUTBACK and CUR_V reads
    // CURRENCY. For an updatable view it must also equal the view's base table.
    const char *table; // the table whose fields the view's columns are
};

// One-letter names keep the rows of kViews short enough to stand three to a line.
constexpr auto E = engine::ViewKind::Editable;
constexpr auto S = engine::ViewKind::Search;
constexpr auto U = engine::ViewKind::Master;

// The order is part of what is tested, since row i is held against view i of the catalogue. A view
// added to the builder needs its row at the same place here, and the literal totals in the tests
// below (53 views, the count of its kind, 99 notices) move with it.
const std::vector<ViewRow> kViews = {
    {"ADDR_SV", S, 6, "ADDR"},         {"CTM_SV", S, 95, "CTM"},          {"SALES_SV", S, 2, "SALES"},
    {"GOODS_SV", S, 76, "GOODS"},      {"SUP_SV", S, 53, "SUP"},          {"STOCK_V", E, 2, "STOCK"},
    {"CUR_V", E, 4, "CURRENCY"},       {"SIG_SV", S, 9, "SIG"},           {"QUOT_V", E, 60, "QUOT"},
    {"QITEM_V", E, 78, "QITEM"},       {"QUOT_SV", S, 61, "QUOT"},        {"OUTP_V", E, 45, "OUTP"},
    {"OPITEM_V", E, 34, "OPITEM"},     {"PHRASE_V", E, 2, "PHRASE"},      {"PHRASE_SV", S, 2, "PHRASE"},
    {"GKIND_V", E, 2, "GKIND"},        {"OUTPBACK_V", E, 28, "OUTBACK"},  {"OUTPBACK_SV", S, 29, "OUTBACK"},
    {"OUTP_SV", S, 46, "OUTP"},        {"CASHIN_V", E, 23, "CASHIN"},     {"CASHTRA_V", E, 4, "CASHTRA"},
    {"CASHTRB_V", E, 3, "CASHTRB"},    {"CASHIN_SV", S, 24, "CASHIN"},    {"PREPO_V", E, 40, "PREPO"},
    {"POITEM_V", E, 29, "POITEM"},     {"PREPO_SV", S, 41, "PREPO"},      {"INP_V", E, 39, "INP"},
    {"IPITEM_V", E, 27, "IPITEM"},     {"INP_SV", S, 40, "INP"},          {"INPBACK_V", E, 28, "INPBACK"},
    {"IBITEM_V", E, 24, "IBITEM"},     {"INPBACK_SV", S, 29, "INPBACK"},  {"CASHOUT_V", E, 22, "CASHOUT"},
    {"CASHOTRA_V", E, 4, "CASHOTRA"},  {"CASHOTRB_V", E, 3, "CASHOTRB"},  {"CASHOUT_SV", S, 23, "CASHOUT"},
    {"GOODS_UV", U, 76, "GOODS"},      {"GUNIT_V", E, 2, "GUNIT"},        {"UNITCHG_V", E, 5, "UNITCHG"},
    {"GUNIT_SV", S, 1, "GUNIT"},       {"USERITEM_V", E, 18, "USERITEM"}, {"USERMARK_SV", S, 2, "USERMARK"},
    {"USERMARK_V", E, 17, "USERMARK"}, {"SALES_V", E, 2, "SALES"},        {"CTM_UV", U, 95, "CTM"},
    {"STOCK_SV", S, 2, "STOCK"},       {"OBITEM_V", E, 27, "OBITEM"},     {"SGOODS_V", E, 6, "SGOODS"},
    {"SGOODS_SV", S, 6, "SGOODS"},     {"SGITEM_V", E, 11, "SGITEM"},     {"TRAN_V", E, 27, "TRAN"},
    {"TRITEM_V", E, 26, "TRITEM"},     {"TRAN_SV", S, 27, "TRAN"},
};

// Both sizes are asserted before the loop, because it indexes the two lists with the same i; a
// table too many or too few stops the test there instead of reading past an end. A table moved in
// the build order fails on its name even when its field count happens to agree.
TEST(StCatalogue, TablesInBuildOrderWithFieldCounts)
{
    const engine::DatabaseDef &db = database::stDatabase();
    EXPECT_EQ(db.name, u"ST"_s);
    ASSERT_EQ(db.tables.size(), 44u);
    ASSERT_EQ(kTables.size(), 44u);
    for (size_t i = 0; i < kTables.size(); ++i) {
        SCOPED_TRACE(kTables[i].name);
        EXPECT_EQ(db.tables[i].name, str(kTables[i].name));
        EXPECT_EQ(int(db.tables[i].fields.size()), kTables[i].fields);
    }
}

// Catches a field whose type changed while its table kept the same number of fields, which the
// count per table cannot show. The six types in use add up to the total: 603 + 332 + 42 + 20 + 14
// + 7 = 1018.
TEST(StCatalogue, FieldTypeCensus)
{
    int total = 0;
    // Not const, because the lookups below use operator[], which inserts a zero for a type that
    // has no entry.
    std::map<FieldType, int> byType = censustest::fieldsByType(database::stDatabase(), &total);
    EXPECT_EQ(total, 1018);
    EXPECT_EQ(byType[FieldType::Char], 603);
    EXPECT_EQ(byType[FieldType::Numeric], 332);
    EXPECT_EQ(byType[FieldType::Date], 42);
    EXPECT_EQ(byType[FieldType::Memo], 20);
    EXPECT_EQ(byType[FieldType::Logical], 14);
    EXPECT_EQ(byType[FieldType::Integer], 7);
    // Passes whether the census lists the type with zero or leaves it out.
    EXPECT_EQ(byType[FieldType::DateTime], 0);
}

// Flattens the tags of kTables into one list of table and tag pairs and compares it with the
// catalogue's single tag list position by position, so all tags of one table must come before
// those of the next.
TEST(StCatalogue, TagsFollowTheirTablesInCreationOrder)
{
    const engine::DatabaseDef &db = database::stDatabase();
    std::vector<std::pair<QString, QString>> expected; // table, tag
    int untagged = 0;
    for (const TableRow &t : kTables) {
        if (t.tags.empty())
            ++untagged;
        for (const char *tag : t.tags)
            expected.emplace_back(str(t.name), str(tag));
    }
    // Checks the expectation table itself: a tag list emptied by mistake in kTables would show
    // here as a twelfth untagged table.
    EXPECT_EQ(untagged, 11);
    ASSERT_EQ(expected.size(), 58u);
    ASSERT_EQ(db.tags.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(qPrintable(expected[i].first + u'.' + expected[i].second));
        EXPECT_EQ(db.tags[i].table, expected[i].first);
        EXPECT_EQ(db.tags[i].name, expected[i].second);
        EXPECT_FALSE(db.tags[i].fields.isEmpty());
        const engine::TableDef *table = db.table(db.tags[i].table);
        // Asserted rather than expected, as the loop below goes through this pointer.
        ASSERT_NE(table, nullptr);
        // A tag may name only fields its own table has.
        for (const QString &f : db.tags[i].fields)
            EXPECT_NE(table->field(f), nullptr) << qPrintable(f);
    }
}

// Goes through every tag and lets just two be other than Regular: OUTP.outpn as Primary and
// TRAN.trann as Candidate, both on tradeno alone.
TEST(StCatalogue, OnlyTheSaleAndTransferNumbersAreUnique)
{
    const engine::DatabaseDef &db = database::stDatabase();
    int regular = 0;
    for (const engine::TagDef &t : db.tags) {
        if (t.kind == engine::TagKind::Regular) {
            ++regular;
            continue;
        }
        const bool outpn = t.table == u"OUTP"_s && t.name == u"outpn"_s;
        const bool trann = t.table == u"TRAN"_s && t.name == u"trann"_s;
        // Fails for a third tag that is not Regular, naming it as table.tag.
        EXPECT_TRUE(outpn || trann) << qPrintable(t.table + u'.' + t.name);
        EXPECT_EQ(t.kind, outpn ? engine::TagKind::Primary : engine::TagKind::Candidate);
        EXPECT_EQ(t.fields, QStringList{u"tradeno"_s});
    }
    // Together with the 58 tags counted in the tag order test this leaves exactly two that are not
    // Regular. Should one of those two become Regular, the loop would pass over it silently and
    // only this count would show it.
    EXPECT_EQ(regular, 56);
}

// Compares the whole field list, so the order of the fields counts as well: goodno before stno in
// dgoodsg would fail.
TEST(StCatalogue, MultiFieldKeysAreSeparateColumns)
{
    const engine::DatabaseDef &db = database::stDatabase();
    const std::map<QString, QStringList> keys = {
        {u"dgoodsg"_s, {u"stno"_s, u"goodno"_s}},
        {u"opitemng"_s, {u"tradeno"_s, u"line_no"_s}},
        {u"sitemngp"_s, {u"salcno"_s, u"goodno"_s, u"shipdate"_s}},
        {u"qitemn"_s, {u"quotno"_s, u"goodno"_s}},
    };
    for (const auto &[name, fields] : keys) {
        // Searching by tag name alone is enough because no tag name in kTables occurs under two
        // tables.
        auto it = std::find_if(db.tags.begin(), db.tags.end(), [&](const engine::TagDef &t) { return t.name == name; });
        ASSERT_NE(it, db.tags.end()) << qPrintable(name);
        EXPECT_EQ(it->fields, fields) << qPrintable(name);
    }
}

// The first table in build order that holds the field sets the pattern, and every later occurrence
// must match it in type, width and decimals. A change to one of these fields therefore has to be
// made in all tables that hold it.
TEST(StCatalogue, CodesAndLineFieldsCopiedByNameHaveOneTypeThroughout)
{
    // Documents are copied into one another field by field by name; these fields must agree everywhere.
    const QStringList names = {u"goodno"_s, u"ctmno"_s,     u"supno"_s,   u"salcno"_s,     u"stno"_s,     u"curtype"_s,
                               u"exrate"_s, u"pquan1"_s,    u"pquan2"_s,  u"pqty1"_s,      u"pqty2"_s,    u"pqty4"_s,
                               u"punit1"_s, u"punit2"_s,    u"unit"_s,    u"saleprice2"_s, u"discrate"_s, u"taxrate"_s,
                               u"taxamt"_s, u"tradedate"_s, u"gtaxmark"_s};
    for (const QString &name : names) {
        const engine::FieldDef *first = nullptr;
        QString firstTable;
        int occurrences = 0;
        for (const engine::TableDef &t : database::stDatabase().tables) {
            const engine::FieldDef *f = t.field(name);
            if (!f)
                continue;
            ++occurrences;
            if (!first) {
                first = f;
                firstTable = t.name;
                continue;
            }
            // The message names both tables, since the one reported may be right and the first one
            // the odd one out.
            EXPECT_TRUE(f->type == first->type && f->width == first->width && f->decimals == first->decimals)
                << qPrintable(t.name + u'.' + name + u" differs from "_s + firstTable);
        }
        // With fewer than two occurrences nothing was compared. A misspelt or renamed field would
        // otherwise pass with none at all.
        EXPECT_GE(occurrences, 2) << qPrintable(name);
    }
}

TEST(StCatalogue, PasswordFieldHoldsTheStoredForm)
{
    // 16-byte salt and PBKDF2 hash as hex: 96 characters.
    const engine::TableDef *usermark = database::stDatabase().table(u"USERMARK"_s);
    ASSERT_NE(usermark, nullptr);
    const engine::FieldDef *logid = usermark->field(u"logid"_s);
    ASSERT_NE(logid, nullptr);
    EXPECT_EQ(logid->type, FieldType::Char);
    // The salt's 16 bytes take 32 hex characters, which leaves 64 for a 32-byte hash. A narrower
    // field could not hold the whole value.
    EXPECT_EQ(logid->width, 96);
}

// Checks each view twice over: its definition against the row in kViews, and its SQL by compiling
// it in SQLite on a database opened from the same catalogue, so the column names come from the
// statement and not from the definition.
TEST(StCatalogue, ViewsInBuildOrderWithKindsAndFieldCounts)
{
    const engine::DatabaseDef &db = database::stDatabase();
    ASSERT_EQ(db.views.size(), 53u);
    ASSERT_EQ(kViews.size(), 53u);
    QString error;
    sttest::Connection conn = sttest::openCatalogue(db, &error);
    ASSERT_TRUE(conn) << qPrintable(error);

    std::map<engine::ViewKind, int> kinds;
    for (size_t i = 0; i < kViews.size(); ++i) {
        const ViewRow &row = kViews[i];
        const engine::ViewDef &v = db.views[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(v.name, str(row.name));
        EXPECT_EQ(v.kind, row.kind);
        ++kinds[v.kind];
        // Search views never send updates; the editable and master views send them to their one table.
        EXPECT_EQ(v.sendUpdates, row.kind != S);
        if (v.sendUpdates) {
            EXPECT_EQ(v.baseTable, str(row.table));
            EXPECT_FALSE(v.keyFields.isEmpty());
        }

        sttest::Statement st;
        ASSERT_TRUE(sttest::prepareView(conn.get(), v, st, &error)) << qPrintable(error);
        // Ties the parameters the SQL binds to those the definition declares, so neither side can
        // gain one without the other.
        EXPECT_EQ(sqlite3_bind_parameter_count(st.stmt), int(v.parameters.size()));
        const QStringList cols = sttest::viewColumns(st.stmt);
        EXPECT_EQ(int(cols.size()), row.fields);

        // Every column is a field of the view's table or a declared computed column, each once.
        const engine::TableDef *table = db.table(str(row.table));
        ASSERT_NE(table, nullptr);
        std::set<QString> computed;
        for (const engine::FieldDef &f : v.computedFields)
            computed.insert(f.name);
        std::set<QString> seen;
        for (const QString &c : cols) {
            // insert reports false for a name already seen, so a column returned twice fails here.
            EXPECT_TRUE(seen.insert(c).second) << qPrintable(c);
            if (!computed.count(c)) {
                EXPECT_GE(table->fieldIndex(c), 0) << qPrintable(c);
            }
        }
        // A key field has to be among the returned columns. The loop does nothing for a view
        // without key fields, which only a search view may be.
        for (const QString &k : v.keyFields)
            EXPECT_TRUE(cols.contains(k)) << qPrintable(k);
    }
    // The three totals make up the 53 views: 31 + 20 + 2.
    EXPECT_EQ(kinds[E], 31);
    EXPECT_EQ(kinds[S], 20);
    EXPECT_EQ(kinds[U], 2);
}

// Builds the expected messages from kTables and kViews, so the notices must follow the same order
// as the catalogue: one opening line, 44 tables, 53 views and one closing line make 99.
TEST(StCatalogue, NinetyNineNoticesInBuildOrder)
{
    const QStringList notices = database::buildNotices(database::stDatabase());
    QStringList expected{u"Creating database..."_s};
    for (const TableRow &t : kTables)
        expected << u"Creating table "_s + str(t.name) + u"..."_s;
    for (const ViewRow &v : kViews)
        expected << u"Creating view "_s + str(v.name) + u"..."_s;
    expected << u"Finished."_s;
    ASSERT_EQ(expected.size(), 99);
    EXPECT_EQ(notices, expected);
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_EQ(notices.at(1), u"Creating table CTM..."_s);
    // Index 0 is the opening line and 1 to 44 are the tables, so the first view stands at 45.
    EXPECT_EQ(notices.at(45), u"Creating view ADDR_SV..."_s);
}

} // namespace
