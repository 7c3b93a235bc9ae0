// The ledger database GA in a data folder: built with the others for a new folder, built again by its builder,
// and its views opened through the engine's data sessions as the ledger windows open them.

#include "database/builders.h"
#include "database/indexga.h"
#include "engine/database.h"
#include "engine/session.h"
#include "support/datafolder.h"
#include "support/toolbox.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;
using engine::Buffering;

namespace {

// GoogleTest makes a new fixture object for each test, so every test starts with its own data
// folder and no rows left by another.
class GaViewsEngine : public ::testing::Test
{
protected:
    // Builds all the missing databases, not GA alone; the re-run test needs tables of the others.
    // A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        QString err;
        ASSERT_TRUE(database::createMissingDatabases(db(), {}, &err)) << err.toStdString();
    }
    engine::Database &db() { return folder.db(); }
    // The name is pasted into the SQL text, so pass only literals or names from the catalogue.
    qint64 count(const QString &table) { return db().scalar(u"SELECT count(*) FROM "_s + table).toLongLong(); }
    void add(const QString &table, const QVariantMap &row) { testsupport::addRecord(db(), table, row); }
    // Gives the first column of a query as one string, trimmed and joined by blanks. No rows give
    // an empty string, and rows come in the order the SQL yields them, so expected values hold one
    // row or rows whose order makes no difference.
    QString column(const QString &sql)
    {
        QStringList out;
        engine::Statement st = db().prepare(sql);
        while (st && st.step())
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))).trimmed();
        return out.join(u' ');
    }

    testsupport::TempDataFolder folder;
};

TEST_F(GaViewsEngine, ANewFolderHasTheLedgerWithItsShippedClassesAndNeverOverTheFirmsOwn)
{
    EXPECT_EQ(db().catalogue(u"GA"_s).tables.size(), 12u);
    EXPECT_EQ(count(u"KIND"_s), qint64(database::shippedAccountClasses().size()));
    EXPECT_EQ(db().scalar(u"SELECT kindname FROM KIND WHERE kindno = '41'"_s).toString(), u"營業收入"_s);
    for (const engine::TableDef &t : database::gaDatabase().tables)
        if (t.name != u"KIND"_s) {
            // KIND is the one table that a new folder fills; the other eleven must start empty.
            EXPECT_EQ(count(t.name), 0) << t.name.toStdString();
        }

    // Classes of the firm's own stay as they are.
    ASSERT_TRUE(db().exec(u"DELETE FROM KIND"_s));
    add(u"KIND"_s, {{u"kindno"_s, u"11"_s}, {u"kindname"_s, u"現金"_s}});
    QString err;
    // Must report success although it adds nothing. If the shipped classes were merged in, their
    // codes would show up in the joined string checked next.
    ASSERT_TRUE(database::addShippedAccountClasses(db(), &err)) << err.toStdString();
    EXPECT_EQ(column(u"SELECT kindno || kindname FROM KIND"_s), u"11現金"_s);
    EXPECT_TRUE(database::missingTables(db(), u"GA"_s).isEmpty());
}

// A re-run leaves the twelve tables empty (the classes too) and the views defined again; nothing else changes.
TEST_F(GaViewsEngine, ARerunOfTheBuilderEmptiesTheLedgerAndLeavesTheRestAlone)
{
    add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s}});
    // Puts a record in every table first, so that the zero counts after the re-run prove an
    // emptying and not just tables that were never filled.
    for (const engine::TableDef &t : database::gaDatabase().tables)
        add(t.name, {});
    QStringList notices;
    QString err;
    ASSERT_TRUE(database::_indexga(
        db(), [&](const QString &text) { notices << text; }, &err))
        << err.toStdString();
    // The callback must receive the same texts in the same order as buildNotices gives for the
    // definition.
    EXPECT_EQ(notices, database::buildNotices(database::gaDatabase()));
    for (const engine::TableDef &t : database::gaDatabase().tables)
        EXPECT_EQ(count(t.name), 0) << t.name.toStdString();
    EXPECT_EQ(db().catalogue(u"GA"_s).views.size(), 14u);
    // CTM and ST lie outside the ledger: the customer row must survive and ST must keep its
    // tables.
    EXPECT_EQ(column(u"SELECT ctmno FROM CTM"_s), u"C001"_s);
    EXPECT_EQ(db().catalogue(u"ST"_s).tables.size(), 44u);
    engine::DataSession s(db());
    // Opening each view by name shows that the definitions left by the re-run can be used, beyond
    // their number being right.
    for (const engine::ViewDef &v : database::gaDatabase().views)
        EXPECT_NE(s.useView(v.name), nullptr) << v.name.toStdString();
}

