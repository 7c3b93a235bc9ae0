#include "app/startup.h"
#include "app/windowregistry.h"
#include "framework/filechooser.h"
#include "framework/framestyle.h"
#include "framework/getpass.h"
#include "framework/mainframe.h"
#include "framework/msgboxui.h"
#include "framework/sqlretrybreak.h"
#include "framework/stdforms.h"
#include "navigation/navigation.h"
#include "platform/dbfrepair.h"
#include "platform/sqlserver.h"
#include "runtime/msgbox.h"
#include "runtime/sqlaccess.h"
#include "touchkit/touchkitwindows.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMenuBar>

using namespace Qt::StringLiterals;

// Wires the layers: the Qt message boxes for the runtime's msgbox, the file dialog of the table repair, the login
// window, then the start-up program.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veziz"));
    framework::useFrameCacheStyle();
    QCommandLineParser parser;
    parser.setApplicationDescription(u"進銷存管理系統"_s);
    parser.addHelpOption();
    const QCommandLineOption data(u"data"_s, u"資料夾在別處時(例如網路共用資料夾)指定資料夾;預設為程式旁的 data。"_s,
                                  u"DIR"_s);
    parser.addOption(data);
    parser.process(application);

    framework::MessageBoxUi messages;
    runtime::setMessageUi(&messages);
    // The database-server road: PostgreSQL, and Tab to stop a server look-up's repeats.
    platform::installSqlServer();
    framework::installSqlRetryBreak();
    platform::setTableFileChooser([](const platform::TableFileChoice &c) {
        return framework::chooseAnyFile(nullptr, c.title, c.label, c.button);
    });
    app::registerWindows();
    int rc = 0;
    {
        app::Startup::Options options;
        options.dataFolder = parser.value(data);
        options.login = [](engine::Database &db) { return framework::getpass::run(&db); };
        options.openLauncher = [](const QString &layout, framework::MainFrame *frame) {
            navigation::openLauncher(layout, frame);
            // The touch pad after the launcher's menu, which replaces every pad.
            if (frame)
                touchkit::installTouchMenu(frame->menuBar());
        };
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
    platform::setTableFileChooser({});
    runtime::setSqlRetryBreak({});
    runtime::setSqlDriver(nullptr); // closes the connections still open
    runtime::setMessageUi(nullptr);
    return rc;
}
