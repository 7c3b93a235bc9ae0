#include "app/startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veziz"));
    app::Startup startup({});
    if (!startup.start())
        return 1;
    const int rc = startup.run();
    startup.shutdown();
    return rc;
}
