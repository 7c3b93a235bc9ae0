#pragma once

#include "engine/database.h"

#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// The engine on root/data with its temporary files in root/<tempName>; nullptr with `error` when it fails.
std::unique_ptr<engine::Database> openDataFolder(const QString &root, const QString &tempName, QString *error);

// The body of a child process that stands for another running program: opens the data folder with its
// temporary database in `tempFolder`, sends "FILE <that database's file name>" and holds everything until
// the parent sends EXIT or goes away. Returns the child's exit code (1: the folder did not open).
int holdDataFolder(const QString &dataFolder, const QString &tempFolder);

// A fresh data folder in a temporary directory with the six databases opened on one connection.
// Further connections on the same folder act as other workstations.
class TempDataFolder
{
public:
    TempDataFolder();
    QString path() const { return m_dir.path(); }
    engine::Database &db() { return *m_db; }
    // Another connection on the same folder (another workstation); its temporary folder is its own.
    std::unique_ptr<engine::Database> openAnother() const;
    // Closes and reopens the main connection (after another process changed the files).
    void reopen();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<engine::Database> m_db;
};

} // namespace testsupport
