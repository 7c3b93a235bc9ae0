#pragma once

// The master windows over a fresh main database, a recording message UI and stand-ins for the windows of
// other subsystems that the master windows open by name.

#include "database/builders.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/keyboxes.h"
#include "framework/stdforms.h"
#include "masters/masterwindows.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "support/datafolder.h"
#include "support/fakemessageui.h"
#include "support/keyboard.h"
#include "support/runtimestate.h"
#include "support/toolbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace mastertest {

using namespace Qt::StringLiterals;
// Boxes are retyped with the keys sent to them (Reach::Focus): some are on pages or windows not in front.
using testsupport::Reach;
using testsupport::retype;

inline QVariant dec(const QString &text)
{
    return QVariant::fromValue(engine::Decimal::fromString(text));
}

// A window of another subsystem: runs `work` with itself (its session is its opener's) and hands back
// `answer`.
class StandIn : public framework::stdforms
{
public:
    StandIn(const QString &name, std::function<QString(StandIn *, const QVariantList &)> work)
        : stdforms(name), m_work(std::move(work))
    {
        setWindowModality(Qt::ApplicationModal);
    }

protected:
    bool Init(const QVariantList &args) override
    {
        setPkeyvalue(m_work ? m_work(this, args) : QString());
        release();
        return true;
    }

private:
    std::function<QString(StandIn *, const QVariantList &)> m_work;
};

class MasterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime::Settings::instance().resetToDefaults();
        runtime::Settings::instance().setMark(u'1', 113, 1, u"1"_s); // no "continue?" after a save
        runtime::env().setProgramFolder(m_program.path());
        runtime::env().setClock([] { return QDateTime(QDate(2026, 3, 7), QTime(9, 0)); });
        QString error;
        ASSERT_TRUE(database::createMissingDatabases(db(), {}, &error)) << error.toStdString();
        framework::setCurrentDatabase(&db());
        masters::registerMasterWindows();
    }
    void TearDown() override
    {
        for (framework::stdforms *w : framework::stdforms::openWindows())
            w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        framework::setCurrentDatabase(nullptr);
        runtime::env().setClock({});
        for (const QString &n : std::as_const(m_standIns))
            framework::unregisterWindow(n);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    engine::Database &db() { return m_folder.db(); }

    void standIn(const QString &name, std::function<QString(StandIn *, const QVariantList &)> work)
    {
        m_standIns << name;
        framework::registerWindow(name, [name, work] { return new StandIn(name, work); });
    }

    void add(const QString &table, const QVariantMap &values) { testsupport::addRecord(db(), table, values); }
    qint64 count(const QString &sql, const QVariantList &params = {}) { return db().scalar(sql, params).toLongLong(); }
    // A number of the row whose `keyField` holds `code` (numbers are stored scaled: read them through a cursor).
    engine::Decimal number(const QString &table, const QString &keyField, const QString &code, const QString &field)
    {
        engine::DataSession s(db());
        engine::TableCursor *t = s.useTable(table);
        for (bool more = t && t->first(); more; more = t->next())
            if (t->text(keyField) == code)
                return t->number(field);
        return {};
    }
    QString stored(const QString &sql, const QVariantList &params = {}) { return db().scalar(sql, params).toString(); }

    // Opens a window by its registered name, as the menus do, and returns it.
    template <typename W> W *openNamed(const QString &name, const QVariantList &args = {})
    {
        EXPECT_EQ(framework::openWindowNamed(name, args), framework::WindowOpening::Opened);
        auto *w = qobject_cast<W *>(framework::stdforms::openWindow(name));
        if (w) {
            QApplication::setActiveWindow(w);
            // Under a window manager the activation arrives a moment later: keys and focus go to the window
            // once it is the active one.
            EXPECT_TRUE(QTest::qWaitForWindowActive(w->window())) << name.toStdString();
        }
        return w;
    }

    QStringList m_standIns;
    QTemporaryDir m_program;
    testsupport::ScopedRuntimeState m_state;
    testsupport::TempDataFolder m_folder;
    testsupport::ScopedMessageUi ui;
};

} // namespace mastertest
