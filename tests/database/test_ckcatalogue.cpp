// Census of the cheque database CK: what the builder creates, in its order, with the counts that saved data, the
// structure update and the cheque windows rely on; every search view compiled against the tables as built.
#include "censusfixture.h"
#include "database/builders.h"
#include "database/indexck.h"
#include "stsqlite.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using censustest::str;
using engine::FieldType;

namespace {

const engine::DatabaseDef &ck()
{
    return database::ckDatabase();
}

const std::vector<censustest::TableRow> kTables = {
    {"ACCOUNT", 19, {"accountn", "accn"}},
    {"CHECKIN", 48, {"checkinn", "checkind", "checkindd", "checkino"}},
    {"CHECKOUT", 27, {"checkoutn", "checkoutd", "checkoutdd", "checkouto"}},
};

TEST(CkCatalogue, ThreeTablesOfNinetyFourFieldsWithTenPlainTags)
{
    EXPECT_EQ(ck().name, u"CK"_s);
    ASSERT_EQ(ck().tables.size(), kTables.size());
    std::vector<std::pair<QString, QString>> expected;
    for (size_t i = 0; i < kTables.size(); ++i) {
        EXPECT_EQ(ck().tables[i].name, str(kTables[i].name));
        EXPECT_EQ(int(ck().tables[i].fields.size()), kTables[i].fields) << kTables[i].name;
        for (const char *tag : kTables[i].tags)
            expected.emplace_back(str(kTables[i].name), str(tag));
    }
    ASSERT_EQ(ck().tags.size(), 10u);
    for (size_t i = 0; i < expected.size(); ++i) {
        const engine::TagDef &t = ck().tags[i];
        EXPECT_EQ(t.table, expected[i].first);
        EXPECT_EQ(t.name, expected[i].second);
        // No tag is unique: a cheque is its number, kept apart by the windows.
        EXPECT_EQ(t.kind, engine::TagKind::Regular) << qPrintable(t.name);
        ASSERT_EQ(t.fields.size(), 1);
        EXPECT_NE(ck().table(t.table)->field(t.fields.first()), nullptr) << qPrintable(t.name);
    }

    int total = 0;
    const auto byType = censustest::fieldsByType(ck(), &total);
    EXPECT_EQ(total, 94);
    EXPECT_EQ(byType.at(FieldType::Char), 39);
    EXPECT_EQ(byType.at(FieldType::Numeric), 24);
    EXPECT_EQ(byType.at(FieldType::Date), 22);
    EXPECT_EQ(byType.at(FieldType::Logical), 6);
    EXPECT_EQ(byType.at(FieldType::Memo), 3);
}

// The fields in stored order with their widths: the rows of an older copy come back by name, and the windows and the
// documents' cheque step cut their text to these widths.
TEST(CkCatalogue, FieldsInOrderWithTheirWidths)
{
    auto layout = [](const char *table) {
        QStringList out;
        for (const engine::FieldDef &f : ck().table(str(table))->fields) {
            QString s = f.name;
            if (f.type == FieldType::Char)
                s += u"C"_s + QString::number(f.width);
            else if (f.type == FieldType::Numeric)
                s += u"N%1.%2"_s.arg(f.width).arg(f.decimals);
            out << s;
        }
        return out.join(u' ');
    };
    EXPECT_EQ(layout("ACCOUNT"), u"accnoC10 accnameC30 itemnoC8 kindnoC5 bkaccnoC25 baabbrC20 safecashN14.4 "
                                 "cashN14.4 contactC20 telC20 addressC60 remark curtypeC3 exrateN10.4 accuserC60 "
                                 "banknoC8 disamtN14.4 discondN10.4 bfinanceN14.4"_s);
    EXPECT_EQ(layout("CHECKIN"),
              u"cashinoC10 checknoC10 amountN14.4 cashdate paybankC60 accnoC10 outchkN1.0 ctmnoC10 datadate rem "
              "wbankC10 wdatadate outplace gaaccnoC10 bkdate bkmarkN1.0 cashdayN3.0 pcashdate titlenoC10 bkaccnoC25 "
              "bktradenoC10 disamtN14.4 discondN10.4 bfinanceN14.4 trandate disdate backdate udfc1C50 udfc2C50 "
              "udfc3C50 udfc4C50 udfc5C50 udfn1N14.4 udfn2N14.4 udfn3N14.4 udfn4N14.4 udfn5N14.4 udfd1 udfd2 udfd3 "
              "udfd4 udfd5 crossmk endorsemk supnoC10 billdate agiobkaccC25 agiobkdate"_s);
    EXPECT_EQ(layout("CHECKOUT"),
              u"cashinoC10 checknoC10 amountN14.4 cashdate paybankC20 accnoC10 outchkN1.0 supnoC10 datadate "
              "chksnameC40 indate ckcondN1.0 remark outplace gaaccnoC10 bkdate bkmarkN1.0 cashdayN3.0 pcashdate "
              "titlenoC10 bktradenoC10 crossmk endorsemk voiddate takedate taketypeN1.0 ptakeC20"_s);
}

// The three search views send nothing and list every field of their table from the window's start value on, in the
// Big5 byte order of the key.
TEST(CkCatalogue, SearchViewsListFromTheStartKeyInByteOrderAndNeverWrite)
{
    const std::vector<std::pair<const char *, const char *>> views = {
        {"ACCOUNT_SV", "ACCOUNT"}, {"CHECKIN_SV", "CHECKIN"}, {"CHECKOUT_SV", "CHECKOUT"}};
    ASSERT_EQ(ck().views.size(), views.size());
    QString error;
    sttest::Connection conn = sttest::openCatalogue(ck(), &error);
    ASSERT_TRUE(conn) << qPrintable(error);
    for (size_t i = 0; i < views.size(); ++i) {
        const engine::ViewDef &v = ck().views[i];
        SCOPED_TRACE(views[i].first);
        EXPECT_EQ(v.name, str(views[i].first));
        EXPECT_FALSE(v.sendUpdates);
        EXPECT_TRUE(v.keyFields.isEmpty());
        EXPECT_EQ(v.parameters, QStringList{u"pkeyvalue"_s});
        sttest::Statement st;
        ASSERT_TRUE(sttest::prepareView(conn.get(), v, st, &error)) << qPrintable(error);
        QStringList fields;
        for (const engine::FieldDef &f : ck().table(str(views[i].second))->fields)
            fields << f.name;
        EXPECT_EQ(sttest::viewColumns(st.stmt), fields);
    }
    for (const QString &no : {u"B2"_s, u"A10"_s, u"a1"_s, u"A2"_s, u"乙1"_s, u"甲1"_s})
        ASSERT_TRUE(sttest::exec(conn.get(), u"INSERT INTO CHECKIN (checkno) VALUES ('%1')"_s.arg(no), &error))
            << qPrintable(error);
    auto numbers = [&](const QString &start) {
        QStringList out;
        for (const QStringList &row : sttest::runView(conn.get(), *ck().view(u"CHECKIN_SV"_s), {start}, &error))
            out << row.at(1);
        return out.join(u' ');
    };
    // In Big5 乙 (A441) sorts before 甲 (A5D2), both after the ASCII letters, capitals before small ones.
    EXPECT_EQ(numbers(QString()), u"A10 A2 B2 a1 乙1 甲1"_s);
    EXPECT_EQ(numbers(u"A2"_s), u"A2 B2 a1 乙1 甲1"_s);
    EXPECT_EQ(numbers(u"乙"_s), u"乙1 甲1"_s);
    EXPECT_EQ(numbers(u"z"_s), u"乙1 甲1"_s);
    EXPECT_EQ(numbers(u"甲2"_s), QString());
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
}

TEST(CkCatalogue, NoticesInBuildOrder)
{
    EXPECT_EQ(database::buildNotices(ck()),
              (QStringList{u"Creating database..."_s, u"Creating table ACCOUNT..."_s, u"Creating table CHECKIN..."_s,
                           u"Creating table CHECKOUT..."_s, u"Creating view ACCOUNT_SV..."_s,
                           u"Creating view CHECKIN_SV..."_s, u"Creating view CHECKOUT_SV..."_s, u"Finished."_s}));
}

} // namespace
