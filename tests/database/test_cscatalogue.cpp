// Census of the consignment database CS: what its builder creates in a data folder, in its order, with the
// names, types and widths through which saved rows are reloaded after a structure update.
#include "censusfixture.h"
#include "database/builders.h"
#include "database/indexcs.h"
#include "engine/database.h"
#include "engine/session.h"
#include "support/datafolder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace Qt::StringLiterals;
using engine::FieldType;

namespace {

using censustest::str;
using censustest::TableRow;

// The sixteen tables in the builder's order, then the counter counts' period counter as a seventeenth and the
// three masters of the colour-by-size entry.
const std::vector<TableRow> kTables = {
    {"UPSEQNO", 1, {}},
    {"UPOI", 42, {"upoin"}},
    {"UPOB", 26, {"upobn"}},
    {"UPITEM", 32, {"upobcg"}},
    {"CSSEQNO", 6, {}},
    {"CBSEQNO", 1, {}},
    {"UPOITEM", 33, {"upoitemng", "upoitemn", "upoitemnk"}},
    {"CS_DSORDER", 5, {"dsordern"}},
    {"CS_DSITEM", 21, {"dsitemnk"}},
    {"CGOODS", 7, {"cgoodscg"}},
    {"CABITEMBL", 13, {"cabitembln"}},
    {"CABITEM", 22, {"cabitemn", "cabitempk"}},
    {"CABINET", 28, {"cabinetn"}},
    {"UPOISEQNO", 1, {}},
    {"CTMGCHK", 39, {"ctmgkn"}},
    {"CGKITEM", 37, {"ctmgkn", "goodn"}},
    {"CGKSEQNO", 1, {}},
    {"GITEM", 3, {"gitemn"}},
    {"SIZEGROUP", 21, {"sgroupn"}},
    {"SCOLOR", 2, {"ctcolorn"}},
};

// One expected view of CS. The build test takes the name for the notices; the view test compares
// the rest with the built definition and uses the table to look up the columns the view must show.
struct ViewRow
{
    const char *name;
    engine::ViewKind kind;
    // Compared with the view's baseTable for editable views only; for both kinds it names the
    // table whose fields the cursor must repeat.
    const char *table;
    // Key fields in their exact order, compared as a list; empty for the search views, which send
    // nothing back and so need no key.
    QStringList keys;
};

constexpr auto E = engine::ViewKind::Editable;
constexpr auto S = engine::ViewKind::Search;

// Position matters: entry i is compared with the built view i, and the "Creating view" notices are
// expected in this order. A view added here also changes the 40 expected notices and the counts of
// 9 editable and 8 search views.
const std::vector<ViewRow> kViews = {
    {"CABINET_SV", S, "CABINET", {}},
    {"CABINET_V", E, "CABINET", {u"cabino"_s}},
    {"CABITEMBL_V", E, "CABITEMBL", {u"cabino"_s, u"pkno"_s}},
    {"CABITEM_V", E, "CABITEM", {u"cabino"_s, u"pkno"_s}},
    {"UPITEM_V", E, "UPITEM", {u"upno"_s, u"line_no"_s}},
    {"UPOB_SV", S, "UPOB", {}},
    {"UPOB_V", E, "UPOB", {u"upno"_s}},
    {"UPOITEM_SV", S, "UPOITEM", {}},
    {"UPOITEM_SV2", S, "UPOITEM", {}},
    {"UPOITEM_V", E, "UPOITEM", {u"upno"_s, u"line_no"_s}},
    {"UPOI_SV", S, "UPOI", {}},
    {"UPOI_V", E, "UPOI", {u"upno"_s}},
    {"CGKITEM_V", E, "CGKITEM", {u"ctmgkno"_s, u"goodno"_s}},
    {"CTMGCHK_SV", S, "CTMGCHK", {}},
    {"CTMGCHK_V", E, "CTMGCHK", {u"ctmgkno"_s}},
    {"GITEM_SV", S, "GITEM", {}},
    {"SIZEGROUP_SV", S, "SIZEGROUP", {}},
};

// The colour palette, the one view that is no plain list of its table: built after the lists above.
constexpr const char *kPalette = "CT_CAPCR10_SV";

// CS built in a data folder of its own, with the notices its builder showed.
class CsCatalogue : public ::testing::Test
{
protected:
    // Runs before each test on a new fixture object, so every test starts from a freshly built,
    // empty CS and may store rows without disturbing the others. A failed build is fatal here, and
    // the test body is then skipped.
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(database::_indexcs(
            db(), [this](const QString &text) { m_notices << text; }, &error))
            << qPrintable(error);
    }
    // The database belongs to m_folder, so the reference holds only as long as the fixture does.
    engine::Database &db() { return m_folder.db(); }

