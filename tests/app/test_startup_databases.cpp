#include "startupfixture.h"

#include "app/databaserecord.h"
#include "database/builders.h"
#include "database/indexga.h"
#include "database/indexsg.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/msgbox.h"
#include "support/childprocess.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A workstation's message UI in a child process: every box ("BOX S…") and notice ("NOTICE …") goes to the parent as
// a line; a question is answered No. At the notice `pauseAt` it says "PAUSED" and waits for the parent's "GO".
class LineMessageUi : public runtime::MessageUi
{
public:
    explicit LineMessageUi(const QString &pauseAt) : m_pauseAt(pauseAt) {}
    int ask(const runtime::MessageRequest &request) override
    {
        testsupport::childSendLine(u"BOX "_s + request.kind + request.text);
        if (request.buttons.contains(runtime::AnswerNo))
            return runtime::AnswerNo;
        return request.buttons.isEmpty() ? 0 : request.buttons.first();
    }
    void notice(const QString &text, bool) override
    {
        testsupport::childSendLine(u"NOTICE "_s + text);
        if (m_pauseAt.isEmpty() || text != m_pauseAt)
            return;
        m_pauseAt.clear();
        testsupport::childSendLine(u"PAUSED"_s);
        while (const auto line = testsupport::childReadLine())
            if (*line == u"GO"_s)
                break;
    }
    void clearNotice() override {}

private:
    QString m_pauseAt;
};

} // namespace

// Another workstation starting the program of the folder args[0], pausing at the notice args[1] when one is given;
// ends with "STARTED" or "ENDED".
TESTSUPPORT_WIDGET_CHILD(startWorkstation)
{
    LineMessageUi ui(args.value(1));
    runtime::setMessageUi(&ui);
    app::Startup::Options o;
    o.programFolder = args.value(0);
    o.showFrame = false;
    int code = 0;
    {
        app::Startup s(o);
        code = s.start() ? 0 : 1;
        s.shutdown();
    }
    runtime::setMessageUi(nullptr);
    testsupport::childSendLine(code == 0 ? u"STARTED"_s : u"ENDED"_s);
    return code;
}

