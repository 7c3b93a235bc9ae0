/*
 * Saves one new document per case through saveDocument and looks, from a hook that runs inside the
 * save, at which databases SQLite holds write-locked. The cases share their views and differ in
 * what the hooks declare, so a difference in the lock list comes from that declaration.
 */
#include "database/builders.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/savedelete.h"
#include "support/datafolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

// A document save write-locks the databases of its views and those its hooks declare, and no others.
TEST(SaveWrites, ASaveLocksTheDatabasesOfItsTablesAndOfWhatItsHooksDeclare)
{
    testsupport::TempDataFolder folder;
    engine::Database &db = folder.db();
    QString error;
    ASSERT_TRUE(database::_indexst(db, {}, &error)) << error.toStdString();
    const QStringList all = engine::Database::databaseNames();
    struct Case
    {
        const char *what;
        QStringList hookWrites;
        QStringList locked;
    };
    // OUTP_V and OPITEM_V account for the ST lock; declaring CS adds to it. An empty declaration
    // widens the locks to all databases rather than leaving ST alone.
    const Case cases[] = {
        {"hooks writing ST", {u"ST"_s}, {u"ST"_s}},
        {"hooks writing CS", {u"CS"_s}, {u"ST"_s, u"CS"_s}},
        {"hooks declaring nothing", {}, all},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        engine::DataSession session(db);
        engine::ViewCursor *header = session.useView(u"OUTP_V"_s, u"outp_v"_s, engine::Buffering::Table);
        ASSERT_TRUE(header && session.useView(u"OPITEM_V"_s, u"opitem_v"_s, engine::Buffering::Table));
        header->appendRow();
        // The cases share one data folder, so each takes its own number (S1, S2, S3); the count of
        // 3 at the end shows that each save stored its row.
        ASSERT_TRUE(header->setValue(u"tradeno"_s, u"S%1"_s.arg(++n)));
        framework::DocumentViews views;
        views.session = &session;
        views.header = u"outp_v"_s;
        views.details[0] = u"opitem_v"_s;
        views.potom = true;
        QStringList locked;
        framework::SaveHooks hooks;
        hooks.writes = c.hookWrites;
        // The locks end with the transaction, so they must be read in here. Names are gathered in
        // databaseNames() order, which the expected lists must follow.
        hooks.afterWrites = [&](QString *) {
            for (const QString &name : all)
                if (sqlite3_txn_state(db.handle(), engine::Database::schemaFor(name).toUtf8().constData()) ==
                    SQLITE_TXN_WRITE)
                    locked << name;
            return true;
        };
        const framework::SaveResult r = framework::saveDocument(views, hooks);
        EXPECT_TRUE(r.saved) << r.error.toStdString();
        EXPECT_EQ(locked, c.locked);
    }
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM OUTP"_s).toInt(), 3);
}
