// The posting database SG in a data folder: built with the others for a new folder (with its starting amount
// sources), built again by its builder, and its views opened through the engine's data sessions as the posting
// windows open them, including rows whose keys do not tell them apart.

#include "database/builders.h"
#include "database/indexga.h"
#include "database/indexsg.h"
#include "engine/database.h"
#include "engine/session.h"
#include "support/datafolder.h"
#include "support/toolbox.h"
#include "viewfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using engine::Buffering;
using viewtest::storeRows;
using viewtest::viewColumn;

namespace {

class SgViewsEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString err;
        ASSERT_TRUE(database::createMissingDatabases(db(), {}, &err)) << err.toStdString();
    }
    engine::Database &db() { return folder.db(); }
    qint64 count(const QString &table) { return db().scalar(u"SELECT count(*) FROM "_s + table).toLongLong(); }
    // One field of a table's rows in file order, without trailing blanks.
    QStringList stored(const QString &table, const QString &field)
    {
        engine::DataSession s(db(), u"peek"_s);
        engine::TableCursor *t = s.useTable(table);
        QStringList out;
        if (t)
            t->scan([&](const engine::TableCursor &c) {
                out << c.text(field);
                return true;
            });
        return out;
    }
    static std::string s(const QString &text) { return text.toStdString(); }

    testsupport::TempDataFolder folder;
};

TEST_F(SgViewsEngine, ANewFolderHasThePostingDatabaseWithTheAmountSourcesAndNeverOverTheFirmsOwn)
{
    EXPECT_EQ(db().catalogue(u"SG"_s).tables.size(), 24u);
    EXPECT_EQ(db().catalogue(u"SG"_s).views.size(), 29u);
    EXPECT_TRUE(database::missingTables(db(), u"SG"_s).isEmpty());
    EXPECT_EQ(stored(u"DBSOURCE"_s, u"sname"_s).join(u' '),
              u"單別未稅額 單別稅金 單別總額 現金 期票 折讓 退貨 預收 預付 運費 盤盈 盤虧 存貨 總額(不含現金)"_s);
    EXPECT_EQ(db().scalar(u"SELECT group_concat(dbno, ' ') FROM DBSOURCE"_s).toString(),
              u"1 2 3 4 5 6 7 8 9 10 11 12 13 21"_s);
    // The counter row is the numbering's to make.
    for (const engine::TableDef &t : database::sgDatabase().tables)
        if (t.name != u"DBSOURCE"_s) {
            EXPECT_EQ(count(t.name), 0) << s(t.name);
        }

    // Sources of the firm's own stay as they are.
    ASSERT_TRUE(db().exec(u"DELETE FROM DBSOURCE"_s));
    storeRows(db(), u"DBSOURCE"_s, {{{u"dbno"_s, 3}, {u"sname"_s, u"應收總額"_s}}});
    QString err;
    ASSERT_TRUE(database::addShippedAmountSources(db(), &err)) << s(err);
    EXPECT_EQ(stored(u"DBSOURCE"_s, u"sname"_s), QStringList{u"應收總額"_s});
}

// A re-run leaves the 24 tables empty (the amount sources too: the reload brings the folder's own back) and the
// views defined again; the other databases keep their rows.
TEST_F(SgViewsEngine, ARerunOfTheBuilderEmptiesThePostingDatabaseAndLeavesTheRestAlone)
{
    testsupport::addRecord(db(), u"CTM"_s, {{u"ctmno"_s, u"C001"_s}});
    for (const engine::TableDef &t : database::sgDatabase().tables)
        testsupport::addRecord(db(), t.name, {});
    QStringList notices;
    QString err;
    ASSERT_TRUE(database::_indexsg(
        db(), [&](const QString &text) { notices << text; }, &err))
        << s(err);
    EXPECT_EQ(notices, database::buildNotices(database::sgDatabase()));
    for (const engine::TableDef &t : database::sgDatabase().tables)
        EXPECT_EQ(count(t.name), 0) << s(t.name);
    EXPECT_EQ(db().catalogue(u"SG"_s).views.size(), 29u);
    EXPECT_EQ(stored(u"CTM"_s, u"ctmno"_s), QStringList{u"C001"_s});
    EXPECT_EQ(count(u"KIND"_s), qint64(database::shippedAccountClasses().size()));
    engine::DataSession session(db());
    for (const engine::ViewDef &v : database::sgDatabase().views)
        EXPECT_NE(session.useView(v.name), nullptr) << s(v.name);
}

