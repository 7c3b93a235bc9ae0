// The views of the customer, goods, currency, quotation and sales tables of ST: their SQL against the tables as
// the builder creates them, and the rows they select.
#include "database/st/stparts.h"
#include "stsqlite.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Only these subjects, so the check stands without the purchasing and user tables.
const engine::DatabaseDef &salesSide()
{
    // Built on the first call and kept for the whole run, so the ViewDef and TableDef pointers
    // that the tests take from it stay valid, and every test sees the same definitions.
    static const engine::DatabaseDef db = [] {
        engine::DatabaseDef d;
        d.name = u"ST"_s;
        database::st::addCustomers(d);
        database::st::addGoods(d);
        database::st::addCurrencies(d);
        database::st::addQuotations(d);
        database::st::addSales(d);
        database::st::addSalesOrders(d);
        database::st::addCounters(d);
        return d;
    }();
    return db;
}

// The expected definition of one view. EveryViewPreparesWithTheTableFieldsAsColumns checks it
// against the catalogue and against the statement SQLite prepares from it.
struct ViewCase
{
    const char *view;
    const char *table;
    engine::ViewKind kind;
    // One entry for each value the SQL binds: a plain name such as pkeyvalue, or VIEW.field for a
    // field of a header view.
    QStringList parameters;
    QStringList keys;     // empty for read-only views
    QStringList computed; // result columns after the table's fields
};

const auto E = engine::ViewKind::Editable;
const auto S = engine::ViewKind::Search;

// The first test compares this list's size with the catalogue's, so a view added to one of the
// subjects above needs a row here too.
const std::vector<ViewCase> kCases = {
    {"CTM_SV", "CTM", S, {u"pkeyvalue"_s}, {}, {}},
    {"SALES_SV", "SALES", S, {u"pkeyvalue"_s}, {}, {}},
    {"SALES_V", "SALES", E, {}, {u"salesno"_s}, {}},
    {"ADDR_SV", "ADDR", S, {u"pkeyvalue"_s}, {}, {}},
    {"GOODS_SV", "GOODS", S, {u"pkeyvalue"_s}, {}, {}},
    {"STOCK_V", "STOCK", E, {}, {u"stno"_s}, {}},
    {"STOCK_SV", "STOCK", S, {u"pkeyvalue"_s}, {}, {}},
    {"GKIND_V", "GKIND", E, {}, {u"line_no"_s}, {}},
    {"CUR_V", "CURRENCY", E, {}, {u"curtype"_s}, {}},
    {"SIG_SV", "SIG", S, {u"pkeyvalue"_s}, {}, {}},
    {"PHRASE_V", "PHRASE", E, {}, {u"phrasename"_s}, {}},
    {"PHRASE_SV", "PHRASE", S, {}, {}, {}},
    {"QUOT_V", "QUOT", E, {}, {u"quotno"_s}, {}},
    {"QITEM_V", "QITEM", E, {u"QUOT_V.quotno"_s}, {u"quotno"_s, u"line_no"_s}, {}},
    {"QUOT_SV", "QUOT", S, {u"pkeyvalue"_s}, {}, {u"ctmname"_s}},
    {"OUTP_V", "OUTP", E, {}, {u"tradeno"_s}, {}},
    {"OPITEM_V", "OPITEM", E, {u"OUTP_V.tradeno"_s}, {u"tradeno"_s, u"line_no"_s}, {}},
    {"OUTP_SV", "OUTP", S, {u"pkeyvalue"_s}, {}, {u"ctmname"_s}},
};

// GoogleTest makes a new fixture object for each test, so each one opens its own database and rows
// inserted by one test are never seen by another.
class StSalesViews : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        m_db = sttest::openCatalogue(salesSide(), &error);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a null
        // connection.
        ASSERT_TRUE(m_db) << qPrintable(error);
    }
    void exec(const char *sql)
    {
        QString error;
        // ASSERT leaves only this helper: after a failed statement the test is marked failed, but
        // its next lines still run.
        ASSERT_TRUE(sttest::exec(m_db.get(), QString::fromUtf8(sql), &error)) << qPrintable(error);
    }
    // The given columns of the view's rows, run with the parameters.
    std::vector<QStringList> rows(const char *view, const QStringList &params, const QStringList &columns)
    {
        const engine::ViewDef *v = salesSide().view(QString::fromLatin1(view));
        // ASSERT needs a function returning void, so a missing view is reported with EXPECT and
        // followed by an explicit return before the pointer is used.
        EXPECT_NE(v, nullptr) << view;
        if (!v)
            return {};
        QString error;
        sttest::Statement st;
        // This statement serves only to learn the column names; the rows come from the separate
        // runView call below.
        EXPECT_TRUE(sttest::prepareView(m_db.get(), *v, st, &error)) << qPrintable(error);
        const QStringList names = sttest::viewColumns(st.stmt);
        const std::vector<QStringList> all = sttest::runView(m_db.get(), *v, params, &error);
        EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
        std::vector<QStringList> out;
        for (const QStringList &r : all) {
            QStringList picked;
            // Picks by name, so callers need not know the table's field order. A name the view
            // lacks gives indexOf -1, and value(-1) is an empty string: it would look like a blank
            // field in the comparison.
            for (const QString &c : columns)
                picked << r.value(names.indexOf(c));
            out.push_back(picked);
        }
        return out;
    }
    sttest::Connection m_db;
};

