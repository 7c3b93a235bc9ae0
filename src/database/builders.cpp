/*
 * Turns the declared definitions of the program's databases into real tables, tags, indexes and
 * views, and compares a data folder with those definitions. One table, kBuilders, ties a database
 * name to its definition and, for some, to a function that writes starting rows; the functions
 * taking a database name look it up there. createMissingDatabases walks that table in order and
 * hands each database without tables to buildDatabase, which runs build() and then the starting
 * rows. The missing-table and missing-field checks go through the same definitions, so a change to
 * a definition affects both building and checking. Failures come back as false with a text in
 * `error`.
 */
#include "database/builders.h"

#include "database/indexck.h"
#include "database/indexcr.h"
#include "database/indexcs.h"
#include "database/indexga.h"
#include "database/indexrc.h"
#include "database/indexsg.h"
#include "database/indexst.h"
#include "database/indexts.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/msgbox.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// Drops and recreates one database inside a single transaction. Each early return leaves `t`
// uncommitted, which is what keeps the previous contents when a later step fails.
bool build(engine::Database &db, const engine::DatabaseDef &def, const DisplayStatus &status, QString *error)
{
    // An empty std::function throws when called, so silent builds depend on this test.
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
        // Tags and indexes follow directly after their own table because they need it to exist.
        // The lists are searched by table name, so their order in the definition matters only
        // among entries of the same table.
        for (const engine::TagDef &tag : def.tags)
            if (tag.table == table.name && !db.createTag(def.name, tag, error))
                return false;
        for (const engine::IndexDef &index : def.indexes)
            if (index.table == table.name && !db.createIndex(def.name, index, error))
                return false;
    }
    // Views wait until all tables are there, as one view may read several of them.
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
    // Shown only once the commit has succeeded, so a failed build never reports this text.
    show(u"Finished."_s);
    return true;
}

// The databases that have a builder, in the order a new data folder builds them.
struct Builder
{
    const char *name;
    // A function instead of the definition itself lets the table below be constexpr and fetches a
    // definition only when it is needed.
    const engine::DatabaseDef &(*definition)();
    // The rows a new database of this kind starts with beyond its empty tables (none when null).
    bool (*startingRows)(engine::Database &, QString *) = nullptr;
};
// createMissingDatabases builds in this order, so a database whose starting rows read another one
// must stand after it. Entries with two members start empty, their startingRows staying null.
constexpr Builder kBuilders[] = {
    {"ST", stDatabase},
    {"CS", csDatabase},
    {"GA", gaDatabase, addShippedAccountClasses},
    {"SG", sgDatabase, addShippedAmountSources},
    // The cheque database: built after ST, whose receipts and payments give it its first rows.
    {"CK", ckDatabase, addDocumentCheques},
    // The receipts-and-payments database.
    {"RC", rcDatabase},
    // The customer-relations database: after RC.
    {"CR", crDatabase},
    // The touch database: last.
    {"TS", tsDatabase},
};

