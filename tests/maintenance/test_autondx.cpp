#include "maintenancefixture.h"

#include "database/builders.h"
#include "database/indexcs.h"
#include "database/indexga.h"
#include "database/indexsg.h"
#include "database/indexst.h"
#include "framework/inputboxes.h"
#include "maintenance/autondx.h"
#include "maintenance/core/datamaint.h"
#include "support/childprocess.h"

#include <QFrame>
#include <QPushButton>

#include <functional>

#include <sys/stat.h>

using namespace maintenancetest;
using maintenance::autondx;

// Another program on the same data folder: holds its presence locks until told to leave.
TESTSUPPORT_CHILD(holdDataFolder)
{
    QString err;
    auto db = testsupport::openDataFolder(args.value(0), u"tmpchild"_s, &err);
    if (!db)
        return 1;
    testsupport::childSendLine(u"OPEN"_s);
    while (auto cmd = testsupport::childReadLine())
        if (*cmd == u"EXIT"_s)
            break;
    return 0;
}

namespace {

engine::TableDef charTable(const QString &name, std::initializer_list<std::pair<const char16_t *, int>> fields)
{
    engine::TableDef t;
    t.name = name;
    for (const auto &[f, width] : fields)
        t.fields.push_back({QString::fromUtf16(f), engine::FieldType::Char, width, 0});
    return t;
}

class AutondxTest : public MaintenanceTest
{
protected:
    autondx *open() { return openWindow<autondx>(u"autondx"_s); }
    // Types the box text and presses the button, as the user does.
    void run(autondx *w, const QString &text, QPushButton *button)
    {
        retype(w->folderBox()->text1(), text, Reach::Focus);
        button->click();
    }
    // A data folder of an older version at `old/`: CTM with a narrower name, a field dropped since and without
    // the fields added since; OUTP without its unique tag, holding `outp` document numbers in file order.
    QString makeOldFolder(const QStringList &outp)
    {
        const QString folder = programPath(u"old"_s);
        engine::Database::Options o;
        o.dataFolder = folder;
        o.tempFolder = programPath(u"oldtmp"_s);
        QString err;
        auto old = engine::Database::open(o, &err);
        EXPECT_TRUE(old) << err.toStdString();
        EXPECT_TRUE(
            old->createTable(u"ST"_s, charTable(u"CTM"_s, {{u"ctmno", 10}, {u"ctmname", 20}, {u"legacy", 8}}), &err));
        EXPECT_TRUE(old->createTable(u"ST"_s, charTable(u"OUTP"_s, {{u"tradeno", 10}, {u"ctmno", 10}}), &err));
        engine::DataSession s(*old);
        engine::TableCursor *ctm = s.useTable(u"CTM"_s);
        EXPECT_TRUE(ctm && ctm->append({u"C001"_s, u"甲公司"_s, u"gone"_s}));
        engine::TableCursor *o2 = s.useTable(u"OUTP"_s);
        for (const QString &no : outp)
            EXPECT_TRUE(o2 && o2->append({no, u"C001"_s}));
        return folder;
    }
};

TEST(AutondxProgress, PercentAndBarCountTablesOverTheWholeRun)
{
    struct Case
    {
        int done, total;
        QString text;
        int width; // of a box 240 wide
    };
    const Case cases[] = {{0, 104, u"   0%"_s, 0},     {52, 104, u"  50%"_s, 120},  {1, 104, u"   0%"_s, 2},
                          {103, 104, u"  99%"_s, 237}, {104, 104, u" 100%"_s, 240}, {11, 44, u"  25%"_s, 60}};
    for (const Case &c : cases) {
        EXPECT_EQ(maintenance::progressText(c.done, c.total), c.text) << c.done << "/" << c.total;
        EXPECT_EQ(maintenance::progressWidth(c.done, c.total, 240), c.width) << c.done << "/" << c.total;
    }
}

TEST_F(AutondxTest, TypedStatementsRunInTheSandboxAndAreLogged)
{
    struct Case
    {
        QString box;
        QStringList messages;
    };
    const Case cases[] = {
        {u"@QUIT"_s, {u"S結束資料維護"_s}},
        {u"@quit"_s, {u"S結束資料維護"_s}},
        {u"@msgbox('S' + getmark(104, 1).length)"_s,
         {u"S1"_s, u"S完成msgbox('S' + getmark(104, 1).length)指令,請繼續<@QUIT結束>"_s}},
    };
    runtime::Settings::instance().setMark(u'1', 104, 1, u"1"_s); // the activity log on
    addCustomer(u"C001"_s, u"甲"_s);
    autondx *w = open();
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        m_ui.reset();
        run(w, c.box, w->maintainButton());
        EXPECT_EQ(m_ui.texts(), c.messages) << c.box.toStdString();
        EXPECT_FALSE(w->isReleased()) << c.box.toStdString();
    }
    // No way out of the sandbox: there is no process, file or module access to reach.
    m_ui.reset();
    run(w, u"@require('child_process').execSync('touch /tmp/x')"_s, w->maintainButton());
    ASSERT_EQ(m_ui.texts().size(), 1);
    EXPECT_TRUE(m_ui.texts().first().startsWith(u"W指令執行錯誤:"_s)) << m_ui.texts().first().toStdString();
    EXPECT_FALSE(w->isReleased());
    EXPECT_EQ(rows(u"CTM"_s), 1);
    const QStringList logged = logRemarks();
    EXPECT_TRUE(logged.contains(u"msgbox('S' + getmark(104, 1).length)"_s));
    EXPECT_TRUE(logged.contains(u"require('child_process').execSync('touch /tmp/x')"_s));
    EXPECT_FALSE(logged.contains(u"QUIT"_s));
}

