// The ledger import: ACC, ACITEM, ITEMS and SEQNO replaced whole from another ledger's folder (a data folder of ours
// or dBase tables), fields by name; the source checked first, the data folder backed up, one transaction. A failure
// at any step leaves the ledger as it was. And the walk from the stock recalculation's button.

#include "ledger/ledgerfixture.h"

#include "framework/inputboxes.h"
#include "inventory/chkqty.h"
#include "inventory/inventorywindows.h"
#include "ledger/accin.h"
#include "ledger/ledgerclose.h"
#include "maintenance/core/datamaint.h"
#include "platform/dbf.h"
#include "runtime/settingsfile.h"
#include "support/childprocess.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// Another program on the data folder: holds its presence until told to leave.
TESTSUPPORT_CHILD(holdLedgerImportData)
{
    return testsupport::holdDataFolder(args.value(0) + u"/data"_s, args.value(0) + u"/tmpchild"_s);
}

namespace {

using ledger::LedgerImportOutcome;
using ledgertest::dec;

enum class Source { Ours, Dbf };

std::string sourceName(const testing::TestParamInfo<Source> &info)
{
    return info.param == Source::Ours ? "DataFolder" : "DbfTables";
}

// One source row of a table: field → value.
using Rows = std::vector<QVariantMap>;
struct SourceTables
{
    Rows acc, acitem, items, seqno;
};

// The other ledger of most cases: two vouchers, three lines, two accounts, one period.
SourceTables otherLedger()
{
    return {
        {{{u"accno"_s, u"B2402001"_s},
          {u"accdate"_s, QDate(2024, 2, 1)},
          {u"memo"_s, u"匯入傳票"_s},
          {u"tpricea"_s, dec("150")},
          {u"tpriceb"_s, dec("150")}},
         {{u"accno"_s, u"B2402002"_s}, {u"accdate"_s, QDate(2024, 2, 3)}, {u"tpricea"_s, dec("9")}}},
        {{{u"accno"_s, u"B2402001"_s}, {u"itemno"_s, u"1101-000"_s}, {u"pricea"_s, dec("150")}},
         {{u"accno"_s, u"B2402001"_s}, {u"itemno"_s, u"4101-000"_s}, {u"priceb"_s, dec("150")}},
         {{u"accno"_s, u"B2402002"_s}, {u"itemno"_s, u"1101-000"_s}, {u"pricea"_s, dec("9")}}},
        {{{u"itemno"_s, u"1101-000"_s}, {u"itemname"_s, u"現金"_s}, {u"remaina"_s, dec("10.5")}},
         {{u"itemno"_s, u"4101-000"_s}, {u"itemname"_s, u"銷貨收入"_s}, {u"short"_s, u"-"_s}}},
        {{{u"seqno"_s, u"2402002"_s}}},
    };
}

// What the other ledger's tables look like once imported (see ledgerRows()).
const char *kImported = "ACC[B2402001/2024-02-01/匯入傳票/150.00/150.00 B2402002/2024-02-03//9.00/0.00] "
                        "ACITEM[B2402001/1101-000/150.00/0.00 B2402001/4101-000/0.00/150.00 "
                        "B2402002/1101-000/9.00/0.00] "
                        "ITEMS[1101-000/現金//10.50 4101-000/銷貨收入/-/0.00] SEQNO[2402002]";

class AccinTest : public ledgertest::LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        runtime::env().setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)); });
        runtime::env()._xtoday = QDate(2024, 3, 5);
        // The ledger before the import, and what it must keep: cash vouchers and the stock values.
        add(u"ACC"_s, {{u"accno"_s, u"A2401001"_s}, {u"accdate"_s, QDate(2024, 1, 5)}, {u"memo"_s, u"舊傳票"_s}});
        add(u"ACITEM"_s, {{u"accno"_s, u"A2401001"_s}, {u"itemno"_s, u"1101-000"_s}, {u"pricea"_s, dec("7")}});
        account(u"1101-000"_s, u"庫存現金"_s, "1");
        add(u"SEQNO"_s, {{u"seqno"_s, u"2401001"_s}});
        add(u"CASHACC"_s, {{u"accno"_s, u"C2401001"_s}});
        add(u"TOTST"_s, {{u"datadate"_s, QDate(2024, 1, 31)}, {u"stvalue"_s, dec("500")}});
        m_before = ledgerRows();
    }
    void TearDown() override
    {
        runtime::env().setClock({});
        LedgerTest::TearDown();
    }

    // The four tables in stored order, and the two the import leaves alone.
    std::string ledgerRows()
    {
        auto rows = [&](const QString &table, const QStringList &fields) {
            QStringList out;
            engine::DataSession s(db());
            engine::TableCursor *t = s.useTable(table);
            for (bool more = t && t->first(); more; more = t->next()) {
                QStringList values;
                for (const QString &f : fields) {
                    const QVariant v = t->value(f);
                    values << (v.canConvert<engine::Decimal>() && v.userType() == qMetaTypeId<engine::Decimal>()
                                   ? v.value<engine::Decimal>().toString(2)
                               : v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                                : t->text(f));
                }
                out << values.join(u'/');
            }
            return table + u'[' + out.join(u' ') + u']';
        };
        return QStringList{rows(u"ACC"_s, {u"accno"_s, u"accdate"_s, u"memo"_s, u"tpricea"_s, u"tpriceb"_s}),
                           rows(u"ACITEM"_s, {u"accno"_s, u"itemno"_s, u"pricea"_s, u"priceb"_s}),
                           rows(u"ITEMS"_s, {u"itemno"_s, u"itemname"_s, u"short"_s, u"remaina"_s}),
                           rows(u"SEQNO"_s, {u"seqno"_s})}
            .join(u' ')
            .toStdString();
    }
    std::string kept() { return ledgerRows() == m_before ? "kept" : ledgerRows(); }
    // The copies of the source read before the replacement, left behind.
    qint64 leftCopies()
    {
        return count(u"SELECT COUNT(*) FROM xtemp.sqlite_master WHERE instr(upper(name), '_XACCIN') = 1"_s);
    }
    bool othersUntouched()
    {
        return count(u"SELECT COUNT(*) FROM CASHACC"_s) == 1 && count(u"SELECT COUNT(*) FROM TOTST"_s) == 1;
    }
    QStringList backups() { return QDir(m_program.path() + u"/bak"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }

    // A data folder of ours holding the tables (built with every database, as a ledger installation's).
    QString writeOurs(const SourceTables &t)
    {
        m_ours = std::make_unique<testsupport::TempDataFolder>();
        QString err;
        EXPECT_TRUE(database::createMissingDatabases(m_ours->db(), {}, &err)) << err.toStdString();
        for (const auto &[table, rows] :
             {std::pair{u"ACC"_s, &t.acc}, {u"ACITEM"_s, &t.acitem}, {u"ITEMS"_s, &t.items}, {u"SEQNO"_s, &t.seqno}})
            for (const QVariantMap &r : *rows)
                testsupport::addRecord(m_ours->db(), table, r);
        return m_ours->path() + u"/data/"_s;
    }
    // dBase tables of another ledger: the layout of ours, less `dropped` fields, plus a field "extra" in each; the
    // file names in `upper` case for ACITEM.
    QString writeDbf(const SourceTables &t, const QStringList &dropped = {})
    {
        const QString folder = m_program.path() + u"/dbf/"_s;
        QDir().mkpath(folder);
        for (const auto &[table, rows] :
             {std::pair{u"ACC"_s, &t.acc}, {u"ACITEM"_s, &t.acitem}, {u"ITEMS"_s, &t.items}, {u"SEQNO"_s, &t.seqno}}) {
            QList<platform::DbfField> fields;
            for (const engine::FieldDef &f : db().table(table)->fields) {
                if (dropped.contains(f.name.toLower()) || f.name.size() > 10)
                    continue;
                const QChar type = f.type == engine::FieldType::Numeric   ? u'N'
                                   : f.type == engine::FieldType::Date    ? u'D'
                                   : f.type == engine::FieldType::Logical ? u'L'
                                                                          : u'C';
                fields.append({f.name, type, f.width, f.decimals});
            }
            fields.append({u"extra"_s, u'C', 4, 0});
            const QString path = folder + (table == u"ACITEM"_s ? table : table.toLower()) + u".dbf"_s;
            QString err;
            EXPECT_TRUE(platform::DbfFile::create(path, fields, &err)) << err.toStdString();
            auto file = platform::DbfFile::open(path, true, &err);
            EXPECT_TRUE(file) << err.toStdString();
            for (QVariantMap r : *rows) {
                for (const QString &d : dropped)
                    r.remove(d);
                r.insert(u"extra"_s, u"X"_s);
                EXPECT_TRUE(file->append(r, &err)) << err.toStdString();
            }
        }
        return folder;
    }
    QString write(Source kind, const SourceTables &t) { return kind == Source::Ours ? writeOurs(t) : writeDbf(t); }

    ledger::LedgerImportResult import(const QString &folder)
    {
        return ledger::importLedger(db(), folder, m_program.path());
    }

    std::string m_before;
    std::unique_ptr<testsupport::TempDataFolder> m_ours;
};

