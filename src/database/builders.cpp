#include "database/builders.h"

#include "database/indexst.h"
#include "engine/database.h"
#include "runtime/msgbox.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

bool build(engine::Database &db, const engine::DatabaseDef &def, const DisplayStatus &status, QString *error)
{
    auto show = [&](const QString &text) {
        if (status)
            status(text);
    };
    engine::Transaction t(db);
    if (!t.ok()) {
        if (error)
            *error = t.error();
        return false;
    }
    show(u"Creating database..."_s);
    if (!db.dropDatabaseObjects(def.name, error))
        return false;
    for (const engine::TableDef &table : def.tables) {
        show(u"Creating table %1..."_s.arg(table.name));
        if (!db.createTable(def.name, table, error))
            return false;
        for (const engine::TagDef &tag : def.tags)
            if (tag.table == table.name && !db.createTag(def.name, tag, error))
                return false;
    }
    for (const engine::ViewDef &view : def.views) {
        show(u"Creating view %1..."_s.arg(view.name));
        if (!db.createView(def.name, view, error))
            return false;
    }
    if (!t.commit()) {
        if (error)
            *error = t.error();
        return false;
    }
    show(u"Finished."_s);
    return true;
}

} // namespace

void displayStatus(const QString &text)
{
    if (runtime::MessageUi *ui = runtime::messageUi())
        ui->notice(text, false);
}

bool _indexst(engine::Database &db, const DisplayStatus &status, QString *error)
{
    return build(db, stDatabase(), status, error);
}

QStringList missingTables(engine::Database &db, const QString &databaseName)
{
    QStringList missing;
    if (databaseName.compare(u"ST"_s, Qt::CaseInsensitive) != 0)
        return missing;
    const QString schema = engine::Database::schemaFor(databaseName);
    for (const engine::TableDef &table : stDatabase().tables) {
        const bool catalogued = db.table(table.name) && db.databaseOf(table.name) == databaseName.toUpper();
        const bool inFile =
            catalogued && db.scalar(u"SELECT count(*) FROM %1.sqlite_schema WHERE type = 'table' AND name = ? "
                                    "COLLATE NOCASE"_s.arg(schema),
                                    {table.name})
                                  .toLongLong() > 0;
        if (!inFile)
            missing << table.name;
    }
    return missing;
}

bool buildDatabase(engine::Database &db, const QString &databaseName, const DisplayStatus &status, QString *error)
{
    if (databaseName.compare(u"ST"_s, Qt::CaseInsensitive) == 0)
        return _indexst(db, status, error);
    return true;
}

bool createMissingDatabases(engine::Database &db, const DisplayStatus &status, QString *error)
{
    if (db.catalogue(u"ST"_s).tables.empty() && !_indexst(db, status, error))
        return false;
    return true;
}

} // namespace database