    // Filled by the callback during the build in SetUp, one entry per notice; a later build that
    // passes no callback adds nothing to it.
    QStringList m_notices;
    testsupport::TempDataFolder m_folder;
};

TEST_F(CsCatalogue, TheBuildShowsEveryStepAndLeavesTablesAndTagsInItsOrder)
{
    // The expected texts are put together from the two lists, so a table or view out of place
    // shows up as a differing notice.
    QStringList expected{u"Creating database..."_s};
    for (const TableRow &t : kTables)
        expected << u"Creating table "_s + str(t.name) + u"..."_s;
    for (const ViewRow &v : kViews)
        expected << u"Creating view "_s + str(v.name) + u"..."_s;
    expected << u"Creating view "_s + str(kPalette) + u"..."_s;
    expected << u"Finished."_s;
    // 1 opening notice, 20 tables, 17 listed views, the palette and 1 closing notice make 40. The
    // fixed number catches an entry dropped from the lists themselves, which the comparison with
    // the built catalogue would report less directly.
    ASSERT_EQ(expected.size(), 40);
    EXPECT_EQ(m_notices, expected);
    // The notices worked out from the definition alone must equal those the real build showed, so
    // the two cannot drift apart.
    EXPECT_EQ(database::buildNotices(database::csDatabase()), expected);

    // Read back from the database in the folder instead of from csDatabase(), so the checks below
    // apply to the catalogue the build left behind.
    const engine::DatabaseDef &built = db().catalogue(u"CS"_s);
    ASSERT_EQ(built.tables.size(), kTables.size());
    // Flattened in table order and, within a table, in the order of its row: UPOI.upoin comes
    // first and SCOLOR.ctcolorn is the nineteenth. The built tags are compared by that position.
    std::vector<std::pair<QString, QString>> tags; // table, tag
    for (size_t i = 0; i < kTables.size(); ++i) {
        SCOPED_TRACE(kTables[i].name);
        EXPECT_EQ(built.tables[i].name, str(kTables[i].name));
        EXPECT_EQ(int(built.tables[i].fields.size()), kTables[i].fields);
        EXPECT_EQ(db().databaseOf(built.tables[i].name), u"CS"_s);
        for (const char *tag : kTables[i].tags)
            tags.emplace_back(str(kTables[i].name), str(tag));
    }
    // Nineteen regular tags after their tables; CTMGCHK and CGKITEM both carry one named ctmgkn, and CGKITEM's
    // goodn shares its name with the goods tag of ST.
    ASSERT_EQ(tags.size(), 19u);
    // Fatal, because the loop below indexes both lists with the same i and would run past the
    // shorter one.
    ASSERT_EQ(built.tags.size(), tags.size());
    for (size_t i = 0; i < tags.size(); ++i) {
        SCOPED_TRACE(qPrintable(tags[i].first + u'.' + tags[i].second));
        EXPECT_EQ(built.tags[i].table, tags[i].first);
        EXPECT_EQ(built.tags[i].name, tags[i].second);
        EXPECT_EQ(built.tags[i].kind, engine::TagKind::Regular);
    }
    // Keys of several parts are separate columns (the line numbers and keys compare as numbers).
    const std::map<std::pair<QString, QString>, QStringList> keys = {
        {{u"UPITEM"_s, u"upobcg"_s}, {u"ctmno"_s, u"goodno"_s}},
        {{u"UPOITEM"_s, u"upoitemng"_s}, {u"upno"_s, u"line_no"_s}},
        {{u"UPOITEM"_s, u"upoitemnk"_s}, {u"upno"_s, u"pkno"_s}},
        {{u"CS_DSITEM"_s, u"dsitemnk"_s}, {u"tradeno"_s, u"pkno"_s}},
        {{u"CGOODS"_s, u"cgoodscg"_s}, {u"ctmno"_s, u"goodno"_s}},
        {{u"CABITEMBL"_s, u"cabitembln"_s}, {u"cabino"_s, u"line_no"_s}},
        {{u"CABITEM"_s, u"cabitempk"_s}, {u"cabino"_s, u"pkno"_s}},
    };
    // Each tag is looked up by table and name together, since a tag name alone need not be unique
    // in CS. The order of the fields counts: upno before line_no is a different key from line_no
    // before upno.
    for (const auto &[where, fields] : keys) {
        const engine::TagDef *tag = built.tag(where.first, where.second);
        ASSERT_NE(tag, nullptr) << qPrintable(where.second);
        EXPECT_EQ(tag->fields, fields) << qPrintable(where.second);
    }
}

