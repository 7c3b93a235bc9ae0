#pragma once

#include "engine/locks.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace engine {

// The per-process temporary databases of a temporary folder (`qvtmp_<pid>_<id>.db`). Several programs,
// on one workstation or on several, may share one temporary folder, so each program holds the lock byte of
// its own file in the folder's lock file `qvtmp.lck` for as long as it uses the file; a program that
// ended, however it ended (killed, crashed, power cut), holds nothing, and its files can be removed.
class TempFileClaim
{
public:
    // Picks a new name in `folder` and takes its lock byte before the file exists, so a clean-up never
    // sees the file unheld. nullptr (and `error`) when the folder's lock file cannot be opened or locked.
    static std::unique_ptr<TempFileClaim> claim(const QString &folder, QString *error);
    ~TempFileClaim();
    TempFileClaim(const TempFileClaim &) = delete;
    TempFileClaim &operator=(const TempFileClaim &) = delete;

    // The temporary database's path (not created here).
    QString path() const { return m_path; }

private:
    TempFileClaim() = default;
    QString m_path;
    int64_t m_byte = 0;
    std::unique_ptr<LockFile> m_lock;
};

// Removes the temporary databases (with their journals) in `folder` that no running program holds:
// files of ended runs. Returns the names removed; files it cannot remove are left and not listed.
QStringList removeEndedTempFiles(const QString &folder);

} // namespace engine
