#pragma once

#include <QString>

namespace engine {
class Database;
}

namespace maintenance {

// The data folder held for a run that must have the data to itself (the stock carry-forward, the ledger's closing),
// taken when the object is made and released on every way out: a program started meanwhile sees the hold and ends.
class FolderHold
{
public:
    explicit FolderHold(engine::Database &db);
    ~FolderHold();
    FolderHold(const FolderHold &) = delete;
    FolderHold &operator=(const FolderHold &) = delete;
    // False when another run holds the folder.
    bool held() const { return m_held; }

private:
    engine::Database &m_db;
    bool m_held;
};

// A checked copy of the data folder in a new dated folder under the program folder's `bak`, made before such a run
// changes anything: the databases consistent and verified, the settings file and the folder's other plain files
// beside them. The folder made, or empty with the reason.
QString backUpDataFolder(engine::Database &db, const QString &programFolder, QString *error);

} // namespace maintenance