TEST_F(AutondxTest, ReindexRunKeepsRowsAndRunsATableStatementOnlyOnItsTable)
{
    struct Case
    {
        QString box;
        QStringList messages;
    };
    const Case cases[] = {
        {u"BAK\\"_s, {u"S資料索引完成"_s}},
        {u"#OUTP"_s, {u"S資料索引完成"_s}},
        {u"#OUTP@msgbox('S' + cursor('OUTP').rowCount())"_s, {u"S0"_s, u"S資料索引完成"_s}},
        {u"#CTM@msgbox('S' + cursor('CTM').rows().length)"_s, {u"S2"_s, u"S資料索引完成"_s}},
        {u"#ctm@msgbox('S never')"_s, {u"S資料索引完成"_s}},
    };
    addCustomer(u"C001"_s, u"甲"_s);
    addCustomer(u"C002"_s, u"乙"_s);
    for (const Case &c : cases) {
        m_ui.reset();
        autondx *w = open();
        ASSERT_TRUE(w);
        run(w, c.box, w->maintainButton());
        EXPECT_EQ(m_ui.texts(), c.messages) << c.box.toStdString();
        EXPECT_TRUE(w->isReleased());
        EXPECT_EQ(w->percentBox()->text(), u" 100%"_s);
        EXPECT_EQ(w->bar()->width(), w->percentBox()->width());
        EXPECT_EQ(column(u"SELECT ctmno FROM CTM ORDER BY recno"_s), (QStringList{u"C001"_s, u"C002"_s}));
    }
    EXPECT_FALSE(QDir(programPath(u"bak"_s)).exists(u"st.db"_s)); // a plain run needs no copy
}

