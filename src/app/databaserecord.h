#pragma once

#include "engine/locks.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace app {

// The record a data folder keeps of the databases it holds (`databases.txt`, one name a line), written once a
// database's builder has made it there. It tells a database that a later version adds, which the folder never had
// and which is made at the next start, from one the folder had and lost, which stops the start: a data set is
// never silently replaced. A name over a file that holds none of the database's tables (recorded by an earlier
// version before the database had a builder) counts as never had.
class DatabaseRecord
{
public:
    static QString fileIn(const QString &dataFolder);

    // Reads the folder's record. No record (a folder made before the record was kept) is not an error: the record
    // is then empty and isKept() false. False with the reason when the file is there but cannot be read.
    bool read(const QString &dataFolder, QString *error);
    // Writes the record whole (a new file put in place of the old one), so a failed write leaves the old one.
    bool write(const QString &dataFolder, QString *error) const;

    bool isKept() const { return m_kept; }
    QStringList names() const { return m_names; }
    bool holds(const QString &databaseName) const { return m_names.contains(databaseName.toUpper()); }
    // Adds a database; false when it was there already.
    bool add(const QString &databaseName);

private:
    QStringList m_names;
    bool m_kept = false;
};

// A start's hold of the folder's record while it reads the record, builds the databases the folder lacks and writes
// the record again (a byte of the folder's lock file, engine::LockFile::DatabasesByte): of two workstations starting
// a new version together one builds and announces, the other waits and finds the databases built. Released when the
// object goes, or when the program ends in any way.
class DatabaseRecordLock
{
public:
    explicit DatabaseRecordLock(const QString &dataFolder);
    // Waits up to `limitMs` for the hold; `waiting` is called once when another workstation has it. A folder whose
    // lock file cannot be opened has nobody to share the record with: true at once. False with the reason when the
    // wait ends without the hold.
    bool take(const std::function<void()> &waiting, int limitMs, QString *error);
    void release();

private:
    engine::LockFile m_file;
};

} // namespace app