namespace {

const QStringList kAll{u"ST"_s, u"CS"_s, u"GA"_s, u"SG"_s, u"CK"_s, u"CR"_s, u"RC"_s, u"TS"_s};
// The databases that have a builder: what a start makes and records (all of them since the customer-relations
// database has its builder).
const QStringList kBuilt = kAll;

// Data folders of earlier versions and of this one, and the databases each start makes in them.
class StartupDatabases : public startuptest::StartupRun
{
protected:
    QString recordFile() const { return app::DatabaseRecord::fileIn(dataFolder()); }
    QString file(const QString &name) const { return dataFolder() + u"/"_s + name.toLower() + u".db"_s; }
    QStringList recorded() const
    {
        app::DatabaseRecord r;
        QString err;
        EXPECT_TRUE(r.read(dataFolder(), &err)) << err.toStdString();
        return r.names();
    }
    void writeRecord(const QByteArray &content)
    {
        QFile f(recordFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    // A folder as the program made it before it kept the record: only ST built, and no record.
    void installAsBefore(const QStringList &withoutFiles)
    {
        install();
        ASSERT_TRUE(QFile::remove(recordFile()));
        emptyConsignmentDatabase();
        {
            auto db = openData();
            QString err;
            for (const QString &name : {u"GA"_s, u"SG"_s, u"CK"_s, u"CR"_s, u"RC"_s, u"TS"_s})
                ASSERT_TRUE(db->dropDatabaseObjects(name, &err)) << err.toStdString();
        }
        for (const QString &name : withoutFiles) {
            ASSERT_TRUE(QFile::remove(file(name))) << name.toStdString();
            QFile::remove(dataFolder() + u"/"_s + name.toLower() + u".lck"_s);
        }
    }
    // cs.db as the program left it before it had the consignment database's builder: a file without tables.
    void emptyConsignmentDatabase()
    {
        auto db = openData();
        QString err;
        ASSERT_TRUE(db->dropDatabaseObjects(u"CS"_s, &err)) << err.toStdString();
    }
    void addCustomer()
    {
        auto db = openData();
        engine::DataSession session(*db);
        ASSERT_TRUE(session.useTable(u"CTM"_s)->append({u"C001"_s}));
    }
    // Two receipts and a payment with cheques, and a receipt without one, as an earlier version stored them.
    void addDocumentsWithCheques()
    {
        auto db = openData();
        for (const char *sql : {"INSERT INTO CASHIN (cashino, ctmno, checkno) VALUES ('R1', 'C1', 'K1'), "
                                "('R2', 'C2', 'K2'), ('R3', 'C3', '')",
                                "INSERT INTO CASHOUT (cashino, supno, checkno) VALUES ('Q1', 'V1', 'K1')"}) {
            QString err;
            ASSERT_TRUE(db->exec(QString::fromLatin1(sql), {}, &err)) << err.toStdString();
        }
    }
    static QString chequeRows(engine::Database &db)
    {
        return db
            .scalar(u"SELECT group_concat(r, ', ') FROM (SELECT 'CHECKIN ' || checkno || ' ' || cashino || ' ' "
                    "|| outchk AS r FROM CHECKIN UNION ALL SELECT 'CHECKOUT ' || checkno || ' ' || cashino || "
                    "' ' || outchk FROM CHECKOUT ORDER BY 1)"_s)
            .toString();
    }
    static QStringList notices(const QStringList &names)
    {
        QStringList out;
        for (const QString &name : names)
            out << u"S已建立新的資料庫:"_s + name;
        return out;
    }
};

TEST_F(StartupDatabases, TheFirstStartRecordsTheDatabasesItBuilds)
{
    install();
    EXPECT_EQ(recorded(), kBuilt);
    for (const QString &name : kAll)
        EXPECT_TRUE(QFileInfo::exists(file(name))) << name.toStdString();
    {
        auto db = openData();
        EXPECT_TRUE(database::missingTables(*db, u"RC"_s).isEmpty());
        EXPECT_EQ(db->catalogue(u"RC"_s).tables.size(), 9u);
    }
    app::Startup again(options());
    ASSERT_TRUE(again.start()) << again.error().toStdString();
    EXPECT_TRUE(m_ui.messages().isEmpty()) << m_ui.texts().join(u'|').toStdString();
}

// A program started while a run on another workstation holds the data folder says so and ends without opening the
// data; once the run has ended (its hold released, or its program gone) the next start opens it.
TEST_F(StartupDatabases, AStartDuringARunThatHoldsTheDataEnds)
{
    install();
    auto run = openData();
    ASSERT_TRUE(run->holdDataFolder());
    {
        app::Startup during(options());
        EXPECT_FALSE(during.start());
        EXPECT_EQ(m_ui.texts(), QStringList{u"W資料正由其他工作站的結轉作業獨占使用中,請待作業完成後再進入系統"_s});
        EXPECT_FALSE(during.database());
    }
    EXPECT_FALSE(run->dataFolderHeldByOther());
    auto second = openData();
    EXPECT_FALSE(second->holdDataFolder()) << "two runs at once";
    run->releaseDataFolder();
    m_ui.reset();
    app::Startup after(options());
    ASSERT_TRUE(after.start()) << after.error().toStdString();
    EXPECT_TRUE(m_ui.messages().isEmpty()) << m_ui.texts().join(u'|').toStdString();
}

// A folder made before the record held ST: the databases it never had and that have a builder are made empty, each
// with a notice, and recorded; its data stays. The others are neither announced nor recorded.
TEST_F(StartupDatabases, AFolderOfAnEarlierVersionGetsTheDatabasesItNeverHad)
{
    const QStringList others{u"CS"_s, u"GA"_s, u"SG"_s, u"CK"_s, u"CR"_s, u"RC"_s, u"TS"_s};
    struct Case
    {
        const char *name;
        QStringList withoutFiles;
    };
    for (const Case &c : {Case{"as the program made it so far", {}}, Case{"st.db alone", others}}) {
        SCOPED_TRACE(c.name);
        installAsBefore(c.withoutFiles);
        addCustomer();
        {
            app::Startup s(options());
            ASSERT_TRUE(s.start()) << s.error().toStdString();
            EXPECT_EQ(m_ui.texts(), notices(others));
            EXPECT_EQ(s.database()->scalar(u"SELECT ctmno FROM CTM"_s).toString(), u"C001"_s);
            EXPECT_EQ(s.database()->catalogue(u"ST"_s).tables.size(), 44u);
            // The consignment database is built whole.
            EXPECT_EQ(s.database()->catalogue(u"CS"_s).tables.size(), 20u);
            EXPECT_TRUE(database::missingTables(*s.database(), u"CS"_s).isEmpty());
            for (const QString &name : others) {
                EXPECT_TRUE(QFileInfo::exists(file(name))) << name.toStdString();
                // The databases with a builder are built, the others wait for theirs.
                const size_t built = name == u"CS"_s   ? 20u
                                     : name == u"GA"_s ? 12u
                                     : name == u"SG"_s ? 24u
                                     : name == u"CK"_s ? 3u
                                     : name == u"RC"_s ? 9u
                                     : name == u"CR"_s ? 5u
                                     : name == u"TS"_s ? 31u
                                                       : 0u;
                EXPECT_EQ(s.database()->catalogue(name).tables.size(), built) << name.toStdString();
            }
            EXPECT_EQ(recorded(), kBuilt);
        }
        m_ui.reset();
        app::Startup next(options());
        ASSERT_TRUE(next.start()) << next.error().toStdString();
        EXPECT_TRUE(m_ui.messages().isEmpty()) << m_ui.texts().join(u'|').toStdString();
        next.shutdown();
        uninstall();
    }
}

// A record of an earlier version: what it lists is held, what this version adds and builds is made; names this
// version does not know (a later version's) stay recorded. A folder recorded up to the ledger gets the
// receipts-and-payments database as the seventh file.
TEST_F(StartupDatabases, ARecordOfAnEarlierVersionGetsTheDatabasesAddedSince)
{
    struct Case
    {
        const char *name;
        QByteArray record;
        QStringList removed, announced, recordedAfter;
    };
    const Case cases[] = {
        {"the ledger, the posting, cheque and customer-relations databases, RC and TS added since",
         "ST\nCS\nZZ\n",
         {u"GA"_s, u"SG"_s, u"CK"_s, u"CR"_s, u"RC"_s, u"TS"_s},
         {u"GA"_s, u"SG"_s, u"CK"_s, u"CR"_s, u"RC"_s, u"TS"_s},
         {u"ST"_s, u"CS"_s, u"ZZ"_s, u"GA"_s, u"SG"_s, u"CK"_s, u"CR"_s, u"RC"_s, u"TS"_s}},
        // An older folder gets ts.db, the eighth file, with its notice.
        {"TS added since",
         "ST\nCS\nGA\nSG\nCK\nCR\nRC\n",
         {u"TS"_s},
         {u"TS"_s},
         {u"ST"_s, u"CS"_s, u"GA"_s, u"SG"_s, u"CK"_s, u"CR"_s, u"RC"_s, u"TS"_s}},
        {"RC added since",
         "ST\nCS\nGA\nSG\nCK\nCR\nTS\n",
         {u"RC"_s},
         {u"RC"_s},
         {u"ST"_s, u"CS"_s, u"GA"_s, u"SG"_s, u"CK"_s, u"CR"_s, u"TS"_s, u"RC"_s}},
        // An older folder gets cr.db with its notice; its other databases stay as they are.
        {"CR added since",
         "ST\nCS\nGA\nSG\nCK\nRC\nTS\n",
         {u"CR"_s},
         {u"CR"_s},
         {u"ST"_s, u"CS"_s, u"GA"_s, u"SG"_s, u"CK"_s, u"RC"_s, u"TS"_s, u"CR"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        install();
        addCustomer();
        for (const QString &name : c.removed)
            ASSERT_TRUE(QFile::remove(file(name)));
        writeRecord(c.record);
        addDocumentsWithCheques();
        {
            app::Startup s(options());
            ASSERT_TRUE(s.start()) << s.error().toStdString();
            EXPECT_EQ(m_ui.texts(), notices(c.announced));
            EXPECT_EQ(recorded(), c.recordedAfter);
            // What it never had is there whole, the ledger with the classes a new ledger starts with, and checked
            // from now on; its data stays.
            for (const QString &name : c.announced)
                EXPECT_TRUE(database::missingTables(*s.database(), name).isEmpty()) << name.toStdString();
            EXPECT_TRUE(QFileInfo::exists(file(u"RC"_s)));
            EXPECT_GT(s.database()->scalar(u"SELECT count(*) FROM KIND"_s).toInt(), 0);
            // A posting database it never had starts with the amount sources.
            if (c.announced.contains(u"SG"_s)) {
                EXPECT_EQ(s.database()->scalar(u"SELECT count(*) FROM DBSOURCE"_s).toLongLong(),
                          qint64(database::shippedAmountSources().size()));
            }
            // A cheque database it never had starts with the cheques the stored receipts and payments carry.
            if (c.announced.contains(u"CK"_s)) {
                EXPECT_EQ(chequeRows(*s.database()), u"CHECKIN K1 R1 1, CHECKIN K2 R2 1, CHECKOUT K1 Q1 1"_s);
            }
            EXPECT_EQ(s.database()->scalar(u"SELECT ctmno FROM CTM"_s).toString(), u"C001"_s);
            s.shutdown();
        }
        m_ui.reset();
        {
            app::Startup next(options());
            ASSERT_TRUE(next.start()) << next.error().toStdString();
            EXPECT_TRUE(m_ui.messages().isEmpty()) << m_ui.texts().join(u'|').toStdString();
            next.shutdown();
        }
        m_ui.reset();
        uninstall();
    }
}

// A ledger the folder holds but that lacks tables offers the structure update, which makes them and keeps the rows.
TEST_F(StartupDatabases, ALedgerLackingTablesOffersTheStructureUpdate)
{
    install();
    {
        auto db = openData();
        engine::DataSession session(*db);
        ASSERT_TRUE(session.useTable(u"ITEMS"_s)->append({u"1101-000"_s, u"現金"_s}));
        session.closeAll();
        ASSERT_TRUE(db->exec(u"DROP TABLE ga.\"TOTST\""_s));
    }
    {
        m_ui.answer({runtime::AnswerNo});
        app::Startup s(options());
        EXPECT_FALSE(s.start());
        ASSERT_FALSE(m_ui.messages().isEmpty());
        EXPECT_TRUE(m_ui.messages()[0].text.contains(u"ga.db 缺少資料表 TOTST"_s))
            << m_ui.messages()[0].text.toStdString();
    }
    m_ui.reset();
    m_ui.answer({runtime::AnswerYes});
    app::Startup s(options());
    ASSERT_TRUE(s.start()) << s.error().toStdString();
    EXPECT_TRUE(database::missingTables(*s.database(), u"GA"_s).isEmpty());
    EXPECT_EQ(s.database()->scalar(u"SELECT itemname FROM ITEMS WHERE itemno = '1101-000'"_s).toString(), u"現金"_s);
}

// A consignment database made before the colour-by-size entry's masters: the start offers the structure update,
// which adds GITEM, SIZEGROUP and SCOLOR and keeps the placements.
TEST_F(StartupDatabases, AConsignmentDatabaseWithoutTheColourMastersGetsThemByTheStructureUpdate)
{
    install();
    {
        auto db = openData();
        engine::DataSession session(*db);
        ASSERT_TRUE(session.useTable(u"CABINET"_s)->append({u"A00001"_s}));
        session.closeAll();
        for (const char *table : {"GITEM", "SIZEGROUP", "SCOLOR"})
            ASSERT_TRUE(db->exec(u"DROP TABLE cs.\"%1\""_s.arg(QString::fromLatin1(table))));
    }
    m_ui.answer({runtime::AnswerYes});
    app::Startup s(options());
    ASSERT_TRUE(s.start()) << s.error().toStdString();
    ASSERT_FALSE(m_ui.messages().isEmpty());
    EXPECT_TRUE(m_ui.messages()[0].text.contains(u"cs.db 缺少資料表 GITEM, SIZEGROUP, SCOLOR"_s))
        << m_ui.messages()[0].text.toStdString();
    EXPECT_TRUE(database::missingTables(*s.database(), u"CS"_s).isEmpty());
    EXPECT_EQ(s.database()->scalar(u"SELECT cabino FROM CABINET"_s).toString(), u"A00001"_s);
}

// A record that names databases over files without any of their tables (written by an earlier version before those
// databases had builders, which recorded every database of the folder): each with a builder is made at the start as
// a database added later is, with its notice and its starting rows, and no structure update is offered; the others
// are not announced. The next start shows nothing.
TEST_F(StartupDatabases, ARecordedDatabaseWithoutItsTablesIsBuiltAsANewOne)
{
    install();
    writeRecord("ST\nCS\nGA\nSG\nCK\nCR\n");
    emptyConsignmentDatabase();
    {
        auto db = openData();
        QString err;
        for (const QString &name : {u"GA"_s, u"SG"_s, u"CK"_s, u"CR"_s})
            ASSERT_TRUE(db->dropDatabaseObjects(name, &err)) << err.toStdString();
    }
    addCustomer();
    {
        app::Startup s(options());
        ASSERT_TRUE(s.start()) << s.error().toStdString();
        EXPECT_EQ(m_ui.texts(), notices({u"CS"_s, u"GA"_s, u"SG"_s, u"CK"_s, u"CR"_s}));
        EXPECT_TRUE(database::missingTables(*s.database(), u"SG"_s).isEmpty());
        EXPECT_TRUE(database::missingTables(*s.database(), u"CR"_s).isEmpty());
        EXPECT_EQ(s.database()->scalar(u"SELECT count(*) FROM DBSOURCE"_s).toLongLong(),
                  qint64(database::shippedAmountSources().size()));
        EXPECT_TRUE(database::missingTables(*s.database(), u"CS"_s).isEmpty());
        EXPECT_TRUE(database::missingTables(*s.database(), u"GA"_s).isEmpty());
        EXPECT_EQ(s.database()->scalar(u"SELECT count(*) FROM KIND"_s).toLongLong(),
                  qint64(database::shippedAccountClasses().size()));
        EXPECT_EQ(s.database()->scalar(u"SELECT ctmno FROM CTM"_s).toString(), u"C001"_s);
        EXPECT_EQ(recorded(), kAll);
    }
    m_ui.reset();
    app::Startup next(options());
    ASSERT_TRUE(next.start()) << next.error().toStdString();
    EXPECT_TRUE(m_ui.messages().isEmpty()) << m_ui.texts().join(u'|').toStdString();
}

// A database the folder held and lost stops the start as any missing database does: nothing is made in its place
// and nothing is recorded before the user's Yes.
TEST_F(StartupDatabases, ADatabaseTheFolderHeldAndLostStopsTheStart)
{
    struct Case
    {
        const char *name;
        bool recordKept;
        QString lost;
    };
    const Case cases[] = {{"st.db of a folder made before the record", false, u"ST"_s},
                          {"st.db of a recorded folder", true, u"ST"_s},
                          {"a recorded cs.db", true, u"CS"_s},
                          {"a recorded ga.db", true, u"GA"_s},
                          {"a recorded sg.db", true, u"SG"_s},
                          {"a recorded ck.db", true, u"CK"_s},
                          {"a recorded rc.db", true, u"RC"_s},
                          {"a recorded cr.db", true, u"CR"_s},
                          {"a recorded ts.db", true, u"TS"_s}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.recordKept)
            install();
        else
            installAsBefore({});
        ASSERT_TRUE(QFile::remove(file(c.lost)));
        m_ui.answer({runtime::AnswerNo});
        {
            app::Startup s(options());
            EXPECT_FALSE(s.start());
            EXPECT_EQ(s.exitCode(), 1);
            ASSERT_EQ(m_ui.messages().size(), 2) << m_ui.texts().join(u'|').toStdString();
            EXPECT_EQ(m_ui.messages()[0].kind, u'Y');
            EXPECT_TRUE(m_ui.messages()[0].text.contains(c.lost.toLower() + u".db 不存在"_s))
                << m_ui.messages()[0].text.toStdString();
            EXPECT_EQ(m_ui.texts()[1], u"S請重新確認後再執行本系統!"_s);
        }
        EXPECT_FALSE(QFileInfo::exists(file(c.lost)));
        EXPECT_EQ(QFileInfo::exists(recordFile()), c.recordKept);
        uninstall();
    }
}

// Two workstations starting a new version together: the first builds the ledger the folder never had, announces it
// and records it; the second waits for it (with a passing notice) and then finds the ledger built and recorded, so it
// neither builds it again nor announces it.
TEST_F(StartupDatabases, OfTwoWorkstationsStartingTogetherOneBuildsAndAnnounces)
{
    install();
    writeRecord("ST\nCS\n");
    {
        auto db = openData();
        QString err;
        ASSERT_TRUE(db->dropDatabaseObjects(u"GA"_s, &err)) << err.toStdString();
    }
    auto first = testsupport::startChild(u"startWorkstation"_s, {program(), u"Creating database..."_s});
    ASSERT_TRUE(first && testsupport::waitForLine(*first, u"PAUSED"_s));
    auto second = testsupport::startChild(u"startWorkstation"_s, {program()});
    ASSERT_TRUE(second);
    // A child's lines up to the end of its start.
    const auto linesUntilEnd = [](QProcess &child) {
        QStringList lines;
        while (const auto line = testsupport::readLine(child)) {
            lines << *line;
            if (*line == u"STARTED"_s || *line == u"ENDED"_s)
                break;
        }
        return lines;
    };
    const QString waiting = u"NOTICE 其他工作站正在建立資料庫,請稍後!"_s;
    QStringList secondLines;
    while (const auto line = testsupport::readLine(*second)) {
        secondLines << *line;
        if (*line == waiting || *line == u"STARTED"_s || *line == u"ENDED"_s)
            break;
    }
    ASSERT_TRUE(secondLines.endsWith(waiting)) << secondLines.join(u" | "_s).toStdString();
    ASSERT_TRUE(testsupport::sendLine(*first, u"GO"_s));
    const QStringList firstLines = linesUntilEnd(*first);
    secondLines << linesUntilEnd(*second);
    ASSERT_TRUE(testsupport::waitForExit(*first) && testsupport::waitForExit(*second));
    EXPECT_EQ(firstLines.filter(u"BOX "_s), QStringList{u"BOX S已建立新的資料庫:GA"_s})
        << firstLines.join(u" | "_s).toStdString();
    EXPECT_EQ(firstLines.value(firstLines.size() - 1), u"STARTED"_s);
    EXPECT_TRUE(secondLines.filter(u"BOX "_s).isEmpty()) << secondLines.join(u" | "_s).toStdString();
    EXPECT_EQ(secondLines.value(secondLines.size() - 1), u"STARTED"_s);
    EXPECT_EQ(recorded(), kBuilt);
    auto db = openData();
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM KIND"_s).toLongLong(),
              qint64(database::shippedAccountClasses().size()));
}

} // namespace