// Ignores case, so "st" finds ST. The pointer leads into the constant table and stays valid; null
// means that the database has no builder.
const Builder *builderOf(const QString &databaseName)
{
    for (const Builder &b : kBuilders)
        if (databaseName.compare(QLatin1StringView(b.name), Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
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

bool _indexcs(engine::Database &db, const DisplayStatus &status, QString *error)
{
    return build(db, csDatabase(), status, error);
}

// Creates the tables only. The account classes paired with GA in kBuilders are added by
// buildDatabase or addStartingRows, and the same holds for the amount sources of SG.
bool _indexga(engine::Database &db, const DisplayStatus &status, QString *error)
{
    return build(db, gaDatabase(), status, error);
}

bool _indexsg(engine::Database &db, const DisplayStatus &status, QString *error)
{
    return build(db, sgDatabase(), status, error);
}

bool addRowsToEmptyTable(engine::Database &db, const QString &databaseName, const QString &table,
                         const QList<QVariantList> &rows, QString *error)
{
    engine::DataSession session(db, u"startingrows"_s);
    engine::TableCursor *cursor = session.useTable(table, {}, error);
    if (!cursor)
        return false;
    // Makes the call repeatable: a second run finds the rows of the first and changes nothing.
    if (cursor->first())
        return true; // rows of the firm's own: never touched
    engine::Transaction t(db, {databaseName});
    if (!t.ok()) {
        if (error)
            *error = t.error();
        return false;
    }
    // A row that fails returns before the commit, so the table does not keep part of the list,
    // which the test above would later take for a filled table.
    for (const QVariantList &row : rows)
        if (!cursor->append(row, error))
            return false;
    if (!t.commit()) {
        if (error)
            *error = t.error();
        return false;
    }
    return true;
}

bool _indexrc(engine::Database &db, const DisplayStatus &status, QString *error)
{
    return build(db, rcDatabase(), status, error);
}

bool _indexck(engine::Database &db, const DisplayStatus &status, QString *error)
{
    return build(db, ckDatabase(), status, error);
}

bool _indexcr(engine::Database &db, const DisplayStatus &status, QString *error)
{
    return build(db, crDatabase(), status, error);
}

bool _indexts(engine::Database &db, const DisplayStatus &status, QString *error)
{
    return build(db, tsDatabase(), status, error);
}

// Repeats the texts of build() in the same order, so both must be changed together. Two tables and
// one view give five texts: the opening one, two for tables, one for the view and the closing one.
QStringList buildNotices(const engine::DatabaseDef &def)
{
    QStringList notices{u"Creating database..."_s};
    for (const engine::TableDef &t : def.tables)
        notices << u"Creating table %1..."_s.arg(t.name);
    for (const engine::ViewDef &v : def.views)
        notices << u"Creating view %1..."_s.arg(v.name);
    notices << u"Finished."_s;
    return notices;
}

namespace {

// What the data folder lacks of a database's builder, table by table: `lacking` lists what one table lacks, given
// the schema of the database's file. Nothing for a database without a builder.
QStringList lackingOfBuilder(const QString &databaseName,
                             const std::function<QStringList(const engine::TableDef &, const QString &)> &lacking)
{
    QStringList missing;
    if (const Builder *builder = builderOf(databaseName))
        for (const engine::TableDef &table : builder->definition().tables)
            missing << lacking(table, engine::Database::schemaFor(databaseName));
    return missing;
}

} // namespace

QStringList missingTables(engine::Database &db, const QString &databaseName)
{
    return lackingOfBuilder(databaseName, [&](const engine::TableDef &table, const QString &schema) {
        // A table of the same name catalogued under another database counts as missing here. The
        // name is raised to upper case because callers may pass it in any case.
        const bool catalogued = db.table(table.name) && db.databaseOf(table.name) == databaseName.toUpper();
        // The file is asked only about a catalogued table. The schema is put into the text, since
        // SQL cannot bind a schema name, while the table name is bound.
        const bool inFile =
            catalogued && db.scalar(u"SELECT count(*) FROM %1.sqlite_schema WHERE type = 'table' AND name = ? "
                                    "COLLATE NOCASE"_s.arg(schema),
                                    {table.name})
                                  .toLongLong() > 0;
        return inFile ? QStringList() : QStringList{table.name};
    });
}

QStringList missingFields(engine::Database &db, const QString &databaseName)
{
    return lackingOfBuilder(databaseName, [&](const engine::TableDef &table, const QString &schema) {
        // The file's own columns: the catalogue of an older folder names only the fields it was built with.
        const QStringList columns =
            db.scalar(u"SELECT group_concat(lower(name), ',') FROM pragma_table_info(?, ?)"_s, {table.name, schema})
                .toString()
                .split(u',', Qt::SkipEmptyParts);
        QStringList lacking;
        // A table absent from the file yields no column names and is passed over, leaving it to
        // missingTables. Both sides are lower-cased, so a difference in case alone is not
        // reported.
        if (!columns.isEmpty())
            for (const engine::FieldDef &field : table.fields)
                if (!columns.contains(field.name.toLower()))
                    lacking << table.name + u"."_s + field.name;
        return lacking;
    });
}

bool hasBuilder(const QString &databaseName)
{
    return builderOf(databaseName) != nullptr;
}

bool holdsAnyTable(engine::Database &db, const QString &databaseName)
{
    const Builder *builder = builderOf(databaseName);
    // Fewer missing tables than declared ones means at least one is present: 3 missing of 5 gives
    // true, 5 of 5 gives false.
    return builder && missingTables(db, databaseName).size() < qsizetype(builder->definition().tables.size());
}

bool buildDatabase(engine::Database &db, const QString &databaseName, const DisplayStatus &status, QString *error)
{
    const Builder *builder = builderOf(databaseName);
    if (!builder)
        return true;
    // Without starting rows the transaction inside build() is enough.
    if (!builder->startingRows)
        return build(db, builder->definition(), status, error);
    // The tables and their starting rows land together or not at all.
    engine::Transaction t(db);
    if (!t.ok()) {
        if (error)
            *error = t.error();
        return false;
    }
    // The rows need the tables, so they run second and only after a successful build. The commit
    // within build() is not the last word here: until `t` commits below, a failure of the rows
    // takes the new tables back too.
    if (!build(db, builder->definition(), status, error) || !builder->startingRows(db, error))
        return false;
    if (!t.commit()) {
        if (error)
            *error = t.error();
        return false;
    }
    return true;
}

bool addStartingRows(engine::Database &db, const QString &databaseName, QString *error)
{
    const Builder *builder = builderOf(databaseName);
    return !builder || !builder->startingRows || builder->startingRows(db, error);
}

bool createMissingDatabases(engine::Database &db, const DisplayStatus &status, QString *error)
{
    for (const Builder &b : kBuilders) {
        const engine::DatabaseDef &def = b.definition();
        // Judged by the catalogue, so a database with even one catalogued table is skipped. The
        // first failure stops the loop; databases finished before it were committed one by one,
        // and the next run passes over them.
        if (db.catalogue(def.name).tables.empty() && !buildDatabase(db, def.name, status, error))
            return false;
    }
    return true;
}

} // namespace database
