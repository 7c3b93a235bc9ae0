#include <QApplication>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "support/childprocess.h"
#include "support/xserver.h"

#include <cstdio>
#include <cstring>

// One main() for every test executable: a QApplication on the offscreen platform (or, when asked, on a private
// X server with a window manager), so widget tests and engine tests share the same start.
// Run as `--veziz-child=<name> …` the executable is a test's child process instead (childprocess.h).
int main(int argc, char **argv)
{
    if (const std::optional<int> childExit = testsupport::runChildIfAsked(argc, argv))
        return *childExit;
    const bool listing = argc > 1 && std::strncmp(argv[1], "--gtest_list_tests", 18) == 0;
    if (QString error; !listing && !testsupport::startPrivateXServerIfAsked(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