// The line views follow their header view's current row; with no header row they hold nothing.
TEST_F(GaViewsEngine, LineViewsFollowTheHeaderAndAreEmptyWithoutOne)
{
    struct Case
    {
        const char *header, *headerTable, *lines, *lineTable;
    };
    // Each case has its own pair of tables, so rows added for one voucher kind cannot turn up in
    // the next case.
    for (const Case &c :
         {Case{"ACC_V", "ACC", "ACCITEM_V", "ACITEM"}, Case{"CASHACC_V", "CASHACC", "CACITEM_V", "CACITEM"},
          Case{"HACC_V", "HACC", "HACITEM_V", "HACITEM"}}) {
        SCOPED_TRACE(c.lines);
        const QString lineTable = QString::fromLatin1(c.lineTable);
        // V2's second line is stored before its first, with a line of V1 between them. Getting 第一行
        // and then 第二行 therefore proves both the sorting by line_no and the selection by accno.
        add(lineTable, {{u"accno"_s, u"V2"_s}, {u"line_no"_s, 2}, {u"memo"_s, u"第二行"_s}});
        add(lineTable, {{u"accno"_s, u"V1"_s}, {u"line_no"_s, 1}});
        add(lineTable, {{u"accno"_s, u"V2"_s}, {u"line_no"_s, 1}, {u"memo"_s, u"第一行"_s}});
        engine::DataSession s(db());
        engine::ViewCursor *h = s.useView(QString::fromLatin1(c.header));
        engine::ViewCursor *l = s.useView(QString::fromLatin1(c.lines), {}, Buffering::Table);
        ASSERT_TRUE(h && l);
        // Lines already exist at this point but the header table is still empty, so the count
        // shows that a missing header row selects nothing rather than everything.
        EXPECT_EQ(l->rowCount(), 0) << "no voucher, no lines";
        add(QString::fromLatin1(c.headerTable), {{u"accno"_s, u"V1"_s}});
        add(QString::fromLatin1(c.headerTable), {{u"accno"_s, u"V2"_s}});
        // The headers were added straight to the table, behind the open cursor. The header is
        // requeried and placed on V2 first, and only then are the lines requeried, because they
        // take the accno of the row current at that moment.
        ASSERT_TRUE(h->requery());
        ASSERT_TRUE(h->last());
        ASSERT_TRUE(l->requery());
        QStringList memos;
        for (bool more = l->first(); more; more = l->next())
            memos << l->text(u"memo"_s);
        EXPECT_EQ(memos, (QStringList{u"第一行"_s, u"第二行"_s}));
        ASSERT_TRUE(h->first());
        ASSERT_TRUE(l->requery());
        EXPECT_EQ(l->rowCount(), 1);
    }
}