TEST_F(AutondxTest, ZapEmptiesEveryTableOnlyAfterACheckedBackup)
{
    addCustomer(u"C001"_s, u"甲"_s);
    autondx *w = open();
    ASSERT_TRUE(w);
    run(w, u"ZAP"_s, w->maintainButton());
    EXPECT_EQ(m_ui.texts(), QStringList{u"S資料索引完成"_s});
    EXPECT_EQ(rows(u"CTM"_s), 0);
    // The rows are in the copy in bak and in the dated folder under it.
    const QString bak = programPath(u"bak/st.db"_s);
    ASSERT_TRUE(QFileInfo::exists(bak));
    EXPECT_EQ(rowsIn(bak, u"CTM"_s), 1);
    const QStringList dated = QDir(programPath(u"bak"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(dated.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(programPath(u"bak/"_s + dated.first() + u"/st.db"_s)));
}

// The receipts-and-payments and the touch databases go through every run as the others do: a re-index keeps their
// rows, ZAP empties them after the checked copy in bak, and the structure update from that copy reloads them.
TEST_F(AutondxTest, TheReceiptsAndPaymentsDatabaseGoesThroughEveryRun)
{
    {
        engine::DataSession s(db());
        ASSERT_TRUE(s.useTable(u"CASH"_s)->append({u"R000000001"_s}));
        ASSERT_TRUE(s.useTable(u"CASHI"_s)->append({u"R000000001"_s, QVariant(), 1, u"1101-000"_s, u"零用金"_s}));
        ASSERT_TRUE(s.useTable(u"TSMENU"_s)->append({u"A"_s, u"中餐"_s}));
    }
    const auto lines = [&] {
        return column(u"SELECT tradeno || '|' || itemno || '|' || rem FROM CASHI UNION ALL "
                      "SELECT tsmno || '|' || tsmname FROM TSMENU"_s);
    };
    const QStringList stored{u"R000000001|1101-000|零用金"_s, u"A|中餐"_s};
    const auto runBox = [&](const QString &box, bool update) {
        m_ui.reset();
        autondx *w = open();
        ASSERT_TRUE(w);
        run(w, box, update ? w->updateButton() : w->maintainButton());
    };

    runBox(u"BAK\\"_s, false);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S資料索引完成"_s});
    EXPECT_EQ(lines(), stored);

    runBox(u"ZAP"_s, false);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S資料索引完成"_s});
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(rowsIn(programPath(u"bak/rc.db"_s), u"CASHI"_s), 1);
    const QStringList dated = QDir(programPath(u"bak"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(dated.size(), 1);
    const QString copy = programPath(u"bak/"_s + dated.first());
    EXPECT_EQ(rowsIn(copy + u"/rc.db"_s, u"CASHI"_s), 1);
    EXPECT_EQ(rowsIn(copy + u"/ts.db"_s, u"TSMENU"_s), 1);

    runBox(copy, true);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S資料結構更新完成"_s});
    EXPECT_EQ(lines(), stored);
    EXPECT_TRUE(database::missingTables(db(), u"RC"_s).isEmpty());
    EXPECT_TRUE(database::missingTables(db(), u"TS"_s).isEmpty());
}

// The structure update brings the rows over by field name: fields in both versions keep their values, fields added
// since stay empty, fields dropped since are left out; a table the source lacks stays empty, and the data as it
// was is copied to bak first.
TEST_F(AutondxTest, StructureUpdateReloadsByFieldNameFromAnOlderFolder)
{
    addCustomer(u"X999"_s, u"現有"_s);
    const QString old = makeOldFolder({u"A001"_s, u"A002"_s});
    autondx *w = open();
    ASSERT_TRUE(w);
    run(w, old, w->updateButton());
    EXPECT_EQ(m_ui.texts(), QStringList{u"S資料結構更新完成"_s});
    EXPECT_TRUE(w->isReleased());
    EXPECT_EQ(w->percentBox()->text(), u" 100%"_s);
    EXPECT_EQ(column(u"SELECT ctmno || '|' || ctmname || '|' || tel1 || '|' || credit || '|' || datadate FROM CTM"_s),
              QStringList{u"C001|甲公司||0|"_s});
    EXPECT_EQ(column(u"SELECT tradeno FROM OUTP ORDER BY recno"_s), (QStringList{u"A001"_s, u"A002"_s}));
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM OUTP WHERE tamount <> 0 OR ctmno <> 'C001'"_s).toInt(), 0);
    EXPECT_EQ(rows(u"GOODS"_s), 0);
    // The data before the update: in bak.
    EXPECT_TRUE(QFileInfo::exists(programPath(u"bak/st.db"_s)));
}

// The line tables that move stock carry an index by goods and date beside their tags (and the return lines one by
// their number, the documents browsed by a partner's name one by partner, the suppliers one by name), in a new folder
// and in an older one after its structure update; the catalogue lists the builders' tags and nothing more, and a walk
// of one goods' lines up to a date (or of one return's lines, one partner's documents, the suppliers from a name) goes
// through the index.
TEST_F(AutondxTest, GoodsAndDateIndexesInANewFolderAndAfterAStructureUpdate)
{
    struct Expected
    {
        QString table, name, fields, probe;
    };
    const QString byGoods = u"goodno = 'G1'"_s;
    const QString upToTrade = byGoods + u" AND tradedate <= '2024-01-31'"_s;
    const QString upToData = byGoods + u" AND datadate <= '2024-01-31'"_s;
    const std::vector<Expected> expected = {
        {u"OPITEM"_s, u"goodsdate"_s, u"goodno,tradedate"_s, upToTrade},
        {u"IPITEM"_s, u"goodsdate"_s, u"goodno,tradedate"_s, upToTrade},
        {u"IBITEM"_s, u"goodsdate"_s, u"goodno,tradedate"_s, upToTrade},
        {u"OBITEM"_s, u"goodsdate"_s, u"goodno,tradedate"_s, upToTrade},
        {u"TRITEM"_s, u"goodsdate"_s, u"goodno,tradedate"_s, upToTrade},
        {u"SGITEM"_s, u"goods"_s, u"goodno"_s, byGoods},
        {u"UPITEM"_s, u"goodsdate"_s, u"goodno,tradedate"_s, upToTrade},
        {u"UPITEM"_s, u"returnlines"_s, u"upno,line_no"_s, u"upno = 'R001'"_s},
        {u"CABITEM"_s, u"goodsdate"_s, u"goodno,datadate"_s, upToData},
        {u"CABITEMBL"_s, u"goodsdate"_s, u"goodno,datadate"_s, upToData},
        {u"OUTP"_s, u"partner"_s, u"ctmno,tradeno"_s, u"ctmno = 'C001'"_s},
        {u"OUTBACK"_s, u"partner"_s, u"ctmno,tradeno"_s, u"ctmno = 'C001'"_s},
        {u"INP"_s, u"partner"_s, u"supno,tradeno"_s, u"supno = 'S001'"_s},
        {u"INPBACK"_s, u"partner"_s, u"supno,tradeno"_s, u"supno = 'S001'"_s},
        {u"SUP"_s, u"name"_s, u"supname"_s, u"supname >= '甲'"_s},
        {u"QUOT"_s, u"partner"_s, u"ctmno,quotno"_s, u"ctmno = 'C001'"_s},
        {u"PREPO"_s, u"partner"_s, u"supno,prepono"_s, u"supno = 'S001'"_s},
        {u"CABINET"_s, u"partner"_s, u"ctmno,cabino"_s, u"ctmno = 'C001'"_s},
        {u"UPOB"_s, u"partner"_s, u"ctmno,upno"_s, u"ctmno = 'C001'"_s},
        {u"UPOI"_s, u"partner"_s, u"ctmno,upno"_s, u"ctmno = 'C001'"_s},
        {u"CTMGCHK"_s, u"partner"_s, u"ctmno,ctmgkno"_s, u"ctmno = 'C001'"_s},
    };
    auto check = [&](const char *when) {
        for (const Expected &e : expected) {
            const QString schema = engine::Database::schemaFor(db().databaseOf(e.table));
            const QString index = e.table + u"__"_s + e.name;
            ASSERT_EQ(
                column(u"SELECT name FROM %1.sqlite_schema WHERE type = 'index' AND name = '%2'"_s.arg(schema, index))
                    .size(),
                1)
                << when << " " << index.toStdString();
            EXPECT_EQ(column(u"SELECT name FROM pragma_index_info('%1', '%2')"_s.arg(index, schema)).join(u','),
                      e.fields)
                << when << " " << index.toStdString();
            engine::Statement plan =
                db().prepare(u"EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE %2"_s.arg(e.table, e.probe));
            QString steps;
            while (plan.step())
                steps += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan.get(), 3)));
            EXPECT_TRUE(steps.contains(index)) << when << " " << steps.toStdString();
        }
        for (const char *name : {"ST", "CS"}) {
            const QString n = QString::fromLatin1(name);
            const engine::DatabaseDef *def = n == u"ST"_s ? &database::stDatabase() : &database::csDatabase();
            EXPECT_EQ(rows(engine::Database::schemaFor(n) + u"._cat_tags"_s), qint64(def->tags.size())) << when;
        }
    };
    check("new folder");
    const QString old = makeOldFolder({u"A001"_s});
    autondx *w = open();
    ASSERT_TRUE(w);
    run(w, old, w->updateButton());
    ASSERT_EQ(m_ui.texts(), QStringList{u"S資料結構更新完成"_s});
    check("after the structure update");
}

// The ledger is refilled by field name as well: an older ACITEM without the expected cashing date and with a field
// dropped since keeps its rows; tables the older folder lacks stay empty.
TEST_F(AutondxTest, StructureUpdateReloadsTheLedgerByFieldName)
{
    const QString old = makeOldFolder({u"A001"_s});
    {
        engine::Database::Options o;
        o.dataFolder = old;
        o.tempFolder = programPath(u"oldtmp2"_s);
        QString err;
        auto db = engine::Database::open(o, &err);
        ASSERT_TRUE(db) << err.toStdString();
        engine::TableDef acitem = charTable(u"ACITEM"_s, {{u"accno", 10}, {u"itemno", 8}, {u"legacy", 4}});
        acitem.fields.push_back({u"pricea"_s, engine::FieldType::Numeric, 14, 2});
        ASSERT_TRUE(db->createTable(u"GA"_s, acitem, &err)) << err.toStdString();
        engine::DataSession s(*db);
        engine::TableCursor *t = s.useTable(u"ACITEM"_s);
        ASSERT_TRUE(t->append({u"A13010001"_s, u"1101-000"_s, u"old"_s, QVariant::fromValue(engine::Decimal(150, 0))}));
        ASSERT_TRUE(t->append({u"A13010001"_s, u"4101-000"_s, u"old"_s}));
    }
    autondx *w = open();
    ASSERT_TRUE(w);
    run(w, old, w->updateButton());
    EXPECT_EQ(m_ui.texts(), QStringList{u"S資料結構更新完成"_s});
    EXPECT_EQ(
        column(u"SELECT accno || '|' || itemno || '|' || pricea || '|' || pcashdate FROM ACITEM ORDER BY recno"_s),
        (QStringList{u"A13010001|1101-000|15000|"_s, u"A13010001|4101-000|0|"_s}));
    EXPECT_EQ(db().catalogue(u"GA"_s).table(u"ACITEM"_s)->fields.size(), 44u);
    EXPECT_EQ(rows(u"ITEMS"_s), 0);
    EXPECT_TRUE(QFileInfo::exists(programPath(u"bak/ga.db"_s)));
}

// A failure while reloading (a repeated document number the new primary key refuses) changes nothing and names
// the table; so does a source folder that is not there.
TEST_F(AutondxTest, AFailedReloadOrAWrongSourceLeavesTheDataAsItWas)
{
    addCustomer(u"X999"_s, u"現有"_s);
    const QString old = makeOldFolder({u"A001"_s, u"A001"_s});
    struct Case
    {
        QString box;
        QString messageStart;
        bool backup;
    };
    const Case cases[] = {
        {old, u"W資料結構更新失敗,資料未變更。下列資料表無法回覆:OUTP"_s, true},
        {programPath(u"nowhere"_s), u"W資料來源目錄不存在或沒有資料庫檔案:"_s, false},
    };
    for (const Case &c : cases) {
        QDir(programPath(u"bak"_s)).removeRecursively();
        m_ui.reset();
        autondx *w = open();
        ASSERT_TRUE(w);
        run(w, c.box, w->updateButton());
        ASSERT_EQ(m_ui.texts().size(), 1) << c.box.toStdString();
        EXPECT_TRUE(m_ui.texts().first().startsWith(c.messageStart)) << m_ui.texts().first().toStdString();
        EXPECT_FALSE(w->isReleased());
        EXPECT_NE(w->pkeyvalue(), u"DONE"_s);
        EXPECT_EQ(column(u"SELECT ctmno FROM CTM"_s), QStringList{u"X999"_s});
        EXPECT_EQ(QFileInfo::exists(programPath(u"bak/st.db"_s)), c.backup);
        w->quitButton()->click();
    }
    // No backup can be made (a file stands where the folder `bak` belongs): nothing is rebuilt or emptied.
    QDir(programPath(u"bak"_s)).removeRecursively();
    {
        QFile blocker(programPath(u"bak"_s));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    for (const QString &box : {u"NEW"_s, u"ZAP"_s}) {
        m_ui.reset();
        autondx *w = open();
        ASSERT_TRUE(w);
        run(w, box, box == u"NEW"_s ? w->updateButton() : w->maintainButton());
        ASSERT_EQ(m_ui.texts().size(), 1) << box.toStdString();
        EXPECT_TRUE(m_ui.texts().first().startsWith(u"W資料備份失敗,資料未變更:"_s))
            << m_ui.texts().first().toStdString();
        EXPECT_EQ(column(u"SELECT ctmno FROM CTM"_s), QStringList{u"X999"_s}) << box.toStdString();
        w->quitButton()->click();
    }
}

// A database that held none of its tables is built by the structure update as a new one: the ledger gets the
// account classes a new ledger starts with, the posting database its amount sources. One that held its tables gets
// its own rows back, or none after NEW.
TEST_F(AutondxTest, AStructureUpdateBuildsADatabaseThatHeldNoTablesWithItsStartingRows)
{
    const qint64 classes = qint64(database::shippedAccountClasses().size());
    const qint64 sources = qint64(database::shippedAmountSources().size());
    ASSERT_EQ(rows(u"KIND"_s), classes);
    ASSERT_EQ(rows(u"DBSOURCE"_s), sources);
    struct Case
    {
        const char *name;
        QString database, table, box;
        std::function<void()> before;
        qint64 rows;
    };
    const auto drop = [this](const QString &database) {
        return [this, database] {
            QString err;
            ASSERT_TRUE(db().dropDatabaseObjects(database, &err)) << err.toStdString();
        };
    };
    const auto empty = [this](const QString &table) {
        return [this, table] { ASSERT_TRUE(db().exec(u"DELETE FROM "_s + table)); };
    };
    const Case cases[] = {
        {"BAK\\ over a ledger without tables", u"GA"_s, u"KIND"_s, u"BAK\\"_s, drop(u"GA"_s), classes},
        {"NEW over a ledger with its tables", u"GA"_s, u"KIND"_s, u"NEW"_s, [] {}, 0},
        {"NEW over a ledger without tables", u"GA"_s, u"KIND"_s, u"NEW"_s, drop(u"GA"_s), classes},
        {"BAK\\ over a ledger whose classes were removed", u"GA"_s, u"KIND"_s, u"BAK\\"_s, empty(u"KIND"_s), 0},
        {"BAK\\ over a posting database without tables", u"SG"_s, u"DBSOURCE"_s, u"BAK\\"_s, drop(u"SG"_s), sources},
        {"NEW over a posting database with its tables", u"SG"_s, u"DBSOURCE"_s, u"NEW"_s, [] {}, 0},
        {"BAK\\ over a posting database whose sources were removed", u"SG"_s, u"DBSOURCE"_s, u"BAK\\"_s,
         empty(u"DBSOURCE"_s), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        m_ui.reset();
        autondx *w = open();
        ASSERT_TRUE(w);
        run(w, c.box, w->updateButton());
        EXPECT_EQ(m_ui.texts(), QStringList{u"S資料結構更新完成"_s});
        EXPECT_TRUE(database::missingTables(db(), c.database).isEmpty());
        EXPECT_EQ(rows(c.table), c.rows);
    }
}

// A cheque database that held none of its tables is built by the structure update with the cheques of the receipts
// and payments it reloads as its starting rows; one that held its tables gets its own rows back and nothing more.
TEST_F(AutondxTest, AStructureUpdateStartsANewChequeDatabaseWithTheDocumentsCheques)
{
    for (const char *sql : {"INSERT INTO CASHIN (cashino, ctmno, checkno) VALUES ('R1', 'C1', 'K1'), "
                            "('R2', 'C2', 'K2'), ('R3', 'C3', '')",
                            "INSERT INTO CASHOUT (cashino, supno, checkno) VALUES ('Q1', 'V1', 'K1')"})
        ASSERT_TRUE(db().exec(QString::fromLatin1(sql)));
    const auto cheques = [this] {
        return column(u"SELECT checkno || ' ' || cashino || ' ' || outchk FROM CHECKIN UNION ALL "
                      "SELECT checkno || ' ' || cashino || ' ' || outchk FROM CHECKOUT"_s)
            .join(u", "_s);
    };
    struct Case
    {
        const char *name;
        std::function<void()> before;
        QString after;
    };
    const Case cases[] = {
        {"over a cheque database without tables",
         [this] {
             QString err;
             ASSERT_TRUE(db().dropDatabaseObjects(u"CK"_s, &err)) << err.toStdString();
         },
         u"K1 R1 1, K2 R2 1, K1 Q1 1"_s},
        {"over the cheques it holds, one cashed and one removed",
         [this] {
             ASSERT_TRUE(db().exec(u"UPDATE CHECKIN SET outchk = 2 WHERE checkno = 'K1'"_s));
             ASSERT_TRUE(db().exec(u"DELETE FROM CHECKIN WHERE checkno = 'K2'"_s));
         },
         u"K1 R1 2, K1 Q1 1"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        m_ui.reset();
        autondx *w = open();
        ASSERT_TRUE(w);
        run(w, u"BAK\\"_s, w->updateButton());
        EXPECT_EQ(m_ui.texts(), QStringList{u"S資料結構更新完成"_s});
        EXPECT_TRUE(database::missingTables(db(), u"CK"_s).isEmpty());
        EXPECT_EQ(cheques(), c.after);
    }
}

// A source that cannot be read or listed stops the structure update before anything is written, with a message
// naming the file: no table is emptied and the backup in bak is not replaced.
TEST_F(AutondxTest, AnUnreadableSourceStopsTheStructureUpdateBeforeAnythingIsWritten)
{
    addCustomer(u"X999"_s, u"現有"_s);
    const QString source = programPath(u"src"_s);
    const QString st = source + u"/st.db"_s;
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    struct Case
    {
        const char *name;
        std::function<bool(const QString &path)> make;
    };
    const Case cases[] = {
        {"a text", [&](const QString &p) { return write(p, "tradeno,ctmno\r\nA001,C001\r\n"); }},
        {"a damaged database",
         [&](const QString &p) { return write(p, QByteArray("SQLite format 3", 16) + QByteArray(4080, '\xff')); }},
        {"a named pipe", [](const QString &p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"a link to /dev/zero", [](const QString &p) { return QFile::link(u"/dev/zero"_s, p); }},
        {"a sparse file", [](const QString &p) {
             QFile f(p);
             return f.open(QIODevice::WriteOnly) && f.resize(qint64(1) << 30); // nothing is really written
         }}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(source).removeRecursively();
        QDir(programPath(u"bak"_s)).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(source));
        ASSERT_TRUE(c.make(st));
        m_ui.reset();
        autondx *w = open();
        ASSERT_TRUE(w);
        run(w, source, w->updateButton());
        ASSERT_EQ(m_ui.texts().size(), 1) << m_ui.texts().join(u'|').toStdString();
        EXPECT_TRUE(
            m_ui.texts().first().startsWith(u"W資料結構更新失敗,資料未變更。資料來源 "_s + st + u" 無法讀取:"_s))
            << m_ui.texts().first().toStdString();
        EXPECT_FALSE(w->isReleased());
        EXPECT_EQ(column(u"SELECT ctmno FROM CTM"_s), QStringList{u"X999"_s});
        EXPECT_FALSE(QFileInfo::exists(programPath(u"bak/st.db"_s)));
        w->quitButton()->click();
    }
}

TEST_F(AutondxTest, NewLeavesEveryTableEmptyWithABackupAndBakReloadsTheData)
{
    addCustomer(u"C001"_s, u"甲"_s);
    autondx *w = open();
    ASSERT_TRUE(w);
    run(w, u"bak\\"_s, w->updateButton());
    EXPECT_EQ(m_ui.texts(), QStringList{u"S資料結構更新完成"_s});
    EXPECT_EQ(w->pkeyvalue(), u"DONE"_s); // what the start-up takes as the data upgrade done
    EXPECT_EQ(column(u"SELECT ctmno FROM CTM"_s), QStringList{u"C001"_s});
    m_ui.reset();
    w = open();
    run(w, u"NEW"_s, w->updateButton());
    EXPECT_EQ(m_ui.texts(), QStringList{u"S資料結構更新完成"_s});
    EXPECT_EQ(rows(u"CTM"_s), 0);
    EXPECT_TRUE(QFileInfo::exists(programPath(u"bak/st.db"_s)));
    EXPECT_TRUE(QFileInfo::exists(programPath(u"bak/sysinit.ovl"_s)) ||
                !QFileInfo::exists(runtime::env().settingsFilePath()));
}

// Exclusive use: another running program on the same data folder is found through its presence locks, and
// nothing is changed or copied.
TEST_F(AutondxTest, AnotherProgramOnTheDataFolderStopsEveryRun)
{
    addCustomer(u"C001"_s, u"甲"_s);
    auto child = testsupport::startChild(u"holdDataFolder"_s, {m_folder.path()});
    ASSERT_TRUE(child && testsupport::waitForLine(*child, u"OPEN"_s));
    for (const QString &box : {u"ZAP"_s, u"BAK\\"_s}) {
        for (int button = 0; button < 2; ++button) {
            if (box == u"ZAP"_s && button == 1)
                continue;
            m_ui.reset();
            autondx *w = open();
            ASSERT_TRUE(w);
            run(w, box, button == 0 ? w->maintainButton() : w->updateButton());
            EXPECT_TRUE(m_ui.texts().contains(u"W資料庫:ST使用中,請離線後,確認無使用者正在使用"_s))
                << box.toStdString() << " " << m_ui.texts().join(u" / "_s).toStdString();
            EXPECT_TRUE(w->isReleased());
            EXPECT_EQ(rows(u"CTM"_s), 1);
            EXPECT_FALSE(QDir(programPath(u"bak"_s)).exists(u"st.db"_s)); // nothing copied either
        }
    }
    testsupport::sendLine(*child, u"EXIT"_s);
    testsupport::waitForExit(*child);
    m_ui.reset();
    autondx *w = open();
    run(w, u"ZAP"_s, w->maintainButton());
    EXPECT_EQ(m_ui.texts(), QStringList{u"S資料索引完成"_s});
}

TEST_F(AutondxTest, UniquenessRepairKeepsTheFirstRowOfEachNumberAndEndsTheProgram)
{
    const QString old = makeOldFolder({u"B002"_s, u"A001"_s, u"B002"_s, u"A001"_s, u"C003"_s});
    autondx *w = open();
    ASSERT_TRUE(w);
    m_ui.answer({runtime::AnswerNo});
    run(w, old, w->workPicture());
    EXPECT_EQ(m_ui.texts(), QStringList{u"Y確定檢核"_s + old + u"資料"_s});
    EXPECT_EQ(m_exitRequests, 0);
    m_ui.reset();
    m_ui.answer({runtime::AnswerYes});
    w->workPicture()->click();
    EXPECT_EQ(m_ui.texts(),
              (QStringList{u"Y確定檢核"_s + old + u"資料"_s, u"S資料檢核完成!,請重新進入系統,執行匯入結構更新!"_s}));
    EXPECT_TRUE(std::any_of(m_ui.notices().begin(), m_ui.notices().end(),
                            [](const auto &n) { return n.text.contains(u"惟一性重整中,請稍後!"_s); }));
    EXPECT_EQ(m_exitRequests, 1);
    EXPECT_TRUE(w->isReleased());
    // The repaired folder is then a valid source.
    m_ui.reset();
    w = open();
    run(w, old, w->updateButton());
    EXPECT_EQ(m_ui.texts(), QStringList{u"S資料結構更新完成"_s});
    EXPECT_EQ(column(u"SELECT tradeno FROM OUTP ORDER BY recno"_s), (QStringList{u"A001"_s, u"B002"_s, u"C003"_s}));
    // A folder that is not there.
    m_ui.reset();
    m_ui.answer({runtime::AnswerYes});
    w = open();
    run(w, programPath(u"nowhere"_s), w->workPicture());
    EXPECT_EQ(m_ui.texts().last(), u"W資料儲存位置錯誤!,請重新進入系統!"_s);
    EXPECT_EQ(m_exitRequests, 2);
}

TEST_F(AutondxTest, PanelCaptionsFollowTheEnglishSwitch)
{
    runtime::Settings::instance().setMark(u'0', 97, 1, u"!"_s);
    autondx *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->maintainButton()->text(), u"Maintain"_s);
    EXPECT_EQ(w->updateButton()->text(), u"Data update"_s);
    EXPECT_EQ(w->quitButton()->text(), u"Quit"_s);
    EXPECT_EQ(w->folderBox()->caption(), u"Temp path"_s);
    EXPECT_EQ(w->folderBox()->value(), u"BAK\\"_s + QString(60, u' '));
    run(w, u"@QUIT"_s, w->maintainButton());
    EXPECT_EQ(m_ui.texts(), QStringList{u"S結束資料維護"_s});
}

} // namespace
