#pragma once

// Fixture of the posting windows' tests: a data folder with every database built, the posting windows registered
// under their names, a program folder of its own with the shipped voucher and posting layouts, a recording message
// UI.

#include "database/builders.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/stdforms.h"
#include "posting/postingwindows.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "support/datafolder.h"
#include "support/fakemessageui.h"
#include "support/keyboard.h"
#include "support/printfolders.h"
#include "support/runtimestate.h"
#include "support/toolbox.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace postingtest {

using namespace Qt::StringLiterals;

inline QVariant dec(int n)
{
    return QVariant::fromValue(engine::Decimal::fromInt(n));
}

class PostingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime::Settings::instance().resetToDefaults();
        runtime::env().setProgramFolder(m_program.path());
        testsupport::usePrintFolders(
            m_program, {u"rpaccfmt"_s, u"rpaccform"_s, u"rpaccfmta5"_s, u"rpmodel"_s, u"rpctmitem"_s, u"rpsupitem"_s});
        QString err;
        ASSERT_TRUE(database::createMissingDatabases(db(), {}, &err)) << err.toStdString();
        framework::setCurrentDatabase(&db());
        posting::registerWindows();
    }
    void TearDown() override
    {
        for (framework::stdforms *w : framework::stdforms::openWindows())
            w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db().defaultSession().closeAll();
        framework::setCurrentDatabase(nullptr);
    }

    engine::Database &db() { return m_folder.db(); }
    void add(const QString &table, const QVariantMap &row) { testsupport::addRecord(db(), table, row); }
    qint64 count(const QString &sql) { return db().scalar(sql).toLongLong(); }
    QString text(const QString &sql) { return db().scalar(sql).toString(); }

    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
    QTemporaryDir m_program;
    testsupport::TempDataFolder m_folder;
};

} // namespace postingtest
