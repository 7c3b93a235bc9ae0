/*
 * Sets up two small databases for engine tests, with helpers to read strings and figures. Before
 * each test the fixture passes both definitions to buildDatabase, which drops what their names
 * hold and then creates tables, tags and views in that order. The definitions are built anew on
 * each call, so a test may change its copy without touching another's. Test bodies work through
 * db() on the fixture's own folder.
 */
#pragma once

#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "support/datafolder.h"

#include <gtest/gtest.h>

// A small catalogue over two databases: goods and sales in ST, counter stock in CS.
inline engine::DatabaseDef testST()
{
    using engine::FieldType;
    engine::DatabaseDef d;
    d.name = QStringLiteral("ST");
    // GOODS is the table with mixed field types; OUTP and OPITEM use Char and Numeric alone. Its
    // price has four decimals and its qty three.
    d.tables.push_back({QStringLiteral("GOODS"),
                        {{QStringLiteral("goodno"), FieldType::Char, 20, 0},
                         {QStringLiteral("goodname"), FieldType::Char, 40, 0},
                         {QStringLiteral("price"), FieldType::Numeric, 14, 4},
                         {QStringLiteral("qty"), FieldType::Numeric, 13, 3},
                         {QStringLiteral("indate"), FieldType::Date, 8, 0},
                         {QStringLiteral("active"), FieldType::Logical, 1, 0},
                         {QStringLiteral("memo"), FieldType::Memo, 4, 0},
                         {QStringLiteral("cnt"), FieldType::Integer, 4, 0}}});
    d.tables.push_back({QStringLiteral("OUTP"),
                        {{QStringLiteral("tradeno"), FieldType::Char, 10, 0},
                         {QStringLiteral("ctmno"), FieldType::Char, 10, 0},
                         {QStringLiteral("amount"), FieldType::Numeric, 14, 3}}});
    d.tables.push_back({QStringLiteral("OPITEM"),
                        {{QStringLiteral("tradeno"), FieldType::Char, 10, 0},
                         {QStringLiteral("line_no"), FieldType::Numeric, 5, 0},
                         {QStringLiteral("goodno"), FieldType::Char, 20, 0},
                         {QStringLiteral("qty"), FieldType::Numeric, 13, 3}}});
    d.tags.push_back({QStringLiteral("goodn"), QStringLiteral("GOODS"), {QStringLiteral("goodno")}});
    d.tags.push_back({QStringLiteral("goodna"), QStringLiteral("GOODS"), {QStringLiteral("goodname")}});
    d.tags.push_back({QStringLiteral("outpn"), QStringLiteral("OUTP"), {QStringLiteral("tradeno")},
                      engine::TagKind::Primary});
    // Line numbers can repeat between documents, so the tag takes both fields, tradeno first,
    // matching how OPITEM_V filters and then sorts.
    d.tags.push_back({QStringLiteral("opitemng"), QStringLiteral("OPITEM"),
                      {QStringLiteral("tradeno"), QStringLiteral("line_no")}});

    engine::ViewDef goodsV;
    goodsV.name = QStringLiteral("GOODS_V");
    goodsV.sql = QStringLiteral("SELECT GOODS.* FROM GOODS ORDER BY goodno");
    goodsV.baseTable = QStringLiteral("GOODS");
    goodsV.keyFields = {QStringLiteral("goodno")};
    goodsV.sendUpdates = true;
    d.views.push_back(goodsV);

    // Takes no base table or key fields, unlike GOODS_V. The parameter is a lower bound: over G1,
    // G2 and G3, the value G2 gives G2 and G3.
    engine::ViewDef goodsSV;
    goodsSV.name = QStringLiteral("GOODS_SV");
    goodsSV.kind = engine::ViewKind::Search;
    goodsSV.sql = QStringLiteral("SELECT goodno, goodname FROM GOODS WHERE goodno >= ? ORDER BY goodno");
    goodsSV.parameters = {QStringLiteral("pkeyvalue")};
    d.views.push_back(goodsSV);

    engine::ViewDef outpV;
    outpV.name = QStringLiteral("OUTP_V");
    outpV.sql = QStringLiteral("SELECT OUTP.* FROM OUTP ORDER BY tradeno");
    outpV.baseTable = QStringLiteral("OUTP");
    outpV.keyFields = {QStringLiteral("tradeno")};
    outpV.sendUpdates = true;
    d.views.push_back(outpV);

    engine::ViewDef itemV;
    itemV.name = QStringLiteral("OPITEM_V");
    itemV.sql = QStringLiteral("SELECT OPITEM.* FROM OPITEM WHERE tradeno = ? ORDER BY line_no, tradeno");
    // The parameter names a field of the header view, so the rows are the lines of a single OUTP
    // document. The filter makes tradeno equal on all of them, which leaves line_no to decide the
    // order.
    itemV.parameters = {QStringLiteral("OUTP_V.tradeno")};
    itemV.baseTable = QStringLiteral("OPITEM");
    itemV.keyFields = {QStringLiteral("tradeno"), QStringLiteral("line_no")};
    itemV.sendUpdates = true;
    d.views.push_back(itemV);

    engine::ViewDef outpSV;
    outpSV.name = QStringLiteral("OUTP_SV");
    outpSV.kind = engine::ViewKind::Search;
    // The name is looked up by matching ctmno against GOODS.goodno. With several matches the
    // lowest recno wins, and with none IFNULL gives an empty text instead of NULL.
    outpSV.sql = QStringLiteral("SELECT OUTP.*, IFNULL((SELECT g.goodname FROM GOODS g WHERE g.goodno = OUTP.ctmno "
                                "ORDER BY g.recno LIMIT 1), '') AS ctmname FROM OUTP WHERE tradeno >= ? "
                                "ORDER BY tradeno");
    outpSV.parameters = {QStringLiteral("pkeyvalue")};
    // ctmname is no column of OUTP, so its type is declared here, with the width of
    // GOODS.goodname.
    outpSV.computedFields = {{QStringLiteral("ctmname"), engine::FieldType::Char, 40, 0}};
    d.views.push_back(outpSV);
    return d;
}