class AccinSources : public AccinTest, public testing::WithParamInterface<Source>
{
};

// The other ledger's four tables in place of ours; the cash vouchers and stock values stay; the data folder backed
// up first. Imported twice, the same rows.
TEST_P(AccinSources, ReplacesTheFourTablesWholeAndTwiceIsOnce)
{
    const QString folder = write(GetParam(), otherLedger());
    ledger::LedgerImportResult r = import(u"  "_s + folder + u"  "_s);
    EXPECT_EQ(r.outcome, LedgerImportOutcome::Done);
    EXPECT_EQ(r.message, u"S匯入存檔成功,請重新進入系統!"_s);
    EXPECT_EQ(ledgerRows(), kImported);
    EXPECT_TRUE(othersUntouched());
    ASSERT_EQ(backups().size(), 1);
    EXPECT_TRUE(QFile::exists(m_program.path() + u"/bak/"_s + backups().first() + u"/ga.db"_s));

    r = import(folder);
    EXPECT_EQ(r.outcome, LedgerImportOutcome::Done);
    EXPECT_EQ(ledgerRows(), kImported);
}

// A source whose tables are empty leaves the four empty, and still succeeds.
TEST_P(AccinSources, EmptySourceTablesEmptyTheLedger)
{
    const ledger::LedgerImportResult r = import(write(GetParam(), {}));
    EXPECT_EQ(r.outcome, LedgerImportOutcome::Done);
    EXPECT_EQ(r.message, u"S匯入存檔成功,請重新進入系統!"_s);
    EXPECT_EQ(ledgerRows(), "ACC[] ACITEM[] ITEMS[] SEQNO[]");
    EXPECT_TRUE(othersUntouched());
}

