#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace engine {
class Database;
struct DatabaseDef;
} // namespace engine

namespace database {

// Shows a progress text in the main window's notice and returns at once (the next text replaces it).
using DisplayStatus = std::function<void(const QString &text)>;
// The default: the main window's notice (a notice that does not wait), when a message UI is installed.
void displayStatus(const QString &text);

// The builder of the main database ST: replaces every table of ST in the connection's data folder with
// empty ones, with their tags and views, showing the build's progress texts through `status` (pass
// displayStatus for the main window's notice; an empty one builds silently). Run only while nobody else uses the data
// (the caller checks); everything happens in one transaction, so a failed build leaves the previous ST as it was.
bool _indexst(engine::Database &db, const DisplayStatus &status, QString *error);
// The builder of the consignment database CS, in the same way.
bool _indexcs(engine::Database &db, const DisplayStatus &status, QString *error);
// The builder of the ledger database GA, in the same way.
bool _indexga(engine::Database &db, const DisplayStatus &status, QString *error);
// The builder of the posting database SG, in the same way.
bool _indexsg(engine::Database &db, const DisplayStatus &status, QString *error);

// Appends `rows` (values in field order, the rest empty) to `table` of the database `databaseName` when the table
// holds no row, in one transaction; a table that holds rows is left as it is. What the starting rows of a new
// database are made with. False with `error` when the rows cannot be written.
bool addRowsToEmptyTable(engine::Database &db, const QString &databaseName, const QString &table,
                         const QList<QVariantList> &rows, QString *error);
// The builder of the receipts-and-payments database RC, in the same way.
bool _indexrc(engine::Database &db, const DisplayStatus &status, QString *error);

// The builder of the cheque database CK, in the same way (its tables empty: the rows of the documents' cheques are
// its starting rows, addStartingRows).
bool _indexck(engine::Database &db, const DisplayStatus &status, QString *error);

// The builder of the customer-relations database CR, in the same way (its counters empty too).
bool _indexcr(engine::Database &db, const DisplayStatus &status, QString *error);
// The builder of the touch database TS, in the same way (its tables empty).
bool _indexts(engine::Database &db, const DisplayStatus &status, QString *error);

// The progress texts a builder shows, in order: "Creating database...", one "Creating table X..." per table,
// one "Creating view X..." per view, "Finished.".
QStringList buildNotices(const engine::DatabaseDef &def);

// The tables of a database's builder that the data folder lacks (not catalogued, or catalogued but gone
// from the file), in build order; empty for a database without a builder yet.
QStringList missingTables(engine::Database &db, const QString &databaseName);
// The fields of its builder that a table the data folder holds lacks (a field a later version added), as
// "TABLE.field" in build order; tables the file lacks are missingTables' and not listed here.
QStringList missingFields(engine::Database &db, const QString &databaseName);

// Whether the database (ST, CS …, any case) has a builder.
bool hasBuilder(const QString &databaseName);

// Whether the data folder holds any table of the database's builder (catalogued and in the file): a database its
// builder has made. False for a database without a builder, and for one whose file holds none of its tables (a
// file the engine made when it opened the folder, or one an earlier version left before the builder existed).
bool holdsAnyTable(engine::Database &db, const QString &databaseName);

// Builds a database that the data folder does not hold yet with its builder (its tables empty, but for the rows a
// new database of that kind starts with, such as the ledger's account classes). A database without a builder yet
// needs nothing more than the file the engine makes when it opens the folder: true at once.
bool buildDatabase(engine::Database &db, const QString &databaseName, const DisplayStatus &status, QString *error);

// Adds the rows a new database of that kind starts with (buildDatabase's second step) to its tables just built: for a
// database built as a new one after the rows of the others are in place (the structure update reloads them after
// building every database). True at once for a database that starts empty.
bool addStartingRows(engine::Database &db, const QString &databaseName, QString *error);

// Builds every database of the folder that has no tables yet (a new data folder), so the program runs at
// once. Databases that already hold tables are left alone.
bool createMissingDatabases(engine::Database &db, const DisplayStatus &status, QString *error);

} // namespace database
