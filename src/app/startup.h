#pragma once

#include "framework/mainframe.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace engine {
class Database;
}

namespace app {

// The program folder's data folder ("data" beside the program), or one under the user's data directory
// when the program's folder cannot be written (an installation in a system folder).
QString defaultDataFolder(const QString &programFolder);

// The start-up program: opens (creating when missing) the data folder and its databases, shows the main
// frame, runs the event loop and shuts everything down again.
class Startup
{
public:
    struct Options
    {
        QString programFolder; // empty: the folder of the running program
        QString dataFolder;    // empty: defaultDataFolder(programFolder)
        bool showFrame = true;
    };

    explicit Startup(Options options);
    ~Startup();

    // Every step before the event loop; false (with the message already shown) ends the program.
    bool start();
    // The event loop; returns when the exit action ends it.
    int run();
    void shutdown();

    engine::Database *database() const { return m_db.get(); }
    framework::MainFrame *frame() const { return m_frame; }
    QString dataFolder() const { return m_dataFolder; }
    QString error() const { return m_error; }

private:
    Options m_options;
    QString m_dataFolder;
    QString m_error;
    std::unique_ptr<engine::Database> m_db;
    QPointer<framework::MainFrame> m_frame;
};

} // namespace app
