#include "app/startup.h"
#include "engine/database.h"
#include "framework/mainframe.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Startup, FirstStartCreatesTheDataFolderRunsAndEndsThroughTheExitAction)
{
    QTemporaryDir program;
    app::Startup startup({program.path(), {}, true});
    ASSERT_TRUE(startup.start()) << startup.error().toStdString();
    EXPECT_EQ(startup.dataFolder(), program.path() + u"/data"_s);
    EXPECT_TRUE(QFileInfo::exists(startup.dataFolder() + u"/st.db"_s));
    EXPECT_EQ(startup.database()->catalogue(u"ST"_s).tables.size(), 44u);

    framework::MainFrame *frame = startup.frame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->isMaximized() || frame->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // The close box does nothing.
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());

    QTimer::singleShot(0, frame->exitAction(), &QAction::trigger);
    EXPECT_EQ(startup.run(), 0);
    EXPECT_FALSE(frame->isVisible());
    startup.shutdown();

    // A second start finds the folder as it was left.
    app::Startup again({program.path(), {}, false});
    ASSERT_TRUE(again.start());
    EXPECT_EQ(again.database()->catalogue(u"ST"_s).views.size(), 53u);
}

TEST(Startup, DataFolderMovesToTheUserDirectoryWhenTheProgramFolderIsReadOnly)
{
    QTemporaryDir program;
    QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool rootCanWriteAnyway = QFileInfo(program.path()).isWritable();
    const QString folder = app::defaultDataFolder(program.path());
    QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (rootCanWriteAnyway)
        GTEST_SKIP() << "running as root: every folder is writable";
    EXPECT_FALSE(folder.startsWith(program.path()));
    EXPECT_TRUE(folder.endsWith(u"/data"_s));
}
