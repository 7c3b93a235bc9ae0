#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace app {

// The record a data folder keeps of the databases it holds (`databases.txt`, one name a line), written when a
// database is made there. It tells a database that a later version adds, which the folder never had and which is
// made at the next start, from one the folder had and lost, which stops the start: a data set is never silently
// replaced.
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

} // namespace app