inline engine::DatabaseDef testCS()
{
    using engine::FieldType;
    engine::DatabaseDef d;
    d.name = QStringLiteral("CS");
    d.tables.push_back({QStringLiteral("CGOODS"),
                        {{QStringLiteral("ctmno"), FieldType::Char, 10, 0},
                         {QStringLiteral("goodno"), FieldType::Char, 20, 0},
                         {QStringLiteral("quantity"), FieldType::Numeric, 13, 3}}});
    return d;
}

// A failed ASSERT returns from this function only: SetUp still goes on to the next database, but
// GoogleTest then skips the test body.
inline void buildDatabase(engine::Database &db, const engine::DatabaseDef &def)
{
    QString err;
    ASSERT_TRUE(db.dropDatabaseObjects(def.name, &err)) << err.toStdString();
    for (const auto &t : def.tables)
        ASSERT_TRUE(db.createTable(def.name, t, &err)) << err.toStdString();
    // Tags and views name tables and their columns, so they come after the tables.
    for (const auto &t : def.tags)
        ASSERT_TRUE(db.createTag(def.name, t, &err)) << err.toStdString();
    for (const auto &v : def.views)
        ASSERT_TRUE(db.createView(def.name, v, &err)) << err.toStdString();
}

class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        buildDatabase(folder.db(), testST());
        buildDatabase(folder.db(), testCS());
    }
    engine::Database &db() { return folder.db(); }
    // GoogleTest constructs a new fixture object for each test, so this member is new each time
    // too.
    testsupport::TempDataFolder folder;
};

inline std::string s(const QString &q) { return q.toStdString(); }

// A figure as a cursor holds it, from its text ("12.50").
inline QVariant dec(const char *text)
{
    // Starting from text avoids binary rounding: 0.1 has no exact double.
    return QVariant::fromValue(engine::Decimal::fromString(QString::fromLatin1(text)));
}