using Rows = std::vector<QStringList>;

TEST_F(StSalesViews, EveryViewPreparesWithTheTableFieldsAsColumns)
{
    // The sizes are equal and each differently named case must be found below, so together these
    // checks show that the catalogue holds exactly the listed views.
    ASSERT_EQ(salesSide().views.size(), kCases.size());
    for (const ViewCase &c : kCases) {
        SCOPED_TRACE(c.view);
        const engine::ViewDef *v = salesSide().view(QString::fromLatin1(c.view));
        ASSERT_NE(v, nullptr);
        const engine::TableDef *table = salesSide().table(QString::fromLatin1(c.table));
        ASSERT_NE(table, nullptr);

        EXPECT_EQ(v->kind, c.kind);
        EXPECT_EQ(v->parameters, c.parameters);
        // The kind decides the rest: an editable view sends updates to its base table by its keys,
        // while a search view must have updates off and both the base table and the keys empty.
        const bool editable = c.kind == E;
        EXPECT_EQ(v->sendUpdates, editable);
        EXPECT_EQ(v->baseTable, editable ? table->name : QString());
        EXPECT_EQ(v->keyFields, editable ? c.keys : QStringList());
        EXPECT_TRUE(v->updatableFields.isEmpty()); // every field written back

        // The comparison is ordered: the table's fields as defined, then the computed ones. For
        // QUOT_SV that means all fields of QUOT and then ctmname.
        QStringList expected;
        for (const engine::FieldDef &f : table->fields)
            expected << f.name;
        expected << c.computed;
        QString error;
        sttest::Statement st;
        ASSERT_TRUE(sttest::prepareView(m_db.get(), *v, st, &error)) << qPrintable(error);
        EXPECT_EQ(sttest::viewColumns(st.stmt), expected);
        EXPECT_EQ(sqlite3_bind_parameter_count(st.stmt), int(c.parameters.size()));

        // The customer's name keeps the master field's type and width.
        ASSERT_EQ(v->computedFields.size(), size_t(c.computed.size()));
        // Runs only for QUOT_SV and OUTP_SV, the two cases with a computed column.
        for (const engine::FieldDef &f : v->computedFields) {
            EXPECT_EQ(f.name, u"ctmname"_s);
            EXPECT_EQ(f.type, engine::FieldType::Char);
            EXPECT_EQ(f.width, 50);
        }
    }
}

TEST_F(StSalesViews, SearchStartsAtTheKeyInByteOrder)
{
    // Inserted out of order, so the sorted result can only come from the view.
    exec("INSERT INTO CTM (ctmno, ctmname) VALUES ('C003', 'c3'), ('C001', 'c1'), (' B9', 'lead'), ('C002', 'c2'),"
         " ('C10', 'c10')");
    // Codes order byte by byte: a leading blank sorts first, and C10 after C003 because '1' > '0'.
    EXPECT_EQ(rows("CTM_SV", {u""_s}, {u"ctmno"_s}),
              (Rows{{u" B9"_s}, {u"C001"_s}, {u"C002"_s}, {u"C003"_s}, {u"C10"_s}}));
    // The start key itself is included. C10 stays in the list because its second character '1' is
    // above the '0' of C002.
    EXPECT_EQ(rows("CTM_SV", {u"C002"_s}, {u"ctmno"_s, u"ctmname"_s}),
              (Rows{{u"C002"_s, u"c2"_s}, {u"C003"_s, u"c3"_s}, {u"C10"_s, u"c10"_s}}));
    EXPECT_TRUE(rows("CTM_SV", {u"Z"_s}, {u"ctmno"_s}).empty());
}

