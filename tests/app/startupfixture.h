#pragma once

// The start-up tests' fixture: a program folder whose start-ups the tests drive, with the user's data directory
// pointed into the test's own folder.

#include "app/startup.h"
#include "engine/database.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "runtime/settingsfile.h"
#include "support/scopedenv.h"
#include "support/fakemessageui.h"
#include "support/runtimestate.h"
#include "support/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace startuptest {

using namespace Qt::StringLiterals;
using runtime::env;

// Points the user's data directory at a folder of the test for its lifetime.
class ScopedUserData : public testsupport::ScopedEnvironment
{
public:
    explicit ScopedUserData(const QString &folder) { set("XDG_DATA_HOME", QFile::encodeName(folder)); }
};

// A program folder whose start-ups the tests drive, answering the message boxes through the fake message UI.
class StartupRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(program()));
    }

    QString program() const { return m_root.path() + u"/prog"_s; }
    QString dataFolder() const { return program() + u"/data"_s; }
    QString settingsFile() const { return program() + u"/sysinit.ovl"_s; }
    // Where a read-only installation keeps its files.
    QString userFolder() const { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }
    // Opens the fixture's folders to the unprivileged user of a test that runs with testsupport::Unprivileged.
    void openToTheUser()
    {
        ASSERT_TRUE(testsupport::Unprivileged::openToEveryone(m_root.path()));
        ASSERT_TRUE(testsupport::Unprivileged::openToEveryone(program()));
    }

    app::Startup::Options options() const
    {
        app::Startup::Options o;
        o.programFolder = program();
        o.showFrame = false;
        return o;
    }
    // A first start on the empty folder, ended at once: the data folder and the settings file exist.
    void install()
    {
        app::Startup s(options());
        ASSERT_TRUE(s.start()) << s.error().toStdString();
        s.shutdown();
        m_ui.reset();
    }
    // Takes the data folder and the settings file away again, for the next case of a table.
    void uninstall()
    {
        QDir(dataFolder()).removeRecursively();
        QFile::remove(settingsFile());
        m_ui.reset();
    }
    // Changes the stored settings as a settings window or an older program would have left them.
    void editSettings(const std::function<void()> &change)
    {
        env().setProgramFolder(program());
        env().resetToDeclared();
        ASSERT_TRUE(env().restore(settingsFile()).ok());
        change();
        ASSERT_TRUE(env().save(settingsFile()).ok());
        env().release();
    }
    runtime::SettingsValues stored() const
    {
        runtime::SettingsValues v;
        runtime::readSettingsFile(settingsFile(), &v);
        return v;
    }
    QString storedText(const QString &name) const
    {
        for (const runtime::NamedSettingsValue &nv : stored())
            if (nv.name.compare(name, Qt::CaseInsensitive) == 0)
                return nv.value.text;
        return {};
    }
    std::unique_ptr<engine::Database> openData()
    {
        engine::Database::Options o;
        o.dataFolder = dataFolder();
        o.tempFolder = m_root.path() + u"/othertmp"_s;
        QString err;
        auto db = engine::Database::open(o, &err);
        EXPECT_TRUE(db) << err.toStdString();
        return db;
    }

    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
    QTemporaryDir m_root;
    ScopedUserData m_home{m_root.path() + u"/home"_s};
};

} // namespace startuptest