TEST_F(CsCatalogue, FieldsByTypeAndTheWidthsThatSetTheFamiliesApart)
{
    int total = 0;
    // A plain map, not const, so that operator[] can be used below: a type that no field has is
    // inserted with a count of 0 instead of throwing as at() would.
    std::map<FieldType, int> byType = censustest::fieldsByType(database::csDatabase(), &total);
    // The sixteen tables hold 314 fields (178 C, 97 N, 23 D, 15 I, 1 M); CGKSEQNO adds one C(10), the colour-by-size
    // masters 26 more.
    EXPECT_EQ(total, 341);
    // 178 in the sixteen tables, 1 in CGKSEQNO and 26 in the colour-by-size masters make 205. With
    // 97, 23, 15 and 1 for the other types this gives the full 341, so no field is of a type left
    // out here.
    EXPECT_EQ(byType[FieldType::Char], 205);
    EXPECT_EQ(byType[FieldType::Numeric], 97);
    EXPECT_EQ(byType[FieldType::Date], 23);
    EXPECT_EQ(byType[FieldType::Integer], 15);
    EXPECT_EQ(byType[FieldType::Memo], 1);
    EXPECT_EQ(byType[FieldType::Logical] + byType[FieldType::DateTime], 0);

    // An expected field definition. Many rows set fields of one name side by side because their
    // tables differ: taxmark is 3 digits wide in UPOI but 1 in UPOB, so a width cannot be copied
    // from one table to another.
    struct Width
    {
        const char *table;
        const char *field;
        FieldType type;
        int width;
        int decimals;
    };
    const Width widths[] = {
        {"UPOI", "taxmark", FieldType::Numeric, 3, 0},        {"UPOB", "taxmark", FieldType::Numeric, 1, 0},
        {"UPOITEM", "line_no", FieldType::Numeric, 7, 1},     {"CABITEM", "line_no", FieldType::Numeric, 5, 1},
        {"UPOI", "exrate", FieldType::Numeric, 12, 4},        {"CTMGCHK", "exrate", FieldType::Numeric, 10, 4},
        {"CABINET", "totqty", FieldType::Numeric, 13, 4},     {"UPOB", "totqty", FieldType::Numeric, 13, 3},
        {"CABITEMBL", "tradeqty", FieldType::Numeric, 14, 4}, {"CABITEM", "tradeqty", FieldType::Numeric, 13, 3},
        {"CGKITEM", "discrate", FieldType::Numeric, 14, 4},   {"CABITEM", "discrate", FieldType::Numeric, 10, 4},
        {"CGOODS", "saleprice2", FieldType::Numeric, 14, 0},  {"CABITEM", "saleprice2", FieldType::Numeric, 14, 4},
        {"UPOI", "moneypay", FieldType::Numeric, 14, 3},      {"CTMGCHK", "moneypay", FieldType::Numeric, 14, 4},
        {"UPOITEM", "idkey", FieldType::Numeric, 20, 0},      {"CGKITEM", "colorq8", FieldType::Numeric, 13, 4},
        {"UPITEM", "colorq8", FieldType::Numeric, 13, 3},     {"CGKITEM", "itemno", FieldType::Char, 9, 0},
        {"UPITEM", "itemno", FieldType::Char, 8, 0},          {"CABINET", "deptno", FieldType::Char, 2, 0},
        {"UPOI", "deptno", FieldType::Char, 10, 0},           {"CABINET", "addresss", FieldType::Char, 60, 0},
        {"UPOI", "addresss", FieldType::Char, 40, 0},         {"UPOI", "rem", FieldType::Char, 150, 0},
        {"CABINET", "rem2", FieldType::Memo, 4, 0},           {"CABITEM", "pkno", FieldType::Integer, 4, 0},
        {"UPOITEM", "shipqty", FieldType::Numeric, 13, 3},    {"CS_DSITEM", "upbqty", FieldType::Numeric, 13, 3},
        {"CGKSEQNO", "seqno", FieldType::Char, 10, 0},        {"GITEM", "gitemno", FieldType::Char, 20, 0},
        {"GITEM", "gname", FieldType::Char, 40, 0},           {"SIZEGROUP", "size20", FieldType::Char, 10, 0},
        {"SCOLOR", "cspec", FieldType::Char, 20, 0},
    };
    // Both lookups are fatal on null because the next step dereferences the result; the
    // comparisons themselves are not, so one run lists every differing width.
    for (const Width &w : widths) {
        const engine::TableDef *t = db().table(str(w.table));
        ASSERT_NE(t, nullptr) << w.table;
        const engine::FieldDef *f = t->field(str(w.field));
        ASSERT_NE(f, nullptr) << w.table << "." << w.field;
        EXPECT_EQ(f->type, w.type) << w.table << "." << w.field;
        EXPECT_EQ(f->width, w.width) << w.table << "." << w.field;
        EXPECT_EQ(f->decimals, w.decimals) << w.table << "." << w.field;
    }
}

