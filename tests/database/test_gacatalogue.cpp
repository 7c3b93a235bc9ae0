// Census of the ledger database GA: what the builder creates, in its order, with the counts that saved data, the
// structure update and the ledger windows rely on; every view compiled against the tables as built.
#include "database/builders.h"
#include "database/indexga.h"
#include "stsqlite.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;
using engine::FieldType;

namespace {

// The expectation tables below hold plain char literals, while the catalogue holds QString; the
// conversion is Latin-1, so text passed here has to stay within that set.
QString str(const char *s)
{
    return QString::fromLatin1(s);
}

// Handed out by reference. Tests keep pointers to tables inside it across further calls, so they
// depend on the builder returning the same lasting object each time.
const engine::DatabaseDef &ga()
{
    return database::gaDatabase();
}

// One expected table. Rows are compared with the catalogue by position, so moving a row here is a
// claim about build order, not a matter of layout.
struct TableRow
{
    const char *name;
    int fields;
    // Joined over all rows into one list of pairs, which is then compared with the database's
    // single tag list.
    std::vector<const char *> tags;
};

// The builder's table order with field counts and tags in creation order.
const std::vector<TableRow> kTables = {
    {"ACITEM", 44, {"accitemn", "accitemd", "accitemdb"}},
    {"ITEMS", 10, {"itemsn"}},
    {"TOTST", 2, {"totstd"}},
    {"SEQNO", 4, {"seqn"}},
    {"KIND", 3, {"kindn"}},
    {"HACC", 21, {"haccn", "haccd"}},
    {"HACITEM", 37, {"hacitemn", "hacitemd", "hacitemdb"}},
    {"HITEMS", 11, {"hitemsn"}},
    {"HTOTST", 2, {"htotstd"}},
    {"CASHACC", 22, {"cashaccn", "cashaccd"}},
    {"CACITEM", 37, {"cacitemn", "cacitemd", "cacitemdb"}},
    {"ACC", 21, {"accn", "accd"}},
};

// Tags are checked as one sequence across the tables, so a table's tags must all come before those
// of the next: ACITEM's three take positions 0 to 2 and ITEMS's itemsn takes position 3.
TEST(GaCatalogue, TablesInBuildOrderWithFieldCountsAndTags)
{
    EXPECT_EQ(ga().name, u"GA"_s);
    // Fatal on a mismatch, because the loop below indexes the catalogue by the length of kTables.
    ASSERT_EQ(ga().tables.size(), kTables.size());
    std::vector<std::pair<QString, QString>> expected; // table, tag
    for (size_t i = 0; i < kTables.size(); ++i) {
        SCOPED_TRACE(kTables[i].name);
        EXPECT_EQ(ga().tables[i].name, str(kTables[i].name));
        EXPECT_EQ(int(ga().tables[i].fields.size()), kTables[i].fields);
        for (const char *tag : kTables[i].tags)
            expected.emplace_back(str(kTables[i].name), str(tag));
    }
    // Pins the expectation itself: a tag dropped both from the builder and from kTables would
    // still match pairwise, but not this count.
    ASSERT_EQ(expected.size(), 21u);
    ASSERT_EQ(ga().tags.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const engine::TagDef &t = ga().tags[i];
        SCOPED_TRACE(qPrintable(expected[i].first + u'.' + expected[i].second));
        EXPECT_EQ(t.table, expected[i].first);
        EXPECT_EQ(t.name, expected[i].second);
        // None is unique: voucher numbers, account codes and dates are kept apart by the windows.
        EXPECT_EQ(t.kind, engine::TagKind::Regular);
        // Must hold before first() is called on the list in the next check, hence the fatal form.
        ASSERT_EQ(t.fields.size(), 1);
        EXPECT_NE(ga().table(t.table)->field(t.fields.first()), nullptr);
    }
}

// Counts every field by type, then compares tables whose records are copied by field name. A new
// field changes the total and one type count, and may also shift the positions used in the
// comparisons.
TEST(GaCatalogue, FieldTypeCensusAndTheLayoutsCopiedByName)
{
    std::map<FieldType, int> byType;
    int total = 0;
    for (const engine::TableDef &t : ga().tables)
        for (const engine::FieldDef &f : t.fields) {
            ++byType[f.type];
            ++total;
            EXPECT_EQ(f.name, f.name.toLower()) << qPrintable(t.name);
            if (f.type == FieldType::Numeric && f.name.startsWith(u"price"_s)) {
                EXPECT_EQ(f.width, 14) << qPrintable(t.name + u'.' + f.name);
                EXPECT_EQ(f.decimals, 2) << qPrintable(t.name + u'.' + f.name);
            }
        }
    // The four type counts add up to the same figure, 127 + 54 + 27 + 6 = 214, so no field can
    // have a fifth type.
    EXPECT_EQ(total, 214);
    EXPECT_EQ(byType[FieldType::Char], 127);
    EXPECT_EQ(byType[FieldType::Numeric], 54);
    EXPECT_EQ(byType[FieldType::Date], 27);
    EXPECT_EQ(byType[FieldType::Logical], 6);

    // Returns a copy of the field definition and dereferences the lookup unchecked, so it may be
    // used only on tables that have a line_no.
    auto lineNo = [](const char *table) { return *ga().table(str(table))->field(u"line_no"_s); };
    EXPECT_EQ(lineNo("HACITEM").width, 5);
    EXPECT_EQ(lineNo("HACITEM").decimals, 0);
    for (const char *t : {"ACITEM", "CACITEM"}) {
        EXPECT_EQ(lineNo(t).width, 5) << t;
        EXPECT_EQ(lineNo(t).decimals, 1) << t;
    }

    // The vouchers move between these tables field by field by name: the shared fields agree in order and type.
    auto same = [](const engine::FieldDef &a, const engine::FieldDef &b) {
        // Only the decimals of line_no are excused, for the difference checked above; its type and
        // width must still agree.
        return a.name == b.name && a.type == b.type && a.width == b.width &&
               (a.decimals == b.decimals || a.name == u"line_no"_s);
    };
    const engine::TableDef *acitem = ga().table(u"ACITEM"_s);
    // CACITEM and HACITEM have 37 fields each and ACITEM has 44, so the comparison covers both
    // shorter tables completely and leaves ACITEM's last seven fields out.
    for (const char *lines : {"CACITEM", "HACITEM"})
        for (size_t i = 0; i < 37; ++i)
            EXPECT_TRUE(same(ga().table(str(lines))->fields[i], acitem->fields[i])) << lines << " field " << i + 1;
    // Index 36 is the 37th field, the last one shared; a field inserted earlier in ACITEM would
    // push shipamo off this place.
    EXPECT_EQ(acitem->fields[36].name, u"shipamo"_s);
    const engine::TableDef *acc = ga().table(u"ACC"_s);
    const engine::TableDef *cashacc = ga().table(u"CASHACC"_s);
    EXPECT_EQ(cashacc->fields[1].name, u"caitemno"_s);
    for (size_t i = 0; i < acc->fields.size(); ++i) {
        EXPECT_TRUE(same(ga().table(u"HACC"_s)->fields[i], acc->fields[i])) << "HACC field " << i + 1;
        // CASHACC is ACC with caitemno put in at index 1. Field 0 is compared with field 0 and
        // later ones move up by one: ACC's index 1 meets index 2, and its last, 20, meets 21.
        EXPECT_TRUE(same(cashacc->fields[i == 0 ? 0 : i + 1], acc->fields[i])) << "CASHACC field " << i + 1;
    }
    const engine::TableDef *items = ga().table(u"ITEMS"_s);
    // The extra year stands first in HITEMS, so each ITEMS field is found one place later: index 0
    // at 1, and index 9 at 10.
    EXPECT_EQ(ga().table(u"HITEMS"_s)->fields[0].name, u"itemyear"_s);
    for (size_t i = 0; i < items->fields.size(); ++i)
        EXPECT_TRUE(same(ga().table(u"HITEMS"_s)->fields[i + 1], items->fields[i])) << "HITEMS field " << i + 2;
}

// One expected view, matched by position like the table rows.
struct ViewRow
{
    const char *name;
    const char *table;
    bool sends;
    // Empty for views that send no updates, since nothing is written back that would need a record
    // to be identified.
    QStringList keys;
    // Either a session variable or a field of another view, written as view.field.
    const char *param; // "" none
};

// Line views need accno and line_no together as keys, because the lines of one voucher share their
// accno. Each view that takes its parameter from a header view stands after that header.
const std::vector<ViewRow> kViews = {
    {"ACC_SV", "ACC", false, {}, "pkeyvalue"},
    {"ACC_V", "ACC", true, {u"accno"_s}, ""},
    {"ACCITEM_V", "ACITEM", true, {u"accno"_s, u"line_no"_s}, "ACC_V.accno"},
    {"ITEMS_SV", "ITEMS", false, {}, "pkeyvalue"},
    {"ITEMS_V", "ITEMS", false, {}, ""},
    {"TOTST_V", "TOTST", true, {u"datadate"_s}, ""},
    {"ITEMS1_SV", "ITEMS", false, {}, "pkeyvalue"},
    {"KIND_SV", "KIND", false, {}, "pkeyvalue"},
    {"CASHACC_V", "CASHACC", true, {u"accno"_s}, ""},
    {"CASHACC_SV", "CASHACC", false, {}, "pkeyvalue"},
    {"CACITEM_V", "CACITEM", true, {u"accno"_s, u"line_no"_s}, "CASHACC_V.accno"},
    {"HACC_SV", "HACC", false, {}, "pkeyvalue"},
    {"HACC_V", "HACC", true, {u"accno"_s}, ""},
    {"HACITEM_V", "HACITEM", true, {u"accno"_s, u"line_no"_s}, "HACC_V.accno"},
};

// Every view reads one table and returns all its fields under their names, in order; only the editable views send
// updates, to that table by their keys.
TEST(GaCatalogue, FourteenViewsInBuildOrderOverOneTableEach)
{
    ASSERT_EQ(ga().views.size(), kViews.size());
    QString error;
    sttest::Connection conn = sttest::openCatalogue(ga(), &error);
    ASSERT_TRUE(conn) << qPrintable(error);
    for (size_t i = 0; i < kViews.size(); ++i) {
        const ViewRow &row = kViews[i];
        const engine::ViewDef &v = ga().views[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(v.name, str(row.name));
        EXPECT_EQ(v.sendUpdates, row.sends);
        EXPECT_EQ(v.keyFields, row.keys);
        // Base table and updatable fields matter only when a view writes back; for a read-only
        // view the table is checked through its column list below.
        if (row.sends) {
            EXPECT_EQ(v.baseTable, str(row.table));
            EXPECT_TRUE(v.updatableFields.isEmpty()) << "every field is written back";
        }
        EXPECT_EQ(v.parameters, *row.param ? QStringList{str(row.param)} : QStringList{});
        sttest::Statement st;
        // Preparing the statement shows that the view's SQL compiles against the tables as built;
        // its result columns can then be read without any rows stored.
        ASSERT_TRUE(sttest::prepareView(conn.get(), v, st, &error)) << qPrintable(error);
        QStringList fields;
        for (const engine::FieldDef &f : ga().table(str(row.table))->fields)
            fields << f.name;
        EXPECT_EQ(sttest::viewColumns(st.stmt), fields);
    }
}

// The texts are derived from kTables and kViews, so one change of order shows here too. One
// opening line, 12 tables, 14 views and one closing line make 28.
TEST(GaCatalogue, TwentyEightNoticesInBuildOrder)
{
    const QStringList notices = database::buildNotices(ga());
    QStringList expected{u"Creating database..."_s};
    for (const TableRow &t : kTables)
        expected << u"Creating table "_s + str(t.name) + u"..."_s;
    for (const ViewRow &v : kViews)
        expected << u"Creating view "_s + str(v.name) + u"..."_s;
    expected << u"Finished."_s;
    EXPECT_EQ(notices, expected);
    EXPECT_EQ(notices.size(), 28);
}

// The search views start at the window's start value in byte order; the general-account list keeps only codes
// whose detail part is "000".
TEST(GaCatalogue, SearchViewsStartAtTheTypedTextAndTheGeneralListKeepsGeneralAccounts)
{
    QString error;
    sttest::Connection conn = sttest::openCatalogue(ga(), &error);
    ASSERT_TRUE(conn) << qPrintable(error);
    // Inserted out of order, so the sorted results below come from the views and not from the
    // order of storage.
    for (const char *code : {"2101-000", "1101-001", "1101-000", "1102-000", "1102-A00", "4101-000"})
        ASSERT_TRUE(sttest::exec(conn.get(), u"INSERT INTO ITEMS (itemno) VALUES ('%1')"_s.arg(str(code)), &error))
            << qPrintable(error);
    // Runs a view with the start value as its only parameter and joins the first column with
    // blanks. Errors collect in the shared string, which is checked once at the end.
    auto codes = [&](const char *view, const QString &start) {
        QStringList out;
        for (const QStringList &row : sttest::runView(conn.get(), *ga().view(str(view)), {start}, &error))
            out << row.first();
        return out.join(u' ');
    };
    EXPECT_EQ(codes("ITEMS_SV", QString()), u"1101-000 1101-001 1102-000 1102-A00 2101-000 4101-000"_s);
    // A start value is no prefix filter: 2101-000 and 4101-000 stay listed because they sort after
    // 11.
    EXPECT_EQ(codes("ITEMS_SV", u"11"_s), u"1101-000 1101-001 1102-000 1102-A00 2101-000 4101-000"_s);
    EXPECT_EQ(codes("ITEMS_SV", u"1102"_s), u"1102-000 1102-A00 2101-000 4101-000"_s);
    EXPECT_EQ(codes("ITEMS_SV", u"5"_s), QString());
    EXPECT_EQ(codes("ITEMS1_SV", QString()), u"1101-000 1102-000 2101-000 4101-000"_s);
    // The start code need not be in the list itself: 1101-001 is a detail account, so listing
    // begins at the next general one, 1102-000.
    EXPECT_EQ(codes("ITEMS1_SV", u"1101-001"_s), u"1102-000 2101-000 4101-000"_s);
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
}

TEST(GaCatalogue, TheShippedClassesFitTheirFieldsOnceEach)
{
    const engine::TableDef *kind = ga().table(u"KIND"_s);
    QStringList seen;
    for (const database::AccountClass &c : database::shippedAccountClasses()) {
        EXPECT_EQ(c.kindno.size(), 2) << qPrintable(c.kindno);
        // Half the width allows two positions for each character: the four characters of 營業收入 need
        // a width of at least 8.
        EXPECT_LE(c.kindname.size(), kind->field(u"kindname"_s)->width / 2) << qPrintable(c.kindname);
        // The tag on KIND is a regular one and would accept a repeated code, so uniqueness of the
        // shipped list is checked here.
        EXPECT_FALSE(seen.contains(c.kindno)) << qPrintable(c.kindno);
        seen << c.kindno;
    }
    // The classes the income statement makes its sections of are named.
    for (const char *k : {"41", "51", "56", "57", "59", "61", "62", "71", "73", "81"})
        EXPECT_TRUE(seen.contains(str(k))) << k;
}

} // namespace
