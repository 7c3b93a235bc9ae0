// The touch database TS: the tables and fields the touch kit reads and writes with the widths it fixes or that were
// chosen once (keys N(5,0), item keys N(10,0), colours I, names C(60), font strings C(40), prices N(14,4), the
// choice memos M), the touch order carrying the sale's fields by name, and its views compiled over the tables.
#include "database/indexst.h"
#include "database/indexts.h"
#include "stsqlite.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using engine::FieldType;

namespace {

const engine::DatabaseDef &ts()
{
    return database::tsDatabase();
}

// The properties of a field that the catalogue test compares, without its name. It stays a plain
// aggregate so that a row of the field table can give a one-off shape in braces, such as N(6,1),
// beside the named ones.
struct Shape
{
    FieldType type;
    // Compared literally for every type, so Integer and Memo fields must state a width of 4 and
    // Date fields 8.
    int width, decimals;
};
// The names stand for shapes, not roles: kPrice also covers the measures tbtop and actheight, and
// kKey the numbers inpeople and prncond, so changing a constant moves those expectations too. kSet
// and kGoods are equal today, C(20), but separate, so one can change without the other.
constexpr Shape kKey{FieldType::Numeric, 5, 0}, kItemKey{FieldType::Numeric, 10, 0}, kColour{FieldType::Integer, 4, 0},
    kName{FieldType::Char, 60, 0}, kFont{FieldType::Char, 40, 0}, kPrice{FieldType::Numeric, 14, 4},
    kBook{FieldType::Char, 10, 0}, kSet{FieldType::Char, 20, 0}, kGoods{FieldType::Char, 20, 0},
    kMemo{FieldType::Memo, 4, 0}, kDate{FieldType::Date, 8, 0};

// Checks the table names as one ordered list, then looks up each field of the rows below by table
// and name. The order of fields within a table plays no part here.
TEST(TsCatalogue, EveryTableAndFieldTheKitNamesHasItsShape)
{
    EXPECT_EQ(ts().name, u"TS"_s);
    QStringList tables;
    for (const engine::TableDef &t : ts().tables)
        tables << t.name;
    // List equality covers order and count, so a table that is added, dropped or moved in the
    // catalogue fails here until this list follows at the same position.
    EXPECT_EQ(tables, (QStringList{u"TSMENU"_s,     u"TSMMK"_s,      u"TSMMG"_s,      u"TSMMGS"_s,     u"TSMMGT"_s,
                                   u"TSMMKT"_s,     u"TSMMGP"_s,     u"TSTST"_s,      u"TSTSTM"_s,     u"TSTSTG"_s,
                                   u"TSTSTGI"_s,    u"TSMENUI"_s,    u"TASTE"_s,      u"PROMOTION1"_s, u"PROMOTION2"_s,
                                   u"PROMOTION3"_s, u"PROMOTION4"_s, u"PROMOTION5"_s, u"HOLITEM"_s,    u"TSAREA"_s,
                                   u"TSTABLE"_s,    u"TOUTP"_s,      u"TOPITEM"_s,    u"PSUSERMARK"_s, u"TSGOODS"_s,
                                   u"ENDSALES"_s,   u"CGITEM"_s,     u"BOM"_s,        u"BITEM"_s,      u"PRBITEM"_s,
                                   u"MAKEI"_s}));
    struct Field
    {
        const char *table, *field;
        Shape shape;
    };
    // A field name does not fix its shape, so each row states its own. For example, pkno is N(5,0)
    // in TSMMK but N(10,0) in TSMMGS, and line_no is N(6,1) in TSTABLE but N(5,1) in TOPITEM.
    const Field fields[] = {
        {"TSMENU", "tsmno", kBook},
        {"TSMENU", "tsmname", kName},
        {"TSMENU", "tsmcolor", kColour},
        {"TSMENU", "tsmbcolor", kColour},
        {"TSMENU", "tsmfont", kFont},
        {"TSMMK", "tsmno", kBook},
        {"TSMMK", "pkno", kKey},
        {"TSMMK", "mkdname", kName},
        {"TSMMK", "tskcolor", kColour},
        {"TSMMK", "tskbcolor", kColour},
        {"TSMMK", "tskfont", kFont},
        {"TSMMG", "tsmno", kBook},
        {"TSMMG", "kpkno", kKey},
        {"TSMMG", "pkno", kKey},
        {"TSMMG", "goodno", kGoods},
        {"TSMMG", "goodname2", kName},
        {"TSMMG", "listprice", kPrice},
        {"TSMMG", "tsgcolor", kColour},
        {"TSMMG", "tsgbcolor", kColour},
        {"TSMMG", "tsgfont", kFont},
        {"TSMMG", "cost", kPrice},
        {"TSMMGS", "tsmno", kBook},
        {"TSMMGS", "gpkno", kKey},
        {"TSMMGS", "pkno", kItemKey},
        {"TSMMGS", "listprice", kPrice},
        {"TSMMGT", "gtstno", kSet},
        {"TSMMKT", "gtstno", kSet},
        {"TSMMGP", "gtstno", kSet},
        {"TSMMGP", "pkname", kName},
        {"TSTST", "gtstno", kSet},
        {"TSTSTM", "gtstno", kSet},
        {"TSTSTM", "pkno", kItemKey},
        {"TSTSTM", "tstname", kName},
        {"TSTSTM", "addprice", kPrice},
        {"TSTSTM", "gfontname", kFont},
        {"TSTSTG", "gtstno", kSet},
        {"TSTSTG", "tsmno", kBook},
        {"TSTSTGI", "gtstno", kSet},
        {"TSTSTGI", "pkno", kItemKey},
        {"TSTSTGI", "pkgoodname", kName},
        {"TSTSTGI", "goodno", kGoods},
        {"TSTSTGI", "addprice", kPrice},
        {"TSMENUI", "tsmno", kBook},
        {"TSMENUI", "pkno", kKey},
        {"TSMENUI", "saleprice", kPrice},
        {"TSMENUI", "probdate", kDate},
        {"TASTE", "tasteno", kBook},
        {"TASTE", "taprice", kPrice},
        {"PROMOTION1", "tsmno", kBook},
        {"PROMOTION1", "gpkno", kKey},
        {"PROMOTION1", "day10", {FieldType::Numeric, 1, 0}},
        {"PROMOTION2", "gpkno2", kKey},
        {"PROMOTION5", "line_no", {FieldType::Numeric, 6, 1}},
        {"HOLITEM", "holdate", kDate},
        {"TSAREA", "areano", kBook},
        {"TSTABLE", "areano", kBook},
        {"TSTABLE", "pkno", kKey},
        {"TSTABLE", "line_no", {FieldType::Numeric, 6, 1}},
        {"TSTABLE", "tableno", kSet},
        {"TSTABLE", "tbtype", {FieldType::Numeric, 2, 0}},
        {"TSTABLE", "tbcolor", kColour},
        {"TSTABLE", "tbfont", kFont},
        {"TSTABLE", "tbtop", kPrice},
        {"TSTABLE", "actheight", kPrice},
        {"TSTABLE", "mpkno", kKey},
        {"TSTABLE", "intime", {FieldType::Char, 5, 0}},
        {"TSTABLE", "inpeople", kKey},
        {"TSTABLE", "tamount", kPrice},
        {"TSTABLE", "prncond", kKey},
        {"TOUTP", "deskno", kSet},
        {"TOUTP", "bmaxno", {FieldType::Integer, 4, 0}},
        {"TOUTP", "taxamount", kPrice},
        {"TOUTP", "taxamount0", kPrice},
        {"TOPITEM", "line_no", {FieldType::Numeric, 5, 1}},
        {"TOPITEM", "pkno", kKey},
        {"TOPITEM", "bpkno", kKey},
        {"TOPITEM", "tsmno", kBook},
        {"TOPITEM", "tskno", kKey},
        {"TOPITEM", "tsgno", kKey},
        {"TOPITEM", "omemo", kMemo},
        {"TOPITEM", "pmemo", kMemo},
        {"TOPITEM", "smemo", kMemo},
        {"TOPITEM", "gnote15", {FieldType::Char, 15, 0}},
        {"TOPITEM", "oaddpri", kPrice},
        {"TOPITEM", "paddpri", kPrice},
        {"TOPITEM", "goodname2", kName},
        {"TSGOODS", "goodno", kGoods},
        {"TSGOODS", "ctmno", kBook},
        {"TSGOODS", "bedate", kDate},
        {"TSGOODS", "limitprice", kPrice},
        {"TSGOODS", "listprice9", kPrice},
        {"TSGOODS", "maxqty10", {FieldType::Numeric, 13, 3}},
        {"TSGOODS", "mprice10", kPrice},
        {"TSGOODS", "stax", kPrice},
        {"TSGOODS", "pointtype", {FieldType::Numeric, 1, 0}},
        {"ENDSALES", "goodno", kGoods},
        {"CGITEM", "ctmno", kBook},
        {"BOM", "prodno", kGoods},
        {"BITEM", "bomqty", {FieldType::Numeric, 13, 3}},
        {"PRBITEM", "pkno", kItemKey},
        {"MAKEI", "mkname", kName},
        {"PSUSERMARK", "logno", kBook},
    };
    for (const Field &f : fields) {
        // Names the row in any failure of this pass, for example "TOPITEM.omemo", since the checks
        // below are the same for every row.
        SCOPED_TRACE(std::string(f.table) + "." + f.field);
        const engine::TableDef *t = ts().table(QString::fromLatin1(f.table));
        // The pointer is used next, so a missing table has to stop here. ASSERT leaves the whole
        // test, and the rows after this one are then not checked.
        ASSERT_TRUE(t);
        const engine::FieldDef *d = t->field(QString::fromLatin1(f.field));
        ASSERT_TRUE(d);
        // EXPECT rather than ASSERT, so one run reports every property that differs and goes on to
        // the next row.
        EXPECT_EQ(d->type, f.shape.type);
        EXPECT_EQ(d->width, f.shape.width);
        EXPECT_EQ(d->decimals, f.shape.decimals);
    }
}

// The touch order is a sale in the making: its header and lines carry every field of ST's OUTP and OPITEM by name,
// type and width, in their order, before the touch fields.
TEST(TsCatalogue, TheTouchOrderCarriesTheSalesFieldsByName)
{
    // The first pair names its type and the second's bare braces take it over. The literals decay
    // to const char *, so names of different lengths fit the same pair type.
    for (const auto &[touch, sale] : {std::pair{"TOUTP", "OUTP"}, {"TOPITEM", "OPITEM"}}) {
        SCOPED_TRACE(touch);
        const engine::TableDef *t = ts().table(QString::fromLatin1(touch));
        const engine::TableDef *s = database::stDatabase().table(QString::fromLatin1(sale));
        ASSERT_TRUE(t && s);
        // Strictly greater, for two reasons: the loop below indexes the touch table by the sale
        // table's count, and at least one touch field must follow the shared ones.
        ASSERT_GT(t->fields.size(), s->fields.size());
        // The same index is used on both sides, so the sale's fields must be an exact prefix. A
        // touch field put in at index 3 would shift the rest and fail from there on.
        for (size_t i = 0; i < s->fields.size(); ++i) {
            EXPECT_EQ(t->fields[i].name, s->fields[i].name);
            EXPECT_EQ(t->fields[i].type, s->fields[i].type);
            EXPECT_EQ(t->fields[i].width, s->fields[i].width);
            EXPECT_EQ(t->fields[i].decimals, s->fields[i].decimals);
        }
    }
}

// Opens a connection on the catalogue and prepares each view on it, then compares the resulting
// columns and, for three views, the declared parameters.
TEST(TsCatalogue, TheViewsCompileOverTheirTables)
{
    QString error;
    sttest::Connection conn = sttest::openCatalogue(ts(), &error);
    ASSERT_TRUE(conn) << qPrintable(error);
    // The expected views in catalogue order. The second name is the table whose fields the view
    // shows in full; null marks the view with a column list of its own.
    const std::pair<const char *, const char *> views[] = {
        {"TOUTP_V", "TOUTP"}, {"TOPITEM_V", "TOPITEM"}, {"TSTABLE_V", nullptr}, {"TSGOODS_V", "TSGOODS"}};
    // Must hold before the loop, which indexes the catalogue's views by this array's size, and
    // before the fixed indexes 1 to 3 at the end.
    ASSERT_EQ(ts().views.size(), std::size(views));
    for (size_t i = 0; i < std::size(views); ++i) {
        const engine::ViewDef &v = ts().views[i];
        SCOPED_TRACE(views[i].first);
        EXPECT_EQ(v.name, QString::fromLatin1(views[i].first));
        // Declared inside the loop, so each view gets a fresh statement that is gone before the
        // connection is.
        sttest::Statement st;
        ASSERT_TRUE(sttest::prepareView(conn.get(), v, st, &error)) << qPrintable(error);
        QStringList fields;
        if (views[i].second) {
            // The expectation comes from the catalogue itself, so a field added to the table must
            // also appear in its view, at the same place.
            for (const engine::FieldDef &f : ts().table(QString::fromLatin1(views[i].second))->fields)
                fields << f.name;
        } else {
            // TSTABLE_V shows only these columns, in this order; table fields such as intime,
            // inpeople and tamount are not among them.
            fields = QStringList{u"areano"_s, u"pkno"_s,    u"tbtype"_s,    u"tbwidth"_s, u"tbheight"_s, u"tbcolor"_s,
                                 u"tbfont"_s, u"tableno"_s, u"tablename"_s, u"tbleft"_s,  u"tbtop"_s};
        }
        EXPECT_EQ(sttest::viewColumns(st.stmt), fields);
    }
    // Parameter names are compared as exact text. This one is qualified with OUTP_V, not TOUTP_V,
    // while the two below are bare names.
    EXPECT_EQ(ts().views[1].parameters, QStringList{u"OUTP_V.tradeno"_s});
    EXPECT_EQ(ts().views[2].parameters, QStringList{u"pnowareano"_s});
    EXPECT_EQ(ts().views[3].parameters, QStringList{u"pgoodno"_s});
}

} // namespace
