#include "app/startup.h"
#include "framework/getpass.h"
#include "framework/msgboxui.h"
#include "framework/stdforms.h"
#include "maintenance/maintenancewindows.h"
#include "runtime/msgbox.h"
#include "settings/settingswindows.h"

#include <QApplication>

// Wires the layers: the Qt message boxes for the runtime's msgbox, the login window, then the start-up program.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veziz"));
    framework::MessageBoxUi messages;
    runtime::setMessageUi(&messages);
    settings::registerWindows();
    maintenance::registerWindows();
    int rc = 0;
    {
        app::Startup::Options options;
        options.login = [](engine::Database &db) { return framework::getpass::run(&db); };
        // The data upgrade is the re-index desk's structure update, run by the user in its window.
        options.dataUpgrade = [](engine::Database &) {
            const auto done = framework::callWindow(QStringLiteral("autondx"), {}, nullptr);
            return app::UpgradeResult{done && *done == QStringLiteral("DONE") ? app::UpgradeResult::Outcome::Done
                                                                              : app::UpgradeResult::Outcome::NotRun,
                                      {}};
        };
        app::Startup startup(options);
        if (startup.start())
            rc = startup.run();
        else
            rc = startup.exitCode();
        startup.shutdown();
    }
    runtime::setMessageUi(nullptr);
    return rc;
}
