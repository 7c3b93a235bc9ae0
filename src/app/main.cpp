#include "app/startup.h"
#include "framework/getpass.h"
#include "framework/msgboxui.h"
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
