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

public:
    engine::Database &db() { return m_folder.db(); }
    // A template line: account, debit source, credit source, partner switch, remark.
    void templateLine(const QString &code, int line, const QString &itemno, int dbno1, int dbno2, bool smark = false,
                      const QString &remark = QString())
    {
        testsupport::addRow(db(), u"MODELI"_s,
                            {{u"modelno"_s, code},
                             {u"line_no"_s, dec(line)},
                             {u"itemno"_s, itemno},
                             {u"dbno1"_s, dec(dbno1)},
                             {u"dbno2"_s, dec(dbno2)},
                             {u"smark"_s, smark},
                             {u"remark"_s, remark}});
    }

protected:
    // The posting runs' tests: era dates, voucher numbers "A" + year and month + four digits, two customers, the
    // first with its posting accounts 1143-001 and 1141-001.
    void runSetUp()
    {
        testsupport::mark(u'1', 31, u"0"_s);
        testsupport::mark(u'3', 243, u"0"_s);
        testsupport::mark(u'4', 31, u" "_s);
        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s}, {u"ctmname"_s, u"大同公司股份"_s}});
        add(u"CTM"_s, {{u"ctmno"_s, u"C002"_s}, {u"ctmname"_s, u"東元"_s}});
        add(u"CTMITEM"_s, {{u"ctmno"_s, u"C001"_s}, {u"itemno1"_s, u"1143-001"_s}, {u"itemno2"_s, u"1141-001"_s}});
    }

    void add(const QString &table, const QVariantMap &row) { testsupport::addRecord(db(), table, row); }
    qint64 count(const QString &sql) { return db().scalar(sql).toLongLong(); }
    QString text(const QString &sql) { return db().scalar(sql).toString(); }

    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
    QTemporaryDir m_program;
    testsupport::TempDataFolder m_folder;
};

} // namespace postingtest