// A failure while the tables are replaced (the last one's rows refused) names that table and leaves all four as they
// were, though three had been replaced inside the transaction.
TEST_P(AccinSources, AFailureMidwayNamesTheTableAndChangesNothing)
{
    const QString folder = write(GetParam(), otherLedger());
    ASSERT_TRUE(
        db().exec(u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON ga.SEQNO BEGIN SELECT RAISE(ABORT, 'no'); END"_s));
    const ledger::LedgerImportResult r = import(folder);
    EXPECT_EQ(r.outcome, LedgerImportOutcome::Failed);
    EXPECT_EQ(r.message, u"S匯入不成功,資料未變更:SEQNO"_s);
    EXPECT_EQ(kept(), "kept");
    EXPECT_EQ(leftCopies(), 0);
    ASSERT_TRUE(db().exec(u"DROP TRIGGER temp.refuse"_s));
    EXPECT_EQ(import(folder).outcome, LedgerImportOutcome::Done) << "the run can be repeated";
    EXPECT_EQ(ledgerRows(), kImported);
}

INSTANTIATE_TEST_SUITE_P(Sources, AccinSources, testing::Values(Source::Ours, Source::Dbf), sourceName);

// Fields by name: a source ACC with a field ours lacks and lacking some of ours imports the common fields, the
// others left empty.
TEST_F(AccinTest, CommonFieldsOnly)
{
    const QString folder = writeDbf(otherLedger(), {u"memo"_s, u"tpriceb"_s});
    ASSERT_EQ(import(folder).outcome, LedgerImportOutcome::Done);
    EXPECT_EQ(ledgerRows(), "ACC[B2402001/2024-02-01//150.00/0.00 B2402002/2024-02-03//9.00/0.00] "
                            "ACITEM[B2402001/1101-000/150.00/0.00 B2402001/4101-000/0.00/150.00 "
                            "B2402002/1101-000/9.00/0.00] "
                            "ITEMS[1101-000/現金//10.50 4101-000/銷貨收入/-/0.00] SEQNO[2402002]");
}

// What the source check refuses, before anything is copied or backed up: nothing changes and no backup is made.
TEST_F(AccinTest, ABadSourceIsRefusedBeforeAnything)
{
    struct Case
    {
        const char *name;
        std::function<QString()> folder;
        QString message;
    };
    const QString dbf = m_program.path() + u"/dbf/"_s;
    const std::vector<Case> cases{
        {"empty text", [] { return u"   "_s; }, u"W請輸入匯入檔案路徑"_s},
        {"no such folder", [&] { return m_program.path() + u"/none"_s; },
         u"W匯入檔案路徑不存在:"_s + m_program.path() + u"/none/"_s},
        {"a file, not a folder",
         [&] {
             QFile plain(m_program.path() + u"/plain"_s);
             EXPECT_TRUE(plain.open(QIODevice::WriteOnly));
             return plain.fileName();
         },
         u"W匯入檔案路徑不存在:"_s + m_program.path() + u"/plain/"_s},
        {"the data folder itself", [&] { return db().dataFolder(); }, u"W匯入檔案路徑為本系統的資料目錄,無法匯入"_s},
        {"a table missing",
         [&] {
             const QString f = writeDbf(otherLedger());
             QFile::remove(f + u"seqno.dbf"_s);
             return f;
         },
         u"W匯入檔案路徑內找不到資料表:SEQNO"_s},
        {"a table without its key field", [&] { return writeDbf(otherLedger(), {u"itemno"_s}); },
         u"W資料表ITEMS無法讀取:缺少欄位 itemno"_s},
        {"a value that is no number",
         [&] {
             const QString f = writeDbf(otherLedger());
             // The debit of the second line overwritten with letters.
             QFile file(f + u"ACITEM.dbf"_s);
             EXPECT_TRUE(file.open(QIODevice::ReadWrite));
             const QByteArray bytes = file.readAll();
             const qsizetype at = bytes.indexOf("4101-000");
             EXPECT_GT(at, 0);
             file.seek(at + 8);
             file.write("ab");
             file.close();
             return f;
         },
         {}},
        {"a ledger database that is none",
         [&] {
             const QString f = m_program.path() + u"/notours/"_s;
             QDir().mkpath(f);
             QFile file(f + u"ga.db"_s);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("not a database, only text");
             return f;
         },
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = c.folder();
        const ledger::LedgerImportResult r = import(folder);
        EXPECT_EQ(r.outcome, LedgerImportOutcome::Refused);
        if (!c.message.isEmpty())
            EXPECT_EQ(r.message, c.message);
        else
            EXPECT_TRUE(r.message.startsWith(u"W"_s)) << r.message.toStdString();
        EXPECT_EQ(kept(), "kept");
        EXPECT_TRUE(backups().isEmpty());
        EXPECT_EQ(leftCopies(), 0);
        QDir(dbf).removeRecursively();
    }
    EXPECT_TRUE(othersUntouched());
}

// Another program with GA open stops the import before the backup, with the busy message; nothing changes.
TEST_F(AccinTest, AnotherProgramOnTheLedgerStopsItBeforeTheBackup)
{
    const QString folder = writeDbf(otherLedger());
    auto child = testsupport::startChild(u"holdLedgerImportData"_s, {m_folder.path()});
    ASSERT_TRUE(child);
    ASSERT_TRUE(testsupport::readLine(*child).value_or(QString()).startsWith(u"FILE"_s));
    const ledger::LedgerImportResult r = import(folder);
    EXPECT_EQ(r.outcome, LedgerImportOutcome::InUse);
    EXPECT_EQ(r.message, maintenance::busyMessage(u"GA"_s));
    EXPECT_EQ(r.message, u"W資料庫:GA使用中,請離線後,確認無使用者正在使用"_s);
    EXPECT_EQ(kept(), "kept");
    EXPECT_TRUE(backups().isEmpty());
    testsupport::sendLine(*child, u"EXIT"_s);
    EXPECT_TRUE(testsupport::waitForExit(*child));
}

// From the stock recalculation's button by keys: the folder typed, "匯入" pressed, the message answered, the window
// closed and the folder kept in the settings file, where the next opening finds it; Esc-free quit by its picture.
TEST_F(AccinTest, AWalkFromTheStockRecalculation)
{
    inventory::registerWindows();
    const QString folder = writeDbf(otherLedger());
    testsupport::RealMessageBoxes boxes;
    auto *chk = testsupport::openFromMenu<inventory::chkqty>(u"mmenu"_s, u"庫存檢核處理"_s);
    ASSERT_TRUE(chk);
    testsupport::whenModalShows([&](QWidget *w) {
        auto *in = qobject_cast<ledger::accin *>(w);
        ASSERT_TRUE(in);
        EXPECT_EQ(in->caption(), u"會計總帳匯入系統"_s);
        EXPECT_EQ(in->formSetName(), u"gkindi"_s);
        EXPECT_TRUE(in->folderBox()->value().isEmpty());
        testsupport::click(in->folderBox()->text1());
        testsupport::type(folder);
        // The import button takes the focus by Tab (past the browse button) and Enter presses it.
        testsupport::key(Qt::Key_Tab);
        testsupport::key(Qt::Key_Tab);
        ASSERT_TRUE(testsupport::waitFor([&] { return in->importButton()->hasFocus(); }));
        testsupport::key(Qt::Key_Return);
    });
    testsupport::click(chk->ledgerImportButton());
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts(), QStringList{u"匯入存檔成功,請重新進入系統!"_s});
    EXPECT_EQ(ledgerRows(), kImported);
    EXPECT_EQ(runtime::env()._xaccinpath, folder);
    runtime::env()._xaccinpath.clear();
    ASSERT_TRUE(runtime::env().restore().ok());
    EXPECT_EQ(runtime::env()._xaccinpath, folder) << "kept in the settings file";

    // Opened again: the folder is there; the quit picture closes without importing.
    testsupport::whenModalShows([&](QWidget *w) {
        auto *in = qobject_cast<ledger::accin *>(w);
        ASSERT_TRUE(in);
        EXPECT_EQ(in->folderBox()->value(), folder);
        testsupport::click(in->quitButton());
    });
    testsupport::click(chk->ledgerImportButton());
    EXPECT_EQ(boxes.count(), 1);
}

} // namespace
