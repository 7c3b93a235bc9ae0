#pragma once

#include "maintenance/core/datamaint.h"

#include <QString>

#include <functional>

namespace engine {
class Database;
}

namespace maintenance {

// The work of the re-index desk (`autondx`) on the data folder, without its window: the re-index run, the
// typed statements, the structure update and the uniqueness repair of the sales headers, each read from the
// folder box's text. Questions and messages go through runtime::msgbox, passing notices through the message
// UI's notice; the window passes the progress display in and does what each action's result says.
//
// Everything that can lose data first makes a checked copy of every listed database (and the settings file)
// into the program folder's `bak` and a dated folder under it, and refuses to go on without one; the new
// structures are filled in one transaction that changes nothing when any table cannot be reloaded.
class IndexDesk
{
public:
    IndexDesk(engine::Database &db, const QString &programFolder);

    void setProgress(ProgressCallback progress) { m_progress = std::move(progress); }
    void setStatus(database::DisplayStatus status) { m_status = std::move(status); }

    enum class After {
        StayOpen,    // the window stays for the next action
        Close,       // the window closes
        ExitProgram, // the program must end (the data folder was repaired outside the program's data)
    };
    After maintain(const QString &boxText);        // "執行維護"
    After structureUpdate(const QString &boxText); // "結構更新"
    After repair(const QString &boxText);          // the work picture: uniqueness repair of OUTP

    // Whether a structure update ran through (the data is in the current layout).
    bool updated() const { return m_updated; }

    // The folder `bak` of the program folder.
    QString backupFolder() const;
    // The folder a box text names as a source ("BAK\", "SMP\" in any case, or a path; "\" taken as "/",
    // relative to the data folder); empty for "NEW".
    QString sourceFolder(const QString &boxText) const;

private:
    bool makeBackup(std::map<QString, QString> *written);
    void step(int done, int total);

    engine::Database &m_db;
    QString m_programFolder;
    ProgressCallback m_progress;
    database::DisplayStatus m_status;
    bool m_updated = false;
};

} // namespace maintenance