TEST_F(CsCatalogue, EveryViewListsAllColumnsOfItsOneTableInTheirOrder)
{
    const engine::DatabaseDef &built = db().catalogue(u"CS"_s);
    // The extra one is the palette, which must come last: the loop below relies on the first 17
    // views standing at the same positions as in kViews.
    ASSERT_EQ(built.views.size(), kViews.size() + 1);
    EXPECT_EQ(built.views.back().name, str(kPalette));
    engine::DataSession session(db());
    // Set before the first view is opened, so that a view with the parameter pkeyvalue finds a
    // value. It can be empty because only columns are compared here, not rows.
    session.setVariable(u"pkeyvalue"_s, QString());
    std::map<engine::ViewKind, int> kinds;
    for (size_t i = 0; i < kViews.size(); ++i) {
        const ViewRow &row = kViews[i];
        const engine::ViewDef &v = built.views[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(v.name, str(row.name));
        EXPECT_EQ(v.kind, row.kind);
        ++kinds[v.kind];
        EXPECT_EQ(v.sendUpdates, row.kind == E) << "search views send nothing";
        EXPECT_EQ(v.keyFields, row.keys);
        // The base table is where changes are sent, so it is compared only for views that send
        // them.
        if (v.sendUpdates) {
            EXPECT_EQ(v.baseTable, str(row.table));
        }
        EXPECT_TRUE(v.computedFields.empty()) << "no view joins a second table";

        QString error;
        // Opening the view also proves that its SELECT runs against the tables as built. The
        // fields then come from the cursor, which shows whether types and widths survive the way
        // through the query.
        engine::ViewCursor *c = session.useView(v.name, {}, engine::Buffering::Table, false, &error);
        ASSERT_NE(c, nullptr) << qPrintable(error);
        const engine::TableDef *table = db().table(str(row.table));
        ASSERT_NE(table, nullptr);
        // Besides guarding the index below, this catches a view that lists a column too many or
        // too few.
        ASSERT_EQ(c->fields().size(), table->fields.size());
        for (size_t f = 0; f < table->fields.size(); ++f) {
            EXPECT_EQ(c->fields()[f].name, table->fields[f].name);
            EXPECT_EQ(c->fields()[f].type, table->fields[f].type);
            EXPECT_EQ(c->fields()[f].width, table->fields[f].width);
            EXPECT_EQ(c->fields()[f].decimals, table->fields[f].decimals);
        }
    }
    EXPECT_EQ(kinds[E], 9);
    EXPECT_EQ(kinds[S], 8);
}

// The palette lays the colours out ten to a row in code order (Big5 byte order), each slot a code and a name; the
// slots after the last colour stay blank, and no colours give no row.
TEST_F(CsCatalogue, ThePaletteListsTheColoursTenToARowInCodeOrder)
{
    engine::DataSession session(db());
    // Opened while SCOLOR is still empty, under an alias of its own, so that the second opening
    // below is a separate cursor in the same session.
    engine::ViewCursor *empty = session.useView(str(kPalette), u"palette0"_s, engine::Buffering::Row, false);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->rowCount(), 0);
    engine::TableCursor *colours = session.useTable(u"SCOLOR"_s);
    ASSERT_NE(colours, nullptr);
    // Twelve colours stored out of order: C01 … C12, with C10 before C2 as the bytes give it.
    for (int i : {12, 3, 1, 7, 2, 11, 5, 4, 10, 9, 6, 8})
        ASSERT_TRUE(colours->append({u"C%1"_s.arg(i, 2, 10, QChar(u'0')), u"色%1"_s.arg(i)}));
    // Opened only after the twelve colours are stored, so its query sees them. The codes are
    // padded to two digits (3 gives C03), which makes byte order and number order agree for this
    // data.
    engine::ViewCursor *v = session.useView(str(kPalette), u"palette"_s, engine::Buffering::Row, false);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->fields().size(), 20u);
    EXPECT_EQ(v->fields()[0].name, u"capno1"_s);
    EXPECT_EQ(v->fields()[19].name, u"capname10"_s);
    // Twelve colours at ten to a row need two rows: places 1 to 10 fill the first, and 11 and 12
    // take slots 1 and 2 of the second.
    ASSERT_EQ(v->rowCount(), 2);
    ASSERT_TRUE(v->first());
    // Trimmed here and below so that the comparison does not depend on blanks filling a text up to
    // its field width.
    EXPECT_EQ(v->text(u"capno1"_s).trimmed(), u"C01"_s);
    EXPECT_EQ(v->text(u"capname1"_s).trimmed(), u"色1"_s);
    EXPECT_EQ(v->text(u"capno10"_s).trimmed(), u"C10"_s);
    ASSERT_TRUE(v->next());
    EXPECT_EQ(v->text(u"capno1"_s).trimmed(), u"C11"_s);
    EXPECT_EQ(v->text(u"capno2"_s).trimmed(), u"C12"_s);
    EXPECT_EQ(v->text(u"capname2"_s).trimmed(), u"色12"_s);
    // The first slot after the last colour and the very last column are checked, the two ends of
    // the blank stretch.
    EXPECT_TRUE(v->text(u"capno3"_s).trimmed().isEmpty());
    EXPECT_TRUE(v->text(u"capname10"_s).trimmed().isEmpty());
}