// The search views from a start value: every one lists the keys from the value on (padded, byte order), the
// sales-return transfers' lists only those that begin with it, in stored order, the value's own blanks counting.
TEST_F(SgViewsEngine, SearchViewsFromTheStartValueAndTheSalesReturnSearchByBeginning)
{
    // Stored out of order, with a number typed five characters long.
    const QStringList numbers{u"A00012"_s, u"A00001"_s, u"A00010"_s, u"A00002"_s, u"A0001"_s};
    for (const char *table : {"OUTPACC", "OUTBACC", "CASHIACC", "CASHOACC", "INPACC", "INPBACC"}) {
        std::vector<QVariantMap> rows;
        for (const QString &n : numbers)
            rows.push_back({{u"tranno"_s, n}});
        storeRows(db(), QString::fromLatin1(table), rows);
    }

    struct Case
    {
        QString start;
        QString fromOn;    // OUTPACC_SV and the other search views
        QString beginning; // OUTBACC_SV
    };
    const Case cases[] = {
        {QString(), u"A00001 A00002 A0001 A00010 A00012"_s, u"A00012 A00001 A00010 A00002 A0001"_s},
        {u"A0001"_s, u"A0001 A00010 A00012"_s, u"A00012 A00010 A0001"_s},
        {u"A0001 "_s, u"A0001 A00010 A00012"_s, u"A0001"_s},
        {u"A00010"_s, u"A00010 A00012"_s, u"A00010"_s},
        {u"A00010    "_s, u"A00010 A00012"_s, u"A00010"_s},
        {u"A00013"_s, QString(), QString()},
        {u"B"_s, QString(), QString()},
    };
    engine::DataSession session(db());
    for (const Case &c : cases) {
        SCOPED_TRACE(s(u"start \""_s + c.start + u'"'));
        session.setVariable(u"pkeyvalue"_s, c.start);
        for (const char *view : {"OUTPACC_SV", "OUTBACC_SV", "CASHIACC_SV", "CASHOACC_SV", "INPACC_SV", "INPBACC_SV"}) {
            const QString name = QString::fromLatin1(view);
            engine::ViewCursor *v = session.useView(name);
            ASSERT_NE(v, nullptr) << view;
            ASSERT_TRUE(v->requery()) << view;
            EXPECT_EQ(viewColumn(v, u"tranno"_s).join(u' '), name == u"OUTBACC_SV"_s ? c.beginning : c.fromOn) << view;
        }
    }
    // The template codes the same way as the transfers from the start value on.
    storeRows(db(), u"MODEL"_s, {{{u"modelno"_s, u"10"_s}}, {{u"modelno"_s, u"02"_s}}, {{u"modelno"_s, u"01"_s}}});
    const std::pair<QString, QString> codes[] = {
        {QString(), u"01 02 10"_s}, {u"02"_s, u"02 10"_s}, {u"1"_s, u"10"_s}, {u"11"_s, QString()}};
    for (const auto &[start, listed] : codes) {
        session.setVariable(u"pkeyvalue"_s, start);
        engine::ViewCursor *v = session.useView(u"MODEL_SV"_s);
        ASSERT_TRUE(v && v->requery());
        EXPECT_EQ(viewColumn(v, u"modelno"_s).join(u' '), listed) << s(start);
    }
}

