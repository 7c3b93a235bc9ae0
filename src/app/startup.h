#pragma once

#include "app/databaserecord.h"
#include "app/startuptasks.h"
#include "framework/mainframe.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace engine {
class Database;
}

namespace app {

// The data folder a start without --data uses: "data" beside the program when it holds a data set or the
// program folder can be written; otherwise (an installation in a read-only folder with no data of its
// own) "data" under the user's data directory, where the settings file and the working folders go too.
QString defaultDataFolder(const QString &programFolder);

// The start-up program `veziz_cs`: prepares the runtime (init in start-up mode), refuses an operating system
// it does not accept, builds the search path, opens (creating when missing) the data folder, performs the
// once-only data tasks (the sales header rebuild, the data upgrade after a program update), dresses the main
// window, archives the activity log, runs the login, opens the launcher of the layout and runs the event loop;
// shutdown dismantles the runtime again. Every message goes through runtime::msgbox.
class Startup
{
public:
    struct Options
    {
        QString programFolder; // empty: the folder of the running program
        QString dataFolder;    // the --data folder, which must exist; empty: defaultDataFolder(programFolder)
        bool showFrame = true;
        // The operating system's name-and-version text; empty: the platform's.
        QString operatingSystem;
        // Runs the data upgrade after the user confirmed it (the re-index window's place); empty: structureUpdate.
        DataUpgrade dataUpgrade;
        // The login window: true when a user has logged in. Empty while login is on: nobody can log in.
        std::function<bool(engine::Database &)> login;
        // Opens the launcher and installs the system menu of the layout code ("001" combined, "010" consignment).
        std::function<void(const QString &layoutCode, framework::MainFrame *frame)> openLauncher;
    };

    explicit Startup(Options options);
    ~Startup();
    Startup(const Startup &) = delete;
    Startup &operator=(const Startup &) = delete;

    // Every step before the event loop. False ends the program (any message has been shown); exitCode() then
    // says whether that was an orderly end (0: the rebuild done, the upgrade declined, the service console) or
    // a failure (1).
    bool start();
    // The event loop, entered only after a successful login (or with login off); returns when the exit action
    // ends it. Without a login it returns 0 at once and the run goes to shutdown.
    int run();
    // Dismantles the runtime (init in teardown mode), closes the main window and the data. Runs once.
    void shutdown();

    engine::Database *database() const { return m_db.get(); }
    framework::MainFrame *frame() const { return m_frame; }
    QString dataFolder() const { return m_dataFolder; }
    // Where the settings file, the temporary folder and `upd`, `bak`, `jpg`, `prg` are: the program folder,
    // or the user's data directory for a read-only installation.
    QString workFolder() const { return m_workFolder; }
    QString error() const { return m_error; }
    int exitCode() const { return m_exitCode; }
    bool loggedIn() const { return m_loggedIn; }
    // The folders searched for what the system names without a folder, in order.
    QStringList searchPath() const { return m_searchPath; }
    // The layout code (positions 253, 262, 374 of the first string); an unknown code is taken as "001".
    QString layoutCode() const { return m_layoutCode; }
    // Whether the databases were created by this start (a new data folder).
    bool createdData() const { return m_createdData; }

    // The main window's caption for a company name, program version and layout code.
    static QString caption(const QString &company, const QString &version, const QString &layoutCode);

private:
    bool end(int exitCode, const QString &error = {});
    // Shows the stop message (naming the file or folder), writes it and the reason to standard error and
    // ends the start with a failure.
    bool refuse(const QString &message, const QString &reason = {});
    bool chooseFolders();
    bool openEngine();
    bool openData();
    bool createData();
    bool repairData(const QStringList &missing);
    // Builds each database of this version that the folder never held, with a notice, and records it, under the
    // folder's hold of the record.
    bool addNewDatabases();
    bool readRecord(DatabaseRecord *record);
    bool writeRecord(const DatabaseRecord &record);
    bool dataTasks();
    void dressFrame();
    void archiveLog();

    Options m_options;
    QString m_programFolder;
    QString m_dataFolder;
    QString m_workFolder;
    QString m_error;
    QString m_layoutCode;
    QStringList m_searchPath;
    int m_exitCode = 0;
    bool m_loggedIn = false;
    bool m_createdData = false;
    bool m_existingData = false;
    bool m_started = false;
    std::unique_ptr<engine::Database> m_db;
    QPointer<framework::MainFrame> m_frame;
};

} // namespace app
