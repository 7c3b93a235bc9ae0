#include <QApplication>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "support/childprocess.h"

#include <cstring>

// One main() for every test executable: a QApplication on the offscreen platform, so widget tests and
// engine tests share the same start.
// Run as `--veziz-child=<name> …` the executable is a test's child process instead (childprocess.h).
int main(int argc, char **argv)
{
    if (const std::optional<int> childExit = testsupport::runChildIfAsked(argc, argv))
        return *childExit;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
