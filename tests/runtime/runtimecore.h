#pragma once

// Fixture of the tests of tables, numbering and the activity log: a program folder of its own (the settings
// file, the activity log, `upd`), a data folder with the main database ST built, a fixed clock, a recording
// message UI, and the process-wide settings and public values put back afterwards.

#include "database/builders.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "support/childprocess.h"
#include "support/datafolder.h"
#include "support/fakemessageui.h"
#include "support/runtimestate.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace rtcore {

using namespace Qt::StringLiterals;

// Opens a data folder on its own connection (another workstation in a child process) with ST built once.
inline std::unique_ptr<engine::Database> openDataFolder(const QString &dataFolder, const QString &tempFolder)
{
    engine::Database::Options o;
    o.dataFolder = dataFolder;
    o.tempFolder = tempFolder;
    QString err;
    auto db = engine::Database::open(o, &err);
    if (db && !database::createMissingDatabases(*db, {}, &err))
        db.reset();
    if (!db)
        qWarning().noquote() << "cannot open" << dataFolder << err;
    return db;
}

class RuntimeCore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_program.isValid());
        runtime::env().setProgramFolder(m_program.path());
        runtime::env().setClock([this] { return m_now; });
        runtime::env()._xtemppath = m_folder.path() + u"/tmp/"_s;
        runtime::env()._xtoday = m_now.date();
        runtime::env()._xsysrunid = u"_RUN000001"_s;
        QString err;
        ASSERT_TRUE(database::createMissingDatabases(db(), {}, &err)) << err.toStdString();
        m_session = std::make_unique<engine::DataSession>(db(), u"test"_s);
    }
    void TearDown() override { m_session.reset(); }

    engine::Database &db() { return m_folder.db(); }
    engine::DataSession &session() { return *m_session; }
    QString programFile(const QString &name) const { return QDir(m_program.path()).filePath(name); }
    QString dataFolder() const { return m_folder.path() + u"/data"_s; }
    static void setMark(QChar key, int pos, const QString &value)
    {
        runtime::Settings::instance().setMark(key, pos, value.size(), value);
    }
    // Numbers taken at once by this program and `others` more: each of those runs the child `child` with (the data
    // folder, a temporary folder of its own, `args`…), which prints "READY", waits for "GO", then prints
    // "N <number>" per take and "DONE". `take` is one take of this program, done `perProgram` times once every
    // child is going. All the numbers, sorted.
    QStringList takeTogether(const QString &child, const QStringList &args, int others, int perProgram,
                             const std::function<QString()> &take)
    {
        QStringList all;
        std::vector<std::unique_ptr<QProcess>> children;
        for (int i = 0; i < others; ++i) {
            children.push_back(testsupport::startChild(
                child, QStringList{dataFolder(), m_folder.path() + u"/child%1"_s.arg(i)} + args));
            if (!children.back() || !testsupport::waitForLine(*children.back(), u"READY"_s)) {
                ADD_FAILURE() << "child " << i << " did not start";
                return all;
            }
        }
        for (auto &c : children)
            testsupport::sendLine(*c, u"GO"_s);
        for (int i = 0; i < perProgram; ++i)
            all << take();
        for (auto &c : children) {
            for (;;) {
                const std::optional<QString> line = testsupport::readLine(*c, 60000);
                if (!line) {
                    ADD_FAILURE() << "a child stopped before DONE";
                    break;
                }
                if (*line == u"DONE"_s)
                    break;
                if (line->startsWith(u"N "_s))
                    all << line->mid(2);
            }
            testsupport::waitForExit(*c);
        }
        all.sort();
        return all;
    }

    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
    QTemporaryDir m_program;
    testsupport::TempDataFolder m_folder;
    std::unique_ptr<engine::DataSession> m_session;
    QDateTime m_now{QDate(2024, 3, 5), QTime(9, 40, 12)};
};

} // namespace rtcore
