// The ledger import: another ledger's vouchers, lines, chart and numbering in place of ours, whole.

#include "ledger/ledgerclose.h"

#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "maintenance/core/backuprestore.h"
#include "maintenance/core/datamaint.h"
#include "maintenance/core/exclusiverun.h"
#include "platform/dbf.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace ledger {

namespace {

const QString kDone = u"S匯入存檔成功,請重新進入系統!"_s;

// The field each table is found by: a source table without it is another table, not a ledger's.
QString keyField(const QString &table)
{
    if (table == u"ITEMS"_s)
        return u"itemno"_s;
    if (table == u"SEQNO"_s)
        return u"seqno"_s;
    return u"accno"_s;
}

LedgerImportResult result(LedgerImportOutcome outcome, const QString &message, const QString &backup = {})
{
    return {outcome, message, backup};
}

// The copies of the source tables, read whole into temporary tables of the target's layout before anything is
// changed, so that the replacement reads nothing from outside; dropped on every way out.
class Staging
{
public:
    explicit Staging(engine::Database &db) : m_db(db) {}
    ~Staging()
    {
        for (const QString &name : m_names)
            m_db.dropTempTable(name);
    }
    Staging(const Staging &) = delete;
    Staging &operator=(const Staging &) = delete;

    // A new empty copy of `table`'s layout; empty with `error` when it cannot be made.
    QString make(const QString &table, QString *error)
    {
        const engine::TableDef *target = m_db.table(table);
        if (!target) {
            *error = u"找不到資料表 %1"_s.arg(table);
            return {};
        }
        engine::TableDef copy = *target;
        copy.name = m_db.uniqueTempName(u"_xaccin"_s).toUpper();
        if (!m_db.createTempTable(copy, error))
            return {};
        m_names << copy.name;
        return copy.name;
    }

private:
    engine::Database &m_db;
    QStringList m_names;
};

// The file of that name in the folder, whatever the case of its letters; empty when there is none.
QString fileIn(const QDir &folder, const QString &name)
{
    for (const QFileInfo &f : folder.entryInfoList(QDir::Files))
        if (f.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return f.absoluteFilePath();
    return {};
}

// One dBase table into its staging copy, by field name; an empty text, or why it cannot be read.
QString stageDbf(engine::Database &db, const QString &path, const QString &table, const QString &staging)
{
    QString error;
    const std::unique_ptr<platform::DbfFile> source = platform::DbfFile::open(path, false, &error);
    if (!source)
        return error;
    if (source->fieldIndex(keyField(table)) < 0)
        return u"缺少欄位 %1"_s.arg(keyField(table));
    engine::DataSession session(db);
    engine::TableCursor *copy = session.useTable(staging);
    if (!copy)
        return u"無法開啟 %1"_s.arg(staging);
    const std::vector<engine::FieldDef> &fields = copy->fields();
    std::vector<int> from; // the source field of each target field, -1: left empty
    for (const engine::FieldDef &f : fields)
        from.push_back(f.name.compare(u"recno"_s, Qt::CaseInsensitive) == 0 ? -1 : source->fieldIndex(f.name));
    QVariantList values;
    // One transaction for the whole copy (the copy is this program's own: no database of the folder is written).
    engine::Transaction t(db, QStringList{});
    if (!t.ok())
        return t.error();
    source->scan(source->recordCount(), [&](qint64 recno, const QByteArray &record) {
        values.clear();
        for (size_t i = 0; i < fields.size(); ++i) {
            if (from[i] < 0) {
                values << engine::emptyValue(fields[i]);
                continue;
            }
            const QVariant v = source->fieldValue(record, from[i]);
            if (!v.isValid() && !source->lastReadError().isEmpty()) {
                error = u"第 %1 筆: %2"_s.arg(recno).arg(source->lastReadError());
                return false;
            }
            values << v;
        }
        QString err;
        if (!copy->append(values, &err)) {
            error = u"第 %1 筆: %2"_s.arg(recno).arg(err);
            return false;
        }
        return true;
    });
    if (error.isEmpty() && !t.commit())
        error = t.error();
    return error;
}

// One table of a data folder of ours into its staging copy, by field name; an empty text, or why it cannot be read.
QString stageOurs(engine::Database &db, const QString &file, const QString &table, const QString &staging)
{
    QString error;
    const std::optional<QStringList> fields = db.fieldsInFile(file, table, &error);
    if (!fields)
        return error;
    if (!fields->contains(keyField(table)))
        return u"缺少欄位 %1"_s.arg(keyField(table));
    if (!db.appendFromFile(staging, file, table, &error))
        return error;
    return {};
}

} // namespace

const QStringList &ledgerImportTables()
{
    static const QStringList tables{u"ACC"_s, u"ACITEM"_s, u"ITEMS"_s, u"SEQNO"_s};
    return tables;
}

LedgerImportResult importLedger(engine::Database &db, const QString &sourceFolder, const QString &programFolder)
{
    using Outcome = LedgerImportOutcome;
    const QString text = sourceFolder.trimmed();
    if (text.isEmpty())
        return result(Outcome::Refused, u"W請輸入匯入檔案路徑"_s);
    const QString folderText = maintenance::folderOfBox(text);
    const QFileInfo folder(folderText);
    if (!folder.isDir())
        return result(Outcome::Refused, u"W匯入檔案路徑不存在:"_s + folderText);
    if (folder.canonicalFilePath() == QFileInfo(db.dataFolder()).canonicalFilePath())
        return result(Outcome::Refused, u"W匯入檔案路徑為本系統的資料目錄,無法匯入"_s);

    // A data folder of ours when it holds the ledger's database, else the dBase tables of another ledger.
    const QDir dir(folder.absoluteFilePath());
    const QString ours = fileIn(dir, u"ga.db"_s);
    if (!ours.isEmpty()) {
        QString why;
        if (engine::Database::checkDatabaseFile(ours, &why) != engine::Database::FileCheck::Database)
            return result(Outcome::Refused,
                          u"W匯入檔案無法讀取:"_s + ours + (why.isEmpty() ? QString() : u":"_s + why));
    }
    Staging staging(db);
    QStringList staged;
    for (const QString &table : ledgerImportTables()) {
        QString source = ours;
        if (ours.isEmpty()) {
            source = fileIn(dir, table.toLower() + u".dbf"_s);
            if (source.isEmpty())
                return result(Outcome::Refused, u"W匯入檔案路徑內找不到資料表:"_s + table);
        }
        QString error;
        const QString copy = staging.make(table, &error);
        if (copy.isEmpty()) {
            qWarning().noquote() << "ledger import:" << error;
            return result(Outcome::Failed, u"S匯入不成功,資料未變更:"_s + table);
        }
        error = ours.isEmpty() ? stageDbf(db, source, table, copy) : stageOurs(db, source, table, copy);
        if (!error.isEmpty())
            return result(Outcome::Refused, u"W資料表%1無法讀取:%2"_s.arg(table, error));
        staged << copy;
    }

    // The hold first, then the presence test: a program that starts after the test sees the hold and ends.
    maintenance::FolderHold hold(db);
    if (!hold.held() || db.othersPresent(u"GA"_s))
        return result(Outcome::InUse, maintenance::busyMessage(u"GA"_s));
    QString error;
    const QString backup = maintenance::backUpDataFolder(db, programFolder, &error);
    if (backup.isEmpty())
        return result(Outcome::BackupFailed, u"W資料備份失敗,資料未變更:"_s + error);

    engine::Transaction t(db, {u"GA"_s});
    if (!t.ok()) {
        qWarning().noquote() << "ledger import:" << t.error();
        return result(Outcome::Failed, u"S匯入不成功,資料未變更"_s, backup);
    }
    for (qsizetype i = 0; i < ledgerImportTables().size(); ++i) {
        const QString &table = ledgerImportTables().at(i);
        if (!db.zap(table, &error) || !db.appendFrom(table, staged.at(i), &error)) {
            qWarning().noquote() << "ledger import," << table << ":" << error;
            return result(Outcome::Failed, u"S匯入不成功,資料未變更:"_s + table, backup);
        }
    }
    if (!t.commit()) {
        qWarning().noquote() << "ledger import:" << t.error();
        return result(Outcome::Failed, u"S匯入不成功,資料未變更"_s, backup);
    }
    return result(Outcome::Done, kDone, backup);
}

} // namespace ledger