// The item views follow their header view's current row: nothing without one, the rows of the row they were read
// for, each by the document or voucher order. The header views are read a page at a time, the item views whole.
TEST_F(SgViewsEngine, ItemViewsFollowTheHeaderRowAndHoldNothingWithoutOne)
{
    storeRows(db(), u"OUTPACC1"_s,
              {{{u"tranno"_s, u"A00002"_s}, {u"tradeno"_s, u"S0002"_s}},
               {{u"tranno"_s, u"A00001"_s}, {u"tradeno"_s, u"S0009"_s}},
               {{u"tranno"_s, u"A00001"_s}, {u"tradeno"_s, u"S0003"_s}}});
    storeRows(db(), u"OUTPACC2"_s,
              {{{u"tranno"_s, u"A00001"_s}, {u"accno"_s, u"V2"_s}, {u"line_no"_s, 1}, {u"memo"_s, u"V2-1"_s}},
               {{u"tranno"_s, u"A00001"_s}, {u"accno"_s, u"V1"_s}, {u"line_no"_s, 2}, {u"memo"_s, u"V1-2"_s}},
               {{u"tranno"_s, u"A00001"_s}, {u"accno"_s, u"V1"_s}, {u"line_no"_s, 1}, {u"memo"_s, u"V1-1"_s}}});
    storeRows(db(), u"MODELI"_s, {{{u"modelno"_s, u"01"_s}, {u"line_no"_s, 1}, {u"itemno"_s, u"1131"_s}}});

    engine::DataSession session(db());
    engine::ViewCursor *h = session.useView(u"OUTPACC_V"_s, {}, Buffering::Row);
    engine::ViewCursor *docs = session.useView(u"OUTPACC1_V"_s, {}, Buffering::Table);
    engine::ViewCursor *lines = session.useView(u"OUTPACC2_V"_s, {}, Buffering::Table);
    engine::ViewCursor *model = session.useView(u"MODEL_V"_s, {}, Buffering::Row);
    engine::ViewCursor *modelLines = session.useView(u"MODELI_V"_s, {}, Buffering::Table);
    ASSERT_TRUE(h && docs && lines && model && modelLines);
    EXPECT_EQ(docs->rowCount(), 0) << "no transfer, no documents";
    EXPECT_EQ(lines->rowCount(), 0);
    EXPECT_EQ(modelLines->rowCount(), 0) << "no template, no lines";

    storeRows(db(), u"OUTPACC"_s, {{{u"tranno"_s, u"A00002"_s}}, {{u"tranno"_s, u"A00001"_s}}});
    storeRows(db(), u"MODEL"_s, {{{u"modelno"_s, u"01"_s}}});
    ASSERT_TRUE(h->requery() && h->first());
    ASSERT_TRUE(docs->requery() && lines->requery());
    EXPECT_EQ(h->text(u"tranno"_s), u"A00001"_s);
    EXPECT_EQ(viewColumn(docs, u"tradeno"_s), (QStringList{u"S0003"_s, u"S0009"_s}));
    EXPECT_EQ(viewColumn(lines, u"memo"_s), (QStringList{u"V1-1"_s, u"V1-2"_s, u"V2-1"_s}));
    ASSERT_TRUE(h->next());
    ASSERT_TRUE(docs->requery() && lines->requery());
    EXPECT_EQ(viewColumn(docs, u"tradeno"_s), QStringList{u"S0002"_s});
    EXPECT_EQ(lines->rowCount(), 0);
    ASSERT_TRUE(model->requery() && model->first() && modelLines->requery());
    EXPECT_EQ(viewColumn(modelLines, u"itemno"_s), QStringList{u"1131"_s});

    EXPECT_TRUE(h->pagedByKey());
    EXPECT_TRUE(model->pagedByKey());
    EXPECT_FALSE(docs->paged());
    EXPECT_FALSE(lines->paged());
}

