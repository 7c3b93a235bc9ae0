// The receipts-and-payments database RC: the layout its builder fixes (document numbers C(10), dates D, amounts
// N(14,2), accounts C(8), memos C(50)) and its views compiled against the tables as built.
#include "database/indexrc.h"
#include "stsqlite.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using engine::FieldType;

namespace {

// Both tests keep pointers and references into the definition returned here, so the object behind
// rcDatabase() has to outlive the call.
const engine::DatabaseDef &rc()
{
    return database::rcDatabase();
}

TEST(RcCatalogue, TheFieldsTheWindowsNameHaveTheirFixedTypes)
{
    EXPECT_EQ(rc().name, u"RC"_s);
    QStringList tables;
    for (const engine::TableDef &t : rc().tables)
        tables << t.name;
    // The lists are compared element by element, so a table added, dropped or merely moved in the
    // definition fails here. As an EXPECT it lets the field checks below still run.
    EXPECT_EQ(tables, (QStringList{u"CASH"_s, u"CASHI"_s, u"COSTI"_s, u"RCASHIN"_s, u"RCASHTRA"_s, u"PREOUT"_s,
                                   u"PAYCHARGE"_s, u"CASHSEQNO"_s, u"RCSEQNO"_s}));
    struct Field
    {
        const char *table, *field;
        FieldType type;
        int width, decimals;
    };
    // The shapes leave table and field empty; the lambda below copies only their type, width and
    // decimals into a row for a named field.
    const Field number{"", "", FieldType::Char, 10, 0};
    const auto as = [](const char *table, const char *field, const Field &shape) {
        return Field{table, field, shape.type, shape.width, shape.decimals};
    };
    const Field date{"", "", FieldType::Date, 8, 0}, amount{"", "", FieldType::Numeric, 14, 2},
        account{"", "", FieldType::Char, 8, 0}, memo{"", "", FieldType::Char, 50, 0};
    // Only the fields listed here are pinned; another field of these tables can change without
    // failing this test. RCASHTRA has no row and is covered by the table list and its tag alone.
    const Field fields[] = {
        as("CASH", "tradeno", number),     as("CASH", "datadate", date),       as("CASH", "cashino2", number),
        as("CASH", "cashino", number),     as("CASH", "tpricea", amount),      as("CASH", "tpriceb", amount),
        as("CASHI", "tradeno", number),    as("CASHI", "datadate", date),      as("CASHI", "itemno", account),
        as("CASHI", "rem", memo),          as("CASHI", "tpricea", amount),     as("CASHI", "tpriceb", amount),
        as("CASHI", "checkno", number),    as("CASHI", "cashdate", date),      as("CASHI", "amount", amount),
        as("CASHI", "ctmno", number),      as("CASHI", "ctmname", memo),       as("COSTI", "itemno", account),
        as("RCASHIN", "cashino", number),  as("RCASHIN", "cashno", number),    as("PREOUT", "cashino", number),
        as("PREOUT", "cashno", number),    as("PAYCHARGE", "cashino", number), as("CASHSEQNO", "seqno", number),
        as("RCSEQNO", "casseqno", number),
    };
    for (const Field &f : fields) {
        // All rows share the same checks, so the trace is what tells which table and field failed,
        // as in "CASH.tradeno".
        SCOPED_TRACE(std::string(f.table) + "." + f.field);
        const engine::TableDef *t = rc().table(QString::fromLatin1(f.table));
        // The pointer is dereferenced next, so a missing table ends the whole test, leaving the
        // remaining fields and the tags unchecked.
        ASSERT_TRUE(t);
        const auto it = std::find_if(t->fields.begin(), t->fields.end(),
                                     [&](const engine::FieldDef &d) { return d.name == QString::fromLatin1(f.field); });
        // Guards the dereferences below: find_if gives end() when no field has exactly this name,
        // letter case included.
        ASSERT_NE(it, t->fields.end());
        EXPECT_EQ(it->type, f.type);
        EXPECT_EQ(it->width, f.width);
        EXPECT_EQ(it->decimals, f.decimals);
    }
    // A tag counts only under its own table; the same tag name on another table does not satisfy
    // the check.
    const auto tagged = [&](const char *table, const char *tag) {
        for (const engine::TagDef &t : rc().tags)
            if (t.table == QString::fromLatin1(table) && t.name == QString::fromLatin1(tag))
                return true;
        return false;
    };
    // The first entry spells out std::pair so the list's element type can be deduced; the bare
    // braces after it take that type.
    for (const auto &[table, tag] : {std::pair{"CASH", "cashn"},
                                     {"COSTI", "itemn"},
                                     {"RCASHIN", "rcashinn"},
                                     {"RCASHTRA", "rcashtran"},
                                     {"PAYCHARGE", "paychargen"}})
        EXPECT_TRUE(tagged(table, tag)) << table << " " << tag;
}

// Every view compiles over the tables as built and returns its table's fields; the document's line view follows the
// header's number.
TEST(RcCatalogue, TheViewsCompileOverTheirTables)
{
    QString error;
    sttest::Connection conn = sttest::openCatalogue(rc(), &error);
    ASSERT_TRUE(conn) << qPrintable(error);
    // Each pair is a view and the table whose fields it must return, in the order of rc().views,
    // since the loop matches the two by index.
    const std::pair<const char *, const char *> views[] = {{"CASH_V", "CASH"},
                                                           {"CASHI_V", "CASHI"},
                                                           {"CASH_SV", "CASH"},
                                                           {"COSTI_SV", "COSTI"},
                                                           {"PAYCHARGE_SV", "PAYCHARGE"}};
    // Must stop the test on a mismatch: the loop runs to the size of the expected list and would
    // index past the end of a shorter rc().views.
    ASSERT_EQ(rc().views.size(), std::size(views));
    for (size_t i = 0; i < std::size(views); ++i) {
        const engine::ViewDef &v = rc().views[i];
        SCOPED_TRACE(views[i].first);
        EXPECT_EQ(v.name, QString::fromLatin1(views[i].first));
        sttest::Statement st;
        // The statement has to be prepared before its columns can be read below, hence an ASSERT.
        ASSERT_TRUE(sttest::prepareView(conn.get(), v, st, &error)) << qPrintable(error);
        QStringList fields;
        for (const engine::FieldDef &f : rc().table(QString::fromLatin1(views[i].second))->fields)
            fields << f.name;
        // Compares order as well as names, so a view that returns the right fields in another
        // sequence fails.
        EXPECT_EQ(sttest::viewColumns(st.stmt), fields);
    }
    // Index 1 is CASHI_V, as the loop's name check establishes; its one parameter is named after
    // the header view, CASH_V, not after the CASH table.
    EXPECT_EQ(rc().views[1].parameters, QStringList{u"CASH_V.tradeno"_s});
}

} // namespace