// A view that sends no updates writes nothing back, whatever is changed in it.
TEST_F(GaViewsEngine, ReadOnlyViewsWriteNothing)
{
    add(u"ACC"_s, {{u"accno"_s, u"A13010001"_s}, {u"memo"_s, u"原摘要"_s}});
    add(u"CASHACC"_s, {{u"accno"_s, u"A13010002"_s}, {u"memo"_s, u"原摘要"_s}});
    add(u"HACC"_s, {{u"accno"_s, u"A12120001"_s}, {u"memo"_s, u"原摘要"_s}});
    add(u"ITEMS"_s, {{u"itemno"_s, u"1101-000"_s}, {u"itemname"_s, u"現金"_s}});
    // The seven views that send no updates. KIND_SV needs no row added above, as the new folder
    // already holds the shipped classes.
    for (const char *view : {"ACC_SV", "CASHACC_SV", "HACC_SV", "ITEMS_SV", "ITEMS_V", "ITEMS1_SV", "KIND_SV"}) {
        SCOPED_TRACE(view);
        engine::DataSession s(db());
        // Set before the view is opened, since the search views read it as their parameter; the
        // empty value starts the list at its beginning.
        s.setVariable(u"pkeyvalue"_s, QString());
        engine::ViewCursor *v = s.useView(QString::fromLatin1(view), {}, Buffering::Table);
        ASSERT_TRUE(v && v->first());
        // Picks the one text field the view at hand has: memo for vouchers, itemname for accounts,
        // otherwise kindname. A negative index means the field is absent.
        const QString field = v->fieldIndex(u"memo"_s) >= 0       ? u"memo"_s
                              : v->fieldIndex(u"itemname"_s) >= 0 ? u"itemname"_s
                                                                  : u"kindname"_s;
        v->setValue(field, u"改過"_s);
        // Tries an insertion besides the changed row, so both ways of writing are covered.
        v->appendRow();
        v->setValue(0, u"9999"_s);
        QString err;
        // The result is left unread on purpose of the checks below, which look at the stored rows
        // instead.
        v->tableUpdate(true, true, &err);
    }
    EXPECT_EQ(column(u"SELECT memo FROM ACC UNION ALL SELECT memo FROM CASHACC UNION ALL SELECT memo FROM HACC"_s),
              u"原摘要 原摘要 原摘要"_s);
    // A row that got through would appear as a second entry in this string, and a changed name
    // would replace 現金.
    EXPECT_EQ(column(u"SELECT itemno || itemname FROM ITEMS"_s), u"1101-000現金"_s);
    EXPECT_EQ(count(u"KIND"_s), qint64(database::shippedAccountClasses().size()));
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM KIND WHERE kindname = '改過' OR kindno = '99'"_s).toInt(), 0);
}

// Deleting a voucher through its views removes the header and every line in one transaction; an account removed
// from the chart is not found again, so its code can be created anew.
TEST_F(GaViewsEngine, AVoucherDeletedThroughItsViewsGoesWithItsLines)
{
    add(u"ACC"_s, {{u"accno"_s, u"A13010001"_s}});
    add(u"ACC"_s, {{u"accno"_s, u"A13010002"_s}});
    for (int line = 1; line <= 3; ++line)
        add(u"ACITEM"_s, {{u"accno"_s, u"A13010001"_s}, {u"line_no"_s, line}});
    // A line of the other voucher, which has to survive; it shows that the deletion is bound to
    // the chosen accno.
    add(u"ACITEM"_s, {{u"accno"_s, u"A13010002"_s}, {u"line_no"_s, 1}});
    engine::DataSession s(db());
    engine::ViewCursor *h = s.useView(u"ACC_V"_s, u"acc_v"_s, Buffering::Row);
    engine::ViewCursor *l = s.useView(u"ACCITEM_V"_s, u"accitem_v"_s, Buffering::Table);
    // The header must stand on its first voucher before the lines are requeried, or they would be
    // fetched for another row.
    ASSERT_TRUE(h && l && h->first() && l->requery());
    ASSERT_EQ(l->rowCount(), 3);
    {
        engine::Transaction t(db(), {u"GA"_s});
        // Starts again from the first row after each deletion; the loop ends because deleted rows
        // are no longer found by first().
        while (l->first())
            ASSERT_TRUE(l->deleteRow());
        ASSERT_TRUE(h->deleteRow());
        QString err;
        // True covers all rows of the table-buffered lines, where three deletions are pending; the
        // row-buffered header below has just one and passes false. The commit is reached only if
        // both succeed.
        ASSERT_TRUE(l->tableUpdate(true, true, &err)) << err.toStdString();
        ASSERT_TRUE(h->tableUpdate(false, true, &err)) << err.toStdString();
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(column(u"SELECT accno FROM ACC"_s), u"A13010002"_s);
    EXPECT_EQ(column(u"SELECT accno FROM ACITEM"_s), u"A13010002"_s);

    add(u"ITEMS"_s, {{u"itemno"_s, u"1101-001"_s}});
    engine::TableCursor *items = s.useTable(u"ITEMS"_s);
    // seek looks the value up in the tag chosen here, so the order has to be set first. The same
    // seek succeeds before the deletion and fails after it.
    ASSERT_TRUE(items->setOrder(u"itemsn"_s));
    ASSERT_TRUE(items->seek({u"1101-001"_s}));
    ASSERT_TRUE(items->deleteRow());
    EXPECT_FALSE(items->seek({u"1101-001"_s}));
}

} // namespace