// Keys tell no rows apart here: a customer stands twice, a template repeats a line number. An edit and a delete
// reach exactly the rows changed, by their recnos, and leave the look-alikes as they were.
TEST_F(SgViewsEngine, RowsOfEqualKeysAreEditedAndDeletedOneByOne)
{
    struct Case
    {
        const char *view, *header, *table, *key, *field;
        QVariantMap look; // what the three rows share
    };
    const Case cases[] = {
        {"CTMITEM_V", "", "CTMITEM", "ctmno", "itemno1", {{u"ctmno"_s, u"C001"_s}}},
        {"MODELI_V", "MODEL_V", "MODELI", "modelno", "itemno", {{u"modelno"_s, u"01"_s}, {u"line_no"_s, 1}}},
    };
    storeRows(db(), u"MODEL"_s, {{{u"modelno"_s, u"01"_s}}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.view);
        const QString table = QString::fromLatin1(c.table), field = QString::fromLatin1(c.field);
        std::vector<QVariantMap> rows(3, c.look);
        rows[0][field] = u"1131"_s;
        rows[1][field] = u"1132"_s;
        rows[2][field] = u"1133"_s;
        storeRows(db(), table, rows);

        engine::DataSession session(db());
        if (*c.header) {
            ASSERT_TRUE(session.useView(QString::fromLatin1(c.header), {}, Buffering::Row));
        }
        engine::ViewCursor *v = session.useView(QString::fromLatin1(c.view), {}, Buffering::Table);
        ASSERT_TRUE(v && v->requery());
        ASSERT_EQ(viewColumn(v, field), (QStringList{u"1131"_s, u"1132"_s, u"1133"_s}));
        ASSERT_TRUE(v->locate(field, u"1132"_s));
        ASSERT_TRUE(v->setValue(field, u"2131"_s));
        ASSERT_TRUE(v->locate(field, u"1133"_s));
        ASSERT_TRUE(v->deleteRow());
        QString err;
        {
            engine::Transaction t(db(), {u"SG"_s});
            ASSERT_TRUE(v->tableUpdate(true, true, &err)) << s(err);
            ASSERT_TRUE(t.commit());
        }
        EXPECT_EQ(stored(table, field), (QStringList{u"1131"_s, u"2131"_s}));
        EXPECT_EQ(stored(table, QString::fromLatin1(c.key)).size(), 2);
    }
}

// Two workstations save the same customer account: a forced save writes only the fields it changed, so the other
// workstation's receivable account stays when only the notes account was changed here, and this one's wins where
// both changed it.
TEST_F(SgViewsEngine, AForcedSaveWritesOnlyTheFieldsChangedOverAnotherWorkstationsSave)
{
    storeRows(db(), u"CTMITEM"_s,
              {{{u"ctmno"_s, u"C001"_s}, {u"itemno1"_s, u"1131"_s}, {u"itemno2"_s, u"1121"_s}},
               {{u"ctmno"_s, u"C001"_s}, {u"itemno1"_s, u"1139"_s}, {u"itemno2"_s, u"1129"_s}}});
    std::unique_ptr<engine::Database> other = folder.openAnother();
    ASSERT_TRUE(other);
    const auto theirSave = [&](const QString &itemno1) {
        engine::DataSession theirs(*other);
        engine::ViewCursor *o = theirs.useView(u"CTMITEM_V"_s, {}, Buffering::Table);
        ASSERT_TRUE(o && o->first());
        ASSERT_TRUE(o->setValue(u"itemno1"_s, itemno1));
        QString err;
        ASSERT_TRUE(o->tableUpdate(true, true, &err)) << s(err);
    };
    // This window reads the row, the other workstation saves its receivable account, then this window saves.
    const auto mySave = [&](const char *field, const QString &value, const QString &theirItemno1) {
        engine::DataSession mine(db());
        engine::ViewCursor *v = mine.useView(u"CTMITEM_V"_s, {}, Buffering::Table);
        ASSERT_TRUE(v && v->first());
        theirSave(theirItemno1);
        ASSERT_TRUE(v->setValue(QString::fromLatin1(field), value));
        QString err;
        ASSERT_TRUE(v->tableUpdate(true, true, &err)) << s(err);
    };

    mySave("itemno2", u"2121"_s, u"1132"_s);
    EXPECT_EQ(stored(u"CTMITEM"_s, u"itemno1"_s), (QStringList{u"1132"_s, u"1139"_s}));
    EXPECT_EQ(stored(u"CTMITEM"_s, u"itemno2"_s), (QStringList{u"2121"_s, u"1129"_s}));

    mySave("itemno1", u"2131"_s, u"1133"_s);
    EXPECT_EQ(stored(u"CTMITEM"_s, u"itemno1"_s), (QStringList{u"2131"_s, u"1139"_s}));
    EXPECT_EQ(stored(u"CTMITEM"_s, u"itemno2"_s), (QStringList{u"2121"_s, u"1129"_s}));
}

} // namespace