// A build over an existing CS leaves every table empty and the catalogue as before.
TEST_F(CsCatalogue, BuildingAgainEmptiesEveryTable)
{
    // One row of defaults per table, without naming any column, gives each table something to
    // lose; without it the counts of 0 below would hold even if the second build cleared nothing.
    for (const engine::TableDef &t : database::csDatabase().tables)
        ASSERT_TRUE(db().exec(u"INSERT INTO %1 DEFAULT VALUES"_s.arg(t.name))) << qPrintable(t.name);
    QString error;
    // SetUp has already built CS in this folder, so this is the second build. It is given an empty
    // notice callback, which the builder has to accept.
    ASSERT_TRUE(database::_indexcs(db(), {}, &error)) << qPrintable(error);
    for (const engine::TableDef &t : database::csDatabase().tables)
        EXPECT_EQ(db().scalar(u"SELECT count(*) FROM %1"_s.arg(t.name)).toInt(), 0) << qPrintable(t.name);
    // The counts must stay at 20 tables and 18 views: a rebuild replaces the definitions and does
    // not add them a second time.
    EXPECT_EQ(db().catalogue(u"CS"_s).tables.size(), kTables.size());
    EXPECT_EQ(db().catalogue(u"CS"_s).views.size(), kViews.size() + 1);
    EXPECT_TRUE(database::missingTables(db(), u"CS"_s).isEmpty());
}

} // namespace
