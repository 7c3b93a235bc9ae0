#pragma once

// Fixture of the maintenance windows' tests: a program folder holding the data folder `data` (the main
// database built), the settings file and the activity log, a recording message UI, the maintenance windows
// registered and the program's exit request recorded instead of ending the test run.

#include "database/builders.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/stdforms.h"
#include "maintenance/maintenancewindows.h"
#include "runtime/activitylog.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "support/activitylogrows.h"
#include "support/datafolder.h"
#include "support/fakemessageui.h"
#include "support/keyboard.h"
#include "support/runtimestate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace maintenancetest {

using namespace Qt::StringLiterals;
// Boxes are retyped with the keys sent to them (Reach::Focus): some are on pages or windows not in front.
using testsupport::Reach;
using testsupport::retype;

class MaintenanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime::Settings::instance().resetToDefaults();
        runtime::env().setProgramFolder(m_folder.path());
        runtime::env()._xtemppath = m_folder.path() + u"/tmp/"_s;
        QString err;
        ASSERT_TRUE(database::createMissingDatabases(db(), {}, &err)) << err.toStdString();
        framework::setCurrentDatabase(&db());
        maintenance::registerWindows();
        maintenance::setProgramExitRequest([this] { ++m_exitRequests; });
    }
    void TearDown() override
    {
        for (framework::stdforms *w : framework::stdforms::openWindows())
            w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db().defaultSession().closeAll();
        framework::setCurrentDatabase(nullptr);
        maintenance::setProgramExitRequest({});
    }

    // Opens a window by the name the menus use, with the menus' pad and bar.
    template <typename W> W *openWindow(const QString &name, const QVariantList &args = {15, 1})
    {
        auto *w = qobject_cast<W *>(framework::createWindow(name));
        EXPECT_TRUE(w) << name.toStdString();
        if (!w)
            return nullptr;
        EXPECT_TRUE(w->open(args));
        return w;
    }

    engine::Database &db() { return m_folder.db(); }
    QString programPath(const QString &name) const { return QDir(m_folder.path()).filePath(name); }
    qint64 rows(const QString &table) { return db().scalar(u"SELECT count(*) FROM "_s + table).toLongLong(); }
    QStringList column(const QString &sql)
    {
        QStringList out;
        engine::Statement st = db().prepare(sql);
        while (st.step())
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))).trimmed();
        return out;
    }
    void addCustomer(const QString &no, const QString &name)
    {
        engine::DataSession s(db());
        engine::TableCursor *c = s.useTable(u"CTM"_s);
        ASSERT_TRUE(c && c->appendBlank() && c->replace({{u"ctmno"_s, no}, {u"ctmname"_s, name}}));
    }
    // Rows of a table in a database file (a backup copy), read through the connection.
    qint64 rowsIn(const QString &file, const QString &table)
    {
        if (!db().exec(u"ATTACH DATABASE ? AS xcopy"_s, {file}))
            return -1;
        const qint64 n = db().scalar(u"SELECT count(*) FROM xcopy."_s + table).toLongLong();
        sqlite3_exec(db().handle(), "DETACH DATABASE xcopy", nullptr, nullptr, nullptr);
        return n;
    }
    // The activity log's remark texts, in order.
    static QStringList logRemarks() { return testsupport::activityLogColumn("rem", false); }

    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
    testsupport::TempDataFolder m_folder;
    int m_exitRequests = 0;
};

} // namespace maintenancetest