TEST_F(StSalesViews, ListsOrderTextKeysAsText)
{
    // line_no is text in this table, so '10' comes before '2'; in the item tables it is a number.
    exec("INSERT INTO GKIND (kindno, line_no) VALUES ('b', '2'), ('a', '10'), ('c', '1')");
    EXPECT_EQ(rows("GKIND_V", {}, {u"line_no"_s, u"kindno"_s}),
              (Rows{{u"1"_s, u"c"_s}, {u"10"_s, u"a"_s}, {u"2"_s, u"b"_s}}));
    // The phrase picker has no start key: every phrase, by its text.
    exec("INSERT INTO PHRASE (phraseno, phrasename) VALUES ('00001', 'zz'), ('00001', 'aa')");
    // Both phrases share one phraseno and 'zz' was stored first, so neither the number nor the
    // stored order could give this result.
    EXPECT_EQ(rows("PHRASE_SV", {}, {u"phrasename"_s}), (Rows{{u"aa"_s}, {u"zz"_s}}));
}

TEST_F(StSalesViews, DocumentSearchAddsTheCustomerNameWithoutLosingOrDoublingRows)
{
    // C1 is stored twice (no tag makes customer codes unique): the first stored row names the document.
    exec("INSERT INTO CTM (ctmno, ctmname) VALUES ('C1', 'first'), ('C1', 'second'), ('C2', 'other')");
    exec("INSERT INTO OUTP (tradeno, ctmno) VALUES ('S003', 'C2'), ('S001', 'C1'), ('S002', 'GONE')");
    // S002 names a customer that is not stored, yet it is listed with an empty name; S001 appears
    // once although C1 matches two customers.
    const Rows expected{{u"S001"_s, u"first"_s}, {u"S002"_s, u""_s}, {u"S003"_s, u"other"_s}};
    EXPECT_EQ(rows("OUTP_SV", {u""_s}, {u"tradeno"_s, u"ctmname"_s}), expected);
    // The start key applies to the document number, and the sale without a customer is kept here
    // as well.
    EXPECT_EQ(rows("OUTP_SV", {u"S002"_s}, {u"tradeno"_s, u"ctmname"_s}), (Rows{expected[1], expected[2]}));
    EXPECT_TRUE(rows("OUTP_SV", {u"T"_s}, {u"tradeno"_s}).empty());

    exec("INSERT INTO QUOT (quotno, ctmno) VALUES ('Q2', 'C1'), ('Q1', 'NONE')");
    EXPECT_EQ(rows("QUOT_SV", {u""_s}, {u"quotno"_s, u"ctmname"_s}), (Rows{{u"Q1"_s, u""_s}, {u"Q2"_s, u"first"_s}}));
}

TEST_F(StSalesViews, ItemViewsHoldTheLinesOfTheCurrentHeaderByLine)
{
    struct Case
    {
        const char *view;
        const char *insert;
        QStringList columns;
    };
    const std::vector<Case> cases = {
        {"OPITEM_V",
         "INSERT INTO OPITEM (tradeno, line_no, goodno) VALUES ('S1', 20, 'G2'), ('S2', 10, 'X'), ('S1', 10, 'G1')",
         {u"tradeno"_s, u"line_no"_s, u"goodno"_s}},
        {"QITEM_V",
         "INSERT INTO QITEM (quotno, line_no, goodno) VALUES ('S1', 20, 'G2'), ('S2', 10, 'X'), ('S1', 10, 'G1')",
         {u"quotno"_s, u"line_no"_s, u"goodno"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.view);
        exec(c.insert);
        // line_no N(5,1) is stored as the value times ten.
        EXPECT_EQ(rows(c.view, {u"S1"_s}, c.columns), (Rows{{u"S1"_s, u"10"_s, u"G1"_s}, {u"S1"_s, u"20"_s, u"G2"_s}}));
        // A new header's blank number holds no saved line.
        EXPECT_TRUE(rows(c.view, {u""_s}, c.columns).empty());
    }
}

TEST_F(StSalesViews, ASaleNumberIsUniqueButLinesAndQuotationsAreNot)
{
    exec("INSERT INTO OUTP (tradeno) VALUES ('S1')");
    QString error;
    // Calls sttest::exec directly because this insert must fail; the fixture's exec would count
    // that as a test failure.
    EXPECT_FALSE(sttest::exec(m_db.get(), u"INSERT INTO OUTP (tradeno) VALUES ('S1')"_s, &error));
    // Once the first is gone (a deleted row leaves the table) the number may be given again.
    exec("DELETE FROM OUTP WHERE tradeno = 'S1'");
    exec("INSERT INTO OUTP (tradeno) VALUES ('S1')");
    // Two equal lines are accepted, so the key fields of OPITEM_V, tradeno and line_no, do not
    // identify a single stored row.
    exec("INSERT INTO OPITEM (tradeno, line_no) VALUES ('S1', 10), ('S1', 10)");
    exec("INSERT INTO QUOT (quotno) VALUES ('Q1'), ('Q1')");
}

} // namespace
