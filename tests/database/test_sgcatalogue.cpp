// Census of the posting database SG: what its builder creates, in its order, with every table's fields (name, type,
// width, decimals) through which saved rows are reloaded after a structure update; every view compiled against the
// tables as built.
#include "censusfixture.h"
#include "database/builders.h"
#include "database/indexsg.h"
#include "engine/big5.h"
#include "stsqlite.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using engine::FieldType;

namespace {

using censustest::str;

// The tests below hold this catalogue against two hand-written lists, kLayouts for the tables and
// kViews for the views, position by position. A table or view added to the builder therefore needs
// its row at the same place in the list, and the fixed counts in the tests need raising.
const engine::DatabaseDef &sg()
{
    return database::sgDatabase();
}

// A table in build order: its fields as "name Cw", "name Nw.d", "name D", "name L" in stored order, and its tag.
struct Layout
{
    const char *name;
    // Compared as one string with the output of layoutOf(), so spacing, commas and field order
    // must match it exactly.
    const char *fields;
    const char *tag; // "" none
};

// The document runs' shapes, with the partner field left open.
#define DOC_HEADER(p)                                                                                                  \
    "tranno C10, datadate D, bdate D, edate D, " p " C10, salesno C10, modelno C5, trantype N1.0, tpricea N14.2, "     \
    "tpriceb N14.2, amountt N14.2, taxt N14.2, tamountt N14.2, exrate N10.4, curtype C3"
// The partner field is passed as a string literal, since the pieces join only through the
// compiler's concatenation of neighbouring literals.
#define DOC_DOCUMENTS(p)                                                                                               \
    "tranno C10, " p " C10, tradeno C10, tranmark L, accno C10, tradedate D, taxmark N1.0, amount N14.4, tax N14.4, "  \
    "tamount N14.4, exrate N10.4, curtype C3"
// The month argument is either empty or a whole field with its own trailing comma and blank, as in
// "monthsec C4, "; without that separator it would run into titleno.
#define LINES(doc, p, month)                                                                                           \
    "tranno C10, " doc " C10, accno C10, accdate D, line_no N5.0, itemno C8, memo C50, pricea N14.2, priceb N14.2, "   \
    "salesno C10, deptno C2, caseno C10, " p " C10, " month "titleno C10"
// Here monthsec is ten wide, while the settlements and their lines hold it in four.
#define SETTLEMENT_HEADER(p)                                                                                           \
    "tranno C10, datadate D, bdate D, edate D, " p " C10, salesno C10, modelno C5, trantype N1.0, tpricea N14.2, "     \
    "tpriceb N14.2, cashtot N14.2, checktot N14.2, distot N14.2, monthsec C10, paytot N14.2, curtype C3, "             \
    "exrate N10.4"
// Ends in a separator so that something must follow: CASHOAC1 adds the tail at once, while
// CASHIAC1 first puts in eight amount fields of its own.
#define SETTLEMENTS_HEAD(p)                                                                                            \
    "tranno C10, " p " C10, cashino C10, tranmark L, accno C10, datadate D, checkpay N14.2, cashpay N14.2, "           \
    "dispay N14.2, prepay N14.2, backpay N14.2, "
#define SETTLEMENTS_TAIL "totpay N14.2, monthsec C4, curtype C3, exrate N10.4"

// The rows stand in build order, which is alphabetical. DBSOURCE and TSEQNO have no tag, so the 24
// tables have 22.
const std::vector<Layout> kLayouts = {
    {"CASHIAC1",
     SETTLEMENTS_HEAD("ctmno") "workcost N14.2, postpay N14.2, postcost N14.2, cashdisc N14.2, outpdisc N14.2, "
                               "badcost N14.2, spread N14.2, rdiscrate N14.2, " SETTLEMENTS_TAIL,
     "cashi1n"},
    {"CASHIAC2", LINES("cashino", "ctmno", "monthsec C4, "), "cashi2n"},
    {"CASHIACC", SETTLEMENT_HEADER("ctmno"), "cashiacn"},
    {"CASHOAC1", SETTLEMENTS_HEAD("supno") SETTLEMENTS_TAIL, "casho1n"},
    {"CASHOAC2", LINES("cashino", "supno", "monthsec C4, "), "casho2n"},
    {"CASHOACC", SETTLEMENT_HEADER("supno"), "cashoacn"},
    {"CTMITEM", "ctmno C10, itemno1 C8, itemno2 C8", "ctmitemn"},
    {"DBSOURCE", "dbno N2.0, sname C20", ""},
    {"INPACC", DOC_HEADER("supno"), "inpaccn"},
    {"INPACC1", DOC_DOCUMENTS("supno"), "inpac1n"},
    {"INPACC2", LINES("tradeno", "supno", ""), "inpac2n"},
    {"INPBACC", DOC_HEADER("supno"), "inpbaccn"},
    {"INPBACC1", DOC_DOCUMENTS("supno"), "inpbac1n"},
    {"INPBACC2", LINES("tradeno", "supno", ""), "inpbac2n"},
    {"MODEL", "modelno C5, mname C40", "modeln"},
    {"MODELI", "modelno C5, line_no N5.0, itemno C8, dbno1 N2.0, dbno2 N2.0, smark L, remark C10", "modelin"},
    {"OUTBACC", DOC_HEADER("ctmno"), "outbaccn"},
    {"OUTBACC1", DOC_DOCUMENTS("ctmno"), "outbac1n"},
    {"OUTBACC2", LINES("tradeno", "ctmno", ""), "outbac2n"},
    {"OUTPACC", DOC_HEADER("ctmno"), "outpaccn"},
    {"OUTPACC1", DOC_DOCUMENTS("ctmno") ", tfreight N14.4, distamo N14.4", "outpac1n"},
    {"OUTPACC2", LINES("tradeno", "ctmno", ""), "outpac2n"},
    {"SUPITEM", "supno C10, itemno1 C8, itemno2 C8", "supitemn"},
    {"TSEQNO",
     "modelno C5, outpseqno C10, outbseqno C10, inpseqno C10, inpbseqno C10, cashiseqno C10, cashoseqno C10, "
     "chkiseqno C10, chkoseqno C10, preoseqno C10, preiseqno C10, chkgseqno C10",
     ""},
};

// "tranno C10" … as the builder declares the table.
QString layoutOf(const engine::TableDef &t)
{
    QStringList out;
    for (const engine::FieldDef &f : t.fields) {
        // The enumerator's own value is the type letter, so the cast gives C, N, D or L directly.
        // Character fields then add their width, as in C10, and numeric ones width and decimals,
        // as in N14.2 or N1.0; dates and logicals stay a bare letter.
        QString type(QChar::fromLatin1(char(f.type)));
        if (f.type == FieldType::Char)
            type += QString::number(f.width);
        else if (f.type == FieldType::Numeric)
            type += u"%1.%2"_s.arg(f.width).arg(f.decimals);
        out << f.name + u' ' + type;
    }
    return out.join(u", "_s);
}

// Checks names, fields and tags in order. Tags are gathered as table.tag from both sides and
// compared as whole lists, so a tag that is missing, extra or out of turn fails.
TEST(SgCatalogue, TablesInAlphabeticalOrderWithTheirFieldsAndEachTagAfterItsTable)
{
    EXPECT_EQ(sg().name, u"SG"_s);
    // Must be an assertion that stops the test: the loop indexes the catalogue by the length of
    // kLayouts and would read past its end if a table were missing.
    ASSERT_EQ(sg().tables.size(), kLayouts.size());
    ASSERT_EQ(kLayouts.size(), 24u);
    QStringList expectedTags, tags;
    for (size_t i = 0; i < kLayouts.size(); ++i) {
        SCOPED_TRACE(kLayouts[i].name);
        EXPECT_EQ(sg().tables[i].name, str(kLayouts[i].name));
        EXPECT_EQ(layoutOf(sg().tables[i]), QString::fromUtf8(kLayouts[i].fields));
        if (*kLayouts[i].tag)
            expectedTags << str(kLayouts[i].name) + u'.' + str(kLayouts[i].tag);
    }
    for (const engine::TagDef &t : sg().tags) {
        tags << t.table + u'.' + t.name;
        // None is unique: a partner may stand twice, template lines repeat their numbers.
        EXPECT_EQ(t.kind, engine::TagKind::Regular) << t.name.toStdString();
        // Every tag is on the table's first field: the transfer number, the template code, the partner.
        EXPECT_EQ(t.fields, QStringList{sg().table(t.table)->fields.front().name}) << t.name.toStdString();
    }
    EXPECT_EQ(tags, expectedTags);
    EXPECT_EQ(tags.size(), 22);
    EXPECT_TRUE(sg().indexes.empty());
}

// Totals that catch a slip made alike in the builder and in kLayouts. The four kinds add up to the
// whole: 150 + 110 + 30 + 7 = 297. The seven logicals, for instance, are tranmark in six document
// and settlement tables and smark in MODELI.
TEST(SgCatalogue, FieldCensus)
{
    int total = 0;
    std::map<FieldType, int> byType = censustest::fieldsByType(sg(), &total);
    EXPECT_EQ(total, 297);
    EXPECT_EQ(byType[FieldType::Char], 150);
    EXPECT_EQ(byType[FieldType::Numeric], 110);
    EXPECT_EQ(byType[FieldType::Date], 30);
    EXPECT_EQ(byType[FieldType::Logical], 7);
    // The lookups above insert any type that was absent, so this cannot reveal a missing one,
    // which its count already does; it catches a fifth type.
    EXPECT_EQ(byType.size(), 4u);
}

// What a view is expected to be. Search views leave keys empty, and the header text is compared
// literally with the view's parameter, so it must read view.field.
struct ViewRow
{
    const char *name;
    const char *table;
    QStringList keys;   // editable views: the key fields, which are the order fields too
    const char *header; // item views: the header view they follow; "" none
};

// These key lists must stay above kViews, which copies them: variables of one source file are
// initialised from top to bottom.
const QStringList kTranno{u"tranno"_s};
const QStringList kDocuments{u"tranno"_s, u"tradeno"_s};
const QStringList kSettlements{u"tranno"_s, u"cashino"_s};
// A line is identified by transfer, voucher and line number together.
const QStringList kLines{u"tranno"_s, u"accno"_s, u"line_no"_s};

// Build order, which is not alphabetical here and does not always put a header first: CASHIAC1_V
// precedes the CASHIACC_V it follows, while MODEL_V precedes MODELI_V.
const std::vector<ViewRow> kViews = {
    {"CTMITEM_V", "CTMITEM", {u"ctmno"_s}, ""},
    {"SUPITEM_V", "SUPITEM", {u"supno"_s}, ""},
    {"MODEL_V", "MODEL", {u"modelno"_s}, ""},
    {"MODELI_V", "MODELI", {u"modelno"_s, u"line_no"_s}, "MODEL_V.modelno"},
    {"MODEL_SV", "MODEL", {}, ""},
    {"CASHIAC1_V", "CASHIAC1", kSettlements, "CASHIACC_V.tranno"},
    {"CASHIAC2_V", "CASHIAC2", kLines, "CASHIACC_V.tranno"},
    {"CASHIACC_V", "CASHIACC", kTranno, ""},
    {"CASHIACC_SV", "CASHIACC", {}, ""},
    {"CASHOAC1_V", "CASHOAC1", kSettlements, "CASHOACC_V.tranno"},
    {"CASHOAC2_V", "CASHOAC2", kLines, "CASHOACC_V.tranno"},
    {"CASHOACC_V", "CASHOACC", kTranno, ""},
    {"CASHOACC_SV", "CASHOACC", {}, ""},
    {"INPACC_V", "INPACC", kTranno, ""},
    {"INPACC_SV", "INPACC", {}, ""},
    {"INPACC1_V", "INPACC1", kDocuments, "INPACC_V.tranno"},
    {"INPACC2_V", "INPACC2", kLines, "INPACC_V.tranno"},
    {"INPBACC_V", "INPBACC", kTranno, ""},
    {"INPBACC_SV", "INPBACC", {}, ""},
    {"INPBACC1_V", "INPBACC1", kDocuments, "INPBACC_V.tranno"},
    {"INPBACC2_V", "INPBACC2", kLines, "INPBACC_V.tranno"},
    {"OUTBACC_V", "OUTBACC", kTranno, ""},
    {"OUTBACC_SV", "OUTBACC", {}, ""},
    {"OUTBACC1_V", "OUTBACC1", kDocuments, "OUTBACC_V.tranno"},
    {"OUTBACC2_V", "OUTBACC2", kLines, "OUTBACC_V.tranno"},
    {"OUTPACC_V", "OUTPACC", kTranno, ""},
    {"OUTPACC_SV", "OUTPACC", {}, ""},
    {"OUTPACC1_V", "OUTPACC1", kDocuments, "OUTPACC_V.tranno"},
    {"OUTPACC2_V", "OUTPACC2", kLines, "OUTPACC_V.tranno"},
};

// Every view reads one table and returns all its fields under their names, in order, joining nothing; the editable
// views send every field to that table by keys that are their order fields, the search views send nothing.
TEST(SgCatalogue, TwentyNineViewsInBuildOrderOverOneTableEach)
{
    // Stops the test on a different count, since the loop indexes the catalogue's views by the
    // length of kViews.
    ASSERT_EQ(sg().views.size(), kViews.size());
    QString error;
    // Opens a database with the catalogue's tables, against which each view is compiled below; one
    // that names an unknown field or table fails there.
    sttest::Connection conn = sttest::openCatalogue(sg(), &error);
    ASSERT_TRUE(conn) << qPrintable(error);
    int editable = 0, search = 0;
    for (size_t i = 0; i < kViews.size(); ++i) {
        const ViewRow &row = kViews[i];
        const engine::ViewDef &v = sg().views[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(v.name, str(row.name));
        // The name's ending decides which set of expectations applies, and the kind and update
        // flag must then agree with it.
        const bool isSearch = v.name.endsWith(u"_SV"_s);
        (isSearch ? search : editable)++;
        EXPECT_EQ(v.kind, isSearch ? engine::ViewKind::Search : engine::ViewKind::Editable);
        EXPECT_EQ(v.sendUpdates, !isSearch);
        EXPECT_EQ(v.keyFields, row.keys);
        EXPECT_TRUE(v.computedFields.empty());
        EXPECT_FALSE(v.sql.contains(u"JOIN"_s, Qt::CaseInsensitive));
        if (!isSearch) {
            EXPECT_EQ(v.baseTable, str(row.table));
            EXPECT_TRUE(v.updatableFields.isEmpty()) << "every field is written back";
            QStringList order;
            for (const QString &k : row.keys)
                order << str(row.table) + u'.' + k;
            // The order ends with the record number, which settles the order of rows with equal
            // keys, such as a partner standing twice. For CTMITEM_V the text must contain "ORDER
            // BY CTMITEM.ctmno, CTMITEM.recno".
            EXPECT_TRUE(v.sql.contains(u"ORDER BY "_s + (order << str(row.table) + u".recno"_s).join(u", "_s)))
                << v.sql.toStdString();
        }
        // A search view takes the searched key, an item view the key of its header view, and a
        // header or standalone view nothing.
        const QStringList params = isSearch      ? QStringList{u"pkeyvalue"_s}
                                   : *row.header ? QStringList{str(row.header)}
                                                 : QStringList{};
        // The one exception: this view lists its parameter twice, each with a leading equals sign,
        // and the comparison is literal.
        if (v.name == u"OUTBACC_SV"_s)
            EXPECT_EQ(v.parameters, (QStringList{u"=pkeyvalue"_s, u"=pkeyvalue"_s}));
        else
            EXPECT_EQ(v.parameters, params);
        sttest::Statement st;
        // Asserted because the column check below needs the compiled statement; the first view
        // that does not compile ends the test.
        ASSERT_TRUE(sttest::prepareView(conn.get(), v, st, &error)) << qPrintable(error);
        QStringList fields;
        for (const engine::FieldDef &f : sg().table(str(row.table))->fields)
            fields << f.name;
        // Comparing lists, not sets, means a view must return all its table's fields in stored
        // order.
        EXPECT_EQ(sttest::viewColumns(st.stmt), fields);
    }
    // Together these make the 29 views; the search views are one for MODEL and one for each of the
    // six run headers.
    EXPECT_EQ(editable, 22);
    EXPECT_EQ(search, 7);
}

// The expected list is built from kLayouts and kViews: one opening notice, 24 tables, 29 views and
// one closing notice make 55. Tags get no notice of their own.
TEST(SgCatalogue, FiftyFiveNoticesInBuildOrder)
{
    const QStringList notices = database::buildNotices(sg());
    QStringList expected{u"Creating database..."_s};
    for (const Layout &t : kLayouts)
        expected << u"Creating table "_s + str(t.name) + u"..."_s;
    for (const ViewRow &v : kViews)
        expected << u"Creating view "_s + str(v.name) + u"..."_s;
    expected << u"Finished."_s;
    EXPECT_EQ(notices, expected);
    EXPECT_EQ(notices.size(), 55);
    // Written out in full because the list above comes from the same tables as the other checks.
    // Index 0 is the opening notice, so tables fill 1 to 24 and the first view is at 25.
    EXPECT_EQ(notices[1], u"Creating table CASHIAC1..."_s);
    EXPECT_EQ(notices[25], u"Creating view CTMITEM_V..."_s);
}

// The starting amount sources fit DBSOURCE, each code once: the fourteen the template print names.
TEST(SgCatalogue, TheShippedAmountSourcesFitTheirFieldsOnceEach)
{
    const engine::TableDef *source = sg().table(u"DBSOURCE"_s);
    QList<int> codes;
    for (const database::AmountSource &s : database::shippedAmountSources()) {
        // Width is counted in Big5 bytes, two for a Chinese character, so the twenty of sname hold
        // at most ten of them.
        EXPECT_LE(engine::big5::width(s.sname), source->field(u"sname"_s)->width) << qPrintable(s.sname);
        // Has to come before the code is added, or each code would find itself.
        EXPECT_FALSE(codes.contains(s.dbno)) << s.dbno;
        codes << s.dbno;
    }
    // Also fixes the order: 1 to 13 without a gap, then 21, fourteen in all.
    EXPECT_EQ(codes, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 21}));
}

} // namespace
