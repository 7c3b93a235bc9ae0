// Census of the customer-relations database CR: what the builder creates, in its order, with the counts that saved
// data, the structure update and the message and to-do windows rely on; the four views compiled against the tables
// as built, and the to-do number's candidate tag in a data folder.
#include "censusfixture.h"
#include "database/builders.h"
#include "database/indexcr.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "stsqlite.h"
#include "support/datafolder.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using censustest::str;
using engine::FieldType;

namespace {

const engine::DatabaseDef &cr()
{
    return database::crDatabase();
}

const std::vector<censustest::TableRow> kTables = {
    {"SVEVENT", 103, {"traden", "gsn", "ctmn", "goodn", "sveventd"}},
    {"CRSEQNO", 2, {}},
    {"SVESEQNO", 1, {}},
    {"WKMSG", 22, {"wkmsgn", "wkmsgd"}},
    {"CRWKSEQNO", 1, {}},
};

TEST(CrCatalogue, FiveTablesOf129FieldsWithSevenTagsOneACandidate)
{
    EXPECT_EQ(cr().name, u"CR"_s);
    ASSERT_EQ(cr().tables.size(), kTables.size());
    std::vector<std::pair<QString, QString>> expected;
    for (size_t i = 0; i < kTables.size(); ++i) {
        EXPECT_EQ(cr().tables[i].name, str(kTables[i].name));
        EXPECT_EQ(int(cr().tables[i].fields.size()), kTables[i].fields) << kTables[i].name;
        for (const char *tag : kTables[i].tags)
            expected.emplace_back(str(kTables[i].name), str(tag));
    }
    ASSERT_EQ(cr().tags.size(), 7u);
    for (size_t i = 0; i < expected.size(); ++i) {
        const engine::TagDef &t = cr().tags[i];
        EXPECT_EQ(t.table, expected[i].first);
        EXPECT_EQ(t.name, expected[i].second);
        // Only the to-do number is unique; two messages may carry one number (the message log checks it).
        EXPECT_EQ(t.kind, t.name == u"wkmsgn"_s ? engine::TagKind::Candidate : engine::TagKind::Regular)
            << qPrintable(t.name);
        ASSERT_EQ(t.fields.size(), 1);
        EXPECT_NE(cr().table(t.table)->field(t.fields.first()), nullptr) << qPrintable(t.name);
    }

    int total = 0;
    const auto byType = censustest::fieldsByType(cr(), &total);
    EXPECT_EQ(total, 129);
    EXPECT_EQ(byType.at(FieldType::Char), 53);
    EXPECT_EQ(byType.at(FieldType::Numeric), 8);
    EXPECT_EQ(byType.at(FieldType::Date), 12);
    EXPECT_EQ(byType.at(FieldType::Memo), 11);
    EXPECT_EQ(byType.at(FieldType::Integer), 45);
    EXPECT_EQ(byType.size(), 5u);
}

// The fields in stored order with their widths: the rows of an older copy come back by name, and the message prints
// hand every field to their layouts.
TEST(CrCatalogue, FieldsInOrderWithTheirWidths)
{
    auto layout = [](const char *table, int from = 0, int count = 1000) {
        QStringList out;
        const auto &fields = cr().table(str(table))->fields;
        for (int i = from; i < int(fields.size()) && i < from + count; ++i) {
            const engine::FieldDef &f = fields[size_t(i)];
            QString s = f.name;
            if (f.type == FieldType::Char)
                s += u"C"_s + QString::number(f.width);
            else if (f.type == FieldType::Numeric)
                s += u"N%1.%2"_s.arg(f.width).arg(f.decimals);
            else if (f.type == FieldType::Integer)
                s += u"I"_s;
            out << s;
        }
        return out.join(u' ');
    };
    EXPECT_EQ(layout("SVEVENT", 0, 54),
              u"tradenoC10 tradedate tradetimeC20 gsnoC25 ctmnoC10 csnoC10 goodnoC20 ctmnameC50 attentionC30 telC20 "
              "faxC20 addressC60 emailC50 askmemo whynoC10 kindnoC10 svtypeN1.0 wksos wkhourN10.0 qsalepriceN14.4 "
              "qdatadate salepriceN14.4 clsdate clsmarkN1.0 salesnoC10 crdnoC20 nowuseN14.4 quottext agentnoC10 "
              "agedate agetext ctmkindC10 nctmnameC50 nattenC30 naddrC60 natelC20 nafaxC20 nemailC50 newtext "
              "psalesnoC10 saletext saledate remark datatypeC20 tsalesnoC10 clsdataC40 goodnameC40 sdatadate rdate "
              "datatimeC15 impmarkI applynoC25 svokdate oktimeC15"_s);
    EXPECT_EQ(layout("SVEVENT", 54, 3), u"ck01I ck02I ck03I"_s);
    EXPECT_EQ(layout("SVEVENT", 95, 8), u"ck42I note1C30 note2C30 note3C30 note4C30 note5C150 fixtimeN10.1 supnoC10"_s);
    EXPECT_EQ(layout("WKMSG"),
              u"tradenoC20 kindnoC30 tradedate tradetimeC15 wksubC120 wkmemo ntflister keepmemo okmemo "
              "tsalesnoC10 salesnoC10 chsalesnoC10 pshipdate pshiptimeC15 impmarkI rcdate rctimeC15 "
              "msgtypeC30 okmarkI okdate oktimeC15 wkhourN10.2"_s);
    EXPECT_EQ(layout("CRSEQNO"), u"sveventnoC10 wkmsgnoC10"_s);
    EXPECT_EQ(layout("SVESEQNO"), u"seqnoC10"_s);
    EXPECT_EQ(layout("CRWKSEQNO"), u"seqnoC10"_s);
}

TEST(CrCatalogue, NoticesInBuildOrder)
{
    EXPECT_EQ(
        database::buildNotices(cr()),
        (QStringList{u"Creating database..."_s, u"Creating table SVEVENT..."_s, u"Creating table CRSEQNO..."_s,
                     u"Creating table SVESEQNO..."_s, u"Creating table WKMSG..."_s, u"Creating table CRWKSEQNO..."_s,
                     u"Creating view SVEVENT_SV..."_s, u"Creating view SVEVENT_TV..."_s, u"Creating view WKMSG_SV..."_s,
                     u"Creating view WKMSG_TV..."_s, u"Finished."_s}));
}

// The search views list every field from the start value on in number order; the open-item views the rows whose
// closed mark is not 1, by date and then by the time text. None sends anything.
TEST(CrCatalogue, ViewsListTheirRowsInTheirOrderAndNeverWrite)
{
    ASSERT_EQ(cr().views.size(), 4u);
    QString error;
    sttest::Connection conn = sttest::openCatalogue(cr(), &error);
    ASSERT_TRUE(conn) << qPrintable(error);
    const std::vector<std::pair<const char *, const char *>> views = {
        {"SVEVENT_SV", "SVEVENT"}, {"SVEVENT_TV", "SVEVENT"}, {"WKMSG_SV", "WKMSG"}, {"WKMSG_TV", "WKMSG"}};
    for (size_t i = 0; i < views.size(); ++i) {
        const engine::ViewDef &v = cr().views[i];
        SCOPED_TRACE(views[i].first);
        EXPECT_EQ(v.name, str(views[i].first));
        EXPECT_FALSE(v.sendUpdates);
        EXPECT_TRUE(v.keyFields.isEmpty());
        EXPECT_EQ(v.parameters, i % 2 == 0 ? QStringList{u"pkeyvalue"_s} : QStringList{});
        sttest::Statement st;
        ASSERT_TRUE(sttest::prepareView(conn.get(), v, st, &error)) << qPrintable(error);
        QStringList fields;
        for (const engine::FieldDef &f : cr().table(str(views[i].second))->fields)
            fields << f.name;
        EXPECT_EQ(sttest::viewColumns(st.stmt), fields);
    }
    struct Message
    {
        const char *no, *date, *time;
        int closed;
    };
    for (const Message &m : {Message{"0002", "2026-12-21", "10:15:30", 0}, Message{"0001", "2026-12-21", "10:15", 2},
                             Message{"0004", "2026-12-20", "16:00:00", 0}, Message{"0003", "2026-12-21", "09:00:00", 1},
                             Message{"0005", "2026-12-21", "10:15:00", 0}})
        ASSERT_TRUE(sttest::exec(conn.get(),
                                 u"INSERT INTO SVEVENT (tradeno, tradedate, tradetime, clsmark) VALUES ('%1', '%2', "
                                 "'%3', %4)"_s.arg(str(m.no), str(m.date), str(m.time))
                                     .arg(m.closed),
                                 &error))
            << qPrintable(error);
    auto numbers = [&](const char *view, const QStringList &params) {
        QStringList out;
        for (const QStringList &row : sttest::runView(conn.get(), *cr().view(str(view)), params, &error))
            out << row.at(0);
        return out.join(u' ');
    };
    EXPECT_EQ(numbers("SVEVENT_SV", {u"          "_s}), u"0001 0002 0003 0004 0005"_s);
    EXPECT_EQ(numbers("SVEVENT_SV", {u"0003"_s}), u"0003 0004 0005"_s);
    EXPECT_EQ(numbers("SVEVENT_SV", {u"0006"_s}), QString());
    // The closed message is left out; a mark of 2 is not closed; a call's five-character time leads its minute.
    EXPECT_EQ(numbers("SVEVENT_TV", {}), u"0004 0001 0005 0002"_s);
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
}

// In a data folder: a second live to-do with one number cannot be stored; once the first is deleted, it can. Two
// messages may carry one number.
TEST(CrCatalogue, ALiveToDoNumberIsUniqueAndADeletedOneFreeAgain)
{
    testsupport::TempDataFolder folder;
    QString err;
    ASSERT_TRUE(database::createMissingDatabases(folder.db(), {}, &err)) << err.toStdString();
    EXPECT_TRUE(database::missingTables(folder.db(), u"CR"_s).isEmpty());
    engine::DataSession session(folder.db(), u"cr"_s);
    engine::TableCursor *todo = session.useTable(u"WKMSG"_s, {}, &err);
    ASSERT_TRUE(todo) << err.toStdString();
    ASSERT_TRUE(todo->append({u"W0001"_s}, &err)) << err.toStdString();
    EXPECT_FALSE(todo->append({u"W0001"_s}, &err));
    ASSERT_TRUE(todo->first());
    ASSERT_TRUE(todo->deleteRow(&err)) << err.toStdString();
    EXPECT_TRUE(todo->append({u"W0001"_s}, &err)) << err.toStdString();
    engine::TableCursor *message = session.useTable(u"SVEVENT"_s, {}, &err);
    ASSERT_TRUE(message) << err.toStdString();
    EXPECT_TRUE(message->append({u"0001"_s}, &err) && message->append({u"0001"_s}, &err)) << err.toStdString();
    EXPECT_EQ(folder.db().scalar(u"SELECT count(*) FROM WKMSG"_s).toInt(), 1);
    EXPECT_EQ(folder.db().scalar(u"SELECT count(*) FROM SVEVENT WHERE tradeno = '0001'"_s).toInt(), 2);
}

// In a data folder: both boards read their open rows through the date tag of their table, so the first page of a
// long list and the "N days" filter (a date equal to a bound value) read one date's rows instead of every row.
TEST(CrCatalogue, TheOpenItemViewsReadThroughTheDateTags)
{
    testsupport::TempDataFolder folder;
    QString err;
    ASSERT_TRUE(database::createMissingDatabases(folder.db(), {}, &err)) << err.toStdString();
    const auto plan = [&](const QString &sql) {
        engine::Statement st = folder.db().prepare(u"EXPLAIN QUERY PLAN "_s + sql);
        QString steps;
        while (st.step())
            steps += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 3))) + u"; "_s;
        return steps;
    };
    for (const auto &[view, tag] :
         {std::pair{"SVEVENT_TV", "SVEVENT_sveventd"}, std::pair{"WKMSG_TV", "WKMSG_wkmsgd"}}) {
        const QString sql = cr().view(str(view))->sql;
        const QString filtered = QString(sql).replace(u" ORDER BY "_s, u" AND tradedate = ? ORDER BY "_s);
        for (const QString &s : {sql, filtered}) {
            const QString steps = plan(s);
            EXPECT_TRUE(steps.contains(u"INDEX "_s + str(tag))) << s.toStdString() << ": " << steps.toStdString();
        }
    }
}

} // namespace
