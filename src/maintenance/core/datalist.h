#pragma once

#include "database/builders.h"
#include "engine/catalogue.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace engine {
class Database;
}

namespace maintenance {

// One database that re-index, the structure update, backups and restores cover: its name, its tables in the
// order maintenance works through them, and its builder (which replaces every table with empty ones).
struct MaintainedDatabase
{
    QString name;       // "ST"
    QStringList tables; // processing order
    std::function<bool(engine::Database &, const database::DisplayStatus &, QString *)> build;
    std::function<const engine::DatabaseDef &()> definition;                    // what the builder creates
    QString fileName() const { return name.toLower() + QStringLiteral(".db"); } // its file in a data folder
};

// The databases maintenance covers, in list order (the order of the re-index run and the reload). This is the
// one list: a database joins it here when its builder lands.
const std::vector<MaintainedDatabase> &maintainedDatabases();
// The order in which the builders run (may differ from the list order).
std::vector<const MaintainedDatabase *> buildOrder();
// Tables of every listed database: what the progress display counts.
int maintainedTableCount();

} // namespace maintenance
